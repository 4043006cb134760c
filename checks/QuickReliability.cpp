#include "checks/QuickReliability.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

double QuickReliability(const QuickReliabilityCurve& c, double cov, double damage, double k) {
  const double b = c.b1 * cov + c.b0;
  double power;  // D^(k a)
  if (!std::isfinite(damage) || damage < 0) {
    power = HUGE_VAL;
  } else if (cov > 0 && std::isfinite(cov)) {
    power = std::pow(damage, k * c.a0 * std::pow(cov, c.aExp));
  } else {
    // The limit as the COV goes to 0 and the exponent grows without bound.
    power = damage < 1 ? 0.0 : damage > 1 ? HUGE_VAL : 1.0;
  }
  // b is negative for every COV of interest; where it is not, the curve's
  // top value stands.
  const double e = b < 0 && std::isinf(power) ? 0.0 : std::exp(b * power);
  const double r = std::pow(10.0, c.r0 + c.r1 * (std::isfinite(e) ? e : 1.0));
  return std::min(RoundTo(false, r, 0), 100.0);
}

double RuttingModulusRatio(bool asphaltAbove, double modulusAbove, double rutLayerModulus) {
  if (asphaltAbove) return 1.11;
  if (!(rutLayerModulus > 0) || !std::isfinite(rutLayerModulus)) return 1.0;
  const double k = modulusAbove / rutLayerModulus;
  return std::isfinite(k) && k > 0 ? k : 1.0;
}

std::string QuickEstimateText(const QuickReliabilityCurve& c, double estimate) {
  const double floor = RoundTo(false, std::pow(10.0, c.r0), 0);
  if (RoundTo(false, estimate, 0) == floor) return "< " + DoubleToText(false, floor, 0, false, false);
  return DoubleToText(false, estimate, 1, false, false);
}
