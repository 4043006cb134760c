// Painting: the background by areas, the grid lines on each scrolling cell's
// last pixel column and row, then the visible cells in four blocks (scrolling
// cells first, the fixed corner last).
#include <algorithm>

#include "grid/GridCtrl.h"

namespace grid {

using platform::BrushSpec;
using platform::DeviceContext;
using platform::PenSpec;
using platform::PenStyle;
using platform::Rect;

// Paints the part of the grid inside the clip box and redraws single cells on demand. A paint pass
// takes the first scrolling cell and the visible range from the geometry code, and background,
// grid lines and cells all work from them, so they agree on where a row or column lies. Later
// steps draw over earlier ones, so their order is part of the result. In virtual mode the parent
// hears the visible range before drawing fetches a cell. A single-cell redraw skips this pass and
// puts back its own grid lines.
void CGridCtrl::OnDraw(DeviceContext* dc) {
  if (!allowDraw_ || !dc) return;
  const Rect clip = dc->GetClipBox();
  FillBackground(dc);
  const int fixedHeight = GetFixedRowHeight(), fixedWidth = GetFixedColumnWidth();
  const CCellID topLeft = GetTopLeftNonFixedCell();
  Rect covered;
  const CCellRange visible = GetVisibleNonFixedCellRange(&covered);
  if (virtualMode_) SendCacheHintToParent(visible);

  const PenSpec oldPen = dc->SelectPen({PenStyle::Solid, 0, gridLineColor_});
  if (gridLines_ == GVL_VERT || gridLines_ == GVL_BOTH) {
    int x = fixedWidth;
    for (int col = topLeft.col; col <= visible.maxCol; ++col) {
      if (colWidths_[col] <= 0) continue;
      x += colWidths_[col];
      // x is already one past the column, so x - 1 is its last pixel: with a fixed width of 40 and
      // a column of 60 the line lies at 99, where the cell's inclusive rectangle ends too.
      dc->MoveTo({x - 1, fixedHeight});
      dc->LineTo({x - 1, covered.bottom});
    }
  }
  if (gridLines_ == GVL_HORZ || gridLines_ == GVL_BOTH) {
    int y = fixedHeight;
    for (int row = topLeft.row; row <= visible.maxRow; ++row) {
      if (rowHeights_[row] <= 0) continue;
      y += rowHeights_[row];
      dc->MoveTo({fixedWidth, y - 1});
      dc->LineTo({covered.right, y - 1});
    }
  }
  dc->SelectPen(platform::NullPen());

  // A merged range that starts in a scrolled-off row or column has a rectangle reaching back into
  // the fixed area. Drawing the fixed blocks after the scrolling one lets their cells paint over
  // that overlap.
  DrawBlock(dc, clip, topLeft.row, visible.maxRow, topLeft.col, visible.maxCol, fixedHeight, fixedWidth);
  DrawBlock(dc, clip, topLeft.row, visible.maxRow, 0, fixedCols_ - 1, fixedHeight, 0);
  DrawBlock(dc, clip, 0, fixedRows_ - 1, topLeft.col, visible.maxCol, 0, fixedWidth);
  DrawBlock(dc, clip, 0, fixedRows_ - 1, 0, fixedCols_ - 1, 0, 0);

  if (virtualMode_) SendCacheHintToParent({-1, -1, -1, -1});
  dc->SelectPen(oldPen);
}

// top and left are the pixels where firstRow and firstCol start; a block whose last index is below
// its first draws nothing. Positions come from adding up sizes, so rows and columns before the
// clip are still walked, only not drawn.
void CGridCtrl::DrawBlock(DeviceContext* dc, const Rect& clip, int firstRow, int lastRow, int firstCol,
                          int lastCol, int top, int left) {
  // Cell rectangles here are inclusive; the clip box is not, so a row whose top
  // is at the clip's bottom edge still counts as touching it (its neighbour's
  // grid line may lie inside).
  int bottom = top - 1;
  for (int row = firstRow; row <= lastRow; ++row) {
    if (rowHeights_[row] <= 0) continue;
    // bottom holds the last pixel of the previous shown row. With top 20 and heights 18, 0, 18 the
    // rows cover 20 to 37, nothing, and 38 to 55.
    const int rowTop = bottom + 1;
    bottom = rowTop + rowHeights_[row] - 1;
    if (rowTop > clip.bottom) break;
    if (bottom < clip.top) continue;
    int right = left - 1;
    for (int col = firstCol; col <= lastCol; ++col) {
      if (colWidths_[col] <= 0) continue;
      const int colLeft = right + 1;
      right = colLeft + colWidths_[col] - 1;
      if (colLeft > clip.right) break;
      if (right < clip.left) continue;
      CGridCellBase* cell = GetCell(row, col);
      if (!cell) continue;
      // A merged range is drawn over its rectangle as a cell over its own
      // (its last pixel row and column are the grid lines), so the grid lines
      // drawn across the range beforehand leave no stubs inside it.
      if (!virtualMode_ && cell->HasMergeRange()) {
        CCellRange range = cell->GetMergeRange();
        Rect rect;
        if (!GetCellRangeRect(&range, &rect)) continue;
        cell->SetCoords(row, col);
        cell->Draw(dc, row, col, rect, true);
      } else if (!virtualMode_ && cell->IsMergedInto()) {
        // The owner may be scrolled out of the visible range, so a covered cell draws it too, with
        // the owner's coordinates and the full range rectangle. A fully visible 2 by 2 range is
        // therefore drawn four times.
        const CCellID owner = cell->GetMergeOwner();
        CGridCellBase* ownerCell = GetCell(owner.row, owner.col);
        if (!ownerCell) continue;
        CCellRange range = ownerCell->GetMergeRange();
        Rect rect;
        if (!GetCellRangeRect(&range, &rect)) continue;
        ownerCell->SetCoords(owner.row, owner.col);
        ownerCell->Draw(dc, owner.row, owner.col, rect, true);
      } else {
        cell->SetCoords(row, col);
        cell->Draw(dc, row, col, {colLeft, rowTop, right, bottom}, false);
      }
    }
  }
}

void CGridCtrl::FillBackground(DeviceContext* dc) {
  const Color corner = cellFixedRowColDef_.GetBackColor(), fixedRow = cellFixedRowDef_.GetBackColor(),
              fixedCol = cellFixedColDef_.GetBackColor(), normal = cellDefault_.GetBackColor();
  const Rect clip = dc->GetClipBox();
  Rect covered;
  GetVisibleNonFixedCellRange(&covered);
  const int R = covered.right, B = covered.bottom;
  const int H = GetFixedRowHeight(), W = GetFixedColumnWidth();
  if (clip.left < W && clip.top < H) dc->FillSolidRect({clip.left, clip.top, W, H}, corner);
  if (clip.left < W && clip.top < B) dc->FillSolidRect({clip.left, clip.top, W, B}, fixedCol);
  if (clip.top < H && clip.right > W && clip.left < R) dc->FillSolidRect({W - 1, clip.top, R, H}, fixedRow);
  Rect cells = clip.Intersect(covered);
  if (!cells.IsEmpty()) {
    // covered starts at 0,0 and includes the fixed area, which is cut off here. A clip lying
    // wholly in the fixed area becomes empty by this, hence the second test.
    cells.left = std::max(cells.left, W);
    cells.top = std::max(cells.top, H);
    if (!cells.IsEmpty()) dc->FillSolidRect(cells, normal);
  }
  // The strip right of the last column takes the full clip height and the one below the last row
  // stops at R, so the two don't overlap.
  if (R < clip.right) dc->FillSolidRect({R, clip.top, clip.right, clip.bottom}, bkColor_);
  if (B < clip.bottom && clip.left < R) dc->FillSolidRect({clip.left, B, R, clip.bottom}, bkColor_);
}

bool CGridCtrl::RedrawCell(int row, int col, DeviceContext* dc) {
  if (!allowDraw_ || !IsCellVisible(row, col)) return false;
  Rect rect;
  if (!GetCellRect(row, col, &rect)) return false;
  bool taken = false;
  if (!dc) {
    dc = window_->GetDC();
    if (!dc) {
      // The cell rectangle includes its last pixels while an invalidated area ends before its
      // edge, so both far edges grow by one. window_ is set here, because IsCellVisible fails
      // without a window.
      Rect grown{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
      window_->Invalidate(&grown, true);
      return true;
    }
    taken = true;
  }
  CGridCellBase* cell = GetCell(row, col);
  bool result = false;
  if (cell) {
    if (row < fixedRows_ || col < fixedCols_) {
      result = cell->Draw(dc, row, col, rect, true);
    } else {
      result = cell->Draw(dc, row, col, rect, true);
      // The rectangle just drawn contains the grid line pixels, so the lines go on after the cell,
      // along its last row and column.
      const PenSpec old = dc->SelectPen({PenStyle::Solid, 0, gridLineColor_});
      if (gridLines_ == GVL_HORZ || gridLines_ == GVL_BOTH) {
        dc->MoveTo({rect.left, rect.bottom});
        dc->LineTo({rect.right + 1, rect.bottom});
      }
      if (gridLines_ == GVL_VERT || gridLines_ == GVL_BOTH) {
        dc->MoveTo({rect.right, rect.top});
        dc->LineTo({rect.right, rect.bottom + 1});
      }
      dc->SelectPen(old);
    }
  }
  // Only a context obtained here is released; one passed in stays with the caller.
  if (taken) window_->ReleaseDC(dc);
  return result;
}

}  // namespace grid
