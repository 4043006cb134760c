#include "inputs/SpectrumEntry.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/CrtNumberText.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "inputs/AxleConfiguration.h"

namespace {

// pi / 8000, as the overlap limit was always computed.
constexpr double kPiOver8000 = 0.00039269908175;

// The factor k and whether the type's spacing is the axle spacing.
struct OverlapRule {
  double k;  // 0: no limit
  bool axleSpacing;
};
OverlapRule OverlapRuleOf(int axleType) {
  switch (axleType) {
    case AxleType::DualTire: return {4, false};
    case AxleType::DualTandem: return {8, false};
    case AxleType::DualTridem: return {12, false};
    case AxleType::SingleTandem: return {4, true};
    case AxleType::SingleTridem: return {6, true};
    default: return {0, false};
  }
}

std::string OverlapMessage(const bool (&typesChanged)[AxleType::Count]) {
  std::string names;
  for (int t = 0; t < AxleType::Count; ++t) {
    if (!typesChanged[t]) continue;
    if (!names.empty()) names += ", ";
    names += AxleTypeName(t);
  }
  return "The tires of " + names +
         " axles would overlap at the heaviest load levels; the axle counts of those levels were set to 0.";
}

// Zeroes the counts of `type` from load level `first` on in one spectrum.
void ZeroOverlappingCounts(int (&counts)[kLoadLevels], int type, int first, OverlapResult& result) {
  for (int l = first; l < kLoadLevels; ++l) {
    if (counts[l] == 0) continue;
    counts[l] = 0;
    ++result.zeroedCounts;
    result.typesChanged[type] = true;
  }
}

// The geometry rows keep the ranges of the ESAL view's axle.
AxleQuantity QuantityOf(GeometryRow row) {
  switch (row) {
    case GeometryRow::TirePressure: return AxleQuantity::TirePressure;
    case GeometryRow::TireSpacing: return AxleQuantity::WheelSpacing;
    case GeometryRow::AxleSpacing: break;
  }
  return AxleQuantity::AxleSpacing;
}

// "Tire pressure must be at least 172 kPa": the limit in the shown unit as a
// whole number with commas.
std::string GeometryMessage(AxleQuantity q, bool atLeast, bool si) {
  const bool pressure = q == AxleQuantity::TirePressure;
  const QuantityInfo& range = AxleQuantityInfo(q);
  const double stored = atLeast ? range.low : range.high;
  const double shown = pressure ? PsiToKPa(si, stored) : InchToMm(si, stored);
  return std::string(range.name) + (atLeast ? "must be at least " : "must be no greater than ") +
         IntToText(true, static_cast<long long>(RoundTo(false, shown, 0)), 0) + " " +
         (pressure ? PressureUnitLabel(si) : LengthUnitLabel(si));
}

}  // namespace

int OverlapLevelCount(int axleType, double pressure, double tireSpacing, double axleSpacing) {
  const OverlapRule rule = OverlapRuleOf(axleType);
  if (rule.k == 0) return kLoadLevels;
  const double s = rule.axleSpacing ? axleSpacing : tireSpacing;
  const double n = std::floor(rule.k * pressure * s * s * kPiOver8000);
  if (!(pressure > 0) || !(s > 0) || !(n >= 0)) return 0;
  return static_cast<int>(std::min<double>(n, kLoadLevels));
}

int OverlapLevelCount(const LayrixDocData& d, int axleType) {
  if (axleType < 0 || axleType >= AxleType::Count) return kLoadLevels;
  return OverlapLevelCount(axleType, d.Pressure[axleType], d.xSpace[axleType], d.ySpace[axleType]);
}

bool IsFreeOfOverlap(const LayrixDocData& d, int axleType) {
  return OverlapLevelCount(d, axleType) >= kLoadLevels;
}

// Every spectrum the project keeps is held to the rule at once, not only the
// one the page shows: the design load list takes every season, so zeroing the
// season shown alone made the design depend on which seasons had been looked
// at, and a season button could move counts the runs read. The All Seasons
// sums follow from the seasons (SpectrumTotals).
OverlapResult ApplyOverlap(LayrixDocData& d) {
  OverlapResult result;
  for (int t = 0; t < AxleType::Count; ++t) {
    const int n = OverlapLevelCount(d, t);
    for (int l = 0; l < kLoadLevels; ++l) result.enabled[t][l] = l < n;
    for (int s = 0; s < kSeasons; ++s)
      if (d.m_SpectrumInt1[s][t]) ZeroOverlappingCounts(d.nSeasRange[s][t], t, n, result);
    if (d.bAxle[t]) ZeroOverlappingCounts(d.nLoadRange[t], t, n, result);
  }
  if (result.Changed()) result.message = OverlapMessage(result.typesChanged);
  return result;
}

GeometryEntry ValidateAxleGeometry(GeometryRow row, double value, bool si) {
  const AxleQuantity q = QuantityOf(row);
  const QuantityInfo& range = AxleQuantityInfo(q);
  if (std::isnan(value) || value < range.low) return {range.low, GeometryMessage(q, true, si)};
  if (value > range.high) return {range.high, GeometryMessage(q, false, si)};
  return {value, ""};
}

// Departure from the page's rule of reading, which dropped every comma: a
// count typed "2,5" was 25.
CountEntry ReadSpectrumCount(const std::string& text, const std::string& cell) {
  if (std::string refusal = DecimalCommaRefusal(cell, text); !refusal.empty()) return {false, 0, refusal};
  std::string digits;
  for (char c : text)
    if (c != ' ' && c != ',') digits.push_back(c);
  const double read = RoundTo(false, CrtAtof(digits), 0);
  if (std::isnan(read) || read < 0) return {false, 0, "An axle count must be at least 0"};
  if (read > INT_MAX) return {false, 0, "An axle count must be no greater than 2,147,483,647"};
  return {true, static_cast<int>(read), ""};
}

WimDurationEntry ReadWimDuration(int days, double hours) {
  if (days < 0) return {false, 0, "WIM days must be at least 0"};
  hours = RoundTo(false, hours, 2);
  if (std::isnan(hours) || hours < 0) return {false, 0, "WIM hours must be at least 0"};
  if (hours >= 24) return {false, 0, "WIM hours must be less than 24"};
  return {true, days + hours / 24, ""};
}
