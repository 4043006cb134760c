/*
 * Paints a dialog's equations on its client area by filtering that widget's paint events. The
 * picture is drawn into an off-screen image first and copied over in one step, which avoids
 * flicker.
 */
#include "models/ui/EquationDialog.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

#include "platform/qt/QtDeviceContext.h"

EquationDialog::EquationDialog(int templateId, CLayrixDoc* project, std::vector<EquationStep> equations)
    : LayrixDialog(templateId, project), equations_(std::move(equations)) {
  Client()->installEventFilter(this);
}

void EquationDialog::PaintEquations(platform::DeviceContext& dc) const {
  DrawEquation(dc, equations_, [this](int id) {
    const QRect r = ControlRect(id);
    // The right and bottom edges are exclusive: left 10 and width 20 give 30, whereas
    // QRect::right() would give 29.
    return platform::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  });
}

bool EquationDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Client() || event->type() != QEvent::Paint) return LayrixDialog::eventFilter(watched, event);
  QImage image(Client()->size(), QImage::Format_RGB32);
  image.fill(Client()->palette().color(QPalette::Window));
  {
    // The inner scope ends the device context before the image is drawn.
    platform::qt::QtDeviceContext dc(&image);
    PaintEquations(dc);
  }
  QPainter(Client()).drawImage(0, 0, image);
  return true;
}
