#include "tools/AadtEstimate.h"

#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "engine/FormulasTraffic.h"
#include "inputs/TrafficGrowth.h"

namespace {

// A count held within what the fields can show: no float-to-integer overflow.
std::int64_t CountOf(double value) {
  constexpr double kMax = 1e15;
  if (!std::isfinite(value) || value <= 0) return 0;
  return static_cast<std::int64_t>(std::min(value, kMax));
}

}  // namespace

void RecalcAadt(AadtEstimate& e) {
  const double s = GrowthFactor(e.designPeriod, e.growthRate, e.compound == 1);
  if (s > 0) {
    if (e.esalMode == 0) {
      e.firstYearEsals = RoundTo(true, static_cast<double>(e.lifetimeCount) / s, 4);
      e.firstYearCount = CountOf(std::floor(e.firstYearEsals));
    } else if (e.esalMode == 1) {
      e.lifetimeCount = CountOf(RoundTo(true, std::ceil(s * e.firstYearEsals * 0.001) * 1000, 4));
    }
  }
  // Four significant digits of the count, in millions: rounding the millions
  // themselves would keep only three below one million (0.4116 -> 0.412) and
  // hand back 412,000 for 411,600.
  e.lifetimeMillions = RoundTo(true, static_cast<double>(e.lifetimeCount), 4) * 1e-6;
  e.firstYearMillions = RoundTo(true, static_cast<double>(e.firstYearCount), 4) * 1e-6;
  e.aadt = AadtFromEsalOf(e);
}

double AadtFromEsalOf(const AadtEstimate& e) {
  return AadtFromEsal(e.firstYearEsals, e.trafficType, e.structuralNumber);
}

std::string RefuseGivenEsals(int esalMode, double millions) {
  if (EsalCountOfMillions(millions) > 0) return {};
  return esalMode == 0 ? kLifetimeEsalsMessage : kFirstYearEsalsMessage;
}

std::int64_t EsalCountOfMillions(double millions) { return CountOf(std::trunc(millions * 1e6)); }
std::int64_t RoundedEsalCount(double millions) { return CountOf(std::round(millions * 1e6)); }

std::string AadtText(double aadt) { return DoubleToText(false, aadt, 0, true, true); }
