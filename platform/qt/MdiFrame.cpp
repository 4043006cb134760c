/*
 * Builds and runs the main window around an MDI area, turning menu, accelerator and toolbar
 * resources into actions that send their ids along a route computed afresh for each command.
 * LoadFrame comes first: it stores the resource id, title and idle message that the bars and the
 * menu choice read later. Activating a project window leads to OnViewChanged, which resizes the
 * window to the view, switches menu and title and schedules a toolbar refresh. The window's size
 * is fixed, so a change of view or bar visibility has to pass through ApplyViewSize.
 */
#include "platform/qt/MdiFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

#include "platform/Resources.h"
#include "platform/qt/Application.h"
#include "platform/qt/ChildFrame.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/DocTemplate.h"
#include "platform/qt/View.h"
#include "res/Ids.h"

namespace platform {

namespace {

// Toolbar buttons are the image plus a 7-pixel border, as on the original.
constexpr int kButtonPadding = 7;
constexpr int kIndicatorWidth = 32;

}  // namespace

MdiFrame::MdiFrame()
    : area_(new QMdiArea(this)), updateTimer_(new QTimer(this)), idleTimer_(new QTimer(this)) {
  area_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  area_->setBackground(QColor(128, 128, 128));
  setCentralWidget(area_);
  setContextMenuPolicy(Qt::NoContextMenu);
  // Qt also emits this with null when no project window is active any more. lastActive_ then keeps
  // its value for KeepFocusInActiveChild, while the menu, title and toolbar are brought up to date
  // in both cases.
  connect(area_, &QMdiArea::subWindowActivated, this,
          [this](QMdiSubWindow* w) {
            if (auto* frame = qobject_cast<ChildFrame*>(w)) lastActive_ = frame;
            OnViewChanged(qobject_cast<ChildFrame*>(w));
          });
  updateTimer_->setSingleShot(true);
  connect(updateTimer_, &QTimer::timeout, this, [this] { UpdateActions(toolbarActions_, CommandRoute()); });
  // The toolbar also follows state that changes without a command (the
  // original refreshes it whenever the program is idle).
  idleTimer_->setInterval(500);
  connect(idleTimer_, &QTimer::timeout, this, [this] {
    if (isActiveWindow()) ScheduleUpdate();
  });
  idleTimer_->start();
  connect(qApp, &QApplication::focusChanged, this, [this] { ScheduleUpdate(); });

  // Standard frame commands: show or hide the bars.
  OnCommand(cmd::kViewToolbar, [this] {
    if (toolBar_) toolBar_->setVisible(!toolBar_->isVisible());
    // The window's fixed size does not follow the bar by itself; without this it would keep the
    // height measured with the bar in its old state.
    ApplyViewSize();
  });
  OnUpdate(cmd::kViewToolbar, [this](CmdUI& ui) { ui.SetCheck(toolBar_ && toolBar_->isVisible()); });
  OnCommand(cmd::kViewStatusBar, [this] {
    statusBar()->setVisible(!statusBar()->isVisible());
    ApplyViewSize();
  });
  OnUpdate(cmd::kViewStatusBar, [this](CmdUI& ui) { ui.SetCheck(statusBar()->isVisible()); });
  OnCommand(cmd::kWindowNew, [] {
    if (Application* app = Application::Instance()) app->NewWindow();
  });
  OnUpdate(cmd::kWindowNew, [this](CmdUI& ui) { ui.Enable(ActiveChild() != nullptr); });
  // The Window menu's list of project windows, and the keys that go through
  // them (as every window of this kind answers them).
  OnCommandRange(cmd::kWindowChildFirst, cmd::kWindowChildLast, [this](int id) {
    const std::vector<ChildFrame*> frames = ChildFrames();
    // The offset from the first id is the index in creation order, the order RefreshWindowList
    // numbers its entries in: first + 2 is the third window. An index past the end does nothing.
    const size_t index = size_t(id - cmd::kWindowChildFirst);
    if (index < frames.size()) ActivateChild(frames[index]);
  });
  OnUpdateRange(cmd::kWindowChildFirst, cmd::kWindowChildLast, [this](CmdUI& ui) {
    const std::vector<ChildFrame*> frames = ChildFrames();
    const size_t index = size_t(ui.Id() - cmd::kWindowChildFirst);
    ui.Enable(index < frames.size());
    ui.SetCheck(index < frames.size() && frames[index] == ActiveChild());
  });
  for (const auto& [keys, forward] : {std::pair{"Ctrl+F6", true}, std::pair{"Ctrl+Shift+F6", false}}) {
    auto* shortcut = new QShortcut(QKeySequence(keys), this);
    shortcut->setContext(Qt::WindowShortcut);
    // The init-capture gives the lambda its own copy; C++17 does not let a structured binding be
    // captured by name.
    connect(shortcut, &QShortcut::activated, this, [this, forward = forward] { ActivateNextChild(forward); });
  }
}

MdiFrame::~MdiFrame() = default;

// A missing menu or accelerator table stops the load before a shortcut or bar exists.
// OnCreateFrame runs after the idle message is loaded because CreateStatusBar shows it at once.
bool MdiFrame::LoadFrame(int resourceId) {
  resourceId_ = resourceId;
  title_ = QString::fromStdString(LoadString(resourceId));
  idleMessage_ = QString::fromStdString(LoadString(str::kIdleMessage));
  std::string error;
  if (!LoadMenuTemplate(resourceId, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  const auto accelerators = LoadAcceleratorTable(resourceId, &error);
  if (!accelerators) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  for (const Accelerator& a : *accelerators) {
    auto* shortcut = new QShortcut(AcceleratorKeySequence(a.key), this);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setProperty("cmdId", a.id);
    // The lambda outlives the table, so it holds a copy of the id.
    const int id = a.id;
    connect(shortcut, &QShortcut::activated, this, [this, id] { ExecuteCommand(id); });
    shortcuts_.push_back(shortcut);
  }
  if (const auto icon = FindResource("icons/" + std::to_string(resourceId) + ".png")) {
    QPixmap pixmap;
    pixmap.loadFromData(reinterpret_cast<const uchar*>(icon->data()), uint(icon->size()), "PNG");
    setWindowIcon(QIcon(pixmap));
  }
  if (!OnCreateFrame()) return false;
  ShowMenu(resourceId);
  UpdateFrameTitle();
  return true;
}

bool MdiFrame::CreateToolBar(int toolbarId) {
  std::string error;
  const auto toolbar = LoadToolbarTemplate(toolbarId, &error);
  const auto bitmap = FindResource("toolbar/" + std::to_string(toolbarId) + ".bmp");
  QImage strip;
  if (bitmap) strip.loadFromData(reinterpret_cast<const uchar*>(bitmap->data()), bitmap->size(), "BMP");
  // The strip holds the images side by side, so ten buttons of 16 pixels need a width of at least
  // 160. A wider strip is accepted.
  if (!toolbar || strip.isNull() || strip.width() < toolbar->imageWidth * int(toolbar->buttons.size())) {
    std::fprintf(stderr, "toolbar %d: %s\n", toolbarId, toolbar ? "bitmap missing or short" : error.c_str());
    return false;
  }
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName("toolbar" + QString::number(toolbarId));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  toolBar_->setIconSize(QSize(toolbar->imageWidth, toolbar->imageHeight));
  toolBar_->layout()->setSpacing(0);
  toolBar_->layout()->setContentsMargins(0, 1, 0, 1);
  // A 16-pixel image gives a button of 16 + 7 = 23 pixels. The height lasts; SpreadToolbarButtons
  // replaces the width once a view's size is known.
  const QSize button(toolbar->imageWidth + kButtonPadding, toolbar->imageHeight + kButtonPadding);
  for (size_t i = 0; i < toolbar->buttons.size(); ++i) {
    const int id = toolbar->buttons[i];
    QAction* action = MakeCommandAction(id, {}, toolBar_, false, [this](int c) { RunCommand(c); });
    action->setIcon(ToolbarIcon(strip, int(i), toolbar->imageWidth, toolbar->imageHeight));
    toolBar_->addAction(action);
    if (QWidget* w = toolBar_->widgetForAction(action)) {
      w->setFixedSize(button);
      w->setFocusPolicy(Qt::NoFocus);
    }
    toolbarActions_.push_back(action);
  }
  addToolBar(Qt::TopToolBarArea, toolBar_);
  return true;
}

bool MdiFrame::CreateStatusBar(const std::vector<int>& indicators) {
  QStatusBar* bar = statusBar();
  bar->setSizeGripEnabled(false);
  message_ = new QLabel(idleMessage_, bar);
  message_->setObjectName("messagePane");
  bar->addWidget(message_, 1);
  // The lock indicators stay blank: their state cannot be read portably.
  for (int id : indicators) {
    auto* pane = new QLabel(bar);
    pane->setObjectName("indicator" + QString::number(id));
    pane->setFixedWidth(kIndicatorWidth);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addPermanentWidget(pane);
  }
  return true;
}

// currentSubWindow, unlike activeSubWindow, still names the project window while the program is
// inactive. A window already closing counts as none, so the command route leaves it out.
ChildFrame* MdiFrame::ActiveChild() const {
  auto* frame = qobject_cast<ChildFrame*>(area_->currentSubWindow());
  return frame && !frame->IsClosing() ? frame : nullptr;
}

std::vector<ChildFrame*> MdiFrame::ChildFrames() const {
  std::vector<ChildFrame*> frames;
  for (QMdiSubWindow* w : area_->subWindowList(QMdiArea::CreationOrder))
    if (auto* frame = qobject_cast<ChildFrame*>(w); frame && !frame->IsClosing()) frames.push_back(frame);
  return frames;
}

void MdiFrame::AddChildFrame(ChildFrame* frame) { area_->addSubWindow(frame); }

std::vector<CmdTarget*> MdiFrame::CommandRoute() const {
  std::vector<CmdTarget*> route;
  if (ChildFrame* child = ActiveChild()) {
    if (View* view = child->GetActiveView()) route.push_back(view);
    if (Document* document = child->GetActiveDocument()) {
      route.push_back(document);
      if (Application* app = Application::Instance())
        if (CmdTarget* commands = app->DocumentCommands(document)) route.push_back(commands);
    }
    route.push_back(child);
  }
  route.push_back(const_cast<MdiFrame*>(this));
  if (Application* app = Application::Instance()) route.push_back(app);
  return route;
}

bool MdiFrame::ExecuteCommand(int id) {
  // The check and the run share one route. False means either that the command is disabled or that
  // no handler took it.
  const std::vector<CmdTarget*> route = CommandRoute();
  if (!CommandEnabled(route, id)) return false;
  const bool ran = RouteCommand(route, id);
  ScheduleUpdate();
  return ran;
}

void MdiFrame::RunCommand(int id) { ExecuteCommand(id); }

void MdiFrame::UpdateCommandUI() {
  std::vector<QAction*> actions = toolbarActions_;
  for (QAction* entry : MenuBarEntries(currentMenu_)) {
    if (QMenu* menu = entry->menu()) {
      // Rebuilding replaces the list's entries, so it comes before the actions are gathered;
      // otherwise the new entries would miss this update.
      RefreshRecentFileMenu(menu);
      const auto inner = CommandActionsOf(menu);
      actions.insert(actions.end(), inner.begin(), inner.end());
    } else if (CommandId(entry)) {
      actions.push_back(entry);
    }
  }
  UpdateActions(actions, CommandRoute());
}

void MdiFrame::ScheduleUpdate() {
  // Requests made while one is pending share a single update, which runs when control is back in
  // the event loop and reads the route as it is then.
  if (!updateTimer_->isActive()) updateTimer_->start(0);
}

// Each menu is built once and kept. A template that fails to load is kept as an empty list, so its
// error is printed once. Adding to a std::map leaves references to earlier lists valid.
const std::vector<QAction*>& MdiFrame::MenuBarEntries(int menuId) {
  auto it = menus_.find(menuId);
  if (it == menus_.end()) {
    std::vector<QAction*> entries;
    std::string error;
    if (const auto menu = LoadMenuTemplate(menuId, &error))
      entries = BuildMenuBarActions(*menu, this, [this](int id) { RunCommand(id); });
    else
      std::fprintf(stderr, "%s\n", error.c_str());
    it = menus_.emplace(menuId, std::move(entries)).first;
    WatchMenus(it->second);
  }
  return it->second;
}

void MdiFrame::WatchMenus(const std::vector<QAction*>& entries) {
  std::vector<QMenu*> pending;
  for (QAction* entry : entries)
    if (entry->menu()) pending.push_back(entry->menu());
  // The stack walks submenus at every depth, so that each popup updates when it opens. A second
  // call for the same menu would connect the signals twice.
  while (!pending.empty()) {
    QMenu* menu = pending.back();
    pending.pop_back();
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnMenuAboutToShow(menu); });
    for (QAction* a : menu->actions())
      if (a->menu()) pending.push_back(a->menu());
  }
}

void MdiFrame::ShowMenu(int menuId) {
  if (menuId == currentMenu_) return;
  const std::vector<QAction*>& entries = MenuBarEntries(menuId);
  // clear() takes the entries off the bar without deleting them, so the cached lists can be shown
  // again.
  menuBar()->clear();
  for (QAction* entry : entries) menuBar()->addAction(entry);
  currentMenu_ = menuId;
}

QAction* MdiFrame::ToolbarAction(int id) const {
  for (QAction* a : toolbarActions_)
    if (CommandId(a) == id) return a;
  return nullptr;
}

QString MdiFrame::StatusMessage() const { return message_ ? message_->text() : QString(); }

// Both refreshes are tried on each menu that opens and add nothing where their anchor item is
// absent. Submenus are not descended into: they send this signal themselves.
void MdiFrame::OnMenuAboutToShow(QMenu* menu) {
  RefreshRecentFileMenu(menu);
  RefreshWindowList(menu);
  std::vector<QAction*> actions;
  for (QAction* a : menu->actions())
    if (CommandId(a)) actions.push_back(a);
  UpdateActions(actions, CommandRoute());
}

void MdiFrame::RefreshRecentFileMenu(QMenu* menu) {
  QAction* placeholder = TakeOutListEntries(menu, "recentFile", cmd::kFileMruFirst);
  Application* app = Application::Instance();
  if (!placeholder || !app) return;
  const std::vector<std::string>& files = app->RecentFiles().Files();
  // With no recent files the placeholder stays, grayed by its update handler.
  placeholder->setVisible(files.empty());
  // Each entry goes in before the placeholder, which keeps the files in order: files[0] gets the
  // first id and the number 1, files[1] the next id and 2.
  for (size_t i = 0; i < files.size(); ++i)
    menu->insertAction(placeholder, ListEntry(menu, "recentFile", cmd::kFileMruFirst + int(i), int(i) + 1,
                                              QString::fromStdString(files[i])));
}

void MdiFrame::RefreshWindowList(QMenu* menu) {
  const std::vector<ChildFrame*> frames = ChildFrames();
  // The old entries are taken out before the test for an empty list, so they go even when the last
  // window has closed.
  if (!TakeOutListEntries(menu, "windowList", cmd::kWindowNew) || frames.empty()) return;
  menu->addSeparator()->setProperty("windowList", true);
  const int count = std::min(int(frames.size()), cmd::kWindowChildLast - cmd::kWindowChildFirst + 1);
  for (int i = 0; i < count; ++i) {
    QAction* entry = ListEntry(menu, "windowList", cmd::kWindowChildFirst + i, i + 1, ChildTitle(frames[size_t(i)]));
    entry->setCheckable(true);
    menu->addAction(entry);
  }
}

QAction* MdiFrame::TakeOutListEntries(QMenu* menu, const char* list, int anchorId) {
  QAction* anchor = nullptr;
  for (QAction* a : menu->actions()) {
    // The mark is tested before the id: the first recent file carries the same id as its
    // placeholder, and taking it for the anchor would leave it in the menu.
    if (a->property(list).toBool()) {
      menu->removeAction(a);
      // The deletion waits for the event loop, since the entry's own signal may still be in
      // progress. actions() returned a copy, so the removal does not disturb the loop.
      a->deleteLater();
    } else if (CommandId(a) == anchorId) {
      anchor = a;
    }
  }
  return anchor;
}

QAction* MdiFrame::ListEntry(QMenu* menu, const char* list, int id, int number, QString text) {
  // A doubled & is shown as one and sets no shortcut key: "A&B" as entry 1 becomes "&1 A&&B". The
  // text is filled in last, so a "%1" inside a path is not taken for a place marker.
  text.replace("&", "&&");
  QAction* entry = MakeCommandAction(id, QString("&%1 %2").arg(number).arg(text), menu, true,
                                     [this](int command) { RunCommand(command); });
  entry->setProperty(list, true);
  return entry;
}

void MdiFrame::ActivateNextChild(bool forward) {
  const std::vector<ChildFrame*> frames = ChildFrames();
  if (frames.size() < 2) return;
  const auto at = std::find(frames.begin(), frames.end(), ActiveChild());
  const size_t index = at == frames.end() ? 0 : size_t(at - frames.begin());
  // Going back is size - 1 steps forward, which avoids an unsigned value below zero: of 3 windows,
  // from index 0, (0 + 2) % 3 = 2.
  const size_t next = (index + (forward ? 1 : frames.size() - 1)) % frames.size();
  ActivateChild(frames[next]);
}

// Activating another window brings OnViewChanged through the area's signal, so size, menu and
// title need no call here. The focus is set last, so that keys go to the view.
void MdiFrame::ActivateChild(ChildFrame* frame) {
  frame->show();
  frame->raise();
  area_->setActiveSubWindow(frame);
  if (View* view = frame->GetActiveView()) view->setFocus(Qt::OtherFocusReason);
}

QString MdiFrame::ChildTitle(const ChildFrame* frame) {
  const Document* document = frame->GetActiveDocument();
  QString title = document ? QString::fromStdString(document->GetTitle()) : QString();
  if (frame->WindowNumber() > 0) title += ":" + QString::number(frame->WindowNumber());
  return title;
}

// The parameter is unused: the active window decides, so a view change in a background window does
// not resize the frame.
void MdiFrame::OnViewChanged(ChildFrame*) {
  if (ChildFrame* child = ActiveChild())
    if (View* view = child->GetActiveView()) FitToView(view->size());
  SelectMenuForActiveChild();
  UpdateFrameTitle();
  ScheduleUpdate();
}

void MdiFrame::SelectMenuForActiveChild() {
  int menuId = resourceId_;
  if (ChildFrame* child = ActiveChild())
    if (Application* app = Application::Instance())
      if (DocTemplate* t = app->TemplateOf(child->GetActiveDocument())) menuId = t->ResourceId();
  ShowMenu(menuId);
}

void MdiFrame::UpdateFrameTitle() {
  QString title = title_;
  if (ChildFrame* child = ActiveChild())
    if (child->GetActiveDocument()) title += " - " + ChildTitle(child);
  setWindowTitle(title);
}

void MdiFrame::FitToView(QSize view) {
  viewSize_ = view;
  ApplyViewSize();
}

void MdiFrame::ApplyViewSize() {
  // viewSize_ starts out invalid, so toggling a bar before the first FitToView leaves the window's
  // size alone.
  if (!viewSize_.isValid()) return;
  // The project area is the view and the area's own border; the window is
  // what its layout needs around that (menu bar, toolbar, status bar).
  const int border = area_->frameWidth();
  area_->setFixedSize(viewSize_ + QSize(2 * border, 2 * border));
  // The layout is recomputed at once; the minimum size read next could otherwise date from before
  // a bar was shown or hidden.
  layout()->invalidate();
  layout()->activate();
  const QSize needed = layout()->totalMinimumSize();
  // Comparing the limits as well catches a window that has the right size but is not yet fixed to
  // it.
  if (needed != size() || minimumSize() != needed || maximumSize() != needed) setFixedSize(needed);
  SpreadToolbarButtons(needed.width());
}

void MdiFrame::SpreadToolbarButtons(int windowWidth) {
  // The buttons share the bar's width, so that the last one (Close) sits at
  // its right end whatever width the view gives the window.
  if (!toolBar_ || toolbarActions_.empty()) return;
  // The bar's layout keeps the same room at both ends: what it leaves before
  // the first button (one pixel in the program's style).
  const QMargins margins = toolBar_->layout()->contentsMargins();
  const QWidget* first = toolBar_->widgetForAction(toolbarActions_.front());
  const int edge = first && first->x() > margins.left() ? first->x() - margins.left() : 1;
  const int width = windowWidth - 2 * edge - margins.left() - margins.right();
  const int count = int(toolbarActions_.size());
  // The remainder goes to the first buttons, one pixel each: 602 pixels for 10 buttons make two of
  // 61 and eight of 60.
  for (int i = 0; i < count; ++i)
    if (QWidget* button = toolBar_->widgetForAction(toolbarActions_[size_t(i)]))
      button->setFixedWidth(width / count + (i < width % count ? 1 : 0));
}

void MdiFrame::OnDropFiles(const QStringList& paths) {
  activateWindow();
  if (Application* app = Application::Instance())
    for (const QString& path : paths) app->OpenDocumentFile(path.toStdString());
}

bool MdiFrame::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) KeepFocusInActiveChild();
  // An empty tip, sent when the pointer leaves an item, brings back the idle message. Returning
  // here keeps QMainWindow from showing the tip through showMessage, which would cover the label.
  if (event->type() == QEvent::StatusTip) {
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    if (message_) message_->setText(tip.isEmpty() ? idleMessage_ : tip);
    return true;
  }
  return QMainWindow::event(event);
}

