#pragma once
// ESAL traffic: the growth factor, the lifetime and first-year ESALs derived
// from each other, the edits of the ESAL traffic view with their ranges, the
// allowable-stress criterion and what "Finished Traffic" writes for the
// damage runs.
//
// Every function works on the project's members; the windows run the ones
// that answer a user action inside the project's change path, so that the
// change marks the project modified and reaches every view once.

#include <cstdint>
#include <functional>
#include <string>

#include "app/LayrixDocData.h"
#include "app/ProjectFile.h"
#include "inputs/TrafficGrowth.h"

// The growth factor of the ESAL traffic view's inputs (BitDesignLife,
// m_GrowthRate, m_CompoundGrowthFlag).
double EsalGrowthFactor(const LayrixDocData& d);

// ESAL counts are int32 in the project file; the lifetime is held below that
// at a whole number of millions the view can show.
inline constexpr std::int64_t kMaxLifetimeEsals = 2'147'000'000;

// Derives the other ESAL value from the one entered (FirstYearESAL 0: the
// lifetime ESALs, 1: the first-year ESALs):
//  - lifetime entered: ESAL = lifetime; the first-year value = lifetime / G
//    to 4 significant digits and the first-year count its whole part; with no
//    growth factor (a design period below 1 year) both first-year values are 0;
//  - first year entered: lifetime = G x first-year value rounded up to a
//    thousand, then to 4 significant digits, and ESAL the same.
// Returns false when the lifetime had to be held at kMaxLifetimeEsals (the
// first-year ESALs over the design period exceed what the project keeps).
bool RecalcEsals(LayrixDocData& d);

// A count shown in millions to 4 significant digits (the view's ESAL edits).
double EsalMillions(std::int64_t count);

// The outcome of an edit: `message` is empty when the value was stored as
// typed, else it says why the stored value differs (a limit, an adjustment).
struct EditResult {
  bool adjusted = false;
  std::string message;
};

// Every edit of the ESAL traffic view's ESALs, load and axle runs `edit`
// through here: on a finished ESAL traffic an edit that changes what
// completing the traffic reads (the ESALs, the design period, the growth, the
// load, the custom axle chosen, its tire pressure, weight or spacings)
// writes its design load again (WriteEsalDesignLoad), so that the damage runs
// read the new ESALs and the new axle's design load; the traffic stays
// finished and no default structure is proposed. Returns the edit's outcome.
EditResult EditEsalTraffic(LayrixDocData& d, const std::function<EditResult()>& edit);

// The edits of the ESAL traffic view. Each checks its value against its
// range (a value outside becomes the limit, with the message), stores it and
// derives the other ESAL value again (RecalcEsals), whose hold is reported as
// well.
//   lifetime ESALs in millions: 0 to 2147 (m_LifetimeEsal and ESAL);
//   first-year ESALs in millions: 0 to what keeps the lifetime within 2147
//     million over the design period (m_FirstYearEsal, m_FirstYearEsalValue);
//   design period: 1 to 100 years (BitDesignLife and m_DesignPeriod);
//   growth rate: 0 to 100 percent, rounded to 2 decimals (m_GrowthRate and
//     GrowthRatePct).
// The millions are counted as whole ESALs by rounding (4.1 million is
// 4,100,000, not 4,099,999). Each runs through EditEsalTraffic.
EditResult SetLifetimeEsalMillions(LayrixDocData& d, double millions);
EditResult SetFirstYearEsalMillions(LayrixDocData& d, double millions);
EditResult SetDesignPeriod(LayrixDocData& d, int years);
EditResult SetGrowthRate(LayrixDocData& d, double percent);
// Radios "Lifetime"/"First Year" (0, 1) and "Simple"/"Compound" (0, 1). The
// growth kind is kept in the option the project file stores as well.
EditResult SetEsalInputKind(LayrixDocData& d, int kind);
EditResult SetGrowthKind(LayrixDocData& d, int compound);

inline constexpr int kMinDesignPeriod = 1;
inline constexpr int kMaxDesignPeriod = kLongestDesignLife;  // the longest a project file holds
inline constexpr double kMaxGrowthRatePct = 100;
inline constexpr char kLifetimeHeldMessage[] =
    "Lifetime ESALs cannot exceed 2147 million; the lifetime ESALs were held at 2147 million";

