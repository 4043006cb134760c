#pragma once
// The command resources kept as text in res/: the command list
// (res/commands.txt), menus (res/menus/NNN.menu), accelerator tables
// (res/accelerators/NNN.acc), toolbars (res/toolbar/NNN.toolbar) and the
// string table (res/strings/strings.txt). Plain C++ so that they can be read
// and checked without a window system; the window layer builds menus,
// shortcuts and buttons from these structs.
//
// Commands:    57600 FileNew            Accelerators:  Ctrl+N 57600
//              57616-57631 FileMru                     Shift+Del 57635
// Menu:        menu 128 MainFrame       Toolbar:       size 15 15
//              popup "&File"                           button 57600
//                item 57600 "&New\tCtrl+N"
//                separator
//              end
// Strings:     57600 "Start a new Layrix Project\nNew Project"
//              57344 AppTitle "Layrix"
//
// The command list names every command id once; menus, toolbars and
// accelerators use the ids it names (the build checks that). Its names, the
// menus' names and the named strings become the constants of the generated
// header res/Ids.h: cmd::kFileNew, cmd::kFileMruFirst and cmd::kFileMruLast,
// res::kMainFrame, str::kAppTitle.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MenuItem {
  enum class Kind { Command, Separator, Popup };
  Kind kind = Kind::Command;
  int id = 0;        // Command
  std::string text;  // Command and Popup; "\t" separates the shortcut text
  std::vector<MenuItem> children;  // Popup
};

struct MenuTemplate {
  int id = 0;
  std::string name;  // from the optional "menu <id> <name>" first line
  std::vector<MenuItem> bar;  // the entries of the menu bar, popups or commands
};

struct Accelerator {
  std::string key;  // e.g. "Ctrl+N", "Shift+F1", "Alt+Backspace"
  int id = 0;
};

struct ToolbarTemplate {
  int id = 0;
  int imageWidth = 15, imageHeight = 15;
  std::vector<int> buttons;  // command ids in order; one image each
};

// An id (or a range of ids, first..last) and the name code knows it by.
struct NamedId {
  int id = 0;
  int last = 0;  // == id for a single id
  std::string name;
};

// The command list: "<id> <Name>" or "<first>-<last> <Name>" per line; ids and
// names unique.
bool ParseCommandList(std::string_view text, std::vector<NamedId>& out, std::string& error);
bool ParseMenuTemplate(std::string_view text, MenuTemplate& out, std::string& error);
bool ParseAcceleratorTable(std::string_view text, std::vector<Accelerator>& out,
                           std::string& error);
bool ParseToolbarTemplate(std::string_view text, ToolbarTemplate& out, std::string& error);
// Strings: "<id> [<Name>] "text"" per line. Named strings go to `names`.
bool ParseStringTable(std::string_view text, std::map<int, std::string>& out,
                      std::string& error, std::vector<NamedId>* names = nullptr);

// Embedded resources by id; nothing (reason in `error`) when missing or malformed.
std::optional<MenuTemplate> LoadMenuTemplate(int id, std::string* error = nullptr);
std::optional<std::vector<Accelerator>> LoadAcceleratorTable(int id,
                                                             std::string* error = nullptr);
std::optional<ToolbarTemplate> LoadToolbarTemplate(int id, std::string* error = nullptr);

// The program's string table (res/strings/strings.txt), read once.
const std::map<int, std::string>& StringTable();
// One string of the table, empty when there is none.
std::string LoadString(int id);

// A command prompt split at its line feed: the status-bar text and the tool tip.
struct CommandPrompt {
  std::string status;
  std::string tip;
};
CommandPrompt SplitPrompt(const std::string& prompt);

}  // namespace platform
