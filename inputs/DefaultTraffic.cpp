/*
 * Turns a vehicle mix in percent and the lifetime traffic into axle counts per axle type and load
 * level, and keeps the edits of that mix consistent. VehiclePercentages picks the mix, either a
 * default row or the array of the active scheme, and ComputeDefaultSpectrum weights the axle
 * tables with it without touching the document. BuildDefaultSpectrum joins the two and writes the
 * result with the axle geometry into the project. Tables held by FHWA class pass through the same
 * fold as the percentages, so that both stay in one order.
 */
#include "inputs/DefaultTraffic.h"

#include <cmath>

#include "base/Numbers.h"

// The shortfall of a row from 100 is the share of autos: the first row adds up to 12.4, which
// leaves 87.6.
const double kDefaultClassMix[2][6][kVehicleClasses] = {
    {
        // 95 %
        {1.5, 0.6, 0.3, 0.3, 8.2, 0.4, 0.8, 0.3, 0, 0},   // Urban Interstate
        {1.5, 0.6, 0.3, 0.3, 8.2, 0.4, 0.8, 0.3, 0, 0},   // Rural Interstate
        {3.6, 2.8, 0.4, 0.6, 10.6, 0, 0.9, 0.2, 0, 0},    // Urban Highway
        {4.9, 4.1, 0.3, 0.6, 15.5, 0, 1.2, 0.3, 0, 0},    // Rural Highway
        {2.6, 1.7, 0, 0.1, 0.5, 0, 1.0, 0, 0, 0},         // Low Volume
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                   // Custom
    },
    {
        // 50 %
        {1.7, 0.6, 0.3, 0.3, 10.6, 0.2, 0.5, 0.5, 0, 0},  // Urban Interstate
        {1.3, 0.6, 0.3, 0.3, 7.2, 0.3, 0.8, 0.3, 0, 0},   // Rural Interstate
        {1.3, 0.5, 0.3, 0.3, 5.3, 0.2, 0.6, 0.4, 0, 0},   // Urban Highway
        {1.1, 0.8, 0.3, 0.3, 5.5, 0.2, 0.4, 0.1, 0, 0},   // Rural Highway
        {2.6, 1.7, 0, 0.1, 0.5, 0, 1.0, 0, 0, 0},         // Low Volume
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                   // Custom
    },
};

namespace {

// Positions of the vehicle classes 4 to 13 in the FHWA scheme.
enum FhwaClass : int {
  kBuses = 0,
  k2Axle6Tire = 1,
  k3AxleSingle = 2,
  k4AxleSingle = 3,
  k3And4AxleSemi = 4,
  k5AxleSemi = 5,
  k6AxleSemi = 6,
  k5AxleMulti = 7,
  k6AxleMulti = 8,
  k7AxleMulti = 9
};

// The FHWA classes folded into the eight Druvo vehicle types. The 3 & 4 axle
// semis split 49 : 51 into the 3 and 4 axle semis; `split` rounds each part
// (the count tables round to whole axles, the percentages to 2 decimals).
template <class T, class Split>
std::array<T, kVehicleClasses> FoldIntoDruvo(const std::array<T, kVehicleClasses>& fhwa, T druvo8,
                                             T druvo9, Split split) {
  // The position in this list is the Druvo type, so the order matters: buses come first in the
  // FHWA classes but land at 6. Types 8 and 9 have no FHWA source, so the caller supplies them.
  return {fhwa[k2Axle6Tire],
          fhwa[k3AxleSingle] + fhwa[k4AxleSingle],
          split(0.49 * fhwa[k3And4AxleSemi]),
          split(0.51 * fhwa[k3And4AxleSemi]),
          fhwa[k5AxleSemi],
          fhwa[k6AxleSemi],
          fhwa[kBuses],
          fhwa[k5AxleMulti] + fhwa[k6AxleMulti] + fhwa[k7AxleMulti],
          druvo8,
          druvo9};
}

VehiclePercents FromArray(const double (&values)[kVehicleClasses]) {
  VehiclePercents out{};
  for (int i = 0; i < kVehicleClasses; ++i) out[i] = values[i];
  return out;
}

void ToArray(const VehiclePercents& pct, double (&values)[kVehicleClasses]) {
  for (int i = 0; i < kVehicleClasses; ++i) values[i] = pct[i];
}

// The class tables cell by cell in the Druvo vehicle types.
DefaultClassTables RearrangedIntoDruvo(const DefaultClassTables& fhwa) {
  DefaultClassTables druvo{};
  for (int t = 0; t < kTableAxleTypes; ++t)
    for (int l = 0; l < kLoadLevels; ++l) {
      std::array<int, kVehicleClasses> cell{};
      for (int c = 0; c < kVehicleClasses; ++c) cell[c] = fhwa[c][t][l];
      // Each part of the semis is rounded on its own: a cell of 10 gives 4.9 and 5.1, stored as 5
      // and 5. Types 8 and 9 get empty tables, so a percentage there adds no axles of its own,
      // though it still counts as trucks in the final scaling.
      const auto folded =
          FoldIntoDruvo(cell, 0, 0, [](double x) { return RoundToCount(x); });
      for (int c = 0; c < kVehicleClasses; ++c) druvo[c][t][l] = folded[c];
    }
  return druvo;
}

double TableTotal(const AxleRows& rows) {
  double total = 0;
  for (const auto& row : rows)
    for (int count : row) total += count;
  return total;
}

}  // namespace

