#pragma once
// The project the damage and Monte Carlo benchmarks run: five layers (two
// asphalt lifts, base, subbase, soil) with Advanced moduli by season, and
// optionally an all-year spectrum of seven axle types over 20 load levels.
// Tests of the reference-load interpolation run it too.

#include <cmath>
#include <string>

#include "app/LayrixDocData.h"
#include "engine/OutputWork.h"
#include "platform/Progress.h"

namespace bench {

class NoProgress : public platform::IProgress {
 public:
  void Open(const std::string&, bool) override {}
  void SetText(platform::ProgressField, const std::string&) override {}
  void SetBar(platform::ProgressBar, int) override {}
  void ShowCycle(bool) override {}
  void Close() override {}
  bool CheckCancel() override { return false; }
};

inline LayrixDocData FiveLayerProject() {
  LayrixDocData d;
  d.StrucMode = 2;
  d.HMALayers = 4;
  d.m_LastHMALayer = 1;
  d.m_EvalLayer = 3;
  d.m_RutEvaluation = 1;
  const int types[5] = {0, 0, 2, 3, 5};
  const double h[4] = {4, 3, 8, 10};
  const double e[5] = {500000, 350000, 40000, 20000, 8000};
  const double nu[5] = {0.35, 0.35, 0.4, 0.4, 0.45};
  for (int l = 0; l < 5; ++l) {
    d.nMat[l] = types[l];
    if (l < 4) d.H[l] = h[l];
    for (int s = 0; s < 5; ++s) {
      const double f = l < 2 ? (s == 1 ? 2.5 : s == 4 ? 0.6 : 1.0) : (s == 2 ? 0.6 : 1.0);
      d.m_LevelProps[2][0][s][l] = e[l] * f;
      d.m_LevelProps[2][1][s][l] = nu[l];
    }
  }
  d.m_MaterialValue10[0] = d.m_MaterialValue10[1] = 11;
  return d;
}

// All-year spectrum of the seven axle types with wheels, levels 1 to 20.
inline void AddSpectrum(LayrixDocData& d) {
  const int wheels[7] = {2, 4, 6, 1, 1, 2, 3};
  d.LoadSpectrum = 1;
  d.m_WeeklyHMA = 1;
  d.m_TrafficIntList1.Add(8);
  d.m_TrafficIntList2.Add(0);
  d.m_TrafficValueList1.Add(0);
  d.m_TrafficValueList2.Add(4);
  d.m_SpectrumIntList1.Add(5);
  for (int t = 0; t < 7; ++t)
    for (int level = 1; level <= 20; ++level) {
      d.m_TrafficIntList1.Add(t);
      d.m_TrafficIntList2.Add(level);
      d.m_TrafficValueList1.Add(1.0 / 140);
      d.m_TrafficValueList2.Add(std::sqrt(2000.0 * level / (2 * wheels[t]) / (100 * 3.141592654)));
      d.m_SpectrumIntList1.Add(5);
    }
  // Twenty loaded levels of every type in every season: each type is
  // present for the reference-load interpolation.
  for (int s = 0; s < 5; ++s)
    for (int t = 0; t < 7; ++t) d.SpecEstHas3Loads[s][t] = 1;
  d.m_TrafficValue1 = 20e6;
  d.m_TrafficValue3 = 800000;
}

// The reliability inputs of the Monte Carlo benchmarks and tests: the cycle
// count, a COV of 10 % on every thickness and modulus limits of 1,000 psi and
// 1e8 psi.
inline void SetReliabilityInputs(OutputWork& w, int cycles) {
  w.m_nMCCycles = cycles;
  for (int k = 0; k < 4; ++k) w.m_dHCOV[k] = 10;
  for (int k = 0; k < 5; ++k) {
    w.m_dEMin[k] = 1000;
    w.m_dEMax[k] = 1e8;
  }
}

// The project of a run at each item's own load (research mode with the
// interpolation off) or at the reference loads.
inline void SetInterpolation(LayrixDocData& d, bool interpolate) {
  d.ResearchMode = 1;
  d.InterpolateStrains = interpolate ? 1 : 0;
}

}  // namespace bench
