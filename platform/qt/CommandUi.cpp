/*
 * Turns menu templates and toolbar strips into Qt actions, and keeps the state of those actions in
 * step with a command route. An action carries its command id as a dynamic property, which is how
 * the update pass later finds out what it stands for. Triggering an action calls the sink with
 * that id. UpdateActions groups actions by id and sends one CmdUI per group along the route, while
 * CommandEnabled sends a probe that touches no action.
 */
#include "platform/qt/CommandUi.h"

#include <QMenu>
#include <QPixmap>
#include <map>

namespace platform {

namespace {

// Applies what an update handler says to the actions of one command.
class ActionCmdUI : public CmdUI {
 public:
  ActionCmdUI(int id, std::vector<QAction*> actions) : CmdUI(id), actions_(std::move(actions)) {}

  void Enable(bool on) override {
    CmdUI::Enable(on);
    for (QAction* a : actions_) a->setEnabled(on);
  }
  // Qt toggles a checkable action by itself when it is triggered, so the mark follows the handlers
  // again only after the next update pass.
  void SetCheck(int state) override {
    CmdUI::SetCheck(state);
    for (QAction* a : actions_) {
      // An unchecked item shows no check box at all, as on the original.
      a->setCheckable(state != 0);
      a->setChecked(state != 0);
    }
  }
  void SetRadio(bool on) override {
    CmdUI::SetRadio(on);
    for (QAction* a : actions_) {
      a->setCheckable(on);
      a->setChecked(on);
    }
  }
  // Only menu items take the new text; a toolbar button keeps its tip as its text. The size is
  // passed because a string_view need not end in a null.
  void SetText(std::string_view text) override {
    CmdUI::SetText(text);
    for (QAction* a : actions_)
      if (a->property("inMenu").toBool()) a->setText(QString::fromUtf8(text.data(), text.size()));
  }

 private:
  std::vector<QAction*> actions_;
};

// Command actions belong to the menu they are added to, but sub-popups belong to `parent`, since
// addMenu takes no ownership.
void AddItems(QMenu* menu, const std::vector<MenuItem>& items, QWidget* parent,
              const CommandSink& sink) {
  for (const MenuItem& item : items) {
    switch (item.kind) {
      case MenuItem::Kind::Separator: menu->addSeparator(); break;
      case MenuItem::Kind::Popup: menu->addMenu(BuildPopupMenu(item, parent, sink)); break;
      case MenuItem::Kind::Command:
        menu->addAction(MakeCommandAction(item.id, QString::fromStdString(item.text), menu, true, sink));
        break;
    }
  }
}

}  // namespace

QAction* MakeCommandAction(int id, const QString& text, QObject* parent, bool inMenu,
                           const CommandSink& sink) {
  auto* action = new QAction(text, parent);
  action->setProperty("cmdId", id);
  action->setProperty("inMenu", inMenu);
  const CommandPrompt prompt = SplitPrompt(LoadString(id));
  action->setStatusTip(QString::fromStdString(prompt.status));
  // For a toolbar button the prompt's tip replaces the `text` passed in.
  if (!inMenu) {
    action->setText(QString::fromStdString(prompt.tip));
    action->setToolTip(QString::fromStdString(prompt.tip));
  }
  // The lambda holds its own copy of the sink, so the caller's may go away once the action is
  // made.
  QObject::connect(action, &QAction::triggered, action, [sink, id] { sink(id); });
  return action;
}

int CommandId(const QAction* action) {
  const QVariant id = action ? action->property("cmdId") : QVariant();
  return id.isValid() ? id.toInt() : 0;
}

QMenu* BuildPopupMenu(const MenuItem& popup, QWidget* parent, const CommandSink& sink) {
  auto* menu = new QMenu(QString::fromStdString(popup.text), parent);
  AddItems(menu, popup.children, parent, sink);
  return menu;
}

std::vector<QAction*> BuildMenuBarActions(const MenuTemplate& menu, QWidget* parent,
                                          const CommandSink& sink) {
  std::vector<QAction*> entries;
  for (const MenuItem& item : menu.bar) {
    if (item.kind == MenuItem::Kind::Popup) {
      entries.push_back(BuildPopupMenu(item, parent, sink)->menuAction());
    } else if (item.kind == MenuItem::Kind::Command) {
      entries.push_back(MakeCommandAction(item.id, QString::fromStdString(item.text), parent, true, sink));
    } else {
      auto* separator = new QAction(parent);
      separator->setSeparator(true);
      entries.push_back(separator);
    }
  }
  return entries;
}

std::vector<QAction*> CommandActionsOf(const QMenu* menu) {
  std::vector<QAction*> found;
  for (QAction* a : menu->actions()) {
    // The popup test comes first because a popup's own action has no command id and would
    // otherwise be dropped with its contents.
    if (a->menu()) {
      const auto inner = CommandActionsOf(a->menu());
      found.insert(found.end(), inner.begin(), inner.end());
    } else if (CommandId(a)) {
      found.push_back(a);
    }
  }
  return found;
}

void UpdateActions(const std::vector<QAction*>& actions, const std::vector<CmdTarget*>& route) {
  std::map<int, std::vector<QAction*>> byId;
  for (QAction* a : actions)
    if (const int id = CommandId(a)) byId[id].push_back(a);
  for (auto& [id, group] : byId) {
    ActionCmdUI ui(id, group);
    RouteUpdate(route, ui);
  }
}

bool CommandEnabled(const std::vector<CmdTarget*>& route, int id) {
  CmdUI probe(id);
  RouteUpdate(route, probe);
  return probe.Enabled();
}

QKeySequence AcceleratorKeySequence(const std::string& key) {
  return QKeySequence(QString::fromStdString(key), QKeySequence::PortableText);
}

QIcon ToolbarIcon(const QImage& strip, int index, int width, int height) {
  // Index 2 at width 16 copies the columns 32 to 47. The conversion to ARGB32 gives the pixels an
  // alpha channel, without which the transparent value written below could not be stored.
  QImage image = strip.copy(index * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
  const QRgb key = qRgb(192, 192, 192);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF)) image.setPixel(x, y, qRgba(0, 0, 0, 0));
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace platform
