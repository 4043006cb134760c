#pragma once
// Views: windows that show one document inside a child frame. A view observes
// its document (UpdateAllViews reaches OnUpdate) and answers commands (it is
// the first target on the command route while its frame is active). A form
// view is built from a dialog template.

#include <QPointer>
#include <QWidget>

#include "platform/CmdTarget.h"
#include "platform/Document.h"
#include "platform/qt/ControlHost.h"

namespace platform {

class ChildFrame;

class View : public QWidget, public DocumentObserver, public CmdTarget {
  Q_OBJECT
 public:
  explicit View(QWidget* parent = nullptr);
  ~View() override;

  Document* GetDocument() const { return document_; }
  ChildFrame* GetParentFrame() const;

  // Called once after the view joins its frame and document. The default
  // runs OnUpdate.
  virtual void OnInitialUpdate();
  // Called by UpdateAllViews (sender: the view that made the change, or null).
  virtual void OnUpdate(View* sender, long hint);

  // The framework attaches and detaches the document; a detached view
  // receives no more updates.
  void AttachDocument(Document* document);
  void DetachDocument();

  void OnDocumentUpdate(DocumentObserver* sender, long hint) override;

 private:
  Document* document_ = nullptr;
};

// A view whose controls come from a dialog template (its size is the
// template's size). The view keeps the control that is to have the keyboard
// focus: the view passes the focus on to it whenever the view itself gets
// it (its frame is activated, or made), and FocusControl moves the focus at
// once only while it is inside the view, so that a view that is not the
// active one never takes the focus from the one the user works in.
class FormView : public View, public ControlHost {
  Q_OBJECT
 public:
  explicit FormView(int templateId, QWidget* parent = nullptr);
  // From a template at hand (tests, generated forms).
  explicit FormView(const DialogTemplate& dialog, QWidget* parent = nullptr);

  int TemplateId() const { return templateId_; }
  // Writes the members into the controls, then OnUpdate.
  void OnInitialUpdate() override;
  void FocusControl(int id) override;

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  int templateId_;
  QPointer<QWidget> focusControl_;
};

}  // namespace platform
