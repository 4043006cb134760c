#pragma once
// The Qt implementations of the platform services: message boxes, the
// per-user profile (QSettings under the organisation and application names
// that SetRegistryKey set), the shell opener, the clipboard and the file
// dialogs. InstallQtServices puts them (and the system clock) in place for the
// life of the returned object.

#include <QMessageBox>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Shell.h"

class QSettings;

namespace platform {

class QtMessageBox : public IMessageBox {
 public:
  MbAnswer Show(const MessageRequest& request) override;
};

// The box button that gives `answer`.
QMessageBox::StandardButton MessageBoxButton(MbAnswer answer);

class QtProfile : public IProfile {
 public:
  // Without a path: the native settings of the application. With one: an
  // INI file (tests).
  explicit QtProfile(const std::string& iniPath = {});
  ~QtProfile() override;
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) override;
  int GetInt(const std::string& section, const std::string& key, int fallback) override;
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;
  void WriteInt(const std::string& section, const std::string& key, int value) override;

 private:
  std::unique_ptr<QSettings> Settings() const;
  std::string iniPath_;
};

// What the shell opener opens for a target: a URL with its scheme as it is,
// a file that exists as a file URL, a host name without a scheme
// ("www.example.org") as an "http://" address; an invalid URL when the target
// names nothing (a missing file).
QUrl ShellTargetUrl(const std::string& target);

class QtShell : public IShell {
 public:
  int Open(const std::string& target) override;
};

class QtClipboard : public IClipboard {
 public:
  bool HasText() override;
  std::string Text() override;
  bool SetText(const std::string& text) override;
};

class QtFileDialog : public IFileDialog {
 public:
  std::optional<FileChoice> SaveAs(const FileDialogRequest& request) override;
  std::optional<std::string> Open(const FileDialogRequest& request) override;
};

// Qt name filters from the original's "Name (*.x)|*.x|...||" list.
QStringList QtNameFilters(const std::string& filters);

class InstalledServices;
std::unique_ptr<InstalledServices> InstallQtServices();

class InstalledServices {
 public:
  InstalledServices();
  ~InstalledServices();
  InstalledServices(const InstalledServices&) = delete;
  InstalledServices& operator=(const InstalledServices&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
