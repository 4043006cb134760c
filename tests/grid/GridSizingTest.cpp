/*
 * Checks how a CGridCtrl sizes its columns and rows and how it sorts. Sizes are set directly,
 * stretched to a window's client width or measured from the cell texts, which needs an attached
 * window to measure with. Sorting moves whole rows, with their heights, below the fixed ones and
 * remembers the column and direction until an edit makes them untrue.
 */
#include <gtest/gtest.h>

#include "grid/GridCtrl.h"
#include "GridFakes.h"

namespace {

using grid::CGridCtrl;

std::vector<int> Widths(const CGridCtrl& g) {
  std::vector<int> out;
  for (int c = 0; c < g.GetColumnCount(); ++c) out.push_back(g.GetColumnWidth(c));
  return out;
}

TEST(GridSizes, SettersRefuseBadIndexesAndNegativeSizes) {
  CGridCtrl g(2, 2, 1, 1);
  EXPECT_FALSE(g.SetColumnWidth(2, 10));
  EXPECT_FALSE(g.SetColumnWidth(0, -1));
  EXPECT_FALSE(g.SetRowHeight(-1, 10));
  // Reading the width of a missing column gives -1, which cannot be confused with the 0 of a
  // hidden one.
  EXPECT_EQ(g.GetColumnWidth(5), -1);
  EXPECT_TRUE(g.SetColumnWidth(1, 0));
  // The hidden column adds nothing, so only column 0 counts.
  EXPECT_EQ(g.GetVirtualWidth(), 40);
  EXPECT_EQ(g.GetFixedColumnWidth(), 40);
  EXPECT_EQ(g.GetFixedRowHeight(), 16);
  EXPECT_EQ(CGridCtrl().GetVirtualHeight(), 0);
}

TEST(GridSizes, ExpandColumnsToFitSpreadsTheSpare) {
  struct Case {
    std::vector<int> widths;
    int client;
    std::vector<int> expected;
  };
  // The difference is shared among the shown columns and hidden ones stay at 0. With 130 px, 10
  // are spare: 3 for each of three columns and the odd one to the first. With 91 px, column 0 is
  // hidden and the odd pixel stays unused.
  for (const Case& c : {Case{{40, 40, 40}, 113, {37, 38, 38}}, Case{{40, 0, 40, 40}, 130, {44, 0, 43, 43}},
                        Case{{0, 40, 40}, 91, {0, 45, 45}}, Case{{40, 40}, 80, {40, 40}}}) {
    CGridCtrl g(1, int(c.widths.size()));
    for (std::size_t i = 0; i < c.widths.size(); ++i) g.SetColumnWidth(int(i), c.widths[i]);
    gridtest::FakeWindow w(c.client, 100);
    g.AttachWindow(&w);
    g.ExpandColumnsToFit();
    EXPECT_EQ(Widths(g), c.expected) << c.client;
    // The columns must not exceed the client width, or a horizontal scroll bar would appear.
    EXPECT_FALSE(w.horzShown);
  }
}

// A window that is narrow for a while (a page whose grid is laid out before
// its sheet is placed) shrinks the columns to one pixel, never to nothing or
// less, and the next fit in the real width gives them their shares again.
TEST(GridSizes, ExpandColumnsToFitNeverHidesAColumn) {
  CGridCtrl g(1, 4, 0, 1);
  g.SetColumnWidth(0, 90);
  gridtest::FakeWindow narrow(50, 100);
  g.AttachWindow(&narrow);
  // With false, the fixed column keeps its 90 px. That is more than the window's 50, so nothing is
  // left for the other three.
  g.ExpandColumnsToFit(false);
  EXPECT_EQ(Widths(g), (std::vector<int>{90, 1, 1, 1}));
  gridtest::FakeWindow wide(393, 100);
  g.AttachWindow(&wide);
  g.ExpandColumnsToFit(false);
  // 393 - 90 = 303, and a third of that is 101.
  EXPECT_EQ(Widths(g), (std::vector<int>{90, 101, 101, 101}));
}

TEST(GridSizes, ExpandLastColumnOnlyGrows) {
  CGridCtrl g(1, 4);
  g.SetColumnWidth(3, 0);
  gridtest::FakeWindow w(150, 100);
  g.AttachWindow(&w);
  g.ExpandLastColumn();
  // Column 3 is hidden, so column 2 counts as the last one. It takes the spare 150 - 120 = 30 on
  // top of its 40.
  EXPECT_EQ(Widths(g), (std::vector<int>{40, 40, 70, 0}));
  gridtest::FakeWindow narrow(60, 100);
  g.AttachWindow(&narrow);
  g.ExpandLastColumn();
  EXPECT_EQ(Widths(g), (std::vector<int>{40, 40, 70, 0}));
}

TEST(GridSizes, AutoSizeMeasuresTheRowsTheFlagsName) {
  CGridCtrl g(3, 2, 1, 0);
  g.SetItemText(0, 1, "a");
  g.SetItemText(1, 1, "abcdef");
  g.SetItemText(2, 1, "abc");
  EXPECT_FALSE(g.AutoSizeColumn(1));  // no window and no screen: nothing to measure with
  gridtest::FakeWindow w(400, 200);
  g.AttachWindow(&w);
  // Characters 5 px wide, 11 px tall; margin 3 adds 12 across and 6 down.
  struct Case {
    unsigned flags;
    int width;
  };
  // Flag 1 measures the heading: 5 + 12 = 17. Flag 2 measures the rows below, where six characters
  // give 30 + 12 = 42. Both flags together, and 0, give the wider result.
  for (Case c : {Case{1, 17}, Case{2, 42}, Case{3, 42}, Case{0, 42}}) {
    // A width that no case expects, so a call that changes nothing cannot pass.
    g.SetColumnWidth(1, 99);
    EXPECT_TRUE(g.AutoSizeColumn(1, c.flags));
    EXPECT_EQ(g.GetColumnWidth(1), c.width) << c.flags;
  }
  EXPECT_TRUE(g.AutoSizeRow(1));
  EXPECT_EQ(g.GetRowHeight(1), 17);
  g.SetColumnWidth(0, 0);
  EXPECT_FALSE(g.AutoSizeColumn(0));  // hidden stays hidden
  EXPECT_EQ(g.GetColumnWidth(0), 0);
}

// Reads a column from top to bottom, fixed rows included.
std::vector<std::string> Column(CGridCtrl& g, int col) {
  std::vector<std::string> out;
  for (int r = 0; r < g.GetRowCount(); ++r) out.push_back(g.GetItemText(r, col));
  return out;
}

TEST(GridSort, SortsScrollingRowsBytewiseWithTheirHeights) {
  CGridCtrl g(5, 2, 1, 0);
  const char* keys[] = {"key", "b", "B", "a", "c"};
  for (int r = 0; r < 5; ++r) {
    g.SetItemText(r, 0, keys[r]);
    // Column 1 keeps each row's original number, which shows later where the row went.
    g.SetItemText(r, 1, std::to_string(r));
    g.SetRowHeight(r, 10 + r);
  }
  g.SetFocusCell(2, 1);
  EXPECT_TRUE(g.SortItems(0, true));
  // Bytewise order puts 'B' (66) before 'a' (97), and the fixed row stays on top.
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"key", "B", "a", "b", "c"}));
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"0", "2", "3", "1", "4"}));
  // Row 1 is the former row 2, which brought its height of 10 + 2 along.
  EXPECT_EQ(g.GetRowHeight(1), 12);
  // The focus is cleared, since its old position now holds another row.
  EXPECT_EQ(g.GetFocusCell(), grid::CCellID());
  EXPECT_EQ(g.GetSortColumn(), 0);
  EXPECT_TRUE(g.SortItems(0, false));
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"key", "c", "b", "a", "B"}));
  EXPECT_FALSE(g.GetSortAscending());
  g.SetItemText(1, 0, "z");  // an edit in the sorted column drops the sort mark
  EXPECT_EQ(g.GetSortColumn(), -1);
}

