#include "engine/ui/CalcProgressDialog.h"

#include <QCoreApplication>
#include <QProgressBar>

CCalcProgressDialog::CCalcProgressDialog(QWidget* parent) : platform::Dialog(Ids::kTemplate, parent) {
  setModal(false);
  for (int id : {Ids::kStepBar, Ids::kCycleBar})
    if (auto* bar = Control<QProgressBar>(id)) {
      bar->setRange(0, 100);
      bar->setValue(0);
      bar->setTextVisible(false);
    }
}

void CCalcProgressDialog::Open(const std::string& caption, bool visible) {
  m_bCancel = 0;
  setWindowTitle(QString::fromStdString(caption));
  // "Calculating Reliability:  " and the project's title are wider than the
  // window's template; the window widens so the title bar shows them whole.
  FitCaption();
  for (int id : {Ids::kMessage, Ids::kStepText, Ids::kCycleText, Ids::kElapsed, Ids::kRemaining}) SetDlgItemText(id, "");
  SetBar(platform::ProgressBar::Step, 0);
  SetBar(platform::ProgressBar::Cycle, 0);
  ShowCycle(true);
  // The standard-axle run keeps the window hidden; its texts are still
  // written and its cancel flag still read.
  if (visible) show();
  else hide();
}

void CCalcProgressDialog::SetText(platform::ProgressField field, const std::string& text) {
  using F = platform::ProgressField;
  const int id = field == F::Message ? Ids::kMessage
                 : field == F::Step  ? Ids::kStepText
                 : field == F::Cycle ? Ids::kCycleText
                 : field == F::Elapsed ? Ids::kElapsed
                                       : Ids::kRemaining;
  SetDlgItemText(id, text);
}

void CCalcProgressDialog::SetBar(platform::ProgressBar bar, int percent) {
  const int id = bar == platform::ProgressBar::Step ? Ids::kStepBar : Ids::kCycleBar;
  if (auto* b = Control<QProgressBar>(id)) b->setValue(std::max(0, std::min(100, percent)));
}

void CCalcProgressDialog::ShowCycle(bool show) {
  ShowControl(Ids::kCycleBar, show);
  ShowControl(Ids::kCycleText, show);
}

void CCalcProgressDialog::Close() { hide(); }

bool CCalcProgressDialog::CheckCancel() {
  QCoreApplication::processEvents();
  return m_bCancel != 0;
}

void CCalcProgressDialog::OnCancel() {
  m_bCancel = 1;
  hide();
}
