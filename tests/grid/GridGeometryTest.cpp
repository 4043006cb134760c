#include <gtest/gtest.h>

#include "grid/GridCtrl.h"
#include "GridFakes.h"

namespace {

using grid::CCellID;
using grid::CCellRange;
using grid::CGridCtrl;
using platform::Point;
using platform::Rect;

constexpr int SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEDOWN = 3, SB_THUMBTRACK = 5;

// 10 rows of 16 px and 6 columns of 40 px, one fixed row and column, in a
// 200 x 100 window (182 x 82 once both scroll bars show).
struct Scrolled : ::testing::Test {
  CGridCtrl g{10, 6, 1, 1};
  gridtest::FakeWindow w{200, 100};
  void SetUp() override { g.AttachWindow(&w); }
};

TEST(GridScrollBars, ShowOnlyWhatTheTableNeeds) {
  struct Case {
    int rows, fixedCols;
    bool vert, horz;
  };
  // Five 38-px columns fit 200 px, but not 200 less a vertical bar.
  for (Case c : {Case{6, 1, false, false}, Case{7, 1, true, true}, Case{7, 5, false, false}}) {
    CGridCtrl g(c.rows, 5, 0, 0);
    for (int col = 0; col < 5; ++col) g.SetColumnWidth(col, 38);
    g.SetFixedColumnCount(c.fixedCols);
    gridtest::FakeWindow w(200, 100);
    if (c.fixedCols == 5) g.SetColumnWidth(0, 200);  // fixed columns fill the width
    g.AttachWindow(&w);
    EXPECT_EQ(w.vertShown, c.vert) << c.rows << " " << c.fixedCols;
    EXPECT_EQ(w.horzShown, c.horz) << c.rows << " " << c.fixedCols;
  }
}

TEST_F(Scrolled, BothBarsAndTheirRanges) {
  EXPECT_TRUE(w.vertShown);
  EXPECT_TRUE(w.horzShown);
  EXPECT_EQ(g.GetScrollMax(grid::SB_VERT), 143);
  EXPECT_EQ(g.GetScrollMax(grid::SB_HORZ), 199);
}

TEST_F(Scrolled, LineScrollMovesByOneRowAndGeometryFollows) {
  g.OnVScroll(SB_LINEDOWN);
  EXPECT_EQ(g.GetScrollPos(grid::SB_VERT), 16);
  EXPECT_EQ(g.GetTopLeftNonFixedCell(), CCellID(2, 1));
  Point p;
  ASSERT_TRUE(g.GetCellOrigin(2, 1, &p));
  EXPECT_EQ(p, (Point{40, 16}));
  ASSERT_TRUE(g.GetCellOrigin(1, 3, &p));  // scrolled out: under the fixed row
  EXPECT_EQ(p, (Point{120, 0}));
  Rect r;
  ASSERT_TRUE(g.GetCellRect(3, 2, &r));
  EXPECT_EQ(r, (Rect{80, 32, 119, 47}));  // right and bottom inclusive
  Rect covered;
  EXPECT_EQ(g.GetVisibleNonFixedCellRange(&covered), CCellRange(2, 1, 6, 4));
  EXPECT_EQ(covered, (Rect{0, 0, 182, 82}));
  EXPECT_FALSE(g.IsCellVisible(1, 1));
  EXPECT_TRUE(g.IsCellVisible(6, 4));
  EXPECT_FALSE(g.IsCellVisible(7, 1));
  EXPECT_TRUE(g.IsCellVisible(0, 0));
  g.OnVScroll(SB_LINEUP);
  EXPECT_EQ(g.GetScrollPos(grid::SB_VERT), 0);
}

TEST_F(Scrolled, HitTests) {
  g.OnHScroll(SB_LINEDOWN);  // column 2 is the left column now
  struct Case {
    Point p;
    bool allowFixed;
    CCellID cell;
  };
  for (Case c : {Case{{45, 20}, false, {1, 2}}, Case{{79, 31}, false, {1, 2}}, Case{{80, 32}, false, {2, 3}},
                 Case{{5, 5}, false, {-1, -1}}, Case{{5, 5}, true, {0, 0}}, Case{{45, 5}, true, {0, 2}},
                 Case{{45, 5}, false, {-1, 2}}, Case{{250, 20}, false, {1, -1}},
                 Case{{45, 200}, false, {-1, 2}}, Case{{-1, 20}, true, {1, -1}}}) {
    EXPECT_EQ(g.GetCellFromPt(c.p, c.allowFixed), c.cell) << c.p.x << "," << c.p.y << " " << c.allowFixed;
  }
}

TEST_F(Scrolled, HiddenRowsAreSkippedByLineScrolling) {
  g.SetRowHeight(1, 0);
  g.OnVScroll(SB_LINEDOWN);
  EXPECT_EQ(g.GetScrollPos(grid::SB_VERT), 16);
  EXPECT_EQ(g.GetTopLeftNonFixedCell(), CCellID(3, 1));
}

TEST_F(Scrolled, PageAndThumb) {
  g.OnVScroll(SB_PAGEDOWN);
  EXPECT_EQ(g.GetScrollPos(grid::SB_VERT), 82 - 16);
  g.OnHScroll(SB_THUMBTRACK, 50);
  EXPECT_EQ(g.GetTopLeftNonFixedCell(), CCellID(6, 3));  // first column whose edge is at or past 50
  g.OnHScroll(SB_THUMBTRACK, 10000);  // clamped to the last page
  EXPECT_EQ(g.GetScrollPos(grid::SB_HORZ), 199 - 142 + 1);
}

TEST_F(Scrolled, EnsureVisibleScrollsTheCellIntoView) {
  g.EnsureVisible(9, 5);
  EXPECT_TRUE(g.IsCellVisible(9, 5));
  Rect r;
  g.GetCellRect(9, 5, &r);
  EXPECT_LE(r.bottom, 82);
  EXPECT_LE(r.right, 182);
  g.EnsureVisible(2, 1);  // left of and above the range: it becomes the top-left cell
  EXPECT_EQ(g.GetTopLeftNonFixedCell(), CCellID(2, 1));
  g.SetColumnWidth(5, 0);
  const int before = g.GetScrollPos(grid::SB_HORZ);
  g.EnsureVisible(2, 5);  // a hidden column gives no reason to scroll
  EXPECT_EQ(g.GetScrollPos(grid::SB_HORZ), before);
}

TEST(GridGeometry, WithoutWindowNothingIsVisible) {
  CGridCtrl g(3, 3, 1, 1);
  EXPECT_FALSE(g.IsCellVisible(1, 1));
  EXPECT_FALSE(g.InvalidateCellRect(1, 1));
  Point p;
  EXPECT_FALSE(g.GetCellOrigin(3, 0, &p));
  EXPECT_TRUE(g.GetCellOrigin(2, 2, &p));
  EXPECT_EQ(p, (Point{80, 32}));
}

TEST_F(Scrolled, DividerZonesLieInTheHeadingsOnly) {
  struct Case {
    Point p;
    bool column, row;
  };
  for (Case c : {Case{{78, 5}, true, false}, Case{{82, 5}, true, false}, Case{{60, 5}, false, false},
                 Case{{1, 5}, false, false}, Case{{78, 40}, false, false}, Case{{10, 30}, false, true},
                 Case{{10, 33}, false, true}, Case{{10, 24}, false, false}}) {
    EXPECT_EQ(g.MouseOverColumnResizeArea(c.p), c.column) << c.p.x << "," << c.p.y;
    EXPECT_EQ(g.MouseOverRowResizeArea(c.p), c.row) << c.p.x << "," << c.p.y;
  }
}

TEST(GridMerge, OwnerStandsForTheWholeRectangle) {
  CGridCtrl g(3, 8, 1, 0);
  gridtest::FakeWindow w(400, 100);
  g.AttachWindow(&w);
  g.MergeCells(0, 4, 0, 7);
  EXPECT_EQ(g.GetCellFromPt({6 * 40 + 5, 5}, true), CCellID(0, 4));
  EXPECT_EQ(g.GetMergedWidth(0, 6), 160);
  EXPECT_EQ(g.GetMergedWidth(1, 6), 40);
  Rect r;
  g.GetCellRect(0, 4, &r);
  EXPECT_EQ(r, (Rect{160, 0, 319, 15}));
  g.GetCellRect(0, 5, &r);  // a covered cell keeps its own rectangle
  EXPECT_EQ(r, (Rect{200, 0, 239, 15}));
  // Only the merge's outer edges are dividers.
  EXPECT_FALSE(g.MouseOverColumnResizeArea({240, 5}));
  EXPECT_TRUE(g.MouseOverColumnResizeArea({318, 5}));

  g.UnmergeCells(0, 5, 0, 5);  // detaches that cell only
  EXPECT_EQ(g.GetCellFromPt({205, 5}, true), CCellID(0, 5));
  EXPECT_EQ(g.GetCellFromPt({245, 5}, true), CCellID(0, 4));
  g.UnmergeCells(0, 4, 0, 4);  // the owner dissolves the whole merge
  EXPECT_EQ(g.GetCellFromPt({245, 5}, true), CCellID(0, 6));
  EXPECT_TRUE(g.GetCell(0, 7)->IsStandalone());
  EXPECT_EQ(g.GetMergedWidth(0, 4), 40);
}

TEST(GridMerge, OneCellMergeIsAnOrdinaryCell) {
  CGridCtrl g(3, 3);
  g.MergeCells(1, 1, 1, 1);
  grid::CGridCellBase* cell = g.GetCell(1, 1);
  EXPECT_FALSE(cell->IsStandalone());
  EXPECT_FALSE(cell->HasMergeRange());
  EXPECT_EQ(g.GetMergedWidth(1, 1), 40);
  g.MergeCells(2, 2, 1, 1);  // reversed: nothing merged
  EXPECT_TRUE(g.GetCell(2, 2)->IsStandalone());
}

}  // namespace
