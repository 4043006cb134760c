// The selection as tab-separated text (cells split by a tab, rows by one line
// feed), pasting such text into the cells, clearing, and the selection
// commands that the mouse gestures and the keyboard run.
#include <algorithm>
#include <string_view>

#include "grid/GridCtrl.h"

namespace grid {

// Writes the text first and checks it afterwards, so validation and the owner see the new value in
// the grid; a refusal puts the old text back. A negative answer to the begin message stops the
// change before anything is written. Unchanged text returns early, without an end message or a
// modified mark.
void CGridCtrl::ValidateAndSetItemText(int row, int col, const std::string& text) {
  if (!IsCellEditable(row, col)) return;
  if (SendMessageToParent(row, col, GVN_BEGINLABELEDIT) < 0) return;
  const std::string old = GetItemText(row, col);
  if (old == text) return;
  SetItemText(row, col, text);
  // The owner gets the end message only if ValidateEdit has accepted the text.
  if (ValidateEdit(row, col, text) && SendMessageToParent(row, col, GVN_ENDLABELEDIT) >= 0) {
    SetModified(true, row, col);
    RedrawCell(row, col);
  } else {
    SetItemText(row, col, old);
  }
}

void CGridCtrl::ClearSelectedCells() {
  if (!editable_) return;
  // Works on a copy, because the owner is notified for the cells and a change to selected_ during
  // the loop would invalidate its iterators.
  const auto cells = selected_;
  for (const auto& [key, cell] : cells) ValidateAndSetItemText(cell.row, cell.col, "");
}

// Walks the rectangle around the selection and leaves fields of unselected cells empty, so that
// columns stay aligned. With "a" at (1, 1) and "d" at (2, 2) selected, the result is a, tab, line
// feed, tab, d.
std::optional<std::string> CGridCtrl::CopyTextFromGrid() {
  const CCellRange range = GetSelectedCellRange();
  if (!IsValid(range)) return std::nullopt;
  // Tells the owner which cells are about to be read in callback mode; the range of -1 after the
  // loop marks the end.
  if (virtualMode_) SendCacheHintToParent(range);
  std::string text;
  for (int row = range.minRow; row <= range.maxRow; ++row) {
    if (rowHeights_[row] <= 0) continue;
    for (int col = range.minCol; col <= range.maxCol; ++col) {
      // A hidden column gives neither text nor tab, just as a hidden row gives no line.
      // PasteTextToGrid skips hidden rows and columns likewise.
      if (colWidths_[col] <= 0) continue;
      CGridCellBase* cell = GetCell(row, col);
      if (cell && (cell->GetState() & GVIS_SELECTED)) text += cell->GetText();
      if (col != range.maxCol) text += '\t';
    }
    if (row != range.maxRow) text += '\n';
  }
  if (virtualMode_) SendCacheHintToParent({-1, -1, -1, -1});
  return text;
}

namespace {
// Returns a view into the argument, which must outlive it; a string of nothing but white space
// gives an empty view.
std::string_view Trimmed(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}
}  // namespace

// Records the number of the latest line with visible content, so blank lines between count and
// those at the end do not: "a", an empty line, "b" and two more line feeds give 3.
std::size_t PastedLineCount(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::size_t line = 0, lines = 0;
  for (const char c : text) {
    if (c == '\n') ++line;
    else if (std::string_view(" \t\r\v\f").find(c) == std::string_view::npos) lines = line + 1;
  }
  return lines;
}

// Walks the fields without asking the grid about hidden or missing cells. Starting at (2, 1), "a",
// tab, "b", line feed, "c" lands in (2, 1), (2, 2) and (3, 1). An empty line offers no field but
// still uses up a row. The returned text points into the caller's string, which must stay alive as
// long as the result is used.
std::optional<PastedCell> FindPastedCell(std::string_view text, CCellID topLeft,
                                         const std::function<bool(const PastedCell&)>& match) {
  text = text.substr(0, text.find('\0'));
  for (int row = topLeft.row; !text.empty(); ++row) {
    const std::size_t lineEnd = text.find('\n');
    std::string_view line = text.substr(0, lineEnd);
    for (int col = topLeft.col; !line.empty(); ++col) {
      const std::size_t tab = line.find('\t');
      const PastedCell found{{row, col}, Trimmed(line.substr(0, tab))};
      if (match(found)) return found;
      line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    }
    text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
  }
  return std::nullopt;
}

// The text is walked once, as views into it: only the fields that land in a
// cell are copied, and a line ends at the grid's last column, a paste at its
// last row (whatever lies beyond them would be dropped), so a long clipboard
// text costs time in its length.
bool CGridCtrl::PasteTextToGrid(CCellID topLeft, const std::string& clip, bool selectPasted) {
  // Only the starting cell decides whether the paste begins; the editability of the other cells is
  // checked one by one in ValidateAndSetItemText.
  if (!IsValid(topLeft) || !IsCellEditable(topLeft)) return false;
  std::string_view rest(clip.data(), std::min(clip.size(), clip.find('\0')));
  // The lower right corner starts at -1 and grows as PasteLine reaches cells; if no field is
  // pasted, it stays there.
  CCellRange pasted(topLeft.row, topLeft.col, -1, -1);
  int rowOffset = 0;
  while (true) {
    const std::size_t lineEnd = rest.find('\n');
    // Hidden rows are stepped over without using up a line: pasting three lines at row 4 with row
    // 5 hidden fills rows 4, 6 and 7.
    int targetRow = topLeft.row + rowOffset;
    while (targetRow < rows_ && rowHeights_[targetRow] <= 0) targetRow = topLeft.row + ++rowOffset;
    if (targetRow >= rows_) break;
    PasteLine(rest.substr(0, lineEnd), targetRow, topLeft.col, pasted);
    ++rowOffset;
    // Ends after the last line. A text that ends with a line feed makes one more round with an
    // empty line, which changes no cell.
    if (lineEnd == std::string_view::npos) break;
    rest.remove_prefix(lineEnd + 1);
  }
  if (selectPasted) {
    SetSelectedRange(pasted, true, true);
  } else {
    ResetSelectedRange();
    Refresh();
  }
  return true;
}

// One line's fields from `firstCol` on, TAB-separated, skipping columns of
// width 0; a trailing TAB gives no further field.
void CGridCtrl::PasteLine(std::string_view line, int row, int firstCol, CCellRange& pasted) {
  // Counts columns separately from fields, because a hidden column moves the target on while the
  // field waits for the next visible one.
  int colOffset = 0;
  while (!line.empty()) {
    int targetCol = firstCol + colOffset;
    while (targetCol < cols_ && colWidths_[targetCol] <= 0) targetCol = firstCol + ++colOffset;
    if (targetCol >= cols_) return;
    const std::size_t tab = line.find('\t');
    if (IsValid(row, targetCol)) {
      ValidateAndSetItemText(row, targetCol, std::string(Trimmed(line.substr(0, tab))));
      // The cell leaves the selection even if its new text was refused, and it still counts
      // towards the pasted range.
      SetItemState(row, targetCol, GetItemState(row, targetCol) & ~GVIS_SELECTED);
      pasted.maxRow = std::max(pasted.maxRow, row);
      pasted.maxCol = std::max(pasted.maxCol, targetCol);
    }
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    ++colOffset;
  }
}

void CGridCtrl::SelectAllCells() {
  if (!selectionEnabled_) return;
  SetSelectedRange(fixedRows_, fixedCols_, rows_ - 1, cols_ - 1, false, true);
}

// Selects whole columns below the fixed rows, from the anchor selectionStart_ to the current one.
// Minimum and maximum allow a drag in both directions: anchor 5 and current 3 select 3 to 5. Only
// the column is tested against the fixed area, so a heading cell can be passed.
void CGridCtrl::SelectColumns(CCellID current, bool forceRedraw, bool selectCells) {
  if (!selectionEnabled_ || current.col < fixedCols_ || !IsValid(current)) return;
  if (singleColSelection_)
    SetSelectedRange(fixedRows_, current.col, rows_ - 1, current.col, forceRedraw, selectCells);
  else
    SetSelectedRange(fixedRows_, std::min(selectionStart_.col, current.col), rows_ - 1,
                     std::max(selectionStart_.col, current.col), forceRedraw, selectCells);
}

void CGridCtrl::SelectRows(CCellID current, bool forceRedraw, bool selectCells) {
  if (!selectionEnabled_ || current.row < fixedRows_ || !IsValid(current)) return;
  // The limit to a single row applies in list mode alone, whereas the single-column limit above
  // has no such condition.
  if (listMode_ && singleRowSelection_)
    SetSelectedRange(current.row, fixedCols_, current.row, cols_ - 1, forceRedraw, selectCells);
  else
    SetSelectedRange(std::min(selectionStart_.row, current.row), fixedCols_,
                     std::max(selectionStart_.row, current.row), cols_ - 1, forceRedraw, selectCells);
}

// Selects the rectangle between the anchor and the current cell. Both coordinates must lie outside
// the fixed area, so a drag onto a heading leaves the selection as it was.
void CGridCtrl::SelectCells(CCellID current, bool forceRedraw, bool selectCells) {
  if (!selectionEnabled_ || current.row < fixedRows_ || current.col < fixedCols_ || !IsValid(current))
    return;
  SetSelectedRange(std::min(selectionStart_.row, current.row), std::min(selectionStart_.col, current.col),
                   std::max(selectionStart_.row, current.row), std::max(selectionStart_.col, current.col),
                   forceRedraw, selectCells);
}

// Extends the selection according to the running gesture; modes such as sizing or dragging fall
// through to the default and change nothing.
void CGridCtrl::OnSelecting(const CCellID& cell) {
  if (!selectionEnabled_) return;
  switch (mouseMode_) {
    case MouseSelectAll: SelectAllCells(); break;
    case MouseSelectColumns: SelectColumns(cell, false, true); break;
    case MouseSelectRows: SelectRows(cell, false, true); break;
    case MouseSelectCells: SelectCells(cell, false, true); break;
    default: break;
  }
}

}  // namespace grid

