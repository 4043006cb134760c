// The grid's side of in-place editing.
#include "grid/GridCtrl.h"

namespace grid {

bool CGridCtrl::ValidateEdit(int row, int col, const std::string& text) {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->ValidateEdit(text) : true;
}

void CGridCtrl::EndEditing() {
  if (CGridCellBase* cell = GetCell(focusCell_.row, focusCell_.col)) cell->EndEdit();
}

}  // namespace grid
