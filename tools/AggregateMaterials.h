#pragma once
// The source properties of an unbound aggregate as its dialogs edit them: the
// k-values of its stress-dependent modulus, its gradation table with the
// agency's allowed band for its class, and the moisture values derived for its
// soil-water characteristic curve. Plain data and functions, no windows.

#include <array>
#include <string>
#include <vector>

// ---- k1, k2, k3 of the resilient modulus

// k1, k2, k3 from the 21 regression coefficients and the 14 source
// properties, or a message saying why the equation has no value for them.
struct AggregateKResult {
  bool ok = false;
  std::array<double, 3> k{};  // 4 significant digits; all 0 when not ok
  std::string message;        // empty when ok
};

// The k-values of the modulus equation. The equation divides by the optimum
// moisture content, the percent passing No. 40 and ln C_U: a property set that
// makes any of them 0 (or C_U at or below 1, where the logarithm is not above
// 0), or that gives a value beyond the double range, yields no k's and a
// message naming the property, so no infinity reaches the modulus iteration.
AggregateKResult ComputeAggregateKValues(const double coefficients[21], const double properties[14]);

// ---- Gradation

inline constexpr int kGradationRows = 14;
inline constexpr int kNoSieve = 26;  // a row without a sieve

struct AggregateGradation {
  std::array<int, kGradationRows> sieve{};        // 0..25 index of the sieve table, 26 none
  std::array<double, kGradationRows> percent{};   // percent passing
};

// Brings the table in order, silently: row 0's percent within 0..100; down
// the table sieves strictly finer and percents never larger than the row
// above; a row without a sieve clears its percent and the sieve of the row
// below it.
void CheckGradation(AggregateGradation& g);

// The lowest sieve index each row's list offers: 0 for row 0, else one finer
// than the row above (the same as the row above when that has no sieve).
std::array<int, kGradationRows> FirstListedSieves(const AggregateGradation& g);

// After a row chose the finest sieve (index 25) or none, the rows below it
// have none: returns which rows show their sieve list (row 0 always).
std::array<bool, kGradationRows> VisibleSieveLists(AggregateGradation& g);

// The percents passing the property record keeps (50, 25.0, 2.00, 0.425 and
// 0.075 mm, record entries 9..13), interpolated on a semi-log scale through
// (62.5 mm, 100 %) and every row with a sieve and a percent above 0, each
// rounded to 1 decimal.
void StoreGradationPercents(const AggregateGradation& g, double record[14]);

// The agency's allowed gradation band of a material (layer kind 0 base, 1 subbase; class
// 0..5): lower and upper percent by row. Empty (all 0) for a material without
// a band.
struct GradationBand {
  std::array<double, kGradationRows> lower{}, upper{};
  bool Present() const;
};
GradationBand ClassGradationBand(int layerKind, int materialClass);

// ---- Soil-water characteristic curve, as the properties dialog plots it

// Degree of saturation in percent of each point: the volumetric water
// content (gravimetric content x dry density / 1000) over that of the first,
// zero-suction point. Empty when there is no point or the first water content
// is not above 0 (the saturation has no reference then: no curve is drawn).
std::vector<double> DegreeOfSaturation(const std::vector<double>& water, double dryDensityKgM3);
