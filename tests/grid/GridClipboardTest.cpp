#include <gtest/gtest.h>

#include "grid/GridCtrl.h"
#include "GridFakes.h"
#include "support/AllocatedBytes.h"

namespace {

using grid::CCellID;
using grid::CCellRange;
using grid::CGridCtrl;
using gridtest::Notice;

// 4 x 4 cells, one fixed row and column; cell (r, c) holds "rc".
struct Table : ::testing::Test {
  CGridCtrl g{4, 4, 1, 1};
  gridtest::FakeWindow w{300, 200};
  void SetUp() override {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) g.SetItemText(r, c, std::to_string(r) + std::to_string(c));
    g.AttachWindow(&w);
  }
};

TEST_F(Table, CopyIsTabSeparatedWithoutTrailingSeparators) {
  EXPECT_EQ(g.CopyTextFromGrid(), std::nullopt);
  g.SetSelectedRange(1, 1, 2, 3);
  EXPECT_EQ(g.CopyTextFromGrid(), "11\t12\t13\n21\t22\t23");
}

TEST_F(Table, CopySkipsHiddenRowsAndColumns) {
  struct Case {
    int hideRow, hideCol;
    std::string text;
  };
  for (const Case& c : {Case{-1, 2, "11\t13\n21\t23\n31\t33"}, Case{-1, 3, "11\t12\t\n21\t22\t\n31\t32\t"},
                        Case{2, -1, "11\t12\t13\n31\t32\t33"}, Case{3, -1, "11\t12\t13\n21\t22\t23\n"}}) {
    for (int i = 0; i < 4; ++i) {
      g.SetRowHeight(i, 16);
      g.SetColumnWidth(i, 40);
    }
    if (c.hideRow >= 0) g.SetRowHeight(c.hideRow, 0);
    if (c.hideCol >= 0) g.SetColumnWidth(c.hideCol, 0);
    g.SetSelectedRange(1, 1, 3, 3);
    EXPECT_EQ(g.CopyTextFromGrid(), c.text) << c.hideRow << " " << c.hideCol;
  }
}

TEST_F(Table, UnselectedCellsOfTheBoundingRangeGiveEmptyFields) {
  g.SetSelectedRange(1, 1, 1, 1);
  g.SetItemState(2, 3, g.GetItemState(2, 3) | grid::GVIS_SELECTED);
  EXPECT_EQ(g.CopyTextFromGrid(), "11\t\t\n\t\t23");
}

TEST_F(Table, PasteRunsRightAndDownAndDropsWhatFallsOutside) {
  EXPECT_TRUE(g.PasteTextToGrid({2, 2}, "a\tb\nc\td", true));
  EXPECT_EQ(g.GetItemText(2, 3), "b");
  EXPECT_EQ(g.GetItemText(3, 2), "c");
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(2, 2, 3, 3));
  EXPECT_TRUE(g.PasteTextToGrid({1, 3}, "x\ty\nz\tw", false));  // only the first field fits
  EXPECT_EQ(g.GetItemText(1, 3), "x");
  EXPECT_EQ(g.GetItemText(2, 3), "z");
  EXPECT_EQ(g.GetSelectedCount(), 0u);
  EXPECT_FALSE(g.PasteTextToGrid({9, 9}, "x", true));
}

TEST_F(Table, PasteTrimsAndEmptiesAndSkipsHiddenRows) {
  g.SetRowHeight(2, 0);
  EXPECT_TRUE(g.PasteTextToGrid({1, 1}, "  a \t\tc\r\nd\t", false));
  EXPECT_EQ(g.GetItemText(1, 1), "a");
  EXPECT_EQ(g.GetItemText(1, 2), "");   // two tabs: an empty field
  EXPECT_EQ(g.GetItemText(1, 3), "c");  // carriage return trimmed
  EXPECT_EQ(g.GetItemText(2, 1), "21");  // hidden row skipped
  EXPECT_EQ(g.GetItemText(3, 1), "d");
  EXPECT_EQ(g.GetItemText(3, 2), "32");  // a trailing tab gives no field
}

