#include "checks/AllowableStress.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/DamageSetUp.h"
#include "engine/FormulasStress.h"
#include "engine/LayeredElastic.h"
#include "engine/OutputWork.h"
#include "inputs/LoadSpectrum.h"
#include "results/OutputViewData.h"

namespace {

constexpr double kQuarterPi = 0.7853981635;
constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kCheckDepth = 6.0;
constexpr double kStep = 0.1;
constexpr int kMaxPasses = 100;
constexpr int kEarlySpring = 2;

// A load case: the wheels' positions, radius and pressure, and the points.
struct LoadCase {
  std::vector<double> loadX, loadY, pointX, pointY;
  double radius = 0, pressure = 0;
};

// ESAL traffic: the single tire and the dual tires. A tire without contact
// area (no pressure or no load) loads nothing and is no case.
void AddEsalCases(const OutputViewData& v, std::vector<LoadCase>& cases) {
  if (v.m_dMohrR[0] > 0 && v.m_dMohrP[0] > 0) {
    LoadCase single;
    single.loadX = single.loadY = single.pointX = single.pointY = {0.0};
    single.radius = v.m_dMohrR[0];
    single.pressure = v.m_dMohrP[0];
    cases.push_back(single);
  }
  if (v.m_dMohrR[1] > 0 && v.m_dMohrP[1] > 0) {
    LoadCase dual;
    dual.loadX = {0.0, v.m_dMohrX[1]};
    dual.loadY = {0.0, 0.0};
    dual.pointX = {0.0, v.m_dMohrX[1] * 0.5};
    dual.pointY = {0.0, 0.0};
    dual.radius = v.m_dMohrR[1];
    dual.pressure = v.m_dMohrP[1];
    cases.push_back(dual);
  }
}

// Load spectra: the heaviest axle of each axle type 0..6 that has one, its
// weight shared by its wheels; single-tire tandems and tridems read the unit
// point tables across for along.
void AddSpectrumCases(const OutputWork& w, const OutputViewData& v, std::vector<LoadCase>& cases) {
  const std::vector<double>& unitX = w.m_PointXTemplate[0];
  const std::vector<double>& unitY = w.m_PointYTemplate[0];
  for (int a = 0; a <= 6; ++a) {
    const int n = w.m_nWheels[a];
    const double p = w.m_dTirePressure[a];
    if (v.m_dMohrWt[a] <= 0 || n <= 0 || p <= 0) continue;
    LoadCase lc;
    lc.pressure = p;
    lc.radius = ContactRadius(v.m_dMohrWt[a] / (2.0 * n), p);
    const bool swap = a == 5 || a == 6;
    for (int i = 0; i < n; ++i) {
      const size_t k = static_cast<size_t>(w.m_nWheelStride[a] * i);
      lc.loadX.push_back((k < w.m_WheelX.size() ? w.m_WheelX[k] : 0.0) * w.m_dAxleScaleX[a]);
      lc.loadY.push_back((k < w.m_WheelY.size() ? w.m_WheelY[k] : 0.0) * w.m_dAxleScaleY[a]);
      const size_t j = std::min(static_cast<size_t>(i), unitX.empty() ? 0 : unitX.size() - 1);
      const double ux = unitX.empty() ? 0.0 : unitX[j], uy = unitY.empty() ? 0.0 : unitY[j];
      lc.pointX.push_back(w.m_dAxleScaleX[a] * (swap ? uy : ux));
      lc.pointY.push_back(w.m_dAxleScaleY[a] * (swap ? ux : uy));
    }
    cases.push_back(lc);
  }
}

// A time step: its season and, in weekly mode, its calendar week.
struct TimeStep {
  int season = 0;
  int week = -1;
  int period = 0;  // index into the period thickness table
};

// Weekly mode: from the first week of Early Spring to the last week before
// Fall comes round again (steps counted from Fall's first week). Seasonal
// mode: Fall, Winter, Early and Late Spring (the check has never visited
// Summer in seasonal mode), each when used and of some length.
std::vector<TimeStep> TimeSteps(const OutputWork& w) {
  std::vector<TimeStep> steps;
  if (w.m_nSeasonMode == 1) {
    const int fall = w.m_nSeasonFirstWeek[0];
    const int first = ((w.m_nSeasonFirstWeek[kEarlySpring] - fall) % 52 + 52) % 52;
    for (int k = first; k < OutputWork::kWeeks; ++k) {
      TimeStep t;
      t.week = (fall + k) % 52;
      t.season = std::clamp(w.m_nWeekSeason[t.week], 0, 4);
      t.period = k;
      steps.push_back(t);
    }
    return steps;
  }
  for (int s = 0; s < 4; ++s) {
    if (!w.m_bSeasonUsed[s] || !(w.m_dSeasonYears[s] > 0)) continue;
    TimeStep t;
    t.season = s;
    t.period = s;
    steps.push_back(t);
  }
  return steps;
}

void SetLoadCase(OutputWork& w, const LoadCase& lc) {
  w.m_nEngLoads = static_cast<int>(lc.loadX.size());
  w.m_engLoadX = lc.loadX;
  w.m_engLoadY = lc.loadY;
  w.m_engPressure.assign(lc.loadX.size(), lc.pressure);
  w.m_engRadius.assign(lc.loadX.size(), lc.radius);
  w.m_nEngPoints = static_cast<int>(lc.pointX.size());
  w.m_engPointX = lc.pointX;
  w.m_engPointY = lc.pointY;
}

double Result(const OutputWork& w, ElasticResultBlock b, int point) {
  return w.m_engResults[ElasticResultIndex(b, point)];
}

// The worst point of a pass so far.
struct Worst {
  bool found = false;
  double excess = 0, sigma1 = 0, sigma3 = 0;
  int season = 0;
};

void EvaluatePoints(const OutputWork& w, const double overburden[3], int season, const OutputViewData& v,
                    Worst& worst) {
  using B = ElasticResultBlock;
  double c = 0, phi = 0;
  SeasonStrength(v, season, c, phi);
  for (int i = 0; i < w.m_nEngPoints; ++i) {
    const double sx = std::max(0.0, Result(w, B::SigmaX, i) + overburden[0]);
    const double sy = std::max(0.0, Result(w, B::SigmaY, i) + overburden[1]);
    const double sz = std::max(0.0, Result(w, B::SigmaZ, i) + overburden[2]);
    double s1 = 0, s2 = 0, s3 = 0;
    PrincipalStresses(1, sx, sy, sz, Result(w, B::TauXY, i), Result(w, B::TauXZ, i), Result(w, B::TauYZ, i), s1, s2,
                      s3);
    const double excess = ExcessStress(s1, s3, c, phi);
    // The first point found keeps a tie. Every point counts, so a material
    // far stronger than its loads still names its own critical season.
    if (!worst.found || excess > worst.excess) {
      worst = {true, excess, s1, s3, season};
    }
  }
}

void SetLayer1(OutputWork& w, double mean) {
  w.m_dMeanH[0] = mean;
  for (int s = 0; s < 5; ++s) w.m_dSeasonH[0][s] = mean;
}

}  // namespace

