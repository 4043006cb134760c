/*
 * Reads and changes the project's traffic data: limits on typed values, the counts, axle flags and
 * geometry of the spectrum grid, and the WIM durations. Which array a cell stands for depends on
 * WIM2Spec, SeasonalSpectra and the selected season; ShownSpectrumCount and StoreSpectrumCount
 * resolve that in parallel, so a change to one belongs in the other. The check and read functions
 * leave the project alone, and the store functions do not check the range of the value. Edits to
 * the spectrum also set SpecMode to the advanced level.
 */
#include "inputs/SpectrumPage.h"

#include <cmath>

#include "app/ProjectFile.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "inputs/DefaultTraffic.h"

namespace {

bool ValidType(int t) { return t >= 0 && t < AxleType::Count; }
bool ValidLevel(int l) { return l >= 0 && l < kLoadLevels; }

// The axle-type flags of the selected season (row 5: All Seasons).
int (&SeasonFlags(LayrixDocData& d))[AxleType::Count] { return d.m_SpectrumInt1[SelectedSeason(d)]; }

void ClearBlock(int (&counts)[AxleType::Count][kLoadLevels]) {
  for (auto& type : counts)
    for (int& c : type) c = 0;
}

// Pressure, xSpace or ySpace of the type (const with a const project).
template <class Data>
auto& GeometryMember(Data& d, GeometryRow row, int axleType) {
  switch (row) {
    case GeometryRow::TirePressure: return d.Pressure[axleType];
    case GeometryRow::TireSpacing: return d.xSpace[axleType];
    case GeometryRow::AxleSpacing: break;
  }
  return d.ySpace[axleType];
}

// A value outside is replaced by the limit it passed, which the message names. NaN counts as too
// low, since neither comparison would catch it.
TrafficInput Clamped(double value, double low, double high, const std::string& name, const std::string& unit) {
  const auto limit = [&](double v, const char* rule) {
    return TrafficInput{v, name + rule + DoubleToText(false, v, 2, true, true) + unit};
  };
  if (std::isnan(value) || value < low) return limit(low, " must be at least ");
  if (value > high) return limit(high, " must be no greater than ");
  return {value, ""};
}

}  // namespace

TrafficInput CheckDesignLife(int years) { return Clamped(years, 1, kLongestDesignLife, "Design Life", years < 1 ? " year" : " years"); }

TrafficInput CheckGrowthRate(double percent) {
  TrafficInput r = Clamped(percent, 0, 100, "Annual Growth Rate", " %");
  // The limits were tested before rounding, so 100.001 still gives the message; both limits are
  // whole numbers, so rounding cannot push the value outside them.
  r.value = RoundTo(false, r.value, 2);
  return r;
}

TrafficInput CheckFirstYearTraffic(double vehicles) {
  TrafficInput r = Clamped(vehicles, 0, 2147483647.0, "First year design lane traffic", "");
  r.value = RoundTo(false, r.value, 0);
  return r;
}

// Departure from the view's rule of reading, which dropped every comma: "2,5"
// vehicles a day was 25.
TrafficInput ReadFirstYearTraffic(const std::string& text, double held) {
  if (std::string refusal = DecimalCommaRefusal("First year design lane traffic", text); !refusal.empty())
    return {held, refusal};
  std::string copy = text;
  return CheckFirstYearTraffic(TextToDouble(false, copy, 0, true, true));
}

void StoreDesignLife(LayrixDocData& d, int years) { d.BitDesignLife = d.m_EsalDesignLife = years; }

void StoreGrowthRate(LayrixDocData& d, double percent) { d.GrowthRatePct = d.m_EsalGrowthRate = percent; }

void StoreGrowthKind(LayrixDocData& d, int compound) {
  d.m_CompoundGrowthFlag = compound != 0 ? 1 : 0;
  d.CompoundGrowth() = d.m_CompoundGrowthFlag;
}

void StoreFirstYearTraffic(LayrixDocData& d, double vehicles) { d.AADT = vehicles; }

void ChooseBasicTrafficType(LayrixDocData& d, int trafficType) {
  if (trafficType < 0 || trafficType > 8) return;
  int& esalTrafficType = d.m_ExtraInt24;  // m_EsalTrafficType
  // Returns before FHWAVehicles is cleared, so that value survives a switch to the custom type.
  if (trafficType == kCustomTrafficType) {
    d.SpecMode = kIntermediateLevel;
    d.SpecTrafficType = kCustomTrafficType;
    esalTrafficType = 1;
    return;
  }
  d.SpecMode = kBasicLevel;
  d.SpecTrafficType = trafficType;
  // The two measured types map onto the ESAL view's light and heavy rows.
  if (trafficType == 6) esalTrafficType = 0;
  else if (trafficType == 7) esalTrafficType = 1;
  else esalTrafficType = trafficType;
  d.FHWAVehicles = 0;
}

