// The table: counts, rows of cells, item properties, focus, selection, the
// modified state and the cells of callback mode.
#include <algorithm>

#include "grid/GridCtrl.h"

namespace grid {

using platform::GetSysColor;
using platform::SysColor;

// The colours must be read before InitDefaultCells, which copies them, and the default cells must
// be ready before the counts, since new rows and columns take their sizes and formats from them.
CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols) {
  crWindowText_ = GetSysColor(SysColor::WindowText);
  crWindowColour_ = GetSysColor(SysColor::Window);
  cr3DFace_ = GetSysColor(SysColor::BtnFace);
  crShadow_ = GetSysColor(SysColor::BtnShadow);
  InitDefaultCells();
  bkColor_ = crShadow_;
  SetRowCount(rows);
  SetColumnCount(cols);
  SetFixedRowCount(fixedRows);
  SetFixedColumnCount(fixedCols);
  // The setters above mark the table modified, so the flag is cleared last and a new grid starts
  // out unmodified.
  selected_.clear();
  previousSelected_.clear();
  modified_ = false;
}

// The window is not owned. Its link back is cut before it is told, so it no longer points at a
// grid that is going away.
CGridCtrl::~CGridCtrl() {
  if (window_) {
    window_->attachedGrid_ = nullptr;
    window_->GridDestroyed();
  }
  window_ = nullptr;
  rowData_.clear();
}

// The same break from the other side: a window destroyed first leaves the grid without a window,
// not with a dangling pointer.
IGridWindow::~IGridWindow() {
  if (attachedGrid_) attachedGrid_->window_ = nullptr;
}

// Keeps the link one to one: the grid's former window and the new window's former grid both lose
// their pointers. Passing null detaches the grid.
void CGridCtrl::AttachWindow(IGridWindow* window) {
  if (window_) window_->attachedGrid_ = nullptr;
  window_ = window;
  if (window_) {
    if (window_->attachedGrid_) window_->attachedGrid_->window_ = nullptr;
    window_->attachedGrid_ = this;
  }
  ResetScrollBars();
}

