#include "tools/HmaMixProject.h"

#include <algorithm>

#include "structure/HmaLayerEdit.h"

namespace {

// Per-layer arrays of the asphalt layers 0..2.
int LayerSlot(int layer) { return std::clamp(layer, 0, 2); }

double At(const DoubleArray& a, int i, double otherwise = 0) { return i >= 0 && i < a.GetSize() ? a[i] : otherwise; }

void Put(DoubleArray& a, int i, double value, int size) {
  if (a.GetSize() < size) a.SetSize(size);
  a[i] = value;
}

// The project fills the preset mixes of the first layer's table only; a
// lower asphalt layer would get a gradation of zeros from every preset (and
// lose its own at the first recompute). A preset missing from a layer's table
// is taken from the first layer's.
void TakeMissingPresets(const LayrixDocData& d, HmaLayer& h) {
  for (int type = 0; type < 3; ++type)
    for (int size = 0; size < 6; ++size) {
      double* row = h.presets[type][size];
      if (std::all_of(row, row + 4, [](double v) { return v == 0; }))
        std::copy(d.m_MixGradation[0][type][size], d.m_MixGradation[0][type][size] + 4, row);
    }
}

// What the exchange leaves to the mix dialog: the binder tables (old HMA
// keeps a second set of A and VTS), the gradation table, the climate the
// equivalent thickness is computed in, and its series.
void LoadMixTables(const LayrixDocData& d, int layer, HmaLayer& h) {
  const double* a = h.oldHma ? d.m_AByGrade2 : d.m_AByGrade;
  const double* vts = h.oldHma ? d.m_VTSByGrade2 : d.m_VTSByGrade;
  for (int g = 0; g < kBinderGradeCount; ++g) {
    h.gradeA[g] = a[g];
    h.gradeVTS[g] = vts[g];
    h.gradeKV[g] = At(d.m_GradeKV, g);
  }
  const double* presets = &d.m_MixGradation[LayerSlot(layer)][0][0][0];
  std::copy(presets, presets + 8 * 6 * 4, &h.presets[0][0][0]);
  TakeMissingPresets(d, h);

  const bool user = d.UserClimateData != 0;
  for (int s = 0; s < 5; ++s) {
    h.seasonAirTemp[s] = user ? d.userAirT[s] : At(d.m_LocAirT, s);
    for (int i = 0; i < kHmaLifts; ++i) h.liftTemp[i][s] = d.m_DepthPaveT[(user ? 5 : 0) + i][s];
    h.seasonEquiv[s] = At(d.m_ExtraValueList2, s);
  }
  for (int w = 0; w < 52; ++w) h.weekEquiv[w] = At(d.m_ExtraValueList3, w);
  h.weeklyMean = d.m_SetupValue1;
  h.weeklyAmplitude = d.m_AirTempAmplitude;
  h.firstWeek = user ? d.m_SeasonWeek[0] : (d.m_LocSeasonWeek.GetSize() > 0 ? d.m_LocSeasonWeek[0] : 0);
}

void StoreMixTables(LayrixDocData& d, int layer, const HmaLayer& h) {
  double* a = h.oldHma ? d.m_AByGrade2 : d.m_AByGrade;
  double* vts = h.oldHma ? d.m_VTSByGrade2 : d.m_VTSByGrade;
  for (int g = 0; g < kBinderGradeCount; ++g) {
    a[g] = h.gradeA[g];
    vts[g] = h.gradeVTS[g];
    Put(d.m_GradeKV, g, h.gradeKV[g], kBinderGradeCount);
  }
  std::copy(&h.presets[0][0][0], &h.presets[0][0][0] + 8 * 6 * 4, &d.m_MixGradation[LayerSlot(layer)][0][0][0]);
  // The coefficient set in force is kept twice: the stored one and its copy.
  for (int i = 0; i < 14; ++i) d.aValues[i] = h.coef[i];
  d.aValues[22] = h.coef[14];
  d.aValues[23] = h.coef[15];
  if (h.liftCount > 1) {
    for (int s = 0; s < 5; ++s) Put(d.m_ExtraValueList2, s, h.seasonEquiv[s], 5);
    for (int w = 0; w < 52; ++w) Put(d.m_ExtraValueList3, w, h.weekEquiv[w], 52);
  }
}

}  // namespace

int HmaLiftRecord(const LayrixDocData& d, int layer, int lift) {
  if (layer < 0 || layer > 3 || lift < 0 || lift >= kHmaLifts) return -1;
  if (d.m_LastAsphaltLayer < 1) return layer == 0 ? lift : -1;
  return lift == 0 ? layer : -1;
}

HmaLayer HmaLayerFromProject(const LayrixDocData& d, int layer, const std::string& projectTitle, bool roundRequest) {
  const HmaLayerEdit e = OpenHmaLayerEdit(d, layer, roundRequest);
  HmaLayer h;
  h.layerNumber = e.layer + 1;
  h.roundRequest = e.roundRequest;
  h.si = e.si;
  h.research = e.research;
  h.overlay = e.overlay;
  h.oldHma = e.oldHma;
  h.binderWarning = e.binderWarning;
  h.binderMessage = e.binderMessage;
  h.lastHmaLayer = e.lastHmaLayer;
  h.lastAsphaltLayer = d.m_LastAsphaltLayer;
  h.witczakVersion = e.witczakVersion;
  h.weeklyHma = e.weeklyHma;
  h.paveOrAirT = e.paveOrAirT;
  h.fileVersion = d.m_FileVersion;
  h.projectTitle = projectTitle;
  h.speedMph = e.mph;
  h.totalThickness = e.thickness;
  h.bottomVa = e.airVoids;
  h.binderVolume = e.binderVolume;
  h.structuralNumber = d.m_LayerSN[e.layer];
  std::copy(e.mixCoef, e.mixCoef + 16, h.coef);
  // Only the one asphalt layer of a design is edited as lifts.
  const bool lifts = e.singleLayer && e.layer == 0;
  h.liftCount = lifts ? e.liftCount + 1 : 1;
  for (int k = 0; k < kHmaLifts; ++k) {
    const int record = HmaLiftRecord(d, e.layer, k);
    if (record < 0) continue;
    static_cast<HmaLift&>(h.lifts[k]) = e.lifts[k];
    h.lifts[k].depthFixed = d.m_UserTempDepth[record] != 0;
  }
  LoadMixTables(d, e.layer, h);
  return h;
}

void StoreHmaLayer(LayrixDocData& d, int layer, const HmaLayer& h) {
  HmaLayerEdit e = OpenHmaLayerEdit(d, layer, false);
  e.binderWarning = h.binderWarning;
  e.binderMessage = h.binderMessage;
  e.witczakVersion = h.witczakVersion;
  e.mph = h.speedMph;
  e.liftCount = e.singleLayer && e.layer == 0 ? h.liftCount - 1 : e.liftCount;
  e.thickness = h.totalThickness;
  e.airVoids = h.bottomVa;
  e.binderVolume = h.binderVolume;
  std::copy(h.coef, h.coef + 16, e.mixCoef);
  for (int k = 0; k < kHmaLifts; ++k)
    if (HmaLiftRecord(d, e.layer, k) >= 0) e.lifts[k] = h.lifts[k];
  e.mixName = h.lifts[0].gradeText;
  StoreMixTables(d, e.layer, h);
  d.m_LayerSN[e.layer] = h.structuralNumber;
  d.m_MaterialInt1[e.layer] = 1;  // the layer's mix was confirmed
  TakeBackHmaLayerEdit(d, e);
}
