// The Qt implementations of the profile, file-dialog filters and shell.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/Profile.h"
#include "platform/Shell.h"
#include "platform/qt/QtServices.h"

namespace {

TEST(QtProfile, KeepsTheRecentFileListInItsSettings) {
  QTemporaryDir dir;
  const std::string ini = dir.filePath("layrix.ini").toStdString();
  {
    // This profile goes out of scope before the file is opened again, so the checks below read
    // what was stored in the ini file, not values held in memory.
    platform::QtProfile profile(ini);
    platform::RecentFileList list(6);
    for (const char* path : {"/a.lrv", "/b.lrv", "/c.lrv"}) list.Add(path);
    list.Save(profile);
    profile.WriteInt("Settings", "Count", 42);
  }
  platform::QtProfile reopened(ini);
  platform::RecentFileList list(6);
  list.Load(reopened);
  // The newest path comes first: adding a, b, c gives c, b, a, and File1 holds /c.lrv.
  EXPECT_EQ(list.Files(), (std::vector<std::string>{"/c.lrv", "/b.lrv", "/a.lrv"}));
  EXPECT_EQ(reopened.GetString("Recent File List", "File1", ""), "/c.lrv");
  EXPECT_EQ(reopened.GetInt("Settings", "Count", 0), 42);
  // A missing key gives back the caller's default.
  EXPECT_EQ(reopened.GetInt("Settings", "Missing", 7), 7);
  EXPECT_EQ(reopened.GetString("Settings", "Missing", "none"), "none");
}

TEST(QtFileDialog, FilterListBecomesQtNameFilters) {
  // The input alternates labels and patterns, separated by bars and ended by a double bar. A label
  // that already shows its pattern is not given it twice.
  EXPECT_EQ(platform::QtNameFilters("Layrix Files (*.lrv)|*.lrv|All Files (*.*)|*.*||"),
            (QStringList{"Layrix Files (*.lrv)", "All Files (*.*)"}));
  // A label without its patterns gets them in parentheses, with semicolons turned into spaces as
  // Qt's name filters need.
  EXPECT_EQ(platform::QtNameFilters("Text|*.txt;*.csv||"), QStringList{"Text (*.txt *.csv)"});
  EXPECT_TRUE(platform::QtNameFilters("").isEmpty());
}

TEST(QtShell, MissingFileIsReportedAsNotFound) {
  platform::QtShell shell;
  EXPECT_EQ(shell.Open("/no/such/file.pdf"), platform::kShellFileNotFound);
  EXPECT_EQ(shell.Open(""), platform::kShellFileNotFound);
}

// Stands in for the desktop's programs: records what the shell hands over.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> urls;
 public slots:
  // Qt calls this by the name given to setUrlHandler, so it must remain a slot named Open that
  // takes a QUrl.
  void Open(const QUrl& url) { urls.push_back(url.toString().toStdString()); }
};

