/*
 * Runs the modal dialog that works out an AADT from either lifetime or first-year ESALs. Most
 * handlers take the same path: `ReadControls` pulls the fields into `m_Estimate`, the handler
 * adjusts what it must, and `RecalcAadt` computes and writes the fields back. `EstimateAadt` works
 * on a copy, so the caller's values change only on OK.
 */
#include "tools/ui/AadtEstimateDialog.h"

#include <algorithm>

#include "base/Numbers.h"
#include "platform/qt/DataExchange.h"

namespace {
using Ids = dlg::AadtEstimate;
using Self = CAADTEstimateDialog;
}  // namespace

Self::CAADTEstimateDialog(const AadtEstimate& estimate, bool researchMode)
    : LayrixDialog(Ids::kTemplate), m_Estimate(estimate), research_(researchMode) {
  OnClicked(Ids::kLifetime, [this] { OnEsalMode(Ids::kLifetimeMillions); });
  OnClicked(Ids::kFirstYear, [this] { OnEsalMode(Ids::kFirstYearMillions); });
  // The edits are read when they lose the focus, so a half-typed number is not checked at each
  // keystroke.
  OnNotify(Ids::kLifetimeMillions, platform::Notification::KillFocus, [this] { OnLifetimeEdit(); });
  OnNotify(Ids::kFirstYearMillions, platform::Notification::KillFocus, [this] { OnFirstYearEdit(); });
  OnNotify(Ids::kDesignPeriod, platform::Notification::KillFocus, [this] {
    if (ReadControls()) RecalcAadt();
  });
  for (int id : {Ids::kSimple, Ids::kCompound})
    OnClicked(id, [this] {
      if (ReadControls()) RecalcAadt();
    });
  OnNotify(Ids::kGrowthRate, platform::Notification::KillFocus, [this] { OnGrowthRateEdit(); });
  OnNotify(Ids::kTrafficType, platform::Notification::SelChange, [this] { OnTrafficType(); });
  EnableScreenCapture("_AADT");
}

bool Self::OnInitDialog() {
  LayrixDialog::OnInitDialog();
  // Outside research mode the growth type is not offered; the one handed in
  // still counts.
  for (int id : {Ids::kGrowthTypeGroup, Ids::kSimple, Ids::kCompound}) ShowControl(id, research_);
  ShowControl(Ids::kSimpleGrowth, !research_);
  // Computes the field the mode does not take from the user and sets which of the two is enabled,
  // before the dialog is first used.
  RecalcAadt();
  return true;
}

// Serves both directions; `Saving()` is true while the controls are being read. The mode goes
// first because the two ESAL checks below depend on it: a computed field is never refused.
void Self::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kLifetime, m_Estimate.esalMode);
  dx.Radio(Ids::kSimple, m_Estimate.compound);
  dx.CBIndex(Ids::kTrafficType, m_Estimate.trafficType);
  // Only the ESALs of the mode are the user's; the other field is computed.
  dx.Text(Ids::kLifetimeMillions, m_Estimate.lifetimeMillions);
  if (dx.Saving() && m_Estimate.esalMode == 0) RefuseEsals(dx, m_Estimate.lifetimeMillions);
  dx.Text(Ids::kFirstYearMillions, m_Estimate.firstYearMillions);
  if (dx.Saving() && m_Estimate.esalMode == 1) RefuseEsals(dx, m_Estimate.firstYearMillions);
  dx.Text(Ids::kDesignPeriod, m_Estimate.designPeriod);
  // A period below a year has no traffic to spread over it.
  dx.MinMax(m_Estimate.designPeriod, kMinAadtPeriod, kMaxAadtPeriod);
  dx.Text(Ids::kGrowthRate, m_Estimate.growthRate);
  dx.Text(Ids::kAadt, m_strAadt);
}

void Self::RefuseEsals(platform::DataExchange& dx, double millions) {
  const std::string message = RefuseGivenEsals(m_Estimate.esalMode, millions);
  if (!message.empty()) dx.Refuse(message);
}

