#pragma once
// Opening a web page, a mail link or a file in the user's default program.

#include <string>

namespace platform {

// Result codes as the original shell gave them: above 32 is success.
constexpr int kShellFileNotFound = 2;
constexpr int kShellNoAssociation = 31;
constexpr int kShellOk = 33;

class IShell {
 public:
  virtual ~IShell() = default;
  virtual int Open(const std::string& target) = 0;
};

// Fallback when nothing is installed: opens nothing (kShellNoAssociation).
IShell& DefaultService(IShell*);

}  // namespace platform
