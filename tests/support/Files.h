#pragma once
// Reading back what a test had written, and writing what it reads.

#include <filesystem>
#include <string>
#include <vector>

// The file's bytes as they stand (empty when it cannot be read).
std::string ReadFile(const std::filesystem::path& path);

// Writes `contents` to `path`, making the folders above it.
void WriteFile(const std::filesystem::path& path, const std::string& contents);

// The pieces of `text` between the separators `sep`: n separators give n + 1
// pieces, empty ones included (a row's cells, a file's lines).
std::vector<std::string> Split(const std::string& text, char sep);
