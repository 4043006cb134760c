/*
 * Adds the yearly factors one by one, so a zero rate works too.
 */
#include "inputs/TrafficGrowth.h"

double GrowthFactor(int years, double ratePct, bool compound) {
  double g = 0, f = 1;
  for (int k = 0; k < years; ++k) {
    g += f;
    f = compound ? f * (1 + ratePct / 100) : f + ratePct / 100;
  }
  return g;
}
