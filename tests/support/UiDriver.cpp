/*
 * Turns calls by control id into the key, mouse and focus events a user would cause. The host
 * resolves an id to a widget, which is cast to the kind the action needs, while the burst and
 * keypad typing follow the application's focus instead. Methods that type, click or open a list on
 * a control show its window first. The key clock is shared by the whole process: Type and Wait
 * move it on, the other methods leave it alone.
 */
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <string_view>

#include "grid/GridCtrl.h"
#include "platform/qt/Controls.h"
#include "platform/qt/TypeAhead.h"

QWidget* UiDriver::Control(int id) const {
  QWidget* control = host_.GetDlgItem(id);
  // EXPECT records the failure but does not return, so callers still have to handle null.
  EXPECT_NE(control, nullptr) << "no control " << id;
  return control;
}

void UiDriver::Type(int id, const std::string& text) {
  QWidget* control = Control(id);
  if (!control) return;
  QWidget* window = control->window();
  window->show();
  window->activateWindow();
  control->setFocus(Qt::TabFocusReason);
  // Lets the showing, activation and focus change take effect before the text is selected and
  // typed over.
  QApplication::processEvents();
  // A user reads a dialog before typing in it: the keyboard has been quiet.
  Wait(platform::kTypeAheadQuietMs);
  // With everything selected the first key replaces the old text. An empty text types no key, so
  // Delete clears the selection instead.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->selectAll();
  if (text.empty()) QTest::keyClick(control, Qt::Key_Delete);
  else QTest::keyClicks(control, QString::fromStdString(text));
}

void UiDriver::Leave(int id) {
  QWidget* control = Control(id);
  if (!control) return;
  // The next control Tab would reach: shown, enabled and taking the focus.
  QWidget* next = control->nextInFocusChain();
  // The focus chain is a ring, so coming back to the control means that nothing else can take the
  // focus.
  while (next && next != control &&
         !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)))
    next = next->nextInFocusChain();
  // A candidate in another window does not count. The control then just drops the focus, which
  // still makes it lose it as an edit being left does.
  if (next && next != control && next->window() == control->window()) next->setFocus(Qt::TabFocusReason);
  else control->clearFocus();
  QApplication::processEvents();
}

void UiDriver::Enter(int id, const std::string& text) {
  Type(id, text);
  Leave(id);
}

