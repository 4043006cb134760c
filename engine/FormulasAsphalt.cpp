/*
 * Estimates asphalt stiffness from mix make-up and temperature, and works out binder volumes and
 * grade temperatures. The functions keep no state and can be called in any order. The two binder
 * volumes share one gravity calculation, so they differ just by the absorbed binder.
 */
#include "engine/FormulasAsphalt.h"

#include <cmath>

#include "base/Numbers.h"

void MixModulusAndPoisson(double temperature, const double mix[13], const double c[16],
                          double& modulus, double& poisson) {
  const double rankine = temperature + 459.67;
  // The viscosity line gives log10 of the viscosity, not the viscosity itself, so the outer power
  // undoes just one of two logarithms.
  const double logViscosity = std::pow(10.0, mix[11] + mix[12] * std::log10(rankine));  // cP
  const double va = mix[5];
  const double vbeff = mix[9];
  // A mix with neither binder nor voids has no binder share (0/0 otherwise).
  const double binderShare = vbeff + va != 0.0 ? vbeff / (vbeff + va) : 0.0;
  const double delta = c[0] + c[1] * mix[3] + c[2] * mix[3] * mix[3] + c[3] * mix[2] + c[4] * va +
                       c[5] * binderShare;
  const double alpha =
      c[6] + c[7] * mix[2] + c[8] * mix[1] + c[9] * mix[1] * mix[1] + c[10] * mix[0];
  const double x = c[11] + c[12] * std::log10(mix[10]) + c[13] * (logViscosity - 8.0);
  double e = std::pow(10.0, delta + alpha / (1.0 + std::exp(x)));
  // The cap comes before the Poisson's ratio, which is therefore computed from the capped modulus.
  if (e > 5000000.0) e = 5000000.0;
  modulus = e;
  poisson = 0.15 + 0.35 / (1.0 + std::exp(c[14] + c[15] * e));
}

namespace {

struct MixGravities {
  double pb, gmb;
};

// Absorbed binder raises the effective aggregate gravity; air voids then lower the voidless mix
// gravity to the bulk one. With 5 % binder, 4 % voids, no absorption, gb 1.0 and gsb 2.65, gmb is
// about 2.35 and the binder volume 11.75 %.
MixGravities Gravities(double pbPercent, double va, double pba, double gb, double gsb) {
  const double pb = pbPercent / 100.0;
  const double gse = gb * gsb / (gb - pba * gsb / 100.0);
  const double gmm = 1.0 / ((1.0 - pb) / gse + pb / gb);
  return {pb, gmm * (1.0 - va / 100.0)};
}

}  // namespace

double BinderVolumePercent(double pbPercent, double va, double pba, double gb, double gsb) {
  const MixGravities m = Gravities(pbPercent, va, pba, gb, gsb);
  return RoundTo(false, m.gmb * m.pb / gb * 100.0, 2);
}

double EffectiveBinderVolumePercent(double pbPercent, double va, double pba, double gb,
                                    double gsb) {
  const MixGravities m = Gravities(pbPercent, va, pba, gb, gsb);
  return RoundTo(false, m.gmb * (m.pb - (1.0 - m.pb) * pba / 100.0) / gb * 100.0, 2);
}

// Codes count through rows of seven low grades: 27 gives row 2, column 3, so 58 high and -28 low.
int BinderGradeTemperature(bool high, int binderCode) {
  if (binderCode < 14 || binderCode > 56) return 0;
  if (binderCode == 37 || binderCode == 44 || binderCode == 50 || binderCode == 51) return 0;
  const int row = (binderCode - 10) / 7;
  const int column = (binderCode - 10) % 7;
  return high ? 46 + 6 * row : -(10 + 6 * column);
}

double ApplyModulusTempShift(bool apply, double modulus, double temperature) {
  if (!apply) return modulus;
  // The sloped line meets both constants, so the shift does not jump at 20 or 120 F.
  const double c = temperature <= 20.0   ? -0.8
                   : temperature > 120.0 ? -0.23
                                         : 0.0057 * temperature - 0.914;
  // The shift is written with the logarithm of the modulus; a modulus of 0 or
  // below has none, and the plain product shifts it the same way.
  if (modulus <= 0.0) return modulus * std::pow(10.0, c);
  return std::pow(10.0, std::log10(modulus / 1000.0) + c) * 1000.0;
}

double HmaModulusAtTemperature(double temperature, double reductionPercent) {
  return std::pow(10.0, 3.14 - 0.0104 * temperature) * 1000.0 * (1.0 - reductionPercent / 100.0);
}
