/*
 * Checks the grid's table as data: row and column counts, fixed bits, cell texts and marks, focus,
 * selection, and virtual mode, where cells are filled in on request. Most cases need no window, so
 * sizes come from the defaults used without a screen. Where drawing or an owner matters, a
 * FakeWindow is attached and its recorded calls or its fill function are used. The last case lets
 * the window go away before the grid.
 */
#include <gtest/gtest.h>

#include "grid/GridCtrl.h"
#include "GridFakes.h"

namespace {

using grid::CCellID;
using grid::CCellRange;
using grid::CGridCtrl;

// The corner cell belongs to a fixed row and a fixed column, so it carries the bits of both masks.
constexpr std::uint32_t kFixedRow = grid::GVIS_FIXED | grid::GVIS_FIXEDROW;
constexpr std::uint32_t kFixedCol = grid::GVIS_FIXED | grid::GVIS_FIXEDCOL;

TEST(GridTable, ConstructionAppliesCountsAndFixedBits) {
  CGridCtrl g(4, 3, 1, 1);
  EXPECT_EQ(g.GetRowCount(), 4);
  EXPECT_EQ(g.GetColumnCount(), 3);
  EXPECT_EQ(g.GetItemState(0, 0), kFixedRow | kFixedCol);
  EXPECT_EQ(g.GetItemState(0, 2), kFixedRow);
  EXPECT_EQ(g.GetItemState(2, 0), kFixedCol);
  EXPECT_EQ(g.GetItemState(2, 2), 0u);
  EXPECT_FALSE(g.GetModified());  // construction leaves the grid unmodified
  // New rows take the non-fixed default cell's height, new columns the
  // fixed-column default cell's width (no screen: 16 and 40).
  EXPECT_EQ(g.GetRowHeight(3), 16);
  // Three columns, so index 2 is the last one; the two lookups below it lie outside the table and
  // give a null pointer.
  EXPECT_EQ(g.GetColumnWidth(2), 40);
  EXPECT_EQ(g.GetCell(4, 0), nullptr);
  EXPECT_EQ(g.GetCell(0, -1), nullptr);
}

TEST(GridTable, NegativeCountsAreRefused) {
  CGridCtrl g(3, 3, 1, 1);
  // A refused count returns false and leaves the table as it was, which the four reads at the end
  // confirm.
  EXPECT_FALSE(g.SetRowCount(-1));
  EXPECT_FALSE(g.SetColumnCount(-5));
  EXPECT_FALSE(g.SetFixedRowCount(-1));
  EXPECT_FALSE(g.SetFixedColumnCount(-1));
  EXPECT_EQ(g.GetRowCount(), 3);
  EXPECT_EQ(g.GetColumnCount(), 3);
  EXPECT_EQ(g.GetFixedRowCount(), 1);
  EXPECT_EQ(g.GetFixedColumnCount(), 1);
}

TEST(GridTable, ShrinkingLowersFixedCountAndClearsFocus) {
  // Six rows, of which three are fixed, so the first scrolling row is 3 and the focus may lie in
  // row 4.
  CGridCtrl g(6, 4, 3, 1);
  g.SetFocusCell(4, 2);
  EXPECT_EQ(g.GetFocusCell(), CCellID(4, 2));
  g.SetRowCount(4);  // focus row 4 is gone
  // A focus cell that no longer exists becomes the empty ID; it is not moved to a neighbouring
  // row.
  EXPECT_EQ(g.GetFocusCell(), CCellID());
  g.SetRowCount(2);
  // The fixed count was 3 and cannot exceed the rows left, so it falls to 2 with them.
  EXPECT_EQ(g.GetFixedRowCount(), 2);
  EXPECT_TRUE(g.GetModified());
}

TEST(GridTable, FixedRowCountGrowsTheTableAndMarksCells) {
  CGridCtrl g(2, 2);
  g.SetItemBackColor(1, 1, platform::Rgb(1, 2, 3));
  // Three fixed rows do not fit in a table of two, so a row is added instead of the call being
  // refused.
  EXPECT_TRUE(g.SetFixedRowCount(3));
  EXPECT_EQ(g.GetRowCount(), 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_EQ(g.GetItemState(r, c) & kFixedRow, kFixedRow) << r << c;
  EXPECT_EQ(g.GetCell(1, 1)->GetBackColor(), grid::CLR_DEFAULT);  // colours reset
  // Shrinking keeps 0x10 on the cells of fixed columns only.
  g.SetFixedColumnCount(1);
  g.SetFixedRowCount(1);
  // Row 1 is no longer fixed, but column 0 still is. Cell (1, 0) therefore keeps the column bits,
  // while (1, 1) loses every fixed bit.
  EXPECT_EQ(g.GetItemState(1, 0), kFixedCol);
  EXPECT_EQ(g.GetItemState(1, 1), 0u);
}

TEST(GridTable, InsertRowRules) {
  CGridCtrl empty;
  // An empty grid has no column to hold the heading, so the insert makes one as well.
  EXPECT_EQ(empty.InsertRow("x"), 0);
  EXPECT_EQ(empty.GetColumnCount(), 1);
  EXPECT_EQ(empty.GetItemText(0, 0), "x");

  CGridCtrl g(3, 2, 1, 0);
  g.SetItemText(1, 1, "old row 1");
  // With one fixed row and three rows in all, 0 would insert above the fixed row, and 3 and 7 are
  // not existing rows to insert before.
  for (int bad : {0, 3, 7}) EXPECT_EQ(g.InsertRow("h", bad), -1) << bad;
  EXPECT_EQ(g.GetRowCount(), 3);
  // A null heading is allowed; the old row 1 and its text move down to row 2.
  EXPECT_EQ(g.InsertRow(nullptr, 1), 1);
  EXPECT_EQ(g.GetItemText(2, 1), "old row 1");
  EXPECT_EQ(g.GetRowHeight(1), g.GetDefaultCell(true, false)->GetHeight());
  EXPECT_EQ(g.GetItemState(1, 0) & grid::GVIS_FIXED, 0u);  // inserted before a non-fixed row
  // Without a position the row goes to the end. The grid had four rows by now, so the new index is
  // 4.
  EXPECT_EQ(g.InsertRow("end"), 4);
}

TEST(GridTable, DeleteRows) {
  CGridCtrl g(5, 2, 2, 0);
  EXPECT_FALSE(g.DeleteRow(5));
  EXPECT_TRUE(g.DeleteRow(0));  // a fixed row
  // Deleting a fixed row lowers the fixed count with it, from 2 to 1; otherwise the next scrolling
  // row would slide into the fixed area.
  EXPECT_EQ(g.GetFixedRowCount(), 1);
  EXPECT_TRUE(g.DeleteNonFixedRows());
  EXPECT_EQ(g.GetRowCount(), 1);
  EXPECT_TRUE(g.DeleteNonFixedRows());  // only fixed rows: nothing to do
  EXPECT_EQ(g.GetRowCount(), 1);
  EXPECT_TRUE(g.DeleteAllItems());
  // No count is negative, so the sum is 0 only if each of the four is 0.
  EXPECT_EQ(g.GetRowCount() + g.GetColumnCount() + g.GetFixedRowCount() + g.GetFixedColumnCount(), 0);
}

TEST(GridItems, TextFormatColoursAndModifiedMarks) {
  CGridCtrl g(3, 3, 1, 1);
  EXPECT_TRUE(g.SetItemText(0, 1, "Heading"));  // fixed cells take text too
  EXPECT_TRUE(g.GetModified());
  EXPECT_TRUE(g.GetModified(0, 1));
  g.SetModified(false);
  EXPECT_FALSE(g.GetModified(0, 1));  // clearing the grid clears every cell's mark
  EXPECT_TRUE(g.SetItemFormat(1, 1, platform::DT_RIGHT));
  EXPECT_FALSE(g.GetModified());  // format changes are not edits
  EXPECT_EQ(g.GetCell(1, 1)->GetFormat(), platform::DT_RIGHT);
  // Rows run from 0 to 2. Writing outside the table fails, and reading outside it gives an empty
  // text.
  EXPECT_FALSE(g.SetItemText(3, 0, "out"));
  EXPECT_EQ(g.GetItemText(9, 9), "");
  // Unset properties resolve through the default cell of the cell's kind.
  grid::CGridCellBase* cell = g.GetCell(2, 2);
  // The two arguments ask for the fixed-row and the fixed-column default, so (false, true) below
  // serves cell (2, 0).
  EXPECT_EQ(cell->GetDefaultCell(), g.GetDefaultCell(false, false));
  EXPECT_EQ(g.GetCell(0, 0)->GetDefaultCell(), g.GetDefaultCell(true, true));
  EXPECT_EQ(g.GetCell(2, 0)->GetDefaultCell(), g.GetDefaultCell(false, true));
  EXPECT_EQ(cell->GetMargin(), g.GetDefaultCell(false, false)->GetMargin());
  EXPECT_EQ(cell->GetFont(), g.GetDefaultCell(false, false)->GetFont());
  EXPECT_EQ(g.GetDefaultCell(false, false)->GetBackColor(), platform::GetSysColor(platform::SysColor::Window));
  EXPECT_EQ(g.GetDefaultCell(true, false)->GetBackColor(), platform::GetSysColor(platform::SysColor::BtnFace));
}

TEST(GridItems, EditableFollowsGridAndReadOnlyBit) {
  CGridCtrl g(2, 2);
  EXPECT_TRUE(g.IsCellEditable(1, 1));
  g.SetItemState(1, 1, grid::GVIS_READONLY);
  // The cell's own bit is enough to block editing while the grid as a whole still allows it.
  EXPECT_FALSE(g.IsCellEditable(1, 1));
  g.SetEditable(false);
  // Cell (0, 0) has no read-only bit; here the grid's switch alone decides.
  EXPECT_FALSE(g.IsCellEditable(0, 0));
}

TEST(GridSelection, RangeClampsToScrollingCellsAndReplacesTheOld) {
  CGridCtrl g(6, 5, 1, 1);
  g.SetSelectedRange(0, 0, 2, 2);
  // Row 0 and column 0 are fixed, so the range starts at (1, 1) and holds 2 x 2 cells.
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 1, 2, 2));
  EXPECT_EQ(g.GetSelectedCount(), 4u);
  g.SetSelectedRange(3, 3, 4, 4);
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(3, 3, 4, 4));
  EXPECT_FALSE(g.IsCellSelected(1, 1));
  g.SetSelectedRange(3, 3, 3, 3, false, false);  // deselect one cell
  // The second range held four cells, and taking out its corner leaves three.
  EXPECT_EQ(g.GetSelectedCount(), 3u);
  g.ResetSelectedRange();
  // With nothing selected, the minimums are the row and column counts and the maximums are -1. A
  // loop from minimum to maximum then runs zero times.
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(6, 5, -1, -1));
}

