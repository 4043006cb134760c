// The page layout engine on the recording device context, whose text has
// fixed metrics: a character is half the font's height wide and a line is the
// font's height tall. At 600 pixels per inch a 10-point font is 83 pixels
// high (10 x 600 / 72 = 83.3), so its characters are 41 wide.
#include <gtest/gtest.h>

#include <string>

#include "reports/PrintPage.h"
#include "reports/PrinterFixture.h"
#include "platform/RecordingDC.h"

namespace {

using platform::BkMode;
using printtest::Printer;

TEST(PrintPage, MappingModeOtherThanAnisotropicIsText) {
  for (int mode : {0, 1, 2}) {
    Printer p(8.0, mode);
    EXPECT_EQ(p.dc.GetMapMode(), platform::MapMode::Text) << mode;
    EXPECT_EQ(p.page.State().right, 4800);
  }
  Printer aniso(8.0, 8);
  EXPECT_EQ(aniso.dc.GetMapMode(), platform::MapMode::Anisotropic);
  EXPECT_EQ(aniso.page.State().right, 1000);
  EXPECT_EQ(aniso.page.State().bottom, 1000);
  EXPECT_EQ(aniso.page.InchesToUnits(1.0, PrintAxis::Horizontal), 125);  // 1000 units over 8 in
  EXPECT_DOUBLE_EQ(aniso.page.UnitsToInches(125, PrintAxis::Horizontal), 1.0);
}

TEST(PrintPage, CentresContentOnWidePaper) {
  struct Case {
    double widthIn;
    int orientation;
    int offset;  // page units at 600 per inch
  } cases[] = {
      {8.0, 1, 0},     // upright, 8.0 in or narrower: none
      {8.5, 1, 150},   // half of the 0.5 in excess
      {11.0, 2, 150},  // across, wider than 10.9 in: half of the excess over 10.5 in
      {10.9, 2, 0},    // across, not wider than 10.9 in: none
  };
  for (const Case& c : cases) {
    Printer p(c.widthIn, 1, c.orientation);
    EXPECT_EQ(p.page.State().centringOffset, c.offset) << c.widthIn;
  }
}

TEST(PrintPage, ConversionsTruncateTowardZero) {
  Printer p;
  EXPECT_EQ(p.page.InchesToUnits(0.0999, PrintAxis::Vertical), 59);  // 59.94
  EXPECT_EQ(p.page.InchesToUnits(0.0, PrintAxis::Vertical), 0);
  EXPECT_EQ(p.page.InchesToUnits(-2.0, PrintAxis::Horizontal), 0);
  EXPECT_DOUBLE_EQ(p.page.UnitsToInches(0, PrintAxis::Vertical), 0.0);
  EXPECT_DOUBLE_EQ(p.page.UnitsToInches(300, PrintAxis::Vertical), 0.5);
}

TEST(PrintPage, CentredTextSpansTheUsableWidth) {
  Printer p(8.5);  // usable 8.0 in from 150 to 4950
  const double next = p.page.PrintStyledTextInches(0.5, 0.0, kPrintBold | kPrintCenter, 16, "%s", "Title");
  const auto texts = p.Texts();
  ASSERT_EQ(texts.size(), 1u);
  // 16 points: 133 high, 66 a character; "Title" is 330 wide.
  EXPECT_EQ(texts[0].args, (std::vector<int>{150 + (4800 - 330) / 2, 300}));
  EXPECT_EQ(texts[0].font.height, -133);
  EXPECT_EQ(texts[0].font.weight, 700);
  EXPECT_EQ(texts[0].font.face, "Times New Roman");
  EXPECT_DOUBLE_EQ(next, (300 + 133) / 600.0);
}

TEST(PrintPage, EmptyTextDrawsNothingAndReturnsThePreviousBottom) {
  Printer p;
  EXPECT_EQ(p.page.PrintText(500, 100, "%s", ""), 0);  // a fresh page
  EXPECT_EQ(p.page.PrintText(100, 100, "abc"), 183);
  EXPECT_EQ(p.page.PrintText(1000, 100, "%s", ""), 183);
  EXPECT_EQ(p.Texts().size(), 1u);
}

TEST(PrintPage, TextRefusedRightOfTheRightEdgeOrBelowTheBottom) {
  Printer p;
  p.page.SetRight(1000);
  p.page.SetBottom(2000);
  EXPECT_EQ(p.page.PrintText(300, 1001, "x"), 300);
  EXPECT_EQ(p.page.PrintText(2001, 100, "x"), 2001);
  EXPECT_TRUE(p.Texts().empty());
}

TEST(PrintPage, TextAtMinusOneContinuesWhereTheLastEnded) {
  Printer p(8.5);  // recorded ends include the centring offset of 150
  int x = 200;
  p.page.PrintTextRun(100, x, 0, 10, "abc");
  EXPECT_EQ(x, 150 + 200 + 3 * 41);
  p.page.PrintText(100, -1, "de");
  const auto texts = p.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].args[0], 150 + x);  // one offset further right
}

