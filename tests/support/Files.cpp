/*
 * Reads and writes in binary mode, so that line ends reach a comparison unchanged.
 */
#include "support/Files.h"

#include <fstream>
#include <sstream>

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << contents;
}

std::vector<std::string> Split(const std::string& text, char sep) {
  // Starts with one empty piece, so an empty text gives one piece, and "a,,b," split at commas
  // gives "a", "", "b" and "".
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == sep)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}
