// The load-spectrum module as a whole: the view's refresh and "Finished
// Traffic" with its checks in their order.

#include "inputs/SpectrumTraffic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDual = 0, kSteer = 3, kSingle = 4, kUser = 7;

// An Advanced, all-year project whose design load list and completion are
// left over from an earlier, finished spectrum.
LayrixDocData AdvancedProject() {
  LayrixDocData d;
  d.LoadSpectrum = 1;
  d.SpecMode = 2;  // all-year, no axle checked, no counts
  d.m_TrafficDone = 1;
  d.m_TrafficIntList1 = {8, 0, 0};
  d.m_TrafficIntList2 = {0, 9, 4};
  return d;
}

TEST(FinishedTraffic, DefaultSpectrumCompletesTheModule) {
  LayrixDocData d;
  d.LoadSpectrum = 1;
  d.SpecMode = 0;
  d.SpecTrafficType = 3;
  const FinishTrafficResult r = FinishLoadSpectrumTraffic(d, 3.0);
  ASSERT_EQ(r.outcome, FinishTrafficOutcome::Finished);
  EXPECT_EQ(d.m_TrafficDone, 1);
  // The design load list holds every loaded level; their shares make the year.
  const int n = d.m_TrafficIntList1.GetSize();
  EXPECT_GT(n, 20);
  double shares = 0;
  for (int i = 1; i < n; ++i) shares += d.m_TrafficValueList1[i];
  EXPECT_NEAR(shares, 1, 1e-12);
  // The total axles, the first-year axles and (ESAL load mode) the ESALs.
  double total = 0;
  for (int t = 0; t < 4; ++t)
    for (int c : d.nLoadRange[t]) total += c;
  EXPECT_EQ(d.m_TrafficValue1, total);
  EXPECT_DOUBLE_EQ(d.m_TrafficValue3, total / GrowthFactor(20, 1, false));
  EXPECT_GT(d.ESAL, 0);
  EXPECT_EQ(d.m_LifetimeESALs, d.ESAL);
  EXPECT_EQ(d.FirstYearESAL, 0);
}

TEST(FinishedTraffic, WithoutAnAxleTypeStopsWithoutCompleting) {
  struct Case {
    const char* name;
    void (*set)(LayrixDocData&);
  } cases[] = {
      {"nothing checked", [](LayrixDocData&) {}},
      {"only User Defined axles",
       [](LayrixDocData& d) {
         d.bAxle[kUser] = 1;
         d.nLoadRange[kUser][10] = 100;
       }},
      {"axles only in a season not shown",
       [](LayrixDocData& d) {
         d.SeasonalSpectra() = 1;
         d.m_SelectedSeason() = 1;
         d.m_SpectrumInt1[4][kDual] = 1;
         d.nSeasRange[4][kDual][10] = 100;
       }},
  };
  for (const Case& c : cases) {
    LayrixDocData d = AdvancedProject();
    c.set(d);
    const FinishTrafficResult r = FinishLoadSpectrumTraffic(d, 3.0);
    EXPECT_EQ(r.outcome, FinishTrafficOutcome::NoAxleTypes) << c.name;
    EXPECT_EQ(r.message, "At least one axle type must be checked.") << c.name;
    // Not marked done with the old design load list.
    EXPECT_EQ(d.m_TrafficDone, 0) << c.name;
    EXPECT_EQ(d.m_TrafficIntList1.GetSize(), 3) << c.name;
  }
}

TEST(FinishedTraffic, WithoutAxlesStops) {
  LayrixDocData d = AdvancedProject();
  d.bAxle[kDual] = 1;
  const FinishTrafficResult r = FinishLoadSpectrumTraffic(d, 3.0);
  EXPECT_EQ(r.outcome, FinishTrafficOutcome::NoAxles);
  EXPECT_EQ(r.message, "Total axles must be greater than 0.");
  EXPECT_EQ(d.m_TrafficDone, 0);
  EXPECT_EQ(d.m_TrafficIntList1.GetSize(), 1);  // the list is built before the count
}

