#include "tools/HmaMixProject.h"

#include <algorithm>

#include "base/Numbers.h"

namespace {

constexpr int kOldHma = 1;  // LayerType of old HMA

bool SingleAsphaltLayer(const LayrixDocData& d) { return d.m_LastAsphaltLayer < 1; }
// Whether the layer is kept as lifts: the first layer of a design with one asphalt layer.
bool InLifts(const LayrixDocData& d, int layer) { return SingleAsphaltLayer(d) && layer == 0; }
int LayerSlot(int layer) { return std::clamp(layer, 0, 2); }  // per-layer arrays of the asphalt layers 0..2

double At(const DoubleArray& a, int i, double otherwise = 0) { return i >= 0 && i < a.GetSize() ? a[i] : otherwise; }

void Put(DoubleArray& a, int i, double value, int size) {
  if (a.GetSize() < size) a.SetSize(size);
  a[i] = value;
}

// The binder tables a layer reads: old HMA keeps a second set of A and VTS.
const double* TableA(const LayrixDocData& d, bool old) { return old ? d.m_AByGrade2 : d.m_AByGrade; }
const double* TableVTS(const LayrixDocData& d, bool old) { return old ? d.m_VTSByGrade2 : d.m_VTSByGrade; }

void LoadLift(const LayrixDocData& d, int record, HmaLift& lift) {
  lift.binderCode = d.m_BinderGrade[record];
  lift.mixType = d.BinderSpec[record];
  lift.sizeIndex = d.NomMaxSize[record];
  std::copy(d.m_MixRecord[record], d.m_MixRecord[record] + kMixValues, lift.mix);
  for (int s = 0; s < 3; ++s) lift.mix[s] = 100 - lift.mix[s];  // the project keeps percent retained
  lift.userA = d.userA[record];
  lift.userVTS = d.userVTS[record];
  lift.userKV = d.userKV[record];
  lift.userBinderName = d.tSpec2[record];
  lift.userMixName = d.tSpec[record];
  lift.tempDepth = d.zT[record];
  // The project marks a depth the designer typed by a depth fraction of 0.
  lift.depthFixed = d.m_TempDepthFraction[record] == 0;
}

void StoreLift(LayrixDocData& d, int record, const HmaLift& lift) {
  d.m_BinderGrade[record] = lift.binderCode;
  d.BinderSpec[record] = lift.mixType;
  d.NomMaxSize[record] = lift.sizeIndex;
  std::copy(lift.mix, lift.mix + kMixValues, d.m_MixRecord[record]);
  for (int s = 0; s < 3; ++s) d.m_MixRecord[record][s] = 100 - lift.mix[s];
  d.userA[record] = lift.userA;
  d.userVTS[record] = lift.userVTS;
  d.userKV[record] = lift.userKV;
  d.tSpec2[record] = lift.userBinderName;
  d.tSpec[record] = lift.userMixName;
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

}  // namespace

int HmaLiftRecord(const LayrixDocData& d, int layer, int lift) {
  if (layer < 0 || layer > 3 || lift < 0 || lift >= kHmaLifts) return -1;
  if (InLifts(d, layer)) return lift;
  return lift == 0 ? layer : -1;
}

HmaLayer HmaLayerFromProject(const LayrixDocData& d, int layer, const std::string& projectTitle) {
  layer = std::clamp(layer, 0, 3);
  HmaLayer h;
  h.layerNumber = layer + 1;
  h.si = d.SIUnits != 0;
  h.research = d.ResearchMode != 0;
  h.overlay = d.Overlay != 0;
  h.oldHma = d.nMat[layer] == kOldHma;
  h.binderWarning = d.BinderWarning;
  h.binderMessage = d.m_ExtraInt7;
  h.lastHmaLayer = d.m_LastHMALayer;
  h.lastAsphaltLayer = d.m_LastAsphaltLayer;
  h.witczakVersion = d.WitczakVersion;
  h.weeklyHma = d.m_WeeklyHMA;
  h.paveOrAirT = d.PaveOrAirT;
  h.fileVersion = d.m_FileVersion;
  h.projectTitle = projectTitle;

  h.speedMph = d.mph;
  h.totalThickness = d.H[layer];
  h.bottomVa = d.Va[LayerSlot(layer)];
  h.binderVolume = d.m_MaterialValue10[LayerSlot(layer)];
  h.liftCount = InLifts(d, layer) ? std::clamp(d.nLifts[0] + 1, 1, kHmaLifts) : 1;
  for (int k = 0; k < kHmaLifts; ++k) {
    const int record = HmaLiftRecord(d, layer, k);
    if (record < 0) continue;
    LoadLift(d, record, h.lifts[k]);
    h.lifts[k].thickness = InLifts(d, layer) ? d.HMALifts[record] : d.H[layer];
  }

  for (int g = 0; g < kBinderGradeCount; ++g) {
    h.gradeA[g] = TableA(d, h.oldHma)[g];
    h.gradeVTS[g] = TableVTS(d, h.oldHma)[g];
    h.gradeKV[g] = At(d.m_GradeKV, g);
  }
  for (int i = 0; i < 16; ++i) h.coef[i] = At(d.m_WitczakCoef, i, d.aValues[i < 14 ? i : i + 8]);
  std::copy(&d.m_MixGradation[LayerSlot(layer)][0][0][0], &d.m_MixGradation[LayerSlot(layer)][0][0][0] + 8 * 6 * 4,
            &h.presets[0][0][0]);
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
  return h;
}

void StoreHmaLayer(LayrixDocData& d, int layer, const HmaLayer& h) {
  layer = std::clamp(layer, 0, 3);
  d.BinderWarning = h.binderWarning;
  d.m_ExtraInt7 = h.binderMessage;
  d.WitczakVersion = h.witczakVersion;
  for (int i = 0; i < 16; ++i) Put(d.m_WitczakCoef, i, h.coef[i], 16);
  for (int i = 0; i < 14; ++i) d.aValues[i] = h.coef[i];
  d.aValues[22] = h.coef[14];
  d.aValues[23] = h.coef[15];
  d.mph = h.speedMph;

  const bool lifts = InLifts(d, layer);
  for (int k = 0; k < kHmaLifts; ++k) {
    const int record = HmaLiftRecord(d, layer, k);
    if (record < 0) continue;
    StoreLift(d, record, h.lifts[k]);
    if (lifts) d.HMALifts[k] = h.lifts[k].thickness;
  }
  if (lifts) d.nLifts[0] = h.liftCount - 1;
  d.H[layer] = h.totalThickness;
  d.LayerMaterialCodes[layer][d.nMat[layer]] = h.lifts[0].binderCode;
  std::copy(&h.presets[0][0][0], &h.presets[0][0][0] + 8 * 6 * 4, &d.m_MixGradation[LayerSlot(layer)][0][0][0]);
  double* a = h.oldHma ? d.m_AByGrade2 : d.m_AByGrade;
  double* vts = h.oldHma ? d.m_VTSByGrade2 : d.m_VTSByGrade;
  for (int g = 0; g < kBinderGradeCount; ++g) {
    a[g] = h.gradeA[g];
    vts[g] = h.gradeVTS[g];
    Put(d.m_GradeKV, g, h.gradeKV[g], kBinderGradeCount);
  }
  if (layer < 3) {
    d.Va[layer] = h.bottomVa;
    d.m_MaterialValue10[layer] = h.binderVolume;
  }
  if (h.liftCount > 1) {
    for (int s = 0; s < 5; ++s) Put(d.m_ExtraValueList2, s, h.seasonEquiv[s], 5);
    for (int w = 0; w < 52; ++w) Put(d.m_ExtraValueList3, w, h.weekEquiv[w], 52);
  }
  if (lifts) {
    const std::string text =
        h.lifts[0].gradeText + (h.liftCount > 1 ? " - " + IntToText(false, h.liftCount, 1) + " Lifts" : "");
    d.m_LayerText2[layer] = d.m_ExtraText4[layer] = text;
  }
}
