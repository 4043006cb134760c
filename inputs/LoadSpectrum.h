#pragma once
// The arithmetic of load-spectrum traffic: growth and lifetime traffic, the
// tallies of the spectra that other modules read, the totals of the selected
// seasons, the ESALs of a spectrum, the conversion of weigh-in-motion (WIM)
// counts into lifetime repetitions, and the design load list the damage runs
// consume.
//
// Seasonal mode (SeasonalSpectra) keeps one spectrum per season in
// nSeasRange[0..4] with the axle flags m_SpectrumInt1 (m_SeasonAxleFlags)
// [0..4]; row 5 of both holds the sum of the seasons that take part. The
// all-year mode keeps nLoadRange with bAxle. Counts are lifetime repetitions.
//
// Functions that only compute take the project as const and return values;
// those that store into the project say so. The windows run the storing ones
// inside the project's change path (CLayrixDoc::Edit).

#include <string>

#include "app/LayrixDocData.h"
#include "inputs/SpectrumTypes.h"
#include "inputs/TrafficGrowth.h"

// ---- Growth and lifetime traffic

struct SpectrumGrowth {
  double growthFactor = 0;     // G of BitDesignLife, GrowthRatePct, m_CompoundGrowthFlag
  double lifetimeTraffic = 0;  // T = G x AADT x 365; 0 when AADT is not positive
};
SpectrumGrowth SpectrumGrowthOf(const LayrixDocData& d);

// ---- Tallies

struct SpectrumTally {
  int entries = 0;                             // N: loaded (type, level[, season]) cells
  double totalAxles = 0;                       // m_SpecTotalLoads
  double seasonTotals[kSeasons] = {};          // m_SpecSeasonTotals (seasonal mode)
  int seasonEntries[kSeasons] = {};            // loaded cells per season (seasonal mode)
  int loadedLevels[kSeasons][AxleType::Count] = {};  // cnt[s][t]
  int typeLoadedLevels[AxleType::Count] = {};
  int highestLevel[AxleType::Count] = {};      // level number 1..45 of the heaviest loaded level, 0 none
  int singleTireMaxLevel = 0;                  // heaviest Steer or Single Tire level number
  double singleTirePressure = 0;               // the tire pressure of the type that reached it
  int dualTireMaxLevel = 0;                    // heaviest Dual Tire level number
};

// Counts the loaded cells (count above 0) of the spectrum in use: in seasonal
// mode those of the seasons that take part (bSeason) and their checked types,
// else those of nLoadRange's checked types (bAxle; every season counts them).
// The User Defined type takes no part: it has no wheels to carry a load.
SpectrumTally TallySpectrum(const LayrixDocData& d);

// Stores what other modules read of a tally: the heaviest axle of each type
// (MohrWt, lb), the allowable-stress criterion's heaviest single-tire and
// dual-tire axles with their pressure and spacing (m_MohrWt1/2, m_MohrP1/2,
// m_MohrX2, each only when such an axle is loaded), the strain-estimation
// marks SpecEstHas3Loads[s][t] (four or more loaded levels of type t in
// season s) and the loaded entries per season (nLoads; 0 in all-year mode).
void StoreSpectrumTally(LayrixDocData& d, const SpectrumTally& tally);

// The first-year axles: total axles / G, 0 without a growth factor.
double FirstYearAxles(double totalAxles, double growthFactor);

// A season's length as a fraction of the year: userDur with a user-defined
// climate, else the climate module's m_LocDur (m_SeasonFractions).
double SeasonFraction(const LayrixDocData& d, int season);

// ---- Totals of the selected seasons, on every refresh of the view

struct SpectrumFlags {
  int shown[AxleType::Count] = {};  // the axle flags the Advanced page shows
  bool canCalcEsal = true;          // no single-tire or user type is loaded
};

// The season index the views show: m_SelectedSeason, 5 (All Seasons) when it
// lies outside 0..5.
int SelectedSeason(const LayrixDocData& d);

