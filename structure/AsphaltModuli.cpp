#include "structure/AsphaltModuli.h"

#include <algorithm>
#include <cmath>

#include "engine/FormulasAsphalt.h"
#include "engine/FormulasDeflection.h"
#include "structure/DefaultStructures.h"
#include "structure/DerivedLayerData.h"
#include "structure/LayerTypes.h"

namespace {

constexpr double kMaxAsphaltModulus = 5000000;
constexpr double kShiftTemperature = 77.0;

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

void RecomputeBinderVolumes(LayrixDocData& d, int layer, double* mix) {
  // The layer's binder volume goes with its air voids at the bottom of the
  // HMA (Va), the pair the fatigue calibration reads; the lift's own air
  // voids give its effective binder volume.
  const double va = layer < 3 ? d.Va[layer] : mix[kMixVa];
  const double vb = BinderVolumePercent(mix[kMixPb], va, mix[kMixPba], mix[kMixGb], mix[kMixGsb]);
  const double vbeff =
      EffectiveBinderVolumePercent(mix[kMixPb], mix[kMixVa], mix[kMixPba], mix[kMixGb], mix[kMixGsb]);
  // A mix whose gravities give no volume keeps what it had.
  if (std::isfinite(vbeff)) mix[kMixVbeff] = vbeff;
  if (layer < 3 && std::isfinite(vb)) d.m_MaterialValue10[layer] = vb;
}

}  // namespace

// Old HMA from deflection tests: log10 of the modulus in ksi is a line over
// the pavement temperature (FwdDesignModulus).
double DeflectionTestModulus(const LayrixDocData& d, double temperature) {
  auto coef = [&](int i) { return i < d.m_ExtraValueList8.GetSize() ? d.m_ExtraValueList8[i] : 0.0; };
  return FwdDesignModulus(coef(3), coef(4), coef(5), d.m_FWDMeanModulus != 0, temperature);
}

int AsphaltMixRecord(const LayrixDocData& d, int layer) {
  return d.m_LastAsphaltLayer < 1 ? std::clamp(d.nLifts[0], 0, 3) : std::clamp(layer, 0, 3);
}

int PavementTempRow(const LayrixDocData& d, int layer) { return std::clamp(layer, 0, 3) + (d.UserClimateData ? 5 : 0); }

void UpdateAsphaltSeasonModuli(LayrixDocData& d, int layer) {
  if (layer < 0 || layer > 3 || !IsAsphaltType(d.nMat[layer])) return;
  const bool old = d.nMat[layer] == LayerType::OldHma;
  const bool fromTests = old && d.m_ModulusSource == 1;
  auto& basic = d.m_LevelProps[0];
  auto& inter = d.m_LevelProps[1];
  if (d.LayerMaterialCodes[layer][d.nMat[layer]] == kUndefinedMaterial) {
    for (int s = 0; s < 5; ++s) basic[0][s][layer] = inter[0][s][layer] = 0;
    return;
  }
  double* mix = d.m_MixRecord[AsphaltMixRecord(d, layer)];
  RecomputeBinderVolumes(d, layer, mix);
  double c[16];
  MixEquationCoefficients(d, c);
  const int row = PavementTempRow(d, layer);
  for (int s = 0; s < 5; ++s) {
    const double t = d.m_DepthPaveT[row][s];
    double e = 0, nu = 0;
    MixModulusAndPoisson(t, mix, c, e, nu);
    e = std::min(Finite(e), kMaxAsphaltModulus);
    const double eBasic = Finite(ApplyModulusTempShift(old, e, kShiftTemperature));
    double eInter = fromTests ? std::min(Finite(DeflectionTestModulus(d, t)), kMaxAsphaltModulus)
                              : Finite(ApplyModulusTempShift(old, e, kShiftTemperature));
    basic[0][s][layer] = eBasic;
    inter[0][s][layer] = std::max(eInter, eBasic);
    basic[1][s][layer] = inter[1][s][layer] = Finite(nu);
  }
}
