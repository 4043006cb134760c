#include "base/DataFile.h"

#include <cstdio>

#include "base/TextEncoding.h"

bool WriteDataFile(const std::string& path, std::string_view text, DataFileMode mode) {
  if (path.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), mode == DataFileMode::Append ? "ab" : "wb");
  if (!file) return false;
  const std::string bytes = ToWindowsTextFile(text);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing flushes the buffer: a full disk shows here.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}
