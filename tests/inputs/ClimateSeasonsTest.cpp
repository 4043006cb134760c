// The annual cycle at the map point, the seasons, the chosen weeks and the
// seasonal temperatures. Expected values computed independently (python3
// transcriptions of the station weighting and the season model).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/FormulasTemperature.h"
#include "inputs/ClimateSeasons.h"

namespace {

TEST(DeriveStationClimate, TheDefaultPointsClimate) {
  LayrixDocData d;
  d.m_MapPoint = {120, 193};
  DeriveStationClimate(d);
  // The stations give peak day 197, mean 42.9 F and peak 72.5 F there.
  EXPECT_DOUBLE_EQ(d.m_SetupValue1, 42.9);
  EXPECT_NEAR(d.m_AirTempAmplitude, 29.6, 1e-12);
  const int weeks[] = {20, 33, 48, 50, 6};
  const double fractions[] = {0.24657534246575347, 0.2876712328767124, 0.038356164383561646,
                              0.1589041095890411, 0.26849315068493146};
  const double temps[] = {41.06107862868867, 17.567154717168332, 32.2190333942639, 49.91200392123237,
                          69.10703044032685};
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(d.m_LocSeasonWeek[s], weeks[s]) << s;
    EXPECT_NEAR(d.m_LocDur[s], fractions[s], 1e-12) << s;
    EXPECT_NEAR(d.m_LocAirT[s], temps[s], 1e-9) << s;
  }
}

TEST(SeasonLengths, DaysAndWeeksOfTheMapPointAndOfATypedClimate) {
  struct Case {
    const char* what;
    int user, unit;
    double want[5];
  } cases[] = {
      // Start weeks 22, 35, 49, 51, 8 are 0, 13, 27, 29, 38 from Fall.
      {"default region in weeks", 0, kSeasonWeeks, {13, 14, 2, 9, 14}},
      {"default region in days", 0, kSeasonDays, {91, 102, 14, 65, 93}},
      {"typed climate in days", 1, kSeasonDays, {91, 102, 28, 51, 93}},
      // 102/365 x 52 = 14.53 and 28/365 x 52 = 3.99 round to 15 and 4.
      {"typed climate in weeks", 1, kSeasonWeeks, {13, 15, 4, 7, 13}},
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    d.UserClimateData = c.user;
    double lengths[5];
    SeasonLengths(d, c.unit, lengths);
    for (int s = 0; s < 5; ++s) EXPECT_DOUBLE_EQ(lengths[s], c.want[s]) << c.what << " season " << s;
  }
}

TEST(NormalizeSeasonTotal, TheFirstLongestSeasonTakesTheDifference) {
  struct Case {
    const char* what;
    int unit;
    double lengths[5];
    int changed;
    double want;
  } cases[] = {
      {"91 x 5 days: Fall, the first of the longest, takes -90", kSeasonDays, {91, 91, 91, 91, 91}, 0, 1},
      {"49 weeks: Winter, before the equally long Summer, takes 3", kSeasonWeeks, {10, 14, 2, 9, 14}, 1, 17},
      {"365 days: nothing to do", kSeasonDays, {90, 105, 14, 58, 98}, -1, 0},
  };
  for (Case& c : cases) {
    double userDur[5] = {0.5, 0.5, 0.5, 0.5, 0.5};
    const double before[5] = {c.lengths[0], c.lengths[1], c.lengths[2], c.lengths[3], c.lengths[4]};
    const double total = NormalizeSeasonTotal(c.lengths, c.unit, userDur);
    EXPECT_DOUBLE_EQ(total, SeasonLengthTarget(c.unit)) << c.what;
    for (int s = 0; s < 5; ++s) {
      if (s == c.changed) {
        EXPECT_DOUBLE_EQ(c.lengths[s], c.want) << c.what;
        EXPECT_DOUBLE_EQ(userDur[s], c.want / SeasonLengthTarget(c.unit)) << c.what;
      } else {
        EXPECT_DOUBLE_EQ(c.lengths[s], before[s]) << c.what << " season " << s;
        EXPECT_DOUBLE_EQ(userDur[s], 0.5) << c.what << " season " << s;
      }
    }
  }
}

