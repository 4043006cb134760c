#include "inputs/EsalTraffic.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/EsalAxle.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasTraffic.h"
#include "inputs/AxleConfiguration.h"
#include "inputs/SpectrumTypes.h"

namespace {

constexpr double kPi = 3.141592654;  // as the contact radius was always computed

// "Lifetime ESALs must be no greater than 2147 million".
std::string RangeMessage(const char* name, bool belowLow, double limit, const std::string& unit) {
  std::string text = std::string(name) + (belowLow ? "must be at least " : "must be no greater than ") +
                     DoubleToText(false, limit, 4, true, false);
  if (!unit.empty()) text += " " + unit;
  return text;
}

// Holds `value` within [low, high]; the message names the limit it met.
EditResult Clamp(double& value, double low, double high, const char* name, const std::string& unit) {
  EditResult r;
  if (std::isnan(value) || value < low) {
    value = low;
    r.message = RangeMessage(name, true, low, unit);
  } else if (value > high) {
    value = high;
    r.message = RangeMessage(name, false, high, unit);
  }
  r.adjusted = !r.message.empty();
  return r;
}

// x > 0 rounded down to `digits` significant digits (a limit shown that way
// must not lie above the real one).
double FloorToSignificant(double x, int digits) {
  if (!(x > 0)) return 0;
  const double scale = std::pow(10.0, digits - 1 - static_cast<int>(std::floor(std::log10(x))));
  return std::floor(x * scale) / scale;
}

// What the view's edits write that completing the traffic reads: the ESAL
// inputs with the ESALs derived from them, the load and its axle.
auto CompletedInputs(const LayrixDocData& d) {
  return std::tuple(d.FirstYearESAL, d.m_LifetimeESALs, d.ESAL, d.m_FirstYearESALs, d.m_FirstYearESALsValue,
                    d.BitDesignLife, d.m_EsalDesignLife, d.m_EsalGrowthRate, d.GrowthRatePct,
                    d.m_CompoundGrowthFlag, d.CompoundGrowth(), d.m_EsalLoadMode, d.AxleSelection, d.m_AxleWt,
                    d.Pressure[8], d.Pressure[9], d.xSpace[8], d.xSpace[9], d.ySpace[8], d.ySpace[9]);
}

// The axle of the ESAL view's picture cell, which "Finished Traffic" fits
// the output's selected evaluation point to. The picture has no cell of its
// own for the custom truck, which takes the standard axle's cell 0.
int PictureCellAxle(const LayrixDocData& d) {
  constexpr int kStandardAxle = 8;
  return EsalPictureCell(d) == 0 ? kStandardAxle : EsalLoadAxleEntry(d);
}

// What the damage, life and reliability runs read of an ESAL traffic: the
// load and its axle with the tire pressure and weight, the spacings as read
// (0 for one the custom axle does not use), the design load list with its
// contact radius, the ESAL count, and the point the output works on (the
// stored one, or the first wheel pair's centre when the stored one does not
// fit the axle). Not the PSR age the finish brings back to the design period
// (m_ExtraInt13): the age at which the Basic page shows an overlay's
// serviceability, which no run reads.
auto WhatTheRunsRead(const LayrixDocData& d) {
  const EsalSpacings spacings = EsalSpacingsRead(d);
  // The output's rule, which goes by the load: the truck's first wheel
  // whatever point is kept, and a point kept of the kind it is on the load.
  const int axle = EsalLoadAxleEntry(d);
  const bool misfits = !AxleOffersLoadPoint(axle, d.m_ExtraInt18);
  return std::tuple(d.LoadSpectrum, d.m_EsalLoadMode, d.AxleSelection, d.m_AxleWt, d.Pressure[8], d.Pressure[9],
                    spacings.wheel, spacings.axle, d.m_TrafficIntList1, d.m_TrafficIntList2, d.m_SpectrumIntList1,
                    d.m_TrafficValueList1, d.m_TrafficValueList2, d.m_TrafficValue1,
                    misfits ? 6 : d.m_ExtraInt18, misfits ? 0 : LoadPositionKind(axle, d.m_ExtraInt18),
                    misfits ? DocPoint{353, 103} : d.m_ExtraPair1);
}

// Runs the ESAL edit `store` (which returns its own outcome), derives the
// ESALs again and reports a held lifetime after the edit's message.
template <class Store>
EditResult EsalEdit(LayrixDocData& d, Store store) {
  return EditEsalTraffic(d, [&] {
    EditResult r = store();
    if (!RecalcEsals(d)) {
      if (!r.message.empty()) r.message += '\n';
      r.message += kLifetimeHeldMessage;
      r.adjusted = true;
    }
    return r;
  });
}

std::int32_t CountOfMillions(double millions) {
  return static_cast<std::int32_t>(std::llround(millions * 1e6));
}

// The output's selected evaluation point must fit the axle: back to the
// centre point of the first wheel pair unless it does. A point kept takes
// the kind of load position it is on the axle, which need not be the kind it
// had on the axle finished before (the second axle's wheel of a tandem is
// the outer axle's of a tridem). This goes by the picture's cell: the
// custom truck, which has none of its own, keeps a point the standard axle
// has, with its kind there; the output brings a truck's point back to the
// first wheel when it reads the design load.
void ResetSelectedAxlePoint(LayrixDocData& d) {
  const int axle = PictureCellAxle(d);
  if (AxleOffersLoadPoint(axle, d.m_ExtraInt18)) {
    d.m_ExtraInt17 = LoadPositionKind(axle, d.m_ExtraInt18);
    return;
  }
  d.m_ExtraInt17 = 0;
  d.m_ExtraInt18 = 6;
  d.m_ExtraPair1 = {353, 103};
}

}  // namespace

