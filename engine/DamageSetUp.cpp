#include "engine/DamageSetUp.h"

#include <algorithm>
#include <cmath>

#include "engine/FormulasAsphalt.h"
#include "engine/FormulasTemperature.h"
#include "engine/LayeredElastic.h"
#include "engine/OutputWork.h"
#include "engine/ValueAtReliability.h"

namespace {

// Design value of an input: the value at the reliability level, or the mean
// with mean values on (or a reliability the quantile cannot take).
double DesignValue(const OutputWork& w, double mean, double cov, int kind) {
  if (w.useMeans || !IsReliabilityInRange(w.m_dConfidence)) return mean;
  return ValueAtReliability(mean, cov, w.m_dConfidence, kind);
}

// The week's modulus of old asphalt at pavement temperature tp, from its mix
// modulus: at the Intermediate level with moduli from deflection tests the
// curve those tests gave, 1000 x 10^(c3 tp + c4) psi less 2 % for each of c5
// (none with the mean modulus); otherwise the mix modulus shifted to 77 F.
double OldAsphaltModulus(const OutputWork& w, double tp, double mixModulus) {
  constexpr int kIntermediate = 1, kDeflectionTests = 1;
  if (w.m_nStrucLevel != kIntermediate || w.m_nModulusSource != kDeflectionTests)
    return ApplyModulusTempShift(true, mixModulus, 77.0);
  const double c3 = w.m_dOldHmaFwdCoef[0], c4 = w.m_dOldHmaFwdCoef[1], c5 = w.m_dOldHmaFwdCoef[2];
  const double reduction = w.m_bOldHmaNoReduction ? 0.0 : 1.0;
  const double e = 1000.0 * std::pow(10.0, c3 * tp + c4) * (1.0 - 0.02 * c5 * reduction);
  // Coefficients that give no modulus (overflow, or a reduction of 100 % or
  // more) leave the mix modulus at 77 F rather than a modulus the engine
  // cannot take.
  return std::isfinite(e) && e > 0 ? e : ApplyModulusTempShift(true, mixModulus, 77.0);
}

// The modulus that holds a design modulus come out at or below zero (a normal
// modulus at a high reliability): the layer's lower sampling limit, or 1 psi
// without one. The limit is that of the layer's type as the project holds it
// now (OutputWorkCopy), no longer the copy "Finished Structure" stores, which
// a type chosen since the finish leaves behind, in the project and its file.
double ModulusFloor(const OutputWork& w, int layer) { return w.m_dEMin[layer] > 0 ? w.m_dEMin[layer] : 1.0; }

// Either mean-value switch makes the set-up take the means (never cleared here).
void TakeMeansWhenAsked(OutputWork& w) {
  if (w.m_bMeanOnlyRun || w.m_bUseMeanValues) w.useMeans = 1;
}

}  // namespace

