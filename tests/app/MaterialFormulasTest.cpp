// R-value chart values were evaluated with an independent Python transcription
// of the chart equations (traffic in millions, L = log10(t) + 6).

#include "app/MaterialFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(RValueGranularEquivalent, ChartValues) {
  struct Case {
    double t, r;
    double want;
  } cases[] = {
      {2, 10, 35.97},  // 35.973292785626086
      {1, 50, 16.66},  // 16.66389002298388
      {10, 70, 24.33},  // 24.325599810626272
      {0.1, 5, 26.09},  // 26.09330560115825
      {0.1, 12, 17.68},  // 17.675424021708807
      {1, 16, 27.97},   // 27.969458635010426
      {0.5, 25, 19.43},  // 19.433688964688372
      {0.001, 8, 14.27},  // below the curve, R < 20: the cubic in log R
      {0.05, 30, 10.0},   // below the curve, R >= 20: the floor
      {1, 20, 25.76},     // 25.75540841119664
      {1, 9, 33.68},      // 33.67827301165454
      {5, 30, 29.49},     // 29.49233186227667
      {10, 12, 38.72},    // 38.72421774572467
      {2, 5, 42.55},      // 42.54976887421196
      {0.1, 50, 10.0},
  };
  for (const Case& c : cases) EXPECT_EQ(RValueGranularEquivalent(c.t, c.r, false), c.want);
}

TEST(RValueGranularEquivalent, FloorLeavesTenAt170000Esals) {
  // The floor line 7.2614 L - 27.97575169 meets 10 near 170,000 ESALs; the
  // threshold is taken as that ESAL count. At 300,000 ESALs (t = 0.3) the
  // floor, 11.7958..., decides; read against t itself it would stay 10.
  EXPECT_EQ(RValueGranularEquivalent(0.3, 50, false), 11.8);
  EXPECT_EQ(RValueGranularEquivalent(0.16, 50, false), 10.0);
  // Both sides of the threshold at R 70, where the floor decides: 169,000
  // ESALs keep 10.0, 171,000 take the line (10.0231...), and 500,000 give
  // 13.4067... where a threshold read against t would have left 10.0.
  EXPECT_EQ(RValueGranularEquivalent(0.169, 70, false), 10.0);
  EXPECT_EQ(RValueGranularEquivalent(0.171, 70, false), 10.02);
  EXPECT_EQ(RValueGranularEquivalent(0.5, 70, false), 13.41);
}

TEST(RValueGranularEquivalent, BeyondTheChart) {
  EXPECT_EQ(RValueGranularEquivalent(100, 30, false), 99.0);  // L = 8 above 7.176091
  EXPECT_EQ(RValueGranularEquivalent(0.5, 4, false), 99.0);   // limit log(480) + 3 = 5.68
  // At R below about 3.6 the limit's argument is negative: nothing is on the
  // chart, and an R of 0 has no logarithm at all.
  for (double r : {3.5, 0.0, -5.0}) EXPECT_EQ(RValueGranularEquivalent(0.01, r, false), 99.0) << r;
}

TEST(RValueGranularEquivalent, TrafficOnlyAndNoTraffic) {
  EXPECT_EQ(RValueGranularEquivalent(400000, 50, true), 10.0);
  EXPECT_EQ(RValueGranularEquivalent(0.0, 50, true), 10.0);
  const double none = RValueGranularEquivalent(0.0, 12, false);
  EXPECT_TRUE(std::isfinite(none));
  EXPECT_EQ(none, RValueGranularEquivalent(-1.0, 12, false));
}

TEST(UpsertKeyedValue, AppendsReplacesAndKeepsEveryFieldItsWidth) {
  std::string text;
  EXPECT_EQ(UpsertKeyedValue(28, 2, 6, text, 1.25), 1);
  EXPECT_EQ(text, "281.2500");
  EXPECT_EQ(UpsertKeyedValue(5, 2, 6, text, 0.85), 2);
  EXPECT_EQ(text, "281.2500050.8500");  // 0.85 with 5 digits, "0.85000", would not fit
  EXPECT_EQ(UpsertKeyedValue(28, 2, 6, text, 12345.6), 2);
  EXPECT_EQ(text, "28 12346050.8500");
  EXPECT_EQ(UpsertKeyedValue(41, 2, 6, text, -0.012345), 3);
  EXPECT_EQ(text, "28 12346050.850041-0.012");  // the most decimals that fit
  EXPECT_EQ(UpsertKeyedValue(42, 2, 6, text, 1234567.0), 4);
  EXPECT_EQ(text.substr(24), "421.23e6");
  EXPECT_EQ(text.size(), 4u * 8u);
}

