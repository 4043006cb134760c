/*
 * Runs the rut-depth model on a private copy of its data and shows the outcome after each edit. An
 * edit handler reads the controls, tells the model which value was edited and then recalculates
 * with the shared engine. The caller's data is replaced after OK alone.
 */
#include "models/ui/KimRutModelDialog.h"

#include "engine/LayeredElastic.h"
#include "platform/MessageBox.h"
#include "platform/qt/DataExchange.h"

namespace {
using Ids = dlg::KimRutModel;
}  // namespace

CKimRutModelDialog::CKimRutModelDialog(KimDialogData data)
    : EquationDialog(Ids::kTemplate, nullptr, RutDepthEquations()), data_(std::move(data)) {
  m_WindowName = data_.captureName;
  // The index is captured by value, as the handlers run long after the loop. The coefficients'
  // control ids must be consecutive from kK0.
  for (int i = 0; i < kKimCoefficients; ++i)
    OnNotify(Ids::kK0 + i, platform::Notification::KillFocus, [this, i] { OnCoefficientEdited(i); });
  OnNotify(Ids::kRutDepth, platform::Notification::KillFocus, [this] { OnRutDepthEdited(); });
  OnClicked(Ids::kRecalculate, [this] { Recalculate(); });
  OnClicked(Ids::kRestoreDefaults, [this] { OnRestoreDefaults(); });
  EnableScreenCapture("_Kim");
}

bool CKimRutModelDialog::OnInitDialog() {
  EquationDialog::OnInitDialog();
  InitKimDialog(data_);
  Recalculate();
  return true;
}

void CKimRutModelDialog::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(Ids::kRutDepth, data_.rutDepth);
  dx.Text(Ids::kThickness, data_.thickness);
  dx.Text(Ids::kAnnualTemp, data_.tAnnual);
  dx.Text(Ids::kAsphaltModulus, data_.eacText);
  dx.Text(Ids::kSubgradeModulus, data_.esgText);
  dx.Text(Ids::kViscosity, data_.kv);
  dx.Text(Ids::kGrade, data_.grade);
  for (int i = 0; i < kKimCoefficients; ++i) dx.Text(Ids::kK0 + i, data_.k[i]);
  dx.Text(Ids::kSurfaceDeflection, data_.surfaceDeflection);
  dx.Text(Ids::kBaseStrain, data_.strainBase);
  dx.Text(Ids::kSubgradeStrain, data_.strainSubgrade);
  dx.Text(Ids::kAllowedEsal, data_.allowedText);
}

// The values are shown before the message box opens, so a refusal appears over the current state
// of the dialog.
void CKimRutModelDialog::Recalculate() {
  RecalculateKim(data_, LayeredElasticEngine::Shared());
  UpdateData(false);
  if (!data_.refusal.empty()) platform::MessageBox(data_.refusal);
}

void CKimRutModelDialog::OnCoefficientEdited(int i) {
  if (!UpdateData(true)) return;
  KimCoefficientEdited(data_, i);
  Recalculate();
}

void CKimRutModelDialog::OnRutDepthEdited() {
  // Kept before the read overwrites it, since KimRutDepthEdited takes both the old and the new
  // depth.
  const double before = data_.rutDepth;
  if (!UpdateData(true)) return;
  KimRutDepthEdited(data_, before);
  Recalculate();
}

void CKimRutModelDialog::OnRestoreDefaults() {
  RestoreKimDefaults(data_);
  // Puts the restored defaults in the controls before the engine runs.
  UpdateData(false);
  Recalculate();
}

int EditKimRutModel(KimDialogData& data) {
  CKimRutModelDialog dialog(data);
  const int result = dialog.DoModal();
  if (result == cmd::kOk) data = dialog.Data();
  return result;
}
