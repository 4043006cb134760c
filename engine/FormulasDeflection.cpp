#include "engine/FormulasDeflection.h"

#include <algorithm>
#include <cmath>

double BasinAreaRegression(double x, double d0, double d12, double d24, double d36, int form) {
  if (d0 <= 0.0 || x == 0.0) return 0.0;
  const double area = 6.0 * (1.0 + 2.0 * d12 / d0 + 2.0 * d24 / d0 + d36 / d0);
  if (form != 0) {
    if (d0 - d12 <= 0.0 || d36 == 0.0) return 0.0;
    return std::pow(10.0, 1.731 - 1.046 * std::log10(d0 - d12) + 0.284 * area / x +
                              0.393 * d24 / d36 + 0.012 * x);
  }
  if (area / d0 <= 0.0) return 0.0;
  return std::pow(10.0, 1.76 * std::log10(area / d0) + 0.26 * area / x + 1.48);
}

double PredictBB80Deflection(int form, double a, double b, double c) {
  const double t = form != 0 ? a + 3.8 : 1.05 * a + 5.15;
  if (!(t > 0.0)) return 0.0;  // t^-0.1 has no value
  // The fractional powers have no value below 0: a temperature below 0 F and
  // a negative thickness count as 0.
  b = std::max(b, 0.0);
  c = std::max(c, 0.0);
  const double base =
      (0.00782112 - 0.00824082 * std::pow(c, 0.23)) * (20.56515992 - std::pow(b, 0.69)) +
      std::pow(t, -0.1);
  if (!(base > 0.0)) return 0.0;  // outside the regression: no finite deflection
  return std::pow(base, -10.0);
}

double AllowedBB80Deflection(int aadt, double x) {
  static constexpr double kAllowed[3][4] = {
      {75, 70, 60, 45},
      {65, 60, 50, 40},
      {55, 50, 40, 35},
  };
  const int column = aadt <= 500 ? 0 : aadt <= 1000 ? 1 : aadt <= 3000 ? 2 : 3;
  // x / 3.01 as a row, held to the table: a negative thickness read before it.
  const double scaled = std::trunc(x * 0.33222591362126247);
  const int row = scaled >= 2.0 ? 2 : scaled >= 1.0 ? 1 : 0;
  return kAllowed[row][column];
}

double FwdDesignModulus(double slope, double meanLogModulus, double cov, bool useMeanModulus, double t) {
  const double reduction = useMeanModulus ? 0.0 : std::min(0.02 * cov, kFwdMostCovReduction);
  return 1000.0 * std::pow(10.0, slope * t + meanLogModulus) * (1.0 - reduction);
}