// Runs the edit, then writes a finished ESAL traffic's design load again
// (WriteEsalDesignLoad) when the edit changed what completing it reads: the
// ESALs, the design period or the growth; the load (the standard axle, a
// custom axle or the custom truck) and the custom axle chosen; the axle's
// tire pressure, weight or spacings. The damage counts the design ESALs that
// completing the traffic writes and runs on the axle entry and tire contact
// radius of the design load list it builds, while the life follows the
// first-year ESALs derived by the edit and the output reads the axle's
// weight, pressure and spacings as they stand. A project opened in a second
// window, or saved and reopened, shows its traffic finished with no
// "Finished Traffic" to come, and without this would show the damage of the
// old traffic, or of the new axle on the old contact area, with the life of
// the new. FWD Data's OK completes the traffic it changes the same way.
// "Finished Traffic" itself is not run, as it would propose a default
// structure, nor all that it writes: an edit may be one of several picks, and
// the zeroed spacings of an axle picked on the way, or the output point
// brought back to fit it, would be lost to the axle the designer ends on.
// The traffic stays marked finished (only a change of traffic
// kind or program mode opens it again). An unfinished traffic waits for its
// "Finished Traffic"; an edit that changes nothing writes nothing. Switching
// the unit system completes nothing and needs nothing completed: the units
// are switched in every module and are a way of showing the load, not an
// input of it, and the radius is derived from the wheel weight in kips
// whichever units are shown (EsalContactRadius).
EditResult EditEsalTraffic(LayrixDocData& d, const std::function<EditResult()>& edit) {
  const auto before = CompletedInputs(d);
  EditResult r = edit();
  if (d.m_TrafficDone && !d.LoadSpectrum && CompletedInputs(d) != before) WriteEsalDesignLoad(d);
  return r;
}

bool EsalFinishChangesRuns(const LayrixDocData& before, const LayrixDocData& after) {
  return before.UserStruc() == 0 || WhatTheRunsRead(before) != WhatTheRunsRead(after);
}

double EsalGrowthFactor(const LayrixDocData& d) {
  return GrowthFactor(d.BitDesignLife, d.m_EsalGrowthRate, d.m_CompoundGrowthFlag != 0);
}

bool RecalcEsals(LayrixDocData& d) {
  const double g = EsalGrowthFactor(d);
  if (d.FirstYearESAL == 0) {
    d.ESAL = d.m_LifetimeESALs;
    if (g > 0 && std::isfinite(g)) {
      d.m_FirstYearESALsValue = RoundTo(true, d.m_LifetimeESALs / g, 4);
      d.m_FirstYearESALs = TruncToInt32(std::floor(d.m_FirstYearESALsValue));
    } else {
      // No design period, no yearly traffic.
      d.m_FirstYearESALsValue = 0;
      d.m_FirstYearESALs = 0;
    }
    return true;
  }
  double lifetime = std::ceil(g * d.m_FirstYearESALsValue / 1000) * 1000;
  lifetime = RoundTo(true, lifetime, 4);
  bool kept = true;
  if (std::isnan(lifetime) || lifetime < 0) {
    lifetime = 0;
  } else if (lifetime > static_cast<double>(kMaxLifetimeEsals)) {
    lifetime = static_cast<double>(kMaxLifetimeEsals);
    kept = false;
  }
  d.m_LifetimeESALs = d.ESAL = static_cast<std::int32_t>(lifetime);
  return kept;
}

