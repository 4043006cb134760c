#pragma once
// Design projects built in code for the output view's tests: each one a
// complete project as its windows would leave it, so that the output view's
// update runs on it as on an opened file.

#include <cmath>
#include <string>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasTemperature.h"
#include "engine/OutputWork.h"

namespace designfixture {

// Seasonal moduli (psi, Fall .. Summer) the structure view would give a
// Class 5 aggregate base and an engineered soil at the Basic level.
inline constexpr double kBaseE[5] = {30000, 45000, 18000, 24000, 30000};
inline constexpr double kSoilE[5] = {8000, 20000, 5000, 6500, 8000};

// Hot-mix asphalt 5 in. over a Class 5 aggregate base 8 in. over engineered
// soil, at the Basic level with mean values; 1,000,000 design ESALs growing
// 2 % a year (simple growth) over 20 years; the designer's climate with two
// seasons, Fall (60 % of the year, air 45 F) and Summer (40 %, air 75 F).
// The asphalt's moduli come from its mix (binder grade 28, the new project's
// mix record) at each season's pavement temperature.
inline LayrixDocData FirstDesign() {
  LayrixDocData d;
  d.StrucMode = 0;
  d.HMALayers = 2;
  const int types[5] = {0, 2, 4, 4, 4};
  for (int j = 0; j < 5; ++j) d.nMat[j] = types[j];
  const double h[4] = {5, 8, 0, 0};
  for (int k = 0; k < 4; ++k) d.H[k] = h[k];
  d.HMALifts[0] = 5;
  d.m_LastHMALayer = 0;
  d.m_LastAsphaltLayer = 0;
  d.m_HasAsphaltLayer = 1;
  d.m_EvalLayer = 2;
  d.m_RutEvaluation = 1;
  d.LayerMaterialCodes[0][0] = 28;  // PG binder grade 28
  d.LayerMaterialCodes[1][2] = 2;   // Class 5
  d.LayerMaterialCodes[2][4] = 7;
  for (int s = 0; s < 5; ++s)
    for (int j = 1; j < 5; ++j) d.m_LevelProps[0][0][s][j] = j == 1 ? kBaseE[s] : kSoilE[s];
  d.Va[0] = 8;
  d.m_MaterialValue10[0] = 11;  // binder volume: VFB = 11 / 19
  d.MeanHE() = 1;
  d.LoadSpectrum = 0;
  d.m_EsalLoadMode = 0;  // the standard 18-kip axle
  d.m_LifetimeESALs = 1000000;
  d.m_EsalGrowthRate = 2;
  d.m_EsalDesignLife = 20;
  d.CompoundGrowth() = 0;
  d.UserClimateData = 1;
  const int seasons[5] = {1, 0, 0, 0, 1};
  const double shares[5] = {0.6, 0, 0, 0, 0.4};
  const double air[5] = {45, 14, 34, 53, 75};
  for (int s = 0; s < 5; ++s) {
    d.bSeason[s] = seasons[s];
    d.userDur[s] = shares[s];
    d.userAirT[s] = air[s];
  }
  return d;
}

// The first design as the structure view leaves it when finished: the
// modulus limits of each layer.
inline LayrixDocData FinishedFirstDesign() {
  LayrixDocData d = FirstDesign();
  const double lo[5] = {100000, 5000, 1000, 1000, 1000}, hi[5] = {5000000, 100000, 50000, 50000, 50000};
  for (int j = 0; j < 5; ++j) {
    d.m_EMin[j] = lo[j];
    d.m_EMax[j] = hi[j];
  }
  return d;
}

// The life of a damage under the first design's traffic: year k carries
// 1 + 0.02 k of the first year's 1,000,000 / 23.8 ESALs (20 years of 2 %
// simple growth), and the life is the first year whose running sum reaches
// 1,000,000 / damage; 51 when no year within 50 does.
inline int FirstDesignLife(double damage) {
  const double x = 1e6 / damage / (1e6 / 23.8);
  double sum = 0;
  for (int year = 0; year <= 50; ++year) {
    sum += 1 + 0.02 * year;
    if (sum >= x) return year;
  }
  return 51;
}

// The first design's damage and life recomputed from the engine's critical
// strains of its run, with the transfer functions written out once more.
struct FirstDesignResult {
  double asphaltE[2] = {};  // the asphalt modulus of Fall and Summer, psi
  double fatigueDamage = 0, rutDamage = 0;
  int fatigueLife = 0, rutLife = 0;  // whole years, 51 beyond 50
};

inline FirstDesignResult RecomputeFirstDesign(const LayrixDocData& doc, const OutputWork& w) {
  FirstDesignResult r;
  // The two seasons in use (Fall and Summer, the designer's shares 0.6 and
  // 0.4, air 45 and 75 F); the engine's critical strains of each: horizontal
  // at the bottom of the asphalt (tension negative), vertical at the top of
  // the soil.
  const int seasons[2] = {0, 4};
  const double share[2] = {0.6, 0.4};
  const double air[2] = {45, 75};

  // The asphalt modulus: the mix modulus at the season's pavement
  // temperature at the asphalt's bottom (5 in.), the new project's mix record
  // with its effective binder volume.
  double mix[13];
  for (int v = 0; v < 13; ++v) mix[v] = doc.m_MixRecord[0][v];
  mix[9] = EffectiveBinderVolumePercent(mix[4], mix[5], mix[6], mix[7], mix[8]);

  // The built-in "Layrix" fatigue model (the document's first set): K1 1.2,
  // K2 -3.291, K3 -0.854 and C = 10^(4.84 (Vb / (Va + Vb) - 0.69) + 0.139)
  // with the asphalt's air voids 8, binder volume 11 and the polymer shift of
  // its binder (grade 28, PG58-34), to 4 significant digits: 0.399. Allowed
  // repetitions in millions: floor(E^K3 eps^K2 K1 C) x 1e-6.
  const double c = 0.399;
  // The built-in "Layrix" rutting model: K1 0.0261, K2 -2.35 and the factor
  // 10^0.143 = 1.39 of the binder's rutting shift:
  // floor(eps^K2 x 1.39 x 0.0261) x 1e-6.
  double fatigueSum = 0, rutSum = 0;
  for (int i = 0; i < 2; ++i) {
    const int s = seasons[i];
    double e = 0, nu = 0;
    MixModulusAndPoisson(PavementTempAtDepth(air[i], 5.0), mix, &doc.m_WitczakCoef[0], e, nu);
    r.asphaltE[i] = e;
    const double tension = -w.m_dSeasonStrain[s][0] * 1e-6;
    const double vertical = w.m_dSeasonStrain[s][2] * 1e-6;
    const double nf = std::floor(std::pow(e, -0.854) * std::pow(tension, -3.291) * 1.2 * c) * 1e-6;
    const double nr = std::floor(std::pow(vertical, -2.35) * 1.39 * 0.0261) * 1e-6;
    fatigueSum += share[i] / nf;
    rutSum += share[i] / nr;
  }
  // Damage: the design ESALs (1,000,000) x 1e-6 x the sum, to 3 significant
  // digits.
  r.fatigueDamage = RoundTo(true, 1e6 * 1e-6 * fatigueSum, 3);
  r.rutDamage = RoundTo(true, 1e6 * 1e-6 * rutSum, 3);

  r.fatigueLife = FirstDesignLife(r.fatigueDamage);
  r.rutLife = FirstDesignLife(r.rutDamage);
  return r;
}

// A life in whole years as the program words it: ">50 years" beyond 50,
// else a blank, the years and " years".
inline std::string LifeShown(int years) {
  return years > 50 ? std::string(">50 years") : " " + std::to_string(years) + " years";
}

}  // namespace designfixture