void SetSeasonStructure(OutputWork& w, int season) {
  TakeMeansWhenAsked(w);
  double meanH[4];
  for (int k = 0; k < 4; ++k) {
    double mean = w.m_dMeanH[k];
    if ((k == 1 || k == 2) && (w.m_nSeasonalH[k] >= 1 || k == w.m_nSeasonalLayer))
      mean = w.m_dSeasonH[k][season];
    meanH[k] = mean;
    double design = DesignValue(w, mean, w.m_dHCOV[k], 0);
    // A high reliability with a large COV can push the design value below
    // zero: held as the Monte Carlo sampling holds a thickness (the top
    // layer to 1 in. or more, the others to 0 or more, none above 999).
    if (!w.useMeans && mean > 0) design = std::clamp(design, k == 0 ? 1.0 : 0.0, 999.0);
    w.m_dDesignH[k] = design;
  }
  auto layerH = [&](int k) { return w.useMeans ? meanH[k] : w.m_dDesignH[k]; };
  w.m_engH[0] = layerH(0);
  const int n = std::clamp(w.m_nStrucLayers, 1, 4);
  for (int k = 1; k < 4; ++k) {
    if (k < n) {
      w.m_engH[k] = layerH(k);
    } else {
      w.m_engH[k] = 0;
      w.m_dDesignH[k] = 0;
      w.m_dMeanH[k] = 0;
    }
  }
  int count = n == 1 ? 2 : n == 2 ? 3 : 4;
  w.m_nPointDepths = count;
  for (int k = 0; k < 4; ++k) w.m_dDepthH[k] = w.m_engH[k];
  w.m_dHmaH = w.m_dAsphaltH = w.m_engH[0];
  for (int k = 1; k <= 2; ++k) {
    if (w.m_nLayerType[k] == 0) w.m_dHmaH += w.m_engH[k];
    if (w.m_nLayerType[k] < 2) w.m_dAsphaltH += w.m_engH[k];
  }
  if (w.m_FatigueK.size() >= 2 && !w.m_FatigueThreshold.empty()) {
    w.m_FatigueK[1] = w.m_FatigueK[0];
    const double t = w.m_FatigueThreshold[0];
    if (w.m_dAsphaltH < t) w.m_FatigueK[1] = w.m_FatigueK[0] * std::pow(w.m_dHmaH / t, 5.0);
  }
  if ((!w.m_bSelectedAxleRun && w.m_bReliabilityRun) || w.m_bAxleRun) {
    bool same = true;
    for (size_t j = 1; j < w.m_FatigueModelLayer.size(); ++j)
      same = same && w.m_FatigueModelLayer[j] == w.m_FatigueModelLayer[0];
    count = same ? 2 : 3;
    if (w.m_nEvalLayer == 4) --count;
    // The points per wheel follow the chosen count, so that the point lists
    // are never read past their template.
    w.m_nPointDepths = count;
  }
  w.m_PointXList = w.m_PointXTemplate[count - 1];
  w.m_PointYList = w.m_PointYTemplate[count - 1];
  w.m_PointLayerList = w.m_PointLayerTemplate[count - 1];
}

double DesignModulusAt(const OutputWork& w, int season, int layer, double confidence) {
  const double mean = w.m_dSeasonE[season][layer];
  double e = IsReliabilityInRange(confidence)
                 ? ValueAtReliability(mean, w.m_dECOV[season][layer], confidence, w.m_nModulusDist[layer])
                 : mean;
  // A normal design modulus can fall to or below zero at a high
  // reliability; the layer's lower modulus limit (or 1 psi) holds it.
  if (!(e > 0) && mean > 0) e = ModulusFloor(w, layer);
  return e;
}

void ComputeSeasonDesignModuli(OutputWork& w, int season) {
  TakeMeansWhenAsked(w);
  const int s = season;
  for (int layer = 0; layer < 5; ++layer)
    w.m_dDesignE[s][layer] = w.useMeans ? w.m_dSeasonE[s][layer] : DesignModulusAt(w, s, layer, w.m_dConfidence);
  for (int layer = 2; layer < 5; ++layer) {
    if (w.m_nStrucLayers < layer) {
      w.m_dSeasonE[s][layer] = w.m_dSeasonE[s][layer - 1];
      w.m_dECOV[s][layer] = w.m_dECOV[s][layer - 1];
      w.m_dDesignE[s][layer] = w.m_dDesignE[s][layer - 1];
      w.m_dSeasonNu[s][layer] = w.m_dSeasonNu[s][layer - 1];
    }
  }
}

void SetSeasonModuli(OutputWork& w, int season) {
  ComputeSeasonDesignModuli(w, season);
  for (int layer = 0; layer < 5; ++layer) {
    w.m_engE[layer] = w.useMeans ? w.m_dSeasonE[season][layer] : w.m_dDesignE[season][layer];
    w.m_engNu[layer] = w.m_dSeasonNu[season][layer];
  }
}