VehiclePercents DefaultClassMix(int reliability, int trafficType) {
  // The type is checked before it indexes the table.
  if (trafficType < 0 || trafficType > kCustomTrafficType) return {};
  return FromArray(kDefaultClassMix[reliability == 1 ? 1 : 0][trafficType]);
}

VehiclePercents VehiclePercentages(const LayrixDocData& d) {
  if (d.SpecMode == 0 && !d.TRTABLE) return DefaultClassMix(SpecReliability(d), d.SpecTrafficType);
  return FromArray(d.FHWAVehicles ? d.vFHWA : d.vDruvo);
}

double AutosPercent(const VehiclePercents& pct) {
  double sum = 0;
  for (double p : pct) sum += p;
  return RoundTo(false, 100 - sum, 2);
}

// Only proposes a value and stores nothing. The old value of the edited row is left out of the
// sum, since the new one replaces it.
PercentEntry CheckVehiclePercentage(const VehiclePercents& pct, int row, double value) {
  PercentEntry entry{value, ""};
  // NaN needs its own test, because it compares false with both limits.
  if (std::isnan(value) || value < 0) {
    entry = {0, "A vehicle percentage must be at least 0"};
  } else if (value > 100) {
    entry = {100, "A vehicle percentage must be no greater than 100"};
  }
  double others = 0;
  for (int i = 0; i < kVehicleClasses; ++i)
    if (i != row) others += pct[i];
  // The small tolerance lets a mix that adds up to 100 pass despite floating-point error. This
  // check runs after the limits and replaces their message: 150 typed beside others of 60 first
  // becomes 100, then 40.
  if (entry.value + others > 100 + 1e-9) {
    // What the others leave, down to 2 decimals so that the sum stays within 100.
    const double room = others < 100 ? std::floor((100 - others) * 100 + 1e-9) / 100 : 0.0;
    entry = {room, "The vehicle percentages must add up to no more than 100; this one was set to " +
                       DoubleToText(false, room, 2, true, false)};
  }
  return entry;
}

void StoreVehiclePercentages(LayrixDocData& d, const VehiclePercents& pct) {
  // Leaving level 0 makes VehiclePercentages read the stored array instead of the default mix. The
  // values are stored as given, so they must have been checked before.
  d.SpecMode = 1;
  d.SpecTrafficType = kCustomTrafficType;
  ToArray(pct, d.FHWAVehicles ? d.vFHWA : d.vDruvo);
}

VehiclePercents ApplyVehicleScheme(LayrixDocData& d, bool transfer) {
  // The transfer goes one way only: the fold merges classes and cannot be undone, so with FHWA
  // active the flag has no effect.
  if (!d.FHWAVehicles && transfer) {
    // The split passes its parts through unrounded, because the loop below rounds the whole active
    // array: 8.25 gives 4.0425 and 4.2075, then 4.04 and 4.21.
    const VehiclePercents druvo =
        FoldIntoDruvo(FromArray(d.vFHWA), d.vDruvo[8], d.vDruvo[9], [](double x) { return x; });
    ToArray(druvo, d.vDruvo);
  }
  double (&active)[kVehicleClasses] = d.FHWAVehicles ? d.vFHWA : d.vDruvo;
  for (double& p : active) p = RoundTo(false, p, 2);
  return FromArray(active);
}

