#include "engine/BesselFunctions.h"

#include <cmath>

namespace elastic {

namespace {

double AsymptoticAmplitude(double x) { return std::sqrt(kTwoOverPi / x); }

// Series of J0: 1 - (x/2)^2 + ..., each term from the previous by -(x/(2k))^2.
double SeriesJ0(double x) {
  double t = -(x / 2.0) * (x / 2.0);
  double sum = 1.0 + t;
  int k = 1;
  while (std::fabs(t) > kBesselTermTolerance) {
    ++k;
    const double q = x / (2.0 * k);
    t = -t * (q * q);
    sum += t;
  }
  return sum;
}

// Series of J1 / (x/2): 1 - (x/2)^2/2 + ..., each term from the previous by
// -(x/2)^2 / (k (k + 1)).
double SeriesJ1(double x) {
  const double half = x / 2.0;
  const double halfSquared = half * half;
  double t = -halfSquared / 2.0;
  double sum = 1.0 + t;
  int k = 1;
  while (std::fabs(t) > kBesselTermTolerance) {
    ++k;
    t = -t * halfSquared / (k * (k + 1.0));
    sum += t;
  }
  return sum * half;
}

}  // namespace

double BesselJ0(double x) {
  if (x == 0.0) return 1.0;
  if (x <= kBesselSeriesLimit) return SeriesJ0(x);
  return AsymptoticAmplitude(x) * std::cos(x - kQuarterPi);
}

double BesselJ1(double x) {
  if (x == 0.0) return 0.0;
  if (x <= kBesselSeriesLimit) return SeriesJ1(x);
  return AsymptoticAmplitude(x) * std::sin(x - kQuarterPi);
}

BesselPair BesselJ0J1(double x) {
  if (x == 0.0) return {1.0, 0.0};
  if (x <= kBesselSeriesLimit) return {SeriesJ0(x), SeriesJ1(x)};
  const double amplitude = AsymptoticAmplitude(x);
  const double phase = x - kQuarterPi;
  return {amplitude * std::cos(phase), amplitude * std::sin(phase)};
}

double Hypergeometric(double alpha, double gamma, double x) {
  const double t1 = alpha * x * 0.5 / gamma;
  const double t2 = t1 * (alpha + 1.0) * x * 1.5 / ((gamma + 1.0) * 2.0);
  double sum = 1.0 + t1 + t2;
  double last = t2;
  for (int k = 3; std::fabs(last) > kBesselTermTolerance; ++k) {
    last = last * (k - 0.5) * (k + alpha - 1.0) * x / ((k + gamma - 1.0) * k);
    sum += last;
  }
  return sum;
}

}  // namespace elastic
