#pragma once
// The aggregate class menus of a base and of a subbase, in design and in
// research mode, as the output panel and the structure's Intermediate page
// show them: a structure that has both layers, the table of cases, and a
// popup chooser that notes what a menu offered and closes it.

#include <QMenu>
#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Dialog.h"

namespace fixture {

// Puts a 6 in. Class 4 subbase (layer 3) under the base (layer 2) of a
// structure of asphalt, base and soil; the soil moves to layer 4.
inline void AddSubbase(LayrixDocData& d) {
  d.HMALayers = 3;
  d.nMat[2] = 3;
  d.H[2] = 6;
  d.LayerMaterialCodes[2][3] = 0;
  d.m_EvalLayer = 3;
}

struct MaterialMenuCase {
  int layer;       // 1 the base, 2 the subbase
  bool research;
  const char* menu;  // the title of the menu shown
};
inline constexpr MaterialMenuCase kAggregateMenuCases[] = {
    {1, false, "AGG_MENU"}, {1, true, "AGG_GEO_MENU"}, {2, false, "AGG_SB_MENU"}, {2, true, "AGG_SB_MENU"}};

// What a popup menu offered: its title and its commands, enabled or greyed.
struct OfferedMenu {
  std::string title;
  std::vector<int> enabled, greyed;
};
inline platform::PopupChooser NoteMenu(OfferedMenu& offered) {
  return [&offered](QMenu& menu) {
    offered.title = menu.title().toStdString();
    for (QAction* action : platform::CommandActionsOf(&menu))
      (action->isEnabled() ? offered.enabled : offered.greyed).push_back(platform::CommandId(action));
    return 0;
  };
}

}  // namespace fixture
