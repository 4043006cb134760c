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

TEST(SeasonalTemperatureYear, ASeasonWithoutShareStillHasATemperature) {
  // This year never freezes: Fall runs to the end and gets no share, which
  // made its mean a division by zero.
  int week[5];
  double fraction[5], mean[5];
  SeasonalTemperatureYear(60, 85, 183, 14, week, fraction, mean);
  EXPECT_EQ(fraction[0], 0.0);
  EXPECT_NEAR(mean[0], 45.09807759919792, 1e-9);  // the mean of the days counted as Fall
  for (int s = 0; s < 5; ++s) EXPECT_TRUE(std::isfinite(mean[s])) << s;
  EXPECT_NEAR(mean[4], 76.9832370815854, 1e-9);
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
