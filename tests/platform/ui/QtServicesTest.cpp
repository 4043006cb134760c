// The Qt implementations of the profile, file-dialog filters and shell.
#include <gtest/gtest.h>

#include <QTemporaryDir>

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
}

}  // namespace
