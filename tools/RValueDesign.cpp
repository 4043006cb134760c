/*
 * Sets the granular equivalent (GE) the chart requires against the sum the rows supply. The entry
 * functions change the exchange struct and hand back a message, while `RecalcRValueDesign` reads
 * the struct and changes nothing in it, so it has to run again after an edit for the results to
 * match. It takes one of two paths: the select granular row either raises the R-value and drops
 * out of the layers, or stays a layer while a standard deviation lowers the R-value.
 */
#include "tools/RValueDesign.h"

#include <cmath>
#include <limits>

#include "app/MaterialFormulas.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasSteps.h"
#include "structure/LayerTypes.h"

namespace {

constexpr double kLeastAggregateThickness = 3.0;  // in.; thinner is a leveling course
constexpr double kMostThickness = 1000.0;        // in.
// Takes the place of the row's own factor when the select granular row counts as a layer.
constexpr double kSelectGranularFactor = 0.5;
// The largest count of whole thousands an int holds, so that the count reads
// back as typed in millions with three decimals.
constexpr int kMostEsals = std::numeric_limits<int>::max() / 1000 * 1000;

std::string InchText(double value) {
  return DoubleToText(false, value, 0, true, true) + " " + LengthUnitLabel(false);
}

// True only with an index from 0 to 3, so the caller may use `selectGranularLayer` on `rows`
// without a further test.
bool AdjustedPathApplies(const RValueDesignExchange& r) {
  return r.research && r.useAdjustedRValue && r.selectGranularLayer >= 0 && r.selectGranularLayer < 4;
}

double RowStep(int layerType) { return layerType == LayerType::Hma ? 0.5 : 1.0; }

}  // namespace

// Reads a copy of the text: `r` is const, and `TextToDouble` can rewrite the string it is given,
// as `StoreSwccCell` relies on.
double AverageRValue(const RValueDesignExchange& r) {
  std::string text = r.rValueText;
  return TextToDouble(false, text, 1, false, false);
}

void SetAverageRValue(RValueDesignExchange& r, double rValue) {
  r.rValueText = DoubleToText(false, rValue, 1, false, false);
}

std::string EnterAverageRValue(RValueDesignExchange& r, double rValue) {
  std::string refusal = RangeRefusal("Average R-Value", rValue, 0.0, 100.0);
  if (refusal.empty()) SetAverageRValue(r, rValue);
  return refusal;
}

double DefaultRValueStdDev(double averageRValue) { return RoundTo(false, 0.4 * averageRValue, 1); }

double AdjustedRValue(double averageRValue, double thickness) {
  // Written as a negation so that NaN leaves here too.
  if (!(averageRValue > 0.0)) return averageRValue;  // no logarithm: nothing to adjust, off the chart
  // The chart line of the subgrade under the select material, read back at
  // the subgrade's own traffic: X = 10^(2.799 - 0.01095 t - 0.521 log R).
  const double x = std::pow(10.0, 2.799 - 0.01095 * thickness - 0.521 * std::log10(averageRValue));
  // The factor is -1/0.521, which solves the same chart line for R at zero thickness. R 10 under
  // 12 in.: log x = 2.799 - 0.1314 - 0.521 = 2.1466, and -1.91939 x (2.1466 - 2.799) = 1.252, so R
  // is about 17.9.
  const double adjusted = std::pow(10.0, -1.9193857965451055 * (std::log10(x) - 2.799));
  // The cap also holds an average that was above 70 before any thickness was counted.
  return adjusted > kMostAdjustedRValue ? kMostAdjustedRValue : adjusted;
}

RValueDesignResult RecalcRValueDesign(const RValueDesignExchange& r) {
  RValueDesignResult out;
  const double average = AverageRValue(r);
  // Copied before the paths split, since either path may then overwrite the select granular row's
  // factor.
  for (int i = 0; i < 4; ++i) out.factor[i] = r.rows[i].granularEquivalentFactor;

  out.adjusted = AdjustedPathApplies(r);
  if (out.adjusted) {
    out.stdDevEnabled = false;
    out.rValueLabel = "Adjusted R-Value";
    out.adjustedRValue = AdjustedRValue(average, r.rows[r.selectGranularLayer].thickness);
    out.shownRValue = out.adjustedRValue;
    // The row's thickness has already raised the R-value above; with a factor left here it would
    // count twice.
    out.factor[r.selectGranularLayer] = 0.0;  // part of the subgrade now
    out.designRValue = out.adjustedRValue;
  } else {
    out.stdDevEnabled = !r.useDefaultStdDev;
    // With the default in use, an average of 12.3 gives 0.4 x 12.3 = 4.92, kept as 4.9, and a
    // design R-value of 7.4.
    out.stdDev = r.useDefaultStdDev ? DefaultRValueStdDev(average) : r.stdDev;
    out.rValueLabel = "Average R-Value";
    if (r.selectGranularLayer >= 0 && r.selectGranularLayer < 4) out.factor[r.selectGranularLayer] = kSelectGranularFactor;
    out.shownRValue = average;
    out.designRValue = average - out.stdDev;
  }

  // A design R-value of 0 or below, or one with no value at all, lies beyond
  // the chart: the chart gives it the out-of-range mark.
  out.requiredGE = std::isfinite(out.designRValue)
                       ? RValueGranularEquivalent(EsalsInMillions(r), out.designRValue, false)
                       : kRValueOutOfChart;
  out.requiredGEText = out.requiredGE == kRValueOutOfChart
                           ? "out of range"
                           : DoubleToText(false, out.requiredGE, 1, false, false) + " " + LengthUnitLabel(false);

  // Rows below the subgrade are no layers of this structure, whatever the
  // project keeps there.
  for (int i = 0; i < 4; ++i) {
    out.decimals[i] = RValueThicknessDecimals(r.rows[i].type);
    // `layers` is the index of the last row that counts: at 2, rows 0 to 2 add to the total and
    // row 3 gives 0, though its factor is still reported.
    out.ge[i] = i <= r.layers ? out.factor[i] * r.rows[i].thickness : 0.0;
    out.totalGE += out.ge[i];
  }
  return out;
}

