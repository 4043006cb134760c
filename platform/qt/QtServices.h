#pragma once
// The Qt implementations of the platform services: message boxes, the
// per-user profile (QSettings under the organisation and application names
// that SetRegistryKey set), the shell opener, the clipboard and the file
// dialogs. InstallQtServices puts them (and the system clock) in place for the
// life of the returned object.

#include <QMessageBox>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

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

// Whether the desktop has a program for a kind of target: a MIME type
// ("image/bmp") or a link scheme ("x-scheme-handler/mailto"). Nothing when it
// cannot tell.
using HandlerLookup = std::function<std::optional<bool>(const QString& kind)>;

// The desktop's own answer ("xdg-mime query default <kind>"), the one its
// opener (xdg-open) acts on; web pages also open in a browser the opener
// finds by itself ($BROWSER, x-www-browser ...). Nothing without xdg-mime.
std::optional<bool> DesktopHasHandler(const QString& kind);

// The kind of program a target needs: its file's MIME type, or its scheme.
QString HandlerKind(const QUrl& url);

// Opens targets with the desktop's programs. The desktop's opener is started
// on its own and never says whether it found a program, so the shell asks
// first and reports "no program" (31) itself, as the original shell did.
class QtShell : public IShell {
 public:
  using Launcher = std::function<bool(const QUrl&)>;
  explicit QtShell(HandlerLookup lookup = DesktopHasHandler, Launcher launch = {});
  int Open(const std::string& target) override;

 private:
  HandlerLookup lookup_;
  Launcher launch_;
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