// The cells a paste would fill, found without pasting, line by line and left
// to right: fields trimmed as their cells receive them, a trailing tab giving
// no field, every line looked at up to a NUL.
TEST(FindPastedCell, LaysOutTheFieldsAsAPasteDoes) {
  std::vector<std::pair<CCellID, std::string>> fields;
  const auto every = [&](const grid::PastedCell& p) {
    fields.emplace_back(p.cell, std::string(p.text));
    return false;
  };
  EXPECT_FALSE(grid::FindPastedCell(std::string("  a \t\tc\r\nd\t\n\ne\0f", 16), {1, 2}, every));
  EXPECT_EQ(fields, (std::vector<std::pair<CCellID, std::string>>{
                        {{1, 2}, "a"}, {{1, 3}, ""}, {{1, 4}, "c"}, {{2, 2}, "d"}, {{4, 2}, "e"}}));
  const auto found =
      grid::FindPastedCell("a\tb\nc\td", {0, 0}, [](const grid::PastedCell& p) { return p.text == "c"; });
  ASSERT_TRUE(found);
  EXPECT_EQ(found->cell, CCellID(1, 0));
}

// Long pastes copy each character a bounded number of times, however many
// fields and lines the text has, and read nothing beyond the grid's last
// column or row (every copy of the text is an allocation of its length).
TEST_F(Table, PasteCopiesLinearlyInTheTextsLength) {
  g.AttachWindow(nullptr);  // the cells' drawing is not the paste's
  const std::string longField(3000, 'x');
  struct Case {
    const char* name;
    std::string text;
  };
  for (const std::size_t n : {10000u, 40000u}) {
    const Case cases[] = {
        {"a line of TABs", "a\tb\tc" + std::string(n, '\t') + "d"},
        {"lines below the grid", [&] {
           std::string t;
           while (t.size() < n) t += "1\t2\t3\t4\t5\n";
           return t;
         }()},
        {"long fields", [&] {
           std::string t;
           while (t.size() < n) t += longField + "\t";
           return t;
         }()},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(n));
      AllocatedBytes copied;
      EXPECT_TRUE(g.PasteTextToGrid({1, 1}, c.text, false));
      EXPECT_LE(copied.Bytes(), 2 * c.text.size() + 4096);
    }
  }
  EXPECT_EQ(g.GetItemText(1, 3), longField);
}

TEST_F(Table, PasteOverReadOnlyCellsKeepsThemAndMovesOn) {
  g.SetItemState(1, 2, g.GetItemState(1, 2) | grid::GVIS_READONLY);
  EXPECT_TRUE(g.PasteTextToGrid({1, 1}, "a\tb\tc", false));
  EXPECT_EQ(g.GetItemText(1, 1), "a");
  EXPECT_EQ(g.GetItemText(1, 2), "12");
  EXPECT_EQ(g.GetItemText(1, 3), "c");
  EXPECT_FALSE(g.PasteTextToGrid({1, 2}, "x", false));  // the start cell must be editable
}

TEST_F(Table, OwnerVetoesAndNotificationOrder) {
  w.notices.clear();
  g.ValidateAndSetItemText(1, 1, "new");
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::GVN_BEGINLABELEDIT, {1, 1}}, {grid::GVN_ENDLABELEDIT, {1, 1}}}));
  EXPECT_EQ(g.GetItemText(1, 1), "new");
  w.notices.clear();
  g.ValidateAndSetItemText(1, 1, "new");  // unchanged: no end-edit
  EXPECT_EQ(w.notices.size(), 1u);
  w.answers[grid::GVN_ENDLABELEDIT] = -1;
  g.ValidateAndSetItemText(1, 1, "rejected");
  EXPECT_EQ(g.GetItemText(1, 1), "new");
  w.answers[grid::GVN_BEGINLABELEDIT] = -1;
  w.notices.clear();
  g.ValidateAndSetItemText(1, 1, "refused");
  EXPECT_EQ(g.GetItemText(1, 1), "new");
  EXPECT_EQ(w.notices.size(), 1u);
}

