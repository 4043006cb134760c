#pragma once
// Reads a saved workbook back with an independent reader (python3 with xlrd,
// through read_xls.py), one line per sheet, cell and merged range.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The python3 that imports xlrd; empty when there is none.
inline const std::string& XlrdPython() {
  static const std::string found = [] {
    for (const char* candidate : {"/usr/bin/python3", "python3"}) {
      const std::string probe = std::string(candidate) + " -c 'import xlrd' >/dev/null 2>&1";
      if (std::system(probe.c_str()) == 0) return std::string(candidate);
    }
    return std::string();
  }();
  return found;
}

// The reader's lines; exitCode gets the reader's exit status (0 when it read
// the workbook).
inline std::vector<std::string> ReadWithXlrd(const std::string& path, bool summary, int& exitCode) {
  const std::string script = std::string(LAYRIX_SOURCE_DIR) + "/tests/xls/read_xls.py";
  const std::string command =
      XlrdPython() + " '" + script + "' '" + path + "'" + (summary ? " --summary" : "") + " 2>&1";
  std::vector<std::string> lines;
  exitCode = -1;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::string line;
    while (fgets(buffer, sizeof buffer, pipe)) {
      line += buffer;
      if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        lines.push_back(line);
        line.clear();
      }
    }
    exitCode = pclose(pipe);
  }
  return lines;
}
