// The data-file writer: the bytes of the program's text files, appending
// against starting anew, a failure that leaves the user's file whole (the
// old file when started anew, the rows before the failed one when appended),
// FIFOs and devices refused without waiting, and every failure reported with
// its reason.

#include "base/DataFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "base/TextEncoding.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

TEST(DataFile, WritesWindows1252WithCrLfAndAppendsOrStartsAnew) {
  TempFolder dir;
  const std::string p = (dir / "rows.txt").string();
  ASSERT_TRUE(WriteDataFile(p, "Modulus (\u00B5\u03B5)\n", DataFileMode::Append));
  ASSERT_TRUE(WriteDataFile(p, "1\t2.50\n", DataFileMode::Append));
  // The micro sign has its byte; Greek epsilon has none and becomes '?'.
  EXPECT_EQ(TempFolder::Read(p), "Modulus (\xB5?)\r\n1\t2.50\r\n");
  ASSERT_TRUE(WriteDataFile(p, "\n\n*** BATCH DATA ***\n", DataFileMode::StartAnew));
  EXPECT_EQ(TempFolder::Read(p), "\r\n\r\n*** BATCH DATA ***\r\n");
}

TEST(DataFile, EveryFailureIsReportedWithItsReasonAndNothingWaits) {
  TempFolder dir;
  const std::string fifo = (dir / "pipe.txt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);  // nobody reads it: opening it to write would wait
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {"no name", "", "no file name was given"},
      {"a folder that is not there", (dir / "missing" / "rows.txt").string(), "No such file or directory"},
      {"a folder, not a file", dir.Path().string(), "it is a folder"},
      {"a FIFO", fifo, "it is not a plain file"},
      {"a device", "/dev/full", "it is not a plain file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.path == "/dev/full" && !std::filesystem::exists(c.path)) continue;
    for (const DataFileMode mode : {DataFileMode::Append, DataFileMode::StartAnew}) {
      const WriteAsideResult written = WriteDataFile(c.path, "1\t2\n", mode);
      EXPECT_FALSE(written);
      EXPECT_EQ(written.reason, c.reason);
    }
  }
}

// A disk that fills up: a file started anew keeps what it held, an append
// keeps its whole rows and takes back the row that did not fit.
TEST(DataFile, AFullDiskCutsNoFileAndNoRow) {
  TempFolder dir;
  const std::string old(200000, 'o');
  const std::string rows = [] {
    std::string text;
    for (int row = 0; row < 1000; ++row) text += std::to_string(row) + "\t1.50\t2.50\n";
    return text;
  }();
  const std::string anew = dir.Put("anew.txt", old);
  const std::string appended = dir.Put("appended.txt", "header\r\n");
  {
    FileSizeLimit limit(4096);
    const WriteAsideResult rewritten = WriteDataFile(anew, rows, DataFileMode::StartAnew);
    EXPECT_FALSE(rewritten);
    EXPECT_EQ(rewritten.reason, "File too large");
    const WriteAsideResult added = WriteDataFile(appended, rows, DataFileMode::Append);
    EXPECT_FALSE(added);
    EXPECT_EQ(added.reason, "File too large");
  }
  EXPECT_TRUE(TempFolder::Read(anew) == old);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"anew.txt", "appended.txt"}));  // nothing aside left
  const std::string kept = TempFolder::Read(appended);
  EXPECT_LE(kept.size(), 4096u);
  EXPECT_GT(kept.size(), 4000u);
  EXPECT_TRUE(kept.ends_with("\t1.50\t2.50\r\n"));
  EXPECT_TRUE(("header\r\n" + ToWindowsTextFile(rows)).starts_with(kept));
}

}  // namespace
