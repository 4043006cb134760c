/*
 * Checks the drawing context through RecordingDC, which keeps each text output as a call with its
 * text, position, clip and alignment instead of needing a screen. The first tests cover the
 * mapping between logical and device units and the stack of saved states. The rest lay out text
 * with DrawText and compare the recorded runs with positions worked out from the recorder's fixed
 * character size.
 */
#include <gtest/gtest.h>

#include "platform/RecordingDC.h"

namespace {

using platform::DcCall;
using platform::Point;
using platform::Rect;
using platform::RecordingDC;

TEST(DeviceContextMapping, AnisotropicMapsWindowOntoViewportAndBack) {
  RecordingDC dc({2000, 2000});
  dc.SetMapMode(platform::MapMode::Anisotropic);
  dc.SetWindowExt({1000, 1000});
  dc.SetViewportOrg({50, 20});
  dc.SetViewportExt({850, 1100});
  // A device coordinate is the viewport origin plus the logical value times viewport extent over
  // window extent: x is 50 + 1000 * 850 / 1000 = 900, y is 20 + 1000 * 1100 / 1000 = 1120.
  EXPECT_EQ(dc.LPtoDP(Point{1000, 1000}), (Point{900, 1120}));
  EXPECT_EQ(dc.LPtoDP(Point{1, 1}), (Point{51, 21}));  // 0.85 and 1.1 round to 1
  EXPECT_EQ(dc.DPtoLP(Point{900, 1120}), (Point{1000, 1000}));

  // Back to the text mode: one unit is one pixel, only the origins count.
  dc.SetMapMode(platform::MapMode::Text);
  dc.SetWindowOrg({-30, 10});
  // The viewport origin (50, 20) set earlier survives the change of mode: x is 0 + 30 + 50 = 80
  // and y is 0 - 10 + 20 = 10.
  EXPECT_EQ(dc.LPtoDP(Point{0, 0}), (Point{80, 10}));
}

TEST(DeviceContextMapping, PointFontHeightFollowsResolutionAndMapping) {
  RecordingDC dc;
  // Sizes are given in tenths of a point, so 160 gives 160 * 96 / 720 = 21.3. The result is
  // negative, which in a GDI font height means the height of the characters rather than of the
  // line cell.
  EXPECT_EQ(platform::PointSizeToHeight(dc, 160), -21);  // 16 pt at 96 per inch: 21.3 px
  EXPECT_EQ(platform::PointSizeToHeight(dc, 80), -11);   // 8 pt: 10.7 px
  dc.SetLogPixels(600);
  EXPECT_EQ(platform::PointSizeToHeight(dc, 100), -83);  // 10 pt on a 600-dpi printer

  RecordingDC half;
  half.SetMapMode(platform::MapMode::Anisotropic);
  half.SetWindowExt({1000, 1000});
  half.SetViewportExt({500, 500});  // two logical units per pixel
  // The height is rounded to whole pixels before it is mapped: 21.3 becomes 21, and 21 * 2 is 42.
  // Mapping first would give 42.7 and so 43.
  EXPECT_EQ(platform::PointSizeToHeight(half, 160), -42);
}

TEST(DeviceContextState, SaveRestoreAndClipping) {
  RecordingDC dc({200, 100});
  EXPECT_FALSE(dc.RestoreDC());
  EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 200, 100}));

  dc.SelectPen({platform::PenStyle::Dash, 2, platform::Rgb(1, 2, 3)});
  // Saved after the dashed pen is selected and before any clipping, so restoring to this level
  // must bring back both that pen and the full area.
  int first = dc.SaveDC();
  dc.IntersectClipRect({10, 10, 150, 90});
  dc.SaveDC();
  dc.SelectPen(platform::NullPen());
  dc.IntersectClipRect({100, 0, 300, 50});
  // Clips only ever narrow: the second rectangle reaches up to 0 and right to 300, but the first
  // still holds it to top 10 and right 150.
  EXPECT_EQ(dc.GetClipBox(), (Rect{100, 10, 150, 50}));

  EXPECT_TRUE(dc.RestoreDC(first));  // both levels unwind
  EXPECT_EQ(dc.GetPen().style, platform::PenStyle::Dash);
  EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 200, 100}));
  // Restoring to the first level also dropped the one saved above it, so nothing is left to
  // restore.
  EXPECT_FALSE(dc.RestoreDC());
}

