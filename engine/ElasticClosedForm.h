#pragma once
// Closed-form pieces of the layered elastic engine: the half-space responses
// of one uniform circular load that are added to the transform integrals of
// surface points and of layer-1 points, the radial-to-Cartesian rule, and the
// principal stresses. Engine signs: normal stresses compression positive, a
// downward movement negative, a movement toward the load centre positive.

namespace elastic {

// The nine values the engine keeps per point, in this order.
enum PointValue {
  kDeflZ,
  kDeflX,
  kDeflY,
  kSigmaX,
  kSigmaY,
  kSigmaZ,
  kTauYZ,
  kTauXZ,
  kTauXY,
  kPointValues
};

// Where a point lies about one load centre (angle 0 on the axis).
struct PairGeometry {
  double r = 0;
  double cosAngle = 1, sinAngle = 0;
  double cos2Angle = 1, sin2Angle = 0;
};
PairGeometry MakePairGeometry(double dx, double dy);

// Adds the axisymmetric terms of one load: half-sum S and half-difference T of
// the horizontal normal stresses, radial displacement U and vertical shear V.
// On the axis (r = 0) only S is added.
inline void AddRadialTerms(double v[kPointValues], const PairGeometry& g, double S, double T,
                           double U, double V) {
  if (g.r == 0.0) {
    v[kSigmaX] += S;
    v[kSigmaY] += S;
    return;
  }
  v[kSigmaX] += S + T * g.cos2Angle;
  v[kSigmaY] += S - T * g.cos2Angle;
  v[kTauXY] += T * g.sin2Angle;
  v[kDeflX] += U * g.cosAngle;
  v[kDeflY] += U * g.sinAngle;
  v[kTauXZ] += V * g.cosAngle;
  v[kTauYZ] += V * g.sinAngle;
}

// Closed-form surface response of a half-space of (E, nu) to a load of
// pressure p and radius a, for a point at distance g.r from its centre.
void AddSurfaceHalfSpace(double values[kPointValues], const PairGeometry& g, double p, double a,
                         double nu, double E);

// The same below the surface at depth z > 0 (Simpson's rule with 500
// intervals off the axis).
void AddBuriedHalfSpace(double values[kPointValues], const PairGeometry& g, double p, double a,
                        double z, double nu, double E);

// The load's integrals G1 .. G6 at distance r and depth z (they do not depend
// on the material), and the terms they give; together the call above.
struct HalfSpaceIntegrals {
  double G1 = 0, G2 = 0, G3 = 0, G4 = 0, G5 = 0, G6 = 0;
};
HalfSpaceIntegrals BuriedHalfSpaceIntegrals(double p, double a, double r, double z);
void AddBuriedHalfSpace(double values[kPointValues], const PairGeometry& g,
                        const HalfSpaceIntegrals& G, double z, double nu, double E);

struct PrincipalStresses3 {
  double s1 = 0, s2 = 0, s3 = 0;
};
// Principal stresses from the six components (roots of the characteristic
// cubic, largest first); all 0 when the state is (nearly) unstressed.
PrincipalStresses3 PrincipalFromComponents(double sx, double sy, double sz, double tyz,
                                           double txz, double txy);

}  // namespace elastic
