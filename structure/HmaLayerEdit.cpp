/*
 * Copies an asphalt layer out of the project into a plain struct and writes the struct back,
 * leaving the project untouched in between. With no asphalt below layer 0, records 0 to 3 are the
 * lifts of that layer; otherwise a record has the index of its layer. The choice made on opening
 * travels in singleLayer and is used again on the way back, so both directions move the same
 * records.
 */
#include "structure/HmaLayerEdit.h"

#include <algorithm>

#include "base/Numbers.h"
#include "structure/AsphaltModuli.h"
#include "structure/DerivedLayerData.h"
#include "structure/LayerThickness.h"
#include "structure/LayerTypes.h"

namespace {

constexpr int kRetainedSieves = 3;  // gradation values kept as percent retained

// The project's record `record` to a lift and back.
HmaLift LiftOf(const LayrixDocData& d, int record) {
  HmaLift l;
  l.thickness = d.HMALifts[record];
  l.binderGrade = d.m_BinderGrade[record];
  l.binderSpec = d.BinderSpec[record];
  l.nomMaxSize = d.NomMaxSize[record];
  std::copy(std::begin(d.m_MixRecord[record]), std::end(d.m_MixRecord[record]), l.mix);
  // A stored 30 % retained becomes 70 % passing, and the same subtraction in StoreLift gives 30
  // back. The two must stay matched, or each OK would alter the gradation.
  for (int k = 0; k < kRetainedSieves; ++k) l.mix[k] = 100 - l.mix[k];
  l.userA = d.userA[record];
  l.userVTS = d.userVTS[record];
  l.userKV = d.userKV[record];
  l.userBinderName = d.tSpec2[record];
  l.userMixName = d.tSpec[record];
  l.tempDepth = d.zT[record];
  return l;
}

// withThickness is false for a layer among several: its thickness has gone in through
// SetLayerThickness, and its HMALifts entry is left as it was.
void StoreLift(LayrixDocData& d, int record, const HmaLift& l, bool withThickness) {
  if (withThickness) d.HMALifts[record] = l.thickness;
  d.m_BinderGrade[record] = l.binderGrade;
  d.BinderSpec[record] = l.binderSpec;
  d.NomMaxSize[record] = l.nomMaxSize;
  std::copy(std::begin(l.mix), std::end(l.mix), d.m_MixRecord[record]);
  for (int k = 0; k < kRetainedSieves; ++k) d.m_MixRecord[record][k] = 100 - l.mix[k];
  d.userA[record] = l.userA;
  d.userVTS[record] = l.userVTS;
  d.userKV[record] = l.userKV;
  d.tSpec2[record] = l.userBinderName;
  d.tSpec[record] = l.userMixName;
  d.zT[record] = l.tempDepth;
}

}  // namespace

// liftCount is one less than the number of lifts: 0 gives the bare mix name, 2 adds " - 3 Lifts".
std::string LiftsDescription(const std::string& mixName, int liftCount) {
  return liftCount > 0 ? mixName + " - " + IntToText(false, liftCount + 1, 0) + " Lifts" : mixName;
}

HmaLayerEdit OpenHmaLayerEdit(const LayrixDocData& d, int layer, bool roundRequest) {
  HmaLayerEdit e;
  layer = std::clamp(layer, 0, 3);
  e.layer = layer;
  e.roundRequest = roundRequest;
  e.oldHma = d.nMat[layer] == LayerType::OldHma;
  // m_LastAsphaltLayer is -1 without asphalt and 0 with only the top layer; both are edited as a
  // single layer.
  e.singleLayer = d.m_LastAsphaltLayer < 1;
  e.si = d.SIUnits != 0;
  e.research = d.ResearchMode != 0;
  e.overlay = d.Overlay != 0;
  e.binderWarning = d.BinderWarning;
  e.binderMessage = d.m_ExtraInt7;
  e.witczakVersion = d.WitczakVersion;
  e.lastHmaLayer = d.m_LastHMALayer;
  e.weeklyHma = d.m_WeeklyHMA;
  e.paveOrAirT = d.PaveOrAirT;
  e.airTempMean = d.m_SetupValue1;
  e.airTempAmplitude = d.m_AirTempAmplitude;
  e.mph = d.mph;
  e.liftCount = layer < 3 ? std::clamp(d.nLifts[layer], 0, 3) : 0;
  e.thickness = d.H[layer];
  if (e.singleLayer) {
    for (int k = 0; k < 4; ++k) e.lifts[k] = LiftOf(d, k);
  } else {
    e.lifts[0] = LiftOf(d, layer);
    // With several asphalt layers the lift is the whole layer, so H replaces the HMALifts value
    // that LiftOf read.
    e.lifts[0].thickness = d.H[layer];
  }
  MixEquationCoefficients(d, e.mixCoef);
  if (layer < 3) {
    e.airVoids = d.Va[layer];
    e.binderVolume = d.m_MaterialValue10[layer];
  }
  e.materialCode = d.LayerMaterialCodes[layer][d.nMat[layer]];
  return e;
}

void TakeBackHmaLayerEdit(LayrixDocData& d, const HmaLayerEdit& e) {
  const int layer = std::clamp(e.layer, 0, 3);
  d.BinderWarning = e.binderWarning;
  d.m_ExtraInt7 = e.binderMessage;
  d.WitczakVersion = e.witczakVersion;
  d.mph = e.mph;
  if (layer < 3) {
    d.nLifts[layer] = std::clamp(e.liftCount, 0, 3);
    d.Va[layer] = e.airVoids;
    d.m_MaterialValue10[layer] = e.binderVolume;
  }
  SetLayerThickness(d, layer, e.thickness);
  d.LayerMaterialCodes[layer][d.nMat[layer]] = e.lifts[0].binderGrade;
  // Grows the array to 16 entries if it is shorter and keeps a longer size, so the loop below has
  // room for each coefficient.
  d.m_WitczakCoef.SetSize(std::max(d.m_WitczakCoef.GetSize(), 16));
  for (int i = 0; i < 16; ++i) d.m_WitczakCoef[i] = e.mixCoef[i];

  if (e.singleLayer) {
    for (int k = 0; k < 4; ++k) StoreLift(d, k, e.lifts[k], true);
    d.m_LayerText2[layer] = d.m_ExtraText4[layer] = LiftsDescription(e.mixName, e.liftCount);
  } else {
    StoreLift(d, layer, e.lifts[0], false);
    // Stops at the deepest asphalt layer so that base and soil keep their names; a shorter list
    // from the dialog leaves the remaining descriptions as they were.
    const int n = std::min<int>(static_cast<int>(e.layerDescriptions.size()), d.m_LastAsphaltLayer + 1);
    for (int i = 0; i < n && i < 4; ++i) d.m_LayerText2[i] = d.m_ExtraText4[i] = e.layerDescriptions[i];
  }
  d.SelectLiftGradeFactors();
  // Comes after the stores above so that the recomputed moduli follow the edited mix, not the old
  // one.
  UpdateAsphaltSeasonModuli(d, layer);
}
