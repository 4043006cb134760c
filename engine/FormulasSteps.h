#pragma once
// Small stepping, timing and sorting helpers of the windows and drivers.

#include <cstdint>

// The value a spin button shows after one click (direction +1 or -1): a value
// below min gives min and one above max gives max, unstepped; otherwise the
// value moves to the next grid point of `step` in the click's direction (a
// value between grid points snaps toward zero first when stepping down). A
// value on a bound is stepped like any other, so callers clamp again. A step
// of 0 has no grid: the value comes back as it is.
double SnapToStep(int direction, double value, double min, double max, double step);

// Splits an elapsed time into hours, minutes and seconds for the progress
// window; from 100 hours on it reads 99:00:00 with `over` set. A negative
// time reads 0:00:00.
void SplitElapsedTime(std::int64_t milliseconds, int& hours, int& minutes, int& seconds, int& over);

// Sorts n values in place, ascending or descending, and writes to order[k] the
// index the value now at k had before; equal values keep their input order.
void SortWithIndex(bool ascending, double values[], int order[], int n);
