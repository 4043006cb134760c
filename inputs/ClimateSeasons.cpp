/*
 * Works out the five seasons of the climate: start weeks, lengths, and air and pavement
 * temperatures. DeriveStationClimate fills the m_Loc arrays, the mean and the amplitude from the
 * map point. The readers choose between those arrays and the typed fields by UserClimateData at
 * each call, so the station values must be derived again after the point moves. Start weeks
 * counted from the first season are the base for the map climate's lengths in weeks and for the
 * week selection.
 */
#include "inputs/ClimateSeasons.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasTemperature.h"
#include "inputs/WeatherStations.h"

namespace {

// Days of the thaw that the season model gives Early Spring.
constexpr int kThawDays = 14;

template <class A>
double ElementOr(const A& a, int i, double fallback) {
  // An array not filled yet reads as the fallback instead of being indexed past its end.
  return i >= 0 && i < a.GetSize() ? static_cast<double>(a[i]) : fallback;
}

bool UserClimate(const LayrixDocData& d) { return d.UserClimateData != 0; }

// Absolute start week (0..51 of the table year) of each season.
int AbsoluteStartWeek(const LayrixDocData& d, int season) {
  return UserClimate(d) ? d.m_SeasonWeek[season]
                        : static_cast<int>(ElementOr(d.m_LocSeasonWeek, season, 0));
}

double SeasonFraction(const LayrixDocData& d, int season) {
  return UserClimate(d) ? d.userDur[season] : ElementOr(d.m_LocDur, season, 0);
}

}  // namespace

double SeasonLengthTarget(int unit) { return unit == kSeasonWeeks ? 52.0 : 365.0; }

void DeriveStationClimate(LayrixDocData& d) {
  const StationClimate c = InterpolateStationClimate(d.m_MapPoint.x, d.m_MapPoint.y);
  d.m_SetupValue1 = c.meanF;
  // The height of the peak above the mean, not the full range: mean 45 and peak 75 give 30.
  d.m_AirTempAmplitude = c.peakF - c.meanF;
  int weeks[5];
  double fractions[5], temps[5];
  SeasonalTemperatureYear(c.meanF, c.peakF, c.peakDay, kThawDays, weeks, fractions, temps);
  d.m_LocSeasonWeek.SetSize(5);
  d.m_LocDur.SetSize(5);
  d.m_LocAirT.SetSize(5);
  for (int s = 0; s < 5; ++s) {
    d.m_LocSeasonWeek[s] = weeks[s];
    d.m_LocDur[s] = fractions[s];
    d.m_LocAirT[s] = temps[s];
  }
}

void SeasonStartWeeks(const LayrixDocData& d, int startWeeks[5]) {
  const int first = AbsoluteStartWeek(d, 0);
  for (int s = 0; s < 5; ++s) {
    const int week = AbsoluteStartWeek(d, s) - first;
    // A season that starts after the table year turns over wraps round: with the first at week 10,
    // one at week 3 gives -7 and so 45.
    startWeeks[s] = week < 0 ? week + 52 : week;
  }
}

void SeasonLengths(const LayrixDocData& d, int unit, double lengths[5]) {
  if (unit != kSeasonWeeks) {
    // Each season is rounded by itself, so the sum can miss 365.
    for (int s = 0; s < 5; ++s) lengths[s] = RoundTo(false, SeasonFraction(d, s) * 365, 0);
    return;
  }
  if (UserClimate(d)) {
    for (int s = 0; s < 5; ++s) lengths[s] = RoundTo(false, d.userDur[s] * 52, 0);
    return;
  }
  int start[5];
  SeasonStartWeeks(d, start);
  for (int s = 0; s < 4; ++s) lengths[s] = start[s + 1] - start[s];
  // The first start is 0 and the last season runs to week 52, so these lengths add up to exactly
  // 52.
  lengths[4] = 52 - start[4];
}

