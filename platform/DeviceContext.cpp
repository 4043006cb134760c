/*
 * Keeps the state of a drawing context and builds shared drawing calls on top of the virtual
 * primitives. Setters change the current state s_, SaveDC and RestoreDC copy it to and from a
 * stack, and the mapping functions convert between logical units and device pixels using its
 * origins and extents. The clip box is held in device pixels, while shapes go on to FillSolidRect,
 * StretchBlt and TextOut in logical units. DrawText strips prefixes, breaks lines and cuts them
 * with an ellipsis, then either reports the size or draws between a SaveDC and a RestoreDC.
 */
#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/Dib.h"

namespace platform {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  // The product is formed in 64 bits, so two large ints cannot overflow before the division brings
  // the value down again.
  long long n = static_cast<long long>(a) * b;
  long long d = c;
  if (d < 0) n = -n, d = -d;
  // Integer division truncates toward zero, so half the divisor is added to the magnitude and the
  // sign put back afterwards: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 * 1 / 2 gives -3.
  long long q = (n >= 0) ? (n + d / 2) / d : -((-n + d / 2) / d);
  return static_cast<int>(q);
}

Rect Rect::Intersect(const Rect& o) const {
  Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
         std::min(bottom, o.bottom)};
  // Rectangles that do not overlap would come out inverted: 0..10 and 20..30 give left 20, right
  // 10. They collapse to the all-zero rectangle instead.
  if (r.IsEmpty()) return {};
  return r;
}

