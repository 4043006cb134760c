/*
 * Drives a CGridCtrl through its key, character, wheel and timer handlers without a real window,
 * and checks where the focus, the selection, the scroll position and the editor end up. The
 * fixture gives a test a fresh small grid, and its FakeWindow records the notices and editor
 * requests that the grid sends out. A test sends input and then reads the grid or the fake window.
 * Larger grids in a small window cover scrolling.
 */
#include <gtest/gtest.h>

#include "grid/GridCtrl.h"
#include "GridFakes.h"
#include "platform/Clipboard.h"
#include "platform/Services.h"
#include "support/Fakes.h"

namespace {

using grid::CCellID;
using grid::CCellRange;
using grid::CGridCtrl;
using grid::MK_CONTROL;
using grid::MK_SHIFT;
using gridtest::Notice;

// Windows virtual-key codes. Tab (9) and Escape (27) have the same numbers as characters, so the
// tests also pass them to OnChar.
constexpr unsigned VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_NEXT = 34, VK_HOME = 36, VK_UP = 38,
                   VK_DOWN = 40;

// 6 x 4 cells, one fixed row and column, all in view.
struct Keys : ::testing::Test {
  CGridCtrl g{6, 4, 1, 1};
  gridtest::FakeWindow w{300, 200};
  void SetUp() override {
    g.AttachWindow(&w);
    g.SetFocusCell(1, 1);
    // Drops whatever attaching and focusing reported, so that a test sees the notices of its own
    // input.
    w.notices.clear();
  }
};

TEST_F(Keys, TabWrapsRowsAndLeavesAtTheLastCell) {
  std::vector<CCellID> visited;
  bool left = false;
  // The bound of 20 ends the loop even if Tab never reports that it leaves the grid.
  for (int i = 0; i < 20 && !left; ++i) {
    left = g.OnKeyDown(VK_TAB, 0);
    visited.push_back(g.GetFocusCell());
  }
  EXPECT_TRUE(left);
  ASSERT_EQ(visited.size(), 15u);  // 14 moves over 5 x 3 cells, then out
  // The third Tab: (1, 2), (1, 3), then the wrap to the next row.
  EXPECT_EQ(visited[2], CCellID(2, 1));
  EXPECT_EQ(visited.back(), CCellID(5, 3));
  EXPECT_FALSE(g.WantsTab(MK_CONTROL));
  EXPECT_TRUE(g.WantsTab(0));
}

TEST_F(Keys, ShiftTabWrapsBackwards) {
  g.SetFocusCell(2, 1);
  // False means that the grid used the key; true, as at the first cell below, lets Tab leave and
  // keeps the focus where it was.
  EXPECT_FALSE(g.OnKeyDown(VK_TAB, MK_SHIFT));
  EXPECT_EQ(g.GetFocusCell(), CCellID(1, 3));
  g.SetFocusCell(1, 1);
  EXPECT_TRUE(g.OnKeyDown(VK_TAB, MK_SHIFT));
  EXPECT_EQ(g.GetFocusCell(), CCellID(1, 1));
}

TEST_F(Keys, ArrowsSkipHiddenRowsAndStopAtTheEnd) {
  // Height 0 hides the last row, so row 4 is the last one Down can reach.
  g.SetRowHeight(5, 0);
  g.SetFocusCell(4, 2);
  w.notices.clear();
  g.OnKeyDown(VK_DOWN, 0);
  EXPECT_EQ(g.GetFocusCell(), CCellID(4, 2));
  EXPECT_TRUE(w.notices.empty());
  g.SetRowHeight(3, 0);
  g.OnKeyDown(VK_UP, 0);
  EXPECT_EQ(g.GetFocusCell(), CCellID(2, 2));
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::GVN_SELCHANGING, {2, 2}}, {grid::GVN_SELCHANGED, {2, 2}}}));
}

TEST_F(Keys, ShiftExtendsAndListModeTakesRows) {
  g.OnKeyDown(VK_DOWN, 0);
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(2, 1, 2, 1));
  g.OnKeyDown(VK_DOWN, MK_SHIFT);
  // Key 39 goes one column right, so the far corner moves from (3, 1) to (3, 2) while (2, 1) stays
  // the anchor.
  g.OnKeyDown(39, MK_SHIFT);
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(2, 1, 3, 2));
  g.SetListMode(true);
  g.OnKeyDown(VK_DOWN, 0);
  // The focus went from (3, 2) to (4, 2), and list mode widens that cell to its whole row without
  // the fixed column.
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(4, 1, 4, 3));
}

TEST_F(Keys, PageDownWithoutScrollingGoesToTheLastRow) {
  g.OnKeyDown(VK_NEXT, 0);
  EXPECT_EQ(g.GetFocusCell(), CCellID(5, 1));
}

