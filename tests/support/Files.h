#pragma once
// Reading back what a test had written, and writing what it reads.

#include <filesystem>
#include <string>

// The file's bytes as they stand (empty when it cannot be read).
std::string ReadFile(const std::filesystem::path& path);

// Writes `contents` to `path`, making the folders above it.
void WriteFile(const std::filesystem::path& path, const std::string& contents);
