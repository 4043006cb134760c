// The evaluation of FWD tests: per-test results, the seasonal factors and
// the overlay search, the statistics and what the design takes from them,
// and the results grid's texts. Expected figures come from an independent
// evaluation of the same formulas in Python (noted per case).
#include <gtest/gtest.h>

#include <cmath>

#include "FwdFixtures.h"
#include "engine/FormulasDeflection.h"
#include "tools/FwdEvaluation.h"

namespace {

FwdSettings JulyOnPlastic() {
  FwdSettings s;
  s.plasticity = kFwdPlastic;
  s.month = 7;
  s.day = 10;
  s.milledThickness = 6;
  s.overlay = 0;
  return s;
}

TEST(FwdEvaluation, ThreeTestsGiveEveryResultAndTheDesignNumbers) {
  const FwdEvaluation e = EvaluateFwdTests(ThreeJulyTests(), ThreeJulyVector(), JulyOnPlastic());
  ASSERT_EQ(e.rows.size(), 3u);
  // R0..R7 per test (Python).
  const double expected[3][8] = {
      {70, 9.0, 30.0, 157.131712, 6.909562, 4.5, 5.057084, 3.246264},
      {75, 9.5, 32.210526, 140.123545, 6.905202, 4.5, 4.942525, 3.271511},
      {80, 8.8, 26.590909, 191.626800, 8.639563, 2.5, 5.255550, 3.482456},
  };
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < kFwdResults; ++k) EXPECT_NEAR(e.rows[i].r[k], expected[i][k], 1e-5) << i << "," << k;
  EXPECT_NEAR(e.all.mean[kFwdModulus], 162.960686, 1e-5);
  EXPECT_NEAR(e.all.sd[kFwdModulus], 26.241742, 1e-5);
  EXPECT_NEAR(e.all.sd[kFwdSpringLoad], 1.000078, 1e-5);
  ASSERT_TRUE(e.designValid);
  EXPECT_NEAR(e.meanLogModulus, 3.333410402662731, 1e-9);
  EXPECT_NEAR(e.modulusCov, 16.10311199676052, 1e-8);
  EXPECT_TRUE(e.notes.empty());

  DoubleArray v = ThreeJulyVector();
  StoreFwdResults(e, v);
  EXPECT_EQ(v[kFwdMeanLogModulus], e.meanLogModulus);
  EXPECT_EQ(v[kFwdModulusCov], e.modulusCov);
}

TEST(FwdEvaluation, ReferenceBasinAndBells3Temperature) {
  // D 20/15/10/6 at 9 kips on 6 in.: AREA 22.8, 369.96 ksi (form 0) and
  // 639.85 ksi (form 1, asphalt on soil). BELLS3 of 90 F at a third of 6 in.,
  // previous day's air 60/80 F, 13:15 -> 83.160 F.
  const FwdTable t = MakeFwdTable({{13.25, 90, 9, 20, 15, 10, 6}, {13.25, 90, 9, 20, 15, 10, 6}});
  const DoubleArray v{60, 80, 6, -0.015, 0, 0, 2000, 0.11};
  FwdSettings s = JulyOnPlastic();
  s.bells3 = true;
  EXPECT_NEAR(EvaluateFwdTests(t, v, s).rows[0].r[kFwdModulus], 369.9580983, 1e-6);
  EXPECT_NEAR(EvaluateFwdTests(t, v, s).rows[0].r[kFwdAsphaltTemp], 83.16002109, 1e-7);
  s.soilBelowAsphalt = true;
  EXPECT_NEAR(EvaluateFwdTests(t, v, s).rows[0].r[kFwdModulus], 639.8488231, 1e-6);
  s.bells3 = false;  // the temperature entered is the asphalt's
  EXPECT_EQ(EvaluateFwdTests(t, v, s).rows[0].r[kFwdAsphaltTemp], 90);
}

