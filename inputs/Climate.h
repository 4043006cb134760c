#pragma once
// The climate view's own computations: what it shows after every change of
// the project (RefreshClimate) and its "Finished Climate" button
// (FinishClimate).
//
// The user actions of the climate module (here and in ClimateLocation.h,
// ClimateSeasons.h, ClimateDetails.h and PavementTempDepths.h) take the
// project's data and are run through the document's change path, e.g.
//   doc.Edit(DocField::Location, [&](LayrixDocData& d) { SelectMapPoint(d, map, x, y); });
// which marks the project modified only when something changed. The refresh
// is no user action: the view calls it on the document directly.

#include <string>
#include <vector>

#include "app/DocChange.h"
#include "app/LayrixDocData.h"
#include "app/ProjectFile.h"
#include "inputs/ClimateLocation.h"
#include "inputs/ClimateSeasons.h"

// What the climate view keeps between refreshes.
struct ClimateViewState {
  // Set by a change of location while weeks are chosen: the next refresh
  // fits the chosen week of every season into the new seasons.
  bool resetSelectedWeeks = false;
  // Set by the Details page after the user typed a season length: the next
  // refresh shows the typed lengths with their total as they are.
  bool lengthsTyped = false;
  // Whether ">" may step each season's week further.
  bool nextWeekAllowed[5] = {true, true, true, true, true};
};

// What the view and its Details page show. Temperatures are in degrees F; the
// Details page shows them in the display unit in whole degrees
// (DisplayTemperature).
struct ClimateShown {
  // The message the view shows once (weekly temperatures were switched off
  // because the climate became user-defined), or empty.
  std::string message;
  LocationLabels labels;
  int latLon[4] = {};  // latitude degrees, minutes, longitude degrees, minutes
  int startWeeks[5] = {};
  double lengths[5] = {};  // in the document's season unit
  double total = 0;
  SeasonTemperatures temperatures;
  int shownWeek[5] = {};  // 1-based chosen week of each season
  bool included[5] = {};
};

// The climate view's refresh from the document, in the view's order. It
// brings the derived climate up to date, and these standing rules with it:
// outside research mode the thaw depth is 18 in., pavement temperatures are
// calculated from air temperatures and the thaw depth is given; a default
// region includes every season and, outside research mode, has no weekly
// temperatures; a user-defined climate has no weekly temperatures (with a
// message); unless typed, the coordinates follow the map point; with
// pavement temperatures entered, the seasonal air temperatures are worked
// back into userAirT. The season lengths shown are evened out to the year on
// the longest season (unless just typed); the seasons' shares of the year
// (userDur) follow only when they do not make the year already. A refresh
// is never a change by the user: it does not mark the project modified.
ClimateShown RefreshClimate(LayrixDocData& d, ClimateViewState& view);

// "Finished Climate" with the season lengths the view shows (in the
// document's season unit). The checks, in order: the total must be 365 days
// ("Total days must equal 365") or 52 weeks ("Total weeks must equal 52"),
// with no season below 0 (the same message), after which the Details page is
// shown; and the location must be on the map
// ("Selected point is not on the map"). A refused finish writes nothing. A
// finished climate is marked complete, with its summary for the reports:
// county and district texts, the season lengths (0 for a season left out)
// and their unit, and the coordinates ("User"/"Defined" for a user-defined
// climate). A user-defined climate whose shares of the year (userDur) do
// not make the year takes the year accepted: each season's share becomes its
// length over 365 days or 52 weeks, 0 for a season left out; shares that
// make the year are kept as they are. The view then returns to the control
// panel; the project's season unit stays as it was, and the climate view
// shows it next time.
struct ClimateFinish {
  bool finished = false;
  std::vector<std::string> messages;  // shown one after the other
  bool showDetailsPage = false;
};
ClimateFinish FinishClimate(LayrixDocData& d, const double lengths[5]);

// The change "Finished Climate" makes: a climate change (Climate) when it
// stores the year it accepts as the shares the runs read, otherwise only the
// completion and what the reports show (Completion).
DocField FinishClimateChange(const LayrixDocData& d);

// The season lengths of a climate summary in `unit` (kSeasonDays or
// kSeasonWeeks), worked out from the seasons the runs weigh: whole lengths,
// evened out to the year on the longest season as the view shows them, 0 for
// a season left out. A user-defined climate whose shares do not make the year
// (a length typed, no look since) is given as the runs weigh it.
void SummarySeasonLengths(const LayrixDocData& d, int unit, int lengths[5]);

// The change a switch of the season unit to `unit` (the view's radios: 0
// days, 1 weeks) makes: a way of showing the season lengths (OutputDisplay),
// unless the refresh that follows moves an input of the runs. It shows the
// lengths in the new unit and, when they do not make the whole year, evens
// the total out on the longest season, whose share of the year (userDur)
// follows when the shares do not make the year; the runs read those shares
// for a user-defined climate (Climate).
DocField SeasonUnitChange(const LayrixDocData& d, int unit);

// After a project was read from its file: the climate members the file has
// no item for, worked out again from the members it keeps, so that a project
// reopened reports and analyses what it did when it was saved, and, with
// `climate` InLine, the climate brought in line first as the climate view's
// first refresh would bring it from the project alone:
// - the map point's climate worked out from the point (DeriveStationClimate:
//   its mean air temperature, start weeks, shares and seasonal air
//   temperatures), as every refresh does;
// - a user-defined climate in use whose shares do not make the year (all 0
//   included) evened out to the year on the longest season, in the
//   project's season unit (NormalizeSeasonTotal);
// - the amplitude of the annual air-temperature cycle, from the map point;
// - the typed pavement temperatures of every depth row, from the one row the
//   file keeps (the Details page writes the same value into every row);
// - for a finished climate, the season lengths of its summary, in days (the
//   file does not say whether they were finished in weeks), as "Finished
//   Climate" writes them from the stored shares of the year.
// A typed constant temperature depth cannot be worked out: the file keeps
// that the depth is constant (its fraction 0), not the depth. Returns the
// line of the held-values box that says what was brought back of the
// climate in use ("User-defined climate: season lengths of 374 days brought
// back to 365, evened out on the longest season", "Map point's climate:
// worked out again from the map point"), empty when nothing was, or when
// the reader's lines already say it (`held`).
std::string RestoreUnstoredClimate(LayrixDocData& d, const HeldOnReading& held = {},
                                   ClimateOnOpening climate = ClimateOnOpening::InLine);
