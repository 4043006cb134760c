// The climate of a map point interpolated between the weather stations.
// Expected values computed independently (python3, the same weighting).
#include <gtest/gtest.h>

#include <climits>

#include "inputs/WeatherStations.h"

namespace {

TEST(InterpolateStationClimate, PointsOnAndBetweenAndBeyondTheStations) {
  struct Case {
    const char* what;
    int x, y;
    int peakDay;
    double meanF, peakF;
  } cases[] = {
      {"the default project point", 120, 193, 197, 42.9, 72.5},
      {"on station 0: its own values", 30, 130, 197, 41.8, 73.0},
      {"on station 13: its own values", 284, 103, 206, 39.2, 64.0},
      // Out of every station's reach (the weights would give 0/0): the
      // nearest station, 8 at (201, 206), 101.9 px away.
      {"beyond every station, south-east", 300, 230, 198, 41.8, 70.5},
      {"far away: still the nearest station (34)", -5000, -5000, 198, 41.3, 71.4},
  };
  for (const Case& c : cases) {
    const StationClimate climate = InterpolateStationClimate(c.x, c.y);
    EXPECT_EQ(climate.peakDay, c.peakDay) << c.what;
    EXPECT_DOUBLE_EQ(climate.meanF, c.meanF) << c.what;
    EXPECT_DOUBLE_EQ(climate.peakF, c.peakF) << c.what;
  }
}

TEST(InterpolateStationClimate, ExtremeCoordinatesGiveANearestStation) {
  // Typed coordinates far off the map reach here as the ends of int.
  for (const auto& [x, y] : {std::pair{INT_MIN, INT_MIN}, std::pair{INT_MAX, INT_MIN}}) {
    const StationClimate climate = InterpolateStationClimate(x, y);
    EXPECT_GE(climate.peakDay, 195);
    EXPECT_LE(climate.peakDay, 206);
  }
}

}  // namespace
