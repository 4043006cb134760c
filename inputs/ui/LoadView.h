#pragma once
// The Traffic (Load Spectrum) module's view. Until the module's own form exists it shows the
// module's name and returns to the control panel when finished.

#include "app/ui/ModuleStandInView.h"

class CLoadView : public ModuleStandInView {
 public:
  CLoadView() : ModuleStandInView("Traffic (Load Spectrum)") {}
};
