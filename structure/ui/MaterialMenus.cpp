/*
 * Looks a menu up by id, fills a fresh QMenu from its items and returns what the popup's tracking
 * gives back. Submenus are filled by recursion with the same research flag and place, so the
 * enabling rule applies alike at every depth.
 */
#include "structure/ui/MaterialMenus.h"

#include <QMenu>

#include "platform/qt/CommandUi.h"
#include "platform/qt/Dialog.h"

namespace {

void AddItems(QMenu& menu, const std::vector<MaterialMenuItem>& items, bool research, MaterialMenuPlace place) {
  for (const MaterialMenuItem& item : items) {
    const QString text = QString::fromStdString(item.text);
    // Command 0 marks a submenu, which also keeps 0 free to mean that nothing was chosen.
    if (item.command == 0) {
      AddItems(*menu.addMenu(text), item.items, research, place);
      continue;
    }
    QAction* action = platform::MakeCommandAction(item.command, text, &menu, true, [](int) {});
    action->setEnabled(MaterialCommandEnabled(item.command, research, place));
    menu.addAction(action);
  }
}

}  // namespace

int ChooseMaterialCommand(int menuId, bool research, QPoint globalPos, MaterialMenuPlace place) {
  const MaterialMenu* resource = FindMaterialMenu(menuId);
  if (!resource) return 0;
  QMenu menu(QString::fromStdString(resource->name));
  AddItems(menu, resource->items, research, place);
  return platform::TrackPopupMenu(menu, globalPos);
}