namespace {

// A layer's modulus and Poisson's ratio on one side of the thaw depth.
struct LayerValues {
  double e = 0, nu = 0;
};

}  // namespace

void SplitLayersAtThawDepth(OutputWork& w) {
  constexpr int kWinter = 1, kEarlySpring = 2, kLateSpring = 3;
  constexpr int kAggregateBase = 2, kAggregateSubbase = 3, kEngineeredSoil = 4, kUndisturbedSoil = 5;
  // The design moduli of the seasons the sets come from, as their own
  // set-up computes them (Late Spring's comes after Early Spring).
  for (int s : {kWinter, kEarlySpring, kLateSpring}) ComputeSeasonDesignModuli(w, s);
  const int n = std::clamp(w.m_nStrucLayers, 1, 4);
  LayerValues upper[5], lower[5];
  for (int i = 0; i < 5; ++i) {
    // Positions below the semi-infinite layer hold copies of it.
    const int layer = std::min(i, n);
    const int type = w.m_nLayerType[layer];
    const bool aggregate = type == kAggregateBase || type == kAggregateSubbase;
    const bool soil = type == kEngineeredSoil || type == kUndisturbedSoil;
    auto values = [&](int s) {
      return LayerValues{w.useMeans ? w.m_dSeasonE[s][layer] : w.m_dDesignE[s][layer], w.m_dSeasonNu[s][layer]};
    };
    upper[i] = values(soil ? kLateSpring : kEarlySpring);
    lower[i] = values(aggregate ? kWinter : kEarlySpring);
  }

  const double t = w.m_dThawDepth;
  double h[4];
  std::copy(w.m_engH, w.m_engH + 4, h);
  double d[4];  // depth of each layer's bottom
  d[0] = h[0];
  for (int k = 1; k < 4; ++k) d[k] = d[k - 1] + h[k];
  LayerValues sets[5] = {lower[0], lower[1], lower[2], lower[3], lower[4]};
  int split = 0;
  if (!(t > 0)) {
    // Nothing thawed: the whole structure keeps its frozen values.
  } else if (t == d[0]) {
    sets[0] = upper[0];
  } else if (t < d[0]) {
    const double bottom[4] = {t, d[0] - t, h[1], h[2]};
    std::copy(bottom, bottom + 4, h);
    const LayerValues s[5] = {upper[0], lower[0], lower[1], lower[2], lower[3]};
    std::copy(s, s + 5, sets);
    split = 1;
  } else if (t == d[1]) {
    sets[0] = upper[0];
    sets[1] = upper[1];
  } else if (t < d[1]) {
    const double bottom[4] = {h[0], t - d[0], d[1] - t, h[2]};
    std::copy(bottom, bottom + 4, h);
    const LayerValues s[5] = {upper[0], upper[1], lower[1], lower[2], lower[3]};
    std::copy(s, s + 5, sets);
    split = 1;
  } else if (t == d[2]) {
    for (int i = 0; i < 3; ++i) sets[i] = upper[i];
  } else if (t < d[2]) {
    const double bottom[4] = {h[0], h[1], t - d[1], d[2] - t};
    std::copy(bottom, bottom + 4, h);
    const LayerValues s[5] = {upper[0], upper[1], upper[2], lower[2], lower[3]};
    std::copy(s, s + 5, sets);
    split = 1;
  } else if (t <= d[3]) {
    for (int i = 0; i < 4; ++i) sets[i] = upper[i];
  } else {
    // Deeper than the structure. The layers above the subgrade keep their
    // frozen values, as the program always gave them here; when the stack has
    // a free position (the first zero-thickness copy of the subgrade, n), the
    // subgrade's top down to the thaw depth becomes its own thawed layer over
    // the frozen subgrade, which moves down one position.
    if (n < 4) {
      h[n] = t - d[n - 1];
      sets[n] = upper[n];
      split = 1;
    }
  }
  std::copy(h, h + 4, w.m_engH);
  for (int i = 0; i < 5; ++i) {
    w.m_engE[i] = sets[i].e;
    w.m_engNu[i] = sets[i].nu;
  }
  w.m_bLayerSplit = split;
}

