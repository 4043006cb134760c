#pragma once
// The texts of the structure's layer rows: a long and a short text per layer
// by design level (the material, the test value of the Intermediate level,
// "User Defined" at the Advanced level), and what the Basic and Intermediate
// pages show of them.

#include <string>

#include "app/LayrixDocData.h"

struct LayerRowTexts {
  std::string longText[5];
  std::string shortText[5];  // a suffix beginning ": " for the short type name
  // The Basic page: the long type name (" Overlay" after that of layer 0 in
  // an overlay) and the long text (" (Multi)" for sub-layers).
  std::string basicTypeName[5];
  std::string basicDescription[5];
  // The Intermediate page: the short text without its colon, "Other" for
  // "undefined", " (M)" for sub-layers.
  std::string intermediateDescription[5];
};

// From the project as the refresh left it (types, material codes, test
// flags and values, lifts and sub-layers, the overlay flag).
LayerRowTexts BuildLayerRowTexts(const LayrixDocData& d);

// The test value of a row as written: 4 significant digits, no decimals,
// thousands commas ("R-Value = 45", "Mr = 12,350 ksi").
std::string TestValueText(double value);
