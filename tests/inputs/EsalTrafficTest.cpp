// ESAL traffic: growth factors, the two ways of deriving the ESALs, the
// ranges of the view's edits and what "Finished Traffic" writes for the
// damage runs. Expected values by hand or with Python floats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/EsalAxle.h"
#include "app/ProjectFile.h"
#include "inputs/AxleConfiguration.h"
#include "inputs/EsalTraffic.h"
#include "output/OutputUpdate.h"
#include "results/OutputRuns.h"
#include "support/Projects.h"
#include "support/RunServices.h"

namespace {

TEST(GrowthFactor, SumsTheYearlyFactors) {
  struct Case {
    int years;
    double rate;
    bool compound;
    double want;
  } cases[] = {
      {20, 2, false, 23.8},                 // 20 + 0.02 x 190
      {20, 5, true, 33.065954102888426},    // sum of 1.05^k, k = 0..19
      {20, 0, false, 20},
      {20, 0, true, 20},
      {1, 7, true, 1},
      {0, 2, false, 0},                     // no design period, no factor
      {-3, 2, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GrowthFactor(c.years, c.rate, c.compound), c.want, 1e-12) << c.years << " " << c.rate;
}

LayrixDocData EsalProject(int years, double rate, bool compound) {
  LayrixDocData d;
  d.BitDesignLife = d.m_EsalDesignLife = years;
  d.m_EsalGrowthRate = d.GrowthRatePct = rate;
  d.m_CompoundGrowthFlag = compound;
  return d;
}

TEST(RecalcEsals, LifetimeGivesTheFirstYearToFourDigits) {
  LayrixDocData d = EsalProject(20, 2, false);
  d.FirstYearESAL = 0;
  d.m_LifetimeESALs = 1'000'000;
  EXPECT_TRUE(RecalcEsals(d));
  // 1,000,000 / 23.8 = 42016.8, to 4 significant digits 42020.
  EXPECT_EQ(d.m_FirstYearESALsValue, 42020.0);
  EXPECT_EQ(d.m_FirstYearESALs, 42020);
  EXPECT_EQ(d.ESAL, 1'000'000);
}

TEST(RecalcEsals, FirstYearGivesTheLifetimeUpToAThousandThenToFourDigits) {
  struct Case {
    double firstYear;
    int lifetime;
  } cases[] = {
      {42020, 1'001'000},       // 23.8 x 42020 = 1,000,076: up to 1,001,000
      {12345, 294'000},         // 293,811 up to 294,000
      {1'234'567, 29'380'000},  // 29,382,694.6 up to 29,383,000, then 29,380,000
      {100'000, 2'380'000},     // a multiple of 1000 stays
  };
  for (const Case& c : cases) {
    LayrixDocData d = EsalProject(20, 2, false);
    d.FirstYearESAL = 1;
    d.m_FirstYearESALsValue = c.firstYear;
    EXPECT_TRUE(RecalcEsals(d));
    EXPECT_EQ(d.m_LifetimeESALs, c.lifetime) << c.firstYear;
    EXPECT_EQ(d.ESAL, c.lifetime) << c.firstYear;
  }
}

TEST(RecalcEsals, NoDesignPeriodLeavesNoFirstYearAndHugeTrafficIsHeld) {
  LayrixDocData d = EsalProject(0, 2, false);
  d.FirstYearESAL = 0;
  d.m_LifetimeESALs = 1'000'000;
  d.m_FirstYearESALsValue = 5, d.m_FirstYearESALs = 5;
  EXPECT_TRUE(RecalcEsals(d));
  EXPECT_EQ(d.m_FirstYearESALsValue, 0);
  EXPECT_EQ(d.m_FirstYearESALs, 0);

  // First-year traffic that no project file can hold over 100 years.
  LayrixDocData big = EsalProject(100, 100, true);
  big.FirstYearESAL = 1;
  big.m_FirstYearESALsValue = 2e9;
  EXPECT_FALSE(RecalcEsals(big));
  EXPECT_EQ(big.m_LifetimeESALs, kMaxLifetimeEsals);
  EXPECT_EQ(big.ESAL, kMaxLifetimeEsals);
}

TEST(EsalEdits, MillionsAreCountedByRoundingAndHeldInTheirRanges) {
  struct Case {
    double typed;
    int stored;
    const char* message;
  } cases[] = {
      {4.1, 4'100'000, ""},  // 4.1 x 10^6 is 4099999.9999999995
      {8.2, 8'200'000, ""},
      {4.35, 4'350'000, ""},
      {2147, 2'147'000'000, ""},
      {3000, 2'147'000'000, "Lifetime ESALs must be no greater than 2147 million"},
      {-1, 0, "Lifetime ESALs must be at least 0 million"},
  };
  for (const Case& c : cases) {
    LayrixDocData d = EsalProject(20, 2, false);
    const EditResult r = SetLifetimeEsalMillions(d, c.typed);
    EXPECT_EQ(d.m_LifetimeESALs, c.stored) << c.typed;
    EXPECT_EQ(d.ESAL, c.stored) << c.typed;
    EXPECT_EQ(r.message, c.message) << c.typed;
  }

  // The first year is held where the lifetime stays within 2147 million:
  // 2147 / 23.8 = 90.21 million, rounded down.
  LayrixDocData d = EsalProject(20, 2, false);
  d.FirstYearESAL = 1;
  EditResult r = SetFirstYearEsalMillions(d, 100);
  EXPECT_EQ(r.message, "First-year ESALs must be no greater than 90.21 million");
  EXPECT_EQ(d.m_FirstYearESALs, 90'210'000);
  EXPECT_EQ(d.m_FirstYearESALsValue, 90'210'000.0);
  EXPECT_EQ(d.m_LifetimeESALs, 2'147'000'000);  // 2,146,998,000 to 4 digits

  r = SetFirstYearEsalMillions(d, 0.04202);
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(d.m_FirstYearESALs, 42020);
  EXPECT_EQ(d.m_LifetimeESALs, 1'001'000);
}

TEST(EsalEdits, DesignPeriodAndGrowthRateHaveRanges) {
  LayrixDocData d = EsalProject(20, 2, false);
  d.m_LifetimeESALs = 1'000'000;
  EXPECT_EQ(SetDesignPeriod(d, 0).message, "Design period must be at least 1 year");
  EXPECT_EQ(d.BitDesignLife, 1);
  EXPECT_EQ(d.m_EsalDesignLife, 1);
  EXPECT_EQ(d.m_FirstYearESALs, 1'000'000);  // one year carries it all
  EXPECT_EQ(SetDesignPeriod(d, 250).message, "Design period must be no greater than 100 years");
  EXPECT_EQ(d.BitDesignLife, 100);
  EXPECT_TRUE(SetDesignPeriod(d, 20).message.empty());

  EXPECT_TRUE(SetGrowthRate(d, 2.345).message.empty());
  EXPECT_EQ(d.m_EsalGrowthRate, 2.35);  // rounded to 2 decimals
  EXPECT_EQ(d.GrowthRatePct, 2.35);
  EXPECT_EQ(SetGrowthRate(d, -1).message, "Growth rate must be at least 0 %");
  EXPECT_EQ(d.m_EsalGrowthRate, 0);
  EXPECT_EQ(d.m_FirstYearESALs, 50'000);  // 1,000,000 / 20

  // The growth kind goes into the option the file keeps, and counts at once.
  SetGrowthRate(d, 5);
  SetGrowthKind(d, 1);
  EXPECT_EQ(d.CompoundGrowth(), 1);
  EXPECT_EQ(d.m_FirstYearESALsValue, 30240.0);  // 1,000,000 / 33.066 = 30242.6
}

TEST(EsalEdits, ALongPeriodThatOverflowsTheLifetimeSaysSo) {
  LayrixDocData d = EsalProject(20, 2, false);
  d.FirstYearESAL = 1;
  SetFirstYearEsalMillions(d, 90);
  const EditResult r = SetDesignPeriod(d, 40);
  EXPECT_EQ(r.message, kLifetimeHeldMessage);
  EXPECT_EQ(d.m_LifetimeESALs, kMaxLifetimeEsals);
}

// An edit of a finished ESAL traffic completes it again: the damage runs
// count the new design ESALs on the new axle's design load (its axle entry
// and tire contact radius), the capped design period follows, the traffic
// stays finished and the structure is left alone. An unfinished traffic, or a
// load spectrum's, keeps what it had. 1,000,000 lifetime ESALs over 20 years
// at 2 % simple growth are 42,020 in the first year, which entered as such
// give 1,001,000; the load is the standard axle (4.5-kip wheels at 80 psi) or
// a custom dual-tire axle of 18 kips at 100 psi. Radii sqrt(1000 P / (p pi)).
TEST(EsalEdits, AFinishedTrafficIsCompletedAgainWithItsNewInputs) {
  struct Case {
    const char* name;
    int firstYearEntered;
    int loadMode;  // the load finished with
    void (*edit)(LayrixDocData&);
    int esals;  // the design ESALs afterwards
    int entry;  // the design load's axle entry afterwards
    double radius;
  } cases[] = {
      {"lifetime", 0, 0, [](LayrixDocData& d) { SetLifetimeEsalMillions(d, 2); }, 2'000'000, 8,
       4.231421876331917},
      {"first year", 1, 0, [](LayrixDocData& d) { SetFirstYearEsalMillions(d, 0.05); }, 1'190'000, 8,
       4.231421876331917},
      {"design period", 1, 0, [](LayrixDocData& d) { SetDesignPeriod(d, 15); }, 719'000, 8,
       4.231421876331917},  // 42,020 x 17.1
      {"growth rate", 1, 0, [](LayrixDocData& d) { SetGrowthRate(d, 4); }, 1'160'000, 8,
       4.231421876331917},  // 42,020 x 27.6
      {"growth kind", 1, 0, [](LayrixDocData& d) { SetGrowthKind(d, 1); }, 1'021'000, 8,
       4.231421876331917},  // 42,020 x 24.297
      {"input kind", 0, 0, [](LayrixDocData& d) { SetEsalInputKind(d, 1); }, 1'001'000, 8,
       4.231421876331917},
      {"standard axle's tire pressure", 0, 0,
       [](LayrixDocData& d) { SetAxleInput(d, AxleQuantity::TirePressure, 120); }, 1'000'000, 8,
       3.454941494487794},
      {"custom axle", 0, 0, [](LayrixDocData& d) { SetEsalLoadMode(d, 1); }, 1'000'000, 0, 3.7846987827831504},
      {"custom truck", 0, 0, [](LayrixDocData& d) { SetEsalLoadMode(d, 2); }, 1'000'000, 3, 3.7846987827831504},
      {"back to the standard axle", 0, 1, [](LayrixDocData& d) { SetEsalLoadMode(d, 0); }, 1'000'000, 8,
       4.231421876331917},
      {"custom axle's weight", 0, 1,
       [](LayrixDocData& d) { SetAxleInput(d, AxleQuantity::AxleWeight, 24); }, 1'000'000, 0,
       4.370193722083002},  // 6-kip wheels
      {"axle chosen in the picture", 0, 0, [](LayrixDocData& d) { SetEsalPictureCell(d, 2); }, 1'000'000, 1,
       2.676186174054438},  // the dual-tire tandem: 2.25-kip wheels
  };
  enum State { Finished, Unfinished, FinishedSpectrum };
  for (const Case& c : cases)
    for (State state : {Finished, Unfinished, FinishedSpectrum}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(state));
      LayrixDocData d = EsalProject(20, 2, false);
      d.m_LifetimeESALs = 1'000'000;
      d.m_EsalLoadMode = c.loadMode;
      RecalcEsals(d);
      SetEsalInputKind(d, c.firstYearEntered);
      if (state == Finished) CompleteEsalTraffic(d);
      if (state == FinishedSpectrum) {
        d.LoadSpectrum = d.m_TrafficDone = 1;
        d.m_TrafficValue1 = 5000;  // the spectrum's own count
        d.m_TrafficIntList1.Assign({8, 1});
        d.m_TrafficValueList2.Assign({4, 5});
      }
      const double countBefore = d.m_TrafficValue1;
      const LayrixDocData before = d;

      c.edit(d);
      EXPECT_EQ(d.ESAL, c.esals);
      EXPECT_EQ(d.m_TrafficDone, state != Unfinished);
      EXPECT_EQ(d.m_TrafficValue1, state == Finished ? c.esals : countBefore);
      EXPECT_EQ(d.m_ExtraInt13, state == Finished ? std::min(d.m_EsalDesignLife, 20) : before.m_ExtraInt13);
      if (state == Finished) {
        ASSERT_EQ(d.m_TrafficIntList1.GetSize(), 1);
        EXPECT_EQ(d.m_TrafficIntList1[0], c.entry);
        EXPECT_DOUBLE_EQ(d.m_TrafficValueList2[0], c.radius);
      } else {
        EXPECT_EQ(d.m_TrafficIntList1, before.m_TrafficIntList1);
        EXPECT_EQ(d.m_TrafficValueList2, before.m_TrafficValueList2);
      }
      for (int k = 0; k < 4; ++k) EXPECT_EQ(d.H[k], before.H[k]) << "no structure is proposed";
      EXPECT_EQ(d.HMALayers, before.HMALayers);
    }
}

// An edit that leaves the ESALs and the load as they were writes nothing, not
// even into a finished traffic whose count and contact radius are not those
// of its inputs (a project of an earlier version): a value typed again, or
// the load chosen again, is no change of the project.
TEST(EsalEdits, AnEditThatChangesNothingDoesNotCompleteTheTraffic) {
  LayrixDocData d = EsalProject(20, 2, false);
  d.m_LifetimeESALs = 1'000'000;
  RecalcEsals(d);
  CompleteEsalTraffic(d);
  d.m_TrafficValue1 = 750'000;
  d.m_TrafficValueList2[0] = 4;
  SetLifetimeEsalMillions(d, 1);
  SetGrowthRate(d, 2);
  SetGrowthKind(d, 0);
  SetEsalInputKind(d, 0);
  SetEsalLoadMode(d, 0);
  SetEsalPictureCell(d, 0);
  SetAxleInput(d, AxleQuantity::TirePressure, 80);
  SetAxleInput(d, AxleQuantity::AxleWeight, 24);  // the standard axle's weight is fixed
  EXPECT_EQ(d.m_TrafficValue1, 750'000);
  EXPECT_EQ(d.m_TrafficValueList2[0], 4);
}

TEST(AadtInputMode, TheEstimateKnowsTrafficTypesUpToFour) {
  LayrixDocData d;
  SetEsalTrafficType(d, 6);
  EXPECT_EQ(d.SpecTrafficType, 6);
  SetAadtInputMode(d, 1);
  EXPECT_EQ(d.m_InputDesignLaneAADT, 1);
  EXPECT_EQ(d.SpecTrafficType, 3);
  EXPECT_EQ(d.m_ExtraInt24, 3);
  SetEsalTrafficType(d, 9);  // no such type
  EXPECT_EQ(d.SpecTrafficType, 3);
}

TEST(Criterion, EditsAreStoredInPoundsPsiAndInchesAndDefaultsComeBack) {
  LayrixDocData d;
  d.SIUnits = 1;
  EXPECT_EQ(SetCriterionWeight(d, 0, 100.06), 100.0);  // 3 significant digits
  EXPECT_NEAR(d.m_MohrWt1, 100.0 / 4.448222 * 1000, 1e-9);
  EXPECT_EQ(d.m_EsalUserEntry(), 1);
  SetCriterionPressure(d, 1, 689.4757);
  EXPECT_NEAR(d.m_MohrP2, 100, 1e-12);
  SetCriterionSpacing(d, 0, 254);
  EXPECT_NEAR(d.m_MohrX1, 10, 1e-12);

  RestoreCriterionDefaults(d);
  EXPECT_EQ(d.m_EsalUserEntry(), 0);
  EXPECT_EQ(d.m_MohrWt1, 22000);
  EXPECT_EQ(d.m_MohrWt2, 28000);
  EXPECT_EQ(d.m_MohrP1, 100);
  EXPECT_EQ(d.m_MohrP2, 100);
  EXPECT_EQ(d.m_MohrX2, 13.5);
  EXPECT_NEAR(d.m_MohrX1, 10, 1e-12);  // kept
}

TEST(EsalRefresh, OutsideResearchTheLoadIsTheStandardAxle) {
  LayrixDocData d;
  d.ResearchMode = 0;
  d.m_EsalLoadMode = 1;
  d.m_AxleWt = 500;
  d.m_EsalUserEntry() = 1;
  d.m_MohrWt1 = 1;
  RefreshEsalDerivedValues(d, 3);
  EXPECT_EQ(d.m_EsalLoadMode, 0);
  EXPECT_EQ(d.m_AxleWt, 1000);
  EXPECT_EQ(d.m_EsalUserEntry(), 0);
  EXPECT_EQ(d.m_MohrWt1, 22000);
}

// ---- "Finished Traffic"

TEST(FinishedTraffic, TheDesignLoadListHoldsOneEntryOfTheLoad) {
  struct Case {
    int loadMode, choice, entry;
  } cases[] = {{0, 0, 8}, {1, 0, 0}, {1, 2, 2}, {1, 3, 4}, {1, 5, 6}, {2, 1, 3}};
  for (const Case& c : cases) {
    LayrixDocData d;
    d.ResearchMode = 1;
    d.m_EsalLoadMode = c.loadMode;
    d.AxleSelection = c.choice;
    // A load-spectrum list of three entries before.
    d.m_TrafficIntList1.Assign({8, 1, 2});
    d.m_TrafficIntList2.Assign({0, 9, 10});
    d.m_SpectrumIntList1.Assign({5, 0, 0});
    d.m_TrafficValueList1.Assign({0, 0.5, 0.5});
    d.m_TrafficValueList2.Assign({4, 5, 6});
    CompleteEsalTraffic(d);
    EXPECT_EQ(d.m_TrafficDone, 1);
    ASSERT_EQ(d.m_TrafficIntList1.GetSize(), 1) << c.loadMode << c.choice;
    EXPECT_EQ(d.m_TrafficIntList2.GetSize(), 1);
    ASSERT_EQ(d.m_SpectrumIntList1.GetSize(), 1);
    ASSERT_EQ(d.m_TrafficValueList1.GetSize(), 1);
    ASSERT_EQ(d.m_TrafficValueList2.GetSize(), 1);
    EXPECT_EQ(d.m_TrafficIntList1[0], c.entry) << c.loadMode << c.choice;
    EXPECT_EQ(d.m_SpectrumIntList1[0], 5);
    EXPECT_EQ(d.m_TrafficValueList1[0], 1.0);
    EXPECT_GT(d.m_TrafficValueList2[0], 0);
  }
}

TEST(FinishedTraffic, RadiusCountEsalAxleAndCappedPeriod) {
  LayrixDocData d;
  d.Pressure[8] = 80;
  d.xSpace[8] = 10, d.ySpace[8] = 40;
  d.m_LifetimeESALs = d.ESAL = 1'234'000;
  d.m_EsalDesignLife = 30;
  CompleteEsalTraffic(d);
  // The standard axle's 4.5-kip wheel at 80 psi: sqrt(4500 / (80 pi)).
  EXPECT_NEAR(d.m_TrafficValueList2[0], 4.231421876331917, 1e-12);
  EXPECT_EQ(d.m_TrafficValue1, 1'234'000.0);
  EXPECT_EQ(d.xSpace[8], 13.5);
  EXPECT_EQ(d.ySpace[8], 54.0);
  EXPECT_EQ(d.m_ExtraInt13, 20);
}

TEST(FinishedTraffic, CustomAxleSpacingsFollowTheTires) {
  struct Case {
    int choice;
    double wheel, axle;
  } cases[] = {{kDualTire, 13.5, 0}, {kDualTandem, 13.5, 54}, {kSingleTire, 0, 0}, {kSingleTridem, 0, 54}};
  for (const Case& c : cases) {
    LayrixDocData d;
    d.m_EsalLoadMode = 1;
    d.AxleSelection = c.choice;
    d.xSpace[9] = 13.5, d.ySpace[9] = 54;
    CompleteEsalTraffic(d);
    EXPECT_EQ(d.xSpace[9], c.wheel) << c.choice;
    EXPECT_EQ(d.ySpace[9], c.axle) << c.choice;
  }
}

TEST(FinishedTraffic, TheSelectedAxlePointIsResetWhenItDoesNotFitTheAxle) {
  struct Case {
    int loadMode, choice, count;
    bool reset;
  } cases[] = {
      {0, 0, 6, false}, {0, 0, 5, true},  {0, 0, 9, true},  {1, 0, 8, false}, {1, 1, 9, false},
      {1, 1, 5, true},  {1, 3, 6, true},  {1, 4, 7, true},  {1, 4, 6, false}, {1, 5, 9, false},
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    d.m_EsalLoadMode = c.loadMode;
    d.AxleSelection = c.choice;
    d.m_ExtraInt17 = 1, d.m_ExtraInt18 = c.count, d.m_ExtraPair1 = {1, 2};
    CompleteEsalTraffic(d);
    const bool reset = d.m_ExtraInt18 == 6 && d.m_ExtraInt17 == 0 && d.m_ExtraPair1 == DocPoint{353, 103};
    EXPECT_EQ(reset, c.reset) << "cell " << (c.loadMode ? c.choice + 1 : 0) << " n " << c.count;
  }
}

// A point "Finished Traffic" keeps takes its kind on the custom axle
// finished, which may not be its kind on the axle finished before: a Dual
// Tandem's second axle (12, kind 0) is a Dual Tridem's outer axle (4). The
// output evaluates a point as its kind on the axle it runs in any case, so
// storing the kind changes no run.
TEST(FinishedTraffic, AKeptPointTakesItsKindOnTheAxleFinished) {
  struct Case {
    int from, to;  // the custom axles finished (EsalAxleChoice)
    int code, kindBefore, kindAfter;
  } cases[] = {
      {kDualTandem, kDualTridem, 12, 0, 4},
      {kDualTandem, kDualTridem, 13, 1, 5},
      {kDualTridem, kDualTandem, 14, 4, 0},
      {kSingleTandem, kSingleTridem, 12, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at " << c.code);
    LayrixDocData d;
    d.ResearchMode = 1;
    d.UserStruc() = 1;
    d.m_EsalLoadMode = 1;
    d.AxleSelection = c.from;
    d.m_ExtraInt17 = c.kindBefore, d.m_ExtraInt18 = c.code, d.m_ExtraPair1 = {353, 140};
    CompleteEsalTraffic(d);
    ASSERT_EQ(d.m_ExtraInt17, c.kindBefore);
    SetEsalPictureCell(d, c.to + 1);
    const LayrixDocData picked = d;
    CompleteEsalTraffic(d);
    EXPECT_EQ(d.m_ExtraInt18, c.code);
    EXPECT_EQ(d.m_ExtraInt17, c.kindAfter);
    EXPECT_EQ(d.m_ExtraPair1, (DocPoint{353, 140}));
    EXPECT_FALSE(EsalFinishChangesRuns(picked, d));
  }
}

// The list's ESAL axle entry survives a save and an open.
TEST(FinishedTraffic, AFinishedProjectOpensAgain) {
  LayrixDocData d;
  CompleteEsalTraffic(d);
  LayrixDocData back;
  std::string error;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(d), back, error)) << error;
  EXPECT_EQ(back.m_TrafficIntList1[0], 8);
  EXPECT_EQ(back.m_TrafficValueList2[0], d.m_TrafficValueList2[0]);
}


// Picks and edits of a finished custom axle, one after another, as a
// designer makes them: a Dual Tandem finished with wheels 14 in. and axles
// 60 in. apart and the output point between its axles (code 9). Every pick
// on the way writes the design load again, but no axle passed through
// zeroes a spacing or moves the point: what the designer typed is there
// when the Dual Tandem comes back, and the design load is that of the same
// inputs finished afresh.
TEST(EsalEdits, PicksOfAFinishedCustomAxleKeepEveryTypedInput) {
  using Step = void (*)(LayrixDocData&);
  const Step dualTire = [](LayrixDocData& d) { SetEsalPictureCell(d, 1); };
  const Step dualTandem = [](LayrixDocData& d) { SetEsalPictureCell(d, 2); };
  const Step singleTire = [](LayrixDocData& d) { SetEsalPictureCell(d, 4); };
  const Step singleTridem = [](LayrixDocData& d) { SetEsalPictureCell(d, 6); };
  const Step esalLoad = [](LayrixDocData& d) { SetEsalLoadMode(d, 0); };
  const Step customAxle = [](LayrixDocData& d) { SetEsalLoadMode(d, 1); };
  const Step lifetime = [](LayrixDocData& d) { SetLifetimeEsalMillions(d, 2); };
  const Step saveAndOpen = [](LayrixDocData& d) {
    LayrixDocData back;
    std::string error;
    ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(d), back, error)) << error;
    d = back;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"dual tire", {dualTire, dualTandem}},
      {"single tire", {singleTire, dualTandem}},
      {"single tridem", {singleTridem, dualTandem}},
      {"three axles", {dualTire, singleTire, dualTandem}},
      {"standard axle", {esalLoad, customAxle}},
      {"lifetime between picks", {singleTire, lifetime, dualTandem}},
      {"saved between picks", {singleTire, saveAndOpen, dualTandem}},
  };
  auto finished = [] {
    LayrixDocData d = EsalProject(20, 2, false);
    d.m_LifetimeESALs = 1'000'000;
    d.ResearchMode = 1;
    d.m_EsalLoadMode = 1;
    d.AxleSelection = 1;
    d.xSpace[9] = 14;
    d.ySpace[9] = 60;
    d.m_ExtraInt17 = 2, d.m_ExtraInt18 = 9, d.m_ExtraPair1 = {353, 140};
    RecalcEsals(d);
    CompleteEsalTraffic(d);
    return d;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = finished();
    for (Step step : c.steps) step(d);
    LayrixDocData fresh = finished();
    fresh.m_LifetimeESALs = d.m_LifetimeESALs;
    RecalcEsals(fresh);
    CompleteEsalTraffic(fresh);
    EXPECT_EQ(d.xSpace[9], 14);
    EXPECT_EQ(d.ySpace[9], 60);
    EXPECT_EQ(d.m_ExtraInt18, 9);
    EXPECT_EQ(d.m_ExtraInt17, 2);
    EXPECT_EQ(d.m_ExtraPair1, (DocPoint{353, 140}));
    EXPECT_EQ(d.m_TrafficIntList1, fresh.m_TrafficIntList1);
    EXPECT_EQ(d.m_TrafficValueList2, fresh.m_TrafficValueList2);
    EXPECT_EQ(d.m_TrafficValue1, fresh.m_TrafficValue1);
  }
}

// A pick of a finished custom axle brings the stored spacings into the
// ranges of the axle picked: a tandem or tridem picked after an axle that
// was finished without an axle spacing gets 18 in. between its axles and a
// wheel spacing of at most that. The pick, a later edit of the traffic and
// the runs hold the spacings of the same design finished afresh with them:
// its design load list, the spacings the runs read and the damages.
TEST(EsalEdits, APickOfAFinishedCustomAxleHoldsTheWheelSpacingWithinTheAxleSpacing) {
  using Step = void (*)(LayrixDocData&);
  const Step dualTire = [](LayrixDocData& d) { SetEsalPictureCell(d, 1); };
  const Step dualTandem = [](LayrixDocData& d) { SetEsalPictureCell(d, 2); };
  const Step dualTridem = [](LayrixDocData& d) { SetEsalPictureCell(d, 3); };
  const Step period21 = [](LayrixDocData& d) { SetDesignPeriod(d, 21); };
  struct Case {
    const char* name;
    int choice;            // the custom axle finished
    double wheel, axle;    // its spacings as typed, in.
    std::vector<Step> steps;
    int finalChoice;
    double wheelAfter, axleAfter;  // the spacings held from the final pick on
    std::vector<Step> edits;       // the steps that are no picks, for the fresh design
  } cases[] = {
      {"Dual Tire 30 to Dual Tandem", 0, 30, 0, {dualTandem}, 1, 18, 18, {}},
      {"Dual Tire 30 to Dual Tridem", 0, 30, 0, {dualTridem}, 2, 18, 18, {}},
      {"Dual Tire 30 to Dual Tandem, then 21 years", 0, 30, 0, {dualTandem, period21}, 1, 18, 18, {period21}},
      {"Dual Tire 14 to Dual Tandem", 0, 14, 0, {dualTandem}, 1, 14, 18, {}},
      {"Dual Tandem 14 / 60 to Dual Tire and back", 1, 14, 60, {dualTire, dualTandem}, 1, 14, 60, {}},
  };
  const auto finished = [](int choice, double wheel, double axle) {
    LayrixDocData d = fixture::FinishedFirstDesign();
    d.ResearchMode = 1;
    d.UserStruc() = 1;
    d.m_EsalLoadMode = 1;
    d.AxleSelection = choice;
    d.xSpace[9] = wheel;
    d.ySpace[9] = axle;
    RecalcEsals(d);
    CompleteEsalTraffic(d);
    return d;
  };
  struct Run {
    double wheel = 0, axle = 0, fatigue = 0, rut = 0;
    bool operator==(const Run&) const = default;
  };
  const auto run = [](LayrixDocData d) {
    OutputWork w;
    OutputViewData v;
    fixture::Services services;
    EngineRuns runs{services.Get()};
    OutputUpdate update{w, v, runs, nullptr, {&services.messages, {}}};
    EXPECT_TRUE(update.InitialUpdate(d));
    return Run{w.m_dAxleScaleX[9], w.m_dAxleScaleY[9], w.m_dFatigueDamageResult.at(0), w.m_dRutDamageResult.at(0)};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = finished(c.choice, c.wheel, c.axle);
    for (Step step : c.steps) {
      step(d);
      if (d.AxleSelection != c.finalChoice) continue;
      EXPECT_EQ(d.xSpace[9], c.wheelAfter);
      EXPECT_EQ(d.ySpace[9], c.axleAfter);
    }
    LayrixDocData fresh = finished(c.finalChoice, c.wheelAfter, c.axleAfter);
    for (Step edit : c.edits) edit(fresh);
    CompleteEsalTraffic(fresh);
    EXPECT_EQ(d.m_TrafficIntList1, fresh.m_TrafficIntList1);
    EXPECT_EQ(d.m_TrafficValueList2, fresh.m_TrafficValueList2);
    const Run picked = run(d), wanted = run(fresh);
    EXPECT_EQ(picked.wheel, c.wheelAfter);
    EXPECT_EQ(picked.axle, c.axleAfter);
    EXPECT_EQ(picked, wanted) << picked.fatigue << " / " << picked.rut << " against " << wanted.fatigue << " / "
                              << wanted.rut;
  }
}

}  // namespace
