#include <gtest/gtest.h>

#include "app/EquationText.h"
#include "platform/RecordingDC.h"

namespace {

using platform::Point;
using platform::Rect;
using platform::RecordingDC;

TEST(MakeLogFont, FillsTheDescription) {
  LogFont f = MakeLogFont(14.5, 900, "Times New Roman", false, true);
  EXPECT_EQ(f.height, 145);
  EXPECT_EQ(f.escapement, 900);
  EXPECT_EQ(f.orientation, 900);
  EXPECT_EQ(f.weight, 400);
  EXPECT_TRUE(f.italic);
  EXPECT_EQ(f.charset, ANSI_CHARSET);
  EXPECT_EQ(f.quality, PROOF_QUALITY);
  EXPECT_EQ(f.pitchAndFamily, 0x20);
  EXPECT_EQ(f.face, "Times New Roman");

  EXPECT_EQ(MakeLogFont(12.25, 0, "Arial", true, false).height, 123);  // 122.5 rounds up
  EXPECT_EQ(MakeLogFont(12.25, 0, "Arial", true, false).weight, 700);
  EXPECT_EQ(MakeLogFont(10, 0, "Wingdings", false, false).charset, SYMBOL_CHARSET);
  EXPECT_EQ(MakeLogFont(10, 0, "Symbol", false, false).charset, ANSI_CHARSET);
  EXPECT_EQ(MakeLogFont(10, 0, std::string(40, 'x'), false, false).face.size(), 31u);
}

// A 16-point font at 96 pixels per inch is 21 pixels high (h). In the recording
// context a character is half its font's height wide.
struct RunCase {
  int level;
  bool italicKern;
  int fontHeight;  // 0.65^|level| * 21, rounded
  Point drawnAt;   // from (100, 50)
};

class EquationRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(EquationRun, ScalesShiftsAndAdvances) {
  const RunCase& c = GetParam();
  RecordingDC dc;
  LogFont font = MakeLogFont(16, 0, "Times New Roman", false, true);
  Point next = DrawEquationText(dc, font, 100, 50, c.level, "ab", c.italicKern);

  std::vector<platform::DcCall> runs = dc.CallsOf("TextOut");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].font.height, c.fontHeight);
  EXPECT_EQ(runs[0].font.face, "Times New Roman");
  EXPECT_EQ(runs[0].bkMode, platform::BkMode::Transparent);
  EXPECT_EQ((Point{runs[0].args[0], runs[0].args[1]}), c.drawnAt);
  // The next run starts h/8 = 2 past the end of this one, on the caller's line.
  EXPECT_EQ(next, (Point{c.drawnAt.x + 2 + 2 * (c.fontHeight / 2), 50}));

  // The context is left as it was.
  EXPECT_EQ(dc.GetBkMode(), platform::BkMode::Opaque);
  EXPECT_EQ(dc.GetFont(), platform::FontSpec{});

  // Measuring finds the same baseline and the run's size.
  Rect measured = MeasureEquationText(dc, font, 100, 50, c.level, "ab");
  EXPECT_EQ(measured, (Rect{100, c.drawnAt.y, 100 + 2 * (c.fontHeight / 2), c.drawnAt.y + c.fontHeight}));
  EXPECT_EQ(dc.CallsOf("TextOut").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, EquationRun,
    ::testing::Values(RunCase{0, false, 21, {100, 50}},   // the main line, full size
                      RunCase{1, false, 14, {97, 48}},    // rises 0.25h - 0.15h = 2; left by h/6 = 3
                      RunCase{-1, false, 14, {97, 58}},   // drops 0.25h + 0.15h = 8
                      RunCase{-1, true, 14, {95, 58}},    // italic kern: further left by 8/4
                      RunCase{2, false, 9, {97, 49}},     // 0.4225h; 2h/16*2^0.25 = 3.1 up, 1.9 down
                      RunCase{-2, false, 9, {97, 55}}));  // 3 + 2 down

TEST(EquationRun, RightAlignedRunsGrowLeftFromTheCallersPoint) {
  RecordingDC dc;
  dc.SetTextAlign(platform::TA_RIGHT);
  LogFont font = MakeLogFont(16, 0, "Arial", false, false);
  // Level 1: the run is drawn 3 left of x, but the next one starts from x itself.
  Point next = DrawEquationText(dc, font, 100, 50, 1, "abc", false);
  EXPECT_EQ(next, (Point{100 - 2 - 3 * 7, 50}));
}

TEST(EquationRun, ItalicKernNeedsAnItalicFontAndASubscript) {
  LogFont upright = MakeLogFont(16, 0, "Arial", false, false);
  LogFont italic = MakeLogFont(16, 0, "Arial", false, true);
  for (auto [font, level, x] : {std::tuple{upright, -1, 97}, std::tuple{italic, 1, 97}, std::tuple{italic, -1, 95}}) {
    RecordingDC dc;
    DrawEquationText(dc, font, 100, 50, level, "x", true);
    EXPECT_EQ(dc.CallsOf("TextOut")[0].args[0], x) << level;
  }
}

}  // namespace
