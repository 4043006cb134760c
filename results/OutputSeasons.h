#pragma once
// The output view's update, the seasonal part: the pavement temperature of
// each asphalt layer in each season, the seasonal asphalt moduli from the
// mixes, the step tables of the seasons or weeks (structure/WeeklyModuli.h),
// the annual asphalt modulus, the equivalent thickness of layer 1's lifts in
// each season and week (written into the project), the inputs of the quick
// reliability estimate and the effective R-value.

struct LayrixDocData;
struct OutputWork;
struct OutputViewData;

// Returns true when it took over a first-layer thickness that the
// allowable-stress check left (the check's OK is the user's choice: the
// caller marks the project modified).
bool PrepareSeasons(LayrixDocData& doc, OutputWork& work, OutputViewData& view);

// The first-layer thickness the allowable-stress check found and the user
// took (its mark set) becomes the project's, its design value with it; the
// mark is cleared. False when there was none.
bool TakeAllowableStressThickness(LayrixDocData& doc, OutputViewData& view);

// A project input's design value: the value at the project's reliability, or
// the mean with mean values on (or a reliability the quantile cannot take).
double DesignValue(const LayrixDocData& doc, double mean, double cov, int kind);

// The effective R-value of a subgrade of design modulus `modulus` (psi):
// (0.000873 x + 0.41)^1.28, at most 70; 0 for a modulus that is not positive.
double EffectiveRValue(double modulus);
