// The climate view's refresh and its "Finished Climate" checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/ProjectFile.h"
#include "inputs/Climate.h"
#include "inputs/ClimateDetails.h"
#include "support/TempFolder.h"

namespace {

// The members "Finished Climate" writes, to show that a refused finish
// writes none of them.
struct Summary {
  int done, district, selectedSeason;
  std::string county, districtText, unit, latitude, longitude;
  std::vector<int> lengths;
  bool operator==(const Summary&) const = default;
};
Summary SummaryOf(LayrixDocData& d) {
  return {d.m_ClimateDone, d.m_ExtraInt3, d.m_SelectedSeason(), d.County, d.District,
          d.m_SeasonLengthUnit, d.m_ExtraText1, d.m_ExtraText2,
          std::vector<int>(std::begin(d.m_SeasonLength), std::end(d.m_SeasonLength))};
}

TEST(FinishClimate, RefusedFinishesGiveTheirMessagesInOrderAndWriteNothing) {
  struct Case {
    const char* what;
    int unit, county;
    double lengths[5];
    std::vector<std::string> messages;
    bool detailsPage;
  } cases[] = {
      {"364 days", kSeasonDays, 17, {91, 101, 14, 65, 93}, {"Total days must equal 365"}, true},
      {"51 weeks", kSeasonWeeks, 17, {13, 14, 2, 8, 14}, {"Total weeks must equal 52"}, true},
      {"off the map", kSeasonDays, -1, {91, 102, 14, 65, 93}, {"Selected point is not on the map"}, false},
      {"both, in order", kSeasonDays, -1, {91, 102, 14, 65, 0},
       {"Total days must equal 365", "Selected point is not on the map"}, true},
      // A negative length would weigh its season's damage below 0.
      {"365 days with a negative season", kSeasonDays, 17, {-10, 112, 14, 65, 184}, {"Total days must equal 365"},
       true},
      {"52 weeks with a negative season", kSeasonWeeks, 17, {-1, 15, 2, 8, 28}, {"Total weeks must equal 52"}, true},
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    d.m_SeasonUnit = c.unit;
    d.m_CountyIndex = c.county;
    const Summary before = SummaryOf(d);
    const ClimateFinish finish = FinishClimate(d, c.lengths);
    EXPECT_FALSE(finish.finished) << c.what;
    EXPECT_EQ(finish.messages, c.messages) << c.what;
    EXPECT_EQ(finish.showDetailsPage, c.detailsPage) << c.what;
    EXPECT_TRUE(SummaryOf(d) == before) << c.what;
  }
}

// A user-defined climate's shares of the year (userDur) that do not make
// the year become the year accepted, each season's length over it; shares
// that make the year, and a map point's climate, keep theirs.
TEST(FinishClimate, WritesTheSummaryForTheReports) {
  const double kNewProject[5] = {91 / 365.0, 102 / 365.0, 14 / 365.0, 65 / 365.0, 93 / 365.0};
  const double kYearAndAHalf[5] = {0.5, 0.5, 0.5, 0, 0};
  struct Case {
    const char* what;
    int user, county, district, unit, included2;
    const double* userDur;
    double lengths[5];
    const char *countyText, *districtText, *unitText, *latitude, *longitude;
    int districtAfter;
    int want[5];
    double shares[5];
  } cases[] = {
      // The map point's climate of the default point as the view shows it.
      {"map point", 0, 17, 0, kSeasonDays, 1, kYearAndAHalf, {90, 105, 14, 58, 98}, "Dorrast", "1", "Days",
       "46\xB0" "14'", "94\xB0" "20'", 0, {90, 105, 14, 58, 98}, {0.5, 0.5, 0.5, 0, 0}},
      // A user-defined climate has no district; a season left out has no
      // length; lengths are cut to whole units.
      {"user-defined", 1, 87, 3, kSeasonWeeks, 0, kNewProject, {13, 15, 0, 11.6, 12.4}, "User Defined", "",
       "Weeks", "User", "Defined", 8, {13, 15, 0, 11, 12},
       {91 / 365.0, 102 / 365.0, 14 / 365.0, 65 / 365.0, 93 / 365.0}},
      // Early Spring, left out, has a share of 0 whatever its length.
      {"user-defined, a year and a half", 1, 87, 3, kSeasonWeeks, 0, kYearAndAHalf, {24, 23, 5, 0, 0},
       "User Defined", "", "Weeks", "User", "Defined", 8, {24, 23, 0, 0, 0}, {24 / 52.0, 23 / 52.0, 0, 0, 0}},
      {"user-defined, a year and a half in days", 1, 87, 3, kSeasonDays, 1, kYearAndAHalf, {0, 182, 183, 0, 0},
       "User Defined", "", "Days", "User", "Defined", 8, {0, 182, 183, 0, 0}, {0, 182 / 365.0, 183 / 365.0, 0, 0}},
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    d.UserClimateData = c.user;
    d.m_CountyIndex = c.county;
    d.m_ExtraInt3 = c.district;
    d.m_SeasonUnit = c.unit;
    d.bSeason[2] = c.included2;
    d.m_SelectedSeason() = 2;
    std::copy_n(c.userDur, 5, d.userDur);
    EXPECT_EQ(FinishClimateChange(d), c.user && c.userDur == kYearAndAHalf ? DocField::Climate : DocField::Completion)
        << c.what;
    const ClimateFinish finish = FinishClimate(d, c.lengths);
    ASSERT_TRUE(finish.finished) << c.what;
    EXPECT_TRUE(finish.messages.empty()) << c.what;
    EXPECT_EQ(d.m_ClimateDone, 1) << c.what;
    EXPECT_EQ(d.County, c.countyText) << c.what;
    EXPECT_EQ(d.District, c.districtText) << c.what;
    EXPECT_EQ(d.m_ExtraInt3, c.districtAfter) << c.what;
    EXPECT_EQ(d.m_SeasonLengthUnit, c.unitText) << c.what;
    // Windows-1252, as the project file keeps its texts.
    EXPECT_EQ(d.m_ExtraText1, c.latitude) << c.what;
    EXPECT_EQ(d.m_ExtraText2, c.longitude) << c.what;
    EXPECT_EQ(d.m_SelectedSeason(), c.included2 ? 2 : 0) << c.what << ": a season left out is not chosen";
    for (int s = 0; s < 5; ++s) {
      EXPECT_EQ(d.m_SeasonLength[s], c.want[s]) << c.what << " season " << s;
      EXPECT_EQ(d.userDur[s], c.shares[s]) << c.what << " season " << s;
    }
  }
}

TEST(RefreshClimate, ShowsTheMapPointsClimateAndAppliesTheStandingRules) {
  LayrixDocData d;
  d.ThawDepth = 30;
  d.PaveOrAirT = 0;
  d.m_WeeklyHMA = 1;
  d.bSeason[3] = 0;
  d.nLatLon[0] = 40;
  ClimateViewState view;
  const ClimateShown shown = RefreshClimate(d, view);
  EXPECT_TRUE(shown.message.empty());
  // Outside research mode.
  EXPECT_DOUBLE_EQ(d.ThawDepth, 18);
  EXPECT_EQ(d.PaveOrAirT, 1);
  EXPECT_EQ(d.m_WeeklyHMA, 0);
  EXPECT_EQ(d.bSeason[3], 1) << "a map point's climate has every season";
  // The map point (120, 193) is at 46 14' N, 94 20' W.
  const int latLon[] = {46, 14, 94, 20};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.nLatLon[i], latLon[i]);
    EXPECT_EQ(shown.latLon[i], latLon[i]);
  }
  EXPECT_EQ(shown.labels.countyLabel, "Dorrast County");
  EXPECT_EQ(shown.labels.pageCounty, "Dorrast");
  EXPECT_EQ(shown.labels.pageDistrict, "District 1");
  EXPECT_DOUBLE_EQ(d.m_SetupValue1, 42.9);
  EXPECT_DOUBLE_EQ(shown.total, 365);
  EXPECT_NEAR(shown.temperatures.air[4], d.m_LocAirT[4], 1e-12);
}

