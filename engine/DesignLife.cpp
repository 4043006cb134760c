/*
 * Turns damage into years of growing traffic by adding yearly factors until they reach the allowed
 * traffic, and caps the life that is shown.
 */
#include "engine/DesignLife.h"

double YearsToFailure(double designTraffic, double trafficBase, double growthRatePct, double damage,
                      bool compoundGrowth) {
  const double x = designTraffic / damage / trafficBase;
  // Written as a negation so that NaN returns -1 too.
  if (!(x > 0.0)) return -1;
  int years = -1;
  double sum = 0, m = 1;
  while (years < 51) {
    ++years;
    sum += m;
    m = compoundGrowth ? m * (1 + growthRatePct * 0.01) : m + growthRatePct * 0.01;
    if (sum >= x) break;
  }
  return years;
}

ShownLife CapLife(double years) {
  if (years > 50.0) return {50.0, ">"};
  return {years, " "};
}
