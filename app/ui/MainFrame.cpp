#include "app/ui/MainFrame.h"

#include "res/Ids.h"
#include "platform/MessageBox.h"
#include "platform/qt/Help.h"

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
  // A window of fixed outer size with no sizing border.
  SetFixedOuterSize(QSize(644, 506));
  OnCommand(cmd::kDisclaimer, [this] { OnDisclaimer(); });
  OnCommand(cmd::kHelpIndex, [] { platform::ShowHelpContents(); });
  OnCommand(cmd::kDefaultHelp, [] { platform::ShowHelpContents(); });
}

bool CMainFrame::OnCreateFrame() {
  // Toolbar 128 at the top, then the message pane and the Caps Lock, Num Lock
  // and Scroll Lock indicators.
  return CreateToolBar(res::kMainFrame) && CreateStatusBar({59137, 59138, 59139});
}

void CMainFrame::OnDisclaimer() {
  platform::MessageBox(kDisclaimerText, platform::MbButtons::Ok, platform::MbIcon::None, "Disclaimer");
}
