// The data-file writer: the bytes of the program's text files, appending
// against starting anew, and every way the file can fail taking the one
// false result.

#include "base/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

TEST(DataFile, EveryFailureIsReported) {
  TempFolder dir;
  struct Case { const char* name; std::string path; };
  const Case cases[] = {
      {"no name", ""},
      {"a folder that is not there", (dir / "missing" / "rows.txt").string()},
      {"a folder, not a file", dir.Path().string()},
      {"a full disk: the bytes fail when they are flushed", "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.path == "/dev/full" && !std::filesystem::exists(c.path)) continue;
    EXPECT_FALSE(WriteDataFile(c.path, "1\t2\n", DataFileMode::Append));
    EXPECT_FALSE(WriteDataFile(c.path, "1\t2\n", DataFileMode::StartAnew));
  }
}

}  // namespace
