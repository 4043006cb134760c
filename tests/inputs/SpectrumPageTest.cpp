// What the load-spectrum pages write: the Basic page's traffic types, the
// Advanced page's cells, axle toggles, seasonal copies, season cycle, WIM
// duration and "Clear All".
#include <gtest/gtest.h>

#include "inputs/SpectrumPage.h"

namespace {

TEST(SpectrumPage, BasicTrafficTypesSetLevelTypeAndScheme) {
  struct Case {
    int type;
    int level, specType, esalType, fhwa;
  };
  // FHWA scheme on before each choice: only Custom keeps it.
  const Case cases[] = {{0, 0, 0, 0, 0}, {2, 0, 2, 2, 0}, {4, 0, 4, 4, 0}, {5, 1, 5, 1, 1},
                        {6, 0, 6, 0, 0}, {7, 0, 7, 1, 0}, {8, 0, 8, 8, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    LayrixDocData d;
    d.SpecMode = 2;
    d.FHWAVehicles = 1;
    ChooseBasicTrafficType(d, c.type);
    EXPECT_EQ(d.SpecMode, c.level);
    EXPECT_EQ(d.SpecTrafficType, c.specType);
    EXPECT_EQ(d.m_ExtraInt24, c.esalType);
    EXPECT_EQ(d.FHWAVehicles, c.fhwa);
  }
}

TEST(SpectrumPage, LoadLevelLabels) {
  EXPECT_EQ(LoadLevelLabel(0, false), "1 - 3");
  EXPECT_EQ(LoadLevelLabel(27, false), "55 - 57");
  EXPECT_EQ(LoadLevelLabel(44, false), "89 +");
  // 1 and 3 kips at 4.448222 kN each: 4.45 and 13.34, rounded.
  EXPECT_EQ(LoadLevelLabel(0, true), "4 - 13");
  EXPECT_EQ(LoadLevelLabel(44, true), "396 +");  // 89 x 4.448222 = 395.89
}

// Where a typed count goes, and what a cell shows, in each mode.
TEST(SpectrumPage, CountsGoWhereThePageShowsThem) {
  LayrixDocData d;
  StoreSpectrumCount(d, 1, 10, 500);
  EXPECT_EQ(d.nLoadRange[1][10], 500);
  EXPECT_EQ(d.SpecMode, 2);
  EXPECT_EQ(ShownSpectrumCount(d, 1, 10, false, nullptr), 500);

  d.SeasonalSpectra() = 1;
  d.m_SelectedSeason() = 3;
  StoreSpectrumCount(d, 1, 10, 70);
  EXPECT_EQ(d.nSeasRange[3][1][10], 70);
  EXPECT_EQ(d.nLoadRange[1][10], 500);
  EXPECT_EQ(ShownSpectrumCount(d, 1, 10, false, nullptr), 70);

  d.WIM2Spec() = 1;
  StoreSpectrumCount(d, 1, 10, 9);
  EXPECT_EQ(d.nWIMRange[3][1][10], 9);
  EXPECT_EQ(ShownSpectrumCount(d, 1, 10, false, nullptr), 9);
  WimConversion converted;
  converted.seasons[3][1][10] = 1234;
  EXPECT_EQ(ShownSpectrumCount(d, 1, 10, true, &converted), 1234) << "Calculate Traffic shows the conversion";

  d.SeasonalSpectra() = 0;
  StoreSpectrumCount(d, 1, 10, 8);
  EXPECT_EQ(d.nWIMRange[kAllSeasons][1][10], 8);
  StoreSpectrumCount(d, 9, 10, 1);  // no such type: nothing
  StoreSpectrumCount(d, 1, 45, 1);  // no such level: nothing
}

TEST(SpectrumPage, GeometryCellsAndTheOverlapQuestion) {
  // Editable: pressure of every type, tire spacing of the duals, axle spacing
  // of tandems and tridems.
  const bool expected[3][7] = {{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 1, 1}};
  for (int row = 0; row < 3; ++row)
    for (int t = 0; t < 7; ++t)
      EXPECT_EQ(IsGeometryCellEditable(static_cast<GeometryRow>(row), t), expected[row][t]) << row << " " << t;

  EXPECT_EQ(AxleGeometryText(100, GeometryRow::TirePressure, false), "100");
  EXPECT_EQ(AxleGeometryText(100, GeometryRow::TirePressure, true), "689");  // 689.4757 kPa
  EXPECT_EQ(AxleGeometryText(13.5, GeometryRow::TireSpacing, false), "13.50");
  EXPECT_EQ(AxleGeometryText(13.5, GeometryRow::TireSpacing, true), "343");  // 342.9 mm
  EXPECT_NEAR(ReadAxleGeometryText("1,000", GeometryRow::TirePressure, true), 145.0377, 1e-4);
  EXPECT_DOUBLE_EQ(ReadAxleGeometryText("254", GeometryRow::AxleSpacing, true), 10);
  // A spacing typed with a decimal comma is refused by the cell's name ("13,5" was 135 in.).
  EXPECT_EQ(RefuseAxleGeometryText("13,5", GeometryRow::TireSpacing, AxleType::DualTandem).rfind(
                "Dual Tandem, tire spacing \"13,5\" is not taken", 0),
            0u);
  EXPECT_EQ(RefuseAxleGeometryText("1,000", GeometryRow::TirePressure, AxleType::Steer), "");
  EXPECT_EQ(SpectrumCellName(AxleType::DualTandem, 6, false), "Dual Tandem, 13 - 15 kips");

  // Dual Tire at 100 psi and 13.5 in. already loses levels 28 on (n = 28):
  // any lower pressure asks, a higher one never does. Steer never overlaps.
  LayrixDocData d;
  EXPECT_TRUE(GeometryChangeMayOverlap(d, GeometryRow::TirePressure, AxleType::DualTire, 90));
  EXPECT_FALSE(GeometryChangeMayOverlap(d, GeometryRow::TirePressure, AxleType::DualTire, 250));
  EXPECT_FALSE(GeometryChangeMayOverlap(d, GeometryRow::TirePressure, AxleType::Steer, 25));
  // From 250 psi and 36 in. (free of overlap: n = floor(4 x 250 x 1296 x pi/8000) = 508),
  // 30 in. keeps all 45 levels (353) and asks nothing; 6 in. (n = 14) asks.
  d.Pressure[0] = 250;
  d.xSpace[0] = 36;
  EXPECT_FALSE(GeometryChangeMayOverlap(d, GeometryRow::TireSpacing, AxleType::DualTire, 30));
  EXPECT_TRUE(GeometryChangeMayOverlap(d, GeometryRow::TireSpacing, AxleType::DualTire, 6));
  StoreAxleGeometry(d, GeometryRow::AxleSpacing, AxleType::SingleTandem, 60);
  EXPECT_EQ(d.ySpace[5], 60);
}

TEST(SpectrumPage, AxleToggles) {
  LayrixDocData d;
  ToggleAxleType(d, 2);
  EXPECT_EQ(d.bAxle[2], 1);
  EXPECT_EQ(ShownAxleFlag(d, 2), 1);
  ToggleAxleType(d, 2);
  EXPECT_EQ(d.bAxle[2], 0);

  d.SeasonalSpectra() = 1;
  d.m_SelectedSeason() = 1;
  ToggleAxleType(d, 4);
  EXPECT_EQ(d.m_SpectrumInt1[1][4], 1);
  EXPECT_EQ(d.m_SpectrumInt1[0][4], 0);
  EXPECT_EQ(d.bAxle[4], 0);

  SetAxleTypeInAllSeasons(d, 6, true);
  for (int s = 0; s <= kAllSeasons; ++s) EXPECT_EQ(d.m_SpectrumInt1[s][6], 1) << s;
  SetAxleTypeInAllSeasons(d, 6, false);
  for (int s = 0; s <= kAllSeasons; ++s) EXPECT_EQ(d.m_SpectrumInt1[s][6], 0) << s;
}

// Turning seasons on splits each all-year count by the season's share of the
// year (seasons that take part only); turning them off takes the totals back.
TEST(SpectrumPage, SeasonalCopies) {
  LayrixDocData d;
  d.UserClimateData = 1;
  d.userDur[0] = 0.25;
  d.userDur[1] = 0.1;
  d.userDur[2] = 0;  // no share: left alone
  d.bSeason[3] = 0;  // does not take part: left alone
  d.userDur[4] = 0.3;
  d.nLoadRange[0][5] = 1001;
  d.nSeasRange[2][0][5] = 77;
  d.nSeasRange[3][0][5] = 66;
  const int shown[AxleType::Count] = {1, 0, 1, 0, 0, 0, 0, 0};
  SwitchSeasonalTraffic(d, true, SeasonalCopy::AllYearToSeasons, shown);
  EXPECT_EQ(d.SeasonalSpectra(), 1);
  EXPECT_EQ(d.nSeasRange[0][0][5], 250);  // 250.25
  EXPECT_EQ(d.nSeasRange[1][0][5], 100);  // 100.1
  EXPECT_EQ(d.nSeasRange[4][0][5], 300);  // 300.3
  EXPECT_EQ(d.nSeasRange[2][0][5], 77);
  EXPECT_EQ(d.nSeasRange[3][0][5], 66);
  EXPECT_EQ(d.m_SpectrumInt1[0][2], 1);
  EXPECT_EQ(d.m_SpectrumInt1[2][2], 0);

  LayrixDocData w = d;
  w.nSeasRange[0][0][5] = 5;
  SwitchSeasonalTraffic(w, true, SeasonalCopy::FlagsToSeasons, shown);
  EXPECT_EQ(w.nSeasRange[0][0][5], 5) << "WIM data: only the flags are copied";

  d.nSeasRange[kAllSeasons][0][5] = 650;
  const int total[AxleType::Count] = {1, 1, 0, 0, 0, 0, 0, 0};
  SwitchSeasonalTraffic(d, false, SeasonalCopy::AllSeasonsToAllYear, total);
  EXPECT_EQ(d.SeasonalSpectra(), 0);
  EXPECT_EQ(d.nLoadRange[0][5], 650);
  EXPECT_EQ(d.bAxle[1], 1);
  EXPECT_EQ(d.bAxle[2], 0);

  SwitchSeasonalTraffic(d, true, SeasonalCopy::None, total);
  EXPECT_EQ(d.nLoadRange[0][5], 650);
  EXPECT_EQ(d.SeasonalSpectra(), 1);
}

TEST(SpectrumPage, SeasonCycleSkipsSeasonsThatTakeNoPart) {
  LayrixDocData d;
  d.SeasonalSpectra() = 1;
  d.bSeason[1] = 0;
  d.bSeason[4] = 0;
  std::vector<int> visited;
  d.m_SelectedSeason() = 5;
  for (int i = 0; i < 5; ++i) {
    AdvanceSelectedSeason(d);
    visited.push_back(d.m_SelectedSeason());
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 2, 3, 5, 0}));
}

