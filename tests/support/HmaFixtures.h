#pragma once
// HMA layers for the mix tests: the project's defaults with the lifts set to
// the reference mixes of the independent calculation (python, from the
// published equations):
//   lift 0: 2.0 in., PG58-34, "2350" 12.5 mm (passing 100, 62, 50, 5), Pb 5,
//           Va 6, Pba 1, Gb 1.02, Gsb 2.65: Vbeff 9.37;
//   lift 1: 3.0 in., PG58-28, "2360 Coarse" 19.0 mm (95, 72, 47, 5), Pb 4.5,
//           Va 7: Vbeff 8.18;
// speed 60 mph (f 18.8 Hz), the "2004" coefficients.

#include <algorithm>
#include <vector>

#include "app/LayrixDocData.h"
#include "tools/HmaMix.h"
#include "tools/HmaMixProject.h"
#include "tools/MixModulusEdit.h"

inline void SetReferenceMix(HmaMixLift& lift, int code, int mixType, int size, double pb, double va) {
  lift.binderGrade = code;
  lift.binderSpec = mixType;
  lift.nomMaxSize = size;
  lift.mix[kMixPb] = pb;
  lift.mix[kMixVa] = va;
  lift.mix[kMixPba] = 1;
  lift.mix[kMixGb] = 1.02;
  lift.mix[kMixGsb] = 2.65;
}

// A project whose one asphalt layer has two lifts, 2 and 3 in., the second of
// PG58-28 and "2360 Coarse" 19.0 mm.
inline void SetTwoLiftProject(LayrixDocData& d) {
  d.nLifts[0] = 1;
  d.H[0] = 5.0;
  d.HMALifts[0] = 2.0;
  d.HMALifts[1] = 3.0;
  d.m_BinderGrade[1] = 27;
  d.BinderSpec[1] = 1;
  d.NomMaxSize[1] = 2;
}

// One or two lifts (the second only with `twoLifts`), recomputed.
inline HmaLayer ReferenceLayer(bool twoLifts = false) {
  HmaLayer h = HmaLayerFromProject(LayrixDocData{}, 0, "Road");
  h.liftCount = twoLifts ? 2 : 1;
  h.lifts[0].thickness = 2.0;
  SetReferenceMix(h.lifts[0], 28, 0, 3, 5, 6);
  h.lifts[1].thickness = twoLifts ? 3.0 : 0;
  SetReferenceMix(h.lifts[1], 27, 1, 2, 4.5, 7);
  for (HmaMixLift& lift : h.lifts) lift.depthFixed = false;
  std::copy(kMixCoefficients2004, kMixCoefficients2004 + 16, h.coef);
  SetTrafficSpeed(h, 60);
  RecomputeLifts(h);
  return h;
}

// Asphalt layer `layer` of `d` as the HMA mix dialog gives it back after OK
// with nothing typed (binder warnings off), so that confirming the dialog
// again leaves every value as it is.
inline void GiveBackHmaLayer(LayrixDocData& d, int layer) {
  d.BinderWarning = 0;
  HmaLayer h = HmaLayerFromProject(d, layer, "");
  AcceptHmaLayer(h);
  StoreHmaLayer(d, layer, h);
}

// What the HMA mix dialog gives back that a stray key could change: the
// traffic speed, and each lift's thickness, binder and mix record (its load
// frequency follows the speed).
inline std::vector<double> HmaLiftValues(const LayrixDocData& d) {
  std::vector<double> values{d.mph};
  for (int lift = 0; lift < 4; ++lift) {
    values.push_back(d.HMALifts[lift]);
    values.push_back(d.m_BinderGrade[lift]);
    values.insert(values.end(), std::begin(d.m_MixRecord[lift]), std::end(d.m_MixRecord[lift]));
  }
  return values;
}

// What keys typed into the lift or sub-layer editor could change: the lift
// values above, each layer's thickness and each sub-layer's.
inline std::vector<double> SpeedAndThicknesses(const LayrixDocData& d) {
  std::vector<double> values = HmaLiftValues(d);
  values.insert(values.end(), std::begin(d.H), std::end(d.H));
  for (int layer : {1, 2})
    for (int k = 0; k < 4; ++k) values.push_back(d.m_SubLayerThickness(layer, k));
  return values;
}