void ShiftPointsBelowThawDepth(OutputWork& w) {
  const int points = std::min(w.m_nEngPoints, static_cast<int>(w.m_engPointZ.size()));
  for (int i = 0; i < points; ++i)
    if (w.m_engPointZ[i] > w.m_dThawDepth && w.m_engPointLayer[i] < 4) ++w.m_engPointLayer[i];
}

bool ApplyThawSplit(OutputWork& w, int season) {
  if (!w.m_bThawSplit || season != 2) return false;
  SplitLayersAtThawDepth(w);
  if (w.m_bLayerSplit) ShiftPointsBelowThawDepth(w);
  return w.m_bLayerSplit != 0;
}

void ComputeLayerDepths(OutputWork& w) {
  const double* h = w.m_dDepthH;
  w.m_dEvalDepth[0][0] = h[0];
  w.m_dEvalDepth[1][0] = h[0] + (w.m_nLastHmaLayer > 0 ? h[1] : 0);
  w.m_dEvalDepth[2][0] = h[0] + h[1] + (w.m_nLastHmaLayer > 1 ? h[2] : 0);
  w.m_dEvalDepth[3][0] = h[0] + h[1] + h[2];
}

void SetEvaluationPoints(OutputWork& w, int axleEntry) {
  const int a = std::clamp(axleEntry, 0, OutputWork::kAxleEntries - 1);
  w.m_nEngLoads = w.m_nWheels[a];
  const bool batch2 = w.m_bBatchRun && w.m_nBatchMode == 2;
  const bool batch3 = w.m_bBatchRun && w.m_nBatchMode == 3;
  int perWheel = w.m_nPointDepths;
  if (w.m_bBatchRun) {
    perWheel = batch2 ? 12 : batch3 ? 8 : w.m_nBatchMode == 5 ? 3 : perWheel;
  }
  // Outside batch and selected-axle runs a template may give the axle its
  // own number of plan positions.
  const int blocks = w.m_nPointBlocks[a];
  const bool ownBlocks = blocks > 0 && !w.m_bBatchRun && !w.m_bSelectedAxleRun;
  int points = (!w.m_bSelectedAxleRun || w.m_nResultView >= 4) ? perWheel * (ownBlocks ? blocks : w.m_nEngLoads)
                                                                   : w.m_nPointDepths;
  points = std::clamp(points, 0, LayeredElasticEngine::kMaxPoints);
  w.m_nEngPoints = points;
  w.m_engLoadX.assign(w.m_nEngLoads, 0.0);
  w.m_engLoadY.assign(w.m_nEngLoads, 0.0);
  w.m_engPressure.assign(w.m_nEngLoads, 0.0);
  w.m_engRadius.resize(w.m_nEngLoads, 0.0);
  w.m_engPointX.assign(points, 0.0);
  w.m_engPointY.assign(points, 0.0);
  w.m_engPointZ.assign(points, 0.0);
  w.m_engPointLayer.assign(points, 1);

  // Evaluation depths.
  const double* h = w.m_dDepthH;
  double above[4] = {0, h[0], h[0] + h[1], h[0] + h[1] + h[2]};
  if (batch3) {
    for (int L = 0; L < 4; ++L) {
      const double f = L == 0 ? 1.0 : L == 3 ? 0.5 : (w.m_nLayerType[L] > 1 ? 0.5 : 1.0);
      for (int k = 0; k < 2; ++k) w.m_dEvalDepth[L][k] = above[L] + k * h[L] * f;
      if (w.m_bOutputZPct) w.m_dEvalDepth[L][1] = above[L] + w.m_nZPct[L] * h[L] * 0.01;
    }
  } else if (batch2) {
    for (int L = 0; L < 4; ++L)
      for (int k = 0; k < 2; ++k) w.m_dEvalDepth[L][k] = above[L] + k * h[L] * 0.5;
    w.m_dEvalDepth[0][2] = h[0];
    w.m_dEvalDepth[1][2] = h[1] >= 6.0 ? h[0] + 6.0 : h[0] + h[1];
    w.m_dEvalDepth[2][2] = h[0] + h[1];
    w.m_dEvalDepth[3][2] = h[0] + h[1] + h[2];
  } else {
    ComputeLayerDepths(w);
  }

  // Loads.
  int e = a;
  if (!w.m_AxleList.empty() && w.m_AxleList[0] < 8) e = OutputWork::kEsalEntry;
  const int stride = w.m_nWheelStride[a];
  for (int i = 0; i < w.m_nEngLoads; ++i) {
    const size_t k = static_cast<size_t>(i * stride);
    w.m_engLoadX[i] = (k < w.m_WheelX.size() ? w.m_WheelX[k] : 0) * w.m_dAxleScaleX[e];
    w.m_engLoadY[i] = (k < w.m_WheelY.size() ? w.m_WheelY[k] : 0) * w.m_dAxleScaleY[e];
    w.m_engPressure[i] = w.m_dTirePressure[e];
  }

  // Points.
  const bool swap = e == 5 || e == 6 || (e == 9 && w.m_nEsalAxle > 4);
  const bool ordinary = !w.m_bReliabilityRun && !(w.m_bBatchRun && w.m_nBatchMode == 1) &&
                        !w.m_bAxleRun;
  int minLift = 0, maxLift = 0;
  for (size_t j = 0; j < w.m_FatigueModelLayer.size(); ++j) {
    minLift = j == 0 ? w.m_FatigueModelLayer[j] : std::min(minLift, w.m_FatigueModelLayer[j]);
    maxLift = j == 0 ? w.m_FatigueModelLayer[j] : std::max(maxLift, w.m_FatigueModelLayer[j]);
  }
  const int firstLift = w.m_FatigueModelLayer.empty() ? 0 : w.m_FatigueModelLayer[0];
  const auto& xl = w.m_PointXList;
  const auto& yl = w.m_PointYList;
  const auto& ll = w.m_PointLayerList;
  auto get = [](const auto& v, int i) { return i < static_cast<int>(v.size()) ? v[i] : v.back(); };
  if (!w.m_bSelectedAxleRun && !xl.empty()) {
    for (int i = 0; i < points; ++i) {
      const int idx = batch3 ? i / 2 : i;
      const double px = get(xl, idx), py = get(yl, idx);
      w.m_engPointX[i] = w.m_dAxleScaleX[e] * (swap ? py : px);
      w.m_engPointY[i] = w.m_dAxleScaleY[e] * (swap ? px : py);
      int layer;
      if (batch2) {
        layer = get(w.m_PointLayerTemplate[3], i);
        w.m_engPointY[i] = 0;
      } else if (batch3) {
        layer = get(ll, i / 2);
      } else if (ordinary) {
        layer = get(ll, i);
      } else {
        const int role = get(ll, i);
        if (w.m_nPointDepths == 1)
          layer = firstLift + 1;
        else if (w.m_nPointDepths == 2 && w.m_bRutEvaluation)
          layer = role == 1 ? firstLift + 1 : w.m_nEvalLayer + 1;
        else if (role == 1)
          layer = std::min(0, minLift) + 1;
        else if (role == 2)
          layer = std::max(0, maxLift) + 1;
        else
          layer = w.m_nEvalLayer + 1;
      }
      layer = std::clamp(layer, 1, 5);
      int loc = 0;
      if (batch2) loc = i < 8 ? 0 : i < 16 ? 1 : 2;
      if (batch3) loc = i % 2;
      w.m_engPointLayer[i] = layer;
      w.m_engPointZ[i] = w.m_dEvalDepth[std::min(layer - 1, 3)][loc];
    }
  }

  // Tandem and tridem axles with one block per wheel: by symmetry two thirds
  // (one half for a single tandem) of the points cover the group; the rest
  // are dropped.
  if (!w.m_bSelectedAxleRun && !w.m_bBatchRun && !ownBlocks) {
    int keep = w.m_nEngPoints;
    bool doubleY = false;
    if (e == 1 || e == 2 || e == 6) {
      keep = 2 * keep / 3;
      doubleY = true;
    } else if (e == 5) {
      keep = keep / 2;
    }
    if (keep != w.m_nEngPoints) {
      w.m_nEngPoints = keep;
      w.m_engPointX.resize(keep);
      w.m_engPointY.resize(keep);
      w.m_engPointZ.resize(keep);
      w.m_engPointLayer.resize(keep);
      if (doubleY)
        for (double& y : w.m_engPointY) y *= 2;
    }
  }
}

