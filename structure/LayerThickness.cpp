/*
 * Recomputes a layer's stored design thickness after each write of its thickness or COV; a change
 * to the mean or confidence setting reaches it only through UpdateDesignThicknesses.
 */
#include "structure/LayerThickness.h"

#include "engine/ValueAtReliability.h"

namespace {

bool IsThicknessLayer(int layer) { return layer >= 0 && layer < 4; }

void UpdateDesignThickness(LayrixDocData& d, int layer) {
  const double h = d.H[layer];
  // A confidence level outside (0, 100) has no design value; the mean stands in.
  const bool mean = d.MeanHE() != 0 || !IsReliabilityInRange(d.Confidence());
  d.m_HDesign[layer] = mean ? h : ValueAtReliability(h, d.HCOV[layer], d.Confidence(), 0);
}

}  // namespace

void SetLayerThickness(LayrixDocData& d, int layer, double inches) {
  if (!IsThicknessLayer(layer)) return;
  // Stored first, since UpdateDesignThickness reads H and HCOV back from the project.
  d.H[layer] = inches;
  UpdateDesignThickness(d, layer);
}

void SetThicknessCov(LayrixDocData& d, int layer, double percent) {
  if (!IsThicknessLayer(layer)) return;
  d.HCOV[layer] = percent;
  UpdateDesignThickness(d, layer);
}

void UpdateDesignThicknesses(LayrixDocData& d) {
  for (int layer = 0; layer < 4; ++layer) UpdateDesignThickness(d, layer);
}
