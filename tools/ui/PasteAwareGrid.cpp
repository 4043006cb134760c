/*
 * Wraps the base grid's paste in two optional hooks; once begun, onPasteEnd runs even if that
 * paste returns false.
 */
#include "tools/ui/PasteAwareGrid.h"

bool CPasteAwareGrid::PasteTextToGrid(grid::CCellID topLeft, const std::string& text, bool selectPasted) {
  if (!IsValid(topLeft) || !IsCellEditable(topLeft)) return false;
  if (onPasteStart && !onPasteStart(topLeft, text)) return false;
  const bool pasted = grid::CGridCtrl::PasteTextToGrid(topLeft, text, selectPasted);
  if (onPasteEnd) onPasteEnd();
  return pasted;
}
