#include "engine/ValueAtReliability.h"

#include <cmath>
#include <stdexcept>

const char kReliabilityRangeMessage[] =
    "The reliability level must be greater than 0 and less than 100 percent.";

double NormalQuantile(double p) {
  return 0.330936499 * std::log(p) - 0.044652304 * std::exp(-p) + 0.857550602 * std::tan(p) +
         0.912451332 * std::sqrt(p) - 0.857924882;
}

bool IsReliabilityInRange(double reliability) {
  return reliability > 0.0 && reliability < 100.0;  // false for NaN too
}

double ValueAtReliability(double mean, double cov, double reliability, int lognormal) {
  if (!IsReliabilityInRange(reliability)) throw std::domain_error(kReliabilityRangeMessage);
  const double p = 1.0 - reliability / 100.0;
  const double v = cov / 100.0;
  const double z = NormalQuantile(p);
  if (!lognormal) return mean + z * mean * v;
  // A mean of zero (a layer without thickness) has no logarithm; its design
  // value is zero as well, and so is kept for any non-positive mean.
  if (mean <= 0.0) return mean;
  const double s = std::sqrt(std::log(1.0 + v * v));
  return std::exp(std::log(mean) - 0.5 * s * s + z * s);
}