TEST(UpsertKeyedValue, TheLastMatchingRecordIsReplaced) {
  std::string text = "071.0000072.0000";
  EXPECT_EQ(UpsertKeyedValue(7, 2, 6, text, 3.0), 2);
  EXPECT_EQ(text, "071.0000073.0000");
}

TEST(UpsertKeyedValue, WhatCannotBeWrittenLeavesTheText) {
  std::string text = "071.0000";
  EXPECT_EQ(UpsertKeyedValue(123, 2, 6, text, 1.0), 1);  // three-digit key
  EXPECT_EQ(UpsertKeyedValue(-3, 2, 6, text, 1.0), 1);
  EXPECT_EQ(UpsertKeyedValue(8, 2, 6, text, NAN), 1);
  EXPECT_EQ(text, "071.0000");
  EXPECT_EQ(UpsertKeyedValue(8, 0, 0, text, 1.0), 0);
  EXPECT_EQ(text, "071.0000");
}

TEST(InterpolateStep, ColumnStopsAndNoDivisionByZero) {
  // Letter page: 612 points wide, stops between 72 and 540.
  EXPECT_EQ(InterpolateStep(72.0f, 540.0f, 2, 1), 306.0);
  EXPECT_EQ(InterpolateStep(72.0f, 540.0f, 3, 1), 228.0);
  EXPECT_EQ(InterpolateStep(72.0f, 540.0f, 4, 1), 189.0);
  EXPECT_EQ(InterpolateStep(72.0f, 540.0f, 6, 5), 462.0);
  EXPECT_EQ(InterpolateStep(72.0f, 540.0f, 0, 3), 72.0);
}

TEST(MoistureAdjustedModulus, CoarseAndFine) {
  // Python: 20000 * 10**(a + (b - a) / (1 + exp(log(-b/a) + k * dS)))
  EXPECT_NEAR(MoistureAdjustedModulus(20000, 0.1, true), 15846.463297815568, 1e-8);
  EXPECT_NEAR(MoistureAdjustedModulus(20000, -0.05, false), 23530.614052630535, 1e-8);
  EXPECT_EQ(MoistureAdjustedModulus(20000, 0.0, true), 20000.0);
}

TEST(SemiLogInterpolate, ForwardInverseAndEnds) {
  // Sieve openings (mm, decreasing) and percent passing.
  const double xs[] = {25.0, 9.5, 4.75, 0.6, 0.075};
  const double ys[] = {100.0, 80.0, 60.0, 30.0, 6.0};
  EXPECT_EQ(SemiLogInterpolate(5, 4.75, xs, ys, false), 60.0);
  EXPECT_EQ(SemiLogInterpolate(5, 30.0, xs, ys, true), 0.6);
  // Between 9.5 and 4.75: 60 + (log 6 - log 4.75) / (log 9.5 - log 4.75) * 20.
  const double y = 60.0 + (std::log10(6.0) - std::log10(4.75)) / (std::log10(9.5) - std::log10(4.75)) * 20.0;
  EXPECT_NEAR(SemiLogInterpolate(5, 6.0, xs, ys, false), y, 1e-12);
  EXPECT_NEAR(SemiLogInterpolate(5, y, xs, ys, true), 6.0, 1e-12);
  // Below the last point the table ends at (0.001, 0).
  EXPECT_NEAR(SemiLogInterpolate(5, 0.01, xs, ys, false),
              (std::log10(0.01) + 3.0) * 6.0 / (std::log10(0.075) + 3.0), 1e-12);
  // Above the first point there is nothing to interpolate from.
  EXPECT_EQ(SemiLogInterpolate(5, 40.0, xs, ys, false), 100.0);
  EXPECT_EQ(SemiLogInterpolate(5, 120.0, xs, ys, true), 25.0);
  EXPECT_EQ(SemiLogInterpolate(0, 1.0, xs, ys, false), 0.0);
  EXPECT_EQ(SemiLogInterpolate(5, 0.0, xs, ys, false), 0.0);
}

}  // namespace
