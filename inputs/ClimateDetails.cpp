#include "inputs/ClimateDetails.h"

#include "base/Numbers.h"
#include "base/Units.h"
#include "inputs/ClimateLocation.h"
#include "inputs/ClimateSeasons.h"
#include "inputs/Region.h"

namespace {

struct Limits {
  const char* name;
  double low, high;  // display unit, whole units
  std::string unitText;
};

Limits LimitsOf(ClimateQuantity quantity, bool si, int seasonUnit) {
  const auto display = [si](double fahrenheit) { return DisplayTemperature(si, fahrenheit); };
  const std::string degrees = " " + TempUnitLabel(si);
  switch (quantity) {
    case ClimateQuantity::PavementTemp:
      return {"Pavement Temperature ", display(-25), display(160), degrees};
    case ClimateQuantity::AirTemp:
      return {"Air Temperature ", display(-20), display(120), degrees};
    case ClimateQuantity::SeasonLength:
      break;
  }
  const bool weeks = seasonUnit == kSeasonWeeks;
  return {"Value ", 0, SeasonLengthTarget(seasonUnit), weeks ? " Weeks" : " Days"};
}

std::string LimitText(double limit) { return DoubleToText(false, limit, 0, true, false); }

// The climate becomes user-defined at the user-defined county entry.
void MakeUserDefined(LayrixDocData& d, int district) {
  d.UserClimateData = 1;
  ChangeLocation(d, kUserDefinedCounty, district, d.m_MapPoint);
}

}  // namespace

CheckedValue CheckClimateValue(ClimateQuantity quantity, double displayValue, bool si, int seasonUnit) {
  const Limits limits = LimitsOf(quantity, si, seasonUnit);
  CheckedValue checked{displayValue, {}};
  if (displayValue < limits.low) {
    checked.value = limits.low;
    checked.message = std::string(limits.name) + "must be at least " + LimitText(limits.low) + limits.unitText;
  } else if (displayValue > limits.high) {
    checked.value = limits.high;
    checked.message =
        std::string(limits.name) + "must be no greater than " + LimitText(limits.high) + limits.unitText;
  }
  checked.value = RoundTo(false, checked.value, 0);
  return checked;
}

double StoreSeasonLengths(LayrixDocData& d, const SeasonLengthsEdit& page, int seasonUnit) {
  MakeUserDefined(d, d.m_ExtraInt3);
  const double target = SeasonLengthTarget(seasonUnit);
  double total = 0;
  for (int s = 0; s < 5; ++s) {
    d.bSeason[s] = page.included[s] ? 1 : 0;
    d.userDur[s] = page.lengths[s] / target;
    total += page.lengths[s];
  }
  return total;
}

double EditSeasonLength(LayrixDocData& d, SeasonLengthsEdit& page, int season, double length,
                        int seasonUnit) {
  page.lengths[season] = length;
  for (bool& restorable : page.restorable) restorable = false;
  return StoreSeasonLengths(d, page, seasonUnit);
}

double ToggleSeason(LayrixDocData& d, SeasonLengthsEdit& page, int season, bool included,
                    int seasonUnit) {
  if (season > 0 && page.included[season] != int(included)) {
    if (!included) {
      page.saved[season] = page.lengths[season];
      page.lengths[season] = 0;
      page.restorable[season] = true;
    } else if (page.restorable[season]) {
      page.lengths[season] = page.saved[season];
      page.restorable[season] = false;
    }
    page.included[season] = included ? 1 : 0;
  }
  return StoreSeasonLengths(d, page, seasonUnit);
}

std::string EditSeasonTemperature(LayrixDocData& d, int season, bool pavement, double displayValue) {
  const bool si = d.SIUnits != 0;
  const CheckedValue checked = CheckClimateValue(
      pavement ? ClimateQuantity::PavementTemp : ClimateQuantity::AirTemp, displayValue, si, kSeasonDays);
  MakeUserDefined(d, kNoDistrict);
  const double fahrenheit = CelsiusToFahrenheit(si, checked.value);
  if (pavement) {
    for (int row = 0; row < 5; ++row) UserPaveTempRow(d, row)[season] = fahrenheit;
  } else {
    d.userAirT[season] = fahrenheit;
  }
  return checked.message;
}

// Departure from taking the radio alone: turning to typed pavement
// temperatures also stores the ones the page showed a moment before (each
// season's air temperature worked out at the top layer's temperature depth,
// unrounded) into the typed row the file keeps and into every layer's row.
// Without them the page and the runs would go on with the layer rows as the
// structure last worked them out, and the file, which keeps one row, would
// reopen with an older one (and the air temperatures worked back from it):
// other temperatures and other lives after a save with nothing typed.
// Worked out from the air, not copied from the top layer's row, which is
// stale after an air temperature typed since the structure last refreshed.
void ChooseTemperatureInput(LayrixDocData& d, int paveOrAir) {
  if (paveOrAir == 0) {
    const bool turning = d.PaveOrAirT != 0;
    const SeasonTemperatures shown = SeasonTemperaturesOf(d);
    MakeUserDefined(d, kNoDistrict);
    if (turning)
      for (int s = 0; s < 5; ++s)
        for (int row = 0; row < 5; ++row) UserPaveTempRow(d, row)[s] = shown.pave[0][s];
  }
  d.PaveOrAirT = paveOrAir == 0 ? 0 : 1;
}

void SetThawDepth(LayrixDocData& d, double displayValue) {
  d.ThawDepth = MmToInch(d.SIUnits != 0, displayValue);
}

// Only the air temperatures the designer typed are stored: stored again from
// the page's whole degrees, every one would lose its decimals, and in SI
// move as well (45 F shown as 7 C comes back as 44.6 F), so that a look at
// the equation changed the damage. What the page shows is taken before the
// depths come back, as the page showed it. On a map point's climate the page
// shows the point's temperatures: OK stores into userAirT only one typed on
// the page and leaves the others as they were, since userAirT also feeds the
// structure that "Finished Traffic" proposes, and copying the shown values
// into it would make a look at the equation change a later design.
// Departure from the dialog's OK, which stores all five air temperatures
// again.
void TakeBackPavementTempDialog(LayrixDocData& d, const PavementDepths& depths,
                                const double shownAirTemps[5]) {
  const bool si = d.SIUnits != 0;
  const SeasonTemperatures shown = SeasonTemperaturesOf(d);
  TakeBackPavementDepths(d, depths);
  for (int s = 0; s < 5; ++s)
    if (shownAirTemps[s] != DisplayTemperature(si, shown.air[s]))
      d.userAirT[s] = CelsiusToFahrenheit(si, shownAirTemps[s]);
}