TEST(KeysScrolled, CtrlHomeGoesToTheFirstShownCellAndTheTop) {
  CGridCtrl g(20, 6, 1, 1);
  gridtest::FakeWindow w(200, 100);
  g.AttachWindow(&w);
  g.SetColumnWidth(1, 0);
  g.SetFocusCell(2, 2);
  // Twelve steps from row 2 end at row 14, far below the 100 px window, which forces a vertical
  // scroll.
  for (int i = 0; i < 12; ++i) g.OnKeyDown(VK_DOWN, 0);
  g.OnKeyDown(39, 0);
  EXPECT_GT(g.GetScrollPos(grid::SB_VERT), 0);
  EXPECT_TRUE(g.IsCellVisible(14, 3));
  g.OnKeyDown(VK_HOME, MK_CONTROL);
  // Column 1 has width 0, so the first shown cell lies in column 2.
  EXPECT_EQ(g.GetFocusCell(), CCellID(1, 2));
  EXPECT_EQ(g.GetScrollPos(grid::SB_VERT), 0);
  EXPECT_EQ(g.GetScrollPos(grid::SB_HORZ), 0);
  // A turn of 120 is three lines, so 40 is one: the top row goes from 1 to 4 and then back to 3.
  g.OnMouseWheel(-120);  // three lines down
  EXPECT_EQ(g.GetTopLeftNonFixedCell().row, 4);
  g.OnMouseWheel(40);  // one line up
  EXPECT_EQ(g.GetTopLeftNonFixedCell().row, 3);
}

TEST_F(Keys, TypingStartsTheEditorButNotEscapeOrControl) {
  g.OnChar(VK_ESCAPE, 0);
  g.OnChar('5', MK_CONTROL);
  g.OnChar(VK_TAB, 0);
  EXPECT_TRUE(w.notices.empty());
  g.OnChar('5', 0);
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::GVN_BEGINLABELEDIT, {1, 1}}}));
  EXPECT_EQ(w.editChar, unsigned('5'));
}

TEST_F(Keys, EndingAnEditWithAnArrowMovesOnAndEditsThere) {
  g.OnChar('5', 0);
  g.OnEndInPlaceEdit(1, 1, "5", VK_DOWN);
  EXPECT_EQ(g.GetItemText(1, 1), "5");
  EXPECT_EQ(g.GetFocusCell(), CCellID(2, 1));
  EXPECT_TRUE(g.IsItemEditing(2, 1));
  // The key that ended the last edit is handed on as the one that opens the next editor.
  EXPECT_EQ(w.editChar, VK_DOWN);
  g.OnEndInPlaceEdit(2, 1, "6", VK_RETURN);
  EXPECT_EQ(g.GetFocusCell(), CCellID(2, 1));
  EXPECT_FALSE(g.IsItemEditing(2, 1));
}

TEST_F(Keys, EditCommandsGoThroughTheClipboard) {
  MemoryClipboard clip;
  // Declared after clip, so it is destroyed first and the clipboard outlives its use as the
  // service.
  platform::ScopedService<platform::IClipboard> use(clip);
  EXPECT_FALSE(g.CanPaste());
  g.SetItemText(1, 1, "a");
  g.SetItemText(1, 2, "b");
  g.SetSelectedRange(1, 1, 1, 2);
  g.OnKeyDown('C', MK_CONTROL);
  EXPECT_EQ(clip.text, "a\tb");
  EXPECT_TRUE(g.CanPaste());
  g.SetFocusCell(3, 1);
  g.ResetSelectedRange();
  g.SetFocusCell(3, 1);
  g.OnKeyDown('V', MK_CONTROL);
  // Pasting starts at the focus cell (3, 1), so the second tab-separated field lands one column to
  // the right.
  EXPECT_EQ(g.GetItemText(3, 2), "b");
  g.SetItemState(3, 1, g.GetItemState(3, 1) | grid::GVIS_READONLY);
  EXPECT_FALSE(g.CanPaste());  // a read-only focus cell greys Paste
  g.OnKeyDown('A', MK_CONTROL);
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 1, 5, 3));
}

TEST(KeysScrolled, AutoScrollTickBelowTheWindowExtendsTheSelection) {
  CGridCtrl g(20, 3, 1, 1);
  gridtest::FakeWindow w(200, 100);
  g.AttachWindow(&w);
  g.OnLButtonDown(0, {45, 20});  // cell (1, 1)
  // The point lies 50 px below the window. One tick moves the focus by a single row, but stretches
  // the selection to the last row in view.
  g.OnTimer(grid::kAutoScrollTimer, {45, 150});
  EXPECT_EQ(g.GetScrollPos(grid::SB_VERT), 0);  // the focus moved one row, still in view
  EXPECT_EQ(g.GetFocusCell(), CCellID(2, 1));
  const CCellRange sel = g.GetSelectedCellRange();
  EXPECT_EQ(sel.minRow, 1);
  EXPECT_EQ(sel.maxRow, 6);  // the row at the window's bottom edge (96..111)
}

}  // namespace
