#pragma once
// A soil's clay and silt percentages packed into one double, each with one
// decimal: packed = clay * 10 + silt * 0.01 (clay 12.3 %, silt 45.6 % ->
// 123.456). The whole part carries the clay in tenths of a percent, the
// fraction the silt in hundredths of the unit.

#include <string>

// Packs the two percentages, each rounded to one decimal. A silt of 100 %
// would carry into the clay digits; it is stored as the fraction 0.99999,
// which reads back as 100.0.
double PackTwoPercents(double clay, double silt);
// The clay percentage (one decimal, or whole when `whole`).
double UnpackFirstPercent(double packed, bool whole);
// The silt percentage (one decimal, or whole when `whole`).
double UnpackSecondPercent(double packed, bool whole);

// "45.6% Silt 12.3% Clay", or in short form "46Si 12C".
std::string SiltClayLabel(double packed, bool shortForm);
