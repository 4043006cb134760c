#pragma once
// The application object: start-up and exit, the document templates, the main
// frame, the recent-file list in the per-user profile, and the framework's
// document rules (new, open, save, save as, close, the question to save a
// modified document). It is the last target on every command route.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/CmdTarget.h"
#include "platform/Document.h"
#include "platform/Profile.h"

class QPrinter;

namespace platform {

class ChildFrame;
class DocTemplate;
class MdiFrame;

class Application : public CmdTarget {
 public:
  Application();
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application object, or null.
  static Application* Instance();

  // Start-up with the command-line arguments (program name excluded). The
  // program runs its event loop when this returns true.
  virtual bool InitInstance(const std::vector<std::string>& args) { return true; }
  // After the event loop: writes the profile settings (the recent files).
  virtual int ExitInstance();

  // ---- start-up services
  // Per-user settings live under "<company>\<application title>".
  void SetRegistryKey(const std::string& company);
  void LoadStdProfileSettings(int recentFileCount);
  void SaveStdProfileSettings();
  void AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
  void SetMainFrame(std::unique_ptr<MdiFrame> frame);
  MdiFrame* MainFrame() const { return mainFrame_.get(); }

  // The framework's command line: the first argument that is not a switch
  // names a file; "/p" or "-p" asks to print it (as do "/pt" ...).
  struct CommandLineInfo {
    enum class ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, Nothing };
    ShellCommand shellCommand = ShellCommand::FileNew;
    std::string fileName;
  };
  static CommandLineInfo ParseCommandLine(const std::vector<std::string>& args);
  // Carries out the record: a new document, opening (printing is not offered:
  // the file is opened) or nothing. False when the document could not be made.
  bool ProcessShellCommand(const CommandLineInfo& info);

  // ---- documents
  // Opens `path` as a document (an open document with that path is only
  // activated) and puts it on the recent-file list. Null on failure, reported.
  Document* OpenDocumentFile(const std::string& path);
  DocTemplate* TemplateOf(const Document* document) const;
  DocTemplate* FirstTemplate() const;
  std::vector<Document*> Documents() const;
  std::vector<ChildFrame*> FramesOf(const Document* document) const;
  // The target on the route that answers Close, Save and Save As for a document.
  CmdTarget* DocumentCommands(Document* document);

  // Asks "Save changes to ...?" for a modified document: true to go on
  // (saved or not wanted), false when the user cancels or the save fails.
  bool SaveModified(Document& document);
  // Save: to its file, or through Save As when it has none (or it is read-only).
  bool DoFileSave(Document& document);
  // Save As: asks for a file name, saves, and the document takes that name.
  bool DoSaveAs(Document& document);
  // Closes a document and its frames without asking.
  void CloseDocument(Document& document);
  // Closes every document; false, closing none, while one cannot close (a
  // calculation is going). With `ask`, each modified one asks first, and a
  // cancel stops everything (returns false).
  bool CloseAllDocuments(bool ask);
  // A frame closed by the user: the last frame of a document closes the
  // document (asking first when modified).
  void CloseFrame(ChildFrame* frame);
  // Another frame on the active document (opened on the template's first view).
  void NewWindow();

  RecentFileList& RecentFiles() { return recentFiles_; }
  // The printer of the program, as Print Setup last left it.
  QPrinter& Printer();
  void AddToRecentFileList(const std::string& path);

 protected:
  // The framework's standard handlers; an application maps the ones it offers.
  void OnFileNew();
  void OnFileOpen();
  void OnFilePrintSetup();
  void OnAppExit();

 private:
  class DocCommands;
  bool SaveTo(Document& document, const std::string& path, bool rename);
  void UpdateFrameCounts(const Document* document);

  std::vector<std::unique_ptr<DocTemplate>> templates_;
  std::unique_ptr<MdiFrame> mainFrame_;
  RecentFileList recentFiles_{6};
  std::map<Document*, std::unique_ptr<DocCommands>> docCommands_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace platform
