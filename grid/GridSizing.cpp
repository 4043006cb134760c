// Row heights and column widths, fitting to contents, spreading spare width,
// and sorting the scrolling rows by one column.
#include <algorithm>
#include <cstring>
#include <numeric>

#include "grid/GridCtrl.h"

namespace grid {

int CGridCtrl::GetRowHeight(int row) const {
  return row >= 0 && row < rows_ ? rowHeights_[row] : -1;
}

int CGridCtrl::GetColumnWidth(int col) const {
  return col >= 0 && col < cols_ ? colWidths_[col] : -1;
}

// Height 0 is accepted and hides the row. No redraw is asked for here; FinishSizing, for one,
// calls Refresh itself.
bool CGridCtrl::SetRowHeight(int row, int height) {
  if (row < 0 || row >= rows_ || height < 0) return false;
  rowHeights_[row] = height;
  ResetScrollBars();
  return true;
}

bool CGridCtrl::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= cols_ || width < 0) return false;
  colWidths_[col] = width;
  ResetScrollBars();
  return true;
}

int CGridCtrl::GetVirtualWidth() const { return std::accumulate(colWidths_.begin(), colWidths_.end(), 0); }
int CGridCtrl::GetVirtualHeight() const { return std::accumulate(rowHeights_.begin(), rowHeights_.end(), 0); }
int CGridCtrl::GetFixedRowHeight() const {
  return std::accumulate(rowHeights_.begin(), rowHeights_.begin() + fixedRows_, 0);
}
int CGridCtrl::GetFixedColumnWidth() const {
  return std::accumulate(colWidths_.begin(), colWidths_.begin() + fixedCols_, 0);
}

namespace {
// The window's device context for measuring, or the screen's.
struct MeasureDC {
  IGridWindow* window;
  platform::DeviceContext* dc = nullptr;
  std::unique_ptr<platform::DeviceContext> screen;
  // The screen context is made when there is no window or it gives none. dc can still be null, so
  // callers check it.
  explicit MeasureDC(IGridWindow* w) : window(w) {
    if (window) dc = window->GetDC();
    if (!dc) {
      screen = CreateScreenDC();
      dc = screen.get();
    }
  }
  ~MeasureDC() {
    if (dc && !screen && window) window->ReleaseDC(dc);
  }
};
}  // namespace

bool CGridCtrl::AutoSizeColumn(int col, unsigned flags, bool resetScroll) {
  // A hidden column is refused, so fitting does not bring it back.
  if (col < 0 || col >= cols_ || colWidths_[col] < 1) return false;
  MeasureDC measure(window_);
  if (!measure.dc) return false;
  if (flags == 0) flags = autoSizeStyle_;
  // Bit 1 takes in the heading rows, bit 2 the scrolling ones. With 1 fixed row of 10, flags 1
  // covers row 0, 2 covers 1 to 9, and 3 covers 0 to 9.
  const int first = (flags & 1) ? 0 : fixedRows_;
  const int last = (flags & 2) ? rows_ - 1 : fixedRows_ - 1;
  if (virtualMode_) SendCacheHintToParent({first, col, last, col});
  int width = 0;
  for (int row = first; row <= last; ++row)
    if (CGridCellBase* cell = GetCell(row, col))
      width = std::max(width, cell->GetCellExtent(measure.dc).cx);
  if (virtualMode_) SendCacheHintToParent({-1, -1, -1, -1});
  // Written straight to the vector, so a caller fitting many columns can leave the scroll bars for
  // the end.
  colWidths_[col] = width;
  if (resetScroll) ResetScrollBars();
  return true;
}

bool CGridCtrl::AutoSizeRow(int row, bool resetScroll) {
  if (row < 0 || row >= rows_ || rowHeights_[row] < 1) return false;
  MeasureDC measure(window_);
  if (!measure.dc) return false;
  if (virtualMode_) SendCacheHintToParent({row, 0, row, cols_ - 1});
  int height = 0;
  for (int col = 0; col < cols_; ++col)
    if (CGridCellBase* cell = GetCell(row, col))
      height = std::max(height, cell->GetCellExtent(measure.dc).cy);
  if (virtualMode_) SendCacheHintToParent({-1, -1, -1, -1});
  rowHeights_[row] = height;
  if (resetScroll) ResetScrollBars();
  return true;
}

