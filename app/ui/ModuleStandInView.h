#pragma once
// A module's view until that module's own windows exist: the module's name and
// a "Finished" button that returns to the control panel. Like every module
// view it refuses the mode commands (modes change on the control panel only)
// and has no TRTABLE handler, so that item is disabled while it is shown.

#include <string>

#include "platform/qt/View.h"

class QPushButton;

class ModuleStandInView : public platform::View {
  Q_OBJECT
 public:
  explicit ModuleStandInView(const std::string& moduleName);

  QPushButton* FinishedButton() const { return finished_; }

 protected:
  // The "Finished" button: returns to the control panel.
  virtual void OnFinished();

 private:
  QPushButton* finished_;
};
