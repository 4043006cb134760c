/*
 * Estimates pavement temperatures from air or surface readings, divides a year into five seasons
 * with their mean temperatures, and converts between coordinates and map points. The seasonal
 * calculation walks through a sine-shaped year one day at a time, carrying the season and its thaw
 * or freeze sum forward, then turns the totals into shares and means. The other conversions are
 * direct formulas without shared state.
 */
#include "engine/FormulasTemperature.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"

double PavementTempAtDepth(double airTemp, double depth) {
  return airTemp * (1.0 + 1.0 / (depth + 4.0)) - 34.0 / (depth + 4.0) + 6.0;
}

// Solves the formula of PavementTempAtDepth for the air temperature, so the constants of both must
// change together. At depth 4, air at 80 F gives 91.75 F, and this turns it back into 80 F.
double AirTempFromPavementTemp(double paveTemp, double depth) {
  return (paveTemp + 34.0 / (depth + 4.0) - 6.0) / (1.0 / (depth + 4.0) + 1.0);
}

double Bells3Temperature(double surfaceTemp, double depth, double prevDayMeanAirTemp, double hour) {
  // The logarithm of the depth below has no value at 0, so the surface reading is returned there.
  if (depth <= 0.0) return surfaceTemp;
  constexpr double kRadiansPerHour = 0.34906585044444444;  // 2 pi / 18
  const double ir = FahrenheitToCelsius(true, surfaceTemp);
  const double t1 = FahrenheitToCelsius(true, prevDayMeanAirTemp);
  const double d = depth * 25.4;  // mm
  // The sine follows an 18-hour cycle and is held at -1 for the remaining six hours. Hours before
  // 5 continue the previous day, since hour + 24 - 15.5 is hour + 8.5. The pieces meet at 5 and 11
  // o'clock.
  const double s1 = hour >= 11.0  ? std::sin(kRadiansPerHour * (hour - 15.5))
                    : hour >= 5.0 ? -1.0
                                  : std::sin(kRadiansPerHour * (hour + 8.5));
  const double s2 = hour >= 9.0   ? std::sin(kRadiansPerHour * (hour - 13.5))
                    : hour >= 3.0 ? -1.0
                                  : std::sin(kRadiansPerHour * (hour + 10.5));
  const double t = 0.95 + 0.892 * ir + (std::log10(d) - 1.25) * (-0.448 * ir + 0.621 * t1 + 1.83 * s1) +
                   0.027 * ir * s2;
  return CelsiusToFahrenheit(true, t);
}

namespace {

enum Season { kFall = 0, kWinter = 1, kEarlySpring = 2, kLateSpring = 3, kSummer = 4 };

// The remainder of a negative number is negative in C++, so -109 needs 365 added to become day
// 256.
int WrapDay(int day) {
  day %= 365;
  return day < 0 ? day + 365 : day;
}

}  // namespace

