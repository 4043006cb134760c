// The Qt implementations of the profile, file-dialog filters and shell.
#include <gtest/gtest.h>

#include <QDesktopServices>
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
    platform::QtProfile profile(ini);
    platform::RecentFileList list(6);
    for (const char* path : {"/a.lrv", "/b.lrv", "/c.lrv"}) list.Add(path);
    list.Save(profile);
    profile.WriteInt("Settings", "Count", 42);
  }
  platform::QtProfile reopened(ini);
  platform::RecentFileList list(6);
  list.Load(reopened);
  EXPECT_EQ(list.Files(), (std::vector<std::string>{"/c.lrv", "/b.lrv", "/a.lrv"}));
  EXPECT_EQ(reopened.GetString("Recent File List", "File1", ""), "/c.lrv");
  EXPECT_EQ(reopened.GetInt("Settings", "Count", 0), 42);
  EXPECT_EQ(reopened.GetInt("Settings", "Missing", 7), 7);
  EXPECT_EQ(reopened.GetString("Settings", "Missing", "none"), "none");
}

TEST(QtFileDialog, FilterListBecomesQtNameFilters) {
  EXPECT_EQ(platform::QtNameFilters("Layrix Files (*.lrv)|*.lrv|All Files (*.*)|*.*||"),
            (QStringList{"Layrix Files (*.lrv)", "All Files (*.*)"}));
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
  void Open(const QUrl& url) { urls.push_back(url.toString().toStdString()); }
};

TEST(QtShell, TargetsOpenAsABrowserWouldTakeThem) {
  QTemporaryDir dir;
  const QString file = dir.filePath("capture.bmp");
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
  for (const char* scheme : {"http", "https", "mailto", "file"})
    QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
  platform::QtShell shell;
  for (const Case& c : cases) {
    catcher.urls.clear();
    const int result = shell.Open(c.target);
    if (c.opened.empty()) {
      EXPECT_EQ(result, platform::kShellFileNotFound) << c.target;
      EXPECT_TRUE(catcher.urls.empty()) << c.target;
    } else {
      EXPECT_GT(result, 32) << c.target;
      EXPECT_EQ(catcher.urls, std::vector<std::string>{c.opened}) << c.target;
    }
  }
  for (const char* scheme : {"http", "https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(scheme);
}

}  // namespace

#include "QtServicesTest.moc"
