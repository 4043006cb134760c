#pragma once
// The popup menus of the material commands (structure/MaterialCommands.h):
// built from the one command table each time they are shown, "Other" greyed
// where MaterialCommandEnabled says so.

#include <QPoint>

#include "structure/MaterialCommands.h"

// Shows menu `menuId` with its top-left corner at `globalPos` and returns
// the command chosen, 0 for none.
int ChooseMaterialCommand(int menuId, bool research, QPoint globalPos,
                          MaterialMenuPlace place = MaterialMenuPlace::StructurePage);
