#pragma once
// The damage transfer-function editor's data and rules, without a window:
// the opener's copies of the project, the model shown in each section with
// its values, the edits, adding and deleting user models, the correction
// factors and the rut-depth model it hands to their dialogs, and the store
// after OK. The dialog (models/ui/TransferFunctionsDialog) binds its controls
// to these members and calls these operations from its handlers.
//
// Every change that changes a result marks the models changed, so that the
// output view recalculates: an edited C or K, an added or deleted model, a
// switch of the C mode or of a polymer flag, and a change the correction-
// factor or rut-depth dialog reports.

#include <string>
#include <vector>

#include "models/CorrectionFactors.h"
#include "models/RutDepthModel.h"
#include "models/TransferModels.h"

struct LayrixDocData;
struct OutputWork;
class LayeredElasticEngine;

// The values of the current design the rut-depth model reads beside the
// structure: the annual temperature (deg F), the asphalt's modulus there
// (psi) and equivalent thickness (in.), the subgrade modulus (psi) and the
// binder's viscosity (cSt). The output view has them from its update.
struct KimSite {
  double tAnnual = 0, eAC = 0, hAC = 0, eSG = 0, kv = 0;
};
KimSite KimSiteOf(const OutputWork& w);

// The rut-depth dialog's data (its members) and rules.
struct KimDialogData {
  double rutDepth = 0;        // RD, edit 1887
  double thickness = 0;       // H_AC
  double tAnnual = 0;
  std::string eacText, esgText;  // whole numbers with thousands commas
  double kv = 0;
  std::string grade;          // the "Grade" static: empty from the transfer functions
  double k[kKimCoefficients] = {};
  double surfaceDeflection = 0, strainBase = 0, strainSubgrade = 0;
  std::string allowedText;    // N in millions, or "Out of range"
  std::string refusal;        // the engine refused the stack: why (the dialog says it)
  bool changed = false;
  double eAC = 0, eSG = 0;
  std::string captureName;
  std::vector<double> coefs, defaultCoefs;
  // The stack handed to the engine; none without an asphalt layer or with
  // the subgrade not below it (the responses then stay 0 and N is out of
  // range).
  std::optional<KimLayerStack> stack;
};
// Runs the engine on the dialog's stack (option values 1) and the model.
void RecalculateKim(KimDialogData& data, LayeredElasticEngine& engine);
// "Restore Defaults": RD 0.5 and the default coefficients; marks changed.
void RestoreKimDefaults(KimDialogData& data);
// The dialog's first display: the coefficients and the modulus texts.
void InitKimDialog(KimDialogData& data);
// After coefficient i (or the rut depth, which held `before`) was read: a
// new value marks the data changed; the coefficient goes into coefs. The
// caller recalculates in every case.
void KimCoefficientEdited(KimDialogData& data, int i);
void KimRutDepthEdited(KimDialogData& data, double before);

// Which controls of the transfer-function dialog are usable.
struct TransferFunctionControls {
  bool fatigueUserModel = false;   // Delete, C and K edits, C-mode radios
  bool fatiguePolymerShown = false;
  bool fatigueViewC = false;
  bool ruttingUserModel = false;
  bool ruttingPolymerShown = false;
  bool ruttingViewC = false;
  bool layerGroups = false;        // the two "Layer" groups with radios 1 and 2
  bool thirdLayer = false;         // radios "3"
  bool modelLists = false;         // the combo boxes (research mode)
};

// Captions of the strain and modulus statics in the project's units.
struct TransferFunctionCaptions {
  std::string strain, modulus, verticalStrain;
};
TransferFunctionCaptions TransferFunctionCaptionsFor(bool si);

class TransferFunctionEditor {
 public:
  // The opener's copies of the project (with the rut-depth values of the
  // current design), then the dialog's first display: outside research mode
  // the first models of both lists; the selections held to their lists.
  TransferFunctionEditor(const LayrixDocData& d, const KimSite& site);

  // After OK: the user models, the selections, the polymer flags and rows,
  // the air voids, the rut-depth coefficients and rut depth; the reliability
  // arrays grow with zeros to the model counts + 1 (they never shrink).
  void StoreInto(LayrixDocData& d) const;

  // ---- The shown values (the dialog's members)
  std::string title;
  bool research = false, si = false;
  int fatSel = 0, rutSel = 0;     // m, r
  int fatLayer = 0, rutLayer = 0; // Lf, Lr: 0..2
  int thickThin = 0;              // v
  double cFat = 0, kF[3] = {}, kR[2] = {}, cRut = 0;
  int fatCMode = 1, rutCMode = 1;
  std::string fatModelName, rutModelName;  // the combo texts
  int structureDependent = 0;
  double threshold = 0;           // display length unit
  std::string lengthUnit = "in.";
  int fatPolymer = 1, rutPolymer = 1;
  TransferFunctionCaptions captions;
  bool modelsChanged = false;

  // ---- The copies
  int lastAsphaltLayer = 0;
  double hmaThickness = 0, asphaltThickness = 0;
  LayerMix mix;
  int layerBinder[3] = {};
  std::string layerSpec[3];
  double fatPolyShift = 0, rutPolyShift = 0;
  TransferModels models;
  double fPolyByGrade[doctables::kBinderGrades] = {}, rPolyByGrade[doctables::kBinderGrades] = {};
  std::vector<double> kimCoefs, kimDefaultCoefs;
  double kimRutDepth = kKimDefaultRutDepth;
  KimSite kimSite;
  double structureE[5] = {}, structureH[4] = {}, structureNu[5] = {};
  int deepestAsphaltLayer = 0, subgradeLayer = 0;

  // ---- The rules
  void ShowFatigue();
  void ShowRutting();
  TransferFunctionControls Controls() const;

  // Handlers, each after the controls were read; `before` is the value the
  // member held before the read.
  void FatigueCEdited(double before);
  void RuttingCEdited(double before);
  void FatigueKEdited(int i, double before);  // i: 0 KF1, 1 KF2, 2 KF3
  void RuttingKEdited(int i, double before);  // i: 0 KR1, 1 KR2
  void SelectFatigue(int m);
  void SelectRutting(int r);
  void FatigueCModeChosen();
  void RuttingCModeChosen();
  void FatigueLayerChosen();
  void RuttingLayerChosen();
  void FatiguePolymerChosen();
  void RuttingPolymerChosen();
  // Adds a copy of the shown model under `name` (taken as typed) and shows it.
  void AddFatigueModel(const std::string& name);
  void AddRuttingModel(const std::string& name);
  // Deletes the shown user model and shows the one before it.
  void DeleteFatigueModel();
  void DeleteRuttingModel();

  // The correction-factor dialog's copies, and what its OK hands back.
  CorrectionFactorsData CorrectionFactorsForDialog() const;
  void TakeCorrectionFactors(const CorrectionFactorsData& data);
  // The rut-depth dialog's copies, and what its OK hands back.
  KimDialogData KimDialogForDialog() const;
  void TakeKimDialog(const KimDialogData& data);

 private:
  void CalculateFatigueC();
  void CalculateRuttingC();
  FatigueModel& Fatigue() { return models.fatigue[fatSel]; }
  RuttingModel& Rutting() { return models.rutting[rutSel]; }
};

// "Add new fatigue model" box: "To save this model, click on the disk icon
// after exiting the Damage window."
extern const char kAddModelMessage[];
extern const char kAddFatigueModelCaption[];
extern const char kAddRuttingModelCaption[];
// "Are you sure you want to delete the current model?"
extern const char kDeleteModelMessage[];
extern const char kDeleteFatigueModelCaption[];
extern const char kDeleteRuttingModelCaption[];
