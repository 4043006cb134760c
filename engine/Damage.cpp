#include "engine/Damage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/CrtFormat.h"
#include "base/Numbers.h"
#include "engine/DesignLife.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasStress.h"
#include "engine/FormulasTemperature.h"
#include "engine/FormulasSteps.h"
#include "engine/LayeredElastic.h"
#include "engine/ValueAtReliability.h"
#include "platform/Clock.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"
#include "platform/Services.h"

namespace {

constexpr double kWeekWeight = 1.0 / 52;  // 0.019230769230769232

// Set while a run is going; the engine and the progress window serve one run.
bool g_runGoing = false;

class RunGuard {
 public:
  // The platform flag keeps the project and the program open until the run ends.
  platform::CalculationScope windowsWait;
  RunGuard() { g_runGoing = true; }
  ~RunGuard() { g_runGoing = false; }
};

int DamageIndex(int model, int season, int layer) { return 15 * model + 3 * season + layer; }

// Allowed repetitions in millions; a strain so large that the repetitions
// floor to 0 gives 0 (the layer fails at the first pass).
double Allowed(double value) { return std::floor(value) * 1e-6; }

}  // namespace

DamageRunner::DamageRunner(OutputWork& work, DamageServices services) : w_(work), s_(services) {
  if (!s_.engine) s_.engine = &LayeredElasticEngine::Shared();
}

bool DamageRunner::RunInProgress() { return g_runGoing; }

platform::IProgress& DamageRunner::Progress() const {
  return s_.progress ? *s_.progress : platform::Service<platform::IProgress>::Get();
}

platform::IClock& DamageRunner::Clock() const {
  return s_.clock ? *s_.clock : platform::Service<platform::IClock>::Get();
}

double DamageRunner::DesignValue(double mean, double cov, int kind) const {
  if (w_.useMeans || !IsReliabilityInRange(w_.m_dConfidence)) return mean;
  return ValueAtReliability(mean, cov, w_.m_dConfidence, kind);
}

// ---------------------------------------------------------------- set-up

void DamageRunner::SetSeasonStructure(int season) {
  if (w_.m_bMeanOnlyRun || w_.m_bUseMeanValues) w_.useMeans = 1;
  double meanH[4];
  for (int k = 0; k < 4; ++k) {
    double mean = w_.m_dMeanH[k];
    if ((k == 1 || k == 2) && (w_.m_nSeasonalH[k] >= 1 || k == w_.m_nSeasonalLayer))
      mean = w_.m_dSeasonH[k][season];
    meanH[k] = mean;
    double design = DesignValue(mean, w_.m_dHCOV[k], 0);
    // A high reliability with a large COV can push the design value below
    // zero: held as the Monte Carlo sampling holds a thickness (the top
    // layer to 1 in. or more, the others to 0 or more, none above 999).
    if (!w_.useMeans && mean > 0) design = std::clamp(design, k == 0 ? 1.0 : 0.0, 999.0);
    w_.m_dDesignH[k] = design;
  }
  auto layerH = [&](int k) { return w_.useMeans ? meanH[k] : w_.m_dDesignH[k]; };
  w_.m_engH[0] = layerH(0);
  const int n = std::clamp(w_.m_nStrucLayers, 1, 4);
  for (int k = 1; k < 4; ++k) {
    if (k < n) {
      w_.m_engH[k] = layerH(k);
    } else {
      w_.m_engH[k] = 0;
      w_.m_dDesignH[k] = 0;
      w_.m_dMeanH[k] = 0;
    }
  }
  int count = n == 1 ? 2 : n == 2 ? 3 : 4;
  w_.m_nPointDepths = count;
  for (int k = 0; k < 4; ++k) w_.m_dDepthH[k] = w_.m_engH[k];
  w_.m_dHmaH = w_.m_dAsphaltH = w_.m_engH[0];
  for (int k = 1; k <= 2; ++k) {
    if (w_.m_nLayerType[k] == 0) w_.m_dHmaH += w_.m_engH[k];
    if (w_.m_nLayerType[k] < 2) w_.m_dAsphaltH += w_.m_engH[k];
  }
  if (w_.m_FatigueK.size() >= 2 && !w_.m_FatigueThreshold.empty()) {
    w_.m_FatigueK[1] = w_.m_FatigueK[0];
    const double t = w_.m_FatigueThreshold[0];
    if (w_.m_dAsphaltH < t) w_.m_FatigueK[1] = w_.m_FatigueK[0] * std::pow(w_.m_dHmaH / t, 5.0);
  }
  if ((!w_.m_bSelectedAxleRun && w_.m_bReliabilityRun) || w_.m_bAxleRun) {
    bool same = true;
    for (size_t j = 1; j < w_.m_FatigueModelLayer.size(); ++j)
      same = same && w_.m_FatigueModelLayer[j] == w_.m_FatigueModelLayer[0];
    count = same ? 2 : 3;
    if (w_.m_nEvalLayer == 4) --count;
    // The points per wheel follow the chosen count, so that the point lists
    // are never read past their template.
    w_.m_nPointDepths = count;
  }
  w_.m_PointXList = w_.m_PointXTemplate[count - 1];
  w_.m_PointYList = w_.m_PointYTemplate[count - 1];
  w_.m_PointLayerList = w_.m_PointLayerTemplate[count - 1];
}

void DamageRunner::SetSeasonModuli(int season) {
  if (w_.m_bMeanOnlyRun || w_.m_bUseMeanValues) w_.useMeans = 1;
  const int s = season;
  for (int layer = 0; layer < 5; ++layer) {
    double e = DesignValue(w_.m_dSeasonE[s][layer], w_.m_dECOV[s][layer], w_.m_nModulusDist[layer]);
    // A normal design modulus can fall to or below zero at a high
    // reliability; the layer's lower modulus limit (or 1 psi) holds it.
    if (!(e > 0) && w_.m_dSeasonE[s][layer] > 0) e = w_.m_dEMin[layer] > 0 ? w_.m_dEMin[layer] : 1.0;
    w_.m_dDesignE[s][layer] = e;
  }
  for (int layer = 0; layer < 2; ++layer) {
    w_.m_engE[layer] = w_.useMeans ? w_.m_dSeasonE[s][layer] : w_.m_dDesignE[s][layer];
    w_.m_engNu[layer] = w_.m_dSeasonNu[s][layer];
  }
  for (int layer = 2; layer < 5; ++layer) {
    if (w_.m_nStrucLayers < layer) {
      w_.m_dSeasonE[s][layer] = w_.m_dSeasonE[s][layer - 1];
      w_.m_dECOV[s][layer] = w_.m_dECOV[s][layer - 1];
      w_.m_dDesignE[s][layer] = w_.m_dDesignE[s][layer - 1];
      w_.m_dSeasonNu[s][layer] = w_.m_dSeasonNu[s][layer - 1];
    }
    w_.m_engE[layer] = w_.useMeans ? w_.m_dSeasonE[s][layer] : w_.m_dDesignE[s][layer];
    w_.m_engNu[layer] = w_.m_dSeasonNu[s][layer];
  }
}

