#pragma once
// The design value of a quantity (a layer thickness, a seasonal modulus) from
// its mean and coefficient of variation at a reliability level, for the normal
// and the lognormal distribution.

// The standard normal quantile by the program's closed-form curve fit (not the
// exact inverse: it gives about -0.0007 at p = 0.5). p must lie in (0, 1).
double NormalQuantile(double p);

// True for a reliability (percent) strictly between 0 and 100: at 100 percent
// or more the quantile is infinite or undefined.
bool IsReliabilityInRange(double reliability);
extern const char kReliabilityRangeMessage[];

// mean, cov in percent, reliability in percent, lognormal 0 (normal) or 1.
// Throws std::domain_error with kReliabilityRangeMessage when the reliability
// is not strictly between 0 and 100.
double ValueAtReliability(double mean, double cov, double reliability, int lognormal);
