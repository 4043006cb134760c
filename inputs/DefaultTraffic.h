#pragma once
// The default traffic of the Basic and Intermediate load-spectrum levels: the
// default vehicle mix of each traffic type, the vehicle percentages of the
// two vehicle schemes, and the spectrum derived from them through per-class
// axle-load tables scaled to the lifetime traffic (or, in TRTABLE mode, one
// of three ready-made spectra).
//
// The per-class and ready-made tables (DefaultTrafficData.cpp) are generated
// placeholders, not measured traffic: scripts/gen_traffic.py draws them around
// the few recorded rows the program has always carried.

#include <array>
#include <string>

#include "app/LayrixDocData.h"
#include "inputs/SpectrumTypes.h"

// ---- Tables

inline constexpr int kVehicleClasses = 10;  // the percentage rows of either scheme
inline constexpr int kTableAxleTypes = 4;   // Dual Tire, Dual Tandem, Dual Tridem, Steer

// Axle counts [axle type 0..3][load level] of one vehicle class or spectrum.
using AxleRows = std::array<std::array<int, kLoadLevels>, kTableAxleTypes>;
// Per vehicle class, in the order of the vehicle classes 4 to 13 (Buses,
// 2 Axle 6 Tire, 3 Axle Single, 4+ Axle Single, 3 & 4 Axle Semi, 5 Axle Semi,
// 6+ Axle Semi, 5, 6 and 7+ Axle Multi-Trailer).
using DefaultClassTables = std::array<AxleRows, kVehicleClasses>;
// Druvo WIM Average, Druvo WIM Heavy, MEPDG Default (traffic types 6-8).
using TrtableTables = std::array<AxleRows, 3>;

extern const DefaultClassTables kDefaultClassTables;
extern const TrtableTables kTrtableTables;

// The default vehicle mix in percent of the first-year traffic,
// [reliability 0 = 95 %, 1 = 50 %][traffic type 0..5][Druvo vehicle type];
// types 8 and 9 are 0.
extern const double kDefaultClassMix[2][6][kVehicleClasses];

using VehiclePercents = std::array<double, kVehicleClasses>;

// The mix of a traffic type at a reliability. A reliability other than 1
// reads the 95 % rows; a traffic type outside 0..5 (the TRTABLE types) has no
// mix and gives all zeros, as Custom does, so that the level asks for a
// traffic type before it derives a spectrum.
VehiclePercents DefaultClassMix(int reliability, int trafficType);

// The reliability of the Basic level's mix (0 = 95 %, 1 = 50 %). The project
// file keeps it in the traffic word after LoadSpectrum (m_TrafficInt1).
inline int& SpecReliability(LayrixDocData& d) { return d.m_TrafficInt1; }
inline int SpecReliability(const LayrixDocData& d) { return d.m_TrafficInt1; }

// The vehicle percentages the spectrum is derived from (m_VehiclePct): at the
// Basic level outside TRTABLE mode the default mix of the project's traffic
// type and reliability; otherwise those of the active scheme (vFHWA when
// FHWAVehicles is set, else vDruvo).
VehiclePercents VehiclePercentages(const LayrixDocData& d);

// "Autos, Light Trucks": 100 less the ten percentages, to 2 decimals.
double AutosPercent(const VehiclePercents& pct);

// ---- The Intermediate page's percentages

// The outcome of an edit: the value stored and, when it differs from the
// value typed, why.
struct PercentEntry {
  double value = 0;
  std::string message;
};

// A percentage typed into row `row` (0..9): it lies between 0 and 100 and the
// ten together add up to no more than 100, so that the heavy vehicles never
// exceed the traffic. A value outside becomes the limit it passed; a value
// that would take the sum beyond 100 becomes what the other rows leave.
PercentEntry CheckVehiclePercentage(const VehiclePercents& pct, int row, double value);

// Stores the ten edits of the active scheme (vDruvo or vFHWA); the traffic
// becomes Custom at the Intermediate level.
void StoreVehiclePercentages(LayrixDocData& d, const VehiclePercents& pct);

// The vehicle scheme after a change (the "Druvo" and "FHWA" radios): with
// `transfer` the Druvo types are filled from the FHWA classes first (type 0 =
// class 5, 1 = classes 6 + 7, 2 = 0.49 x class 8, 3 = 0.51 x class 8, 4 =
// class 9, 5 = class 10, 6 = class 4, 7 = classes 11 + 12 + 13; types 8 and 9
// kept). The active scheme's percentages are rounded to 2 decimals. Returns
// them.
VehiclePercents ApplyVehicleScheme(LayrixDocData& d, bool transfer);

// ---- The default spectrum

// The default spectrum of types 0..3 (types 4..7 are 0), from the lifetime
// traffic T:
//  - TRTABLE: the ready-made spectrum of traffic type 6..8 x T x 5e-6 (any
//    other type has none: all zeros);
//  - otherwise each class's table, rearranged into the Druvo types unless
//    `fhwaScheme`, weighted by its percentage over its total, times T, and all
//    scaled so that the Steer axles equal the trucks over the design life
//    ((100 - autos) / 100 x T).
// Counts are rounded half up; no traffic (T or the steer sum 0 or less) gives
// all zeros.
Spectrum ComputeDefaultSpectrum(const DefaultClassTables& classes, const TrtableTables& trtables,
                                const VehiclePercents& pct, bool fhwaScheme, bool trtable,
                                int trafficType, double lifetimeTraffic);

// The default spectrum into the project: the default axle geometry (100 psi,
// dual tires 13.5 in. apart, tandem and tridem axles 54 in. apart), axle
// types 0-3 checked (not Steer in TRTABLE mode) and 4-7 unchecked, and
// nLoadRange from ComputeDefaultSpectrum with the project's percentages.
void BuildDefaultSpectrum(LayrixDocData& d, double lifetimeTraffic,
                          const DefaultClassTables& classes = kDefaultClassTables,
                          const TrtableTables& trtables = kTrtableTables);