Spectrum ComputeDefaultSpectrum(const DefaultClassTables& classes, const TrtableTables& trtables,
                                const VehiclePercents& pct, bool fhwaScheme, bool trtable,
                                int trafficType, double lifetimeTraffic) {
  Spectrum counts{};
  // Written as a negated comparison so that NaN also ends here with all zeros.
  if (!(lifetimeTraffic > 0)) return counts;

  double spectrum[kTableAxleTypes][kLoadLevels] = {};
  double scale = 1;
  // The ready-made spectra ignore the percentages and keep a scale of 1. A table count of 200 at a
  // lifetime traffic of 1,000,000 gives 1000.
  if (trtable) {
    // The ready-made spectra are traffic types 6-8.
    const int table = trafficType - kFirstTrtableTrafficType;
    if (table < 0 || table >= static_cast<int>(trtables.size())) return counts;
    for (int t = 0; t < kTableAxleTypes; ++t)
      for (int l = 0; l < kLoadLevels; ++l)
        spectrum[t][l] = trtables[table][t][l] * lifetimeTraffic * 5e-6;
  } else {
    // The conditional yields a temporary for either scheme, and the reference keeps it alive to
    // the end of this block.
    const DefaultClassTables& tables = fhwaScheme ? classes : RearrangedIntoDruvo(classes);
    double steer = 0;
    for (int c = 0; c < kVehicleClasses; ++c) {
      const double total = TableTotal(tables[c]);
      // A class with an empty table is skipped, which avoids a division by zero.
      if (!(total > 0)) continue;
      for (int t = 0; t < kTableAxleTypes; ++t)
        for (int l = 0; l < kLoadLevels; ++l) {
          // A cell of 50 in a table totalling 1000, at 8 percent of 1,000,000, adds 4000.
          const double added = tables[c][t][l] * pct[c] / 100 / total * lifetimeTraffic;
          spectrum[t][l] += added;
          if (t == AxleType::Steer) steer += added;
        }
    }
    // The steer axles count the trucks: scale them to the trucks of the
    // design life. Without steer axles (no truck in the mix) there is no
    // spectrum to scale.
    if (!(steer > 0)) return counts;
    // One factor for all axle types keeps their proportions. With 87.6 percent autos and a traffic
    // of 1,000,000 there are 124,000 trucks, so a steer sum of 62,000 gives a scale of 2.
    scale = (100 - AutosPercent(pct)) / 100 * lifetimeTraffic / steer;
  }
  // Rounding waits until here, so that fractions from several classes add up before they are cut
  // to whole axles.
  for (int t = 0; t < kTableAxleTypes; ++t)
    for (int l = 0; l < kLoadLevels; ++l) counts[t][l] = RoundToCount(scale * spectrum[t][l]);
  return counts;
}

void BuildDefaultSpectrum(LayrixDocData& d, double lifetimeTraffic, const DefaultClassTables& classes,
                          const TrtableTables& trtables) {
  for (int t = 0; t < AxleType::Count; ++t) d.Pressure[t] = 100;
  for (int t : {AxleType::DualTire, AxleType::DualTandem, AxleType::DualTridem}) d.xSpace[t] = 13.5;
  for (int t : {AxleType::DualTandem, AxleType::DualTridem, AxleType::SingleTandem, AxleType::SingleTridem})
    d.ySpace[t] = 54;
  // Relies on Steer being the last of the table axle types, with the types that have no table
  // after it.
  for (int t = 0; t < AxleType::Count; ++t) d.bAxle[t] = t <= AxleType::Steer;
  if (d.TRTABLE) d.bAxle[AxleType::Steer] = 0;

  const Spectrum counts =
      ComputeDefaultSpectrum(classes, trtables, VehiclePercentages(d), d.FHWAVehicles != 0,
                             d.TRTABLE != 0, d.SpecTrafficType, lifetimeTraffic);
  // Every cell is overwritten, so a spectrum entered before is lost, and the types without a table
  // are cleared.
  for (int t = 0; t < AxleType::Count; ++t)
    for (int l = 0; l < kLoadLevels; ++l) d.nLoadRange[t][l] = counts[t][l];
}
