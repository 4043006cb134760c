// The transfer-function models: one record per model over the project's
// parallel arrays, the correction factors (calculated with the polymer shift,
// 4 significant digits), the factors the runs take, the editor's rules
// (thin KF1, adding and deleting models, what marks the results stale) and
// the correction-factor dialog's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "engine/OutputWork.h"
#include "models/CorrectionFactors.h"
#include "models/TransferFunctionEditor.h"
#include "models/TransferModels.h"

namespace {

// A new project with two user fatigue models and one user rutting model, the
// second fatigue model structure dependent and the rutting one with the
// polymer shift on.
LayrixDocData ProjectWithUserModels() {
  LayrixDocData d;
  d.TFat.SetSize(2);
  d.TFat[0] = "Mine";
  d.TFat[1] = "Thin mix";
  d.bCalcFatC.SetSize(2);
  d.bCalcFatC[0] = 1;
  d.CFat.SetSize(6);
  d.m_FatCF.SetSize(6);
  d.m_FatK.SetSize(12);
  d.m_OutputValueList1.SetSize(2);
  d.m_ModelTextList1.SetSize(2);
  for (int i = 0; i < 6; ++i) {
    d.CFat[i] = 1.5 + i;
    d.m_FatCF[i] = i % 3 == 2 ? 0 : 4 - i;
  }
  for (int i = 0; i < 12; ++i) d.m_FatK[i] = 0.5 * (i + 1);
  d.m_OutputValueList1[1] = 4.5;
  d.m_ModelTextList1[0] = "28  0.139";
  d.TRut.SetSize(1);
  d.TRut[0] = "Soft soil";
  d.bCalcRutC.SetSize(1);
  d.bCalcRutC[0] = 1;
  d.CRut.SetSize(3);
  d.m_RutKList.SetSize(2);
  d.m_ModelTextList2.SetSize(1);
  for (int i = 0; i < 3; ++i) d.CRut[i] = 0.8 + i;
  d.m_RutKList[0] = 0.03;
  d.m_RutKList[1] = -2.4;
  d.m_ModelTextList2[0] = "28  0.143";
  d.bFPoly.SetSize(7);
  d.bRPoly.SetSize(7);
  d.bRPoly[6] = 1;
  d.m_LiftGradeFactor1.SetSize(21);
  d.m_LiftGradeFactor2.SetSize(21);
  for (int i = 0; i < 3; ++i) {
    d.m_LiftGradeFactor1[15 + i] = 0.05 * (i + 1);
    d.m_LiftGradeFactor2[18 + i] = 0.26;
  }
  return d;
}

TEST(TransferModels, TheRecordsSplitIntoTheProjectsArraysAndBack) {
  const LayrixDocData d = ProjectWithUserModels();
  const TransferModels models = ModelsOfProject(d);
  ASSERT_EQ(models.fatigue.size(), 7u);
  ASSERT_EQ(models.rutting.size(), 7u);
  // Built-in first, then the user's, each with its own values.
  EXPECT_EQ(models.fatigue[3].name, "Asphalt Institute");
  EXPECT_EQ(models.fatigue[3].k[0], 0.07949);
  const FatigueModel& thin = models.fatigue[6];
  EXPECT_EQ(thin.name, "Thin mix");
  EXPECT_EQ(thin.c[2], 6.5);
  EXPECT_EQ(thin.k[5], 6);
  EXPECT_EQ(thin.threshold, 4.5);
  EXPECT_EQ(models.fatigue[5].polyShift[1], 0.1);
  EXPECT_EQ(models.fatigue[5].polyRecords, "28  0.139");
  EXPECT_EQ(models.rutting[6].polymer, 1);
  EXPECT_EQ(models.rutting[6].k[1], -2.4);

  // Stored into a project that held other user models, the arrays are the
  // ones they came from, and read again the records are the same.
  LayrixDocData stored;
  stored.TFat.Add("Old");
  StoreModels(models, stored);
  const LayrixDocData& a = d;
  const LayrixDocData& b = stored;
  EXPECT_EQ(a.TFat, b.TFat);
  EXPECT_EQ(a.bCalcFatC, b.bCalcFatC);
  EXPECT_EQ(a.CFat, b.CFat);
  EXPECT_EQ(a.m_FatCF, b.m_FatCF);
  EXPECT_EQ(a.m_FatK, b.m_FatK);
  EXPECT_EQ(a.m_OutputValueList1, b.m_OutputValueList1);
  EXPECT_EQ(a.m_ModelTextList1, b.m_ModelTextList1);
  EXPECT_EQ(a.TRut, b.TRut);
  EXPECT_EQ(a.bCalcRutC, b.bCalcRutC);
  EXPECT_EQ(a.CRut, b.CRut);
  EXPECT_EQ(a.m_RutKList, b.m_RutKList);
  EXPECT_EQ(a.m_ModelTextList2, b.m_ModelTextList2);
  EXPECT_EQ(a.bFPoly, b.bFPoly);
  EXPECT_EQ(a.bRPoly, b.bRPoly);
  EXPECT_EQ(a.m_LiftGradeFactor1, b.m_LiftGradeFactor1);
  EXPECT_EQ(a.m_LiftGradeFactor2, b.m_LiftGradeFactor2);
  EXPECT_EQ(ModelsOfProject(stored), models);
}

TEST(TransferModels, ArraysShorterThanTheirModelsGiveANewModelsValues) {
  // An older file: the names without the values that came later.
  LayrixDocData d;
  d.TFat.Add("Short");
  d.TRut.Add("Short");
  const TransferModels models = ModelsOfProject(d);
  const FatigueModel& f = models.fatigue[5];
  EXPECT_EQ(f.calculatedC, 0);
  EXPECT_EQ(f.c[0], 1);
  EXPECT_EQ(f.c[2], 1);
  EXPECT_EQ(f.polymer, 0);
  EXPECT_EQ(f.polyShift[0], 0);
  EXPECT_EQ(models.rutting[6].c[1], 1);
}

// ---- The correction factors.

TEST(CorrectionFactors, CalculatedFactorsToFourSignificantDigits) {
  // Expected values: 10^(CF1 (Vb / (Va + Vb) + CF2) + shift) by python3,
  // then rounded; from 0.1 up to 10 the rounding keeps 3 decimals.
  struct Case {
    double va, vb, cf1, cf2, shift, expected;
  } cases[] = {
      {7, 11, 4.84, -0.69, 0, 0.415},         // 0.41512
      {8, 11, 4.84, -0.69, 0.139, 0.399},     // 0.39949: 3 decimals, not 0.3995
      {8, 11, 4.84, -0.69, 0, 0.29},          // 0.29007
      {6, 10, 1, -0.5, 0, 1.334},             // 1.33352
      {2, 14, 4.84, -0.69, 0.352, 17.68},     // 17.6767
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const auto cf = FatigueCorrectionFactor(c.va, c.vb, c.cf1, c.cf2, c.shift);
    ASSERT_TRUE(cf.has_value());
    EXPECT_EQ(*cf, c.expected);
  }
  const std::pair<double, double> rutting[] = {{0, 1}, {0.143, 1.39}, {0.26, 1.82}, {0.352, 2.249}, {0.5, 3.162}};
  for (const auto& [shift, expected] : rutting) EXPECT_EQ(RuttingCorrectionFactor(shift), expected) << shift;

  // No ratio without voids and binder, no number past the range of doubles.
  EXPECT_FALSE(FatigueCorrectionFactor(0, 0, 4.84, -0.69, 0));
  EXPECT_FALSE(FatigueCorrectionFactor(5, 10, 600, 0, 0));  // 10^400
  EXPECT_FALSE(RuttingCorrectionFactor(400));
}

TEST(CorrectionFactors, ComputeFactorsRefusesWhatHasNoFactorAndKeepsTheValues) {
  CorrectionFactorsData data;
  data.va = 8, data.vb = 11, data.cf1 = 4.84, data.cf2 = -0.69, data.fPoly = 0.139, data.rPoly = 0.143;
  std::string reason;
  ASSERT_TRUE(ComputeFactors(data, &reason));
  EXPECT_EQ(data.cFat, 0.399);
  EXPECT_EQ(data.cRut, 1.39);

  struct Case {
    double va, vb, cf1, cf2;
    const char* reason;
  } refused[] = {{0, 0, 4.84, -0.69, kNoVoidsRatioMessage}, {8, 11, 600, 0, kFactorOutOfRangeMessage}};
  for (const Case& c : refused) {
    CorrectionFactorsData d = data;
    d.va = c.va, d.vb = c.vb, d.cf1 = c.cf1, d.cf2 = c.cf2;
    EXPECT_FALSE(ComputeFactors(d, &reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(d.cFat, 0.399) << "the factors shown stay as they were";
    EXPECT_EQ(d.cRut, 1.39);
  }
}

TEST(CorrectionFactors, AirVoidsAreAShareOfTheMix) {
  const std::pair<double, const char*> cases[] = {{-5, "Air voids must be at least 0."},
                                                  {0, ""},
                                                  {100, ""},
                                                  {101, "Air voids must be no greater than 100."}};
  for (const auto& [va, message] : cases) EXPECT_EQ(RefuseAirVoids(va), message) << va;
}

TEST(CorrectionFactors, PolymerShiftOfOneLiftOrOfTheLiftsWeighted) {
  FatigueModel f;
  f.polymer = 1;
  f.polyShift[0] = 0.1394;
  f.polyShift[2] = 0.26;
  RuttingModel r;
  r.polymer = 1;
  r.polyShift[0] = 0.1436;
  LayerMix mix;
  // One lift: the model's own factor of the layer, rutting to 3 decimals.
  EXPECT_EQ(FatiguePolymerShift(f, mix, 0), 0.1394);
  EXPECT_EQ(FatiguePolymerShift(f, mix, 2), 0.26);
  EXPECT_EQ(FatiguePolymerShift(f, mix, -1), 0.1394) << "no HMA layer shown: the first";
  EXPECT_EQ(RuttingPolymerShift(r, mix, 0), 0.144);
  // Two lifts of 2 and 3 in.: the polymer lift (0.139) weighs four times its
  // thickness, (8 0.139 + 3 0) / 11 = 0.10109.
  mix.lastLift = 1;
  mix.liftThickness[0] = 2, mix.liftThickness[1] = 3;
  mix.liftShiftF[0] = 0.139;
  mix.liftShiftR[0] = 0.143, mix.liftShiftR[1] = 0.26;
  EXPECT_EQ(FatiguePolymerShift(f, mix, 0), 0.101);
  EXPECT_EQ(RuttingPolymerShift(r, mix, 0), 0.213);  // (8 0.143 + 12 0.26) / 20 = 0.2132
  // Without the model's polymer flag there is no shift; lifts without
  // thickness give none either.
  f.polymer = 0;
  EXPECT_EQ(FatiguePolymerShift(f, mix, 0), 0);
  mix.liftThickness[0] = mix.liftThickness[1] = 0;
  EXPECT_EQ(RuttingPolymerShift(r, mix, 0), 0);
}

// The first design's mix: one lift of binder 28 (shifts 0.139 and 0.143),
// Va 8 and Vb 11 in the first HMA layer.
LayrixDocData FirstMix() {
  LayrixDocData d;
  d.HMALifts[0] = 5;
  d.m_LastHMALayer = 0;
  d.Va[0] = 8;
  d.m_MaterialValue10[0] = 11;
  return d;
}

TEST(CorrectionFactors, TheRunsTakeTheCalculatedOrTheConstantFactorOfEachModel) {
  LayrixDocData d = FirstMix();
  d.TFat.Add("Constant");
  d.CFat.SetSize(3);
  d.CFat[0] = 2.5;
  d.TRut.Add("Calculated");
  d.bCalcRutC.SetSize(1);
  d.bCalcRutC[0] = 1;
  OutputWork w;
  CopyTransferFunctions(d, w);
  ASSERT_EQ(w.m_FatigueC.size(), 18u);
  ASSERT_EQ(w.m_RutF.size(), 21u);
  // Fatigue: the first model with its polymer shift, the other calculated
  // ones without, constant ones (and the user's) their stored C.
  const double fatigue[6] = {0.399, 0.29, 1, 0.29, 1, 2.5};
  for (int m = 0; m < 6; ++m) EXPECT_EQ(w.m_FatigueC[3 * m], fatigue[m]) << m;
  // Rutting: 10^0.143 for the first model; a calculated user model has no
  // polymer shift of its own.
  const double rutting[7] = {1.39, 1, 1, 1, 1, 1, 1};
  for (int m = 0; m < 7; ++m) EXPECT_EQ(w.m_RutF[3 * m], rutting[m]) << m;

  // Selections past the lists (a model deleted elsewhere) show the last one.
  d.FatSel = 9, d.RutSel = -2;
  CopyTransferFunctions(d, w);
  EXPECT_EQ(w.m_nFatigueModelShown, 5);
  EXPECT_EQ(w.m_nRutModelShown, 0);
}

// ---- The editor.

TEST(TransferFunctionEditor, TheFirstModelsThinKF1FollowsItsThickOneBelowTheThreshold) {
  struct Case {
    double asphalt, thin;
  } cases[] = {
      {5, 0.482},  // 1.2 (5 / 6)^5 = 0.48225
      {6, 1.2},    // at the threshold: thick
      {8, 1.2},
  };
  for (const Case& c : cases) {
    LayrixDocData d = FirstMix();
    d.m_DefFatExtra[0] = 6;
    d.m_CommonDepthBase = c.asphalt;
    const TransferFunctionEditor e(d, {});
    EXPECT_EQ(e.models.fatigue[0].k[1], c.thin) << c.asphalt;
    EXPECT_EQ(e.models.fatigue[0].k[0], 1.2);
  }
}

TEST(TransferFunctionEditor, HeldSelectionsAndShownLayer) {
  LayrixDocData d = FirstMix();
  d.ResearchMode = 1;
  d.FatSel = 12;  // past the list
  d.RutSel = 3;
  d.m_LastHMALayer = -1;  // no HMA layer
  const TransferFunctionEditor e(d, {});
  EXPECT_EQ(e.fatSel, 4);
  EXPECT_EQ(e.rutSel, 3);
  EXPECT_EQ(e.fatLayer, 0);
  EXPECT_EQ(e.cFat, 1) << "Illinois keeps its constant C";

  // Outside research mode the first models are shown.
  d.ResearchMode = 0;
  const TransferFunctionEditor standard(d, {});
  EXPECT_EQ(standard.fatSel, 0);
  EXPECT_EQ(standard.rutSel, 0);
  EXPECT_EQ(standard.cFat, 0.399);
  EXPECT_EQ(standard.cRut, 1.39);
}

TEST(TransferFunctionEditor, AddEditAndDeleteAUserModelThenStoreIt) {
  LayrixDocData d = FirstMix();
  d.ResearchMode = 1;
  TransferFunctionEditor e(d, {});
  e.AddFatigueModel("Mine");
  EXPECT_TRUE(e.modelsChanged);
  ASSERT_EQ(e.models.fatigue.size(), 6u);
  EXPECT_EQ(e.fatSel, 5);
  // A copy of the first model without the polymer shift, with the binder's
  // record.
  const FatigueModel& mine = e.models.fatigue[5];
  EXPECT_EQ(mine.name, "Mine");
  EXPECT_EQ(mine.polymer, 0);
  EXPECT_EQ(mine.k[0], 1.2);
  EXPECT_EQ(e.cFat, 0.29);
  EXPECT_FALSE(mine.polyRecords.empty());
  EXPECT_TRUE(e.Controls().fatigueUserModel);

  const double before = e.kF[0];
  e.kF[0] = 2.4;
  e.FatigueKEdited(0, before);
  EXPECT_EQ(e.models.fatigue[5].k[0], 2.4);
  // A typed C makes the model constant.
  const double cBefore = e.cFat;
  e.cFat = 0.5;
  e.FatigueCEdited(cBefore);
  EXPECT_EQ(e.models.fatigue[5].calculatedC, 0);
  EXPECT_EQ(e.models.fatigue[5].c[0], 0.5);

  LayrixDocData stored = d;
  e.StoreInto(stored);
  EXPECT_EQ(stored.FatSel, 5);
  ASSERT_EQ(stored.TFat.GetSize(), 1);
  EXPECT_EQ(stored.TFat[0], "Mine");
  EXPECT_EQ(stored.m_FatK[0], 2.4);
  EXPECT_EQ(stored.CFat[0], 0.5);
  EXPECT_GE(stored.FatMCRel.GetSize(), 7) << "a reliability slot for every model";

  // Delete shows the model before it; built-in models cannot be deleted.
  TransferFunctionEditor again(stored, {});
  again.DeleteFatigueModel();
  EXPECT_EQ(again.fatSel, 4);
  EXPECT_EQ(again.models.fatigue.size(), 5u);
  again.modelsChanged = false;
  again.DeleteFatigueModel();
  EXPECT_EQ(again.models.fatigue.size(), 5u);
  EXPECT_FALSE(again.modelsChanged);
  again.StoreInto(stored);
  EXPECT_EQ(stored.TFat.GetSize(), 0);
  EXPECT_EQ(stored.FatSel, 4);
}

// Every change that changes a result marks the models changed; showing
// another model or layer does not.
TEST(TransferFunctionEditor, WhatMarksTheResultsStale) {
  LayrixDocData d = FirstMix();
  d.ResearchMode = 1;
  d.TFat.Add("Mine");
  d.bCalcFatC.Add(1);
  d.m_FatCF.SetSize(3);
  d.m_FatCF[0] = 4.84;
  d.m_FatCF[1] = -0.69;
  d.TRut.Add("Mine");
  d.FatSel = 5;
  d.RutSel = 6;
  struct Case {
    const char* name;
    void (*act)(TransferFunctionEditor&);
    bool changed;
  } cases[] = {
      {"delete", [](TransferFunctionEditor& e) { e.DeleteFatigueModel(); }, true},
      {"C mode", [](TransferFunctionEditor& e) { e.fatCMode = 0, e.FatigueCModeChosen(); }, true},
      {"same C mode", [](TransferFunctionEditor& e) { e.FatigueCModeChosen(); }, false},
      {"rutting C mode", [](TransferFunctionEditor& e) { e.rutCMode = 1, e.RuttingCModeChosen(); }, true},
      {"polymer flag", [](TransferFunctionEditor& e) { e.fatPolymer = 1, e.FatiguePolymerChosen(); }, true},
      {"use defaults",
       [](TransferFunctionEditor& e) {
         CorrectionFactorsData c = e.CorrectionFactorsForDialog();
         UseDefaultCorrectionFactors(c);
         e.TakeCorrectionFactors(c);
       },
       true},
      {"another model", [](TransferFunctionEditor& e) { e.SelectFatigue(2); }, false},
      {"another layer", [](TransferFunctionEditor& e) { e.fatLayer = 1, e.FatigueLayerChosen(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransferFunctionEditor e(d, {});
    ASSERT_EQ(e.fatSel, 5);
    c.act(e);
    EXPECT_EQ(e.modelsChanged, c.changed);
  }
}

TEST(CorrectionFactorDialog, UseDefaultsRestoresTheUsersModelsAndMarksAChange) {
  CorrectionFactorsData data;
  data.fatigueModel = 5;  // the user's
  data.ruttingModel = 2;  // built-in
  data.va = 8, data.vb = 11, data.cf1 = 3, data.cf2 = -0.5, data.fPoly = 0, data.rPoly = 0.2;
  data.defaultCF1 = 4.84, data.defaultCF2 = -0.69, data.defaultFPoly = 0.139, data.defaultRPoly = 0.143;
  ASSERT_TRUE(ComputeFactors(data));
  const CorrectionFactorControls controls = CorrectionFactorControlsOf(data);
  EXPECT_TRUE(controls.fatigueEditable);
  EXPECT_FALSE(controls.ruttingEditable);
  EXPECT_TRUE(controls.useDefaults);
  UseDefaultCorrectionFactors(data);
  EXPECT_EQ(data.cf1, 4.84);
  EXPECT_EQ(data.cf2, -0.69);
  EXPECT_EQ(data.fPoly, 0.139);
  EXPECT_EQ(data.rPoly, 0.2) << "a built-in rutting model keeps its shift";
  EXPECT_EQ(data.cFat, 0.399);
  EXPECT_TRUE(data.changed);

  // Defaults that give no factor leave everything as it was.
  CorrectionFactorsData none = data;
  none.va = none.vb = 0;
  none.cf1 = 1;
  none.changed = false;
  UseDefaultCorrectionFactors(none);
  EXPECT_EQ(none.cf1, 1);
  EXPECT_FALSE(none.changed);
}

}  // namespace
