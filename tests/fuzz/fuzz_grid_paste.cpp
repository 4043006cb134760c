// The clipboard is the user's, whatever it holds: pasted into the grids that
// take pastes, the load spectrum's axle counts, the FWD tests and the SWCC
// points, every cell goes through its grid's parser as the windows pass it,
// and the SWCC grid first makes room for the lines (SwccRowsForPaste); a
// paste holding a number with a decimal comma is refused whole, as the FWD
// and SWCC windows refuse it (RefuseFwdPaste, RefuseSwccPaste). No
// input may crash, read out of bounds, store a number that is not finite,
// leave a cell the parser would read differently, or grow the SWCC grid by
// more than its limit or the FWD table past its rows (FwdPasteTooLong).
//
// The first input byte picks the grid, the next two the top-left cell; the
// rest is the clipboard text. The limits are reached only by long pastes.
// fuzz flags: -max_len=65536

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/LayrixDocData.h"
#include "app/ProjectFile.h"
#include "base/Numbers.h"
#include "grid/GridCtrl.h"
#include "inputs/SpectrumEntry.h"
#include "inputs/SpectrumPage.h"
#include "tools/FwdTable.h"
#include "tools/SwccPoints.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// A grid whose end-edit stores the cell as its window does and shows the text
// the parser gives back (ValidateEdit runs where the window's end-edit would).
class ParsingGrid : public grid::CGridCtrl {
 public:
  using CGridCtrl::CGridCtrl;
  bool ValidateEdit(int row, int col, const std::string& text) override {
    std::string shown = text;
    if (!Store(row, col, shown)) return false;
    SetItemText(row, col, shown);
    return true;
  }

 private:
  virtual bool Store(int row, int col, std::string& text) = 0;
};

// 45 load levels of the seven axle types with columns; a count refused keeps
// the old text.
class SpectrumGrid : public ParsingGrid {
 public:
  SpectrumGrid() : ParsingGrid(46, 8, 1, 1) {}
  LayrixDocData doc;

 private:
  bool Store(int row, int col, std::string& text) override {
    if (row < 1 || col < 1) return true;  // the headings take what comes
    const std::string cell = SpectrumCellName(col - 1, row - 1, false);
    const CountEntry entry = ReadSpectrumCount(text, cell);
    if (!entry.ok) return false;
    Check(entry.value >= 0);
    StoreSpectrumCount(doc, col - 1, row - 1, entry.value);
    text = IntToText(true, entry.value, 0);
    Check(ReadSpectrumCount(text, cell).value == entry.value);
    return true;
  }
};

// Three heading rows, the test rows and an entry row that a cell typed into
// makes a test row, with a new entry row below.
class FwdGrid : public ParsingGrid {
 public:
  static constexpr int kFirstTestRow = 3;
  explicit FwdGrid(int tests) : ParsingGrid(kFirstTestRow + tests + 1, kFwdColumns, kFirstTestRow, 1) {
    table.InsertRows(0, tests);
  }
  FwdTable table;
  bool si = false;

 private:
  bool Store(int row, int col, std::string& text) override {
    const int entryRow = kFirstTestRow + table.Rows();
    if (row < kFirstTestRow || row > entryRow || col < 1 || col >= kFwdColumns) return true;
    const int test = row - kFirstTestRow;
    if (!RefuseFwdCell(test, col, text, si).empty()) return false;  // the cell keeps its text, no row is made
    if (row == entryRow) {
      table.InsertRows(table.Rows(), 1);
      InsertRow(nullptr);
    }
    EnterFwdCell(table, test, col, text, si);
    if (col < kFwdCommentColumn) {
      const double stored = table.Value(test, col - 1);
      Check(std::isfinite(stored));
      std::string again = text;
      EnterFwdCell(table, test, col, again, si);
      Check(again == text && (table.Value(test, col - 1) == stored ||
                              (IsMissingFwdValue(stored) && IsMissingFwdValue(table.Value(test, col - 1)))));
    }
    return true;
  }
};

// A heading row, the points and an entry row, as the Advanced level shows them.
class SwccGrid : public ParsingGrid {
 public:
  explicit SwccGrid(int count) : ParsingGrid(count + 2, 2, 1, 0) {
    points.suction.assign(static_cast<std::size_t>(count), 1.0);
    points.water.assign(static_cast<std::size_t>(count), 0.1);
  }
  SwccPoints points;

 private:
  bool Store(int row, int col, std::string& text) override {
    const int entryRow = GetRowCount() - 1;
    if (row < 1 || row > entryRow || col < 0 || col > 1) return true;
    if (!RefuseSwccComma(row, col, text, true).empty()) return false;
    if (StoreSwccCell(points, row, col, text, true, entryRow)) InsertRow(nullptr);
    const double stored = col == 0 ? points.suction[row - 1] : points.water[row - 1];
    Check(std::isfinite(stored));
    return true;
  }
};

void PasteIntoSwcc(const std::string& text, grid::CCellID topLeft, int points) {
  SwccGrid grid(points);
  if (!grid.IsValid(topLeft)) return;
  const int before = grid.GetRowCount();
  if (!RefuseSwccPaste(text, topLeft.row, topLeft.col, true).empty()) return;
  const SwccPasteRows rows = SwccRowsForPaste(text, topLeft.row, before);
  if (rows.refused) return;
  Check(rows.rowCount >= before && rows.rowCount - before <= kSwccPasteRowLimit);
  grid.SetRowCount(rows.rowCount);
  grid.PasteTextToGrid(topLeft, text, true);
  // The paste itself adds at most the entry row that follows a filled last row.
  Check(grid.GetRowCount() <= rows.rowCount + 1);
  Check(grid.points.Count() <= grid.GetRowCount());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int which = data[0] % 3;
  const grid::CCellID topLeft{data[1] % 64, data[2] % 12};
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  switch (which) {
    case 0: {
      SpectrumGrid grid;
      grid.PasteTextToGrid(topLeft, text, true);
      break;
    }
    case 1: {
      FwdGrid grid(data[1] % 5);
      grid.si = data[2] & 0x80;
      if (FwdPasteTooLong(text, topLeft.row - FwdGrid::kFirstTestRow)) break;
      if (!RefuseFwdPaste(text, topLeft.row - FwdGrid::kFirstTestRow, topLeft.col, grid.si).empty()) break;
      grid.PasteTextToGrid(topLeft, text, false);
      Check(grid.table.Rows() + FwdGrid::kFirstTestRow + 1 == grid.GetRowCount());
      Check(grid.table.Rows() <= kMostFwdTestRows);
      ValidateTable(grid.table);
      break;
    }
    default: PasteIntoSwcc(text, topLeft, data[1] % 7); break;
  }
  return 0;
}