// Swaps edges that are the wrong way round, as happens when a mapping with a negative extent flips
// an axis. IsEmpty would call such a rectangle empty.
Rect Rect::Normalized() const {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

Color GetSysColor(SysColor which) {
  switch (which) {
    case SysColor::Window: return Rgb(255, 255, 255);
    case SysColor::WindowText: return Rgb(0, 0, 0);
    case SysColor::BtnFace: return Rgb(240, 240, 240);
    case SysColor::BtnText: return Rgb(0, 0, 0);
    case SysColor::BtnShadow: return Rgb(160, 160, 160);
    case SysColor::BtnHighlight: return Rgb(255, 255, 255);
    case SysColor::DkShadow3D: return Rgb(105, 105, 105);
    case SysColor::Light3D: return Rgb(227, 227, 227);
    case SysColor::Highlight: return Rgb(0, 120, 215);
    case SysColor::HighlightText: return Rgb(255, 255, 255);
    case SysColor::GrayText: return Rgb(109, 109, 109);
    case SysColor::InfoBk: return Rgb(255, 255, 225);
    case SysColor::InfoText: return Rgb(0, 0, 0);
    case SysColor::WindowFrame: return Rgb(100, 100, 100);
  }
  // Reached for a value outside the enumerators, such as one cast from an integer.
  return kBlack;
}

DeviceContext::DeviceContext() = default;
DeviceContext::~DeviceContext() = default;

int DeviceContext::SaveDC() {
  // The whole state is copied, clip box and position included, so later changes to s_ leave the
  // saved level alone.
  saved_.push_back(s_);
  return static_cast<int>(saved_.size());
}

bool DeviceContext::RestoreDC(int saved) {
  if (saved_.empty()) return false;
  // Negative values count back from the top: with three saved states, -1 becomes 3 + 1 - 1 = 3,
  // the latest one. Zero falls through to the range check and fails.
  if (saved < 0) saved = static_cast<int>(saved_.size()) + 1 + saved;
  if (saved < 1 || saved > static_cast<int>(saved_.size())) return false;
  // The copy must come before the resize, which destroys this element. The restored level and
  // those above it are dropped, so RestoreDC(1) leaves an empty stack.
  s_ = saved_[saved - 1];
  saved_.resize(saved - 1);
  StateChanged();
  return true;
}

MapMode DeviceContext::SetMapMode(MapMode mode) {
  MapMode old = s_.mapMode;
  s_.mapMode = mode;
  // Going back to text mode resets both extents, so a later switch to anisotropic starts at one
  // unit per pixel instead of with the old scale. The origins are kept.
  if (mode == MapMode::Text) s_.windowExt = s_.viewportExt = {1, 1};
  return old;
}

Point DeviceContext::SetWindowOrg(Point origin) { return std::exchange(s_.windowOrg, origin); }

Size DeviceContext::SetWindowExt(Size extent) {
  Size old = s_.windowExt;
  // The text mode has fixed extents; zero extents would divide by zero.
  if (s_.mapMode == MapMode::Anisotropic && extent.cx != 0 && extent.cy != 0) s_.windowExt = extent;
  // The old extent is returned even when the new one was refused, so the result does not tell the
  // caller whether the change took effect.
  return old;
}

Point DeviceContext::SetViewportOrg(Point origin) { return std::exchange(s_.viewportOrg, origin); }

Size DeviceContext::SetViewportExt(Size extent) {
  Size old = s_.viewportExt;
  // DPtoLP divides by the viewport extent, so it needs the same guard against zero as the window
  // extent.
  if (s_.mapMode == MapMode::Anisotropic && extent.cx != 0 && extent.cy != 0)
    s_.viewportExt = extent;
  return old;
}

// Moves the point relative to the window origin, scales it by viewport over window extent, then
// adds the viewport origin. With window extent 100 and viewport extent 200, x = 30 lands at pixel
// 60 when both origins are 0.
Point DeviceContext::LPtoDP(Point p) const {
  if (s_.mapMode == MapMode::Text)
    return {p.x - s_.windowOrg.x + s_.viewportOrg.x, p.y - s_.windowOrg.y + s_.viewportOrg.y};
  return {MulDiv(p.x - s_.windowOrg.x, s_.viewportExt.cx, s_.windowExt.cx) + s_.viewportOrg.x,
          MulDiv(p.y - s_.windowOrg.y, s_.viewportExt.cy, s_.windowExt.cy) + s_.viewportOrg.y};
}

// The inverse mapping, with the extents swapped. Rounding means a round trip can drift: with
// window extent 100 and viewport extent 50, x = 1 maps to pixel 1, which maps back to 2.
Point DeviceContext::DPtoLP(Point p) const {
  if (s_.mapMode == MapMode::Text)
    return {p.x - s_.viewportOrg.x + s_.windowOrg.x, p.y - s_.viewportOrg.y + s_.windowOrg.y};
  return {MulDiv(p.x - s_.viewportOrg.x, s_.windowExt.cx, s_.viewportExt.cx) + s_.windowOrg.x,
          MulDiv(p.y - s_.viewportOrg.y, s_.windowExt.cy, s_.viewportExt.cy) + s_.windowOrg.y};
}

// Maps two opposite corners and leaves them in that order. If an axis is flipped the result is
// inverted, so code that needs an ordered rectangle must call Normalized.
Rect DeviceContext::LPtoDP(const Rect& r) const {
  Point a = LPtoDP(Point{r.left, r.top}), b = LPtoDP(Point{r.right, r.bottom});
  return {a.x, a.y, b.x, b.y};
}

Rect DeviceContext::DPtoLP(const Rect& r) const {
  Point a = DPtoLP(Point{r.left, r.top}), b = DPtoLP(Point{r.right, r.bottom});
  return {a.x, a.y, b.x, b.y};
}

// Lengths ignore the origins. Outside text mode the sign is dropped, so a flipped axis still gives
// a positive length, and a tiny length is raised to one pixel so that it does not vanish.
int DeviceContext::ScaleX(int logical) const {
  if (s_.mapMode == MapMode::Text || logical == 0) return logical;
  int d = std::abs(MulDiv(logical, s_.viewportExt.cx, s_.windowExt.cx));
  return std::max(d, 1);
}

int DeviceContext::ScaleY(int logical) const {
  if (s_.mapMode == MapMode::Text || logical == 0) return logical;
  int d = std::abs(MulDiv(logical, s_.viewportExt.cy, s_.windowExt.cy));
  return std::max(d, 1);
}

// This and the setters below swap the value in s_ and hand back the old one, so a caller can
// restore it. Unlike RestoreDC and IntersectClipRect, they do not call StateChanged.
FontSpec DeviceContext::SelectFont(const FontSpec& font) { return std::exchange(s_.font, font); }

PenSpec DeviceContext::SelectPen(const PenSpec& pen) { return std::exchange(s_.pen, pen); }

BrushSpec DeviceContext::SelectBrush(const BrushSpec& brush) {
  return std::exchange(s_.brush, brush);
}

Color DeviceContext::SetTextColor(Color c) { return std::exchange(s_.textColor, c); }

Color DeviceContext::SetBkColor(Color c) { return std::exchange(s_.bkColor, c); }

BkMode DeviceContext::SetBkMode(BkMode mode) { return std::exchange(s_.bkMode, mode); }

unsigned DeviceContext::SetTextAlign(unsigned align) { return std::exchange(s_.textAlign, align); }

// Just the pointer is recorded and nothing here frees it; ownership stays outside the context.
const Palette* DeviceContext::SelectPalette(const Palette* palette) {
  return std::exchange(s_.palette, palette);
}

Rect DeviceContext::DeviceClip() const {
  Size size = GetSurfaceSize();
  Rect bounds{0, 0, size.cx, size.cy};
  // The stored clip is intersected with the current surface size on each call, so the result stays
  // within the surface.
  return s_.clip ? s_.clip->Intersect(bounds) : bounds;
}

void DeviceContext::IntersectClipRect(const Rect& r) {
  // The clip is stored in pixels, so changing the mapping later does not move it. Normalizing
  // first keeps a flipped axis from making the intersection empty.
  Rect device = LPtoDP(r).Normalized();
  // Clipping can only shrink here; widening it again takes a RestoreDC. A rectangle outside the
  // clip stores an empty one, which is different from no clip: DeviceClip then stays empty instead
  // of returning the full bounds.
  s_.clip = device.Intersect(DeviceClip());
  StateChanged();
}

Rect DeviceContext::GetClipBox() const { return DPtoLP(DeviceClip()).Normalized(); }

Point DeviceContext::MoveTo(Point p) { return std::exchange(s_.position, p); }

void DeviceContext::FillRect(const Rect& r, const BrushSpec& brush) {
  // A null brush still carries a colour, so its style has to be checked before that colour is
  // painted.
  if (brush.style == BrushStyle::Null) return;
  FillSolidRect(r, brush.color);
}

void DeviceContext::FrameRect(const Rect& r, Color c) {
  if (r.IsEmpty()) return;
  // Right and bottom are excluded, so the last row is bottom - 1 and the last column right - 1.
  // The sides are one logical unit thick and lie inside r.
  FillSolidRect({r.left, r.top, r.right, r.top + 1}, c);
  FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, c);
  FillSolidRect({r.left, r.top, r.left + 1, r.bottom}, c);
  FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, c);
}

