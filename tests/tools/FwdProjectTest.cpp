// The FWD data dialog's copies of the project: what is prepared before it
// runs, what OK and Cancel give back, and the road from typed test values to
// the old asphalt's moduli of the design.
#include <gtest/gtest.h>

#include "FwdFixtures.h"
#include "app/LayrixDocData.h"
#include "inputs/EsalTraffic.h"
#include "structure/LayerTypes.h"
#include "structure/StructureWeeklyModuli.h"
#include "tools/FwdEvaluation.h"
#include "tools/FwdProject.h"

namespace {

// An overlay design: new HMA over 6 in. of old HMA on an aggregate base over
// an engineered soil of class `soilClass`.
LayrixDocData OverlayProject(int soilClass = 7) {
  LayrixDocData d;
  d.nMat[0] = LayerType::Hma;
  d.nMat[1] = LayerType::OldHma;
  d.nMat[2] = LayerType::AggregateBase;
  d.nMat[3] = d.nMat[4] = LayerType::EngineeredSoil;
  d.LayerMaterialCodes[4][LayerType::EngineeredSoil] = soilClass;
  d.m_LastAsphaltLayer = 1;
  d.H[1] = 6;
  d.AADT = 2500;
  return d;
}

TEST(FwdProject, PreparingSetsTheLevelTheVectorAndThePlasticity) {
  LayrixDocData d = OverlayProject(4);
  d.m_ExtraValueList8.SetSize(3);
  d.m_FWDRegularIntervals = 0;
  const FwdDialogData data = PrepareFwdDialog(d);
  EXPECT_EQ(d.StrucMode, 1);
  ASSERT_EQ(d.m_ExtraValueList8.GetSize(), kFwdVectorSize);
  EXPECT_EQ(d.m_ExtraValueList8[kFwdTwoWayAadt], 5000);
  EXPECT_EQ(d.m_ExtraValueList8[kFwdReductionRate], 0.11);
  EXPECT_EQ(data.plasticity, kFwdSemiPlastic);  // soil class 4
  EXPECT_TRUE(data.nearCracks);
  EXPECT_EQ(data.milledThickness, 6);
  EXPECT_FALSE(data.soilBelowAsphalt);

  // A choice of the user holds while the soil stays; another soil resets it.
  FwdDialogData chosen = data;
  chosen.plasticity = kFwdPlastic;
  StoreFwdDialog(d, chosen);
  EXPECT_EQ(PrepareFwdDialog(d).plasticity, kFwdPlastic);
  d.LayerMaterialCodes[4][LayerType::EngineeredSoil] = 1;
  EXPECT_EQ(PrepareFwdDialog(d).plasticity, kFwdNonPlastic);
}

TEST(FwdProject, PlasticityOfSoilClasses) {
  const struct {
    int soilClass, plasticity;
  } cases[] = {{-1, 2}, {0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {40, 1}, {41, 2}};
  for (const auto& c : cases) EXPECT_EQ(PlasticityOfSoilClass(c.soilClass), c.plasticity) << c.soilClass;
}

TEST(FwdProject, TheDesignTakesTheTestsOnlyWhenTheyGaveAModulus) {
  const struct {
    const char* name;
    int rows;
    bool resultsValid;
    int modulusSource;
  } cases[] = {{"two tests evaluated", 2, true, 1}, {"one test", 1, true, 0}, {"no usable modulus", 3, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = OverlayProject();
    FwdDialogData data = PrepareFwdDialog(d);
    data.table = ThreeJulyTests();
    data.table.RemoveRows(c.rows, 2);
    data.resultsValid = c.resultsValid;
    data.overlay = 2.5;
    StoreFwdDialog(d, data);
    EXPECT_EQ(d.m_ModulusSource, c.modulusSource);
    EXPECT_EQ(d.H[0], 2.5);  // an overlay of 1 in. or more is the top layer
    EXPECT_EQ(d.m_ExtraValueList7.GetSize(), 8 * c.rows);
  }
  LayrixDocData d = OverlayProject();
  d.m_ModulusSource = 1;
  CancelFwdDialog(d);  // no tests kept: back to the default moduli
  EXPECT_EQ(d.m_ModulusSource, 0);
}

// Traffic that "Est. AADT" changed reaches every member the traffic view
// keeps it in and, once the ESAL traffic is finished, the design load list
// the output runs; unchanged traffic leaves the finished traffic alone.
TEST(FwdProject, EstimatedTrafficRebuildsAFinishedEsalTraffic) {
  const struct {
    const char* name;
    bool finished, changed;
    double designTraffic;  // the design load list's traffic after OK
    int psrAge;
  } cases[] = {{"finished", true, true, 3000000, 15},
               {"not finished", false, true, 0, 5},
               {"finished, unchanged", true, false, 2000000, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = OverlayProject();
    d.m_LifetimeESALs = d.ESAL = 2000000;
    if (c.finished) CompleteEsalTraffic(d);
    d.m_ExtraInt13 = 5;  // the serviceability rating's age
    FwdDialogData data = PrepareFwdDialog(d);
    AadtEstimate e = AadtEstimateOf(data.traffic, data.structuralNumber);
    if (c.changed) {
      e.lifetimeCount = 3000000;
      e.designPeriod = 15;
      e.growthRate = 3;
      e.compound = 1;
      RecalcAadt(e);
      TakeAadtEstimate(data.traffic, e);
    }
    data.trafficEdited = true;
    StoreFwdDialog(d, data);
    EXPECT_EQ(d.m_TrafficValue1, c.designTraffic);
    EXPECT_EQ(d.m_ExtraInt13, c.psrAge);
    if (!c.changed) continue;
    EXPECT_EQ(d.ESAL, 3000000);
    EXPECT_EQ(d.m_EsalDesignLife, 15);
    EXPECT_EQ(d.BitDesignLife, 15);
    EXPECT_EQ(d.m_EsalGrowthRate, 3);
    EXPECT_EQ(d.CompoundGrowth(), 1);
  }
}

// A mill-and-overlay's asphalt at the tests is never thinner than what is
// left after milling: a vector without it starts there, as without milling.
TEST(FwdProject, AMillAndOverlayStartsTheTestThicknessAtTheMilledThickness) {
  const struct {
    const char* name;
    bool grown;        // the vector already holds a thickness at the tests
    double atTest;
    double expected;
  } cases[] = {{"new vector", false, 0, 6}, {"stored 0", true, 0, 6}, {"stored 8", true, 8, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = OverlayProject();
    d.OverlayMill = 1;
    if (c.grown) {
      d.m_ExtraValueList8 = ThreeJulyVector();
      d.m_ExtraValueList8[kFwdTestThickness] = c.atTest;
    } else {
      d.m_ExtraValueList8.SetSize(0);
    }
    EXPECT_EQ(PrepareFwdDialog(d).vector[kFwdTestThickness], c.expected);
  }
}

TEST(FwdProject, ThreeTypedTestsReachTheOldAsphaltModuliOfTheDesign) {
  LayrixDocData d = OverlayProject();
  d.m_ExtraDate1 = OleDateTime::FromLocalTime({2024, 7, 10});
  FwdDialogData data = PrepareFwdDialog(d);
  data.vector = ThreeJulyVector();
  data.plasticity = kFwdPlastic;

  // The rows as they are pasted: tab-separated cells from the time column on.
  const char* pasted[3][7] = {{"10:30", "70", "9.00", "30", "22", "14", "8"},
                              {"11:15", "75", "9.50", "34", "25", "16", "9"},
                              {"1:00p", "80", "8.80", "26", "19", "12", "7"}};
  data.table.InsertRows(0, 3);
  for (int row = 0; row < 3; ++row)
    for (int col = 1; col <= 7; ++col) {
      std::string text = pasted[row][col - 1];
      EnterFwdCell(data.table, row, col, text, false);
    }
  ASSERT_TRUE(ValidateTable(data.table).complete);
  ASSERT_TRUE(CanCalculateFwd(data.table));

  FwdSettings s;
  s.plasticity = data.plasticity;
  s.month = 7;
  s.day = 10;
  s.milledThickness = data.milledThickness;
  s.overlay = data.overlay;
  const FwdEvaluation e = EvaluateFwdTests(data.table, data.vector, s);
  StoreFwdResults(e, data.vector);
  data.resultsValid = e.designValid;
  StoreFwdDialog(d, data);
  ASSERT_EQ(d.m_ModulusSource, 1);

  // Every week at 60 F air: the old asphalt at 4 in. is at 69.25 F, where the
  // tests' line gives 1000 x 10^(-0.015 x 69.25 + 3.33341) = 197,088 psi at
  // the mean and 133,613 psi at mean - 2 SD (COV 16.1 %; Python).
  d.m_SetupValue1 = 60;
  d.m_AirTempAmplitude = 0;
  d.zT[1] = 4;
  for (int meanModulus : {0, 1}) {
    d.m_FWDMeanModulus = meanModulus;
    StepModuli weeks;
    ComputeStructureWeeklyModuli(d, weeks);
    ASSERT_EQ(weeks.steps, 52);
    EXPECT_NEAR(weeks.e[0][1], meanModulus ? 197088.09995326094 : 133613.46501773907, 1e-6);
    EXPECT_EQ(weeks.e[30][1], weeks.e[0][1]);
  }
}

}  // namespace
