#include "app/ui/LayrixApp.h"

#include "app/LayrixDoc.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/MainFrame.h"
#include "app/ui/WebInfoDialog.h"
#include "app/ui/WelcomeView.h"
#include "output/RunInputs.h"
#include "res/Ids.h"
#include "structure/RefreshStructure.h"
#include "structure/TrafficInStep.h"

CLayrixApp::CLayrixApp(platform::DocumentFactory makeDocument)
    : makeDocument_(makeDocument ? std::move(makeDocument)
                                 : [] {
                                     return std::unique_ptr<platform::Document>(
                                         new CLayrixDoc(&RestoreUnstoredMembers, &RunInputsOfProject,
                                                        &KeepFinishedTrafficInStep));
                                   }) {
  OnCommand(cmd::kFileNew, [this] { OnFileNew(); });
  OnCommand(cmd::kFileOpen, [this] { OnFileOpen(); });
  OnCommand(cmd::kFilePrintSetup, [this] { OnFilePrintSetup(); });
  OnCommand(cmd::kAppAbout, [this] { OnAppAbout(); });
  OnCommand(cmd::kInfoOnTheWeb, [this] { OnWebInfo(); });
}

void CLayrixApp::OnAppAbout() {
  CAboutDialog aboutDlg;
  aboutDlg.DoModal();
}

void CLayrixApp::OnWebInfo() {
  CWebInfoDialog webInfoDlg;
  webInfoDlg.m_WindowName = "Layrix";
  webInfoDlg.DoModal();
}

bool CLayrixApp::InitInstance(const std::vector<std::string>& args) {
  // Per-user settings under "Druvo\Layrix", with six recent files.
  SetRegistryKey("Druvo");
  LoadStdProfileSettings(6);

  auto docTemplate = std::make_unique<platform::DocTemplate>(
      res::kProjectTemplate, makeDocument_, [] { return new CChildFrame; },
      [] { return new CWelcomeView; });
  m_pDocTemplate = docTemplate.get();
  AddDocTemplate(std::move(docTemplate));

  auto frame = std::make_unique<CMainFrame>();
  if (!frame->LoadFrame(res::kMainFrame)) return false;
  CMainFrame* mainFrame = frame.get();
  SetMainFrame(std::move(frame));
  mainFrame->setAcceptDrops(true);

  // The command line is read, but nothing is done with it until the untitled
  // project is open. The shell file type comes from the installed .desktop
  // and MIME files, not from start-up.
  CommandLineInfo cmdInfo = ParseCommandLine(args);
  const std::string fileName = cmdInfo.fileName;
  cmdInfo.shellCommand = CommandLineInfo::ShellCommand::Nothing;

  mainFrame->show();

  // Always one untitled project on its control panel.
  m_pDocTemplate->OpenDocumentFile("");

  // A file named on the command line opens as a second project window (a
  // print request only opens it). If it cannot be opened, the failure has
  // been reported and the program goes on with its untitled project.
  if (!fileName.empty()) {
    cmdInfo.shellCommand = CommandLineInfo::ShellCommand::FileOpen;
    ProcessShellCommand(cmdInfo);
  }
  return true;
}