double EsalMillions(std::int64_t count) { return RoundTo(true, static_cast<double>(count) * 1e-6, 4); }

EditResult SetLifetimeEsalMillions(LayrixDocData& d, double millions) {
  return EsalEdit(d, [&] {
    EditResult r = Clamp(millions, 0, static_cast<double>(kMaxLifetimeEsals) / 1e6, "Lifetime ESALs ", "million");
    d.m_LifetimeESALs = d.ESAL = CountOfMillions(millions);
    return r;
  });
}

EditResult SetFirstYearEsalMillions(LayrixDocData& d, double millions) {
  return EsalEdit(d, [&] {
    const double g = EsalGrowthFactor(d);
    double most = static_cast<double>(kMaxLifetimeEsals) / 1e6;
    if (g > 1) most = FloorToSignificant(most / g, 4);
    EditResult r = Clamp(millions, 0, most, "First-year ESALs ", "million");
    d.m_FirstYearESALs = CountOfMillions(millions);
    d.m_FirstYearESALsValue = d.m_FirstYearESALs;
    return r;
  });
}

EditResult SetDesignPeriod(LayrixDocData& d, int years) {
  return EsalEdit(d, [&] {
    double value = years;
    EditResult r = Clamp(value, kMinDesignPeriod, kMaxDesignPeriod, "Design period ",
                         value <= kMinDesignPeriod ? "year" : "years");
    d.BitDesignLife = d.m_EsalDesignLife = static_cast<int>(value);
    return r;
  });
}

EditResult SetGrowthRate(LayrixDocData& d, double percent) {
  return EsalEdit(d, [&] {
    EditResult r = Clamp(percent, 0, kMaxGrowthRatePct, "Growth rate ", "%");
    d.m_EsalGrowthRate = d.GrowthRatePct = RoundTo(false, percent, 2);
    return r;
  });
}

EditResult SetEsalInputKind(LayrixDocData& d, int kind) {
  return EsalEdit(d, [&] {
    d.FirstYearESAL = kind != 0 ? 1 : 0;
    return EditResult{};
  });
}

EditResult SetGrowthKind(LayrixDocData& d, int compound) {
  return EsalEdit(d, [&] {
    d.m_CompoundGrowthFlag = compound != 0 ? 1 : 0;
    d.CompoundGrowth() = d.m_CompoundGrowthFlag;
    return EditResult{};
  });
}

void SetEsalTrafficType(LayrixDocData& d, int type) {
  if (type < 0 || type > 8) return;
  d.m_ExtraInt24 = d.SpecTrafficType = type;
}

void SetAadtInputMode(LayrixDocData& d, int mode) {
  d.m_InputDesignLaneAADT = mode != 0 ? 1 : 0;
  // The traffic type combo shows m_EsalTrafficType: it follows.
  if (d.m_InputDesignLaneAADT == 1 && d.SpecTrafficType > 4) d.SpecTrafficType = d.m_ExtraInt24 = 3;
}

void RestoreCriterionDefaults(LayrixDocData& d) {
  d.m_EsalUserEntry() = 0;
  d.m_MohrWt1 = 22000.0;
  d.m_MohrWt2 = 28000.0;
  d.m_MohrP1 = d.m_MohrP2 = 100.0;
  d.m_MohrX2 = 13.5;
}

double SetCriterionWeight(LayrixDocData& d, int which, double shown) {
  const double value = RoundTo(true, shown, 3);
  (which == 0 ? d.m_MohrWt1 : d.m_MohrWt2) = KNToKip(d.SIUnits != 0, value) * 1000;
  d.m_EsalUserEntry() = 1;
  return value;
}

void SetCriterionPressure(LayrixDocData& d, int which, double shown) {
  (which == 0 ? d.m_MohrP1 : d.m_MohrP2) = KPaToPsi(d.SIUnits != 0, shown);
}

void SetCriterionSpacing(LayrixDocData& d, int which, double shown) {
  (which == 0 ? d.m_MohrX1 : d.m_MohrX2) = MmToInch(d.SIUnits != 0, shown);
}

