#include <gtest/gtest.h>

#include "platform/qt/QtDeviceContext.h"

namespace {

using platform::Color;
using platform::kBlack;
using platform::kWhite;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::qt::QtDeviceContext;

// Bounding box, in pixels, of every pixel that is not `background`; empty when none.
Rect Ink(QtDeviceContext& dc, Color background = kWhite) {
  Rect box{1 << 20, 1 << 20, -1, -1};
  const QImage& image = *dc.Image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Rgb(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y))) != background) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1)};
      }
  return box.right < 0 ? Rect{} : box;
}

TEST(QtDeviceContextRules, RectanglesExcludeRightAndBottomAndLinesTheirEndPixel) {
  QtDeviceContext dc({12, 12}, false);
  dc.SelectPen({platform::PenStyle::Solid, 1, kBlack});
  dc.SelectBrush(platform::SolidBrush(Rgb(255, 0, 0)));
  dc.Rectangle({2, 2, 6, 5});
  EXPECT_EQ(Ink(dc), (Rect{2, 2, 6, 5}));
  EXPECT_EQ(dc.GetPixel({5, 4}), kBlack);          // outline on the last column and row
  EXPECT_EQ(dc.GetPixel({3, 3}), Rgb(255, 0, 0));  // brush inside

  QtDeviceContext lines({12, 12}, false);
  lines.MoveTo({1, 1});
  lines.LineTo({5, 1});
  EXPECT_EQ(Ink(lines), (Rect{1, 1, 5, 2}));
  lines.MoveTo({0, 3});
  lines.LineTo({4, 7});
  EXPECT_EQ(lines.GetPixel({3, 6}), kBlack);
  EXPECT_EQ(lines.GetPixel({4, 7}), kWhite);
  EXPECT_EQ(lines.GetCurrentPosition(), (Point{4, 7}));

  QtDeviceContext noPen({12, 12}, false);
  noPen.SelectPen(platform::NullPen());
  noPen.SelectBrush(platform::SolidBrush(kBlack));
  noPen.Rectangle({2, 2, 6, 5});
  EXPECT_EQ(Ink(noPen), (Rect{2, 2, 5, 4}));  // one pixel smaller without a pen

  QtDeviceContext ellipse({20, 20}, false);
  ellipse.Ellipse({3, 4, 13, 10});
  EXPECT_EQ(Ink(ellipse), (Rect{3, 4, 13, 10}));
}

TEST(QtDeviceContextRules, AnisotropicMappingScalesEverything) {
  QtDeviceContext dc({40, 40}, false);
  dc.SetMapMode(platform::MapMode::Anisotropic);
  dc.SetWindowExt({100, 100});
  dc.SetViewportExt({20, 20});
  dc.SetViewportOrg({10, 5});
  dc.FillSolidRect({0, 0, 50, 25}, kBlack);
  EXPECT_EQ(Ink(dc), (Rect{10, 5, 20, 10}));
  EXPECT_EQ(dc.GetClipBox(), (Rect{-50, -25, 150, 175}));
}