void ComputeWeeklyModuli(OutputWork& w) {
  // Air temperature of week w on the annual sine: 2 pi / 52 radians a week.
  constexpr double kRadiansPerWeek = 0.1208304866923077;
  constexpr int kHma = 0, kOldHma = 1, kCir = 9, kSfdr = 10;
  TakeMeansWhenAsked(w);
  for (int wk = 0; wk < OutputWork::kWeeks; ++wk) {
    const int s = w.m_nWeekSeason[wk];
    const double air = w.m_dAirTempMean + w.m_dAirTempAmplitude * std::sin(wk * kRadiansPerWeek);
    for (int layer = 0; layer < 5; ++layer) {
      const int type = w.m_nLayerType[layer];
      // Layers without a weekly model keep the values of the week's season.
      double e = w.m_dSeasonE[s][layer];
      double nu = w.m_dSeasonNu[s][layer];
      if (layer < 4) {
        // One asphalt layer in lifts: every lift takes the mix of the last
        // lift, each at its own temperature depth.
        const int mix = w.m_nLastAsphaltLayer > 0 ? layer : std::clamp(w.m_nLayer0Lifts, 0, 3);
        const double tp = PavementTempAtDepth(air, w.m_dTempDepth[layer]);
        // At the Advanced level every layer keeps its season's values.
        if (w.m_nStrucLevel < 2 && (type == kHma || type == kOldHma)) {
          MixModulusAndPoisson(tp, w.m_dMixInputs[mix], w.m_dMixCoef, e, nu);
          if (type == kOldHma) e = OldAsphaltModulus(w, tp, e);
        } else if (w.m_nStrucLevel < 2 && (type == kCir || type == kSfdr)) {
          e = HmaModulusAtTemperature(tp, 50.0);
        }
      }
      w.m_dStepHmaE[wk][layer] = e;
      double design = DesignValue(w, e, w.m_dECOV[s][layer], w.m_nModulusDist[layer]);
      if (!(design > 0) && e > 0) design = ModulusFloor(w, layer);
      w.m_dStepHmaDesignE[wk][layer] = design;
      w.m_dStepHmaNu[wk][layer] = nu;
    }
  }
}