TEST(RefreshClimate, TypedCoordinatesStayAndTypedLengthsAreShownUnnormalised) {
  LayrixDocData d;
  d.m_ExtraInt6 = 1;  // entered
  d.nLatLon[1] = 15;
  d.UserClimateData = 1;
  d.userDur[0] = 100.0 / 365;
  ClimateViewState view;
  view.lengthsTyped = true;
  ClimateShown shown = RefreshClimate(d, view);
  EXPECT_EQ(d.nLatLon[1], 15);
  EXPECT_DOUBLE_EQ(shown.total, 374) << "the typed total, with its warning";
  EXPECT_FALSE(view.lengthsTyped);
  shown = RefreshClimate(d, view);
  EXPECT_DOUBLE_EQ(shown.total, 365);
  EXPECT_DOUBLE_EQ(shown.lengths[1], 93) << "Winter, the longest, took the difference";
  EXPECT_DOUBLE_EQ(d.userDur[1], 93.0 / 365);
}

// A switch of the season unit is a way of showing the lengths, unless the
// refresh in the new unit evens out a total that is not the whole year and
// so moves the share of the year of a user-defined climate's longest season,
// which the runs read: only then does the switch leave results stale. Shares
// that make the year stay, whatever their whole days or weeks add up to.
TEST(SeasonUnitChange, StaleOnlyWhenTheRefreshMovesAShareTheRunsRead) {
  struct Case {
    bool userClimate;
    int unit;
    std::array<double, 5> shares;
    DocField change;
  };
  // Four seasons of 13 weeks: 52 weeks, but 4 x 91 = 364 days.
  const std::array<double, 5> quarters = {0.25, 0.25, 0.25, 0.25, 0};
  // Four seasons of 100 days and one of 9 weeks: over the year in whole
  // days and in whole weeks.
  const std::array<double, 5> long100 = {100 / 365.0, 100 / 365.0, 100 / 365.0, 100 / 365.0, 9 / 52.0};
  // Four seasons of 13.3 weeks: over the year, but 52 whole weeks (and 372
  // whole days).
  const std::array<double, 5> longBy1 = {13.3 / 52, 13.3 / 52, 13.3 / 52, 13.3 / 52, 0};
  for (const Case& c : {Case{true, kSeasonWeeks, quarters, DocField::OutputDisplay},
                        Case{true, kSeasonDays, quarters, DocField::OutputDisplay},
                        Case{false, kSeasonDays, quarters, DocField::OutputDisplay},
                        Case{true, kSeasonDays, long100, DocField::Climate},
                        Case{true, kSeasonWeeks, long100, DocField::Climate},
                        Case{false, kSeasonWeeks, long100, DocField::OutputDisplay},
                        Case{true, kSeasonWeeks, longBy1, DocField::OutputDisplay},
                        Case{true, kSeasonDays, longBy1, DocField::Climate}}) {
    SCOPED_TRACE(testing::Message() << c.userClimate << " " << c.unit << " " << c.shares[4]);
    LayrixDocData d;
    d.UserClimateData = c.userClimate ? 1 : 0;
    const double* shares = c.shares.data();
    for (int s = 0; s < 5; ++s) d.userDur[s] = shares[s];
    EXPECT_EQ(SeasonUnitChange(d, c.unit), c.change);
    d.m_SeasonUnit = c.unit;
    ClimateViewState view;
    RefreshClimate(d, view);
    const bool moved = !std::equal(shares, shares + 5, std::begin(d.userDur));
    if (c.userClimate) EXPECT_EQ(moved, c.change == DocField::Climate);
  }
}

