/*
 * Holds the calculations behind the aggregate property dialogs: k-values, the gradation table, its
 * allowed band and the degree of saturation. The gradation functions share one table in which a
 * row without a sieve ends the list, and CheckGradation and VisibleSieveLists change it in place
 * to keep that so. The others only read their inputs and report an impossible case through a
 * message or an empty result.
 */
#include "tools/AggregateMaterials.h"

#include "app/MaterialFormulas.h"
#include "app/Sieves.h"
#include "base/Numbers.h"
#include "engine/FormulasMaterials.h"

#include <algorithm>
#include <cmath>

AggregateKResult ComputeAggregateKValues(const double coefficients[21], const double properties[14]) {
  AggregateKResult r;
  if (properties[3] == 0.0) {
    r.message = "The k-values cannot be computed: the optimum moisture content is 0.";
  } else if (properties[12] == 0.0) {
    r.message = "The k-values cannot be computed: the percent passing the No. 40 sieve is 0.";
  } else if (!(properties[7] > 1.0)) {
    r.message = "The k-values cannot be computed: the coefficient of uniformity must be above 1.";
  } else {
    double k[3];
    const bool computed = AggregateKValues(coefficients, properties, k);
    // Nonzero divisors can still overflow, so the result is tested as well before it is handed on.
    if (computed && std::isfinite(k[0]) && std::isfinite(k[1]) && std::isfinite(k[2])) {
      r.ok = true;
      r.k = {k[0], k[1], k[2]};
      return r;
    }
    r.message = "The k-values cannot be computed: the coefficients and properties give no finite value.";
  }
  return r;
}

void CheckGradation(AggregateGradation& g) {
  g.percent[0] = std::clamp(g.percent[0], 0.0, 100.0);
  for (int r = 1; r < kGradationRows; ++r) {
    if (g.sieve[r] < kNoSieve) {
      if (g.sieve[r] <= g.sieve[r - 1]) g.sieve[r] = g.sieve[r - 1] + 1;
      if (g.percent[r] > g.percent[r - 1]) g.percent[r] = g.percent[r - 1];
    } else {
      g.percent[r] = 0.0;
      // Clearing only the next row is enough: the loop reaches it next and passes the clearing on
      // to the end of the table.
      if (r + 1 < kGradationRows) g.sieve[r + 1] = kNoSieve;
    }
    g.percent[r] = std::clamp(g.percent[r], 0.0, 100.0);
    if (g.percent[r] > g.percent[r - 1]) g.percent[r] = g.percent[r - 1];
  }
}

std::array<int, kGradationRows> FirstListedSieves(const AggregateGradation& g) {
  std::array<int, kGradationRows> first{};
  // Sieves 3 and then none give first entries 0, 4, 4.
  for (int r = 0; r + 1 < kGradationRows; ++r)
    first[r + 1] = g.sieve[r] < kNoSieve ? g.sieve[r] + 1 : first[r];
  return first;
}

std::array<bool, kGradationRows> VisibleSieveLists(AggregateGradation& g) {
  std::array<bool, kGradationRows> shown{};
  shown[0] = true;
  for (int r = 0; r + 1 < kGradationRows; ++r) {
    // Nothing is finer than index 25, so no row can follow it. The cleared row fails this test in
    // turn, which hides the rest.
    shown[r + 1] = g.sieve[r] < 25;
    if (!shown[r + 1]) g.sieve[r + 1] = kNoSieve;
  }
  return shown;
}

void StoreGradationPercents(const AggregateGradation& g, double record[14]) {
  // The fixed first point gives the interpolation a coarse end, hence one element more than the
  // table has rows.
  double sizes[kGradationRows + 1] = {62.5};
  double percents[kGradationRows + 1] = {100.0};
  int n = 1;
  for (int r = 0; r < kGradationRows; ++r) {
    if (g.sieve[r] < kNoSieve && g.percent[r] > 0.0) {
      sizes[n] = SieveOpeningMm(g.sieve[r]);
      percents[n] = g.percent[r];
      ++n;
    }
  }
  static constexpr int kRecordSieves[5] = {1, 4, 13, 17, 21};
  for (int i = 0; i < 5; ++i)
    record[9 + i] =
        RoundTo(false, SemiLogInterpolate(n, SieveOpeningMm(kRecordSieves[i]), sizes, percents, false), 1);
}

bool GradationBand::Present() const {
  double sum = 0.0;
  for (double u : upper) sum += u;
  return sum != 0.0;
}

GradationBand ClassGradationBand(int layerKind, int materialClass) {
  struct Entry {
    int kind, cls;
    std::vector<double> lower, upper;
  };
  static const Entry kBands[] = {
      {0, 1, {100, 90, 50, 35, 20, 10, 3}, {100, 100, 85, 70, 55, 30, 7}},
      {0, 2, {100, 90, 50, 35, 20, 10, 3}, {100, 100, 90, 80, 65, 35, 10}},
      {1, 0, {100, 35, 20, 5, 4}, {100, 100, 100, 35, 10}},
      {1, 1, {100, 35, 20, 5, 5}, {100, 100, 100, 50, 10}},
  };
  // Rows past the end of a listed band keep 0, and a pair without an entry returns all zeros,
  // which Present reports as no band.
  GradationBand band;
  for (const Entry& e : kBands) {
    if (e.kind != layerKind || e.cls != materialClass) continue;
    std::copy(e.lower.begin(), e.lower.end(), band.lower.begin());
    std::copy(e.upper.begin(), e.upper.end(), band.upper.begin());
  }
  return band;
}

std::vector<double> DegreeOfSaturation(const std::vector<double>& water, double dryDensityKgM3) {
  std::vector<double> saturation;
  if (water.empty() || !(water[0] > 0.0) || !(dryDensityKgM3 > 0.0)) return saturation;
  const double reference = water[0] * dryDensityKgM3 * 0.001;
  // The density cancels out: water contents 20 and 15 at 2000 kg/m3 give 40 and 30, so 100 and 75
  // percent.
  for (double w : water) saturation.push_back(100.0 * (w * dryDensityKgM3 * 0.001) / reference);
  return saturation;
}
