/*
 * Turns a map pixel into climate values by blending the table's stations.
 * InterpolateStationClimate makes one pass over the table, summing weighted Celsius values and the
 * weights, then divides the sums; NearestStation steps in when no station contributed. Both paths
 * end in FromCelsius, so conversion and rounding happen once, after the averaging.
 */
#include "inputs/WeatherStations.h"

#include <cmath>

#include "base/Numbers.h"

const WeatherStation kWeatherStations[kWeatherStationCount] = {
    {197, 5.44, 22.8, 30, 130},  {198, 4.06, 21, 108, 42},    {197, 5.72, 22.5, 166, 232},
    {197, 5.5, 22.4, 34, 202},   {197, 8.06, 24.2, 151, 278}, {198, 6.61, 22.9, 24, 280},
    {197, 3.83, 20.1, 172, 94},  {198, 6.61, 22.7, 212, 359}, {198, 5.44, 21.4, 201, 206},
    {205, 4.72, 20.3, 213, 161}, {200, 4.33, 20.2, 203, 179}, {199, 8.44, 23.8, 248, 347},
    {198, 6.22, 22.3, 75, 226},  {206, 4, 17.8, 284, 103},    {203, 3.5, 18.4, 312, 88},
    {197, 4.5, 20.8, 154, 134},  {199, 3.22, 20.3, 262, 76},  {199, 7.17, 23.4, 180, 279},
    {198, 5.11, 22.1, 8, 120},   {197, 3.06, 20.1, 160, 51},  {195, 2.78, 18.6, 242, 109},
    {198, 3.89, 20.6, 85, 134},  {197, 3.5, 20.5, 116, 91},   {198, 7, 23.6, 240, 323},
    {197, 6.94, 23.6, 80, 354},  {198, 6.28, 23.2, 112, 258}, {197, 7.67, 23.8, 120, 209},
    {197, 7.33, 24.1, 44, 342},  {197, 7.11, 23.8, 61, 296},  {199, 4.72, 21, 62, 270},
    {198, 7.44, 23.5, 185, 180}, {198, 5.78, 22.9, 166, 354}, {197, 4.5, 21.1, 69, 182},
    {197, 3, 20.1, 90, 153},     {198, 5.17, 21.9, 1, 26},    {198, 2.78, 19.9, 129, 167},
    {197, 7.72, 24.6, 61, 34},   {198, 6.94, 24, 22, 347},    {198, 6.61, 23.1, 10, 226},
    {198, 7.44, 23.4, 189, 241}, {198, 7.72, 23.5, 135, 307}, {197, 4.28, 21.6, 121, 359},
    {198, 7.94, 23.6, 45, 76},   {205, 4.83, 19.4, 230, 146}, {199, 3.22, 20.6, 80, 29},
    {198, 7.22, 23.7, 89, 330},  {198, 7.28, 23.1, 188, 307},
};

namespace {

StationClimate FromCelsius(double peakDay, double meanC, double peakC) {
  StationClimate c;
  // Rounding comes before truncation, so 197.6 gives 198 rather than 197.
  c.peakDay = TruncToInt32(RoundTo(false, peakDay, 0));
  // A meanC of 5.44 gives 41.792, stored as 41.8.
  c.meanF = RoundTo(false, meanC * 1.8 + 32.0, 1);
  c.peakF = RoundTo(false, peakC * 1.8 + 32.0, 1);
  return c;
}

const WeatherStation& NearestStation(int px, int py) {
  int best = 0;
  // Negative means no station yet; a squared distance cannot be negative, so the first station is
  // taken.
  double bestD2 = -1;
  for (int i = 0; i < kWeatherStationCount; ++i) {
    // Converting before the subtraction keeps a far-off px from overflowing int.
    const double dx = static_cast<double>(px) - kWeatherStations[i].x;
    const double dy = static_cast<double>(py) - kWeatherStations[i].y;
    const double d2 = dx * dx + dy * dy;
    if (bestD2 < 0 || d2 < bestD2) best = i, bestD2 = d2;
  }
  return kWeatherStations[best];
}

}  // namespace

StationClimate InterpolateStationClimate(int px, int py) {
  double day = 0, mean = 0, peak = 0, weights = 0;
  for (const WeatherStation& s : kWeatherStations) {
    const double dx = static_cast<double>(px) - s.x, dy = static_cast<double>(py) - s.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Handled apart because 1 / (d * d) would divide by zero here.
    if (d == 0) {
      day = s.peakDay, mean = s.meanC, peak = s.peakC, weights = 1;
    } else if (1.22 * d < 75) {
      // Reach ends near 61.5 pixels: a distance of 61 gives 74.42 and counts, 62 gives 75.64 and
      // does not.
      const double w = 1 / (d * d);
      day += w * s.peakDay, mean += w * s.meanC, peak += w * s.peakC, weights += w;
    }
  }
  // Each weight added is positive, so the sum is exactly 0 only when no station was in reach.
  if (weights == 0) {
    const WeatherStation& s = NearestStation(px, py);
    return FromCelsius(s.peakDay, s.meanC, s.peakC);
  }
  return FromCelsius(day / weights, mean / weights, peak / weights);
}
