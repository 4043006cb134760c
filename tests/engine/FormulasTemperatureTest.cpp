// Expected values: the published equations evaluated with Python floats
// (BELLS3 with its constant 0.34906585044444444 for 2 pi / 18, the map
// conversions), and for the seasonal year a separate Python
// transcription of its day-by-day procedure.

#include "engine/FormulasTemperature.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PavementTemperature, AtDepthAndBack) {
  EXPECT_DOUBLE_EQ(PavementTempAtDepth(70, 0), 85.0);  // 70 * 1.25 - 8.5 + 6
  for (double depth : {0.0, 2.0, 7.5}) {
    for (double air : {-10.0, 32.0, 95.0}) {
      EXPECT_NEAR(AirTempFromPavementTemp(PavementTempAtDepth(air, depth), depth), air, 1e-12);
    }
  }
}

TEST(Bells3Temperature, PublishedEquation) {
  EXPECT_NEAR(Bells3Temperature(100, 2, 70, 7), 87.8984246831954, 1e-9);  // both sines -1
  EXPECT_NEAR(Bells3Temperature(100, 2, 70, 14), 90.80405027147579, 1e-9);
  EXPECT_NEAR(Bells3Temperature(80, 4, 60, 2), 70.94617992327184, 1e-9);
  // At the surface log(depth) has no value: the surface temperature itself.
  EXPECT_EQ(Bells3Temperature(100, 0, 70, 14), 100.0);
}

TEST(SeasonalTemperatureYear, FiveSeasonsOfAColdClimate) {
  int week[5];
  double fraction[5], mean[5];
  SeasonalTemperatureYear(41.4, 71.6, 183, 14, week, fraction, mean);
  const int wantWeek[] = {20, 32, 49, 51, 7};
  const double wantFraction[] = {0.2410958904109589, 0.32054794520547947, 0.038356164383561646,
                                 0.14794520547945203, 0.252054794520548};
  const double wantMean[] = {41.399999988762616, 16.52524610399699, 33.95787869558999,
                             50.99393116252667, 68.53547415537122};
  double total = 0;
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(week[s], wantWeek[s]) << s;
    EXPECT_NEAR(fraction[s], wantFraction[s], 1e-12) << s;
    EXPECT_NEAR(mean[s], wantMean[s], 1e-9) << s;
    total += fraction[s];
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
}

TEST(SeasonalTemperatureYear, TheSeasonOpenAtTheYearsEndTakesTheRest) {
  // This year never freezes: Fall runs to the end of the year. It takes the
  // rest of the year and the mean of the days counted for it (its share was
  // 0, the shares summed to 0.74 and its mean was a division by zero).
  int week[5];
  double fraction[5], mean[5];
  SeasonalTemperatureYear(60, 85, 183, 14, week, fraction, mean);
  EXPECT_NEAR(fraction[0], 0.2575342465753424, 1e-12);
  EXPECT_NEAR(mean[0], 45.09807759919792, 1e-9);  // the mean of the days counted as Fall
  EXPECT_NEAR(mean[4], 76.9832370815854, 1e-9);
}

TEST(SeasonalTemperatureYear, LateSpringFollowsEarlySpringAroundTheYear) {
  // Expected values from the Python transcription. Mean 36, peak 62, offset
  // 180: Early Spring starts on table day 351, so Late Spring starts on day
  // 351 + 14 - 365 = 0 (it never started, and the shares summed to 0.21).
  // Offset 91: Late Spring started on table day 14, before Early Spring
  // (table day 32); now it starts on day 46. Neither year reaches Summer
  // (peak 62 F is 16.7 C, three days below 51): Late Spring takes the rest.
  struct Case {
    int offset;
    int wantWeek[5];
    double wantFraction[5];
    double wantLateSpringMean;
  } cases[] = {
      {180, {0, 0, 50, 0, 0}, {0, 0.20821917808219179, 14 / 365.0, 0.7534246575342466, 0},
       41.30742547497227},
      {91, {0, 0, 5, 7, 0}, {0, 0.09041095890410959, 14 / 365.0, 0.8712328767123287, 0},
       34.620582932718335},
  };
  for (const Case& c : cases) {
    int week[5];
    double fraction[5], mean[5];
    SeasonalTemperatureYear(36, 62, c.offset, 14, week, fraction, mean);
    for (int s = 0; s < 5; ++s) {
      EXPECT_EQ(week[s], c.wantWeek[s]) << c.offset << " season " << s;
      EXPECT_NEAR(fraction[s], c.wantFraction[s], 1e-12) << c.offset << " season " << s;
    }
    EXPECT_NEAR(mean[3], c.wantLateSpringMean, 1e-9) << c.offset;
  }
}

TEST(SeasonalTemperatureYear, SharesAddUpToOneForEveryOffset) {
  const double climates[][2] = {{20, 70}, {36, 62}, {41.4, 71.6}, {50, 80}, {60, 85}, {75, 95}};
  for (const auto& climate : climates) {
    for (int offset = -30; offset < 400; ++offset) {
      int week[5];
      double fraction[5], mean[5];
      SeasonalTemperatureYear(climate[0], climate[1], offset, 14, week, fraction, mean);
      double total = 0;
      for (int s = 0; s < 5; ++s) {
        // A Late Spring that Summer ends on its first day gets 0 up to rounding.
        EXPECT_GE(fraction[s], -1e-15) << climate[0] << " " << offset << " season " << s;
        EXPECT_TRUE(std::isfinite(mean[s])) << climate[0] << " " << offset << " season " << s;
        total += fraction[s];
      }
      EXPECT_NEAR(total, 1.0, 1e-12) << climate[0] << " " << climate[1] << " offset " << offset;
    }
  }
}

TEST(MapCoordinates, ToPixelsAndBack) {
  const MapPoint p = LatLonToMapPoint(46, 14, 94, 30);  // 113.072, 192.710
  EXPECT_EQ(p.x, 113);
  EXPECT_EQ(p.y, 193);

  int latD, latM, lonD, lonM;
  MapPointToLatLon(120, 200, latD, latM, lonD, lonM);  // 46.110836, 94.3314
  EXPECT_EQ(latD, 46);
  EXPECT_EQ(latM, 7);
  EXPECT_EQ(lonD, 94);
  EXPECT_EQ(lonM, 20);

  // 59.6 and 59.97 minutes round to 60: one more degree instead.
  MapPointToLatLon(175, 24, latD, latM, lonD, lonM);  // lon 92.993305, lat 48.999538
  EXPECT_EQ(lonD, 93);
  EXPECT_EQ(lonM, 0);
  EXPECT_EQ(latD, 49);
  EXPECT_EQ(latM, 0);
}

}  // namespace
