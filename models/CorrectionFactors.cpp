#include "models/CorrectionFactors.h"

#include <algorithm>
#include <cmath>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "engine/OutputWork.h"

const char kNoVoidsRatioMessage[] =
    "The air voids and the binder volume add up to 0: the correction factor cannot be computed.";
const char kFactorOutOfRangeMessage[] = "The correction factor is too large to be computed with these values.";

namespace {

std::optional<double> PowerOfTen(double exponent) {
  const double c = RoundTo(true, std::pow(10.0, exponent), 4);
  if (!std::isfinite(c)) return std::nullopt;
  return c;
}

// The lifts' shift factors weighted by thickness, a polymer lift four times.
double WeightedLiftShift(const double (&shift)[4], const LayerMix& mix) {
  double sum = 0, weights = 0;
  for (int i = 0; i <= std::clamp(mix.lastLift, 0, 3); ++i) {
    const double w = shift[i] > 0 ? 4 * mix.liftThickness[i] : mix.liftThickness[i];
    sum += w * shift[i];
    weights += w;
  }
  return weights > 0 ? RoundTo(false, sum / weights, 3) : 0.0;
}

}  // namespace

std::optional<double> FatigueCorrectionFactor(double va, double vb, double cf1, double cf2, double shift) {
  if (va + vb == 0) return std::nullopt;
  return PowerOfTen(cf1 * (vb / (va + vb) + cf2) + shift);
}

std::optional<double> RuttingCorrectionFactor(double shift) { return PowerOfTen(shift); }

LayerMix LayerMixOf(const LayrixDocData& d) {
  LayerMix mix;
  for (int k = 0; k < 3; ++k) {
    mix.va[k] = d.Va[k];
    mix.vb[k] = d.m_MaterialValue10[k];
  }
  mix.lastLift = std::clamp(d.nLifts[0], 0, 3);
  for (int i = 0; i < 4; ++i) {
    mix.liftThickness[i] = d.HMALifts[i];
    const int g = mix.liftBinder[i] = d.m_BinderGrade[i];
    const bool known = g >= 0 && g < doctables::kBinderGrades;
    if (i < 3) {
      mix.liftShiftF[i] = i < d.m_LiftGradeFactor1.GetSize() ? d.m_LiftGradeFactor1[i] : 0.0;
      mix.liftShiftR[i] = i < d.m_LiftGradeFactor2.GetSize() ? d.m_LiftGradeFactor2[i] : 0.0;
    } else {
      mix.liftShiftF[i] = known ? d.m_GradeFactor1[g] : 0.0;
      mix.liftShiftR[i] = known ? d.m_GradeFactor2[g] : 0.0;
    }
  }
  mix.shownLayer = std::clamp(d.m_LastHMALayer, 0, 2);
  return mix;
}

double FatiguePolymerShift(const FatigueModel& model, const LayerMix& mix, int layer) {
  if (!model.polymer) return 0.0;
  if (mix.lastLift <= 0) return model.polyShift[std::clamp(layer, 0, 2)];
  return WeightedLiftShift(mix.liftShiftF, mix);
}

double RuttingPolymerShift(const RuttingModel& model, const LayerMix& mix, int layer) {
  if (!model.polymer) return 0.0;
  if (mix.lastLift <= 0) return RoundTo(false, model.polyShift[std::clamp(layer, 0, 2)], 3);
  return WeightedLiftShift(mix.liftShiftR, mix);
}

bool CalculateFatigueC(FatigueModel& model, const LayerMix& mix, double shift) {
  bool all = true;
  for (int k = 0; k < 3; ++k) {
    if (const auto c = FatigueCorrectionFactor(mix.va[k], mix.vb[k], model.cf[0], model.cf[1], shift))
      model.c[k] = *c;
    else
      all = false;
  }
  return all;
}

bool CalculateRuttingC(RuttingModel& model, double shift) {
  const auto c = RuttingCorrectionFactor(shift);
  if (!c) return false;
  for (double& v : model.c) v = *c;
  return true;
}

void FatigueFactorsInForce(FatigueModel& model, const LayerMix& mix) {
  if (model.calculatedC) CalculateFatigueC(model, mix, FatiguePolymerShift(model, mix, mix.shownLayer));
}

void RuttingFactorsInForce(RuttingModel& model, const LayerMix& mix) {
  if (model.calculatedC) CalculateRuttingC(model, RuttingPolymerShift(model, mix, mix.shownLayer));
}

