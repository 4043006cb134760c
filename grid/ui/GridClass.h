#pragma once
// The grid as a custom control of dialog templates (window class
// "MFCGridCtrl"): the template makes an empty frame, and the dialog attaches
// its grid object to it, as the original subclasses the control.

#include <QWidget>

#include "grid/GridCtrl.h"
#include "grid/ui/GridWidget.h"

namespace grid::ui {

// Registers "MFCGridCtrl" with the dialog builder (once; later calls do nothing).
void RegisterGridWindowClass();

// Puts a grid window for `grid` into the control made from the template
// (filling it) and returns it; null when `control` is null.
GridWidget* SubclassGrid(QWidget* control, CGridCtrl& grid);

}  // namespace grid::ui
