/*
 * Edits a copy of the modulus calculation options, held in members that DoDataExchange ties to the
 * controls. Leaving a number edit reads all controls into the members, checks that one entry and
 * writes the members back, so a refused value gives way to the one before it. EditModulusOptions
 * hands the copy to its caller after OK only.
 */
#include "tools/ui/ModulusOptionsDialog.h"

#include "platform/qt/DataExchange.h"

namespace {
using Ids = dlg::ModulusOptions;
}  // namespace

CModulusOptionsDialog::CModulusOptionsDialog(const ModulusOptions& o, QWidget* parent)
    : ToolDialog(Ids::kTemplate, "", parent),
      m_Damping(o.damping ? 1 : 0),
      m_NodeOption(o.nodeOption),
      m_DampingRatio(o.dampingRatio),
      m_AvgErrorLimit(o.avgErrorLimit),
      m_MaxErrorLimit(o.maxErrorLimit),
      m_MaxCycles(o.maxCycles) {
  for (int id : {Ids::kAverageOfNodes, Ids::kNodeModulus, Ids::kOption3}) OnClicked(id, [this] { UpdateData(true); });
  OnClicked(Ids::kDamping, [this] {
    // m_Damping must hold the new check state before ShowDampingRatio reads it.
    UpdateData(true);
    ShowDampingRatio();
  });
  OnNotify(Ids::kDampingRatio, platform::Notification::KillFocus,
           [this] { OnLimitEdited(ModulusOptionField::DampingRatio, m_DampingRatio); });
  OnNotify(Ids::kAvgErrorLimit, platform::Notification::KillFocus,
           [this] { OnLimitEdited(ModulusOptionField::AvgErrorLimit, m_AvgErrorLimit); });
  OnNotify(Ids::kMaxErrorLimit, platform::Notification::KillFocus,
           [this] { OnLimitEdited(ModulusOptionField::MaxErrorLimit, m_MaxErrorLimit); });
  OnNotify(Ids::kMaxCycles, platform::Notification::KillFocus, [this] { OnCyclesEdited(); });
}

bool CModulusOptionsDialog::OnInitDialog() {
  ToolDialog::OnInitDialog();
  // Makes the ratio edit match the damping state the dialog opens with, before any click.
  ShowDampingRatio();
  return true;
}

void CModulusOptionsDialog::DoDataExchange(platform::DataExchange& dx) {
  dx.Check(Ids::kDamping, m_Damping);
  dx.Radio(Ids::kAverageOfNodes, m_NodeOption);
  dx.Text(Ids::kDampingRatio, m_DampingRatio);
  dx.Text(Ids::kAvgErrorLimit, m_AvgErrorLimit);
  dx.Text(Ids::kMaxErrorLimit, m_MaxErrorLimit);
  dx.Text(Ids::kMaxCycles, m_MaxCycles);
}

ModulusOptions CModulusOptionsDialog::Options() const {
  ModulusOptions o;
  o.damping = m_Damping != 0;
  o.nodeOption = m_NodeOption;
  o.dampingRatio = m_DampingRatio;
  o.avgErrorLimit = m_AvgErrorLimit;
  o.maxErrorLimit = m_MaxErrorLimit;
  o.maxCycles = m_MaxCycles;
  return o;
}

// The ratio edit shows only with damping on; its value is kept either way.
void CModulusOptionsDialog::ShowDampingRatio() { ShowControl(Ids::kDampingRatio, m_Damping != 0); }

void CModulusOptionsDialog::OnLimitEdited(ModulusOptionField field, double& member) {
  // Taken before UpdateData, which overwrites `member` through DoDataExchange: with 5 held and a
  // refused 900 typed, it goes 5, 900, 5.
  const double previous = member;
  if (!UpdateData(true)) return;  // not a number: the exchange's own prompt
  const std::string message = CheckModulusOption(field, member);
  if (!message.empty()) {
    Tell(message);
    member = previous;
  }
  UpdateData(false);
}

void CModulusOptionsDialog::OnCyclesEdited() {
  const int previous = m_MaxCycles;
  if (!UpdateData(true)) return;
  // The check works on a double copy of the count, so a refusal has to put m_MaxCycles itself
  // back.
  double cycles = m_MaxCycles;
  const std::string message = CheckModulusOption(ModulusOptionField::MaxCycles, cycles);
  if (!message.empty()) {
    Tell(message);
    m_MaxCycles = previous;
  }
  UpdateData(false);
}

int EditModulusOptions(ModulusOptions& options, QWidget* parent) {
  CModulusOptionsDialog dialog(options, parent);
  const int result = dialog.DoModal();
  // Entries accepted before a cancel live in the dialog's copy and are dropped with it.
  if (result == cmd::kOk) options = dialog.Options();
  return result;
}
