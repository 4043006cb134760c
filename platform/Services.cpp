// Fallback implementations of the platform services, used when neither the
// program nor a test has installed one.
#include <map>

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/Profile.h"
#include "platform/Progress.h"
#include "platform/Shell.h"

namespace platform {

namespace {

// Ignores all output, and CheckCancel always answers false, so a run that polls it goes on to its
// end.
class SilentProgress : public IProgress {
 public:
  void Open(const std::string&, bool) override {}
  void SetText(ProgressField, const std::string&) override {}
  void SetBar(ProgressBar, int) override {}
  void ShowCycle(bool) override {}
  void Close() override {}
  bool CheckCancel() override { return false; }
};

// Keeps every value as text in one map under "section/key", so a number written with WriteInt can
// be read with GetString and the other way round. The values last only as long as the process.
class MemoryProfile : public IProfile {
 public:
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) override {
    auto it = values_.find(section + "/" + key);
    return it == values_.end() ? fallback : it->second;
  }
  int GetInt(const std::string& section, const std::string& key, int fallback) override {
    auto it = values_.find(section + "/" + key);
    if (it == values_.end()) return fallback;
    // stoi throws on text that is no number or does not fit an int, and both then give the
    // fallback. It accepts trailing characters, so "12abc" reads as 12.
    try {
      return std::stoi(it->second);
    } catch (...) {
      return fallback;
    }
  }
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override {
    values_[section + "/" + key] = value;
  }
  void WriteInt(const std::string& section, const std::string& key, int value) override {
    values_[section + "/" + key] = std::to_string(value);
  }

 private:
  std::map<std::string, std::string> values_;
};

class NoShell : public IShell {
 public:
  int Open(const std::string&) override { return kShellNoAssociation; }
};

// Holds text for this process only and does not touch the system clipboard. Setting an empty text
// makes HasText false again.
class MemoryClipboard : public IClipboard {
 public:
  bool HasText() override { return !text_.empty(); }
  std::string Text() override { return text_; }
  bool SetText(const std::string& text) override {
    text_ = text;
    return true;
  }

 private:
  std::string text_;
};

// Answers as if the user had cancelled, so callers take their path for no choice.
class NoFileDialog : public IFileDialog {
 public:
  std::optional<FileChoice> SaveAs(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> Open(const FileDialogRequest&) override { return std::nullopt; }
};

}  // namespace

// Here and below, the pointer parameter is unused and only picks the overload by interface type.
// The object is created on the first call and shared by all later ones, so whatever a fallback
// stores stays visible to every caller that has no installed service.
IProgress& DefaultService(IProgress*) {
  static SilentProgress fallback;
  return fallback;
}
IProfile& DefaultService(IProfile*) {
  static MemoryProfile fallback;
  return fallback;
}
IShell& DefaultService(IShell*) {
  static NoShell fallback;
  return fallback;
}
IClipboard& DefaultService(IClipboard*) {
  static MemoryClipboard fallback;
  return fallback;
}
IFileDialog& DefaultService(IFileDialog*) {
  static NoFileDialog fallback;
  return fallback;
}

}  // namespace platform
