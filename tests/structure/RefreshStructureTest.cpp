// The structure view's refresh: repairs made once, prompts, the binder
// request, test flags, default and design moduli, and a refresh of a
// refreshed project changing nothing.
#include <gtest/gtest.h>

#include "app/NameTables.h"
#include "base/Numbers.h"
#include "engine/SiltClay.h"
#include "structure/DefaultStructures.h"
#include "structure/LayerThickness.h"
#include "structure/LayerTypes.h"
#include "structure/RefreshStructure.h"
#include "structure/StructureDefaults.h"

namespace {

using LT = LayerType;
using Messages = std::vector<std::string>;

// HMA (PG58-28) over a Class 5 base, a Loam engineered soil and undisturbed
// soil: every subtype chosen.
LayrixDocData Chosen() {
  LayrixDocData d;
  d.LayerMaterialCodes[0][LT::Hma] = 28;
  d.LayerMaterialCodes[2][LT::EngineeredSoil] = 4;
  return d;
}

TEST(RefreshStructure, ARefreshedProjectStaysAsItIs) {
  for (int level = 0; level < 3; ++level) {
    LayrixDocData d = Chosen();
    d.StrucMode = level;
    RefreshStructure(d, {});
    const LayrixDocData once = d;
    const StructureRefresh again = RefreshStructure(d, {});
    EXPECT_TRUE(d == once) << "level " << level;
    EXPECT_TRUE(again.messages.empty()) << "level " << level;
  }
}

TEST(RefreshStructure, RepairsAreMadeOnceWithTheirMessage) {
  LayrixDocData d = Chosen();
  d.nMat[0] = LT::AggregateBase;
  d.nLifts[0] = 2;
  EXPECT_EQ(RefreshStructure(d, {}).messages, Messages{kAggregateTopMultiLayerMessage});
  EXPECT_EQ(d.nLifts[0], 0);
  EXPECT_EQ(d.nMat[0], LT::Hma);
  EXPECT_TRUE(RefreshStructure(d, {}).messages.empty());

  d.m_WeeklyHMA = 1;
  d.StrucMode = 2;
  EXPECT_EQ(RefreshStructure(d, {}).messages, Messages{kWeeklyAtAdvancedMessage});
  EXPECT_EQ(d.StrucMode, 0);
  EXPECT_TRUE(RefreshStructure(d, {}).messages.empty());
}

TEST(RefreshStructure, PendingPrompts) {
  LayrixDocData d = Chosen();
  RefreshRequest subtype;
  subtype.pendingPrompt = 0;
  StructureRefresh r = RefreshStructure(d, subtype);
  EXPECT_EQ(r.messages, Messages{kSelectSubtypePrompt});
  EXPECT_TRUE(r.promptShown);
  EXPECT_EQ(r.turnToPage, -1);

  RefreshRequest binder;
  binder.pendingPrompt = 1;
  r = RefreshStructure(d, binder);
  EXPECT_EQ(r.messages, Messages{kSelectBinderPrompt});
  EXPECT_EQ(r.turnToPage, 1);

  d.StrucMode = 2;
  r = RefreshStructure(d, subtype);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_FALSE(r.promptShown);
}

// A default structure that adds a layer reports the layer count it changed:
// the layer takes back the thickness the designer had given it before it was
// removed, and keeps the default structure's own while the store holds none.
TEST(RefreshStructure, ALayerADefaultStructureAddsKeepsAThickness) {
  struct Case {
    const char* what;
    double thickness, cov;  // layer 3 of five layers, before the radio "4"
    double expectedThickness, expectedCov;
  };
  for (const Case& c : {Case{"never given", 0, 0, 12, 20}, Case{"removed at 10 in., 25 %", 10, 25, 10, 25}}) {
    SCOPED_TRACE(c.what);
    LayrixDocData d = Chosen();
    d.HMALayers = 4;
    d.nMat[3] = LT::EngineeredSoil, d.nMat[4] = LT::UndisturbedSoil;
    SetLayerThickness(d, 3, c.thickness);
    SetThicknessCov(d, 3, c.cov);
    SetLayerCount(d, 3);
    RefreshStructure(d, {});
    ASSERT_EQ(d.H[3], 0) << "the last layer has no thickness";

    ApplyStructureTemplate(d, 1);  // five layers, 12 in. of engineered soil
    RefreshRequest reported;
    reported.previousLastLayer = 3;
    reported.layerCountReported = true;
    RefreshStructure(d, reported);
    EXPECT_EQ(d.HMALayers, 4);
    EXPECT_EQ(d.H[3], c.expectedThickness);
    EXPECT_EQ(d.HCOV[3], c.expectedCov);
  }
}

TEST(RefreshStructure, TheBinderRequestOpensTheLiftsOnce) {
  LayrixDocData d = Chosen();
  d.LayerMaterialCodes[0][LT::Hma] = kUndefinedMaterial;
  d.m_BinderPromptRequest = 1;
  EXPECT_TRUE(RefreshStructure(d, {}).openTopLifts);
  EXPECT_EQ(d.m_BinderPromptRequest, 0);
  RefreshRequest repeat;
  repeat.repeat = true;
  d.m_BinderPromptRequest = 1;
  EXPECT_FALSE(RefreshStructure(d, repeat).openTopLifts);
}

TEST(RefreshStructure, RowsNumbersAndTheRuttingLayer) {
  LayrixDocData d = Chosen();
  d.StrucMode = 1;
  d.AggTest = 1;
  d.bAggtest[1] = 1;
  d.AggTestValues[1][1] = 45.4;
  const StructureRefresh r = RefreshStructure(d, {});
  EXPECT_EQ(r.rows.longText[1], "R-Value = 45 (Cl.5)");
  EXPECT_EQ(r.rows.shortText[1], ": R45");
  EXPECT_EQ(r.structuralNumber.rfind("Structural Number = ", 0), 0u);
  EXPECT_EQ(r.thickness.heading, "Thickness\n(in.)");
  EXPECT_EQ(r.thickness.value[0], 4.5);
  EXPECT_EQ(r.spinMin[0], 1);
  EXPECT_EQ(r.spinMin[1], 0);
  EXPECT_EQ(r.spinMax[3], 999);
  EXPECT_EQ(d.m_RutEvaluation, 1);
  EXPECT_EQ(d.m_EvalLayer, 2);
  EXPECT_EQ(d.m_BindersChosen, 1);
  EXPECT_EQ(d.m_SubtypesChosen, 1);
  EXPECT_EQ(d.Overlay, 0);
}

TEST(RefreshStructure, TestFlagsFollowTheTypes) {
  LayrixDocData d = Chosen();
  d.StrucMode = 1;
  d.nMat[3] = LT::Other;
  d.bSoiltest[3] = 1;
  d.LayerMaterialCodes[1][LT::AggregateBase] = kOtherMaterial;
  d.bAggtest[2] = 1;  // an engineered soil has no aggregate test
  RefreshStructure(d, {});
  EXPECT_EQ(d.m_bOtherTest[3], 1);
  EXPECT_EQ(d.bSoiltest[3], 0);
  EXPECT_EQ(d.bAggtest[1], 1);
  EXPECT_EQ(d.bAggtest[2], 0);
}

// A tested soil of the silt/clay method takes its texture's class: 12.3 %
// clay and 45.6 % silt is a loam (4), not the clay the two percentages
// would give read the other way round.
TEST(RefreshStructure, SoilClassFromItsTexture) {
  LayrixDocData d = Chosen();
  d.StrucMode = 1;
  d.SoilTest = 3;
  d.bSoiltest[2] = 1;
  d.LayerMaterialCodes[2][LT::EngineeredSoil] = 11;
  d.SoilTestValues[0][3][2] = PackTwoPercents(12.3, 45.6);
  RefreshStructure(d, {});
  EXPECT_EQ(d.LayerMaterialCodes[2][LT::EngineeredSoil], 4);
  EXPECT_EQ(d.LayerMaterialCodes[3][LT::UndisturbedSoil], 4);  // the undisturbed soil below shares it
}

TEST(RefreshStructure, IntermediateColumnByTab) {
  LayrixDocData d = Chosen();
  d.StrucMode = 1;
  d.SIUnits = 1;
  d.AggTest = 0;
  d.AggTestValues[0][1] = 30;  // ksi
  d.SoilTest = 3;
  d.bSoiltest[2] = 1;
  d.SoilTestValues[0][3][2] = PackTwoPercents(12.3, 45.6);
  StructureRefresh r = RefreshStructure(d, {});
  EXPECT_EQ(r.intermediateValue[1], 206.8);  // MPa, 4 significant digits
  EXPECT_TRUE(r.siltClay[2]);
  EXPECT_NEAR(r.silt[2], 45.6, 1e-9);
  EXPECT_NEAR(r.clay[2], 12.3, 1e-9);
  EXPECT_FALSE(r.siltClay[1]);
  d.m_PropertyTab = 3;
  r = RefreshStructure(d, {});
  EXPECT_EQ(r.intermediateValue[1], d.m_CovByType[LT::AggregateBase]);
}

// "Other" over old HMA leaves no HMA layer to fold the asphalt into: no
// annual asphalt modulus and no equivalent thickness (rather than the
// values of a layer that is none).
TEST(RefreshStructure, NoAnnualAsphaltWithoutHma) {
  LayrixDocData d = Chosen();
  d.StrucMode = 1;
  d.nMat[0] = LT::Other;
  d.nMat[1] = LT::OldHma;
  d.LayerMaterialCodes[1][LT::OldHma] = 28;
  const StructureRefresh r = RefreshStructure(d, {});
  ASSERT_EQ(d.m_LastHMALayer, -1);
  ASSERT_EQ(d.m_LastAsphaltLayer, 1);
  EXPECT_EQ(r.annual.modulus, 0);
  EXPECT_EQ(r.annual.equivThickness, 0);
  for (int t = 0; t < 52; ++t) EXPECT_GT(r.weeks.e[t][1], 0) << t;  // the old HMA has its weekly moduli
}

TEST(RefreshStructure, MeanAirTemperatureOfTheSeasonsOrOfTheWeeks) {
  LayrixDocData d = Chosen();
  StructureRefresh r = RefreshStructure(d, {});
  EXPECT_EQ(r.annual.meanAirTemp, 41.5);  // sum of the seasons' temperatures by their shares: 41.548
  EXPECT_GT(r.annual.modulus, 0);
  EXPECT_NEAR(r.annual.equivThickness, 4.5, 1e-12);  // one layer: its own thickness
  d.m_WeeklyHMA = 1;
  r = RefreshStructure(d, {});
  EXPECT_EQ(r.annual.meanAirTemp, 41.4);  // the sine's mean 41.4 over whole weeks
}

TEST(RefreshStructure, WeeklyModuliOfTheChosenWeek) {
  LayrixDocData d = Chosen();
  d.m_WeeklyHMA = 1;
  const StructureRefresh first = RefreshStructure(d, {});
  d.m_SetupInt4[1] = 5;  // another week of Winter
  const StructureRefresh other = RefreshStructure(d, {});
  EXPECT_NE(first.seasonTable[1][0], other.seasonTable[1][0]);  // the HMA follows its week
  EXPECT_EQ(first.seasonTable[1][1], other.seasonTable[1][1]);  // the base its season
  EXPECT_EQ(other.seasonTable[1][0], RoundTo(true, other.weeks.e[HeldWeekOfSeason(d, other.weeks, 1).step][0] * 0.001, 4));
  EXPECT_EQ(other.weekNumber[1], 6);
}

// A season of no length (it starts on the week the next one starts) does
// not stop the later seasons: Summer still has its weeks.
TEST(RefreshStructure, ASeasonOfNoLengthLeavesTheOthers) {
  LayrixDocData d = Chosen();
  d.UserClimateData = 1;
  const int starts[5] = {22, 35, 49, 49, 8};
  for (int s = 0; s < 5; ++s) d.m_SeasonWeek[s] = starts[s];
  const StructureRefresh r = RefreshStructure(d, {});
  int summerWeeks = 0;
  for (int t = 0; t < 52; ++t) summerWeeks += r.weeks.walk.season[t] == 4;
  EXPECT_EQ(summerWeeks, 22 - 8);
}

TEST(StructureDefaults, EachTexturalClassLiesInItsOwnRegion) {
  for (int soilClass : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 40, 41, 42}) {
    const double packed = DefaultPackedSoilTexture(soilClass);
    const int found = SoilTextureClass(UnpackSecondPercent(packed, false), UnpackFirstPercent(packed, false));
    // Gravel is not a textural class of the triangle: it reads as sand.
    EXPECT_EQ(found, soilClass == 0 ? 1 : soilClass) << soilClass;
  }
}

