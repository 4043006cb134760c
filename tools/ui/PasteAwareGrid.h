#pragma once
// A tool's table whose every paste (Edit > Paste, Ctrl+V or Shift+Insert in
// the grid, a drop) first asks its dialog, which may refuse it whole, and
// tells the dialog when the pasted cells are in: the dialog can then keep
// what a paste's cells give rise to and say it once, at its end.

#include <functional>
#include <string>

#include "grid/GridCtrl.h"

class CPasteAwareGrid : public grid::CGridCtrl {
 public:
  using grid::CGridCtrl::CGridCtrl;
  std::function<bool(grid::CCellID topLeft, const std::string& text)> onPasteStart;  // false refuses
  std::function<void()> onPasteEnd;
  bool PasteTextToGrid(grid::CCellID topLeft, const std::string& text, bool selectPasted) override;
};
