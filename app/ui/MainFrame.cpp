#include "app/ui/MainFrame.h"

#include "platform/DialogTemplate.h"
#include "platform/MessageBox.h"
#include "platform/qt/Help.h"
#include "platform/qt/Look.h"
#include "res/Ids.h"

const char* const CMainFrame::kDisclaimerText =
    "The Druvo gives no guarantee or warranty, expressed or implied,\n"
    "for the reuse of the data delivered with or produced by this program.\n"
    "The user accepts the data as delivered, with all their faults,\n"
    "and takes on all risks of using them.\n"
    "A user who passes the data on to others must include\n"
    "this disclaimer with them.\n"
    "The Druvo takes no responsibility for any loss or damage,\n"
    "direct or indirect, that comes from relying on the data\n"
    "or on the results computed from them.\n"
    "Use of the program and its data is at the user's own risk.";

CMainFrame::CMainFrame() {
  OnCommand(cmd::kDisclaimer, [this] { OnDisclaimer(); });
  OnCommand(cmd::kHelpIndex, [] { platform::ShowHelpContents(); });
  OnCommand(cmd::kDefaultHelp, [] { platform::ShowHelpContents(); });
}

bool CMainFrame::OnCreateFrame() {
  // Toolbar 128 at the top, then the message pane and the Caps Lock, Num Lock
  // and Scroll Lock indicators.
  if (!CreateToolBar(res::kMainFrame) || !CreateStatusBar({59137, 59138, 59139})) return false;
  // A window of fixed size with no sizing border, made to show the control
  // panel exactly (the original's 644 x 506 pixels are that size with its
  // own frame, caption and bars).
  const auto panel = platform::LoadDialogTemplate(dlg::ControlPanel::kTemplate);
  if (!panel) return false;
  FitToView(QSize(platform::DluToPixelsX(panel->cx), platform::DluToPixelsY(panel->cy)));
  return true;
}

void CMainFrame::OnDisclaimer() {
  platform::MessageBox(kDisclaimerText, platform::MbButtons::Ok, platform::MbIcon::None, "Disclaimer");
}
