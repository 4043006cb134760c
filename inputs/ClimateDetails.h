#pragma once
// The climate's Details page: season lengths, included seasons, seasonal
// temperatures, the temperature input kind and the thaw depth. Every value
// typed here makes the climate user-defined (county entry 87). Each function
// that takes the document is a user action: the caller marks the project
// modified when the document changed (and updates all views).

#include <string>

#include "app/LayrixDocData.h"
#include "inputs/PavementTempDepths.h"

enum class ClimateQuantity { SeasonLength, PavementTemp, AirTemp };

// A typed value checked against its limits in the display unit (the English
// limits converted and rounded to whole units): season length 0..365 days or
// 0..52 weeks, pavement temperature -25..160 F, air temperature -20..120 F.
// A value beyond a limit becomes that limit, with the message
// "<name> must be at least <limit><unit>" or "... must be no greater than
// ..." (for example "Value must be no greater than 365 Days"); the value comes
// back rounded to whole units.
struct CheckedValue {
  double value = 0;
  std::string message;  // empty when the value was within its limits
};
CheckedValue CheckClimateValue(ClimateQuantity quantity, double displayValue, bool si, int seasonUnit);

// The season lengths as the Details page edits them. A season taken out
// (Winter to Summer; Fall always takes part) keeps its length aside, and
// gets it back when it is put in again before any length was edited.
struct SeasonLengthsEdit {
  double lengths[5] = {};
  int included[5] = {1, 1, 1, 1, 1};
  double saved[5] = {};
  bool restorable[5] = {};
};

// The climate becomes user-defined with these seasons: the included flags and
// each season's share of the year (length over 365 days or 52 weeks). Returns
// the total of the lengths.
double StoreSeasonLengths(LayrixDocData& d, const SeasonLengthsEdit& page, int seasonUnit);

// A typed season length (already checked), or a spin step, then stored.
double EditSeasonLength(LayrixDocData& d, SeasonLengthsEdit& page, int season, double length,
                        int seasonUnit);

// A season's "included" box, then stored.
double ToggleSeason(LayrixDocData& d, SeasonLengthsEdit& page, int season, bool included,
                    int seasonUnit);

// A typed seasonal temperature (checked first; the message, if any, comes
// back): the climate becomes user-defined at no district, and the value, in
// degrees F, goes into every typed pavement depth row of the season, or into
// the season's air temperature.
std::string EditSeasonTemperature(LayrixDocData& d, int season, bool pavement, double displayValue);

// "Input Pavement Temperature" (0) makes the climate user-defined at no
// district and, turning from air temperatures, keeps the pavement
// temperatures the page showed as the typed ones of every layer;
// "Calculate from Air Temperature" (1) keeps the climate. Either sets
// PaveOrAirT.
void ChooseTemperatureInput(LayrixDocData& d, int paveOrAir);

// The thaw depth typed in the display length unit, kept in inches.
void SetThawDepth(LayrixDocData& d, double displayValue);

// The pavement temperature dialog opened from the Details page, after OK:
// the depth choices come back, and each seasonal air temperature the page
// reads back (display unit) that differs from the one it shows for the
// project (DisplayTemperature of SeasonTemperaturesOf) is stored as a typed
// one; one left alone keeps the value behind it. The location and whether
// the climate is user-defined stay as they were.
void TakeBackPavementTempDialog(LayrixDocData& d, const PavementDepths& depths,
                                const double shownAirTemps[5]);