// A refused entry leaves every value as it was, and the fields show them.
bool Self::ReadControls() {
  // The exchange fills the members one by one, so a refusal partway may leave some already
  // changed; the copy puts them all back.
  const AadtEstimate before = m_Estimate;
  if (UpdateData(true)) return true;
  m_Estimate = before;
  UpdateData(false);
  return false;
}

// The member hides the free function of the same name, hence the `::` on the call. `UpdateData`
// comes last so that the fields receive the new numbers and AADT text.
void Self::RecalcAadt() {
  ::RecalcAadt(m_Estimate);
  m_strAadt = AadtText(m_Estimate.aadt);
  const bool lifetimeGiven = m_Estimate.esalMode == 0;
  EnableControl(Ids::kLifetimeMillions, lifetimeGiven);
  EnableControl(Ids::kFirstYearMillions, !lifetimeGiven);
  ShowControl(Ids::kLifetimeCalculated, !lifetimeGiven);
  ShowControl(Ids::kFirstYearCalculated, lifetimeGiven);
  UpdateData(false);
}

void Self::OnEsalMode(int focusId) {
  if (!ReadControls()) return;
  RecalcAadt();
  // Only after `RecalcAadt`, which enables this mode's field; until then it may still be disabled.
  FocusControl(focusId);
}

void Self::OnLifetimeEdit() {
  if (!ReadControls()) return;
  // Renewed before the calculation so that the count and the typed millions describe the same
  // entry.
  m_Estimate.lifetimeCount = EsalCountOfMillions(m_Estimate.lifetimeMillions);
  RecalcAadt();
}

void Self::OnFirstYearEdit() {
  if (!ReadControls()) return;
  m_Estimate.firstYearCount = EsalCountOfMillions(m_Estimate.firstYearMillions);
  // The first-year figure is held as a count and as a double; both are set here so they agree, as
  // `EstimateAadt` does at the start.
  m_Estimate.firstYearEsals = static_cast<double>(m_Estimate.firstYearCount);
  RecalcAadt();
}

void Self::OnGrowthRateEdit() {
  if (!ReadControls()) return;
  // An entry of 3.456 is used as 3.46, and the field shows that after `RecalcAadt`.
  m_Estimate.growthRate = RoundTo(false, m_Estimate.growthRate, 2);
  RecalcAadt();
}

// A traffic type changes only the AADT.
void Self::OnTrafficType() {
  if (!ReadControls()) return;
  // Leaves the ESALs and the enabled fields alone, so the full `RecalcAadt` is not needed, but the
  // text must be renewed along with the number.
  m_Estimate.aadt = AadtFromEsalOf(m_Estimate);
  m_strAadt = AadtText(m_Estimate.aadt);
  UpdateData(false);
}

void Self::OnOK() {
  // Enter can press OK while an edit still has the focus, so the controls are read once more. A
  // refusal returns before the base class closes the dialog.
  if (!ReadControls()) return;
  RecalcAadt();
  LayrixDialog::OnOK();
}

bool EstimateAadt(AadtEstimate& estimate, std::string& aadtText, bool researchMode, const std::string& captureName) {
  AadtEstimate start = estimate;
  // Keeps the starting selection within five choices: -1 becomes 0 and 7 becomes 4.
  start.trafficType = std::clamp(start.trafficType, 0, 4);
  start.firstYearEsals = static_cast<double>(start.firstYearCount);
  CAADTEstimateDialog dialog(start, researchMode);
  dialog.m_WindowName = captureName;
  // On any other way out, both `estimate` and `aadtText` keep what the caller passed in.
  if (dialog.DoModal() != cmd::kOk) return false;
  estimate = dialog.m_Estimate;
  // Both counts are made again from the final millions, since one of the two was computed rather
  // than typed; the counts set by the edit handlers are replaced.
  estimate.lifetimeCount = RoundedEsalCount(estimate.lifetimeMillions);
  estimate.firstYearCount = RoundedEsalCount(estimate.firstYearMillions);
  aadtText = dialog.m_strAadt;
  return true;
}
