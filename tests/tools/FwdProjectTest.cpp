// The FWD data dialog's copies of the project: what is prepared before it
// runs, what OK and Cancel give back, and the road from typed test values to
// the old asphalt's moduli of the design.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FwdFixtures.h"
#include "app/LayrixDoc.h"
#include "app/LayrixDocData.h"
#include "app/ProjectFile.h"
#include "inputs/EsalTraffic.h"
#include "platform/Services.h"
#include "structure/DefaultStructures.h"
#include "structure/LayerTypes.h"
#include "structure/RefreshStructure.h"
#include "structure/StructureWeeklyModuli.h"
#include "support/Fakes.h"
#include "support/Projects.h"
#include "support/TempFolder.h"
#include "tools/FwdEvaluation.h"
#include "tools/FwdProject.h"

namespace {

// An overlay design: new HMA over 6 in. of old HMA on an aggregate base over
// an engineered soil of class `soilClass`, the subgrade.
LayrixDocData OverlayProject(int soilClass = 7) {
  LayrixDocData d;
  d.nMat[0] = LayerType::Hma;
  d.nMat[1] = LayerType::OldHma;
  d.nMat[2] = LayerType::AggregateBase;
  d.nMat[3] = d.nMat[4] = LayerType::EngineeredSoil;
  d.LayerMaterialCodes[3][LayerType::EngineeredSoil] = d.LayerMaterialCodes[4][LayerType::EngineeredSoil] = soilClass;
  d.m_EvalLayer = 3;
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
  d.LayerMaterialCodes[3][LayerType::EngineeredSoil] = 1;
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

// ---------------------------------------------------------------- reopened projects

// A project saved and opened again as the program opens it, with no visit
// to the structure view between: the opening may say nothing.
class FwdReopened : public ::testing::Test {
 protected:
  LayrixDocData Reopened(const LayrixDocData& d) {
    const std::string path = (folder.Path() / "design.lrx").string();
    std::string error;
    EXPECT_TRUE(SaveProjectFile(path, d, error)) << error;
    CLayrixDoc doc(&RestoreUnstoredMembers);
    EXPECT_TRUE(doc.OnOpenDocument(path, error)) << error;
    EXPECT_TRUE(boxes.Log().empty());
    return static_cast<const LayrixDocData&>(doc);
  }
  TempFolder folder;
  MessageRecorder boxes;
  platform::ScopedService<platform::IMessageBox> installed{boxes};
};

// The AADT "Est. AADT" gives for 14,600 first-year ESALs of a rural highway
// (traffic type 3) on the dialog's structural number.
double FirstYearAadt(const FwdDialogData& data) {
  AadtEstimate e = AadtEstimateOf(data.traffic, data.structuralNumber);
  e.esalMode = 1;
  e.trafficType = 3;
  e.firstYearEsals = 14600;
  e.firstYearCount = 14600;
  RecalcAadt(e);
  return e.aadt;
}

double SumOfLayers(const LayrixDocData& d) { return d.m_LayerSN[0] + d.m_LayerSN[1] + d.m_LayerSN[2] + d.m_LayerSN[3]; }

// The new project as the structure view leaves it, saved, opened and taken
// straight to the FWD data dialog: the dialog's structural number is the
// structure's at the Intermediate level, and the AADT estimated from it is
// the structure's, not that of a pavement of no strength (718).
TEST_F(FwdReopened, TheDialogOfAReopenedDesignHasItsStructuralNumber) {
  LayrixDocData d;
  RefreshStructure(d, {});
  LayrixDocData intermediate = d;
  intermediate.StrucMode = 1;
  RefreshStructure(intermediate, {});

  LayrixDocData reopened = Reopened(d);
  const FwdDialogData data = PrepareFwdDialog(reopened);
  EXPECT_DOUBLE_EQ(data.structuralNumber, SumOfLayers(intermediate));
  EXPECT_NEAR(data.structuralNumber, 2.771, 5e-4);
  EXPECT_EQ(AadtText(FirstYearAadt(data)), "522");
}

// The dialog opened before saving and after reopening hands the same
// structural number and AADT estimate. The first design at the Advanced
// level, its Advanced moduli not entered, hands the Intermediate level's
// number (2.563) as the dialog turns the design to it, not its own (-6.198).
TEST_F(FwdReopened, TheDialogHandsTheSameStructuralNumberBeforeSavingAndAfterReopening) {
  for (int level : {0, 2}) {
    SCOPED_TRACE(level);
    LayrixDocData d = fixture::FinishedFirstDesign();
    d.StrucMode = level;
    RefreshStructure(d, {});
    LayrixDocData before = d;
    const FwdDialogData opened = PrepareFwdDialog(before);
    LayrixDocData reopened = Reopened(d);
    const FwdDialogData again = PrepareFwdDialog(reopened);
    EXPECT_NEAR(again.structuralNumber, 2.563, 5e-4);
    EXPECT_DOUBLE_EQ(again.structuralNumber, opened.structuralNumber);
    EXPECT_DOUBLE_EQ(FirstYearAadt(again), FirstYearAadt(opened));
  }
}

// ---------------------------------------------------------------- the subgrade's plasticity

// A structure from the top, the last layer's index HMALayers.
void Layers(LayrixDocData& d, std::initializer_list<int> types) {
  int i = 0;
  for (int type : types) d.nMat[i++] = type;
  d.HMALayers = i - 1;
}

// The structures as the structure view leaves them hand the dialog the
// plasticity group of the uppermost soil, and with it the seasonal factors
// of tests on 10 July on 4 in. of asphalt (Non-Plastic 1.58, Semi-Plastic
// 1.52, Plastic 1.50). Soil classes 1 Non-Plastic, 4 Semi-Plastic, 7 and 8
// Plastic.
TEST(FwdPlasticity, TheGroupIsThatOfTheUppermostSoil) {
  using LT = LayerType;
  const struct {
    const char* name;
    std::function<void(LayrixDocData&)> build;
    int group;
    double factor;
  } cases[] = {
      {"one soil",
       [](LayrixDocData& d) {
         Layers(d, {LT::Hma, LT::AggregateBase, LT::EngineeredSoil});
         d.LayerMaterialCodes[2][LT::EngineeredSoil] = 1;
       },
       kFwdNonPlastic, 1.58},
      {"an undisturbed soil of a plastic class last",
       [](LayrixDocData& d) {
         Layers(d, {LT::Hma, LT::EngineeredSoil, LT::UndisturbedSoil, LT::UndisturbedSoil});
         d.LayerMaterialCodes[1][LT::EngineeredSoil] = 1;  // the soil under it takes its class
         d.LayerMaterialCodes[3][LT::UndisturbedSoil] = 8;
       },
       kFwdNonPlastic, 1.58},
      {"an Other layer last",
       [](LayrixDocData& d) {
         Layers(d, {LT::Hma, LT::AggregateBase, LT::EngineeredSoil, LT::Other});
         d.LayerMaterialCodes[2][LT::EngineeredSoil] = 4;
       },
       kFwdSemiPlastic, 1.52},
      {"high-traffic default",
       [](LayrixDocData& d) {
         d.m_LifetimeESALs = d.ESAL = 5000000;
         ProposeDefaultStructure(d);
       },
       kFwdPlastic, 1.50},
      {"overlay default",
       [](LayrixDocData& d) {
         ApplyStructureTemplate(d, 3);
         d.LayerMaterialCodes[3][LT::EngineeredSoil] = 4;
       },
       kFwdSemiPlastic, 1.52},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d;
    c.build(d);
    RefreshStructure(d, {});
    const FwdDialogData data = PrepareFwdDialog(d);
    EXPECT_EQ(data.defaultPlasticity, c.group);
    EXPECT_EQ(data.plasticity, c.group);
    EXPECT_EQ(SeasonalFactor(data.soilBelowAsphalt, data.plasticity, 7, 10, 4.0), c.factor);
  }
}

// A stored project whose plasticity choice was made for the class of its
// last soil, which differs from its uppermost: the next opening of the
// dialog after reopening gives the uppermost soil's group and forgets the
// choice once; a choice made then holds.
TEST_F(FwdReopened, AChoiceMadeForTheLastSoilIsResetOnce) {
  using LT = LayerType;
  LayrixDocData d;
  Layers(d, {LT::Hma, LT::EngineeredSoil, LT::UndisturbedSoil, LT::UndisturbedSoil});
  d.LayerMaterialCodes[1][LT::EngineeredSoil] = 1;
  d.LayerMaterialCodes[3][LT::UndisturbedSoil] = 8;
  RefreshStructure(d, {});
  d.m_ExtraInt20 = 8;                // the class the choice was made for
  d.m_ExtraInt16 = kFwdSemiPlastic;  // the choice

  LayrixDocData reopened = Reopened(d);
  FwdDialogData data = PrepareFwdDialog(reopened);
  EXPECT_EQ(data.plasticity, kFwdNonPlastic);
  EXPECT_EQ(reopened.m_ExtraInt16, -1);
  EXPECT_EQ(reopened.m_ExtraInt20, 1);

  data.plasticity = kFwdPlastic;
  StoreFwdDialog(reopened, data);
  LayrixDocData again = Reopened(reopened);
  EXPECT_EQ(PrepareFwdDialog(again).plasticity, kFwdPlastic);
}

}  // namespace
