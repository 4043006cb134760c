// The main window as Layrix builds it: its menus, accelerators, toolbar,
// status bar, shape, and the commands of the main frame.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "support/AppFixture.h"
#include "platform/qt/View.h"
#include "platform/Resources.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Dialog.h"

namespace {

// One line per entry: "[&File]" opens a popup, "]" closes it, "-" is a
// separator, "text = id" a command.
void Describe(const QList<QAction*>& actions, std::vector<std::string>& out) {
  for (QAction* a : actions) {
    if (a->isSeparator()) {
      out.push_back("-");
    } else if (a->menu()) {
      out.push_back("[" + a->text().toStdString() + "]");
      Describe(a->menu()->actions(), out);
      out.push_back("]");
    } else {
      out.push_back(a->text().toStdString() + " = " + std::to_string(platform::CommandId(a)));
    }
  }
}

std::vector<std::string> DescribeMenu(platform::MdiFrame* frame, int menuId) {
  std::vector<std::string> out;
  const auto& entries = frame->MenuBarEntries(menuId);
  Describe(QList<QAction*>(entries.begin(), entries.end()), out);
  return out;
}

TEST_F(LayrixAppTest, Menu128HasTheFileViewAndHelpItemsInOrder) {
  Start();
  const std::vector<std::string> expected = {
      "[&File]",
      "&New\tCtrl+N = 57600", "&Open...\tCtrl+O = 57601", "-",
      "&Print...\tCtrl+P = 57607", "Print Pre&view = 57609", "P&rint Setup... = 57606", "-",
      "Recent File = 57616", "-",
      "E&xit = 57665",
      "]",
      "[&View]", "&Toolbar = 59392", "&Status Bar = 59393", "]",
      "[&Help]", "&Disclaimer = 32987", "&Help Topics = 57667", "-", "&About Layrix... = 57664", "]",
  };
  EXPECT_EQ(DescribeMenu(Frame(), 128), expected);
}

TEST_F(LayrixAppTest, Menu135HasTheProjectItemsInOrder) {
  Start();
  const std::vector<std::string> expected = {
      "[&File]",
      "&New\tCtrl+N = 57600", "&Open...\tCtrl+O = 57601", "&Close = 57602", "&Save\tCtrl+S = 57603",
      "Save &As... = 57604", "-",
      "Screen &Capture = 33052", "&PDF Design Summary...\tCtrl+P = 57607",
      "&Export layrix 7 file = 33095", "-",
      "Recent File = 57616", "-",
      "E&xit = 57665",
      "]",
      "[&Edit]", "Cu&t\tCtrl+X = 57635", "&Copy\tCtrl+C = 57634", "&Paste\tCtrl+V = 57637", "]",
      "[&View]",
      "&Toolbar = 59392", "&Status Bar = 59393", "&Disclaimer = 32987",
      "[Warnings]",
      "Show &Thickness warnings = 32989", "Show &Binder warnings = 33035",
      "Always show &Allowable Stress results = 33009", "Show Allowable Stress if &Failed = 33010",
      "]",
      "[Damage Options]",
      "Use &All Strains = 33057", "&Ignore Low Strains = 33058", "-", "View &Threshold Values = 33059",
      "]",
      "[FWD Options]",
      "&Regular Intervals = 33043", "Near &Cracks = 33044", "-", "Use &Mean Modulus = 33049",
      "Use Mean - 2&SD = 33050",
      "]",
      "[Mode]", "&Design = 33025", "&Research = 33026", "&TRTABLE = 33093", "]",
      "]",
      "[&Window]", "&New Window = 57648", "]",
      "[&Help]", "&Help Topics = 57667", "-", "&About Layrix... = 57664", "Info on the Web = 33034", "]",
  };
  EXPECT_EQ(DescribeMenu(Frame(), 135), expected);
}

TEST_F(LayrixAppTest, DialogMenu268HasCaptureAndHelp) {
  Start();
  const std::vector<std::string> expected = {
      "Screen &Capture = 33052",
      "[&Help]", "&Help Topics = 57667", "-", "&About Layrix... = 57664", "Info on the Web = 33034", "]",
  };
  EXPECT_EQ(DescribeMenu(Frame(), 268), expected);
}

TEST_F(LayrixAppTest, AcceleratorTable128BindsEachKeyToItsCommand) {
  Start();
  std::map<std::string, int> bound;
  for (QShortcut* s : Frame()->findChildren<QShortcut*>())
    if (s->property("cmdId").isValid())  // the window keys (Ctrl+F6) are the frame's own
      bound[s->key().toString(QKeySequence::PortableText).toStdString()] = s->property("cmdId").toInt();
  const std::map<std::string, int> expected = {
      {"Ctrl+A", 33042}, {"Ctrl+C", 57634},   {"Ctrl+N", 57600},   {"Ctrl+O", 57601},
      {"Ctrl+P", 57607}, {"Ctrl+S", 57603},   {"Ctrl+V", 57637},   {"Alt+Backspace", 57643},
      {"Shift+Del", 57635}, {"F1", 57670},    {"Shift+F1", 57669}, {"F6", 57680},
      {"Shift+F6", 57681}, {"Ctrl+Ins", 57634}, {"Shift+Ins", 57637}, {"Ctrl+X", 57635},
      {"Ctrl+Z", 57643},
  };
  EXPECT_EQ(bound, expected);

  // Keys run their command while the main window is active; F1 does nothing.
  QApplication::setActiveWindow(Frame());
  QTest::keyClick(Frame(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Frames().size(), 2u);
  QTest::keyClick(Frame(), Qt::Key_F1);
  EXPECT_TRUE(shell.opened.empty());
}

TEST_F(LayrixAppTest, ToolbarHas29ButtonsWithBlankOnesDisabledAndCloseLast) {
  Start();
  std::vector<int> ids;
  for (QAction* a : Frame()->ToolBar()->actions()) ids.push_back(platform::CommandId(a));
  std::vector<int> expected = {57600, 57601, 57603, 57635, 57634, 57637, 57607, 33052, 57664, 57609};
  for (int id = 33066; id <= 33083; ++id) expected.push_back(id);
  expected.push_back(57602);
  EXPECT_EQ(ids, expected);

  Frame()->UpdateCommandUI();
  for (int id = 33066; id <= 33083; ++id) EXPECT_FALSE(Frame()->ToolbarAction(id)->isEnabled()) << id;
  // The control panel does not answer the PDF summary; New and Close work.
  EXPECT_FALSE(Frame()->ToolbarAction(57607)->isEnabled());
  EXPECT_TRUE(Frame()->ToolbarAction(57600)->isEnabled());
  EXPECT_TRUE(Frame()->ToolbarAction(57602)->isEnabled());
  // Every button fits on the bar: nothing hides behind an extension arrow.
  for (QAction* a : Frame()->ToolBar()->actions()) {
    QWidget* button = Frame()->ToolBar()->widgetForAction(a);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible()) << platform::CommandId(a);
  }
}

TEST_F(LayrixAppTest, StatusBarShowsPromptsAndTheIdleText) {
  Start();
  EXPECT_EQ(Frame()->StatusMessage(), "For Help, press F1");
  EXPECT_EQ(Frame()->statusBar()->findChildren<QLabel*>(QRegularExpression("^indicator")).size(), 3);

  QAction* newButton = Frame()->ToolbarAction(57600);
  EXPECT_EQ(newButton->toolTip(), "New Project");
  newButton->showStatusText(Frame()->ToolBar());
  EXPECT_EQ(Frame()->StatusMessage(), "Start a new Layrix Project");
  QStatusTipEvent leave(QString{});
  QApplication::sendEvent(Frame()->ToolBar(), &leave);
  EXPECT_EQ(Frame()->StatusMessage(), "For Help, press F1");
  Frame()->ToolbarAction(33052)->showStatusText(Frame()->ToolBar());
  EXPECT_EQ(Frame()->StatusMessage(), "Save an image of the current window.");
}

// The window is sized from the view it shows: the project area holds the
// control panel exactly (no grey band right of it or below it), with or
// without the toolbar and the status bar. The user cannot resize it, and a
// project window has no caption.
TEST_F(LayrixAppTest, ProjectAreaShowsTheViewExactlyAndTheWindowHasAFixedSize) {
  Start();
  platform::ChildFrame* child = Frames().front();
  EXPECT_TRUE(child->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(child->geometry(), QRect(0, 0, 630, 406));
  EXPECT_EQ(child->GetActiveView()->size(), QSize(630, 406));
  for (int toggle : {0, 59392, 59393, 59392, 59393}) {
    if (toggle) ASSERT_TRUE(Frame()->ExecuteCommand(toggle));
    UiDriver::Flush();
    SCOPED_TRACE(toggle);
    EXPECT_EQ(Frame()->MdiArea()->viewport()->size(), QSize(630, 406));
    EXPECT_EQ(Frame()->MdiArea()->width(), Frame()->width());
    EXPECT_EQ(Frame()->minimumSize(), Frame()->maximumSize());
    EXPECT_EQ(Frame()->minimumSize(), Frame()->size());
  }
  // The toolbar's last button, Close, ends where the bar ends (the bar keeps
  // as much room after it as before the first button).
  QWidget* first = Frame()->ToolBar()->widgetForAction(Frame()->ToolbarAction(57600));
  QWidget* close = Frame()->ToolBar()->widgetForAction(Frame()->ToolbarAction(57602));
  EXPECT_EQ(Frame()->ToolBar()->width() - 1 - close->geometry().right(), first->x());
}

// The Window menu ends with the open project windows, the active one checked;
// choosing one, or Ctrl+F6 (Ctrl+Shift+F6 backwards), goes to it.
TEST_F(LayrixAppTest, WindowMenuListsTheProjectWindowsAndCtrlF6GoesToTheNext) {
  Start({Project("road.lrv")});
  QMenu* window = Frame()->MenuBarEntries(135)[3]->menu();
  const auto entries = [window] {
    emit window->aboutToShow();
    std::vector<std::string> shown;
    for (QAction* a : window->actions())
      shown.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->isChecked() ? " (checked)" : ""));
    return shown;
  };
  EXPECT_EQ(entries(), (std::vector<std::string>{"&New Window", "-", "&1 Layrix1", "&2 road.lrv (checked)"}));