TEST(QtDeviceContextBlits, MonochromeConversionsAndRasterOperations) {
  // Mask: 1 (white) on the left half, 0 (black) on the right half.
  QtDeviceContext mask({4, 1}, true);
  mask.FillSolidRect({2, 0, 4, 1}, kBlack);

  // Mono to colour: 0 bits take the destination's text colour, 1 bits its background colour.
  QtDeviceContext colour({4, 1}, false);
  colour.SetTextColor(Rgb(10, 20, 30));
  colour.SetBkColor(Rgb(200, 100, 50));
  colour.BitBlt({0, 0}, {4, 1}, &mask, {0, 0}, platform::Rop::SrcCopy);
  EXPECT_EQ(colour.GetPixel({0, 0}), Rgb(200, 100, 50));
  EXPECT_EQ(colour.GetPixel({3, 0}), Rgb(10, 20, 30));

  // Colour to mono: the source's background colour becomes 1, all else 0.
  QtDeviceContext picture({4, 1}, false);
  picture.FillSolidRect({0, 0, 2, 1}, Rgb(255, 0, 0));
  picture.FillSolidRect({2, 0, 4, 1}, Rgb(250, 250, 250));
  picture.SetBkColor(Rgb(255, 0, 0));
  QtDeviceContext made({4, 1}, true);
  made.BitBlt({0, 0}, {4, 1}, &picture, {0, 0}, platform::Rop::SrcCopy);
  EXPECT_EQ(made.GetPixel({1, 0}), kWhite);
  EXPECT_EQ(made.GetPixel({2, 0}), kBlack);  // near-white is still not the key colour

  // AND keeps only bits set in both; OR adds them.
  QtDeviceContext dst({2, 1}, false);
  dst.FillSolidRect({0, 0, 2, 1}, Rgb(0xF0, 0x0F, 0xFF));
  QtDeviceContext src({2, 1}, false);
  src.FillSolidRect({0, 0, 2, 1}, Rgb(0x3C, 0x3C, 0x00));
  dst.BitBlt({0, 0}, {1, 1}, &src, {0, 0}, platform::Rop::SrcAnd);
  dst.BitBlt({1, 0}, {1, 1}, &src, {0, 0}, platform::Rop::SrcPaint);
  EXPECT_EQ(dst.GetPixel({0, 0}), Rgb(0x30, 0x0C, 0x00));
  EXPECT_EQ(dst.GetPixel({1, 0}), Rgb(0xFC, 0x3F, 0xFF));

  // PATCOPY paints the brush, stretching reads the source scaled.
  dst.SelectBrush(platform::SolidBrush(Rgb(1, 2, 3)));
  dst.StretchBlt({0, 0, 1, 1}, nullptr, {}, platform::Rop::PatCopy);
  EXPECT_EQ(dst.GetPixel({0, 0}), Rgb(1, 2, 3));
  QtDeviceContext wide({8, 2}, false);
  wide.StretchBlt({0, 0, 8, 2}, &mask, {0, 0, 4, 1}, platform::Rop::SrcCopy);
  EXPECT_EQ(Ink(wide), (Rect{4, 0, 8, 2}));
}

TEST(QtDeviceContextBlits, DibsDrawStretchedAndWithAKeyColour) {
  platform::Dib dib(2, 2, 24);
  dib.SetPixelAt(0, 0, Rgb(255, 0, 0));
  dib.SetPixelAt(1, 1, Rgb(0, 0, 255));  // the others stay black
  QtDeviceContext dc({4, 4}, false);
  dc.StretchDib({0, 0, 4, 4}, dib, {0, 0, 2, 2}, platform::Rop::SrcCopy);
  EXPECT_EQ(dc.GetPixel({1, 1}), Rgb(255, 0, 0));
  EXPECT_EQ(dc.GetPixel({3, 3}), Rgb(0, 0, 255));
  EXPECT_EQ(dc.GetPixel({3, 0}), kBlack);

  QtDeviceContext keyed({2, 2}, false);
  keyed.StretchDibTransparent({0, 0, 2, 2}, dib, {0, 0, 2, 2}, kBlack);
  EXPECT_EQ(keyed.GetPixel({1, 0}), kWhite);  // black was the key: left alone
  EXPECT_EQ(keyed.GetPixel({0, 0}), Rgb(255, 0, 0));

  platform::Dib back = dc.ReadSurface();
  EXPECT_EQ(back.PixelAt(3, 3), Rgb(0, 0, 255));
}

