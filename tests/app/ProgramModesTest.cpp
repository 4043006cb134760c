// A change of program mode: the flags it sets, the completion it clears and
// the settings it resets.
#include <gtest/gtest.h>

#include <string>

#include "app/LayrixDoc.h"
#include "app/ProgramModes.h"
#include "engine/DesignLife.h"
#include "engine/OutputWork.h"
#include "inputs/EsalTraffic.h"
#include "output/OutputLoad.h"
#include "results/OutputViewData.h"
#include "support/Projects.h"
#include "support/TempFolder.h"

namespace {

TEST(ProgramModes, ResearchToDesignRestoresTheCalibratedSettings) {
  LayrixDocData d;
  ApplyProgramMode(d, ProgramMode::Research);
  d.LoadSpectrum = 1;
  d.Perpetual = 1;
  d.m_FWDRegularIntervals = 0;
  d.Confidence() = 95;
  d.m_InfoDone = d.m_ClimateDone = d.m_TrafficDone = d.m_StructureDone = 1;
  d.m_TestCondition[4] = 2;

  EXPECT_FALSE(ApplyProgramMode(d, ProgramMode::Design));
  EXPECT_EQ(ModeOf(d), ProgramMode::Design);
  EXPECT_EQ(d.LoadSpectrum, 0);
  EXPECT_EQ(d.Perpetual, 0);
  EXPECT_EQ(d.m_FWDRegularIntervals, 1);
  EXPECT_EQ(d.Confidence(), 70);
  EXPECT_EQ(d.m_ExportFileExt[0], "txt");
  EXPECT_EQ(d.m_TestCondition[4], 0);
  EXPECT_EQ(d.m_InfoDone, 1) << "project information stays completed";
  EXPECT_EQ(d.m_ClimateDone + d.m_TrafficDone + d.m_StructureDone, 0);
}

TEST(ProgramModes, TrafficTypeIsSetAsideAndBroughtBack) {
  struct Case {
    ProgramMode mode;
    int type, saved;
    int typeAfter, savedAfter;
  } cases[] = {
      {ProgramMode::Trtable, 2, 3, 6, 2},   // a standard type brought back becomes 6
      {ProgramMode::Trtable, 7, 3, 7, 3},   // already a TRTABLE type
      {ProgramMode::Research, 7, 4, 4, 7},
      {ProgramMode::Research, 7, 8, 3, 7},  // a TRTABLE type brought back becomes 3
      {ProgramMode::Design, 6, 2, 6, 2},    // only research brings a standard type back
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    d.SpecTrafficType = c.type;
    d.m_SavedTrafficType = c.saved;
    d.SpecMode = 2;
    ApplyProgramMode(d, c.mode);
    EXPECT_EQ(d.SpecTrafficType, c.typeAfter) << c.type << " " << c.saved;
    EXPECT_EQ(d.m_SavedTrafficType, c.savedAfter) << c.type << " " << c.saved;
    if (c.mode == ProgramMode::Trtable) {
      EXPECT_EQ(d.LoadSpectrum, 1);
      EXPECT_EQ(d.SpecMode, 0);
    }
  }
}

TEST(ProgramModes, CbrTestIsReplacedOutsideResearch) {
  struct Case {
    ProgramMode mode;
    int strucMode;
    bool message;
    int aggTest, structureDone;
  } cases[] = {{ProgramMode::Design, 1, true, 2, 0},
               {ProgramMode::Trtable, 0, false, 2, 0},
               {ProgramMode::Research, 1, false, 3, 0}};
  for (const Case& c : cases) {
    LayrixDocData d;
    d.AggTest = 3;
    d.StrucMode = c.strucMode;
    d.m_StructureDone = 1;
    EXPECT_EQ(ApplyProgramMode(d, c.mode), c.message);
    EXPECT_EQ(d.AggTest, c.aggTest);
    EXPECT_EQ(d.m_StructureDone, c.structureDone);
  }
}

// Standard and TRTABLE mode start from simple growth, research mode keeps
// the growth chosen: the traffic views' first-year ESALs, the growth and
// life the output computes and the growth a reopened file shows all count
// the same growth. 1,000,000 ESALs over 20 years at 5 %: 33,900 in the first
// year with simple growth, 30,240 with compound; a damage of 0.5 then lasts
// 32 and 29 years.
TEST(ProgramModes, TheGrowthKindIsOneForTheViewsTheOutputAndTheFile) {
  struct Case {
    ProgramMode mode;
    int compound;
    bool compoundAfter;
  } cases[] = {{ProgramMode::Design, 1, false},   {ProgramMode::Design, 0, false},
               {ProgramMode::Trtable, 1, false},  {ProgramMode::Trtable, 0, false},
               {ProgramMode::Research, 1, true},  {ProgramMode::Research, 0, false}};
  TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " compound " << c.compound);
    LayrixDocData d = fixture::FirstDesign();
    d.FirstYearESAL = 0;
    d.m_LifetimeESALs = 1000000;
    d.BitDesignLife = 20;
    d.m_EsalGrowthRate = 5;
    SetGrowthKind(d, c.compound);
    ApplyProgramMode(d, c.mode);
    const double firstYear = c.compoundAfter ? 30240 : 33900;

    RefreshEsalDerivedValues(d, 0);  // what the traffic views show
    EXPECT_EQ(d.m_CompoundGrowthFlag, c.compoundAfter);
    EXPECT_EQ(d.m_FirstYearESALsValue, firstYear);

    OutputWork w;
    OutputViewData v;
    LoadOutputWork(d, w, v);
    EXPECT_EQ(w.m_bCompoundGrowth, c.compoundAfter) << "the output's growth";
    if (!d.LoadSpectrum)
      EXPECT_EQ(YearsToFailure(w.m_dDesignTraffic, w.m_dTrafficBase, w.m_dGrowthRate, 0.5, w.m_bCompoundGrowth),
                c.compoundAfter ? 29 : 32);

    const std::string path = (dir / "growth.lrv").string();
    std::string error;
    CLayrixDoc saved;
    static_cast<LayrixDocData&>(saved) = d;
    ASSERT_TRUE(saved.OnSaveDocument(path, error)) << error;
    CLayrixDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path, error)) << error;
    EXPECT_EQ(reopened.m_CompoundGrowthFlag, c.compoundAfter) << "the reopened file";
    RefreshEsalDerivedValues(reopened, 0);
    EXPECT_EQ(reopened.m_FirstYearESALsValue, firstYear) << "the reopened file";
  }
}

TEST(ProgramModes, LiftViscosityFollowsEachLiftsOwnGrade) {
  LayrixDocData d;
  d.m_LastAsphaltLayer = 0;
  d.nLifts[0] = 1;
  d.m_GradeKV.SetSize(60);
  d.m_AByGrade[20] = 10.5;
  d.m_VTSByGrade[20] = -3.5;
  d.m_GradeKV[20] = 400;
  d.m_BinderGrade[0] = 20;
  d.m_BinderGrade[1] = 58;  // "Other": the user's values stay
  d.m_MixRecord[1][kMixA] = 9.9;
  ApplyProgramMode(d, ProgramMode::Design);
  EXPECT_EQ(d.m_MixRecord[0][kMixA], 10.5);
  EXPECT_EQ(d.m_MixRecord[0][kMixVTS], -3.5);
  EXPECT_EQ(d.m_MixRecord[0][kMixKV], 400);
  EXPECT_EQ(d.m_MixRecord[1][kMixA], 9.9);
}

}  // namespace
