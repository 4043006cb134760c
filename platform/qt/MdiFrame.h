#pragma once
// The main window: an MDI frame with a menu bar that follows the active
// project window (the frame's own menu while none is open, the document
// template's menu while one is active), accelerators, a toolbar and a status
// bar whose message pane shows the command prompts. Every menu item, toolbar
// button and accelerator runs its command along the route
//   active view -> its document -> document commands -> child frame
//   -> main frame -> application
// after the update handlers on that route have let it run.

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <vector>

#include "platform/CmdTarget.h"

class QLabel;
class QMdiArea;
class QMenu;
class QShortcut;
class QTimer;
class QToolBar;

namespace platform {

class ChildFrame;
class View;

class MdiFrame : public QMainWindow, public CmdTarget {
  Q_OBJECT
 public:
  MdiFrame();
  ~MdiFrame() override;

  // Loads the frame's resources by id: its menu, its accelerator table and
  // its title string, then runs OnCreateFrame. False when one is missing or
  // creation fails.
  bool LoadFrame(int resourceId);

  QMdiArea* MdiArea() const { return area_; }
  // The active project window (the last one activated), or null.
  ChildFrame* ActiveChild() const;
  // Open project windows, in the MDI area's creation order.
  std::vector<ChildFrame*> ChildFrames() const;
  void AddChildFrame(ChildFrame* frame);

  // The command route of the active window.
  std::vector<CmdTarget*> CommandRoute() const;
  // Runs a command as a menu item would: only when the update handlers on the
  // route leave it enabled. True when a handler ran.
  bool ExecuteCommand(int id);
  // Updates every menu item and toolbar button now (menus otherwise update
  // when they open, the toolbar after each command, focus or view change).
  void UpdateCommandUI();

  // The menu bar shows menu `menuId` (built on first use from res/menus).
  void ShowMenu(int menuId);
  int CurrentMenuId() const { return currentMenu_; }
  // The entries of the menu bar of `menuId` (popups' menu actions or commands).
  const std::vector<QAction*>& MenuBarEntries(int menuId);
  QToolBar* ToolBar() const { return toolBar_; }
  // Toolbar action of a command id, or null.
  QAction* ToolbarAction(int id) const;
  QString StatusMessage() const;
  // The file menu entries of the recent-file list are rebuilt from `files`.
  void RefreshRecentFileMenu(QMenu* menu);
  // The Window menu (the popup with New Window) ends with one entry per open
  // project window, the active one checked; rebuilt each time it opens.
  void RefreshWindowList(QMenu* menu);
  // Activates the next (or previous) project window, as Ctrl+F6 (Ctrl+Shift+F6) does.
  void ActivateNextChild(bool forward = true);

  // Called when a project window changes its view or becomes active.
  void OnViewChanged(ChildFrame* frame);
  void UpdateFrameTitle();
  // A project window's title: its document's, with ":2" for a second window.
  static QString ChildTitle(const ChildFrame* frame);

  // The window takes the size that shows a view of `view` pixels exactly in
  // its project area, with its menu bar, toolbar and status bar around it
  // (the user cannot resize it). It follows the active project window's view
  // from then on, and the bars when they are shown or hidden.
  void FitToView(QSize view);

 protected:
  // Creation of the bars; a false return fails LoadFrame.
  virtual bool OnCreateFrame() { return true; }
  bool CreateToolBar(int toolbarId);
  // Message pane plus one blank indicator pane per id.
  bool CreateStatusBar(const std::vector<int>& indicators);
  // Files dropped on the main window; the default opens each as a document.
  virtual void OnDropFiles(const QStringList& paths);

  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void RunCommand(int id);
  void ScheduleUpdate();
  void OnMenuAboutToShow(QMenu* menu);
  void ApplyViewSize();
  void SpreadToolbarButtons(int windowWidth);
  void SelectMenuForActiveChild();
  // The numbered lists at the end of a menu (recent files, project windows):
  // takes the entries of `list` out of the menu and returns the item of
  // command `anchorId` the list goes with (null: the menu has no such list);
  // makes entry "&<number> <text>" of the list.
  static QAction* TakeOutListEntries(QMenu* menu, const char* list, int anchorId);
  QAction* ListEntry(QMenu* menu, const char* list, int id, int number, QString text);
  void ActivateChild(ChildFrame* frame);
  void KeepFocusInActiveChild();
  void WatchMenus(const std::vector<QAction*>& entries);

  QMdiArea* area_;
  int resourceId_ = 0;
  QString title_;
  int currentMenu_ = 0;
  std::map<int, std::vector<QAction*>> menus_;
  QToolBar* toolBar_ = nullptr;
  std::vector<QAction*> toolbarActions_;
  std::vector<QShortcut*> shortcuts_;
  QLabel* message_ = nullptr;
  QString idleMessage_;
  QTimer* updateTimer_;
  QTimer* idleTimer_;
  QSize viewSize_;
  QPointer<ChildFrame> lastActive_;  // the project window active last
};

}  // namespace platform