void UiDriver::Click(int id) {
  auto* button = qobject_cast<QAbstractButton*>(Control(id));
  // ASSERT returns from this method only; the calling test runs on with the failure recorded.
  ASSERT_NE(button, nullptr) << "control " << id << " is not a button";
  button->window()->show();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void UiDriver::Pick(int id, int index) {
  auto* combo = qobject_cast<QComboBox*>(Control(id));
  ASSERT_NE(combo, nullptr) << "control " << id << " is not a combo box";
  ASSERT_LT(index, combo->count());
  combo->setCurrentIndex(index);
  // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
  // handlers of that signal need it sent by hand.
  emit combo->activated(index);
}

void UiDriver::PickFromList(int id, int index) {
  auto* combo = qobject_cast<QComboBox*>(Control(id));
  ASSERT_NE(combo, nullptr) << "control " << id << " is not a combo box";
  ASSERT_LT(index, combo->count());
  combo->window()->show();
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(list->isVisible()) << "the list did not open";
  // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
  // not to the list itself.
  const QRect entry = list->visualRect(list->model()->index(index, combo->modelColumn()));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
  QApplication::processEvents();
}

void UiDriver::Spin(int id, int delta) {
  auto* spin = qobject_cast<platform::SpinButton*>(Control(id));
  ASSERT_NE(spin, nullptr) << "control " << id << " is not a spin";
  spin->window()->show();
  // Aims at the middle of the upper or lower half: on a spin 40 high, up clicks at y 10 and down
  // at y 30.
  const QPoint where(spin->width() / 2, delta > 0 ? spin->height() / 4 : spin->height() * 3 / 4);
  QTest::mouseClick(spin, Qt::LeftButton, {}, where);
}

std::string UiDriver::Text(int id) const { return platform::ControlText(Control(id)).toStdString(); }

bool UiDriver::Checked(int id) const { return host_.IsDlgButtonChecked(id) != 0; }

bool UiDriver::Enabled(int id) const {
  QWidget* control = Control(id);
  return control && control->isEnabled();
}

bool UiDriver::Visible(int id) const {
  QWidget* control = Control(id);
  // isHidden rather than isVisible: a control not hidden itself counts as visible even while its
  // window is not shown.
  return control && !control->isHidden();
}

void UiDriver::TypeOn(const std::string& keys) {
  for (const char key : keys) {
    // Looked up again for each key, because the key before may have moved the focus.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus for '" << key << "'";
    QTest::keyClick(focus, key);
  }
}

void UiDriver::TypeOnKeypad(const std::string& keys) {
  for (const char key : keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus for keypad '" << key << "'";
    Qt::Key code = Qt::Key_Period;
    // Digit key codes are consecutive, so '7' gives Key_0 + 7, which is Key_7.
    if (key >= '0' && key <= '9') code = Qt::Key(Qt::Key_0 + (key - '0'));
    else if (key == ',') code = Qt::Key_Comma;
    else ASSERT_EQ(key, '.') << "no keypad key types '" << key << "'";
    QTest::sendKeyEvent(QTest::Click, focus, code, QString(QChar(key)), Qt::KeypadModifier);
  }
}

namespace {

// A key that types no character of its own, by the symbol PressKeys reads.
struct NamedKey {
  std::string_view symbol;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
};
const NamedKey kNamedKeys[] = {
    {"⇥", Qt::Key_Tab, Qt::NoModifier, "\t"},       {"⇤", Qt::Key_Backtab, Qt::ShiftModifier, ""},
    {"⏎", Qt::Key_Return, Qt::NoModifier, "\r"},    {"⌤", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
    {"⎋", Qt::Key_Escape, Qt::NoModifier, "\x1b"},  {"→", Qt::Key_Right, Qt::NoModifier, ""},
    {"←", Qt::Key_Left, Qt::NoModifier, ""},        {"↑", Qt::Key_Up, Qt::NoModifier, ""},
    {"↓", Qt::Key_Down, Qt::NoModifier, ""},
};

}  // namespace

void UiDriver::PressKeys(const std::string& keys) {
  const std::string_view rest(keys);
  for (std::size_t at = 0; at < rest.size();) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus for the keys from \"" << rest.substr(at) << "\"";
    const NamedKey* named = nullptr;
    // The symbols are UTF-8 and three bytes long, so the comparison takes a slice of the symbol's
    // length and the position later moves on by as much.
    for (const NamedKey& k : kNamedKeys)
      if (rest.substr(at, k.symbol.size()) == k.symbol) named = &k;
    if (named) {
      QTest::sendKeyEvent(QTest::Click, focus, named->key, QString::fromLatin1(named->text), named->modifiers);
      at += named->symbol.size();
    } else {
      // A byte from 0x80 up belongs to a multi-byte character that is not in the table, and it
      // cannot be typed as a single char.
      ASSERT_LT(static_cast<unsigned char>(rest[at]), 0x80) << "no key types \"" << rest.substr(at) << "\"";
      QTest::keyClick(focus, rest[at]);
      ++at;
    }
    Flush();
  }
}

void UiDriver::ClickCell(grid::CGridCtrl& grid, int row, int col) {
  auto* window = dynamic_cast<QAbstractScrollArea*>(grid.GetWindow());
  ASSERT_NE(window, nullptr) << "the grid has no window";
  window->window()->show();
  window->window()->activateWindow();
  platform::Rect cell;
  ASSERT_TRUE(grid.GetCellRect(row, col, &cell)) << "no cell " << row << ", " << col;
  // The cell's rectangle is in the grid window's client coordinates, which for a scroll area are
  // those of its viewport.
  QTest::mouseClick(window->viewport(), Qt::LeftButton, {},
                    QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
  Flush();
}

// Does not sleep; only the clock that times the keys jumps ahead.
void UiDriver::Wait(std::int64_t ms) { platform::SetKeyClock(platform::KeyClock() + ms); }

void UiDriver::Flush() {
  QApplication::processEvents();
  // processEvents may leave deferred deletions pending, so they are sent explicitly. The second
  // pass runs whatever the deletions queued.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

void SaveShot(QWidget& widget, const char* name) {
  if (const char* dir = std::getenv("LAYRIX_SHOT_DIR")) widget.grab().toImage().save(QString(dir) + "/" + name + ".png");
}
