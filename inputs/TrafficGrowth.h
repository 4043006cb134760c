#pragma once
// Traffic growth over a design period, shared by the ESAL and load-spectrum
// traffic.

// The growth factor of a design period of `years` years at `ratePct` percent:
// f0 + f1 + ... + f(years - 1) with f0 = 1 and f(k + 1) = f(k) + r / 100
// (simple) or f(k) * (1 + r / 100) (compound). 0 for a period below 1 year.
// Lifetime traffic = growth factor x first-year traffic.
double GrowthFactor(int years, double ratePct, bool compound);
