#pragma once
// A project window inside the main frame: one MDI child holding one view at a
// time on one document. The view can be replaced by a view of another class on
// the same document, in the same place (the modules switch views this way).

#include <QMdiSubWindow>

#include "platform/CmdTarget.h"
#include "platform/Document.h"

namespace platform {

class View;

class ChildFrame : public QMdiSubWindow, public CmdTarget {
  Q_OBJECT
 public:
  explicit ChildFrame(QWidget* parent = nullptr);
  ~ChildFrame() override;

  View* GetActiveView() const { return view_; }
  Document* GetActiveDocument() const { return document_; }

  // Puts `view` (a new, parentless view) into the frame on `document`. The
  // frame takes ownership. Used once when the frame is made.
  void SetView(View* view, Document* document);

  // Replaces the active view by `replacement` on the same document and in the
  // same rectangle (a form view keeps its form's size, and the frame takes
  // it), then runs the new view's initial update and activates it.
  // The old view leaves the document at once and is deleted once control is
  // back in the event loop (it may be the caller). Returns the new view.
  View* ReplaceView(View* replacement);

  // Runs the view's initial update, shows the frame and makes it active.
  void InitialUpdateFrame(bool makeVisible = true);

  // Ends the frame without asking anything: the view leaves the document, the
  // frame leaves the MDI area and is deleted later.
  void Destroy();
  bool IsClosing() const { return closing_; }

  // The ":2" of a second window on the same document; 0 when it is the only one.
  int WindowNumber() const { return windowNumber_; }
  void SetWindowNumber(int number) { windowNumber_ = number; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  View* view_ = nullptr;
  Document* document_ = nullptr;
  bool closing_ = false;
  int windowNumber_ = 0;
};

}  // namespace platform
