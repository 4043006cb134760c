/*
 * Maps numeric layer, material and soil codes to display text and to a few derived classes and
 * factors. MaterialName limits the code to 0..59 and hands it to the binder, aggregate or soil
 * helper that the layer type selects, while LayerTypeName reads its own table directly.
 * SoilTextureClass works the other way, from measured percentages to a code that SoilName can
 * print. The tables are constant and indexed by code, so the position of an entry is its meaning
 * and reordering one renames existing codes.
 */
#include "app/NameTables.h"

#include <array>

#include "engine/FormulasAsphalt.h"

namespace {

// Short names in the aggregate and soil tables begin with a colon and a space, which callers
// receive as part of the text; layer types and binders have no such prefix.
struct Names {
  const char* longName;
  const char* shortName;
};

constexpr std::array<Names, 12> kLayerTypes = {{
    {"Hot-Mix Asphalt", "HMA"},
    {"Old HMA", "Old HMA"},
    {"Aggregate Base", "AggBase"},
    {"Aggregate Subbase", "Subbase"},
    {"Engineered Soil", "EngSoil"},
    {"Undisturbed Soil", "UndSoil"},
    {"Bedrock", "Bedrock"},
    {"Groundwater", "Gdwater"},
    {"Rubblized Concrete", "RPCC"},
    {"Cold-Inplace Recycling", "CIR"},
    {"Stabilized Full-Depth Reclaim", "SFDR"},
    {"Other", "Other"},
}};

// Base classes at 0..9, subbase classes at 10..19.
constexpr std::array<Names, 20> kAggregates = {{
    {"FDR", ": FDR"},
    {"Druvo Class 6", ": Cl.6"},
    {"Druvo Class 5", ": Cl.5"},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"Multi-Layer", ": Multi"},
    {"Other", ": Other"},
    {"Click Here", ": undefined"},
    {"Druvo Class 4", ": Cl.4"},
    {"Druvo Class 3", ": Cl.3"},
    {"Druvo Select Granular", ": SelGr"},
    {"Druvo Granular", ": Gran"},
    {"", ""},
    {"", ""},
    {"", ""},
    {"Multi-Layer", ": Multi"},
    {"Other", ": Other"},
    {"Click Here", ": undefined"},
}};

// Codes 0 to 9 come from the two tables, and 59 is caught before the temperature lookup. For the
// rest, a high temperature of 0 means no grade; the low one is negated because the dash is written
// separately, so 58 and -28 give "PG58-28".
std::string BinderName(bool shortForm, int code) {
  static constexpr const char* kViscosityGrades[] = {"AC 2.5", "AC 5", "AC 10", "AC 20", "AC 40"};
  static constexpr const char* kPenetrationGrades[] = {"40/50", "60/70", "85/100", "120/150",
                                                       "200/300"};
  if (code >= 0 && code <= 4) return kViscosityGrades[code];
  if (code >= 5 && code <= 9) {
    return std::string(kPenetrationGrades[code - 5]) + (shortForm ? "" : " Pen.");
  }
  if (code == 59) return shortForm ? "undefined" : "Click Here";
  const int high = BinderGradeTemperature(true, code);
  if (high == 0) return "N/A";
  return "PG" + std::to_string(high) + "-" + std::to_string(-BinderGradeTemperature(false, code));
}

// Codes 58 and 59 fold onto slots 8 and 9, then layer type 3 shifts by 10 into the subbase half:
// code 59 there reads entry 19. Unused slots hold empty names.
std::string AggregateName(bool shortForm, int layerType, int code) {
  if (code == 58) code = 8;
  if (code == 59) code = 9;
  if (code < 0 || code > 9) return {};
  const Names& n = kAggregates[static_cast<std::size_t>(code + (layerType == 3 ? 10 : 0))];
  return shortForm ? n.shortName : n.longName;
}

