#pragma once
// The main window: fixed size, toolbar, four-pane status bar, the disclaimer
// and the help commands.

#include "platform/qt/MdiFrame.h"

class CMainFrame : public platform::MdiFrame {
  Q_OBJECT
 public:
  CMainFrame();

  // The disclaimer of liability shown by View/Help > Disclaimer.
  static const char* const kDisclaimerText;

 protected:
  bool OnCreateFrame() override;

 private:
  void OnDisclaimer();
};
