/*
 * Edits one cell's text in a line edit laid over it. The character that opened it decides the
 * first caret, selection and text. Leaving keys and loss of focus all run into EndEdit, which
 * reports to the grid once and schedules the widget's deletion.
 */
#include "grid/ui/InPlaceEdit.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include "grid/GridCtrl.h"
#include "platform/qt/Controls.h"

namespace grid::ui {

namespace {
// One end at a time: the focus changes an end causes must not end it again.
bool g_ending = false;
}  // namespace

InPlaceEdit::InPlaceEdit(QWidget* parent, CGridCtrl& grid, const QRect& rect, unsigned style, int row, int col,
                         const std::string& text, unsigned firstChar)
    : QLineEdit(parent), grid_(grid), row_(row), col_(col), initial_(QString::fromStdString(text)),
      exitOnArrows_(firstChar != VK_LBUTTON), rect_(rect) {
  setObjectName("gridInPlaceEdit");
  setAlignment(style == ES_RIGHT ? Qt::AlignRight : style == ES_CENTER ? Qt::AlignHCenter : Qt::AlignLeft);
  setFont(parent->font());
  setGeometry(rect_);
  setText(initial_);
  show();
  setFocus(Qt::OtherFocusReason);
  if (firstChar == VK_LBUTTON || firstChar == 13) {
    end(false);
  } else if (firstChar == 8) {
    // With the caret at the end and nothing selected, the backspace removes just the last
    // character: "125" opens as "12".
    end(false);
    backspace();
  } else if (firstChar == 9 || (firstChar >= 32 && firstChar <= 40)) {
    selectAll();
  } else {
    selectAll();
    insert(QString(QChar(firstChar)));  // the typed character replaces the text
    Widen();
  }
}

void InPlaceEdit::SendChar(unsigned nChar) {
  if (nChar >= 32) insert(QString(QChar(nChar)));
}

void InPlaceEdit::Finish(unsigned key) {
  lastKey_ = key;
  EndEdit();
}

void InPlaceEdit::keyPressEvent(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  unsigned moving = 0;
  switch (e->key()) {
    case Qt::Key_PageUp: moving = 33; break;
    case Qt::Key_PageDown: moving = 34; break;
    case Qt::Key_Left: moving = 37; break;
    case Qt::Key_Up: moving = 38; break;
    case Qt::Key_Right: moving = 39; break;
    case Qt::Key_Down: moving = 40; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      lastShift_ = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
      Finish(9);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: Finish(13); return;
    case Qt::Key_Escape:
      // The old text goes back first, since EndEdit reports whatever the field holds.
      setText(initial_);
      Finish(27);
      return;
    default: break;
  }
  // After opening by a click, plain arrow and page keys stay with the edit; with Ctrl they end it,
  // so Ctrl+Right finishes with 39.
  if (moving && (exitOnArrows_ || ctrl)) {
    Finish(moving);
    return;
  }
  if (keepsTypedText_) QLineEdit::keyPressEvent(e);
  else platform::TypeWithDecimalPoint(e, [this](QKeyEvent* typed) { QLineEdit::keyPressEvent(typed); });
  if (!moving) Widen();
}

void InPlaceEdit::Widen() {
  const int width = QFontMetrics(font()).horizontalAdvance(text() + "  ");
  if (width <= rect_.width()) return;
  rect_.setRight(std::min(rect_.left() + width, parentWidget()->width()));
  setGeometry(rect_);
}

void InPlaceEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  EndEdit();
}

void InPlaceEdit::EndEdit() {
  // Hiding the edit and moving the focus can re-enter here through focusOutEvent. g_ending stops
  // that; ended_ keeps a later focus loss, before the deletion runs, from reporting twice.
  if (g_ending || ended_) return;
  g_ending = true;
  ended_ = true;
  const std::string text = this->text().toStdString();
  QWidget* gridWindow = parentWidget() ? parentWidget()->parentWidget() : nullptr;
  hide();
  if (gridWindow) gridWindow->setFocus(Qt::OtherFocusReason);
  grid_.OnEndInPlaceEdit(row_, col_, text, lastKey_, lastShift_ ? MK_SHIFT : 0);
  // Deferred because the call may come from this widget's own key or focus handler.
  deleteLater();
  g_ending = false;
}

}  // namespace grid::ui
