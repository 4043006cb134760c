#pragma once
// "Layrix - Aggregate Resilient Modulus Equation": the empirical equation
// that turns the 14 source properties of an aggregate into the k1, k2, k3 of
// its resilient modulus, the default ("Layrix") or the user's 21
// coefficients, and the k's. It opens on the set that is used, computes with
// the set shown, and hands back the user's own coefficients (whichever set is
// shown) and a property only when its edit was changed.

#include "tools/AggregateProperties.h"
#include "tools/ui/ToolDialog.h"

class CAggModulusEquationDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CAggModulusEquationDialog(const AggregateEquationEdit& edit, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

  AggregateEquationEdit m_Edit;  // the working copy; after OK the user's set and the properties

 protected:
  void OnPaint(platform::DeviceContext& dc) override;

 private:
  void ShowCoefficients();
  void ShowProperties();
  void OnSource();
  void OnCoefficientEdited(int index);
  void OnPropertyEdited(int index);
  void OnRestoreDefaults();
  void OnCalculate();

  void PaintEquation(platform::DeviceContext& dc);
  void PaintSymbols(platform::DeviceContext& dc);
  void PaintUnits(platform::DeviceContext& dc);

  int m_Source = 0;             // 0 "Layrix", 1 "User"
  double m_Shown[21] = {};      // the coefficients shown
  double m_Property[14] = {};   // the properties as shown (densities in the units shown)
  std::string m_K[3];           // k1..k3, empty when there are none
  std::string m_MaterialText;   // the template's material text, shown empty
};

// Runs the dialog on `edit`; after OK `edit` holds the user's coefficients
// and the properties. Returns the dialog's result.
int EditAggregateEquation(AggregateEquationEdit& edit, QWidget* parent = nullptr);
