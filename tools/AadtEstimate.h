#pragma once
// The AADT estimate from design ESALs: the user gives the lifetime ESALs of
// the design period or those of its first year; the other follows from the
// period's growth, and the first year's ESALs divided by the ESALs a vehicle
// of the traffic type brings give the average annual daily traffic.

#include <cstdint>
#include <string>

struct AadtEstimate {
  int esalMode = 0;         // 0 the lifetime ESALs are given, 1 the first year's
  int compound = 0;         // growth type: 0 simple, 1 compound
  int trafficType = 0;      // 0..4: Urban Interstate .. Low Volume
  int designPeriod = 0;     // years, at least kMinAadtPeriod
  double growthRate = 0;    // percent a year, 2 decimals
  std::int64_t lifetimeCount = 0;
  std::int64_t firstYearCount = 0;
  double firstYearEsals = 0;    // what the AADT is computed from
  double structuralNumber = 0;  // of the pavement, the vehicles' factor's argument

  // What the dialog shows, recomputed by RecalcAadt.
  double lifetimeMillions = 0, firstYearMillions = 0;  // 4 significant digits
  double aadt = 0;
};

// A period below one year has no traffic to spread: the dialog refuses it.
inline constexpr int kMinAadtPeriod = 1, kMaxAadtPeriod = 100;

// The traffic types of the combo box, in its order.
inline constexpr const char* kAadtTrafficTypes[5] = {"Urban Interstate", "Rural Interstate", "Urban Highway",
                                                     "Rural Highway", "Low Volume"};

// The ESALs the user gives (lifetime in mode 0, first year in mode 1) must
// count at least one ESAL: a count of 0 or below would make the AADT 0 and
// carry it into the project's traffic. The message refusing `millions`
// typed into the field of `esalMode`, empty when it is taken.
std::string RefuseGivenEsals(int esalMode, double millions);
inline constexpr char kLifetimeEsalsMessage[] = "Lifetime ESALs must be greater than 0.";
inline constexpr char kFirstYearEsalsMessage[] = "First-year ESALs must be greater than 0.";

// Recomputes the ESAL value not given, the millions shown and the AADT.
// Lifetime given: first year = lifetime / S to 4 significant digits; first
// year given: lifetime = S x first year rounded up to a whole thousand, then
// to 4 significant digits (S the period's growth factor).
void RecalcAadt(AadtEstimate& e);

// The AADT of the estimate's first-year ESALs, traffic type and structural
// number (the last step of RecalcAadt, all a new traffic type changes).
double AadtFromEsalOf(const AadtEstimate& e);

// An ESALs field left by the user: the count its millions give, truncated.
std::int64_t EsalCountOfMillions(double millions);
// What OK hands back: the count of the millions shown, rounded.
std::int64_t RoundedEsalCount(double millions);

// The AADT as the dialog shows it: whole, with thousands commas.
std::string AadtText(double aadt);
