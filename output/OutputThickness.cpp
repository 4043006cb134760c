#include "output/OutputThickness.h"

#include "base/Numbers.h"
#include "base/Units.h"
#include "structure/StructureEdits.h"

namespace {

OutputThicknessOpens SubLayersOf(const LayrixDocData& d, int layer) {
  return (layer == 1 || layer == 2) && d.nLifts[layer] > 0 ? OutputThicknessOpens::SubLayers
                                                           : OutputThicknessOpens::Value;
}

OutputThicknessChange ChangeOf(const ThicknessEdit& e) { return {e.shown, e.message, e.fwdEntry}; }

}  // namespace

OutputThicknessOpens OutputThicknessEditOpens(const LayrixDocData& d, int layer) {
  // A top layer of lifts is edited lift by lift, like the spin does: a typed
  // total would leave the lifts adding up to something else.
  if (layer == 0) return d.m_LastAsphaltLayer > 0 || d.nLifts[0] > 0 ? OutputThicknessOpens::HmaMix
                                                                     : OutputThicknessOpens::Value;
  return SubLayersOf(d, layer);
}

OutputThicknessOpens OutputThicknessSpinOpens(const LayrixDocData& d, int layer) {
  if (layer == 0) return d.nLifts[0] > 0 ? OutputThicknessOpens::HmaMix : OutputThicknessOpens::Value;
  return SubLayersOf(d, layer);
}

OutputThicknessChange EditOutputThickness(LayrixDocData& d, int layer, double shown) {
  return ChangeOf(EditLayerThickness(d, layer, shown, ThicknessView::Thickness));
}

// The spin of layer 3 takes layer 2 for a leveling course's support by its
// design thickness, where the edit takes its thickness.
OutputThicknessChange SpinOutputThickness(LayrixDocData& d, int layer, double shown, int delta) {
  return ChangeOf(SpinThicknessWithin(d, layer, shown, delta, SpinRange::OutputView, ThicknessAbove::DesignThickness));
}

void ShowProjectThicknesses(const LayrixDocData& d, OutputViewData& v) {
  const bool si = d.SIUnits != 0;
  for (int k = 0; k < 4; ++k) v.m_dThicknessShown[k] = RoundTo(false, InchToMm(si, d.H[k]), LengthDecimals(si));
}
