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

// The weekly step of season `season`'s chosen week (m_SetupInt4).
int ChosenWeekStep(const LayrixDocData& d, const StepModuli& weeks, int season);