TEST(FinishedTraffic, ConvertsWimCountsFirst) {
  LayrixDocData d = AdvancedProject();
  d.WIM2Spec() = 1;
  d.bAxle[kDual] = 1;
  d.nWIMRange[5][kDual][8] = 7;
  d.WIMdays[5] = 0;
  FinishTrafficResult r = FinishLoadSpectrumTraffic(d, 3.0);
  EXPECT_EQ(r.outcome, FinishTrafficOutcome::NoWimDuration);
  EXPECT_EQ(r.message, "Duration information must be entered before traffic can be calculated.");
  EXPECT_EQ(d.m_TrafficDone, 0);

  d.WIMdays[5] = 7;
  d.GrowthRatePct = 0;
  r = FinishLoadSpectrumTraffic(d, 3.0);
  ASSERT_EQ(r.outcome, FinishTrafficOutcome::Finished);
  EXPECT_EQ(d.nLoadRange[kDual][8], 7300);  // 7 x 20 x 365 / 7
  EXPECT_EQ(d.ESAL, 7300);                  // 18-kip single axles
  EXPECT_EQ(d.m_TrafficValue1, 7300);
}

TEST(FinishedTraffic, KeepsTheEsalsWhenTheyCannotBeComputedOrAreNotUsed) {
  LayrixDocData d = AdvancedProject();
  d.bAxle[kSteer] = d.bAxle[kSingle] = 1;
  d.nLoadRange[kSteer][8] = 10;
  d.nLoadRange[kSingle][8] = 10;
  d.ESAL = d.m_LifetimeESALs = 123;
  ASSERT_EQ(FinishLoadSpectrumTraffic(d, 3.0).outcome, FinishTrafficOutcome::Finished);
  EXPECT_EQ(d.ESAL, 123);  // single-tire axles have no equivalency factor
  EXPECT_EQ(d.m_TrafficValue1, 20);

  d.bAxle[kSingle] = 0;
  d.m_EsalLoadMode = 1;  // a custom axle: the ESAL view's own load
  ASSERT_EQ(FinishLoadSpectrumTraffic(d, 3.0).outcome, FinishTrafficOutcome::Finished);
  EXPECT_EQ(d.ESAL, 123);
  EXPECT_EQ(d.m_TrafficDone, 1);
  d.m_EsalLoadMode = 0;
  ASSERT_EQ(FinishLoadSpectrumTraffic(d, 3.0).outcome, FinishTrafficOutcome::Finished);
  EXPECT_EQ(d.ESAL, 10);
}

TEST(FinishedTraffic, ListsNoOverlappingLoads) {
  LayrixDocData d = AdvancedProject();
  d.bAxle[kDual] = 1;
  d.nLoadRange[kDual][8] = 10;
  d.nLoadRange[kDual][40] = 10;  // 82 kips on dual tires 13.5 in. apart
  const FinishTrafficResult r = FinishLoadSpectrumTraffic(d, 3.0);
  ASSERT_EQ(r.outcome, FinishTrafficOutcome::Finished);
  EXPECT_TRUE(r.overlap.Changed());
  EXPECT_EQ(d.m_TrafficIntList1.GetSize(), 2);
  EXPECT_EQ(d.m_TrafficValue1, 10);
}

TEST(SpectrumRefresh, NormalisesTheLevelAndDerivesTheShownValues) {
  LayrixDocData d;
  d.LoadSpectrum = 1;
  d.SpecMode = 7;  // from a file
  d.SeasonalSpectra() = 1;
  d.WIM2Spec() = 1;
  d.SpecTrafficType = 5;
  d.BitDesignLife = 0;
  SpectrumRefreshRequest request;
  request.rebuildDefaultSpectrum = true;
  request.advancedPageReady = true;
  const SpectrumRefresh r = RefreshLoadSpectrum(d, request);
  EXPECT_EQ(d.SpecMode, 1);
  EXPECT_EQ(d.SeasonalSpectra(), 0);
  EXPECT_EQ(d.WIM2Spec(), 0);
  EXPECT_EQ(d.SpecTrafficType, 3);
  EXPECT_EQ(d.m_SelectedSeason(), 5);
  EXPECT_DOUBLE_EQ(r.autosPct, 91.3);  // the project's Druvo percentages
  // No design life: no lifetime traffic, an empty default spectrum and no
  // infinite first-year axles.
  EXPECT_EQ(r.growth.growthFactor, 0);
  EXPECT_EQ(d.m_TrafficValue3, 0);
  EXPECT_EQ(d.nLoadRange[kDual][5], 0);
  EXPECT_TRUE(std::isfinite(d.m_TrafficValue3));

  // TRTABLE works at the Basic level; the Basic mix is in Druvo types.
  d.TRTABLE = 1;
  d.FHWAVehicles = 1;
  RefreshLoadSpectrum(d, request);
  EXPECT_EQ(d.SpecMode, 0);
  EXPECT_EQ(d.FHWAVehicles, 1);
  d.TRTABLE = 0;
  RefreshLoadSpectrum(d, request);
  EXPECT_EQ(d.FHWAVehicles, 0);
}

