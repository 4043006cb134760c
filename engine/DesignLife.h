#pragma once
// Design life from damage: the years of growing traffic a pavement carries.

// Years until the allowed traffic T / D (in units of the first-year traffic
// B) is used up, counting from year 0: year k carries the factor 1, 1 + r, ...
// (simple growth, r = growthRatePct / 100 added each year) or 1, (1 + r),
// (1 + r)^2, ... (compound growth). Returns the first year k whose running
// sum reaches the allowed traffic, so damage 1 over a 20-year design period
// of level traffic gives 19; at most 51 (no failure within 50 years, also
// for damage 0). Returns -1 when the allowed traffic is not above 0 (damage
// negative or infinite, or a traffic value not above 0).
double YearsToFailure(double designTraffic, double trafficBase, double growthRatePct, double damage,
                      bool compoundGrowth);

// Life shown to the user: a life above 50 reads 50 with the prefix ">".
struct ShownLife {
  double years = 0;
  const char* prefix = " ";
};
ShownLife CapLife(double years);
