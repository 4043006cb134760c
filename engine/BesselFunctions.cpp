#include "engine/BesselFunctions.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

void BesselJ0J1Pair(double xa, double xb, BesselPair& a, BesselPair& b) {
#if defined(__SSE2__)
  if (xa > 0.0 && xa <= kBesselSeriesLimit && xb > 0.0 && xb <= kBesselSeriesLimit) {
    // SeriesJ0 and SeriesJ1 of both arguments in the two lanes of a vector:
    // every term and sum is rounded as in the scalar loops. A lane whose series
    // has stopped adds +0 to its sum (never -0, so the sum is unchanged); its
    // terms run on but are not used.
    const __m128d x = _mm_set_pd(xb, xa);
    const __m128d two = _mm_set1_pd(2.0);
    const __m128d signBit = _mm_set1_pd(-0.0);
    const __m128d tolerance = _mm_set1_pd(kBesselTermTolerance);
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d xHalf = _mm_div_pd(x, two);
    __m128d t0 = _mm_mul_pd(_mm_xor_pd(xHalf, signBit), xHalf);
    __m128d sum0 = _mm_add_pd(one, t0);
    const __m128d halfSquared = _mm_mul_pd(xHalf, xHalf);
    __m128d t1 = _mm_div_pd(_mm_xor_pd(halfSquared, signBit), two);
    __m128d sum1 = _mm_add_pd(one, t1);
    __m128d more0 = _mm_cmpgt_pd(_mm_andnot_pd(signBit, t0), tolerance);
    __m128d more1 = _mm_cmpgt_pd(_mm_andnot_pd(signBit, t1), tolerance);
    for (int k = 2; _mm_movemask_pd(_mm_or_pd(more0, more1)) != 0; ++k) {
      const double dk = k;
      const __m128d q = _mm_div_pd(x, _mm_set1_pd(2.0 * dk));
      t0 = _mm_mul_pd(_mm_xor_pd(t0, signBit), _mm_mul_pd(q, q));
      sum0 = _mm_add_pd(sum0, _mm_and_pd(t0, more0));
      more0 = _mm_and_pd(more0, _mm_cmpgt_pd(_mm_andnot_pd(signBit, t0), tolerance));
      t1 = _mm_div_pd(_mm_mul_pd(_mm_xor_pd(t1, signBit), halfSquared),
                      _mm_set1_pd(dk * (dk + 1.0)));
      sum1 = _mm_add_pd(sum1, _mm_and_pd(t1, more1));
      more1 = _mm_and_pd(more1, _mm_cmpgt_pd(_mm_andnot_pd(signBit, t1), tolerance));
    }
    sum1 = _mm_mul_pd(sum1, xHalf);
    double j0[2], j1[2];
    _mm_storeu_pd(j0, sum0);
    _mm_storeu_pd(j1, sum1);
    a = {j0[0], j1[0]};
    b = {j0[1], j1[1]};
    return;
  }
#endif
  a = BesselJ0J1(xa);
  b = BesselJ0J1(xb);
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