void RefreshEsalDerivedValues(LayrixDocData& d, double structuralNumber) {
  if (d.ResearchMode == 0) {
    d.m_EsalLoadMode = 0;
    RestoreCriterionDefaults(d);
  }
  if (d.m_AxleWt < 1000.0) d.m_AxleWt = 1000.0;
  RecalcEsals(d);
  if (d.m_EsalUserEntry() == 0) {
    d.m_MohrWt1 = 22000.0;
    d.m_MohrWt2 = 28000.0;
  }
  if (d.m_InputDesignLaneAADT == 1)
    d.AADT = AadtFromEsal(d.m_FirstYearESALsValue, d.SpecTrafficType, structuralNumber);
}

int EsalPictureCell(const LayrixDocData& d) {
  return d.m_EsalLoadMode == 1 ? std::clamp(d.AxleSelection, 0, kEsalAxleChoices - 1) + 1 : 0;
}

void SetEsalLoadMode(LayrixDocData& d, int mode) {
  EditEsalTraffic(d, [&] {
    d.m_EsalLoadMode = mode;
    return EditResult{};
  });
}

void SetEsalPictureCell(LayrixDocData& d, int cell) {
  if (cell < 0 || cell > kEsalAxleChoices) return;
  EditEsalTraffic(d, [&] {
    d.m_EsalLoadMode = cell == 0 ? 0 : 1;
    d.AxleSelection = cell == 0 ? 0 : cell - 1;
    return EditResult{};
  });
}

int EsalLoadAxleEntry(const LayrixDocData& d) {
  switch (d.m_EsalLoadMode) {
    case 0: return 8;
    case 1: {
      const int choice = std::clamp(d.AxleSelection, 0, kEsalAxleChoices - 1);
      return choice < 3 ? choice : choice + 1;
    }
    default: return 3;
  }
}

// The wheel weight is the one the view shows in kips (the axle weight to 3
// significant digits over the tires, to 3 significant digits), whichever
// units are shown. Taken from the weight shown in kN, the radius moved with
// the units (18 kips at 80 psi: 4.23142 in. in US, 4.22962 in. in SI), so a
// design finished in SI had a damage of its own; the units only show the
// load. A design an earlier build finished in SI gets this radius at its
// next finish.
double EsalContactRadius(const LayrixDocData& d) {
  const AxleInputs a = EsalAxleInputs(d, /*si=*/false);
  const double wheelKips = WheelWeight(a);
  const double pressure = d.Pressure[d.m_EsalLoadMode == 0 ? 8 : 9];
  if (!(pressure > 0) || !(wheelKips >= 0)) return 0;
  return std::sqrt(wheelKips * 1000 / (pressure * kPi));
}

void WriteEsalDesignLoad(LayrixDocData& d) {
  // The stored inputs of the load come into range without a message: a
  // custom tandem or tridem picked after an axle finished without an axle
  // spacing gets 18 in. between its axles, and a wheel spacing above that
  // comes down to it, as "Finished Traffic" and every later edit leave them.
  ClampStoredAxleInputs(d);

  // The design load list holds one entry for ESAL traffic: the load's axle
  // entry, in every season (5), with all of the traffic.
  d.m_ExtraInt19 = 0;  // the output's selected load
  d.m_TrafficIntList1.SetSize(1);
  d.m_TrafficIntList2.SetSize(1);
  d.m_SpectrumIntList1.SetSize(1);
  d.m_TrafficValueList1.SetSize(1);
  d.m_TrafficValueList2.SetSize(1);
  d.m_SpectrumIntList1[0] = 5;
  d.m_TrafficValueList1[0] = 1.0;
  d.m_TrafficIntList1[0] = EsalLoadAxleEntry(d);
  d.m_TrafficValueList2[0] = EsalContactRadius(d);

  d.m_TrafficValue1 = d.ESAL;
  if (d.m_EsalLoadMode == 0) {
    d.xSpace[8] = 13.5;
    d.ySpace[8] = 54.0;
  }
  d.m_ExtraInt13 = std::min(d.m_EsalDesignLife, 20);
}

void CompleteEsalTraffic(LayrixDocData& d) {
  d.m_TrafficDone = 1;
  WriteEsalDesignLoad(d);
  // The custom axle keeps only the spacings it uses, and the output's
  // selected point is brought to one the axle has.
  if (d.m_EsalLoadMode == 1) {
    const int choice = std::clamp(d.AxleSelection, 0, kEsalAxleChoices - 1);
    if (!UsesWheelSpacing(choice)) d.xSpace[9] = 0;
    if (!UsesAxleSpacing(choice)) d.ySpace[9] = 0;
  }
  ResetSelectedAxlePoint(d);
}