double PassiveFactor(double phi) { return std::tan(phi / 2.0 + kQuarterPi); }

double ExcessStress(double sigma1, double sigma3, double c, double phi) {
  const double t = PassiveFactor(phi);
  return sigma1 - (sigma3 * t * t + 2.0 * c * t);
}

double AllowableStress(double c, double phi, double sigma3) {
  const double t = PassiveFactor(phi);
  return (2.0 * c + t * sigma3) * t;
}

CheckPosition CheckPositionIn(double designThickness) {
  CheckPosition p;
  if (designThickness > kCheckDepth) {
    p.percent = true;
    p.position = static_cast<int>(RoundTo(false, 600.0 / designThickness, 0));
  }
  return p;
}

double ShownCheckDepth(const double meanH[4], int checkLayer) {
  const int l = std::clamp(checkLayer, 1, 3);
  double depth = 0;
  for (int k = 0; k < l; ++k) depth += meanH[k];
  return depth + std::min(meanH[l], kCheckDepth);
}

void SeasonStrength(const OutputViewData& v, int season, double& c, double& phi) {
  const bool spring = season == 2 || season == 3;
  c = v.m_dStrength[spring ? 1 : 0];
  phi = v.m_dStrength[spring ? 3 : 2];
}

bool StrengthMissing(const OutputViewData& v) {
  const bool summerFall = v.m_dStrength[0] == 0 && v.m_dStrength[2] == 0;
  const bool spring = v.m_dStrength[1] == 0 && v.m_dStrength[3] == 0;
  return summerFall || spring;
}

