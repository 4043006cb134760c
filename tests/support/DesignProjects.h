#pragma once
// Design projects built in code for the output view's tests: each one a
// complete project as its windows would leave it, so that the output view's
// update runs on it as on an opened file.

#include "app/LayrixDocData.h"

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

}  // namespace designfixture
