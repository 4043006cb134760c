#pragma once
// Reading back what a test had written.

#include <filesystem>
#include <string>

// The file's bytes as they stand (empty when it cannot be read).
std::string ReadFile(const std::filesystem::path& path);
