#include "platform/qt/Dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/MessageBox.h"
#include "platform/qt/Application.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Look.h"
#include "platform/qt/MdiFrame.h"
#include "platform/qt/TypeAhead.h"
#include "res/Ids.h"

namespace platform {

namespace {
ModalHook g_modalHook;
PopupChooser g_popupChooser;
}  // namespace

QWidget* OwnerWindow(const QWidget* except) {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != except) return modal;
  if (QWidget* active = QApplication::activeWindow(); active && active != except) return active;
  Application* app = Application::Instance();
  return app ? app->MainFrame() : nullptr;
}

void OwnerCentring::Centre() {
  QWidget* owner = dialog_->parentWidget() ? dialog_->parentWidget()->window() : OwnerWindow(dialog_);
  if (owner == dialog_) owner = nullptr;
  if (owner != owner_) {
    if (owner_) owner_->removeEventFilter(this);
    owner_ = owner;
    if (owner_) owner_->installEventFilter(this);
  }
  Place();
}

QSize FramedSize(const QWidget& window, const QWidget* framed) {
  const QSize size = window.frameGeometry().size();
  const bool unframed = size == window.size() && !(window.windowFlags() & Qt::FramelessWindowHint);
  if (!unframed || !framed) return size;
  return size + (framed->frameGeometry().size() - framed->size());
}

void OwnerCentring::Place() {
  if (!owner_ || !owner_->isVisible()) return;
  // Frame over frame; the dialog's whole frame on the screen, title bar too,
  // also when the window system frames it only after this.
  const QRect over = owner_->frameGeometry();
  const QSize size = FramedSize(*dialog_, owner_);
  QPoint topLeft = over.topLeft() + QPoint((over.width() - size.width()) / 2, (over.height() - size.height()) / 2);
  // Wholly on the owner's screen.
  if (const QScreen* screen = owner_->screen()) {
    const QRect room = screen->availableGeometry();
    topLeft.setX(std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - size.width())));
    topLeft.setY(std::max(room.top(), std::min(topLeft.y(), room.bottom() + 1 - size.height())));
  }
  dialog_->move(topLeft);
}

bool OwnerCentring::eventFilter(QObject* watched, QEvent* event) {
  if (watched == owner_ && dialog_->isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    Place();
  return false;
}

ActivationGuard::ActivationGuard()
    : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}

ActivationGuard::~ActivationGuard() {
  if (window_ && window_->isVisible()) {
    window_->activateWindow();  // asks the window system
    QApplication::setActiveWindow(window_);  // and is active at once for the program
  }
  if (focus_ && focus_->isVisible()) focus_->setFocus(Qt::ActiveWindowFocusReason);
}

int RunModalDialog(QDialog& dialog) {
  ActivationGuard guard;
  TypeAheadBarrier typeAhead(dialog);
  if (!g_modalHook) return dialog.exec();
  // Tests drive the dialog: it is shown (so focus changes happen as for a
  // user) and the hook ends it; a dialog the hook leaves open is cancelled.
  ModalHook hook = g_modalHook;
  dialog.setResult(0);
  dialog.show();
  dialog.activateWindow();
  QApplication::processEvents();
  hook(dialog);
  if (dialog.isVisible()) dialog.done(dynamic_cast<Dialog*>(&dialog) ? cmd::kCancel : QDialog::Rejected);
  return dialog.result();
}

ScopedModalHook::ScopedModalHook(ModalHook hook) : previous_(std::move(g_modalHook)) {
  g_modalHook = std::move(hook);
}
ScopedModalHook::~ScopedModalHook() { g_modalHook = std::move(previous_); }

int TrackPopupMenu(QMenu& menu, const QPoint& globalPos, const std::vector<CmdTarget*>& route) {
  if (!route.empty()) UpdateActions(CommandActionsOf(&menu), route);
  if (g_popupChooser) return g_popupChooser(menu);
  return CommandId(menu.exec(globalPos));
}

ScopedPopupChooser::ScopedPopupChooser(PopupChooser chooser) : previous_(std::move(g_popupChooser)) {
  g_popupChooser = std::move(chooser);
}
ScopedPopupChooser::~ScopedPopupChooser() { g_popupChooser = std::move(previous_); }

Dialog::Dialog(int templateId, QWidget* parent)
    : QDialog(parent), templateId_(templateId), client_(new QWidget(this)) {
  SetHostWidget(client_);
  CreateControls(templateId);
  Build();
}

Dialog::Dialog(const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent), templateId_(dialog.id), client_(new QWidget(this)) {
  SetHostWidget(client_);
  CreateControls(dialog);
  Build();
}

void Dialog::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(client_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  if (const DialogTemplate* t = Template()) {
    setWindowTitle(QString::fromStdString(t->caption));
    if (t->menu) BuildMenu(t->menu);
  }
}

