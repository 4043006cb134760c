#include "inputs/SpectrumTraffic.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kBasic = 0, kIntermediate = 1, kAdvanced = 2;

// The tallies that other modules read, and the first-year axles they give.
SpectrumTally StoreTalliesAndGrowth(LayrixDocData& d, const SpectrumGrowth& growth) {
  const SpectrumTally tally = TallySpectrum(d);
  StoreSpectrumTally(d, tally);
  d.m_TrafficValue3 = FirstYearAxles(tally.totalAxles, growth.growthFactor);  // m_SpecFirstYearAxles
  return tally;
}

bool AnyLoadCarryingType(const int (&flags)[AxleType::Count]) {
  return std::any_of(flags, flags + AxleType::UserDefined, [](int f) { return f != 0; });
}

// What "Finished Traffic" stores for the runs from the design load list just
// built: the total axles (m_EsalCount), the first-year axles and, in the
// ESAL load mode, the spectrum's ESALs as the project's (lifetime entered).
void StoreDesignTraffic(LayrixDocData& d, const DesignLoadList& list, bool canCalcEsal, double structuralNumber) {
  d.m_TrafficValue1 = list.tally.totalAxles;  // m_EsalCount
  d.m_TrafficValue3 = FirstYearAxles(list.tally.totalAxles, SpectrumGrowthOf(d).growthFactor);
  if (canCalcEsal && d.m_EsalLoadMode == 0) {
    d.m_LifetimeESALs = d.ESAL = ComputeSpectrumEsals(d, structuralNumber);
    d.FirstYearESAL = 0;
  }
}

using Counts = int[AxleType::Count][kLoadLevels];

bool SameCounts(const Counts& a, const Counts& b) {
  for (int t = 0; t < AxleType::Count; ++t)
    if (!std::equal(std::begin(a[t]), std::end(a[t]), std::begin(b[t]))) return false;
  return true;
}

// Whether the WIM counts, when they are used, give the spectrum that is
// stored as "Finished Traffic" stores them (converted, then the overlap rule
// on them). The finish stores the conversion, a refresh does not: it would
// overwrite the counts typed into the spectrum.
bool WimConversionIsStored(const LayrixDocData& d) {
  if (!d.WIM2Spec()) return true;
  const WimConversion conversion = ConvertWimToSpectrum(d);
  if (!conversion.ok) return false;
  LayrixDocData finished = d;
  StoreWimConversion(finished, conversion);
  ApplyOverlap(finished);
  if (!SameCounts(finished.nLoadRange, d.nLoadRange)) return false;
  for (int s = 0; s <= kAllSeasons; ++s)
    if (!SameCounts(finished.nSeasRange[s], d.nSeasRange[s])) return false;
  return true;
}

// Whether the design load list can be built from what the runs read: the
// flags of the All Seasons row in seasonal mode, not those of the season
// shown, which change when the designer only browses the seasons.
bool DesignLoadListCanBeBuilt(const LayrixDocData& d) {
  const bool typeChecked =
      AnyLoadCarryingType(d.SeasonalSpectra() ? d.m_SpectrumInt1[kAllSeasons] : d.bAxle);
  return typeChecked && WimConversionIsStored(d) && TallySpectrum(d).totalAxles > 0;
}

}  // namespace

void NormaliseTrafficLevel(LayrixDocData& d) {
  if (d.TRTABLE) d.SpecMode = kBasic;
  if (d.SpecMode > kAdvanced) d.SpecMode = kIntermediate;
  if (d.SpecMode < kBasic) d.SpecMode = kBasic;
  if (d.SpecMode < kAdvanced) {
    d.SeasonalSpectra() = 0;
    d.WIM2Spec() = 0;
  }
  if (d.SpecMode >= kIntermediate) d.SpecTrafficType = kRuralHighwayTrafficType;
  if (!d.SeasonalSpectra()) d.m_SelectedSeason() = kAllSeasons;
  if (d.SpecMode == kBasic && !d.TRTABLE) d.FHWAVehicles = 0;
}

SpectrumRefresh RefreshLoadSpectrum(LayrixDocData& d, const SpectrumRefreshRequest& request) {
  SpectrumRefresh r;
  NormaliseTrafficLevel(d);
  r.vehiclePct = VehiclePercentages(d);
  r.autosPct = AutosPercent(r.vehiclePct);

  r.growth = SpectrumGrowthOf(d);
  r.tally = StoreTalliesAndGrowth(d, r.growth);
  if (d.SpecMode < kAdvanced && request.rebuildDefaultSpectrum) {
    BuildDefaultSpectrum(d, r.growth.lifetimeTraffic);
    // The tallies and first-year axles are taken before the rebuild, as the
    // refresh takes them in order, and again here from the spectrum just
    // built. Taken only before, they would be those of the spectrum it
    // replaced: the runs would read the old first-year axles, heaviest loads
    // and tire pressures until the next refresh, which a mere units click
    // brings about, so that one set of inputs gave two lives. So one
    // refresh leaves what a second one would.
    r.tally = StoreTalliesAndGrowth(d, r.growth);
  }

  r.flags = SpectrumTotals(d);
  if (request.advancedPageReady) {
    if (request.showConvertedWim) r.shownWim = ConvertWimToSpectrum(d);
    // The rule holds every season's spectrum and the all-year one at once,
    // not only the one shown, so that browsing the seasons zeroes nothing
    // later; the tallies and totals are taken again from what it left, as
    // the next refresh would take them.
    r.overlap = ApplyOverlap(d);
    if (r.overlap.Changed()) {
      r.tally = StoreTalliesAndGrowth(d, r.growth);
      r.flags = SpectrumTotals(d);
    }
  }
  if (r.flags.canCalcEsal) r.esals = ComputeSpectrumEsals(d, request.structuralNumber);
  return r;
}