// However the lengths were typed (each within 0 to the year), evening out
// the total leaves no season below 0: the longest seasons give their length
// in turn, each down to 0, and each season changed takes its new share.
TEST(NormalizeSeasonTotal, NoSeasonIsLeftBelowZero) {
  struct Case {
    const char* what;
    int unit;
    double lengths[5];
    double want[5];
  } cases[] = {
      {"365 days: nothing to do", kSeasonDays, {91, 102, 28, 51, 93}, {91, 102, 28, 51, 93}},
      {"91 x 5 days: Fall takes -90", kSeasonDays, {91, 91, 91, 91, 91}, {1, 91, 91, 91, 91}},
      {"365 x 5 days: Summer keeps the year", kSeasonDays, {365, 365, 365, 365, 365}, {0, 0, 0, 0, 365}},
      {"365, 365 and nothing: Winter keeps the year", kSeasonDays, {365, 365, 0, 0, 0}, {0, 365, 0, 0, 0}},
      {"one day short of 5 years: Late Spring keeps a day", kSeasonDays, {365, 365, 365, 365, 364},
       {0, 0, 0, 1, 364}},
      {"52 x 5 weeks", kSeasonWeeks, {52, 52, 52, 52, 52}, {0, 0, 0, 0, 52}},
      {"a negative length counts as 0", kSeasonDays, {-10, 100, 100, 100, 100}, {0, 65, 100, 100, 100}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    double userDur[5] = {0.5, 0.5, 0.5, 0.5, 0.5};
    const double target = SeasonLengthTarget(c.unit);
    const std::vector<double> before(c.lengths, c.lengths + 5);
    EXPECT_DOUBLE_EQ(NormalizeSeasonTotal(c.lengths, c.unit, userDur), target);
    for (int s = 0; s < 5; ++s) {
      EXPECT_EQ(c.lengths[s], c.want[s]) << "season " << s;
      EXPECT_DOUBLE_EQ(userDur[s], c.want[s] == before[s] ? 0.5 : c.want[s] / target) << "season " << s;
    }
  }
}

TEST(ClampWeekOfSeason, HoldsTheWeekInsideItsSeason) {
  const int starts[5] = {0, 13, 27, 29, 38};
  const int shortWinter[5] = {0, 13, 13, 29, 38};
  struct Case {
    const int* starts;
    int season, asked, week;
    bool canAdvance;
  } cases[] = {
      {starts, 0, 0, 1, true},     // typing 0 gives week 1
      {starts, 0, 12, 12, true},   //
      {starts, 0, 13, 13, false},  // Fall's last week: ">" goes grey
      {starts, 0, 40, 13, false},  //
      {starts, 4, 13, 13, true},   // Summer runs to week 52
      {starts, 4, 20, 14, false},  //
      {shortWinter, 1, 3, 1, false},  // a season without a whole week still shows week 1
  };
  for (const Case& c : cases) {
    const SeasonWeek w = ClampWeekOfSeason(c.starts, c.season, c.asked);
    EXPECT_EQ(w.week, c.week) << c.season << " " << c.asked;
    EXPECT_EQ(w.canAdvance, c.canAdvance) << c.season << " " << c.asked;
  }
}

TEST(SetSelectedWeek, StoresTheClampedWeekZeroBased) {
  LayrixDocData d;  // map-point seasons start in weeks 22, 35, 49, 51, 8
  EXPECT_FALSE(SetSelectedWeek(d, 2, 5).canAdvance);
  EXPECT_EQ(d.m_SetupInt4[2], 1) << "Early Spring lasts two weeks";
  EXPECT_TRUE(SetSelectedWeek(d, 4, 3).canAdvance);
  EXPECT_EQ(d.m_SetupInt4[4], 2);
}

TEST(SeasonTemperatures, SeasonalWeeklyAndFromPavementTemperatures) {
  constexpr double kWeek = 0.1208304866923077;  // 2 pi / 52
  {
    LayrixDocData d;  // air 42, 14, 31, 50, 67 F; all depths 2 in.
    const SeasonTemperatures t = SeasonTemperaturesOf(d);
    EXPECT_DOUBLE_EQ(t.air[0], 42);
    EXPECT_NEAR(t.pave[0][0], 42 * 7.0 / 6 - 34.0 / 6 + 6, 1e-12);  // 49.333 F
    EXPECT_NEAR(t.pave[3][4], 67 * 7.0 / 6 - 34.0 / 6 + 6, 1e-12);
  }
  {
    // Pavement temperatures entered: the air temperature is worked back from
    // the first depth row; the typed rows serve a user-defined climate.
    LayrixDocData d;
    d.PaveOrAirT = 0;
    d.UserClimateData = 1;
    d.zT[0] = 4;
    UserPaveTempRow(d, 0)[1] = 30;
    UserPaveTempRow(d, 3)[1] = 28;
    const SeasonTemperatures t = SeasonTemperaturesOf(d);
    EXPECT_NEAR(t.air[1], (30 + 34.0 / 8 - 6) / (1.0 / 8 + 1), 1e-12);
    EXPECT_DOUBLE_EQ(t.pave[3][1], 28);
    EXPECT_DOUBLE_EQ(DefaultPaveTempRow(d, 0)[1], d.m_DepthPaveT[0][1]);
    EXPECT_EQ(UserPaveTempRow(d, 4), d.userPaveT()) << "the typed row the project file keeps";
  }
  {
    // Weekly: the chosen week of each season on the annual sine, counted
    // from the table year's start (week 51 + 3 is week 2).
    LayrixDocData d;
    d.m_WeeklyHMA = 1;
    d.m_SetupValue1 = 42.9;
    d.m_AirTempAmplitude = 29.6;
    d.m_SetupInt4[3] = 3;
    d.m_SetupInt4[0] = 5;
    const SeasonTemperatures t = SeasonTemperaturesOf(d);
    EXPECT_NEAR(t.air[3], 42.9 + 29.6 * std::sin(2 * kWeek), 1e-12);
    EXPECT_NEAR(t.air[0], 42.9 + 29.6 * std::sin(27 * kWeek), 1e-12);
    EXPECT_NEAR(t.pave[2][3], PavementTempAtDepth(t.air[3], d.zT[2]), 1e-12);
    EXPECT_NEAR(WeeklyAirTemp(42.9, 29.6, 13), 72.5, 1e-9) << "week 13: the peak";
  }
}

}  // namespace
