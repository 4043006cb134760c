#pragma once
// The rut-depth model (opened by "H.B. Kim Model" of the transfer functions):
// the rut depth at failure and the eleven coefficients to edit, the design's
// material values, the responses of one engine run and the allowed ESAL
// repetitions, recomputed after every change, and the model's equation. Only
// "OK" shows; Escape cancels.

#include "models/TransferFunctionEditor.h"
#include "models/ui/EquationDialog.h"

class CKimRutModelDialog : public EquationDialog {
  Q_OBJECT
 public:
  explicit CKimRutModelDialog(KimDialogData data);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  const KimDialogData& Data() const { return data_; }
  // Runs the engine and the model on the dialog's values and shows them (the
  // controls are not read first).
  void Recalculate();

 private:
  void OnCoefficientEdited(int i);
  void OnRutDepthEdited();
  void OnRestoreDefaults();

  KimDialogData data_;
};

// Runs the dialog on `data`; after OK `data` holds what it hands back.
int EditKimRutModel(KimDialogData& data);
