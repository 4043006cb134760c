#pragma once
// Plain-text clipboard (tables travel as tab-separated lines).

#include <string>

namespace platform {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual bool HasText() = 0;
  virtual std::string Text() = 0;  // UTF-8
  virtual bool SetText(const std::string& text) = 0;
};

// Fallback when nothing is installed: a clipboard held in memory.
IClipboard& DefaultService(IClipboard*);

}  // namespace platform
