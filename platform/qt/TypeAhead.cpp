#include "platform/qt/TypeAhead.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <chrono>
#include <optional>
#include <utility>

namespace platform {

namespace {
std::optional<std::int64_t> g_keyClockSet;
int g_editKeys = 0;
}  // namespace

std::int64_t KeyClock() {
  if (g_keyClockSet) return *g_keyClockSet;
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetKeyClock(std::int64_t ms) { g_keyClockSet = ms; }

EditKeyScope::EditKeyScope(bool open) : open_(open) { g_editKeys += open_; }
EditKeyScope::~EditKeyScope() { g_editKeys -= open_; }

TypeAheadBarrier::TypeAheadBarrier(QDialog& dialog) : dialog_(&dialog), outerScopes_(std::exchange(g_editKeys, 0)) {
  if (outerScopes_ == 0 || !qApp) return;
  up_ = true;
  lastKey_ = KeyClock();
  qApp->installEventFilter(this);
}

TypeAheadBarrier::~TypeAheadBarrier() {
  Lift();
  g_editKeys = outerScopes_;
}

void TypeAheadBarrier::Lift() {
  if (!std::exchange(up_, false)) return;
  qApp->removeEventFilter(this);
}

// Departure: a thickness edit opens its dialog (the lift editor, the
// sub-layers) on the key typed or on leaving the edit, and nothing was said
// of the keys that follow. Those keys were meant for the window below, and
// the dialog is up before they come: a Tab reached the traffic speed with its
// text selected and the next digits replaced it, and Return or Space
// confirmed the dialog unseen. So the dialog drops every key, Tab, Return,
// Space and Escape too, until the keyboard has been quiet for half a second,
// longer than the pause between the keys of one burst and shorter than the
// look a user takes at a dialog before typing in it; each dropped key starts
// the wait again. A click in the dialog shows the user has seen it.
bool TypeAheadBarrier::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
  const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (!(key || click) || !watched->isWidgetType() || !dialog_ || static_cast<QWidget*>(watched)->window() != dialog_)
    return false;
  const std::int64_t now = KeyClock();
  if (click || now - lastKey_ >= kTypeAheadQuietMs) {
    Lift();
    return false;
  }
  lastKey_ = now;
  event->accept();  // a shortcut override taken: no shortcut acts on the key either
  return true;
}

}  // namespace platform