  for (QAction* a : window->actions())
    if (a->text() == "&1 Layrix1") a->trigger();
  EXPECT_EQ(ActiveDocument()->GetTitle(), "Layrix1");
  EXPECT_EQ(entries(), (std::vector<std::string>{"&New Window", "-", "&1 Layrix1 (checked)", "&2 road.lrv"}));

  QApplication::setActiveWindow(Frame());
  const std::pair<Qt::KeyboardModifiers, const char*> keys[] = {
      {Qt::ControlModifier, "road.lrv"},
      {Qt::ControlModifier, "Layrix1"},  // round again
      {Qt::ControlModifier | Qt::ShiftModifier, "road.lrv"},
  };
  for (const auto& [modifiers, title] : keys) {
    QTest::keyClick(Frame(), Qt::Key_F6, modifiers);
    EXPECT_EQ(ActiveDocument()->GetTitle(), title);
  }

  // A second window on a project is listed under its number.
  ASSERT_TRUE(Frame()->ExecuteCommand(57648));
  EXPECT_EQ(entries(), (std::vector<std::string>{"&New Window", "-", "&1 Layrix1", "&2 road.lrv:1",
                                                 "&3 road.lrv:2 (checked)"}));
}

TEST_F(LayrixAppTest, RightClickOnTheFrameShowsNoShortcutMenu) {
  Start();
  bool popupSeen = false;
  QTimer::singleShot(50, [&popupSeen] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popupSeen = true;
      popup->close();
    }
  });
  for (QWidget* target : {static_cast<QWidget*>(Frame()), static_cast<QWidget*>(Frame()->ToolBar())}) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &event);
  }
  QTest::qWait(100);
  EXPECT_FALSE(popupSeen);
}

