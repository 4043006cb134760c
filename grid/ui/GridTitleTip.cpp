#include "grid/ui/GridTitleTip.h"

#include <QApplication>
#include <QPainter>

#include "platform/DeviceContext.h"
#include "platform/qt/QtDeviceContext.h"

namespace grid::ui {

// The border takes the outermost pixel all round, inside the width the grid
// gives the tip (the text with a space either side), and the text starts
// just inside it at the top, however tall the cell the tip lies over.
GridTitleTip::GridTitleTip(QWidget* grid) : QLabel(grid, Qt::ToolTip) {
  setObjectName("gridTitleTip");
  setAutoFillBackground(true);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setContentsMargins(1, 1, 1, 1);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool GridTitleTip::ProgramHasTheFocus() { return QApplication::activeWindow() != nullptr; }

void GridTitleTip::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  QPainter painter(this);
  painter.setPen(platform::qt::ToQColor(platform::GetSysColor(platform::SysColor::WindowFrame)));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// While shown, the tip watches the program's windows: once the last active
// one goes inactive and none takes its place (the user turned to another
// program), the tip would float over that program, so it hides.
void GridTitleTip::showEvent(QShowEvent* e) {
  QLabel::showEvent(e);
  qApp->installEventFilter(this);
}

void GridTitleTip::hideEvent(QHideEvent* e) {
  qApp->removeEventFilter(this);
  QLabel::hideEvent(e);
}

bool GridTitleTip::eventFilter(QObject*, QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate && !ProgramHasTheFocus()) hide();
  return false;
}

}  // namespace grid::ui
