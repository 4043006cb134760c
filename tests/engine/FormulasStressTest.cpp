// Principal stresses are checked against states whose eigenvalues are known
// in closed form (to 1e-7: the cubic's angle uses 6.283185308 for 2 pi);
// Odemark values were evaluated with Python floats.

#include "engine/FormulasStress.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Principal {
  double largest, middle, smallest;
};

Principal Solve(int clamp, double sx, double sy, double sz, double txy, double txz, double tyz) {
  Principal p{NAN, NAN, NAN};
  PrincipalStresses(clamp, sx, sy, sz, txy, txz, tyz, p.largest, p.middle, p.smallest);
  return p;
}

TEST(PrincipalStresses, NormalStressesAloneAreSorted) {
  Principal p = Solve(0, 10, 5, 2, 0.0005, -0.0009, 0);
  EXPECT_EQ(p.largest, 10);
  EXPECT_EQ(p.middle, 5);
  EXPECT_EQ(p.smallest, 2);
  p = Solve(0, 2, 10, 5, 0, 0, 0);
  EXPECT_EQ(p.largest, 10);
  EXPECT_EQ(p.smallest, 2);
  p = Solve(0, 4, 4, 4, 0, 0, 0);
  EXPECT_EQ(p.largest, 4);
  EXPECT_EQ(p.middle, 4);
  EXPECT_EQ(p.smallest, 4);
  p = Solve(0, -3, 5, -1, 0, 0, 0);  // tension counts as 0 even without the clamp
  EXPECT_EQ(p.largest, 5);
  EXPECT_EQ(p.middle, 0);
  EXPECT_EQ(p.smallest, 0);
}

TEST(PrincipalStresses, ShearedStatesByTheCubic) {
  // Plane state: centre 75, radius sqrt(25^2 + 25^2).
  const double radius = std::sqrt(1250.0);
  Principal p = Solve(0, 100, 50, 0, 25, 0, 0);
  EXPECT_NEAR(p.largest, 75 + radius, 1e-7);
  EXPECT_NEAR(p.middle, 75 - radius, 1e-7);
  EXPECT_NEAR(p.smallest, 0, 1e-7);
  // Pure shear: +10, 0, -10; the clamp lifts the negative one to 0.
  p = Solve(0, 0, 0, 0, 10, 0, 0);
  EXPECT_NEAR(p.largest, 10, 1e-7);
  EXPECT_NEAR(p.middle, 0, 1e-7);
  EXPECT_NEAR(p.smallest, -10, 1e-7);
  p = Solve(1, 0, 0, 0, 10, 0, 0);
  EXPECT_EQ(p.smallest, 0);
}

