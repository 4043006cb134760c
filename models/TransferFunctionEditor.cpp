/*
 * Keeps a working copy of a project's fatigue and rutting models, applies the dialog's edits to it
 * and writes it back in StoreInto. The constructor copies the project, holds the selections to
 * their lists and shows both models. The shown values are copies that ShowFatigue and ShowRutting
 * refill from the selected models, so an edit has to reach its model before the next show or it is
 * lost. The correction-factor and rut-depth dialogs each work on a struct built here, and a Take
 * method brings their values back. The free functions for the rut-depth dialog work on that struct
 * alone, running the engine first and then the model on its strains.
 */
#include "models/TransferFunctionEditor.h"

#include <algorithm>
#include <cmath>

#include "app/LayrixDocData.h"
#include "app/MaterialFormulas.h"
#include "app/NameTables.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/OutputWork.h"

const char kAddModelMessage[] = "To save this model, click on the disk icon after exiting the Damage window.";
const char kAddFatigueModelCaption[] = "Add new fatigue model";
const char kAddRuttingModelCaption[] = "Add new rutting model";
const char kDeleteModelMessage[] = "Are you sure you want to delete the current model?";
const char kDeleteFatigueModelCaption[] = "Delete current fatigue model";
const char kDeleteRuttingModelCaption[] = "Delete current rutting model";

namespace {

constexpr double kEngineOption[3] = {1.0, 1.0, 1.0};
constexpr int kKimDialogSeason = 0;  // the dialog's stack holds the Fall moduli

// The binder record a user model keeps: the binder code and its shift.
std::string BinderRecord(int code, double shift) {
  std::string record;
  // The record starts empty, so it ends up with this one binder. TakeCorrectionFactors updates the
  // same records with the same 2 and 6, so the calls must change together.
  UpsertKeyedValue(code, 2, 6, record, shift);
  return record;
}

// A code outside the table gives 0 instead of reading past the array.
double GradeValue(const double (&table)[doctables::kBinderGrades], int code) {
  return code >= 0 && code < doctables::kBinderGrades ? table[code] : 0.0;
}

bool AnyPolymerLift(const LayerMix& mix) {
  // The last lift is included, and the clamp means that lift 0 is tested even when lastLift is
  // negative.
  for (int i = 0; i <= std::clamp(mix.lastLift, 0, 3); ++i)
    if (IsPolymerBinder(mix.liftBinder[i])) return true;
  return false;
}

}  // namespace

KimSite KimSiteOf(const OutputWork& w) {
  // The values are matched to KimSite by position: temperature, E_AC, H_AC, E_SG, viscosity. All
  // are doubles, so a changed order would still compile.
  return {w.m_dAnalysisTemp, w.m_dGoverningE, w.m_dEquivThickness, w.m_dKimESG, w.m_dKimKV};
}

// ---------------------------------------------------------------- rut-depth dialog

void InitKimDialog(KimDialogData& data) {
  // A short coefficient list is filled up with zeros, and entries beyond the eleventh are not
  // shown.
  for (int i = 0; i < kKimCoefficients; ++i)
    data.k[i] = i < static_cast<int>(data.coefs.size()) ? data.coefs[i] : 0.0;
  // The texts drop the fraction, while eAC and eSG keep their full values for the model.
  data.eacText = IntToText(true, TruncToInt32(data.eAC), 1);
  data.esgText = IntToText(true, TruncToInt32(data.eSG), 1);
}

void RecalculateKim(KimDialogData& data, LayeredElasticEngine& engine) {
  // Cleared before the run, so that a missing or refused stack leaves zeros and no old message. In
  // both cases n stays empty and the text becomes "Out of range".
  data.surfaceDeflection = data.strainBase = data.strainSubgrade = 0;
  data.refusal.clear();
  std::optional<double> n;
  if (data.stack) {
    const auto r = RunKimEngine(*data.stack, data.thickness, kEngineOption, engine);
    if (!r) data.refusal = KimRefusalMessage(kKimDialogSeason, engine);
    if (r) {
      data.surfaceDeflection = r->surfaceDeflection;
      data.strainBase = r->strainBase;
      data.strainSubgrade = r->strainSubgrade;
      KimInputs in;
      in.rutDepth = data.rutDepth;
      // The model runs on the shown values in k, not on coefs, so it receives eleven coefficients
      // whatever the length of coefs.
      in.coefs.assign(std::begin(data.k), std::end(data.k));
      in.hAC = data.thickness;
      in.tAnnual = data.tAnnual;
      in.eAC = data.eAC;
      in.eSG = data.eSG;
      in.kv = data.kv;
      n = KimAllowedRepetitions(in, *r);
    }
  }
  data.allowedText = KimMillionsText(n);
}

