#pragma once
// The quick reliability estimate: the reliability (percent, whole, at most
// 100) of a design from the damage of a mean-value run and the combined
// coefficient of variation of the critical layer, by a fitted curve.
//
//   fatigue: a = 120 x^-0.88,  b = -0.0141 x - 0.974,  R = 10^(1.58 + 0.42 e^(b D^a))
//   rutting: a = 83.9 y^-0.86, b = -0.0145 y - 0.78,   R = 10^(1.55 + 0.45 e^(b D^(k a)))
//
// A combined COV of 0 (no variation at all) makes a infinite; the estimate is
// then the curve's limit: 100 when the damage is below 1, the curve's floor
// (38 for fatigue, 35 for rutting) when it is above 1, and the value at D = 1
// when it is exactly 1. A damage that is not a number gives the floor (the
// design fails at once).

#include <string>

struct QuickReliabilityCurve {
  double a0, aExp, b1, b0, r0, r1;
};
inline constexpr QuickReliabilityCurve kFatigueCurve{120, -0.88, -0.0141, -0.974, 1.58, 0.42};
inline constexpr QuickReliabilityCurve kRuttingCurve{83.9, -0.86, -0.0145, -0.78, 1.55, 0.45};

// R for combined COV x (percent), damage D and the exponent factor k (1 for
// fatigue).
double QuickReliability(const QuickReliabilityCurve& curve, double cov, double damage, double k = 1.0);

// The rutting curve's modulus ratio k: 1.11 under asphalt; otherwise the
// modulus of the layer above divided by the rutting layer's. A rutting layer
// without a modulus (0, or not a number) has no ratio: k is then 1, as for
// layers of equal stiffness.
double RuttingModulusRatio(bool asphaltAbove, double modulusAbove, double rutLayerModulus);

// The estimate as the Reliability page shows it, with one decimal. The curve
// has a floor (10^r0: 38 % for fatigue, 35 % for rutting) that it nears as
// the damage grows, so a design that fails within a year reads 38 % where a
// Monte Carlo run gives next to nothing: an estimate that rounds to the
// rounded floor is shown as "< 38" or "< 35". The estimate stored and
// exported stays the number.
std::string QuickEstimateText(const QuickReliabilityCurve& curve, double estimate);
