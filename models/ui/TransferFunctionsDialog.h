#pragma once
// The damage transfer functions (the output view's "Transfer Functions"):
// the fatigue and rutting model shown with their coefficients, correction
// factor and equations; in research mode the choice of another model; adding,
// deleting and editing the user's models, a constant or calculated C, the
// polymer shift; the correction-factor and rut-depth dialogs. It works on the
// editor's copies; OK stores them in the project as one change.

#include <memory>

#include "models/TransferFunctionEditor.h"
#include "models/ui/EquationDialog.h"

class CTransferFunctionsDialog : public EquationDialog {
  Q_OBJECT
 public:
  CTransferFunctionsDialog(CLayrixDoc* project, const KimSite& site);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  TransferFunctionEditor& Editor() { return editor_; }

 private:
  void FillModelLists();
  void UpdateControls();
  void Write();

  template <class Edit>
  void AfterRead(Edit edit);
  void OnFatigueCEdited();
  void OnRuttingCEdited();
  void OnFatigueKEdited(int i);
  void OnRuttingKEdited(int i);
  void OnSelectFatigue();
  void OnSelectRutting();
  void OnAddFatigue();
  void OnAddRutting();
  void OnDeleteFatigue();
  void OnDeleteRutting();
  void OnModelNameTyped(int addButton);
  void OnViewCEquation();
  void OnKimModel();

  TransferFunctionEditor editor_;
};

// What the opener learns after the dialog.
struct TransferFunctionsResult {
  int dialogResult = 0;      // cmd::kOk or cmd::kCancel
  bool projectChanged = false;
  bool modelsChanged = false;  // the results shown are stale
};

// The opener of the output view (and of any window that shows the damage
// equations): the dialog on the project's models with the design's
// rut-depth values; OK stores the models, the selections, the air voids and
// the rut-depth model as one change of the project (only a real change marks
// it modified). Cancel stores nothing.
TransferFunctionsResult EditTransferFunctions(CLayrixDoc& doc, const KimSite& site);