// Each default cell needs its grid and colours before use. Ordinary cells get the window colour,
// the three fixed kinds the button face colour.
void CGridCtrl::InitDefaultCells() {
  for (CGridDefaultCell* def : {&cellDefault_, &cellFixedColDef_, &cellFixedRowDef_, &cellFixedRowColDef_}) {
    def->SetGrid(this);
    def->SetTextColor(crWindowText_);
    def->SetBackColor(def == &cellDefault_ ? crWindowColour_ : cr3DFace_);
  }
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(bool fixedRow, bool fixedCol) {
  if (fixedRow && fixedCol) return &cellFixedRowColDef_;
  if (fixedRow) return &cellFixedRowDef_;
  if (fixedCol) return &cellFixedColDef_;
  return &cellDefault_;
}

// The fixed flags come from the position and the current fixed counts: with one fixed row and one
// fixed column, (0, 0) gets all three flags and (0, 3) only GVIS_FIXED and GVIS_FIXEDROW. A
// factory may return null, which leaves the slot empty, so users of GetCell must check.
std::unique_ptr<CGridCellBase> CGridCtrl::CreateCell(int row, int col) {
  std::unique_ptr<CGridCellBase> cell = cellFactory_ ? cellFactory_() : std::make_unique<CGridCell>();
  if (!cell) return nullptr;
  cell->SetGrid(this);
  cell->SetCoords(row, col);
  std::uint32_t state = cell->GetState();
  if (col < fixedCols_) state |= GVIS_FIXED | GVIS_FIXEDCOL;
  if (row < fixedRows_) state |= GVIS_FIXED | GVIS_FIXEDROW;
  cell->SetState(state);
  if (CGridDefaultCell* def = cell->GetDefaultCell()) cell->SetFormat(def->GetFormat());
  return cell;
}

// Setting the state to 0 also takes the cell out of selected_, so it must come before the cell is
// freed. The slot stays behind empty until the caller resizes or erases the row.
void CGridCtrl::DestroyCell(int row, int col) {
  SetItemState(row, col, 0);
  if (row >= 0 && row < int(rowData_.size()) && col >= 0 && col < int(rowData_[row].size()))
    rowData_[row][col].reset();
}

bool CGridCtrl::SetRowCount(int n) {
  if (n < 0) return false;  // a negative count would resize the arrays to garbage
  if (n == rows_) return true;
  InvalidateTopLeft();
  if (n < fixedRows_) fixedRows_ = n;
  // The focus is dropped while its cell still exists, because moving it clears a flag on the old
  // cell.
  if (n <= focusCell_.row) SetFocusCell(-1, -1);
  // The cells go while rows_ still has the old count, since DestroyCell looks them up by position;
  // only then is the count lowered.
  if (!virtualMode_ && n < rows_) {
    for (int row = n; row < rows_; ++row)
      for (int col = 0; col < cols_; ++col) DestroyCell(row, col);
    rowData_.resize(n);
    rows_ = n;
  }
  rowHeights_.resize(n);
  if (!virtualMode_) {
    // rows_ grows along with the loop, so it counts the rows already filled and ends at n. After
    // shrinking, it already equals n and nothing is added.
    for (int row = rows_; row < n; ++row) {
      rowHeights_[row] = cellDefault_.GetHeight();
      rowData_.emplace_back(cols_);
      for (int col = 0; col < cols_; ++col) rowData_[row][col] = CreateCell(row, col);
      ++rows_;
    }
  } else {
    for (int row = rows_; row < n; ++row) rowHeights_[row] = cellDefault_.GetHeight();
    rows_ = n;
  }
  // Negative indexes mean the whole table; this also resets the sort column.
  SetModified(true, -1, -1);
  ResetScrollBars();
  Refresh();
  return true;
}

bool CGridCtrl::SetColumnCount(int n) {
  if (n < 0) return false;
  if (n == cols_) return true;
  InvalidateTopLeft();
  if (n < fixedCols_) fixedCols_ = n;
  if (n <= focusCell_.col) SetFocusCell(-1, -1);
  // cols_ keeps its old value until the end, so the loops below can tell the columns to drop or to
  // add by comparing old with n.
  const int old = cols_;
  if (!virtualMode_ && n < old)
    for (int row = 0; row < rows_; ++row)
      for (int col = n; col < old; ++col) DestroyCell(row, col);
  colWidths_.resize(n);
  for (int col = old; col < n; ++col) colWidths_[col] = cellFixedColDef_.GetWidth();
  if (!virtualMode_) {
    for (int row = 0; row < rows_; ++row) {
      rowData_[row].resize(n);
      for (int col = old; col < n; ++col) rowData_[row][col] = CreateCell(row, col);
    }
  }
  cols_ = n;
  SetModified(true, -1, -1);
  ResetScrollBars();
  Refresh();
  return true;
}

// Only the rows between the old and the new count change kind: going from 1 to 3, or back, touches
// rows 1 and 2. Selection and focus are reset first because they may lie in rows that become
// fixed.
bool CGridCtrl::SetFixedRowCount(int n) {
  if (n < 0) return false;
  if (n == fixedRows_) return true;
  ResetSelectedRange();
  InvalidateTopLeft();
  // Asking for more fixed rows than there are rows makes the table grow to fit.
  if (n > rows_ && !SetRowCount(n)) return false;
  if (!virtualMode_) {
    for (int row = std::min(n, fixedRows_); row < std::max(n, fixedRows_); ++row)
      for (int col = 0; col < cols_; ++col) {
        CGridCellBase* cell = GetCell(row, col);
        if (!cell) continue;
        std::uint32_t state = cell->GetState();
        if (n > fixedRows_) {
          state |= GVIS_FIXED | GVIS_FIXEDROW;
        } else if (col < fixedCols_) {
          state &= ~GVIS_FIXEDROW;
          cell->SetState(state);
          continue;
        } else {
          state &= ~(GVIS_FIXED | GVIS_FIXEDROW);
        }
        cell->SetState(state);
        cell->SetBackColor(CLR_DEFAULT);
        cell->SetTextColor(CLR_DEFAULT);
      }
  }
  fixedRows_ = n;
  Refresh();
  return true;
}

// The counterpart for columns: just the columns between both counts are updated, and cells in the
// fixed rows keep GVIS_FIXED when a column is released.
bool CGridCtrl::SetFixedColumnCount(int n) {
  if (n < 0) return false;
  if (n == fixedCols_) return true;
  if (n > cols_ && !SetColumnCount(n)) return false;
  ResetSelectedRange();
  InvalidateTopLeft();
  if (!virtualMode_) {
    for (int col = std::min(n, fixedCols_); col < std::max(n, fixedCols_); ++col)
      for (int row = 0; row < rows_; ++row) {
        CGridCellBase* cell = GetCell(row, col);
        if (!cell) continue;
        std::uint32_t state = cell->GetState();
        if (n > fixedCols_) {
          state |= GVIS_FIXED | GVIS_FIXEDCOL;
        } else if (row < fixedRows_) {
          state &= ~GVIS_FIXEDCOL;
          cell->SetState(state);
          continue;
        } else {
          state &= ~(GVIS_FIXED | GVIS_FIXEDCOL);
        }
        cell->SetState(state);
        cell->SetBackColor(CLR_DEFAULT);
        cell->SetTextColor(CLR_DEFAULT);
      }
  }
  fixedCols_ = n;
  Refresh();
  return true;
}

// A negative insertBefore appends the row. A position among the fixed rows, or at or past the row
// count, is refused with -1; otherwise the new row's index is returned.
int CGridCtrl::InsertRow(const char* heading, int insertBefore) {
  if (insertBefore >= 0 && (insertBefore < fixedRows_ || insertBefore >= rows_)) return -1;
  InvalidateTopLeft();
  ResetSelectedRange();
  // The heading goes into column 0, so there must be at least one column.
  if (cols_ < 1) SetColumnCount(1);
  const int index = insertBefore < 0 ? rows_ : insertBefore;
  // The height starts at 0 to keep rowHeights_ in step with the rows; the real one is set below,
  // when the new cell exists and its text can be measured.
  rowHeights_.insert(rowHeights_.begin() + index, 0);
  if (!virtualMode_) rowData_.insert(rowData_.begin() + index, Row(cols_));
  ++rows_;
  if (!virtualMode_)
    for (int col = 0; col < cols_; ++col) rowData_[index][col] = CreateCell(index, col);
  const std::string text = heading ? heading : "";
  SetItemText(index, 0, text);
  rowHeights_[index] = text.empty() ? cellFixedRowDef_.GetHeight() : GetTextExtent(index, 0, text).cy;
  ResetScrollBars();
  SetModified(true, -1, -1);
  return index;
}

// The selection is keyed by row and column, so it is reset before the rows below move up;
// otherwise its entries would name different cells. Deleting a fixed row also lowers the fixed
// count.
bool CGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= rows_) return false;
  ResetSelectedRange();
  if (!virtualMode_) {
    for (int col = 0; col < cols_; ++col) DestroyCell(row, col);
    rowData_.erase(rowData_.begin() + row);
  }
  rowHeights_.erase(rowHeights_.begin() + row);
  --rows_;
  if (row < fixedRows_) --fixedRows_;
  ResetScrollBars();
  SetModified(true, -1, -1);
  return true;
}

