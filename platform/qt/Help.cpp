/*
 * Finds or unpacks the help pages and opens their contents page through the shell.
 * HelpContentsPath prefers an installed copy and otherwise writes out the embedded pages,
 * reporting failure as an empty path. ShowHelpContents turns that, or a failed open, into a
 * message box and returns false.
 */
#include "platform/qt/Help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <string_view>

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Shell.h"

namespace platform {

namespace {

constexpr std::string_view kHelpPrefix = "help/";

// Identical content counts as success without a write. Otherwise QSaveFile writes to a temporary
// file and replaces the target only on commit, so a browser never reads a half-written page;
// commit also returns false if an earlier write failed.
bool WriteIfChanged(const QString& path, std::string_view bytes) {
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) &&
      existing.readAll() == QByteArray(bytes.data(), qsizetype(bytes.size())))
    return true;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes.data(), qint64(bytes.size()));
  return file.commit();
}

}  // namespace

std::string HelpContentsPath() {
  const QString installed =
      QCoreApplication::applicationDirPath() + "/../share/layrix/help/index.html";
  if (QFileInfo::exists(installed)) return QFileInfo(installed).canonicalFilePath().toStdString();

  // The user's own cache folder, never a fixed name in the shared temporary
  // folder (another user could make that first and serve other pages).
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (cache.isEmpty()) return {};
  const QString folder = cache + "/help";
  if (!QDir().mkpath(folder)) return {};
  // Runs after mkpath because the folder must exist by then. The owner's execute bit is needed to
  // enter the folder and reach "help" below it.
  QFile::setPermissions(cache, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // The table ends at an entry whose path is null.
  for (const EmbeddedResource* r = EmbeddedResourceTable(); r->path; ++r) {
    const std::string_view path = r->path;
    if (path.substr(0, kHelpPrefix.size()) != kHelpPrefix) continue;
    // The prefix is dropped because folder already ends in "help": "help/a/b.html" lands in
    // "a/b.html" under it. The mkpath that follows creates such subfolders.
    const QString target = folder + "/" + QString::fromUtf8(path.substr(kHelpPrefix.size()).data(),
                                                            qsizetype(path.size() - kHelpPrefix.size()));
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!WriteIfChanged(target, std::string_view(r->data, r->size))) return {};
  }
  const QString contents = folder + "/index.html";
  // Writing can succeed without an index page among the resources, so its presence is checked
  // before the path is returned.
  return QFileInfo::exists(contents) ? contents.toStdString() : std::string();
}

bool ShowHelpContents() {
  const std::string path = HelpContentsPath();
  if (path.empty()) {
    MessageBox("Unable to open the help file: its pages could not be written to your cache folder.", MbButtons::Ok,
               MbIcon::Exclamation);
    return false;
  }
  const int result = Service<IShell>::Get().Open(path);
  // Follows the ShellExecute convention, where values above 32 mean success and lower ones are
  // error codes.
  if (result > 32) return true;
  const std::string why = result == kShellNoAssociation
                              ? "No program on this computer is set up to show web pages (HTML files)."
                              : "The help file was not found.";
  MessageBox("Unable to open the help file " + path + ".\n\n" + why, MbButtons::Ok, MbIcon::Exclamation);
  return false;
}

}  // namespace platform