TEST(SpectrumRefresh, ReportsCountsTheOverlapRuleZeroed) {
  LayrixDocData d = AdvancedProject();
  d.bAxle[kDual] = 1;
  d.nLoadRange[kDual][35] = 3;
  SpectrumRefreshRequest request;
  EXPECT_FALSE(RefreshLoadSpectrum(d, request).overlap.Changed());  // no Advanced page yet
  EXPECT_EQ(d.nLoadRange[kDual][35], 3);
  request.advancedPageReady = true;
  EXPECT_TRUE(RefreshLoadSpectrum(d, request).overlap.Changed());
  EXPECT_EQ(d.nLoadRange[kDual][35], 0);
  EXPECT_FALSE(RefreshLoadSpectrum(d, request).overlap.Changed());
}

// Dual Tire counts at levels 4-26 in all five seasons, at a pressure that
// overlaps from level 22 on (80 psi: n = 22): the refresh that finds them,
// whichever season it shows, leaves the project as every later refresh
// leaves it, whichever season that shows: a season button zeroes nothing and
// moves no tally, total or ESAL.
TEST(SpectrumRefresh, LeavesOneProjectWhicheverSeasonIsShown) {
  LayrixDocData base = AdvancedProject();
  base.SeasonalSpectra() = 1;
  base.Pressure[kDual] = 80;
  for (int s = 0; s < 5; ++s) {
    base.m_SpectrumInt1[s][kDual] = 1;
    for (int l = 4; l <= 26; ++l) base.nSeasRange[s][kDual][l] = 100 * (s + 1) + l;
  }
  SpectrumRefreshRequest request;
  request.advancedPageReady = true;
  request.structuralNumber = 3;
  LayrixDocData first;
  int firstEsals = 0;
  for (int shown = 0; shown <= 5; ++shown) {
    SCOPED_TRACE(testing::Message() << "season shown " << shown);
    LayrixDocData d = base;
    d.m_SelectedSeason() = shown;
    const SpectrumRefresh r = RefreshLoadSpectrum(d, request);
    EXPECT_EQ(r.overlap.zeroedCounts, 25);
    EXPECT_EQ(r.tally.entries, 90);
    EXPECT_EQ(d.nSeasRange[5][kDual][21], 5 * 21 + 1500);
    EXPECT_EQ(d.nSeasRange[5][kDual][22], 0);
    for (int next = 0; next <= 5; ++next) {
      LayrixDocData again = d;
      again.m_SelectedSeason() = next;
      const SpectrumRefresh later = RefreshLoadSpectrum(again, request);
      EXPECT_FALSE(later.overlap.Changed()) << next;
      EXPECT_EQ(later.esals, r.esals) << next;
      again.m_SelectedSeason() = shown;
      EXPECT_TRUE(again == d) << next;
    }
    d.m_SelectedSeason() = 0;
    if (shown == 0) {
      first = d;
      firstEsals = r.esals;
    }
    EXPECT_TRUE(d == first);
    EXPECT_EQ(r.esals, firstEsals);
  }
}

