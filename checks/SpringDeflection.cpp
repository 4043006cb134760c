#include "checks/SpringDeflection.h"

#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasDeflection.h"
#include "engine/FormulasTraffic.h"

namespace {

constexpr int kEarlySpring = 2, kLateSpring = 3;
constexpr double kRegressionTemp = 80.0;
constexpr double kTarget = 10.0;

std::string Deflection(bool si, double mils) {
  return DoubleToText(false, InchToMm(si, mils), si ? 0 : 1, false, false) + " " + DeflectionUnitLabel(si);
}

std::string SummaryText(const SpringCheckResult& r, bool si) {
  return "Early Spring BB80\t=\t" + Deflection(si, r.early) + "\nLate Spring BB80\t=\t" + Deflection(si, r.late) +
         "\nAllowed Deflection\t=\t" + Deflection(si, r.allowed) + "\nAllowed Load\t\t=\t" +
         DoubleToText(false, r.ratio, 1, false, false) + " " + WeightUnitLabel(si);
}

}  // namespace

SpringCheckResult CheckSpringDeflection(const SpringCheckInputs& in, ISpringDeflectionModel& model) {
  SpringCheckResult r;
  r.aadt = in.aadt;
  if (!(in.aadt > 0)) return r;
  const int trials = in.goalSeek ? 100 : 1;
  double ratio = 0.1;
  for (int k = 0; k < trials && ratio < kTarget; ++k) {
    if (in.goalSeek) {
      r.thickness = 1.0 + 0.1 * k;
      model.SetLayer1Thickness(r.thickness);
    }
    r.trials = k + 1;
    const double sn = model.StructuralNumber();
    if (in.aadtFromEsal) r.aadt = AadtFromEsal(in.esalForAadt, in.trafficType, sn);
    SurfaceDeflectionRequest q;
    double deflection[2] = {};
    for (const int season : {kEarlySpring, kLateSpring}) {
      q.season = season;
      deflection[season - kEarlySpring] = model.SurfaceDeflection(q);
      r.refusal = model.SimulationRefusal();
      if (!r.refusal.empty()) {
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
    r.allowed = AllowedBB80Deflection(2 * static_cast<int>(r.aadt), model.TotalAsphaltThickness());
    // A structure the simulation gave no deflection for has no allowed load
    // (the ratio would be infinite and read as the full 10 tons).
    r.noResult = !(governing > 0) || !std::isfinite(governing);
    ratio = r.noResult ? 0.0 : RoundTo(false, kTarget * r.allowed / governing, 2);
    r.ratio = ratio;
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
