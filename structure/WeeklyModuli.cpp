#include "structure/WeeklyModuli.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasDeflection.h"
#include "engine/FormulasStress.h"
#include "engine/FormulasTemperature.h"
#include "engine/ValueAtReliability.h"

namespace {

// Air temperature of calendar week w on the annual sine: 2 pi / 52 a week.
constexpr double kRadiansPerWeek = 0.1208304866923077;
constexpr double kWeekShare = 0.019230769230769232;  // 1/52
constexpr int kHma = 0, kOldHma = 1, kCir = 9, kSfdr = 10;
constexpr int kIntermediate = 1, kAdvanced = 2;

int ClampWeek(int w) { return std::clamp(w, 0, 51); }

// Old asphalt's modulus at pavement temperature tp from its mix modulus: at
// the Intermediate level with moduli from deflection tests the tests' line
// (FwdDesignModulus); otherwise the mix modulus shifted to 77 F. Coefficients
// that give no usable modulus keep the shifted mix modulus.
double OldAsphaltModulus(const StepModuliInputs& in, double tp, double mixModulus) {
  const double shifted = ApplyModulusTempShift(true, mixModulus, 77.0);
  if (in.strucLevel != kIntermediate || in.modulusSource != 1) return shifted;
  const double e = FwdDesignModulus(in.oldHmaFwdCoef[0], in.oldHmaFwdCoef[1], in.oldHmaFwdCoef[2],
                                    in.oldHmaNoReduction != 0, tp);
  return std::isfinite(e) && e > 0 ? e : shifted;
}

double DesignModulus(const StepModuliInputs& in, double e, int season, int layer) {
  if (in.meanValues || !IsReliabilityInRange(in.confidence)) return e;
  const double d = ValueAtReliability(e, in.seasonECOV[season][layer], in.confidence, in.modulusDist[layer]);
  return std::isfinite(d) ? d : e;
}

// The step's modulus and Poisson's ratio of layer j at air temperature ta;
// false when a rule leaves them alone.
bool LayerAtStep(const StepModuliInputs& in, const StepModuliRules& rules, int j, int s, double ta,
                 double& e, double& nu) {
  const int type = in.layerType[j];
  const bool advanced = in.strucLevel >= kAdvanced;
  // zT holds four depths; a recycled layer below them takes the deepest.
  const double tp = PavementTempAtDepth(ta, in.tempDepth[std::min(j, 3)]);
  const bool recycled = type == kCir || type == kSfdr;
  if (recycled && advanced != rules.recycledBelowAdvanced) {
    e = HmaModulusAtTemperature(tp, 50.0);
    // The mix gives no Poisson's ratio here: the season's, where the layers
    // without a model take their season's values, else it stays.
    if (rules.otherLayersFromSeason) nu = in.seasonNu[s][j];
    return true;
  }
  if (advanced || (rules.otherLayersFromSeason && type != kHma && type != kOldHma)) {
    e = in.seasonE[s][j];
    nu = in.seasonNu[s][j];
    return true;
  }
  if (type != kHma && type != kOldHma) return false;
  // One asphalt layer in lifts: every lift takes the mix of the last lift.
  const int record = in.lastAsphaltLayer > 0 ? std::min(j, 3) : std::clamp(in.layer0Lifts, 0, 3);
  MixModulusAndPoisson(tp, in.mix[record], in.mixCoef, e, nu);
  if (type == kOldHma) e = OldAsphaltModulus(in, tp, e);
  return true;
}

}  // namespace

SeasonWeekWalk WalkSeasonWeeks(const int (&startWeek)[5]) {
  SeasonWeekWalk walk;
  int start[5];
  for (int k = 0; k < 5; ++k) start[k] = ClampWeek(startWeek[k]);
  for (int k = 0; k < 5; ++k) walk.startOffset[k] = (start[k] - start[0] + 52) % 52;
  int s = 0;
  for (int t = 0; t < 52; ++t) {
    const int w = (start[0] + t) % 52;
    while (s < 4 && w == start[s + 1]) ++s;
    walk.week[t] = w;
    walk.season[t] = s;
  }
  return walk;
}

void ComputeStepModuli(const StepModuliInputs& in, const StepModuliRules& rules, StepModuli& out) {
  out.walk = WalkSeasonWeeks(in.seasonStartWeek);
  out.steps = rules.weeklySteps ? 52 : 5;
  double weeklyMean = 0, seasonalMean = 0;
  for (int t = 0; t < 52; ++t) {
    const double ta = in.airTempMean + in.airTempAmplitude * std::sin(out.walk.week[t] * kRadiansPerWeek);
    weeklyMean += ta * kWeekShare;
  }
  for (int s = 0; s < 5; ++s) seasonalMean += in.seasonAirTemp[s] * in.seasonFraction[s];
  out.meanAirTemp = rules.meanAirOfWeeks ? weeklyMean : seasonalMean;

  for (int t = 0; t < out.steps; ++t) {
    const int s = rules.weeklySteps ? out.walk.season[t] : t;
    const double ta = rules.weeklySteps
                          ? in.airTempMean + in.airTempAmplitude * std::sin(out.walk.week[t] * kRadiansPerWeek)
                          : in.seasonAirTemp[s];
    out.season[t] = s;
    for (int j = 0; j < 5; ++j) {
      LayerAtStep(in, rules, j, s, ta, out.e[t][j], out.nu[t][j]);
      out.designE[t][j] = DesignModulus(in, out.e[t][j], s, j);
    }
  }
}

AsphaltEquivalent EquivalentAsphaltAt(double airTemp, int lastIndex, const double (&thickness)[4],
                                      const double (&tempDepth)[4], const double (&mix)[4][13],
                                      const double (&mixCoef)[16]) {
  const int n = std::clamp(lastIndex, 0, 3);
  double h[4] = {}, e[4] = {}, nu[4] = {};
  double governing = 0;
  for (int i = 0; i <= n; ++i) {
    h[i] = thickness[i];
    MixModulusAndPoisson(PavementTempAtDepth(airTemp, tempDepth[i]), mix[i], mixCoef, e[i], nu[i]);
    governing = e[i];
  }
  AsphaltEquivalent r;
  r.analysisTemp = RoundTo(false, airTemp, 1);
  r.equivThickness = RoundTo(false, EquivalentThickness(n, h, e, nu, false), 2);
  r.governingE = RoundTo(true, governing, 4);
  return r;
}
