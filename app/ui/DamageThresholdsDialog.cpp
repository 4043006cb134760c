/*
 * Edits the two damage thresholds on copies held by the dialog. OnRefresh loads them from the
 * project, the controls exchange them with the members, and EditDamageThresholds stores them only
 * after OK. Loading, exchange and storing all run from kValues, so a further value needs a row
 * there.
 */
#include "app/ui/DamageThresholdsDialog.h"

namespace {

using Ids = dlg::DamageThresholds;
using Self = CDamageThresholdsDialog;

// The values the dialog shows: control, member, project field, range.
const ProjectBinding<Self> kValues[] = {
    {.id = Ids::kHMAThreshold, .member = &Self::m_HMAThreshold, .field = &LayrixDocData::m_HMAThreshold,
     .low = -1000, .high = 0},
    {.id = Ids::kSoilThreshold, .member = &Self::m_SoilThreshold, .field = &LayrixDocData::m_SoilThreshold,
     .low = 0, .high = 1000},
};

}  // namespace

CDamageThresholdsDialog::CDamageThresholdsDialog(CLayrixDoc* project) : LayrixDialog(Ids::kTemplate, project) {
  OnClicked(Ids::kRestoreDefaults, [this] { OnDefaults(); });
  // Each value is read back as soon as its edit loses the focus, and shown
  // again in its normal number form.
  for (int id : {Ids::kHMAThreshold, Ids::kSoilThreshold})
    OnNotify(id, platform::Notification::KillFocus, [this] {
      // The value is shown again only if the reading succeeded, so this handler does not overwrite
      // an entry that failed.
      if (UpdateData(true)) UpdateData(false);
    });
  EnableScreenCapture("_Threshold");
}

void CDamageThresholdsDialog::OnRefresh() {
  // Without a project the members keep their defaults, and m_ResearchMode 0 leaves the controls
  // disabled.
  if (const CLayrixDoc* project = Project()) {
    m_WindowName = project->GetTitle();
    platform::LoadBindings(*project, *this, kValues);
    m_ResearchMode = project->ResearchMode;
  }
}

bool CDamageThresholdsDialog::OnInitDialog() {
  LayrixDialog::OnInitDialog();
  for (int id : {Ids::kHMAThreshold, Ids::kSoilThreshold, Ids::kRestoreDefaults}) EnableControl(id, m_ResearchMode != 0);
  return true;
}

void CDamageThresholdsDialog::DoDataExchange(platform::DataExchange& dx) {
  platform::ExchangeBindings(dx, *this, kValues);
}

// Changes only the members and the controls; the project keeps its values until the dialog is
// closed with OK.
void CDamageThresholdsDialog::OnDefaults() {
  m_HMAThreshold = -70;
  m_SoilThreshold = 300;
  UpdateData(false);
}

int EditDamageThresholds(CLayrixDoc& doc) {
  CDamageThresholdsDialog dialog(&doc);
  const int result = dialog.DoModal();
  if (result == cmd::kOk) StoreInProject(doc, DocField::DamageOptions, dialog, kValues);
  return result;
}