void SetLoadRadius(OutputWork& w, int item) {
  const double r = item >= 0 && item < static_cast<int>(w.m_dLoadRadius.size()) ? w.m_dLoadRadius[item] : 0.0;
  w.m_engRadius.assign(w.m_nEngLoads, r);
}

void SetWeekAsphaltModuli(OutputWork& w, int week) {
  for (int L = 0; L < 3; ++L)
    if (w.m_nLayerType[L] < 2) {
      w.m_engE[L] = w.useMeans ? w.m_dStepHmaE[week][L] : w.m_dStepHmaDesignE[week][L];
      w.m_engNu[L] = w.m_dStepHmaNu[week][L];
    }
}

bool SetUpDamageStep(OutputWork& w, int season, int axleEntry, int item) {
  SetSeasonStructure(w, season);
  SetEvaluationPoints(w, axleEntry);
  SetSeasonModuli(w, season);
  SetLoadRadius(w, item);
  return ApplyThawSplit(w, season);
}

void CopyStepState(const OutputWork& f, OutputWork& t) {
  auto copy = [](const auto& from, auto& to) { std::copy(std::begin(from), std::end(from), std::begin(to)); };
  copy(f.m_engE, t.m_engE);
  copy(f.m_engH, t.m_engH);
  copy(f.m_engNu, t.m_engNu);
  copy(f.m_engResults, t.m_engResults);
  copy(f.m_engCritHorz, t.m_engCritHorz);
  copy(f.m_engCritVert, t.m_engCritVert);
  t.m_engOutcome = f.m_engOutcome;
  t.m_nEngLoads = f.m_nEngLoads;
  t.m_nEngPoints = f.m_nEngPoints;
  t.m_engLoadX = f.m_engLoadX;
  t.m_engLoadY = f.m_engLoadY;
  t.m_engPressure = f.m_engPressure;
  t.m_engRadius = f.m_engRadius;
  t.m_engPointX = f.m_engPointX;
  t.m_engPointY = f.m_engPointY;
  t.m_engPointZ = f.m_engPointZ;
  t.m_engPointLayer = f.m_engPointLayer;
  t.useMeans = f.useMeans;
  copy(f.m_dMeanH, t.m_dMeanH);
  copy(f.m_dDesignH, t.m_dDesignH);
  for (int s = 0; s < 5; ++s) {
    copy(f.m_dSeasonE[s], t.m_dSeasonE[s]);
    copy(f.m_dECOV[s], t.m_dECOV[s]);
    copy(f.m_dSeasonNu[s], t.m_dSeasonNu[s]);
    copy(f.m_dDesignE[s], t.m_dDesignE[s]);
  }
  t.m_nPointDepths = f.m_nPointDepths;
  t.m_dHmaH = f.m_dHmaH;
  t.m_dAsphaltH = f.m_dAsphaltH;
  copy(f.m_dDepthH, t.m_dDepthH);
  for (int L = 0; L < 4; ++L) copy(f.m_dEvalDepth[L], t.m_dEvalDepth[L]);
  t.m_PointXList = f.m_PointXList;
  t.m_PointYList = f.m_PointYList;
  t.m_PointLayerList = f.m_PointLayerList;
  t.m_FatigueK = f.m_FatigueK;
  t.m_bLayerSplit = f.m_bLayerSplit;
}