TEST(RefreshClimate, AUserDefinedClimateEndsWeeklyTemperaturesWithAMessage) {
  LayrixDocData d;
  d.ResearchMode = 1;
  d.UserClimateData = 1;
  d.m_WeeklyHMA = 1;
  ClimateViewState view;
  const ClimateShown shown = RefreshClimate(d, view);
  EXPECT_EQ(shown.message,
            "Weekly temperatures are only available for default regions.\r\n"
            "To return to weekly temperatures, select a region in the Basic page.");
  EXPECT_EQ(d.m_WeeklyHMA, 0);
  EXPECT_TRUE(RefreshClimate(d, view).message.empty()) << "said once";
}

TEST(RefreshClimate, FitsTheChosenWeeksIntoNewSeasonsWhenAsked) {
  LayrixDocData d;
  d.ResearchMode = 1;
  d.m_WeeklyHMA = 1;
  d.m_SetupInt4[2] = 9;  // week 10 of an Early Spring two weeks long
  ClimateViewState view;
  view.resetSelectedWeeks = true;
  const ClimateShown shown = RefreshClimate(d, view);
  EXPECT_FALSE(view.resetSelectedWeeks);
  EXPECT_EQ(shown.shownWeek[2], 2);
  EXPECT_EQ(d.m_SetupInt4[2], 1);
  EXPECT_FALSE(view.nextWeekAllowed[2]);
}

}  // namespace

namespace {

// A project with its climate finished as the climate view finishes it: the
// view's refresh, then "Finished Climate" with the lengths the view shows.
void FinishAsTheViewDoes(LayrixDocData& d) {
  ClimateViewState view;
  const ClimateShown shown = RefreshClimate(d, view);
  ASSERT_TRUE(FinishClimate(d, shown.lengths).finished);
}

// Saved and read back as Open reads it, with the program's after-read rule.
void SaveAndReopen(const LayrixDocData& saved, CLayrixDoc& reopened) {
  TempFolder folder;
  const std::string path = (folder.Path() / "project.lrv").string();
  std::string error;
  ASSERT_TRUE(SaveProjectFile(path, saved, error)) << error;
  ASSERT_TRUE(reopened.OnOpenDocument(path, error)) << error;
  EXPECT_FALSE(reopened.IsModified());
}

}  // namespace

