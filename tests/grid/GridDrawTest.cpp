/*
 * Draws grids into a RecordingDC and compares the recorded calls with exact rectangles, colours
 * and order. The SmallGrid tests share one 120 x 52 px table: they pass dc to OnDraw, RedrawCell
 * or a cell's Draw, then read it back through Fills, GridLines, Texts and TextCall. Recorded calls
 * pile up until ClearCalls, so a test that looks at one drawing after another clears them in
 * between. Right and bottom edges are exclusive here. The tests after the fixture build 2 x 2
 * grids of their own to check text measuring, the place of text beside an image, and print
 * colours.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "GridFakes.h"

namespace {

using grid::CGridCtrl;
using platform::Color;
using platform::DcCall;
using platform::GetSysColor;
using platform::RecordingDC;
using platform::Rect;
using platform::SysColor;

// Gives the vector form in which DcCall keeps its arguments. Being a call, it can also stand
// inside the EXPECT macros, where the commas of a bare braced list would split the macro's
// arguments.
std::vector<int> R(int l, int t, int r, int b) { return {l, t, r, b}; }

// 3 x 3 cells with one fixed row and column: columns 30, 40, 50 px wide,
// rows 20, 16, 16 px tall, each cell's text "rXcY".
struct SmallGrid : ::testing::Test {
  CGridCtrl g{3, 3, 1, 1};
  gridtest::FakeWindow w{300, 100};
  // Separate from the window's own w.dc: what the grid draws on a context it gets from the window
  // is not recorded here.
  RecordingDC dc{{300, 100}, "paint"};
  void SetUp() override {
    // The table stays well inside the 300 x 100 client area, so no scroll bar takes space from it
    // and there is an empty area both to its right and below it. Rows 1 and 2 keep the default
    // height of 16.
    g.SetColumnWidth(0, 30);
    g.SetColumnWidth(1, 40);
    g.SetColumnWidth(2, 50);
    g.SetRowHeight(0, 20);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) g.SetItemText(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
    g.AttachWindow(&w);
  }
  std::vector<DcCall> Fills() { return dc.CallsOf("FillSolidRect"); }
  // Grid lines: LineTo calls drawn with the grid-line pen, as (from, to).
  std::vector<std::vector<int>> GridLines() {
    std::vector<std::vector<int>> out;
    for (const DcCall& c : dc.CallsOf("LineTo"))
      if (c.pen.color == g.GetGridLineColor() && c.pen.style == platform::PenStyle::Solid)
        out.push_back({c.position.x, c.position.y, c.args[0], c.args[1]});
    return out;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const DcCall& c : dc.CallsOf("TextOut")) out.push_back(c.text);
    return out;
  }
  // Returns the first TextOut with exactly this text, or null. The pointer leads into a static
  // vector that the next TextCall refills, so use it before calling again and never hold two
  // results at once.
  const DcCall* TextCall(const std::string& text) {
    static std::vector<DcCall> calls;
    calls = dc.CallsOf("TextOut");
    for (const DcCall& c : calls)
      if (c.text == text) return &c;
    return nullptr;
  }
};

TEST_F(SmallGrid, BackgroundByAreas) {
  g.OnDraw(&dc);
  const Color face = GetSysColor(SysColor::BtnFace), window = GetSysColor(SysColor::Window),
              shadow = GetSysColor(SysColor::BtnShadow);
  std::vector<DcCall> fills = Fills();
  // The loop below reads fills[0] to fills[5], so the test must stop here if there are fewer.
  // Later fills, such as heading edges, are allowed.
  ASSERT_GE(fills.size(), 6u);
  struct Expect {
    std::vector<int> rect;
    Color color;
  };
  // In painting order: the corner, the fixed column's strip, the fixed row's strip, the scrolling
  // cells, then the empty areas right of and below the table. The strips overlap the corner, which
  // does no harm as all three have the same colour.
  const Expect expected[] = {{R(0, 0, 30, 20), face},   {R(0, 0, 30, 52), face},    {R(29, 0, 120, 20), face},
                             {R(30, 20, 120, 52), window}, {R(120, 0, 300, 100), shadow}, {R(0, 52, 120, 100), shadow}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(fills[i].args, expected[i].rect) << i;
    EXPECT_EQ(fills[i].color, expected[i].color) << i;
  }
  // Scrolling cells do not erase again: no other fill in the window colour.
  EXPECT_EQ(std::count_if(fills.begin(), fills.end(), [&](const DcCall& c) { return c.color == window; }), 1);
}

TEST_F(SmallGrid, LinesOnEachScrollingCellsLastPixel) {
  struct Case {
    int mode;
    std::vector<std::vector<int>> lines;
  };
  // Column 1 covers x 30 to 69 and column 2 x 70 to 119; rows 1 and 2 cover y 20 to 35 and 36 to
  // 51. The lines end at 120 and 52 because LineTo leaves out its end point. The order counts too:
  // verticals come before horizontals.
  const std::vector<int> v1{69, 20, 69, 52}, v2{119, 20, 119, 52}, h1{30, 35, 120, 35}, h2{30, 51, 120, 51};
  for (const Case& c : {Case{grid::GVL_BOTH, {v1, v2, h1, h2}}, Case{grid::GVL_HORZ, {h1, h2}},
                        Case{grid::GVL_VERT, {v1, v2}}, Case{grid::GVL_NONE, {}}}) {
    dc.ClearCalls();
    g.SetGridLines(c.mode);
    g.OnDraw(&dc);
    EXPECT_EQ(GridLines(), c.lines) << c.mode;
  }
}

TEST_F(SmallGrid, HiddenRowTakesNoPixelsAndNoLine) {
  g.SetRowHeight(1, 0);
  g.OnDraw(&dc);
  const std::vector<std::vector<int>> lines = GridLines();
  // With row 1 at height 0, row 2 moves up to y 20 to 35, so its line falls where row 1's used to
  // be. A second line at 35 would be the hidden row's.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::vector<int>{30, 35, 120, 35}), 1);  // row 2's
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l[1] == l[3] && l[1] != 35; }), 0);
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "r1c1"), 0);
  ASSERT_NE(TextCall("r2c1"), nullptr);
  EXPECT_EQ(TextCall("r2c1")->clip.top, 20);  // row 2 starts right under the headings
}

TEST_F(SmallGrid, CellsDrawInFourBlocks) {
  g.OnDraw(&dc);
  // The scrolling cells come first, then the fixed column, the fixed row and last the corner, each
  // block row by row.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"r1c1", "r1c2", "r2c1", "r2c2", "r1c0", "r2c0", "r0c1", "r0c2",
                                               "r0c0"}));
  // The text of a cell is clipped to its rectangle less the grid line, the
  // margin (3) and, for fixed cells, the one-pixel edge.
  EXPECT_EQ(TextCall("r1c1")->clip, (Rect{33, 20, 66, 35}));
  EXPECT_EQ(TextCall("r0c1")->clip, (Rect{34, 1, 65, 18}));
}

TEST_F(SmallGrid, FocusAndSelection) {
  g.SetFocusCell(1, 1);
  g.SetSelectedRange(2, 1, 2, 2);
  g.SetItemState(1, 2, g.GetItemState(1, 2) | grid::GVIS_SELECTED);
  // Moving the focus away from the selected cell and back must not cost it its selection; the
  // highlight fill of (70, 20, 120, 36) below depends on that.
  g.SetFocusCell(1, 2);  // focused and selected
  g.SetFocusCell(1, 1);
  g.SetFocusCell(1, 2);
  dc.ClearCalls();
  g.OnDraw(&dc);
  const Color highlight = GetSysColor(SysColor::Highlight);
  std::vector<DcCall> fills = Fills();
  auto filled = [&](std::vector<int> rect, Color c) {
    return std::any_of(fills.begin(), fills.end(), [&](const DcCall& f) { return f.args == rect && f.color == c; });
  };
  EXPECT_TRUE(filled(R(30, 36, 70, 52), highlight));   // selected: grown over the grid line
  EXPECT_TRUE(filled(R(70, 36, 120, 52), highlight));
  EXPECT_TRUE(filled(R(70, 20, 120, 36), highlight));  // focused and selected
  // The focus frame lies inside the grid line, in the text colour.
  const Color text = GetSysColor(SysColor::HighlightText);
  // Cell (1, 2) without its grid line ends at (119, 35), so the frame's top edge is y 20 and its
  // right edge x 118.
  EXPECT_TRUE(filled(R(70, 20, 119, 21), text));
  EXPECT_TRUE(filled(R(118, 20, 119, 35), text));
  EXPECT_EQ(TextCall("r2c1")->textColor, text);
  EXPECT_EQ(TextCall("r1c1")->textColor, GetSysColor(SysColor::WindowText));
  // Headings of the focus row and column are sunken (dark shadow on top);
  // the others raised (highlight lines).
  EXPECT_TRUE(filled(R(70, 0, 120, 1), GetSysColor(SysColor::DkShadow3D)));
  EXPECT_FALSE(filled(R(30, 0, 70, 1), GetSysColor(SysColor::DkShadow3D)));
  EXPECT_TRUE(filled(R(0, 20, 30, 21), GetSysColor(SysColor::DkShadow3D)));
}

TEST_F(SmallGrid, CellsWithOwnBackColourAlwaysErase) {
  g.SetItemBackColor(2, 2, platform::Rgb(255, 0, 0));
  g.OnDraw(&dc);
  std::vector<DcCall> fills = Fills();
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const DcCall& f) {
    // Cell (2, 2) spans (70, 36) to (120, 52); its own fill stops short of the grid line.
    return f.args == R(70, 36, 119, 51) && f.color == platform::Rgb(255, 0, 0);
  }));
}

// A merged range fills its whole rectangle up to its grid lines, as a cell
// does (the lines drawn across the range before it leave no stubs).
TEST_F(SmallGrid, MergedRangeDrawsWholeOnceForEachVisibleCell) {
  g.MergeCells(1, 1, 2, 2);
  g.OnDraw(&dc);
  std::vector<DcCall> fills = Fills();
  // The range spans (30, 20) to (120, 52), less the grid line. Painting visits all four cells and
  // each visit draws the whole range, hence four equal fills and four times the owner's text.
  EXPECT_EQ(std::count_if(fills.begin(), fills.end(), [](const DcCall& f) { return f.args == R(30, 20, 119, 51); }), 4);
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "r1c1"), 4);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "r2c2"), 0);
  // A covered cell asked to draw itself leaves it to its owner.
  dc.ClearCalls();
  EXPECT_TRUE(g.GetCell(2, 2)->Draw(&dc, 2, 2, {70, 36, 119, 51}, true));
  EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(SmallGrid, OneCellMergeDrawsNormally) {
  // Such a cell is no longer standalone yet has no merge range, so it must not be taken for a
  // covered cell, which would leave it blank.
  g.MergeCells(1, 1, 1, 1);
  g.OnDraw(&dc);
  EXPECT_NE(TextCall("r1c1"), nullptr);
}

TEST_F(SmallGrid, RedrawCellErasesAndRedrawsItsLines) {
  EXPECT_TRUE(g.RedrawCell(2, 2, &dc));
  std::vector<DcCall> fills = Fills();
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].args, R(70, 36, 119, 51));
  // Unlike in OnDraw, the horizontal line comes first, and both lines are only as long as the
  // cell.
  EXPECT_EQ(GridLines(), (std::vector<std::vector<int>>{{70, 51, 120, 51}, {119, 36, 119, 52}}));
  EXPECT_FALSE(g.RedrawCell(5, 5, &dc));
  g.SetRedraw(false);
  EXPECT_FALSE(g.RedrawCell(2, 2, &dc));
}

TEST_F(SmallGrid, SortArrowPointsTheSortWay) {
  for (bool ascending : {true, false}) {
    g.SortItems(1, ascending);
    dc.ClearCalls();
    g.RedrawCell(0, 1, &dc);
    std::vector<DcCall> shadow;
    for (const DcCall& c : dc.CallsOf("LineTo"))
      if (c.pen.color == GetSysColor(SysColor::BtnShadow)) shadow.push_back(c);
    ASSERT_EQ(shadow.size(), 3u);
    // The first arrow line is drawn towards the apex. As y grows downwards, an end above its start
    // means that the arrow points up.
    const bool apexUp = shadow[0].args[1] < shadow[0].position.y;
    EXPECT_EQ(apexUp, ascending);
    dc.ClearCalls();
    g.RedrawCell(0, 2, &dc);
    for (const DcCall& c : dc.CallsOf("LineTo")) EXPECT_NE(c.pen.color, GetSysColor(SysColor::BtnShadow));
  }
}

TEST_F(SmallGrid, DegenerateRectanglesDrawNothing) {
  EXPECT_FALSE(g.GetCell(1, 1)->Draw(&dc, 1, 1, {10, 10, 10, 20}, true));
  EXPECT_FALSE(g.GetCell(1, 1)->Draw(nullptr, 1, 1, {10, 10, 20, 20}, true));
  EXPECT_TRUE(dc.Calls().empty());
}

TEST(GridCellMeasure, TextExtentMeasuresLinesOnlyWithWordBreak) {
  CGridCtrl g(2, 2);
  RecordingDC dc;
  grid::CGridCellBase* cell = g.GetCell(1, 1);  // message font: 5 x 11 px characters, margin 3
  const std::string text = "ab\nabcd";
  cell->SetFormat(platform::DT_WORDBREAK);
  // The longer line has 4 characters: 4 x 5 = 20 wide, and two lines are 2 x 11 = 22 high. The
  // margin adds 12 across and 6 down.
  EXPECT_EQ(cell->GetTextExtent(&text, &dc), (platform::Size{20 + 12, 22 + 6}));
  cell->SetFormat(platform::DT_SINGLELINE | platform::DT_WORDBREAK);
  // DT_SINGLELINE wins over DT_WORDBREAK: all 7 characters, line break included, are measured as
  // one line of 35 x 11.
  EXPECT_EQ(cell->GetTextExtent(&text, &dc), (platform::Size{35 + 12, 11 + 6}));
  EXPECT_EQ(cell->GetTextExtent(nullptr, &dc), (platform::Size{40, 16}));  // the default cell's size
  platform::FontSpec vertical = grid::CGridDefaultCell::MessageFont();
  vertical.escapement = 900;
  cell->SetFont(&vertical);
  // The turned font swaps the axes of the single-line measure, so the 11 px height becomes the
  // width and the 35 px length the height.
  EXPECT_EQ(cell->GetTextExtent(&text, &dc), (platform::Size{11 + 6, 35 + 12 + 12}));
}

class OneImage : public grid::IGridImageList {
 public:
  explicit OneImage(platform::Size s) : size(s) {}
  // The size is written for any index; only the result tells that image 0 alone exists.
  bool GetImageSize(int index, platform::Size& s) const override {
    s = size;
    return index == 0;
  }
  void Draw(platform::DeviceContext&, int, platform::Point) override {}
  platform::Size size;
};

TEST(GridCellMeasure, WideShortImagePushesTheTextBelow) {
  struct Case {
    // Both limits are strict. 30 x 5 passes (30 > 20, 5 < 9), so the text keeps the full width and
    // starts at y 5. A height of 9 or a width of 20 just fails, and the text goes to the right of
    // the image, 3 px after it: 30 + 3 = 33, 20 + 3 = 23.
    platform::Size image;
    Rect text;
  };
  // Cell rectangle 40 x 20: an image wider than half and shorter than 20 - 11.
  for (Case c : {Case{{30, 5}, {0, 5, 40, 20}}, Case{{30, 9}, {33, 0, 40, 20}}, Case{{20, 5}, {23, 0, 40, 20}}}) {
    CGridCtrl g(2, 2);
    OneImage images(c.image);
    g.SetImageList(&images);
    g.SetItemImage(1, 1, 0);
    Rect r{0, 0, 40, 20};
    g.GetCell(1, 1)->GetTextRect(&r);
    EXPECT_EQ(r, c.text) << c.image.cx << "x" << c.image.cy;
  }
}

TEST(GridCellPrint, ColoursOnAndOffAndOnTwoColourDevices) {
  CGridCtrl g(2, 2);
  g.SetItemText(1, 1, "t");
  g.SetItemTextColor(1, 1, platform::Rgb(100, 200, 50));
  struct Case {
    bool printColors, mono;
    Color text;
  };
  // On the two-colour device each channel is scaled by itself: 30% of 100 is 30, 59% of 200 is
  // 118, and 11% of 50 is 5.5, cut to 5. With print colours off, the cell's own colour gives way
  // to black.
  for (Case c : {Case{true, false, platform::Rgb(100, 200, 50)}, Case{true, true, platform::Rgb(30, 118, 5)},
                 Case{false, false, platform::kBlack}}) {
    g.SetPrintColors(c.printColors);
    RecordingDC dc({300, 300}, "printer", c.mono);
    dc.SetPrinting(true);
    EXPECT_TRUE(g.GetCell(1, 1)->PrintCell(&dc, 1, 1, {10, 10, 50, 30}));
    ASSERT_EQ(dc.CallsOf("TextOut").size(), 1u);
    EXPECT_EQ(dc.CallsOf("TextOut")[0].textColor, c.text);
    // The border lies one pixel outside the cell's rectangle on every side.
    EXPECT_EQ(dc.CallsOf("Rectangle")[0].args, R(9, 9, 51, 31));
  }
}

}  // namespace
