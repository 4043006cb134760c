#pragma once
// Keys typed on while a dialog opens. A key that acts on an edit can open a
// modal dialog (a thickness that is edited through its lifts or sub-layers),
// and the dialog is up within milliseconds, while the user goes on typing
// what was meant for the window below. Such a dialog drops the keys that
// reach it until the keyboard has been quiet for a moment or the user has
// clicked in it.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>

class QDialog;

namespace platform {

// How long the keyboard must be quiet before a dialog opened from a key takes
// keys, in milliseconds.
constexpr std::int64_t kTypeAheadQuietMs = 500;

// A key press dropped this long or longer after the dropped press before it
// starts a new burst, which the dialog beeps at again, in milliseconds.
constexpr std::int64_t kDroppedBurstGapMs = 250;

// The clock keys are timed by, in milliseconds (only differences count): a
// steady clock, until a test sets it by hand; from then on it stands where
// the test puts it.
std::int64_t KeyClock();
void SetKeyClock(std::int64_t ms);

// Open while a key acts on an edit: the edit handles a key press, the edit is
// left with Tab or Shift+Tab, or Return ends the typing in a dialog's edit;
// it stays open through the work the key starts. Constructed with `open`
// false it opens nothing. When the outermost scope closes, the key's work is
// done and the next key's dialogs drop keys again (TypeAheadBarrier).
class EditKeyScope {
 public:
  explicit EditKeyScope(bool open = true);
  ~EditKeyScope();
  EditKeyScope(const EditKeyScope&) = delete;
  EditKeyScope& operator=(const EditKeyScope&) = delete;

 private:
  bool open_;
};

// Lives while a modal dialog runs (RunModalDialog). When the dialog is the
// first one opened inside an EditKeyScope, it drops the keys that reach the
// dialog's widgets until the keyboard has been quiet for kTypeAheadQuietMs
// (each dropped key starts the wait again) or a mouse button is pressed in
// the dialog; then it lets every key through. It beeps at the first key press
// it drops and at each dropped press that starts a new burst. Once it has
// closed, the dialogs that follow in the same key's work take keys at once.
// Keys the dialog's own edits handle while it runs open dialogs of their own
// scope, not the one of the key that opened it.
class TypeAheadBarrier : public QObject {
 public:
  explicit TypeAheadBarrier(QDialog& dialog);
  ~TypeAheadBarrier() override;
  TypeAheadBarrier(const TypeAheadBarrier&) = delete;
  TypeAheadBarrier& operator=(const TypeAheadBarrier&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Lift();
  void BeepAtNewBurst(std::int64_t now);

  QPointer<QDialog> dialog_;
  int outerScopes_;
  bool outerAnswered_;
  bool up_ = false;
  std::int64_t lastKey_ = 0;
  std::optional<std::int64_t> lastDroppedPress_;
};

}  // namespace platform
