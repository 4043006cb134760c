#pragma once
// The Structure module's view. Until the module's own form exists it shows the
// module's name and returns to the control panel when finished.

#include "app/ui/ModuleStandInView.h"

class CStrucView : public ModuleStandInView {
 public:
  CStrucView() : ModuleStandInView("Structure") {}
};
