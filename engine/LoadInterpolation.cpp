#include "engine/LoadInterpolation.h"

#include <algorithm>

#include "engine/OutputWork.h"

bool InterpolatesItem(const OutputWork& w, int season, int entry) {
  return w.m_bInterpolateLoads && entry >= 0 && entry < kReferenceLoadTypes && season >= 0 && season < 5 &&
         w.SpecEstHas3Loads[season][entry] != 0;
}

int ItemWheelLoad(const OutputWork& w, int item) {
  const int entry = std::clamp(w.m_AxleList[item], 0, OutputWork::kAxleEntries - 1);
  const int wheels = w.m_nWheels[entry];
  if (wheels <= 0) return 0;
  // The item's axle load in kips (1000 lb each); the engine's wheel load of
  // the same item is the level's (l + 1) x 2000 lb over 2 x wheels per side.
  return static_cast<int>(w.m_nAxleLoad[item] * 1000.0 / (2 * wheels));
}

void SetReferenceLoadRadius(OutputWork& w, int entry, int k) {
  w.m_engRadius.assign(w.m_nEngLoads, w.m_SpecEstRadius[entry][k]);
}

namespace {

double Interpolated(double mu1, double mu2, double mu3, const double (&load)[3], int wheelLoad) {
  // Reference loads that coincide give no line: the strain of the second.
  const double slope = load[2] != load[0] ? (mu3 - mu1) / (load[2] - load[0]) : 0.0;
  return ((wheelLoad - load[1]) * slope + mu2) * 1e-6;
}

}  // namespace

void SetInterpolatedStrains(OutputWork& w, int entry, const ReferenceLoadStrains& ref, int wheelLoad) {
  const double(&load)[3] = w.m_SpecEstWheelLoad[entry];
  std::fill(w.m_engCritHorz, w.m_engCritHorz + 4, 0.0);
  std::fill(w.m_engCritVert, w.m_engCritVert + 4, 0.0);
  const int lastLift = std::clamp(w.m_nLastHmaLayer, 0, 3);
  const int lastLayer = std::clamp(w.m_nLastThickLayer, 0, 3);
  for (int L = 0; L <= lastLift; ++L)
    w.m_engCritHorz[L] =
        Interpolated(ref.critH[0][L] * 1e6, ref.critH[1][L] * 1e6, ref.critH[2][L] * 1e6, load, wheelLoad);
  for (int L = lastLift + 1; L <= lastLayer; ++L)
    w.m_engCritVert[L] =
        Interpolated(ref.critV[0][L] * 1e6, ref.critV[1][L] * 1e6, ref.critV[2][L] * 1e6, load, wheelLoad);
}
