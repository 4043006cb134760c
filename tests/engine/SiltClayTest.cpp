/*
 * Checks how a clay and a silt percentage travel in one double and come back as numbers or label
 * text. Clay, the first value, is packed times 10 and silt times 0.01, so 12.3 and 45.6 give 123 +
 * 0.456.
 */
#include "engine/SiltClay.h"

#include <gtest/gtest.h>

#include "base/Numbers.h"

namespace {

TEST(SiltClay, PacksAndUnpacksWithOneDecimal) {
  EXPECT_DOUBLE_EQ(PackTwoPercents(12.3, 45.6), 123.456);
  // Clay must be cut to tenths before packing: 12.34 * 10 would leave 0.4 in the fraction that
  // holds silt, which would then read 85.7.
  const double packed = PackTwoPercents(12.34, 45.67);
  EXPECT_EQ(UnpackFirstPercent(packed, false), 12.3);
  EXPECT_EQ(UnpackSecondPercent(packed, false), 45.7);
  EXPECT_EQ(UnpackFirstPercent(packed, true), 12.0);
  EXPECT_EQ(UnpackSecondPercent(packed, true), 46.0);
}

TEST(SiltClay, EveryTenthOfAPercentComesBack) {
  for (int clay = 0; clay <= 1000; ++clay) {
    for (int silt = 0; clay + silt <= 1000; ++silt) {
      const double packed = PackTwoPercents(clay * 0.1, silt * 0.1);
      ASSERT_EQ(UnpackFirstPercent(packed, false), RoundTo(false, clay * 0.1, 1))
          << clay << " " << silt;
      ASSERT_EQ(UnpackSecondPercent(packed, false), RoundTo(false, silt * 0.1, 1))
          << clay << " " << silt;
    }
  }
}

// 99.96 rounds to 100.0 at one decimal, so it meets the same carry as a full 100.
TEST(SiltClay, AllSiltDoesNotTurnIntoClay) {
  // silt * 0.01 = 1.0 would carry into the clay digits (clay 0.1 %, silt 0 %).
  for (double silt : {100.0, 99.96}) {
    const double packed = PackTwoPercents(0.0, silt);
    EXPECT_EQ(UnpackFirstPercent(packed, false), 0.0);
    EXPECT_EQ(UnpackSecondPercent(packed, false), 100.0);
  }
}

TEST(SiltClay, Labels) {
  const double packed = PackTwoPercents(12.3, 45.6);
  EXPECT_EQ(SiltClayLabel(packed, false), "45.6% Silt 12.3% Clay");
  EXPECT_EQ(SiltClayLabel(packed, true), "46Si 12C");
  // DoubleToText writes an exact 0 as "0" whatever the decimals.
  EXPECT_EQ(SiltClayLabel(PackTwoPercents(5.0, 0.0), false), "0% Silt 5.0% Clay");
}

}  // namespace
