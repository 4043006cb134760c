#pragma once
// Scripted stand-ins for the platform services in window tests: nothing real
// opens, every request is logged.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/Profile.h"
#include "platform/Shell.h"

// Answers each file dialog with the next scripted path (nothing left: cancel).
class ScriptedFileDialog : public platform::IFileDialog {
 public:
  void Answer(std::string path) { answers_.push_back(std::move(path)); }
  std::optional<platform::FileChoice> SaveAs(const platform::FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers_.empty()) return std::nullopt;
    platform::FileChoice choice{answers_.front(), request.typeIndex};
    answers_.pop_front();
    return choice;
  }
  std::optional<std::string> Open(const platform::FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers_.empty()) return std::nullopt;
    std::string path = answers_.front();
    answers_.pop_front();
    return path;
  }
  std::vector<platform::FileDialogRequest> requests;

 private:
  std::deque<std::string> answers_;
};

class RecordingShell : public platform::IShell {
 public:
  int Open(const std::string& target) override {
    opened.push_back(target);
    return result;
  }
  std::vector<std::string> opened;
  int result = platform::kShellOk;
};

class MemoryProfile : public platform::IProfile {
 public:
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) override {
    auto it = values.find(section + "/" + key);
    return it == values.end() ? fallback : it->second;
  }
  int GetInt(const std::string& section, const std::string& key, int fallback) override {
    auto it = values.find(section + "/" + key);
    return it == values.end() ? fallback : std::stoi(it->second);
  }
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override {
    values[section + "/" + key] = value;
  }
  void WriteInt(const std::string& section, const std::string& key, int value) override {
    values[section + "/" + key] = std::to_string(value);
  }
  std::map<std::string, std::string> values;
};