bool CGridCtrl::DeleteNonFixedRows() {
  ResetSelectedRange();
  // Going from the bottom up keeps the indexes of the rows still to be deleted unchanged. The
  // first pass uses rows_ itself, which DeleteRow rejects.
  for (int row = rows_; row >= fixedRows_; --row) DeleteRow(row);
  return true;
}

bool CGridCtrl::DeleteAllItems() {
  ResetSelectedRange();
  rowHeights_.clear();
  colWidths_.clear();
  if (!virtualMode_) {
    for (int row = 0; row < rows_; ++row)
      for (int col = 0; col < cols_; ++col) DestroyCell(row, col);
    rowData_.clear();
  }
  focusCell_ = {-1, -1};
  // The counts are zeroed only now because the loop that destroys the cells needs them.
  rows_ = cols_ = fixedRows_ = fixedCols_ = 0;
  ResetScrollBars();
  SetModified(true, -1, -1);
  return true;
}

// Empties the table while the old mode still holds, so that stored cells are freed, and then
// switches. Rows and columns must be set again afterwards.
void CGridCtrl::SetVirtualMode(bool on) {
  if (on == virtualMode_) return;
  DeleteAllItems();
  virtualMode_ = on;
}

// ---- cells and items

CGridCellBase* CGridCtrl::GetCell(int row, int col) {
  if (!IsValid(row, col)) return nullptr;
  // In callback mode the pointer refers to one shared cell that the next lookup overwrites, so it
  // must not be kept across another GetCell call.
  if (virtualMode_) return CallbackCell(row, col);
  if (row >= int(rowData_.size()) || col >= int(rowData_[row].size())) return nullptr;
  return rowData_[row][col].get();
}