// A finished default spectrum whose first-year traffic is then doubled: the
// refresh that rebuilds the spectrum leaves the tallies and first-year axles
// of the spectrum it built, as the plain refresh after it leaves them.
TEST(SpectrumRefresh, ThatRebuildsTheDefaultSpectrumLeavesWhatTheNextRefreshLeaves) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level == 0 ? "Basic" : "Intermediate");
    LayrixDocData d;
    d.LoadSpectrum = 1;
    d.SpecMode = level;
    d.SpecTrafficType = 1;
    ASSERT_EQ(FinishLoadSpectrumTraffic(d, 3.0).outcome, FinishTrafficOutcome::Finished);
    const double firstYearAxles = d.m_TrafficValue3;
    d.AADT *= 2;
    SpectrumRefreshRequest request;
    request.rebuildDefaultSpectrum = true;
    request.advancedPageReady = true;
    request.structuralNumber = 3;
    RefreshLoadSpectrum(d, request);
    EXPECT_NEAR(d.m_TrafficValue3, 2 * firstYearAxles, 0.01 * firstYearAxles);
    LayrixDocData again = d;
    RefreshLoadSpectrum(again, SpectrumRefreshRequest{.advancedPageReady = true, .structuralNumber = 3});
    EXPECT_EQ(d.m_TrafficValue3, again.m_TrafficValue3);
    EXPECT_TRUE(d == again);
  }
}

// ---- A finished traffic kept in step after a refresh

// A finished all-year Advanced spectrum: Dual Tire axles at 18 and 20 kips.
LayrixDocData FinishedAdvancedProject() {
  LayrixDocData d = AdvancedProject();
  d.bAxle[kDual] = 1;
  d.nLoadRange[kDual][8] = 7300;
  d.nLoadRange[kDual][9] = 700;
  EXPECT_EQ(FinishLoadSpectrumTraffic(d, 3.0).outcome, FinishTrafficOutcome::Finished);
  return d;
}

// The view's refresh, then what it keeps of the finish.
FinishedSpectrumStep RefreshAndKeep(LayrixDocData& d, double structuralNumber) {
  RefreshLoadSpectrum(d, SpectrumRefreshRequest{.advancedPageReady = true, .structuralNumber = structuralNumber});
  return KeepFinishedSpectrumInStep(d, structuralNumber);
}