void KimCoefficientEdited(KimDialogData& data, int i) {
  if (i < 0 || i >= kKimCoefficients) return;
  // Grown before the comparison below indexes it. A missing coefficient counts as 0, just as
  // InitKimDialog shows it, so leaving it untouched marks no change.
  if (static_cast<int>(data.coefs.size()) < kKimCoefficients) data.coefs.resize(kKimCoefficients, 0.0);
  if (data.k[i] != data.coefs[i]) data.changed = true;
  data.coefs[i] = data.k[i];
}

void KimRutDepthEdited(KimDialogData& data, double before) {
  if (data.rutDepth != before) data.changed = true;
}

void RestoreKimDefaults(KimDialogData& data) {
  data.rutDepth = kKimDefaultRutDepth;
  // Set even when the values already were the defaults. The results are not refreshed here; that
  // takes a call of RecalculateKim.
  data.changed = true;
  for (int i = 0; i < kKimCoefficients; ++i)
    data.k[i] = i < static_cast<int>(data.defaultCoefs.size()) ? data.defaultCoefs[i] : 0.0;
  data.coefs = data.defaultCoefs;
}

// ---------------------------------------------------------------- captions

TransferFunctionCaptions TransferFunctionCaptionsFor(bool si) {
  TransferFunctionCaptions c;
  c.strain = "= Horizontal tensile strain at bottom of HMA";
  c.modulus = "= HMA Dynamic Modulus";
  c.verticalStrain = "= Vertical compressive strain at top of subgrade";
  const char* strainUnit = si ? " (mm/mm)" : " (in/in)";
  c.strain += strainUnit;
  c.verticalStrain += strainUnit;
  // In SI the caption tells that E is the modulus in kPa divided by 6.895.
  c.modulus += si ? "/6.895  (kPa)" : " (psi)";
  return c;
}

// ---------------------------------------------------------------- the editor

TransferFunctionEditor::TransferFunctionEditor(const LayrixDocData& d, const KimSite& site) {
  research = d.ResearchMode != 0;
  si = d.SIUnits != 0;
  fatSel = d.FatSel;
  rutSel = d.RutSel;
  lastAsphaltLayer = d.m_LastAsphaltLayer;
  hmaThickness = d.m_SetupValue3;
  asphaltThickness = d.m_CommonDepthBase;
  // The deepest HMA layer is shown first; a structure without one (-1)
  // shows the first layer.
  fatLayer = rutLayer = std::clamp(d.m_LastHMALayer, 0, 2);
  lengthUnit = LengthUnitLabel(si);
  mix = LayerMixOf(d);
  for (int i = 0; i < 3; ++i) {
    layerSpec[i] = d.tSpec2[i];
    layerBinder[i] = d.m_BinderGrade[i];
  }
  models = ModelsOfProject(d);
  for (int g = 0; g < doctables::kBinderGrades; ++g) {
    fPolyByGrade[g] = d.m_GradeFactor1[g];
    rPolyByGrade[g] = d.m_GradeFactor2[g];
  }
  kimCoefs.assign(d.m_ModulusCoef.begin(), d.m_ModulusCoef.end());
  kimDefaultCoefs.assign(d.m_ModulusCoefDefault.begin(), d.m_ModulusCoefDefault.end());
  kimRutDepth = d.m_ExtraValue4;
  kimSite = site;
  // The rut-depth dialog's structure: thicknesses, first-season (Fall) moduli
  // and Poisson's ratios at the structure's design level.
  const int level = std::clamp(d.StrucMode, 0, 2);
  for (int l = 0; l < 5; ++l) {
    // The second index picks the modulus (0) or Poisson's ratio (1), and the third is the season,
    // which must agree with kKimDialogSeason for a refusal to name the right one.
    structureE[l] = d.m_LevelProps[level][0][0][l];
    structureNu[l] = d.m_LevelProps[level][1][0][l];
  }
  std::copy(d.H, d.H + 4, structureH);
  deepestAsphaltLayer = d.m_LastHMALayer;
  subgradeLayer = d.m_EvalLayer;

  captions = TransferFunctionCaptionsFor(si);
  // Outside research mode the project's own selections are dropped, and StoreInto then writes the
  // 0 back.
  if (!research) fatSel = rutSel = 0;
  // The selections must be held to their lists before the lines below, and later Fatigue() and
  // Rutting(), index the models with them.
  fatSel = HeldModelIndex(fatSel, static_cast<int>(models.fatigue.size()));
  rutSel = HeldModelIndex(rutSel, static_cast<int>(models.rutting.size()));
  fatPolymer = models.fatigue[fatSel].polymer;
  rutPolymer = models.rutting[rutSel].polymer;
  // These come last because they read the units, the mix, the asphalt thickness, the layers and
  // the models set above.
  ShowFatigue();
  ShowRutting();
}

