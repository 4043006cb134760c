#include "engine/ElasticClosedForm.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/BesselFunctions.h"

namespace elastic {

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

constexpr int kSimpsonIntervals = 500;

// sin^2 and cos of the angle nodes k pi/500, the same for every load and point.
struct AngleNodes {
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

const AngleNodes& Angles() {
  static const AngleNodes nodes;
  return nodes;
}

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

// Simpson's rule over the chord variable s in (-a, a) and the angle phi in
// (0, pi) at once; the end nodes are left out since the integrands vanish.
HalfSpaceIntegrals OffAxisIntegrals(double p, double a, double r, double z) {
  const double hs = 2.0 * a / kSimpsonIntervals;
  const double hp = kPi / kSimpsonIntervals;
  const double a2 = a * a, r2 = r * r, z2 = z * z;
  const AngleNodes& angles = Angles();
  double sum1 = 0, sum2 = 0, sum3 = 0, sum4 = 0, sum5 = 0, sum6 = 0;
  for (int k = 1; k < kSimpsonIntervals; ++k) {
    const double weight = (k % 2 == 1) ? 4.0 : 2.0;
    const double s = -a + k * hs;
    const double w = std::sqrt(a2 - s * s);
    const double Q1 = s * s + r2 + z2 - 2.0 * s * r;
    const double Q2 = a2 + r2 + z2 - 2.0 * s * r;
    const double rootQ2 = std::sqrt(Q2);
    const double sin2 = angles.sinSquared[k];
    const double rho2 = a2 + r2 - 2.0 * a * r * angles.cosine[k];
    const double d2 = rho2 + z2;
    const double d = std::sqrt(d2);

    const double g1 = 2.0 * z * w / (Q1 * rootQ2);
    const double g2 = 2.0 * z * w / (Q2 * rootQ2) -
                      (2.0 / Q1 + 1.0 / Q2) * 2.0 * z * w * (r2 + s * s - 2.0 * s * r) /
                          (rootQ2 * Q1);
    const double g3 = (1.0 - z / d) * sin2 / rho2;
    const double g4 = sin2 / (d2 * d);
    const double g5 = sin2 / (d2 * d2 * d);
    const double g6 = std::log((w + rootQ2) / (rootQ2 - w));

    sum1 += weight * g1;
    sum2 += weight * g2;
    sum3 += weight * g3;
    sum4 += weight * g4;
    sum5 += weight * g5;
    sum6 += weight * g6;
  }
  HalfSpaceIntegrals G{};
  G.G1 = (hs / 3.0) * sum1 * p / (2.0 * kPi);
  G.G2 = (hs / 3.0) * sum2 * p / (2.0 * kPi) + G.G1;
  G.G3 = (hp / 3.0) * sum3 * a2 * p / kPi;
  G.G4 = (hp / 3.0) * sum4 * a2 * z * p / kPi;
  G.G5 = (hp / 3.0) * sum5 * 3.0 * z2 * r * a2 * p / kPi;
  G.G6 = (hs / 3.0) * sum6 * p / (2.0 * kPi);
  return G;
}

}  // namespace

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
  if (r == 0.0) {
    AddRadialTerms(v, g, S, 0.0, 0.0, 0.0);
    return;
  }
  const double T = (G.G1 / 2.0 - G.G3) * (1.0 - 2.0 * nu) - G.G2 / 2.0 + G.G4;
  const double U = ((1.0 - 2.0 * nu) * (1.0 + nu) * r * G.G3 - (1.0 + nu) * r * G.G4) / E;
  AddRadialTerms(v, g, S, T, U, G.G5);
}

PrincipalStresses3 PrincipalFromComponents(double sx, double sy, double sz, double tyz,
                                           double txz, double txy) {
  PrincipalStresses3 out;
  const double I1 = sx + sy + sz;
  if (std::fabs(I1) < 1e-5 && sz < 1e-5) return out;
  const double I2 = sx * sy + sy * sz + sz * sx - tyz * tyz - txz * txz - txy * txy;
  const double I3 = sx * sy * sz + 2.0 * tyz * txz * txy - sx * tyz * tyz - sy * txz * txz -
                    sz * txy * txy;
  const double P = (3.0 * I2 - I1 * I1) / 3.0;
  if (P >= 0.0) {
    out.s1 = sx;
    out.s2 = sy;
    out.s3 = sz;
    return out;
  }
  const double Q = (9.0 * I1 * I2 - 2.0 * I1 * I1 * I1 - 27.0 * I3) / 27.0;
  const double rr = std::sqrt(-P / 3.0);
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
