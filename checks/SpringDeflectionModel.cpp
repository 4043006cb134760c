/*
 * Carries out the spring check's requests on the project data and its layered-elastic engine. A
 * request becomes a five-layer structure, whose asphalt moduli may be replaced by values from the
 * mixes, and then one engine run whose displacements and refusal text are kept until the next run.
 * Thickness and structural-number calls write into the same project that later simulations read,
 * so their order matters. The functions at the end gather the check's inputs and keep or undo
 * those writes.
 */
#include "checks/SpringDeflectionModel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/LayrixDocData.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasDeflection.h"
#include "engine/FormulasStress.h"
#include "engine/FormulasTemperature.h"
#include "engine/LayeredElastic.h"
#include "results/AsphaltPreparation.h"
#include "results/OutputSeasons.h"
#include "structure/DerivedLayerData.h"

namespace {

constexpr double kPi = 3.141592654;
// Values compared with nMat, the material code of a layer.
constexpr int kOldHma = 1, kEngineeredSoil = 4, kUndisturbedSoil = 5;
// Positions in the second dimension of m_LevelProps.
constexpr int kDesignModulus = 4, kPoisson = 1;

double FwdValue(const LayrixDocData& d, int i) {
  return i < d.m_ExtraValueList8.GetSize() ? d.m_ExtraValueList8[i] : 0.0;
}

}  // namespace

// The sums come last, because TotalAsphaltThickness only reads a stored value and computes
// nothing.
void DocumentSpringModel::SetLayer1Thickness(double inches) {
  d_.H[0] = inches;
  d_.m_HDesign[0] = DesignValue(d_, inches, d_.HCOV[0], 0);
  SumAsphaltThicknessInDoc(d_);
}

double DocumentSpringModel::StructuralNumber() {
  ComputeStructuralNumbers(d_);
  return d_.m_LayerSN[0] + d_.m_LayerSN[1] + d_.m_LayerSN[2] + d_.m_LayerSN[3];
}

double DocumentSpringModel::TotalAsphaltThickness() { return d_.m_CommonDepthBase; }

