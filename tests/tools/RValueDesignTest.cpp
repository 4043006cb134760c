// The R-value design check: what the dialog shows after a change, the
// thickness checks and steps, and the values it refuses. Expected chart values
// come from an independent Python transcription of the chart equations.
#include "tools/RValueDesign.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/Numbers.h"
#include "engine/FormulasMaterials.h"

namespace {

// The tests fill an exchange record with a small pavement, change a few inputs and either
// recalculate the results or call the function behind one entry field. Recalculation goes from the
// average R-value to a design R-value, then to the required granular equivalent, and separately
// adds up what the layers provide. The entry functions change the record, hold values at their
// bounds and return a message, which is empty when there is nothing to say. The text here is the
// message for thin aggregate.
constexpr char kLeveling[] =
    "Aggregate with thickness less than 3 in. is assumed to be a leveling course.\n"
    "Allowable stress check will not be performed on this layer.  Underlying layer\n"
    "should be either Aggregate Base or Soil so failure criteria can be checked.\n"
    "Failure criteria for Aggregate Subbase materials are not available in this version.";

// Type codes used in these tests: 0 is HMA, 2 an aggregate base, 3 a subbase and 4 the subgrade.
RValueDesignLayer Row(int type, double thickness, double factor) {
  RValueDesignLayer row;
  row.type = type;
  row.thickness = thickness;
  row.granularEquivalentFactor = factor;
  return row;
}

// HMA 4 in. over an aggregate base 8 in. over a Select Granular subbase
// 6 in. over the subgrade; 1 million ESALs.
RValueDesignExchange Design() {
  RValueDesignExchange r;
  r.esals = 1000000;
  r.rValueText = "20.0";
  r.stdDev = 5.0;
  // The count leaves out the subgrade, which sits in the row after the last layer, here row 3.
  r.layers = 3;
  r.rows[0] = Row(0, 4.0, 2.25);
  r.rows[1] = Row(2, 8.0, 1.0);
  r.rows[2] = Row(3, 6.0, 0.5);
  r.rows[3] = Row(4, 0.0, 0.0);
  // This is a row index; -1 means that there is no such subbase.
  r.selectGranularLayer = 2;
  return r;
}

TEST(RValueDesignRecalc, StandardPathSubtractsTheStandardDeviation) {
  RValueDesignExchange r = Design();
  RValueDesignResult v = RecalcRValueDesign(r);
  EXPECT_FALSE(v.adjusted);
  EXPECT_TRUE(v.stdDevEnabled);
  EXPECT_EQ(v.rValueLabel, "Average R-Value");
  // 20 - 5 = 15. The layers give 4 x 2.25 + 8 x 1 + 6 x 0.5 = 20.
  EXPECT_EQ(v.designRValue, 15.0);
  EXPECT_EQ(v.stdDev, 5.0);
  EXPECT_EQ(v.ge[0], 9.0);
  EXPECT_EQ(v.ge[1], 8.0);
  EXPECT_EQ(v.ge[2], 3.0);  // 0.5 x 6 while the subbase is not part of the subgrade
  EXPECT_EQ(v.totalGE, 20.0);
  EXPECT_EQ(v.decimals[0], 2);
  EXPECT_EQ(v.decimals[1], 1);

  // "Use Default Std Deviation" at R 15: 6.0, design R 9.0; (1 M, 9) 33.678.
  r.rValueText = "15.0";
  // The default is 0.4 of the average R-value, 0.4 x 15 = 6, and it replaces the 5.0 in the
  // record.
  r.useDefaultStdDev = 1;
  v = RecalcRValueDesign(r);
  EXPECT_FALSE(v.stdDevEnabled);
  EXPECT_EQ(v.stdDev, 6.0);
  EXPECT_EQ(v.designRValue, 9.0);
  // The number keeps two decimals and the text one.
  EXPECT_EQ(v.requiredGE, 33.68);
  EXPECT_EQ(v.requiredGEText, "33.7 in.");
}

TEST(RValueDesignRecalc, AdjustedPathCountsTheSelectGranularSubbaseAsSubgrade) {
  RValueDesignExchange r = Design();
  r.research = true;
  // The check counts only together with research mode and a Select Granular row, so all three are
  // present here.
  r.useAdjustedRValue = 1;
  RValueDesignResult v = RecalcRValueDesign(r);
  ASSERT_TRUE(v.adjusted);
  // 20 x 10^(0.01095 x 6 / 0.521) = 26.738290813773848 (python3).
  EXPECT_NEAR(v.adjustedRValue, 26.738290813773848, 1e-12);
  // Only the shown value is rounded; the design value below keeps all its digits.
  EXPECT_EQ(DoubleToText(false, v.shownRValue, 1, false, false), "26.7");
  EXPECT_EQ(v.rValueLabel, "Adjusted R-Value");
  EXPECT_EQ(v.designRValue, v.adjustedRValue) << "no standard deviation on this path";
  EXPECT_FALSE(v.stdDevEnabled);
  // The subbase has already raised the R-value, so counting its 3.0 again would credit it twice.
  // The total is 9 + 8 = 17.
  EXPECT_EQ(v.ge[2], 0.0);
  EXPECT_EQ(v.totalGE, 17.0);
  EXPECT_EQ(v.requiredGE, 22.87);  // (1 M, 26.7383) 22.874387

  r.rValueText = "60.0";
  // At 20 in. the factor is 10^(0.01095 x 20 / 0.521), about 2.63, which would give about 158
  // without the cap.
  r.rows[2].thickness = 20;
  EXPECT_EQ(RecalcRValueDesign(r).adjustedRValue, 70.0) << "60 x 2.63 is held at 70";

  // Outside research mode a stored check does nothing; without a Select
  // Granular subbase neither.
  for (const auto& [research, selectGranular] : {std::pair{false, 2}, std::pair{true, -1}}) {
    RValueDesignExchange off = Design();
    off.research = research;
    off.useAdjustedRValue = 1;
    off.selectGranularLayer = selectGranular;
    EXPECT_FALSE(RecalcRValueDesign(off).adjusted);
  }
}

TEST(RValueDesignRecalc, DesignRValuesOffTheChartAreOutOfRange) {
  struct Case {
    const char* rValue;
    double stdDev;
    int esals;
  } cases[] = {
      {"20.0", 20.0, 1000000},   // design R 0: no logarithm
      {"20.0", 25.0, 1000000},   // design R below 0
      {"7.0", 4.0, 1000},        // design R 3: below every limit of the chart
      {"30.0", 5.0, 100000000},  // 100 M beyond the chart at R 25
  };
  for (const Case& c : cases) {
    RValueDesignExchange r = Design();
    r.rValueText = c.rValue;
    r.stdDev = c.stdDev;
    r.esals = c.esals;
    const RValueDesignResult v = RecalcRValueDesign(r);
    // An off-chart design gives a marker value in the number field, so code using the number has
    // to test for it before treating it as a thickness.
    EXPECT_EQ(v.requiredGE, kRValueOutOfChart) << c.rValue << " " << c.stdDev;
    EXPECT_EQ(v.requiredGEText, "out of range");
    EXPECT_EQ(v.totalGE, 20.0) << "the layers still show";
  }
  RValueDesignExchange none = Design();
  none.esals = 0;  // no logarithm: the chart's least traffic, never beyond it
  EXPECT_EQ(RecalcRValueDesign(none).requiredGEText, "11.0 in.") << "design R 15: the cubic in log R";
  none.rValueText = "30.0";
  EXPECT_EQ(RecalcRValueDesign(none).requiredGEText, "10.0 in.") << "design R 25: the floor";
}

TEST(RValueDesignThickness, ChecksInTheirOrder) {
  struct Case {
    bool aggregate;
    double in, out;
    std::string message;
  } cases[] = {
      {true, -2.0, 0.0, "Layer Thickness must be at least 0 in."},  // and no leveling text
      {true, 0.0, 0.0, kLeveling},
      {true, 2.9, 2.9, kLeveling},
      {false, 2.9, 2.9, ""},
      {true, 3.0, 3.0, ""},
      {true, 1200.0, 1000.0, "Layer Thickness must be no greater than 1,000 in."},
      {false, 1000.0, 1000.0, ""},
  };
  // A value outside the bounds is replaced and reported first. The leveling text is for aggregate
  // below 3 in. only: 3.0 itself gets none, and HMA of 2.9 in. gets none either.
  for (const Case& c : cases) {
    const ThicknessCheck check = ValidateThickness(c.aggregate, c.in);
    EXPECT_EQ(check.value, c.out) << c.in;
    EXPECT_EQ(check.message, c.message) << c.in;
  }
}

TEST(RValueDesignThickness, TheLevelingCourseCheckFollowsTheBaseAbove) {
  RValueDesignExchange r = Design();
  EXPECT_FALSE(AggregateCheckApplies(r, 0));
  EXPECT_TRUE(AggregateCheckApplies(r, 1));
  EXPECT_FALSE(AggregateCheckApplies(r, 2)) << "a subbase";
  // With type 2 the row is a base itself, so the answer now depends on the row above it.
  r.rows[2].type = 2;
  EXPECT_FALSE(AggregateCheckApplies(r, 2)) << "under a base of 8 in.";
  r.rows[1].thickness = 2.5;
  EXPECT_TRUE(AggregateCheckApplies(r, 2)) << "under a leveling course";
  r.rows[1] = Row(3, 8.0, 0.75);
  EXPECT_TRUE(AggregateCheckApplies(r, 2)) << "under a subbase";
  r.rows[3].type = 2;
  // Row 2 is by now a base of 6 in., so the row under it has a full base above and needs no check.
  EXPECT_FALSE(AggregateCheckApplies(r, 3));
}

TEST(RValueDesignThickness, SpinsStepFromTheValueBeforeTheBound) {
  struct Case {
    int row;
    double from;
    int direction;
    double to;
    bool message;
  } cases[] = {
      {0, 2.3, +1, 2.5, false}, {0, 2.3, -1, 2.0, false}, {0, 2.5, -1, 2.0, false},
      {0, 1.0, -1, 0.5, false},  // the low bound of 1 in. applies before the step
      {0, 0.5, -1, 1.0, false},  {1, 3.0, -1, 2.0, true},  // the base below 3 in.
      {1, 1000.0, +1, 1000.0, true}, {2, 0.0, -1, 0.0, true}, {2, 0.4, +1, 1.0, false},
  };
  // HMA steps on a grid of 0.5 in. and the aggregate rows on whole inches: 2.3 goes to 2.5 or 2.0,
  // while 0.4 goes up to 1.0.
  for (const Case& c : cases) {
    RValueDesignExchange r = Design();
    r.rows[c.row].thickness = c.from;
    // A message does not mean that the step was refused: the base going from 3 to 2 in. takes the
    // new value and also returns the leveling text.
    const std::string message = SpinRValueThickness(r, c.row, c.direction);
    EXPECT_DOUBLE_EQ(r.rows[c.row].thickness, c.to) << c.row << " " << c.from << " " << c.direction;
    EXPECT_EQ(!message.empty(), c.message) << message;
  }
}

TEST(RValueDesignThickness, TypedValuesAreCheckedAndRounded) {
  RValueDesignExchange r = Design();
  EXPECT_EQ(EnterRValueThickness(r, 1, 6.27), "");
  // Aggregate rows keep one decimal and HMA two, so 6.27 becomes 6.3 and 4.125 becomes 4.13.
  EXPECT_EQ(r.rows[1].thickness, 6.3);
  EXPECT_EQ(EnterRValueThickness(r, 0, 4.125), "");
  EXPECT_EQ(r.rows[0].thickness, 4.13);
  EXPECT_EQ(EnterRValueThickness(r, 1, 0.0), kLeveling);
  EXPECT_EQ(r.rows[1].thickness, 0.0) << "a leveling course is kept";
  EXPECT_FALSE(EnterRValueThickness(r, 2, 1200).empty());
  EXPECT_EQ(r.rows[2].thickness, 1000.0);

  // A row with lifts gets its thickness from them, so it is edited there and not as a single
  // number.
  r.rows[0].lifts = 1;
  EXPECT_TRUE(EditsThroughLifts(r, 0));
  EXPECT_FALSE(EditsThroughLifts(r, 1));
  r.rows[3].lifts = 2;
  EXPECT_FALSE(EditsThroughLifts(r, 3)) << "the subgrade has no sub-layers here";
}

TEST(RValueDesignInputs, EsalsBeyondAnIntAreHeld) {
  RValueDesignExchange r = Design();
  // The entry is in millions and the record holds single ESALs as an int.
  EXPECT_EQ(SetDesignEsals(r, 1.5), "");
  EXPECT_EQ(r.esals, 1500000);
  // 2,147,483,000 is the highest value accepted, just under the int maximum of 2,147,483,647.
  EXPECT_EQ(SetDesignEsals(r, 2147.483), "");
  EXPECT_EQ(r.esals, 2147483000);
  EXPECT_EQ(SetDesignEsals(r, 5000), "Design ESALs must be no greater than 2,147.483 million.");
  EXPECT_EQ(r.esals, 2147483000);
  // The bound has to be tested on the double: converting a number this large to int is undefined
  // behaviour in C++.
  EXPECT_EQ(SetDesignEsals(r, 1e300), "Design ESALs must be no greater than 2,147.483 million.");
  EXPECT_EQ(SetDesignEsals(r, -1), "Design ESALs must be at least 0.");
  EXPECT_EQ(r.esals, 0);
}

TEST(RValueDesignInputs, AStandardDeviationOfZeroOrBelowTakesTheDefault) {
  RValueDesignExchange r = Design();
  for (const double typed : {0.0, -3.0}) {
    // The first pass leaves 8.0 behind, so without this reset the second could pass without
    // storing anything.
    r.stdDev = 5.0;
    EXPECT_EQ(SetUserStdDev(r, typed), kStdDevMessage);
    EXPECT_EQ(r.stdDev, 8.0) << "0.4 x 20";
  }
  EXPECT_EQ(SetUserStdDev(r, 0, false), kStdDevMessage);
  EXPECT_EQ(SetUserStdDev(r, 4.5), "");
  EXPECT_EQ(r.stdDev, 4.5);
}

// An average R-value is taken from 0 to 100; outside, the one before stays,
// so the default standard deviation (0.4 R) never goes negative.
TEST(RValueDesignInputs, AnAverageRValueOutsideZeroToHundredIsRefused) {
  const struct {
    double typed;
    const char* message;
    const char* held;
  } cases[] = {{-5, "Average R-Value must be at least 0.", "20.0"},
               {200, "Average R-Value must be no greater than 100.", "20.0"},
               {0, "", "0"},
               {100, "", "100.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    RValueDesignExchange r = Design();
    // With the default switched on, the deviation follows the R-value: -5 would give -2 if it were
    // taken, while the held 20.0 gives 8.
    r.useDefaultStdDev = 1;
    EXPECT_EQ(EnterAverageRValue(r, c.typed), c.message);
    EXPECT_EQ(r.rValueText, c.held);
    EXPECT_GE(RecalcRValueDesign(r).stdDev, 0.0);
  }
}

TEST(RValueDesignSubgrade, ModulusFromTheRValue) {
  // (0.0018 R^3 - 0.19 R^2 + 7.02 R - 20) x 145.0377 + 4061.0568 at R 20.
  EXPECT_EQ(RoundTo(false, ModulusFromRValue(20), 1), 12589.3);
}

}  // namespace