// Levels are 2 kips wide from 1 kip up: level 0 reads 1 - 3, level 1 reads 3 - 5, and the last one
// has no upper end. With si the kip limits are converted first and then rounded to whole numbers.
std::string LoadLevelLabel(int level, bool si) {
  const auto shown = [si](int kips) {
    return IntToText(true, static_cast<long long>(RoundTo(false, KipToKN(si, kips), 0)), 0);
  };
  const std::string low = shown(2 * level + 1);
  if (level >= kLoadLevels - 1) return low + " +";
  return low + " - " + shown(2 * level + 3);
}

bool ShowsWimEntry(const LayrixDocData& d, bool convertedShown) { return d.WIM2Spec() && !convertedShown; }

// Typed WIM counts come first, then a successful conversion, then the stored spectra, which also
// stand in when `converted` is null or not ok. Without seasonal spectra the WIM counts live in the
// All Seasons row.
int ShownSpectrumCount(const LayrixDocData& d, int axleType, int level, bool convertedShown,
                       const WimConversion* converted) {
  if (!ValidType(axleType) || !ValidLevel(level)) return 0;
  const int season = SelectedSeason(d);
  const bool seasonal = d.SeasonalSpectra() != 0;
  if (ShowsWimEntry(d, convertedShown))
    return d.nWIMRange[seasonal ? season : kAllSeasons][axleType][level];
  if (d.WIM2Spec() && converted && converted->ok)
    return seasonal ? converted->seasons[season][axleType][level] : converted->allYear[axleType][level];
  return seasonal ? d.nSeasRange[season][axleType][level] : d.nLoadRange[axleType][level];
}

std::string SpectrumCellName(int axleType, int level, bool si) {
  return std::string(AxleTypeName(axleType)) + ", " + LoadLevelLabel(level, si) + " " + LoadUnitLabel(si);
}

void StoreSpectrumCount(LayrixDocData& d, int axleType, int level, int count) {
  if (!ValidType(axleType) || !ValidLevel(level)) return;
  d.SpecMode = kAdvancedLevel;
  const int season = d.SeasonalSpectra() ? SelectedSeason(d) : kAllSeasons;
  // While WIM2Spec is on, a count goes to the WIM array even if the grid shows the converted
  // counts.
  if (d.WIM2Spec()) d.nWIMRange[season][axleType][level] = count;
  else if (d.SeasonalSpectra()) d.nSeasRange[season][axleType][level] = count;
  else d.nLoadRange[axleType][level] = count;
}

double AxleGeometryValue(const LayrixDocData& d, GeometryRow row, int axleType) {
  if (!ValidType(axleType)) return 0;
  return GeometryMember(d, row, axleType);
}

bool IsGeometryCellEditable(GeometryRow row, int axleType) {
  switch (row) {
    case GeometryRow::TirePressure: return ValidType(axleType);
    // Relies on the dual types being numbered in one run from DualTire to DualTridem.
    case GeometryRow::TireSpacing: return axleType >= AxleType::DualTire && axleType <= AxleType::DualTridem;
    case GeometryRow::AxleSpacing: break;
  }
  return axleType == AxleType::DualTandem || axleType == AxleType::DualTridem ||
         axleType == AxleType::SingleTandem || axleType == AxleType::SingleTridem;
}

std::string AxleGeometryText(double value, GeometryRow row, bool si) {
  if (row == GeometryRow::TirePressure) return DoubleToText(false, PsiToKPa(si, value), 0, true, true);
  return DoubleToText(false, InchToMm(si, value), LengthDecimals(si), false, true);
}

double ReadAxleGeometryText(std::string text, GeometryRow row, bool si) {
  if (row == GeometryRow::TirePressure) return KPaToPsi(si, TextToDouble(false, text, 0, true, true));
  return MmToInch(si, TextToDouble(false, text, LengthDecimals(si), false, true));
}

// Departure from the page's rule of reading, which dropped every comma: a
// tire spacing typed "13,5" was 135 in.
std::string RefuseAxleGeometryText(const std::string& text, GeometryRow row, int axleType) {
  // Indexed by the GeometryRow value, so the order must match the enum.
  const char* const kRowNames[] = {"tire pressure", "tire spacing", "axle spacing"};
  return DecimalCommaRefusal(std::string(AxleTypeName(axleType)) + ", " + kRowNames[static_cast<int>(row)], text);
}

// The level limit grows with pressure and with spacing squared, so only a smaller value can bring
// on an overlap. For a dual tire at 100 psi, 18 in. gives 50.9, above the 45 levels, while 13 in.
// gives 26.5 and so 26 levels. The test runs on a copy, so the project stays unchanged.
bool GeometryChangeMayOverlap(const LayrixDocData& d, GeometryRow row, int axleType, double value) {
  if (!ValidType(axleType) || !(value < AxleGeometryValue(d, row, axleType))) return false;
  LayrixDocData changed = d;
  GeometryMember(changed, row, axleType) = value;
  return !IsFreeOfOverlap(changed, axleType);
}

