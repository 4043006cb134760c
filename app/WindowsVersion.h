#pragma once
// The name and numeric code of the Windows version a project was made on. The
// project records both; the masked bitmap drawing chooses its path by the code.
// On this platform there is no Windows version: the query reports failure and
// the function keeps "unknown Windows version", code 0.

#include <functional>
#include <optional>
#include <string>

enum class WindowsPlatform { Win9x, WinNT, WinCE, Other };

struct WindowsVersionInfo {
  WindowsPlatform platform = WindowsPlatform::Other;
  int major = 0;
  int minor = 0;
  unsigned build = 0;  // only the low 16 bits count
};

// The version query; returns nothing when the system refuses to answer.
using WindowsVersionQuery = std::function<std::optional<WindowsVersionInfo>()>;

// Fills name and code from the version table; false only when the query fails.
bool GetWindowsVersionName(std::string& name, int* code, const WindowsVersionQuery& query);
// Same, with this platform's query (which has no Windows version to report).
bool GetWindowsVersionName(std::string& name, int* code);
