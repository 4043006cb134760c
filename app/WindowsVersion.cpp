/*
 * Translates a platform, version and build number into a display name and a code by scanning a
 * table from the top. The query comes in as a function, so the lookup itself does not ask the
 * system. The return value tells whether the query answered, not whether a row matched.
 */
#include "app/WindowsVersion.h"

namespace {

struct VersionRow {
  WindowsPlatform platform;
  int major;      // -1: any
  int minorLow;   // minor in [minorLow, minorHigh]
  int minorHigh;
  unsigned buildLow;  // build in [buildLow, buildHigh]
  unsigned buildHigh;
  const char* name;
  int code;
};

// Upper bound of the rows with no last build. The build is cut to 16 bits before it is compared,
// so it cannot exceed this.
constexpr unsigned kAnyBuild = 0xFFFF;

// First matching row wins.
const VersionRow kVersions[] = {
    {WindowsPlatform::Win9x, 4, 0, 9, 950, 950, "Windows 95", 1},
    {WindowsPlatform::Win9x, 4, 0, 9, 951, 1080, "Windows 95 SP1", 2},
    {WindowsPlatform::Win9x, 4, 0, 9, 1081, kAnyBuild, "Windows 95 OSR2", 3},
    {WindowsPlatform::Win9x, 4, 10, 10, 1998, 1998, "Windows 98", 4},
    {WindowsPlatform::Win9x, 4, 10, 10, 1999, 2182, "Windows 98 SP1", 5},
    {WindowsPlatform::Win9x, 4, 10, 10, 2183, kAnyBuild, "Windows 98 SE", 6},
    {WindowsPlatform::Win9x, 4, 90, 90, 0, kAnyBuild, "Windows ME", 7},
    {WindowsPlatform::WinNT, 3, 51, 51, 0, kAnyBuild, "Windows NT 3.51", 101},
    {WindowsPlatform::WinNT, 4, 0, 0, 0, kAnyBuild, "Windows NT 4", 102},
    {WindowsPlatform::WinNT, 5, 0, 0, 0, kAnyBuild, "Windows 2000", 103},
    {WindowsPlatform::WinNT, 5, 1, 1, 0, kAnyBuild, "Windows XP", 104},
    {WindowsPlatform::WinNT, 6, 0, 0, 0, kAnyBuild, "Windows Vista", 105},
    {WindowsPlatform::WinNT, 6, 1, 1, 0, kAnyBuild, "Windows 7", 106},
    {WindowsPlatform::WinCE, -1, -1000000, 1000000, 0, kAnyBuild, "Windows CE", 201},
};

}  // namespace

bool GetWindowsVersionName(std::string& name, int* code, const WindowsVersionQuery& query) {
  // Set first, so that a failed query, or a version without a row such as NT 10.0, leaves these
  // defaults.
  name = "unknown Windows version";
  if (code) *code = 0;
  // Calling an empty std::function would throw, so it is treated as a failed query.
  const std::optional<WindowsVersionInfo> info = query ? query() : std::nullopt;
  if (!info) return false;
  // A build of 0x040A07CE becomes 0x07CE, which is 1998; with Win9x 4.10 that finds Windows 98,
  // code 4.
  const unsigned build = info->build & 0xFFFFu;
  for (const VersionRow& row : kVersions) {
    if (row.platform != info->platform) continue;
    if (row.major != -1 && row.major != info->major) continue;
    if (info->minor < row.minorLow || info->minor > row.minorHigh) continue;
    if (build < row.buildLow || build > row.buildHigh) continue;
    name = row.name;
    if (code) *code = row.code;
    break;
  }
  return true;
}

bool GetWindowsVersionName(std::string& name, int* code) {
  return GetWindowsVersionName(name, code, [] { return std::optional<WindowsVersionInfo>{}; });
}
