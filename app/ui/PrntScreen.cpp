#include "app/ui/PrntScreen.h"

#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "app/ScreenCapture.h"

namespace {

// The window's menu bar when it shows one above its client area.
QWidget* MenuBarOf(QWidget* top) {
  if (auto* main = qobject_cast<QMainWindow*>(top)) return main->menuWidget();
  return top->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// The top-left width x height pixels of `image` as a bitmap of `bitCount`
// (24 or 32) bits.
platform::Dib ToDib(const QImage& source, int width, int height, int bitCount) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  width = std::min(width, image.width());
  height = std::min(height, image.height());
  platform::Dib dib(width, height, bitCount);
  if (dib.IsEmpty()) return dib;
  const int bytesPerPixel = bitCount / 8;
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::uint8_t* out = dib.bits().data() + std::size_t(height - 1 - y) * std::size_t(dib.Stride());
    for (int x = 0; x < width; ++x, out += bytesPerPixel) {
      out[0] = std::uint8_t(qBlue(in[x]));
      out[1] = std::uint8_t(qGreen(in[x]));
      out[2] = std::uint8_t(qRed(in[x]));
    }
  }
  return dib;
}

}  // namespace

platform::Dib CPrntScreen::Grab(QWidget* of, int area) {
  if (!of || area < kScreen || area > kClientArea) return {};
  QWidget* top = of->window();
  QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
  if (!screen) return {};
  const int bitCount = screen->depth() >= 32 ? 32 : 24;
  const QRect screenRect = screen->geometry();

  if (area == kScreen) {
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull()) return {};
    const qreal ratio = shot.devicePixelRatio();
    return ToDib(shot.toImage(), qRound(screenRect.width() * ratio), qRound(screenRect.height() * ratio),
                 bitCount);
  }

  // The window, or its client area below the menu bar, in the window's own
  // coordinates and on the screen.
  QRect local = top->rect();
  if (area == kClientArea)
    if (QWidget* bar = MenuBarOf(top); bar && bar->isVisible()) local.setTop(bar->geometry().bottom() + 1);
  if (local.isEmpty()) return {};
  const QPoint origin = top->mapToGlobal(local.topLeft()) - screenRect.topLeft();
  const platform::Rect onScreen{origin.x(), origin.y(), origin.x() + local.width(),
                                origin.y() + local.height()};
  // Only the part up to the screen's right and bottom edges, counted from the
  // window's own top-left corner.
  const CaptureSize size = ClippedCaptureSize(onScreen, screenRect.width(), screenRect.height());
  if (size.width <= 0 || size.height <= 0) return {};
  const QPixmap shot = top->grab(local);
  if (shot.isNull()) return {};
  const qreal ratio = shot.devicePixelRatio();
  return ToDib(shot.toImage(), qRound(size.width * ratio), qRound(size.height * ratio), bitCount);
}

bool CPrntScreen::Capture(QWidget* of, const std::string& baseName, const std::string& suffix, int area,
                          bool save) {
  if (area < kScreen || area > kClientArea) return false;
  captured_ = Grab(of, area);
  if (!save) return !captured_.IsEmpty();
  // An empty bitmap is reported there ("the image could not be read").
  return SaveCapturedBitmap(captured_, baseName, suffix);
}

void CaptureWindow(QWidget* of, const std::string& baseName, const std::string& suffix) {
  CPrntScreen capture;
  capture.Capture(of, baseName, suffix, CPrntScreen::kWindow, true);
}
