/*
 * Draws bitmaps, vehicle and tyre figures, arrows, braces and pixel icons on a DeviceContext, and
 * converts colours and grid positions for such drawings. Figures meant to stand side by side
 * return the point where the next one starts, so a caller passes each result on as the next
 * position. A transparent bitmap takes two calls in order: CreateColorMask makes the mask and
 * blackens the image, then DrawMaskedBitmap combines both with the destination. Functions that
 * take their target context by pointer draw nothing when it is null.
 */
#include "app/DrawingHelpers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "app/EquationText.h"
#include "base/Numbers.h"

using platform::BrushSpec;
using platform::Color;
using platform::DeviceContext;
using platform::Dib;
using platform::PenSpec;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::Rop;

namespace {

int RoundToInt(double v) { return TruncToInt32(RoundTo(false, v, 0)); }

PenSpec Pen(Color c, int width = 1) { return {platform::PenStyle::Solid, width, c}; }

// Keeps a context's pen and brush and puts them back at the end of a drawing.
class KeepPenAndBrush {
 public:
  // The pen and brush are kept as copies, so later selections cannot change what the destructor
  // puts back. The context is only referred to and must outlive this object.
  explicit KeepPenAndBrush(DeviceContext& dc) : dc_(dc), pen_(dc.GetPen()), brush_(dc.GetBrush()) {}
  ~KeepPenAndBrush() {
    dc_.SelectPen(pen_);
    dc_.SelectBrush(brush_);
  }

 private:
  DeviceContext& dc_;
  PenSpec pen_;
  BrushSpec brush_;
};

void Line(DeviceContext& dc, int x0, int y0, int x1, int y1) {
  dc.MoveTo({x0, y0});
  dc.LineTo({x1, y1});
}

// Draws a pixel picture: 'o' in `outline`, '.' in `inside`, blanks untouched.
template <std::size_t N>
void DrawPixelArt(DeviceContext& dc, int x, int y, const std::array<const char*, N>& rows, Color outline,
                  Color inside) {
  // Each row is read up to its terminating zero, so rows may differ in length. N must equal the
  // number of strings given: a larger N would leave null pointers at the end of the array, and
  // these would be read here.
  for (std::size_t row = 0; row < N; ++row)
    for (int col = 0; rows[row][col]; ++col) {
      char c = rows[row][col];
      if (c == 'o') dc.SetPixel({x + col, y + static_cast<int>(row)}, outline);
      else if (c == '.') dc.SetPixel({x + col, y + static_cast<int>(row)}, inside);
    }
}

}  // namespace

// ---- bitmaps

bool LoadBitmapAndPalette(int id, Dib& bitmap, platform::Palette& palette) {
  std::optional<Dib> loaded = platform::LoadBitmapResource("bitmaps/" + std::to_string(id) + ".bmp");
  // On failure both outputs keep what they held before the call.
  if (!loaded) return false;
  bitmap = std::move(*loaded);
  palette = platform::Palette{};
  // Up to 8 bits a pixel the image refers to a colour table, which becomes the palette. Deeper
  // images have their colours in the pixels and get the halftone palette.
  if (bitmap.BitCount() <= 8) {
    for (const platform::RgbQuad& c : bitmap.colors()) palette.entries.push_back({c.blue, c.green, c.red, 0});
  } else {
    palette.halftone = true;
  }
  return true;
}

std::unique_ptr<DeviceContext> MakeBitmapDC(DeviceContext& dc, const Dib& bitmap) {
  auto memory = dc.CreateCompatibleDC({bitmap.Width(), bitmap.Height()}, false);
  // Source and target rectangles have the same size, so the stretch copies pixel for pixel.
  memory->StretchDib({0, 0, bitmap.Width(), bitmap.Height()}, bitmap,
                     {0, 0, bitmap.Width(), bitmap.Height()}, Rop::SrcCopy);
  return memory;
}