void DamageRunner::ComputeLayerDepths() {
  const double* h = w_.m_dDepthH;
  w_.m_dEvalDepth[0][0] = h[0];
  w_.m_dEvalDepth[1][0] = h[0] + (w_.m_nLastHmaLayer > 0 ? h[1] : 0);
  w_.m_dEvalDepth[2][0] = h[0] + h[1] + (w_.m_nLastHmaLayer > 1 ? h[2] : 0);
  w_.m_dEvalDepth[3][0] = h[0] + h[1] + h[2];
}

void DamageRunner::SetEvaluationPoints(int axleEntry) {
  const int a = std::clamp(axleEntry, 0, OutputWork::kAxleEntries - 1);
  w_.m_nEngLoads = w_.m_nWheels[a];
  const bool batch2 = w_.m_bBatchRun && w_.m_nBatchMode == 2;
  const bool batch3 = w_.m_bBatchRun && w_.m_nBatchMode == 3;
  int perWheel = w_.m_nPointDepths;
  if (w_.m_bBatchRun) {
    perWheel = batch2 ? 12 : batch3 ? 8 : w_.m_nBatchMode == 5 ? 3 : perWheel;
  }
  int points = (!w_.m_bSelectedAxleRun || w_.m_nResultView >= 4) ? perWheel * w_.m_nEngLoads
                                                                   : w_.m_nPointDepths;
  points = std::clamp(points, 0, LayeredElasticEngine::kMaxPoints);
  w_.m_nEngPoints = points;
  w_.m_engLoadX.assign(w_.m_nEngLoads, 0.0);
  w_.m_engLoadY.assign(w_.m_nEngLoads, 0.0);
  w_.m_engPressure.assign(w_.m_nEngLoads, 0.0);
  w_.m_engRadius.resize(w_.m_nEngLoads, 0.0);
  w_.m_engPointX.assign(points, 0.0);
  w_.m_engPointY.assign(points, 0.0);
  w_.m_engPointZ.assign(points, 0.0);
  w_.m_engPointLayer.assign(points, 1);

  // Evaluation depths.
  const double* h = w_.m_dDepthH;
  double above[4] = {0, h[0], h[0] + h[1], h[0] + h[1] + h[2]};
  if (batch3) {
    for (int L = 0; L < 4; ++L) {
      const double f = L == 0 ? 1.0 : L == 3 ? 0.5 : (w_.m_nLayerType[L] > 1 ? 0.5 : 1.0);
      for (int k = 0; k < 2; ++k) w_.m_dEvalDepth[L][k] = above[L] + k * h[L] * f;
      if (w_.m_bOutputZPct) w_.m_dEvalDepth[L][1] = above[L] + w_.m_nZPct[L] * h[L] * 0.01;
    }
  } else if (batch2) {
    for (int L = 0; L < 4; ++L)
      for (int k = 0; k < 2; ++k) w_.m_dEvalDepth[L][k] = above[L] + k * h[L] * 0.5;
    w_.m_dEvalDepth[0][2] = h[0];
    w_.m_dEvalDepth[1][2] = h[1] >= 6.0 ? h[0] + 6.0 : h[0] + h[1];
    w_.m_dEvalDepth[2][2] = h[0] + h[1];
    w_.m_dEvalDepth[3][2] = h[0] + h[1] + h[2];
  } else {
    ComputeLayerDepths();
  }

  // Loads.
  int e = a;
  if (!w_.m_AxleList.empty() && w_.m_AxleList[0] < 8) e = OutputWork::kEsalEntry;
  const int stride = w_.m_nWheelStride[a];
  for (int i = 0; i < w_.m_nEngLoads; ++i) {
    const size_t k = static_cast<size_t>(i * stride);
    w_.m_engLoadX[i] = (k < w_.m_WheelX.size() ? w_.m_WheelX[k] : 0) * w_.m_dAxleScaleX[e];
    w_.m_engLoadY[i] = (k < w_.m_WheelY.size() ? w_.m_WheelY[k] : 0) * w_.m_dAxleScaleY[e];
    w_.m_engPressure[i] = w_.m_dTirePressure[e];
  }

  // Points.
  const bool swap = e == 5 || e == 6 || (e == 9 && w_.m_nEsalAxle > 4);
  const bool ordinary = !w_.m_bReliabilityRun && !(w_.m_bBatchRun && w_.m_nBatchMode == 1) &&
                        !w_.m_bAxleRun;
  int minLift = 0, maxLift = 0;
  for (size_t j = 0; j < w_.m_FatigueModelLayer.size(); ++j) {
    minLift = j == 0 ? w_.m_FatigueModelLayer[j] : std::min(minLift, w_.m_FatigueModelLayer[j]);
    maxLift = j == 0 ? w_.m_FatigueModelLayer[j] : std::max(maxLift, w_.m_FatigueModelLayer[j]);
  }
  const int firstLift = w_.m_FatigueModelLayer.empty() ? 0 : w_.m_FatigueModelLayer[0];
  const auto& xl = w_.m_PointXList;
  const auto& yl = w_.m_PointYList;
  const auto& ll = w_.m_PointLayerList;
  auto get = [](const auto& v, int i) { return i < static_cast<int>(v.size()) ? v[i] : v.back(); };
  if (!w_.m_bSelectedAxleRun && !xl.empty()) {
    for (int i = 0; i < points; ++i) {
      const int idx = batch3 ? i / 2 : i;
      const double px = get(xl, idx), py = get(yl, idx);
      w_.m_engPointX[i] = w_.m_dAxleScaleX[e] * (swap ? py : px);
      w_.m_engPointY[i] = w_.m_dAxleScaleY[e] * (swap ? px : py);
      int layer;
      if (batch2) {
        layer = get(w_.m_PointLayerTemplate[3], i);
        w_.m_engPointY[i] = 0;
      } else if (batch3) {
        layer = get(ll, i / 2);
      } else if (ordinary) {
        layer = get(ll, i);
      } else {
        const int role = get(ll, i);
        if (w_.m_nPointDepths == 1)
          layer = firstLift + 1;
        else if (w_.m_nPointDepths == 2 && w_.m_bRutEvaluation)
          layer = role == 1 ? firstLift + 1 : w_.m_nEvalLayer + 1;
        else if (role == 1)
          layer = std::min(0, minLift) + 1;
        else if (role == 2)
          layer = std::max(0, maxLift) + 1;
        else
          layer = w_.m_nEvalLayer + 1;
      }
      layer = std::clamp(layer, 1, 5);
      int loc = 0;
      if (batch2) loc = i < 8 ? 0 : i < 16 ? 1 : 2;
      if (batch3) loc = i % 2;
      w_.m_engPointLayer[i] = layer;
      w_.m_engPointZ[i] = w_.m_dEvalDepth[std::min(layer - 1, 3)][loc];
    }
  }

  // Tandem and tridem axles: by symmetry two thirds (one half for a single
  // tandem) of the points cover the group; the rest are dropped.
  if (!w_.m_bSelectedAxleRun && !w_.m_bBatchRun) {
    int keep = w_.m_nEngPoints;
    bool doubleY = false;
    if (e == 1 || e == 2 || e == 6) {
      keep = 2 * keep / 3;
      doubleY = true;
    } else if (e == 5) {
      keep = keep / 2;
    }
    if (keep != w_.m_nEngPoints) {
      w_.m_nEngPoints = keep;
      w_.m_engPointX.resize(keep);
      w_.m_engPointY.resize(keep);
      w_.m_engPointZ.resize(keep);
      w_.m_engPointLayer.resize(keep);
      if (doubleY)
        for (double& y : w_.m_engPointY) y *= 2;
    }
  }
}

