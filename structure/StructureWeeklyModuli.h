#pragma once
// The structure view's weekly asphalt moduli and annual asphalt modulus, by
// the one step-moduli routine (structure/WeeklyModuli.h) with the structure
// view's rules: always 52 weeks, the mean air temperature of the weeks only
// with weekly asphalt moduli on, recycled layers by temperature at the
// Advanced level, other layers below it left alone.

#include "app/LayrixDocData.h"
#include "structure/WeeklyModuli.h"

// The routine's inputs from the project at the structure's design level.
StepModuliInputs StructureStepInputs(const LayrixDocData& d);

struct AnnualAsphalt {
  double meanAirTemp = 0;     // deg F, 1 decimal
  double modulus = 0;         // psi, 4 significant digits; 0 without an HMA layer
  double equivThickness = 0;  // inches, 2 decimals; 0 without an HMA layer
};

// The 52 weeks, then the asphalt at the year's mean air temperature: the
// lifts of a single asphalt layer, or the HMA layers down to the last one.
// A structure without HMA (an "Other" layer over old HMA) has no annual
// asphalt modulus and no equivalent thickness.
AnnualAsphalt ComputeStructureWeeklyModuli(const LayrixDocData& d, StepModuli& weeks);

// The week of season `season` the Advanced page shows and the step of
// `weeks` its table reads: the kept week (m_SetupInt4, 0-based) held inside
// the season as the weeks count it, as the output view holds it. Both come
// from here so that they never part: a kept week past its season's end (left
// by a location changed while the weekly option was off, by season lengths
// edited since, or by a project file) is not shown as one week and read as
// another. A season without weeks shows week 1.
struct HeldSeasonWeek {
  int week = 1;             // shown, 1-based
  bool canAdvance = false;  // the week is not the season's last
  int step = 0;             // the step of `weeks` whose moduli the table shows
};
HeldSeasonWeek HeldWeekOfSeason(const LayrixDocData& d, const StepModuli& weeks, int season);
