#pragma once
// The document side of document/view, in plain C++: a document knows its views
// only as observers, keeps the modified flag, its title and path, and tells
// every view to refresh with UpdateAllViews. The Qt layer's view classes are
// DocumentObservers; the core's project document derives from Document.

#include <string>
#include <vector>

#include "platform/CmdTarget.h"

namespace platform {

class Document;

// A calculation whose progress window dispatches window events while it works
// (the damage runs) holds a CalculationScope for its whole length. While one
// is held no project may close, the program may not exit and no second run
// may start: the elastic engine serves one run at a time.
class CalculationScope {
 public:
  CalculationScope();
  ~CalculationScope();
  CalculationScope(const CalculationScope&) = delete;
  CalculationScope& operator=(const CalculationScope&) = delete;
};
bool CalculationRunning();

class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  // `sender` is the view that made the change (it may skip its own refresh),
  // or null; `hint` is a code the sender and the views agree on.
  virtual void OnDocumentUpdate(DocumentObserver* sender, long hint) = 0;
};

class Document : public CmdTarget {
 public:
  virtual ~Document() = default;

  // File life cycle, called by the window layer's New, Open and Save. Open and
  // save return false with a message for the user in `error` on failure; a
  // failed open leaves the document as it was, a failed save leaves the file on
  // disk as it was.
  virtual bool OnNewDocument() { return true; }
  virtual bool OnOpenDocument(const std::string& path, std::string& error) {
    error = "This document cannot be read from a file.";
    return false;
  }
  virtual bool OnSaveDocument(const std::string& path, std::string& error) {
    error = "This document cannot be written to a file.";
    return false;
  }

  void AddObserver(DocumentObserver* observer);
  void RemoveObserver(DocumentObserver* observer);
  const std::vector<DocumentObserver*>& Observers() const { return observers_; }
  void UpdateAllViews(DocumentObserver* sender, long hint = 0);

  // Whether the document may close now; the window layer asks before it
  // closes a project or the program. Not while a calculation is going.
  virtual bool CanCloseDocument() const { return !CalculationRunning(); }

  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }

  const std::string& GetTitle() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& GetPathName() const { return pathName_; }
  void SetPathName(std::string path) { pathName_ = std::move(path); }

 private:
  std::vector<DocumentObserver*> observers_;
  bool modified_ = false;
  std::string title_;
  std::string pathName_;
};

// The document of the active project window, or null. The window layer installs
// the function that finds it; tests may install their own.
using ActiveDocumentFinder = Document* (*)();
void SetActiveDocumentFinder(ActiveDocumentFinder finder);
Document* ActiveDocument();

}  // namespace platform
