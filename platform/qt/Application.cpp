/*
 * Ties together the document templates, the main frame, the recent-file list and the commands for
 * files. Templates own the documents, while the frames showing them are found through the main
 * frame, so most methods look up a document's template or frames when they need them. Saving goes
 * from DoFileSave or DoSaveAs to SaveTo, and every close ends in CloseDocument. Callers must check
 * CanCloseDocument and SaveModified beforehand, because CloseDocument itself asks nothing.
 * LoadStdProfileSettings should run before files are opened, since it replaces the recent-file
 * list.
 */
#include "platform/qt/Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/CommandResources.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/ChildFrame.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/DocTemplate.h"
#include "platform/qt/MdiFrame.h"
#include "platform/qt/View.h"
#include "res/Ids.h"

namespace platform {

namespace {

// The latest Application constructed. It is a plain pointer so that FindActiveDocument, which is
// handed over as a bare function, can reach the object.
Application* g_app = nullptr;

Document* FindActiveDocument() {
  if (!g_app || !g_app->MainFrame()) return nullptr;
  ChildFrame* child = g_app->MainFrame()->ActiveChild();
  return child ? child->GetActiveDocument() : nullptr;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool SamePath(const std::string& a, const std::string& b) {
  std::error_code ec1, ec2;
  // Resolves links and dots and also accepts paths whose last parts do not exist, so two spellings
  // of one file compare equal. If either path cannot be resolved, the texts are compared as given.
  const auto ca = std::filesystem::weakly_canonical(a, ec1);
  const auto cb = std::filesystem::weakly_canonical(b, ec2);
  return !ec1 && !ec2 ? ca == cb : a == b;
}

// The name Save As proposes for a document that has no file: its title up
// to the first character that makes a poor file name, with the extension.
std::string ProposedFileName(const Document& document, const std::string& extension) {
  std::string name = document.GetTitle();
  // The title "Plan 2" with extension "txt" becomes "Plan.txt". A name that already contains a dot
  // gets no extension.
  const size_t bad = name.find_first_of(" #%;/\\");
  if (bad != std::string::npos) name.resize(bad);
  if (!extension.empty() && name.find('.') == std::string::npos) name += "." + extension;
  return name;
}

// "-p" or "/p". A word after a slash is a switch only when no file of that
// name exists, since on this system absolute paths start with a slash too.
bool IsSwitch(const std::string& arg) {
  if (arg.size() < 2) return false;
  if (arg[0] == '-') return true;
  if (arg[0] != '/') return false;
  // "/home/a" is no switch because of its second slash, and "/tmp" is none where that directory
  // exists. If the check itself fails, the word counts as a switch.
  const bool word = std::all_of(arg.begin() + 1, arg.end(), [](unsigned char c) { return std::isalpha(c); });
  std::error_code ec;
  return word && !std::filesystem::exists(arg, ec);
}

}  // namespace

// Close, Save and Save As of one document, on the route right after it.
class Application::DocCommands : public CmdTarget {
 public:
  DocCommands(Application& app, Document& document) {
    OnCommand(cmd::kFileClose, [&app, &document] {
      // CanCloseDocument comes first, so the user is not asked about saving a document that cannot
      // close now.
      if (document.CanCloseDocument() && app.SaveModified(document)) app.CloseDocument(document);
    });
    OnCommand(cmd::kFileSave, [&app, &document] { app.DoFileSave(document); });
    OnCommand(cmd::kFileSaveAs, [&app, &document] { app.DoSaveAs(document); });
  }
};

Application::Application() {
  g_app = this;
  SetActiveDocumentFinder(&FindActiveDocument);
  OnCommandRange(cmd::kFileMruFirst, cmd::kFileMruLast, [this](int id) {
    const size_t index = static_cast<size_t>(id - cmd::kFileMruFirst);
    if (index >= recentFiles_.Files().size()) return;
    // A copy, because opening the file reorders the list that the entry lives in. The first id
    // stands for entry 0, and an id past the end of the list is ignored.
    const std::string path = recentFiles_.Files()[index];
    // An entry that can no longer be opened is dropped from the list.
    if (!OpenDocumentFile(path)) recentFiles_.Remove(path);
  });
  OnUpdateRange(cmd::kFileMruFirst, cmd::kFileMruLast, [this](CmdUI& ui) {
    ui.Enable(static_cast<size_t>(ui.Id() - cmd::kFileMruFirst) < recentFiles_.Files().size());
  });
  OnCommand(cmd::kAppExit, [this] { OnAppExit(); });
}

Application::~Application() {
  // Frames go first (they point at documents), then the documents.
  if (mainFrame_) {
    // Documents() returns a new vector, so removing documents from their templates does not
    // disturb the loop. Nobody is asked about saving here.
    for (Document* document : Documents()) CloseDocument(*document);
    mainFrame_.reset();
  }
  templates_.clear();
  // The finder is withdrawn so that no later lookup goes through this object.
  SetActiveDocumentFinder(nullptr);
  // Cleared only if it still points here, so a newer Application keeps its place.
  if (g_app == this) g_app = nullptr;
}

Application* Application::Instance() { return g_app; }

int Application::ExitInstance() {
  SaveStdProfileSettings();
  return 0;
}

void Application::SetRegistryKey(const std::string& company) {
  QCoreApplication::setOrganizationName(QString::fromStdString(company));
  const std::string title = LoadString(str::kAppTitle);
  // Without a title string the application name stays as it was.
  if (!title.empty()) QCoreApplication::setApplicationName(QString::fromStdString(title));
}

void Application::LoadStdProfileSettings(int recentFileCount) {
  // A new list sets the capacity, and any entries held before are dropped.
  recentFiles_ = RecentFileList(recentFileCount);
  recentFiles_.Load(Service<IProfile>::Get());
}

void Application::SaveStdProfileSettings() { recentFiles_.Save(Service<IProfile>::Get()); }

void Application::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate) {
  templates_.push_back(std::move(docTemplate));
}

void Application::SetMainFrame(std::unique_ptr<MdiFrame> frame) { mainFrame_ = std::move(frame); }

// The first argument that is not a switch is the file name, and later ones are ignored. Unknown
// switches are skipped.
Application::CommandLineInfo Application::ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineInfo info;
  for (const std::string& arg : args) {
    if (IsSwitch(arg)) {
      std::string flag = arg.substr(1);
      // Switches are compared in lower case, so "-P" works like "-p".
      std::transform(flag.begin(), flag.end(), flag.begin(), [](unsigned char c) { return std::tolower(c); });
      if (flag == "p") info.shellCommand = CommandLineInfo::ShellCommand::FilePrint;
      else if (flag == "pt") info.shellCommand = CommandLineInfo::ShellCommand::FilePrintTo;
      continue;
    }
    if (info.fileName.empty()) {
      info.fileName = arg;
      // A file name turns only the plain new-file command into an open; with "-p a.txt" the print
      // command stays, whichever of the two comes first.
      if (info.shellCommand == CommandLineInfo::ShellCommand::FileNew)
        info.shellCommand = CommandLineInfo::ShellCommand::FileOpen;
    }
  }
  return info;
}

