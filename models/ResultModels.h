#pragma once
// The result models the damage results include, over the run's working
// members: the rut-depth model's allowed traffic for the current design and
// the serviceability (PSR) of an overlay design at the prediction year. The
// output view's update copies their inputs into the working members.

#include <optional>

#include "engine/RunServices.h"
#include "models/RutDepthModel.h"

class LayeredElasticEngine;

// The rut-depth model of the current design: the asphalt as one layer of the
// annual modulus over the equivalent thickness, the layers below with their
// design thicknesses, first-season Poisson's ratios and Summer design moduli.
// Nothing without an asphalt layer, with the subgrade not below it, or when
// the model gives no finite number.
std::optional<double> KimRepetitionsOfDesign(OutputWork& w, LayeredElasticEngine& engine);

class ResultModels : public IResultModels {
 public:
  explicit ResultModels(LayeredElasticEngine* engine = nullptr) : engine_(engine) {}
  // m_dKimAllowedTraffic: N rounded to 4 significant digits, 0 for none.
  void ComputeKimRutting(OutputWork& w) override;
  // For an overlay design: m_dOverlayPSR (0 for none), m_OverlayPSRCoefs and
  // m_nPSRYear.
  void ComputeOverlayPSR(OutputWork& w) override;

 private:
  LayeredElasticEngine* engine_;  // null: the shared engine
};

// The models the output view's runs use when their caller names none.
IResultModels& DefaultResultModels();
