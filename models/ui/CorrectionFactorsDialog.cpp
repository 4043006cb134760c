/*
 * Edits a private copy of one layer's correction-factor values. When an edit loses the focus, the
 * controls are read into the copy and checked, and an accepted change recomputes the factors and
 * is shown again. A refused read puts the former copy back. The caller's data takes the edited
 * copy after OK alone.
 */
#include "models/ui/CorrectionFactorsDialog.h"

#include "base/Numbers.h"
#include "platform/qt/DataExchange.h"

namespace {
using Ids = dlg::CorrectionFactors;
}  // namespace

CCorrectionFactorsDialog::CCorrectionFactorsDialog(CorrectionFactorsData data)
    : EquationDialog(Ids::kTemplate, nullptr, CorrectionFactorEquations()), data_(std::move(data)) {
  m_WindowName = data_.captureName;
  // The member goes by reference, so OnValueEdited can compare its value from before the read with
  // the one the exchange puts there.
  OnNotify(Ids::kAirVoids, platform::Notification::KillFocus, [this] { OnValueEdited(Ids::kAirVoids, data_.va); });
  OnNotify(Ids::kCF1, platform::Notification::KillFocus, [this] { OnValueEdited(Ids::kCF1, data_.cf1); });
  OnNotify(Ids::kCF2, platform::Notification::KillFocus, [this] { OnValueEdited(Ids::kCF2, data_.cf2); });
  OnNotify(Ids::kFatigueShift, platform::Notification::KillFocus,
           [this] { OnValueEdited(Ids::kFatigueShift, data_.fPoly); });
  OnNotify(Ids::kRuttingShift, platform::Notification::KillFocus,
           [this] { OnValueEdited(Ids::kRuttingShift, data_.rPoly); });
  OnClicked(Ids::kUseDefaults, [this] { OnUseDefaults(); });
  EnableScreenCapture("_C");
}

bool CCorrectionFactorsDialog::OnInitDialog() {
  EquationDialog::OnInitDialog();
  UpdateControls();
  return true;
}

void CCorrectionFactorsDialog::UpdateControls() {
  const CorrectionFactorControls c = CorrectionFactorControlsOf(data_);
  for (int id : {Ids::kCF1, Ids::kCF2, Ids::kFatigueShift}) EnableControl(id, c.fatigueEditable);
  EnableControl(Ids::kRuttingShift, c.ruttingEditable);
  ShowControl(Ids::kUseDefaults, c.useDefaults);
  BuildCorrectionFactorCaptions(data_);
  UpdateData(false);
}

void CCorrectionFactorsDialog::DoDataExchange(platform::DataExchange& dx) {
  // A value that leaves no factor is refused at its edit: the air voids and
  // the binder volume must not add up to 0, and the factor must be a number.
  auto checkFactors = [&] {
    if (!dx.Saving()) return;
    // The factors are tried on a copy, so a check leaves data_ with just the values read so far.
    CorrectionFactorsData trial = data_;
    std::string reason;
    if (!ComputeFactors(trial, &reason)) dx.Refuse(reason);
  };
  // The order matters when saving: a check sees the new values of the fields above it and the
  // former values of those below, so a refusal belongs to the edit just read.
  dx.Text(Ids::kAirVoids, data_.va);
  if (dx.Saving()) {
    const std::string refusal = RefuseAirVoids(data_.va);
    if (!refusal.empty()) dx.Refuse(refusal);
  }
  checkFactors();
  dx.Text(Ids::kBinderVolume, data_.vb);
  dx.Text(Ids::kCF1, data_.cf1);
  checkFactors();
  dx.Text(Ids::kCF2, data_.cf2);
  checkFactors();
  dx.Text(Ids::kFatigueFactor, data_.cFat);
  dx.Text(Ids::kFatigueModel, data_.fatigueModelText);
  dx.Text(Ids::kFatigueShift, data_.fPoly);
  checkFactors();
  dx.Text(Ids::kFatigueShiftLabel, data_.fPolyLabel);
  dx.Text(Ids::kFatigueLayer, data_.fatigueLayerText);
  dx.Text(Ids::kRuttingFactor, data_.cRut);
  dx.Text(Ids::kRuttingModel, data_.ruttingModelText);
  dx.Text(Ids::kRuttingShift, data_.rPoly);
  checkFactors();
  dx.Text(Ids::kRuttingShiftLabel, data_.rPolyLabel);
  dx.Text(Ids::kRuttingLayer, data_.ruttingLayerText);
}

// With air voids of 7.04 held and 7.0 shown, leaving the edit untouched reads back 7.0, which
// equals the rounded value and is no change.
void CCorrectionFactorsDialog::OnValueEdited(int id, double& member) {
  // The air voids count as changed only beyond their shown tenth.
  const double before = id == Ids::kAirVoids ? RoundTo(false, member, 1) : member;
  // Taken before the read, because the exchange fills data_ field by field and may refuse after
  // some fields are already replaced.
  const CorrectionFactorsData kept = data_;
  if (!UpdateData(true)) {
    // A refused value leaves every value as it was, and the edits show them.
    data_ = kept;
    UpdateData(false);
    return;
  }
  if (member == before) return;
  ComputeFactors(data_);
  data_.changed = true;
  UpdateData(false);
}

void CCorrectionFactorsDialog::OnUseDefaults() {
  UseDefaultCorrectionFactors(data_);
  UpdateData(false);
}

// The factors are computed in the caller's data before the dialog copies it, so they stay there
// after Cancel too, without the edits.
int EditCorrectionFactors(CorrectionFactorsData& data) {
  ComputeFactors(data);
  CCorrectionFactorsDialog dialog(data);
  const int result = dialog.DoModal();
  if (result == cmd::kOk) data = dialog.Data();
  return result;
}
