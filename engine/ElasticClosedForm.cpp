/*
 * Adds the response of a uniform elastic half-space under a circular uniform load to a point's
 * stresses and displacements. The load-to-point distance and angle come first; a surface point
 * then takes formulas split by inside, edge and outside of the circle, while a buried point goes
 * through the integrals G1 to G6, exact on the load axis and by quadrature elsewhere. Results
 * accumulate in v, so several loads can be summed into one point. Principal stresses are a
 * separate last step on the finished components.
 */
#include "engine/ElasticClosedForm.h"

#include <algorithm>
#include <cmath>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/BesselFunctions.h"

namespace elastic {

// At r = 0 the direction is undefined; the angle is taken as 0, which gives cosines of 1 and sines
// of 0.
PairGeometry MakePairGeometry(double dx, double dy) {
  PairGeometry g;
  g.r = std::sqrt(dx * dx + dy * dy);
  const double angle = g.r == 0.0 ? 0.0 : std::atan2(dy, dx);
  g.cosAngle = std::cos(angle);
  g.sinAngle = std::sin(angle);
  g.cos2Angle = std::cos(2.0 * angle);
  g.sin2Angle = std::sin(2.0 * angle);
  return g;
}

// Response at z = 0. Deflection is subtracted and vertical stress added: p under the load, nothing
// outside it. U is continuous across the edge, since both side formulas give shrink p a / (2 E) at
// r = a. At nu = 0.5 the factor 1 - 2 nu makes U and T vanish.
void AddSurfaceHalfSpace(double v[kPointValues], const PairGeometry& g, double p, double a,
                         double nu, double E) {
  const double r = g.r;
  const double shrink = (1.0 + nu) * (1.0 - 2.0 * nu);
  if (r > a) {
    v[kDeflZ] -= (1.0 - nu * nu) * p * a * a * Hypergeometric(0.5, 2.0, a * a / (r * r)) / (r * E);
    const double U = shrink * p * a * a / (2.0 * r * E);
    const double T = -(1.0 - 2.0 * nu) * p * a * a / (2.0 * r * r);
    AddRadialTerms(v, g, 0.0, T, U, 0.0);
  } else if (r == a) {
    // On the edge S, T and the vertical stress are the means of their limits from the two sides,
    // such as p / 2 between p and 0. The deflection has its own closed value because the series
    // argument reaches 1 here.
    v[kDeflZ] -= 4.0 * (1.0 - nu * nu) * p * a / (kPi * E);
    const double U = shrink * p * a / (2.0 * E);
    const double S = (2.0 * nu + 1.0) * p / 4.0;
    const double T = -(1.0 - 2.0 * nu) * p / 4.0;
    AddRadialTerms(v, g, S, T, U, 0.0);
    v[kSigmaZ] += p / 2.0;
  } else {
    v[kDeflZ] -= 2.0 * (1.0 - nu * nu) * p * a * Hypergeometric(-0.5, 1.0, r * r / (a * a)) / E;
    const double U = shrink * p * r / (2.0 * E);
    const double S = (2.0 * nu + 1.0) * p / 2.0;
    AddRadialTerms(v, g, S, 0.0, U, 0.0);
    v[kSigmaZ] += p;
  }
}

namespace {

// Must stay even: Simpson's rule pairs the intervals, and the 4, 2, ..., 4 weights need the last
// interior node (499) to be odd.
constexpr int kSimpsonIntervals = 500;

// sin^2 and cos of the angle nodes k pi/500, the same for every load and point.
struct AngleNodes {
  // Element 0 of both arrays is never set, so reads must start at node 1.
  double sinSquared[kSimpsonIntervals];
  double cosine[kSimpsonIntervals];
  AngleNodes() {
    const double hp = kPi / kSimpsonIntervals;
    for (int k = 1; k < kSimpsonIntervals; ++k) {
      const double phi = k * hp;
      const double sinPhi = std::sin(phi);
      sinSquared[k] = sinPhi * sinPhi;
      cosine[k] = std::cos(phi);
    }
  }
};

// Built on the first call and shared read-only afterwards.
const AngleNodes& Angles() {
  static const AngleNodes nodes;
  return nodes;
}

// R is the distance from the point to the load's edge. With a = 3 and z = 4, R = 5, G1 = 0.2 p and
// G2 = 0.288 p; their sum 0.488 p equals p (1 - z^3 / R^3), the vertical stress on the axis. G5
// stays 0.
HalfSpaceIntegrals OnAxisIntegrals(double p, double a, double z) {
  const double R = std::sqrt(a * a + z * z);
  HalfSpaceIntegrals G{};
  G.G6 = p * (R - z);
  G.G1 = G.G6 / R;
  G.G2 = p * z * a * a / (R * R * R);
  G.G3 = G.G1 / 2.0;
  G.G4 = G.G2 / 2.0;
  return G;
}

// The six integrands at node k (1 to 499).
struct NodeValues {
  double g1, g2, g3, g4, g5, g6;
};

// Q1 is (s - r)^2 + z^2 and Q2 is Q1 + w^2, where w is the half chord at s; rho2 is the squared
// plan distance from the point to the edge at angle phi. z must be above 0: at z = 0 a node with s
// = r makes Q1 zero, and g1, g2 and g6 divide by zero.
inline NodeValues NodeIntegrands(int k, double a, double r, double z, double hs,
                                 const AngleNodes& angles) {
  const double a2 = a * a, r2 = r * r, z2 = z * z;
  const double s = -a + k * hs;
  const double w = std::sqrt(a2 - s * s);
  const double Q1 = s * s + r2 + z2 - 2.0 * s * r;
  const double Q2 = a2 + r2 + z2 - 2.0 * s * r;
  const double rootQ2 = std::sqrt(Q2);
  const double sin2 = angles.sinSquared[k];
  const double rho2 = a2 + r2 - 2.0 * a * r * angles.cosine[k];
  const double d2 = rho2 + z2;
  const double d = std::sqrt(d2);

  NodeValues g;
  g.g1 = 2.0 * z * w / (Q1 * rootQ2);
  g.g2 = 2.0 * z * w / (Q2 * rootQ2) -
         (2.0 / Q1 + 1.0 / Q2) * 2.0 * z * w * (r2 + s * s - 2.0 * s * r) / (rootQ2 * Q1);
  g.g3 = (1.0 - z / d) * sin2 / rho2;
  g.g4 = sin2 / (d2 * d);
  g.g5 = sin2 / (d2 * d2 * d);
  g.g6 = std::log((w + rootQ2) / (rootQ2 - w));
  return g;
}

// Simpson's rule over the chord variable s in (-a, a) and the angle phi in
// (0, pi) at once; the end nodes are left out since the integrands vanish.
// The integrands of two nodes at a time are computed in the lanes of a vector
// (each lane rounded as NodeIntegrands rounds it); the sums run node by node
// in order.
HalfSpaceIntegrals OffAxisIntegrals(double p, double a, double r, double z) {
  const double hs = 2.0 * a / kSimpsonIntervals;
  const double hp = kPi / kSimpsonIntervals;
  const double a2 = a * a, z2 = z * z;
  const AngleNodes& angles = Angles();
  NodeValues node[kSimpsonIntervals];
  int k = 1;
#if defined(__SSE2__)
  {
    const double r2 = r * r;
    const __m128d va = _mm_set1_pd(a), vr = _mm_set1_pd(r), vz = _mm_set1_pd(z);
    const __m128d va2 = _mm_set1_pd(a2), vr2 = _mm_set1_pd(r2), vz2 = _mm_set1_pd(z2);
    const __m128d vhs = _mm_set1_pd(hs), two = _mm_set1_pd(2.0), one = _mm_set1_pd(1.0);
    const __m128d twoZ = _mm_mul_pd(two, vz);
    const __m128d twoAR = _mm_mul_pd(_mm_mul_pd(two, va), vr);
    const __m128d a2r2 = _mm_add_pd(va2, vr2);
    const __m128d negA = _mm_sub_pd(_mm_setzero_pd(), va);
    // Pairs run from (1, 2) to (497, 498); node 499 is left to the scalar loop, which does all the
    // nodes without SSE2. Keep the order of operations equal to NodeIntegrands, or the two paths
    // round differently.
    for (; k + 1 < kSimpsonIntervals; k += 2) {
      // The high lane is given first, so lane 0 holds node k and lane 1 node k + 1.
      const __m128d vk = _mm_set_pd(k + 1, k);
      const __m128d s = _mm_add_pd(negA, _mm_mul_pd(vk, vhs));
      const __m128d ss = _mm_mul_pd(s, s);
      const __m128d w = _mm_sqrt_pd(_mm_sub_pd(va2, ss));
      const __m128d twoSR = _mm_mul_pd(_mm_mul_pd(two, s), vr);
      const __m128d Q1 = _mm_sub_pd(_mm_add_pd(_mm_add_pd(ss, vr2), vz2), twoSR);
      const __m128d Q2 = _mm_sub_pd(_mm_add_pd(a2r2, vz2), twoSR);
      const __m128d rootQ2 = _mm_sqrt_pd(Q2);
      // Unaligned load, since k is odd here.
      const __m128d sin2 = _mm_loadu_pd(&angles.sinSquared[k]);
      const __m128d rho2 = _mm_sub_pd(a2r2, _mm_mul_pd(twoAR, _mm_loadu_pd(&angles.cosine[k])));
      const __m128d d2 = _mm_add_pd(rho2, vz2);
      const __m128d d = _mm_sqrt_pd(d2);
      const __m128d twoZW = _mm_mul_pd(twoZ, w);
      const __m128d g1 = _mm_div_pd(twoZW, _mm_mul_pd(Q1, rootQ2));
      const __m128d inner = _mm_add_pd(_mm_div_pd(two, Q1), _mm_div_pd(one, Q2));
      const __m128d tail = _mm_div_pd(
          _mm_mul_pd(_mm_mul_pd(_mm_mul_pd(_mm_mul_pd(inner, two), vz), w),
                     _mm_sub_pd(_mm_add_pd(vr2, ss), twoSR)),
          _mm_mul_pd(rootQ2, Q1));
      const __m128d g2 = _mm_sub_pd(_mm_div_pd(twoZW, _mm_mul_pd(Q2, rootQ2)), tail);
      const __m128d g3 = _mm_div_pd(_mm_mul_pd(_mm_sub_pd(one, _mm_div_pd(vz, d)), sin2), rho2);
      const __m128d g4 = _mm_div_pd(sin2, _mm_mul_pd(d2, d));
      const __m128d g5 = _mm_div_pd(sin2, _mm_mul_pd(_mm_mul_pd(d2, d2), d));
      const __m128d ratio = _mm_div_pd(_mm_add_pd(w, rootQ2), _mm_sub_pd(rootQ2, w));
      double v[7][2];
      _mm_storeu_pd(v[0], g1);
      _mm_storeu_pd(v[1], g2);
      _mm_storeu_pd(v[2], g3);
      _mm_storeu_pd(v[3], g4);
      _mm_storeu_pd(v[4], g5);
      _mm_storeu_pd(v[5], ratio);
      for (int lane = 0; lane < 2; ++lane) {
        // SSE2 has no logarithm, so the sixth integrand is finished lane by lane.
        node[k + lane] = {v[0][lane], v[1][lane], v[2][lane],
                          v[3][lane], v[4][lane], std::log(v[5][lane])};
      }
    }
  }
#endif
  for (; k < kSimpsonIntervals; ++k) node[k] = NodeIntegrands(k, a, r, z, hs, angles);

  double sum1 = 0, sum2 = 0, sum3 = 0, sum4 = 0, sum5 = 0, sum6 = 0;
  for (k = 1; k < kSimpsonIntervals; ++k) {
    const double weight = (k % 2 == 1) ? 4.0 : 2.0;
    const NodeValues& g = node[k];
    sum1 += weight * g.g1;
    sum2 += weight * g.g2;
    sum3 += weight * g.g3;
    sum4 += weight * g.g4;
    sum5 += weight * g.g5;
    sum6 += weight * g.g6;
  }
  HalfSpaceIntegrals G{};
  G.G1 = (hs / 3.0) * sum1 * p / (2.0 * kPi);
  // Needs G1 already scaled by the line above.
  G.G2 = (hs / 3.0) * sum2 * p / (2.0 * kPi) + G.G1;
  G.G3 = (hp / 3.0) * sum3 * a2 * p / kPi;
  G.G4 = (hp / 3.0) * sum4 * a2 * z * p / kPi;
  G.G5 = (hp / 3.0) * sum5 * 3.0 * z2 * r * a2 * p / kPi;
  G.G6 = (hs / 3.0) * sum6 * p / (2.0 * kPi);
  return G;
}

}  // namespace

// The integrals depend on neither nu nor E, so one set can serve several materials through the
// overload that takes G.
HalfSpaceIntegrals BuriedHalfSpaceIntegrals(double p, double a, double r, double z) {
  return r == 0.0 ? OnAxisIntegrals(p, a, z) : OffAxisIntegrals(p, a, r, z);
}

void AddBuriedHalfSpace(double v[kPointValues], const PairGeometry& g, double p, double a,
                        double z, double nu, double E) {
  AddBuriedHalfSpace(v, g, BuriedHalfSpaceIntegrals(p, a, g.r, z), z, nu, E);
}

void AddBuriedHalfSpace(double v[kPointValues], const PairGeometry& g,
                        const HalfSpaceIntegrals& G, double z, double nu, double E) {
  const double r = g.r;
  v[kDeflZ] -= (2.0 * (1.0 - nu * nu) * G.G6 + (1.0 + nu) * z * G.G1) / E;
  const double S = (2.0 * nu + 1.0) * G.G1 / 2.0 - G.G2 / 2.0;
  v[kSigmaZ] += G.G1 + G.G2;
  // On the axis T, U and G5 are zero, so only S is passed on.
  if (r == 0.0) {
    AddRadialTerms(v, g, S, 0.0, 0.0, 0.0);
    return;
  }
  const double T = (G.G1 / 2.0 - G.G3) * (1.0 - 2.0 * nu) - G.G2 / 2.0 + G.G4;
  const double U = ((1.0 - 2.0 * nu) * (1.0 + nu) * r * G.G3 - (1.0 + nu) * r * G.G4) / E;
  AddRadialTerms(v, g, S, T, U, G.G5);
}

// Solves the stress cubic from its invariants by the trigonometric method. For sx, sy, sz = 30,
// 20, 10 without shear, I1 = 60, P = -100 and Q = 0, so theta is 30 degrees and the roots come out
// as 30, 10, 20; the sort is what makes s1 >= s2 >= s3.
PrincipalStresses3 PrincipalFromComponents(double sx, double sy, double sz, double tyz,
                                           double txz, double txy) {
  PrincipalStresses3 out;
  const double I1 = sx + sy + sz;
  if (std::fabs(I1) < 1e-5 && sz < 1e-5) return out;
  const double I2 = sx * sy + sy * sz + sz * sx - tyz * tyz - txz * txz - txy * txy;
  const double I3 = sx * sy * sz + 2.0 * tyz * txz * txy - sx * tyz * tyz - sy * txz * txz -
                    sz * txy * txy;
  const double P = (3.0 * I2 - I1 * I1) / 3.0;
  // P is zero only when the three principal stresses are equal, apart from rounding. Returning the
  // diagonal then avoids a division by rr = 0.
  if (P >= 0.0) {
    out.s1 = sx;
    out.s2 = sy;
    out.s3 = sz;
    return out;
  }
  const double Q = (9.0 * I1 * I2 - 2.0 * I1 * I1 * I1 - 27.0 * I3) / 27.0;
  const double rr = std::sqrt(-P / 3.0);
  // Rounding can push the ratio just past 1 when two principal stresses coincide, and acos would
  // then return NaN.
  const double c = std::clamp(3.0 * Q / (2.0 * P * rr), -1.0, 1.0);
  const double theta = std::acos(c) / 3.0;
  double roots[3] = {2.0 * rr * std::cos(theta) + I1 / 3.0,
                     2.0 * rr * std::cos(theta + kTwoPiOverThree) + I1 / 3.0,
                     2.0 * rr * std::cos(theta + kFourPiOverThree) + I1 / 3.0};
  std::sort(roots, roots + 3, std::greater<double>());
  out.s1 = roots[0];
  out.s2 = roots[1];
  out.s3 = roots[2];
  return out;
}

}  // namespace elastic