void TransferFunctionEditor::StoreInto(LayrixDocData& d) const {
  // Of the mix only the air voids go back to the project; TakeCorrectionFactors may have replaced
  // them.
  for (int k = 0; k < 3; ++k) d.Va[k] = mix.va[k];
  d.FatSel = fatSel;
  d.RutSel = rutSel;
  StoreModels(models, d);
  const int nf = static_cast<int>(models.fatigue.size()) + 1, nr = static_cast<int>(models.rutting.size()) + 1;
  while (d.FatMCRel.GetSize() < nf) d.FatMCRel.Add(0.0);
  while (d.RutMCRel.GetSize() < nr) d.RutMCRel.Add(0.0);
  // This array takes exactly the length of kimCoefs, unlike the reliability arrays above, which
  // only grow.
  d.m_ModulusCoef.SetSize(static_cast<int>(kimCoefs.size()));
  for (int i = 0; i < static_cast<int>(kimCoefs.size()); ++i) d.m_ModulusCoef[i] = kimCoefs[i];
  d.m_ExtraValue4 = kimRutDepth;
}

void TransferFunctionEditor::CalculateFatigueC() {
  FatigueModel& f = Fatigue();
  // The shift comes first because the calculation of C takes it. The :: in the next call reaches
  // the free function, which the member of the same name would otherwise hide.
  fatPolyShift = FatiguePolymerShift(f, mix, fatLayer);
  ::CalculateFatigueC(f, mix, fatPolyShift);
  cFat = f.c[fatLayer];
}

void TransferFunctionEditor::CalculateRuttingC() {
  RuttingModel& r = Rutting();
  rutPolyShift = RuttingPolymerShift(r, mix, rutLayer);
  ::CalculateRuttingC(r, rutPolyShift);
  cRut = r.c[rutLayer];
}

// Refills the shown fatigue values from the selected model, so it follows each change of
// selection, C mode or polymer flag. With C mode 1 it recalculates C and stores it in the model;
// otherwise it shows the constant the model holds.
void TransferFunctionEditor::ShowFatigue() {
  FatigueModel& f = Fatigue();
  fatPolymer = f.polymer;
  structureDependent = f.threshold > 0;
  // The models keep their thresholds in inches. The dialog shows a rounded
  // copy in the display unit and never edits it, so OK stores the model's
  // threshold unchanged rather than converting the shown millimetres back:
  // in SI a 4 in. threshold would come back as 102 / 25.4 = 4.0157 in. and
  // drift again on every OK.
  if (structureDependent) threshold = RoundTo(false, InchToMm(si, f.threshold), LengthDecimals(si));
  fatModelName = f.name;
  fatCMode = f.calculatedC;
  if (fatCMode == 1)
    CalculateFatigueC();
  else
    cFat = f.c[fatLayer];
  // The first model's thin-HMA KF1 follows its thick one below the model's
  // threshold of the asphalt thickness.
  FatigueModel& first = models.fatigue[0];
  // Starts from the thick value, so that k[1] equals k[0] at or above the threshold. It is done
  // whichever model is shown, and before kF is read below.
  first.k[1] = first.k[0];
  // With a threshold of 4 in. and 3 in. of asphalt the factor is 0.75^5 = 0.2373, and the product
  // is rounded to 4 significant digits. A threshold of 0 cannot pass this test unless the
  // thickness is negative, so there is no division by 0.
  if (asphaltThickness < first.threshold)
    first.k[1] = RoundTo(true, first.k[0] * std::pow(asphaltThickness / first.threshold, 5), 4);
  // The coefficients lie in pairs, thick before thin: thickThin = 1 reads k[1], k[3] and k[5].
  for (int i = 0; i < 3; ++i) kF[i] = f.k[2 * i + thickThin];
  if (fatCMode != 1) fatPolymer = 0;
}

