#pragma once
// The checks of one entered layer property on the Intermediate and Advanced
// structure pages: the value is held within its range, rounded, stored in the
// project, and at the Intermediate level the layer's design modulus follows
// from the test data. A check never shows anything itself: it returns the
// value to show and the message the page shows (empty when the value was in
// range).

#include <string>

#include "app/LayrixDocData.h"

// The Intermediate page's property tabs.
struct PropertyTab {
  enum : int { TestResults = 0, Poisson = 1, ResistanceFactor = 2, ModulusCov = 3 };
};
// Test methods of aggregate (Modulus, R-Value, DCP, CBR) and soil layers
// (Modulus, Avg. R-Value, DCP, Silt % Clay %).
struct TestMethod {
  enum : int { Modulus = 0, RValue = 1, Dcp = 2, CbrOrSiltClay = 3 };
};

// One edit on the Intermediate page.
struct PropertyEdit {
  bool si = false;
  int layer = 0;        // 0..4
  int propertyTab = 0;  // PropertyTab
  int testMethod = 0;   // TestMethod of the layer's column
  bool wet = false;     // moisture condition "Wet" rather than "Optimum"
  // The Resistance Factors tab was shown when the value was edited: the
  // layer keeps its own factor as the default rather than its material's.
  bool keepResistanceFactor = false;
  // A soil material was just chosen from the menu: a silt/clay pair of
  // another texture class and the resistance factor go back to the
  // material's defaults.
  bool materialChanged = false;
  double value = 0;  // as entered, in the shown unit
};

struct PropertyOutcome {
  double value = 0;     // held within range and rounded, in the shown unit
  std::string message;  // empty when the value was in range
};

// Aggregate base and subbase layers.
PropertyOutcome ValidateAggregateProperty(LayrixDocData& d, const PropertyEdit& e);
// Engineered and undisturbed soil layers.
PropertyOutcome ValidateSoilProperty(LayrixDocData& d, const PropertyEdit& e);
// Every other layer the page shows in its "Other" column.
PropertyOutcome ValidateOtherLayerProperty(LayrixDocData& d, const PropertyEdit& e);

// The design modulus (psi) from test results: an R-value (above 60 counts as
// 60; the polynomial part times the resistance factor), a DCP (mm/blow) and
// a CBR (through its DCP equivalent, without the base term).
double RValueDesignModulus(double rValue, double resistanceFactor);
double DcpDesignModulus(double dcp);
double CbrDesignModulus(double cbr);

// The factor of the lower modulus limit of a layer type tested wet.
double WetModulusFactor(int layerType);

// One value of the Advanced page's seasonal grid (parameter 0 modulus, 1
// Poisson's ratio, 3 modulus COV; 2 and 4 are not checked nor stored) of
// `season` and `layer`, stored at design level `level`.
PropertyOutcome ValidateSeasonalValue(LayrixDocData& d, bool si, int level, int parameter, int season, int layer,
                                      double value);