TEST(GridSelection, FocusNeverLiesInAFixedCell) {
  CGridCtrl g(4, 4, 1, 2);
  // The result is not the cell that got the focus: it is empty here, as no cell had the focus
  // before. The request for the corner ends at (1, 2), the first cell outside one fixed row and
  // two fixed columns.
  EXPECT_EQ(g.SetFocusCell(0, 0), CCellID());
  EXPECT_EQ(g.GetFocusCell(), CCellID(1, 2));
  EXPECT_TRUE(g.GetCell(1, 2)->IsFocused());
  g.SetFocusCell(3, 3);
  EXPECT_FALSE(g.GetCell(1, 2)->IsFocused());
  EXPECT_TRUE(g.GetCell(3, 3)->IsFocused());
}

TEST(GridSelection, FocusMoveRedrawsTheTrackedHeadings) {
  CGridCtrl g(4, 4, 1, 1);
  gridtest::FakeWindow w(400, 300);
  g.AttachWindow(&w);
  g.SetFocusCell(2, 2);
  // Forgets the drawing done so far, so the count covers the second focus move alone.
  w.dc.ClearCalls();
  g.SetFocusCell(2, 3);  // column changes: old and new column headings redraw
  int headingDraws = 0;
  for (const platform::DcCall& c : w.dc.CallsOf("FillSolidRect"))
    if (c.args[1] == 0 && c.args[3] == 15) ++headingDraws;  // row 0: 0..15
  // A lower limit, because further fills in row 0 do no harm to what is tested.
  EXPECT_GE(headingDraws, 2);
}