void DamageRunner::ComputeWeeklyModuli() {
  // Air temperature of week w on the annual sine: 2 pi / 52 radians a week.
  constexpr double kRadiansPerWeek = 0.1208304866923077;
  constexpr int kHma = 0, kOldHma = 1, kCir = 9, kSfdr = 10;
  if (w_.m_bMeanOnlyRun || w_.m_bUseMeanValues) w_.useMeans = 1;
  for (int wk = 0; wk < OutputWork::kWeeks; ++wk) {
    const int s = w_.m_nWeekSeason[wk];
    const double air = w_.m_dAirTempMean + w_.m_dAirTempAmplitude * std::sin(wk * kRadiansPerWeek);
    for (int layer = 0; layer < 5; ++layer) {
      const int type = w_.m_nLayerType[layer];
      // Layers without a weekly model keep the values of the week's season.
      double e = w_.m_dSeasonE[s][layer];
      double nu = w_.m_dSeasonNu[s][layer];
      if (layer < 4) {
        // One asphalt layer with lifts: the mix and depth of its last lift.
        const int k = w_.m_nLastAsphaltLayer > 0 ? layer : std::clamp(w_.m_nLayer0Lifts, 0, 3);
        const double tp = PavementTempAtDepth(air, w_.m_dTempDepth[k]);
        if (w_.m_nStrucLevel < 2 && (type == kHma || type == kOldHma)) {
          MixModulusAndPoisson(tp, w_.m_dMixInputs[k], w_.m_dMixCoef, e, nu);
          if (type == kOldHma) e = ApplyModulusTempShift(true, e, 77.0);
        } else if (w_.m_nStrucLevel == 2 && (type == kCir || type == kSfdr)) {
          e = HmaModulusAtTemperature(tp, 50.0);
        }
      }
      w_.m_dStepHmaE[wk][layer] = e;
      double design = DesignValue(e, w_.m_dECOV[s][layer], w_.m_nModulusDist[layer]);
      if (!(design > 0) && e > 0) design = w_.m_dEMin[layer] > 0 ? w_.m_dEMin[layer] : 1.0;
      w_.m_dStepHmaDesignE[wk][layer] = design;
      w_.m_dStepHmaNu[wk][layer] = nu;
    }
  }
}

// ---------------------------------------------------------------- run parts

void DamageRunner::SizeDamageArrays() {
  const size_t f = w_.m_FatigueModels.size(), r = w_.m_RutModels.size();
  w_.m_dFatigueNf.resize(15 * f);
  w_.m_dFatigueSeasonDamage.resize(15 * f);
  w_.m_dFatigueTotal.resize(3 * f);
  w_.m_dFatigueDamage.resize(f);
  w_.m_dFatigueDamageResult.resize(f);
  w_.m_FatigueVariant.resize(f);
  w_.m_FatigueModelLayer.resize(f);
  w_.m_dRutNr.resize(15 * r);
  w_.m_dRutSeasonDamage.resize(15 * r);
  w_.m_dRutTotal.resize(3 * r);
  w_.m_dRutDamage.resize(r);
  w_.m_dRutDamageResult.resize(r);
}

void DamageRunner::ZeroDamage() {
  for (auto* v : {&w_.m_dFatigueNf, &w_.m_dFatigueSeasonDamage, &w_.m_dFatigueTotal,
                  &w_.m_dFatigueDamage, &w_.m_dRutNr, &w_.m_dRutSeasonDamage, &w_.m_dRutTotal,
                  &w_.m_dRutDamage})
    std::fill(v->begin(), v->end(), 0.0);
  for (auto& row : w_.m_dShownStrain) std::fill(std::begin(row), std::end(row), 0.0);
  for (auto& row : w_.m_dSeasonStrain) std::fill(std::begin(row), std::end(row), 0.0);
}

DamageRunner::StepInfo DamageRunner::StepOf(int i, int steps, int previousSeason, bool visible) const {
  (void)steps;
  (void)previousSeason;
  (void)visible;
  StepInfo step;
  if (w_.m_nSeasonMode == 0) {
    step.season = i;
    return step;
  }
  int week = i;
  if (w_.m_nCriticalSeason >= 0) {
    const int c = std::clamp(w_.m_nCriticalSeason, 0, 4);
    week = w_.m_nSeasonFirstWeek[c] + w_.m_nSeasonWeekOffset[c];
  }
  week = ((week % 52) + 52) % 52;
  step.week = week;
  step.season = w_.m_nWeekSeason[week];
  const int s = step.season;
  const int rep = (w_.m_nSeasonFirstWeek[s] + w_.m_nSeasonWeekOffset[s]) % 52;
  step.display = week == rep;
  return step;
}

void DamageRunner::FillRadius(int item) {
  const double r = item >= 0 && item < static_cast<int>(w_.m_dLoadRadius.size()) ? w_.m_dLoadRadius[item]
                                                                                 : 0.0;
  w_.m_engRadius.assign(w_.m_nEngLoads, r);
}

void DamageRunner::SetUpStep(const StepInfo& step, int axleEntry, int item) {
  SetSeasonStructure(step.season);
  SetEvaluationPoints(axleEntry);
  SetSeasonModuli(step.season);
  FillRadius(item);
  // The thawed season: the view splits the layer at the thaw depth, and
  // points below the thaw depth move one layer down (not below the fourth).
  // The next season's set-up builds the whole stack and its points again.
  if (w_.m_bThawSplit && s_.view && step.season == 2 && s_.view->SplitLayersAtThawDepth(w_))
    for (int i = 0; i < w_.m_nEngPoints; ++i)
      if (w_.m_engPointZ[i] > w_.m_dThawDepth && w_.m_engPointLayer[i] < 4) ++w_.m_engPointLayer[i];
}

