#pragma once
// The dynamic modulus (E*) equation of one HMA lift, opened from the HMA mix
// dialog's "Advanced": the mix inputs with the effective binder volume from
// the volumetrics, the coefficient set the equation uses ("1995", "2004" or
// the user's, research mode only) and the Poisson's ratio pair, both
// equations drawn. OK is refused while the mix gives no modulus.

#include "tools/MixModulusEdit.h"
#include "tools/ui/ToolDialog.h"

class CHMAModulusDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CHMAModulusDialog(const MixModulusEdit& edit, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

  MixModulusEdit m_Edit;  // the working copy; the result after OK

 protected:
  void OnPaint(platform::DeviceContext& dc) override;

 private:
  void EnableCoefficientEdits(bool enable);
  void ShowVersionSet();
  void OnVolumetricEdited(int input, int decimals);
  void OnBottomVaEdited();
  void OnCoefficientEdited(int index);
  void OnPoissonEdited(int index);
  void OnVersion();
  void OnViscosityEquation();
  void OnRestoreDefaults();
  void Refresh();

  void PaintModulusEquation(platform::DeviceContext& dc);
  void PaintPoissonEquation(platform::DeviceContext& dc);
  void PaintDefinitions(platform::DeviceContext& dc);
  void PaintSymbols(platform::DeviceContext& dc);

  int m_VersionRadio = 1;
  double m_Shown[14] = {};       // the coefficients shown
  double m_ShownPoisson[2] = {};
  std::string m_LayerText, m_LiftText, m_SieveLabel[4];
};

// Runs the dialog on `edit`; after OK `edit` holds the result. Returns the
// dialog's result.
int EditMixModulus(MixModulusEdit& edit, QWidget* parent = nullptr);
