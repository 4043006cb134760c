// The mouse side of the grid: one state machine over the mouse mode that
// selects, sizes rows and columns, starts edits and drags, and tells the owner
// what happened (-100 selection changing, -101 changed, -2 click, -3 double
// click, -5 right click).
//
// The window cannot confine the cursor while a row or column is sized, so the
// tracking line and the resulting size are clamped to the range the cursor
// would have been confined to.
#include <algorithm>
#include <cstdlib>

#include "grid/GridCtrl.h"

namespace grid {

using platform::Point;
using platform::Rect;

namespace {
bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
}  // namespace

bool CGridCtrl::PointOnText(CCellID id, Point point) {
  CGridCellBase* cell = GetCell(id.row, id.col);
  Rect rect;
  return cell && GetCellRect(id, &rect) && cell->GetTextRect(&rect) && Inside(rect, point);
}

// Columns are tested before rows, so a point in both areas counts as a column divider. Mode and
// cursor change only on entry to a divider. A false result leaves the mode alone; OnMouseMove is
// what drops a stale divider mode.
bool CGridCtrl::HoverDividers(Point point) {
  if (allowColumnResize_ && MouseOverColumnResizeArea(point)) {
    if (mouseMode_ != MouseOverColumnDivider) {
      if (window_) window_->SetCursor(IGridWindow::Cursor::SizeWE);
      mouseMode_ = MouseOverColumnDivider;
    }
    return true;
  }
  if (allowRowResize_ && MouseOverRowResizeArea(point)) {
    if (mouseMode_ != MouseOverRowDivider) {
      if (window_) window_->SetCursor(IGridWindow::Cursor::SizeNS);
      mouseMode_ = MouseOverRowDivider;
    }
    return true;
  }
  return false;
}

void CGridCtrl::OnLButtonDown(unsigned flags, Point point) {
  if (window_) window_->SetFocusToGrid();
  lastLeftClickPoint_ = point;
  lMouseButtonDown_ = true;
  leftClickDownCell_ = GetCellFromPt(point, true);
  if (!IsValid(leftClickDownCell_)) return;
  const CCellID cell = leftClickDownCell_;
  if (!(flags & MK_SHIFT)) selectionStart_ = cell;
  else if (!IsValid(selectionStart_)) selectionStart_ = focusCell_;
  EndEditing();
  if (CGridCellBase* c = GetCell(cell.row, cell.col)) c->OnClickDown(GetPointInCell(cell.row, cell.col, point));
  const bool onText = PointOnText(cell, point);
  const bool ctrl = flags & MK_CONTROL;

  // A press on the text of the cell that already has the focus arms editing. The edit itself opens
  // in OnLButtonUp; no capture or timer is started on this path.
  if (cell == focusCell_ && !ctrl && onText && IsCellEditable(cell)) {
    mouseMode_ = MousePrepareEdit;
    return;
  }
  // Pressing an unselected cell moves the focus, but not on a divider, where the press means
  // sizing. A heading cell clears the focus instead of taking it.
  if (!IsCellSelected(cell)) {
    if (mouseMode_ != MouseOverColumnDivider && mouseMode_ != MouseOverRowDivider) {
      if (cell.row < fixedRows_ || cell.col < fixedCols_) SetFocusCell(-1, -1);
      else SetFocusCell(cell.row, cell.col);
    }
  } else if (ctrl) {
    SetFocusCellID(cell);
    if (listMode_) SelectRows(cell, true, false);
    else SelectCells(cell, true, false);
    return;
  } else if (dragAndDrop_) {
    // The selection is kept for now, as it is what would be dragged. If no drag follows,
    // OnLButtonUp resets it.
    mouseMode_ = MousePrepareDrag;
  }

  if (window_) window_->SetCapture(true);
  if (mouseMode_ == MouseNone) HoverDividers(point);

  switch (mouseMode_) {
    case MouseOverColumnDivider:
      mouseMode_ = MouseSizingColumn;
      StartSizing(true, point);
      break;
    case MouseOverRowDivider:
      mouseMode_ = MouseSizingRow;
      StartSizing(false, point);
      break;
    case MousePrepareDrag:
      break;
    default: {
      SendMessageToParent(cell.row, cell.col, GVN_SELCHANGING);
      previousSelected_.clear();
      if (ctrl) previousSelected_ = selected_;  // the new selection adds to the old
      CCellID id = cell;
      if (cell.row < fixedRows_) {
        OnFixedRowClick(id);
      } else if (cell.col < fixedCols_) {
        OnFixedColumnClick(id);
      } else {
        mouseMode_ = listMode_ ? MouseSelectRows : MouseSelectCells;
        OnSelecting(cell);
        timerId_ = kAutoScrollTimer;
        if (window_) window_->StartTimer(kAutoScrollTimer, 25);
      }
      break;
    }
  }
  lastMousePoint_ = point;
}

// Picks the column or row to size, leaves its index in leftClickDownCell_ for FinishSizing, and
// sets the limits ClampTrack uses. The lambdas hide the axis, so both directions share one path.
void CGridCtrl::StartSizing(bool column, Point point) {
  const int count = column ? cols_ : rows_;
  auto size = [&](int i) { return column ? GetColumnWidth(i) : GetRowHeight(i); };
  auto coord = [&](Point p) { return column ? p.x : p.y; };
  auto originOf = [&](int i, Point* o) { return column ? GetCellOrigin(0, i, o) : GetCellOrigin(i, 0, o); };
  int index = column ? leftClickDownCell_.col : leftClickDownCell_.row;

  Rect covered;
  GetVisibleNonFixedCellRange(&covered);
  const int edge = column ? covered.right : covered.bottom;
  // A last column or row thinner than the grab range is hard to hit, so a press near the end of
  // the visible cells picks it directly.
  if (size(count - 1) < kResizeCaptureRange && std::abs(coord(point) - edge) < kResizeCaptureRange)
    index = count - 1;
  Point origin;
  if (!originOf(index, &origin)) return;
  // Unless hidden ones may be pulled open, the index steps back over zero sizes. Example: a press
  // just right of column 5's leading edge, with column 4 hidden and 3 shown. The offset is 1 and
  // size(4) is 0, so index becomes 4; size(3) passes; the decrement further down then gives 3.
  if (!(column ? hiddenColUnhide_ : hiddenRowUnhide_)) {
    const bool atRight = coord(point) - coord(origin) >= kResizeCaptureRange;
    if (!(atRight && index == count - 1)) {
      const int offset = atRight ? 0 : 1;
      while (true) {
        if (index - offset < 0) return;
        if (size(index - offset) > 0) break;
        --index;
      }
    }
  }
  lastMousePoint_ = point;
  InvertTrackingLine(column, point);
  // Near the leading edge the divider belongs to the previous column or row, so that one is sized
  // and the origin is fetched again. A last one thinner than the grab range is exempt and gets
  // sized itself.
  if (coord(point) - coord(origin) < kResizeCaptureRange &&
      (index != count - 1 || size(count - 1) >= kResizeCaptureRange)) {
    --index;
    if (!originOf(index, &origin)) return;
  }
  if (column) leftClickDownCell_.col = index;
  else leftClickDownCell_.row = index;
  const Rect client = ClientRect();
  // From the cell's leading edge, so that a drag onto it can hide the column
  // or row when hiding is allowed.
  trackMin_ = coord(origin);
  // With a leading edge at 120, a client width of 600 and 50 of fixed columns, the line can run
  // from 120 to 670.
  trackMax_ = trackMin_ + (column ? client.Width() - GetFixedColumnWidth() : client.Height() - GetFixedRowHeight());
}

Point CGridCtrl::ClampTrack(bool column, Point p) const {
  // std::clamp needs its lower bound not above the upper one; the max covers a client area smaller
  // than the fixed cells.
  if (column) p.x = std::clamp(p.x, trackMin_, std::max(trackMin_, trackMax_));
  else p.y = std::clamp(p.y, trackMin_, std::max(trackMin_, trackMax_));
  return p;
}

// Inverting the same strip twice restores it, so one call draws the line and a second at the same
// point removes it. Calls have to pair up on equal points.
void CGridCtrl::InvertTrackingLine(bool column, Point p) {
  if (!window_) return;
  const Rect client = ClientRect();
  window_->InvertRect(column ? Rect{p.x, client.top, p.x + 2, client.bottom}
                             : Rect{client.left, p.y, client.right, p.y + 2});
}

void CGridCtrl::OnMouseMove(unsigned flags, Point point) {
  if (!lMouseButtonDown_ || mouseMode_ == MouseNone) {
    // A divider mode or a finished drag ends here once the pointer is off the dividers.
    if (!HoverDividers(point) && mouseMode_ != MouseNone) {
      if (window_) window_->SetCursor(IGridWindow::Cursor::Arrow);
      mouseMode_ = MouseNone;
    }
    if (mouseMode_ == MouseNone && !(virtualMode_ && !titleTips_)) {
      const CCellID id = GetCellFromPt(point, true);
      CGridCellBase* cell = GetCell(id.row, id.col);
      if (cell) cell->OnMouseOver();
      if (titleTips_ && cell && !rMouseButtonDown_ && !cell->GetTipText().empty() && !cell->IsEditing()) {
        Rect rect;
        if (GetCellRect(id, &rect)) {
          Rect text = rect;
          if (cell->GetTipTextRect(&text) && window_)
            window_->ShowTitleTip(text, cell->GetTipText(), rect, cell->GetFont(), CLR_DEFAULT, CLR_DEFAULT);
        }
      }
    }
    lastMousePoint_ = point;
    return;
  }
  // lastMousePoint_ stays as it was, so during sizing it still names the place where the line was
  // last drawn.
  if (!Inside(ClientRect(), point) && mouseMode_ != MouseDragging) return;
  if (!IsValid(leftClickDownCell_)) {
    lastMousePoint_ = point;
    return;
  }
  switch (mouseMode_) {
    case MouseSelectColumns:
    case MouseSelectRows:
    case MouseSelectCells: {
      const CCellID id = GetCellFromPt(point, true);
      if (!IsValid(id)) return;
      if (id == focusCell_) break;
      OnSelecting(id);
      if ((id.row >= fixedRows_ && id.col >= fixedCols_) || mouseMode_ == MouseSelectColumns ||
          mouseMode_ == MouseSelectRows)
        SetFocusCellID(id);
      break;
    }
    case MouseSizingRow:
    case MouseSizingColumn: {
      const bool column = mouseMode_ == MouseSizingColumn;
      // Erase at the old point, then draw at the new one. Both go through the same clamp, or the
      // first call would miss the line on screen.
      InvertTrackingLine(column, ClampTrack(column, lastMousePoint_));
      InvertTrackingLine(column, ClampTrack(column, point));
      break;
    }
    case MousePrepareEdit:
    case MousePrepareDrag:
      // A move before release turns a prepared edit into a drag. If StartDrag declines, the mode
      // stays MousePrepareDrag and the release is handled as a click, with no edit.
      mouseMode_ = MousePrepareDrag;
      StartDrag();
      break;
    default:
      break;
  }
  lastMousePoint_ = point;
}

void CGridCtrl::FinishSizing(bool column, Point point) {
  InvertTrackingLine(column, ClampTrack(column, lastMousePoint_));
  if (point == lastLeftClickPoint_ || point == Point{0, 0}) return;
  point = ClampTrack(column, point);
  const CCellID owner = GetMergedCellOwner(leftClickDownCell_.row, leftClickDownCell_.col);
  leftClickDownCell_ = owner;
  Point origin;
  if (!GetCellOrigin(owner.row, owner.col, &origin)) return;
  if (column) {
    // Width 0 hides the column, so it is allowed only with allowColHide_; otherwise the floor is
    // 1.
    int width = std::max(point.x - origin.x, allowColHide_ ? 0 : 1);
    // The dragged edge is that of the whole merged range, so the other columns' share is taken
    // off. Owner 60 of a merged 100, dragged to 130: 130 - 40 = 90. Dragged to 30 it gives -10,
    // which SetColumnWidth rejects.
    width -= GetMergedWidth(owner.row, owner.col) - GetColumnWidth(owner.col);
    SetColumnWidth(owner.col, width);
  } else {
    int height = std::max(point.y - origin.y, allowRowHide_ ? 0 : 1);
    height -= GetMergedHeight(owner.row, owner.col) - GetRowHeight(owner.row);
    SetRowHeight(owner.row, height);
  }
  ResetScrollBars();
  Refresh();
}

void CGridCtrl::OnLButtonUp(unsigned flags, Point point) {
  lMouseButtonDown_ = false;
  if (window_ && window_->HasCapture()) {
    window_->SetCapture(false);
    if (timerId_) window_->KillTimer(timerId_);
    timerId_ = 0;
  }
  const Point inFocus = GetPointInCell(focusCell_.row, focusCell_.col, point);
  CGridCellBase* focus = GetCell(focusCell_.row, focusCell_.col);
  switch (mouseMode_) {
    case MousePrepareEdit:
      OnEditCell(focusCell_.row, focusCell_.col, inFocus, VK_LBUTTON);
      break;
    case MousePrepareDrag:
      // A press on a selected cell with no drag after all: it counts as a click and the kept
      // selection is dropped.
      if (focus) focus->OnClick(inFocus);
      SendMessageToParent(leftClickDownCell_.row, leftClickDownCell_.col, NM_CLICK);
      SendMessageToParent(leftClickDownCell_.row, leftClickDownCell_.col, GVN_SELCHANGING);
      ResetSelectedRange();
      SendMessageToParent(focusCell_.row, focusCell_.col, GVN_SELCHANGED);
      break;
    case MouseSizingColumn:
    case MouseSizingRow:
      FinishSizing(mouseMode_ == MouseSizingColumn, point);
      break;
    default:
      SendMessageToParent(focusCell_.row, focusCell_.col, GVN_SELCHANGED);
      if (focus) focus->OnClick(inFocus);
      SendMessageToParent(leftClickDownCell_.row, leftClickDownCell_.col, NM_CLICK);
      break;
  }
  mouseMode_ = MouseNone;
  if (window_) window_->SetCursor(IGridWindow::Cursor::Arrow);
  if (IsValid(leftClickDownCell_) && window_) window_->PostCommand();
}

void CGridCtrl::OnLButtonDblClk(unsigned flags, Point point) {
  const CCellID cell = GetCellFromPt(point, true);
  if (!IsValid(cell)) return;
  if (mouseMode_ == MouseOverColumnDivider || mouseMode_ == MouseOverRowDivider) {
    const bool column = mouseMode_ == MouseOverColumnDivider;
    Point origin;
    if (!(column ? GetCellOrigin(0, cell.col, &origin) : GetCellOrigin(cell.row, 0, &origin))) return;
    int index = column ? cell.col : cell.row;
    // The point is just past the divider, so the column or row before it is the one to fit; hidden
    // ones are then skipped.
    if ((column ? point.x - origin.x : point.y - origin.y) < kResizeCaptureRange) --index;
    while (index >= 0 && (column ? GetColumnWidth(index) : GetRowHeight(index)) <= 0) --index;
    if (index < 0) return;
    if (column) AutoSizeColumn(index, autoSizeStyle_, true);
    else AutoSizeRow(index, true);
    Refresh();
    return;
  }
  if (mouseMode_ != MouseNone) return;
  const bool onText = PointOnText(cell, point);
  const bool scrolling = cell.row >= fixedRows_ && cell.col >= fixedCols_;
  const Point inCell = GetPointInCell(cell.row, cell.col, point);
  if ((scrolling && IsValid(leftClickDownCell_) && onText) || (listMode_ && scrolling && onText))
    OnEditCell(cell.row, cell.col, inCell, VK_LBUTTON);
  if (CGridCellBase* c = GetCell(cell.row, cell.col)) c->OnDblClick(inCell);
  SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
}

void CGridCtrl::OnRButtonUp(unsigned flags, Point point) {
  rMouseButtonDown_ = false;
  const CCellID cell = GetCellFromPt(point, true);
  EndEditing();
  if (!IsValid(cell)) {
    SendMessageToParent(-1, -1, NM_RCLICK);
    return;
  }
  SetFocusCell(-1, -1);
  // A click on a heading focuses the nearest scrolling cell: with one fixed row and one fixed
  // column, (0, 3) focuses (1, 3). The message below still reports (0, 3).
  SetFocusCell(std::max(cell.row, fixedRows_), std::max(cell.col, fixedCols_));
  if (CGridCellBase* c = GetCell(cell.row, cell.col)) c->OnRClick(GetPointInCell(cell.row, cell.col, point));
  SendMessageToParent(cell.row, cell.col, NM_RCLICK);
}

void CGridCtrl::OnFixedRowClick(CCellID& cell) {
  if (!IsValid(cell)) return;
  if (sortOnClick_) {
    // The same column again flips the direction; another one starts ascending. Sorting resets the
    // selection, so it has to come before OnSelecting below.
    SortItems(cell.col, cell.col == sortColumn_ ? !sortAscending_ : true, 0);
    Refresh();
  }
  if (fixedColumnSelection_) {
    mouseMode_ = cell.col >= fixedCols_ ? MouseSelectColumns : MouseSelectAll;
    OnSelecting(cell);
  }
}

void CGridCtrl::OnFixedColumnClick(CCellID& cell) {
  if (!IsValid(cell) || !fixedRowSelection_) return;
  mouseMode_ = cell.row < fixedRows_ ? MouseSelectAll : MouseSelectRows;
  OnSelecting(cell);
}

void CGridCtrl::StartDrag() {
  if (!dragAndDrop_) return;
  const std::optional<std::string> text = CopyTextFromGrid();
  if (!text) return;
  const CCellRange range = GetSelectedCellRange();
  SendMessageToParent(range.minRow, range.minCol, GVN_BEGINDRAG);
  mouseMode_ = MouseDragging;
  // Cleared before the drag runs, so later moves take the hover branch of OnMouseMove and reset
  // the mode.
  lMouseButtonDown_ = false;
  const unsigned effect = window_ ? window_->DoDragDrop(*text) : DROPEFFECT_NONE;
  if (effect & DROPEFFECT_MOVE) ClearSelectedCells();
}

}  // namespace grid
