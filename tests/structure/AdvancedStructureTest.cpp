// The Advanced page of the structure without its window: what it may show
// and edit at each level and parameter, the parameter radios' "viewed"
// notes, the design-level radios with their prompts, the imports into the
// Advanced level, the weekly option and the weeks it shows.
#include <gtest/gtest.h>

#include "base/Numbers.h"
#include "structure/AdvancedStructure.h"
#include "structure/LayerTypes.h"
#include "structure/StructureEdits.h"

namespace {

using LT = LayerType;
using SP = SeasonalParameter;

// HMA over a Class 5 base, a subbase and an engineered soil; every value of
// every level, property, season and layer distinct, so that a copy from the
// wrong place shows.
LayrixDocData FourLayers() {
  LayrixDocData d;
  const int types[5] = {LT::Hma, LT::AggregateBase, LT::AggregateSubbase, LT::EngineeredSoil, LT::EngineeredSoil};
  for (int j = 0; j < 5; ++j) d.nMat[j] = types[j];
  d.HMALayers = 3;
  for (int level = 0; level < 3; ++level)
    for (int p = 0; p < 5; ++p)
      for (int s = 0; s < 5; ++s)
        for (int j = 0; j < 5; ++j) d.m_LevelProps[level][p][s][j] = 10000 * (level + 1) + 1000 * p + 10 * s + j;
  return d;
}

TEST(AdvancedControls, WhatEachLevelAndParameterShowsAndEdits) {
  struct Case {
    int level, parameter;
    bool weekly;
    bool imports, cellsEnabled, weeks, note, distribution, testConditions;
  };
  const Case cases[] = {
      {2, SP::Modulus, false, true, true, false, false, false, false},
      {2, SP::Poisson, false, false, true, false, false, false, false},
      {2, SP::Multiplier, false, false, false, false, true, false, false},
      {2, SP::ModulusCov, false, false, true, false, false, true, false},
      {2, SP::DesignModulus, false, false, false, false, false, false, false},
      {1, SP::Modulus, true, false, false, true, false, false, true},
      {1, SP::ModulusCov, true, false, false, false, false, true, true},
      {0, SP::DesignModulus, true, false, false, true, false, false, false},
      {0, SP::Multiplier, true, false, false, false, false, false, false},
      {2, SP::Modulus, true, true, true, false, false, false, false},  // no weeks at the Advanced level
  };
  for (const Case& c : cases) {
    AdvancedPageData p;
    p.level = c.level, p.parameter = c.parameter, p.weekly = c.weekly, p.lastLayer = 4;
    const AdvancedPageControls got = AdvancedControlsOf(p);
    const std::string name = std::to_string(c.level) + "/" + std::to_string(c.parameter);
    EXPECT_EQ(got.imports, c.imports) << name;
    EXPECT_EQ(got.cellsEnabled, c.cellsEnabled) << name;
    EXPECT_EQ(got.weeks, c.weeks) << name;
    EXPECT_EQ(got.multipliersNote, c.note) << name;
    EXPECT_EQ(got.distributionGroup, c.distribution) << name;
    EXPECT_EQ(got.combo[0], c.distribution) << name;
    EXPECT_EQ(got.comboEnabled[0], c.level != 0) << name;
    EXPECT_EQ(got.testConditions, c.testConditions) << name;
  }
}

// Every season's column is shown for the rows the structure has: a value
// typed at the Advanced level can be seen in every season.
TEST(AdvancedControls, EverySeasonShowsTheRowsOfTheStructure) {
  AdvancedPageData p;
  p.level = 2, p.lastLayer = 2;
  const AdvancedPageControls c = AdvancedControlsOf(p);
  for (int s = 0; s < 5; ++s)
    for (int layer = 0; layer < 5; ++layer) EXPECT_EQ(c.cell[s][layer], layer <= 2) << s << "," << layer;
  EXPECT_FALSE(c.row[3]);
  EXPECT_FALSE(c.research);
  EXPECT_TRUE(c.adjusted);

  p.research = true, p.meanValues = true;
  const AdvancedPageControls research = AdvancedControlsOf(p);
  EXPECT_TRUE(research.research);
  EXPECT_TRUE(research.weeklyCheck);
  EXPECT_FALSE(research.adjusted) << "mean values have no design moduli of their own";
  p.userClimate = true;
  EXPECT_FALSE(AdvancedControlsOf(p).weeklyCheck) << "a user-defined climate has no weekly moduli";
}

// The week each season shows is its kept week (0-based, m_SetupInt4) held
// inside the season, and the asphalt's modulus in the season's column is
// that of the week shown; ">" goes grey at the season's last week. Seasons
// from the default start weeks 22, 35, 49, 51, 8: Fall 13 weeks, Winter 14,
// Early Spring 2, Late Spring 9, Summer 14 (to week 52 counted from the start
// of Fall). A kept week past its season's end is left by a location changed
// while the weekly option was off, by edited season lengths or by a file.
TEST(AdvancedPage, TheWeekShownIsTheWeekRead) {
  const struct {
    int season, kept, shown;
    bool up;
  } cases[] = {{2, 0, 1, true},   {2, 1, 2, false},  {2, 5, 2, false}, {0, 20, 13, false}, {4, 13, 14, false},
               {0, 0, 1, true},   {1, 13, 14, false}, {3, -1, 1, true}, {4, 39, 14, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "season " << c.season << ", kept week " << c.kept);
    LayrixDocData d;
    d.LayerMaterialCodes[0][LT::Hma] = 28;
    d.m_WeeklyHMA = 1;
    d.m_ExtraInt1 = SP::Modulus;
    d.m_SetupInt4[c.season] = c.kept;
    const StructureRefresh r = RefreshStructure(d, {});
    const AdvancedPageData p = AdvancedPageOf(d, r);
    EXPECT_EQ(p.week[c.season], c.shown);
    EXPECT_EQ(p.canAdvanceWeek[c.season], c.up);
    EXPECT_EQ(AdvancedControlsOf(p).weekDown[c.season], c.shown > 1);
    const int step = r.weeks.walk.startOffset[c.season] + c.shown - 1;
    ASSERT_EQ(r.weeks.walk.season[step], c.season);
    EXPECT_EQ(p.value[c.season][0], RoundTo(true, r.weeks.e[step][0] * 0.001, 4));
  }
}

TEST(ShowSeasonalParameter, NotesWhatWasLookedAtOnlyWhereFinishingAsksForIt) {
  struct Case {
    int level, parameter;
    int poisson, cov, covInter;
  };
  const Case cases[] = {
      {2, SP::Poisson, 1, 0, 0},    {1, SP::Poisson, 0, 0, 0},    {2, SP::ModulusCov, 0, 1, 0},
      {1, SP::ModulusCov, 0, 0, 1}, {0, SP::ModulusCov, 0, 0, 0}, {2, SP::Multiplier, 0, 0, 0},
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    d.StrucMode = c.level;
    ShowSeasonalParameter(d, c.parameter);
    EXPECT_EQ(d.m_ExtraInt1, c.parameter);
    EXPECT_EQ(d.m_PoissonViewed, c.poisson) << c.level << "/" << c.parameter;
    EXPECT_EQ(d.m_COVViewed, c.cov) << c.level << "/" << c.parameter;
    EXPECT_EQ(d.m_COVViewedInter, c.covInter) << c.level << "/" << c.parameter;
  }
  LayrixDocData d;
  ShowSeasonalParameter(d, 7);
  EXPECT_EQ(d.m_ExtraInt1, 0) << "no such parameter";
}

TEST(ChooseAdvancedPageLevel, IncompleteMaterialsAreAskedForAndOtherKeepsBasicAway) {
  struct Case {
    const char* name;
    int from, to;
    int binders, subtypes, otherLayer;
    int level, prompt;
    std::string refusal;
  };
  const Case cases[] = {
      {"basic", 2, 0, 1, 1, 0, 0, -1, ""},
      {"basic without subtypes", 2, 0, 1, 0, 0, 0, 0, ""},
      {"basic with Other", 2, 0, 1, 1, 1, 2, -1, kBasicWithOtherMessage},
      {"intermediate", 0, 1, 1, 0, 0, 1, -1, ""},
      {"intermediate without binders", 0, 1, 0, 1, 0, 0, 1, ""},
      {"advanced", 0, 2, 0, 0, 0, 2, -1, ""},
  };
  for (const Case& c : cases) {
    LayrixDocData d = FourLayers();
    d.StrucMode = c.from;
    d.m_BindersChosen = c.binders, d.m_SubtypesChosen = c.subtypes;
    if (c.otherLayer) d.nMat[2] = LT::Other;
    const LevelChoice got = ChooseAdvancedPageLevel(d, c.to);
    EXPECT_EQ(d.StrucMode, c.level) << c.name;
    EXPECT_EQ(got.prompt, c.prompt) << c.name;
    EXPECT_EQ(got.refusal, c.refusal) << c.name;
  }
  LayrixDocData weekly;
  weekly.m_WeeklyHMA = 1;
  ChooseAdvancedPageLevel(weekly, 2);
  EXPECT_EQ(weekly.m_WeeklyHMA, 0) << "the Advanced level has no weekly asphalt moduli";
  EXPECT_EQ(weekly.StrucMode, 2);
}

TEST(ImportIntoAdvanced, CopiesModuliAndPoissonsRatiosOfTheQualifyingLayers) {
  struct Case {
    AdvancedImport what;
    int source;
    bool copied[5];
  };
  const Case cases[] = {
      {AdvancedImport::CalculatedHma, 0, {true, false, false, false, false}},
      {AdvancedImport::BasicLayers, 0, {false, true, true, true, true}},
      {AdvancedImport::IntermediateLayers, 1, {false, true, true, true, true}},
  };
  for (const Case& c : cases) {
    LayrixDocData d = FourLayers();
    const LayrixDocData before = d;
    EXPECT_EQ(ImportIntoAdvanced(d, c.what), "");
    for (int j = 0; j < 5; ++j) {
      EXPECT_EQ(d.m_LayerInt1[j], c.copied[j] ? 1 : 0) << j;
      for (int s = 0; s < 5; ++s) {
        for (int p = 0; p < 5; ++p) {
          const bool copy = c.copied[j] && (p == SP::Modulus || p == SP::Poisson);
          EXPECT_EQ(d.m_LevelProps[2][p][s][j], before.m_LevelProps[copy ? c.source : 2][p][s][j])
              << "layer " << j << " property " << p << " season " << s;
        }
      }
    }
  }
}

TEST(ImportIntoAdvanced, IncompleteMaterialsCopyNothingAndSayWhatIsMissing) {
  LayrixDocData d = FourLayers();
  d.m_BindersChosen = 0;
  LayrixDocData before = d;
  EXPECT_EQ(ImportIntoAdvanced(d, AdvancedImport::CalculatedHma), kSelectBinderPrompt);
  EXPECT_TRUE(d == before);

  d.m_BindersChosen = 1, d.m_SubtypesChosen = 0;
  before = d;
  EXPECT_EQ(ImportIntoAdvanced(d, AdvancedImport::BasicLayers), kSelectSubtypePrompt);
  EXPECT_EQ(ImportIntoAdvanced(d, AdvancedImport::IntermediateLayers), kSelectSubtypePrompt);
  EXPECT_TRUE(d == before);
  EXPECT_EQ(ImportIntoAdvanced(d, AdvancedImport::CalculatedHma), "") << "the asphalt needs only its binder";
}

TEST(SetWeeklyAsphaltModuli, TurningItOnAtTheAdvancedLevelGoesBackToBasic) {
  LayrixDocData d;
  d.StrucMode = 2;
  SetWeeklyAsphaltModuli(d, true);
  EXPECT_EQ(d.StrucMode, 0);
  EXPECT_EQ(d.m_WeeklyHMA, 1);
  d.StrucMode = 1;
  SetWeeklyAsphaltModuli(d, false);
  EXPECT_EQ(d.StrucMode, 1);
  EXPECT_EQ(d.m_WeeklyHMA, 0);
}

}  // namespace