void CopyTransferFunctions(const LayrixDocData& d, OutputWork& w) {
  TransferModels models = ModelsOfProject(d);
  const LayerMix mix = LayerMixOf(d);
  w.m_FatigueModels.clear();
  w.m_FatigueK.clear();
  w.m_FatigueC.clear();
  w.m_FatigueThreshold.clear();
  for (FatigueModel& f : models.fatigue) {
    FatigueFactorsInForce(f, mix);
    w.m_FatigueModels.push_back(f.name);
    w.m_FatigueK.insert(w.m_FatigueK.end(), std::begin(f.k), std::end(f.k));
    w.m_FatigueC.insert(w.m_FatigueC.end(), std::begin(f.c), std::end(f.c));
    w.m_FatigueThreshold.push_back(f.threshold);
  }
  const int nf = static_cast<int>(models.fatigue.size());
  w.m_FatigueVariant.assign(nf, 0);
  // The critical lift of each model is the last run's finding: kept while the
  // models stay the same, so that its results are shown at that lift.
  if (static_cast<int>(w.m_FatigueModelLayer.size()) != nf) w.m_FatigueModelLayer.assign(nf, 0);
  // Departure from keeping the finding whole between updates: it is held to
  // the asphalt lifts of the structure just loaded. A load-spectrum run over
  // a single asphalt layer makes no pre-run to find the lift again, and a
  // lift found over two asphalt layers, one of them since made a base, would
  // have it evaluate a lift the structure no longer has (no fatigue damage at
  // all), where an output opened afresh evaluates the one it has.
  for (int& lift : w.m_FatigueModelLayer) lift = std::clamp(lift, 0, w.m_nLastHmaLayer);

  w.m_RutModels.clear();
  w.m_RutK.clear();
  w.m_RutF.clear();
  for (RuttingModel& r : models.rutting) {
    RuttingFactorsInForce(r, mix);
    w.m_RutModels.push_back(r.name);
    w.m_RutK.insert(w.m_RutK.end(), std::begin(r.k), std::end(r.k));
    w.m_RutF.insert(w.m_RutF.end(), std::begin(r.c), std::end(r.c));
  }
  w.m_nFatigueModelShown = HeldModelIndex(d.FatSel, nf);
  w.m_nRutModelShown = HeldModelIndex(d.RutSel, static_cast<int>(models.rutting.size()));
}

std::string RefuseAirVoids(double va) { return RangeRefusal("Air voids", va, 0.0, 100.0); }

bool ComputeFactors(CorrectionFactorsData& data, std::string* reason) {
  const auto cFat = FatigueCorrectionFactor(data.va, data.vb, data.cf1, data.cf2, data.fPoly);
  const auto cRut = RuttingCorrectionFactor(data.rPoly);
  if (!cFat || !cRut) {
    if (reason) *reason = data.va + data.vb == 0 ? kNoVoidsRatioMessage : kFactorOutOfRangeMessage;
    return false;
  }
  data.cFat = *cFat;
  data.cRut = *cRut;
  return true;
}

void BuildCorrectionFactorCaptions(CorrectionFactorsData& data) {
  data.fatigueLayerText = data.showLayer ? "Layer:  " + IntToText(false, data.layerNumber, 1) : std::string();
  data.ruttingLayerText.clear();
  data.fPolyLabel = "Fatigue polymer shift factor for " + data.layerSpec;
  data.rPolyLabel = "Rutting polymer shift factor for " + data.layerSpec;
}

CorrectionFactorControls CorrectionFactorControlsOf(const CorrectionFactorsData& data) {
  CorrectionFactorControls c;
  c.fatigueEditable = IsUserFatigueModel(data.fatigueModel);
  c.ruttingEditable = IsUserRuttingModel(data.ruttingModel);
  c.useDefaults = c.fatigueEditable || c.ruttingEditable;
  return c;
}

void UseDefaultCorrectionFactors(CorrectionFactorsData& data) {
  const CorrectionFactorsData before = data;
  if (IsUserFatigueModel(data.fatigueModel)) {
    data.cf1 = data.defaultCF1;
    data.cf2 = data.defaultCF2;
    data.fPoly = data.defaultFPoly;
  }
  if (IsUserRuttingModel(data.ruttingModel)) data.rPoly = data.defaultRPoly;
  if (!ComputeFactors(data)) {
    // Defaults that give no factor (no air voids ratio) leave the values as
    // they were.
    data = before;
    return;
  }
  if (data.cf1 != before.cf1 || data.cf2 != before.cf2 || data.fPoly != before.fPoly ||
      data.rPoly != before.rPoly || data.cFat != before.cFat || data.cRut != before.cRut)
    data.changed = true;
}
