#pragma once
// What the load-spectrum pages write when the user acts on them, and what
// their tables show: the Basic page's traffic-type choice, the Advanced
// page's cells (axle counts, axle geometry, WIM duration), its axle-type
// toggles, the seasonal copies, the season cycle and "Clear All".
//
// Each writing function is one user action: the windows run it inside the
// project's change path (CLayrixDoc::Edit), so the project is marked
// modified only when something changed. Every action of the Advanced page
// puts the traffic at the Advanced level (SpecMode 2).

#include <string>

#include "app/DocChange.h"
#include "app/LayrixDocData.h"
#include "inputs/LoadSpectrum.h"
#include "inputs/SpectrumEntry.h"
#include "inputs/SpectrumTypes.h"

inline constexpr int kBasicLevel = 0, kIntermediateLevel = 1, kAdvancedLevel = 2;

// ---- The view's edits

// A value typed into the view, checked: a value outside its range becomes the
// limit it passed, and `message` says so.
struct TrafficInput {
  double value = 0;
  std::string message;
};
// Design Life: 1 to 100 years.
TrafficInput CheckDesignLife(int years);
// Annual Growth Rate: 0 to 100 percent, to 2 decimals.
TrafficInput CheckGrowthRate(double percent);
// First-year design-lane traffic: a whole number, at least 0.
TrafficInput CheckFirstYearTraffic(double vehicles);
// The first-year traffic as typed (thousands commas allowed), checked; a text
// with a comma that cannot separate thousands is refused with a message
// naming the field and the text (DecimalCommaRefusal), the value `held`
// kept.
TrafficInput ReadFirstYearTraffic(const std::string& text, double held);

// Stores a checked value: the design life (BitDesignLife with its copy
// m_DesignPeriod), the growth rate (GrowthRatePct and the ESAL view's
// m_GrowthRate), the growth kind (m_CompoundGrowthFlag and the option the
// project file keeps) or the first-year traffic (AADT).
void StoreDesignLife(LayrixDocData& d, int years);
void StoreGrowthRate(LayrixDocData& d, double percent);
void StoreGrowthKind(LayrixDocData& d, int compound);
void StoreFirstYearTraffic(LayrixDocData& d, double vehicles);

// ---- Basic page

// The traffic-type radios of the Basic page, in their order (the radio's
// index is the traffic type 0..8): the level, the traffic type, the ESAL
// view's traffic type and the vehicle scheme they set. "Custom" moves to the
// Intermediate level and keeps the vehicle scheme; the other types are Basic
// with the Druvo scheme.
void ChooseBasicTrafficType(LayrixDocData& d, int trafficType);

// ---- Advanced page: the spectrum grid

// The text of load level `level` (0..44) in the first column: "a - b" with
// a = (2 level + 1) and b = (2 level + 3) kips (kN in SI, whole numbers with
// commas); the last level reads "a +".
std::string LoadLevelLabel(int level, bool si);

// Whether the cells show WIM counts as typed: WIM data are used and not shown
// converted.
bool ShowsWimEntry(const LayrixDocData& d, bool convertedShown);

// The count a spectrum cell shows: the WIM counts as typed (WIM data, not
// converted), the converted WIM counts (when given), else the spectrum of the
// selected season (seasonal mode) or the all-year spectrum.
int ShownSpectrumCount(const LayrixDocData& d, int axleType, int level, bool convertedShown,
                       const WimConversion* converted);

// A spectrum cell as a message names it: the axle type and the load level
// with its unit ("Dual Tandem, 13 - 15 kips").
std::string SpectrumCellName(int axleType, int level, bool si);

// A count typed into a spectrum cell: the WIM counts of the selected season
// (or block 5 in all-year mode) when WIM data are used, else the spectrum of
// the selected season (seasonal mode) or nLoadRange.
void StoreSpectrumCount(LayrixDocData& d, int axleType, int level, int count);

// ---- Advanced page: the geometry grid