void StoreAxleGeometry(LayrixDocData& d, GeometryRow row, int axleType, double value) {
  if (!ValidType(axleType)) return;
  d.SpecMode = kAdvancedLevel;
  GeometryMember(d, row, axleType) = value;
}

int ShownAxleFlag(const LayrixDocData& d, int axleType) {
  if (!ValidType(axleType)) return 0;
  return d.SeasonalSpectra() ? d.m_SpectrumInt1[SelectedSeason(d)][axleType] : d.bAxle[axleType];
}

void ToggleAxleType(LayrixDocData& d, int axleType) {
  if (!ValidType(axleType)) return;
  d.SpecMode = kAdvancedLevel;
  int& flag = d.SeasonalSpectra() ? SeasonFlags(d)[axleType] : d.bAxle[axleType];
  flag = flag ? 0 : 1;
}

void SetAxleTypeInAllSeasons(LayrixDocData& d, int axleType, bool on) {
  if (!ValidType(axleType)) return;
  d.SpecMode = kAdvancedLevel;
  for (auto& season : d.m_SpectrumInt1) season[axleType] = on ? 1 : 0;
}

void SwitchSeasonalTraffic(LayrixDocData& d, bool on, SeasonalCopy copy, const int (&shown)[AxleType::Count]) {
  d.SpecMode = kAdvancedLevel;
  d.SeasonalSpectra() = on ? 1 : 0;
  if (copy == SeasonalCopy::AllSeasonsToAllYear) {
    // The All Seasons row is copied as it stands, so it has to hold current sums before the call.
    for (int t = 0; t < AxleType::Count; ++t) {
      d.bAxle[t] = shown[t];
      for (int l = 0; l < kLoadLevels; ++l) d.nLoadRange[t][l] = d.nSeasRange[kAllSeasons][t][l];
    }
    return;
  }
  if (copy == SeasonalCopy::None) return;
  for (int s = 0; s < kSeasons; ++s) {
    const double fraction = SeasonFraction(d, s);
    // A season that is off, or has no positive fraction, keeps its old flags and counts.
    if (!d.bSeason[s] || !(fraction > 0)) continue;
    for (int t = 0; t < AxleType::Count; ++t) {
      d.m_SpectrumInt1[s][t] = shown[t];
      if (copy != SeasonalCopy::AllYearToSeasons) continue;
      // Example: 100 axles at a fraction of 0.25 become 25. Seasons are rounded one by one, so
      // their counts need not add up to the all-year count.
      for (int l = 0; l < kLoadLevels; ++l) d.nSeasRange[s][t][l] = RoundToCount(d.nLoadRange[t][l] * fraction);
    }
  }
}

void AdvanceSelectedSeason(LayrixDocData& d) {
  d.SpecMode = kAdvancedLevel;
  int season = SelectedSeason(d);
  // The step wraps from All Seasons to season 0. All Seasons is accepted without a look at
  // bSeason, which ends the loop even with no season switched on.
  do {
    season = (season + 1) % (kSeasons + 1);
  } while (season != kAllSeasons && !d.bSeason[season]);
  d.m_SelectedSeason() = season;
}

// AdvanceSelectedSeason sets SpecMode to the advanced level, so `level` has to be the one read
// before it. An unchanged level means the press only altered what is displayed.
DocField SeasonButtonChange(const LayrixDocData& d, int level) {
  return d.SpecMode == level ? DocField::OutputDisplay : DocField::SpectrumTraffic;
}

// Splits the stored days as ReadWimDuration joined them: 2.25 days give 2 days and 6 hours. Zero,
// negative, NaN and infinite values show the default duration instead.
WimDurationShown ShownWimDuration(const LayrixDocData& d) {
  const double days = d.WIMdays[SelectedSeason(d)];
  if (!(days > 0) || !std::isfinite(days)) return {};
  const double whole = std::floor(days);
  return {TruncToInt32(whole), RoundTo(false, (days - whole) * 24, 2)};
}

void StoreWimDuration(LayrixDocData& d, double days) {
  d.SpecMode = kAdvancedLevel;
  d.WIMdays[SelectedSeason(d)] = days;
}

void ClearAxleData(LayrixDocData& d) {
  d.SpecMode = kAdvancedLevel;
  d.SpecTrafficType = kCustomTrafficType;
  auto& blocks = d.WIM2Spec() ? d.nWIMRange : d.nSeasRange;
  if (!d.SeasonalSpectra()) {
    for (int& flag : d.bAxle) flag = 0;
    if (d.WIM2Spec()) ClearBlock(d.nWIMRange[kAllSeasons]);
    else ClearBlock(d.nLoadRange);
    return;
  }
  const int season = SelectedSeason(d);
  // With All Seasons selected every row is cleared, the sums included; with one season selected
  // the All Seasons row is not touched here.
  for (int s = 0; s <= kAllSeasons; ++s) {
    if (season != kAllSeasons && s != season) continue;
    for (int& flag : d.m_SpectrumInt1[s]) flag = 0;
    ClearBlock(blocks[s]);
  }
}