TEST(PrincipalStresses, ShearsCountTogetherByTheirMagnitudes) {
  // The shears' magnitudes are summed against 0.01: small shears that add up
  // still shear, and shears summing to 0 do not cancel.
  struct Case { double sx, sy, sz, txy, txz, tyz; Principal expected; };
  const Case cases[] = {
      // Three shears of 0.004, none reaching 0.01 alone: p + 2t and p - t twice.
      {100, 100, 100, 0.004, 0.004, 0.004, {100.008, 99.996, 99.996}},
      // Two shears of 0.009; roots of the characteristic cubic by bisection
      // in exact fractions (Python).
      {0.05, 0.02, 0.01, 0.009, 0.009, 0, {0.054200900539044805, 0.0180699275821652, 0.007729171878789996}},
      // Roots of l^3 - 17 l^2 + 30 l + 75 (the invariants 17, 30, -75 of the
      // state), by bisection in Python: 14.5918084, 3.7711402, -1.3629486.
      {10, 5, 2, 5, -5, 0, {14.591808425114248, 3.7711401534491857, -1.3629485785634348}},
      // Pure shear in two planes: +-sqrt(4^2 + 4^2) and 0.
      {0, 0, 0, 4, -4, 0, {std::sqrt(32.0), 0, -std::sqrt(32.0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sx);
    const Principal p = Solve(0, c.sx, c.sy, c.sz, c.txy, c.txz, c.tyz);
    EXPECT_NEAR(p.largest, c.expected.largest, 1e-7);
    EXPECT_NEAR(p.middle, c.expected.middle, 1e-7);
    EXPECT_NEAR(p.smallest, c.expected.smallest, 1e-7);
  }
}

TEST(PrincipalStresses, ArcCosineArgumentIsClipped) {
  // Equal normal stresses p and equal shears t: p + 2t and a double root
  // p - t. Rounding puts R / Q^1.5 at -1.0000000000000282, where acos is NaN.
  const Principal p = Solve(0, 0.1, 0.1, 0.1, 0.02, 0.02, 0.02);
  EXPECT_NEAR(p.largest, 0.14, 1e-9);
  EXPECT_NEAR(p.middle, 0.08, 1e-9);
  EXPECT_NEAR(p.smallest, 0.08, 1e-9);
}

TEST(PrincipalStresses, NearTripleRootHasEqualRoots) {
  // A tiny shear on large equal normal stresses: a^2 - 3b cancels to 0 or a
  // hair below in doubles, where sqrt(Q) and Q^1.5 have no value. The exact
  // roots are 1e7 and 1e7 +- 0.02; all three round to 1e7 at this scale.
  struct Case {
    double s, txy, txz, tyz;
  } cases[] = {
      {1e7, 0.02, 0, 0}, {1e7, 0, 0.02, 0}, {1e7, 0.011, 0.011, 0}, {3e8, 0.5, 0, 0},
  };
  for (const Case& c : cases) {
    for (int clamp : {0, 1}) {
      const Principal p = Solve(clamp, c.s, c.s, c.s, c.txy, c.txz, c.tyz);
      EXPECT_NEAR(p.largest, c.s, c.s * 1e-12) << c.s << " " << c.txy;
      EXPECT_NEAR(p.middle, c.s, c.s * 1e-12) << c.s << " " << c.txy;
      EXPECT_NEAR(p.smallest, c.s, c.s * 1e-12) << c.s << " " << c.txy;
    }
  }
}

TEST(OverburdenStresses, TopMiddleBottomAndPercent) {
  const double h[4] = {4, 6, 8, 10};
  const double gamma[4] = {0.08, 0.075, 0.07, 0.065};  // psi per inch
  const double k0[3] = {0.5, 0.6, 0.7};
  struct Case {
    int layer, position;
    bool percent;
    double depth, vertical, k0;
  } cases[] = {
      {1, 0, false, 4, 0.32, 0.5},                      // top of layer 2
      {1, 1, false, 7, 0.32 + 0.225, 0.5},              // its middle
      {1, 2, false, 10, 0.32 + 0.45, 0.5},              // its bottom
      {2, 0, false, 10, 0.32 + 0.45, 0.6},              // top of layer 3: its own K0
      {3, 2, false, 28, 0.32 + 0.45 + 0.56 + 0.65, 0.7},
      {2, 25, true, 12, 0.32 + 0.45 + 0.14, 0.6},       // 25 % into layer 3
  };
  for (const Case& c : cases) {
    double depth = -1, hx = -1, hy = -1, v = -1;
    OverburdenStresses(h, gamma, k0, c.layer, c.position, depth, hx, hy, v, c.percent);
    EXPECT_NEAR(depth, c.depth, 1e-12) << c.layer << " " << c.position;
    EXPECT_NEAR(v, c.vertical, 1e-12) << c.layer << " " << c.position;
    EXPECT_NEAR(hx, c.k0 * c.vertical, 1e-12);
    EXPECT_EQ(hx, hy);
  }
  double depth = -1, hx = -1, hy = -1, v = -1;
  OverburdenStresses(h, gamma, k0, 4, 0, depth, hx, hy, v, false);
  OverburdenStresses(h, gamma, k0, 0, 50, depth, hx, hy, v, true);
  EXPECT_EQ(depth, -1);  // nothing written
  EXPECT_EQ(v, -1);
}

TEST(EquivalentThickness, OdemarkBothWays) {
  const double h[4] = {4, 6, 8, 0};
  const double e[4] = {400000, 30000, 10000, 5000};
  const double nu[4] = {0.35, 0.4, 0.45, 0.45};
  EXPECT_NEAR(EquivalentThickness(2, h, e, nu, true), 8.982358127533631, 1e-12);
  EXPECT_NEAR(EquivalentThickness(2, h, e, nu, false), 29.755794259787923, 1e-12);
  const double noModuli[1] = {NAN};
  EXPECT_EQ(EquivalentThickness(0, h, noModuli, noModuli, true), 4.0);
  EXPECT_EQ(EquivalentThickness(0, h, noModuli, noModuli, false), 4.0);
}

}  // namespace