// The stored value (psi, inches) of a geometry cell.
double AxleGeometryValue(const LayrixDocData& d, GeometryRow row, int axleType);
// Which geometry cells a checked type can edit: the pressure of every type,
// the tire spacing of the dual types, the axle spacing of the tandems and
// tridems.
bool IsGeometryCellEditable(GeometryRow row, int axleType);
// The text of a geometry cell: the pressure as a whole number, the spacings
// with the unit system's length decimals, in the shown units.
std::string AxleGeometryText(double value, GeometryRow row, bool si);
// The stored value of a geometry cell's text (psi, inches).
double ReadAxleGeometryText(std::string text, GeometryRow row, bool si);
// The refusal of a geometry cell's text with a comma that cannot separate
// thousands, naming the cell ("Dual Tandem, axle spacing") and the text
// (DecimalCommaRefusal); empty when ReadAxleGeometryText may read it.
std::string RefuseAxleGeometryText(const std::string& text, GeometryRow row, int axleType);

// Whether changing a geometry value to `value` should first be confirmed: the
// value is lower than the one stored and the type would then lose load levels
// to tire overlap.
bool GeometryChangeMayOverlap(const LayrixDocData& d, GeometryRow row, int axleType, double value);
// Stores a checked geometry value (Pressure, xSpace or ySpace of the type).
void StoreAxleGeometry(LayrixDocData& d, GeometryRow row, int axleType, double value);

// ---- Advanced page: axle types, seasons, WIM duration, Clear All

// The axle flag the header picture of type t shows and toggles: bAxle in
// all-year mode, else the selected season's row (row 5 for All Seasons).
int ShownAxleFlag(const LayrixDocData& d, int axleType);
// A click on a header picture outside All Seasons: the type's flag flips.
void ToggleAxleType(LayrixDocData& d, int axleType);
// The All Seasons answers: the type in every season and in the total row.
void SetAxleTypeInAllSeasons(LayrixDocData& d, int axleType, bool on);

// "Seasonal Traffic" and the copy its question offers.
enum class SeasonalCopy {
  None,
  AllSeasonsToAllYear,   // turned off: bAxle and nLoadRange from the All Seasons row
  AllYearToSeasons,      // turned on: each taking-part season gets the flags and its share of the counts
  FlagsToSeasons,        // turned on with WIM data: each taking-part season gets the flags
};
// Sets SeasonalSpectra to `on` and makes the copy; `shown` are the axle flags
// the page showed before the switch. A season takes part when bSeason is set
// and its fraction of the year is above 0; its counts are the all-year counts
// x its fraction, rounded half up.
void SwitchSeasonalTraffic(LayrixDocData& d, bool on, SeasonalCopy copy, const int (&shown)[AxleType::Count]);

// The season button: the next season 0 -> 1 -> ... -> 5 (All Seasons) -> 0,
// skipping the seasons that do not take part.
void AdvanceSelectedSeason(LayrixDocData& d);

// The change a season button makes, which also puts the traffic at its page's
// design level `level`: the season a page shows is a way of showing the
// spectrum that no run reads (OutputDisplay); a new design level is a
// traffic input (SpectrumTraffic).
DocField SeasonButtonChange(const LayrixDocData& d, int level);

// The WIM duration shown for the selected season: whole days and the hours
// of the fraction (to 2 decimals).
struct WimDurationShown {
  int days = 0;
  double hours = 0;
};
WimDurationShown ShownWimDuration(const LayrixDocData& d);
// Stores a checked duration (ReadWimDuration) for the selected season.
void StoreWimDuration(LayrixDocData& d, double days);

// "Clear All": every axle type unchecked and its counts cleared where the page
// shows them: the WIM counts when WIM data are used, else the spectra; in
// all-year mode bAxle with nLoadRange (or WIM block 5), in seasonal mode the
// selected season, or every season and the total for All Seasons. The traffic
// becomes Custom.
void ClearAxleData(LayrixDocData& d);
