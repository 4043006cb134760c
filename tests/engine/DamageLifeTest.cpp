// Design life: the count from year 0, the cap at 51 and its display, and the
// two growth forms.

#include <gtest/gtest.h>

#include "engine/DesignLife.h"

namespace {

TEST(DamageLife, YearsToFailureCountsFromYearZero) {
  // Damage 1 over 20 years of level traffic: the allowed traffic is 20 years'
  // worth, used up in the year numbered 19.
  EXPECT_EQ(YearsToFailure(20e6, 1e6, 0, 1.0, false), 19);
}

TEST(DamageLife, YearsToFailureCases) {
  struct Case {
    double T, B, rate, damage;
    bool compound;
    double years;
  };
  const Case cases[] = {
      {1e6, 1e6, 0, 0.0, false, 51},    // no damage: no bound, the cap
      {1e6, 1e6, 0, 2.0, false, 0},     // x = 0.5: the first year already
      {1e6, 1e6, 0, 1.0, false, 0},     // x exactly 1
      {1.5e6, 1e6, 0, 1.0, false, 1},   // x = 1.5
      {1e6, 1e6, 0, -1.0, false, -1},   // negative damage
      {1e6, 1e6, 0, 1e-9, false, 51},   // far beyond the cap
      {25.5e6, 1e6, 2, 1.0, false, 21}, // simple: 1, 1.02, 1.04 ... reach 25.5 after 22 years
      {25.5e6, 1e6, 2, 1.0, true, 20},  // compound: 1, 1.02, 1.0404 ... after 21 years
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T / c.B);
    EXPECT_EQ(YearsToFailure(c.T, c.B, c.rate, c.damage, c.compound), c.years);
  }
}

TEST(DamageLife, GrowthFormsDifferFromTheThirdYear) {
  // Simple 2 %: 1, 1.02, 1.04 (sum 3.06); compound: 1, 1.02, 1.0404 (3.0604).
  EXPECT_EQ(YearsToFailure(3.0602, 1, 2, 1, false), 3);
  EXPECT_EQ(YearsToFailure(3.0602, 1, 2, 1, true), 2);
}

TEST(DamageLife, ShownLifeIsCappedAtFiftyWithAMark) {
  EXPECT_EQ(CapLife(50).years, 50);
  EXPECT_STREQ(CapLife(50).prefix, " ");
  EXPECT_EQ(CapLife(51).years, 50);
  EXPECT_STREQ(CapLife(51).prefix, ">");
  EXPECT_EQ(CapLife(7).years, 7);
}

}  // namespace