void TransferFunctionEditor::ShowRutting() {
  RuttingModel& r = Rutting();
  rutPolymer = r.polymer;
  rutCMode = r.calculatedC;
  if (rutCMode == 1)
    CalculateRuttingC();
  else
    cRut = r.c[rutLayer];
  rutModelName = r.name;
  kR[0] = r.k[0];
  kR[1] = r.k[1];
  // Here the model's own flag is cleared as well, so a later switch back to a calculated C starts
  // with the polymer flag off.
  if (rutCMode != 1) rutPolymer = r.polymer = 0;
}

TransferFunctionControls TransferFunctionEditor::Controls() const {
  TransferFunctionControls c;
  c.fatigueUserModel = IsUserFatigueModel(fatSel);
  c.ruttingUserModel = IsUserRuttingModel(rutSel);
  // The polymer choice is offered only when C is calculated and some lift has a polymer binder;
  // with a constant C the flag has nothing to act on.
  const bool polymerLift = AnyPolymerLift(mix);
  c.fatiguePolymerShown = fatCMode == 1 && polymerLift;
  c.fatigueViewC = fatCMode == 1;
  c.ruttingPolymerShown = rutCMode == 1 && polymerLift;
  c.ruttingViewC = rutCMode == 1;
  // The layer index is 0-based: 0 leaves nothing to choose, 1 offers two layers and 2 offers the
  // third as well.
  c.layerGroups = lastAsphaltLayer > 0;
  c.thirdLayer = lastAsphaltLayer == 2;
  c.modelLists = research;
  return c;
}

void TransferFunctionEditor::FatigueCEdited(double before) {
  if (cFat == before || !IsUserFatigueModel(fatSel)) return;
  // A typed C makes the model's C constant.
  modelsChanged = true;
  fatCMode = 0;
  // Without this the next ShowFatigue would calculate C again and overwrite the typed one. Only
  // the shown layer takes the new value; the other layers keep the C they held.
  Fatigue().calculatedC = 0;
  Fatigue().c[fatLayer] = cFat;
  fatPolymer = 0;
}

void TransferFunctionEditor::RuttingCEdited(double before) {
  if (cRut == before || !IsUserRuttingModel(rutSel)) return;
  modelsChanged = true;
  rutCMode = 0;
  Rutting().calculatedC = 0;
  Rutting().c[rutLayer] = cRut;
  rutPolymer = Rutting().polymer = 0;
}

void TransferFunctionEditor::FatigueKEdited(int i, double before) {
  if (kF[i] == before) return;
  modelsChanged = true;
  // This is the slot ShowFatigue reads: KF2 (i = 1) with thickThin 1 goes to k[3]. The index i
  // must be 0 to 2.
  Fatigue().k[2 * i + thickThin] = kF[i];
}

void TransferFunctionEditor::RuttingKEdited(int i, double before) {
  if (kR[i] == before) return;
  modelsChanged = true;
  Rutting().k[i] = kR[i];
}

void TransferFunctionEditor::SelectFatigue(int m) {
  fatSel = HeldModelIndex(m, static_cast<int>(models.fatigue.size()));
  ShowFatigue();
}