void CreateColorMask(DeviceContext& image, std::unique_ptr<DeviceContext>& mask, Color transparent, int x,
                     int y) {
  const platform::Size size = image.GetSurfaceSize();
  mask = image.CreateCompatibleDC(size, true);
  // A `transparent` of 0 means "take the colour found at (x, y)"; a black background is therefore
  // chosen by pointing at one of its pixels.
  const Color key = transparent == 0 ? image.GetPixel({x, y}) : transparent;

  // Colour to monochrome: the source's background colour becomes 1.
  const Color oldBk = image.SetBkColor(key);
  // The mask must be taken while the key colour is still in the image, because the AND below turns
  // exactly those pixels black.
  mask->BitBlt({0, 0}, size, &image, {0, 0}, Rop::SrcCopy);

  // Monochrome to colour: 1 bits become black and 0 bits white, so AND blackens
  // the transparent pixels and keeps the rest.
  image.SetBkColor(platform::kBlack);
  const Color oldText = image.SetTextColor(platform::kWhite);
  image.BitBlt({0, 0}, size, mask.get(), {0, 0}, Rop::SrcAnd);
  image.SetTextColor(oldText);
  // oldBk comes from the first SetBkColor and is the caller's colour. The second call returned the
  // key colour, which is dropped.
  image.SetBkColor(oldBk);
}

// Where the mask is white the AND keeps the destination, and the image, black there, adds nothing
// in the OR. Where the mask is black the AND clears the destination and the OR puts the image's
// pixel in. The mask's 1 and 0 bits take the background and text colours of `dest`, just as they
// take those of the image in CreateColorMask, so `dest` must have a white background colour and a
// black text colour.
void DrawMaskedBitmap(DeviceContext* dest, DeviceContext* mask, int x, int y, int width, int height,
                      DeviceContext* source, int srcX, int srcY, int windowsVersionCode) {
  if (!dest || !source) return;
  const bool andOnly = windowsVersionCode < 4 || windowsVersionCode == 101 || windowsVersionCode == 102;
  // With the AND alone, white source pixels leave the destination as it is and black ones turn it
  // black.
  if (andOnly || !mask) {
    dest->BitBlt({x, y}, {width, height}, source, {srcX, srcY}, Rop::SrcAnd);
    return;
  }
  dest->BitBlt({x, y}, {width, height}, mask, {srcX, srcY}, Rop::SrcAnd);
  dest->BitBlt({x, y}, {width, height}, source, {srcX, srcY}, Rop::SrcPaint);
}

