#pragma once
// The control panel: the first view of every project window. For now the
// form of the control panel's size with the panel's file commands: screen
// capture and the version-7 export.

#include <string>

#include "platform/qt/View.h"

class CWelcomeView : public platform::FormView {
  Q_OBJECT
 public:
  CWelcomeView();

  // The name screen captures are saved under: the project's file, or its
  // title while it has none.
  std::string CaptureBaseName() const;

 private:
  void OnScreenCapture();
  void OnExportVersion7();
};