TEST(RefreshStructure, CapsAndDesignModuli) {
  LayrixDocData d = Chosen();
  d.StrucMode = 2;
  d.userE()[1][0] = 6000000;
  d.userE()[1][1] = 60000;
  d.userECOV()[1][1] = 10;
  d.MeanHE() = 1;
  RefreshStructure(d, {});
  EXPECT_EQ(d.userE()[1][0], 5000000);
  EXPECT_EQ(d.userE()[1][1], 50000);
  EXPECT_EQ(d.m_LevelProps[2][4][1][1], 50000);
  d.MeanHE() = 0;
  RefreshStructure(d, {});
  // Lognormal at 70 %: below the mean.
  EXPECT_LT(d.m_LevelProps[2][4][1][1], 50000);
  EXPECT_GT(d.m_LevelProps[2][4][1][1], 45000);
}

TEST(RefreshStructure, LayersBelowTheLastTakeItsValues) {
  LayrixDocData d = Chosen();
  d.HMALayers = 2;
  d.H[2] = 12;
  RefreshStructure(d, {});
  EXPECT_EQ(d.nMat[3], d.nMat[2]);
  EXPECT_EQ(d.nMat[4], d.nMat[2]);
  EXPECT_EQ(d.H[2], 0);
  EXPECT_EQ(d.m_HDesign[2], 0);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(d.m_LevelProps[0][0][s][4], d.m_LevelProps[0][0][s][2]) << s;
}

TEST(RefreshStructure, BasicDefaultModuli) {
  LayrixDocData d = Chosen();
  RefreshStructure(d, {});
  // Class 5 base in Fall: its class modulus times the type's Fall factor.
  EXPECT_EQ(d.m_LevelProps[0][0][0][1], AggregateClassModulus(LT::AggregateBase, 2) * d.m_TypeCoefA[0][LT::AggregateBase]);
  EXPECT_GT(d.m_LevelProps[0][0][0][3], 0);  // the undisturbed soil from its class's texture
  // An HMA layer with a binder has a mix modulus in every season.
  for (int s = 0; s < 5; ++s) EXPECT_GT(d.m_LevelProps[0][0][s][0], 0) << s;
}

}  // namespace
