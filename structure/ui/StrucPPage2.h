#pragma once
// The "Intermediate" page of the structure sheet. Its layer rows, test
// values and dialogs are not built yet: the page holds the sheet's place of
// the Intermediate level, which the structure view turns to (the design
// level, the binder prompt and "Finished Structure" bring it to the front).

#include "app/ui/LayrixWindow.h"

class CStrucPPage2 : public LayrixPage {
  Q_OBJECT
 public:
  CStrucPPage2();
};
