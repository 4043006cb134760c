#pragma once
// The progress window of the long computations (template 262): message line,
// cycle and step bars with their texts, elapsed and remaining time and a
// Cancel button. The drivers reach it through platform::IProgress; asking
// for cancel lets waiting window events run.

#include "platform/Progress.h"
#include "platform/qt/Dialog.h"

class CCalcProgressDialog : public platform::Dialog, public platform::IProgress {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 262;
  static constexpr int kMessage = 1480, kStepBar = 1481, kStepText = 1482;
  static constexpr int kCycleBar = 1483, kCycleText = 1484;
  static constexpr int kElapsed = 1731, kRemaining = 1732;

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