void RunElasticStep(LayeredElasticEngine& engine, OutputWork& w, int slotMode) {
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
  engine.Run(in, w.m_engResults, w.m_engCritHorz, w.m_engCritVert);
}

void DamageRunner::RunEngine(int slotMode) {
  ++engineCalls_;
  RunElasticStep(*s_.engine, w_, slotMode);
}

void DamageRunner::AddDamage(const StepInfo& step, double reps, bool axleDriver) {
  const int s = step.season;
  const double weight = w_.m_nSeasonMode == 0 ? w_.m_dSeasonYears[s] : kWeekWeight;
  const bool display = !axleDriver && !w_.m_bBatchRun && step.display;
  const bool addSeason = !w_.m_bBatchRun;
  const int nf = static_cast<int>(w_.m_FatigueModels.size());
  const int nr = static_cast<int>(w_.m_RutModels.size());

  for (int L = 0; L <= w_.m_nLastHmaLayer; ++L) {
    const double mu = w_.m_engCritHorz[L] * 1e6;
    const double eps = -w_.m_engCritHorz[L];
    if (!axleDriver) w_.m_dSeasonStrain[s][L] = mu;
    if (display) w_.m_dShownStrain[s][L] = mu;
    if (w_.m_nLayerType[L] < 2 && eps > 0.0) {
      const bool counts = axleDriver ? mu < w_.m_dFatigueStrainLimit : mu <= w_.m_dFatigueStrainLimit;
      const bool add = axleDriver ? !w_.m_bAxleResultsDone
                                  : (w_.m_bForceFatigue || (!w_.m_bLoadSpectrum && !w_.m_bAxleResultsDone));
      for (int j = 0; j < nf; ++j) {
        const int v = w_.m_dAsphaltH <= w_.m_FatigueThreshold[j] ? 1 : 0;
        w_.m_FatigueVariant[j] = v;
        const double k1 = w_.m_FatigueK[6 * j + v], k2 = w_.m_FatigueK[6 * j + v + 2],
                     k3 = w_.m_FatigueK[6 * j + v + 4];
        const double c = w_.m_FatigueC[3 * j + L];
        const double allowed = Allowed(std::pow(stepE_[L], k3) * std::pow(eps, k2) * k1 * c);
        if (counts && add) {
          const double inc = weight * reps / allowed;
          w_.m_dFatigueTotal[3 * j + L] += inc;
          if (addSeason) w_.m_dFatigueSeasonDamage[DamageIndex(j, s, L)] += inc;
        }
        if (display) w_.m_dFatigueNf[DamageIndex(j, s, L)] = counts ? allowed : -1.0;
      }
    } else if (display) {
      // No tension (or not an asphalt lift): no fatigue, unlimited repetitions.
      for (int j = 0; j < nf; ++j) w_.m_dFatigueNf[DamageIndex(j, s, L)] = -1.0;
    }
  }

  for (int L = w_.m_nLastHmaLayer + 1; L <= w_.m_nLastThickLayer; ++L) {
    const double epsV = w_.m_engCritVert[L];
    const double mu = epsV * 1e6;
    if (!axleDriver) w_.m_dSeasonStrain[s][L] = mu;
    if (display) w_.m_dShownStrain[s][L] = mu;
    if (epsV > 0.0 && w_.m_bRutEvaluation) {
      const bool counts = axleDriver ? mu > w_.m_dRutStrainLimit : mu >= w_.m_dRutStrainLimit;
      const bool add = axleDriver ? !w_.m_bAxleResultsDone
                                  : (!w_.m_bLoadSpectrum && !w_.m_bAxleResultsDone);
      for (int m = 0; m < nr; ++m) {
        const double k1 = w_.m_RutK[2 * m], k2 = w_.m_RutK[2 * m + 1];
        const double f = w_.m_RutF[3 * m + std::clamp(w_.m_nRutFactorSel, 0, 2)];
        const double allowed = Allowed(std::pow(epsV, k2) * f * k1);
        if (counts && add) {
          const double inc = weight * reps / allowed;
          w_.m_dRutTotal[3 * m + L - 1] += inc;
          if (addSeason) w_.m_dRutSeasonDamage[DamageIndex(m, s, L - 1)] += inc;
        }
        if (display) w_.m_dRutNr[DamageIndex(m, s, L - 1)] = counts ? allowed : -1.0;
      }
    } else if (display) {
      for (int m = 0; m < nr; ++m) w_.m_dRutNr[DamageIndex(m, s, L - 1)] = -1.0;
    }
  }
}

void DamageRunner::ReportProgress(int i, int steps, const char* name, int itemNo, int itemCount,
                                  bool axle) {
  if (!progressOpen_) return;
  auto& p = Progress();
  auto& clock = Clock();
  if (!w_.m_bReliabilityRun) {
    int bar = i * 100 / steps;
    if (axle && itemCount > 1) bar += (100 / steps) * (itemNo - 1) / (itemCount - 1);
    p.SetBar(platform::ProgressBar::Step, bar);
    p.SetText(platform::ProgressField::Step,
              axle ? CrtFormat("%s%02d:  Calculating axle %02d of %02d", name, i + 1, itemNo, itemCount)
                   : CrtFormat("Calculating %s %02d of %02d", name, i + 1, steps));
  }
  if (itemNo > 1) return;  // the times move once per step
  const auto now = clock.FileTimeNow();
  if (i == 0 && (!w_.m_bBatchRun || w_.m_nBatchCycle == 0)) w_.m_dStartTime = now;
  if (i == 1 || (i == 10 && w_.m_nMsPerStep < 100)) {
    p.SetText(platform::ProgressField::Message, "Calculating . . .");
    w_.m_nMsPerStep = static_cast<int>((now - w_.m_dStartTime) / (static_cast<long long>(i) * 10000));
  }
  if (i >= 1) {
    int h, m, sec, over;
    SplitElapsedTime((now - w_.m_dStartTime) / 10000, h, m, sec, over);
    p.SetText(platform::ProgressField::Elapsed,
              over ? std::string("Elapsed time is over 99 hours.")
                   : CrtFormat("Elapsed Time %02d:%02d:%02d", h, m, sec));
    if (!w_.m_bReliabilityRun) {
      const long long remaining =
          (static_cast<long long>(w_.m_nBatchCycles - w_.m_nBatchCycle) * steps - i + 1) * w_.m_nMsPerStep;
      SplitElapsedTime(remaining, h, m, sec, over);
      p.SetText(platform::ProgressField::Remaining,
                over ? std::string("Remaining time is over 99 hours.")
                     : CrtFormat("Estimated Time Remaining %02d:%02d:%02d", h, m, sec));
    }
  }
  if (w_.m_bBatchRun && w_.m_nBatchCycles > 0) {
    const int c = w_.m_nBatchCycle, n = w_.m_nBatchCycles;
    p.SetBar(platform::ProgressBar::Cycle, n < 100 ? (i * 100 / steps + c * 100) / n : c * 100 / n);
    p.SetText(platform::ProgressField::Cycle, CrtFormat("Batch Cycle %d of %d", c + 1, n));
  }
}

