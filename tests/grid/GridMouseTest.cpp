/*
 * Sends presses, moves, releases and double clicks to a CGridCtrl and checks what they select,
 * focus, edit, sort, resize or drag. The fixture turns cell numbers into points inside a cell, and
 * its FakeWindow records notices, posted commands, mouse capture and the scroll timer. Many
 * results appear only at the release, so the tests send the press and the release as separate
 * calls and look at the mouse mode in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "GridFakes.h"

namespace {

using grid::CCellID;
using grid::CCellRange;
using grid::CGridCtrl;
using gridtest::Notice;
using platform::Point;

// 5 x 4 cells of 40 x 16 px, one fixed row and column, in a roomy window.
struct Mouse : ::testing::Test {
  CGridCtrl g{5, 4, 1, 1};
  gridtest::FakeWindow w{300, 200};
  void SetUp() override {
    g.AttachWindow(&w);
    w.notices.clear();
  }
  // A point 5 px in from the cell's top left, as in {85, 37} for cell (2, 2). It holds only while
  // the columns and rows keep their default sizes.
  static Point At(int row, int col) { return {col * 40 + 5, row * 16 + 5}; }
  void Click(Point p, unsigned flags = 0) {
    g.OnLButtonDown(flags, p);
    g.OnLButtonUp(flags, p);
  }
};

TEST_F(Mouse, ClickOnACellNotifiesInOrderAndPostsTheCommand) {
  Click(At(2, 2));
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::GVN_SELCHANGING, {2, 2}},
                                            {grid::GVN_SELCHANGED, {2, 2}},
                                            {grid::NM_CLICK, {2, 2}}}));
  // Clicking also posts one command to the owner, apart from the notices.
  EXPECT_EQ(w.commands, 1);
  EXPECT_EQ(g.GetFocusCell(), CCellID(2, 2));
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(2, 2, 2, 2));
  // The press takes the capture and starts the timer, and the release must give both back, or the
  // grid would go on following the mouse.
  EXPECT_FALSE(w.captured);
  EXPECT_EQ(w.timer, 0u);
  EXPECT_EQ(g.GetMouseMode(), grid::MouseNone);
}

TEST_F(Mouse, PressOnTheFocusCellsTextEditsAtTheRelease) {
  Click(At(2, 2));
  w.notices.clear();
  // The first click only moved the focus here. A press on text that already has the focus opens
  // the editor, and does so at the release.
  Click(At(2, 2));
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::GVN_BEGINLABELEDIT, {2, 2}}}));
  EXPECT_TRUE(g.IsItemEditing(2, 2));
  EXPECT_EQ(w.editChar, grid::VK_LBUTTON);
  // Column 2 spans x 80 to 119 and row 2 spans y 32 to 47. The rectangle's right and bottom are
  // one less than the next cell's start, which leaves the grid lines uncovered.
  EXPECT_EQ(w.editorRect, (platform::Rect{80, 32, 119, 47}));
}

TEST_F(Mouse, MovingAfterPressOnTheFocusTextDropsTheSelection) {
  Click(At(2, 2));
  w.notices.clear();
  g.OnLButtonDown(0, At(2, 2));
  // Two pixels of movement, still inside the cell, are enough to turn the press into something
  // other than an edit.
  g.OnMouseMove(0, {At(2, 2).x + 2, At(2, 2).y});
  g.OnLButtonUp(0, {At(2, 2).x + 2, At(2, 2).y});
  // The change ends with no selection, so the last notice carries the cell (-1, -1) instead of the
  // one clicked.
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::NM_CLICK, {2, 2}},
                                            {grid::GVN_SELCHANGING, {2, 2}},
                                            {grid::GVN_SELCHANGED, {-1, -1}}}));
  EXPECT_EQ(g.GetSelectedCount(), 0u);
  EXPECT_FALSE(g.IsItemEditing(2, 2));
}

TEST_F(Mouse, ControlPresses) {
  Click(At(2, 2));
  g.SetSelectedRange(2, 2, 3, 3);
  w.notices.clear();
  g.OnLButtonDown(grid::MK_CONTROL, At(3, 3));  // already selected: focus only
  EXPECT_EQ(g.GetFocusCell(), CCellID(3, 3));
  EXPECT_FALSE(w.captured);
  // The cell was selected already and the selection stays, so there is no change to announce.
  EXPECT_TRUE(w.notices.empty());
  g.OnLButtonUp(grid::MK_CONTROL, At(3, 3));

  g.SetSelectedRange(1, 1, 1, 1);
  Click(At(4, 3), grid::MK_CONTROL);  // unselected: added to the old selection
  EXPECT_TRUE(g.IsCellSelected(1, 1));
  EXPECT_TRUE(g.IsCellSelected(4, 3));
  // One cell from the old selection and the one just clicked.
  EXPECT_EQ(g.GetSelectedCount(), 2u);
}

TEST_F(Mouse, DragSelectsARectangleAndMovesTheFocus) {
  g.OnLButtonDown(0, At(1, 1));
  EXPECT_TRUE(w.captured);
  // The timer lets the grid scroll on while the mouse is held still beyond an edge.
  EXPECT_EQ(w.timer, grid::kAutoScrollTimer);
  g.OnMouseMove(0, At(3, 2));
  // The point lies beyond the 300 x 200 window. The focus and the far corner stay at (3, 2) and do
  // not jump to the table's last cell.
  g.OnMouseMove(0, {400, 400});  // outside the window: nothing
  g.OnLButtonUp(0, At(3, 2));
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 1, 3, 2));
  EXPECT_EQ(g.GetFocusCell(), CCellID(3, 2));
}

TEST_F(Mouse, ShiftExtendsFromTheSelectionStart) {
  Click(At(1, 1));
  Click(At(2, 3), grid::MK_SHIFT);
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 1, 2, 3));
}

TEST_F(Mouse, HeadingPressesSelectColumnsRowsOrAll) {
  struct Case {
    Point p;
    CCellRange range;
  };
  // A column heading selects rows 1 to 4 of its column, a row heading columns 1 to 3 of its row,
  // and the corner every scrolling cell.
  for (Case c : {Case{At(0, 2), {1, 2, 4, 2}}, Case{At(3, 0), {3, 1, 3, 3}}, Case{At(0, 0), {1, 1, 4, 3}}}) {
    Click(c.p);
    EXPECT_EQ(g.GetSelectedCellRange(), c.range) << c.p.x << "," << c.p.y;
  }
  g.OnLButtonDown(0, At(0, 1));  // dragging on after a heading press extends the columns
  g.OnMouseMove(0, At(0, 3));
  g.OnLButtonUp(0, At(0, 3));
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 1, 4, 3));
}

TEST_F(Mouse, HeadingPressSortsWhenAsked) {
  // Row r gets the letter r places before 'e', so the rows start in descending order and the first
  // sort has work to do.
  for (int r = 1; r < 5; ++r) g.SetItemText(r, 2, std::string(1, char('e' - r)));  // d c b a
  g.SetSortOnClick(true);
  Click(At(0, 2));
  EXPECT_EQ(g.GetItemText(1, 2), "a");
  Click(At(0, 2));  // the same column again: the other way
  EXPECT_EQ(g.GetItemText(1, 2), "d");
}

TEST_F(Mouse, DraggingADividerSizesTheColumnLeftOfIt) {
  // The divider between columns 1 and 2 lies at x = 80; press just right of it.
  g.OnMouseMove(0, {81, 5});
  EXPECT_EQ(g.GetMouseMode(), grid::MouseOverColumnDivider);
  g.OnLButtonDown(0, {81, 5});
  EXPECT_EQ(g.GetMouseMode(), grid::MouseSizingColumn);
  g.OnMouseMove(0, {100, 5});
  g.OnLButtonUp(0, {100, 5});
  // The new width is the release point minus the column's left edge: 100 - 40 = 60. Column 2 keeps
  // its width and moves along.
  EXPECT_EQ(g.GetColumnWidth(1), 60);
  EXPECT_EQ(g.GetColumnWidth(2), 40);

  // Onto the column's left edge: hidden; a later press on the divider reopens it.
  g.OnLButtonDown(0, {99, 5});
  g.OnLButtonUp(0, {40, 5});
  EXPECT_EQ(g.GetColumnWidth(1), 0);
  g.OnMouseMove(0, {41, 5});
  g.OnLButtonDown(0, {41, 5});
  g.OnLButtonUp(0, {70, 5});
  // The hidden column still starts at x = 40, so a release at 70 makes it 30 wide.
  EXPECT_EQ(g.GetColumnWidth(1), 30);

  // Released where pressed: unchanged. Far left: clamped to the leading edge.
  g.OnMouseMove(0, {69, 5});
  g.OnLButtonDown(0, {69, 5});
  g.OnLButtonUp(0, {69, 5});
  // Counting from the release point would give 69 - 40 = 29. A click without movement must not
  // shave off a pixel.
  EXPECT_EQ(g.GetColumnWidth(1), 30);
  g.SetColumnsHideable(false);
  g.OnMouseMove(0, {69, 5});
  g.OnLButtonDown(0, {69, 5});
  g.OnLButtonUp(0, {3, 5});
  // Once columns may not be hidden, the least width is 1, even when the release is left of the
  // column's start.
  EXPECT_EQ(g.GetColumnWidth(1), 1);
}

TEST_F(Mouse, DoubleClickOnADividerAutoSizes) {
  g.SetItemText(2, 1, "abcdef");  // 6 characters of 5 px and 4 margins of 3 px
  g.OnMouseMove(0, {81, 5});
  g.OnLButtonDblClk(0, {81, 5});
  EXPECT_EQ(g.GetColumnWidth(1), 42);
  g.SetMouseMode(grid::MouseNone);
  // The column starts at 40 and is now 42 wide, so its divider has moved to x = 82.
  g.OnMouseMove(0, {82, 5});  // the divider right of column 1 now
  g.OnLButtonDblClk(0, {82, 5});  // column 1 again (empty headings measure 12)
  EXPECT_EQ(g.GetColumnWidth(1), 42);
}

TEST_F(Mouse, DoubleClickOnAScrollingCellsTextEdits) {
  g.OnLButtonDown(0, At(2, 2));
  g.OnLButtonUp(0, At(2, 2));
  w.notices.clear();
  g.OnLButtonDblClk(0, At(2, 2));
  // The edit is announced before the double click itself.
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::GVN_BEGINLABELEDIT, {2, 2}}, {grid::NM_DBLCLK, {2, 2}}}));
  w.notices.clear();
  g.OnLButtonDblClk(0, At(0, 2));  // headings are not edited
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::NM_DBLCLK, {0, 2}}}));
}

TEST_F(Mouse, RightClicks) {
  Click(At(2, 2));
  w.notices.clear();
  // The table covers 160 x 80 px, so this point is beyond its cells. The owner is told of cell
  // (-1, -1) and the focus stays.
  g.OnRButtonUp(0, {290, 190});
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::NM_RCLICK, {-1, -1}}}));
  EXPECT_EQ(g.GetFocusCell(), CCellID(2, 2));
  w.notices.clear();
  g.OnRButtonUp(0, At(0, 3));
  // A heading cannot have the focus, so it goes to the first scrolling cell of that column, while
  // the notice names the heading that was clicked.
  EXPECT_EQ(g.GetFocusCell(), CCellID(1, 3));
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::NM_RCLICK, {0, 3}}}));
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(2, 2, 2, 2));  // selection untouched
}

TEST_F(Mouse, DragStartCopiesAndAMoveClearsTheSource) {
  struct DragWindow : gridtest::FakeWindow {
    // Takes the place of a real drag loop: it keeps the text offered and reports at once the
    // effect the test chose.
    unsigned DoDragDrop(const std::string& text) override {
      dragged = text;
      return effect;
    }
    unsigned effect = grid::DROPEFFECT_MOVE;
    std::string dragged;
  } dw;
  // Replaces the fixture's window for this test. The grid belongs to the fixture and outlives dw.
  g.AttachWindow(&dw);
  g.EnableDragAndDrop(true);
  // Copy comes first and must leave the source alone. The texts and the selection are set again in
  // every round, since a move empties the cells.
  for (unsigned effect : {grid::DROPEFFECT_COPY, grid::DROPEFFECT_MOVE}) {
    g.SetItemText(2, 2, "x");
    g.SetItemText(2, 3, "y");
    g.SetSelectedRange(2, 2, 2, 3);
    dw.effect = effect;
    dw.notices.clear();
    // The press falls on a selected cell, which prepares a drag and does not begin a new
    // selection.
    g.OnLButtonDown(0, At(2, 3));
    EXPECT_EQ(g.GetMouseMode(), grid::MousePrepareDrag);
    g.OnMouseMove(0, At(3, 3));
    EXPECT_EQ(dw.dragged, "x\ty");
    // The notice names (2, 2), where the selected range starts, although the press was on (2, 3).
    EXPECT_NE(std::find(dw.notices.begin(), dw.notices.end(), Notice{grid::GVN_BEGINDRAG, {2, 2}}),
              dw.notices.end());
    EXPECT_EQ(g.GetItemText(2, 2), effect == grid::DROPEFFECT_MOVE ? "" : "x");
    g.OnLButtonUp(0, At(3, 3));
    EXPECT_EQ(g.GetMouseMode(), grid::MouseNone);
  }
}

}  // namespace