// Each table covers one run of codes and subtracts the first code of its run, so 12 gives A-1-a
// and 38 gives Pt. Code 39 and those from 43 to 57 belong to no run and give empty text.
std::string SoilName(bool shortForm, int code) {
  static constexpr const char* kAashto[] = {"A-1-a", "A-1-b", "A-3", "A-2-4", "A-2-5", "A-2-6",
                                            "A-2-7", "A-4",   "A-5", "A-6",   "A-7-5", "A-7-6"};
  static constexpr const char* kUnified[] = {"GW", "GP", "GM", "GC", "SW", "SP", "SM", "SC",
                                             "ML", "CL", "OL", "MH", "CH", "OH", "Pt"};
  static constexpr Names kTextural[] = {
      {"Gravel", ": G"},
      {"Sand", ": Sa"},
      {"Loamy Sand", ": LSa"},
      {"Sandy Loam (slightly plastic)", ": SaL(sp)"},
      {"Loam", ": L"},
      {"Silt Loam (slightly plastic)", ": SiL(sp)"},
      {"Sandy Clay Loam", ": SaCL"},
      {"Clay Loam", ": CL"},
      {"Silty Clay Loam", ": SiCL"},
      {"Sandy Clay", ": SaC"},
      {"Silty Clay", ": SiC"},
      {"Clay", ": C"},
  };
  static constexpr Names kLaterTextural[] = {
      {"Sandy Loam (plastic)", ": SaL(p)"},
      {"Silt", ": Si"},
      {"Silt Loam (plastic)", ": SiL(p)"},
  };
  const auto pick = [shortForm](const Names& n) { return std::string(shortForm ? n.shortName : n.longName); };
  if (code >= 0 && code <= 11) return pick(kTextural[code]);
  if (code >= 12 && code <= 23) return (shortForm ? ": " : "AASHTO ") + std::string(kAashto[code - 12]);
  if (code >= 24 && code <= 38) return (shortForm ? ": " : "Unified ") + std::string(kUnified[code - 24]);
  if (code >= 40 && code <= 42) return pick(kLaterTextural[code - 40]);
  if (code == 58) return shortForm ? ": Other" : "Other";
  if (code == 59) return shortForm ? ": undefined" : "Click Here";
  return {};
}

}  // namespace

std::string LayerTypeName(bool shortName, int layerType) {
  if (layerType < 0 || layerType >= static_cast<int>(kLayerTypes.size())) return {};
  const Names& n = kLayerTypes[static_cast<std::size_t>(layerType)];
  return shortName ? n.shortName : n.longName;
}

std::string MaterialName(bool shortForm, int layerType, int code) {
  // This check also means that only codes 10 to 58 reach BinderGradeTemperature through
  // BinderName.
  if (code < 0 || code > 59) return {};
  switch (layerType) {
    case 0: case 1: return BinderName(shortForm, code);
    case 2: case 3: return AggregateName(shortForm, layerType, code);
    case 4: case 5: return SoilName(shortForm, code);
    default: return {};
  }
}

// The tests run from sandy to silty and their order matters, since each relies on the earlier ones
// having failed. Limits are strict, so exactly 50 percent sand leaves the sandy branch. Silt 30
// and clay 25 leave sand 45, pass to the branch for silt up to 50 and give 7, Clay Loam.
int SoilTextureClass(double silt, double clay) {
  const double sand = 100.0 - silt - clay;
  if (sand > 90) return 1;
  if (sand > 80) return 2;
  if (sand > 50) {
    if (clay > 30) return 9;
    if (clay > 20) return 6;
    if (clay > 10) return 40;
    return 3;
  }
  if (silt > 80) return 41;
  if (silt <= 50) {
    if (clay > 30) return 11;
    if (clay <= 20) return 4;
    return 7;
  }
  if (clay > 30) return 10;
  if (clay > 20) return 8;
  if (clay > 10) return 42;
  return 5;
}

double GranularEquivalentFactor(int layerType, int code) {
  switch (layerType) {
    case 0: return 2.25;
    case 2: return 1.0;
    // The code matters for this type alone. Codes 58 and 59 are not folded here as in
    // AggregateName, but being above 2 they give 0.
    case 3: return code < 2 ? 0.75 : code == 2 ? 0.5 : 0.0;
    case 8: case 9: case 10: return 1.5;
    default: return 0.0;
  }
}

// The listed codes are not one range: 30 to 33 and 37 to 40 lie between them and give false.
bool IsPolymerBinder(int binderCode) {
  switch (binderCode) {
    case 28: case 29: case 34: case 35: case 36: case 41: case 42: case 58: return true;
    default: return false;
  }
}
