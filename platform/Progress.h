#pragma once
// Progress and cancel for long computations. The drivers open it, report each
// step and poll CheckCancel after every step; the Qt layer shows the progress
// window and lets events run inside CheckCancel; tests record and can cancel.

#include <string>

namespace platform {

enum class ProgressField { Message, Step, Cycle, Elapsed, Remaining };
enum class ProgressBar { Step, Cycle };

class IProgress {
 public:
  virtual ~IProgress() = default;
  // `visible` false keeps the window hidden (the run still polls for cancel).
  virtual void Open(const std::string& caption, bool visible) = 0;
  virtual void SetText(ProgressField field, const std::string& text) = 0;
  virtual void SetBar(ProgressBar bar, int percent) = 0;
  virtual void ShowCycle(bool show) = 0;
  virtual void Close() = 0;
  // Lets pending window events run, then tells whether the user cancelled.
  virtual bool CheckCancel() = 0;
};

// Fallback when nothing is installed: shows nothing and never cancels.
IProgress& DefaultService(IProgress*);

}  // namespace platform
