#include "app/LayrixDoc.h"

#include <utility>

#include "app/ProjectFile.h"
#include "platform/MessageBox.h"
#include "res/Ids.h"

CLayrixDoc::CLayrixDoc(AfterRead afterRead, RunInputsRule runInputs, KeepInStepRule keepInStep)
    : afterRead_(afterRead), runInputs_(runInputs), keepInStep_(keepInStep) {
  OnCommand(cmd::kShowThicknessWarnings, [this] { OnThicknessWarning(); });
  OnCommand(cmd::kShowBinderWarnings, [this] { OnBinderWarning(); });
  OnCommand(cmd::kAlwaysShowAllowableStress, [this] { OnCriticalStress1(); });
  OnCommand(cmd::kShowAllowableStressIfFailed, [this] { OnCriticalStress2(); });
  OnUpdate(cmd::kShowThicknessWarnings,
           [this](platform::CmdUI& ui) { ui.SetCheck(ThicknessWarning != 0); });
  OnUpdate(cmd::kShowBinderWarnings, [this](platform::CmdUI& ui) { ui.SetCheck(BinderWarning != 0); });
  OnUpdate(cmd::kAlwaysShowAllowableStress, [this](platform::CmdUI& ui) { ui.SetCheck(CriticalStress1 != 0); });
  OnUpdate(cmd::kShowAllowableStressIfFailed, [this](platform::CmdUI& ui) { ui.SetCheck(CriticalStress2 != 0); });
}

bool CLayrixDoc::OnOpenDocument(const std::string& path, std::string& error) {
  HeldOnReading held;
  if (!LoadProjectFile(path, *this, error, &held)) return false;
  const std::unique_ptr<RunInputSet> asStored = RunInputsWithClimateAsStored(held);
  const std::string broughtBack = afterRead_ ? afterRead_(*this, held, ClimateOnOpening::InLine) : "";
  // The climate brought in line moved what the runs read: the stored values
  // were computed for the climate as stored, and the designer who finished
  // it learns what the runs now read.
  if (asStored && !broughtBack.empty() && !asStored->Same(*runInputs_(*this)))
    AddBroughtBackLine(held.lines, broughtBack, ZeroStoredReliabilities(*this));
  KeepInStepOnReading(held.lines);
  // The reader zeroed the stored values if it held any input; those it kept
  // belong to the inputs as read. A file cannot tell whether its values were
  // already stale when it was written.
  RememberRunInputs();
  // Values held on reading leave the project unmodified, as the conversions
  // of older files do: the file changes when the designer saves it.
  SetModifiedFlag(false);
  const std::string box = HeldValuesMessage(held.lines);
  if (!box.empty()) platform::MessageBox(box, platform::MbButtons::Ok, platform::MbIcon::Exclamation);
  return true;
}

// A file keeps what a finished module stored for the runs when it was
// saved; one written by an earlier build may hold what an edit since left
// out of step (the design traffic of the spectrum before it). The runs read
// what the module's inputs give, as after any change: the designer learns of
// it when it moved what they read, or when the traffic is to be finished
// again. A file saved by this build holds nothing out of step and opens
// quietly.
void CLayrixDoc::KeepInStepOnReading(std::vector<std::string>& lines) {
  if (!keepInStep_) return;
  const LayrixDocData asRead = *this;
  const std::string line = KeepInStep();
  if (line.empty() || asRead == static_cast<const LayrixDocData&>(*this)) return;
  const bool moved = !runInputs_ || !runInputs_(asRead)->Same(*runInputs_(*this));
  const bool unfinished = asRead.m_TrafficDone && !m_TrafficDone;
  if (moved || unfinished) AddBroughtBackLine(lines, line, moved && ZeroStoredReliabilities(*this));
}

std::unique_ptr<RunInputSet> CLayrixDoc::RunInputsWithClimateAsStored(const HeldOnReading& held) const {
  if (!afterRead_ || !runInputs_ || !(m_ClimateDone || AnyStoredReliability(*this))) return nullptr;
  LayrixDocData asStored = *this;
  afterRead_(asStored, held, ClimateOnOpening::AsStored);
  return runInputs_(asStored);
}

bool CLayrixDoc::OnSaveDocument(const std::string& path, std::string& error) {
  CheckStoredReliabilities();
  if (!SaveProjectFile(path, *this, error)) return false;
  m_FileVersion = kProjectFileVersion;
  SetModifiedFlag(false);
  return true;
}

bool CLayrixDoc::Edit(DocField id, const std::function<void(LayrixDocData&)>& edit,
                      platform::DocumentObserver* sender) {
  const LayrixDocData before = *this;
  edit(*this);
  if (before == static_cast<const LayrixDocData&>(*this)) return false;
  Changed(id, sender);
  return true;
}

bool CLayrixDoc::EditByRunInputs(DocField id, const std::function<void(LayrixDocData&)>& edit,
                                 platform::DocumentObserver* sender) {
  LayrixDocData edited = *this;
  edit(edited);
  const DocField change = RunInputsDifferFrom(edited) ? id : DocField::Completion;
  return Edit(change, [&](LayrixDocData& d) { d = std::move(edited); }, sender);
}