// Builds a cell on demand: the item starts with the values of the matching default cell plus the
// state the grid knows, the owner may change it, and the result is copied into the reused cell. A
// callback function takes precedence over the window.
CGridCellBase* CGridCtrl::CallbackCell(int row, int col) {
  CGridDefaultCell* def = GetDefaultCell(row < fixedRows_, col < fixedCols_);
  GV_ITEM& item = dispInfo_.item;
  item = GV_ITEM();
  item.row = row;
  item.col = col;
  item.mask = 0xFFFFFFFF;
  item.state = 0;
  item.format = def->GetFormat();
  item.image = def->GetImage();
  item.backColor = def->GetBackColor();
  item.textColor = def->GetTextColor();
  item.data = def->GetData();
  if (const platform::FontSpec* font = def->GetFont()) item.font = *font;
  item.margin = def->GetMargin();
  // In callback mode IsCellSelected reads just the selected_ map, so this does not lead back into
  // GetCell and recurse.
  if (IsCellSelected(row, col)) item.state |= GVIS_SELECTED;
  if (row < fixedRows_) item.state |= GVIS_FIXED | GVIS_FIXEDROW;
  if (col < fixedCols_) item.state |= GVIS_FIXED | GVIS_FIXEDCOL;
  if (CCellID(row, col) == focusCell_) item.state |= GVIS_FOCUSED;
  dispInfo_.code = GVN_GETDISPINFO;
  if (callback_) callback_(&item, callbackData_);
  else if (window_) window_->NotifyDispInfo(dispInfo_);

  if (!callbackCell_) callbackCell_ = std::make_unique<CGridCell>();
  CGridCell& cell = *callbackCell_;
  // The cell is reused, so whatever the previous lookup left in it is cleared first.
  cell.Reset();
  cell.SetState(item.state);
  cell.SetFormat(item.format);
  cell.SetImage(item.image);
  cell.SetBackColor(item.backColor);
  cell.SetTextColor(item.textColor);
  cell.SetData(item.data);
  cell.SetFont(&item.font);
  cell.SetMargin(item.margin);
  cell.SetText(item.text);
  cell.SetGrid(this);
  return &cell;
}

namespace {
// Applies f to a stored cell and reports whether there was one. Callback mode is refused, since a
// change to the shared cell would be lost at the next lookup.
template <class F>
bool WithStoredCell(CGridCtrl& grid, bool virtualMode, int row, int col, F f) {
  if (virtualMode) return false;
  CGridCellBase* cell = grid.GetCell(row, col);
  if (!cell) return false;
  f(*cell);
  return true;
}
}  // namespace

