#include "engine/FormulasMaterials.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Numbers.h"
#include "engine/SiltClay.h"

double SoilModulusRegression(double packedClaySilt, double covPercent) {
  constexpr double kSmallestFraction = 0.001;  // 0.1 %
  const double clay = std::max(UnpackFirstPercent(packedClaySilt, false) / 100.0, kSmallestFraction);
  const double silt = std::max(UnpackSecondPercent(packedClaySilt, false) / 100.0, kSmallestFraction);
  const double cov = covPercent / 100.0;
  const double mpa = std::exp(1.930349 * (std::pow(silt, -0.0514) + std::pow(clay, -0.05576)) +
                              0.5 * std::log(1.0 + cov * cov));
  return mpa * 145.03774389728312;
}

double ModulusFromRValue(double rValue) {
  const double r = std::min(rValue, 60.0);
  return (0.0018 * r * r * r - 0.19 * r * r + 7.02 * r - 20) * 145.03774389728312 + 4061.0568291239274;
}

namespace {

// A packed value as the whole number it stands for; NaN and values far out of
// range read as 0.
std::int64_t PackedWhole(double v) {
  if (!(std::fabs(v) < 9e15)) return 0;
  return std::llround(v);
}

// Floor division and its non-negative remainder.
void Split(std::int64_t v, std::int64_t unit, std::int64_t& high, std::int64_t& low) {
  high = v / unit;
  if (v % unit < 0) --high;
  low = v - high * unit;
}

// The extended form of the first pair, for a b of 10 and more, which would
// carry into a's digits: the hundredths of a and of b side by side, b in the
// last five digits (up to 999.99), the whole negated. Every pair packed in
// the plain form is 0 or more (its values are cohesions), so a negative p is
// this form and every p written before reads as it always did.
constexpr std::int64_t kExtendedUnit = 100000;
constexpr std::int64_t kPlainUnit = 1000;  // b's hundredths below it

}  // namespace

void PackPairedValues(double& a, double& b, double& c, double& d, double& p, double& q, bool pack) {
  if (pack) {
    // Whole numbers: 0.29 * 100000 is 28999.999999999996 in doubles, which
    // the floor of the unpacking turned into 0.28.
    q = static_cast<double>(PackedWhole(RoundTo(false, d, 1) * 10.0 + RoundTo(false, c, 1) * 10000.0));
    const std::int64_t bHundredths = PackedWhole(RoundTo(false, b, 2) * 100.0);
    if (bHundredths < kPlainUnit) {
      p = static_cast<double>(PackedWhole(RoundTo(false, b, 2) * 100.0 + RoundTo(false, a, 2) * 100000.0));
      return;
    }
    const std::int64_t aHundredths = std::max<std::int64_t>(PackedWhole(RoundTo(false, a, 2) * 100.0), 0);
    p = -static_cast<double>(aHundredths * kExtendedUnit + std::min(bHundredths, kExtendedUnit - 1));
    return;
  }
  std::int64_t high = 0, low = 0;
  Split(PackedWhole(q), 1000, high, low);
  c = static_cast<double>(high) / 10.0;
  d = static_cast<double>(low) / 10.0;
  const std::int64_t first = PackedWhole(p);
  if (first < 0)
    Split(-first, kExtendedUnit, high, low);
  else
    Split(first, kPlainUnit, high, low);
  a = static_cast<double>(high) / 100.0;
  b = static_cast<double>(low) / 100.0;
}

void DefaultAggregateModulusCoefficients(double c[21]) {
  static constexpr double kDefaults[21] = {
      0.132, -0.016, -0.05,  -0.026, -0.628,  0.0004, 1.197, 1.573,  0.007, -0.0009, -0.013,
      -0.046, -15.914, 0.041, 0.004, 0.015, 0.488,  -0.0008, 0.246, 0.145, -0.057};
  std::copy(std::begin(kDefaults), std::end(kDefaults), c);
}

void DefaultAggregateProperties(int aggregateClass, double p[14]) {
  static constexpr double kDefaults[14] = {4.11,  2.504, 424.809, 8.653, 128.39, 7.165, 128.39,
                                           1.27,  0.529, 99.4,    98.7,  44.0,   18.3,  6.351};
  if (aggregateClass < 0 || aggregateClass > 7) return;
  std::copy(std::begin(kDefaults), std::end(kDefaults), p);
}

bool AggregateKValues(const double c[21], const double p[14], double k[3]) {
  if (p[3] == 0.0 || p[12] == 0.0 || p[7] <= 0.0 || p[7] == 1.0) {
    k[0] = k[1] = k[2] = 0.0;
    return false;
  }
  const double m = p[5] / p[3];
  const double w = p[4] * p[4] / p[12];
  const double logK1 = c[0] + c[1] * p[0] + c[2] * p[1] + c[3] * p[3] + c[4] * m + c[5] * w + c[6] * p[8];
  const double k2 = c[7] + c[8] * p[6] + c[9] * w + c[10] * p[11] + c[11] * p[13];
  const double k3 = c[12] + c[13] * p[0] + c[14] * p[2] + c[15] * p[6] + c[16] * m + c[17] * w +
                    c[18] * p[13] / std::log(p[7]) + c[19] * p[9] + c[20] * p[10];
  k[0] = RoundTo(true, std::pow(10.0, logK1), 4);
  k[1] = RoundTo(true, k2, 4);
  k[2] = RoundTo(true, k3, 4);
  return true;
}