TEST(GridSort, EqualRowsStayAndTooFewRowsFail) {
  CGridCtrl g(3, 2, 1, 0);
  g.SetItemText(1, 0, "x");
  g.SetItemText(2, 0, "x");
  g.SetItemText(1, 1, "first");
  EXPECT_TRUE(g.SortItems(0, true));
  // Equal keys keep their order, so the row marked "first" does not change places.
  EXPECT_EQ(g.GetItemText(1, 1), "first");
  CGridCtrl headingsOnly(2, 2, 2, 0);
  EXPECT_FALSE(headingsOnly.SortItems(1, true));
  // There was nothing to sort, yet the column asked for is remembered.
  EXPECT_EQ(headingsOnly.GetSortColumn(), 1);
  CGridCtrl oneRow(2, 2, 1, 0);
  EXPECT_FALSE(oneRow.SortItems(0, true));
  EXPECT_FALSE(g.SortItems(5, true));
}

TEST(GridSort, CompareFunctionDecides) {
  CGridCtrl g(4, 1);
  // As text "10" would come before "4" and "7", so only the numeric comparison gives the order
  // expected below.
  for (int r = 0; r < 4; ++r) g.SetItemText(r, 0, std::to_string(10 - 3 * r));  // 10 7 4 1
  auto numeric = [](const grid::CGridCellBase* a, const grid::CGridCellBase* b, std::intptr_t) {
    return std::stoi(a->GetText()) - std::stoi(b->GetText());
  };
  EXPECT_TRUE(g.SortItems(numeric, 0, true));
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"1", "4", "7", "10"}));
}

}  // namespace
