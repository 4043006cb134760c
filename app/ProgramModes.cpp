#include "app/ProgramModes.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kOtherMaterial = 58, kNoMaterial = 59;

double GradeKV(const LayrixDocData& d, int code) {
  return code >= 0 && code < d.m_GradeKV.GetSize() ? d.m_GradeKV[code] : 0.0;
}

void SetViscosity(LayrixDocData& d, int k, double a, double vts, double kv) {
  if (k < 0 || k >= 4) return;
  d.m_MixRecord[k][kMixA] = a;
  d.m_MixRecord[k][kMixVTS] = vts;
  d.m_MixRecord[k][kMixKV] = kv;
}

// The viscosity parameters of the asphalt layers (or, without asphalt layers,
// of the HMA lifts) follow their material codes; "Other" and "not chosen" keep
// what the user entered.
void RefreshViscosity(LayrixDocData& d) {
  if (d.m_LastAsphaltLayer > 0) {
    for (int k = 0; k <= d.m_LastHMALayer && k < 5; ++k) {
      const int type = d.nMat[k];
      if (type < 0 || type >= 12) continue;
      const int c = d.LayerMaterialCodes[k][type];
      if (c == kOtherMaterial || c == kNoMaterial || c < 0 || c >= 60) continue;
      if (type == 0) SetViscosity(d, k, d.m_AByGrade[c], d.m_VTSByGrade[c], GradeKV(d, c));
      else SetViscosity(d, k, d.m_AByGrade2[c], d.m_VTSByGrade2[c], GradeKV(d, c));
    }
    return;
  }
  // Each lift is judged by its own binder grade. Testing instead the material
  // code of the layer with the lift's index would mix two kinds of index (lift
  // k of the HMA layer, layer k of the structure): a lift of a chosen grade
  // would keep stale viscosities because the structure layer of its number
  // (a base, a soil) is "Other" or not yet chosen, and a lift whose grade is
  // "Other" would lose the values the designer entered.
  for (int k = 0; k <= d.nLifts[0] && k < 4; ++k) {
    const int g = d.m_BinderGrade[k];
    if (g == kOtherMaterial || g == kNoMaterial || g < 0 || g >= 60) continue;
    SetViscosity(d, k, d.m_AByGrade[g], d.m_VTSByGrade[g], GradeKV(d, g));
  }
}

// Resets shared by standard and TRTABLE mode. True when the CBR message is due.
bool ResetCalibratedSettings(LayrixDocData& d) {
  d.m_nGeogrid() = -1;
  if (d.bFPoly.GetSize() > 0) d.bFPoly[0] = 1;
  if (d.bRPoly.GetSize() > 0) d.bRPoly[0] = 1;
  d.Confidence() = 70;
  d.MeanHE() = 0;
  d.m_EsalUserEntry() = 0;
  d.ThawDepth = 18;
  d.PaveOrAirT = 1;
  d.m_ThawSplit = 1;
  d.WitczakVersion = 1;
  d.m_ExportFileExt[0] = "txt";
  d.m_OutputInt6 = 0;  // batch kind
  d.FatSel = 0;
  d.RutSel = 0;
  d.m_WeeklyHMA = 0;
  // Simple growth in the stored kind as well as in the traffic views' flag:
  // the output reads the stored kind and a reopened file brings it back into
  // the flag, so views, output and file count the same growth.
  d.m_CompoundGrowthFlag = 0;
  d.CompoundGrowth() = 0;
  bool cbrMessage = false;
  if (d.AggTest == 3) {
    d.m_StructureDone = 0;
    cbrMessage = d.StrucMode == 1;
  }
  d.m_PropertyTab = 0;
  d.AggTest = 2;
  d.SoilTest = 1;
  d.m_ThicknessDisplay = 0;
  d.ShowDamage = 0;
  for (int s = 0; s < 5; ++s)
    for (int j = 0; j < 5; ++j) {
      const int type = d.nMat[j];
      const double cov = type >= 0 && type < 12 ? d.m_CovByType[type] : 0.0;
      d.m_LevelProps[0][3][s][j] = cov;
      d.m_LevelProps[1][3][s][j] = cov;
    }
  std::fill(std::begin(d.m_TestCondition), std::end(d.m_TestCondition), 0);
  d.Perpetual = 0;
  d.m_FWDRegularIntervals = 1;
  return cbrMessage;
}

}  // namespace

ProgramMode ModeOf(const LayrixDocData& d) {
  if (d.ResearchMode) return ProgramMode::Research;
  return d.TRTABLE ? ProgramMode::Trtable : ProgramMode::Design;
}

bool ApplyProgramMode(LayrixDocData& d, ProgramMode mode) {
  d.ResearchMode = mode == ProgramMode::Research;
  d.TRTABLE = mode == ProgramMode::Trtable;
  d.m_ClimateDone = d.m_TrafficDone = d.m_StructureDone = 0;
  bool cbrMessage = false;
  switch (mode) {
    case ProgramMode::Research:
      d.m_ExportFileExt[0] = "xls";
      if (d.SpecTrafficType > 5) {
        std::swap(d.SpecTrafficType, d.m_SavedTrafficType);
        if (d.SpecTrafficType >= 6) d.SpecTrafficType = 3;
      }
      break;
    case ProgramMode::Trtable:
      d.LoadSpectrum = 1;
      d.SpecMode = 0;
      if (d.SpecTrafficType < 6) {
        std::swap(d.SpecTrafficType, d.m_SavedTrafficType);
        if (d.SpecTrafficType <= 5) d.SpecTrafficType = 6;
      }
      cbrMessage = ResetCalibratedSettings(d);
      break;
    case ProgramMode::Design:
      d.LoadSpectrum = 0;
      cbrMessage = ResetCalibratedSettings(d);
      break;
  }
  RefreshViscosity(d);
  return cbrMessage;
}
