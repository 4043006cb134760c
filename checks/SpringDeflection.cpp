/*
 * Finds the axle load in tons that a pavement is allowed in spring, from layered-elastic
 * deflections in two spring seasons. CheckSpringDeflection drives the trials and reaches the
 * project only through the model: it sets a trial thickness, takes the structural number,
 * simulates both seasons, then reads the asphalt thickness. DocumentSpringModel answers these
 * calls on the shared project data, so a trial thickness must be written there before anything is
 * computed from it. RunSpringDeflectionCheck joins the two and decides what stays in the project
 * afterwards.
 */
#include "checks/SpringDeflection.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasDeflection.h"
#include "engine/FormulasStress.h"
#include "engine/FormulasTemperature.h"
#include "engine/FormulasTraffic.h"
#include "engine/LayeredElastic.h"
#include "results/AsphaltPreparation.h"
#include "results/OutputSeasons.h"
#include "structure/DerivedLayerData.h"

namespace {

// The check subtracts kEarlySpring to index its two deflections, so these values must stay
// consecutive.
constexpr int kEarlySpring = 2, kLateSpring = 3;
constexpr double kRegressionTemp = 80.0;
constexpr double kTarget = 10.0;

// One mil is 25.4 micrometres, so the inch-to-mm factor serves here too: 20 mils become 508 in SI,
// shown without decimals.
std::string Deflection(bool si, double mils) {
  return DoubleToText(false, InchToMm(si, mils), si ? 0 : 1, false, false) + " " + DeflectionUnitLabel(si);
}

// Shows the ratio before its cap, so the text can read 12.5 where allowedLoad holds 10.
std::string SummaryText(const SpringCheckResult& r, bool si) {
  return "Early Spring BB80\t=\t" + Deflection(si, r.early) + "\nLate Spring BB80\t=\t" + Deflection(si, r.late) +
         "\nAllowed Deflection\t=\t" + Deflection(si, r.allowed) + "\nAllowed Load\t\t=\t" +
         DoubleToText(false, r.ratio, 1, false, false) + " " + WeightUnitLabel(si);
}

}  // namespace

SpringCheckResult CheckSpringDeflection(const SpringCheckInputs& in, ISpringDeflectionModel& model) {
  SpringCheckResult r;
  r.aadt = in.aadt;
  // Zero, negative and NaN traffic all end here, with the model untouched and the text empty.
  if (!(in.aadt > 0)) return r;
  const int trials = in.goalSeek ? 100 : 1;
  // A start below kTarget lets the first trial run; a seek stops at the first ratio that reaches
  // the target.
  double ratio = 0.1;
  for (int k = 0; k < trials && ratio < kTarget; ++k) {
    if (in.goalSeek) {
      // Computed from k rather than accumulated, so rounding errors do not build up; k = 99 gives
      // the last trial, 10.9 in.
      r.thickness = 1.0 + 0.1 * k;
      model.SetLayer1Thickness(r.thickness);
    }
    r.trials = k + 1;
    // Over the project this call also refreshes the stored layer structural numbers, so it matters
    // even when the AADT is given.
    const double sn = model.StructuralNumber();
    // The estimate depends on the structural number, so it is renewed for each trial thickness.
    if (in.aadtFromEsal) r.aadt = AadtFromEsal(in.esalForAadt, in.trafficType, sn);
    SurfaceDeflectionRequest q;
    double deflection[2] = {};
    for (const int season : {kEarlySpring, kLateSpring}) {
      q.season = season;
      deflection[season - kEarlySpring] = model.SurfaceDeflection(q);
      // Must be read before the next season runs, because a new simulation replaces it.
      r.refusal = model.SimulationRefusal();
      if (!r.refusal.empty()) {
        // Starts from an empty result so that no deflection or ratio of an earlier trial is left
        // in it.
        SpringCheckResult refused;
        refused.aadt = r.aadt;
        refused.noResult = true;
        refused.trials = r.trials;
        refused.thickness = r.thickness;
        refused.refusal = std::move(r.refusal);
        return refused;
      }
    }
    r.early = PredictBB80Deflection(in.form, deflection[0], kRegressionTemp, in.fwdValue);
    r.late = PredictBB80Deflection(in.form, deflection[1], kRegressionTemp, in.fwdValue);
    const double governing = r.late > r.early ? r.late : r.early;
    // The cast drops the fraction before doubling: an AADT of 150.9 enters as 300.
    r.allowed = AllowedBB80Deflection(2 * static_cast<int>(r.aadt), model.TotalAsphaltThickness());
    // A structure the simulation gave no deflection for has no allowed load
    // (the ratio would be infinite and read as the full 10 tons).
    r.noResult = !(governing > 0) || !std::isfinite(governing);
    // With 30 mils allowed and 40 governing this gives 10 * 30 / 40 = 7.5. The loop and `reached`
    // both test the rounded value.
    ratio = r.noResult ? 0.0 : RoundTo(false, kTarget * r.allowed / governing, 2);
    r.ratio = ratio;
    // Ends a seek as well: the remaining thicknesses are not tried, and the ratio of 0 leaves
    // `reached` false.
    if (r.noResult) break;
  }
  r.text = SummaryText(r, in.si);
  r.reached = ratio >= kTarget;
  r.allowedLoad = ratio > kTarget ? kTarget : ratio;
  return r;
}

std::string SpringGoalSeekNotMetText(const SpringCheckResult& r, bool si) {
  return "The spring deflection criterion was not met up to a layer 1 thickness of " +
         DoubleToText(false, InchToMm(si, r.thickness), LengthDecimals(si), false, false) + " " + LengthUnitLabel(si) +
         "; that thickness is kept.";
}

