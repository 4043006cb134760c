#pragma once
// Screen captures saved as Windows bitmap files: the part of the work that
// needs no window system. The window layer (CPrntScreen) grabs the pixels and
// hands them here; this asks for the file, writes it and opens it in the
// user's image viewer.

#include <string>
#include <string_view>

#include "platform/DeviceContext.h"
#include "platform/Dib.h"

// The name the file dialog proposes: the base name up to the first point of
// its file name, the suffix and ".bmp" (project.lrv + "_Climate" ->
// project_Climate.bmp; an empty base name gives _Climate.bmp).
std::string ProposedCaptureFileName(std::string_view baseName, std::string_view suffix);

// The size of a capture of `window` (screen coordinates): the window clipped
// to the screen, so a window partly beyond an edge is captured up to it.
struct CaptureSize {
  int width = 0;
  int height = 0;
};
CaptureSize ClippedCaptureSize(const platform::Rect& window, int screenWidth, int screenHeight);

// The top-left width x height of `image` as the file holds it: 32 bits per
// pixel for a 32-bit image, 24 for every other depth (no colour table).
platform::Dib CaptureBitmap(const platform::Dib& image, int width, int height);

// Asks for the file ("Save As Bitmap Image"), writes the image and opens the
// file in the default viewer. Every failure is told to the user; a file that
// could not be written completely leaves nothing behind. True when written.
bool SaveCapturedBitmap(const platform::Dib& image, std::string_view baseName,
                        std::string_view suffix);
