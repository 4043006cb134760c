/*
 * Power laws turn critical strains into allowed repetitions, with coefficients read from flat
 * tables in OutputWork; damage is the weighted repetitions divided by that result.
 */
#include "engine/TransferFunctions.h"

#include <algorithm>
#include <cmath>

#include "engine/OutputWork.h"

namespace {

double AllowedMillions(double repetitions) { return std::floor(repetitions) * 1e-6; }

}  // namespace

double DamageIncrement(double share, double allowed) { return share == 0 ? 0.0 : share / allowed; }

double StepWeight(const OutputWork& w, int season) {
  // The season is clamped to table entries 0-4 and ignored in weekly runs.
  return w.m_nSeasonMode == 0 ? w.m_dSeasonYears[std::clamp(season, 0, 4)] : kWeekWeight;
}

int FatigueVariant(const OutputWork& w, int model) {
  return w.m_dAsphaltH <= w.m_FatigueThreshold[model] ? 1 : 0;
}

double FatigueAllowed(const OutputWork& w, int j, int v, int lift, double modulus, double tension) {
  // Each model has six entries, K1, K2 and K3 in pairs by variant: model 1, variant 1 reads 7, 9
  // and 11.
  const double k1 = w.m_FatigueK[6 * j + v], k2 = w.m_FatigueK[6 * j + v + 2], k3 = w.m_FatigueK[6 * j + v + 4];
  return AllowedMillions(std::pow(modulus, k3) * std::pow(tension, k2) * k1 * w.m_FatigueC[3 * j + lift]);
}

double RutAllowed(const OutputWork& w, int m, double verticalStrain) {
  const double f = w.m_RutF[3 * m + std::clamp(w.m_nRutFactorSel, 0, 2)];
  return AllowedMillions(std::pow(verticalStrain, w.m_RutK[2 * m + 1]) * f * w.m_RutK[2 * m]);
}

// Tension is negative, so a strain beyond the limit is the smaller number.
bool FatigueStrainCounts(double microstrain, double limit, bool loadSpectrum) {
  return loadSpectrum ? microstrain < limit : microstrain <= limit;
}

bool RutStrainCounts(double microstrain, double limit, bool loadSpectrum) {
  return loadSpectrum ? microstrain > limit : microstrain >= limit;
}