TEST_F(LayrixAppTest, DisclaimerIsAnOkBoxOfTenLinesWithoutIcon) {
  Start();
  recorder.Expect("The Druvo gives no guarantee or warranty");
  ASSERT_TRUE(Frame()->ExecuteCommand(32987));
  ASSERT_EQ(recorder.Log().size(), 1u);
  const platform::MessageRequest& box = recorder.Log()[0];
  EXPECT_EQ(box.caption, "Disclaimer");
  EXPECT_EQ(box.buttons, platform::MbButtons::Ok);
  EXPECT_EQ(box.icon, platform::MbIcon::None);
  EXPECT_EQ(std::count(box.text.begin(), box.text.end(), '\n'), 9);
  for (const char* part : {"reuse of the data", "accepts the data as delivered", "must include",
                           "no responsibility for any loss or damage"})
    EXPECT_NE(box.text.find(part), std::string::npos) << part;
}

TEST_F(LayrixAppTest, HelpTopicsOpensTheHtmlHelpAtItsContents) {
  Start();
  ASSERT_TRUE(Frame()->ExecuteCommand(57667));
  ASSERT_TRUE(Frame()->ExecuteCommand(57671));  // the framework's default help does the same
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[0], shell.opened[1]);
  QFile page(QString::fromStdString(shell.opened[0]));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << shell.opened[0];
  const auto embedded = platform::FindResource("help/index.html");
  ASSERT_TRUE(embedded.has_value());
  EXPECT_EQ(page.readAll().toStdString(), std::string(*embedded));
  // The pages lie in the user's own cache folder, closed to other users, not
  // under a fixed name in the shared temporary folder.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  EXPECT_TRUE(QString::fromStdString(shell.opened[0]).startsWith(cache + "/")) << shell.opened[0];
  const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_EQ(QFile::permissions(cache) & others, 0);

  // A shell that cannot open it gets a message that says why, not silence.
  shell.result = platform::kShellNoAssociation;
  recorder.Expect("Unable to open the help file " + shell.opened[0] + ".\n\nNo program on this computer is set up "
                  "to show web pages (HTML files).");
  Frame()->ExecuteCommand(57667);
}

TEST_F(LayrixAppTest, PrintSetupRunsThePageSetupDialog) {
  Start();
  std::string shown;
  platform::ScopedModalHook hook([&shown](QDialog& dialog) { shown = dialog.metaObject()->className(); });
  ASSERT_TRUE(Frame()->ExecuteCommand(57606));
  EXPECT_EQ(shown, "QPageSetupDialog");
}

}  // namespace

// The main window active again after a dialog, with no focus left in it (the
// control that had it was disabled meanwhile, as a view is during a run):
// the project window that was in front stays there, and not the first one
// that would take the focus.
TEST_F(LayrixAppTest, ReactivatedMainWindowKeepsTheProjectInFrontWithoutAFocus) {
  Start({Project("road.lrv")});
  ASSERT_EQ(ActiveDocument()->GetTitle(), "road.lrv");
  QApplication::setActiveWindow(Frame());
  platform::View* view = Frame()->ActiveChild()->GetActiveView();
  view->setEnabled(false);
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QApplication::setActiveWindow(nullptr);
  view->setEnabled(true);
  QApplication::setActiveWindow(Frame());
  EXPECT_EQ(ActiveDocument()->GetTitle(), "road.lrv");
}
