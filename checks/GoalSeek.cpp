#include "checks/GoalSeek.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/OutputWork.h"
#include "results/OutputRuns.h"

const char kGoalSeekThinBaseWarning[] =
    "The aggregate base thickness is less than the minimum value for a base layer.  Allowable stress will not be "
    "checked on this layer.  Aggregate base thickness must be at least 3 inches (76 mm) to check for allowable "
    "stress.";

namespace {

constexpr int kHotMix = 0, kAggregateBase = 2;

double First(const std::vector<double>& v) { return v.empty() ? 0.0 : v[0]; }

}  // namespace

GoalSeekResult RunGoalSeek(OutputWork& w, IOutputRuns& runs, const GoalSeekRequest& q) {
  GoalSeekResult r;
  const int L = std::clamp(q.layer, 0, 3);
  const bool hotMix = w.m_nLayerType[L] == kHotMix;
  const double step = hotMix ? 0.1 : 1.0;
  const double floor = L == 0 ? 1.0 : 0.0;
  bool increased = false, warned = false;
  // A cancelled reliability run leaves its cancel records set; a damage run
  // without its progress window, as the seek's are, neither clears them nor
  // hands out its damages while they are set, so the seek would find no
  // damage and change nothing. The seek's runs are whole damage runs whose
  // damages it reads: they start with the records clear.
  w.m_bFatigueRelCancelled = w.m_bRutRelCancelled = 0;
  for (int run = 0; run < kGoalSeekMaxRuns; ++run) {
    if (w.m_bLoadSpectrum)
      runs.CalculateAxleDamage(w);
    else
      runs.CalculateDamage(w);
    r.runs = run + 1;
    if (!w.m_strRunRefused.empty()) {
      // A refused run has no damage to seek with: the seek stops.
      r.refusal = w.m_strRunRefused;
      break;
    }
    if (q.stressCheckOn && !warned && w.m_nLayerType[L] == kAggregateBase && w.m_dDesignH[L] < 3.0) {
      r.thinBaseWarning = warned = true;
    }
    double& h = w.m_dMeanH[L];
    h = RoundTo(false, h, hotMix ? 1 : 0);
    const double fatigue = First(w.m_dFatigueDamageResult), rutting = First(w.m_dRutDamageResult);
    if (!(fatigue > 0) && !(rutting > 0)) {
      r.noDamage = true;
      break;
    }
    if (fatigue >= 1.0) {
      // Fatigue is a matter of the asphalt on top: layer 1 grows (a layer of
      // lifts cannot, and the seek then cannot meet the limit).
      if (q.layer1Lifts > 0) break;
      w.m_dMeanH[0] = RoundTo(false, w.m_dMeanH[0] + 0.1, 1);
      increased = true;
    } else if (rutting >= 1.0) {
      h = RoundTo(false, h + step, hotMix ? 1 : 0);
      increased = true;
    } else if (increased) {
      r.converged = true;
      break;
    } else if (h - step < floor + 1e-9) {
      h = floor;
      increased = true;  // at the floor: the next run ends the seek
    } else {
      h = RoundTo(false, h - step, hotMix ? 1 : 0);
    }
  }
  r.thickness = w.m_dMeanH[L];
  return r;
}

std::string GoalSeekNotConvergedText(const GoalSeekResult& r, bool si) {
  const std::string h = DoubleToText(false, InchToMm(si, r.thickness), LengthDecimals(si), false, false) + " " +
                        LengthUnitLabel(si);
  return "The thickness goal seek did not bring the damage below its limit in " + std::to_string(r.runs) +
         " damage runs. The thickness shown (" + h + ") is the last one tried.";
}
