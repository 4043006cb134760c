#include "output/ui/MonteCarloCyclesDialog.h"

#include "base/Numbers.h"
#include "output/ReliabilityPage.h"
#include "platform/MessageBox.h"

namespace {
using Ids = dlg::MonteCarloCycles;
}  // namespace

CMonteCarloCyclesDialog::CMonteCarloCyclesDialog(int cycles, bool allowFewCycles)
    : LayrixDialog(Ids::kTemplate),
      m_nCycles(cycles),
      m_strCycles(IntToText(true, cycles, 0)),
      m_bAllowFewCycles(allowFewCycles) {
  OnNotify(Ids::kCycles, platform::Notification::KillFocus, [this] { OnCyclesLeft(); });
}

void CMonteCarloCyclesDialog::DoDataExchange(platform::DataExchange& dx) { dx.Text(Ids::kCycles, m_strCycles); }

void CMonteCarloCyclesDialog::OnCyclesLeft() {
  const std::string before = m_strCycles;
  if (!UpdateData(true) || m_strCycles == before) return;
  const CyclesCheck check = CheckMonteCarloCycles(m_strCycles, m_bAllowFewCycles);
  m_nCycles = check.cycles;
  m_strCycles = check.text;
  UpdateData(false);
  if (!check.message.empty()) platform::MessageBox(check.message);
}

// OK pressed while the edit still has the focus checks the count first.
void CMonteCarloCyclesDialog::OnOK() {
  OnCyclesLeft();
  EndDialog(cmd::kOk);
}
