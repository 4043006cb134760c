/*
 * Looks up the permitted range of layer properties by layer type and holds typed or spun
 * thicknesses, thickness COVs and confidence levels within bounds. A thickness, typed or spun,
 * goes through ValidateLayerThickness, which decides whether the leveling-course rule applies and
 * lets CheckValueLimits hold the value and word the message. Thickness checks run in the shown
 * unit against whole limits, and only the result is converted to inches. Nothing here keeps state:
 * results and messages go back to the caller.
 */
#include "structure/ValueLimits.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasSteps.h"
#include "structure/LayerTypes.h"

namespace {

// By LayerType 0..11: HMA, Old HMA, base, subbase, engineered soil,
// undisturbed soil, bedrock, groundwater, rubblized concrete, CIR, SFDR,
// Other. Moduli in ksi.
constexpr double kModulusMin[12] = {5, 5, 1.5, 1.5, 1.05, 0.525, 50, 20, 1, 1, 1, 1};
constexpr double kModulusMax[12] = {5000, 5000, 50, 50, 50, 50, 4000, 100, 10000, 10000, 10000, 10000};
constexpr double kPoissonMin[12] = {0.15, 0.15, 0.35, 0.35, 0.2, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
constexpr double kPoissonMax[12] = {0.5, 0.5, 0.45, 0.45, 0.5, 0.5, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5};
constexpr double kMultiplierMin = 0.1, kMultiplierMax = 10;
constexpr double kCovMin = 0, kCovMax = 1000;

constexpr double kMaxThicknessInches = 999;
constexpr double kLevelingInches = 3;

// Guards the table lookups: a type outside the range would index past the arrays. The four tables
// hold 12 entries each, so a new LayerType needs an entry in all of them.
bool IsType(int t) { return t >= 0 && t < LayerType::Count; }

// A length limit in the shown unit, whole.
double ShownLimit(bool si, double inches) { return RoundTo(false, InchToMm(si, inches), 0); }

std::string LimitText(double limit) { return DoubleToText(false, limit, 0, true, true); }

// The name ends with a space and the unit begins with one, because CheckValueLimits joins them
// directly to the words and the number.
struct ModeLimits {
  const char* name;
  std::string unit;
  double min, max;
};

ModeLimits LimitsOf(LimitMode mode, bool si) {
  const std::string length = " " + LengthUnitLabel(si);
  switch (mode) {
    case LimitMode::Cov:
      return {"Coefficient of Variation ", " %", kCovMin, kCovMax};
    case LimitMode::Top:
      return {"Layer Thickness ", length, ShownLimit(si, 1), ShownLimit(si, kMaxThicknessInches)};
    case LimitMode::BelowTop:
    default:
      return {"Layer Thickness ", length, 0, ShownLimit(si, kMaxThicknessInches)};
  }
}

std::string LevelingNote(bool si) {
  return "Aggregate with thickness less than " + LimitText(ShownLimit(si, kLevelingInches)) + " " +
         LengthUnitLabel(si) +
         " is assumed to be a leveling course.\nAllowable stress check will not be performed on this "
         "layer.  Underlying layer\nshould be either Aggregate Base or Soil so failure criteria can be "
         "checked.\nFailure criteria for Aggregate Subbase materials are not available in this version.";
}

}  // namespace

double LayerValueMin(int property, int type) {
  if (!IsType(type)) return 0;
  switch (property) {
    case LayerProperty::Modulus: return kModulusMin[type];
    case LayerProperty::Poisson: return kPoissonMin[type];
    case LayerProperty::Multiplier: return kMultiplierMin;
    case LayerProperty::ModulusCov: return kCovMin;
    default: return 0;
  }
}

ModulusLimits SamplingModulusLimits(int type) {
  return {LayerValueMin(LayerProperty::Modulus, type) * 1000, LayerValueMax(LayerProperty::Modulus, type) * 1000};
}

// Scaling ksi to MPa takes the same factor as psi to kPa, so the psi helpers serve here. A limit
// of 1.5 ksi shows as 10.34 MPa and comes back as about 1,499.7 psi, which is returned; 20 ksi
// shows as 137.9 MPa, slightly higher, so the minimum keeps 20,000 psi.
double LowestGridModulus(int type) {
  const double ksi = LayerValueMin(LayerProperty::Modulus, type);
  const double shownInSi = RoundTo(true, PsiToKPa(true, ksi), 4);
  return std::min(ksi, KPaToPsi(true, shownInSi)) * 1000;
}

double LayerValueMax(int property, int type) {
  if (!IsType(type)) return 0;
  switch (property) {
    case LayerProperty::Modulus: return kModulusMax[type];
    case LayerProperty::Poisson: return kPoissonMax[type];
    case LayerProperty::Multiplier: return kMultiplierMax;
    case LayerProperty::ModulusCov: return kCovMax;
    default: return 0;
  }
}

double ThicknessSpinStep(bool si, int type) {
  const bool hma = type == LayerType::Hma;
  return si ? (hma ? 10.0 : 25.0) : (hma ? 0.5 : 1.0);
}

LimitCheck CheckValueLimits(bool leveling, double value, LimitMode mode, bool si) {
  // The leveling limit is a length and has no meaning for a percentage.
  if (mode == LimitMode::Cov) leveling = false;
  const ModeLimits limits = LimitsOf(mode, si);
  LimitCheck out{value, {}};
  // A value that is no number is held at the minimum.
  if (!(value >= limits.min)) {
    out.value = limits.min;
    out.message = std::string(limits.name) + "must be at least " + LimitText(limits.min) + limits.unit;
  } else if (leveling && value < ShownLimit(si, kLevelingInches)) {
    // Only the message is set; the thickness stays as typed. In SI the limit is 76 mm, so 75 gets
    // the note and 76 does not.
    out.message = LevelingNote(si);
  } else if (value > limits.max) {
    out.value = limits.max;
    out.message = std::string(limits.name) + "must be no greater than " + LimitText(limits.max) + limits.unit;
  }
  return out;
}

bool LevelingCheck(int layer, int type, int typeAbove, double thicknessAbove) {
  if (type != LayerType::AggregateBase) return false;
  if (layer == 1) return true;
  // The thickness above is compared in inches whatever unit is shown.
  return layer == 2 && (typeAbove != LayerType::AggregateBase || thicknessAbove < kLevelingInches);
}

ThicknessOutcome ValidateLayerThickness(const ThicknessRow& row) {
  const bool leveling = LevelingCheck(row.layer, row.layerType, row.typeAbove, row.thicknessAboveInches);
  const LimitCheck check =
      CheckValueLimits(leveling, row.input, row.layer == 0 ? LimitMode::Top : LimitMode::BelowTop, row.si);
  // The stored value keeps the typed precision; only the shown one is rounded. In SI the
  // whole-millimetre maximum of 25375 is stored as about 999.02 in.
  return {MmToInch(row.si, check.value), RoundTo(false, check.value, LengthDecimals(row.si)), check.message};
}

CovOutcome ValidateThicknessCov(double input) {
  const LimitCheck check = CheckValueLimits(false, input, LimitMode::Cov, false);
  return {check.value, RoundTo(false, check.value, 0), check.message};
}

ThicknessOutcome SpinLayerThickness(const ThicknessRow& row, int delta, SpinRange range) {
  const bool output = range == SpinRange::OutputView;
  const double low = output && row.layer > 0 ? 0 : ShownLimit(row.si, 1);
  // In the output view the spin can reach 1000 in., which the check then brings back to 999 with
  // its message.
  const double high = ShownLimit(row.si, output ? 1000 : kMaxThicknessInches);
  ThicknessRow stepped = row;
  stepped.input = SnapToStep(delta, row.input, low, high, ThicknessSpinStep(row.si, row.layerType));
  return ValidateLayerThickness(stepped);
}

double RoundTopThickness(double inches) {
  const double whole = std::trunc(inches);
  // The whole part comes from the unrounded value, so 5.996 gives 6.00 - 5 = 1.0 and ends at 6.
  const double fraction = RoundTo(false, inches, 2) - whole;
  if (fraction < 0.2) return whole;
  if (fraction < 0.7) return whole + 0.5;
  return whole + 1.0;
}

bool RoundOffered(bool si, int thicknessView, double topInches) {
  // Doubling turns multiples of a half into whole numbers: 4.5 gives 9 and no offer, 4.3 gives 8.6
  // and an offer.
  const double twice = 2 * topInches;
  return !si && thicknessView == 0 && twice - std::trunc(twice) > 0;
}

double ClampConfidence(double percent) {
  if (!(percent >= 50)) return 50;  // no number counts as too low
  return std::min(percent, 99.0);
}
