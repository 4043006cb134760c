// Expected factors: the load equivalency equation evaluated with Python
// floats (0.6582869722112298 for the 30-kip tandem also matches the
// documented 0.658).

#include "engine/FormulasTraffic.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(LoadEquivalencyFactor, RoundedByItsSize) {
  struct Case {
    int group;
    double sn, pt, load, want;
    const char* text;
  } cases[] = {
      {1, 5, 2.5, 18, 1.0, "1.00"},
      {1, 2, 3.0, 18, 1.0, "1.00"},
      {2, 5, 2.5, 30, 0.658, "0.658"},         // 0.6582869722112298: 3 digits, not 0.66
      {2, 5, 2.5, 20, 0.121, "0.121"},         // 0.12061478090092347
      {1, 5, 2.5, 10, 0.088, "0.088"},         // 0.08768528830627659: 3 decimals
      {1, 3, 2.5, 2, 0.0003, "0.0003"},        // 0.0003127769242994486: 4 decimals
      {3, 4, 2.0, 50, 1.2, "1.20"},            // 1.2028369198542772
      {1, 4, 2.5, 40, 22.5, "22.5"},           // 22.495638720746307
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadEquivalencyFactor(c.group, c.sn, c.pt, c.load), c.want) << c.load;
    EXPECT_EQ(FormatLoadEquivalencyFactor(c.group, c.sn, c.pt, c.load), c.text) << c.load;
  }
}

// The 18-kip single axle is the reference the factors are relative to: 1 for
// any structural number and serviceability, also where the equation itself has
// no value (pt 4.2 takes the logarithm of 0).
TEST(LoadEquivalencyFactor, TheReferenceAxleIsOneForAnyInput) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double sn : {-1.0, 0.0, 5.0, 12.0, nan})
    for (double pt : {0.0, 2.5, 4.2, 4.5, nan}) {
      EXPECT_EQ(LoadEquivalencyFactor(1, sn, pt, 18), 1.0) << sn << " " << pt;
      EXPECT_EQ(FormatLoadEquivalencyFactor(1, sn, pt, 18), "1.00") << sn << " " << pt;
    }
}

// Any other axle outside the equation's domain: 0, never a NaN or infinity.
TEST(LoadEquivalencyFactor, OutsideTheEquationIsZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(LoadEquivalencyFactor(0, 5, 2.5, 18), 0.0);
  EXPECT_EQ(LoadEquivalencyFactor(4, 5, 2.5, 18), 0.0);
  EXPECT_EQ(LoadEquivalencyFactor(2, 5, 4.2, 30), 0.0);  // log of 0
  EXPECT_EQ(LoadEquivalencyFactor(1, 5, 4.5, 30), 0.0);  // log of a negative number
  EXPECT_EQ(LoadEquivalencyFactor(1, 5, nan, 30), 0.0);
  EXPECT_EQ(LoadEquivalencyFactor(1, -1, 2.5, 30), 0.0);
  EXPECT_EQ(LoadEquivalencyFactor(1, nan, 2.5, 30), 0.0);
  EXPECT_EQ(LoadEquivalencyFactor(1, 5, 2.5, nan), 0.0);
  EXPECT_EQ(FormatLoadEquivalencyFactor(1, 5, 4.5, 30), "0");
}

TEST(AadtFromEsal, CubicByTrafficType) {
  EXPECT_NEAR(AadtFromEsal(5000, 0, 4), 99.21697959702033, 1e-10);
  EXPECT_EQ(AadtFromEsal(5000, 5, 4), 5000.0);
  EXPECT_EQ(AadtFromEsal(5000, 9, 4), 5000.0);
  EXPECT_EQ(AadtFromEsal(5000, -1, 4), 5000.0);
}

}  // namespace
