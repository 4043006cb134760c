#pragma once
// Numeric ids of the framework's own commands and strings (menus, toolbar and
// accelerators name commands by these numbers).

namespace platform::cmd {

constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileClose = 57602;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kFilePrintSetup = 57606;
constexpr int kFilePrint = 57607;
constexpr int kFilePrintPreview = 57609;
constexpr int kFileMruFirst = 57616;  // recent files: 57616, 57617, ...
constexpr int kFileMruLast = 57631;
constexpr int kEditCopy = 57634;
constexpr int kEditCut = 57635;
constexpr int kEditPaste = 57637;
constexpr int kEditUndo = 57643;
constexpr int kWindowNew = 57648;
constexpr int kAppAbout = 57664;
constexpr int kAppExit = 57665;
constexpr int kHelpIndex = 57667;
constexpr int kHelpFinder = 57668;
constexpr int kContextHelp = 57669;
constexpr int kHelp = 57670;
constexpr int kDefaultHelp = 57671;
constexpr int kNextPane = 57680;
constexpr int kPrevPane = 57681;
constexpr int kViewToolbar = 59392;
constexpr int kViewStatusBar = 59393;

// Dialog buttons.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// Strings.
constexpr int kAppTitleString = 57344;
constexpr int kIdleMessageString = 57345;

}  // namespace platform::cmd