TEST(QtShell, TargetsOpenAsABrowserWouldTakeThem) {
  QTemporaryDir dir;
  const QString file = dir.filePath("capture.bmp");
  // Opening for writing creates the empty file, which must exist for its path to be opened and not
  // reported as missing.
  QFile(file).open(QIODevice::WriteOnly);
  struct Case {
    std::string target;
    std::string opened;  // empty: nothing opens, the file is not found
  };
  const Case cases[] = {
      {"https://www.druvo.example/layrix", "https://www.druvo.example/layrix"},
      {"www.druvo.example", "http://www.druvo.example"},
      {"druvo.example/pavement/design.html", "http://druvo.example/pavement/design.html"},
      {"mailto:lab@druvo.example?cc=desk@druvo.example", "mailto:lab@druvo.example?cc=desk@druvo.example"},
      {file.toStdString(), QUrl::fromLocalFile(file).toString().toStdString()},
      {"/no/such/capture.bmp", ""},
      {"no-such-file", ""},
  };
  UrlCatcher catcher;
  // Sends these four schemes to the catcher, so that no browser or mail program starts during the
  // test.
  for (const char* scheme : {"http", "https", "mailto", "file"})
    QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
  platform::QtShell shell([](const QString&) { return true; });  // every kind has its program
  for (const Case& c : cases) {
    catcher.urls.clear();
    const int result = shell.Open(c.target);
    if (c.opened.empty()) {
      EXPECT_EQ(result, platform::kShellFileNotFound) << c.target;
      EXPECT_TRUE(catcher.urls.empty()) << c.target;
    } else {
      // Results above 32 mean success, as with ShellExecute; the error codes lie at or below it.
      EXPECT_GT(result, 32) << c.target;
      EXPECT_EQ(catcher.urls, std::vector<std::string>{c.opened}) << c.target;
    }
  }
  // The handlers apply to the whole process and point to the local catcher, so they are removed
  // before it is destroyed.
  for (const char* scheme : {"http", "https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(scheme);
}

// A target whose kind no program takes is reported as such (31), and
// nothing is handed to the desktop; the desktop's answer decides, and where
// the desktop cannot tell, the launch does.
TEST(QtShell, ATargetNoProgramTakesIsReportedAndNotHandedOver) {
  QTemporaryDir dir;
  const QString capture = dir.filePath("road_Welcome.bmp");
  ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(capture, "BMP"));
  struct Case {
    std::string target;
    // The answer of the first callback; nullopt means the desktop cannot tell.
    std::optional<bool> hasProgram;
    bool launches;
    // What the first callback is asked about: a MIME type for a file, x-scheme-handler/ and the
    // scheme for other URLs.
    const char* kind;
    int result;
  };
  // The mailto row has a program but its launch fails, which is reported just like having no
  // program. The last row has no answer, so the successful launch makes it kShellOk.
  const Case cases[] = {
      {capture.toStdString(), false, true, "image/bmp", platform::kShellNoAssociation},
      {"https://www.druvo.example/layrix", false, true, "x-scheme-handler/https", platform::kShellNoAssociation},
      {"mailto:lab@druvo.example", true, false, "x-scheme-handler/mailto", platform::kShellNoAssociation},
      {capture.toStdString(), true, true, "image/bmp", platform::kShellOk},
      {capture.toStdString(), std::nullopt, true, "image/bmp", platform::kShellOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    std::vector<QString> asked;
    int launched = 0;
    platform::QtShell shell(
        [&](const QString& kind) {
          asked.push_back(kind);
          return c.hasProgram;
        },
        [&](const QUrl&) { return ++launched, c.launches; });
    EXPECT_EQ(shell.Open(c.target), c.result);
    // The desktop is asked exactly once for each target.
    EXPECT_EQ(asked, std::vector<QString>{c.kind});
    // Only a definite false prevents the launch: an empty optional does not equal false, so the
    // unknown case still launches once.
    EXPECT_EQ(launched, c.hasProgram == false ? 0 : 1);
  }
}

// The desktop's own database in a desktop of our making (where xdg-utils is
// installed): a bitmap with no program set for it is reported, one with a
// program opens.
TEST(QtShell, TheDesktopsOwnAnswerDecides) {
  if (QStandardPaths::findExecutable("xdg-mime").isEmpty() || QStandardPaths::findExecutable("xdg-open").isEmpty())
    GTEST_SKIP() << "xdg-utils is not installed";
  QTemporaryDir dir;
  const QString capture = dir.filePath("road_Welcome.bmp");
  ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(capture, "BMP"));
  // The viewer entry written below names this same type; if the two differed, the bitmap would
  // never find its program.
  ASSERT_EQ(platform::HandlerKind(QUrl::fromLocalFile(capture)), "image/bmp");

  // Empty folders for every place the desktop looks, and no desktop name
  // (put back as they were at the end).
  struct Restore {
    std::vector<std::pair<QByteArray, QByteArray>> saved;
    // Restoring in a destructor also covers an early return from a failed ASSERT. As restore is
    // declared after dir, the variables are put back before the folders they point to are deleted.
    ~Restore() {
      // A null value means the variable was not set, so it is removed again; one that was set but
      // empty is put back as empty.
      for (const auto& [name, value] : saved) value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
  } restore;
  auto& saved = restore.saved;
  for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                           "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "BROWSER"}) {
    saved.emplace_back(name, qgetenv(name));
    const QString folder = dir.filePath(name);
    // The applications folder is made here because opening the viewer entry for writing later
    // would not create it.
    QDir().mkpath(folder + "/applications");
    // Only the data and config variables get a folder. XDG_CURRENT_DESKTOP matches neither prefix,
    // so it is unset along with DESKTOP_SESSION and BROWSER.
    if (QByteArray(name).startsWith("XDG_DATA") || QByteArray(name).startsWith("XDG_CONFIG"))
      qputenv(name, folder.toLocal8Bit());
    else
      qunsetenv(name);
  }
  std::vector<QUrl> launched;
  // The lookup is the real one, but the launch is only recorded, so no program is started.
  platform::QtShell shell(platform::DesktopHasHandler, [&launched](const QUrl& url) {
    launched.push_back(url);
    return true;
  });
  EXPECT_EQ(shell.Open(capture.toStdString()), platform::kShellNoAssociation);
  EXPECT_TRUE(launched.empty());
  QFile viewer(dir.filePath("XDG_DATA_HOME/applications/viewer.desktop"));
  ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
  viewer.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\nMimeType=image/bmp;\n");
  // Closing writes out the buffered text, so the entry is complete on disk before the next lookup.
  viewer.close();
  // The same shell must now give a different answer, so a lookup result may not be kept from one
  // Open to the next.
  EXPECT_EQ(shell.Open(capture.toStdString()), platform::kShellOk);
  EXPECT_EQ(launched, std::vector<QUrl>{QUrl::fromLocalFile(capture)});
}

}  // namespace

#include "QtServicesTest.moc"