TEST(GridSelection, LargeRowsDoNotAliasInTheSelection) {
  CGridCtrl g;
  // Lets the grid have 70000 rows without a stored cell for each of them.
  g.SetVirtualMode(true);
  g.SetRowCount(70000);
  g.SetColumnCount(2);
  g.SetSelectedRange(3, 1, 3, 1);
  EXPECT_TRUE(g.IsCellSelected(3, 1));
  // Row 65539 has the same low 16 bits as row 3. If the selection kept its rows in 16 bits, the
  // two would be taken for one.
  EXPECT_FALSE(g.IsCellSelected(3 + 65536, 1));
  g.SetSelectedRange(65539, 1, 65539, 1);
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(65539, 1, 65539, 1));
}

TEST(GridCallback, CellsComeFromTheCallbackAndStoreNothing) {
  CGridCtrl g(3, 3, 1, 1);
  g.SetVirtualMode(true);
  g.SetRowCount(3);
  g.SetColumnCount(3);
  g.SetFixedRowCount(1);
  g.SetFixedColumnCount(1);
  g.SetCallbackFunc(
      [](grid::GV_ITEM* item, std::intptr_t data) {
        item->text = std::to_string(item->row * 10 + item->col + data);
        return true;
      },
      100);
  g.SetFocusCell(2, 2);
  // Row 1, column 2 and the data value 100 give 1 * 10 + 2 + 100 = 112.
  EXPECT_EQ(g.GetItemText(1, 2), "112");
  // There is no stored cell to take the text, so the write is refused.
  EXPECT_FALSE(g.SetItemText(1, 2, "x"));
  // The callback sets only the text; the grid itself supplies the fixed and focus bits from the
  // cell's position.
  EXPECT_EQ(g.GetItemState(0, 1), kFixedRow);
  EXPECT_EQ(g.GetItemState(2, 2), grid::GVIS_FOCUSED);
}

