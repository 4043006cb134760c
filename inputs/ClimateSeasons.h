#pragma once
// The climate of the project: the annual air-temperature cycle at the map
// point, the five design seasons (their start weeks and lengths), the week
// chosen in each season for weekly asphalt moduli, and the seasonal air and
// pavement temperatures. Seasons 0..4 are Fall, Winter, Early Spring, Late
// Spring and Summer; temperatures are in degrees F unless a name says
// "Display".
//
// "Default region" means the climate comes from the map point
// (UserClimateData 0); a user-defined climate takes the typed season
// fractions (userDur), start weeks (m_SeasonWeek) and temperatures (userAirT,
// the user pavement rows).

#include "app/LayrixDocData.h"

constexpr int kSeasonDays = 0;
constexpr int kSeasonWeeks = 1;

// 365 in days, 52 in weeks: what the season lengths must add up to.
double SeasonLengthTarget(int unit);

// The annual cycle of the map point and the seasons it gives, into the
// document's derived members: mean (m_SetupValue1) and amplitude of the air
// temperature, and for each season its start week (m_LocSeasonWeek), share of
// the year (m_LocDur) and air temperature (m_LocAirT). The climate view does
// this on every refresh; it never counts as a change by the user.
void DeriveStationClimate(LayrixDocData& d);

// Start week of each season counted from the start of Fall (0..51): from the
// map point's seasons for a default region, from the typed start weeks for a
// user-defined climate.
void SeasonStartWeeks(const LayrixDocData& d, int startWeeks[5]);

// Season lengths in days (share of the year x 365, whole days) or weeks (the
// differences of the start weeks for a default region, Summer running to week
// 52; share x 52, whole weeks, for a user-defined climate).
void SeasonLengths(const LayrixDocData& d, int unit, double lengths[5]);

// When the lengths do not add up to the target, the longest season (the
// first of equally long ones) takes the difference, and its share of the
// year (userDur) becomes its new length over the target. No length is left
// below 0: a negative one becomes 0 (its share too), and a difference that
// would take the longest season below 0 takes it to 0 and the rest from the
// next longest, in turn. Returns the total, corrected.
double NormalizeSeasonTotal(double lengths[5], int unit, double userDur[5]);

// The week (1-based) shown for a season after the user asks for `week`: at
// least 1, and at most the season's length in weeks (the next season's start,
// or 52 after Summer). `canAdvance` is false when the week reached the
// season's last week (the ">" button then goes grey). A season without a
// whole week still shows week 1. Shared by the climate view and the Advanced
// structure page.
struct SeasonWeek {
  int week = 1;
  bool canAdvance = true;
};
SeasonWeek ClampWeekOfSeason(const int startWeeks[5], int season, int week);

// Chooses the week of a season for the weekly asphalt moduli: the clamped
// week is stored 0-based in m_SetupInt4 (the document's selected week). A
// user action.
SeasonWeek SetSelectedWeek(LayrixDocData& d, int season, int week);

// Air temperature of week `week` (counted from the start of the table year) on
// the annual sine of the map point: mean + amplitude sin(2 pi week / 52).
double WeeklyAirTemp(double mean, double amplitude, int week);

// The air temperature and the pavement temperatures at the four asphalt
// temperature depths (zT) of each season, as the climate view shows them:
// - seasonal: the season's air temperature (the map point's, or the typed
//   one); with pavement temperatures entered (PaveOrAirT 0) the pavement
//   temperatures are the default or the typed rows and the air temperature
//   is worked back from the first of them at depth zT[0];
// - weekly (m_WeeklyHMA): the air temperature of the chosen week of the
//   season on the annual sine, and the pavement temperatures from it.
struct SeasonTemperatures {
  double air[5] = {};
  double pave[4][5] = {};  // [depth row][season]
};
SeasonTemperatures SeasonTemperaturesOf(const LayrixDocData& d);

// The default (rows 0-3) and the typed (rows 0-4) pavement temperature rows
// of a depth row, five seasons each: the document keeps both in m_DepthPaveT
// (rows 0-3 and 5-9; row 9 is userPaveT, the one the project file keeps).
double* DefaultPaveTempRow(LayrixDocData& d, int row);
const double* DefaultPaveTempRow(const LayrixDocData& d, int row);
double* UserPaveTempRow(LayrixDocData& d, int row);
const double* UserPaveTempRow(const LayrixDocData& d, int row);

// A temperature as the Details page shows it: in the display unit, whole
// degrees.
double DisplayTemperature(bool si, double fahrenheit);
