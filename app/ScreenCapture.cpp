/*
 * Turns a captured window image into a BMP file at a path the user picks. SaveCapturedBitmap runs
 * the steps in order: refuse an empty image, ask for the path, convert and encode the pixels,
 * write them, open the result. An empty image, a cancelled dialog or a failed write goes through
 * NotSaved and returns false, and the later steps are skipped.
 */
#include "app/ScreenCapture.h"

#include <algorithm>
#include <optional>

#include "app/ExportFileDialog.h"
#include "base/WriteAside.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/Shell.h"

namespace {

constexpr char kSaveCaption[] = "Layrix Save Image";

// An empty reason gives the bare sentence; otherwise the reason follows after a blank line.
void NotSaved(const std::string& why) {
  platform::MessageBox(why.empty() ? "File not saved." : "File not saved.\n\n" + why,
                       platform::MbButtons::Ok, platform::MbIcon::None, kSaveCaption);
}

}  // namespace

std::string ProposedCaptureFileName(std::string_view baseName, std::string_view suffix) {
  // Looking for the point only after the last slash keeps points in folder names: a.b/project.lrv
  // with _X gives a.b/project_X.bmp. Without a point, substr takes the whole name.
  const std::size_t slash = baseName.find_last_of('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t point = baseName.find('.', nameStart);
  return std::string(baseName.substr(0, point)) + std::string(suffix) + ".bmp";
}

CaptureSize ClippedCaptureSize(const platform::Rect& window, int screenWidth, int screenHeight) {
  const int left = std::max(window.left, 0), top = std::max(window.top, 0);
  const int right = std::min(window.right, screenWidth);
  const int bottom = std::min(window.bottom, screenHeight);
  // A window wholly beyond an edge gives a negative difference, such as right 1024 minus left
  // 1100, which becomes 0.
  return {std::max(right - left, 0), std::max(bottom - top, 0)};
}

platform::Dib CaptureBitmap(const platform::Dib& image, int width, int height) {
  width = std::min(width, image.Width());
  height = std::min(height, image.Height());
  platform::Dib out(width, height, image.BitCount() == 32 ? 32 : 24);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) out.SetPixelAt(x, y, image.PixelAt(x, y));
  return out;
}

bool SaveCapturedBitmap(const platform::Dib& image, std::string_view baseName,
                        std::string_view suffix) {
  if (image.IsEmpty()) {
    NotSaved("The image of the window could not be read.");
    return false;
  }
  const std::optional<ExportFileChoice> choice = AskExportFile(
      "Save As Bitmap Image", "Windows Bitmap (*.bmp)|", ProposedCaptureFileName(baseName, suffix));
  if (!choice) {
    NotSaved({});
    return false;
  }
  const std::vector<std::uint8_t> bytes =
      platform::WriteBmp(CaptureBitmap(image, image.Width(), image.Height()));
  if (const WriteAsideResult written = WriteAside(choice->path, std::span<const std::uint8_t>(bytes)); !written) {
    NotSaved(FileNotWrittenMessage(choice->path, written));
    return false;
  }
  // Open follows the ShellExecute convention, where results up to 32 mean failure. The file is
  // already written by then, so the function still returns true.
  if (platform::Service<platform::IShell>::Get().Open(choice->path) <= 32)
    platform::MessageBox("Go to the image file location to view the image.", platform::MbButtons::Ok,
                         platform::MbIcon::None, "No Default Image Viewer Detected");
  return true;
}
