/*
 * Ties a widget to the document it observes and, for form views, settles which control gets the
 * keyboard focus. AttachDocument registers the view as an observer and DetachDocument takes it off
 * again; the document is held by a plain pointer and not deleted here. A change arrives through
 * OnDocumentUpdate and goes on to the virtual OnUpdate, which by default schedules a repaint.
 */
#include "platform/qt/View.h"

#include <QApplication>

#include "platform/qt/ChildFrame.h"

namespace platform {

View::View(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

// Takes the view off the observer list before it dies; an attached document must still exist here.
View::~View() { DetachDocument(); }

ChildFrame* View::GetParentFrame() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* frame = qobject_cast<ChildFrame*>(w)) return frame;
  return nullptr;
}

void View::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void View::OnUpdate(View*, long) { update(); }

void View::AttachDocument(Document* document) {
  DetachDocument();
  document_ = document;
  if (document_) document_->AddObserver(this);
}

void View::DetachDocument() {
  if (document_) document_->RemoveObserver(this);
  document_ = nullptr;
}

// A sender that is not a View reaches OnUpdate as null.
void View::OnDocumentUpdate(DocumentObserver* sender, long hint) {
  OnUpdate(dynamic_cast<View*>(sender), hint);
}

FormView::FormView(int templateId, QWidget* parent)
    : View(parent), ControlHost(this), templateId_(templateId) {
  CreateControls(templateId);
}

FormView::FormView(const DialogTemplate& dialog, QWidget* parent)
    : View(parent), ControlHost(this), templateId_(dialog.id) {
  CreateControls(dialog);
}

void FormView::OnInitialUpdate() {
  UpdateData(false);
  View::OnInitialUpdate();
}

void FormView::FocusControl(int id) {
  focusControl_ = GetDlgItem(id);
  QWidget* focus = QApplication::focusWidget();
  if (focusControl_ && focus && (focus == this || isAncestorOf(focus))) focusControl_->setFocus(Qt::OtherFocusReason);
}

void FormView::focusInEvent(QFocusEvent* event) {
  View::focusInEvent(event);
  // The view only passes the focus on: to its chosen control, else to its
  // first control that takes it.
  const auto takes = [this](QWidget* w) {
    return w && w != this && isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
  };
  QWidget* target = focusControl_;
  // The focus chain is a ring, so the walk ends on coming back to the view. A chosen control that
  // is hidden or disabled also leads here; if no control takes the focus, the view keeps it.
  for (QWidget* w = nextInFocusChain(); !takes(target) && w && w != this; w = w->nextInFocusChain())
    if (takes(w)) target = w;
  if (takes(target)) target->setFocus(event->reason());
}

}  // namespace platform
