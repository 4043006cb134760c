#include "inputs/Climate.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasTemperature.h"
#include "inputs/PavementTempDepths.h"
#include "inputs/Region.h"
#include "inputs/WeatherStations.h"

namespace {

constexpr const char* kWeeklyNeedsRegion =
    "Weekly temperatures are only available for default regions.\r\n"
    "To return to weekly temperatures, select a region in the Basic page.";

// The rules the view applies on every refresh before it shows anything.
void ApplyStandingRules(LayrixDocData& d, ClimateShown& shown) {
  if (!d.ResearchMode) {
    d.ThawDepth = 18.0;
    d.PaveOrAirT = 1;
    d.m_ThawSplit = 1;  // m_SpecifyThawDepth
  }
  if (d.m_WeeklyHMA && d.UserClimateData) {
    shown.message = kWeeklyNeedsRegion;
    d.m_WeeklyHMA = 0;
  }
  if (!d.UserClimateData) {
    for (int& included : d.bSeason) included = 1;
    if (!d.ResearchMode) d.m_WeeklyHMA = 0;
  }
}

void FollowMapPoint(LayrixDocData& d) {
  if (d.nLatLon.GetSize() < 4) d.nLatLon.SetSize(4);
  if (d.m_ExtraInt6) return;  // m_LatLonEntered: typed coordinates stay
  MapPointToLatLon(d.m_MapPoint.x, d.m_MapPoint.y, d.nLatLon[0], d.nLatLon[1], d.nLatLon[2],
                   d.nLatLon[3]);
}

int SeasonUnitOf(const LayrixDocData& d) { return d.m_SeasonUnit == kSeasonWeeks ? kSeasonWeeks : kSeasonDays; }

// Whether the seasons' shares of the year (userDur) add up to the year, to
// within 1e-9: the year a run weighs the damage over.
bool SharesMakeAYear(const LayrixDocData& d) {
  double total = 0;
  for (double share : d.userDur) total += share;
  return std::fabs(total - 1) <= 1e-9;
}

// The lengths evened out to the year on the longest season, the shares left
// as they are: the changes NormalizeSeasonTotal makes to them go to a copy.
double EvenOutOnACopy(const LayrixDocData& d, double lengths[5], int unit) {
  double shares[5];
  std::copy_n(d.userDur, 5, shares);
  return NormalizeSeasonTotal(lengths, unit, shares);
}

// The lengths the view shows, evened out to the year on the longest season.
// The shares follow, the longest season's becoming its new length over the
// year, only when they do not make the year themselves. Shares that do are
// kept as they are, and only the lengths shown (and so the total "Finished
// Climate" checks) are evened out: 14, 14, 4, 7 and 13 weeks are the year,
// but in whole days 364, and Fall's share evened out to 99 days would move
// the damage at a mere look in days. So unlike the plain rule, which writes
// the longest season's share whenever the whole units fall short or over,
// a look at the climate in either unit moves no share of a year.
double EvenOutShownLengths(LayrixDocData& d, double lengths[5], int unit) {
  if (SharesMakeAYear(d)) return EvenOutOnACopy(d, lengths, unit);
  return NormalizeSeasonTotal(lengths, unit, d.userDur);
}

// Whether "Finished Climate" stores the year it accepts: a user-defined
// climate whose shares do not make a year.
bool FinishStoresTheYear(const LayrixDocData& d) { return d.UserClimateData && !SharesMakeAYear(d); }

// Each season's share becomes its accepted length over the year, 0 for a
// season left out. The plain finish writes no share: the shares of a
// climate finished in weeks after a length was typed in days kept what was
// typed (Winter typed 10 days, 27 weeks then accepted for Fall: 371.5 days
// in all), the runs weighed the damage over that, and the next look in days
// evened Fall out again, moving the damage. Stored, they are the year the
// view showed and accepted, and stay it at every later look.
void StoreTheAcceptedYear(LayrixDocData& d, const double lengths[5], int unit) {
  const double target = SeasonLengthTarget(unit);
  for (int s = 0; s < 5; ++s) d.userDur[s] = d.bSeason[s] ? lengths[s] / target : 0;
}

// What the climate view's refresh would change at once in seasons whose
// values the reader held, done on opening, so that the runs, the reports and
// the view read the same seasons from the start: a map point whose weeks
// were out of order, or whose shares the project uses were held, has its
// climate worked out again; a user-defined climate whose shares were held
// and are used is evened out to the year. The refresh evens the total out
// only when the view is shown, and "Finished Climate" refuses a total other
// than the year; opening does it too, but only after a held share, so that
// a file with no value held still opens with its shares as stored.
void BringHeldSeasonsInLine(LayrixDocData& d, const HeldOnReading& held) {
  const bool shares = held.UsedSharesHeld(d);
  if (held.stationWeeks || (shares && !d.UserClimateData)) DeriveStationClimate(d);
  if (!shares || !d.UserClimateData) return;
  const int unit = SeasonUnitOf(d);
  double lengths[5];
  SeasonLengths(d, unit, lengths);
  NormalizeSeasonTotal(lengths, unit, d.userDur);
}

// The season lengths of the climate summary: 0 for a season left out.
void StoreSummaryLengths(LayrixDocData& d, const double lengths[5]) {
  for (int s = 0; s < 5; ++s) d.m_SeasonLength[s] = d.bSeason[s] ? TruncToInt32(lengths[s]) : 0;
}

}  // namespace