FinishTrafficResult FinishLoadSpectrumTraffic(LayrixDocData& d, double structuralNumber) {
  FinishTrafficResult result;
  auto stop = [&](FinishTrafficOutcome outcome, const char* message) {
    d.m_TrafficDone = 0;
    result.outcome = outcome;
    result.message = message;
    return result;
  };

  if (d.WIM2Spec()) {
    const WimConversion conversion = ConvertWimToSpectrum(d);
    if (!conversion.ok) return stop(FinishTrafficOutcome::NoWimDuration, kNoWimDurationMessage);
    StoreWimConversion(d, conversion);
  }
  StoreTalliesAndGrowth(d, SpectrumGrowthOf(d));
  if (d.SpecMode < kAdvanced) BuildDefaultSpectrum(d, SpectrumGrowthOf(d).lifetimeTraffic);

  SpectrumRefreshRequest request;
  request.advancedPageReady = true;
  request.structuralNumber = structuralNumber;
  const SpectrumRefresh refresh = RefreshLoadSpectrum(d, request);
  result.overlap = refresh.overlap;

  // With no axle type checked the traffic stays unfinished whatever the No
  // Axles dialog answers. Going on, on "Return to Load Spectrum", to the
  // axle total and completing the module would leave the design load list
  // unbuilt: the damage would then run on the list of an earlier spectrum,
  // or on none, while the control panel showed the traffic done.
  if (!AnyLoadCarryingType(refresh.flags.shown)) return stop(FinishTrafficOutcome::NoAxleTypes, kNoAxleTypesMessage);
  const DesignLoadList list = BuildDesignLoadList(d);
  if (list.tally.totalAxles == 0) return stop(FinishTrafficOutcome::NoAxles, kNoAxlesMessage);

  StoreDesignTraffic(d, list, refresh.flags.canCalcEsal, structuralNumber);
  d.m_TrafficDone = 1;
  return result;
}

// The finish is not the only writer of the design traffic, the design load
// list and the ESALs, nor the only one to change the traffic's completion,
// where the traffic module's rule leaves them to "Finished Traffic" alone
// and sets the completion only there. Left to it, an edit after the finish
// would have the runs read the total axles and load list of the spectrum
// finished last beside the first-year axles of the spectrum shown: the
// damage of one traffic with the growth of another, in an output open in
// another window and in the file saved, with the traffic shown finished and
// no finish to come. So what the finish would store is stored at once,
// without its dialogs; and where the finish would stop, the completion goes,
// so that the control panel asks for it again. The project runs this after
// every change, whichever window made it (a season taken out in the climate
// view, a structure with another structural number), and after every read
// (a file saved by an earlier build after a spectrum edit), through
// KeepFinishedTrafficInStep (structure/TrafficInStep.h); the traffic view's
// refresh and the FWD data dialog's OK bring it about too. So design ESALs
// that the R-value design hands back to a finished spectrum (its total
// axles and ESALs in the structure's rule) are replaced at the same change
// by the spectrum's axle total and ESALs: a spectrum's total axles are its
// axle count, and its ESALs those of its loads.
FinishedSpectrumStep KeepFinishedSpectrumInStep(LayrixDocData& d, double structuralNumber) {
  if (!d.LoadSpectrum || !d.m_TrafficDone) return FinishedSpectrumStep::NotFinished;
  const SpectrumFlags flags = SpectrumTotals(d);
  if (!DesignLoadListCanBeBuilt(d)) {
    d.m_TrafficDone = 0;
    return FinishedSpectrumStep::Cleared;
  }
  // Values equal to those stored leave the project as it was.
  StoreDesignTraffic(d, BuildDesignLoadList(d), flags.canCalcEsal, structuralNumber);
  return FinishedSpectrumStep::InStep;
}

FinishedSpectrumStep RefreshFinishedSpectrum(LayrixDocData& d, bool inputsChanged, double structuralNumber) {
  if (!d.LoadSpectrum || !d.m_TrafficDone) return FinishedSpectrumStep::NotFinished;
  SpectrumRefreshRequest request;
  request.rebuildDefaultSpectrum = inputsChanged;
  request.advancedPageReady = true;
  request.structuralNumber = structuralNumber;
  RefreshLoadSpectrum(d, request);
  return KeepFinishedSpectrumInStep(d, structuralNumber);
}
