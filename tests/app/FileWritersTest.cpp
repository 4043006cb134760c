// Every writer that replaces a whole file treats the user's file the same way:
// a write-protected file is refused and left alone, a replaced file keeps its
// mode, a symbolic link stays a link, any legal file name works, and nothing
// is left beside the file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/Lr7Export.h"
#include "app/ProjectFile.h"
#include "app/ScreenCapture.h"
#include "platform/Dib.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"
#include "xls/ExcelWorkbook.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "the user's file as it was";

mode_t ModeOf(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st.st_mode & 07777;
}

class FileWriters : public ::testing::Test, protected ScriptedServices {
 protected:
  struct Writer {
    const char* name;
    std::function<bool(const std::string& path)> write;
    const char* refusalBox;  // the message a refused file shows, when the writer shows one
  };

  std::vector<Writer> Writers() {
    return {
        {"project file",
         [this](const std::string& path) {
           std::string error;
           return SaveProjectFile(path, doc_, error);
         },
         nullptr},
        {"workbook",
         [](const std::string& path) {
           ExcelWorkbook book;
           book.GetWorksheet(0)->GetCell(0, 0)->SetInteger(7);
           return book.SaveAs(path.c_str());
         },
         nullptr},
        {"version-7 export",
         [this](const std::string& path) {
           fileDialog.Answer(path);
           return !ExportVersion7File(doc_).empty();
         },
         "cannot be written: the file is write-protected."},
        {"window capture",
         [this](const std::string& path) {
           fileDialog.Answer(path);
           return SaveCapturedBitmap(platform::Dib(4, 2, 24), "road", "_Climate");
         },
         "cannot be written: the file is write-protected."},
        {"bitmap file",
         [](const std::string& path) { return platform::SaveBmpFile(path, platform::Dib(4, 2, 24)); },
         nullptr},
    };
  }

  void TearDown() override {
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
  }

  TempFolder dir_;
  FixedClock clock_{TestMoment()};
  platform::ScopedService<platform::IClock> clockInstalled_{clock_};
  CLayrixDoc doc_;
};

TEST_F(FileWriters, EveryWriterReplacesTheUsersFileTheSameWay) {
  const std::string longName = std::string(246, 'n') + ".out";  // 250 bytes
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.name);
    fs::remove_all(dir_ / "work");
    fs::remove_all(dir_ / "store");

    // Write-protected: refused, contents and mode as they were.
    const std::string locked = dir_.Put("work/locked.out", kOld);
    ::chmod(locked.c_str(), 0444);
    if (writer.refusalBox) recorder.Expect(writer.refusalBox);
    EXPECT_FALSE(writer.write(locked));
    EXPECT_TRUE(TempFolder::Read(locked) == kOld);  // (binary contents: no dump on failure)
    EXPECT_EQ(ModeOf(locked), 0444u);

    // Replaced: the mode stays.
    const std::string kept = dir_.Put("work/kept.out", kOld);
    ::chmod(kept.c_str(), 0640);
    EXPECT_TRUE(writer.write(kept));
    EXPECT_NE(TempFolder::Read(kept), kOld);
    EXPECT_EQ(ModeOf(kept), 0640u);

    // Through a link: the link stays and the file it names is written.
    const std::string named = dir_.Put("store/real.out", kOld);
    ::chmod(named.c_str(), 0604);
    fs::create_symlink("../store/real.out", dir_ / "work/link.out");
    EXPECT_TRUE(writer.write((dir_ / "work/link.out").string()));
    EXPECT_TRUE(fs::is_symlink(dir_ / "work/link.out"));
    EXPECT_NE(TempFolder::Read(named), kOld);
    EXPECT_EQ(ModeOf(named), 0604u);

    // A name near the longest the system allows.
    EXPECT_TRUE(writer.write((dir_ / "work" / longName).string()));

    EXPECT_EQ(dir_.Names(dir_ / "work"),
              (std::vector<std::string>{"kept.out", "link.out", "locked.out", longName}));
    EXPECT_EQ(dir_.Names(dir_ / "store"), std::vector<std::string>{"real.out"});
  }
}

}  // namespace