bool Application::ProcessShellCommand(const CommandLineInfo& info) {
  using Shell = CommandLineInfo::ShellCommand;
  switch (info.shellCommand) {
    case Shell::Nothing: return true;
    // An empty path asks the template for a new, untitled document.
    case Shell::FileNew: return FirstTemplate() && FirstTemplate()->OpenDocumentFile("");
    case Shell::FileOpen:
    case Shell::FilePrint:
    case Shell::FilePrintTo: return OpenDocumentFile(info.fileName) != nullptr;
  }
  return false;
}

Document* Application::OpenDocumentFile(const std::string& path) {
  for (Document* document : Documents()) {
    // A file that is already open is not loaded twice; its first frame is brought up instead.
    // Untitled documents have no path and are passed over.
    if (!document->GetPathName().empty() && SamePath(document->GetPathName(), path)) {
      const auto frames = FramesOf(document);
      if (!frames.empty()) frames.front()->InitialUpdateFrame(true);
      return document;
    }
  }
  DocTemplate* docTemplate = FirstTemplate();
  if (!docTemplate) return nullptr;
  Document* document = docTemplate->OpenDocumentFile(path);
  if (document) {
    // Only a successful open enters the list, so a bad path is not remembered.
    AddToRecentFileList(path);
    if (mainFrame_) mainFrame_->UpdateFrameTitle();
  }
  return document;
}

