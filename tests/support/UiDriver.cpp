#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>

#include "platform/qt/Controls.h"
#include "platform/qt/TypeAhead.h"

QWidget* UiDriver::Control(int id) const {
  QWidget* control = host_.GetDlgItem(id);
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
  QApplication::processEvents();
  // A user reads a dialog before typing in it: the keyboard has been quiet.
  Wait(platform::kTypeAheadQuietMs);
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
  while (next && next != control &&
         !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)))
    next = next->nextInFocusChain();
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
  ASSERT_NE(button, nullptr) << "control " << id << " is not a button";
  button->window()->show();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void UiDriver::Pick(int id, int index) {
  auto* combo = qobject_cast<QComboBox*>(Control(id));
  ASSERT_NE(combo, nullptr) << "control " << id << " is not a combo box";
  ASSERT_LT(index, combo->count());
  combo->setCurrentIndex(index);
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
  const QRect entry = list->visualRect(list->model()->index(index, combo->modelColumn()));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
  QApplication::processEvents();
}

void UiDriver::Spin(int id, int delta) {
  auto* spin = qobject_cast<platform::SpinButton*>(Control(id));
  ASSERT_NE(spin, nullptr) << "control " << id << " is not a spin";
  spin->window()->show();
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
  return control && !control->isHidden();
}

void UiDriver::TypeOn(const std::string& keys) {
  for (const char key : keys) {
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
    if (key >= '0' && key <= '9') code = Qt::Key(Qt::Key_0 + (key - '0'));
    else if (key == ',') code = Qt::Key_Comma;
    else ASSERT_EQ(key, '.') << "no keypad key types '" << key << "'";
    QTest::sendKeyEvent(QTest::Click, focus, code, QString(QChar(key)), Qt::KeypadModifier);
  }
}

void UiDriver::Wait(std::int64_t ms) { platform::SetKeyClock(platform::KeyClock() + ms); }

void UiDriver::Flush() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

void SaveShot(QWidget& widget, const char* name) {
  if (const char* dir = std::getenv("LAYRIX_SHOT_DIR")) widget.grab().toImage().save(QString(dir) + "/" + name + ".png");
}