void TransferFunctionEditor::SelectRutting(int r) {
  rutSel = HeldModelIndex(r, static_cast<int>(models.rutting.size()));
  ShowRutting();
}

void TransferFunctionEditor::FatigueCModeChosen() {
  // fatCMode already holds the new radio choice here. For a built-in model the test fails, and
  // ShowFatigue puts the model's own mode back.
  if (IsUserFatigueModel(fatSel) && Fatigue().calculatedC != fatCMode) {
    Fatigue().calculatedC = fatCMode;
    modelsChanged = true;
  }
  ShowFatigue();
}

void TransferFunctionEditor::RuttingCModeChosen() {
  if (IsUserRuttingModel(rutSel) && Rutting().calculatedC != rutCMode) {
    Rutting().calculatedC = rutCMode;
    modelsChanged = true;
  }
  ShowRutting();
}

void TransferFunctionEditor::FatigueLayerChosen() {
  // Clamped before use, because the layer also indexes three-entry arrays such as layerBinder.
  fatLayer = std::clamp(fatLayer, 0, 2);
  cFat = Fatigue().c[fatLayer];
}

void TransferFunctionEditor::RuttingLayerChosen() {
  rutLayer = std::clamp(rutLayer, 0, 2);
  cRut = Rutting().c[rutLayer];
}

void TransferFunctionEditor::FatiguePolymerChosen() {
  // Stored before the show, which reads the flag back from the model and would otherwise undo the
  // choice.
  Fatigue().polymer = fatPolymer;
  modelsChanged = true;
  ShowFatigue();
}

void TransferFunctionEditor::RuttingPolymerChosen() {
  Rutting().polymer = rutPolymer;
  modelsChanged = true;
  ShowRutting();
}

void TransferFunctionEditor::AddFatigueModel(const std::string& name) {
  modelsChanged = true;
  // A copy by value, since push_back may reallocate the list and leave a reference into it
  // dangling.
  FatigueModel copy = Fatigue();
  copy.name = name;
  copy.polymer = 0;
  const int code = layerBinder[fatLayer];
  // The copied binder records are replaced by a single one: the default shift of the shown layer's
  // binder, or 0 for a code outside the table.
  copy.polyRecords = BinderRecord(code, GradeValue(fPolyByGrade, code));
  models.fatigue.push_back(copy);
  fatSel = static_cast<int>(models.fatigue.size()) - 1;
  ShowFatigue();
}

void TransferFunctionEditor::AddRuttingModel(const std::string& name) {
  modelsChanged = true;
  RuttingModel copy = Rutting();
  copy.name = name;
  copy.polymer = 0;
  const int code = layerBinder[rutLayer];
  copy.polyRecords = BinderRecord(code, GradeValue(rPolyByGrade, code));
  models.rutting.push_back(copy);
  // The new model is last in the list, so this index selects it for the show that follows.
  rutSel = static_cast<int>(models.rutting.size()) - 1;
  ShowRutting();
}

void TransferFunctionEditor::DeleteFatigueModel() {
  if (!IsUserFatigueModel(fatSel)) return;
  models.fatigue.erase(models.fatigue.begin() + fatSel);
  // Built-in models come first in the list, so a deleted user model has one before it. Without the
  // step back, deleting the last model would leave the index past the end.
  --fatSel;
  modelsChanged = true;
  ShowFatigue();
}

void TransferFunctionEditor::DeleteRuttingModel() {
  if (!IsUserRuttingModel(rutSel)) return;
  models.rutting.erase(models.rutting.begin() + rutSel);
  --rutSel;
  modelsChanged = true;
  ShowRutting();
}