TEST(PrintPage, LineSpacingAddsItsShareOfTheFontHeight) {
  Printer p;
  p.page.SetLineSpacing(1.5);
  EXPECT_EQ(p.page.PrintText(100, 100, "x"), 100 + 83 + 41);  // half of trunc(83.3)
  p.page.SetLineSpacing(0.8);
  EXPECT_EQ(p.page.PrintText(100, 100, "x"), 100 + 83);
  EXPECT_DOUBLE_EQ(p.page.SetLineSpacing(0.0), 0.8);  // 0 sets nothing
}

TEST(PrintPage, KeepFlagsAndValueFormatter) {
  Printer p;
  EXPECT_EQ(p.page.PrintValue(100, 100, 7), 0);  // no formatter: nothing
  EXPECT_TRUE(p.Texts().empty());
  p.page.SetValueFormatter([](int v) { return "v" + std::to_string(v); });
  p.page.PrintStyledValue(100, 100, kPrintItalic, 12, 7);
  p.page.PrintStyledText(300, 100, kPrintKeep, 0, "again");  // keeps italic and 12 points
  const auto texts = p.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "v7");
  EXPECT_TRUE(texts[1].font.italic);
  EXPECT_EQ(texts[1].font.height, -100);
}

TEST(PrintPage, EdgesResetAndReport) {
  Printer p;
  p.page.SetRight(3000);
  p.page.SetBottom(4000);
  EXPECT_EQ(p.page.SetBottom(-1), 4000);
  EXPECT_EQ(p.page.State().bottom, 6600);
  EXPECT_EQ(p.page.State().right, 3000);
  EXPECT_EQ(p.page.SetRight(0), 3000);
  EXPECT_EQ(p.page.State().right, 3000);
  EXPECT_DOUBLE_EQ(p.page.SetRightInches(-1.0), 5.0);
  EXPECT_EQ(p.page.State().right, 4800);
}

// Boxed captions: the band is filled with the shade and outlined; the text on
// it keeps an opaque background on gray, turns transparent on light gray and
// transparent and white on dark gray and black.
TEST(PrintPage, BoxedTextOnShades) {
  struct Case {
    int shade;
    BkMode bk;
    platform::Color color;
    platform::Color brush;
  } cases[] = {
      {kShadeGray, BkMode::Opaque, platform::kBlack, platform::Rgb(128, 128, 128)},
      {kShadeLightGray, BkMode::Transparent, platform::kBlack, platform::Rgb(192, 192, 192)},
      {kShadeDarkGray, BkMode::Transparent, platform::kWhite, platform::Rgb(64, 64, 64)},
      {kShadeBlack, BkMode::Transparent, platform::kWhite, platform::kBlack},
  };
  for (const Case& c : cases) {
    Printer p;
    CPrintRegion* region = p.page.CreateRegion(600, 600, 3000, 4200, 0);
    ASSERT_NE(region, nullptr);
    region->SetCaption("Caption", 12, kPrintBoxed, c.shade);
    const auto boxes = p.dc.CallsOf("Rectangle");
    const auto texts = p.Texts();
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(boxes[0].brush.color, c.brush) << c.shade;
    EXPECT_EQ(texts[0].bkMode, c.bk) << c.shade;
    EXPECT_EQ(texts[0].textColor, c.color) << c.shade;
    EXPECT_EQ(p.dc.GetTextColor(), platform::kBlack);  // put back
  }
}