std::string NoStrengthMessage(const std::string& material) {
  return "No cohesion or friction angle is entered for " + material + "; the allowable-stress check was not run.";
}

ElasticStepRun RealElasticStep() {
  return [](OutputWork& w) { RunElasticStep(LayeredElasticEngine::Shared(), w, 1); };
}

AllowableStressResult CheckAllowableStress(OutputWork& w, const OutputViewData& v,
                                           const std::vector<double>& periodLift, const ElasticStepRun& run) {
  AllowableStressResult r;
  const int layer = std::clamp(v.m_nStressLayer, 1, 3);
  const bool lifts = v.m_nLifts[0] > 0;
  r.adjustable = !lifts;
  r.startH = w.m_dMeanH[0];
  const double startDesign = w.m_dDesignH[0];
  const int savedSplit = w.m_bLayerSplit;
  w.m_strRunRefused.clear();
  SetSeasonStructure(w, 0);
  r.depth = ShownCheckDepth(w.m_dMeanH, layer);

  // A material without strength data for some season has no criterion to
  // check that season against: at 0/0 every load fails it.
  const std::vector<TimeStep> steps = StrengthMissing(v) ? std::vector<TimeStep>{} : TimeSteps(w);
  std::vector<LoadCase> cases;
  if (w.m_bLoadSpectrum)
    AddSpectrumCases(w, v, cases);
  else
    AddEsalCases(v, cases);
  double unitWeight[4] = {0, v.m_dUnitWeight[0], v.m_dUnitWeight[1], v.m_dUnitWeight[2]};

  for (int pass = 0; pass < kMaxPasses && !steps.empty() && !cases.empty(); ++pass) {
    const double mean = r.startH + kStep * pass;
    SetLayer1(w, mean);
    ComputeWeeklyModuli(w);
    Worst worst;
    int previous = -1;
    bool split = false;
    for (size_t k = 0; k < steps.size() && r.refusal.empty(); ++k) {
      const TimeStep& step = steps[k];
      if (lifts && step.period < static_cast<int>(periodLift.size())) SetLayer1(w, periodLift[step.period]);
      // Layer 1 in lifts has a thickness of its own in every step: its
      // design and engine thicknesses are set up again with it, not only when
      // the season changes.
      if (k == 0 || step.season != previous || lifts) {
        SetSeasonStructure(w, step.season);
        SetSeasonModuli(w, step.season);
        w.m_bLayerSplit = 0;
        split = step.season == kEarlySpring && w.m_bThawSplit;
        if (split) SplitLayersAtThawDepth(w);
      }
      previous = step.season;
      if (step.week >= 0) SetWeekAsphaltModuli(w, step.week);
      for (const LoadCase& lc : cases) {
        SetLoadCase(w, lc);
        const CheckPosition pos = CheckPositionIn(w.m_dDesignH[layer]);
        double depth = 0, overburden[3] = {};
        OverburdenStresses(w.m_dDesignH, unitWeight, v.m_dK0, layer, pos.position, depth, overburden[0],
                           overburden[1], overburden[2], pos.percent);
        w.m_engPointZ.assign(lc.pointX.size(), depth);
        w.m_engPointLayer.assign(lc.pointX.size(), layer + 1);
        if (split && w.m_bLayerSplit) ShiftPointsBelowThawDepth(w);
        w.m_engOutcome = {};
        run(w);
        if (NoteEngineRefusal(w, step.season, step.week)) {
          r.refusal = w.m_strRunRefused;
          break;
        }
        EvaluatePoints(w, overburden, step.season, v, worst);
      }
    }
    if (!r.refusal.empty()) {
      // A refused check has no result to show.
      AllowableStressResult refused;
      refused.adjustable = r.adjustable;
      refused.startH = r.startH;
      refused.depth = r.depth;
      refused.refusal = std::move(r.refusal);
      r = std::move(refused);
      break;
    }
    r.evaluated = worst.found;
    r.passes = pass + 1;
    r.requiredH = mean;
    if (worst.found) r.criticalSeason = worst.season;
    SeasonStrength(v, r.criticalSeason, r.c, r.phi);
    r.last = {worst.sigma1, worst.sigma3, AllowableStress(r.c, r.phi, worst.sigma3)};
    r.met = r.last.sigma1 < r.last.allowable;
    if (pass == 0) r.first = r.last;
    if (lifts || r.met) break;
  }
  // Layer 1 goes back to where it was: the passes and the lifts' period
  // thicknesses are the check's own.
  SetLayer1(w, r.startH);
  w.m_dDesignH[0] = startDesign;
  w.m_bLayerSplit = savedSplit;
  r.showWindow = r.evaluated && (v.m_CriticalStress1 || r.first.sigma1 >= r.first.allowable);
  return r;
}

