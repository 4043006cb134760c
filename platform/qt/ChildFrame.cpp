#include "platform/qt/ChildFrame.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTimer>

#include "platform/qt/Application.h"
#include "platform/qt/MdiFrame.h"
#include "platform/qt/View.h"

namespace platform {

ChildFrame::ChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setSystemMenu(nullptr);
}

ChildFrame::~ChildFrame() {
  if (view_) view_->DetachDocument();
}

void ChildFrame::SetView(View* view, Document* document) {
  document_ = document;
  view_ = view;
  view_->AttachDocument(document);
  setWidget(view_);
  resize(view_->size());
}

View* ChildFrame::ReplaceView(View* replacement) {
  View* old = view_;
  const QRect place = old ? old->geometry() : QRect();
  if (old) {
    old->DetachDocument();
    old->hide();
    setWidget(nullptr);  // hands the old view back, parentless
    old->deleteLater();
  }
  view_ = replacement;
  view_->AttachDocument(document_);
  setWidget(view_);
  if (place.isValid()) view_->setGeometry(place);
  // The frame takes the new view's size, before and after its initial update
  // (a form view keeps its form's size; other views size themselves there):
  // a smaller view than the last one would otherwise sit in the middle of the
  // old frame, cut off at its edges.
  // The main window fits the view before its initial update too: a box that
  // update opens stands over the whole view, not over a window of the old
  // view's size.
  MdiFrame* main = Application::Instance() ? Application::Instance()->MainFrame() : nullptr;
  resize(view_->size());
  if (main) main->FitToView(view_->size());
  view_->OnInitialUpdate();
  resize(view_->size());
  view_->show();
  view_->setFocus(Qt::OtherFocusReason);
  if (main) main->OnViewChanged(this);
  return view_;
}

void ChildFrame::InitialUpdateFrame(bool makeVisible) {
  if (view_) view_->OnInitialUpdate();
  if (!makeVisible) return;
  show();
  if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
  if (view_) view_->setFocus(Qt::OtherFocusReason);
}

void ChildFrame::Destroy() {
  if (closing_) return;
  closing_ = true;
  if (view_) view_->DetachDocument();
  hide();
  if (QMdiArea* area = mdiArea()) area->removeSubWindow(this);
  deleteLater();
}

void ChildFrame::closeEvent(QCloseEvent* event) {
  // Closing a frame from the window system follows the document rules: the
  // last frame of a modified document asks to save it first.
  event->ignore();
  if (closing_) return;
  if (Application* app = Application::Instance()) app->CloseFrame(this);
}

}  // namespace platform
