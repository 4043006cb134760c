#pragma once
// The binder's viscosity-temperature relationship of one lift,
// log10(log10 eta) = A + VTS log10 T: the grade's default values or the
// user's own binder under a name. Opened from the HMA mix dialog's binder
// menu ("User Defined") and the dynamic modulus equation dialog.

#include "tools/ViscosityEdit.h"
#include "tools/ui/ToolDialog.h"

class CViscosityDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CViscosityDialog(const ViscosityEdit& edit, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  ViscosityEdit m_Edit;  // the working copy; the result after OK

 protected:
  void OnPaint(platform::DeviceContext& dc) override;

 private:
  void OnViscositySource();
  void ApplySource();
  void OnValueEdited(int id, ViscosityValue which);
  void OnNameEdited();

  std::string m_KvLabel;
};

// Runs the dialog on `edit`; after OK `edit` holds the result. Returns the
// dialog's result.
int EditViscosity(ViscosityEdit& edit, const std::string& captureName, QWidget* parent = nullptr);