namespace {

// One ring of a 3-D edge: colour of the top-left and of the bottom-right sides.
void EdgeRing(DeviceContext& dc, const Rect& r, unsigned flags, Color topLeft, Color bottomRight) {
  // The order decides the corners: bottom and right are painted last, so with all four sides the
  // top-right and bottom-left corners take the bottomRight colour.
  if (flags & BF_TOP) dc.FillSolidRect({r.left, r.top, r.right, r.top + 1}, topLeft);
  if (flags & BF_LEFT) dc.FillSolidRect({r.left, r.top, r.left + 1, r.bottom}, topLeft);
  if (flags & BF_BOTTOM) dc.FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (flags & BF_RIGHT) dc.FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

}  // namespace

void DeviceContext::DrawEdge(const Rect& r, unsigned edge, unsigned flags) {
  Rect ring = r;
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    if (edge & BDR_RAISEDOUTER)
      EdgeRing(*this, ring, flags, GetSysColor(SysColor::Light3D), GetSysColor(SysColor::DkShadow3D));
    else
      EdgeRing(*this, ring, flags, GetSysColor(SysColor::BtnShadow), GetSysColor(SysColor::BtnHighlight));
    // The inner ring moves in by one unit only if an outer ring was drawn; an inner edge alone
    // sits directly on r's border. When both raised and sunken bits are given, raised wins.
    ring = {ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1};
  }
  if (edge & BDR_RAISEDINNER)
    EdgeRing(*this, ring, flags, GetSysColor(SysColor::BtnHighlight), GetSysColor(SysColor::BtnShadow));
  else if (edge & BDR_SUNKENINNER)
    EdgeRing(*this, ring, flags, GetSysColor(SysColor::DkShadow3D), GetSysColor(SysColor::Light3D));
}

