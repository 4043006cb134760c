#pragma once
// The edit box over a cell for one edit: it opens by the key that started the
// edit, ends on Tab, Return, Escape (which restores the text), the moving keys
// (at once when typing started the edit, with Ctrl when a click did) or a loss
// of focus, reports the end to the grid and deletes itself. The keypad's
// decimal key of a comma layout types the point, as in the program's edits,
// unless the cell's text is kept as typed.

#include <QLineEdit>
#include <string>

#include "grid/GridWindow.h"

namespace grid {
class CGridCtrl;
}

namespace grid::ui {

class InPlaceEdit : public QLineEdit, public IInPlaceEditor {
  Q_OBJECT
 public:
  InPlaceEdit(QWidget* parent, CGridCtrl& grid, const QRect& rect, unsigned style, int row, int col,
              const std::string& text, unsigned firstChar);

  void EndEdit() override;
  void SendChar(unsigned nChar) override;
  unsigned LastKey() const { return lastKey_; }
  // The cell's text is kept as typed, not read as a number: the keypad's
  // decimal key types what the layout gives it.
  void SetKeepsTypedText(bool keeps) { keepsTypedText_ = keeps; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void Finish(unsigned key);
  void Widen();

  CGridCtrl& grid_;
  int row_, col_;
  QString initial_;
  unsigned lastKey_ = 0;
  bool lastShift_ = false;
  bool exitOnArrows_;
  QRect rect_;
  bool ended_ = false;
  bool keepsTypedText_ = false;
};

}  // namespace grid::ui
