#include "app/ui/DamageThresholdsDialog.h"

#include "app/LayrixDoc.h"
#include "app/ui/CommandIds.h"
#include "app/ui/PrntScreen.h"
#include "platform/CommandIds.h"
#include "platform/qt/DataExchange.h"

namespace {
constexpr int kTemplate = 405;
constexpr int kHMAEdit = 1326;
constexpr int kSoilEdit = 1327;
constexpr int kDefaults = 1066;
}  // namespace

CDamageThresholdsDialog::CDamageThresholdsDialog(QWidget* parent) : platform::Dialog(kTemplate, parent) {
  OnClicked(kDefaults, [this] { OnDefaults(); });
  // Each value is read back as soon as its edit loses the focus.
  for (int id : {kHMAEdit, kSoilEdit})
    OnNotify(id, platform::Notification::KillFocus, [this] { UpdateData(true); });
  OnCommand(cmd::kScreenCapture, [this] { CaptureWindow(this, m_WindowName, "_Threshold"); });
}

bool CDamageThresholdsDialog::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  const bool editable = m_ResearchMode != 0;
  for (int id : {kHMAEdit, kSoilEdit, kDefaults}) EnableControl(id, editable);
  return true;
}

void CDamageThresholdsDialog::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(kHMAEdit, m_HMAThreshold);
  dx.MinMax(m_HMAThreshold, -1000.0, 0.0);
  dx.Text(kSoilEdit, m_SoilThreshold);
  dx.MinMax(m_SoilThreshold, 0.0, 1000.0);
}

void CDamageThresholdsDialog::OnDefaults() {
  m_HMAThreshold = -70;
  m_SoilThreshold = 300;
  UpdateData(false);
}

int EditDamageThresholds(CLayrixDoc& doc) {
  CDamageThresholdsDialog dialog;
  dialog.m_WindowName = doc.GetTitle();
  dialog.m_HMAThreshold = doc.m_HMAThreshold;
  dialog.m_SoilThreshold = doc.m_SoilThreshold;
  dialog.m_ResearchMode = doc.ResearchMode;
  const int result = dialog.DoModal();
  if (result == platform::cmd::kIdOk)
    doc.Edit(DocField::DamageOptions, [&](LayrixDocData& d) {
      d.m_HMAThreshold = dialog.m_HMAThreshold;
      d.m_SoilThreshold = dialog.m_SoilThreshold;
    });
  return result;
}
