#pragma once
// The common open and save-as file dialogs.

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct FileDialogRequest {
  std::string title;
  // Filter list in the original's form: "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"
  std::string filters;
  std::string proposedName;  // may include a folder
  std::string defaultExt;    // without the dot
  int typeIndex = 1;         // 1-based index of the initially chosen filter
  // Save dialogs: called when the user picks another file type (1-based
  // index) with the text of the file-name field; returns the field's new text.
  std::function<std::string(const std::string& fileName, int typeIndex)> onTypeChange;
};

struct FileChoice {
  std::string path;  // full path of the chosen file
  int typeIndex = 1; // 1-based index of the filter chosen when the dialog closed
};

class IFileDialog {
 public:
  virtual ~IFileDialog() = default;
  virtual std::optional<FileChoice> SaveAs(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> Open(const FileDialogRequest& request) = 0;
};

// Fallback when nothing is installed: every dialog is cancelled.
IFileDialog& DefaultService(IFileDialog*);

}  // namespace platform