// ---- the model over the project

namespace {

constexpr double kPi = 3.141592654;
constexpr int kOldHma = 1, kEngineeredSoil = 4, kUndisturbedSoil = 5;
constexpr int kDesignModulus = 4, kPoisson = 1;

// A list too short to hold element i reads as 0; i itself must not be negative.
double FwdValue(const LayrixDocData& d, int i) {
  return i < d.m_ExtraValueList8.GetSize() ? d.m_ExtraValueList8[i] : 0.0;
}

}  // namespace

// The simulation reads the design thickness, not the mean, so both must be set for a trial to have
// an effect.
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
  const double divisor = q.midDepth ? 2.0 : 3.0;
  const int level = std::clamp(d_.StrucMode, 0, 2), s = std::clamp(q.season, 0, 4);
  const int f = std::clamp(q.firstLayer, 0, 4);
  double coef[16];
  MixEquationCoefficients(d_, coef);
  auto temperatureAt = [&](double depth) {
    return q.prevDayAirTemp > -100.0 ? Bells3Temperature(q.surfaceTemp, depth, q.prevDayAirTemp, q.hour)
                                     : q.surfaceTemp;
  };

  // Layers f..4 become layers 0..4-f; the freed bottom slots repeat the last.
  double h[4] = {}, e[5] = {}, nu[5] = {};
  for (int i = f; i < 5; ++i) {
    if (i < 4) h[i - f] = d_.m_HDesign[i];
    e[i - f] = d_.m_LevelProps[level][kDesignModulus][s][i];
    nu[i - f] = d_.m_LevelProps[level][kPoisson][s][i];
  }
  // Runs f times, so not at all when the structure starts at layer 0.
  for (int k = 5 - f; k < 5; ++k) {
    e[k] = e[4 - f];
    nu[k] = nu[4 - f];
  }
  const bool mixModels = !fixed_ && d_.StrucMode < 2;
  // Lifts of the first layer folded into one layer of equivalent thickness.
  if (mixModels && f < 3 && d_.nLifts[f] > 0) {
    // Uses the thickness before folding, so it must come before h[0] is replaced; the one
    // temperature serves all four lifts.
    const double t = temperatureAt(h[0] / divisor);
    double liftE[4], liftNu[4];
    for (int r = 0; r < 4; ++r) MixModulusAndPoisson(t, d_.m_MixRecord[r], coef, liftE[r], liftNu[r]);
    h[0] = EquivalentThickness(d_.nLifts[f], d_.HMALifts, liftE, liftNu, false);
  }
  if (mixModels) {
    double depth = 0;
    for (int i = f; i <= std::min(d_.m_LastAsphaltLayer, 3); ++i) {
      const int k = i - f;
      const double t = temperatureAt(depth + h[k] / divisor);
      // Added after the temperature is taken, so that depth is still the top of layer i there.
      depth += h[k];
      MixModulusAndPoisson(t, d_.m_MixRecord[i], coef, e[k], nu[k]);
      if (d_.nMat[i] == kOldHma) {
        if (d_.m_ModulusSource == 1 && d_.StrucMode == 1) {
          e[k] = FwdDesignModulus(FwdValue(d_, 3), FwdValue(d_, 4), FwdValue(d_, 5), d_.m_FWDMeanModulus != 0, t);
        } else {
          e[k] = ApplyModulusTempShift(true, e[k], 77.0);
        }
      }
    }
  }

  const int points = std::clamp(static_cast<int>(q.offsets.size()), 1, 10);
  double pressure = q.load / (kPi * q.radius * q.radius), radius = q.radius, zero = 0;
  double px[10] = {}, py[10] = {}, pz[10] = {};
  int layer[10];
  for (int k = 0; k < points; ++k) {
    px[k] = k < static_cast<int>(q.offsets.size()) ? q.offsets[k] : 0.0;
    layer[k] = 1;
  }
  const double option[3] = {1.0, 1.0, 1.0};
  ElasticInput in;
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
  refusal_.clear();
  if (status != ElasticStatus::Ok) refusal_ = ElasticRefusalMessage(PeriodName(s), {status, engine_.FailedItem()});
  // Filled even after a refusal, so callers must look at SimulationRefusal first. Entries past the
  // point count keep their older values.
  for (int k = 0; k < points; ++k) displacement_[k] = results[ElasticResultIndex(ElasticResultBlock::DeflZ, k)];
  return -1000.0 * displacement_[0];
}

SpringCheckInputs SpringCheckInputsOf(const LayrixDocData& d, bool goalSeek) {
  SpringCheckInputs in;
  in.aadt = d.AADT;
  in.aadtFromEsal = d.m_InputDesignLaneAADT == 1;
  in.esalForAadt = d.m_FirstYearESALsValue;
  in.trafficType = d.SpecTrafficType;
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
  // The copy is made before the model can write its first trial thickness.
  if (goalSeek) before = d;
  DocumentSpringModel model(d, engine);
  const SpringCheckResult r = CheckSpringDeflection(SpringCheckInputsOf(d, goalSeek), model);
  if (!r.refusal.empty()) {
    if (before) d = std::move(*before);
    return r;
  }
  // Keeps the project's AADT when the estimate is infinite or NaN.
  if (d.AADT > 0 && r.aadt != d.AADT && std::isfinite(r.aadt)) d.AADT = r.aadt;
  return r;
}
