/*
 * Turns lift temperatures into moduli and Poisson's ratios, and those into one equivalent
 * thickness. The period routine builds the lift temperatures of each season and week and sends
 * them through the single-set routine, ending at the first failure.
 */
#include "engine/LiftEquivalentThickness.h"

#include <algorithm>
#include <cmath>

#include "engine/FormulasAsphalt.h"
#include "engine/FormulasStress.h"
#include "engine/FormulasTemperature.h"

bool LiftEquivalentThicknessAt(const AsphaltLiftStack& stack, const double temperature[4], double& result) {
  const int bottom = std::clamp(stack.bottom, 0, 3);
  // Scratch moduli and ratios: the stack itself is never written.
  double e[4] = {}, nu[4] = {};
  // Lifts past bottom are skipped, so an unusable mix there cannot fail the call.
  for (int i = 0; i <= bottom; ++i) {
    MixModulusAndPoisson(temperature[i], stack.mix[i], stack.coef, e[i], nu[i]);
    if (!std::isfinite(e[i]) || !(e[i] > 0) || !std::isfinite(nu[i])) return false;
  }
  const double h = EquivalentThickness(bottom, stack.thickness, e, nu, false);
  if (!std::isfinite(h)) return false;
  result = h;
  return true;
}

bool LiftPeriodEquivalentThickness(const AsphaltLiftStack& stack, const LiftPeriodTemperatures& t,
                                   double season[5], double week[52]) {
  constexpr double kRadiansPerWeek = 0.1208304866923077;  // 2 x 3.141592654 / 52
  // Filled first and copied out only after all 57 evaluations succeed, so a failure in the last
  // week still leaves the caller's arrays untouched.
  double seasons[5] = {}, weeks[52] = {};
  for (int s = 0; s < 5; ++s) {
    double temperature[4] = {};
    for (int i = 0; i < 4; ++i)
      temperature[i] = t.fromAirTemp[i] ? PavementTempAtDepth(t.seasonAirTemp[s], t.depth[i]) : t.seasonLiftTemp[i][s];
    if (!LiftEquivalentThicknessAt(stack, temperature, seasons[s])) return false;
  }
  const int first = std::clamp(t.firstWeek, 0, 51);
  for (int k = 0; k < 52; ++k) {
    // With first = 50, entries 0, 1 and 2 are weeks 50, 51 and 0; the sine takes w, not k, so
    // another start only rotates the series.
    const int w = (first + k) % 52;
    const double air = std::sin(w * kRadiansPerWeek) * t.weeklyAmplitude + t.weeklyMean;
    double temperature[4] = {};
    for (int i = 0; i < 4; ++i) temperature[i] = PavementTempAtDepth(air, t.depth[i]);
    if (!LiftEquivalentThicknessAt(stack, temperature, weeks[k])) return false;
  }
  std::copy(seasons, seasons + 5, season);
  std::copy(weeks, weeks + 52, week);
  return true;
}
