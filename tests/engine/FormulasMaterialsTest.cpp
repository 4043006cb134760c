// Expected values: the regressions evaluated with Python floats.

#include "engine/FormulasMaterials.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/SiltClay.h"

namespace {

TEST(SoilModulusRegression, FromTexture) {
  EXPECT_NEAR(SoilModulusRegression(PackTwoPercents(12.3, 45.6), 20), 9663.16084550956, 1e-7);
}

TEST(SoilModulusRegression, NoClayOrNoSiltIsFinite) {
  // 0^-0.05576 is infinite; such a soil is taken at 0.1 %.
  const double noClay = SoilModulusRegression(PackTwoPercents(0.0, 30.0), 0);
  EXPECT_NEAR(noClay, 19301.61299846965, 1e-7);
  EXPECT_EQ(noClay, SoilModulusRegression(PackTwoPercents(0.1, 30.0), 0));
  EXPECT_TRUE(std::isfinite(SoilModulusRegression(PackTwoPercents(20.0, 0.0), 10)));
  EXPECT_TRUE(std::isfinite(SoilModulusRegression(0.0, 0)));
}

TEST(PackPairedValues, DocumentedExample) {
  double a = 1.23, b = 4.56, c = 7.8, d = 9.1, p = 0, q = 0;
  PackPairedValues(a, b, c, d, p, q, true);
  EXPECT_EQ(p, 123456.0);
  EXPECT_EQ(q, 78091.0);
  a = b = c = d = -1;
  PackPairedValues(a, b, c, d, p, q, false);
  EXPECT_EQ(a, 1.23);
  EXPECT_EQ(b, 4.56);
  EXPECT_EQ(c, 7.8);
  EXPECT_EQ(d, 9.1);
}

TEST(PackPairedValues, EveryHundredthComesBack) {
  // Packed as 0.29 * 100000 = 28999.999999999996 and unpacked by floor, 71 of
  // these values came back one hundredth short.
  for (int i = 0; i < 1000; ++i) {
    double a = i / 100.0, b = (999 - i) / 100.0, c = 0, d = 0, p = 0, q = 0;
    PackPairedValues(a, b, c, d, p, q, true);
    double a2 = -1, b2 = -1, c2 = -1, d2 = -1;
    PackPairedValues(a2, b2, c2, d2, p, q, false);
    ASSERT_EQ(a2, i / 100.0) << i;
    ASSERT_EQ(b2, (999 - i) / 100.0) << i;
  }
  for (int i = 0; i < 1000; ++i) {
    for (int j : {0, 1, 77, 450, 899}) {
      double a = 0, b = 0, c = j / 10.0, d = i / 10.0, p = 0, q = 0;
      PackPairedValues(a, b, c, d, p, q, true);
      double a2, b2, c2 = -1, d2 = -1;
      PackPairedValues(a2, b2, c2, d2, p, q, false);
      ASSERT_EQ(c2, j / 10.0) << i << " " << j;
      ASSERT_EQ(d2, i / 10.0) << i << " " << j;
    }
  }
}

TEST(PackPairedValues, ValuesPackedByTheOldWriterReadBackRight) {
  double a, b, c, d;
  double p = 0.29 * 100000 + 0.07 * 100;  // 29006.999999999996: a 0.29, b 0.07
  double q = 35.2 * 10000 + 4.1 * 10;     // c 35.2, d 4.1
  PackPairedValues(a, b, c, d, p, q, false);
  EXPECT_EQ(a, 0.29);
  EXPECT_EQ(b, 0.07);
  EXPECT_EQ(c, 35.2);
  EXPECT_EQ(d, 4.1);
}

// A b of 10 and more (a Summer/Fall cohesion up to 30 psi) is kept in the
// extended form and comes back whole with its a; below 10 the plain form is
// what it always was, so every pair written before reads the same.
TEST(PackPairedValues, ALargerSecondValueComesBackWhole) {
  struct Case {
    double a, b;
    bool plain;
  } cases[] = {{12.34, 9.99, true}, {12.34, 10, false}, {20, 15, false}, {0, 30, false},
               {30, 30.02, false}, {0, 0, true}, {1.23, 4.56, true}};
  for (const Case& c : cases) {
    double a = c.a, b = c.b, f1 = 38.5, f2 = 42, p = 0, q = 0;
    PackPairedValues(a, b, f1, f2, p, q, true);
    EXPECT_EQ(p >= 0, c.plain) << c.a << " " << c.b;
    if (c.plain) EXPECT_EQ(p, std::round(c.b * 100) + std::round(c.a * 100) * 1000) << c.a << " " << c.b;
    double a2 = -1, b2 = -1, f3 = -1, f4 = -1;
    PackPairedValues(a2, b2, f3, f4, p, q, false);
    EXPECT_EQ(a2, c.a) << c.b;
    EXPECT_EQ(b2, c.b) << c.a;
    EXPECT_EQ(f3, 38.5);
    EXPECT_EQ(f4, 42);
  }
}

TEST(AggregateKValues, DefaultsAndDomain) {
  double c[21], p[14];
  DefaultAggregateModulusCoefficients(c);
  DefaultAggregateProperties(3, p);
  EXPECT_EQ(c[12], -15.914);
  EXPECT_EQ(p[13], 6.351);
  double k[3];
  ASSERT_TRUE(AggregateKValues(c, p, k));
  // 1.5472977864501531, 0.7968958639344266, 2.886716476311876 at 4 significant
  // digits (one fewer below 1).
  EXPECT_EQ(k[0], 1.547);
  EXPECT_EQ(k[1], 0.797);
  EXPECT_EQ(k[2], 2.887);

  double untouched[14] = {};
  DefaultAggregateProperties(8, untouched);
  EXPECT_EQ(untouched[0], 0.0);

  struct Bad {
    int index;
    double value;
  } bads[] = {{3, 0.0}, {12, 0.0}, {7, 1.0}, {7, 0.0}, {7, -2.0}};
  for (const Bad& bad : bads) {
    double q[14];
    DefaultAggregateProperties(0, q);
    q[bad.index] = bad.value;
    double kk[3] = {9, 9, 9};
    EXPECT_FALSE(AggregateKValues(c, q, kk)) << bad.index;
    EXPECT_EQ(kk[0], 0.0);
    EXPECT_EQ(kk[2], 0.0);
  }
}

}  // namespace
