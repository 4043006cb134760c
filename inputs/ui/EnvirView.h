#pragma once
// The Climate module's view. Until the module's own form exists it shows the
// module's name and returns to the control panel when finished.

#include "app/ui/ModuleStandInView.h"

class CEnvirView : public ModuleStandInView {
 public:
  CEnvirView() : ModuleStandInView("Climate") {}
};