std::string SetUserStdDev(RValueDesignExchange& r, double stdDev, bool isNumber) {
  if (isNumber && stdDev > 0.0) {
    r.stdDev = stdDev;
    return {};
  }
  // A refusal overwrites the earlier deviation with the default, unlike `EnterAverageRValue`,
  // which keeps the value before.
  r.stdDev = DefaultRValueStdDev(AverageRValue(r));
  return kStdDevMessage;
}

double EsalsInMillions(const RValueDesignExchange& r) { return r.esals * 1e-6; }

std::string SetDesignEsals(RValueDesignExchange& r, double millions) {
  const double count = std::trunc(millions * 1e6);
  // Tested before the cast below, because converting a double beyond int's range is undefined.
  // With a 32-bit int the limit is 2147483000, shown as 2147.483 million.
  if (count > kMostEsals) {
    r.esals = kMostEsals;
    return "Design ESALs must be no greater than " + DoubleToText(false, kMostEsals * 1e-6, 3, false, true) +
           " million.";
  }
  // The negation sends NaN here as well. A tiny negative entry that truncates to zero passes as 0.
  if (!(count >= 0.0)) {
    r.esals = 0;
    return "Design ESALs must be at least 0.";
  }
  r.esals = static_cast<int>(count);
  return {};
}

// A message does not mean the value was changed: 2.5 in. of aggregate base comes back as 2.5 with
// a warning. Callers store `value` in either case.
ThicknessCheck ValidateThickness(bool aggregateCheck, double value) {
  ThicknessCheck c{value, {}};
  if (!(value >= 0.0)) {
    c.value = 0.0;
    c.message = "Layer Thickness must be at least " + InchText(0.0);
  } else if (aggregateCheck && value < kLeastAggregateThickness) {
    c.message = "Aggregate with thickness less than " + InchText(kLeastAggregateThickness) +
                " is assumed to be a leveling course.\n"
                "Allowable stress check will not be performed on this layer.  Underlying layer\n"
                "should be either Aggregate Base or Soil so failure criteria can be checked.\n"
                "Failure criteria for Aggregate Subbase materials are not available in this version.";
  } else if (value > kMostThickness) {
    c.value = kMostThickness;
    c.message = "Layer Thickness must be no greater than " + InchText(kMostThickness);
  }
  return c;
}

bool AggregateCheckApplies(const RValueDesignExchange& r, int row) {
  const auto isBase = [&r](int i) { return r.rows[i].type == LayerType::AggregateBase; };
  if (row == 1) return isBase(1);
  // The answer for row 2 hangs on row 1's type and present thickness, so it is asked anew at each
  // edit.
  if (row == 2) return isBase(2) && (!isBase(1) || r.rows[1].thickness < kLeastAggregateThickness);
  return false;
}

bool EditsThroughLifts(const RValueDesignExchange& r, int row) { return row >= 0 && row < 3 && r.rows[row].lifts > 0; }

std::string SpinRValueThickness(RValueDesignExchange& r, int row, int direction) {
  double& thickness = r.rows[row].thickness;
  // The 1 in. floor of the top row belongs to the spin; a typed thickness is held only to 0 or
  // more.
  const double low = row == 0 ? 1.0 : 0.0;
  const double stepped = SnapToStep(direction, thickness, low, kMostThickness, RowStep(r.rows[row].type));
  const ThicknessCheck c = ValidateThickness(AggregateCheckApplies(r, row), stepped);
  thickness = c.value;
  return c.message;
}

std::string EnterRValueThickness(RValueDesignExchange& r, int row, double value) {
  const ThicknessCheck c = ValidateThickness(AggregateCheckApplies(r, row), value);
  // Rounded after the check, so the message judges the number as typed.
  r.rows[row].thickness = RoundTo(false, c.value, RValueThicknessDecimals(r.rows[row].type));
  return c.message;
}

// Rests on the order of the layer type codes: those below `AggregateBase` are the asphalt ones.
int RValueThicknessDecimals(int layerType) { return layerType < LayerType::AggregateBase ? 2 : 1; }