// Setting text or an image marks the cell modified, and a change in the sort column also resets
// the sorting; the format, colour, font and data setters do neither.
bool CGridCtrl::SetItemText(int row, int col, const std::string& text) {
  if (!WithStoredCell(*this, virtualMode_, row, col, [&](CGridCellBase& c) { c.SetText(text); }))
    return false;
  SetModified(true, row, col);
  return true;
}

std::string CGridCtrl::GetItemText(int row, int col) {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetText() : std::string();
}

bool CGridCtrl::SetItemImage(int row, int col, int image) {
  if (!WithStoredCell(*this, virtualMode_, row, col, [&](CGridCellBase& c) { c.SetImage(image); }))
    return false;
  SetModified(true, row, col);
  return true;
}

bool CGridCtrl::SetItemFormat(int row, int col, std::uint32_t format) {
  return WithStoredCell(*this, virtualMode_, row, col, [&](CGridCellBase& c) { c.SetFormat(format); });
}

bool CGridCtrl::SetItemBackColor(int row, int col, Color color) {
  return WithStoredCell(*this, virtualMode_, row, col, [&](CGridCellBase& c) { c.SetBackColor(color); });
}

bool CGridCtrl::SetItemTextColor(int row, int col, Color color) {
  return WithStoredCell(*this, virtualMode_, row, col, [&](CGridCellBase& c) { c.SetTextColor(color); });
}

bool CGridCtrl::SetItemFont(int row, int col, const platform::FontSpec* font) {
  return WithStoredCell(*this, virtualMode_, row, col, [&](CGridCellBase& c) { c.SetFont(font); });
}

bool CGridCtrl::SetItemData(int row, int col, std::intptr_t data) {
  return WithStoredCell(*this, virtualMode_, row, col, [&](CGridCellBase& c) { c.SetData(data); });
}

std::uint32_t CGridCtrl::GetItemState(int row, int col) {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetState() : 0;
}

// Keeps the selected_ map and the cell's own flag in step, so selection changes should go through
// here. In callback mode the map is the only record: it is updated although the result is false.
bool CGridCtrl::SetItemState(int row, int col, std::uint32_t state) {
  // The map is keyed by the exact row and column, so large rows never alias.
  const bool selected = IsCellSelected(row, col);
  if (!selected && (state & GVIS_SELECTED) && IsValid(row, col)) selected_[Key(row, col)] = {row, col};
  else if (!(state & GVIS_SELECTED)) selected_.erase(Key(row, col));
  if (virtualMode_) return false;
  CGridCellBase* cell = GetCell(row, col);
  if (!cell) return false;
  cell->SetState(state);
  return true;
}

bool CGridCtrl::IsItemEditing(int row, int col) {
  CGridCellBase* cell = GetCell(row, col);
  return cell && cell->IsEditing();
}

// Bounds are inclusive, and inverted ranges fail, among them the one GetSelectedCellRange returns
// for an empty selection.
bool CGridCtrl::IsValid(const CCellRange& r) const {
  return r.minRow >= 0 && r.minCol >= 0 && r.maxRow >= 0 && r.maxCol >= 0 && r.maxRow < rows_ &&
         r.maxCol < cols_ && r.minRow <= r.maxRow && r.minCol <= r.maxCol;
}

// ---- focus and selection

bool CGridCtrl::IsCellSelected(int row, int col) {
  if (!selectionEnabled_) return false;
  if (virtualMode_) return selected_.count(Key(row, col)) > 0;
  CGridCellBase* cell = GetCell(row, col);
  return cell && cell->IsSelected();
}

bool CGridCtrl::IsCellEditable(int row, int col) {
  return editable_ && !(GetItemState(row, col) & GVIS_READONLY);
}

// With focus tracking on, repaints the headings of the cell's column and row; SetFocusCellID calls
// it for the old and the new focus cell.
void CGridCtrl::RedrawFixedHeadings(CCellID cell, bool colChanged, bool rowChanged) {
  if (!trackFocusCell_) return;
  if (colChanged)
    for (int row = 0; row < fixedRows_; ++row) RedrawCell(row, cell.col);
  if (rowChanged)
    for (int col = 0; col < fixedCols_; ++col) RedrawCell(cell.row, col);
}