Dialog::~Dialog() = default;

void Dialog::FitCaption() {
  auto* box = static_cast<QVBoxLayout*>(layout());
  if (!captionStrut_) {
    // A strut across the layout under the controls, which stay centred.
    captionStrut_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    box->addItem(captionStrut_);
    box->setAlignment(client_, Qt::AlignHCenter);
  }
  captionStrut_->changeSize(CaptionWidth(windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  box->invalidate();
  box->activate();
}

void Dialog::BuildMenu(int menuId) {
  const auto menu = LoadMenuTemplate(menuId);
  if (!menu) return;
  menuBar_ = new QMenuBar(this);
  for (QAction* entry : BuildMenuBarActions(*menu, this, [this](int id) { ExecuteCommand(id); })) {
    menuBar_->addAction(entry);
    if (QMenu* popup = entry->menu())
      connect(popup, &QMenu::aboutToShow, this,
              [this, popup] { UpdateActions(CommandActionsOf(popup), CommandRoute()); });
  }
  layout()->setMenuBar(menuBar_);
}

int Dialog::DoModal() {
  OnInitDialog();
  return RunModalDialog(*this);
}

void Dialog::EndDialog(int result) { done(result); }

void Dialog::done(int result) {
  QuietFocusScope quiet;
  QDialog::done(result);
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(cmd::kOk);
}

void Dialog::OnCancel() { EndDialog(cmd::kCancel); }

std::vector<CmdTarget*> Dialog::CommandRoute() {
  std::vector<CmdTarget*> route{this};
  Application* app = Application::Instance();
  if (app && app->MainFrame()) {
    for (CmdTarget* target : app->MainFrame()->CommandRoute()) route.push_back(target);
  } else if (app) {
    route.push_back(app);
  }
  return route;
}

bool Dialog::ExecuteCommand(int id) {
  const auto route = CommandRoute();
  if (!CommandEnabled(route, id)) return false;
  return RouteCommand(route, id);
}

bool Dialog::OnUnmappedNotification(int id, Notification code, int) {
  if (code != Notification::Clicked) return false;
  if (id == cmd::kOk) {
    OnOK();
    return true;
  }
  if (id == cmd::kCancel) {
    OnCancel();
    return true;
  }
  return false;
}

void Dialog::reject() { OnCancel(); }

void Dialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centring_.Centre();
}

QPushButton* Dialog::DefaultButton() const {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->isDefault() && b->isVisible() && b->isEnabled()) return b;
  return nullptr;
}

// Departure from the framework's Return, which presses the default button
// with the focus where it is, so that the edit being typed in never hears it
// was left: the dialogs whose edits store their value only on leaving (the
// HMA mix dialog's speed and lift thicknesses, whose OK reads the controls
// without taking them; a sub-layer thickness) closed as if they took a value
// typed and confirmed with Return, and dropped it. Return now ends the typing
// first, as a click on the button does: the edit's focus-out handler runs,
// the focus staying in the edit. The keypad's Enter, which the window system
// sends with the keypad modifier, is the same key, with Shift, Ctrl or Alt
// held too.
// With the focus on an enabled push button, Return presses that button, as
// in the framework's own dialogs, whose push buttons are all auto-default
// (Cancel with the focus cancels). The template's buttons are not made
// auto-default for it: the same builder makes the buttons of views and
// pages, where Return must not start pressing them.
bool Dialog::EndTyping() {
  QPointer<Edit> edit = qobject_cast<Edit*>(QApplication::focusWidget());
  if (!edit || edit->window() != this) return true;
  const int boxes = MessageBoxesShown();
  {
    const EditKeyScope returnKey;
    edit->NotifyTypingEnded();
  }
  if (!isVisible()) return false;
  // A box about the entry with the focus back in the edit (a value refused,
  // or held at a limit): the user sees what the edit holds now before the
  // button acts.
  return MessageBoxesShown() == boxes || !edit || QApplication::focusWidget() != edit;
}

namespace {

// The enabled push button of `dialog` that has the focus, if one has.
QPushButton* FocusedButton(const QWidget& dialog) {
  auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
  return button && button->window() == &dialog && button->isEnabled() ? button : nullptr;
}

}  // namespace

void Dialog::keyPressEvent(QKeyEvent* event) {
  // Enter presses the push button that has the focus; else the button that
  // is default when the key comes, or acts as OK when there is none, once
  // the typing has ended.
  if (IsEnterKey(*event)) {
    if (QPushButton* focused = FocusedButton(*this)) {
      focused->click();
      return;
    }
    const QPointer<QPushButton> button = DefaultButton();
    if (!EndTyping()) return;
    if (!button) SendNotification(cmd::kOk, Notification::Clicked);
    else if (button->isVisible() && button->isEnabled()) button->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace platform