CorrectionFactorsData TransferFunctionEditor::CorrectionFactorsForDialog() const {
  const FatigueModel& f = models.fatigue[fatSel];
  const RuttingModel& r = models.rutting[rutSel];
  CorrectionFactorsData c;
  c.captureName = title;
  c.layerSpec = layerSpec[fatLayer];
  c.fatigueModel = fatSel;
  c.ruttingModel = rutSel;
  c.cf1 = f.cf[0];
  c.cf2 = f.cf[1];
  // The defaults come from the first model whichever one is selected, while cf1 and cf2 are the
  // selected model's own.
  c.defaultCF1 = models.fatigue[0].cf[0];
  c.defaultCF2 = models.fatigue[0].cf[1];
  c.defaultFPoly = GradeValue(fPolyByGrade, layerBinder[fatLayer]);
  c.defaultRPoly = GradeValue(rPolyByGrade, layerBinder[rutLayer]);
  c.fatigueModelText = "Fatigue Model: " + f.name;
  c.ruttingModelText = "Rutting Model: " + r.name;
  c.va = mix.va[fatLayer];
  c.vb = mix.vb[fatLayer];
  c.layerNumber = fatLayer + 1;
  c.showLayer = lastAsphaltLayer;
  // Built-in models other than the first have no polymer shift.
  c.fPoly = fatSel >= 1 && fatSel < kBuiltInFatigueModels ? 0.0 : fatPolyShift;
  c.rPoly = rutSel >= 1 && rutSel < kBuiltInRuttingModels ? 0.0 : rutPolyShift;
  // What the dialog shows when its factors cannot be computed: the C held.
  c.cFat = cFat;
  c.cRut = cRut;
  // Both calls work on the struct alone, so every field they need has to be filled above.
  ComputeFactors(c);
  BuildCorrectionFactorCaptions(c);
  return c;
}

void TransferFunctionEditor::TakeCorrectionFactors(const CorrectionFactorsData& c) {
  // These references stay valid to the end because nothing below adds or removes a model.
  FatigueModel& f = Fatigue();
  RuttingModel& r = Rutting();
  f.c[fatLayer] = cFat = c.cFat;
  mix.va[fatLayer] = c.va;
  f.cf[0] = c.cf1;
  f.cf[1] = c.cf2;
  // In C mode 1 the shows at the end compute both shifts anew, so these assignments last only
  // where C is constant. A user model also keeps its shift in polyShift.
  fatPolyShift = c.fPoly;
  rutPolyShift = c.rPoly;
  if (IsUserFatigueModel(fatSel)) {
    UpsertKeyedValue(layerBinder[fatLayer], 2, 6, f.polyRecords, mix.liftShiftF[fatLayer]);
    // The shift the user gave is the model's own for this layer, so that the
    // factor shown is the one the model runs with.
    f.polyShift[fatLayer] = c.fPoly;
  }
  if (IsUserRuttingModel(rutSel)) {
    UpsertKeyedValue(layerBinder[rutLayer], 2, 6, r.polyRecords, mix.liftShiftR[rutLayer]);
    r.polyShift[rutLayer] = c.rPoly;
  }
  r.c[rutLayer] = cRut = c.cRut;
  // Only ever set, so that closing this dialog without a change does not erase an earlier edit's
  // mark.
  if (c.changed) modelsChanged = true;
  // Shown again from the values kept, as a run will compute them.
  ShowFatigue();
  ShowRutting();
}

KimDialogData TransferFunctionEditor::KimDialogForDialog() const {
  KimDialogData k;
  k.rutDepth = kimRutDepth;
  k.thickness = kimSite.hAC;
  k.tAnnual = kimSite.tAnnual;
  k.eAC = kimSite.eAC;
  k.eSG = kimSite.eSG;
  k.kv = kimSite.kv;
  k.captureName = title;
  // Seeded with the editor's mark, because TakeKimDialog assigns the flag back instead of merging
  // it.
  k.changed = modelsChanged;
  k.coefs = kimCoefs;
  k.defaultCoefs = kimDefaultCoefs;
  k.stack = BuildKimLayerStack(deepestAsphaltLayer, subgradeLayer, structureE, structureH, structureNu,
                               kimSite.eAC, kimSite.hAC);
  // Called last, as it reads the coefficients and moduli set above. The responses stay 0 and the
  // text of N empty until RecalculateKim runs.
  InitKimDialog(k);
  return k;
}

void TransferFunctionEditor::TakeKimDialog(const KimDialogData& k) {
  kimCoefs = k.coefs;
  kimRutDepth = k.rutDepth;
  // A plain assignment keeps earlier edits marked, since the dialog's flag started from
  // modelsChanged and its functions never reset it.
  modelsChanged = k.changed;
}
