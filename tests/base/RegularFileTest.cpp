// Reading a file the user names: a plain file whole, everything else refused
// with its reason and without waiting (a FIFO nobody writes to, a device that
// never ends).

#include "base/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace {

TEST(RegularFile, ReadsAPlainFileAndRefusesTheRestWithoutWaiting) {
  TempFolder dir;
  const std::string fifo = (dir / "pipe.bmp").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string plain = dir.Put("plain.bmp", std::string("BM\0\1", 4));
  struct Case {
    const char* name;
    std::string path;
    std::uint64_t maxBytes;
    const char* reason;  // nullptr: read
  };
  const Case cases[] = {
      {"a plain file", plain, 4, nullptr},
      {"a plain file over the limit", plain, 3, "the file is too large"},
      {"a FIFO", fifo, 100, "it is not a plain file"},
      {"a device without end", "/dev/zero", 100, "it is not a plain file"},
      {"a folder", dir.Path().string(), 100, "it is a folder"},
      {"a missing file", (dir / "missing.bmp").string(), 100, "No such file or directory"},
      {"no name", "", 100, "no file name was given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    const std::optional<std::string> bytes = ReadRegularFile(c.path, c.maxBytes, reason);
    if (!c.reason) {
      ASSERT_TRUE(bytes) << reason;
      EXPECT_EQ(*bytes, std::string("BM\0\1", 4));
    } else {
      EXPECT_FALSE(bytes);
      EXPECT_EQ(reason, c.reason);
    }
  }
}

}  // namespace
