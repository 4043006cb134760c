// The keyboard: moving the focus cell (arrows, Tab with wrapping, paging, Home
// and End), selecting by keys, the editing keys, the Edit commands through the
// clipboard service, the auto-scroll tick and the wheel.
#include <algorithm>

#include "grid/GridCtrl.h"
#include "platform/Clipboard.h"
#include "platform/Services.h"

namespace grid {

namespace {
// The paging, End, Home and arrow codes run from 33 to 40 without a gap, which OnEndInPlaceEdit
// relies on when it tests for a range of keys.
constexpr unsigned VK_TAB = 9, VK_ESCAPE = 27, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
                   VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
                   VK_F2 = 113;

platform::IClipboard& Clipboard() { return platform::Service<platform::IClipboard>::Get(); }
}  // namespace

// Works out a target cell in next, then selects and focuses it in one shared tail. True means the
// key may go on elsewhere: there is no valid focus cell, the key is not a moving, deleting or F2
// key, or Tab ran off either end of the table. The clipboard keys also return true after doing
// their work.
bool CGridCtrl::OnKeyDown(unsigned key, unsigned modifiers) {
  if (!IsValid(focusCell_)) return true;
  const bool ctrl = modifiers & MK_CONTROL, shift = modifiers & MK_SHIFT;
  CCellID next = focusCell_;
  bool wrapped = false, leave = false;
  // Rows of height 0 are hidden and get skipped; -1 means no visible row is left in that
  // direction. The upward search stops at the first non-fixed row.
  auto rowBelow = [&](int from) {
    for (int r = from + 1; r < rows_; ++r)
      if (rowHeights_[r] > 0) return r;
    return -1;
  };
  auto rowAbove = [&](int from) {
    for (int r = from - 1; r >= fixedRows_; --r)
      if (rowHeights_[r] > 0) return r;
    return -1;
  };

  if (ctrl) {
    if (key == 'C' || key == VK_INSERT) OnEditCopy();
    else if (key == 'A') OnEditSelectAll();
    else if (key == 'V') OnEditPaste();
    else if (key == 'X') OnEditCut();
  }
  if (shift && key == VK_INSERT) {
    OnEditPaste();
    return true;
  }

  if (key == VK_DELETE) {
    ClearSelectedCells();
  } else if (key == VK_DOWN) {
    if (int r = rowBelow(next.row); r >= 0) next.row = r;
  } else if (key == VK_UP) {
    if (int r = rowAbove(next.row); r >= 0) next.row = r;
  } else if (key == VK_RIGHT || (key == VK_TAB && !shift)) {
    int col = next.col + 1;
    // Tab past the last column wraps to the first non-fixed column of the next visible row. With 5
    // columns and 1 fixed, Tab on (2, 4) gives col 5, so the target becomes (3, 1) if row 3 is
    // visible.
    if (key == VK_TAB && col == cols_) {
      if (next.row < rows_ - 1) {
        if (int r = rowBelow(next.row); r >= 0) {
          next.row = r;
          wrapped = true;
          col = fixedCols_;
        }
      } else {
        leave = true;  // the last cell: Tab goes on to the next control
      }
    }
    while (col < cols_ && colWidths_[col] <= 0) ++col;
    // When only hidden columns remain, the focus stays in its column.
    next.col = col < cols_ ? col : focusCell_.col;
  } else if (key == VK_LEFT || (key == VK_TAB && shift)) {
    int col = next.col - 1;
    if (key == VK_TAB && col == fixedCols_ - 1) {
      if (next.row > fixedRows_) {
        if (int r = rowAbove(next.row); r >= 0) {
          next.row = r;
          wrapped = true;
          col = cols_ - 1;
        }
      } else {
        leave = true;
      }
    }
    while (col >= fixedCols_ && colWidths_[col] <= 0) --col;
    next.col = col >= fixedCols_ ? col : focusCell_.col;
  } else if (key == VK_NEXT || key == VK_PRIOR) {
    const int top = GetTopLeftNonFixedCell().row;
    OnVScroll(key == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP);
    // The focus moves by as many rows as the page scroll moved the top row: top 10 to 30 gives d =
    // 20, so row 12 becomes 32. Without a scroll, or with a step past the end, it goes to the last
    // or first non-fixed row.
    const int d = GetTopLeftNonFixedCell(true).row - top;
    if (key == VK_NEXT) next.row = (d != 0 && focusCell_.row + d < rows_) ? focusCell_.row + d : rows_ - 1;
    else next.row = (d != 0 && focusCell_.row + d >= fixedRows_) ? focusCell_.row + d : fixedRows_;
  } else if (key == VK_HOME) {
    if (ctrl) {
      OnVScroll(SB_TOP);
      next.row = fixedRows_;
    }
    OnHScroll(SB_TOP);
    int col = fixedCols_;
    while (col < cols_ - 1 && colWidths_[col] <= 0) ++col;
    next.col = col;
    while (next.row < rows_ - 1 && rowHeights_[next.row] <= 0) ++next.row;
  } else if (key == VK_END) {
    if (ctrl) {
      OnVScroll(SB_BOTTOM);
      next.row = rows_ - 1;
    }
    OnHScroll(SB_BOTTOM);
    int col = cols_ - 1;
    while (col > fixedCols_ && colWidths_[col] <= 0) --col;
    next.col = col;
    while (next.row > fixedRows_ && rowHeights_[next.row] <= 0) --next.row;
  } else if (key == VK_F2) {
    OnEditCell(focusCell_.row, focusCell_.col, {-1, -1}, VK_LBUTTON);
  } else {
    return true;
  }

  // An unmoved focus sends no notifications and leaves the selection alone.
  if (next == focusCell_) return leave;
  // While a mouse action runs, the mode belongs to it, as when OnTimer calls here during
  // auto-scroll. Otherwise a selecting mode is set just for the OnSelecting call and taken back
  // afterwards.
  if (mouseMode_ == MouseNone) {
    previousSelected_.clear();
    mouseMode_ = listMode_ ? MouseSelectRows : MouseSelectCells;
    // Without Shift the anchor follows the focus; with Shift it stays, so the selection stretches
    // from it. Tab moves the anchor either way, because Shift there only means backwards.
    if (!shift || key == VK_TAB) selectionStart_ = next;
    SendMessageToParent(next.row, next.col, GVN_SELCHANGING);
    OnSelecting(next);
    SendMessageToParent(next.row, next.col, GVN_SELCHANGED);
    mouseMode_ = MouseNone;
  }
  SetFocusCell(next.row, next.col);
  if (!IsCellVisible(next.row, next.col)) {
    if (key == VK_LEFT) OnHScroll(SB_LINEUP);
    else if (key == VK_RIGHT) OnHScroll(SB_LINEDOWN);
    else if (key == VK_UP) OnVScroll(SB_LINEUP);
    else if (key == VK_DOWN) OnVScroll(SB_LINEDOWN);
    else if (key == VK_TAB) {
      // A wrapped Tab changes both row and column, so it scrolls one line vertically and jumps to
      // the far left, or to the far right when going backwards.
      if (wrapped && !shift) {
        OnVScroll(SB_LINEDOWN);
        SetScrollPos(SB_HORZ, 0);
      } else if (wrapped) {
        OnVScroll(SB_LINEUP);
        SetScrollPos(SB_HORZ, hScrollMax_);
      } else {
        OnHScroll(shift ? SB_LINEUP : SB_LINEDOWN);
      }
    }
    EnsureVisible(next.row, next.col);
    Refresh();
  }
  EnsureVisible(next.row, next.col);
  return leave;
}

// Typing a character opens the editor on the focus cell with that character, but not with Ctrl
// held, during a mouse action or for Escape. Tab is ignored too when the grid handles it itself.
void CGridCtrl::OnChar(unsigned key, unsigned modifiers) {
  if ((modifiers & MK_CONTROL) || mouseMode_ != MouseNone || key == VK_ESCAPE) return;
  if (handleTab_ && key == VK_TAB) return;
  OnEditCell(focusCell_.row, focusCell_.col, {-1, -1}, key);
}

// Stores the text first, then replays a Tab or movement key that ended the edit, so that the focus
// moves and editing goes on in the new focus cell. Only Shift is passed on, so Ctrl+Home acts as
// plain Home here.
void CGridCtrl::OnEndInPlaceEdit(int row, int col, const std::string& text, unsigned lastKey,
                                 unsigned modifiers) {
  OnEndEditCell(row, col, text);
  if (lastKey == VK_TAB || (lastKey >= VK_PRIOR && lastKey <= VK_DOWN)) {
    OnKeyDown(lastKey, modifiers & MK_SHIFT);
    OnEditCell(focusCell_.row, focusCell_.col, {-1, -1}, lastKey);
  }
}

void CGridCtrl::OnEditCopy() {
  if (std::optional<std::string> text = CopyTextFromGrid()) Clipboard().SetText(*text);
}

void CGridCtrl::OnEditCut() {
  if (!editable_) return;
  // The cells are cleared only once their text has been obtained; with nothing to copy they stay
  // as they are.
  if (std::optional<std::string> text = CopyTextFromGrid()) {
    Clipboard().SetText(*text);
    ClearSelectedCells();
  }
}

void CGridCtrl::OnEditPaste() {
  if (!editable_) return;
  CCellID target;
  // With nothing selected the range comes back inverted and fails IsValid, so the focus cell is
  // tried next, then the first non-fixed cell in view.
  const CCellRange range = GetSelectedCellRange();
  if (IsValid(range)) target = range.GetTopLeft();
  else if (IsValid(focusCell_)) target = focusCell_;
  else target = GetTopLeftNonFixedCell();
  if (!IsValid(target)) return;
  if (IsItemEditing(target.row, target.col)) EndEditing();
  if (Clipboard().HasText()) PasteTextToGrid(target, Clipboard().Text(), true);
}

void CGridCtrl::OnEditSelectAll() {
  SendMessageToParent(leftClickDownCell_.row, leftClickDownCell_.col, GVN_SELCHANGING);
  SelectAllCells();
  SendMessageToParent(focusCell_.row, focusCell_.col, GVN_SELCHANGED);
}

bool CGridCtrl::CanPaste() {
  return IsValid(focusCell_) && IsCellEditable(focusCell_) && Clipboard().HasText();
}

// Each tick with the cursor outside the scrolling area moves the focus one cell that way and
// extends the selection to the cell at that edge. The two axes are tested separately, so a cursor
// past a corner moves both ways.
void CGridCtrl::OnTimer(unsigned id, platform::Point cursor) {
  if (id != kAutoScrollTimer) return;
  const platform::Rect client = ClientRect();
  const int fixedHeight = GetFixedRowHeight(), fixedWidth = GetFixedColumnWidth();
  // Clamping keeps the lookup point inside the client area: with bottom at 200, a cursor at (50,
  // 230) selects up to the cell at (50, 200).
  const int x = std::clamp(cursor.x, client.left, client.right);
  const int y = std::clamp(cursor.y, client.top, client.bottom);
  if (cursor.y > client.bottom) {
    OnKeyDown(VK_DOWN, 0);
    OnSelecting(GetCellFromPt({x, client.bottom}, true));
  } else if (cursor.y < fixedHeight) {
    OnKeyDown(VK_UP, 0);
    OnSelecting(GetCellFromPt({x, fixedHeight + 1}, true));
  }
  if (cursor.x > client.right) {
    OnKeyDown(VK_RIGHT, 0);
    OnSelecting(GetCellFromPt({client.right, y}, true));
  } else if (cursor.x < fixedWidth) {
    OnKeyDown(VK_LEFT, 0);
    OnSelecting(GetCellFromPt({fixedWidth + 1, y}, true));
  }
}

void CGridCtrl::OnMouseWheel(int delta) {
  // The value 0xFFFFFFFF asks for whole pages instead of lines. Otherwise one notch is a delta of
  // 120: with 3 lines per notch, -240 gives n = -6, six lines down.
  if (wheelScrollLines_ != 0xFFFFFFFF) {
    const int n = delta * int(wheelScrollLines_) / 120;
    for (int i = 0; i < std::abs(n); ++i) OnVScroll(n > 0 ? SB_LINEUP : SB_LINEDOWN);
  } else {
    const int n = delta / 120;
    for (int i = 0; i < std::abs(n); ++i) OnVScroll(n > 0 ? SB_PAGEUP : SB_PAGEDOWN);
  }
}

// Losing the mouse capture to another window ends auto-scrolling, and a drag in progress is
// dropped; other mouse modes are kept.
void CGridCtrl::OnCaptureChanged(bool toThisGrid) {
  if (toThisGrid) return;
  if (timerId_ && window_) window_->KillTimer(timerId_);
  timerId_ = 0;
  if (mouseMode_ == MouseDragging) mouseMode_ = MouseNone;
}

}  // namespace grid
