#pragma once
// A device context that draws nothing and logs every drawing call with the
// state it was made in (font, pen, brush, colours, alignment, clip box), for
// tests of code that draws. Text has a simple, predictable size: every
// character is half the font's height wide (or the font's width when set) and
// a line is the font's height tall (16 for the default font). Pixels set with
// SetPixel are kept, so GetPixel reads them back; every other pixel is white.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/Dib.h"

namespace platform {

struct DcCall {
  std::string op;         // "TextOut", "LineTo", "Blt", "FloodFill", ...
  std::vector<int> args;  // logical coordinates and sizes, in call order
  std::string text;       // text drawn; for blits the source's name
  unsigned flags = 0;     // DT_ format, raster operation, arc direction (1 clockwise)
  Color color = 0;        // colour argument (pixel, fill, flood border, transparent colour)
  // State at the time of the call.
  FontSpec font;
  PenSpec pen;
  BrushSpec brush;
  Color textColor = 0, bkColor = 0;
  BkMode bkMode = BkMode::Opaque;
  unsigned textAlign = 0;
  Rect clip;  // logical clip box
  Point position;  // current position before the call
};

class RecordingDC : public DeviceContext {
 public:
  explicit RecordingDC(Size surface = {640, 480}, std::string name = "dc", bool monochrome = false);

  const std::string& Name() const { return name_; }
  const std::vector<DcCall>& Calls() const { return calls_; }
  std::vector<DcCall> CallsOf(std::string_view op) const;
  void ClearCalls() { calls_.clear(); }
  // The memory surfaces made by CreateCompatibleDC, in order ("dc.mem1", ...).
  const std::vector<RecordingDC*>& Children() const { return children_; }
  void SetLogPixels(int perInch) { logPixels_ = perInch; }
  void SetPrinting(bool printing) { printing_ = printing; }

  int GetDeviceCaps(DeviceCap cap) const override;
  bool IsPrinting() const override { return printing_; }
  Size GetSurfaceSize() const override { return surface_; }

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

  // The model's text size for a font, so tests can compute expected positions.
  static int EmHeight(const FontSpec& font);
  static int CharWidth(const FontSpec& font);

 private:
  DcCall& Record(std::string op, std::vector<int> args, std::string text = {});

  Size surface_;
  std::string name_;
  bool monochrome_;
  bool printing_ = false;
  int logPixels_ = 96;
  std::vector<DcCall> calls_;
  std::map<std::pair<int, int>, Color> pixels_;  // device pixels
  std::vector<RecordingDC*> children_;
};

}  // namespace platform