void DrawBitmap(DeviceContext* dc, const Dib& bitmap, Rect rect, bool centre) {
  if (!dc || bitmap.IsEmpty()) return;
  if (centre) {
    // A bitmap larger than the rectangle gives negative offsets, so the rectangle grows: 140
    // pixels in a span of 0 to 100 give dx = -20 and a target from -20 to 120.
    const int dx = (rect.Width() - bitmap.Width()) / 2, dy = (rect.Height() - bitmap.Height()) / 2;
    rect = {rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
  }
  // The source rectangle takes its size from the target, so the bitmap is never scaled; a target
  // smaller than the bitmap shows only part of it.
  dc->StretchDib(rect, bitmap, {0, 0, rect.Width(), rect.Height()}, Rop::SrcCopy);
}

// ---- traffic figures

Point DrawVehiclePart(DeviceContext* dc, int x, int y, Color colour, int part, int axleKind, bool dual,
                      int position) {
  // An unknown part, or a body without an axle kind of 1 to 3, returns the start point unmoved, so
  // a chain of parts goes on as if it were absent.
  if (!dc || part < 0 || part > 4 || (part == 4 && (axleKind < 1 || axleKind > 3))) return {x, y};
  KeepPenAndBrush keep(*dc);
  const PenSpec black = Pen(platform::kBlack);
  dc->SelectPen(black);
  dc->SelectBrush(platform::SolidBrush(platform::kBlack));
  auto ellipse = [&](int l, int t, int r, int b) { dc->Ellipse({x + l, y + t, x + r, y + b}); };
  auto rect = [&](int l, int t, int r, int b) { dc->Rectangle({x + l, y + t, x + r, y + b}); };
  auto pixel = [&](int px, int py, Color c) { dc->SetPixel({x + px, y + py}, c); };
  auto line = [&](int x0, int y0, int x1, int y1) { Line(*dc, x + x0, y + y0, x + x1, y + y1); };
  // Only the outline takes `colour`; the black brush still fills the inside. The black pen is
  // selected again afterwards, so the shapes that follow need not do it.
  auto colourEllipse = [&](int l, int t, int r, int b) {
    dc->SelectPen(Pen(colour));
    ellipse(l, t, r, b);
    dc->SelectPen(black);
  };

  int width = 0;
  switch (part) {
    case 0:  // car
      width = 32;
      ellipse(4, 11, 8, 15);
      ellipse(23, 11, 27, 15);
      rect(0, 7, 32, 12);
      pixel(0, 7, colour);
      pixel(31, 7, colour);
      dc->MoveTo({x + 7, y + 7});
      dc->LineTo({x + 11, y + 3});
      dc->LineTo({x + 21, y + 3});
      dc->LineTo({x + 25, y + 7});
      line(8, 7, 12, 3);
      line(20, 3, 24, 7);
      line(16, 3, 16, 7);
      break;
    case 1:  // bus
      width = 48;
      ellipse(2, 13, 7, 18);
      ellipse(39, 13, 44, 18);
      // The three wheels step left by one pixel, and the coloured outline between the two black
      // ones leaves a thin edge that makes them read as a dual. The order matters, as each covers
      // part of the one before.
      colourEllipse(38, 13, 43, 18);
      ellipse(37, 13, 42, 18);
      // Drawn after the wheels so that the body covers their tops.
      rect(0, 7, 48, 14);
      pixel(0, 7, colour);
      rect(6, 1, 47, 4);
      pixel(6, 1, colour);
      pixel(46, 1, colour);
      pixel(5, 3, platform::kBlack);
      for (int postX : {6, 11, 12, 17, 22, 27, 32, 37, 42, 47}) line(postX, 3, postX, 7);
      break;
    case 2:  // tractor cab
      width = 9;
      ellipse(1, 13, 6, 18);
      rect(0, 4, 8, 13);
      pixel(0, 4, colour);
      pixel(8, 11, platform::kBlack);
      pixel(8, 12, platform::kBlack);
      dc->SelectPen(Pen(colour));
      dc->SelectBrush(platform::SolidBrush(colour));
      rect(1, 6, 4, 9);
      break;
    case 3:  // coupling
      width = 2;
      rect(0, 11, 2, 13);
      break;
    case 4: {  // body or trailer with an axle group
      // A single axle widens the body with its position: positions 0, 1 and 2 give widths 12, 18
      // and 24, with the wheel starting at 1, 10 and 19. Tandem and tridem bodies have a fixed
      // width, and the position only shifts the wheels.
      width = axleKind == 1 ? (3 * position + 6) * 2 : (axleKind == 2 ? 18 : 20);
      rect(0, 0, width, 13);
      // Wheel lefts along the bottom; a dual sits behind the last one.
      const int base = axleKind == 1 ? 9 * position : (axleKind == 2 ? 4 * position : position);
      const int wheels = axleKind;
      // For a tandem at position 1, base is 4 and the last wheel starts at 10; its dual starts at
      // 12 with the coloured edge at 11. The loop of front wheels runs last so that they lie on
      // top.
      const int lastLeft = base + 1 + 5 * (wheels - 1);
      if (dual) {
        ellipse(lastLeft + 2, 13, lastLeft + 7, 18);
        colourEllipse(lastLeft + 1, 13, lastLeft + 6, 18);
      }
      for (int w = 0; w < wheels; ++w) ellipse(base + 1 + 5 * w, 13, base + 6 + 5 * w, 18);
      break;
    }
  }
  return {x + width, y};
}

// Plots one quarter of the outline point by point and mirrors it into the other three, then
// flood-fills from the centre with the current brush. Colour and line thickness come from the pen
// selected in the context; with a null pen the outline is one black ring. Note that height comes
// before width in the parameters.
Point DrawPixelEllipse(DeviceContext* dc, int left, int top, int height, int width, bool noFill) {
  const Point next{left + width + 1, top};
  if (!dc || width < 1 || height < 1) return next;
  const PenSpec& pen = dc->GetPen();
  const bool hasPen = pen.style != platform::PenStyle::Null;
  const Color colour = hasPen ? pen.color : platform::kBlack;
  const int rings = hasPen ? std::max(1, pen.width) : 1;

  const Point centre{left + (width + 1) / 2, top + (height + 1) / 2};
  int rx = 5 * width, ry = 5 * height;  // tenths of a pixel
  const double s = std::sqrt(static_cast<double>(width) * height);
  // The number of steps grows with the mean size, so that neighbouring points stay close: 18 by 10
  // gives s = 13.4 and n = 12 + 50 = 62 steps for a quarter turn.
  const int n = static_cast<int>(std::trunc((s * 0.0055 + 0.83) * s)) + 50;
  const double step = 1.570796327 / n;
  for (int ring = 0; ring < rings; ++ring) {
    for (int i = 0; i < n; ++i) {
      const int dx = RoundToInt(std::cos(i * step) * rx * 0.1);
      const int dy = RoundToInt(std::sin(i * step) * ry * 0.1);
      dc->SetPixel({centre.x + dx, centre.y + dy}, colour);
      dc->SetPixel({centre.x - dx, centre.y + dy}, colour);
      dc->SetPixel({centre.x + dx, centre.y - dy}, colour);
      dc->SetPixel({centre.x - dx, centre.y - dy}, colour);
    }
    // The radii are in tenths, so each ring lies one pixel further in. A pen of width 4 on an
    // ellipse 10 wide draws horizontal radii of 5, 4, 3 and 2; the break stops before a radius of
    // one pixel or less.
    rx -= 10;
    ry -= 10;
    if (rx <= 10 || ry <= 10) break;
  }

  const BrushSpec brush = dc->GetBrush();
  if (noFill || brush.style == platform::BrushStyle::Null) return next;
  // The fill spreads until it meets the outline colour, so a centre already in that colour leaves
  // it nothing to do.
  if (dc->GetPixel(centre) == colour) return next;
  // The outline of a long, thin ellipse has gaps; the fill stays inside the
  // ellipse's rectangle all the same.
  const int saved = dc->SaveDC();
  dc->IntersectClipRect({left, top, left + width + 2, top + height + 2});
  dc->SelectBrush(platform::SolidBrush(brush.color));
  dc->FloodFill(centre, colour);
  // Takes back the clip and the brush together.
  dc->RestoreDC(saved);
  return next;
}

// The figure takes 40 pixels whatever the number of axles, so sets in a row line up.
Point DrawTireSet(DeviceContext* dc, int x, int y, int tiresPerSide, int nAxles, int scheme) {
  const Point next{x + 40, y};
  if (!dc) return next;
  Color dark = Rgb(128, 128, 128), light = Rgb(192, 192, 192);  // scheme 0, and any other
  if (scheme == 1) dark = Rgb(0, 0, 128), light = Rgb(128, 128, 128);
  if (scheme == 2) dark = Rgb(0, 0, 0), light = Rgb(128, 128, 128);
  const PenSpec lightPen = Pen(light), whitePen = Pen(platform::kWhite), darkPen = Pen(dark),
                thickPen = Pen(dark, 4), backgroundPen = Pen(dc->GetBkColor());

  KeepPenAndBrush keep(*dc);
  auto tyre = [&](const PenSpec& pen, int left, int top, int h, int w) {
    dc->SelectPen(pen);
    DrawPixelEllipse(dc, left, top, h, w, true);
  };
  // Moves the start left and up as axles are added, to keep the set centred. Three axles with dual
  // tyres start at x and y; the last is 24 further right and its rear tyre ends at 24 + 5 + 10 =
  // 39, just inside the 40 pixels.
  int px = x + 20 - 6 * nAxles - tiresPerSide;
  int py = y + 3 - nAxles;
  for (int axle = 0; axle < nAxles; ++axle, px += 12, py += 2) {
    // Within an axle the tyres go from back to front. Outlines one pixel apart give the tread its
    // depth, and the thick ring comes last so that the thinner ones do not cut into it.
    if (tiresPerSide == 2) {
      tyre(darkPen, px + 5, py, 18, 10);
      tyre(lightPen, px + 4, py, 18, 10);
      tyre(darkPen, px + 3, py, 18, 10);
      tyre(backgroundPen, px + 5, py + 3, 12, 4);
    }
    tyre(whitePen, px + 4, py + 3, 12, 4);
    tyre(darkPen, px + 2, py, 18, 10);
    tyre(lightPen, px + 1, py, 18, 10);
    tyre(thickPen, px, py, 18, 10);
  }
  return next;
}

void DrawModuleTitle(DeviceContext& dc, Point at, const std::string& text, Color face) {
  const int saved = dc.SaveDC();
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SelectFont(CreatePointFont(dc, MakeLogFont(18, 0, "Arial", true, false)));
  dc.SetTextColor(platform::kBlack);
  // The black copy, one pixel right and down, must come first: the text in `face` then covers it
  // except for a shadow at the edges.
  dc.TextOut({at.x + 1, at.y + 1}, text);
  dc.SetTextColor(face);
  dc.TextOut(at, text);
  dc.RestoreDC(saved);
}

// The reverse of ColorToDecimal. Padding to nine digits restores the zeros a number cannot keep:
// 128000 becomes "000128000" and reads as red 0, green 128, blue 0. A part above 255 is cut to
// 255, and a part ends at the first character that is no digit, so -5 reads as black.
Color DecimalToColor(int rgb9) {
  std::string text = std::to_string(rgb9);
  if (text.size() < 9) text.insert(0, 9 - text.size(), '0');
  auto part = [&](std::size_t at) {
    int v = 0;
    for (std::size_t i = at; i < at + 3 && i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
      v = v * 10 + (text[i] - '0');
    return std::clamp(v, 0, 255);
  };
  return Rgb(part(0), part(3), part(6));
}

// Each colour takes three decimal digits: red 0, green 128, blue 128 gives 128128.
int ColorToDecimal(Color colour) {
  return platform::RedOf(colour) * 1000000 + platform::GreenOf(colour) * 1000 + platform::BlueOf(colour);
}

// ---- equation drawings

void DrawArrowHead(DeviceContext* dc, int length, double tanHalfAngle, int x0, int y0, int x1, int y1) {
  if (!dc) return;
  // Both strokes start at the tip (x1, y1) and run back along the shaft's direction, turned by the
  // half angle to either side. `length` is measured along the stroke: for a shaft pointing right,
  // length 10 and a tangent of 0.5 give ends about 9 pixels back and 4 above and below. The shaft
  // itself is not drawn. If both points coincide, atan2 gives 0 and the head points right.
  const double theta = std::atan2(static_cast<double>(y1 - y0), static_cast<double>(x1 - x0));
  const double a = std::atan(tanHalfAngle);
  for (double angle : {theta + a + 3.141592654, theta + 3.141592654 - a}) {
    Line(*dc, x1, y1, x1 + RoundToInt(length * std::cos(angle)), y1 + RoundToInt(length * std::sin(angle)));
  }
}

void DrawPointMarker(DeviceContext* dc, int halfSize, int x, int y, bool plus) {
  if (!dc) return;
  if (plus) {
    Line(*dc, x - halfSize, y, x + halfSize, y);
    Line(*dc, x, y - halfSize, x, y + halfSize);
  } else {
    Line(*dc, x - halfSize, y - halfSize, x + halfSize, y + halfSize);
    Line(*dc, x + halfSize, y - halfSize, x - halfSize, y + halfSize);
  }
}

// The brace is eight units high: a quarter arc of two units, a straight piece of four and another
// quarter arc of two. The straight piece stands at x; the ends of an opening brace bend to x +
// unit, those of a closing one to x - unit. The returned point is 5 pixels on, whatever the unit.
Point DrawBrace(DeviceContext* dc, int unit, int x, int y, bool opening) {
  if (!dc) return {x + 5, y};
  const int u = unit;
  if (opening) {
    dc->MoveTo({x + u, y});
    dc->ArcTo({x, y, x + 2 * u, y + 4 * u}, {x + u, y}, {x, y + 2 * u});
    dc->LineTo({x, y + 6 * u});
    dc->ArcTo({x, y + 4 * u, x + 2 * u, y + 8 * u}, {x, y + 6 * u}, {x + u, y + 8 * u});
  } else {
    // The mirror image turns the other way round.
    dc->MoveTo({x - u, y});
    dc->ArcTo({x - 2 * u, y, x, y + 4 * u}, {x - u, y}, {x, y + 2 * u}, true);
    dc->LineTo({x, y + 6 * u});
    dc->ArcTo({x - 2 * u, y + 4 * u, x, y + 8 * u}, {x, y + 6 * u}, {x - u, y + 8 * u}, true);
  }
  return {x + 5, y};
}

void DrawHandIcon(DeviceContext* dc, int x, int y) {
  if (!dc) return;
  static constexpr std::array<const char*, 22> kHand = {
      "     oo         ", "    o..o        ", "    o..o        ", "    o..o        ",
      "    o..o        ", "    o..ooo      ", "    o..o..ooo   ", "    o..o..o..oo ",
      " oo o..o..o..o.o", "o..oo........o.o", "o...o..........o", " o..o..........o",
      "  o.o..........o", "  o............o", "   o...........o", "   o..........o ",
      "    o.........o ", "    o........o  ", "     o.......o  ", "     o.......o  ",
      "     o.......o  ", "     ooooooooo  "};
  // (x, y) is the top left corner of the picture, not the fingertip, which lies in columns 5 and 6
  // of the first row.
  DrawPixelArt(*dc, x, y, kHand, Rgb(128, 128, 128), platform::kWhite);
}

void DrawArrowCursorIcon(DeviceContext* dc, int x, int y) {
  if (!dc) return;
  static constexpr std::array<const char*, 13> kArrow = {
      "o         ", "oo        ", "o.o       ", "o..o      ", "o...o     ", "o....o    ", "o.....o   ",
      "o......o  ", "o....ooooo", "o..o..o   ", "o.o o..o  ", "oo  o..o  ", "o    oo   "};
  DrawPixelArt(*dc, x, y, kArrow, platform::kBlack, platform::kWhite);
}

// Works both ways. With `fromIndex`, a and b are a column and a row, and the cell's top left
// corner is returned; otherwise they are a point, and its column and row are returned. Either way
// `rect` goes in as the whole grid and comes out as the one cell. Without columns or rows it stays
// unchanged. Indexes are not limited to the grid: a point on the right edge gives column nCols.
Point LocateGridCell(bool fromIndex, Rect& rect, int a, int b, int nCols, int nRows) {
  if (nCols < 1 || nRows < 1) return {};
  const int w = rect.Width(), h = rect.Height();
  int column = a, row = b;
  if (!fromIndex) {
    column = w != 0 ? (a - rect.left) * nCols / w : 0;
    row = h != 0 ? (b - rect.top) * nRows / h : 0;
  }
  const Rect whole = rect;
  // Multiplying before dividing lets neighbouring cells share an edge and the last one end at the
  // grid's edge: 100 pixels in 3 columns are cut at 0, 33, 66 and 100, and a point 40 from the
  // left falls in column 40 * 3 / 100 = 1.
  rect = {whole.left + column * w / nCols, whole.top + row * h / nRows, whole.left + (column + 1) * w / nCols,
          whole.top + (row + 1) * h / nRows};
  if (fromIndex) return {rect.left, rect.top};
  return {column, row};
}