TEST(FwdEvaluation, SeasonalFactorByDateAndThickness) {
  const struct {
    int plasticity, month, day;
    double thickness;
    int soil;
    double factor;
  } cases[] = {
      {kFwdNonPlastic, 5, 15, 4.0, 0, 1.21},   // 15 May: first period
      {kFwdNonPlastic, 5, 16, 4.0, 0, 1.36},   // 16 May: second
      {kFwdNonPlastic, 3, 20, 4.0, 0, 1.21},   // March: first
      {kFwdNonPlastic, 9, 1, 4.0, 0, 1.44},    // 1 September: last
      {kFwdNonPlastic, 9, 20, 4.0, 0, 1.44},   // 20 September: last
      {kFwdNonPlastic, 6, 1, 2.0, 0, 1.72},    // exactly 2.0 in.: first row
      {kFwdNonPlastic, 6, 1, 5.5, 0, 1.47},    // exactly 5.5 in.: the row ending there
      {kFwdNonPlastic, 6, 1, 5.51, 0, 0.98},
      {kFwdSemiPlastic, 8, 16, 5.0, 0, 1.46},  // 16-31 August
      {kFwdSemiPlastic, 8, 16, 5.01, 0, 1.69},
      {kFwdPlastic, 7, 1, 8.0, 1, 1.26},       // exactly 8.0 in.: row 3
      {kFwdPlastic, 7, 1, 8.01, 0, 1.15},      // above 8 in. not on soil: row 4
      {kFwdPlastic, 7, 1, 8.01, 1, 1.09},      // above 8 in. on soil: row 5
      {kFwdPlastic, 7, 1, 3.5, 0, 1.63},
      {3, 7, 1, 3.5, 0, -1.0},                 // no such class
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plasticity << " " << c.month << "/" << c.day << " " << c.thickness);
    EXPECT_EQ(SeasonalFactor(c.soil, c.plasticity, c.month, c.day, c.thickness), c.factor);
  }
}

TEST(FwdEvaluation, RequiredOverlaySearchStopsAtTenInches) {
  EXPECT_EQ(RequiredOverlay(1000.0, 5000, 6.0, 0.11), 10.0);
  EXPECT_EQ(RequiredOverlay(10.0, 5000, 6.0, 0.11), 0.0);
  // 52.1 mils over 6 in. at AADT 5000 needs 4.5 in. (Python).
  EXPECT_EQ(RequiredOverlay(52.101712215698576, 5000, 6.0, 0.11), 4.5);
}

TEST(FwdEvaluation, LoadRestrictionIsCappedAndOverlayCountsTheMilledDepth) {
  // Small deflections: the restriction would pass 10 tons.
  const FwdTable t = MakeFwdTable({{10, 70, 9, 5, 4, 3, 2}, {10, 70, 4.5, 2.5, 2, 1.5, 1}});
  FwdSettings s = JulyOnPlastic();
  s.milledThickness = 4;  // 2 in. milled off the 6 in. tested
  s.overlay = 2;          // an overlay equal to the milled depth: no net reduction
  const FwdEvaluation e = EvaluateFwdTests(t, ThreeJulyVector(), s);
  EXPECT_EQ(e.rows[0].r[kFwdSpringLoad], 10.0);
  EXPECT_EQ(e.rows[0].r[kFwdOverlayNeeded], 2.0);
  // A 4.5-kip test doubles every deflection: the same basin as the first.
  EXPECT_EQ(e.rows[1].r[kFwdNormalD0], 5.0);
  EXPECT_DOUBLE_EQ(e.rows[1].r[kFwdModulus], e.rows[0].r[kFwdModulus]);
}

TEST(FwdEvaluation, NearCrackGroupsOfFewerThanTwoFallBackToAllTests) {
  const struct {
    const char* name;
    int flags[3];
    bool fallsBack;
    double logMean, cov;
  } cases[] = {
      {"no test near a crack", {0, 0, 0}, true, 3.333410402662731, 16.10311199676052},
      {"one test near a crack", {0, 1, 0}, true, 3.333410402662731, 16.10311199676052},
      // Two near cracks: their own mean log and COV over their own mean
      // (8.09 %; over the all-tests mean it would be 7.38 %).
      {"two tests near cracks", {1, 1, 0}, false, 3.258887480245401, 8.091759448146718},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FwdTable t = ThreeJulyTests();
    for (int i = 0; i < 3; ++i) t.nearCrack[i] = c.flags[i];
    FwdSettings s = JulyOnPlastic();
    s.nearCracks = true;
    const FwdEvaluation e = EvaluateFwdTests(t, ThreeJulyVector(), s);
    ASSERT_TRUE(e.designValid);
    EXPECT_NEAR(e.meanLogModulus, c.logMean, 1e-9);
    EXPECT_NEAR(e.modulusCov, c.cov, 1e-8);
    EXPECT_EQ(e.notes.size(), c.fallsBack ? 1u : 0u);
    EXPECT_EQ(e.away.count[kFwdModulus] + e.nearCrack.count[kFwdModulus], 3);
  }
}

