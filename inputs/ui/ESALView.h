#pragma once
// The Traffic (ESAL) module's view. Until the module's own form exists it shows the
// module's name and returns to the control panel when finished.

#include "app/ui/ModuleStandInView.h"

class CESALView : public ModuleStandInView {
 public:
  CESALView() : ModuleStandInView("Traffic (ESAL)") {}
};
