// The distress predictions: what the opener takes from the project, the
// functional-type question, the year's spin button and the grid's two views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/DistressPredictions.h"
#include "models/PredictionInputs.h"

namespace {

// HMA over aggregate base over two soils, interstate traffic.
LayrixDocData Interstate() {
  LayrixDocData d;
  d.nMat[0] = 0, d.nMat[1] = 2, d.nMat[2] = 4, d.nMat[3] = 5;
  d.m_LastHMALayer = d.m_LastAsphaltLayer = 0;
  d.m_EsalDataSet = 0;
  d.m_ExtraInt13 = 10;
  d.m_SetupValue3 = 5.0;
  d.ESAL = 1'000'000;
  d.m_EsalDesignLife = 20;
  return d;
}

TEST(PavementCategoryOf, FollowsTheLayersUnderTheAsphalt) {
  struct Case {
    int types[3];
    int lastHma, lastAsphalt;
    int want;
  } cases[] = {
      {{0, 2, 4}, 0, 0, kHmaOnAggregate},
      {{0, 3, 4}, 0, 0, kHmaOnAggregate},
      {{0, 5, 5}, 0, 0, kHmaOnSoil},
      {{0, 1, 2}, 0, 1, kOverlayOnAggregate},
      {{0, 1, 4}, 0, 1, kOverlayOnSoil},
      {{0, 0, 1}, 1, 1, kNoPavementCategory},  // old HMA, but the asphalt ends on old HMA
      {{0, 8, 4}, 0, 0, kNoPavementCategory},  // rubblized concrete
      {{0, 6, 4}, 0, 0, kNoPavementCategory},  // bedrock
      {{0, 1, 9}, 0, 1, kNoPavementCategory},  // overlay on a recycled layer
  };
  for (const Case& c : cases) {
    LayrixDocData d = Interstate();
    for (int i = 0; i < 3; ++i) d.nMat[i] = c.types[i];
    d.m_LastHMALayer = c.lastHma, d.m_LastAsphaltLayer = c.lastAsphalt;
    EXPECT_EQ(PavementCategoryOf(d), c.want) << c.types[1] << " " << c.types[2];
  }
  // Asphalt down to the last layer leaves nothing under it.
  LayrixDocData d = Interstate();
  d.m_LastHMALayer = 4;
  EXPECT_EQ(PavementCategoryOf(d), kNoPavementCategory);
}

TEST(DistressInputsOf, TakesTheEnteredModulusAndHoldsYearsAndTraffic) {
  LayrixDocData d = Interstate();
  d.StrucMode = 1;
  d.m_EvalLayer = 2;
  d.m_LevelProps[1][0][0][2] = 7500;  // entered, first season, Intermediate level
  d.m_LevelProps[0][0][0][2] = 99000;
  DistressInputs in = DistressInputsOf(d);
  EXPECT_EQ(in.category, kHmaOnAggregate);
  EXPECT_EQ(in.functionalType, 0);
  EXPECT_EQ(in.years, 10);
  EXPECT_EQ(in.hmaThickness, 5.0);
  EXPECT_EQ(in.subgradeModulusKsi, 7.5);
  EXPECT_DOUBLE_EQ(in.dailyEsal, 1e6 / 365 / 20);

  // A long design period opens at year 20, a negative year at 0, and a design
  // period of 0 years counts as one year instead of giving infinite traffic.
  d.m_ExtraInt13 = 35;
  EXPECT_EQ(DistressInputsOf(d).years, 20);
  d.m_ExtraInt13 = -4;
  EXPECT_EQ(DistressInputsOf(d).years, 0);
  d.m_EsalDesignLife = 0;
  EXPECT_DOUBLE_EQ(DistressInputsOf(d).dailyEsal, 1e6 / 365);
}

TEST(FunctionalType, IsAskedForUntilOneOfTheFourIsChosen) {
  LayrixDocData d;
  EXPECT_FALSE(FunctionalTypeChosen(d));  // a new project: Other
  d.m_EsalDataSet = 3;
  EXPECT_TRUE(FunctionalTypeChosen(d));
  // OK needs an item of the list; without one (nothing chosen, or text typed
  // into the edit field) it is refused.
  EXPECT_EQ(FunctionalTypeFromSelection(-1), std::nullopt);
  EXPECT_EQ(FunctionalTypeFromSelection(4), std::nullopt);
  EXPECT_EQ(FunctionalTypeFromSelection(0), 0);
  EXPECT_EQ(FunctionalTypeFromSelection(3), 3);
}

TEST(StepPredictionYear, StaysWithinZeroToTwenty) {
  EXPECT_EQ(StepPredictionYear(20, +1), 20);
  EXPECT_EQ(StepPredictionYear(0, -1), 0);
  EXPECT_EQ(StepPredictionYear(7, +1), 8);
  EXPECT_EQ(StepPredictionYear(7, -1), 6);
}

using Cells = std::vector<std::string>;

Cells RowOf(const DistressGrid& g, int row) {
  return Cells(g.text[row].begin() + 1, g.text[row].begin() + g.columns);
}

TEST(DistressGrid, ValuesViewOfTheWorkedExample) {
  const DistressGrid g = BuildDistressGrid(PredictionView::Values, DistressInputsOf(Interstate()));
  EXPECT_EQ(g.columns, 4);
  EXPECT_TRUE(g.note.empty());
  EXPECT_EQ(g.text[0][0], "Index/Distress");
  EXPECT_EQ(g.text[13][0], "Rutting >= 0.5\" (% of length)");
  EXPECT_EQ(RowOf(g, 0), (Cells{"Value", "Model", "R^2"}));
  EXPECT_EQ(RowOf(g, 1), (Cells{"3.03", "Linear", "0.36"}));
  EXPECT_EQ(RowOf(g, 2), (Cells{"3.73", "Linear", "0.88"}));
  EXPECT_EQ(RowOf(g, 3), (Cells{"3.36", "SQRT(PSR*SR)", ""}));
  EXPECT_EQ(RowOf(g, 4), (Cells{"1.61", "Polynomial", ""}));
  EXPECT_EQ(RowOf(g, 5), (Cells{"", "", ""}));
  // Values below 1 keep one digit fewer (0.9725 -> 0.97, 0.915001 -> 0.92).
  EXPECT_EQ(RowOf(g, 6), (Cells{"23.8", "Sigmoidal", "0.97"}));
  EXPECT_EQ(RowOf(g, 15), (Cells{"0.92", "Sigmoidal", "1"}));
  // Unfitted models (R² 0): severe transverse cracks, severe longitudinal
  // cracks and the rows after them.
  for (int row : {7, 9, 11, 12, 13, 14}) EXPECT_EQ(RowOf(g, row), (Cells{"", "", ""})) << row;
}

// Severe longitudinal cracks above 6 in. of HMA (48.56 / 1.0 / 0): evaluated
// by the table, hidden in the Values view, shown in the Coefficients view.
TEST(DistressGrid, AnUnfittedModelIsShownOnlyAmongTheCoefficients) {
  DistressInputs in = DistressInputsOf(Interstate());
  in.hmaThickness = 7.0;
  EXPECT_EQ(RowOf(BuildDistressGrid(PredictionView::Values, in), 9), (Cells{"", "", ""}));
  EXPECT_EQ(RowOf(BuildDistressGrid(PredictionView::Coefficients, in), 9),
            (Cells{"Sigmoid", "", "48.6", "1", "", ""}));
}

TEST(DistressGrid, CoefficientsView) {
  const DistressGrid g = BuildDistressGrid(PredictionView::Coefficients, DistressInputsOf(Interstate()));
  EXPECT_EQ(g.columns, 7);
  EXPECT_EQ(RowOf(g, 0), (Cells{"Model", "R^2", "a1", "a2", "a3", "a4"}));
  EXPECT_EQ(RowOf(g, 1), (Cells{"Linear", "0.36", "3.5", "-0.047", "", ""}));  // a3, a4 are 0
  EXPECT_EQ(RowOf(g, 3), (Cells{"", "", "", "", "", ""}));
  EXPECT_EQ(RowOf(g, 4), (Cells{"Poly", "", "7.3322", "-2.5739", "0.2259", ""}));
  EXPECT_EQ(RowOf(g, 6), (Cells{"Sigmoid", "0.97", "14", "1.08", "", ""}));
  EXPECT_EQ(RowOf(g, 7), (Cells{"Sigmoid", "", "", "", "", ""}));  // a record of zeros
}

// A distress without a model shows nothing in either view. The interstate
// overlay on soil has one model, total transverse cracks (4.77 / 1.0 / 0,
// not fitted); severe transverse cracks, which would be its one fitted row,
// has no model, so no distress row shows.
TEST(DistressGrid, DistressesWithoutAModelStayEmpty) {
  DistressInputs in{kOverlayOnSoil, 0, 10, 3.0, 10.0, 50.0};
  const DistressGrid values = BuildDistressGrid(PredictionView::Values, in);
  EXPECT_EQ(RowOf(values, 1), (Cells{"2.81", "Linear", "0.45"}));  // H = 1: 4 - 0.119 x 10
  for (int row = 6; row < kDistressGridRows; ++row) EXPECT_EQ(RowOf(values, row), (Cells{"", "", ""})) << row;
  const DistressGrid coefficients = BuildDistressGrid(PredictionView::Coefficients, in);
  EXPECT_EQ(RowOf(coefficients, 6), (Cells{"Sigmoid", "", "4.77", "1", "", ""}));
  for (int row = 7; row < kDistressGridRows; ++row)
    EXPECT_EQ(RowOf(coefficients, row), (Cells{"", "", "", "", "", ""})) << row;
}

// Minor arterial on aggregate above 6 in.: the SR record is all zeros.
TEST(DistressGrid, AnSrOfZerosShowsBlankWithItsModelName) {
  DistressInputs in{kHmaOnAggregate, 2, 10, 7.0, 20.0, 100.0};
  const DistressGrid g = BuildDistressGrid(PredictionView::Values, in);
  EXPECT_EQ(RowOf(g, 2), (Cells{"", "Linear", ""}));
  EXPECT_EQ(RowOf(g, 3), (Cells{"", "SQRT(PSR*SR)", ""}));
}

TEST(DistressGrid, NoCategoryOrTypeShowsTheNamesAndANote) {
  LayrixDocData d = Interstate();
  d.nMat[1] = 8;  // rubblized concrete under the HMA
  for (PredictionView view : {PredictionView::Values, PredictionView::Coefficients}) {
    const DistressGrid g = BuildDistressGrid(view, DistressInputsOf(d));
    EXPECT_EQ(g.note, kNoCategoryNote);
    EXPECT_EQ(g.text[1][0], "PSR (Present Serviceability Rating)");
    EXPECT_EQ(g.text[0][1], view == PredictionView::Values ? "Value" : "Model");
    for (int row = 1; row < kDistressGridRows; ++row)
      for (const std::string& cell : RowOf(g, row)) EXPECT_EQ(cell, "") << row;
  }
  d = Interstate();
  d.m_EsalDataSet = kFunctionalTypeOther;
  EXPECT_EQ(BuildDistressGrid(PredictionView::Values, DistressInputsOf(d)).note, kNoFunctionalTypeNote);
}

TEST(DistressGrid, ColumnWidths) {
  EXPECT_EQ(DistressColumnWidths(PredictionView::Values, 524), (std::vector<int>{208, 104, 104, 104}));
  EXPECT_EQ(DistressColumnWidths(PredictionView::Coefficients, 524),
            (std::vector<int>{208, 52, 52, 52, 52, 52, 52}));
}

}  // namespace
