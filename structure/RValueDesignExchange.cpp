#include "structure/RValueDesignExchange.h"

#include <algorithm>

#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasMaterials.h"
#include "inputs/EsalTraffic.h"
#include "structure/LayerThickness.h"

namespace {

constexpr double kLeastSubgradeModulus = 3000;  // psi

int SubgradeLayer(const LayrixDocData& d) { return std::clamp(d.m_EvalLayer, 0, 4); }

// The R-value of a layer is kept by soil kind: engineered soil, or any other.
// The dialog shows the one it writes, so that an R-value typed for an
// undisturbed subgrade is the one shown next time.
template <class Data>
auto& RValueOf(Data& d, int layer) {
  return d.SoilTestValues[d.nMat[layer] == 4 ? 0 : 1][1][layer];
}

std::string RValueText(double rValue) { return DoubleToText(false, rValue, 1, false, false); }

// "AggBase: Cl.5", "HMA: PG58-28": the aggregate and soil names bring their
// own ": ". Penetration grades lose " Pen.", other names a "Defined".
std::string LayerLabel(const LayrixDocData& d, int layer) {
  const int type = d.nMat[layer];
  std::string label = LayerTypeName(true, type);
  if (type > 5 || type < 0) return label;
  if (type == 0) label += ": ";
  label += MaterialName(true, type, d.LayerMaterialCodes[layer][type]);
  for (const std::string cut : {" Pen.", "Defined"}) {
    if (const auto at = label.find(cut); at != std::string::npos) {
      label.erase(at, cut.size());
      break;
    }
  }
  return label;
}

double ParsedRValue(const std::string& text) {
  std::string copy = text;
  return TextToDouble(false, copy, 1, false, false);
}

}  // namespace

RValueDesignExchange RValueDesignExchangeOf(const LayrixDocData& d, const std::string& path) {
  RValueDesignExchange r;
  r.research = d.ResearchMode != 0;
  r.path = path;
  r.esals = d.m_LifetimeESALs;
  r.rValueText = RValueText(RValueOf(d, SubgradeLayer(d)));
  r.useAdjustedRValue = d.m_UseAdjustedRValue();
  r.useDefaultStdDev = d.m_UseDefaultRStdDev();
  r.stdDev = d.m_RValueStdDev();
  r.layers = std::clamp(d.HMALayers, 0, 3);
  // The dialog works in inches whatever the project's units.
  r.thicknessTitle = "Thickness\n(" + LengthUnitLabel(false) + ")";
  for (int i = 0; i < 4; ++i) {
    RValueDesignLayer& row = r.rows[i];
    const int type = std::clamp(d.nMat[i], 0, 11);
    row.lifts = i < 3 ? d.nLifts[i] : 0;
    row.type = type;
    row.colour = d.m_LayerColor[type];
    row.label = LayerLabel(d, i);
    row.thickness = RoundTo(false, d.H[i], 2);
    row.granularEquivalentFactor = GranularEquivalentFactor(type, d.LayerMaterialCodes[i][type]);
    if (type == 3 && d.LayerMaterialCodes[i][3] == 2) r.selectGranularLayer = i;
  }
  return r;
}

bool AsksToUseRValue(const LayrixDocData& d) { return d.bSoiltest[SubgradeLayer(d)] == 0; }

bool TakeBackRValueDesignInputs(LayrixDocData& d, const RValueDesignExchange& r) {
  d.m_UseAdjustedRValue() = r.useAdjustedRValue;
  d.m_UseDefaultRStdDev() = r.useDefaultStdDev;
  d.m_RValueStdDev() = r.stdDev;
  if (r.esals != d.m_LifetimeESALs) {
    d.m_LifetimeESALs = d.ESAL = r.esals;
    d.m_TrafficValue1 = r.esals;
    // No design period, no yearly traffic (the sum over no years is 0).
    const double years = GrowthFactor(d.BitDesignLife, d.GrowthRatePct, d.m_CompoundGrowthFlag != 0);
    d.m_FirstYearESALsValue = years > 0 ? RoundTo(true, r.esals / years, 4) : 0;
  }
  // A thickness the designer left alone keeps its digits beyond the two shown.
  for (int i = 0; i < 4; ++i)
    if (r.rows[i].thickness != RoundTo(false, d.H[i], 2)) SetLayerThickness(d, i, r.rows[i].thickness);

  const int layer = SubgradeLayer(d);
  const double shownBefore = ParsedRValue(RValueText(RValueOf(d, layer)));
  const double rValue = ParsedRValue(r.rValueText);
  const bool changed = rValue != shownBefore;
  if (changed) RValueOf(d, layer) = rValue;
  return changed;
}

void TakeBackRValueDesign(LayrixDocData& d, const RValueDesignExchange& r, RValueAnswer answer) {
  const bool changed = TakeBackRValueDesignInputs(d, r);
  const int layer = SubgradeLayer(d);
  if (answer == RValueAnswer::No) d.bSoiltest[layer] = 0;
  if (answer != RValueAnswer::Yes && !changed) return;
  d.StrucMode = 1;
  d.SoilTest = 1;  // average R-value
  d.bSoiltest[layer] = 1;
  // An R-value the designer left alone is the project's, not its shown digits.
  d.m_LayerValue4[layer] = std::max(kLeastSubgradeModulus, ModulusFromRValue(RValueOf(d, layer)));
}
