#pragma once
// The correction factors of one HMA layer (opened by "View C Equation" of the
// transfer functions): C_F from the air voids, the binder volume and the
// fatigue model's coefficients with its polymer shift, C_R from the rutting
// shift, both equations drawn. It works on the opener's copies.

#include "models/CorrectionFactors.h"
#include "models/ui/EquationDialog.h"

class CCorrectionFactorsDialog : public EquationDialog {
  Q_OBJECT
 public:
  explicit CCorrectionFactorsDialog(CorrectionFactorsData data);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  const CorrectionFactorsData& Data() const { return data_; }

 private:
  void OnValueEdited(int id, double& member);
  void OnUseDefaults();
  void UpdateControls();

  CorrectionFactorsData data_;
};

// Runs the dialog on `data` (its factors computed first); after OK `data`
// holds what the dialog hands back. Returns the dialog's result.
int EditCorrectionFactors(CorrectionFactorsData& data);
