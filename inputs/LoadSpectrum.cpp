/*
 * Turns axle counts per type and load level into the totals, ESALs, lifetime repetitions and
 * design loads kept in the project. The season rows or the all-year table are the source, chosen
 * by SeasonalSpectra, and the All Seasons row is derived from the season rows.
 * ComputeSpectrumEsals reads that derived row in seasonal mode, so SpectrumTotals or
 * StoreWimConversion has to refresh it first. BuildDesignLoadList goes back to the source cells:
 * it tallies them, stores the tally, then sizes and fills the parallel load lists from it.
 */
#include "inputs/LoadSpectrum.h"

#include <climits>
#include <cmath>

#include "base/Numbers.h"
#include "engine/FormulasTraffic.h"

namespace {

constexpr double kPi = 3.141592654;  // as the contact radii were always computed

// A sum of counts held within the int range.
int ClampToCount(long long sum) {
  // Callers add in 64 bits and narrow only here: two seasons of 1,500,000,000 make 3,000,000,000,
  // which is stored as 2,147,483,647 instead of wrapping to a negative count.
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

bool HasCounts(const int (&counts)[AxleType::Count][kLoadLevels]) {
  for (const auto& row : counts)
    for (int c : row)
      if (c != 0) return true;
  return false;
}

// A loaded cell's part in the heaviest axles.
void NoteLoadedLevel(SpectrumTally& tally, const LayrixDocData& d, int type, int level) {
  // Level indices start at 0 but the tally keeps numbers from 1, so that 0 can mean "nothing
  // loaded".
  const int number = level + 1;
  // Steer and Single Tire compete for one maximum. The comparison is strict, so on a tie the cell
  // visited first keeps its pressure.
  if ((type == AxleType::Steer || type == AxleType::SingleTire) && number > tally.singleTireMaxLevel) {
    tally.singleTireMaxLevel = number;
    tally.singleTirePressure = d.Pressure[type];
  }
  if (type == AxleType::DualTire && number > tally.dualTireMaxLevel) tally.dualTireMaxLevel = number;
  if (number > tally.highestLevel[type]) tally.highestLevel[type] = number;
}

// The types that carry loads in the tallies and load lists.
constexpr int kLoadedTypes = AxleType::UserDefined;

// Sums the seasons that take part with the type checked, level by level.
void SumSelectedSeasons(const LayrixDocData& d, int (&range)[kSeasons + 1][AxleType::Count][kLoadLevels],
                        int type) {
  // The total row is rebuilt from rows 0 to 4 and never added to itself, so repeated refreshes
  // give the same sums. An unchecked type totals 0 while its own season counts stay untouched.
  for (int l = 0; l < kLoadLevels; ++l) {
    long long sum = 0;
    for (int s = 0; s < kSeasons; ++s)
      if (d.bSeason[s] && d.m_SpectrumInt1[s][type]) sum += range[s][type][l];
    range[kAllSeasons][type][l] = ClampToCount(sum);
  }
}

// Whether a single-tire or user type carries axles in the spectrum in use.
bool LoadedOutsideEsals(const LayrixDocData& d, int type) {
  // The all-year branch tests the sum of the row, the seasonal one looks for a single cell of 1 or
  // more.
  if (!d.SeasonalSpectra()) {
    long long sum = 0;
    for (int c : d.nLoadRange[type]) sum += c;
    return d.bAxle[type] && sum >= 1;
  }
  for (int s = 0; s < kSeasons; ++s) {
    if (!d.bSeason[s] || !d.m_SpectrumInt1[s][type]) continue;
    for (int c : d.nSeasRange[s][type])
      if (c >= 1) return true;
  }
  return false;
}

// rep = count x share x G x 365 / days; a duration of 0 converts nothing.
bool ConvertCounts(const int (&counts)[AxleType::Count][kLoadLevels], double share, double g,
                   double days, bool required, Spectrum& rep) {
  rep = {};
  // The negated test also catches a NaN duration. The result is already zeroed here, so a season
  // that is not required, or one without counts, succeeds with zeros.
  if (!(days > 0) || !std::isfinite(days)) return !(required && HasCounts(counts));
  // 100 axles counted in 7 days with share 1 and G 20 become 100 x 20 x 365 / 7 = 104,285.7,
  // rounded to 104,286.
  for (int t = 0; t < AxleType::Count; ++t)
    for (int l = 0; l < kLoadLevels; ++l) rep[t][l] = RoundToCount(counts[t][l] * share * g * 365 / days);
  return true;
}

}  // namespace

SpectrumGrowth SpectrumGrowthOf(const LayrixDocData& d) {
  SpectrumGrowth growth;
  growth.growthFactor = GrowthFactor(d.BitDesignLife, d.GrowthRatePct, d.m_CompoundGrowthFlag != 0);
  const double t = growth.growthFactor * d.AADT * 365;
  // An AADT of 0 or less and a product that is not finite both give 0, so callers get a finite
  // traffic.
  growth.lifetimeTraffic = d.AADT > 0 && std::isfinite(t) ? t : 0;
  return growth;
}

double FirstYearAxles(double totalAxles, double growthFactor) {
  return growthFactor > 0 && std::isfinite(growthFactor) ? totalAxles / growthFactor : 0;
}

SpectrumTally TallySpectrum(const LayrixDocData& d) {
  SpectrumTally tally;
  if (d.SeasonalSpectra()) {
    for (int s = 0; s < kSeasons; ++s) {
      if (!d.bSeason[s]) continue;
      for (int t = 0; t < kLoadedTypes; ++t) {
        if (!d.m_SpectrumInt1[s][t]) continue;
        for (int l = 0; l < kLoadLevels; ++l) {
          const int c = d.nSeasRange[s][t][l];
          // Negative counts are skipped along with zeros. BuildDesignLoadList applies the same
          // test; the two must agree, because the list's size comes from this tally.
          if (c <= 0) continue;
          ++tally.loadedLevels[s][t];
          ++tally.seasonEntries[s];
          ++tally.entries;
          ++tally.typeLoadedLevels[t];
          tally.seasonTotals[s] += c;
          tally.totalAxles += c;
          NoteLoadedLevel(tally, d, t, l);
        }
      }
    }
  } else {
    for (int t = 0; t < kLoadedTypes; ++t) {
      if (!d.bAxle[t]) continue;
      for (int l = 0; l < kLoadLevels; ++l) {
        const int c = d.nLoadRange[t][l];
        if (c <= 0) continue;
        // One all-year cell counts as loaded in each season, which gives StoreSpectrumTally the
        // same strain-estimation marks for all of them. The per-season entries and totals stay 0
        // in this mode.
        for (int s = 0; s < kSeasons; ++s) ++tally.loadedLevels[s][t];
        ++tally.entries;
        ++tally.typeLoadedLevels[t];
        tally.totalAxles += c;
        NoteLoadedLevel(tally, d, t, l);
      }
    }
  }
  return tally;
}

void StoreSpectrumTally(LayrixDocData& d, const SpectrumTally& tally) {
  for (int s = 0; s < kSeasons; ++s)
    for (int t = 0; t < AxleType::UserDefined; ++t) d.SpecEstHas3Loads[s][t] = tally.loadedLevels[s][t] > 3;
  // Without such an axle the criterion keeps its earlier weight and pressure, whereas MohrWt below
  // is overwritten with 0 for a type that has no load.
  if (tally.singleTireMaxLevel > 0) {
    // A level number stands for 2000 lb steps: number 9 is 18,000 lb.
    d.m_MohrWt1 = tally.singleTireMaxLevel * 2000.0;
    d.m_MohrP1 = tally.singleTirePressure;
  }
  if (tally.dualTireMaxLevel > 0) {
    d.m_MohrP2 = d.Pressure[AxleType::DualTire];
    d.m_MohrX2 = d.xSpace[AxleType::DualTire];
    d.m_MohrWt2 = tally.dualTireMaxLevel * 2000.0;
  }
  // The array is only ever grown, so the loop below can index each type and longer arrays keep
  // their size.
  if (d.MohrWt.GetSize() < AxleType::Count) d.MohrWt.SetSize(AxleType::Count);
  for (int t = 0; t < AxleType::Count; ++t) d.MohrWt[t] = tally.highestLevel[t] * 2000.0;
  for (int s = 0; s < kSeasons; ++s) d.nLoads[s] = tally.seasonEntries[s];
  d.nLoads[kAllSeasons] = 0;
}

double SeasonFraction(const LayrixDocData& d, int season) {
  if (season < 0 || season >= kSeasons) return 0;
  if (d.UserClimateData) return d.userDur[season];
  // A season beyond the end of m_LocDur has share 0, which makes ConvertCounts turn its counts
  // into 0 repetitions.
  return season < d.m_LocDur.GetSize() ? d.m_LocDur[season] : 0;
}

int SelectedSeason(const LayrixDocData& d) {
  const int s = d.m_SelectedSeason();
  return s >= 0 && s <= kAllSeasons ? s : kAllSeasons;
}

SpectrumFlags SpectrumTotals(LayrixDocData& d) {
  SpectrumFlags flags;
  const bool seasonal = d.SeasonalSpectra() != 0;
  if (seasonal) {
    for (int t = 0; t < AxleType::Count; ++t) {
      int any = 0;
      for (int s = 0; s < kSeasons; ++s) any |= d.m_SpectrumInt1[s][t] != 0;
      d.m_SpectrumInt1[kAllSeasons][t] = any;
      // With WIM data the WIM table gets its total row here and the spectra's total row is left as
      // it is; StoreWimConversion writes that one.
      SumSelectedSeasons(d, d.WIM2Spec() ? d.nWIMRange : d.nSeasRange, t);
    }
    if (d.WIM2Spec()) {
      double days = 0;
      for (int s = 0; s < kSeasons; ++s) days += d.WIMdays[s];
      d.WIMdays[kAllSeasons] = days;
    }
  }
  // The loop starts at Single Tire because the types before it are those ComputeSpectrumEsals can
  // convert.
  for (int t = AxleType::SingleTire; t < AxleType::Count; ++t)
    if (LoadedOutsideEsals(d, t)) flags.canCalcEsal = false;
  const int shownSeason = SelectedSeason(d);
  for (int t = 0; t < AxleType::Count; ++t)
    flags.shown[t] = seasonal ? d.m_SpectrumInt1[shownSeason][t] : d.bAxle[t];
  return flags;
}

int ComputeSpectrumEsals(const LayrixDocData& d, double structuralNumber) {
  const bool seasonal = d.SeasonalSpectra() != 0;
  double esal = 0;
  for (int t = 0; t <= AxleType::Steer; ++t) {
    const bool checked = seasonal ? d.m_SpectrumInt1[kAllSeasons][t] != 0 : d.bAxle[t] != 0;
    if (!checked) continue;
    // Steer axles share group 1 with type 0; types 0 to 2 map to groups 1 to 3.
    const int group = t == AxleType::Steer ? 1 : t + 1;
    for (int l = 0; l < kLoadLevels; ++l) {
      const int c = seasonal ? d.nSeasRange[kAllSeasons][t][l] : d.nLoadRange[t][l];
      // The factor takes the axle load in kips: level index 8 gives 2 x 9 = 18.
      if (c >= 1) esal += c * LoadEquivalencyFactor(group, structuralNumber, d.m_Pt, 2.0 * (l + 1));
    }
  }
  return RoundToCount(esal);
}

double SpectrumStructuralNumber(const LayrixDocData& d) {
  double sum = 0;
  for (double sn : d.m_LayerSN) sum += sn;
  // Written as "above 0" so that a NaN sum becomes 0 as well.
  return sum > 0 ? sum : 0.0;
}

WimConversion ConvertWimToSpectrum(const LayrixDocData& d) {
  WimConversion out;
  const double g = SpectrumGrowthOf(d).growthFactor;
  if (!d.SeasonalSpectra()) {
    out.ok = ConvertCounts(d.nWIMRange[kAllSeasons], 1.0, g, d.WIMdays[kAllSeasons], true, out.allYear);
  } else {
    // The &= does not short-circuit: after one season fails, the remaining ones are still
    // converted.
    for (int s = 0; s < kSeasons; ++s)
      out.ok &= ConvertCounts(d.nWIMRange[s], SeasonFraction(d, s), g, d.WIMdays[s], d.bSeason[s] != 0,
                              out.seasons[s]);
    for (int t = 0; t < AxleType::Count; ++t)
      for (int l = 0; l < kLoadLevels; ++l) {
        // The total adds the seasons after rounding, so it equals the sum of the stored rows
        // unless it is held at the int limit.
        long long sum = 0;
        for (int s = 0; s < kSeasons; ++s) sum += out.seasons[s][t][l];
        out.seasons[kAllSeasons][t][l] = ClampToCount(sum);
      }
  }
  if (!out.ok) out.message = kNoWimDurationMessage;
  return out;
}

void StoreWimConversion(LayrixDocData& d, const WimConversion& conversion) {
  // A failed conversion stores nothing, so the spectrum already in the project survives.
  if (!conversion.ok) return;
  const bool seasonal = d.SeasonalSpectra() != 0;
  for (int t = 0; t < AxleType::Count; ++t)
    for (int l = 0; l < kLoadLevels; ++l) {
      if (!seasonal) {
        d.nLoadRange[t][l] = conversion.allYear[t][l];
        continue;
      }
      for (int s = 0; s <= kAllSeasons; ++s) d.nSeasRange[s][t][l] = conversion.seasons[s][t][l];
    }
}

double ContactRadius(double wheelLoad, double pressure) {
  // Both tests are negated so that NaN gives 0 too. For valid input, 4500 lb at 100 psi gives
  // sqrt(4500 / 314.16), about 3.78 in.
  if (!(pressure > 0) || !(wheelLoad >= 0)) return 0;
  return std::sqrt(wheelLoad / (pressure * kPi));
}

double WheelLoad(int axleType, int level) {
  const int wheels = WheelsPerSide(axleType);
  // With 2 wheels per side, level index 8 gives 18,000 / 4 = 4500 lb. The test avoids dividing by
  // 0 for a type without wheels.
  return wheels > 0 ? (level + 1.0) * 2000 / (2 * wheels) : 0;
}

DesignLoadList BuildDesignLoadList(LayrixDocData& d) {
  DesignLoadList list;
  const SpectrumTally& tally = list.tally = TallySpectrum(d);
  StoreSpectrumTally(d, tally);

  const int size = tally.entries + 1;
  // The old length has to be compared before SetSize changes it.
  list.lengthChanged = d.m_TrafficIntList1.GetSize() != size;
  if (list.lengthChanged) d.m_ExtraInt19 = 0;  // the output's selected load
  d.m_TrafficIntList1.SetSize(size);     // m_LoadAxleType
  d.m_TrafficIntList2.SetSize(size);     // m_LoadLevel
  d.m_SpectrumIntList1.SetSize(size);    // m_LoadSeason
  d.m_TrafficValueList1.SetSize(size);   // m_LoadFraction
  d.m_TrafficValueList2.SetSize(size);   // m_LoadRadius
  d.m_TrafficValueList2[0] = ContactRadius(4500, d.Pressure[8]);

  int entry = 1;
  // Writes one entry across all five lists and advances the shared index. It has to run exactly
  // tally.entries times, since the lists were sized for that.
  auto append = [&](int type, int level, int season, double fraction) {
    d.m_TrafficIntList1[entry] = type;
    d.m_TrafficIntList2[entry] = level + 1;
    d.m_SpectrumIntList1[entry] = season;
    d.m_TrafficValueList1[entry] = fraction;
    d.m_TrafficValueList2[entry] = ContactRadius(WheelLoad(type, level), d.Pressure[type]);
    ++entry;
  };
  if (d.SeasonalSpectra()) {
    for (int s = 0; s < kSeasons; ++s)
      for (int t = 0; t < AxleType::Count; ++t) {
        // The tally leaves loadedLevels at 0 for seasons that take no part and for the User
        // Defined type, so both are passed over here and the entry count matches.
        if (!d.m_SpectrumInt1[s][t] || tally.loadedLevels[s][t] <= 0) continue;
        for (int l = 0; l < kLoadLevels; ++l) {
          const int c = d.nSeasRange[s][t][l];
          // The total is a double, so this is no integer division: 300 of 1,200 axles give 0.25.
          // It cannot be 0, as this cell was added to it.
          if (c > 0) append(t, l, s, c / tally.seasonTotals[s]);
        }
      }
  } else {
    for (int t = 0; t < AxleType::Count; ++t) {
      if (!d.bAxle[t] || tally.typeLoadedLevels[t] <= 0) continue;
      for (int l = 0; l < kLoadLevels; ++l) {
        const int c = d.nLoadRange[t][l];
        if (c > 0) append(t, l, kAllSeasons, c / tally.totalAxles);
      }
    }
  }

  // The strain-estimation loads of types 0-6 (m_SpecEstLevel,
  // m_SpecEstWheelLoad, m_SpecEstRadius).
  for (int t = 0; t < AxleType::UserDefined; ++t)
    for (int k = 0; k < 3; ++k) {
      // Computed for each type whether or not it carries loads; the stored values are level
      // indices, as WheelLoad expects.
      const double w = WheelLoad(t, d.m_ModelInt1[t][k]);
      d.m_ModelValue1[t][k] = w;
      d.m_ModelValue2[t][k] = ContactRadius(w, d.Pressure[t]);
    }
  return list;
}
