// The old asphalt's two thicknesses: typed and spun values are held so that
// 1 in. <= after milling <= at test <= 24 in., in inches and millimetres.
#include <gtest/gtest.h>

#include "tools/OldHmaThickness.h"

namespace {

// Typing and spinning change one of two thicknesses kept in inches, whichever unit is shown. The
// field being edited gives way: it is held at the other thickness or at the outer limit, and the
// other one never moves. Millimetre input is converted before the limits apply.
TEST(OldHmaThickness, TypedValuesArePulledWithinTheOtherAndTheLimits) {
  struct Case {
    const char* name;
    bool si, atTestField;
    double typed;
    OldHmaThickness after;
  };
  const OldHmaThickness start{6, 3};
  const Case cases[] = {
      {"after milling below 1 in.", false, false, 0.5, {6, 1}},
      {"after milling above the thickness at test", false, false, 7, {6, 6}},
      {"at test below the thickness after milling", false, true, 2, {3, 3}},
      {"at test above 24 in.", false, true, 30, {24, 3}},
      {"at test within", false, true, 8.25, {8.25, 3}},
      {"millimetres, after milling 20 mm", true, false, 20, {6, 1}},
      {"millimetres, at test 800 mm", true, true, 800, {24, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts again from 6 and 3, so 7 typed after milling stops at 6 and 2 typed at
    // test stops at 3.
    OldHmaThickness t = start;
    if (c.atTestField) TypeThicknessAtTest(t, c.si, c.typed);
    else TypeThicknessAfterMilling(t, c.si, c.typed);
    EXPECT_DOUBLE_EQ(t.atTest, c.after.atTest);
    EXPECT_DOUBLE_EQ(t.afterMilling, c.after.afterMilling);
  }
}

TEST(OldHmaThickness, SpinsStepTheShownValueToTheUnitsGrid) {
  // Inches: 6.3 down gives 6.0, up 6.5.
  OldHmaThickness t{6.3, 3};
  // A spin goes to the next half inch on the grid, not half an inch away from the old value.
  SpinThicknessAtTest(t, false, -1);
  EXPECT_DOUBLE_EQ(t.atTest, 6.0);
  t.atTest = 6.3;
  SpinThicknessAtTest(t, false, +1);
  EXPECT_DOUBLE_EQ(t.atTest, 6.5);
  // Millimetres: 4 in. shows 102; up gives 110, down 100.
  EXPECT_EQ(OldHmaShown(true, 4), 102);
  t = {4, 2};
  SpinThicknessAtTest(t, true, +1);
  // The result is stored in inches, so it is converted back to compare with the 10 mm grid.
  EXPECT_DOUBLE_EQ(OldHmaShown(true, t.atTest), 110);
  t = {4, 2};
  SpinThicknessAtTest(t, true, -1);
  EXPECT_DOUBLE_EQ(OldHmaShown(true, t.atTest), 100);
  // Neither crosses the other; both stay within 1..24.
  t = {3, 3};
  SpinThicknessAtTest(t, false, -1);
  EXPECT_DOUBLE_EQ(t.atTest, 3);
  SpinThicknessAfterMilling(t, false, +1);
  EXPECT_DOUBLE_EQ(t.afterMilling, 3);
  t = {24, 1};
  SpinThicknessAtTest(t, false, +1);
  SpinThicknessAfterMilling(t, false, -1);
  EXPECT_DOUBLE_EQ(t.atTest, 24);
  EXPECT_DOUBLE_EQ(t.afterMilling, 1);
  // The limits are rounded to whole millimetres: 25.4 gives 25 and 609.6 gives 610.
  EXPECT_EQ(OldHmaLowest(true), 25);
  EXPECT_EQ(OldHmaHighest(true), 610);
  EXPECT_EQ(OldHmaAtTestLabel(true), "Thickness at time of FWD test (mm)");
  EXPECT_EQ(OldHmaAfterMillingLabel(false), "Thickness after milling (in.)");
}

}  // namespace
