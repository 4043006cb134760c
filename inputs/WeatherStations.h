#pragma once
// The weather-station table of the climate map and the climate of a map point
// interpolated between the stations within reach of it.

struct WeatherStation {
  int peakDay;       // day of the year of the annual cycle's phase, 195..206
  double meanC;      // mean annual air temperature, degrees C
  double peakC;      // peak air temperature of the annual cycle, degrees C
  int x, y;          // map pixels
};

constexpr int kWeatherStationCount = 47;
extern const WeatherStation kWeatherStations[kWeatherStationCount];

struct StationClimate {
  int peakDay = 0;
  double meanF = 0;  // degrees F, one decimal
  double peakF = 0;  // degrees F, one decimal
};

// The climate at map point (px, py): the stations with 1.22 d < 75 are
// weighted by 1/d^2; a station exactly at the point starts the sums afresh
// with its own values at weight 1 (stations after it in the table still add
// theirs). The peak day is the weighted mean rounded to a whole day, the
// temperatures the weighted means converted to degrees F and rounded to one
// decimal. A point out of every station's reach takes the nearest station's
// values (the first of equally near ones), where the weights would give 0/0.
StationClimate InterpolateStationClimate(int px, int py);