bool DeviceContext::BitBlt(Point dst, Size size, DeviceContext* src, Point srcOrigin, Rop rop) {
  // A plain copy is a stretch whose source and destination have the same logical size. The scale
  // can still differ if the two contexts map units differently.
  return StretchBlt({dst.x, dst.y, dst.x + size.cx, dst.y + size.cy}, src,
                    {srcOrigin.x, srcOrigin.y, srcOrigin.x + size.cx, srcOrigin.y + size.cy}, rop);
}

Point DeviceContext::ArcEndPoint(const Rect& box, Point end) {
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const double a = box.Width() / 2.0, b = box.Height() / 2.0;
  // A flat box has no usable radius to divide by, so the requested point is returned unchanged.
  if (a == 0 || b == 0) return end;
  // Dividing by the half axes turns the ellipse into a unit circle, so the angle found there gives
  // the point on the same radial. For box 0,0,20,10 and end (20,10), t is 45 degrees and the
  // result is (17,9).
  const double t = std::atan2((end.y - cy) / b, (end.x - cx) / a);
  return {static_cast<int>(std::lround(cx + a * std::cos(t))),
          static_cast<int>(std::lround(cy + b * std::sin(t)))};
}

int PointSizeToHeight(const DeviceContext& dc, int tenthsOfPoint) {
  // 720 is 72 points per inch times ten tenths. At 96 pixels per inch, 80 tenths (8 points) gives
  // 96 * 80 / 720 = 10.67, rounded to 11.
  int pixels = MulDiv(dc.GetDeviceCaps(DeviceCap::LogPixelsY), tenthsOfPoint, 720);
  Point p = dc.DPtoLP(Point{0, pixels});
  // Subtracting the mapped zero point removes both origins and leaves a pure length.
  Point origin = dc.DPtoLP(Point{0, 0});
  return -std::abs(p.y - origin.y);
}

// ---- DrawText

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: in the pair C3 A9, A9 & C0 is 80, so a cut must
// not fall before it.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Removes the "&" prefixes: "&&" is one ampersand, "&x" is x.
std::string StripPrefixes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skipping to the next character and copying it handles both cases, since after "&&" that
    // character is the second ampersand. A lone "&" at the end is dropped.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    else if (text[i] == '&') continue;
    out += text[i];
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  // Starts with one empty line, so empty text still gives a line, and "a\n" gives "a" and an empty
  // one. Dropping carriage returns makes CR LF a single break.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

}  // namespace

// Width of a line, with tab stops every 8 average character widths when asked.
static int LineWidth(DeviceContext& dc, const std::string& line, bool expandTabs, int tabStop) {
  if (!expandTabs || line.find('\t') == std::string::npos) return dc.GetTextExtent(line).cx;
  int x = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    std::string piece = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (!piece.empty()) x += dc.GetTextExtent(piece).cx;
    if (tab == std::string::npos) return x;
    // Moves to the next stop strictly beyond x: with stops every 48 units, 50 goes to 96, and so
    // does 48. DrawText keeps tabStop at 1 or more, which this division relies on.
    x = (x / tabStop + 1) * tabStop;
    start = tab + 1;
  }
}

// Draws a line piece by piece with the same tab arithmetic as LineWidth. The two must stay in
// step, or centred and right-aligned text would be placed by a width it does not have.
static void DrawLine(DeviceContext& dc, const std::string& line, Point at, bool expandTabs,
                     int tabStop) {
  if (!expandTabs || line.find('\t') == std::string::npos) {
    if (!line.empty()) dc.TextOut(at, line);
    return;
  }
  int x = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    std::string piece = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (!piece.empty()) {
      dc.TextOut({at.x + x, at.y}, piece);
      x += dc.GetTextExtent(piece).cx;
    }
    if (tab == std::string::npos) return;
    x = (x / tabStop + 1) * tabStop;
    start = tab + 1;
  }
}

