#pragma once
// Dialogs built from templates, and the hooks that let window tests drive
// modal dialogs and pop-up menus (their exec() would block a test).
//
//   platform::ScopedModalHook hook([](QDialog& d) {
//     UiDriver drive(dynamic_cast<platform::Dialog&>(d));
//     drive.Enter(1326, "12");
//     drive.Click(IDOK);
//   });

#include <QDialog>
#include <QPointer>
#include <functional>

#include "platform/CmdTarget.h"
#include "platform/qt/ControlHost.h"

class QMenu;
class QMenuBar;
class QPushButton;
class QSpacerItem;

namespace platform {

// Remembers the active window and the focused widget, and gives both back when
// it goes out of scope (a closed modal leaves its owner inactive otherwise).
class ActivationGuard {
 public:
  ActivationGuard();
  ~ActivationGuard();
  ActivationGuard(const ActivationGuard&) = delete;
  ActivationGuard& operator=(const ActivationGuard&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

// The window a box or dialog belongs to: the active modal dialog (other than
// `except`), else the active window, else the main frame.
QWidget* OwnerWindow(const QWidget* except = nullptr);

// The size of `window` with its frame. A window the window system has not
// framed yet (it frames a window only once it is shown) is taken to get the
// frame of `framed`, a window of the program that is shown: the same window
// system frames both alike.
QSize FramedSize(const QWidget& window, const QWidget* framed);

// Places a dialog over the centre of its owner (its parent's window, or
// OwnerWindow()) when it is shown, and keeps it there while it is open and
// the owner moves: the window system may place the owner only after the box
// opened, as it does at start-up. The dialog calls Centre() from its
// showEvent, once its size is known.
class OwnerCentring : public QObject {
 public:
  explicit OwnerCentring(QWidget* dialog) : dialog_(dialog) {}
  void Centre();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  QWidget* dialog_;
  QPointer<QWidget> owner_;
};

// A Qt dialog (message box, file dialog ...) centred on its owner.
template <class D>
class CentredOnOwner : public D {
 public:
  using D::D;

 protected:
  void showEvent(QShowEvent* event) override {
    D::showEvent(event);
    centring_.Centre();
  }

 private:
  OwnerCentring centring_{this};
};

// Runs a dialog modally and returns its result; with a modal hook installed
// the hook drives the shown dialog instead of the user. Activation and focus
// are restored afterwards. A dialog opened while a key acts on an edit drops
// the keys typed on (TypeAheadBarrier).
int RunModalDialog(QDialog& dialog);

using ModalHook = std::function<void(QDialog&)>;
class ScopedModalHook {
 public:
  explicit ScopedModalHook(ModalHook hook);
  ~ScopedModalHook();
  ScopedModalHook(const ScopedModalHook&) = delete;
  ScopedModalHook& operator=(const ScopedModalHook&) = delete;

 private:
  ModalHook previous_;
};

// Shows a pop-up menu at a global position and returns the command id of the
// chosen item, 0 when none. With a chooser installed the chooser picks.
// The route, when given, updates the items' state first.
int TrackPopupMenu(QMenu& menu, const QPoint& globalPos, const std::vector<CmdTarget*>& route = {});

using PopupChooser = std::function<int(QMenu&)>;
class ScopedPopupChooser {
 public:
  explicit ScopedPopupChooser(PopupChooser chooser);
  ~ScopedPopupChooser();
  ScopedPopupChooser(const ScopedPopupChooser&) = delete;
  ScopedPopupChooser& operator=(const ScopedPopupChooser&) = delete;

 private:
  PopupChooser previous_;
};

// A dialog built from template `templateId`. OK (id 1) reads the controls
// (UpdateData) and closes only when that succeeds; Cancel (id 2) closes. A
// template with a menu gets a menu bar whose commands route dialog -> the
// main window's route (owner) -> application; the dialog answers its own
// commands first.
class Dialog : public QDialog, public ControlHost, public CmdTarget {
  Q_OBJECT
 public:
  explicit Dialog(int templateId, QWidget* parent = nullptr);
  // From a template at hand (tests, generated dialogs).
  explicit Dialog(const DialogTemplate& dialog, QWidget* parent = nullptr);
  ~Dialog() override;

  int TemplateId() const { return templateId_; }
  // Runs modally (through the modal hook in tests). Returns 1 (OK) or 2 (Cancel)
  // or what EndDialog was given.
  int DoModal();
  void EndDialog(int result);
  // Closing moves the focus out of the dialog quietly: its edits check nothing.
  void done(int result) override;

  // The widget holding the template's controls (below the menu bar).
  QWidget* Client() const { return client_; }

  // Widens the window when its caption needs it, so that the title bar shows
  // the caption whole (CaptionWidth); the controls stay centred. Called again
  // after the caption changes, it fits the new one.
  void FitCaption();

  // Called when the dialog is shown: writes the members into the controls.
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  QMenuBar* DialogMenuBar() const { return menuBar_; }
  std::vector<CmdTarget*> CommandRoute();
  bool ExecuteCommand(int id);

 protected:
  bool OnUnmappedNotification(int id, Notification code, int param) override;
  void reject() override;
  // Return and Enter end the typing in the focused edit (its KillFocus runs,
  // the focus staying there), then press the button that was default when
  // the key came, or send OK when none was; not when the edit's check said
  // something and kept the focus, or closed the dialog.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void BuildMenu(int menuId);
  QPushButton* DefaultButton() const;
  bool EndTyping();

  int templateId_;
  QWidget* client_;
  QSpacerItem* captionStrut_ = nullptr;  // the width FitCaption asks for
  QMenuBar* menuBar_ = nullptr;
  OwnerCentring centring_{this};
};

}  // namespace platform