// Returns the former focus. A cell in the fixed area is moved to the nearest non-fixed one: with
// one fixed row, (0, 3) becomes (1, 3). A row or column of -1 means no focus and is left as it is.
CCellID CGridCtrl::SetFocusCellID(CCellID cell) {
  if (cell == focusCell_) return cell;
  const CCellID old = focusCell_;
  if (cell.row != -1 && cell.col != -1) {
    cell.row = std::max(cell.row, fixedRows_);
    cell.col = std::max(cell.col, fixedCols_);
  }
  // Set before the redraws, so that both cells are painted according to the new focus.
  focusCell_ = cell;
  if (IsValid(old)) {
    SetItemState(old.row, old.col, GetItemState(old.row, old.col) & ~GVIS_FOCUSED);
    RedrawCell(old.row, old.col);
    RedrawFixedHeadings(old, old.col != focusCell_.col, old.row != focusCell_.row);
  }
  if (IsValid(focusCell_)) {
    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_FOCUSED);
    RedrawCell(cell.row, cell.col);
    RedrawFixedHeadings(cell, old.col != cell.col, old.row != cell.row);
  }
  return old;
}

// This is the bounding box, so cells inside it need not be selected: (2, 1) and (4, 3) give rows 2
// to 4 and columns 1 to 3.
CCellRange CGridCtrl::GetSelectedCellRange() const {
  if (selected_.empty()) return {rows_, cols_, -1, -1};
  CCellRange r(rows_, cols_, -1, -1);
  for (const auto& [key, cell] : selected_) {
    r.minRow = std::min(r.minRow, cell.row);
    r.minCol = std::min(r.minCol, cell.col);
    r.maxRow = std::max(r.maxRow, cell.row);
    r.maxCol = std::max(r.maxCol, cell.col);
  }
  return r;
}

// With selectCells the range replaces the selection; without it, the range is only deselected.
// Negative bounds name no range, so together with selectCells they clear everything. forceRepaint
// draws changed cells at once instead of invalidating them.
void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint,
                                 bool selectCells) {
  if (!selectionEnabled_) return;
  platform::DeviceContext* dc = (forceRepaint && window_) ? window_->GetDC() : nullptr;
  const bool haveWindow = window_ != nullptr;
  const CCellRange visible = haveWindow ? GetVisibleNonFixedCellRange() : CCellRange();
  auto inVisible = [&](int r, int c) { return haveWindow && visible.InRange(r, c); };
  auto update = [&](int r, int c) {
    if (!inVisible(r, c)) return;
    if (dc) RedrawCell(r, c, dc);
    else InvalidateCellRect(r, c);
  };

  // Bounds inside the fixed area are pushed to the first non-fixed row or column, while negative
  // ones are kept because they mean no range.
  if (minRow >= 0 && minRow < fixedRows_) minRow = fixedRows_;
  if (maxRow >= 0 && maxRow < fixedRows_) maxRow = fixedRows_;
  if (minCol >= 0 && minCol < fixedCols_) minCol = fixedCols_;
  if (maxCol >= 0 && maxCol < fixedCols_) maxCol = fixedCols_;
  const CCellRange range(minRow, minCol, maxRow, maxCol);
  const bool allSet = minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0;

  if (selectCells) {
    // Works on a copy because SetItemState erases entries from selected_ during the loop.
    const auto old = selected_;
    for (const auto& [key, cell] : old) {
      if (IsValid(cell)) {
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GVIS_SELECTED);
        selected_.erase(key);
        // Cells inside the new range are not repainted here, as they are selected again and
        // updated further down.
        if (!range.InRange(cell.row, cell.col)) update(cell.row, cell.col);
      } else {
        selected_.erase(key);
      }
    }
    // Cells remembered in previousSelected_ are selected again beside the new range, except in
    // single-row list mode or when the selection is being cleared.
    if (!(listMode_ && singleRowSelection_) && allSet)
      for (const auto& [key, cell] : previousSelected_)
        if (IsValid(cell)) {
          SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_SELECTED);
          update(cell.row, cell.col);
        }
  }

  if (allSet && maxRow < rows_ && maxCol < cols_ && minRow <= maxRow && minCol <= maxCol)
    for (int r = minRow; r <= maxRow; ++r)
      for (int c = minCol; c <= maxCol; ++c)
        if (IsCellSelected(r, c) != selectCells) {
          std::uint32_t state = GetItemState(r, c);
          SetItemState(r, c, selectCells ? state | GVIS_SELECTED : state & ~GVIS_SELECTED);
          update(r, c);
        }
  if (dc) window_->ReleaseDC(dc);
}