TEST(FwdEvaluation, TestsWithoutModulusOrSpringDeflectionAreLeftOutOfThoseStatistics) {
  // Location 2 has no D0, location 3 was tested below 0 F.
  FwdTable t = ThreeJulyTests();
  t.Value(1, kFwdD0) = 0;
  t.Value(2, kFwdTemperature) = -5;
  const FwdEvaluation e = EvaluateFwdTests(t, ThreeJulyVector(), JulyOnPlastic());
  EXPECT_FALSE(e.rows[1].modulusValid);
  EXPECT_TRUE(e.rows[1].springValid);
  EXPECT_TRUE(e.rows[2].modulusValid);
  EXPECT_FALSE(e.rows[2].springValid);
  EXPECT_EQ(e.all.count[kFwdModulus], 2);
  EXPECT_EQ(e.all.count[kFwdSpringLoad], 1);  // location 1 alone has both
  ASSERT_TRUE(e.designValid);
  EXPECT_EQ(e.notes.size(), 2u);
  for (const FwdRowResult& row : e.rows)
    for (double r : row.r) EXPECT_TRUE(std::isfinite(r));
  EXPECT_TRUE(std::isfinite(e.meanLogModulus) && std::isfinite(e.modulusCov));
}

// A location without a modulus is left out of every column's mean and
// deviation, grouped or not: temperature, load and D0 too.
TEST(FwdEvaluation, ALocationWithoutModulusIsLeftOutOfEverySummaryColumn) {
  FwdTable t = MakeFwdTable({{10.5, 70, 9.0, 30, 22, 14, 8, 1},
                             {11.25, 75, 9.5, 0, 25, 16, 9, 1},  // no D0: no modulus
                             {12.0, 78, 9.2, 28, 21, 13, 8, 1},
                             {13.0, 80, 8.8, 26, 19, 12, 7, 0},
                             {14.0, 82, 9.1, 24, 18, 11, 7, 0}});
  FwdSettings s = JulyOnPlastic();
  const struct {
    const char* name;
    bool grouped;
    const FwdGroupStats FwdEvaluation::*group;
    std::vector<int> rows;  // the locations that count
  } cases[] = {{"Mean", false, &FwdEvaluation::all, {0, 2, 3, 4}},
               {"Cr. Mean", true, &FwdEvaluation::nearCrack, {0, 2}},
               {"No Cr. Mean", true, &FwdEvaluation::away, {3, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.nearCracks = c.grouped;
    const FwdEvaluation e = EvaluateFwdTests(t, ThreeJulyVector(), s);
    const FwdGroupStats& g = e.*c.group;
    for (int k : {kFwdAsphaltTemp, kFwdTestLoad, kFwdNormalD0, kFwdModulus}) {
      double sum = 0;
      for (int row : c.rows) sum += e.rows[row].r[k];
      EXPECT_EQ(g.count[k], static_cast<int>(c.rows.size())) << k;
      EXPECT_NEAR(g.mean[k], sum / c.rows.size(), 1e-12) << k;
    }
  }
}

// Without an asphalt thickness at the tests no basin gives a modulus: the
// note names the thickness, in the dialog's units, not the deflections.
TEST(FwdEvaluation, ATestThicknessThatGivesNoModulusIsNamed) {
  for (const bool si : {false, true}) {
    DoubleArray v = ThreeJulyVector();
    v[kFwdTestThickness] = 0;
    FwdSettings s = JulyOnPlastic();
    s.si = si;
    const FwdEvaluation e = EvaluateFwdTests(ThreeJulyTests(), v, s);
    EXPECT_EQ(e.all.count[kFwdModulus], 0);
    ASSERT_FALSE(e.notes.empty());
    EXPECT_EQ(e.notes[0], std::string("The asphalt thickness at the time of the FWD test (") + (si ? "0 mm" : "0 in.") +
                              ") gives no modulus; set it with \"Old HMA\".");
  }
}

TEST(FwdEvaluation, OnSoilABasinThatDoesNotFallGivesNoModulus) {
  FwdTable t = ThreeJulyTests();
  t.Value(0, kFwdD12) = 30;  // D0 not above D12
  t.Value(1, kFwdD36) = 0;
  FwdSettings s = JulyOnPlastic();
  s.soilBelowAsphalt = true;
  const FwdEvaluation e = EvaluateFwdTests(t, ThreeJulyVector(), s);
  EXPECT_FALSE(e.rows[0].modulusValid);
  EXPECT_FALSE(e.rows[1].modulusValid);
  // One modulus is no statistic: nothing for the design, and the vector keeps its values.
  EXPECT_FALSE(e.designValid);
  DoubleArray v = ThreeJulyVector();
  v[kFwdMeanLogModulus] = 2.5;
  StoreFwdResults(e, v);
  EXPECT_EQ(v[kFwdMeanLogModulus], 2.5);
}

TEST(FwdEvaluation, LognormalModulusTakesTheMomentsOfTheLogs) {
  FwdSettings s = JulyOnPlastic();
  s.lognormalModulus = true;
  const FwdEvaluation e = EvaluateFwdTests(ThreeJulyTests(), ThreeJulyVector(), s);
  EXPECT_NEAR(e.all.mean[kFwdModulus], 163.6277957381256, 1e-8);
  EXPECT_NEAR(e.all.sd[kFwdModulus], 26.078029710514393, 1e-8);
  EXPECT_NEAR(e.modulusCov, 100 * 26.078029710514393 / 163.6277957381256, 1e-8);
}

TEST(FwdEvaluation, DesignModulusKeepsAModulusWhenTheCovIsHigh) {
  // 1000 x 10^(-0.015 x 70 + 3.3334...) psi = 192,048 psi at the mean (Python).
  const double mean = 192048.27147458674;
  EXPECT_NEAR(FwdDesignModulus(-0.015, 3.333410402662731, 16.10311199676052, true, 70), mean, 1e-6);
  EXPECT_NEAR(FwdDesignModulus(-0.015, 3.333410402662731, 16.10311199676052, false, 70), 130196.77498779596,
              1e-6);
  EXPECT_NEAR(FwdDesignModulus(-0.015, 3.333410402662731, 60, false, 70), mean * 0.1, 1e-6);

  FwdTable t = ThreeJulyTests();
  t.Value(0, kFwdD0) = 90;  // a basin far off the others: COV above 45 %
  const FwdEvaluation e = EvaluateFwdTests(t, ThreeJulyVector(), JulyOnPlastic());
  ASSERT_GT(e.modulusCov, 45);
  ASSERT_EQ(e.notes.size(), 1u);
  EXPECT_NE(e.notes[0].find("a tenth of the mean modulus"), std::string::npos);
}

TEST(FwdEvaluation, ResultTextsFollowTheColumnsDecimalsAndUnits) {
  const struct {
    int column;
    double value;
    bool si;
    FwdFigure figure;
    bool allRows;
    const char* text;
  } cases[] = {
      {2, 83.16, false, FwdFigure::Test, false, "83.2"},
      {2, 50.0, true, FwdFigure::Mean, false, "10.0"},  // 50 F
      {2, 9.0, true, FwdFigure::Sd, false, "5.0"},      // a 9 F spread is 5 C
      {3, 9.5, true, FwdFigure::Test, false, "42.3"},   // kN
      {4, 1234.5, false, FwdFigure::Test, false, "1,234.5"},
      {4, 30.0, true, FwdFigure::Test, false, "762"},      // micrometres
      {5, 1571.31712, false, FwdFigure::Test, false, "1,571"},
      {5, 157.131712, true, FwdFigure::Test, false, "1,083"},  // MPa
      {5, 140.0, false, FwdFigure::Mean, false, "140"},     // trailing zeros trimmed
      {6, 6.90956, false, FwdFigure::Test, false, "6.9"},
      {6, 1.000078, false, FwdFigure::Sd, true, "1.00"},   // all-tests deviation: 2 decimals
      {6, 1.000078, false, FwdFigure::Sd, false, "1.0"},
      {7, 4.5, false, FwdFigure::Test, false, "4.50"},
      {7, 4.5, true, FwdFigure::Test, false, "114"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FwdResultText(c.column, c.value, c.si, c.figure, c.allRows), c.text);
  }
}

}  // namespace