TEST(SpectrumPage, WimDurationShownAndStored) {
  LayrixDocData d;
  d.SeasonalSpectra() = 1;
  d.m_SelectedSeason() = 2;
  const WimDurationEntry entry = ReadWimDuration(3, 12);
  ASSERT_TRUE(entry.ok);
  StoreWimDuration(d, entry.days);
  EXPECT_DOUBLE_EQ(d.WIMdays[2], 3.5);
  const WimDurationShown shown = ShownWimDuration(d);
  EXPECT_EQ(shown.days, 3);
  EXPECT_DOUBLE_EQ(shown.hours, 12);
  d.WIMdays[2] = 1.0 / 3;  // 8 hours
  EXPECT_DOUBLE_EQ(ShownWimDuration(d).hours, 8);
}

// "Clear All" clears what the page shows, and only that.
TEST(SpectrumPage, ClearAllClearsTheShownBlock) {
  struct Case {
    const char* name;
    int seasonal, wim, season;
  };
  const Case cases[] = {{"all-year", 0, 0, 5}, {"all-year WIM", 0, 1, 5}, {"one season", 1, 0, 2},
                        {"all seasons", 1, 0, 5}, {"one season WIM", 1, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d;
    d.SeasonalSpectra() = c.seasonal;
    d.WIM2Spec() = c.wim;
    d.m_SelectedSeason() = c.season;
    d.bAxle[0] = 1;
    d.nLoadRange[0][0] = 1;
    for (int s = 0; s <= kAllSeasons; ++s) {
      d.m_SpectrumInt1[s][0] = 1;
      d.nSeasRange[s][0][0] = 1;
      d.nWIMRange[s][0][0] = 1;
    }
    ClearAxleData(d);
    EXPECT_EQ(d.SpecTrafficType, kCustomTrafficType);
    EXPECT_EQ(d.SpecMode, 2);
    EXPECT_EQ(d.bAxle[0], c.seasonal ? 1 : 0);
    EXPECT_EQ(d.nLoadRange[0][0], c.seasonal || c.wim ? 1 : 0);
    for (int s = 0; s <= kAllSeasons; ++s) {
      const bool inScope = c.seasonal ? (c.season == kAllSeasons || s == c.season) : (c.wim && s == kAllSeasons);
      EXPECT_EQ(d.nWIMRange[s][0][0], inScope && c.wim ? 0 : 1) << s;
      EXPECT_EQ(d.nSeasRange[s][0][0], inScope && !c.wim && c.seasonal ? 0 : 1) << s;
      EXPECT_EQ(d.m_SpectrumInt1[s][0], inScope && c.seasonal ? 0 : 1) << s;
    }
  }
}

TEST(SpectrumPage, ViewEditsAreHeldToTheirRanges) {
  EXPECT_EQ(CheckDesignLife(0).value, 1);
  EXPECT_EQ(CheckDesignLife(0).message, "Design Life must be at least 1 year");
  EXPECT_EQ(CheckDesignLife(150).message, "Design Life must be no greater than 100 years");
  EXPECT_TRUE(CheckDesignLife(20).message.empty());
  EXPECT_DOUBLE_EQ(CheckGrowthRate(2.345).value, 2.35);
  EXPECT_EQ(CheckGrowthRate(-1).message, "Annual Growth Rate must be at least 0 %");
  EXPECT_EQ(CheckFirstYearTraffic(-5).value, 0);
  EXPECT_DOUBLE_EQ(CheckFirstYearTraffic(1234.5).value, 1235);
  // Typed: thousands commas are read, a decimal comma is refused by name and
  // the value held kept ("2,5" was 25).
  EXPECT_DOUBLE_EQ(ReadFirstYearTraffic("1,234.5", 300).value, 1235);
  const TrafficInput refused = ReadFirstYearTraffic("2,5", 300);
  EXPECT_EQ(refused.value, 300);
  EXPECT_EQ(refused.message.rfind("First year design lane traffic \"2,5\" is not taken", 0), 0u);

  LayrixDocData d;
  StoreGrowthKind(d, 1);
  EXPECT_EQ(d.m_CompoundGrowthFlag, 1);
  EXPECT_EQ(d.CompoundGrowth(), 1) << "the file keeps the kind";
  StoreGrowthRate(d, 3);
  EXPECT_EQ(d.m_EsalGrowthRate, 3);
  StoreDesignLife(d, 25);
  EXPECT_EQ(d.m_EsalDesignLife, 25);
}

}  // namespace