TEST(RestoreUnstoredClimate, AReopenedProjectReportsTheClimateItWasSavedWith) {
  struct Case {
    const char* what;
    int unit;
    void (*setUp)(LayrixDocData&);
    const char* unitAfter;
  } cases[] = {
      {"a map point's climate", kSeasonDays, [](LayrixDocData& d) { d.m_MapPoint = {150, 175}; }, "Days"},
      {"typed seasons and temperatures", kSeasonDays,
       [](LayrixDocData& d) {
         d.ResearchMode = 1;
         d.PaveOrAirT = 0;
         SeasonLengthsEdit page;
         for (int s = 0; s < 5; ++s) page.lengths[s] = 73;
         EditSeasonLength(d, page, 4, 73, kSeasonDays);
         ToggleSeason(d, page, 1, false, kSeasonDays);
         EditSeasonLength(d, page, 0, 146, kSeasonDays);
         EditSeasonTemperature(d, 2, /*pavement=*/true, 51);
       },
       "Days"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayrixDocData saved;
    saved.m_SeasonUnit = c.unit;
    c.setUp(saved);
    FinishAsTheViewDoes(saved);
    ASSERT_EQ(saved.m_ClimateDone, 1);
    CLayrixDoc reopened(&RestoreUnstoredClimate);
    SaveAndReopen(saved, reopened);
    EXPECT_EQ(reopened.m_SeasonLengthUnit, c.unitAfter);
    for (int s = 0; s < 5; ++s) EXPECT_EQ(reopened.m_SeasonLength[s], saved.m_SeasonLength[s]) << "season " << s;
    EXPECT_DOUBLE_EQ(reopened.m_AirTempAmplitude, saved.m_AirTempAmplitude);
    for (int row = 0; row < 5; ++row)
      for (int s = 0; s < 5; ++s) EXPECT_EQ(UserPaveTempRow(reopened, row)[s], UserPaveTempRow(saved, row)[s]);
    // What the climate view shows of the reopened project is what it showed.
    ClimateViewState view;
    const ClimateShown before = RefreshClimate(saved, view);
    const ClimateShown after = RefreshClimate(reopened, view);
    for (int s = 0; s < 5; ++s) {
      EXPECT_EQ(after.lengths[s], before.lengths[s]);
      EXPECT_EQ(after.temperatures.air[s], before.temperatures.air[s]);
    }
  }
}

TEST(RestoreUnstoredClimate, LengthsFinishedInWeeksComeBackInDays) {
  // The file does not keep the unit: the summary comes back in the days the
  // same seasons last.
  LayrixDocData saved;
  saved.m_SeasonUnit = kSeasonWeeks;
  FinishAsTheViewDoes(saved);
  ASSERT_EQ(saved.m_SeasonLengthUnit, "Weeks");
  CLayrixDoc reopened(&RestoreUnstoredClimate);
  SaveAndReopen(saved, reopened);
  EXPECT_EQ(reopened.m_SeasonLengthUnit, "Days");
  int total = 0;
  for (int s = 0; s < 5; ++s) total += reopened.m_SeasonLength[s];
  EXPECT_EQ(total, 365);
  // The default point's seasons in days, as a days view shows them.
  const int days[] = {90, 105, 14, 58, 98};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(reopened.m_SeasonLength[s], days[s]) << "season " << s;
}

TEST(RestoreUnstoredClimate, AnUnfinishedClimateHasNoSummaryAndNothingIsMarkedModified) {
  LayrixDocData saved;
  saved.m_MapPoint = {150, 175};
  ClimateViewState view;
  RefreshClimate(saved, view);
  CLayrixDoc reopened(&RestoreUnstoredClimate);
  SaveAndReopen(saved, reopened);
  EXPECT_EQ(reopened.m_SeasonLengthUnit, "");
  for (int s = 0; s < 5; ++s) EXPECT_EQ(reopened.m_SeasonLength[s], 0);
  EXPECT_DOUBLE_EQ(reopened.m_AirTempAmplitude, saved.m_AirTempAmplitude);
  EXPECT_NE(reopened.m_AirTempAmplitude, LayrixDocData().m_AirTempAmplitude) << "not the new project's";
}
