#include "platform/qt/TypeAhead.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/qt/Beep.h"

namespace platform {

namespace {
std::optional<std::int64_t> g_keyClockSet;
int g_editKeys = 0;       // EditKeyScopes open
bool g_answered = false;  // a dialog the open key's work opened has been answered
}  // namespace

std::int64_t KeyClock() {
  if (g_keyClockSet) return *g_keyClockSet;
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetKeyClock(std::int64_t ms) { g_keyClockSet = ms; }

EditKeyScope::EditKeyScope(bool open) : open_(open) { g_editKeys += open_; }

EditKeyScope::~EditKeyScope() {
  if (!open_) return;
  if (--g_editKeys == 0) g_answered = false;  // the key's work is done
}

TypeAheadBarrier::TypeAheadBarrier(QDialog& dialog)
    : dialog_(&dialog),
      outerScopes_(std::exchange(g_editKeys, 0)),
      outerAnswered_(std::exchange(g_answered, false)) {
  if (outerScopes_ == 0 || outerAnswered_ || !qApp) return;
  up_ = true;
  lastKey_ = KeyClock();
  qApp->installEventFilter(this);
}

// A dialog closes only once the user has answered it (its barrier, if it had
// one, lifted before any key or click could reach it): the rest of the key's
// work goes on with the user looking.
TypeAheadBarrier::~TypeAheadBarrier() {
  Lift();
  g_editKeys = outerScopes_;
  g_answered = outerAnswered_ || outerScopes_ > 0;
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
//
// Departure, the beep: a key dropped without a sign looked like a key the
// program lost, and the user typed it again into the same wait. So the
// dialog sounds the beep at the first key press it drops, and again at a
// dropped press that comes kDroppedBurstGapMs or more after the dropped press
// before it (a new burst), never once per key of a burst. Key releases and
// the shortcut overrides sent before a press are dropped quietly: the release
// of the key that opened the dialog reaches it too, and is no key typed on.
// The beep misses the keys typed in the first moment after the key that
// opens the dialog, before the dialog has the input focus: those go to the
// window the dialog blocks, and the framework drops them there before any
// event filter sees them, not even as a shortcut override. They are lost
// without a sign: on an overlay's Output page, "3.5" and Tab typed 70 ms a
// key into layer 1 open the mix dialog on the "3" and lose the ".5" and the
// Tab unheard. Only a filter of the platform's native events could count
// them; the barrier works on the framework's events, alike on every platform.
//
// Departure, one wait per key: the wait holds back the first dialog a key
// opens, not all the work the key starts. A Tab that leaves an edit may ask a
// question whose Yes runs a recalculation inside the key's scope; a dialog
// met during it (opened by a call, or by a click in another window) comes
// after the user has looked at the screen to answer. So once the first
// dialog has been answered, the dialogs that follow in the same key's work
// take keys at once, until the key's outermost scope closes.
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
  if (type == QEvent::KeyPress) BeepAtNewBurst(now);
  event->accept();  // a shortcut override taken: no shortcut acts on the key either
  return true;
}

void TypeAheadBarrier::BeepAtNewBurst(std::int64_t now) {
  if (!lastDroppedPress_ || now - *lastDroppedPress_ >= kDroppedBurstGapMs) Beep();
  lastDroppedPress_ = now;
}

}  // namespace platform