bool DamageRunner::AppendToDataFile(const std::string& path, const std::string& text) {
  if (w_.m_bFileError || path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    w_.m_bFileError = 1;
    if (s_.messages)
      s_.messages->Show({kFileInUseMessage, ""});
    else
      platform::MessageBox(kFileInUseMessage);
    return false;
  }
  // The data files are text files of the program's own kind: CR LF lines.
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
  return true;
}

void DamageRunner::WriteBatchHeader() {
  if (!(w_.m_bBatchRun && w_.m_nBatchMode == 2 && !w_.m_bLoadSpectrum)) return;
  const char sep = w_.m_cSeparator;
  const bool si = w_.m_bSIUnits != 0;
  std::string row = CrtFormat("\n%d", w_.m_nBatchCycle + 1);
  for (int k = 0; k < 4; ++k) row += CrtFormat("%c%.*f", sep, si ? 0 : 2, si ? w_.m_dMeanH[k] * 25.4 : w_.m_dMeanH[k]);
  if (w_.m_bSingleStep) {
    // One step, one row in the first file: the mean moduli and Poisson's
    // ratios of the step's season follow; the responses follow the run.
    const int s = StepOf(0, 1, -1, w_.m_bShowProgress != 0).season;
    for (int k = 0; k < 5; ++k) row += CrtFormat("%c%.4g", sep, w_.m_dSeasonE[s][k] * 0.001 * (si ? 6.894757 : 1.0));
    for (int k = 0; k < 5; ++k) row += CrtFormat("%c%.2f", sep, w_.m_dSeasonNu[s][k]);
    AppendToDataFile(w_.m_strResponseFile[0][0], row);
    return;
  }
  for (int L = 0; L <= w_.m_nLastThickLayer; ++L)
    for (int f = 0; f < 2; ++f) AppendToDataFile(w_.m_strResponseFile[L][f], row);
}

void DamageRunner::WriteBatchCells(int season) {
  if (w_.m_bBatchRun && w_.m_nBatchMode == 3) {
    WriteBatchWheelRows(season);
    return;
  }
  if (!(w_.m_bBatchRun && w_.m_nBatchMode == 2)) return;
  const char sep = w_.m_cSeparator;
  if (w_.m_bSingleStep) {
    WriteSingleStepCells();
    return;
  }
  for (int L = 0; L <= w_.m_nLastThickLayer; ++L) {
    const double strain =
        (w_.m_nLayerType[L] < 2 ? w_.m_engCritHorz[L] : w_.m_engCritVert[L]) * 1e6;
    const double ksi = w_.m_engE[L] * 0.001 * (w_.m_bSIUnits ? 6.894757 : 1.0);
    AppendToDataFile(w_.m_strResponseFile[L][0], CrtFormat("%c%.4g", sep, strain));
    AppendToDataFile(w_.m_strResponseFile[L][1], CrtFormat("%c%.4g", sep, ksi));
  }
}

// Batch mode 2 in one step: the row of the first file continues with each
// layer's critical microstrain (horizontal for asphalt, vertical for the
// others); then, under the first wheel at the top of each layer (points 0 to
// 3), the vertical deflection times 1000 (mils, or micrometres in SI) and the
// vertical microstrain; then the three principal stresses at the middle of
// the base under the first wheel (point 9; psi, or kPa in SI).
void DamageRunner::WriteSingleStepCells() {
  using B = ElasticResultBlock;
  const char sep = w_.m_cSeparator;
  const bool si = w_.m_bSIUnits != 0;
  auto at = [this](B b, int point) {
    return point < w_.m_nEngPoints ? w_.m_engResults[ElasticResultIndex(b, point)] : 0.0;
  };
  std::string cells;
  for (int L = 0; L <= w_.m_nLastThickLayer; ++L)
    cells += CrtFormat("%c%.4g", sep, (w_.m_nLayerType[L] < 2 ? w_.m_engCritHorz[L] : w_.m_engCritVert[L]) * 1e6);
  for (int L = 0; L <= w_.m_nLastThickLayer; ++L)
    cells += CrtFormat("%c%.4g", sep, at(B::DeflZ, L) * 1000.0 * (si ? 25.4 : 1.0));
  for (int L = 0; L <= w_.m_nLastThickLayer; ++L) cells += CrtFormat("%c%.4g", sep, at(B::EpsilonZ, L) * 1e6);
  double p[3] = {};
  PrincipalStresses(0, at(B::SigmaX, 9), at(B::SigmaY, 9), at(B::SigmaZ, 9), at(B::TauXY, 9), at(B::TauXZ, 9),
                    at(B::TauYZ, 9), p[0], p[1], p[2]);
  for (double v : p) cells += CrtFormat("%c%.4g", sep, v * (si ? 6.894757 : 1.0));
  AppendToDataFile(w_.m_strResponseFile[0][0], cells);
}