// A line too wide for its rectangle, cut for an end ellipsis: the longest
// prefix shorter than the line, cut between characters, that `fits` with
// "..." after it ("..." alone when none does). Widths grow with the prefix,
// so bisection over the characters finds it in a number of measures that
// grows with the logarithm of the line's length (a long comment in a grid
// cell is measured some 20 times, not once per character).
template <class Fits>
static std::string EllipsisCut(const std::string& line, const Fits& fits) {
  std::vector<std::size_t> starts;  // where each character begins
  for (std::size_t i = 0; i < line.size(); ++i)
    if (i == 0 || !IsContinuationByte(line[i])) starts.push_back(i);
  // starts[kept] fits (or is the empty prefix); starts[tooLong] does not (or
  // is past the characters).
  std::size_t kept = 0, tooLong = starts.size();
  while (tooLong - kept > 1) {
    const std::size_t mid = kept + (tooLong - kept) / 2;
    // Each test halves the gap while keeping kept below tooLong. For four characters the first
    // test is two characters plus "...", and the full line plus "..." is not tried.
    if (fits(line.substr(0, starts[mid]) + "...")) kept = mid;
    else tooLong = mid;
  }
  return line.substr(0, starts.empty() ? 0 : starts[kept]) + "...";
}

int DeviceContext::DrawText(std::string_view utf8, Rect& r, unsigned format) {
  std::string text = (format & DT_NOPREFIX) ? std::string(utf8) : StripPrefixes(utf8);
  const bool single = format & DT_SINGLELINE;
  const bool expandTabs = format & DT_EXPANDTABS;
  TextMetrics tm = GetTextMetrics();
  const int lineHeight = tm.height;
  const int tabStop = std::max(1, 8 * tm.aveCharWidth);
  const int width = r.Width();
  auto measure = [&](const std::string& s) { return LineWidth(*this, s, expandTabs, tabStop); };

  std::vector<std::string> lines;
  if (single) {
    std::string one;
    // Line breaks are removed without a space in their place, so the words on either side join up.
    for (char c : text)
      if (c != '\r' && c != '\n') one += c;
    lines.push_back(one);
  } else {
    for (std::string& paragraph : SplitLines(text)) {
      if (!(format & DT_WORDBREAK) || measure(paragraph) <= width) {
        lines.push_back(paragraph);
        continue;
      }
      // Greedy breaking between words; a word wider than the rectangle keeps
      // a line of its own.
      std::string line;
      std::size_t i = 0;
      while (i < paragraph.size()) {
        std::size_t end = paragraph.find(' ', i);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(i, end - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // The test for an empty line lets an overlong first word through. If seven characters fit,
        // "one two three" becomes "one two" and "three", assuming equal character widths.
        if (!line.empty() && measure(candidate) > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        i = end + 1;
      }
      // Stores the last unfinished line, so each paragraph yields at least one.
      lines.push_back(line);
    }
  }

  // Runs after breaking and before measuring, so DT_CALCRECT reports the width of the shortened
  // lines. A lone "..." may still be wider than the rectangle.
  if (format & DT_END_ELLIPSIS) {
    for (std::string& line : lines)
      if (measure(line) > width) line = EllipsisCut(line, [&](const std::string& s) { return measure(s) <= width; });
  }

  const int total = lineHeight * static_cast<int>(lines.size());
  // Returns before any state is saved or text drawn; this is the one path that changes r.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, measure(line));
    r.right = r.left + widest;
    r.bottom = r.top + total;
    return total;
  }

  int y = r.top;
  // Vertical placement applies to single-line text only. With top 10, height 20 and line height
  // 13, y is 10 + 7 / 2 = 13.
  if (single && (format & DT_VCENTER)) y = r.top + (r.Height() - lineHeight) / 2;
  else if (single && (format & DT_BOTTOM)) y = r.bottom - lineHeight;

  const bool clip = !(format & DT_NOCLIP);
  int saved = SaveDC();
  if (clip) IntersectClipRect(r);
  // x and y below are top-left corners, so an alignment left by the caller would shift the text.
  // RestoreDC brings it back together with the clip.
  SetTextAlign(TA_LEFT | TA_TOP);
  for (const std::string& line : lines) {
    int w = measure(line);
    int x = r.left;
    if (format & DT_CENTER) x = r.left + (width - w) / 2;
    else if (format & DT_RIGHT) x = r.right - w;
    DrawLine(*this, line, {x, y}, expandTabs, tabStop);
    y += lineHeight;
  }
  RestoreDC(saved);
  return total;
}

}  // namespace platform
