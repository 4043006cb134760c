#pragma once
// Pavement and air temperatures, the seasons of the design year and the
// climate map's coordinates. Temperatures in degrees Fahrenheit, depths in
// inches.

// Pavement temperature at a depth from the air temperature, and its inverse.
double PavementTempAtDepth(double airTemp, double depth);
double AirTempFromPavementTemp(double paveTemp, double depth);

// Asphalt temperature at a depth from the infrared surface temperature, the
// previous day's mean air temperature and the hour of the day (0..24), by the
// BELLS3 equation. At the surface (depth 0 or less) the equation's depth term
// has no logarithm; the result there is the surface temperature.
double Bells3Temperature(double surfaceTemp, double depth, double prevDayMeanAirTemp, double hour);

// The five design seasons (0 Fall, 1 Winter, 2 Early Spring, 3 Late Spring,
// 4 Summer) of a sine-shaped year with the given mean and peak temperatures:
// for each season the week it starts in, its share of the year and its mean
// temperature. Late Spring starts the thaw length after Early Spring, counted
// around the end of the table year. When the year ends before the season
// then current closes (a year that never freezes has no second winter, a
// cool one may have no Summer), that season gets the rest of the year and the
// mean of the days counted for it, so the shares always add up to 1. A season
// never reached has no share; its mean is the year's mean.
void SeasonalTemperatureYear(double meanTemp, double peakTemp, int dayOffset, int thawLengthDays,
                             int weekOfSeasonStart[5], double seasonFraction[5],
                             double seasonMeanTemp[5]);

// A point of the climate map in pixels.
struct MapPoint {
  int x = 0;
  int y = 0;
};

// Latitude and longitude (west positive) to the map's pixel, and back.
MapPoint LatLonToMapPoint(int latDegrees, int latMinutes, int lonDegrees, int lonMinutes);
void MapPointToLatLon(int x, int y, int& latDegrees, int& latMinutes, int& lonDegrees,
                      int& lonMinutes);