// Batch mode 3: after the step's engine run, one row per wheel into the file
// of the step's season and that wheel: the cycle, the four mean thicknesses,
// the step's five moduli and Poisson's ratios, then for the five response
// groups (normal stresses x y z, shear stresses xy xz yz, normal microstrains
// x y z, displacements x y z times 1000, principal stresses 1 2 3), the four
// layers and their two locations, the three values. The eight points of a
// wheel are its layers' location 0 and 1 in turn.
void DamageRunner::WriteBatchWheelRows(int season) {
  using B = ElasticResultBlock;
  const char sep = w_.m_cSeparator;
  const bool si = w_.m_bSIUnits != 0;
  auto cell = [sep](double v) {
    // Four significant digits; a value below 1 in magnitude is written as 0.
    return CrtFormat("%.4g%c", std::fabs(v) < 1.0 ? 0.0 : v, sep);
  };
  const int file = std::clamp(season, 0, 4);
  for (int wheel = 0; wheel < std::min(w_.m_nEngLoads, 6); ++wheel) {
    std::string row = CrtFormat("%d%c", w_.m_nBatchCycle + 1, sep);
    for (int k = 0; k < 4; ++k)
      row += CrtFormat("%.*f%c", si ? 0 : 2, si ? w_.m_dMeanH[k] * 25.4 : w_.m_dMeanH[k], sep);
    for (int k = 0; k < 5; ++k) row += CrtFormat("%.4g%c", w_.m_engE[k] * 0.001 * (si ? 6.894757 : 1.0), sep);
    for (int k = 0; k < 5; ++k) row += CrtFormat("%.2f%c", w_.m_engNu[k], sep);
    auto at = [this](B b, int point) { return w_.m_engResults[ElasticResultIndex(b, point)]; };
    const B groups[4][3] = {{B::SigmaX, B::SigmaY, B::SigmaZ},
                            {B::TauXY, B::TauXZ, B::TauYZ},
                            {B::EpsilonX, B::EpsilonY, B::EpsilonZ},
                            {B::DeflX, B::DeflY, B::DeflZ}};
    const double scale[4] = {1.0, 1.0, 1e6, 1000.0};
    for (int g = 0; g < 5; ++g)
      for (int j = 0; j < 8; ++j) {
        const int point = 8 * wheel + j;
        if (point >= w_.m_nEngPoints) {
          row += cell(0) + cell(0) + cell(0);
          continue;
        }
        if (g < 4) {
          for (int c = 0; c < 3; ++c) row += cell(at(groups[g][c], point) * scale[g]);
        } else {
          double p1 = 0, p2 = 0, p3 = 0;
          PrincipalStresses(0, at(B::SigmaX, point), at(B::SigmaY, point), at(B::SigmaZ, point),
                            at(B::TauXY, point), at(B::TauXZ, point), at(B::TauYZ, point), p1, p2, p3);
          row += cell(p1) + cell(p2) + cell(p3);
        }
      }
    row += "\n";
    AppendToDataFile(w_.m_strResponseFile[file][wheel], row);
  }
}

void DamageRunner::TotalsToDamage() {
  const double t = w_.m_dDesignTraffic;
  for (double& v : w_.m_dFatigueTotal) v = RoundTo(true, t * 1e-6 * v, 3);
  for (double& v : w_.m_dRutTotal) v = RoundTo(true, t * 1e-6 * v, 3);
}

void DamageRunner::FillResultsPerModel() {
  for (size_t j = 0; j < w_.m_FatigueModels.size(); ++j) {
    const int L = std::clamp(w_.m_FatigueModelLayer[j], 0, 2);
    w_.m_dFatigueDamageResult[j] = w_.m_dFatigueTotal[3 * j + L];
    w_.m_dFatigueDamage[j] = w_.m_dFatigueDamageResult[j];
  }
  const int e = std::clamp(w_.m_nEvalLayer, 1, 3);
  for (size_t m = 0; m < w_.m_RutModels.size(); ++m) {
    w_.m_dRutDamageResult[m] = w_.m_dRutTotal[3 * m + e - 1];
    w_.m_dRutDamage[m] = w_.m_dRutDamageResult[m];
  }
}

// ---------------------------------------------------------------- drivers

bool DamageRunner::CalculateDamage() {
  if (g_runGoing) return false;
  RunGuard guard;
  SizeDamageArrays();
  if (!w_.m_bBatchRun) w_.m_bRunCancelled = 0;
  const bool visible = w_.m_bShowProgress != 0;
  auto& p = Progress();
  progressOpen_ = visible;
  if (visible) {
    // The standard-axle run keeps its window hidden; cancel is still polled.
    p.Open((w_.m_bReliabilityRun ? "Calculating Reliability:  " : "Calculating Damage:  ") + w_.m_strRunTitle,
           false);
    p.SetText(platform::ProgressField::Message, "Calculating . . .");
    if (!w_.m_bReliabilityRun && !w_.m_bBatchRun) {
      p.SetText(platform::ProgressField::Elapsed, "Checking time . . .");
      p.ShowCycle(false);
    }
  }
  SetSeasonStructure(0);
  // Every run that adds damage starts from zero. The silent pass that follows
  // a load-spectrum run adds nothing and only formats that run's totals.
  if (!w_.m_bLoadSpectrum || w_.m_bForceFatigue) ZeroDamage();
  const int item = visible ? (w_.m_bLoadSpectrum ? 1 : 0) : w_.m_nTrafficItem;
  const int itemIdx = std::clamp(item, 0, std::max(0, static_cast<int>(w_.m_AxleList.size()) - 1));
  const int axleEntry = w_.m_AxleList.empty() ? OutputWork::kEsalEntry : w_.m_AxleList[itemIdx];
  const double reps = w_.m_dAxleReps.empty() ? 1.0 : w_.m_dAxleReps[itemIdx];
  SetEvaluationPoints(axleEntry);
  FillRadius(itemIdx);
  WriteBatchHeader();

  const int steps = w_.m_bSingleStep ? 1 : (w_.m_nSeasonMode == 0 ? 5 : 52);
  const char* name = w_.m_nSeasonMode == 0 ? "season" : "week";
  ComputeWeeklyModuli();
  bool cancelled = false;
  int previous = -1;
  for (int i = 0; i < steps; ++i) {
    if (visible && p.CheckCancel()) {
      cancelled = true;
      break;
    }
    ReportProgress(i, steps, name, 1, 1, false);
    const StepInfo step = StepOf(i, steps, previous, visible);
    const int s = step.season;
    const bool inUse = w_.m_nSeasonMode == 1 || (w_.m_bSeasonUsed[s] && w_.m_dSeasonYears[s] > 0.0);
    // The first step is always set up, so that no step runs on the moduli of
    // an earlier run.
    if (i == 0 || (inUse && (!visible || s != previous))) SetUpStep(step, axleEntry, itemIdx);
    if (step.week >= 0) {
      for (int L = 0; L < 3; ++L)
        if (w_.m_nLayerType[L] < 2) {
          w_.m_engE[L] = w_.useMeans ? w_.m_dStepHmaE[step.week][L] : w_.m_dStepHmaDesignE[step.week][L];
          w_.m_engNu[L] = w_.m_dStepHmaNu[step.week][L];
        }
    }
    for (int L = 0; L < 3; ++L) stepE_[L] = w_.m_engE[L];
    // The damage reads the critical strains of layer L at index L, so the
    // engine keeps one slot per layer whatever the view's slot mode: compacted
    // slots move a layer's strains up when the points skip a layer above it
    // (the points of a reliability run: the asphalt bottom and the rutting
    // layer), and the rutting layer would then read 0.
    RunEngine(1);
    WriteBatchCells(s);
    AddDamage(step, reps, false);
    previous = s;
    if (w_.m_nCriticalSeason >= 0 || w_.m_bOneSeason) {
      w_.m_nCriticalSeason = -1;
      break;
    }
  }
  EndOfRun(cancelled, false);
  return true;
}