double DocumentSpringModel::SurfaceDeflection(const SurfaceDeflectionRequest& q) {
  // Depth within a layer at which its temperature is taken: a third down, or halfway with
  // midDepth.
  const double divisor = q.midDepth ? 2.0 : 3.0;
  const int level = std::clamp(d_.StrucMode, 0, 2), s = std::clamp(q.season, 0, 4);
  const int f = std::clamp(q.firstLayer, 0, 4);
  double coef[16];
  MixEquationCoefficients(d_, coef);
  auto temperatureAt = [&](double depth) {
    // At the default of -100 the depth plays no part and the surface temperature holds throughout.
    return q.prevDayAirTemp > -100.0 ? Bells3Temperature(q.surfaceTemp, depth, q.prevDayAirTemp, q.hour)
                                     : q.surfaceTemp;
  };

  // Layers f..4 become layers 0..4-f; the freed bottom slots repeat the last.
  double h[4] = {}, e[5] = {}, nu[5] = {};
  for (int i = f; i < 5; ++i) {
    // Five layers have four thicknesses, as the bottom layer has no lower limit. With f = 1, h[3]
    // stays 0 between two slots of equal modulus.
    if (i < 4) h[i - f] = d_.m_HDesign[i];
    e[i - f] = d_.m_LevelProps[level][kDesignModulus][s][i];
    nu[i - f] = d_.m_LevelProps[level][kPoisson][s][i];
  }
  for (int k = 5 - f; k < 5; ++k) {
    e[k] = e[4 - f];
    nu[k] = nu[4 - f];
  }
  // When this is false, the moduli stay as read from m_LevelProps.
  const bool mixModels = !fixed_ && d_.StrucMode < 2;
  // Lifts of the first layer folded into one layer of equivalent thickness.
  if (mixModels && f < 3 && d_.nLifts[f] > 0) {
    const double t = temperatureAt(h[0] / divisor);
    double liftE[4], liftNu[4];
    for (int r = 0; r < 4; ++r) MixModulusAndPoisson(t, d_.m_MixRecord[r], coef, liftE[r], liftNu[r]);
    h[0] = EquivalentThickness(d_.nLifts[f], d_.HMALifts, liftE, liftNu, false);
  }
  if (mixModels) {
    double depth = 0;
    // The bound of 3 keeps k inside h; if f lies below the last asphalt layer, the loop does
    // nothing.
    for (int i = f; i <= std::min(d_.m_LastAsphaltLayer, 3); ++i) {
      const int k = i - f;
      // With layers of 2 and 4 in. and a divisor of 3, the depths are 0.67 and 2 + 1.33 = 3.33 in.
      const double t = temperatureAt(depth + h[k] / divisor);
      depth += h[k];
      MixModulusAndPoisson(t, d_.m_MixRecord[i], coef, e[k], nu[k]);
      // Only the modulus is replaced for this material; Poisson's ratio stays as the mix gave it.
      if (d_.nMat[i] == kOldHma) {
        if (d_.m_ModulusSource == 1 && d_.StrucMode == 1) {
          e[k] = FwdDesignModulus(FwdValue(d_, 3), FwdValue(d_, 4), FwdValue(d_, 5), d_.m_FWDMeanModulus != 0, t);
        } else {
          e[k] = ApplyModulusTempShift(true, e[k], 77.0);
        }
      }
    }
  }

  // The point arrays and displacement_ hold ten entries; an empty offset list still gives one
  // point, at x = 0.
  const int points = std::clamp(static_cast<int>(q.offsets.size()), 1, 10);
  // The load is spread evenly over the circle: 9.0 / (pi * 36) is about 0.0796.
  double pressure = q.load / (kPi * q.radius * q.radius), radius = q.radius, zero = 0;
  double px[10] = {}, py[10] = {}, pz[10] = {};
  int layer[10];
  for (int k = 0; k < points; ++k) {
    px[k] = k < static_cast<int>(q.offsets.size()) ? q.offsets[k] : 0.0;
    layer[k] = 1;
  }
  const double option[3] = {1.0, 1.0, 1.0};
  ElasticInput in;
  // The input only points at these local arrays, so they must outlive the run.
  in.E = e;
  in.h = h;
  in.nu = nu;
  in.option = option;
  in.loadCount = 1;
  in.pressure = &pressure;
  in.radius = &radius;
  in.loadX = &zero;
  in.loadY = &zero;
  in.pointCount = points;
  in.pointLayer = layer;
  in.pointX = px;
  in.pointY = py;
  in.pointZ = pz;
  double results[LayeredElasticEngine::kResultSize], critH[4], critV[4];
  const ElasticStatus status = engine_.Run(in, results, critH, critV);
  // Cleared on each run, or an earlier refusal would be reported for a run that succeeded.
  refusal_.clear();
  if (status != ElasticStatus::Ok) refusal_ = ElasticRefusalMessage(PeriodName(s), {status, engine_.FailedItem()});
  for (int k = 0; k < points; ++k) displacement_[k] = results[ElasticResultIndex(ElasticResultBlock::DeflZ, k)];
  // Turns inches, downward negative, into positive mils: -0.0215 becomes 21.5.
  return -1000.0 * displacement_[0];
}

SpringCheckInputs SpringCheckInputsOf(const LayrixDocData& d, bool goalSeek) {
  SpringCheckInputs in;
  in.aadt = d.AADT;
  in.aadtFromEsal = d.m_InputDesignLaneAADT == 1;
  in.esalForAadt = d.m_FirstYearESALsValue;
  in.trafficType = d.SpecTrafficType;
  // The clamp keeps the index within the five layers; when the last asphalt layer is 4, layer 4
  // itself is tested.
  const int below = std::clamp(d.m_LastAsphaltLayer + 1, 0, 4);
  in.form = d.nMat[below] == kEngineeredSoil || d.nMat[below] == kUndisturbedSoil ? 1 : 0;
  in.fwdValue = FwdValue(d, 2);
  in.goalSeek = goalSeek;
  in.si = d.SIUnits != 0;
  return in;
}

SpringCheckResult RunSpringDeflectionCheck(LayrixDocData& d, bool goalSeek, LayeredElasticEngine& engine) {
  // A seek tries thicknesses in the project itself: a refused one puts it back.
  std::optional<LayrixDocData> before;
  if (goalSeek) before = d;
  DocumentSpringModel model(d, engine);
  const SpringCheckResult r = CheckSpringDeflection(SpringCheckInputsOf(d, goalSeek), model);
  if (!r.refusal.empty()) {
    // Assigns through the reference, so the caller's object gets its old contents back. Without a
    // seek there is no copy, and refreshed structural numbers remain.
    if (before) d = std::move(*before);
    return r;
  }
  // A seek that misses the target also comes here, so its last thickness stays in the project.
  if (d.AADT > 0 && r.aadt != d.AADT && std::isfinite(r.aadt)) d.AADT = r.aadt;
  return r;
}
