/*
 * Checks the drawing helpers by what they do to a RecordingDC, which records drawing calls with
 * their arguments, colours, pen, brush and clip. A test draws into such a context, picks out the
 * recorded calls by operation name and compares them with coordinates worked out by hand. Shapes
 * made pixel by pixel are judged by the places drawn or by the order of their colours. Several
 * tests look at the context's pen, colours or clip again afterwards, because the helpers have to
 * hand it back as they found it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/DrawingHelpers.h"
#include "platform/RecordingDC.h"

namespace {

using platform::DcCall;
using platform::Point;
using platform::Rect;
using platform::RecordingDC;
using platform::Rgb;
using platform::Rop;

// Makes a vector from a braced list; the commas of a bare braced list would split the arguments of
// the EXPECT macros.
std::vector<int> Args(std::initializer_list<int> a) { return a; }

// The number is read as three groups of three decimal digits: 255000128 is 255, 000 and 128. In
// 128255 the leading group is missing, so red is 0.
TEST(DecimalColours, SplitAndJoinRrrGggBbb) {
  EXPECT_EQ(DecimalToColor(255000128), Rgb(255, 0, 128));
  EXPECT_EQ(DecimalToColor(999999999), Rgb(255, 255, 255));  // each part clamped
  EXPECT_EQ(DecimalToColor(0), Rgb(0, 0, 0));
  EXPECT_EQ(DecimalToColor(128255), Rgb(0, 128, 255));
  EXPECT_EQ(ColorToDecimal(Rgb(255, 0, 128)), 255000128);
  EXPECT_EQ(ColorToDecimal(Rgb(0, 128, 255)), 128255);
  // Parts such as 7 and 10 matter here, because their groups need leading zeros to keep their
  // place.
  for (int r : {0, 1, 99, 255})
    for (int g : {0, 7, 128, 255})
      for (int b : {0, 10, 200, 255}) EXPECT_EQ(DecimalToColor(ColorToDecimal(Rgb(r, g, b))), Rgb(r, g, b));
}

TEST(MaskedBitmap, VersionCodeChoosesTheRasterOperations) {
  struct Case {
    int code;
    bool andOnly;
  };
  // Codes 0, 3, 101 and 102 combine the image alone by AND. Codes 4, 5, 100 and 103 first AND the
  // mask and then OR the image; in that order the mask clears its area before the image's bits are
  // added.
  for (Case c : {Case{0, true}, Case{3, true}, Case{101, true}, Case{102, true}, Case{4, false},
                 Case{5, false}, Case{100, false}, Case{103, false}}) {
    RecordingDC dest({700, 500}, "screen");
    RecordingDC mask({630, 406}, "mask", true);
    RecordingDC image({630, 406}, "image");
    DrawMaskedBitmap(&dest, &mask, 10, 20, 630, 406, &image, 0, 0, c.code);
    std::vector<DcCall> blts = dest.CallsOf("Blt");
    // Destination edges come first, 10 + 630 = 640 and 20 + 406 = 426, then the source rectangle.
    const std::vector<int> where = Args({10, 20, 640, 426, 0, 0, 630, 406});
    if (c.andOnly) {
      ASSERT_EQ(blts.size(), 1u) << c.code;
      EXPECT_EQ(blts[0].text, "image");
      EXPECT_EQ(blts[0].flags, static_cast<unsigned>(Rop::SrcAnd));
      EXPECT_EQ(blts[0].args, where);
    } else {
      ASSERT_EQ(blts.size(), 2u) << c.code;
      EXPECT_EQ(blts[0].text, "mask");
      EXPECT_EQ(blts[0].flags, static_cast<unsigned>(Rop::SrcAnd));
      EXPECT_EQ(blts[1].text, "image");
      EXPECT_EQ(blts[1].flags, static_cast<unsigned>(Rop::SrcPaint));
      EXPECT_EQ(blts[1].args, where);
    }
  }
}

TEST(MaskedBitmap, ColorMaskCopiesThenBlackensTheImage) {
  RecordingDC image({30, 20}, "image");
  // Distinctive colours go in first, so the last two checks can tell whether they were put back.
  image.SetTextColor(Rgb(1, 1, 1));
  image.SetBkColor(Rgb(2, 2, 2));
  std::unique_ptr<platform::DeviceContext> mask;
  CreateColorMask(image, mask, Rgb(255, 0, 0), 0, 0);
  ASSERT_TRUE(mask);
  EXPECT_TRUE(mask->IsMonochrome());
  EXPECT_EQ(mask->GetSurfaceSize(), (platform::Size{30, 20}));
  // The mask arrives through the base type. The cast reaches its record, and its name later proves
  // that the image was combined with this very mask.
  auto* recorded = dynamic_cast<RecordingDC*>(mask.get());
  ASSERT_EQ(recorded->CallsOf("Blt").size(), 1u);
  EXPECT_EQ(recorded->CallsOf("Blt")[0].text, "image");
  EXPECT_EQ(recorded->CallsOf("Blt")[0].flags, static_cast<unsigned>(Rop::SrcCopy));

  std::vector<DcCall> back = image.CallsOf("Blt");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].text, recorded->Name());
  EXPECT_EQ(back[0].flags, static_cast<unsigned>(Rop::SrcAnd));
  // A monochrome source paints its 1 bits in the background colour and its 0 bits in the text
  // colour. AND with black therefore blackens the masked pixels, and AND with white keeps the
  // others.
  EXPECT_EQ(back[0].bkColor, platform::kBlack);   // 1 bits: black
  EXPECT_EQ(back[0].textColor, platform::kWhite);  // 0 bits: white
  EXPECT_EQ(image.GetTextColor(), Rgb(1, 1, 1));
  EXPECT_EQ(image.GetBkColor(), Rgb(2, 2, 2));
}

TEST(Bitmaps, CentredBitmapAndMissingResource) {
  platform::Dib dib(20, 10, 24);
  RecordingDC dc;
  DrawBitmap(&dc, dib, {0, 0, 100, 50}, true);
  DrawBitmap(&dc, dib, {5, 5, 100, 50}, false);
  std::vector<DcCall> draws = dc.CallsOf("StretchDib");
  ASSERT_EQ(draws.size(), 2u);
  // Centred: (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20, at the bitmap's own size.
  EXPECT_EQ(draws[0].args, Args({40, 20, 60, 30, 0, 0, 20, 10}));
  EXPECT_EQ(draws[1].args, Args({5, 5, 100, 50, 0, 0, 95, 45}));  // the rectangle's size, uncut
  EXPECT_EQ(draws[0].flags, static_cast<unsigned>(Rop::SrcCopy));

  // Outputs of known size show that a failed load leaves both as they were.
  platform::Dib kept(3, 3, 8);
  platform::Palette palette;
  palette.entries.resize(5);
  EXPECT_FALSE(LoadBitmapAndPalette(99999, kept, palette));
  EXPECT_EQ(kept.Width(), 3);
  EXPECT_EQ(palette.entries.size(), 5u);
}

TEST(Bitmaps, BannerComesWithItsSixteenColourPalette) {
  platform::Dib banner;
  platform::Palette palette;
  ASSERT_TRUE(LoadBitmapAndPalette(362, banner, palette));
  EXPECT_EQ(banner.Width(), 630);
  EXPECT_EQ(banner.Height(), 406);
  EXPECT_EQ(palette.version, 0x300);
  EXPECT_FALSE(palette.halftone);
  ASSERT_EQ(palette.entries.size(), 16u);
  // The palette follows the bitmap's colour table entry by entry, judged here by the red parts.
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(palette.entries[i].red, banner.colors()[i].red);
    EXPECT_EQ(palette.entries[i].reserved, 0);
  }
}

TEST(VehicleParts, WidthsAndWheels) {
  struct Case {
    int part, axleKind;
    bool dual;
    int position;
    int width;
    std::vector<std::vector<int>> ellipses;  // in order, relative to (100, 50)
  };
  // Front wheels stand 5 apart. A dual set draws the back tyre 2 to the right of the last front
  // wheel, the rim 1 to the right, and the front wheels last so that they cover both. Two axles
  // give left edges 12, 11, then 5 and 10.
  std::vector<Case> cases = {
      {0, 0, false, 0, 32, {{4, 11, 8, 15}, {23, 11, 27, 15}}},
      {3, 0, false, 0, 2, {}},
      {4, 1, false, 2, 24, {{19, 13, 24, 18}}},
      {4, 1, true, 0, 12, {{3, 13, 8, 18}, {2, 13, 7, 18}, {1, 13, 6, 18}}},
      {4, 2, true, 1, 18, {{12, 13, 17, 18}, {11, 13, 16, 18}, {5, 13, 10, 18}, {10, 13, 15, 18}}},
      {4, 3, true, 2, 20,
       {{15, 13, 20, 18}, {14, 13, 19, 18}, {3, 13, 8, 18}, {8, 13, 13, 18}, {13, 13, 18, 18}}},
  };
  for (const Case& c : cases) {
    RecordingDC dc;
    // The returned point is where the next part joins: x moves on by the part's width and y stays.
    Point next = DrawVehiclePart(&dc, 100, 50, Rgb(0, 0, 255), c.part, c.axleKind, c.dual, c.position);
    EXPECT_EQ(next, (Point{100 + c.width, 50})) << c.part << "/" << c.axleKind;
    std::vector<DcCall> ellipses = dc.CallsOf("Ellipse");
    ASSERT_EQ(ellipses.size(), c.ellipses.size()) << c.part << "/" << c.axleKind;
    for (std::size_t i = 0; i < ellipses.size(); ++i) {
      const std::vector<int>& e = c.ellipses[i];
      EXPECT_EQ(ellipses[i].args, Args({100 + e[0], 50 + e[1], 100 + e[2], 50 + e[3]}));
      EXPECT_EQ(ellipses[i].brush.color, platform::kBlack);
    }
    // Only the pen takes the vehicle's colour for the rim; its brush is black like that of the
    // wheels.
    if (c.dual) {
      EXPECT_EQ(ellipses[1].pen.color, Rgb(0, 0, 255));  // the dual's coloured rim
    }
  }
}

TEST(VehicleParts, CarBodyRoofAndMarks) {
  RecordingDC dc;
  // This pen is set so that the check after the drawing can recognise it.
  dc.SelectPen({platform::PenStyle::Dot, 3, Rgb(9, 9, 9)});
  DrawVehiclePart(&dc, 0, 0, Rgb(255, 0, 0), 0, 0, false, 0);
  ASSERT_EQ(dc.CallsOf("Rectangle").size(), 1u);
  EXPECT_EQ(dc.CallsOf("Rectangle")[0].args, Args({0, 7, 32, 12}));
  std::vector<DcCall> pixels = dc.CallsOf("SetPixel");
  ASSERT_EQ(pixels.size(), 2u);
  EXPECT_EQ(pixels[1].args, Args({31, 7}));
  EXPECT_EQ(pixels[1].color, Rgb(255, 0, 0));
  std::vector<DcCall> roof = dc.CallsOf("LineTo");
  ASSERT_EQ(roof.size(), 6u);
  // The third roof stroke falls from (21, 3) to (25, 7), the height of the body's top edge.
  EXPECT_EQ(roof[2].args, Args({25, 7}));
  EXPECT_EQ(roof[2].position, (Point{21, 3}));
  EXPECT_EQ(roof[2].pen.color, platform::kBlack);
  EXPECT_EQ(dc.GetPen().style, platform::PenStyle::Dot);  // put back

  // Part 5 and axle kind 4 are not drawn: nothing is recorded and the start point comes back.
  RecordingDC none;
  EXPECT_EQ(DrawVehiclePart(&none, 5, 6, 0, 5, 1, false, 0), (Point{5, 6}));
  EXPECT_EQ(DrawVehiclePart(&none, 5, 6, 0, 4, 4, false, 0), (Point{5, 6}));
  EXPECT_TRUE(none.Calls().empty());
}

// Pixels a recording context holds after drawing, as (x, y).
std::set<std::pair<int, int>> SetPixels(const RecordingDC& dc) {
  // A set drops repeats and order, so callers can ask only whether a place was drawn.
  std::set<std::pair<int, int>> out;
  for (const DcCall& c : dc.Calls())
    if (c.op == "SetPixel") out.insert({c.args[0], c.args[1]});
  return out;
}

TEST(PixelEllipse, RingsPerPenWidthAndNoFillWhenAsked) {
  RecordingDC dc;
  // Pen width 3 gives three rings, each one pixel further in. The returned x is 0 + 20 + 1 = 21.
  dc.SelectPen({platform::PenStyle::Solid, 3, Rgb(0, 0, 255)});
  EXPECT_EQ(DrawPixelEllipse(&dc, 0, 0, 20, 20, true), (Point{21, 0}));
  auto pixels = SetPixels(dc);
  // Centre (10, 10); rings of radius 10, 9 and 8 pixels.
  for (int x : {20, 19, 18, 0, 1, 2}) EXPECT_TRUE(pixels.count({x, 10})) << x;
  EXPECT_FALSE(pixels.count({17, 10}));
  EXPECT_FALSE(pixels.count({3, 10}));
  for (auto [x, y] : pixels) {
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 20);
  }
  EXPECT_TRUE(dc.CallsOf("FloodFill").empty());
  EXPECT_EQ(dc.GetPixel({20, 10}), Rgb(0, 0, 255));

  // Height comes before width in the arguments. With 9 high and 5 wide the centre is 4.5 down and
  // 2.5 across, rounded to (3, 5), and the row through it runs from x 0 to 6.
  RecordingDC thin;
  thin.SelectPen(platform::NullPen());  // no pen: black, one ring
  DrawPixelEllipse(&thin, 0, 0, 9, 5, true);
  EXPECT_EQ(thin.CallsOf("SetPixel")[0].color, platform::kBlack);
  EXPECT_TRUE(SetPixels(thin).count({6, 5}));  // centre (3, 5), 2.5 rounds to 3
  EXPECT_TRUE(SetPixels(thin).count({0, 5}));
  EXPECT_FALSE(SetPixels(thin).count({7, 5}));
}

TEST(PixelEllipse, FillIsBoundedByTheEllipsesRectangle) {
  RecordingDC dc;
  dc.SelectBrush(platform::SolidBrush(Rgb(0, 255, 0)));
  DrawPixelEllipse(&dc, 10, 20, 300, 6, false);
  std::vector<DcCall> fills = dc.CallsOf("FloodFill");
  ASSERT_EQ(fills.size(), 1u);
  // The fill starts at the centre: 10 + 6 / 2 = 13 and 20 + 300 / 2 = 170.
  EXPECT_EQ(fills[0].args, Args({13, 170}));
  EXPECT_EQ(fills[0].color, platform::kBlack);  // bounded by the pen colour
  EXPECT_EQ(fills[0].brush.color, Rgb(0, 255, 0));
  // While filling, the clip reaches 2 past the ellipse: 10 + 6 + 2 = 18 and 20 + 300 + 2 = 322.
  // Paint cannot spread beyond it, and the old clip must be back afterwards.
  EXPECT_EQ(fills[0].clip, (Rect{10, 20, 18, 322}));
  EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 640, 480}));

  // A null brush prevents the fill although the last argument allows one.
  RecordingDC hollow;
  hollow.SelectBrush(platform::NullBrush());
  DrawPixelEllipse(&hollow, 10, 20, 30, 30, false);
  EXPECT_TRUE(hollow.CallsOf("FloodFill").empty());
}

// The colours of a drawing's pixels, one entry per run of equal colours.
std::vector<platform::Color> ColourRuns(const RecordingDC& dc) {
  // An entry is added only when the colour changes, so neighbouring rings of one colour count
  // once: navy, navy, grey gives navy, grey.
  std::vector<platform::Color> runs;
  for (const DcCall& c : dc.CallsOf("SetPixel"))
    if (runs.empty() || runs.back() != c.color) runs.push_back(c.color);
  return runs;
}

TEST(TireSet, TyresInOrderWithTheSchemesColours) {
  // One tyre per side, one axle: px = 140 + 20 - 6 - 1 = 153, py = 60 + 3 - 1 = 62.
  RecordingDC dc;
  dc.SelectPen({platform::PenStyle::Dash, 1, Rgb(5, 5, 5)});
  EXPECT_EQ(DrawTireSet(&dc, 140, 60, 1, 1, 1), (Point{180, 60}));
  const platform::Color navy = Rgb(0, 0, 128), grey = Rgb(128, 128, 128);
  EXPECT_EQ(ColourRuns(dc), (std::vector<platform::Color>{platform::kWhite, navy, grey, navy}));
  // The thick tyre: four rings, the first through (px + 10, py + 9).
  std::vector<DcCall> pixels = dc.CallsOf("SetPixel");
  // The backward search stops at the last pixel that is not navy. base() of that reverse iterator
  // points one further on, to the first pixel of the closing navy tyre.
  auto thick = std::find_if(pixels.rbegin(), pixels.rend(), [&](const DcCall& c) { return c.color != navy; });
  EXPECT_EQ(thick.base()->args, Args({163, 71}));
  // On the row through the centre, the four rings cover x 153 to 156 at the left.
  EXPECT_EQ(dc.GetPixel({153, 71}), navy);
  EXPECT_EQ(dc.GetPixel({156, 71}), navy);
  EXPECT_EQ(dc.GetPen().style, platform::PenStyle::Dash);
  EXPECT_TRUE(dc.CallsOf("FloodFill").empty());

  // Two per side: the inner tyre first (dark, light, dark, a hub in the
  // background colour), then the outer one, axle by axle.
  RecordingDC two;
  two.SetBkColor(Rgb(1, 2, 3));
  DrawTireSet(&two, 140, 60, 2, 2, 2);
  const platform::Color black = platform::kBlack, bk = Rgb(1, 2, 3), white = platform::kWhite;
  const std::vector<platform::Color> axle = {black, grey, black, bk, white, black, grey, black};
  // Each axle has 8 runs; with the shared black one counted once, 8 + 7 = 15 are expected.
  std::vector<platform::Color> both = axle;  // the second axle's first run joins the last black one
  both.insert(both.end(), axle.begin() + 1, axle.end());
  EXPECT_EQ(ColourRuns(two), both);
  // Second axle 12 right and 2 down: px = 146 + 12, its inner dark tyre at px + 5.
  EXPECT_EQ(two.GetPixel({158 + 5 + 10, 64 + 9}), black);
}

TEST(EquationShapes, ArrowHeadMarkersAndBraces) {
  RecordingDC dc;
  // Both strokes leave the tip at (10, 0) and end 6 behind it, at x 4, 2 above and 2 below the
  // shaft.
  DrawArrowHead(&dc, 6, 0.3, 0, 0, 10, 0);
  std::vector<DcCall> strokes = dc.CallsOf("LineTo");
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].position, (Point{10, 0}));
  EXPECT_EQ(strokes[0].args, Args({4, -2}));
  EXPECT_EQ(strokes[1].args, Args({4, 2}));

  RecordingDC marks;
  // With true the marker is an upright cross, with false a diagonal one; both reach 3 from (20,
  // 30).
  DrawPointMarker(&marks, 3, 20, 30, true);
  DrawPointMarker(&marks, 3, 20, 30, false);
  std::vector<DcCall> lines = marks.CallsOf("LineTo");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].position, (Point{17, 30}));
  EXPECT_EQ(lines[0].args, Args({23, 30}));
  EXPECT_EQ(lines[1].args, Args({20, 33}));
  EXPECT_EQ(lines[2].position, (Point{17, 27}));
  EXPECT_EQ(lines[2].args, Args({23, 33}));
  EXPECT_EQ(lines[3].position, (Point{23, 27}));
  EXPECT_EQ(lines[3].args, Args({17, 33}));

  RecordingDC brace;
  // With size 2 an end is a quarter arc in a box 4 wide and 8 high. The arcs join a straight line
  // from (50, 14) to (50, 22), and the next shape starts at 50 + 2 * 2 + 1 = 55.
  EXPECT_EQ(DrawBrace(&brace, 2, 50, 10, true), (Point{55, 10}));
  std::vector<DcCall> arcs = brace.CallsOf("ArcTo");
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0].position, (Point{52, 10}));
  EXPECT_EQ(arcs[0].args, Args({50, 10, 54, 18, 52, 10, 50, 14}));
  EXPECT_EQ(brace.CallsOf("LineTo")[0].args, Args({50, 22}));
  EXPECT_EQ(arcs[1].args, Args({50, 18, 54, 26, 50, 22, 52, 26}));
  EXPECT_EQ(brace.GetCurrentPosition(), (Point{52, 26}));
  RecordingDC closing;
  DrawBrace(&closing, 2, 50, 10, false);
  // The closing shape keeps its straight part at x 50 and moves the arc's box 4 to the left.
  EXPECT_EQ(closing.CallsOf("ArcTo")[0].args, Args({46, 10, 50, 18, 48, 10, 50, 14}));
  EXPECT_EQ(closing.CallsOf("ArcTo")[0].flags, 1u);  // clockwise, to bow the other way
}

TEST(EquationShapes, IconsAreOutlinedAndFilled) {
  RecordingDC hand;
  DrawHandIcon(&hand, 100, 200);
  // The box starts inside out, so the first pixel sets all four edges. The + 1 makes right and
  // bottom exclusive, and Height() then counts rows.
  Rect box{1 << 20, 1 << 20, -1, -1};
  std::set<platform::Color> colours;
  for (const DcCall& c : hand.CallsOf("SetPixel")) {
    box = {std::min(box.left, c.args[0]), std::min(box.top, c.args[1]), std::max(box.right, c.args[0] + 1),
           std::max(box.bottom, c.args[1] + 1)};
    colours.insert(c.color);
  }
  EXPECT_EQ(box.top, 200);
  EXPECT_EQ(box.Height(), 22);
  EXPECT_EQ(colours, (std::set<platform::Color>{Rgb(128, 128, 128), platform::kWhite}));

  RecordingDC arrow;
  DrawArrowCursorIcon(&arrow, 0, 0);
  int bottom = 0;
  for (const DcCall& c : arrow.CallsOf("SetPixel")) bottom = std::max(bottom, c.args[1] + 1);
  EXPECT_EQ(bottom, 13);
  EXPECT_EQ(arrow.GetPixel({0, 0}), platform::kBlack);
}

TEST(GridCells, FromIndexAndFromPoint) {
  Rect r{10, 20, 110, 70};
  // A column is 100 / 3, about 33 wide, so column 1 spans 43 to 76; a row is 50 / 5 = 10 high, so
  // row 2 spans 40 to 50. The rectangle passed in is replaced by the cell.
  EXPECT_EQ(LocateGridCell(true, r, 1, 2, 3, 5), (Point{43, 40}));
  EXPECT_EQ(r, (Rect{43, 40, 76, 50}));
  Rect p{10, 20, 110, 70};
  // The other direction: 65 / 33.3 is 1.95, column 1, and 25 / 10 is 2.5, row 2.
  EXPECT_EQ(LocateGridCell(false, p, 75, 45, 3, 5), (Point{1, 2}));
  EXPECT_EQ(p, (Rect{43, 40, 76, 50}));
  Rect empty{10, 20, 10, 20};
  EXPECT_EQ(LocateGridCell(false, empty, 10, 20, 3, 5), (Point{0, 0}));  // no division by zero
}

}  // namespace
