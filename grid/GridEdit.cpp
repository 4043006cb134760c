// The grid's side of in-place editing.
#include "grid/GridCtrl.h"

namespace grid {

// Carries an edit from the owner's permission to the stored text, leaving the editor itself to the
// cell. Starting scrolls the cell into view before measuring it; ending stores the text and
// restores the old one if cell or owner objects. A missing cell accepts any text.
bool CGridCtrl::ValidateEdit(int row, int col, const std::string& text) {
  CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->ValidateEdit(text) : true;
}

void CGridCtrl::EndEditing() {
  if (CGridCellBase* cell = GetCell(focusCell_.row, focusCell_.col)) cell->EndEdit();
}

}  // namespace grid

namespace grid {

void CGridCtrl::OnEditCell(int row, int col, platform::Point point, unsigned nChar) {
  if (window_) window_->HideTitleTip();
  if (!IsValid(row, col) || !IsCellEditable(row, col)) return;
  EnsureVisible(row, col);
  // EnsureVisible does nothing while drawing is off, so visibility is checked again.
  if (!IsCellVisible(row, col)) return;
  platform::Rect rect;
  if (!GetCellRect(row, col, &rect)) return;
  if (SendMessageToParent(row, col, GVN_BEGINLABELEDIT) < 0) return;  // the owner refuses
  if (CGridCellBase* cell = GetCell(row, col)) cell->Edit(row, col, rect, point, 8, nChar);
}

void CGridCtrl::OnEndEditCell(int row, int col, const std::string& text) {
  const std::string old = GetItemText(row, col);
  if (text != old) {
    SetItemText(row, col, text);  // the owner reads the new text while it is asked
    if (ValidateEdit(row, col, text) && SendMessageToParent(row, col, GVN_ENDLABELEDIT) >= 0) {
      SetModified(true, row, col);
      RedrawCell(row, col);
    } else {
      SetItemText(row, col, old);
    }
  }
  // Runs for unchanged, accepted and rejected text alike.
  if (CGridCellBase* cell = GetCell(row, col)) cell->OnEndEdit();
}

}  // namespace grid