// After each edit of a finished spectrum the refresh leaves the project that
// "Finished Traffic" leaves, to the last member: the design load list, the
// total axles, the first-year axles and the ESALs.
TEST(FinishedSpectrumKept, AnEditLeavesWhatFinishedTrafficLeaves) {
  struct Case {
    const char* name;
    void (*edit)(LayrixDocData&);
    double structuralNumber;
  } cases[] = {
      {"a count typed", [](LayrixDocData& d) { d.nLoadRange[kDual][8] = 9000; }, 3.0},
      {"a type checked with counts",
       [](LayrixDocData& d) {
         d.bAxle[kSteer] = 1;
         d.nLoadRange[kSteer][4] = 500;
       },
       3.0},
      {"the design life", [](LayrixDocData& d) { d.BitDesignLife = 30; }, 3.0},
      {"a tire pressure", [](LayrixDocData& d) { d.Pressure[kDual] = 90; }, 3.0},
      {"a thicker structure", [](LayrixDocData&) {}, 4.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = FinishedAdvancedProject();
    c.edit(d);
    LayrixDocData finished = d;
    ASSERT_EQ(FinishLoadSpectrumTraffic(finished, c.structuralNumber).outcome, FinishTrafficOutcome::Finished);
    EXPECT_EQ(RefreshAndKeep(d, c.structuralNumber), FinishedSpectrumStep::InStep);
    EXPECT_TRUE(d == finished) << "T " << d.m_TrafficValue1 << " against " << finished.m_TrafficValue1;
  }
}

// Nothing to keep: a traffic not finished, or an ESAL traffic, keeps its
// list and totals whatever its spectrum holds.
TEST(FinishedSpectrumKept, AnUnfinishedTrafficIsLeftToItsFinish) {
  for (bool esalTraffic : {false, true}) {
    LayrixDocData d = FinishedAdvancedProject();
    if (esalTraffic) d.LoadSpectrum = 0;
    else d.m_TrafficDone = 0;
    d.nLoadRange[kDual][8] = 9000;
    const LayrixDocData before = d;
    EXPECT_EQ(KeepFinishedSpectrumInStep(d, 3.0), FinishedSpectrumStep::NotFinished);
    EXPECT_TRUE(d == before);
  }
}

void UseWim(LayrixDocData& d) {
  d.WIM2Spec() = 1;
  d.GrowthRatePct = 0;
  d.nWIMRange[5][kDual][8] = 7;
  d.WIMdays[5] = 7;
}

void UseSeasons(LayrixDocData& d) {
  d.SeasonalSpectra() = 1;
  for (int s = 0; s < 5; ++s) {
    d.bSeason[s] = 1;
    d.userDur[s] = 0.2;
    d.m_SpectrumInt1[s][kDual] = 1;
    d.nSeasRange[s][kDual][8] = 100;
  }
}

void UseSeasonsButSeason2(LayrixDocData& d) {
  UseSeasons(d);
  d.m_SpectrumInt1[2][kDual] = 0;
}

// Where no list can be built from what the runs read, none is written and
// the traffic waits for "Finished Traffic" again; the seasons a designer
// only browses decide nothing.
TEST(FinishedSpectrumKept, WithoutAListFromWhatTheRunsReadTheTrafficIsUnfinished) {
  struct Case {
    const char* name;
    void (*finished)(LayrixDocData&);  // before the finish
    void (*edit)(LayrixDocData&);      // after it
    FinishedSpectrumStep step;
  } cases[] = {
      {"every type unchecked", nullptr, [](LayrixDocData& d) { d.bAxle[kDual] = 0; },
       FinishedSpectrumStep::Cleared},
      {"only User Defined axles checked", nullptr,
       [](LayrixDocData& d) {
         d.bAxle[kDual] = 0;
         d.bAxle[kUser] = 1;
         d.nLoadRange[kUser][8] = 10;
       },
       FinishedSpectrumStep::Cleared},
      {"no axles", nullptr,
       [](LayrixDocData& d) { d.nLoadRange[kDual][8] = d.nLoadRange[kDual][9] = 0; },
       FinishedSpectrumStep::Cleared},
      {"every season unchecked", UseSeasons,
       [](LayrixDocData& d) {
         for (int s = 0; s < 5; ++s) d.m_SpectrumInt1[s][kDual] = 0;
       },
       FinishedSpectrumStep::Cleared},
      {"a season without a type shown, the others loaded", UseSeasonsButSeason2,
       [](LayrixDocData& d) { d.m_SelectedSeason() = 2; }, FinishedSpectrumStep::InStep},
      {"a WIM count changed", UseWim, [](LayrixDocData& d) { d.nWIMRange[5][kDual][8] = 8; },
       FinishedSpectrumStep::Cleared},
      {"the WIM duration gone", UseWim, [](LayrixDocData& d) { d.WIMdays[5] = 0; }, FinishedSpectrumStep::Cleared},
      {"a WIM design refreshed", UseWim, [](LayrixDocData&) {}, FinishedSpectrumStep::InStep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = AdvancedProject();
    d.bAxle[kDual] = 1;
    d.nLoadRange[kDual][8] = 7300;
    d.nLoadRange[kDual][9] = 700;
    if (c.finished) c.finished(d);
    ASSERT_EQ(FinishLoadSpectrumTraffic(d, 3.0).outcome, FinishTrafficOutcome::Finished);
    const LayrixDocData finished = d;
    c.edit(d);
    const LayrixDocData edited = d;
    EXPECT_EQ(RefreshAndKeep(d, 3.0), c.step);
    EXPECT_EQ(d.m_TrafficDone, c.step == FinishedSpectrumStep::InStep ? 1 : 0);
    // The list and the design traffic the runs read are the finish's.
    EXPECT_TRUE(d.m_TrafficIntList1 == finished.m_TrafficIntList1);
    EXPECT_TRUE(d.m_TrafficValueList1 == finished.m_TrafficValueList1);
    EXPECT_EQ(d.m_TrafficValue1, finished.m_TrafficValue1);
    EXPECT_TRUE(std::equal(&d.nLoadRange[0][0], &d.nLoadRange[0][0] + 8 * 45, &edited.nLoadRange[0][0]))
        << "the WIM counts are not converted into the spectrum";
  }
}

}  // namespace
