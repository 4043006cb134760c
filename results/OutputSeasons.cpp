#include "results/OutputSeasons.h"

#include <algorithm>
#include <cmath>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasDeflection.h"
#include "engine/FormulasTemperature.h"
#include "engine/OutputWork.h"
#include "engine/ValueAtReliability.h"
#include "results/AsphaltPreparation.h"
#include "results/OutputViewData.h"
#include "structure/LayerThickness.h"

namespace {

constexpr int kHma = 0, kOldHma = 1, kIntermediate = 1, kAdvanced = 2, kNotChosen = 59;

double At(const DoubleArray& a, int i, double fallback) { return i >= 0 && i < a.GetSize() ? a[i] : fallback; }

// The record of the mix of layer j: its own, or with one asphalt layer in
// lifts the last lift's.
int MixRecordOf(const LayrixDocData& d, int j) {
  return d.m_LastAsphaltLayer > 0 ? std::min(j, 3) : std::clamp(d.nLifts[0], 0, 3);
}

// Step 19: the pavement temperature of layers 0 to 3 in each season. From
// the air temperature, at the depth carried down the structure (the bottom of
// each layer, or the layer's own temperature depth where its depth flag is
// set); otherwise from the project's pavement temperature table.
void SeasonPavementTemperatures(const LayrixDocData& d, OutputViewData& v) {
  for (int s = 0; s < 5; ++s) {
    if (d.PaveOrAirT == 1) {
      const double air = d.UserClimateData ? d.userAirT[s] : At(d.m_LocAirT, s, 0.0);
      double depth = d.m_HDesign[0];
      for (int j = 0; j < 4; ++j) {
        double z;
        if (d.m_bOtherTest[j]) {
          z = d.zT[j];
        } else {
          if (j > 0) depth += d.m_HDesign[j];
          z = depth;
        }
        v.m_dSeasonPaveTemp[s][j] = PavementTempAtDepth(air, z);
      }
    } else {
      const int block = d.UserClimateData ? 1 : 0;
      for (int j = 0; j < 4; ++j) v.m_dSeasonPaveTemp[s][j] = d.m_DepthPaveT[5 * block + j][s];
    }
  }
}

// Step 20: the asphalt layers' binder volumes, and below the Advanced level
// (where the designer gives the seasons' moduli) their seasonal moduli and
// Poisson's ratios from the mix at the season's pavement temperature.
void SeasonAsphaltModuli(const LayrixDocData& d, OutputWork& w, const OutputViewData& v) {
  for (int j = 0; j < 4; ++j) {
    const int type = d.nMat[j];
    if ((type != kHma && type != kOldHma) || d.LayerMaterialCodes[j][type] == kNotChosen) continue;
    const int rec = MixRecordOf(d, j);
    const double* mix = d.m_MixRecord[rec];
    w.m_dMixInputs[rec][kMixVbeff] =
        EffectiveBinderVolumePercent(mix[kMixPb], mix[kMixVa], mix[kMixPba], mix[kMixGb], mix[kMixGsb]);
    if (d.StrucMode >= kAdvanced) continue;
    for (int s = 0; s < 5; ++s) {
      const double t = v.m_dSeasonPaveTemp[s][j];
      MixModulusAndPoisson(t, w.m_dMixInputs[rec], w.m_dMixCoef, w.m_dSeasonE[s][j], w.m_dSeasonNu[s][j]);
      if (type == kOldHma && d.StrucMode == kIntermediate && d.m_ModulusSource == 1) {
        const double e = FwdDesignModulus(w.m_dOldHmaFwdCoef[0], w.m_dOldHmaFwdCoef[1], w.m_dOldHmaFwdCoef[2],
                                          d.m_FWDMeanModulus != 0, t);
        if (std::isfinite(e) && e > 0) w.m_dSeasonE[s][j] = e;
      }
    }
  }
}

// Step 21: the step tables (in the order of the steps, for the reports and
// the structure of the weeks) and, for the runs, the same by calendar week
// with the season of every week.
void StepTables(const LayrixDocData& d, OutputWork& w, OutputViewData& v) {
  StepModuliInputs in;
  in.strucLevel = std::clamp(d.StrucMode, 0, 2);
  std::copy(w.m_nLayerType, w.m_nLayerType + 5, in.layerType);
  in.lastAsphaltLayer = d.m_LastAsphaltLayer;
  in.layer0Lifts = d.nLifts[0];
  in.airTempMean = w.m_dAirTempMean;
  in.airTempAmplitude = w.m_dAirTempAmplitude;
  std::copy(w.m_nSeasonFirstWeek, w.m_nSeasonFirstWeek + 5, in.seasonStartWeek);
  for (int s = 0; s < 5; ++s) {
    in.seasonAirTemp[s] = d.UserClimateData ? d.userAirT[s] : At(d.m_LocAirT, s, 0.0);
    in.seasonFraction[s] = w.m_dSeasonYears[s];
  }
  std::copy(w.m_dTempDepth, w.m_dTempDepth + 4, in.tempDepth);
  for (int k = 0; k < 4; ++k) std::copy(w.m_dMixInputs[k], w.m_dMixInputs[k] + 13, in.mix[k]);
  std::copy(w.m_dMixCoef, w.m_dMixCoef + 16, in.mixCoef);
  in.modulusSource = w.m_nModulusSource;
  std::copy(w.m_dOldHmaFwdCoef, w.m_dOldHmaFwdCoef + 3, in.oldHmaFwdCoef);
  in.oldHmaNoReduction = w.m_bOldHmaNoReduction;
  for (int s = 0; s < 5; ++s)
    for (int j = 0; j < 5; ++j) {
      in.seasonE[s][j] = w.m_dSeasonE[s][j];
      in.seasonNu[s][j] = w.m_dSeasonNu[s][j];
      in.seasonECOV[s][j] = w.m_dECOV[s][j];
    }
  std::copy(w.m_nModulusDist, w.m_nModulusDist + 5, in.modulusDist);
  in.meanValues = d.MeanHE();
  in.confidence = d.Confidence();
  ComputeStepModuli(in, StepModuliRules::OutputView(w.m_nSeasonMode == 1), v.m_Steps);
  v.m_dMeanAirTemp = v.m_Steps.meanAirTemp;

  // The runs index the weeks by the calendar: week of step t.
  const SeasonWeekWalk& walk = v.m_Steps.walk;
  for (int t = 0; t < 52; ++t) w.m_nWeekSeason[walk.week[t]] = walk.season[t];
  for (int t = 0; t < v.m_Steps.steps; ++t) {
    const int row = w.m_nSeasonMode == 1 ? walk.week[t] : t;
    std::copy(v.m_Steps.e[t], v.m_Steps.e[t] + 5, w.m_dStepHmaE[row]);
    std::copy(v.m_Steps.designE[t], v.m_Steps.designE[t] + 5, w.m_dStepHmaDesignE[row]);
    std::copy(v.m_Steps.nu[t], v.m_Steps.nu[t] + 5, w.m_dStepHmaNu[row]);
  }
  // The chosen week of each season stays inside the season.
  for (int s = 0; s < 5; ++s) {
    int length = 0;
    for (int t = 0; t < 52; ++t) length += walk.season[t] == s;
    w.m_nSeasonWeekOffset[s] = std::clamp(d.m_SetupInt4[s], 0, std::max(length - 1, 0));
  }

  const int fatigueRecord = MixRecordOf(d, std::clamp(d.m_LastHMALayer, 0, 3));
  v.m_dFatigueLayerKV = d.m_MixRecord[fatigueRecord][kMixKV];
  const int r = std::clamp(d.m_EvalLayer, 0, 4), level = std::clamp(d.StrucMode, 0, 2);
  v.m_dRutLayerDesignE = DesignValue(d, d.m_LevelProps[level][0][0][r], d.m_LevelProps[level][3][0][r],
                                     d.m_LayerInt2[level][r]);
  // The annual asphalt modulus at the mean air temperature.
  const bool layers = d.m_LastAsphaltLayer > 0;
  const int n = layers ? d.m_LastHMALayer : d.nLifts[0];
  double h[4];
  for (int k = 0; k < 4; ++k) h[k] = layers ? d.m_HDesign[k] : d.HMALifts[k];
  v.m_Annual = EquivalentAsphaltAt(v.m_dMeanAirTemp, n, h, in.tempDepth, in.mix, in.mixCoef);
}

// Step 22: the combined coefficients of variation of the quick reliability:
// the critical layer's thickness COV plus, weighted by the seasons' shares,
// its modulus COV (fatigue: with half the modulus COV of the layer below).
void QuickReliabilityInputs(const LayrixDocData& d, const OutputWork& w, OutputViewData& v) {
  const int f = std::clamp(d.m_LastHMALayer, 0, 3), r = std::clamp(d.m_EvalLayer, 0, 4);
  v.m_dFatigueCOV = d.HCOV[f];
  v.m_dRutCOV = r < 4 ? d.HCOV[r] : 0.0;
  v.m_dLogModulusSum = 0;
  const int last = std::clamp(d.HMALayers, 0, 4);
  for (int s = 0; s < 5; ++s) {
    const double share = w.m_dSeasonYears[s];
    v.m_dFatigueCOV += share * (w.m_dECOV[s][f] + 0.5 * w.m_dECOV[s][f + 1]);
    v.m_dRutCOV += share * w.m_dECOV[s][r];
    // A layer without a modulus adds nothing to the display sum.
    for (int j = 0; j <= last; ++j)
      if (w.m_dSeasonE[s][j] > 0) v.m_dLogModulusSum += share * std::log10(w.m_dSeasonE[s][j]);
  }
}

}  // namespace