TEST(GridCallback, EachGridHasItsOwnTemporaryCell) {
  CGridCtrl a, b;
  for (CGridCtrl* g : {&a, &b}) {
    g->SetVirtualMode(true);
    g->SetRowCount(2);
    g->SetColumnCount(2);
  }
  a.SetCallbackFunc([](grid::GV_ITEM* i, std::intptr_t) { i->text = "from a"; return true; }, 0);
  b.SetCallbackFunc([](grid::GV_ITEM* i, std::intptr_t) { i->text = "from b"; return true; }, 0);
  // This pointer is kept across the request to b. With one temporary cell shared by both grids it
  // would read "from b" afterwards.
  grid::CGridCellBase* cellA = a.GetCell(1, 1);
  b.GetCell(1, 1);  // a request to another grid leaves a's cell alone
  EXPECT_EQ(cellA->GetText(), "from a");
  EXPECT_EQ(cellA->GetGrid(), &a);
}

TEST(GridCallback, WithoutCallbackTheOwnerIsAsked) {
  CGridCtrl g;
  gridtest::FakeWindow w;
  g.AttachWindow(&w);
  g.SetVirtualMode(true);
  g.SetRowCount(2);
  g.SetColumnCount(2);
  // Set after the counts, since it is consulted when a cell is asked for, not when the table is
  // built.
  w.fill = [](grid::GV_ITEM& item) { item.text = "owner"; };
  EXPECT_EQ(g.GetItemText(1, 0), "owner");
}

// A window destroyed before its grid (a test's or a dialog's locals in the
// other order) detaches itself, and the grid carries on without a window.
TEST(GridWindowLife, AWindowThatDiesFirstDetachesItself) {
  CGridCtrl g(3, 3);
  {
    gridtest::FakeWindow w;
    g.AttachWindow(&w);
    ASSERT_EQ(g.GetWindow(), &w);
  }
  // The grid must not keep a pointer to the dead window, because the calls below change its layout
  // and a cell's text.
  EXPECT_EQ(g.GetWindow(), nullptr);
  g.SetRowCount(6);
  g.SetItemText(4, 1, "kept");
  EXPECT_EQ(g.GetItemText(4, 1), "kept");
}

}  // namespace
