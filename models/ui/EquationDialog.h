#pragma once
// A dialog of the performance models that shows its equations: the runs of
// models/EquationRuns.h drawn on its client area, under its controls, placed
// from the controls' window rectangles.

#include <vector>

#include "app/ui/LayrixWindow.h"
#include "models/EquationRuns.h"

namespace platform {
class DeviceContext;
}

class EquationDialog : public LayrixDialog {
  Q_OBJECT
 public:
  EquationDialog(int templateId, CLayrixDoc* project, std::vector<EquationStep> equations);

  // Draws the equations on `dc` as the paint of the client area does.
  void PaintEquations(platform::DeviceContext& dc) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<EquationStep> equations_;
};