double EffectiveRValue(double modulus) {
  if (!(modulus > 0)) return 0;
  return std::min(std::pow(0.000873 * modulus + 0.41, 1.28), 70.0);
}

bool PrepareSeasons(LayrixDocData& d, OutputWork& w, OutputViewData& v) {
  SeasonPavementTemperatures(d, v);
  SeasonAsphaltModuli(d, w, v);
  StepTables(d, w, v);
  // The equivalent thickness of layer 1's lifts in each season and week,
  // from the temperature depths and the weekly air temperatures just
  // prepared: the allowable-stress check and the deflection batch read it.
  ComputePeriodEquivalentThickness(d);
  QuickReliabilityInputs(d, w, v);
  // Step 23.
  if (d.ResearchMode && v.m_bHasSoilLayer) {
    v.m_strEffRCaption = "Eff. R-Value";
    v.m_strEffR = DoubleToText(false, EffectiveRValue(v.m_dRutLayerDesignE), 1, false, false);
  } else {
    v.m_strEffRCaption.clear();
    v.m_strEffR.clear();
  }
  const bool taken = TakeAllowableStressThickness(d, v);
  if (taken) w.m_dMeanH[0] = d.H[0];
  std::copy(d.m_HDesign, d.m_HDesign + 4, v.m_dDesignH);
  return taken;
}

double DesignValue(const LayrixDocData& d, double mean, double cov, int kind) {
  if (d.MeanHE() || !IsReliabilityInRange(d.Confidence())) return mean;
  return ValueAtReliability(mean, cov, d.Confidence(), kind);
}

bool TakeAllowableStressThickness(LayrixDocData& d, OutputViewData& v) {
  if (!v.m_bStressThicknessAdjusted) return false;
  SetLayerThickness(d, 0, v.m_dStressNewH);
  v.m_bStressThicknessAdjusted = 0;
  return true;
}