// RecordingDC text: a font of height -10 has characters 5 wide and lines 10 tall.
struct DrawTextCase {
  const char* name;
  const char* text;
  Rect rect;
  unsigned format;
  // The expected text outputs in drawing order, each with its text and its top left point.
  std::vector<std::pair<std::string, Point>> runs;
};

class DrawTextLayout : public ::testing::TestWithParam<DrawTextCase> {};

TEST_P(DrawTextLayout, PlacesEachRun) {
  const DrawTextCase& c = GetParam();
  RecordingDC dc;
  dc.SelectFont({.height = -10, .face = "Arial"});
  Rect r = c.rect;
  dc.DrawText(c.text, r, c.format);
  std::vector<DcCall> calls = dc.CallsOf("TextOut");
  ASSERT_EQ(calls.size(), c.runs.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].text, c.runs[i].first);
    EXPECT_EQ((Point{calls[i].args[0], calls[i].args[1]}), c.runs[i].second) << calls[i].text;
  }
}

using platform::DT_BOTTOM;
using platform::DT_CENTER;
using platform::DT_END_ELLIPSIS;
using platform::DT_EXPANDTABS;
using platform::DT_NOPREFIX;
using platform::DT_RIGHT;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;
using platform::DT_WORDBREAK;

INSTANTIATE_TEST_SUITE_P(
    Formats, DrawTextLayout,
    ::testing::Values(
        DrawTextCase{"TopLeft", "abc", {0, 0, 100, 40}, 0, {{"abc", {0, 0}}}},
        DrawTextCase{"Centred", "abc", {0, 0, 100, 40}, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                     {{"abc", {42, 15}}}},
        DrawTextCase{"BottomRight", "abc", {10, 10, 110, 50}, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE,
                     {{"abc", {95, 40}}}},
        DrawTextCase{"VCentreNeedsSingleLine", "abc", {0, 0, 100, 40}, DT_VCENTER, {{"abc", {0, 0}}}},
        DrawTextCase{"LineFeeds", "ab\r\ncd", {0, 0, 100, 40}, 0, {{"ab", {0, 0}}, {"cd", {0, 10}}}},
        DrawTextCase{"SingleLineIgnoresFeeds", "ab\ncd", {0, 0, 100, 40}, DT_SINGLELINE,
                     {{"abcd", {0, 0}}}},
        DrawTextCase{"WordBreak", "aaaa bbbb cccc", {0, 0, 50, 40}, DT_WORDBREAK,
                     {{"aaaa bbbb", {0, 0}}, {"cccc", {0, 10}}}},
        DrawTextCase{"LongWordKeepsItsLine", "a bbbbbbbbbbbb c", {0, 0, 30, 40},
                     DT_WORDBREAK | DT_CENTER,
                     {{"a", {12, 0}}, {"bbbbbbbbbbbb", {-15, 10}}, {"c", {12, 20}}}},
        DrawTextCase{"Prefix", "&File && Save", {0, 0, 100, 40}, 0, {{"File & Save", {0, 0}}}},
        DrawTextCase{"NoPrefix", "&File", {0, 0, 100, 40}, DT_NOPREFIX, {{"&File", {0, 0}}}},
        DrawTextCase{"Ellipsis", "abcdefghij", {0, 0, 30, 40}, DT_END_ELLIPSIS | DT_SINGLELINE,
                     {{"abc...", {0, 0}}}},
        DrawTextCase{"Tabs", "a\tb", {0, 0, 100, 40}, DT_EXPANDTABS, {{"a", {0, 0}}, {"b", {40, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A text measure counted, so that a test sees how often the cut is measured.
class CountingDC : public RecordingDC {
 public:
  platform::Size GetTextExtent(std::string_view utf8) override {
    ++measures;
    // The base class still does the measuring, so counting leaves the layout unchanged.
    return RecordingDC::GetTextExtent(utf8);
  }
  int measures = 0;
};

// The end ellipsis keeps the longest prefix, cut between characters, whose
// width with "..." fits; the cut is found in a number of measures that grows
// with the logarithm of the length.
TEST(DrawText, EndEllipsisCutsBetweenCharactersInFewMeasures) {
  struct Case {
    std::string text;
    int width;
    std::string drawn;
    // Twice the base-2 logarithm of the length, rounded up, plus 4. The length is in characters,
    // not bytes: 1000 gives 10, 20000 gives 15, and the seven characters of the accented texts
    // give 3.
    int maxMeasures;
  };
  const Case cases[] = {
      {std::string(1000, 'w'), 30, "www...", 2 * 10 + 4},
      {std::string(20000, 'w'), 30, "www...", 2 * 15 + 4},
      {std::string(20000, 'w'), 12, "...", 2 * 15 + 4},  // not even the dots fit
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4", 30,
       "\xC3\xA4\xC3\xB6\xC3\xBC...", 2 * 3 + 4},  // two-byte letters stay whole
      {"ab\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 30, "ab\xE2\x82\xAC...", 2 * 3 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn + " " + std::to_string(c.text.size()));
    CountingDC dc;
    dc.SelectFont({.height = -10, .face = "Arial"});
    Rect r{0, 0, c.width, 20};
    dc.DrawText(c.text, r, DT_END_ELLIPSIS | DT_SINGLELINE | DT_NOPREFIX);
    const std::vector<DcCall> calls = dc.CallsOf("TextOut");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, c.drawn);
    EXPECT_LE(dc.measures, c.maxMeasures);
  }
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
  RecordingDC dc;
  dc.SelectFont({.height = -10});
  Rect r{5, 7, 200, 7};
  EXPECT_EQ(dc.DrawText("ab\ncdef", r, platform::DT_CALCRECT), 20);
  // Left and top stay, while right and bottom shrink or grow to the text: 5 + 4 * 5 = 25 for the
  // longer line and 7 + 2 * 10 = 27.
  EXPECT_EQ(r, (Rect{5, 7, 25, 27}));
  Rect wrapped{0, 0, 50, 0};
  dc.DrawText("aaaa bbbb cccc", wrapped, platform::DT_CALCRECT | DT_WORDBREAK);
  // The width passed in decides where lines break, and only then is it replaced by that of the
  // widest line, 45 for "aaaa bbbb".
  EXPECT_EQ(wrapped, (Rect{0, 0, 45, 20}));
  EXPECT_TRUE(dc.CallsOf("TextOut").empty());
}

TEST(DrawText, ClipsToItsRectangleUnlessAskedNotToAndRestoresTheState) {
  RecordingDC dc({300, 300});
  // An alignment unlike the one DrawText uses while drawing, so that the checks below can tell
  // whether it was switched and then put back.
  dc.SetTextAlign(platform::TA_RIGHT | platform::TA_BASELINE);
  Rect r{10, 20, 60, 40};
  dc.DrawText("x", r, 0);
  dc.DrawText("y", r, platform::DT_NOCLIP);
  std::vector<DcCall> calls = dc.CallsOf("TextOut");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].clip, r);
  EXPECT_EQ(calls[0].textAlign, platform::TA_LEFT | platform::TA_TOP);
  EXPECT_EQ(calls[1].clip, (Rect{0, 0, 300, 300}));
  EXPECT_EQ(dc.GetTextAlign(), platform::TA_RIGHT | platform::TA_BASELINE);
  EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 300, 300}));
}

TEST(DeviceContextMath, MulDivRoundsHalvesAwayFromZero) {
  EXPECT_EQ(platform::MulDiv(96, 80, 720), 11);
  EXPECT_EQ(platform::MulDiv(5, 1, 2), 3);
  EXPECT_EQ(platform::MulDiv(-5, 1, 2), -3);
  // 21 / -2 is -10.5, which goes to -11. A zero divisor gives -1 instead of a division fault, so
  // that -1 can't be told from a true result of -1.
  EXPECT_EQ(platform::MulDiv(7, 3, -2), -11);
  EXPECT_EQ(platform::MulDiv(1, 1, 0), -1);
  EXPECT_EQ(platform::MulDiv(2000000000, 3, 4), 1500000000);  // no overflow in the product
}

}  // namespace