void CLayrixDoc::Changed(DocField id, platform::DocumentObserver* sender) {
  SetModifiedFlag();
  // What follows from the inputs for the runs, brought in step before the
  // run inputs are compared: the change may have moved an input of it from
  // any window (a season taken out in the climate view, a structure whose
  // structural number gives other ESALs, a design ESAL typed in a tool).
  KeepInStep();
  // The stored reliabilities (one per model, the quick estimate last) that
  // the change leaves computed for other run inputs go at once, sizes kept,
  // whether or not an output view is open, so that neither the Reliability
  // page, the summaries nor the saved file show them for other inputs.
  // Departure: they go after every change that moves a run input, not only
  // after a structure visit (a new traffic or climate changes the
  // reliability as much as a new structure does), and by the run-input rule
  // alone, not by the change's hint: a hint tells what kind of value a
  // window wrote, not whether a run reads it, so that the same value (a
  // model picked, a week) would go by one route and stay by another, and a
  // change that moves no run input would cost a Monte Carlo run it left
  // standing.
  DropStaleReliabilities();
  UpdateAllViews(sender, static_cast<long>(id));
}

namespace {

// A list's quick estimate (its last value) set to 0: true when it was not 0.
bool ZeroQuickEstimate(DoubleArray& list) {
  const int last = list.GetSize() - 1;
  if (last < 0 || list[last] == 0) return false;
  list[last] = 0;
  return true;
}

}  // namespace

StaleReliabilities StaleReliabilitiesBetween(const RunInputSet& then, const RunInputSet& now) {
  // The model choice is not in the set that guards the Monte Carlo values:
  // a run computes the reliability of every model, and picking the model
  // shown only picks among them. The quick estimate is computed for the
  // model shown alone.
  StaleReliabilities stale;
  stale.monteCarlo = !then.Same(now);
  stale.fatigueEstimate = stale.monteCarlo || then.Models().fatigue != now.Models().fatigue;
  stale.ruttingEstimate = stale.monteCarlo || then.Models().rutting != now.Models().rutting;
  return stale;
}

bool CLayrixDoc::CheckStoredReliabilities(platform::DocumentObserver* sender) {
  if (!DropStaleReliabilities()) return false;
  UpdateAllViews(sender, static_cast<long>(DocField::All));
  return true;
}

bool CLayrixDoc::DropStaleReliabilities() {
  if (!runInputs_ || !AnyStoredReliability(*this)) return false;
  std::unique_ptr<RunInputSet> now = runInputs_(*this);
  const StaleReliabilities stale = remembered_ ? StaleReliabilitiesBetween(*remembered_, *now) : StaleReliabilities{};
  remembered_ = std::move(now);
  bool zeroed = false;
  if (stale.monteCarlo) {
    zeroed = ZeroStoredReliabilities(*this);
  } else {
    if (stale.fatigueEstimate) zeroed = ZeroQuickEstimate(FatMCRel);
    if (stale.ruttingEstimate) zeroed = ZeroQuickEstimate(RutMCRel) || zeroed;
  }
  return zeroed;
}

void CLayrixDoc::RememberRunInputs(std::unique_ptr<RunInputSet> read) {
  if (!runInputs_ || !AnyStoredReliability(*this))
    remembered_.reset();
  else
    remembered_ = read ? std::move(read) : runInputs_(*this);
}

std::unique_ptr<RunInputSet> CLayrixDoc::RunInputs() const { return runInputs_ ? runInputs_(*this) : nullptr; }

bool CLayrixDoc::RunInputsDifferFrom(const LayrixDocData& members) const {
  if (!runInputs_) return true;
  LayrixDocData inStep = members;
  if (keepInStep_) keepInStep_(inStep);
  return !runInputs_(*this)->Same(*runInputs_(inStep));
}

CLayrixDoc::RefreshWatch::RefreshWatch(CLayrixDoc& doc)
    : doc_(doc), before_(doc.RunInputs()), trafficDoneBefore_(doc.m_TrafficDone) {}

bool CLayrixDoc::RefreshWatch::Moved() {
  if (!moved_) {
    doc_.KeepInStep();
    moved_ = before_ && !before_->Same(*doc_.RunInputs());
  }
  return *moved_;
}

void CLayrixDoc::RefreshWatch::Report(DocField hint, platform::DocumentObserver* sender) {
  if (Moved())
    doc_.Changed(hint, sender);
  else if (trafficDoneBefore_ && !doc_.m_TrafficDone)
    doc_.Changed(DocField::Completion, sender);
}

void CLayrixDoc::OnThicknessWarning() {
  Change(DocField::Warnings, &LayrixDocData::ThicknessWarning, ThicknessWarning ? 0 : 1);
}

void CLayrixDoc::OnBinderWarning() {
  Change(DocField::Warnings, &LayrixDocData::BinderWarning, BinderWarning ? 0 : 1);
}

void CLayrixDoc::OnCriticalStress1() {
  Edit(DocField::Warnings, [](LayrixDocData& d) { ToggleStressOption(d.CriticalStress1, d.CriticalStress2); });
}

void CLayrixDoc::OnCriticalStress2() {
  Edit(DocField::Warnings, [](LayrixDocData& d) { ToggleStressOption(d.CriticalStress2, d.CriticalStress1); });
}

CLayrixDoc* GetDoc() { return dynamic_cast<CLayrixDoc*>(platform::ActiveDocument()); }
