#pragma once
// The Project Information module's view. Until the module's own form exists it shows the
// module's name and returns to the control panel when finished.

#include "app/ui/ModuleStandInView.h"

class CInfoView : public ModuleStandInView {
 public:
  CInfoView() : ModuleStandInView("Project Information") {}
};
