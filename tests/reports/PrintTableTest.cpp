// Tables and regions of the page layout engine, on a 600-pixel-per-inch
// recording page (a 10-point line is 83 pixels, a character 41 wide).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/PrintPage.h"
#include "reports/PrinterFixture.h"

namespace {

using platform::DcCall;
using printtest::Printer;

// A 6.0 in table from 1.0 in, 1.0 in down: top 600, left 600, right 4200.
void Place(CPrintTableFormat& f, int columns, int rows) {
  f.inInches = true;
  f.top = 1.0;
  f.left = 1.0;
  f.right = 7.0;
  f.columns = columns;
  f.rows = rows;
}

std::vector<int> RuleHeights(const std::vector<DcCall>& lines) {
  std::vector<int> ys;
  for (const DcCall& l : lines)
    if (l.args[1] == l.args[3]) ys.push_back(l.args[1]);
  return ys;
}

TEST(PrintTable, RowHeightsAndBottom) {
  Printer p;
  CPrintTableFormat one;
  Place(one, 2, 3);
  p.page.CreateTable(one);
  ASSERT_TRUE(one.table);
  EXPECT_EQ(one.table->RowHeight(true), 125);   // trunc(10 / 72 x 600 x 1.5)
  EXPECT_EQ(one.table->RowHeight(false), 125);
  EXPECT_DOUBLE_EQ(one.bottom, (600 + 125 + 3 * 125) / 600.0);  // in inches, as the format

  CPrintTableFormat two;
  Place(two, 2, 3);
  two.headerRows = 2;
  p.page.CreateTable(two);
  EXPECT_EQ(two.table->RowHeight(false) * 2, 166);  // 2 x trunc(10 / 72 x 600)
  EXPECT_EQ(two.top, 600);  // the format holds page units afterwards
}

TEST(PrintTable, EqualWidthsAndTheHeaderTakesUpTheRest) {
  Printer p;
  CPrintTableFormat four;
  Place(four, 4, 1);
  p.page.CreateTable(four);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(four.column[c].width, 900) << c;

  CPrintTableFormat seven;
  Place(seven, 7, 1);
  p.page.CreateTable(seven);
  EXPECT_EQ(seven.column[0].width, 514);  // trunc(3600 / 7)
  EXPECT_EQ(seven.column[6].width, 516);  // widened by the missing 2 units
}

TEST(PrintTable, UntitledColumnsAreNumbered) {
  Printer p;
  CPrintTableFormat f;
  Place(f, 3, 1);
  f.column[1].title = "Depth";
  p.page.CreateTable(f);
  std::vector<std::string> titles;
  for (const DcCall& t : p.Texts()) titles.push_back(t.text);
  EXPECT_EQ(titles, (std::vector<std::string>{"Col 1", "Depth", "Col 3"}));
  EXPECT_EQ(p.Texts()[0].font.weight, 700);
}

TEST(PrintTable, CellTextSizeIsCappedByRowRules) {
  for (bool rules : {true, false}) {
    Printer p;
    CPrintTableFormat f;
    Place(f, 2, 2);
    f.noHeader = true;
    f.rowRules = rules;
    p.page.CreateTable(f);
    p.dc.ClearCalls();
    p.page.PrintTableCell(f, 0, 1, 14, kPrintCenter, "%d", 42);
    ASSERT_EQ(p.Texts().size(), 1u);
    EXPECT_EQ(p.Texts()[0].font.height, rules ? -83 : -117) << rules;
  }
}

TEST(PrintTable, RowsBeyondTheTableAndColumnsOutsideIt) {
  for (bool plain : {false, true}) {
    Printer p;
    CPrintTableFormat f;
    Place(f, 2, 3);
    f.noHeader = true;
    f.plain = plain;
    p.page.CreateTable(f);
    p.dc.ClearCalls();
    p.page.PrintTableCell(f, 5, 0, 0, 0, "row 5");
    p.page.PrintTableCell(f, 0, 2, 0, 0, "column 2");
    p.page.PrintTableCell(f, 0, -1, 0, 0, "column -1");
    if (!plain) {
      EXPECT_TRUE(p.Texts().empty());
    } else {
      ASSERT_EQ(p.Texts().size(), 1u);  // a plain table's row 5 lies below it
      EXPECT_EQ(p.Texts()[0].text, "row 5");
      EXPECT_EQ(p.Texts()[0].args[1], 600 + 5 * 125 + 1);
    }
  }
}

TEST(PrintTable, BlackColumnHasWhiteTextOnBlackCells) {
  Printer p;
  CPrintTableFormat f;
  Place(f, 2, 1);
  f.noHeader = true;
  f.column[1].shade = kShadeBlack;
  p.page.CreateTable(f);
  const auto frames = p.dc.CallsOf("Polygon");
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().brush.color, platform::kBlack);
  p.dc.ClearCalls();
  p.page.PrintTableCell(f, 0, 1, 0, 0, "on black");
  ASSERT_EQ(p.Texts().size(), 1u);
  EXPECT_EQ(p.Texts()[0].textColor, platform::kWhite);
  EXPECT_EQ(p.Texts()[0].bkMode, platform::BkMode::Transparent);
  EXPECT_EQ(p.dc.GetTextColor(), platform::kBlack);
}

