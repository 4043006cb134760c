#include "engine/ui/ViewHelpers.h"

#include "platform/qt/Application.h"
#include "platform/qt/MdiFrame.h"

#include <QTabWidget>

platform::ChildFrame* GetActiveChildFrame() {
  platform::Application* app = platform::Application::Instance();
  platform::MdiFrame* main = app ? app->MainFrame() : nullptr;
  return main ? main->ActiveChild() : nullptr;
}

platform::View* SwitchFrameView(platform::ChildFrame* frame, const std::function<bool(platform::View*)>& isTarget,
                                const std::function<platform::View*()>& make) {
  if (!frame) return nullptr;
  platform::View* active = frame->GetActiveView();
  if (!active || isTarget(active)) return nullptr;
  // The frame keeps the document alive across the switch; the old view leaves
  // it at once and is deleted later.
  return frame->ReplaceView(make());
}

int CreateSheetInView(platform::FormView* view, platform::PropertySheet* sheet) {
  if (!view || !sheet || !sheet->Create(view)) return 0;
  // The sheet comes after the view's controls in the focus chain (it is their
  // last sibling), and its tab control takes the focus from Tab.
  sheet->GetTabControl()->setFocusPolicy(Qt::TabFocus);
  sheet->setVisible(true);
  return 1;
}

void SizeSheetToRect(platform::FormView* view, platform::PropertySheet* sheet, int left, int top, int right,
                     int bottom) {
  if (!view || !sheet || !sheet->IsCreated()) return;
  QTabWidget* tab = sheet->GetTabControl();
  const QRect tabRect(tab->mapTo(view, QPoint(0, 0)), tab->size());
  const QRect sheetRect(sheet->mapTo(view, QPoint(0, 0)), sheet->size());
  const int marginX = sheetRect.width() - tabRect.width();
  const int marginY = sheetRect.height() - tabRect.height();
  sheet->setGeometry(left, top, right - left, bottom - top);
  tab->resize(right - left - marginX, bottom - top - marginY);
  sheet->update();
  const int active = sheet->GetActiveIndex();
  for (int i = 0; i < sheet->GetPageCount(); ++i) sheet->SetActivePage(i);
  sheet->SetActivePage(active);
}

void PlaceSheetOnControl(platform::FormView* view, platform::PropertySheet* sheet, int controlId) {
  if (!view || !view->GetDlgItem(controlId)) return;
  const QRect r = view->ControlRect(controlId);
  SizeSheetToRect(view, sheet, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}
