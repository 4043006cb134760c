/*
 * Follows a cell edit from OnEditCell to OnEndEditCell, checking the notices sent, the stored text
 * and the modified mark. FakeWindow records the editor's arguments but creates no editor, so the
 * tests play its part by calling OnEndEditCell themselves.
 */
#include <gtest/gtest.h>

#include "grid/GridCtrl.h"
#include "GridFakes.h"

namespace {

using grid::CGridCtrl;
using gridtest::Notice;

struct Editing : ::testing::Test {
  CGridCtrl g{4, 4, 1, 1};
  gridtest::FakeWindow w{300, 200};
  void SetUp() override {
    g.SetItemText(2, 2, "old");
    // Clears the mark after filling the cell, so that GetModified later tells only what the edit
    // did.
    g.SetModified(false);
    g.AttachWindow(&w);
  }
};

TEST_F(Editing, StartSendsBeginEditAndOpensTheEditorOverTheCell) {
  g.OnEditCell(2, 2, {-1, -1}, '7');
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::GVN_BEGINLABELEDIT, {2, 2}}}));
  EXPECT_TRUE(g.IsItemEditing(2, 2));
  EXPECT_EQ(w.editText, "old");
  // The typed character travels beside the old text and is not yet part of it.
  EXPECT_EQ(w.editChar, unsigned('7'));
}

TEST_F(Editing, RefusalsAndReadOnlyCellsOpenNothing) {
  w.answers[grid::GVN_BEGINLABELEDIT] = -1;
  g.OnEditCell(2, 2, {-1, -1}, '7');
  EXPECT_FALSE(g.IsItemEditing(2, 2));
  w.answers.clear();
  // A refused edit has still asked the owner, so its notice must go before the check below.
  // Read-only, non-editable and outside cells are turned away before the owner is asked.
  w.notices.clear();
  g.SetItemState(2, 2, grid::GVIS_READONLY);
  g.OnEditCell(2, 2, {-1, -1}, '7');
  g.SetEditable(false);
  g.OnEditCell(3, 3, {-1, -1}, '7');
  g.OnEditCell(9, 9, {-1, -1}, '7');
  EXPECT_TRUE(w.notices.empty());
}

TEST_F(Editing, EndStoresChangedTextWhenTheOwnerAgrees) {
  g.OnEditCell(2, 2, {-1, -1}, '7');
  w.notices.clear();
  g.OnEndEditCell(2, 2, "new");
  EXPECT_EQ(w.notices, (std::vector<Notice>{{grid::GVN_ENDLABELEDIT, {2, 2}}}));
  EXPECT_EQ(g.GetItemText(2, 2), "new");
  EXPECT_TRUE(g.GetModified(2, 2));
  EXPECT_FALSE(g.IsItemEditing(2, 2));
}

TEST_F(Editing, UnchangedTextSendsNothing) {
  g.OnEditCell(2, 2, {-1, -1}, 1);
  w.notices.clear();
  g.OnEndEditCell(2, 2, "old");
  EXPECT_TRUE(w.notices.empty());
  EXPECT_FALSE(g.GetModified(2, 2));
  // The edit must end even when there is nothing to store.
  EXPECT_FALSE(g.IsItemEditing(2, 2));
}

TEST_F(Editing, OwnerRejectionRestoresTheOldText) {
  std::string seen;
  // The scripted answers of FakeWindow cannot look into the grid, so this window reads the cell
  // during the call. It accepts the start of the edit and rejects only its end.
  struct Reader : gridtest::FakeWindow {
    CGridCtrl* grid = nullptr;
    std::string* seen = nullptr;
    long Notify(int code, grid::CCellID cell) override {
      if (code == grid::GVN_ENDLABELEDIT) *seen = grid->GetItemText(cell.row, cell.col);
      return code == grid::GVN_ENDLABELEDIT ? -1 : 0;
    }
  } reader;
  reader.grid = &g;
  reader.seen = &seen;
  g.AttachWindow(&reader);
  g.OnEditCell(2, 2, {-1, -1}, 1);
  g.OnEndEditCell(2, 2, "bad");
  EXPECT_EQ(seen, "bad");  // the owner reads the new text while it is asked
  EXPECT_EQ(g.GetItemText(2, 2), "old");
  EXPECT_TRUE(g.GetModified(2, 2));  // the rolled-back store still marked the cell
}

}  // namespace
