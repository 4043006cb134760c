/*
 * Gives dialog templates an empty frame for the grid's control class, into which a GridWidget
 * bound to the caller's grid is placed later.
 */
#include "grid/ui/GridClass.h"

#include <QVBoxLayout>

#include "platform/qt/DialogBuilder.h"

namespace grid::ui {

void RegisterGridWindowClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  platform::RegisterCustomControl("MFCGridCtrl", [](const platform::DialogControl&, QWidget* parent) {
    auto* frame = new QWidget(parent);
    frame->setProperty("className", "MFCGridCtrl");
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    return frame;
  });
}

GridWidget* SubclassGrid(QWidget* control, CGridCtrl& grid) {
  if (!control) return nullptr;
  auto* widget = new GridWidget(grid, control);
  if (control->layout()) control->layout()->addWidget(widget);
  else widget->setGeometry(control->rect());
  // Focus the dialog gives to the frame goes on to the grid window, which handles the keys.
  control->setFocusProxy(widget);
  return widget;
}

}  // namespace grid::ui
