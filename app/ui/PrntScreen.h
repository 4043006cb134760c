#pragma once
// Screen capture of a window ("Screen Capture", command 33052): the pixels of
// the window, of its client area or of the whole screen, saved as a Windows
// bitmap file under the window's name plus a suffix, then opened in the
// user's image viewer.
//
// The window is grabbed as the program draws it, without the frame the
// window manager adds: under Wayland no program may read the screen, and the
// window's own pixels are the same on every desktop. The whole screen is
// captured only where the platform allows it.

#include <string>

#include "platform/Dib.h"

class QWidget;

class CPrntScreen {
 public:
  // Capture areas.
  static constexpr int kScreen = 0;      // the whole screen
  static constexpr int kWindow = 1;      // the window `of` belongs to (every handler uses this)
  static constexpr int kClientArea = 2;  // that window without its menu bar

  CPrntScreen() = default;
  virtual ~CPrntScreen() = default;

  // Captures `area` of the top-level window of `of`; with `save`, asks for
  // the file (the proposed name is the base name up to its first point plus
  // the suffix and ".bmp"), writes it and opens it. Every failure is reported
  // to the user. True when a file was written; false too for an unknown area.
  bool Capture(QWidget* of, const std::string& baseName, const std::string& suffix, int area,
               bool save = true);

  // The pixels of `area`, clipped to the screen, as a 32-bit bitmap on a
  // 32-bit screen and a 24-bit one otherwise. Empty when they cannot be read.
  static platform::Dib Grab(QWidget* of, int area);

  // The bitmap of the last capture.
  const platform::Dib& Captured() const { return captured_; }

 private:
  platform::Dib captured_;
};

// The command handlers' call: captures the window of `of` with its frame
// under `baseName` + `suffix` and saves it.
void CaptureWindow(QWidget* of, const std::string& baseName, const std::string& suffix);
