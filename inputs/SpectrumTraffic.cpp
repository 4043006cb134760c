#include "inputs/SpectrumTraffic.h"

#include <algorithm>

namespace {

constexpr int kBasic = 0, kIntermediate = 1, kAdvanced = 2;

// The tallies that other modules read, and the first-year axles they give.
SpectrumTally StoreTalliesAndGrowth(LayrixDocData& d, const SpectrumGrowth& growth) {
  const SpectrumTally tally = TallySpectrum(d);
  StoreSpectrumTally(d, tally);
  d.m_TrafficValue3 = FirstYearAxles(tally.totalAxles, growth.growthFactor);  // m_SpecFirstYearAxles
  return tally;
}

bool AnyLoadCarryingTypeShown(const SpectrumFlags& flags) {
  return std::any_of(flags.shown, flags.shown + AxleType::UserDefined, [](int f) { return f != 0; });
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
  if (!AnyLoadCarryingTypeShown(refresh.flags))
    return stop(FinishTrafficOutcome::NoAxleTypes, kNoAxleTypesMessage);
  const DesignLoadList list = BuildDesignLoadList(d);
  if (list.tally.totalAxles == 0) return stop(FinishTrafficOutcome::NoAxles, kNoAxlesMessage);

  d.m_TrafficValue1 = list.tally.totalAxles;  // m_EsalCount
  d.m_TrafficValue3 = FirstYearAxles(list.tally.totalAxles, SpectrumGrowthOf(d).growthFactor);
  d.m_TrafficDone = 1;
  if (refresh.flags.canCalcEsal && d.m_EsalLoadMode == 0) {
    d.m_LifetimeESALs = d.ESAL = ComputeSpectrumEsals(d, structuralNumber);
    d.FirstYearESAL = 0;
  }
  return result;
}
