// The data-file writer: the bytes of the program's text files, appending
// against starting anew, and every way the file can fail taking the one
// false result.

#include "base/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

fs::path Fresh(const char* name) {
  const fs::path p = fs::temp_directory_path() / name;
  fs::remove_all(p);
  return p;
}

TEST(DataFile, WritesWindows1252WithCrLfAndAppendsOrStartsAnew) {
  const fs::path p = Fresh("layrix_datafile.txt");
  ASSERT_TRUE(WriteDataFile(p.string(), "Modulus (\u00B5\u03B5)\n", DataFileMode::Append));
  ASSERT_TRUE(WriteDataFile(p.string(), "1\t2.50\n", DataFileMode::Append));
  // The micro sign has its byte; Greek epsilon has none and becomes '?'.
  EXPECT_EQ(Bytes(p), "Modulus (\xB5?)\r\n1\t2.50\r\n");
  ASSERT_TRUE(WriteDataFile(p.string(), "\n\n*** BATCH DATA ***\n", DataFileMode::StartAnew));
  EXPECT_EQ(Bytes(p), "\r\n\r\n*** BATCH DATA ***\r\n");
  fs::remove(p);
}

TEST(DataFile, EveryFailureIsReported) {
  const fs::path dir = Fresh("layrix_datafile_dir");
  fs::create_directories(dir);
  struct Case { const char* name; std::string path; };
  const Case cases[] = {
      {"no name", ""},
      {"a folder that is not there", (dir / "missing" / "rows.txt").string()},
      {"a folder, not a file", dir.string()},
      {"a full disk: the bytes fail when they are flushed", "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.path == "/dev/full" && !fs::exists(c.path)) continue;
    EXPECT_FALSE(WriteDataFile(c.path, "1\t2\n", DataFileMode::Append));
    EXPECT_FALSE(WriteDataFile(c.path, "1\t2\n", DataFileMode::StartAnew));
  }
  fs::remove_all(dir);
}

}  // namespace
