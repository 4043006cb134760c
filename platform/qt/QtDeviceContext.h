#pragma once
// The device context on Qt: drawing into a QImage (windows paint such an image,
// memory surfaces are one) or onto a printer.
//
// QPainter's own rules are corrected to GDI's: rectangles and ellipses cover
// left..right-1 and top..bottom-1, LineTo leaves out its end pixel, a rectangle
// drawn with the null pen is one pixel smaller, and the raster operations,
// monochrome conversions, pixels and flood fill work on the image's pixels
// directly. Coordinates are mapped to device pixels here, so the painter always
// works in pixels.

#include <QColor>
#include <QImage>
#include <QRect>
#include <memory>

#include "platform/DeviceContext.h"
#include "platform/Dib.h"

class QPainter;
class QPrinter;

namespace platform::qt {

// A widget rectangle as the device context's (right and bottom exclusive).
inline Rect ToRect(const QRect& q) { return {q.left(), q.top(), q.left() + q.width(), q.top() + q.height()}; }
// And back.
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
// A colour of the device context as Qt's.
inline QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

class QtDeviceContext : public DeviceContext {
 public:
  // Draws into `image` (not owned; Format_RGB32 or ARGB32), e.g. a window's
  // back buffer.
  explicit QtDeviceContext(QImage* image);
  // A memory surface of its own, filled white.
  QtDeviceContext(Size size, bool monochrome);
  // Draws onto a printer that is ready to print; the painter stays open until
  // this context is destroyed.
  explicit QtDeviceContext(QPrinter* printer);
  ~QtDeviceContext() override;

  // The image drawn into (null on a printer).
  QImage* Image() { return image_; }
  // Printer only: finishes the page and starts the next.
  bool NewPage();

  int GetDeviceCaps(DeviceCap cap) const override;
  bool IsPrinting() const override { return printer_ != nullptr; }
  Size GetSurfaceSize() const override;

  void TextOut(Point p, std::string_view utf8) override;
  Size GetTextExtent(std::string_view utf8) override;
  TextMetrics GetTextMetrics() override;

  void LineTo(Point p) override;
  void Polyline(std::span<const Point> points) override;
  void Polygon(std::span<const Point> points) override;
  void Rectangle(const Rect& r) override;
  void Ellipse(const Rect& r) override;
  void ArcTo(const Rect& box, Point start, Point end, bool clockwise = false) override;
  void FillSolidRect(const Rect& r, Color c) override;

  Color SetPixel(Point p, Color c) override;
  Color GetPixel(Point p) override;
  bool FloodFill(Point p, Color border) override;

  std::unique_ptr<DeviceContext> CreateCompatibleDC(Size size, bool monochrome) override;
  bool StretchBlt(const Rect& dst, DeviceContext* src, const Rect& srcRect, Rop rop) override;
  bool StretchDib(const Rect& dst, const Dib& dib, const Rect& srcRect, Rop rop) override;
  bool StretchDibTransparent(const Rect& dst, const Dib& dib, const Rect& srcRect,
                             Color transparent) override;
  Dib ReadSurface() override;

 private:
  class Paint;
  friend class Paint;

  // A colour as this surface stores it: black or white on a monochrome one.
  Color Surface(Color c) const;
  QFont DeviceFont() const;
  void StrokeLine(Point from, Point to);  // logical, end pixel excluded
  // Blits image pixels of `src` (device rectangle) onto the device rectangle
  // `dst` with the operation; `monoSource` converts through text/background colours.
  void BlitPixels(const QImage& src, const QRect& srcRect, bool monoSource, Color srcBk,
                  const Rect& dst, Rop rop, const Color* transparent);

  QImage* image_ = nullptr;
  std::unique_ptr<QImage> owned_;
  bool monochrome_ = false;
  QPrinter* printer_ = nullptr;
  std::unique_ptr<QPainter> printerPainter_;
};

// Conversions between the core bitmap and Qt images.
QImage ToQImage(const Dib& dib);
Dib ToDib(const QImage& image, bool monochrome = false);

}  // namespace platform::qt
