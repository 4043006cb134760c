#pragma once
// The drawing surface every window, plot, map, grid and printout draws on: a
// device context in the classic GDI sense, in plain C++.
//
// Coordinates are logical units, mapped to device pixels by the mapping mode
// (text: one unit is one pixel; anisotropic: window origin and extent onto
// viewport origin and extent). The pixel rules are GDI's: a rectangle's right
// and bottom edges are excluded, LineTo leaves out its end pixel, and a blit
// from a monochrome surface to a colour one paints 0 bits in the destination's
// text colour and 1 bits in its background colour (and back: pixels of the
// source's background colour become 1).
//
// The state (pen, brush, font, colours, modes, mapping, clip box, current
// position) lives here; implementations draw: the Qt one into a QImage or onto a
// printer, RecordingDC (core) logs every call for tests.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Dib;
struct Palette;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect Intersect(const Rect& o) const;
  Rect Normalized() const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as 0x00BBGGRR.
using Color = std::uint32_t;
constexpr Color Rgb(int r, int g, int b) {
  return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16);
}
constexpr int RedOf(Color c) { return int(c & 0xFF); }
constexpr int GreenOf(Color c) { return int((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return int((c >> 16) & 0xFF); }
constexpr Color kInvalidColor = 0xFFFFFFFF;  // GetPixel outside the surface or clip box
constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kWhite = Rgb(255, 255, 255);

// a * b / c rounded to the nearest integer (halves away from zero); -1 when c is 0.
int MulDiv(int a, int b, int c);

// ---- the classic constants, with their classic values (callers combine them)

enum class MapMode { Text = 1, Anisotropic = 8 };
enum class BkMode { Transparent = 1, Opaque = 2 };

// Text alignment of TextOut.
constexpr unsigned TA_NOUPDATECP = 0, TA_UPDATECP = 1;
constexpr unsigned TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6;
constexpr unsigned TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;

// DrawText formats.
constexpr unsigned DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4, DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000;

// Raster operations of the blits.
enum class Rop : std::uint32_t {
  SrcCopy = 0x00CC0020,   // SRCCOPY: source
  SrcPaint = 0x00EE0086,  // SRCPAINT: source OR destination
  SrcAnd = 0x008800C6,    // SRCAND: source AND destination
  PatCopy = 0x00F00021,   // PATCOPY: the selected brush, no source
};

// Edges of DrawEdge.
constexpr unsigned BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2;
constexpr unsigned BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8;
constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr unsigned BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8;
constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;

// The fixed system colours (the program draws with one palette everywhere).
enum class SysColor {
  Window, WindowText, BtnFace, BtnText, BtnShadow, BtnHighlight, DkShadow3D, Light3D,
  Highlight, HighlightText, GrayText, InfoBk, InfoText,
  WindowFrame  // the one-pixel border of a bordered pop-up
};
Color GetSysColor(SysColor which);

enum class DeviceCap {
  LogPixelsX,  // LOGPIXELSX: pixels per inch across
  LogPixelsY,  // LOGPIXELSY
  HorzRes,     // HORZRES: surface width in pixels
  VertRes,     // VERTRES
  BitsPixel,   // BITSPIXEL: 1 for a monochrome surface, 32 otherwise
  NumColors,   // NUMCOLORS: 2 for a monochrome surface, -1 for true colour
};

// ---- drawing objects, selected by value

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };
struct PenSpec {
  PenStyle style = PenStyle::Solid;
  int width = 1;  // logical units; 0 draws one pixel wide
  Color color = kBlack;
  friend bool operator==(const PenSpec&, const PenSpec&) = default;
};
inline PenSpec NullPen() { return {PenStyle::Null, 1, kBlack}; }

enum class BrushStyle { Solid, Null };
struct BrushSpec {
  BrushStyle style = BrushStyle::Solid;
  Color color = kWhite;
  friend bool operator==(const BrushSpec&, const BrushSpec&) = default;
};
inline BrushSpec SolidBrush(Color c) { return {BrushStyle::Solid, c}; }
inline BrushSpec NullBrush() { return {BrushStyle::Null, kBlack}; }

// A font description as LOGFONT has it. height < 0: character (em) height in
// logical units; > 0: cell height (ascent + descent); 0: the default size.
// escapement in tenths of a degree, counter-clockwise. The face is the
// program's face name ("MS Sans Serif", "Arial", "Times New Roman", "Symbol");
// the implementation maps it to an installed face.
struct FontSpec {
  int height = 0;
  int width = 0;  // average character width; 0 keeps the face's proportions
  int escapement = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = 0;
  std::string face = "MS Sans Serif";
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct TextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int overhang = 0;
  int weight = 400;
};

// ---- the context

class DeviceContext {
 public:
  DeviceContext();
  virtual ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // State stack: SaveDC returns the new depth; RestoreDC(-1) pops the last,
  // RestoreDC(n) returns to the state saved as n. False when there is none.
  int SaveDC();
  bool RestoreDC(int saved = -1);

  // Mapping. Text mode ignores extents; anisotropic maps window onto viewport.
  MapMode SetMapMode(MapMode mode);
  MapMode GetMapMode() const { return s_.mapMode; }
  Point SetWindowOrg(Point origin);
  Size SetWindowExt(Size extent);
  Point SetViewportOrg(Point origin);
  Size SetViewportExt(Size extent);
  Point GetWindowOrg() const { return s_.windowOrg; }
  Point GetViewportOrg() const { return s_.viewportOrg; }
  Point LPtoDP(Point p) const;
  Point DPtoLP(Point p) const;
  Rect LPtoDP(const Rect& r) const;
  Rect DPtoLP(const Rect& r) const;

  // Objects and attributes; each Select/Set returns the previous value.
  FontSpec SelectFont(const FontSpec& font);
  PenSpec SelectPen(const PenSpec& pen);
  BrushSpec SelectBrush(const BrushSpec& brush);
  const FontSpec& GetFont() const { return s_.font; }
  const PenSpec& GetPen() const { return s_.pen; }
  const BrushSpec& GetBrush() const { return s_.brush; }
  Color SetTextColor(Color c);
  Color GetTextColor() const { return s_.textColor; }
  Color SetBkColor(Color c);
  Color GetBkColor() const { return s_.bkColor; }
  BkMode SetBkMode(BkMode mode);
  BkMode GetBkMode() const { return s_.bkMode; }
  unsigned SetTextAlign(unsigned align);
  unsigned GetTextAlign() const { return s_.textAlign; }
  // Palettes only matter on palette devices; every surface here is true
  // colour, so selecting one records it and changes no pixel.
  const Palette* SelectPalette(const Palette* palette);
  int RealizePalette() { return 0; }

  // Clipping, in logical units. The clip box is the surface bounds until a
  // rectangle is intersected.
  void IntersectClipRect(const Rect& r);
  Rect GetClipBox() const;

  Point MoveTo(Point p);  // returns the previous position
  Point GetCurrentPosition() const { return s_.position; }

  virtual int GetDeviceCaps(DeviceCap cap) const = 0;
  virtual bool IsPrinting() const { return false; }
  // The surface's size in device pixels.
  virtual Size GetSurfaceSize() const = 0;
  bool IsMonochrome() const { return GetDeviceCaps(DeviceCap::BitsPixel) == 1; }

  // ---- text
  virtual void TextOut(Point p, std::string_view utf8) = 0;
  virtual Size GetTextExtent(std::string_view utf8) = 0;
  virtual TextMetrics GetTextMetrics() = 0;
  // Formats text into r by the DT_ flags (alignment, single line or lines
  // broken at line feeds and, with DT_WORDBREAK, between words; prefix "&"
  // unless DT_NOPREFIX; clipped unless DT_NOCLIP). Returns the text height;
  // with DT_CALCRECT draws nothing and sets r's right and bottom instead.
  int DrawText(std::string_view utf8, Rect& r, unsigned format);

  // ---- lines and shapes (pen outlines, brush fills)
  virtual void LineTo(Point p) = 0;  // from the current position, end pixel excluded
  virtual void Polyline(std::span<const Point> points) = 0;
  virtual void Polygon(std::span<const Point> points) = 0;
  virtual void Rectangle(const Rect& r) = 0;
  virtual void Ellipse(const Rect& r) = 0;
  // Line from the current position to the arc's start, then the arc of the
  // ellipse in `box` from the radial through `start` to the one through `end`,
  // counter-clockwise (or clockwise) on the screen; the position ends there.
  virtual void ArcTo(const Rect& box, Point start, Point end, bool clockwise = false) = 0;
  virtual void FillSolidRect(const Rect& r, Color c) = 0;
  void FillRect(const Rect& r, const BrushSpec& brush);
  void FrameRect(const Rect& r, Color c);
  void DrawEdge(const Rect& r, unsigned edge, unsigned flags);

  // ---- pixels
  virtual Color SetPixel(Point p, Color c) = 0;  // returns the colour set
  virtual Color GetPixel(Point p) = 0;           // kInvalidColor outside
  // Fills with the selected brush outward from p up to pixels of `border`,
  // never beyond the clip box. False when p is outside or already the border.
  virtual bool FloodFill(Point p, Color border) = 0;

  // ---- surfaces and blits
  // A memory surface that can be blitted to and from this one (a bitmap in a
  // memory DC), filled white.
  virtual std::unique_ptr<DeviceContext> CreateCompatibleDC(Size size, bool monochrome) = 0;
  // dst in logical units of this context, src in the source's; sizes differ
  // for a stretch. With Rop::PatCopy the source is ignored and may be null.
  virtual bool StretchBlt(const Rect& dst, DeviceContext* src, const Rect& srcRect, Rop rop) = 0;
  bool BitBlt(Point dst, Size size, DeviceContext* src, Point srcOrigin, Rop rop);
  // Draws part of a device-independent bitmap, stretched to dst.
  virtual bool StretchDib(const Rect& dst, const Dib& dib, const Rect& srcRect, Rop rop) = 0;
  // Same, leaving the destination alone where the bitmap has `transparent`
  // (image lists with a mask colour).
  virtual bool StretchDibTransparent(const Rect& dst, const Dib& dib, const Rect& srcRect,
                                     Color transparent) = 0;
  // The surface's pixels (device pixels; 32 bits, or 1 bit for a monochrome
  // surface), for screen captures and tests.
  virtual Dib ReadSurface() = 0;

 protected:
  struct State {
    MapMode mapMode = MapMode::Text;
    Point windowOrg, viewportOrg;
    Size windowExt{1, 1}, viewportExt{1, 1};
    FontSpec font;
    PenSpec pen;
    BrushSpec brush;
    Color textColor = kBlack;
    Color bkColor = kWhite;
    BkMode bkMode = BkMode::Opaque;
    unsigned textAlign = TA_LEFT | TA_TOP;
    const Palette* palette = nullptr;
    std::optional<Rect> clip;  // device pixels
    Point position;            // logical
  };
  const State& state() const { return s_; }
  // Device clip box: the surface bounds, narrowed by any clip rectangle.
  Rect DeviceClip() const;
  // A length in logical units along x or y, in device pixels (at least 1 for
  // a non-zero length).
  int ScaleX(int logical) const;
  int ScaleY(int logical) const;
  // Called after SaveDC/RestoreDC and clip changes, for implementations that
  // mirror the state into a painter.
  virtual void StateChanged() {}
  // Where ArcTo leaves the current position: the point of the ellipse in `box`
  // on the radial through `end`, rounded to whole units.
  static Point ArcEndPoint(const Rect& box, Point end);

 private:
  State s_;
  std::vector<State> saved_;
};

// The height for a font of `tenthsOfPoint` on this context, as the point-font
// creation computes it: -|pixels per inch * size / 720| converted to logical
// units (negative: a character height).
int PointSizeToHeight(const DeviceContext& dc, int tenthsOfPoint);

}  // namespace platform
