#pragma once
// Drives the controls of a dialog, form view or page by id, as a user would:
// typing goes through key events, leaving an edit moves the focus away (so it
// gets its kill-focus notification), clicks are mouse clicks.

#include <QWidget>
#include <string>

#include "platform/qt/ControlHost.h"

class UiDriver {
 public:
  explicit UiDriver(platform::ControlHost& host) : host_(host) {}

  // The control, or a test failure (and null) when the template lacks it.
  QWidget* Control(int id) const;
  // Focuses the edit, replaces its text by typing `text`.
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

  // Runs pending events, deferred deletions included.
  static void Flush();

 private:
  platform::ControlHost& host_;
};

// Saves the widget's picture as NAME.png for a person to look at, when
// LAYRIX_SHOT_DIR names a folder.
void SaveShot(QWidget& widget, const char* name);
