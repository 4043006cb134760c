// The Mohr-Coulomb strength pair: the checks of typed values, the packing in
// both unit systems and a Summer/Fall cohesion up to the limit of 30 psi.
#include <gtest/gtest.h>

#include "engine/FormulasMaterials.h"
#include "structure/LayerTypes.h"
#include "structure/MohrCoulomb.h"

namespace {

// The two checks treat excess differently: cohesion returns to the old value (210 kPa over 100
// gives 100), friction is cut to 89.9. Negative input becomes 0 in both. Cohesion rounds to one
// decimal and friction to two, but an unchanged entry is not rounded, so 12.345 stays.
TEST(MohrCoulomb, CohesionAndFrictionChecks) {
  struct Case {
    const char* name;
    bool si, friction;
    double old, entered, value;
    const char* message;
  };
  const Case cases[] = {
      {"SI too high", true, false, 100, 210, 100, "Value must be no greater than 207"},
      {"too high", false, false, 12, 31, 12, "Value must be no greater than 30"},
      {"negative", false, false, 12, -1, 0, "Value must be at least zero."},
      {"rounded", false, false, 12, 12.345, 12.3, ""},
      {"same value kept", false, false, 12.345, 12.345, 12.345, ""},
      {"up to the limit", false, false, 5, 30, 30, ""},
      {"up to the limit in SI", true, false, 30, 207, 207, ""},
      {"friction high", false, true, 40, 95, 89.9, "Value must be no greater than 89.9"},
      {"friction 90", false, true, 40, 90, 89.9, "Value must be no greater than 89.9"},
      {"friction that packs to 90", false, true, 40, 89.95, 89.9, "Value must be no greater than 89.9"},
      {"friction at the limit", false, true, 40, 89.9, 89.9, ""},
      {"friction 45", false, true, 40, 45, 45, ""},
      {"friction negative", false, true, 40, -1, 0, "Value must be at least zero."},
      {"friction rounded", false, true, 40, 42.123, 42.12, ""},
  };
  for (const Case& c : cases) {
    // CheckFriction takes no unit flag, since its limit is the same in both systems.
    const MohrCheck r = c.friction ? CheckFriction(c.old, c.entered) : CheckCohesion(c.si, c.old, c.entered);
    EXPECT_DOUBLE_EQ(r.value, c.value) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
  }
}

// A Summer/Fall cohesion up to the 30 psi (207 kPa) the check allows comes
// back as entered, the Spring one beside it untouched.
TEST(MohrCoulomb, PackedPairRoundTrips) {
  for (bool si : {false, true}) {
    // One value lies just under 10 psi and one at the 30 psi limit, each with its kPa counterpart.
    for (double summerFall : {si ? 68.9 : 9.99, si ? 206.84 : 30.0}) {
      MohrValues v;
      v.cohesionSpring = si ? 103.42 : 15;
      v.cohesionSummerFall = summerFall;
      v.frictionSpring = 38.5;
      v.frictionSummerFall = 42;
      // Four strengths travel in these two doubles.
      double p = 0, q = 0;
      PackMohrValues(si, v, p, q);
      const MohrValues back = UnpackMohrValues(si, p, q);
      // A tolerance of 0 demands an exact return in psi. In SI the values may come back slightly
      // off.
      EXPECT_NEAR(back.cohesionSpring, v.cohesionSpring, si ? 0.01 : 0) << si;
      EXPECT_NEAR(back.cohesionSummerFall, v.cohesionSummerFall, si ? 0.03 : 0) << si << " " << summerFall;
      EXPECT_EQ(back.frictionSpring, 38.5) << si;
      EXPECT_EQ(back.frictionSummerFall, 42) << si;
      // OK without edits gives the same pair.
      double p2 = 0, q2 = 0;
      PackMohrValues(si, back, p2, q2);
      // Exact even in SI, where the unpacked values may differ a little from those entered, so
      // repeated packing doesn't drift.
      EXPECT_EQ(p2, p) << si;
      EXPECT_EQ(q2, q) << si;
    }
  }
}

TEST(MohrCoulomb, ClassOfTheMaterial) {
  // Codes above 5 fall into class 5 and -1 into class 0, which keeps the result usable as an
  // index.
  const int codes[][2] = {{0, 0}, {2, 2}, {5, 5}, {7, 5}, {58, 5}, {59, 5}, {-1, 0}};
  for (const auto& c : codes) EXPECT_EQ(MohrClass(c[0]), c[1]) << c[0];
  LayrixDocData d;
  d.nMat[2] = LayerType::AggregateSubbase;
  d.LayerMaterialCodes[2][LayerType::AggregateSubbase] = 58;
  // Layer 2 uses row 1 of the pairs, and code 58, read from the slot of the layer's type, gives
  // column 5.
  EXPECT_EQ(StrengthPairOf(d, 2), d.m_StrengthPairs[1][5]);
}

}  // namespace