TEST(QtDeviceContextPixels, FloodFillStopsAtTheBorderAndTheClipBox) {
  QtDeviceContext dc({20, 10}, false);
  dc.SelectBrush(platform::NullBrush());
  dc.Rectangle({0, 0, 10, 10});  // a closed black frame on the left
  dc.SelectBrush(platform::SolidBrush(Rgb(0, 255, 0)));
  EXPECT_TRUE(dc.FloodFill({5, 5}, kBlack));
  EXPECT_EQ(dc.GetPixel({1, 1}), Rgb(0, 255, 0));
  EXPECT_EQ(dc.GetPixel({12, 5}), kWhite);  // outside the frame
  EXPECT_FALSE(dc.FloodFill({0, 0}, kBlack));

  // An open area is filled only as far as the clip box.
  dc.SaveDC();
  dc.IntersectClipRect({12, 2, 15, 4});
  dc.SelectBrush(platform::SolidBrush(Rgb(0, 0, 255)));
  EXPECT_TRUE(dc.FloodFill({13, 3}, kBlack));
  dc.RestoreDC();
  EXPECT_EQ(Ink(dc, kWhite).right, 15);
  EXPECT_EQ(dc.GetPixel({14, 3}), Rgb(0, 0, 255));
  EXPECT_EQ(dc.GetPixel({15, 3}), kWhite);
  EXPECT_EQ(dc.GetPixel({13, 4}), kWhite);
}

TEST(QtDeviceContextText, AlignmentPlacesTheRunAroundItsPoint) {
  struct Case {
    unsigned align;
    bool leftOfPoint, abovePoint;
  };
  for (Case c : {Case{platform::TA_LEFT | platform::TA_TOP, false, false},
                 Case{platform::TA_RIGHT | platform::TA_BOTTOM, true, true},
                 Case{platform::TA_RIGHT | platform::TA_TOP, true, false}}) {
    QtDeviceContext dc({200, 100}, false);
    dc.SelectFont({.height = -20, .face = "Arial"});
    dc.SetBkMode(platform::BkMode::Transparent);
    dc.SetTextAlign(c.align);
    dc.TextOut({100, 50}, "Hxy");
    Rect ink = Ink(dc);
    ASSERT_FALSE(ink.IsEmpty());
    platform::Size extent = dc.GetTextExtent("Hxy");
    EXPECT_EQ(ink.right <= 101, c.leftOfPoint) << c.align;
    EXPECT_EQ(ink.bottom <= 51, c.abovePoint) << c.align;
    EXPECT_LE(ink.Width(), extent.cx);
    EXPECT_LE(ink.Height(), extent.cy);
  }
}

TEST(QtDeviceContextText, OpaqueBackgroundCoversTheExtentAndSymbolTextIsGreek) {
  QtDeviceContext dc({200, 60}, false);
  dc.SelectFont({.height = -20, .face = "Symbol"});
  dc.SetBkColor(Rgb(255, 255, 0));
  dc.TextOut({10, 10}, "abc");
  platform::Size extent = dc.GetTextExtent("abc");
  Rect ink = Ink(dc);  // the box, and a descender may reach below it
  EXPECT_EQ((Rect{ink.left, ink.top, ink.right, 10 + extent.cy}), (Rect{10, 10, 10 + extent.cx, 10 + extent.cy}));
  EXPECT_EQ(dc.GetPixel({10 + extent.cx - 1, 10}), Rgb(255, 255, 0));

  // Greek letters are wider than the Latin ones they stand for in this face.
  QtDeviceContext latin({10, 10}, false);
  latin.SelectFont({.height = -20, .face = "Times New Roman"});
  EXPECT_NE(latin.GetTextExtent("w").cx, dc.GetTextExtent("w").cx);
}

TEST(QtDeviceContextShapes, QuarterArcStaysInItsQuadrantAndMovesThePosition) {
  QtDeviceContext dc({40, 40}, false);
  dc.MoveTo({20, 0});
  // Top to left, counter-clockwise: the upper-left quarter of the circle.
  dc.ArcTo({0, 0, 40, 40}, {20, 0}, {0, 20});
  Rect ink = Ink(dc);
  EXPECT_LE(ink.right, 21);
  EXPECT_LE(ink.bottom, 21);
  EXPECT_EQ(dc.GetCurrentPosition(), (Point{0, 20}));

  QtDeviceContext cw({40, 40}, false);
  cw.MoveTo({20, 0});
  cw.ArcTo({0, 0, 40, 40}, {20, 0}, {40, 20}, true);  // top to right, clockwise
  EXPECT_GE(Ink(cw).left, 19);
}

}  // namespace