TEST(PrintTable, RuleIntervalDrawsEveryNthRule) {
  // Without a header the rules lie under rows 1, 3 and 5; with one, along their tops.
  struct Case {
    bool header;
    std::vector<int> ys;
  } cases[] = {
      {false, {600 + 2 * 125, 600 + 4 * 125, 600 + 6 * 125}},
      {true, {600 + 125 + 125, 600 + 125 + 3 * 125, 600 + 125 + 5 * 125}},
  };
  for (const Case& c : cases) {
    Printer p;
    CPrintTableFormat f;
    Place(f, 1, 6);
    f.noHeader = !c.header;
    f.ruleInterval = 2;
    f.border = false;
    p.page.CreateTable(f);
    EXPECT_EQ(RuleHeights(p.dc.CallsOf("Polyline")), c.ys) << c.header;
    EXPECT_EQ(p.dc.CallsOf("Polygon").size(), c.header ? 1u : 0u);  // header box only, no cell frames
  }
}

// A table too wide for the page is not made; what follows it starts at its
// top, and its cells print nothing.
TEST(PrintTable, RefusedTableKeepsItsTopAsBottom) {
  Printer p(6.0);  // the page's right edge at 6.0 in
  CPrintTableFormat f;
  Place(f, 2, 2);
  p.page.CreateTable(f);
  EXPECT_FALSE(f.table);
  EXPECT_DOUBLE_EQ(f.bottom, 1.0);
  p.page.PrintTableCell(f, 0, 0, 0, 0, "x");
  EXPECT_TRUE(p.dc.Calls().empty());

  CPrintTableFormat none;
  Place(none, 0, 2);
  none.right = 5.0;
  p.page.CreateTable(none);
  EXPECT_FALSE(none.table);
}

TEST(PrintRegion, RefusedOffThePageAndCutToTheBottomEdge) {
  Printer p;
  EXPECT_EQ(p.page.CreateRegion(-1, 0, 100, 100, 0), nullptr);
  EXPECT_EQ(p.page.CreateRegion(0, 0, 100, 4801, 0), nullptr);
  EXPECT_EQ(p.page.CreateRegion(0, 0, 6601, 100, 0), nullptr);
  p.page.SetBottom(3000);
  CPrintRegion* region = p.page.CreateRegion(100, 100, 4000, 2000, kShadeLightGray);
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->bottom, 3000);
  const auto fills = p.dc.CallsOf("FillSolidRect");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].args, (std::vector<int>{100, 100, 2000, 3000}));
}

TEST(PrintRegion, CaptionBandAndTextBelowIt) {
  Printer p;
  CPrintRegion* region = p.page.CreateRegion(1000, 600, 3000, 4200, 0);
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->contentTop, 1001);
  region->SetCaption("Notes", 12, 0, 0);
  EXPECT_EQ(region->contentTop, 1000 + 200 + 1);  // 2 x 12 points, then one unit
  p.dc.ClearCalls();
  p.page.PrintRegionText(region, 0, 0, 0, 10, "%s", "first line");
  ASSERT_EQ(p.Texts().size(), 1u);
  EXPECT_EQ(p.Texts()[0].args, (std::vector<int>{601, 1201}));
}

}  // namespace
