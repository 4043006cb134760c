/*
 * Feeds made-up version records to GetWindowsVersionName through its query argument and checks the
 * name and code that come back. A last test leaves that argument out and covers a query that
 * yields nothing.
 */
#include "app/WindowsVersion.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  WindowsPlatform platform;
  int major, minor;
  unsigned build;
  const char* name;
  int code;
};

TEST(WindowsVersionName, FirstMatchingRowDecides) {
  // The Windows 95 rows sit on the build limits: 949 is unknown, 950 is the first release, 1080 is
  // SP1 and 1081 is OSR2. Platform counts as well as number, since 5.2 on WinCE gets its own name.
  const Case cases[] = {
      {WindowsPlatform::Win9x, 4, 0, 950, "Windows 95", 1},
      {WindowsPlatform::Win9x, 4, 0, 1080, "Windows 95 SP1", 2},
      {WindowsPlatform::Win9x, 4, 3, 1081, "Windows 95 OSR2", 3},
      {WindowsPlatform::Win9x, 4, 0, 949, "unknown Windows version", 0},
      {WindowsPlatform::Win9x, 4, 10, 1998, "Windows 98", 4},
      {WindowsPlatform::Win9x, 4, 10, 2182, "Windows 98 SP1", 5},
      {WindowsPlatform::Win9x, 4, 10, 2222, "Windows 98 SE", 6},
      {WindowsPlatform::Win9x, 4, 10, 0x00010000u + 2222, "Windows 98 SE", 6},  // high bits ignored
      {WindowsPlatform::Win9x, 4, 90, 3000, "Windows ME", 7},
      {WindowsPlatform::WinNT, 3, 51, 1057, "Windows NT 3.51", 101},
      {WindowsPlatform::WinNT, 4, 0, 1381, "Windows NT 4", 102},
      {WindowsPlatform::WinNT, 5, 0, 2195, "Windows 2000", 103},
      {WindowsPlatform::WinNT, 5, 1, 2600, "Windows XP", 104},
      {WindowsPlatform::WinNT, 6, 0, 6000, "Windows Vista", 105},
      {WindowsPlatform::WinNT, 6, 1, 7601, "Windows 7", 106},
      {WindowsPlatform::WinNT, 6, 2, 9200, "unknown Windows version", 0},
      {WindowsPlatform::WinCE, 5, 2, 1, "Windows CE", 201},
  };
  for (const Case& c : cases) {
    std::string name;
    // No row expects -1, so a code that was never written shows up as a failure.
    int code = -1;
    const bool ok = GetWindowsVersionName(name, &code, [&] {
      return std::optional<WindowsVersionInfo>{{c.platform, c.major, c.minor, c.build}};
    });
    // True means that the query answered, not that the version was recognised: the 6.2 row also
    // returns true, with code 0.
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, c.name) << c.major << "." << c.minor << " build " << c.build;
    EXPECT_EQ(code, c.code) << c.name;
  }
}

TEST(WindowsVersionName, RefusedQueryKeepsTheUnknownVersion) {
  // Both outputs start with leftovers to show that a refused query overwrites them instead of
  // leaving them alone.
  std::string name = "stale";
  int code = 99;
  EXPECT_FALSE(GetWindowsVersionName(name, &code));
  EXPECT_EQ(name, "unknown Windows version");
  EXPECT_EQ(code, 0);
}

}  // namespace