bool DamageRunner::CalculateAxleDamage() {
  if (g_runGoing) return false;
  bool cancelled = false;
  {
    RunGuard guard;
    SizeDamageArrays();
    w_.m_bAxleRun = 1;
    if (!w_.m_bBatchRun) w_.m_bAxleRunCancelled = 0;
    auto& p = Progress();
    progressOpen_ = true;
    p.Open("Calculating Damage:  " + w_.m_strRunTitle, !w_.m_bInterpolateLoads);
    p.SetText(platform::ProgressField::Message, "Calculating . . .");
    if (!w_.m_bBatchRun) {
      p.SetText(platform::ProgressField::Elapsed, "Checking time . . .");
      p.ShowCycle(false);
    }
    SetSeasonStructure(0);
    ZeroDamage();  // every run starts from zero
    const int firstItem = 1;
    const int items = static_cast<int>(w_.m_AxleList.size());
    if (firstItem < items) {
      SetEvaluationPoints(w_.m_AxleList[firstItem]);
      FillRadius(firstItem);
    }
    const int steps = w_.m_bSingleStep ? 1 : (w_.m_nSeasonMode == 0 ? 5 : 52);
    const char* name = w_.m_nSeasonMode == 0 ? "Season " : "Week ";
    ComputeWeeklyModuli();
    int previous = -1;
    for (int i = 0; i < steps && !cancelled; ++i) {
      if (p.CheckCancel()) {
        cancelled = true;
        break;
      }
      const StepInfo step = StepOf(i, steps, previous, true);
      const int s = step.season;
      const bool inUse = w_.m_nSeasonMode == 1 || (w_.m_bSeasonUsed[s] && w_.m_dSeasonYears[s] > 0.0);
      const int first = w_.m_nSpectrumFirst[s], end = std::min(w_.m_nSpectrumEnd[s], items - 1);
      const int entry0 = first <= end ? w_.m_AxleList[first] : 0;
      if (i == 0 || (inUse && s != previous)) SetUpStep(step, entry0, first <= end ? first : 0);
      if (step.week >= 0) {
        for (int L = 0; L < 3; ++L)
          if (w_.m_nLayerType[L] < 2) {
            w_.m_engE[L] = w_.m_dStepHmaE[step.week][L];  // this driver's engine reads means
            w_.m_engNu[L] = w_.m_dStepHmaNu[step.week][L];
          }
      }
      for (int L = 0; L < 3; ++L) stepE_[L] = w_.m_engE[L];
      int prevEntry = -1;
      for (int item = first; item <= end; ++item) {
        if (p.CheckCancel()) {
          cancelled = true;
          break;
        }
        ReportProgress(i, steps, name, item - first + 1, end - first + 1, true);
        const int entry = w_.m_AxleList[item];
        if (entry != prevEntry) {
          SetEvaluationPoints(entry);
          prevEntry = entry;
        }
        FillRadius(item);
        if (w_.m_nEngLoads <= 0 || w_.m_nEngPoints <= 0) continue;  // an axle without wheels
        RunEngine(1);
        AddDamage(step, w_.m_dAxleReps[item], true);
      }
      previous = s;
    }
    EndOfRun(cancelled, true);
  }
  w_.m_bAxleRun = 0;
  if (!w_.m_bBatchRun) {
    // The display pass: strains and allowed repetitions of the shown item,
    // then the percentages and texts from this run's totals.
    w_.m_bShowProgress = 0;
    if (!cancelled) CalculateDamage();
    w_.m_bAxleRunCancelled = 0;
  } else if (!cancelled) {
    TotalsToDamage();
    FillResultsPerModel();
  }
  return true;
}

void DamageRunner::EndOfRun(bool cancelled, bool axleDriver) {
  const bool visible = axleDriver || w_.m_bShowProgress;
  if (!axleDriver && visible) {
    // Critical lift of each fatigue model: the lift with the largest damage.
    for (auto& l : w_.m_FatigueModelLayer) l = 0;
    for (int L = 1; L <= w_.m_nLastHmaLayer; ++L)
      for (size_t j = 0; j < w_.m_FatigueModels.size(); ++j)
        if (w_.m_bForceFatigue || !w_.m_bLoadSpectrum)
          if (w_.m_dFatigueTotal[3 * j + L] > w_.m_dFatigueTotal[3 * j + w_.m_FatigueModelLayer[j]])
            w_.m_FatigueModelLayer[j] = L;
  }
  if (axleDriver) {
    w_.m_bAxleRunCancelled = cancelled;
  } else {
    w_.m_bRunCancelled = cancelled;
  }
  if (cancelled) {
    w_.m_bFatigueRelCancelled = 1;
    w_.m_bRutRelCancelled = axleDriver ? 1 : 0;
    w_.m_bRecalculateEnabled = 1;
  } else if ((!axleDriver && visible && !w_.m_bLoadSpectrum) || axleDriver) {
    w_.m_bFatigueRelCancelled = w_.m_bRutRelCancelled = 0;
    w_.m_bRecalculateEnabled = 0;
  }
  if (!axleDriver && !w_.m_bBatchRun && !w_.m_bForceFatigue) {
    if (!w_.m_bAxleResultsDone && !w_.m_bRutRelCancelled && !cancelled) {
      ComputeSeasonPercentages();
      FillResultsPerModel();
    }
    if (!cancelled && !w_.m_bMeanOnlyRun) FormatDamageResults();
    if (s_.view) s_.view->UpdateControls(w_);
    w_.m_bAxleResultsDone = 0;
  } else if (!axleDriver && !cancelled) {
    TotalsToDamage();
    FillResultsPerModel();
  }
  if (progressOpen_) Progress().Close();
  progressOpen_ = false;
}

// ---------------------------------------------------------------- results

void DamageRunner::ComputeSeasonPercentages() {
  const double t = w_.m_dDesignTraffic;
  auto percentages = [&](std::vector<double>& season, std::vector<double>& total, int models, int L0,
                         int L1, int offset) {
    for (int j = 0; j < models; ++j)
      for (int L = L0; L <= L1; ++L) {
        double& tot = total[3 * j + L - offset];
        if (std::isinf(tot)) {
          // A strain so large that a single pass fails the layer: the seasons
          // with such a pass share the damage.
          int n = 0;
          for (int s = 0; s < 5; ++s) n += std::isinf(season[DamageIndex(j, s, L - offset)]);
          for (int s = 0; s < 5; ++s) {
            double& v = season[DamageIndex(j, s, L - offset)];
            v = std::isinf(v) ? RoundTo(false, 100.0 / n, 1) : 0.0;
          }
        } else if (tot > 0.0) {
          for (int s = 0; s < 5; ++s) {
            double& v = season[DamageIndex(j, s, L - offset)];
            v = RoundTo(false, (100.0 / tot) * v, 1);
          }
        }
        tot = RoundTo(true, t * 1e-6 * tot, 3);
      }
  };
  percentages(w_.m_dFatigueSeasonDamage, w_.m_dFatigueTotal, static_cast<int>(w_.m_FatigueModels.size()), 0,
              w_.m_nLastHmaLayer, 0);
  percentages(w_.m_dRutSeasonDamage, w_.m_dRutTotal, static_cast<int>(w_.m_RutModels.size()),
              w_.m_nLastHmaLayer + 1, w_.m_nLastThickLayer, 1);
}