AllowableStressTexts AllowableStressWindowTexts(const AllowableStressResult& r, const std::string& material,
                                                bool si, double currentEntry) {
  AllowableStressTexts t;
  auto stress = [si](double psi) { return DoubleToText(true, RoundTo(true, PsiToKPa(si, psi), 4), 4, true, false); };
  auto length = [si](double in) {
    return DoubleToText(false, RoundTo(false, InchToMm(si, in), LengthDecimals(si)), LengthDecimals(si), false, false);
  };
  t.material = material;
  t.cohesion = DoubleToText(false, RoundTo(false, PsiToKPa(si, r.c), 2), 2, true, false);
  t.friction = DoubleToText(false, RoundTo(false, r.phi * kDegreesPerRadian, 1), 1, true, false);
  t.currentH = r.adjustable ? length(r.startH)
                            : DoubleToText(false, currentEntry, LengthDecimals(si), false, false);
  t.requiredH = length(r.requiredH);
  const StressTriple* triples[2] = {&r.first, &r.last};
  std::string* out[2] = {t.first, t.last};
  for (int k = 0; k < 2; ++k) {
    out[k][0] = stress(triples[k]->sigma1);
    out[k][1] = stress(triples[k]->sigma3);
    out[k][2] = stress(triples[k]->allowable);
  }
  t.thicknessLabel = "Layer 1 Thickness (" + LengthUnitLabel(si) + ")";
  t.pressureUnit = PressureUnitLabel(si);
  t.season = "Critical Season:  " + PeriodName(r.criticalSeason);
  t.depth = DoubleToText(false, InchToMm(si, r.depth), LengthDecimals(si), false, false) + " " + LengthUnitLabel(si);
  if (!r.met && r.adjustable)
    t.verdict = "Not met: the layer still fails at " + t.requiredH + " " + LengthUnitLabel(si);
  return t;
}

double AdoptRequiredThickness(const AllowableStressResult& r, bool si, OutputWork& w, OutputViewData& v) {
  const double entry = RoundTo(false, InchToMm(si, r.requiredH), LengthDecimals(si));
  const double inches = MmToInch(si, entry);
  SetLayer1(w, inches);
  v.m_dStressNewH = inches;
  v.m_bStressThicknessAdjusted = 1;
  v.m_dThicknessShown[0] = entry;
  return entry;
}
