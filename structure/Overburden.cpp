/*
 * Carries Ko and unit weight of the top four layers from the project to the dialog and back.
 * Opening fills the shown values, the defaults and a snapshot; restoring overwrites only the shown
 * values; taking back writes what differs from the snapshot, unit weights in pcf.
 */
#include "structure/Overburden.h"

#include <algorithm>
#include <iterator>

#include "app/NameTables.h"
#include "base/Numbers.h"

namespace {

// pcf to kN/m^3 and back, as the dialog has always converted them.
constexpr double kKNPerM3PerPcf = 0.1570875;
constexpr double kPcfPerKNPerM3 = 6.365878889154134;

double ShownUnitWeight(bool si, double pcf, int decimals) {
  return RoundTo(false, si ? pcf * kKNPerM3PerPcf : pcf, decimals);
}

}  // namespace

OverburdenInputs OverburdenInputsOf(const LayrixDocData& d, OverburdenOpener opener) {
  const bool outputPage = opener == OverburdenOpener::OutputBasicPage;
  OverburdenInputs o;
  o.si = d.SIUnits != 0;
  o.unitWeightTitle = o.si ? "Unit Weight\n(kN/m^3)" : "Unit Weight\n(pcf)";
  const int decimals = outputPage && o.si ? 1 : 0;
  for (int layer = 0; layer < 4; ++layer) {
    const int type = d.nMat[layer];
    // Guards the by-type tables, which a type outside 0-5 must not index.
    const bool typed = type >= 0 && type < 6;
    o.layerNames[layer] = LayerTypeName(false, type);
    o.ko[layer] = d.Ko[layer];
    o.unitWeight[layer] = ShownUnitWeight(o.si, d.Gamma[layer], decimals);
    o.defaultKo[layer] = typed ? d.m_KoByType[type] : 0.5;
    // Rounded like the shown value, so restoring a default of 145 pcf over a Gamma of 145.3, shown
    // as 145, counts as no change.
    o.defaultUnitWeight[layer] = ShownUnitWeight(o.si, typed ? d.m_GammaByType[type] : 145, decimals);
    o.koAtOpening[layer] = o.ko[layer];
    o.unitWeightAtOpening[layer] = o.unitWeight[layer];
  }
  if (outputPage && d.Overlay) o.layerNames[0] += " Overlay";
  return o;
}

void RestoreOverburdenDefaults(OverburdenInputs& o) {
  std::copy(std::begin(o.defaultKo), std::end(o.defaultKo), o.ko);
  std::copy(std::begin(o.defaultUnitWeight), std::end(o.defaultUnitWeight), o.unitWeight);
}

void TakeBackOverburden(LayrixDocData& d, const OverburdenInputs& o) {
  for (int layer = 0; layer < 4; ++layer) {
    // Without this test an untouched 145 pcf, shown as 23 kN/m^3, would return as 146.4 pcf.
    if (o.unitWeight[layer] != o.unitWeightAtOpening[layer])
      d.Gamma[layer] = o.si ? o.unitWeight[layer] * kPcfPerKNPerM3 : o.unitWeight[layer];
    if (o.ko[layer] != o.koAtOpening[layer]) d.Ko[layer] = o.ko[layer];
  }
}
