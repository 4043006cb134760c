#pragma once
// Menus, toolbar buttons and shortcuts built from the command resources, as
// QActions that carry their command id, and the update pass that sets their
// enabled, checked and text state along a command route.

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <functional>
#include <vector>

#include "platform/CmdTarget.h"
#include "platform/CommandResources.h"

class QMenu;
class QWidget;

namespace platform {

// What a command action does when it is triggered.
using CommandSink = std::function<void(int id)>;

// A menu item (`inMenu`) or toolbar button for command `id`: the string
// table's prompt gives its status text and tool tip.
QAction* MakeCommandAction(int id, const QString& text, QObject* parent, bool inMenu,
                           const CommandSink& sink);
// The command id of an action, 0 for popups and separators.
int CommandId(const QAction* action);

// The entries of a menu bar (command actions, or the menu actions of popups
// parented to `parent`), in template order.
std::vector<QAction*> BuildMenuBarActions(const MenuTemplate& menu, QWidget* parent,
                                          const CommandSink& sink);
// One popup with its items and sub-popups.
QMenu* BuildPopupMenu(const MenuItem& popup, QWidget* parent, const CommandSink& sink);
// Every command action inside a menu, sub-menus included.
std::vector<QAction*> CommandActionsOf(const QMenu* menu);

// Sets the state of each action from the route's update handlers (one pass
// per command id, applied to every action of that id).
void UpdateActions(const std::vector<QAction*>& actions, const std::vector<CmdTarget*>& route);

// True when the route lets the command run: the update handlers leave it
// enabled (a command grayed in the menus is not run from a key either).
bool CommandEnabled(const std::vector<CmdTarget*>& route, int id);

// "Ctrl+N", "Shift+Del", "Alt+Backspace" ...
QKeySequence AcceleratorKeySequence(const std::string& key);

// Image `index` of a toolbar strip; light grey (192, 192, 192) is transparent.
QIcon ToolbarIcon(const QImage& strip, int index, int width, int height);

}  // namespace platform