double NormalizeSeasonTotal(double lengths[5], int unit, double userDur[5]) {
  const double target = SeasonLengthTarget(unit);
  double total = 0;
  for (int s = 0; s < 5; ++s) total += lengths[s];
  // With the sum already right, neither array is written.
  if (total == target) return total;
  // No season is left shorter than 0: a negative length counts as 0, and a
  // total longer than the year is taken from the longest season down to 0 at
  // most, then from the next longest, and so on. The plain rule gives the
  // longest season the whole difference, which five seasons of a whole year
  // each would turn into a Fall of -1,095 days, a negative damage weight.
  for (int s = 0; s < 5; ++s)
    if (lengths[s] < 0) {
      total -= lengths[s];
      lengths[s] = 0;
      userDur[s] = 0;
    }
  // A positive rest goes whole to the longest season. Five seasons of 365 days give 365 - 1825 =
  // -1460: the first four drop to 0 and the last keeps 365.
  double rest = target - total;
  bool changed[5] = {};
  while (rest != 0) {
    int longest = -1;
    // Equal lengths go to the earlier season, because a later one must be strictly longer.
    for (int s = 0; s < 5; ++s)
      if (!changed[s] && (longest < 0 || lengths[s] > lengths[longest])) longest = s;
    if (longest < 0) break;
    const double change = std::max(rest, -lengths[longest]);
    // Marked before the zero check, so a season that has nothing to give is not picked again and
    // the loop ends.
    changed[longest] = true;
    if (change == 0) continue;
    lengths[longest] += change;
    userDur[longest] = lengths[longest] / target;
    rest -= change;
  }
  return target;
}

SeasonWeek ClampWeekOfSeason(const int startWeeks[5], int season, int week) {
  SeasonWeek chosen;
  chosen.week = std::max(week, 1);
  const int start = startWeeks[season];
  const int end = season < 4 ? startWeeks[season + 1] : 52;
  // With starts 20 and 30, week 9 stays, while week 10 and anything above become 10 and cannot
  // advance. A season without weeks still gives week 1.
  if (chosen.week + start >= end) {
    chosen.week = std::max(end - start, 1);
    chosen.canAdvance = false;
  }
  return chosen;
}

SeasonWeek SetSelectedWeek(LayrixDocData& d, int season, int week) {
  int start[5];
  SeasonStartWeeks(d, start);
  const SeasonWeek chosen = ClampWeekOfSeason(start, season, week);
  // Kept as an offset from 0, which SeasonTemperaturesOf adds to the season's absolute start week.
  d.m_SetupInt4[season] = chosen.week - 1;
  return chosen;
}

double WeeklyAirTemp(double mean, double amplitude, int week) {
  // One full swing takes 52 weeks: about mean + amplitude at week 13, and back near the mean at
  // week 26.
  return mean + amplitude * std::sin(week * 0.1208304866923077);
}

SeasonTemperatures SeasonTemperaturesOf(const LayrixDocData& d) {
  SeasonTemperatures t;
  const bool weekly = d.m_WeeklyHMA != 0;
  // Weekly mode comes first and overrides both typed and seasonal temperatures; PaveOrAirT counts
  // only without it.
  for (int s = 0; s < 5; ++s) {
    double air = UserClimate(d) ? d.userAirT[s] : ElementOr(d.m_LocAirT, s, 0);
    bool fromAir = true;
    if (weekly) {
      int week = AbsoluteStartWeek(d, s) + d.m_SetupInt4[s];
      // Start week 50 with offset 4 gives 54, read as week 2.
      if (week > 52) week -= 52;
      air = WeeklyAirTemp(d.m_SetupValue1, d.m_AirTempAmplitude, week);
    } else if (d.PaveOrAirT == 0) {
      for (int row = 0; row < 4; ++row)
        t.pave[row][s] = UserClimate(d) ? UserPaveTempRow(d, row)[s] : DefaultPaveTempRow(d, row)[s];
      // The air is worked back from the top row, and fromAir is cleared so that the loop below
      // does not overwrite the rows just read.
      air = AirTempFromPavementTemp(t.pave[0][s], d.zT[0]);
      fromAir = false;
    }
    t.air[s] = air;
    if (fromAir)
      for (int row = 0; row < 4; ++row) t.pave[row][s] = PavementTempAtDepth(air, d.zT[row]);
  }
  return t;
}

double* DefaultPaveTempRow(LayrixDocData& d, int row) { return d.m_DepthPaveT[std::clamp(row, 0, 3)]; }
const double* DefaultPaveTempRow(const LayrixDocData& d, int row) {
  return d.m_DepthPaveT[std::clamp(row, 0, 3)];
}
// Typed rows sit at indexes 5 to 9 of m_DepthPaveT, apart from the default rows at 0 to 3. The
// clamp keeps an out-of-range row inside its own block.
double* UserPaveTempRow(LayrixDocData& d, int row) { return d.m_DepthPaveT[5 + std::clamp(row, 0, 4)]; }
const double* UserPaveTempRow(const LayrixDocData& d, int row) {
  return d.m_DepthPaveT[5 + std::clamp(row, 0, 4)];
}

double DisplayTemperature(bool si, double fahrenheit) {
  return RoundTo(false, FahrenheitToCelsius(si, fahrenheit), 0);
}