bool RunElasticStep(LayeredElasticEngine& engine, OutputWork& w, int slotMode) {
  ElasticInput in;
  in.E = w.m_engE;
  in.h = w.m_engH;
  in.nu = w.m_engNu;
  in.option = w.m_engOption;
  in.loadCount = w.m_nEngLoads;
  in.pressure = w.m_engPressure.data();
  in.radius = w.m_engRadius.data();
  in.loadX = w.m_engLoadX.data();
  in.loadY = w.m_engLoadY.data();
  in.pointCount = w.m_nEngPoints;
  in.pointLayer = w.m_engPointLayer.data();
  in.pointX = w.m_engPointX.data();
  in.pointY = w.m_engPointY.data();
  in.pointZ = w.m_engPointZ.data();
  in.slotMode = slotMode;
  w.m_engOutcome.status = engine.Run(in, w.m_engResults, w.m_engCritHorz, w.m_engCritVert);
  w.m_engOutcome.failedItem = w.m_engOutcome.Refused() ? engine.FailedItem() : -1;
  return !w.m_engOutcome.Refused();
}

bool NoteEngineRefusal(OutputWork& w, int season, int week) {
  if (!w.m_engOutcome.Refused()) return false;
  w.m_strRunRefused = ElasticRefusalMessage(PeriodName(season, week), w.m_engOutcome);
  return true;
}