DocTemplate* Application::TemplateOf(const Document* document) const {
  for (const auto& t : templates_)
    if (t->Owns(document)) return t.get();
  return nullptr;
}

DocTemplate* Application::FirstTemplate() const {
  return templates_.empty() ? nullptr : templates_.front().get();
}

// The result is a snapshot: it stays valid as a vector while documents close, but its pointers to
// closed documents do not.
std::vector<Document*> Application::Documents() const {
  std::vector<Document*> all;
  for (const auto& t : templates_) {
    const auto documents = t->Documents();
    all.insert(all.end(), documents.begin(), documents.end());
  }
  return all;
}

std::vector<ChildFrame*> Application::FramesOf(const Document* document) const {
  std::vector<ChildFrame*> frames;
  if (!mainFrame_) return frames;
  for (ChildFrame* frame : mainFrame_->ChildFrames())
    if (frame->GetActiveDocument() == document) frames.push_back(frame);
  return frames;
}

// Made on first use and kept per document until CloseDocument erases it. A document that no
// template owns gets none, so no entry is created for a stale pointer.
CmdTarget* Application::DocumentCommands(Document* document) {
  if (!document || !TemplateOf(document)) return nullptr;
  auto& commands = docCommands_[document];
  if (!commands) commands = std::make_unique<DocCommands>(*this, *document);
  return commands.get();
}

// True means that the caller may go on and discard the document. After Yes that depends on the
// save, so a cancelled Save As or a failed write also stops the close.
bool Application::SaveModified(Document& document) {
  if (!document.IsModified()) return true;
  const std::string name = document.GetPathName().empty() ? document.GetTitle() : document.GetPathName();
  switch (MessageBox("Save changes to " + name + "?", MbButtons::YesNoCancel, MbIcon::Exclamation)) {
    case MbAnswer::Yes: return DoFileSave(document);
    case MbAnswer::No: return true;
    // Cancel, or any answer other than Yes and No, keeps the document open.
    default: return false;
  }
}

bool Application::DoFileSave(Document& document) {
  const std::string& path = document.GetPathName();
  if (path.empty()) return DoSaveAs(document);
  const QFileInfo file(QString::fromStdString(path));
  // A read-only file leads to Save As instead of a failed write. A file that has since disappeared
  // is written again at its old path.
  if (file.exists() && !file.isWritable()) return DoSaveAs(document);
  return SaveTo(document, path, false);
}

bool Application::DoSaveAs(Document& document) {
  FileDialogRequest request;
  request.title = "Save As";
  if (DocTemplate* t = TemplateOf(&document)) {
    request.filters = t->FilterList();
    request.defaultExt = t->DefaultExtension();
  }
  // A document with a file proposes its full path, so the dialog can start from the present name
  // and place.
  request.proposedName = document.GetPathName().empty()
                             ? ProposedFileName(document, request.defaultExt)
                             : document.GetPathName();
  const std::optional<FileChoice> choice = Service<IFileDialog>::Get().SaveAs(request);
  if (!choice) return false;
  return SaveTo(document, choice->path, true);
}

// The modified flag, path and title change only after the write has succeeded, so a failed save
// leaves the document as it was and still marked as changed.
bool Application::SaveTo(Document& document, const std::string& path, bool rename) {
  std::string error;
  if (!document.OnSaveDocument(path, error)) {
    MessageBox(error.empty() ? "Failed to save document." : error, MbButtons::Ok, MbIcon::Exclamation);
    return false;
  }
  document.SetModifiedFlag(false);
  if (rename) {
    document.SetPathName(path);
    // The title becomes the last part of the path: "/data/a.txt" gives "a.txt".
    document.SetTitle(FileName(path));
  }
  AddToRecentFileList(path);
  if (mainFrame_) mainFrame_->UpdateFrameTitle();
  return true;
}

