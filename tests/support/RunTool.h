#pragma once
// Runs a command-line tool from a test (the poppler tools that read a written
// PDF as a user's system would) and returns what it printed.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// What the command printed, standard error included; a command that fails
// fails the test.
inline std::string RunTool(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command << "\n" << out;
  return out;
}
