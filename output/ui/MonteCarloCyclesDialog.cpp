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

// A refused text gives way to the count as it was shown, the focus back in
// the edit with its text selected.
bool CMonteCarloCyclesDialog::OnCyclesLeft() {
  const std::string before = m_strCycles;
  if (!UpdateData(true)) return false;
  if (m_strCycles == before) return true;
  const CyclesCheck check = CheckMonteCarloCycles(m_strCycles, m_bAllowFewCycles);
  if (check.refused) {
    m_strCycles = before;
    UpdateData(false);
    TellAtControl(*this, Ids::kCycles, check.message);
    return false;
  }
  m_nCycles = check.cycles;
  m_strCycles = check.text;
  UpdateData(false);
  if (!check.message.empty()) platform::MessageBox(check.message);
  return true;
}

// OK pressed while the edit still has the focus checks the count first; a
// refused count keeps the dialog open.
void CMonteCarloCyclesDialog::OnOK() {
  if (!OnCyclesLeft()) return;
  EndDialog(cmd::kOk);
}
