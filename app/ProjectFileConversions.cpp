// The conversions that bring a project file of an older version up to the
// present meaning, and the fix-ups that the reader applies to every file.
// The item description (ProjectFileItems.h) calls them between the groups of
// items, in load mode only.

#include <cstring>
#include <utility>

#include "app/ProjectFileItems.h"

namespace projectfile {

// Constructor values of the arrays that code addresses at fixed positions.
const LayrixDocData& Defaults() {
  static const LayrixDocData defaults;
  return defaults;
}

// Conversions of older versions (load mode only).

// Files older than 5020 kept the mix values of three mixes in m_MixSaved in an
// older order, the gradations as percent retained, and one binder grade and
// mix specification for every lift.
void ConvertLiftRecordsBefore5020(LayrixDocData& d) {
  const double speed = d.m_MixSaved[0][5];
  for (int r = 0; r < 3; ++r) {
    const double* o = d.m_MixSaved[r];
    const double reordered[9] = {o[6], o[7], o[8], o[9], o[1], o[0], o[2], o[3], o[4]};
    for (int v = 0; v < 9; ++v) d.m_MixSaved[r][v] = d.m_MixRecord[r][v] = reordered[v];
  }
  for (auto& layer : d.m_MixGradation)
    for (auto& type : layer)
      for (auto& size : type)
        for (int sieve = 0; sieve < 3; ++sieve) size[sieve] = 100.0 - size[sieve];
  const int grade = d.LayerMaterialCodes[0][0];
  const bool gradeKnown = grade >= 0 && grade < 60;
  for (int lift = 0; lift < 4; ++lift) {
    d.m_BinderGrade[lift] = grade;
    d.BinderSpec[lift] = d.m_OldLiftSpec[0][0];
    d.NomMaxSize[lift] = d.m_OldLiftSpec[0][1];
    double* mix = d.m_MixRecord[lift];
    if (d.m_LastHMALayer == 0)
      for (int v = 0; v <= 8; ++v) mix[v] = d.m_MixSaved[0][v];
    // The old layout kept the effective binder volume of the first three
    // layers beside the mixes (the per-layer binder volume).
    if (lift < 3) mix[kMixVbeff] = d.m_MaterialValue10[lift];
    mix[kMixFreq] = 0.3125 * speed;
    if (gradeKnown && d.nMat[lift] == 0) {
      mix[kMixA] = d.m_AByGrade[grade];
      mix[kMixVTS] = d.m_VTSByGrade[grade];
    } else if (gradeKnown && d.nMat[lift] == 1) {
      mix[kMixA] = d.m_AByGrade2[grade];
      mix[kMixVTS] = d.m_VTSByGrade2[grade];
    }
  }
}

// Files older than 5037 listed three built-in rutting models; the user models
// that stood where the two newer built-in ones now are move to the end.
void ConvertRuttingListBefore5037(LayrixDocData& d) {
  const int n = d.TRut.GetSize();
  for (int index = 3; index <= 4 && n > index; ++index) {
    const int k = 2 * index;  // the model's K1, K2
    GrowTo(d.m_RutKList, k + 2, DoubleArray{});
    const double k1 = d.m_RutKList[k], k2 = d.m_RutKList[k + 1];
    d.m_RutKList.Add(k1);
    d.m_RutKList.Add(k2);
    const std::string name = d.TRut[index];
    d.TRut.Add(name);
    d.m_RutKList[k] = d.m_DefRutK[k];
    d.m_RutKList[k + 1] = d.m_DefRutK[k + 1];
    d.TRut[index] = d.m_RutModelNames[index];
  }
}

// Files older than 6000 kept one reliability per model without the user
// models' slots, the fatigue C-mode flags in another list and the fatigue
// polymer factors of the three HMA layers in m_ExtraValueList4.
void ConvertModelListsBefore6000(LayrixDocData& d) {
  const int nF = d.TFat.GetSize();
  const int nR = d.TRut.GetSize();
  if (nF > 0) {
    d.FatMCRel.InsertAt(5, 0.0, nF);
    d.FatMCRel.SetSize(nF + 6);
    if (d.FatSel > nF + 5) d.FatSel = 0;
  }
  if (nR > 0) {
    d.RutMCRel.InsertAt(6, 0.0, nR);
    d.RutMCRel.SetSize(nR + 7);
    if (d.RutSel > nR + 6) d.RutSel = 0;
  }
  d.bCalcFatC.Copy(d.m_OutputIntList1);
  for (int i = 0; i < 3 && i < d.m_ExtraValueList4.GetSize(); ++i)
    d.m_LiftGradeFactor1[i] = d.m_ExtraValueList4[i];
  if (d.ResearchMode == 0) {
    GrowTo(d.bRPoly, 1, Defaults().bRPoly);
    GrowTo(d.bFPoly, 1, Defaults().bFPoly);
    d.bRPoly[0] = d.bFPoly[0] = 1;
    d.m_PropertyTab = 0;
    d.AggTest = 2;
    d.SoilTest = 1;
    d.m_ThicknessDisplay = 0;
    d.ShowDamage = 0;
  }
  d.m_OptionInts.Add(0);
}

// Step by step as the versions introduced them; each step only for the
// files older than its version.
void ConvertOptionsAndDeflectionBefore6102(LayrixDocData& d, int version) {
  if (version < 6001) {
    // The default strength pairs are those of a new project.
    std::memcpy(d.m_StrengthPairs, Defaults().m_StrengthPairs, sizeof d.m_StrengthPairs);
    d.m_OptionFlags.Add(0);
    d.m_OptionInts.SetSize(OptionInt::EvalZ + 4);
    const int evalDepths[4] = {100, 25, 25, 25};
    for (int i = 0; i < 4; ++i) d.nEvalZ(i) = evalDepths[i];
  }
  if (version < 6002) {
    d.m_LWDInts.Assign({1, 0, 1, 0});
    d.m_LWDValues.Assign({12, 72, 12, 72, 12, -100, 12, -100, 12, -100, 9, 1.4163});
    d.m_ExtraValueList9.Assign({60, 80, 6, 3.937});
  } else if (version < 6102) {
    d.m_LWDValues.SetSize(40);
    for (int i = 12; i < 20; ++i) d.m_LWDValues[i] = 0;
    d.m_LWDValues[20] = -99;
    const double record[4] = {1, 0, -99, -99};
    for (int i = 21; i < 40; ++i) d.m_LWDValues[i] = record[(i - 21) % 4];
  }
}

void ConvertOptionsBefore6203(LayrixDocData& d, int version) {
  if (version < 6200) {
    d.m_OptionFlags.Add(0);
    d.m_OptionFlags.Add(0);
  }
  if (version < 6202) {
    d.m_OptionFlags.Add(1);
    d.m_OptionValues.Add(0.2);
  }
  if (version < 6203) {
    d.m_OptionFlags.SetSize(OptionFlag::Count);
    for (int i = OptionFlag::ModulusDamping; i < OptionFlag::Count; ++i) d.m_OptionFlags[i] = 0;
    d.m_OptionInts.SetSize(OptionInt::Geogrid + 1);
    d.ModulusNodeOption() = 0;
    d.ModulusMaxCycles() = 100;
    d.CompoundGrowth() = 0;
    d.m_nGeogrid() = -1;
    d.m_OptionValues.SetSize(OptionValue::SubLayerThicknesses);
    d.ModulusDampingRatio() = 0.5;
    d.ModulusAvgErrorLimit() = 1.0;
    d.ModulusMaxErrorLimit() = 5.0;
    for (int i : {OptionValue::Value6, OptionValue::Value8, OptionValue::Value9}) d.m_OptionValues[i] = 0;
  } else {
    GrowTo(d.m_OptionInts, OptionInt::CompoundGrowth + 1, Defaults().m_OptionInts);
    d.m_CompoundGrowthFlag = d.CompoundGrowth();
  }
}

void ExtendOptionsBefore6300(LayrixDocData& d) {
  d.m_OptionInts.SetSize(OptionInt::Count);
  for (int layer = 1; layer <= 2; ++layer)
    for (int k = 0; k < 4; ++k) d.m_SubLayerClass(layer, k) = -1;
  d.m_OptionInts[OptionInt::Int18] = d.m_OptionInts[OptionInt::Int19] = 0;
  d.m_OptionValues.SetSize(OptionValue::Count);
  for (int i = OptionValue::SubLayerThicknesses; i < OptionValue::Count; ++i) d.m_OptionValues[i] = 0;
}

void FixUpEveryFile(LayrixDocData& d, int version) {
  // Undefined codes of the default structure's aggregate and soil slots take
  // their classes.
  for (auto [layer, type] : {std::pair{1, 3}, {2, 2}, {2, 3}})
    if (d.LayerMaterialCodes[layer][type] == 59) d.LayerMaterialCodes[layer][type] = 2;
  for (auto [layer, type] : {std::pair{2, 5}, {3, 4}, {4, 4}})
    if (d.LayerMaterialCodes[layer][type] == 59) d.LayerMaterialCodes[layer][type] = 7;
  GrowTo(d.m_OptionInts, OptionInt::Geogrid + 1, Defaults().m_OptionInts);
  if (d.m_nGeogrid() == 0) d.m_nGeogrid() = -1;
  if (version < 6501)
    for (double& modulus : d.OtherTest)
      if (modulus > 1.0) modulus *= 0.001;  // psi to ksi
  for (int i = 0; i < 14; ++i) d.aValues[i] = d.m_WitczakCoef[i];
  d.aValues[22] = d.m_WitczakCoef[14];
  d.aValues[23] = d.m_WitczakCoef[15];
}

}  // namespace projectfile
