/*
 * Edits the two old asphalt thicknesses in a copy, m_Thickness, which stays in inches while the
 * shown members hold the same values for display in the project's units. Leaving an edit or
 * stepping a spin button changes the copy through the thickness functions, then both fields are
 * rewritten from it.
 */
#include "tools/ui/OldHmaDialog.h"

namespace {
using Ids = dlg::OldHma;
using Self = COldHMADialog;
}  // namespace

Self::COldHMADialog(const OldHmaThickness& thickness, bool si)
    : LayrixDialog(Ids::kTemplate), m_Thickness(thickness), si_(si) {
  OnNotify(Ids::kAtTest, platform::Notification::KillFocus, [this] { OnEdit(true); });
  OnNotify(Ids::kAfterMilling, platform::Notification::KillFocus, [this] { OnEdit(false); });
  OnDeltaPos(Ids::kAtTestSpin, [this](int delta) { OnSpin(true, delta); });
  OnDeltaPos(Ids::kAfterMillingSpin, [this](int delta) { OnSpin(false, delta); });
  EnableScreenCapture("_OldHMA");
}

bool Self::OnInitDialog() {
  // Labels and shown values are filled before the base call, so they are ready for any exchange it
  // makes.
  atTestLabel_ = OldHmaAtTestLabel(si_);
  afterMillingLabel_ = OldHmaAfterMillingLabel(si_);
  shownAtTest_ = OldHmaShown(si_, m_Thickness.atTest);
  shownAfterMilling_ = OldHmaShown(si_, m_Thickness.afterMilling);
  return LayrixDialog::OnInitDialog();
}

void Self::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(Ids::kAtTestLabel, atTestLabel_);
  dx.Text(Ids::kAfterMillingLabel, afterMillingLabel_);
  dx.Text(Ids::kAtTest, shownAtTest_);
  dx.Text(Ids::kAfterMilling, shownAfterMilling_);
}

void Self::ShowThicknesses() {
  shownAtTest_ = OldHmaShown(si_, m_Thickness.atTest);
  shownAfterMilling_ = OldHmaShown(si_, m_Thickness.afterMilling);
  UpdateData(false);
}

// A typed value is held within the limits and the other thickness, without a
// message, and shown as stored.
void Self::OnEdit(bool atTest) {
  if (!UpdateData(true)) return;
  // UpdateData has read both edits, but only the one just left is stored; the other's displayed
  // form never replaces its inches.
  if (atTest) TypeThicknessAtTest(m_Thickness, si_, shownAtTest_);
  else TypeThicknessAfterMilling(m_Thickness, si_, shownAfterMilling_);
  ShowThicknesses();
}

void Self::OnSpin(bool atTest, int direction) {
  if (atTest) SpinThicknessAtTest(m_Thickness, si_, direction);
  else SpinThicknessAfterMilling(m_Thickness, si_, direction);
  ShowThicknesses();
}

bool EditOldHmaThickness(OldHmaThickness& thickness, bool si, const std::string& captureName) {
  COldHMADialog dialog(thickness, si);
  dialog.m_WindowName = captureName;
  if (dialog.DoModal() != cmd::kOk) return false;
  thickness = dialog.m_Thickness;
  return true;
}
