// Merged cells: the top-left cell of a rectangle (its owner) stands for the
// whole rectangle. The merge lives in the cells' merge fields.
#include "grid/GridCtrl.h"

namespace grid {

// The owner stores the whole rectangle, while each other cell stores only the owner's position.
// Callback mode has no stored cells to mark, so it just repaints.
void CGridCtrl::MergeCells(int topRow, int leftCol, int bottomRow, int rightCol) {
  if (!virtualMode_)
    for (int row = topRow; row <= bottomRow; ++row)
      for (int col = leftCol; col <= rightCol; ++col) {
        CGridCellBase* cell = GetCell(row, col);
        if (!cell) continue;
        cell->SetStandalone(false);
        if (row == topRow && col == leftCol) cell->SetMergeRange({topRow, leftCol, bottomRow, rightCol});
        else cell->SetMergeOwner(topRow, leftCol);
      }
  Refresh();
}

void CGridCtrl::UnmergeCells(int topRow, int leftCol, int bottomRow, int rightCol) {
  if (!virtualMode_)
    for (int row = topRow; row <= bottomRow; ++row)
      for (int col = leftCol; col <= rightCol; ++col) {
        CGridCellBase* cell = GetCell(row, col);
        if (!cell) continue;
        // A cell without a range clears only its own link. A cell with one clears its whole
        // rectangle, even where that reaches beyond the bounds passed in.
        if (!cell->HasMergeRange()) {
          cell->ResetMerge();
          continue;
        }
        // Bottom-right first, so the owner (which holds the range) goes last.
        const CCellRange range = cell->GetMergeRange();
        for (int r = range.maxRow; r >= range.minRow; --r)
          for (int c = range.maxCol; c >= range.minCol; --c) {
            if (cell->GetMergeRange() == CCellRange()) break;
            if (CGridCellBase* member = GetCell(r, c)) member->ResetMerge();
          }
      }
  Refresh();
}

// A cell that is not merged into another, or does not exist, is returned as its own owner, so
// callers need no check first.
CCellID CGridCtrl::GetMergedCellOwner(int row, int col) {
  CGridCellBase* cell = virtualMode_ ? nullptr : GetCell(row, col);
  if (cell && cell->IsMergedInto()) return cell->GetMergeOwner();
  return {row, col};
}

// Asks the owner first, so any member yields the width of the whole rectangle: columns 60, 40 and
// 50 wide give 150. Unmerged cells give their own column's width.
int CGridCtrl::GetMergedWidth(int row, int col) {
  const CCellID owner = GetMergedCellOwner(row, col);
  CGridCellBase* cell = virtualMode_ ? nullptr : GetCell(owner.row, owner.col);
  if (cell && cell->HasMergeRange()) {
    const CCellRange range = cell->GetMergeRange();
    int width = 0;
    for (int c = range.maxCol; c >= range.minCol; --c) width += GetColumnWidth(c);
    return width;
  }
  return GetColumnWidth(col);
}

// Adds up the rows of the owner's range in the same way, falling back to the height of the single
// row.
int CGridCtrl::GetMergedHeight(int row, int col) {
  const CCellID owner = GetMergedCellOwner(row, col);
  CGridCellBase* cell = virtualMode_ ? nullptr : GetCell(owner.row, owner.col);
  if (cell && cell->HasMergeRange()) {
    const CCellRange range = cell->GetMergeRange();
    int height = 0;
    for (int r = range.maxRow; r >= range.minRow; --r) height += GetRowHeight(r);
    return height;
  }
  return GetRowHeight(row);
}

}  // namespace grid