namespace grid {

namespace {
unsigned EffectFor(unsigned keyState) { return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }
}  // namespace

// Removes the highlight but keeps dragOverCell_, which OnDrop still needs after calling this. A
// caller that wants no target must reset it, as OnDragOver does.
void CGridCtrl::OnDragLeave() {
  if (!IsValid(dragOverCell_)) return;
  SetItemState(dragOverCell_.row, dragOverCell_.col,
               GetItemState(dragOverCell_.row, dragOverCell_.col) & ~GVIS_DROPHILITED);
  RedrawCell(dragOverCell_.row, dragOverCell_.col);
}

unsigned CGridCtrl::OnDragEnter(bool hasText, unsigned keyState, platform::Point point) {
  if (!dragAndDrop_ || !hasText) return DROPEFFECT_NONE;
  // Stored before the checks, so that a drag entering outside the cells leaves an invalid target
  // instead of one from an earlier drag.
  dragOverCell_ = GetCellFromPt(point);
  if (!IsValid(dragOverCell_) || !IsCellEditable(dragOverCell_)) return DROPEFFECT_NONE;
  SetItemState(dragOverCell_.row, dragOverCell_.col,
               GetItemState(dragOverCell_.row, dragOverCell_.col) | GVIS_DROPHILITED);
  RedrawCell(dragOverCell_.row, dragOverCell_.col);
  return EffectFor(keyState);
}

unsigned CGridCtrl::OnDragOver(bool hasText, unsigned keyState, platform::Point point) {
  if (!dragAndDrop_ || !editable_ || !hasText) return DROPEFFECT_NONE;
  const CCellID cell = GetCellFromPt(point);
  if (!IsValid(cell)) {
    OnDragLeave();
    dragOverCell_ = {-1, -1};
    return DROPEFFECT_NONE;
  }
  if (!IsCellEditable(cell)) return DROPEFFECT_NONE;  // the highlight stays where it was
  // The highlight moves only when the drag reaches another cell, which avoids redrawing at each
  // mouse move.
  if (!(cell == dragOverCell_)) {
    OnDragLeave();
    dragOverCell_ = cell;
    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_DROPHILITED);
    RedrawCell(cell.row, cell.col);
  }
  return EffectFor(keyState);
}

// The text goes to the cell recorded in dragOverCell_; the drop's own effect and point are not
// used. The mouse mode is reset first, so the gesture ends even if the drop is refused.
bool CGridCtrl::OnDrop(const std::optional<std::string>& text, unsigned, platform::Point) {
  mouseMode_ = MouseNone;
  if (!dragAndDrop_ || !IsCellEditable(dragOverCell_)) return false;
  OnDragLeave();
  if (!text) return false;
  return PasteTextToGrid(dragOverCell_, *text, false);
}

}  // namespace grid
