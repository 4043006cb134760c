/*
 * Checks how a grid cell gets its font, size, margin, format and colours, either set on itself or
 * drawn from a default cell, and how it drives an in-place editor. Tests of measured sizes hold a
 * ScopedScreenDC first, because a default cell without a screen has fixed sizes. The editor test
 * attaches a fake window whose editor records what the cell sends it.
 */
#include <gtest/gtest.h>

#include "grid/GridCtrl.h"
#include "GridFakes.h"

namespace {

using grid::CGridCell;
using grid::CGridCtrl;
using grid::CGridDefaultCell;

TEST(GridDefaultCell, SizeAndMarginComeFromTheFont) {
  {
    CGridDefaultCell unmeasured;  // no screen: fixed sizes
    EXPECT_EQ(unmeasured.GetMargin(), 3u);
    EXPECT_EQ(unmeasured.GetWidth(), 40);
    EXPECT_EQ(unmeasured.GetHeight(), 16);
  }
  gridtest::ScopedScreenDC screen;
  CGridDefaultCell def;
  // Model text: a character is half the em height (11 px) wide.
  EXPECT_EQ(def.GetMargin(), 5u);
  EXPECT_EQ(def.GetWidth(), 14 * 5);
  // Integer arithmetic from left to right: 33 / 2 gives 16, the same as the fixed height, so only
  // margin and width tell a measured cell from an unmeasured one here.
  EXPECT_EQ(def.GetHeight(), 11 * 3 / 2);
  platform::FontSpec big = CGridDefaultCell::MessageFont();
  big.height = -20;
  def.SetFont(&big);
  EXPECT_EQ(def.GetHeight(), 30);  // larger font: taller new rows
  // Half of 20 px is 10 per character, times 14.
  EXPECT_EQ(def.GetWidth(), 140);
  def.SetFont(nullptr);  // does nothing
  EXPECT_EQ(def.GetFont()->height, -20);
  EXPECT_EQ(def.GetFormat(), CGridDefaultCell::kDefaultFormat);
}

TEST(GridDefaultCell, AlwaysReportsReadOnly) {
  CGridDefaultCell def;
  def.SetState(0);
  EXPECT_TRUE(def.GetState() & grid::GVIS_READONLY);
}

TEST(GridCell, OwnPropertiesOverrideTheDefaultsAndCopyResolvesThem) {
  CGridCtrl g(2, 2);
  grid::CGridCellBase& src = *g.GetCell(1, 1);
  src.SetText("abc");
  src.SetTextColor(platform::Rgb(9, 9, 9));
  src.SetMergeRange({1, 1, 1, 1});
  CGridCell copy;
  copy.CopyFrom(src);
  EXPECT_EQ(copy.GetText(), "abc");
  EXPECT_EQ(copy.GetGrid(), &g);
  EXPECT_EQ(copy.GetTextColor(), platform::Rgb(9, 9, 9));
  // A colour never set is copied as the default marker, not as a resolved colour.
  EXPECT_EQ(copy.GetBackColor(), grid::CLR_DEFAULT);
  EXPECT_TRUE(copy.IsDefaultFont());
  // Format and margin arrive resolved.
  copy.SetGrid(nullptr);
  // The copy has no grid to ask now, so these values must be held in the cell itself.
  EXPECT_EQ(copy.GetFormat(), CGridDefaultCell::kDefaultFormat);
  EXPECT_EQ(copy.GetMargin(), g.GetDefaultCell(false, false)->GetMargin());
  EXPECT_EQ(copy.GetMergeRange(), grid::CCellRange(1, 1, 1, 1));

  platform::FontSpec f;
  f.height = -30;
  copy.SetFont(&f);
  EXPECT_EQ(copy.GetFont()->height, -30);
  copy.Reset();
  EXPECT_EQ(copy.GetText(), "");
  EXPECT_EQ(copy.GetFont(), nullptr);  // no grid after a reset
  EXPECT_EQ(copy.GetMergeRange(), grid::CCellRange());
}

class RecordingEditor : public grid::IInPlaceEditor {
 public:
  // Only counts; it does not report back to the cell that the edit is over.
  void EndEdit() override { ++ends; }
  void SendChar(unsigned c) override { chars.push_back(c); }
  int ends = 0;
  std::vector<unsigned> chars;
};

class EditorWindow : public gridtest::FakeWindow {
 public:
  grid::IInPlaceEditor* CreateInPlaceEdit(const platform::Rect&, unsigned s, unsigned, int, int,
                                          const std::string& text, unsigned) override {
    style = s;
    started = text;
    return &editor;
  }
  RecordingEditor editor;
  unsigned style = 99;
  std::string started;
};

TEST(GridCell, EditStartsOneEditorAndForwardsLaterKeys) {
  CGridCtrl g(2, 2);
  EditorWindow w;
  g.AttachWindow(&w);
  g.SetItemText(1, 1, "12");
  g.SetItemFormat(1, 1, platform::DT_RIGHT);
  grid::CGridCellBase* cell = g.GetCell(1, 1);
  EXPECT_TRUE(cell->Edit(1, 1, {}, {}, 8, '5'));
  EXPECT_TRUE(cell->IsEditing());
  EXPECT_EQ(w.style, grid::ES_RIGHT);
  EXPECT_EQ(w.started, "12");
  EXPECT_TRUE(cell->Edit(1, 1, {}, {}, 8, '6'));
  // The '5' that opened the edit does not come through SendChar, so '6' stands alone.
  EXPECT_EQ(w.editor.chars, std::vector<unsigned>{'6'});
  cell->EndEdit();
  EXPECT_EQ(w.editor.ends, 1);
  // Called by hand, since the recording editor never does it.
  cell->OnEndEdit();
  EXPECT_FALSE(cell->IsEditing());
  EXPECT_EQ(cell->GetEditWnd(), nullptr);
}

}  // namespace

namespace {

TEST(GridFont, TheGridFontResizesNewRowsAndColumns) {
  gridtest::ScopedScreenDC screen;
  CGridCtrl g(1, 1);
  platform::FontSpec big = CGridDefaultCell::MessageFont();
  big.height = -20;
  // Must come before the grid grows: row 1 and column 1 take their size from the font set at that
  // moment.
  g.SetFont(big);
  g.SetRowCount(2);
  g.SetColumnCount(2);
  EXPECT_EQ(g.GetRowHeight(1), 30);
  EXPECT_EQ(g.GetColumnWidth(1), 140);
  EXPECT_EQ(g.GetRowHeight(0), 16);  // existing rows keep their size
}

}  // namespace