void DamageRunner::FormatDamageResults() {
  if (!w_.m_bResultsEnabled) return;
  w_.m_strFatiguePrefix = " ";
  w_.m_strRutPrefix = " ";
  w_.m_strKimPrefix = "";
  const double t = w_.m_dDesignTraffic;
  const int j = std::clamp(w_.m_nFatigueModelShown, 0, std::max(0, static_cast<int>(w_.m_FatigueModels.size()) - 1));
  const int m = std::clamp(w_.m_nRutModelShown, 0, std::max(0, static_cast<int>(w_.m_RutModels.size()) - 1));
  const bool rut = w_.m_bRutEvaluation && !w_.m_RutModels.empty();
  bool fatigueFailed = false, rutFailed = false;
  if (!w_.m_bRutRelCancelled) {
    const int lift = w_.m_FatigueModels.empty() ? 0 : std::clamp(w_.m_FatigueModelLayer[j], 0, 2);
    w_.m_dFatigueResult = w_.m_FatigueModels.empty() ? 0 : w_.m_dFatigueTotal[3 * j + lift];
    w_.m_dRutResult = rut ? w_.m_dRutTotal[3 * m + std::clamp(w_.m_nEvalLayer, 1, 3) - 1] : 0;
    if (s_.view) s_.view->ComputeKimRutting(w_);
    w_.m_dKimResult = w_.m_dKimAllowedTraffic > 0 ? RoundTo(false, t / w_.m_dKimAllowedTraffic, 2) : 0;
    fatigueFailed = std::isinf(w_.m_dFatigueResult);
    rutFailed = std::isinf(w_.m_dRutResult);
    if (!w_.m_bShowDamage) {
      auto life = [&](double damage, std::string& prefix) {
        // A layer that fails at the first pass has no life left.
        if (std::isinf(damage)) return 0.0;
        const ShownLife shown =
            CapLife(YearsToFailure(t, w_.m_dTrafficBase, w_.m_dGrowthRate, damage, w_.m_bCompoundGrowth));
        if (shown.prefix[0] == '>') prefix = ">";
        return shown.years;
      };
      w_.m_dFatigueResult = life(w_.m_dFatigueResult, w_.m_strFatiguePrefix);
      w_.m_dRutResult = rut ? life(w_.m_dRutResult, w_.m_strRutPrefix) : 0;
    w_.m_dKimResult = w_.m_dKimAllowedTraffic > 0 ? life(w_.m_dKimResult, w_.m_strKimPrefix) : 0;
    }
  } else {
    w_.m_dFatigueResult = w_.m_dRutResult = w_.m_dKimResult = 0;
  }
  const int sd = w_.m_bShowDamage ? 1 : 0;
  w_.m_strFatigueResult = fatigueFailed ? "Failed" : DoubleToText(false, w_.m_dFatigueResult, 2 * sd, 1 - sd, false);
  w_.m_strRutResult =
      !rut ? "" : rutFailed ? "Failed" : DoubleToText(false, w_.m_dRutResult, 2 * sd, 1 - sd, false);

  for (int s = 0; s < 5; ++s)
    for (int L = 0; L <= w_.m_nLastThickLayer; ++L) w_.m_dShownStrain[s][L] = RoundTo(true, w_.m_dShownStrain[s][L], 4);

  if (s_.view) s_.view->ComputeOverlayPSR(w_);
  if (w_.m_bBatchRun || w_.m_bSelectedAxleRun || w_.m_nResultView >= 3) return;
  const int view = w_.m_nResultView;
  auto allowedText = [](double n) { return n < 0.0 ? std::string("Infinite") : DoubleToText(true, n, 4, true, true); };
  auto strainText = [](double x) { return DoubleToText(true, x, 4, std::fabs(x) < 1.0, false); };
  for (int L = 0; L <= w_.m_nLastHmaLayer; ++L) {
    for (int s = 0; s < 5; ++s) {
      std::string& cell = w_.m_strTable[L][s];
      if (w_.m_bForceFatigue || w_.m_FatigueModels.empty())
        cell = "0";
      else if (view == 0)
        cell = w_.m_bRutRelCancelled ? "0"
                                     : DoubleToText(false, w_.m_dFatigueSeasonDamage[DamageIndex(j, s, L)], 1, false, false);
      else if (view == 1)
        cell = strainText(w_.m_dShownStrain[s][L]);
      else
        cell = allowedText(w_.m_dFatigueNf[DamageIndex(j, s, L)]);
    }
    w_.m_strTableRowLabel[L] = view == 1 ? "Horizontal Tension" : "(noncritical strain)";
  }
  for (int L = w_.m_nLastHmaLayer + 1; L <= w_.m_nLastThickLayer; ++L) {
    for (int s = 0; s < 5; ++s) {
      std::string& cell = w_.m_strTable[L][s];
      if (view == 0)
        cell = (!w_.m_bRutRelCancelled && rut)
                   ? DoubleToText(false, w_.m_dRutSeasonDamage[DamageIndex(m, s, L - 1)], 1, false, false)
                   : "0";
      else if (view == 1)
        cell = strainText(w_.m_dShownStrain[s][L]);
      else
        cell = rut ? allowedText(w_.m_dRutNr[DamageIndex(m, s, L - 1)]) : "";
    }
    w_.m_strTableRowLabel[L] = "Vertical Compression";
  }
  if (view != 1) {
    w_.m_strFatigueCaption = w_.m_FatigueModels.empty() ? "" : w_.m_FatigueModels[j] + " Fatigue";
    w_.m_strRutCaption = rut ? w_.m_RutModels[m] + " Rutting" : "";
  }
  if (!w_.m_bBatchRun) {
    if (!w_.m_bRutRelCancelled) {
      w_.m_dFatigueRelShown = j < static_cast<int>(w_.m_dFatigueRel.size()) ? w_.m_dFatigueRel[j] : 0;
      w_.m_dRutRelShown = rut && m < static_cast<int>(w_.m_dRutRel.size()) ? w_.m_dRutRel[m] : 0;
    } else {
      w_.m_dFatigueRelShown = w_.m_dRutRelShown = 0;
    }
  }
}
