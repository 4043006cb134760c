#pragma once
// "Equivalent Thickness", as much of it as the multiple aggregate layers
// dialog needs until the equivalent thickness tool is built: the equivalent
// thickness of the aggregate sub-layers in each season. It only shows them.

#include "app/ui/LayrixWindow.h"

class CEquivThicknessDialog : public LayrixDialog {
  Q_OBJECT
 public:
  // kind 2: the stack's top is an aggregate base, 3: an aggregate subbase.
  CEquivThicknessDialog(bool si, int kind, const double values[5]);

  bool OnInitDialog() override;

 private:
  bool si_;
  double values_[5];
};

void ShowEquivalentThickness(bool si, int kind, const double values[5]);