void SeasonalTemperatureYear(double meanTemp, double peakTemp, int dayOffset, int thawLengthDays,
                             int weekOfSeasonStart[5], double seasonFraction[5],
                             double seasonMeanTemp[5]) {
  const double tm = (meanTemp - 32.0) * 5.0 / 9.0;
  const double tp = (peakTemp - 32.0) * 5.0 / 9.0;
  const auto temperature = [&](int day) {  // Celsius on a table day 0..364
    return tm + (tp - tm) * std::sin(day * 0.01721420632328767);
  };

  double* fraction = seasonFraction;
  double sum[5] = {};
  int days[5] = {};
  int startDay[5] = {};
  for (int s = 0; s < 5; ++s) fraction[s] = 0.0;
  int season = kWinter;
  double thawIndex = 0.0;
  double freezeIndex = 0.0;
  int winterDays = 0;
  bool secondWinter = false;

  for (int i = 0; i < 365; ++i) {
    // Table day 91 is the peak of the sine, so the peak falls on loop day dayOffset. Seasons
    // follow the loop day i, temperatures the table day j.
    const int j = WrapDay(i - dayOffset + 91);
    const double tj = temperature(j);
    const double threeDays = temperature(WrapDay(j - 2)) + temperature(WrapDay(j - 1)) + tj;
    const double yearSoFar = (i + 1) / 365.0;

    if (season == kWinter && i > 30) {
      // Integer division raises the allowance by 0.75 degrees after each full week: after 21
      // counted days a day at -2 C still adds 0.25 to the thaw sum.
      const double v = tj + 0.75 * (winterDays / 7);
      if (v > 0.0) thawIndex += v;
      ++winterDays;
      if (thawIndex > 14.0 && !secondWinter) {
        season = kEarlySpring;
        fraction[kWinter] = yearSoFar;
        startDay[kEarlySpring] = j;
      }
    }
    // Late Spring follows Early Spring by the thaw length, counted around the
    // end of the table year; before Early Spring has begun its start day is
    // only the initial 0 and starts nothing.
    if (season == kEarlySpring && j == WrapDay(startDay[kEarlySpring] + thawLengthDays)) {
      season = kLateSpring;
      fraction[kEarlySpring] = thawLengthDays / 365.0;
      startDay[kLateSpring] = j;
    }
    // A sum of 51 over three days is a mean of 17 C. The season tests run in calendar order, so
    // one day can pass through more than one change.
    if (season == kLateSpring && threeDays >= 51.0) {
      season = kSummer;
      fraction[kLateSpring] = yearSoFar - fraction[kWinter] - fraction[kEarlySpring];
      startDay[kSummer] = j;
    }
    if (season == kSummer && threeDays < 51.0) {
      season = kFall;
      fraction[kSummer] =
          yearSoFar - fraction[kWinter] - fraction[kEarlySpring] - fraction[kLateSpring];
      startDay[kFall] = j;
    }
    if (season == kFall) {
      if (tj < 0.0) freezeIndex += -tj;
      if (freezeIndex > 90.0) {
        secondWinter = true;
        season = kWinter;
        // The Fall share must be taken while the Winter share still means the first winter alone.
        // The next statement replaces that with both winters together.
        fraction[kFall] = yearSoFar - fraction[kWinter] - fraction[kEarlySpring] -
                          fraction[kLateSpring] - fraction[kSummer];
        fraction[kWinter] = 1.0 - fraction[kEarlySpring] - fraction[kLateSpring] -
                            fraction[kSummer] - fraction[kFall];
        startDay[kWinter] = j;
      }
    }
    // The day is added after the changes above, so its temperature belongs to the season it ends
    // up in.
    sum[season] += tj;
    ++days[season];
  }

  // A year that ends before the season then current closes (no second
  // winter, or no Summer in a cool climate) gives that season the rest of the
  // year, so the shares add up to 1; its mean is that of the days counted for
  // it.
  const bool closed = season == kWinter && secondWinter;
  if (!closed) {
    double others = 0.0;
    for (int s = 0; s < 5; ++s) {
      if (s != season) others += fraction[s];
    }
    fraction[season] = std::max(1.0 - others, 0.0);
  }

  for (int s = 0; s < 5; ++s) {
    double celsius = 0.0;
    if (s == season && !closed) {
      celsius = days[s] > 0 ? sum[s] / days[s] : tm;
    } else if (fraction[s] != 0.0) {
      // A closed season's mean divides by its share of the year in days, not by the days counted.
      celsius = sum[s] / (fraction[s] * 365.0);
    } else {
      // No share of the year: sum / (0 * 365) has no value.
      celsius = days[s] > 0 ? sum[s] / days[s] : tm;
    }
    seasonMeanTemp[s] = celsius * 1.8 + 32.0;
    // The factor is about 52 / 365, so start day 91 becomes week 13. Weeks count from table day 0,
    // and a season with no recorded start gives 0.
    weekOfSeasonStart[s] = TruncToInt32(RoundTo(false, startDay[s] * 0.142466, 0));
  }
}

// Latitude 40 and longitude 90 give x 298 and y 542. MapPointToLatLon uses separately fitted
// constants, so a round trip can shift by minutes: y 542 reads back as 40 degrees 2 minutes.
MapPoint LatLonToMapPoint(int latDegrees, int latMinutes, int lonDegrees, int lonMinutes) {
  const double lat = latDegrees + latMinutes / 60.0;
  const double lon = lonDegrees + lonMinutes / 60.0;
  MapPoint p;
  p.x = TruncToInt32(RoundTo(false, 3997.4 - 41.104 * lon, 0));
  p.y = TruncToInt32(RoundTo(false, 1760.6 - (0.5526 * lat + 8.364) * lat, 0));
  return p;
}

namespace {

void DegreesAndMinutes(double value, int& degrees, int& minutes) {
  degrees = TruncToInt32(value);
  minutes = TruncToInt32(RoundTo(false, (value - degrees) * 60.0, 0));
  // Rounding can fill the hour of minutes: 40.995 gives 59.7, rounded to 60, which must carry to
  // 41 degrees 0 minutes.
  if (minutes == 60) {
    minutes = 0;
    ++degrees;
  }
}

}  // namespace

void MapPointToLatLon(int x, int y, int& latDegrees, int& latMinutes, int& lonDegrees,
                      int& lonMinutes) {
  DegreesAndMinutes(49.381 - y * (0.0000025941 * y + 0.015832), latDegrees, latMinutes);
  DegreesAndMinutes(97.25088 - 0.024329 * x, lonDegrees, lonMinutes);
}