ClimateShown RefreshClimate(LayrixDocData& d, ClimateViewState& view) {
  ClimateShown shown;
  ApplyStandingRules(d, shown);
  DeriveStationClimate(d);
  ComputeTempDepths(d);
  FollowMapPoint(d);
  for (int i = 0; i < 4; ++i) shown.latLon[i] = d.nLatLon[i];
  shown.labels = LocationLabelsOf(d);

  SeasonStartWeeks(d, shown.startWeeks);
  if (view.resetSelectedWeeks) {
    for (int s = 0; s < 5; ++s)
      view.nextWeekAllowed[s] = SetSelectedWeek(d, s, d.m_SetupInt4[s] + 1).canAdvance;
    view.resetSelectedWeeks = false;
  }

  const int unit = SeasonUnitOf(d);
  SeasonLengths(d, unit, shown.lengths);
  for (double length : shown.lengths) shown.total += length;
  if (!view.lengthsTyped) shown.total = EvenOutShownLengths(d, shown.lengths, unit);
  view.lengthsTyped = false;

  shown.temperatures = SeasonTemperaturesOf(d);
  if (d.PaveOrAirT == 0 && !d.m_WeeklyHMA)
    for (int s = 0; s < 5; ++s) d.userAirT[s] = shown.temperatures.air[s];
  for (int s = 0; s < 5; ++s) {
    shown.shownWeek[s] = d.m_SetupInt4[s] + 1;
    shown.included[s] = d.bSeason[s] != 0;
  }
  return shown;
}

ClimateFinish FinishClimate(LayrixDocData& d, const double lengths[5]) {
  ClimateFinish result;
  const int unit = SeasonUnitOf(d);
  double total = 0;
  bool negative = false;
  for (int s = 0; s < 5; ++s) {
    total += lengths[s];
    negative = negative || lengths[s] < 0;
  }
  // A negative season length is refused as a wrong total, though the total
  // may be right: it would weigh that season's damage below 0 in every run.
  if (total != SeasonLengthTarget(unit) || negative) {
    result.messages.push_back(unit == kSeasonWeeks ? "Total weeks must equal 52"
                                                   : "Total days must equal 365");
    result.showDetailsPage = true;
  }
  if (d.m_CountyIndex < 0 || d.m_ExtraInt3 < 0)
    result.messages.push_back("Selected point is not on the map");
  if (!result.messages.empty()) return result;

  if (FinishStoresTheYear(d)) StoreTheAcceptedYear(d, lengths, unit);
  d.m_ClimateDone = 1;
  d.m_SeasonLengthUnit = unit == kSeasonWeeks ? "Weeks" : "Days";
  if (d.m_CountyIndex >= kUserDefinedCounty) d.m_ExtraInt3 = kNoDistrict;
  d.County = CountyName(d.m_CountyIndex);
  d.District = DistrictCode(d.m_ExtraInt3);
  // The selected season is one that takes part.
  for (int s = 0; s < 5; ++s)
    if (!d.bSeason[s] && d.m_OptionInts.GetSize() > 0 && d.m_SelectedSeason() == s) d.m_SelectedSeason() = 0;
  StoreSummaryLengths(d, lengths);
  if (d.nLatLon.GetSize() < 4) d.nLatLon.SetSize(4);
  d.m_ExtraText1 = d.UserClimateData ? "User" : LatitudeText(d);
  d.m_ExtraText2 = d.UserClimateData ? "Defined" : LongitudeText(d);
  result.finished = true;
  return result;
}

void RestoreUnstoredClimate(LayrixDocData& d, const HeldOnReading& held) {
  BringHeldSeasonsInLine(d, held);
  const StationClimate station = InterpolateStationClimate(d.m_MapPoint.x, d.m_MapPoint.y);
  d.m_AirTempAmplitude = station.peakF - station.meanF;
  for (int row = 0; row < 4; ++row) std::copy_n(d.userPaveT(), 5, UserPaveTempRow(d, row));
  if (!d.m_ClimateDone) return;
  // The lengths a days view shows and "Finished Climate" accepted: whole days
  // adding up to 365. The stored shares stay as the file has them.
  double lengths[5];
  SeasonLengths(d, kSeasonDays, lengths);
  EvenOutOnACopy(d, lengths, kSeasonDays);
  StoreSummaryLengths(d, lengths);
  d.m_SeasonLengthUnit = "Days";
}

DocField FinishClimateChange(const LayrixDocData& d) {
  return FinishStoresTheYear(d) ? DocField::Climate : DocField::Completion;
}

DocField SeasonUnitChange(const LayrixDocData& d, int unit) {
  if (d.UserClimateData == 0 || SharesMakeAYear(d)) return DocField::OutputDisplay;
  const int shownUnit = unit == kSeasonWeeks ? kSeasonWeeks : kSeasonDays;
  double lengths[5];
  SeasonLengths(d, shownUnit, lengths);
  double total = 0;
  for (double length : lengths) total += length;
  return total == SeasonLengthTarget(shownUnit) ? DocField::OutputDisplay : DocField::Climate;
}