TEST_F(Table, ClearSelectedCellsLeavesReadOnlyCells) {
  g.SetSelectedRange(1, 1, 1, 3);
  g.SetItemState(1, 2, g.GetItemState(1, 2) | grid::GVIS_READONLY);
  g.ClearSelectedCells();
  EXPECT_EQ(g.GetItemText(1, 1), "");
  EXPECT_EQ(g.GetItemText(1, 2), "12");
  EXPECT_EQ(g.GetItemText(1, 3), "");
  g.SetEditable(false);
  g.SetSelectedRange(2, 1, 2, 1);
  g.ClearSelectedCells();
  EXPECT_EQ(g.GetItemText(2, 1), "21");
}

TEST_F(Table, SelectionCommands) {
  g.SelectAllCells();
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 1, 3, 3));
  g.SetSelectionStartCell({3, 2});
  g.SelectRows({1, 1});
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 1, 3, 3));
  g.SelectColumns({2, 3});
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 2, 3, 3));
  g.SelectCells({1, 1});
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 1, 3, 2));
  g.SetSingleColSelection(true);
  g.SelectColumns({2, 3});
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 3, 3, 3));
  g.SelectCells({0, 3});  // a heading row is no cell to select to
  EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 3, 3, 3));
}

}  // namespace

namespace {

TEST_F(Table, DragOverHighlightsEditableCellsOnly) {
  EXPECT_EQ(g.OnDragEnter(true, 0, {45, 20}), grid::DROPEFFECT_NONE);  // drag-and-drop off
  g.EnableDragAndDrop(true);
  EXPECT_EQ(g.OnDragEnter(false, 0, {45, 20}), grid::DROPEFFECT_NONE);  // no text
  EXPECT_EQ(g.OnDragEnter(true, 0, {45, 20}), grid::DROPEFFECT_MOVE);
  EXPECT_TRUE(g.GetCell(1, 1)->IsDropHighlighted());
  EXPECT_EQ(g.OnDragOver(true, grid::MK_CONTROL, {85, 20}), grid::DROPEFFECT_COPY);
  EXPECT_FALSE(g.GetCell(1, 1)->IsDropHighlighted());
  EXPECT_TRUE(g.GetCell(1, 2)->IsDropHighlighted());
  g.SetItemState(2, 2, g.GetItemState(2, 2) | grid::GVIS_READONLY);
  EXPECT_EQ(g.OnDragOver(true, 0, {85, 36}), grid::DROPEFFECT_NONE);
  EXPECT_TRUE(g.GetCell(1, 2)->IsDropHighlighted());  // stays on the last editable cell
  EXPECT_EQ(g.OnDragOver(true, 0, {5, 5}), grid::DROPEFFECT_NONE);  // a heading: no cell
  EXPECT_FALSE(g.GetCell(1, 2)->IsDropHighlighted());
  EXPECT_EQ(g.GetDragOverCell(), CCellID());
}

TEST_F(Table, DropPastesAtTheDragOverCell) {
  g.EnableDragAndDrop(true);
  g.OnDragEnter(true, 0, {85, 36});  // cell (2, 2)
  EXPECT_TRUE(g.OnDrop(std::string("p\tq"), grid::DROPEFFECT_MOVE, {85, 36}));
  EXPECT_EQ(g.GetItemText(2, 2), "p");
  EXPECT_EQ(g.GetItemText(2, 3), "q");
  EXPECT_FALSE(g.GetCell(2, 2)->IsDropHighlighted());
  EXPECT_EQ(g.GetMouseMode(), grid::MouseNone);
}

}  // namespace