void CGridCtrl::ExpandColumnsToFit(bool includeFixed) {
  if (includeFixed ? cols_ <= 0 : cols_ <= fixedCols_) return;
  EnableScrollBars(SB_HORZ, false);
  const platform::Rect client = ClientRect();
  const int first = includeFixed ? 0 : fixedCols_;
  int count = 0;
  for (int col = first; col < cols_; ++col)
    if (colWidths_[col] != 0) ++count;
  if (count == 0) return;
  // Negative when the columns are too wide. Division rounds toward zero: -7 over 3 columns gives
  // -2 each, and the remaining 1 is taken off below. Hidden columns were not counted and stay
  // hidden.
  const int spare = client.Width() - GetVirtualWidth();
  const int each = spare / count;
  // A shrink keeps every shown column at least one pixel wide: a width of 0
  // would hide it for good (and a negative one break every position after
  // it), when the window is only narrow for a while.
  for (int col = first; col < cols_; ++col)
    if (colWidths_[col] != 0) colWidths_[col] = std::max(1, colWidths_[col] + each);
  // The remainder one pixel at a time over the first columns by position.
  if (spare < 1) {
    for (int i = 0; i < (-spare) % count; ++i)
      if (colWidths_[first + i] > 1) colWidths_[first + i] -= 1;
  } else {
    for (int i = 0; i < spare % count; ++i)
      if (colWidths_[first + i] != 0) colWidths_[first + i] += 1;
  }
  Refresh();
  ResetScrollBars();
}

void CGridCtrl::ExpandLastColumn() {
  int col = cols_ - 1;
  while (col >= 0 && colWidths_[col] == 0) --col;
  // Nothing is done when column 0 is the only one shown. A shortage of space is left alone as
  // well; the column only grows.
  if (col <= 0) return;
  EnableScrollBars(SB_HORZ, false);
  const int spare = ClientRect().Width() - GetVirtualWidth();
  if (spare > 0) {
    colWidths_[col] += spare;
    Refresh();
  }
  ResetScrollBars();
}

// ---- sorting

void CGridCtrl::SetSortColumn(int col) {
  // Both headings are redrawn, the old and the new; -1 clears the sort column.
  if (sortColumn_ >= 0) InvalidateCellRect(0, sortColumn_);
  sortColumn_ = col;
  if (col >= 0) InvalidateCellRect(0, col);
}

int CGridCtrl::CompareCellText(const CGridCellBase* c1, const CGridCellBase* c2, std::intptr_t) {
  if (!c1 || !c2) return 0;
  // Byte-wise, so upper-case letters sort before lower-case ones.
  return std::strcmp(c1->GetText().c_str(), c2->GetText().c_str());
}

bool CGridCtrl::SortItems(int col, bool ascending, std::intptr_t data) {
  return SortItems(compare_ ? compare_ : &CompareCellText, col, ascending, data);
}

// The sort column and direction are recorded even when SortRowRange refuses, as it does in virtual
// mode. The selection is dropped because the rows move.
bool CGridCtrl::SortItems(GridCompare compare, int col, bool ascending, std::intptr_t data) {
  SetSortColumn(col);
  sortAscending_ = ascending;
  ResetSelectedRange();
  return SortRowRange(compare, col, ascending, data, fixedRows_, -1);
}

bool CGridCtrl::SortRowRange(GridCompare compare, int col, bool ascending, std::intptr_t data, int low,
                             int high) {
  if (col < 0 || col >= cols_ || virtualMode_) return false;
  if (high == -1) high = rows_ - 1;
  if (high <= low) return false;
  auto cell = [&](int row) { return rowData_[row][col].get(); };
  // The pivot is held as a cell pointer, not a row number, so it stays the same cell while rows
  // are swapped.
  const CGridCellBase* pivot = cell((low + high) / 2);
  int i = low, j = high;
  while (i <= j) {
    if (ascending) {
      while (i < high && compare(cell(i), pivot, data) < 0) ++i;
      while (j > low && compare(cell(j), pivot, data) > 0) --j;
    } else {
      while (i < high && compare(cell(i), pivot, data) > 0) ++i;
      while (j > low && compare(cell(j), pivot, data) < 0) --j;
    }
    if (i > j) break;
    // Equal cells are not swapped, yet both indexes still step on, so the loop ends on a column of
    // equal values.
    if (compare(cell(i), cell(j), data) != 0) {
      std::swap(rowData_[i], rowData_[j]);
      for (int c = 0; c < cols_; ++c) {
        // Each cell stores its own position, so both rows are told their new one. Row heights move
        // along too.
        if (rowData_[i][c]) rowData_[i][c]->SetCoords(i, c);
        if (rowData_[j][c]) rowData_[j][c]->SetCoords(j, c);
      }
      std::swap(rowHeights_[i], rowHeights_[j]);
    }
    ++i;
    --j;
  }
  // After the loop j is below i, and each side is sorted on its own. Values 3, 1, 2 with pivot 1
  // become 1, 3, 2 with i 1 and j 0, so rows 1 to 2 remain.
  if (low < j) SortRowRange(compare, col, ascending, data, low, j);
  if (i < high) SortRowRange(compare, col, ascending, data, i, high);
  return true;
}

}  // namespace grid
