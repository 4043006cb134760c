/*
 * Carries edits of thickness, confidence, mean values, layer type and design level into the
 * project. A typed or spun thickness is packed with its surroundings into a ThicknessRow, checked
 * by a shared routine and stored in inches, while the checked value in the shown unit returns in
 * ThicknessEdit with the message. Changes to confidence or mean values rework the design
 * thicknesses as their last step.
 */
#include "structure/StructureEdits.h"

#include <algorithm>

#include "structure/IntermediateEdits.h"
#include "structure/LayerThickness.h"

namespace {

bool IsThicknessLayer(int layer) { return layer >= 0 && layer < 4; }

// The thickness of layer 0 is also its first lift.
void StoreThickness(LayrixDocData& d, int layer, double inches) {
  SetLayerThickness(d, layer, inches);
  if (layer == 0) d.HMALifts[0] = inches;
}

bool NeedsFwdEntry(const LayrixDocData& d, int layer) {
  return (layer == 1 || layer == 2) && d.nMat[layer] == LayerType::OldHma && d.StrucMode == 1 &&
         d.m_ModulusSource == 1;
}

}  // namespace

ThicknessRow ThicknessRowOf(const LayrixDocData& d, int layer, double input, ThicknessAbove above) {
  ThicknessRow row;
  row.si = d.SIUnits != 0;
  row.layer = layer;
  row.layerType = IsThicknessLayer(layer) ? d.nMat[layer] : 0;
  // Layer 0 has nothing above it, so typeAbove and thicknessAboveInches keep their defaults there.
  if (layer > 0 && layer < 5) {
    row.typeAbove = d.nMat[layer - 1];
    row.thicknessAboveInches = above == ThicknessAbove::DesignThickness ? d.m_HDesign[layer - 1] : d.H[layer - 1];
  }
  row.input = input;
  return row;
}

ThicknessEditTarget ThicknessEditOpens(const LayrixDocData& d, int layer, int thicknessView) {
  if (thicknessView != ThicknessView::Thickness) return ThicknessEditTarget::Value;
  // nLifts holds the index of the last lift or sub-layer, so 0 means a single one, which the edit
  // itself can change.
  if (layer == 0 && d.nLifts[0] > 0) return ThicknessEditTarget::HmaLifts;
  if ((layer == 1 || layer == 2) && d.nLifts[layer] > 0) return ThicknessEditTarget::SubLayers;
  return ThicknessEditTarget::Value;
}

ThicknessEdit EditLayerThickness(LayrixDocData& d, int layer, double shown, int thicknessView) {
  ThicknessEdit out{shown, {}, false};
  if (!IsThicknessLayer(layer)) return out;
  // Set after the layer check, so a call for an unknown layer leaves the project untouched.
  d.UserStruc() = 1;
  switch (thicknessView) {
    case ThicknessView::Thickness: {
      const ThicknessOutcome t = ValidateLayerThickness(ThicknessRowOf(d, layer, shown));
      StoreThickness(d, layer, t.stored);
      out.shown = t.shown;
      out.message = t.message;
      break;
    }
    case ThicknessView::Cov: {
      const CovOutcome c = ValidateThicknessCov(shown);
      SetThicknessCov(d, layer, c.stored);
      out.shown = c.shown;
      out.message = c.message;
      break;
    }
    default: {
      // The adjusted thicknesses are only shown; the check still holds the
      // edit within the top layer's limits.
      const LimitCheck c = CheckValueLimits(false, shown, LimitMode::Top, d.SIUnits != 0);
      out.shown = c.value;
      out.message = c.message;
      break;
    }
  }
  // Asked after an edit in whichever view, also when the check had to change the value.
  out.fwdEntry = NeedsFwdEntry(d, layer);
  return out;
}

ThicknessEdit SpinThickness(LayrixDocData& d, int layer, double shown, int delta) {
  return SpinThicknessWithin(d, layer, shown, delta, SpinRange::StructureView);
}

ThicknessEdit SpinThicknessWithin(LayrixDocData& d, int layer, double shown, int delta, SpinRange range,
                                  ThicknessAbove above) {
  ThicknessEdit out{shown, {}, false};
  if (!IsThicknessLayer(layer)) return out;
  d.UserStruc() = 1;
  const ThicknessOutcome t = SpinLayerThickness(ThicknessRowOf(d, layer, shown, above), delta, range);
  StoreThickness(d, layer, t.stored);
  out.shown = t.shown;
  out.message = t.message;
  out.fwdEntry = NeedsFwdEntry(d, layer);
  return out;
}

void RoundTopLayer(LayrixDocData& d, double shownInches) {
  SetLayerThickness(d, 0, RoundTopThickness(shownInches));
}

void SetConfidenceLevel(LayrixDocData& d, double percent) {
  d.Confidence() = ClampConfidence(percent);
  // Must follow the store, or the design thicknesses would be worked out for the old level.
  UpdateDesignThicknesses(d);
}

void SetUseMeanValues(LayrixDocData& d, bool on) {
  d.MeanHE() = on ? 1 : 0;
  if (on) {
    if (d.m_ThicknessDisplay == ThicknessView::Adjusted) d.m_ThicknessDisplay = ThicknessView::Thickness;
    d.m_ExtraInt1 = 0;  // the Advanced page shows moduli again
  }
  UpdateDesignThicknesses(d);
}

LayerTypeOutcome ChooseLayerType(LayrixDocData& d, int layer, int type) {
  // The type's rules come first, since the check has to see the values they leave; soilValueCheck
  // says whether it is due.
  LayerTypeOutcome out = ChangeLayerType(d, layer, type);
  if (!out.soilValueCheck) return out;
  const PropertyOutcome check = CheckSoilTestValue(d, layer);
  if (!check.message.empty()) out.messages.push_back(check.message);
  return out;
}

std::string SetStructureDesignLevel(LayrixDocData& d, int level) {
  d.UserStruc() = 1;
  if (level < 0 || level > 2) return {};
  // Refusing returns before StrucMode is written, so the level in force stays. An unknown level,
  // by contrast, returns the same empty text as success.
  if (level == 0 && std::find(std::begin(d.nMat), std::end(d.nMat), LayerType::Other) != std::end(d.nMat))
    return kBasicWithOtherMessage;
  d.StrucMode = level;
  return {};
}
