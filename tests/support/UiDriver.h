#pragma once
// Drives the controls of a dialog, form view or page by id, as a user would:
// typing goes through key events, leaving an edit moves the focus away (so it
// gets its kill-focus notification), clicks are mouse clicks.

#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/qt/ControlHost.h"

namespace grid {
class CGridCtrl;
}

class UiDriver {
 public:
  explicit UiDriver(platform::ControlHost& host) : host_(host) {}

  // The control, or a test failure (and null) when the template lacks it.
  QWidget* Control(int id) const;
  // Focuses the edit, replaces its text by typing `text`, the keyboard
  // having been quiet long enough for a dialog opened from a key to take it.
  void Type(int id, const std::string& text);
  // Moves the focus away from the control with Tab.
  void Leave(int id);
  // Type, then Leave.
  void Enter(int id, const std::string& text);
  void Click(int id);
  // Chooses entry `index` of a combo box as the user does.
  void Pick(int id, int index);
  // Opens a combo box's list and clicks entry `index` with the mouse.
  void PickFromList(int id, int index);
  // Presses a spin's up (+1) or down (-1) arrow.
  void Spin(int id, int delta);

  std::string Text(int id) const;
  bool Checked(int id) const;
  bool Enabled(int id) const;
  bool Visible(int id) const;

  // Sends `keys` one by one to the widget that has the focus when each
  // comes, as the window system sends typed keys ('\t' Tab, '\r' Return,
  // ' ' Space), the key clock standing: keys typed on in one burst.
  static void TypeOn(const std::string& keys);
  // Sends `keys` as the numeric keypad types them under X11 with NumLock on,
  // to the widget that has the focus when each comes: digits with the keypad
  // modifier, and the decimal key as the keyboard layout gives it, ','
  // (a comma layout's: the comma key with the keypad modifier) or '.'.
  static void TypeOnKeypad(const std::string& keys);
  // Sends `keys` one by one to the widget that has the focus when each
  // comes, the events each sets off run before the next, as keys typed one
  // after the other: characters as TypeOn sends them, and the named keys
  // ⇥ Tab, ⇤ Shift+Tab, ⏎ Return, ⌤ the keypad's Enter (Enter with the
  // keypad modifier and the text of Return, as X11 gives it), ⎋ Escape and
  // the arrows → ← ↑ ↓.
  static void PressKeys(const std::string& keys);
  // Clicks the middle of cell (row, col) with the mouse in the grid's
  // window, its window shown and active first.
  static void ClickCell(grid::CGridCtrl& grid, int row, int col);
  // Moves the key clock on by `ms`, as time passes between keys.
  static void Wait(std::int64_t ms);

  // Runs pending events, deferred deletions included.
  static void Flush();

 private:
  platform::ControlHost& host_;
};

// Saves the widget's picture as NAME.png for a person to look at, when
// LAYRIX_SHOT_DIR names a folder.
void SaveShot(QWidget& widget, const char* name);
