#pragma once
// A layer's thickness and its design thickness (HAdjusted, m_HDesign) are
// written together: the design thickness is the thickness itself when mean
// values are used (MeanHE), otherwise the thickness at the project's
// confidence level with the thickness COV (normal distribution). Every
// write of H or HCOV goes through these setters, so the two never disagree.

#include "app/LayrixDocData.h"

// Layers 0..3; another index writes nothing.
void SetLayerThickness(LayrixDocData& d, int layer, double inches);
void SetThicknessCov(LayrixDocData& d, int layer, double percent);

// Recomputes the design thickness of every layer (after a change of MeanHE
// or the confidence level).
void UpdateDesignThicknesses(LayrixDocData& d);
