#pragma once
// The progress window of the long computations (template 262): message line,
// cycle and step bars with their texts, elapsed and remaining time and a
// Cancel button. The drivers reach it through platform::IProgress; asking
// for cancel lets waiting window events run.

#include "platform/Progress.h"
#include "platform/qt/Dialog.h"
#include "res/Ids.h"

class CCalcProgressDialog : public platform::Dialog, public platform::IProgress {
  Q_OBJECT
 public:
  using Ids = dlg::CalcProgress;

  explicit CCalcProgressDialog(QWidget* parent = nullptr);

  // IProgress
  void Open(const std::string& caption, bool visible) override;
  void SetText(platform::ProgressField field, const std::string& text) override;
  void SetBar(platform::ProgressBar bar, int percent) override;
  void ShowCycle(bool show) override;
  void Close() override;
  bool CheckCancel() override;

  // Cancel sets the flag and closes the window; the run notices it at its
  // next CheckCancel.
  void OnCancel() override;

  int m_bCancel = 0;
};
