// Load-spectrum arithmetic: growth, tallies, season totals, ESALs, WIM
// conversion and the design load list.

#include "inputs/LoadSpectrum.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FormulasTraffic.h"

namespace {

constexpr int kDual = 0, kTandem = 1, kTridem = 2, kSteer = 3, kSingle = 4, kUser = 7;

// A new project's spectrum: all-year, no axle checked, no counts.
LayrixDocData EmptyAllYear() { return LayrixDocData{}; }

LayrixDocData EmptySeasonal() {
  LayrixDocData d = EmptyAllYear();
  d.SeasonalSpectra() = 1;
  return d;
}

TEST(SpectrumGrowth, GivesLifetimeTrafficAndNoInfiniteFirstYear) {
  LayrixDocData d;
  d.BitDesignLife = 20;
  d.GrowthRatePct = 0;
  d.AADT = 1000;
  EXPECT_DOUBLE_EQ(SpectrumGrowthOf(d).lifetimeTraffic, 7.3e6);
  d.AADT = -10;  // no traffic rather than a negative one
  EXPECT_EQ(SpectrumGrowthOf(d).lifetimeTraffic, 0);
  d.BitDesignLife = 0;
  EXPECT_EQ(SpectrumGrowthOf(d).growthFactor, 0);
  // A design life of 0 gave total / 0 = infinity, which reached the file.
  EXPECT_EQ(FirstYearAxles(5000, 0), 0);
  EXPECT_DOUBLE_EQ(FirstYearAxles(5000, 20), 250);
}

TEST(TallySpectrum, AllYearCountsTheCheckedTypes) {
  LayrixDocData d = EmptyAllYear();
  d.bAxle[kDual] = d.bAxle[kSteer] = d.bAxle[kSingle] = d.bAxle[kUser] = 1;
  d.nLoadRange[kDual][8] = 100;   // 18 kips
  d.nLoadRange[kDual][3] = 50;
  d.nLoadRange[kSteer][4] = 30;
  d.nLoadRange[kSingle][10] = 5;  // 22 kips: the heaviest single tire
  d.nLoadRange[kTandem][20] = 77; // not checked
  d.nLoadRange[kUser][5] = 40;    // no wheels: no part in the tallies
  d.nLoadRange[kDual][30] = -4;   // not a load
  d.Pressure[kSingle] = 110;
  d.xSpace[kDual] = 14;
  const SpectrumTally t = TallySpectrum(d);
  EXPECT_EQ(t.entries, 4);
  EXPECT_EQ(t.totalAxles, 185);
  EXPECT_THAT(t.loadedLevels[0], testing::ElementsAre(2, 0, 0, 1, 1, 0, 0, 0));
  EXPECT_THAT(t.loadedLevels[4], testing::ElementsAre(2, 0, 0, 1, 1, 0, 0, 0));
  EXPECT_THAT(t.seasonEntries, testing::Each(0));

  StoreSpectrumTally(d, t);
  EXPECT_EQ(d.m_MohrWt1, 22000);
  EXPECT_EQ(d.m_MohrP1, 110);
  EXPECT_EQ(d.m_MohrWt2, 18000);
  EXPECT_EQ(d.m_MohrP2, 100);
  EXPECT_EQ(d.m_MohrX2, 14);
  const double mohr[8] = {18000, 0, 0, 10000, 22000, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.MohrWt[i], mohr[i]) << i;
  EXPECT_THAT(d.nLoads, testing::Each(0));
}

TEST(TallySpectrum, SeasonalCountsTheSeasonsThatTakePart) {
  LayrixDocData d = EmptySeasonal();
  const int taking[5] = {1, 1, 0, 1, 1};
  std::copy(taking, taking + 5, d.bSeason);
  d.m_SpectrumInt1[0][kDual] = 1;
  d.nSeasRange[0][kDual][5] = 10;
  d.m_SpectrumInt1[2][kDual] = 1;  // Early Spring does not take part
  d.nSeasRange[2][kDual][5] = 99;
  d.m_SpectrumInt1[4][kSteer] = 1;
  for (int l : {1, 3, 5, 7}) d.nSeasRange[4][kSteer][l] = 20;
  d.nSeasRange[3][kTridem][9] = 8;  // not checked in Late Spring
  const SpectrumTally t = TallySpectrum(d);
  EXPECT_EQ(t.entries, 5);
  EXPECT_EQ(t.totalAxles, 90);
  EXPECT_THAT(t.seasonTotals, testing::ElementsAre(10, 0, 0, 0, 80));
  EXPECT_THAT(t.seasonEntries, testing::ElementsAre(1, 0, 0, 0, 4));

  StoreSpectrumTally(d, t);
  // Four loaded levels mark a type for the strain estimation; three do not.
  for (int s = 0; s < 5; ++s)
    for (int type = 0; type < 7; ++type)
      EXPECT_EQ(d.SpecEstHas3Loads[s][type], s == 4 && type == kSteer) << s << " " << type;
  EXPECT_THAT(d.nLoads, testing::ElementsAre(1, 0, 0, 0, 4, 0));
  EXPECT_EQ(d.m_MohrWt1, 16000);
}

TEST(SpectrumTotals, SumsTheSeasonsAndShowsTheSelectedFlags) {
  LayrixDocData d = EmptySeasonal();
  d.bSeason[1] = 0;
  d.m_SpectrumInt1[0][kTandem] = 1;
  d.m_SpectrumInt1[1][kTandem] = 1;  // Winter does not take part
  d.m_SpectrumInt1[3][kTandem] = 1;
  d.nSeasRange[0][kTandem][12] = 5;
  d.nSeasRange[1][kTandem][12] = 100;
  d.nSeasRange[3][kTandem][12] = 7;
  d.nSeasRange[4][kTandem][12] = 1000;  // not checked in Summer
  d.m_SelectedSeason() = 3;
  const SpectrumFlags f = SpectrumTotals(d);
  EXPECT_EQ(d.nSeasRange[5][kTandem][12], 12);
  EXPECT_THAT(d.m_SpectrumInt1[5], testing::ElementsAre(0, 1, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(f.shown, testing::ElementsAre(0, 1, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(f.canCalcEsal);

  // With WIM data the WIM counts and days are summed instead.
  d.WIM2Spec() = 1;
  d.nWIMRange[0][kTandem][12] = 3;
  d.nWIMRange[3][kTandem][12] = 4;
  const double days[5] = {7, 1, 2, 3.5, 0};
  std::copy(days, days + 5, d.WIMdays);
  SpectrumTotals(d);
  EXPECT_EQ(d.nWIMRange[5][kTandem][12], 7);
  EXPECT_EQ(d.WIMdays[5], 13.5);
  EXPECT_EQ(d.nSeasRange[5][kTandem][12], 12);

  // A selected season out of range shows All Seasons.
  d.m_SelectedSeason() = 9;
  EXPECT_THAT(SpectrumTotals(d).shown, testing::ElementsAre(0, 1, 0, 0, 0, 0, 0, 0));
}

TEST(SpectrumTotals, NoEsalsWhenSingleTireAxlesAreLoaded) {
  LayrixDocData d = EmptyAllYear();
  d.bAxle[kDual] = 1;
  d.nLoadRange[kDual][8] = 10;
  d.nLoadRange[kSingle][8] = 10;
  EXPECT_TRUE(SpectrumTotals(d).canCalcEsal);  // unchecked
  d.bAxle[kSingle] = 1;
  EXPECT_FALSE(SpectrumTotals(d).canCalcEsal);

  // Seasonal: any season that takes part, not the Summer flags alone.
  LayrixDocData s = EmptySeasonal();
  s.m_SpectrumInt1[0][kSingle] = 1;  // Fall
  s.nSeasRange[0][kSingle][4] = 2;
  EXPECT_FALSE(SpectrumTotals(s).canCalcEsal);
  s.bSeason[0] = 0;
  EXPECT_TRUE(SpectrumTotals(s).canCalcEsal);
}

TEST(SpectrumEsals, CountTheDualAndSteerAxlesByTheirFactors) {
  LayrixDocData d = EmptyAllYear();
  d.m_Pt = 2.5;
  d.bAxle[kDual] = d.bAxle[kSteer] = d.bAxle[kTandem] = d.bAxle[kSingle] = 1;
  // An 18-kip axle is one ESAL whatever the structure: Dual Tire and Steer
  // both count as single axles.
  d.nLoadRange[kDual][8] = 50;
  d.nLoadRange[kSteer][8] = 100;
  d.nLoadRange[kSingle][8] = 1000;  // adds nothing
  EXPECT_EQ(ComputeSpectrumEsals(d, 3.2), 150);
  d.nLoadRange[kTandem][16] = 40;  // 34 kips as a tandem
  const double tandem = 40 * LoadEquivalencyFactor(2, 3.2, 2.5, 34);
  EXPECT_EQ(ComputeSpectrumEsals(d, 3.2), static_cast<int>(std::floor(150 + tandem + 0.5)));
  EXPECT_GT(tandem, 40);  // heavier than one 18-kip single each, lighter than twice
  EXPECT_LT(tandem, 80);

  // Seasonal: the All Seasons row.
  d.SeasonalSpectra() = 1;
  EXPECT_EQ(ComputeSpectrumEsals(d, 3.2), 0);
  d.m_SpectrumInt1[5][kSteer] = 1;
  d.nSeasRange[5][kSteer][8] = 7;
  EXPECT_EQ(ComputeSpectrumEsals(d, 3.2), 7);
}

TEST(WimConversion, ScalesCountsToTheDesignLife) {
  LayrixDocData d = EmptyAllYear();
  d.BitDesignLife = 20;
  d.GrowthRatePct = 0;  // G = 20
  d.WIMdays[5] = 7;
  d.nWIMRange[5][kDual][0] = 1;   // 1 x 20 x 365 / 7 = 1042.86
  d.nWIMRange[5][kDual][1] = 7;   // 7300
  d.nWIMRange[5][kUser][2] = 3;   // 3128.57
  WimConversion w = ConvertWimToSpectrum(d);
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(w.allYear[kDual][0], 1043);
  EXPECT_EQ(w.allYear[kDual][1], 7300);
  EXPECT_EQ(w.allYear[kUser][2], 3129);
  // 8 days: 1 x 20 x 365 / 8 = 912.5, rounded half up.
  d.WIMdays[5] = 8;
  EXPECT_EQ(ConvertWimToSpectrum(d).allYear[kDual][0], 913);

  StoreWimConversion(d, ConvertWimToSpectrum(d));
  EXPECT_EQ(d.nLoadRange[kDual][1], 6388);  // 7 x 912.5 = 6387.5

  // No duration: the counts cannot be converted, and nothing is stored.
  d.WIMdays[5] = 0;
  w = ConvertWimToSpectrum(d);
  EXPECT_FALSE(w.ok);
  EXPECT_EQ(w.message, "Duration information must be entered before traffic can be calculated.");
  StoreWimConversion(d, w);
  EXPECT_EQ(d.nLoadRange[kDual][1], 6388);
}

TEST(WimConversion, SeasonalUsesEachSeasonsShareAndDays) {
  LayrixDocData d = EmptySeasonal();
  d.BitDesignLife = 10;
  d.GrowthRatePct = 0;  // G = 10
  d.UserClimateData = 1;
  d.userDur[0] = 0.25;
  d.userDur[2] = 0.1;
  d.WIMdays[0] = 5;
  d.nWIMRange[0][kSteer][4] = 2;  // 2 x 0.25 x 10 x 365 / 5 = 365
  d.nWIMRange[0][kDual][4] = 1;   // 182.5 -> 183
  d.bSeason[2] = 0;               // Early Spring takes no part and has no days:
  d.nWIMRange[2][kSteer][4] = 50; // it converts to 0 rather than failing
  const WimConversion w = ConvertWimToSpectrum(d);
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(w.seasons[0][kSteer][4], 365);
  EXPECT_EQ(w.seasons[0][kDual][4], 183);
  EXPECT_EQ(w.seasons[2][kSteer][4], 0);
  EXPECT_EQ(w.seasons[5][kSteer][4], 365);
  StoreWimConversion(d, w);
  EXPECT_EQ(d.nSeasRange[0][kSteer][4], 365);
  EXPECT_EQ(d.nSeasRange[5][kDual][4], 183);

  d.bSeason[2] = 1;  // now it takes part: its counts need a duration
  EXPECT_FALSE(ConvertWimToSpectrum(d).ok);
}

TEST(DesignLoadList, WithoutLoadsHoldsTheReferenceLoad) {
  LayrixDocData d = EmptyAllYear();
  d.m_ExtraInt19 = 4;  // the output's selected load
  const DesignLoadList list = BuildDesignLoadList(d);
  EXPECT_EQ(list.tally.entries, 0);
  ASSERT_EQ(d.m_TrafficValueList2.GetSize(), 1);
  // The dual wheel of an 18-kip axle at the reference pressure, 80 psi by
  // default: sqrt(4500 / (80 x 3.141592654)).
  EXPECT_NEAR(d.m_TrafficValueList2[0], 4.2314, 5e-5);
  d.Pressure[8] = 100;
  BuildDesignLoadList(d);
  EXPECT_NEAR(d.m_TrafficValueList2[0], 3.7847, 5e-5);
  EXPECT_EQ(d.m_ExtraInt19, 0);  // the list changed length
  for (auto* list : {&d.m_TrafficIntList1, &d.m_TrafficIntList2, &d.m_SpectrumIntList1})
    EXPECT_EQ(list->GetSize(), 1);
  EXPECT_EQ(d.m_TrafficValueList1.GetSize(), 1);
  // A pressure of 0 from a file gives no radius rather than infinity.
  d.Pressure[8] = 0;
  BuildDesignLoadList(d);
  EXPECT_EQ(d.m_TrafficValueList2[0], 0);
}

TEST(DesignLoadList, AllYearListsEachLoadedCellWithItsShare) {
  LayrixDocData d = EmptyAllYear();
  d.bAxle[kDual] = d.bAxle[kTridem] = d.bAxle[kUser] = 1;
  d.nLoadRange[kDual][3] = 30;
  d.nLoadRange[kTridem][7] = 10;
  d.nLoadRange[kUser][2] = 500;  // 0 wheels per side: left out
  BuildDesignLoadList(d);
  ASSERT_EQ(d.m_TrafficIntList1.GetSize(), 3);
  EXPECT_EQ(d.m_TrafficIntList1[1], kDual);
  EXPECT_EQ(d.m_TrafficIntList2[1], 4);
  EXPECT_EQ(d.m_SpectrumIntList1[1], 5);
  EXPECT_DOUBLE_EQ(d.m_TrafficValueList1[1], 0.75);
  EXPECT_EQ(d.m_TrafficIntList1[2], kTridem);
  EXPECT_EQ(d.m_TrafficIntList2[2], 8);
  EXPECT_DOUBLE_EQ(d.m_TrafficValueList1[1] + d.m_TrafficValueList1[2], 1);
  // Dual Tire level 3: 8000 lb on 4 wheels, 2000 lb at 100 psi; Dual Tridem
  // level 7: 16000 lb on 12 wheels (python3: sqrt(W / (100 x 3.141592654))).
  EXPECT_NEAR(d.m_TrafficValueList2[1], 2.523133, 1e-6);
  EXPECT_NEAR(d.m_TrafficValueList2[2], 2.060129, 1e-6);
  for (int i = 0; i < d.m_TrafficValueList2.GetSize(); ++i) EXPECT_TRUE(std::isfinite(d.m_TrafficValueList2[i]));
}

TEST(DesignLoadList, SeasonalSharesAreOfTheirSeason) {
  LayrixDocData d = EmptySeasonal();
  d.m_SpectrumInt1[1][kSteer] = 1;
  d.nSeasRange[1][kSteer][2] = 1;
  d.nSeasRange[1][kSteer][4] = 3;
  d.m_SpectrumInt1[4][kDual] = 1;
  d.nSeasRange[4][kDual][9] = 8;
  d.m_SpectrumInt1[3][kSingle] = 1;
  d.bSeason[3] = 0;
  d.nSeasRange[3][kSingle][9] = 8;  // Late Spring takes no part
  BuildDesignLoadList(d);
  ASSERT_EQ(d.m_TrafficIntList1.GetSize(), 4);
  EXPECT_THAT((std::vector<int>{d.m_SpectrumIntList1[1], d.m_SpectrumIntList1[2], d.m_SpectrumIntList1[3]}),
              testing::ElementsAre(1, 1, 4));
  EXPECT_DOUBLE_EQ(d.m_TrafficValueList1[1], 0.25);
  EXPECT_DOUBLE_EQ(d.m_TrafficValueList1[2], 0.75);
  EXPECT_DOUBLE_EQ(d.m_TrafficValueList1[3], 1);
  EXPECT_THAT(d.nLoads, testing::ElementsAre(0, 2, 0, 0, 1, 0));
}

TEST(DesignLoadList, DerivesTheStrainEstimationLoads) {
  LayrixDocData d = EmptyAllYear();
  d.Pressure[kTridem] = 80;
  d.m_ModelInt1[kTridem][2] = 26;
  BuildDesignLoadList(d);
  // (level + 1) x 2000 / (2 x wheels per side): Dual Tire level 3 on 2
  // wheels a side; Steer level 1 on one; Dual Tridem level 26 on 6 (4500 lb).
  EXPECT_DOUBLE_EQ(d.m_ModelValue1[kDual][0], 2000);
  EXPECT_DOUBLE_EQ(d.m_ModelValue1[kSteer][0], 2000);
  EXPECT_DOUBLE_EQ(d.m_ModelValue1[kTridem][0], 8 * 2000.0 / 12);
  EXPECT_DOUBLE_EQ(d.m_ModelValue1[kTridem][2], 4500);
  EXPECT_NEAR(d.m_ModelValue2[kDual][0], 2.523133, 1e-6);
  EXPECT_NEAR(d.m_ModelValue2[kTridem][2], 4.2314, 5e-5);  // 4500 lb at 80 psi
}

}  // namespace
