#pragma once
// Dialog templates kept as text (res/dialogs/NNN.dlg), parsed by plain C++ so
// that core tests can check them and the window layer can build widgets from
// them. One line per item, controls in template order (which is also the tab
// order, the grouping of radio buttons and the stacking order):
//
//   dialog 405 DamageThresholds "Damage Thresholds" 235 87 font "MS Sans Serif" 8 popup caption menu 268
//     button 1    "OK" 178 7 50 14 default tabstop
//     edit   1326 HMAThreshold "" 7 16 54 12 center border autohscroll tabstop group
//
// Positions and sizes are dialog units. A control line is
//   <kind> <id> [<name>] "<text>" <x> <y> <width> <height> [flags] [class "<name>"]
//                                                [items "<a>|<b>"] [bitmap <id>]
// Texts take the escapes \" \\ \n \t; '#' starts a comment outside a text.
// Id -1 marks controls nobody refers to (labels, frames); it may repeat.
// The names are for the code: the build turns them into the constants of
// res/Ids.h (dlg::DamageThresholds::kTemplate = 405, ::kHMAThreshold = 1326),
// so that each id is written once, here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ControlKind {
  Button,    // push button ("ownerdraw": painted by its window)
  Check,     // check box
  Radio,     // radio button; radios between two "group" flags form one group
  GroupBox,  // frame with a title drawn around other controls
  Static,    // text, frame or picture
  Edit,      // text field
  Combo,     // combo box; its height is the height when dropped
  List,      // list box
  ListView,  // report list
  Progress,  // progress bar
  Spin,      // up-down arrows, usually attached to the control before it
  Date,      // date picker
  Custom,    // a window class registered by name ("class" gives it)
};

std::string_view ControlKindName(ControlKind kind);

struct DialogControl {
  ControlKind kind = ControlKind::Static;
  int id = -1;
  std::string name;  // the id's name in code, empty for none
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::vector<std::string> flags;
  std::string className;           // Custom controls
  std::vector<std::string> items;  // initial entries of combo and list boxes
  int bitmap = 0;                  // picture statics and bitmap buttons
  int line = 0;                    // line in the template file

  bool Has(std::string_view flag) const;
};

struct DialogTemplate {
  int id = 0;
  std::string name;  // the template's name in code, empty for none
  std::string caption;
  int cx = 0, cy = 0;
  std::string fontFace = "MS Sans Serif";
  int fontPoints = 8;
  std::vector<std::string> flags;
  int menu = 0;  // menu resource shown above the client area, 0 for none
  std::vector<DialogControl> controls;

  bool Has(std::string_view flag) const;
  // The first control with this id, or null.
  const DialogControl* Find(int id) const;
};

// Parses one template. On failure returns false with "line N: what" in `error`.
bool ParseDialogTemplate(std::string_view text, DialogTemplate& out, std::string& error);

// Problems a parsed template may still have: ids or names used twice (-1
// excepted), a name on id -1, and controls reaching outside the dialog. A combo box only needs its closed part
// (the top 12 units) inside. Empty when the template is sound.
std::vector<std::string> CheckDialogTemplate(const DialogTemplate& dialog);

// The embedded template res/dialogs/<id>.dlg, parsed; nothing (with the reason
// in `error` when given) if it is missing or malformed.
std::optional<DialogTemplate> LoadDialogTemplate(int id, std::string* error = nullptr);

// Ids of every embedded dialog template, ascending.
std::vector<int> EmbeddedDialogIds();

}  // namespace platform
