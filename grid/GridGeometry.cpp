// Pixel geometry at the current scroll position, hit tests, scroll bars and
// scrolling. Cell rectangles include their right and bottom pixel (the grid
// line): right = left + width - 1.
#include <algorithm>
#include <cstdlib>

#include "grid/GridCtrl.h"

namespace grid {

using platform::Point;
using platform::Rect;

// Converts between cells and client pixels and moves the view. Scroll positions are pixel offsets
// into the scrolling area; from them comes the first scrolling cell, which is cached and from
// which origins, visibility and hit tests are measured. Whatever changes a position or a size must
// drop that cache first, as setting a position and resetting the bars do. Scroll commands change
// the position and then invalidate, and bringing a cell into view is built from repeated line
// scrolls.
Rect CGridCtrl::ClientRect() const { return window_ ? window_->ClientRect() : Rect{}; }

CCellID CGridCtrl::GetTopLeftNonFixedCell(bool force) {
  if (topLeft_.row >= 0 && topLeft_.col >= 0 && !force) return topLeft_;
  // Takes the first column that starts at or after the scroll offset, so a partly scrolled column
  // is passed over whole. With widths of 50, offset 50 gives the second scrolling column and
  // offset 60 the third. The search stops at the last column, and rows work the same way.
  int col = fixedCols_, sum = 0;
  while (sum < scrollPos_[SB_HORZ] && col < cols_ - 1) sum += colWidths_[col++];
  int row = fixedRows_;
  sum = 0;
  while (sum < scrollPos_[SB_VERT] && row < rows_ - 1) sum += rowHeights_[row++];
  topLeft_ = {row, col};
  return topLeft_;
}

// The last row or column may be only partly visible. With a client height of 100, a fixed height
// of 20 and rows of 30, the bottoms are 50, 80 and 110, so the third row ends the range and bottom
// is cut to 100. The rectangle starts at 0,0, so it includes the fixed cells, and its right and
// bottom are exclusive, unlike those of a cell rectangle.
CCellRange CGridCtrl::GetVisibleNonFixedCellRange(Rect* rect, bool force) {
  const Rect client = ClientRect();
  const CCellID topLeft = GetTopLeftNonFixedCell(force);
  int bottom = GetFixedRowHeight(), row = topLeft.row;
  for (; row < rows_; ++row) {
    bottom += GetRowHeight(row);
    if (bottom >= client.bottom) {
      bottom = client.bottom;
      break;
    }
  }
  int right = GetFixedColumnWidth(), col = topLeft.col;
  for (; col < cols_; ++col) {
    right += GetColumnWidth(col);
    if (right >= client.right) {
      right = client.right;
      break;
    }
  }
  if (rect) *rect = {0, 0, right, bottom};
  // When the cells end before the client area does, the loops leave row or col one past the last
  // index, hence the limit.
  return {topLeft.row, topLeft.col, std::min(row, rows_ - 1), std::min(col, cols_ - 1)};
}

// Fixed cells are measured from the client corner, the others from the end of the fixed area. For
// scrolling cells only one of the two loops runs: forward from the first scrolling cell, or
// backward for one scrolled off, whose origin then lies before the end of the fixed area and may
// be negative. *p is written only on success.
bool CGridCtrl::GetCellOrigin(int row, int col, Point* p) {
  if (!IsValid(row, col)) return false;
  const CCellID topLeft = GetTopLeftNonFixedCell();
  int x = 0, y = 0;
  if (col < fixedCols_) {
    for (int i = 0; i < col; ++i) x += colWidths_[i];
  } else {
    x = GetFixedColumnWidth();
    for (int i = topLeft.col; i < col; ++i) x += colWidths_[i];
    for (int i = col; i < topLeft.col; ++i) x -= colWidths_[i];
  }
  if (row < fixedRows_) {
    for (int i = 0; i < row; ++i) y += rowHeights_[i];
  } else {
    y = GetFixedRowHeight();
    for (int i = topLeft.row; i < row; ++i) y += rowHeights_[i];
    for (int i = row; i < topLeft.row; ++i) y -= rowHeights_[i];
  }
  *p = {x, y};
  return true;
}

// Outside virtual mode the owner of a merged range gets the rectangle of the whole range, while a
// cell covered by the range gets just its own.
bool CGridCtrl::GetCellRect(int row, int col, Rect* rect) {
  if (!IsValid(row, col)) return false;
  if (!virtualMode_)
    if (CGridCellBase* cell = GetCell(row, col); cell && cell->HasMergeRange()) {
      CCellRange range = cell->GetMergeRange();
      return GetCellRangeRect(&range, rect);
    }
  Point origin;
  if (!GetCellOrigin(row, col, &origin)) return false;
  *rect = {origin.x, origin.y, origin.x + colWidths_[col] - 1, origin.y + rowHeights_[row] - 1};
  return true;
}

// Both corner cells must be valid, though either may be scrolled off. A hidden last column still
// gives the right edge: with its origin at 100 and width 0, right is 99, the last pixel of the
// column before it.
bool CGridCtrl::GetCellRangeRect(const CCellRange* range, Rect* rect) {
  Point topLeft, bottomRight;
  if (!GetCellOrigin(range->minRow, range->minCol, &topLeft) ||
      !GetCellOrigin(range->maxRow, range->maxCol, &bottomRight))
    return false;
  *rect = {topLeft.x, topLeft.y, bottomRight.x + colWidths_[range->maxCol] - 1,
           bottomRight.y + rowHeights_[range->maxRow] - 1};
  return true;
}

namespace {
// The index whose running sum of sizes first exceeds `pos`, walking from
// `first` with `sum` as the start; `end` when none does.
int Walk(const std::vector<int>& sizes, int first, int end, int sum, int pos) {
  int i = first;
  for (; i < end; ++i) {
    sum += sizes[i];
    // The strict test gives a boundary pixel to the next cell and never picks a hidden one: sizes
    // 50, 0, 50 from a sum of 0 with pos 50 yield index 2.
    if (sum > pos) break;
  }
  return i;
}
}  // namespace

// Each axis is resolved on its own and becomes -1 on a miss, so a point right of the last column
// can still have a row. Without allowFixed, a point over the fixed rows or columns misses on that
// axis. A hit inside a merged range is reported as its owner.
CCellID CGridCtrl::GetCellFromPt(Point p, bool allowFixed) {
  const CCellID topLeft = GetTopLeftNonFixedCell();
  if (!allowFixed && !IsValid(topLeft)) return {-1, -1};
  CCellID cell;
  const int fixedWidth = GetFixedColumnWidth();
  if (p.x < 0) cell.col = -1;
  else if (allowFixed && p.x < fixedWidth) cell.col = Walk(colWidths_, 0, fixedCols_, 0, p.x);
  else if (allowFixed || p.x >= fixedWidth) {
    int col = Walk(colWidths_, topLeft.col, cols_, fixedWidth, p.x);
    cell.col = col >= cols_ ? -1 : col;
  } else cell.col = -1;

  const int fixedHeight = GetFixedRowHeight();
  if (p.y < 0) cell.row = -1;
  else if (allowFixed && p.y < fixedHeight) cell.row = Walk(rowHeights_, 0, fixedRows_, 0, p.y);
  else if (allowFixed || p.y >= fixedHeight) {
    int row = Walk(rowHeights_, topLeft.row, rows_, fixedHeight, p.y);
    cell.row = row >= rows_ ? -1 : row;
  } else cell.row = -1;
  return GetMergedCellOwner(cell.row, cell.col);
}

// A cell counts as visible once its left and top edges lie inside the client area, even if the
// rest is cut off. With client.right 200, a fixed width of 40 and columns of 80, the starts are
// 40, 120 and 200, so the third is not visible. A negative row or column leaves that axis
// unchecked, and hidden cells are not ruled out.
bool CGridCtrl::IsCellVisible(int row, int col) {
  if (!window_) return false;
  const CCellID topLeft = GetTopLeftNonFixedCell();
  if (row >= fixedRows_ && row < topLeft.row) return false;
  if (col >= fixedCols_ && col < topLeft.col) return false;
  const Rect client = ClientRect();
  if (col >= 0) {
    int x = col < fixedCols_ ? 0 : GetFixedColumnWidth();
    for (int i = col < fixedCols_ ? 0 : topLeft.col; i <= col && i < cols_; ++i) {
      if (x >= client.right) return false;
      x += colWidths_[i];
    }
  }
  if (row >= 0) {
    int y = row < fixedRows_ ? 0 : GetFixedRowHeight();
    for (int i = row < fixedRows_ ? 0 : topLeft.row; i <= row && i < rows_; ++i) {
      if (y >= client.bottom) return false;
      y += rowHeights_[i];
    }
  }
  return true;
}

bool CGridCtrl::InvalidateCellRect(int row, int col) {
  if (!window_ || !allowDraw_ || !IsValid(row, col) || !IsCellVisible(row, col)) return false;
  Rect rect;
  if (!GetCellRect(row, col, &rect)) return false;
  Rect grown{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
  window_->Invalidate(&grown, true);
  return true;
}

// Only the fixed columns offer row resizing. A point near the top of a cell counts as well, since
// that edge is the bottom of the row above; row 0 has none above it. The merged height keeps
// boundaries inside a merged range from matching. Where no cell is hit, the origin lookup fails
// and the answer is false.
bool CGridCtrl::MouseOverRowResizeArea(Point p) {
  if (p.x >= GetFixedColumnWidth()) return false;
  CCellID cell = GetCellFromPt(p, true);
  Point origin;
  if (!GetCellOrigin(cell.row, cell.col, &origin)) return false;
  const int endY = origin.y + GetMergedHeight(cell.row, cell.col);
  return (p.y - origin.y < kResizeCaptureRange && cell.row != 0) || endY - p.y < kResizeCaptureRange;
}

bool CGridCtrl::MouseOverColumnResizeArea(Point p) {
  if (p.y >= GetFixedRowHeight()) return false;
  CCellID cell = GetCellFromPt(p, true);
  Point origin;
  if (!GetCellOrigin(cell.row, cell.col, &origin)) return false;
  // The merged width plays the part here that the merged height plays for rows.
  const int endX = origin.x + GetMergedWidth(cell.row, cell.col);
  return (p.x - origin.x < kResizeCaptureRange && cell.col != 0) || endX - p.x < kResizeCaptureRange;
}

void CGridCtrl::EnableScrollBars(int bar, bool enable) {
  for (int which : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && bar != which) continue;
    const int bit = which == SB_HORZ ? 1 : 2;
    // shownBars_ holds bit 1 for the horizontal and bit 2 for the vertical bar. The early continue
    // matters because the XOR below would otherwise flip a bar that is already in the wanted
    // state.
    if (bool(shownBars_ & bit) == enable) continue;
    shownBars_ ^= bit;
    if (window_) window_->ShowScrollBar(which, enable);
  }
}

void CGridCtrl::ResetScrollBars() {
  // Dropped before the early returns, so changed sizes take effect even while drawing is off.
  InvalidateTopLeft();
  if (!allowDraw_ || !window_) return;
  Rect rect = ClientRect();
  if (rect.IsEmpty()) return;
  const int bar = window_->ScrollBarSize();
  // The client area excludes bars that are showing. Adding them back measures the room without
  // bars, so the decision below doesn't depend on the current state.
  if (shownBars_ & 2) rect.right += bar;
  if (shownBars_ & 1) rect.bottom += bar;
  const int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();
  if (fixedWidth >= rect.right || fixedHeight >= rect.bottom) {
    EnableScrollBars(SB_BOTH, false);
    hScrollMax_ = vScrollMax_ = 0;
    scrollPos_[0] = scrollPos_[1] = 0;
    return;
  }
  const int scrollHeight = GetVirtualHeight() - fixedHeight;
  const int scrollWidth = GetVirtualWidth() - fixedWidth;
  int availableWidth = rect.right - fixedWidth;
  // One bar can make the other necessary. With room for 200 by 100, a bar of 16 and content of 190
  // by 150, the vertical bar cuts the width to 184, which is below 190, so the height drops to 84
  // and both bars appear.
  if (rect.bottom - fixedHeight < scrollHeight) availableWidth -= bar;
  int availableHeight = rect.bottom - fixedHeight;
  if (availableWidth < scrollWidth) availableHeight -= bar;

  if (availableHeight >= scrollHeight) {
    EnableScrollBars(SB_VERT, false);
    vScrollMax_ = 0;
  } else {
    EnableScrollBars(SB_VERT, true);
    vScrollMax_ = scrollHeight - 1;
  }
  if (availableWidth >= scrollWidth) {
    EnableScrollBars(SB_HORZ, false);
    hScrollMax_ = 0;
  } else {
    EnableScrollBars(SB_HORZ, true);
    hScrollMax_ = scrollWidth - 1;
  }
  scrollPage_[SB_HORZ] = hScrollMax_ > 0 ? availableWidth : 0;
  scrollPage_[SB_VERT] = vScrollMax_ > 0 ? availableHeight : 0;
  window_->SetScrollRange(SB_HORZ, hScrollMax_, scrollPage_[SB_HORZ]);
  window_->SetScrollRange(SB_VERT, vScrollMax_, scrollPage_[SB_VERT]);
  // The scroll bar keeps its position inside the new range.
  SetScrollPos(SB_HORZ, scrollPos_[SB_HORZ]);
  SetScrollPos(SB_VERT, scrollPos_[SB_VERT]);
}

bool CGridCtrl::SetScrollPos(int bar, int pos) {
  InvalidateTopLeft();
  const int max = GetScrollMax(bar);
  // The last position is the one that puts the end of the content at the end of the page: a
  // maximum of 499 with a page of 200 gives 300. Larger requests are cut to it, so callers may
  // pass the maximum itself. bar is used as an index and must be SB_HORZ or SB_VERT.
  const int last = std::max(0, max - std::max(scrollPage_[bar] - 1, 0));
  scrollPos_[bar] = std::clamp(pos, 0, last);
  return true;
}

void CGridCtrl::InvalidateScrollArea(bool horizontal) {
  if (!window_) return;
  Rect rect = ClientRect();
  // A horizontal scroll also moves the fixed rows' cells, so only the fixed columns are left out;
  // a vertical one leaves out the fixed rows.
  if (horizontal) rect.left = GetFixedColumnWidth();
  else rect.top = GetFixedRowHeight();
  window_->Invalidate(&rect, true);
}

void CGridCtrl::OnHScroll(int code, int track) {
  // Editing ends before the cells move, while pos and topLeft below keep the state from before the
  // scroll for later comparison.
  EndEditing();
  const int pos = scrollPos_[SB_HORZ];
  const CCellID topLeft = GetTopLeftNonFixedCell();
  const Rect client = ClientRect();
  switch (code) {
    case SB_LINEUP:
      if (pos > 0 && topLeft.col > fixedCols_) {
        int col = topLeft.col - 1;
        while (col > fixedCols_ && colWidths_[col] <= 0) --col;
        // Steps back by the width of the nearest shown column, so hidden ones don't cost a scroll
        // step.
        SetScrollPos(SB_HORZ, std::max(0, pos - colWidths_[col]));
        InvalidateScrollArea(true);
      }
      break;
    case SB_LINEDOWN:
      if (pos < hScrollMax_) {
        int col = topLeft.col;
        while (col < cols_ - 1 && colWidths_[col] <= 0) ++col;
        SetScrollPos(SB_HORZ, pos + colWidths_[col]);
        // hScrollMax_ lies beyond the last reachable position, so the test above can pass at the
        // very end. Comparing positions avoids a needless repaint there.
        if (scrollPos_[SB_HORZ] != pos) InvalidateScrollArea(true);
      }
      break;
    case SB_PAGEUP:
      if (pos > 0) {
        SetScrollPos(SB_HORZ, std::max(0, pos - (client.right - GetFixedColumnWidth())));
        InvalidateScrollArea(true);
      }
      break;
    case SB_PAGEDOWN:
      if (pos < hScrollMax_) {
        SetScrollPos(SB_HORZ, std::min(hScrollMax_, pos + (client.right - GetFixedColumnWidth())));
        InvalidateScrollArea(true);
      }
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      SetScrollPos(SB_HORZ, track);
      // Columns are always drawn from a column boundary, so a drag repaints only when the first
      // column changes. With widths of 50, offsets 51 to 100 all show the same one. The forced
      // lookup recomputes it from the new position.
      if (!(GetTopLeftNonFixedCell(true) == topLeft)) InvalidateScrollArea(true);
      break;
    case SB_TOP:
      if (pos > 0) {
        SetScrollPos(SB_HORZ, 0);
        Refresh();
      }
      break;
    case SB_BOTTOM:
      if (pos < hScrollMax_) {
        SetScrollPos(SB_HORZ, hScrollMax_);
        Refresh();
      }
      break;
    default:
      break;
  }
}

// Mirrors OnHScroll for rows, with the same limits and repaint conditions.
void CGridCtrl::OnVScroll(int code, int track) {
  EndEditing();
  const int pos = scrollPos_[SB_VERT];
  const CCellID topLeft = GetTopLeftNonFixedCell();
  const Rect client = ClientRect();
  switch (code) {
    case SB_LINEUP:
      if (pos > 0 && topLeft.row > fixedRows_) {
        int row = topLeft.row - 1;
        while (row > fixedRows_ && rowHeights_[row] <= 0) --row;
        SetScrollPos(SB_VERT, std::max(0, pos - rowHeights_[row]));
        InvalidateScrollArea(false);
      }
      break;
    case SB_LINEDOWN:
      if (pos < vScrollMax_) {
        int row = topLeft.row;
        while (row < rows_ - 1 && rowHeights_[row] <= 0) ++row;
        SetScrollPos(SB_VERT, pos + rowHeights_[row]);
        if (scrollPos_[SB_VERT] != pos) InvalidateScrollArea(false);
      }
      break;
    case SB_PAGEUP:
      if (pos > 0) {
        SetScrollPos(SB_VERT, std::max(0, pos - (client.bottom - GetFixedRowHeight())));
        InvalidateScrollArea(false);
      }
      break;
    case SB_PAGEDOWN:
      if (pos < vScrollMax_) {
        SetScrollPos(SB_VERT, std::min(vScrollMax_, pos + (client.bottom - GetFixedRowHeight())));
        InvalidateScrollArea(false);
      }
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      SetScrollPos(SB_VERT, track);
      if (!(GetTopLeftNonFixedCell(true) == topLeft)) InvalidateScrollArea(false);
      break;
    case SB_TOP:
      if (pos > 0) {
        SetScrollPos(SB_VERT, 0);
        Refresh();
      }
      break;
    case SB_BOTTOM:
      if (pos < vScrollMax_) {
        SetScrollPos(SB_VERT, vScrollMax_);
        Refresh();
      }
      break;
    default:
      break;
  }
}

void CGridCtrl::EnsureVisible(int row, int col) {
  if (!allowDraw_) return;
  // The range is read once, before scrolling, and the loops then send one line scroll for each
  // shown column or row between it and the target. If columns up to 4 are visible and 6 is wanted,
  // that makes two steps right.
  const CCellRange range = GetVisibleNonFixedCellRange();
  for (int c = range.maxCol + 1; c <= col; ++c)
    if (GetColumnWidth(c) > 0) OnHScroll(SB_LINEDOWN);
  for (int c = range.minCol - 1; c >= col; --c)
    if (GetColumnWidth(c) > 0) OnHScroll(SB_LINEUP);
  for (int r = range.maxRow + 1; r <= row; ++r)
    if (GetRowHeight(r) > 0) OnVScroll(SB_LINEDOWN);
  // Line scrolling skips hidden rows, so a hidden row must not count here either.
  for (int r = range.minRow - 1; r >= row; --r)
    if (GetRowHeight(r) > 0) OnVScroll(SB_LINEUP);

  const Rect client = ClientRect();
  Rect rect;
  if (!GetCellRect(row, col, &rect)) return;
  // A hidden column or row gives no reason to scroll, here as above.
  while (GetColumnWidth(col) > 0 && rect.right > client.right && rect.left > GetFixedColumnWidth()) {
    const int before = scrollPos_[SB_HORZ];
    OnHScroll(SB_LINEDOWN);
    // At the end of the scroll range the position stops changing, and without this test the loop
    // would not end.
    if (scrollPos_[SB_HORZ] == before || !GetCellRect(row, col, &rect)) break;
  }
  while (GetRowHeight(row) > 0 && rect.bottom > client.bottom && rect.top > GetFixedRowHeight()) {
    const int before = scrollPos_[SB_VERT];
    OnVScroll(SB_LINEDOWN);
    if (scrollPos_[SB_VERT] == before || !GetCellRect(row, col, &rect)) break;
  }
}

}  // namespace grid