// Forgets the remembered cells too, so that a later selection does not bring them back.
void CGridCtrl::ResetSelectedRange() {
  previousSelected_.clear();
  SetSelectedRange(-1, -1, -1, -1, false, true);
  SetFocusCell(-1, -1);
}

// ---- modified state

void CGridCtrl::SetModified(bool modified, int row, int col) {
  // Changing the whole table or a cell of the sort column may break the order, so the sort column
  // is reset.
  if (col < 0 || col == sortColumn_) SetSortColumn(-1);
  if (row < 0 || col < 0) {
    modified_ = modified;
  } else if (CGridCellBase* cell = GetCell(row, col); cell && !virtualMode_) {
    if (modified) {
      cell->SetState(cell->GetState() | GVIS_MODIFIED);
      modified_ = true;
    } else {
      cell->SetState(cell->GetState() & ~GVIS_MODIFIED);
    }
  }
  // Clearing the table's flag clears it on each stored cell. Clearing a single cell leaves
  // modified_ alone, since others may still be changed.
  if (!modified_ && !virtualMode_)
    for (Row& r : rowData_)
      for (auto& cell : r)
        if (cell) cell->SetState(cell->GetState() & ~GVIS_MODIFIED);
}

// A negative row or column asks about the whole table.
bool CGridCtrl::GetModified(int row, int col) {
  if (row < 0 || col < 0) return modified_;
  return GetItemState(row, col) & GVIS_MODIFIED;
}

void CGridCtrl::SetFont(const platform::FontSpec& font) {
  for (CGridDefaultCell* def : {&cellDefault_, &cellFixedRowDef_, &cellFixedColDef_, &cellFixedRowColDef_})
    def->SetFont(&font);
  Refresh();
}

void CGridCtrl::Refresh() {
  if (window_ && allowDraw_) window_->Invalidate(nullptr, true);
}

// Refresh does nothing while drawing is off, so turning it on again repaints once for all changes
// made meanwhile.
void CGridCtrl::SetRedraw(bool allow, bool resetScrollBars) {
  allowDraw_ = allow;
  if (allow) {
    if (resetScrollBars) ResetScrollBars();
    Refresh();
  }
}

// ---- owner

long CGridCtrl::SendMessageToParent(int row, int col, int code) {
  // Without a window the answer is 0, so callers can notify without checking for one.
  return window_ ? window_->Notify(code, {row, col}) : 0;
}

long CGridCtrl::SendCacheHintToParent(const CCellRange& range) {
  return window_ ? window_->NotifyCacheHint(range) : 0;
}

// Makes the point relative to the cell's origin: (130, 45) with the origin at (100, 40) gives (30,
// 5). If no origin is available, the result is (0, 0).
platform::Point CGridCtrl::GetPointInCell(int row, int col, platform::Point p) {
  platform::Point origin;
  if (!GetCellOrigin(row, col, &origin)) return {0, 0};
  return {p.x - origin.x, p.y - origin.y};
}

platform::Size CGridCtrl::GetTextExtent(int row, int col, const std::string& text) {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetTextExtent(&text, nullptr) : platform::Size{0, 0};
}

}  // namespace grid
