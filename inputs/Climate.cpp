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

// Works the map point's climate out from the point (DeriveStationClimate)
// and returns whether a member the file keeps of it moved: its mean air
// temperature, start weeks, shares of the year or seasonal air
// temperatures. (The amplitude is not kept: every opening works it out.)
bool WorkOutStationClimate(LayrixDocData& d) {
  const double mean = d.m_SetupValue1;
  const IntArray weeks = d.m_LocSeasonWeek;
  const DoubleArray shares = d.m_LocDur, airTemps = d.m_LocAirT;
  DeriveStationClimate(d);
  return !(d.m_SetupValue1 == mean && d.m_LocSeasonWeek == weeks && d.m_LocDur == shares && d.m_LocAirT == airTemps);
}

std::string WholeNumber(double x) { return DoubleToText(false, x, 0, true, true); }

// What the climate view's first refresh would change at once in what the
// runs read, done on opening from the project alone, so that the runs, the
// reports and the view read the same climate from the start and a look at
// the view moves nothing: the map point's climate worked out from the point,
// as every refresh does, and a user-defined climate in use whose shares do
// not make the year evened out on the longest season as the refresh evens
// it, in the project's season unit (days for a project just read: the file
// keeps no unit). This departs from the rule that a project saved and read
// back has the members it was saved with, but where the reading steps of
// the current version change them: a map point's climate that is not its
// point's (a file of an earlier build, or one edited by hand) and shares of
// a user-defined climate in use that are not the year (saved right after a
// length was typed) come back as the refresh leaves them. Read as stored,
// they moved at the first look at the climate view, and the damage with
// them, with nothing said.
//
// Returns the line of the held-values box that says what was brought back of
// the climate in use, empty when nothing was or the reader's lines already
// say it (`held`): the document shows it, when a value the runs read moved.
std::string BringClimateInLine(LayrixDocData& d, const HeldOnReading& held) {
  const bool stationMoved = WorkOutStationClimate(d);
  if (d.UserClimateData && !SharesMakeAYear(d)) {
    const int unit = SeasonUnitOf(d);
    double lengths[5];
    SeasonLengths(d, unit, lengths);
    double total = 0;
    for (double length : lengths) total += length;
    const double shares[5] = {d.userDur[0], d.userDur[1], d.userDur[2], d.userDur[3], d.userDur[4]};
    NormalizeSeasonTotal(lengths, unit, d.userDur);
    const bool moved = !std::equal(shares, shares + 5, d.userDur);
    if (moved && held.userShares) return {};
    if (moved)
      return "User-defined climate: season lengths of " + WholeNumber(total) +
             (unit == kSeasonWeeks ? " weeks" : " days") + " brought back to " +
             WholeNumber(SeasonLengthTarget(unit)) + ", evened out on the longest season";
  }
  if (!stationMoved || held.StationClimateSaid(d)) return {};
  return "Map point's climate: worked out again from the map point";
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

std::string RestoreUnstoredClimate(LayrixDocData& d, const HeldOnReading& held, ClimateOnOpening climate) {
  const std::string broughtBack = climate == ClimateOnOpening::InLine ? BringClimateInLine(d, held) : "";
  const StationClimate station = InterpolateStationClimate(d.m_MapPoint.x, d.m_MapPoint.y);
  d.m_AirTempAmplitude = station.peakF - station.meanF;
  for (int row = 0; row < 4; ++row) std::copy_n(d.userPaveT(), 5, UserPaveTempRow(d, row));
  if (!d.m_ClimateDone) return broughtBack;
  // The lengths a days view shows and "Finished Climate" accepted: whole days
  // adding up to 365. The stored shares stay as the file has them.
  SummarySeasonLengths(d, kSeasonDays, d.m_SeasonLength);
  d.m_SeasonLengthUnit = "Days";
  return broughtBack;
}

void SummarySeasonLengths(const LayrixDocData& d, int unit, int lengths[5]) {
  double weighed[5];
  SeasonLengths(d, unit, weighed);
  if (!d.UserClimateData || SharesMakeAYear(d)) EvenOutOnACopy(d, weighed, unit);
  for (int s = 0; s < 5; ++s) lengths[s] = d.bSeason[s] ? TruncToInt32(weighed[s]) : 0;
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