// ---- The traffic kind of the Spring Load Restrictions block.
// Combo 1971: m_EsalTrafficType and SpecTrafficType.
void SetEsalTrafficType(LayrixDocData& d, int type);
// Radios "Input Design Lane AADT" (0) and "Estimate from ESAL" (1); the
// estimate knows traffic types 0-4 only, so a higher one becomes 3.
void SetAadtInputMode(LayrixDocData& d, int mode);

// ---- The allowable-stress criterion: the heaviest single-tire and dual-tire
// axles, their tire pressures and wheel spacings (stored in pounds, psi and
// inches; `which` 0 single, 1 dual).
// "Restore Defaults": 22 and 28 kips at 100 psi, dual wheels 13.5 in. apart;
// the single axle's spacing is kept.
void RestoreCriterionDefaults(LayrixDocData& d);
// An axle weight typed in kips or kN: 3 significant digits, stored in pounds;
// marks the criterion as edited. Returns the shown value.
double SetCriterionWeight(LayrixDocData& d, int which, double shown);
void SetCriterionPressure(LayrixDocData& d, int which, double shown);
void SetCriterionSpacing(LayrixDocData& d, int which, double shown);

// ---- The values the view derives on each update. The view writes them into
// the project without marking it changed: they follow from other inputs.
// Outside research mode the load is the standard ESAL axle with the default
// criterion; a custom axle weighs at least 1000 lb; an unedited criterion has
// its default weights; the ESALs are derived again; AADT is estimated from the
// first-year ESALs when asked (`structuralNumber` is the structure's SN).
void RefreshEsalDerivedValues(LayrixDocData& d, double structuralNumber);

// ---- "Finished Traffic": marks the traffic module complete and writes what
// the damage runs read (WriteEsalDesignLoad), then 0 for each spacing the
// custom axle does not use and the reset of the output's selected axle point
// when the axle cannot have it. The default structure is proposed by
// ProposeDefaultStructure (structure/DefaultStructures.h).
void CompleteEsalTraffic(LayrixDocData& d);

// Whether "Finished Traffic" of the project `before`, which leaves `after`,
// changes what the damage, life and reliability runs read: the load and its
// axle, the spacings as read (EsalSpacingsRead), the design load list and its
// contact radius, the ESAL count, the point the output works on; or proposes
// a structure (the designer has built none, UserStruc 0). Only then are the
// results and reliabilities computed before it stale: the finish still
// writes all it writes (the completion, 0 for the spacings the axle does not
// use, the output's point brought to one the axle has, the PSR age brought
// back to the capped design period, which only the Basic page shows), and
// the project is modified when that is something.
bool EsalFinishChangesRuns(const LayrixDocData& before, const LayrixDocData& after);

// What the damage runs read of a finished ESAL traffic, written again after
// each edit of it (EditEsalTraffic) and by FWD Data's OK: the stored axle
// inputs in use brought into their ranges, a design load list of one entry
// (the load's axle entry, every season, all of the traffic, the tire contact
// radius), the standard axle's spacings, the ESAL count and the capped design
// period. It leaves the spacings of the custom axle and the output's selected
// point as they are, so that an axle picked on the way to another loses
// nothing typed for that one; the analysis and the version-7 export read the
// spacings through EsalSpacingsRead (app/EsalAxle.h) and the output keeps its
// selected point fitting the axle on its own.
void WriteEsalDesignLoad(LayrixDocData& d);

// The cell of the ESAL view's axle picture that stands for the project's
// load: 0 the standard ESAL axle (and the custom truck, which has no cell),
// 1-6 the custom axles (AxleSelection + 1).
int EsalPictureCell(const LayrixDocData& d);
// Radios "ESAL", "Custom Axle" and "Custom Truck" (0, 1, 2): m_EsalLoadMode.
void SetEsalLoadMode(LayrixDocData& d, int mode);
// A cell picked in the picture: 0 the standard axle (ESAL load, AxleSelection
// 0), 1-6 the custom axle of AxleSelection cell - 1. Another cell changes
// nothing. Both run through EditEsalTraffic.
void SetEsalPictureCell(LayrixDocData& d, int cell);

// The design load list's axle entry for the ESAL view's load: 8 the standard
// ESAL axle, the custom axle's AxleType (choices 0-2 dual, 3-5 single as
// types 4-6), 3 for the custom truck.
int EsalLoadAxleEntry(const LayrixDocData& d);
// The contact radius in inches of one tire of the ESAL view's load, from the
// wheel weight the view shows in English units and the stored tire pressure,
// whichever units the project shows.
double EsalContactRadius(const LayrixDocData& d);
