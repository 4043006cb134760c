#pragma once
// Display names of layer types and materials, and the small classifications
// that go with them.

#include <string>

// Long ("Hot-Mix Asphalt") or short ("HMA") name of a layer type 0..11; the
// empty text for any other type.
std::string LayerTypeName(bool shortName, int layerType);

// The name of a layer's material code 0..59: binder grades for asphalt layers
// (types 0, 1), aggregate classes for base and subbase (2, 3), soil classes
// for soils (4, 5); the empty text for other types and for codes outside the
// tables. Code 58 is "Other" and 59 "Click Here" / "undefined".
std::string MaterialName(bool shortForm, int layerType, int code);

// The textural soil class of a soil by the texture triangle (sand = 100 -
// silt - clay): one of the SoilClass codes 1..11 and 40..42 (never 0, Gravel).
int SoilTextureClass(double siltPercent, double clayPercent);

// The granular equivalent factor of a layer for the R-value design.
double GranularEquivalentFactor(int layerType, int code);

// Whether a binder grade code is one of the polymer-modified grades (or 58,
// user defined).
bool IsPolymerBinder(int binderCode);
