#pragma once
// The pages of the output sheet. The output view's update writes what each
// page shows into the view's page members (OutputViewData: reliability,
// basic, batch) whether or not the page's window exists, and refreshes a page
// only once its window exists. The pages' own controls and commands are laid
// on these classes.

#include "app/ui/LayrixWindow.h"

// "Basic": the damage results of each layer and season, the selected axle.
class COutputPPage1 : public LayrixPage {
  Q_OBJECT
 public:
  COutputPPage1();
};

// "Reliability": the Monte Carlo and quick reliability of the design.
class COutputPPage2 : public LayrixPage {
  Q_OBJECT
 public:
  COutputPPage2();
};

// "Check Output": built with the sheet but never shown.
class COutputPPage3 : public LayrixPage {
  Q_OBJECT
 public:
  COutputPPage3();
};

// "Batch Mode": the ranges and the kind of result of a batch run.
class COutputPPage4 : public LayrixPage {
  Q_OBJECT
 public:
  COutputPPage4();
};
