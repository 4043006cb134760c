#pragma once
// Traffic formulas: load equivalency of an axle group and the AADT estimated
// from ESALs. Loads in kips.

#include <string>

// The initial serviceability of the equation: a terminal serviceability must
// lie below it.
inline constexpr double kInitialServiceability = 4.2;

// The flexible-pavement load equivalency factor of an axle group (1 single,
// 2 tandem, 3 tridem) of load `load` relative to the 18-kip single axle, for a
// structural number and a terminal serviceability; rounded to 3 significant
// digits from 0.1 up, 3 decimals below 0.1 and 4 decimals below 0.001.
// The 18-kip single axle is the reference: its factor is 1 for any
// structural number and serviceability. Other arguments outside the
// equation's domain (a group other than 1..3, a terminal serviceability of
// 4.2 or more or not a number, a structural number of -1 or less, a load at
// or below minus the group number) give 0.
double LoadEquivalencyFactor(int axleGroup, double structuralNumber, double terminalServiceability,
                             double load);

// The same factor as text: its digits as above, zeros kept, thousands commas.
std::string FormatLoadEquivalencyFactor(int axleGroup, double structuralNumber,
                                        double terminalServiceability, double load);

// The AADT estimated from a traffic value: value / (c0 + c1 x + c2 x^2 + c3 x^3)
// with the coefficients of the traffic type row 0..4 (Urban Interstate, Rural
// Interstate, Urban Highway, Rural Highway, Low Volume) and x the structural
// number; row 5 (none), any other row, or a cubic of exactly 0 returns the
// value itself.
double AadtFromEsal(double value, int trafficTypeRow, double x);