TEST(PrintPage, CheckBoxesShowACrossOrAFill) {
  Printer p;
  p.page.PrintCheckBox("Yes", true, 600, 600, 12, 0, 1, 0, 0);
  // 12 points is 100 units both ways; the label starts two sides further right.
  ASSERT_EQ(p.Texts().size(), 1u);
  EXPECT_EQ(p.Texts()[0].args, (std::vector<int>{800, 600}));
  const auto outlines = p.dc.CallsOf("Polygon");
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines[0].args, (std::vector<int>{600, 600, 700, 600, 700, 700, 600, 700}));
  const auto lines = p.dc.CallsOf("Polyline");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].args, (std::vector<int>{600, 600, 700, 700}));
  EXPECT_EQ(lines[1].args, (std::vector<int>{600, 700, 700, 600}));

  p.dc.ClearCalls();
  p.page.PrintCheckBox("Yes", true, 600, 600, 12, 1, 1, kShadeBlack, 0);
  const auto filled = p.dc.CallsOf("Polygon");
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_EQ(filled[1].brush.color, platform::kBlack);
  EXPECT_TRUE(p.dc.CallsOf("Polyline").empty());
  // Label first: the box follows the label and a widest-character gap.
  EXPECT_EQ(filled[0].args[0], 600 + 3 * 50 + p.dc.GetTextMetrics().maxCharWidth);
}

TEST(PrintPage, TextInADarkRegionIsWhiteOnTransparent) {
  Printer p;
  CPrintRegion* region = p.page.CreateRegion(600, 600, 3000, 4200, kShadeDarkGray);
  ASSERT_NE(region, nullptr);
  p.page.PrintRegionText(region, 0, 0, 0, 10, "inside");
  p.page.PrintText(4000, 600, "outside");
  const auto texts = p.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].textColor, platform::kWhite);
  EXPECT_EQ(texts[0].bkMode, BkMode::Transparent);
  EXPECT_EQ(texts[1].textColor, platform::kBlack);
  EXPECT_EQ(texts[1].bkMode, BkMode::Opaque);
}

// The page's limits are kept by the engine itself: texts are cut to their
// buffers, longer face names and an eleventh saved state are refused.
TEST(PrintPage, LimitsAreRefusedNotOverrun) {
  Printer p;
  p.page.PrintStyledText(100, 0, kPrintSingleLine | kPrintNoClip, 10, "%s%s", std::string(6000, 'a'), "end");
  ASSERT_EQ(p.Texts().size(), 1u);
  EXPECT_EQ(p.Texts()[0].text, std::string(CPrintPage::kMaxTextCharacters, 'a'));

  const std::string face32(32, 'F');
  EXPECT_EQ(p.page.SetFontFace(face32.c_str()), "Times New Roman");
  EXPECT_EQ(p.page.SetFontFace(nullptr), "Times New Roman");
  const std::string face31(31, 'F');
  p.page.SetFontFace(face31.c_str());
  EXPECT_EQ(p.page.SetFontFace(nullptr), face31);

  for (int i = 0; i < CPrintPage::kMaxSavedStates; ++i) EXPECT_TRUE(p.page.SaveState());
  EXPECT_FALSE(p.page.SaveState());
  p.dc.ClearCalls();
  p.page.DrawBox(100, 100, 200, 200, 1, 0, 0);  // cannot save its state: draws nothing
  EXPECT_TRUE(p.dc.Calls().empty());
}

}  // namespace