// Seasonal mode: the All Seasons axle flags (row 5: a type checked in any
// season), and the All Seasons sums of the seasons that take part with the
// type checked: WIM counts and days with WIM data, else the spectra.
// All-year mode changes nothing. Returns the flags the Advanced page shows
// (the selected season's row, or bAxle) and whether ESALs can be computed:
// not when a Single Tire, Single Tandem, Single Tridem or User Defined axle
// is loaded (all-year: checked with a count; seasonal: checked in a season
// that takes part and loaded there).
SpectrumFlags SpectrumTotals(LayrixDocData& d);

// The ESALs of the spectrum in use (seasonal: the All Seasons row) for a
// structural number: the dual single, tandem and tridem axles and the Steer
// axles through their load equivalency factors at m_Pt; the single-tire and
// user types add nothing. Rounded half up; held within the int range.
int ComputeSpectrumEsals(const LayrixDocData& d, double structuralNumber);

// The structural number the ESALs and the load equivalency factors take: the
// sum of the layers' contributions m_LayerSN, which the caller works out from
// the structure first (the project file does not keep them). A sum below 0 is
// used as 0, whatever makes it so: placeholder moduli give an aggregate layer
// a negative contribution (a new project's base does), and the factor's
// equation has no value once SN + 1 reaches 0.
double SpectrumStructuralNumber(const LayrixDocData& d);

// ---- WIM counts into lifetime repetitions

struct WimConversion {
  bool ok = true;
  std::string message;                  // why not, when not ok
  Spectrum allYear{};                   // all-year mode
  Spectrum seasons[kSeasons + 1]{};     // seasonal mode: seasons 0..4 and their total
};

inline constexpr char kNoWimDurationMessage[] =
    "Duration information must be entered before traffic can be calculated.";

// All-year: each WIM count (nWIMRange[5]) x G x 365 / WIMdays[5]. Seasonal:
// each season's count x its share of the year x G x 365 / its WIM days, for
// every season whether it takes part or not, and their total. Rounded half
// up. Counts without a positive duration cannot be converted: not ok, with
// kNoWimDurationMessage (a season that does not take part and has no
// duration converts to 0).
WimConversion ConvertWimToSpectrum(const LayrixDocData& d);

// Stores a conversion: nLoadRange (all-year) or nSeasRange[0..5] (seasonal).
void StoreWimConversion(LayrixDocData& d, const WimConversion& conversion);

// ---- The design load list

struct DesignLoadList {
  SpectrumTally tally;
  bool lengthChanged = false;  // the output's selected load went back to 0
};

// Builds the five lists of the design load list (m_LoadAxleType,
// m_LoadLevel, m_LoadSeason, m_LoadFraction, m_LoadRadius) from a fresh
// tally, which it stores (StoreSpectrumTally): entry 0 is the reference load
// (only its radius is written: the dual wheel of an 18-kip axle at
// Pressure[8]); then each loaded cell in season, type, level order with its
// share of its season's axles (seasonal) or of all axles (all-year, season
// 5), and the contact radius of its wheel load at its type's pressure. Also
// the wheel loads and radii of the strain-estimation levels of types 0-6
// (m_SpecEstWheelLoad, m_SpecEstRadius). A length change resets the output's
// selected load. A pressure of 0 or less gives a radius of 0.
DesignLoadList BuildDesignLoadList(LayrixDocData& d);

// The contact radius sqrt(W / (p pi)) of a wheel load W (lb) at tire pressure
// p (psi), with pi as 3.141592654; 0 when p is not positive.
double ContactRadius(double wheelLoad, double pressure);
// The wheel load (lb) of load level `level` (0..44) on one wheel of an axle
// type: (level + 1) x 2000 / (2 x wheels per side); 0 for the User Defined type.
double WheelLoad(int axleType, int level);