// The main window active again (a dialog or a progress window closed) gives
// the focus back to the project window that was active. Without a focus of
// its own left (the control that had it was disabled meanwhile, as a view is
// during a run), the focus would go to the first window that takes it, which
// may be another project's, and that project would come to the front.
void MdiFrame::KeepFocusInActiveChild() {
  ChildFrame* frame = lastActive_;
  if (!frame || frame->IsClosing()) return;
  const QWidget* focus = focusWidget();
  // isAncestorOf is false for the frame itself, hence the separate comparison.
  if (focus && (focus == frame || frame->isAncestorOf(focus))) return;
  frame->setFocus(Qt::ActiveWindowFocusReason);
}

void MdiFrame::contextMenuEvent(QContextMenuEvent* event) {
  // The frame shows no shortcut menu (not even Qt's toolbar menu).
  event->accept();
}

void MdiFrame::closeEvent(QCloseEvent* event) {
  Application* app = Application::Instance();
  if (app && !app->CloseAllDocuments(true)) {
    event->ignore();
    return;
  }
  event->accept();
}

void MdiFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MdiFrame::dropEvent(QDropEvent* event) {
  QStringList paths;
  // dragEnterEvent lets through any URL, so the choice of local files is made here; a drop without
  // one is left unaccepted.
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  OnDropFiles(paths);
}


}  // namespace platform