void Application::CloseDocument(Document& document) {
  // The order matters: frames point at the document and the command handlers hold a reference to
  // it, so both go before the template removes it.
  for (ChildFrame* frame : FramesOf(&document)) frame->Destroy();
  docCommands_.erase(&document);
  if (DocTemplate* t = TemplateOf(&document)) t->RemoveDocument(&document);
  // The main frame is then told which child is active now, if any.
  if (mainFrame_) mainFrame_->OnViewChanged(mainFrame_->ActiveChild());
}

// Works in separate passes so that nothing closes until every document has agreed. One Cancel
// keeps all of them open, though files already saved in the second pass stay saved. With `ask`
// false, unsaved changes are dropped.
bool Application::CloseAllDocuments(bool ask) {
  // A calculation going on in any project keeps every project open: its
  // progress window dispatches events, and the run works on a view's data.
  for (Document* document : Documents())
    if (!document->CanCloseDocument()) return false;
  if (ask)
    for (Document* document : Documents())
      if (!SaveModified(*document)) return false;
  for (Document* document : Documents()) CloseDocument(*document);
  return true;
}

void Application::CloseFrame(ChildFrame* frame) {
  Document* document = frame->GetActiveDocument();
  // While a calculation is going no window of its project closes (the run
  // may belong to this frame's view).
  if (document && !document->CanCloseDocument()) return;
  // Another window still shows the document, so only this frame goes and nothing is asked about
  // saving. The last window closes the document with it.
  if (!document || FramesOf(document).size() > 1) {
    frame->Destroy();
    UpdateFrameCounts(document);
    if (mainFrame_) mainFrame_->OnViewChanged(mainFrame_->ActiveChild());
    return;
  }
  if (SaveModified(*document)) CloseDocument(*document);
}

void Application::NewWindow() {
  ChildFrame* active = mainFrame_ ? mainFrame_->ActiveChild() : nullptr;
  Document* document = active ? active->GetActiveDocument() : nullptr;
  DocTemplate* docTemplate = TemplateOf(document);
  if (!docTemplate) return;
  ChildFrame* frame = docTemplate->CreateNewFrame(*document);
  // Runs after the new frame exists, so that a second window also gives the first one its number.
  UpdateFrameCounts(document);
  frame->InitialUpdateFrame(true);
}

void Application::UpdateFrameCounts(const Document* document) {
  const auto frames = FramesOf(document);
  int number = 1;
  // A lone window gets 0, meaning no number; three windows get 1, 2 and 3 in the order of
  // FramesOf.
  for (ChildFrame* frame : frames) frame->SetWindowNumber(frames.size() > 1 ? number++ : 0);
  if (mainFrame_) mainFrame_->UpdateFrameTitle();
}

void Application::AddToRecentFileList(const std::string& path) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(path, ec);
  // Stored as an absolute path without dot parts, so an entry does not depend on the working
  // directory and "/a/../b" and "/b" share one. If that fails, the path is kept as given.
  recentFiles_.Add(ec ? path : absolute.lexically_normal().string());
}

void Application::OnFileNew() {
  if (DocTemplate* t = FirstTemplate()) t->OpenDocumentFile("");
}

void Application::OnFileOpen() {
  FileDialogRequest request;
  request.title = "Open";
  if (DocTemplate* t = FirstTemplate()) {
    request.filters = t->FilterList();
    request.defaultExt = t->DefaultExtension();
  }
  // No choice means that the user cancelled, and nothing happens.
  if (const std::optional<std::string> path = Service<IFileDialog>::Get().Open(request))
    OpenDocumentFile(*path);
}

QPrinter& Application::Printer() {
  // Created on first use and then kept, so settings made in the page setup dialog are still there
  // for later callers.
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  return *printer_;
}

void Application::OnFilePrintSetup() {
  CentredOnOwner<QPageSetupDialog> dialog(&Printer(), mainFrame_.get());
  RunModalDialog(dialog);
}

void Application::OnAppExit() {
  // Asks the main frame to close and does not end the program here, so leaving by the menu takes
  // the same way as closing the window.
  if (mainFrame_) mainFrame_->close();
}

}  // namespace platform
