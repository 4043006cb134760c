#pragma once
// The equivalent thickness of the asphalt lifts of one layer: each lift's mix
// modulus and Poisson's ratio at its own temperature, the lifts above turned
// into the bottom lift's material by Odemark's transformation. One routine for
// every window and view that shows or uses it (the HMA mix dialog's seasonal
// and weekly series, the output view's per-period values), so that the series
// never differ between them.
//
// Temperatures in degrees Fahrenheit, thicknesses and depths in inches.

struct AsphaltLiftStack {
  int bottom = 0;            // the bottom lift in use, 0..3
  double thickness[4] = {};  // of each lift
  double mix[4][13] = {};    // each lift's mix modulus inputs (MixModulusAndPoisson)
  double coef[16] = {};      // the mix modulus equation's coefficients
};

// The equivalent thickness of lifts 0..bottom, lift i at temperature[i].
// False, with `result` untouched, when a lift in use has no modulus (its mix
// gives no finite modulus above 0).
bool LiftEquivalentThicknessAt(const AsphaltLiftStack& stack, const double temperature[4], double& result);

struct LiftPeriodTemperatures {
  double depth[4] = {};  // where each lift's temperature is taken
  // Seasons: a lift whose flag is set takes the pavement temperature at its
  // depth under the season's air temperature; any other lift its stored
  // temperature of the season.
  bool fromAirTemp[4] = {};
  double seasonAirTemp[5] = {};
  double seasonLiftTemp[4][5] = {};
  // Weeks: the air temperature mean + amplitude x sin(w x 2 pi / 52) of week
  // w, the pavement temperature at each lift's depth under it.
  double weeklyMean = 0;
  double weeklyAmplitude = 0;
  int firstWeek = 0;  // weekly entry k is week (firstWeek + k) mod 52
};

// The five seasonal and the 52 weekly equivalent thicknesses. False, with
// nothing written, when a lift has no modulus in some period.
bool LiftPeriodEquivalentThickness(const AsphaltLiftStack& stack, const LiftPeriodTemperatures& t,
                                   double season[5], double week[52]);
