// Command routing through the window layer: view -> document -> frame ->
// main frame -> application, update handlers on menu items and toolbar
// buttons, and views replaced in their frame.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMenu>
#include <QToolBar>

#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Application.h"
#include "platform/qt/ChildFrame.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/DocTemplate.h"
#include "platform/qt/MdiFrame.h"
#include "platform/qt/View.h"
#include "res/Ids.h"
#include "support/Fakes.h"
#include "support/UiDriver.h"

namespace {

using platform::CmdUI;

// The command handlers below write through this pointer, which is set only between the fixture's
// SetUp and TearDown. Log dereferences it unchecked, so no handler may run outside that span.
std::vector<std::string>* g_log = nullptr;
void Log(std::string entry) { g_log->push_back(std::move(entry)); }

constexpr int kShadowed = 33009;     // view and document both answer it
constexpr int kDocumentOnly = 32989;
constexpr int kFrameOnly = 33043;
constexpr int kApplicationOnly = 33034;
constexpr int kGrayed = cmd::kFilePrint;  // answered by the app, grayed by the view

class TestDocument : public platform::Document {
 public:
  TestDocument() {
    OnCommand(kShadowed, [] { Log("document:shadowed"); });
    OnCommand(kDocumentOnly, [] { Log("document:own"); });
    // Reads the field at each update, so a test can change checked and see the menu item follow at
    // the next refresh.
    OnUpdate(kDocumentOnly, [this](CmdUI& ui) { ui.SetCheck(checked); });
  }
  int checked = 1;
};

class FirstView : public platform::View {
 public:
  FirstView() {
    resize(300, 200);
    OnCommand(kShadowed, [] { Log("view:shadowed"); });
    // The view has an update handler for this command but no command handler, which lets the tests
    // tell graying a command from answering it.
    OnUpdateUI(kGrayed, [](CmdUI& ui) { ui.Enable(false); });
  }
  void OnUpdate(platform::View*, long hint) override { updates.push_back(hint); }
  std::vector<long> updates;
};

class SecondView : public platform::View {
 public:
  // Starts at a size other than FirstView's 300 x 200, so a view that takes over the old one's
  // place has to change its geometry to match.
  SecondView() { resize(100, 100); }
  void OnInitialUpdate() override { ++initialUpdates; }
  int initialUpdates = 0;
};

class TestFrame : public platform::ChildFrame {
 public:
  TestFrame() {
    setWindowFlags(Qt::FramelessWindowHint);
    OnCommand(kFrameOnly, [] { Log("frame:own"); });
  }
};

class TestMainFrame : public platform::MdiFrame {
 protected:
  // Without the toolbar, the lookups through ToolbarAction in the update test would have no
  // buttons to check.
  bool OnCreateFrame() override { return CreateToolBar(128) && CreateStatusBar({59137}); }
};

class TestApp : public platform::Application {
 public:
  TestApp() {
    OnCommand(kApplicationOnly, [] { Log("app:own"); });
    OnCommand(kGrayed, [] { Log("app:grayed"); });
    OnCommand(cmd::kFileNew, [this] { OnFileNew(); });
  }
  // The order matters: the template is registered before FirstTemplate() is asked for it, and the
  // main frame is handed over before MainFrame() is used. A frame that fails to load or a document
  // that fails to open returns false, which stops the fixture's SetUp.
  bool InitInstance(const std::vector<std::string>&) override {
    AddDocTemplate(std::make_unique<platform::DocTemplate>(
        135, [] { return std::make_unique<TestDocument>(); }, [] { return new TestFrame; },
        [] { return new FirstView; }));
    auto frame = std::make_unique<TestMainFrame>();
    if (!frame->LoadFrame(128)) return false;
    SetMainFrame(std::move(frame));
    MainFrame()->show();
    return FirstTemplate()->OpenDocumentFile("") != nullptr;
  }
};

class Routing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before InitInstance, so that a handler run during start-up already has a log to write
    // to.
    g_log = &log;
    ASSERT_TRUE(app.InitInstance({}));
    frame = app.MainFrame();
    child = frame->ActiveChild();
    ASSERT_NE(child, nullptr);
    // Gives null if the template made another kind of document; the assertion then ends SetUp and
    // the test body is not run.
    document = dynamic_cast<TestDocument*>(child->GetActiveDocument());
    ASSERT_NE(document, nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
    g_log = nullptr;
  }
  // The menu-135 item of a command, found by walking the menu bar.
  QAction* MenuItem(int id) {
    // Top-level entries without a menu are skipped, the first match wins, and an id found nowhere
    // gives nullptr.
    for (QAction* entry : frame->MenuBarEntries(135))
      if (entry->menu())
        for (QAction* a : platform::CommandActionsOf(entry->menu()))
          if (platform::CommandId(a) == id) return a;
    return nullptr;
  }

  // Members are destroyed in reverse order, so app goes first, while the message box and profile
  // services are still installed and the objects they refer to still exist. Keep app declared
  // after them.
  MessageRecorder recorder;
  platform::ScopedService<platform::IMessageBox> boxes{recorder};
  MemoryProfile profile;
  platform::ScopedService<platform::IProfile> profiles{profile};
  std::vector<std::string> log;
  TestApp app;
  platform::MdiFrame* frame = nullptr;
  platform::ChildFrame* child = nullptr;
  TestDocument* document = nullptr;
};

TEST_F(Routing, EachCommandReachesTheFirstTargetOnTheRouteThatAnswersIt) {
  EXPECT_TRUE(frame->ExecuteCommand(kShadowed));
  EXPECT_TRUE(frame->ExecuteCommand(kDocumentOnly));
  EXPECT_TRUE(frame->ExecuteCommand(kFrameOnly));
  EXPECT_TRUE(frame->ExecuteCommand(kApplicationOnly));
  EXPECT_FALSE(frame->ExecuteCommand(33066));  // nobody answers it
  // Comparing the whole log also shows that routing stops at the first answer: kShadowed leaves
  // "view:shadowed" and no "document:shadowed", and the unanswered 33066 adds nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"view:shadowed", "document:own", "frame:own", "app:own"}));
}

TEST_F(Routing, UpdateHandlersGrayAndCheckMenuItemsAndToolbarButtons) {
  frame->UpdateCommandUI();
  // Grayed by the view although the application answers it; a grayed command
  // does not run from a key or a direct call either.
  ASSERT_NE(MenuItem(kGrayed), nullptr);
  EXPECT_FALSE(MenuItem(kGrayed)->isEnabled());
  EXPECT_FALSE(frame->ToolbarAction(kGrayed)->isEnabled());
  EXPECT_FALSE(frame->ExecuteCommand(kGrayed));
  EXPECT_TRUE(log.empty());
  // No handler on the route: disabled; a handler: enabled.
  EXPECT_FALSE(frame->ToolbarAction(33066)->isEnabled());
  EXPECT_FALSE(MenuItem(33093)->isEnabled());
  EXPECT_TRUE(frame->ToolbarAction(cmd::kFileNew)->isEnabled());
  // An update handler that only sets the check leaves enabling to the route.
  EXPECT_TRUE(MenuItem(kDocumentOnly)->isChecked());
  EXPECT_TRUE(MenuItem(kDocumentOnly)->isEnabled());

  // Menus update when they open.
  document->checked = 0;
  // Looks for the submenu whose first command is kDocumentOnly. Calling front() requires every
  // submenu visited to hold at least one command.
  QMenu* view = nullptr;
  for (QAction* entry : frame->MenuBarEntries(135))
    if (entry->menu())
      for (QAction* a : entry->menu()->actions())
        if (a->menu() && platform::CommandId(platform::CommandActionsOf(a->menu()).front()) == kDocumentOnly)
          view = a->menu();
  ASSERT_NE(view, nullptr);
  // UpdateCommandUI is not called again after checked became 0, so the check mark can only be
  // cleared by what the menu does on this signal.
  emit view->aboutToShow();
  EXPECT_FALSE(MenuItem(kDocumentOnly)->isChecked());
}

TEST_F(Routing, MenuFollowsTheActiveProjectWindow) {
  EXPECT_EQ(frame->CurrentMenuId(), 135);
  app.CloseDocument(*document);
  // Pending events run before the active child and the menu are examined. From here on the test
  // leaves child and document alone, as their project is closed.
  UiDriver::Flush();
  EXPECT_EQ(frame->ActiveChild(), nullptr);
  EXPECT_EQ(frame->CurrentMenuId(), 128);
  // Without a project window the route is main frame -> application.
  EXPECT_FALSE(frame->ExecuteCommand(kShadowed));
  EXPECT_TRUE(frame->ExecuteCommand(kApplicationOnly));
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kFileNew));
  EXPECT_EQ(frame->CurrentMenuId(), 135);
}

TEST_F(Routing, UpdateAllViewsReachesEveryViewButTheSender) {
  auto* view = static_cast<FirstView*>(child->GetActiveView());
  // Drops the hints recorded while the project was opened, so only the two calls below count. Hint
  // 7 has no sender and reaches the view; hint 8 names the view as its sender and skips it,
  // leaving {7}.
  view->updates.clear();
  document->UpdateAllViews(nullptr, 7);
  document->UpdateAllViews(view, 8);
  EXPECT_EQ(view->updates, std::vector<long>{7});
}

TEST_F(Routing, ReplacedViewKeepsTheDocumentAndLeavesIt) {
  document->SetModifiedFlag(true);
  // A QPointer turns null when its object is destroyed, so the test can later ask whether the old
  // view is gone without touching freed memory.
  QPointer<platform::View> old = child->GetActiveView();
  const QRect place = old->geometry();
  auto* second = new SecondView;
  EXPECT_EQ(child->ReplaceView(second), second);

  EXPECT_EQ(child->GetActiveView(), second);
  EXPECT_EQ(second->GetDocument(), document);
  EXPECT_EQ(second->geometry(), place);
  EXPECT_EQ(second->initialUpdates, 1);
  EXPECT_TRUE(document->IsModified());
  // Checked before the event loop runs: the old view must stop observing the document during
  // ReplaceView itself, not when it is deleted.
  EXPECT_EQ(document->Observers(), std::vector<platform::DocumentObserver*>{second});
  // The old view is gone once the event loop runs, and no longer routed.
  UiDriver::Flush();
  EXPECT_TRUE(old.isNull());
  EXPECT_TRUE(frame->ExecuteCommand(kShadowed));
  // SecondView does not answer kShadowed, so the command that FirstView used to take now falls
  // through to the document.
  EXPECT_EQ(log, std::vector<std::string>{"document:shadowed"});
  EXPECT_EQ(platform::ActiveDocument(), document);
}

TEST_F(Routing, NewWindowShowsTheSameDocumentAndNumbersTheFrames) {
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kWindowNew));
  const auto frames = frame->ChildFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1]->GetActiveDocument(), document);
  EXPECT_EQ(frame->ActiveChild(), frames[1]);
  EXPECT_EQ(frame->windowTitle(), "Layrix - Layrix1:2");
  // Closing one of two frames asks nothing and keeps the document.
  document->SetModifiedFlag(true);
  app.CloseFrame(frames[1]);
  UiDriver::Flush();
  EXPECT_EQ(frame->ChildFrames().size(), 1u);
  EXPECT_EQ(frame->windowTitle(), "Layrix - Layrix1");
}

TEST_F(Routing, WhileACalculationRunsNoProjectWindowNorTheProgramCloses) {
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kWindowNew));
  auto second = frame->ChildFrames()[1];
  {
    // The run lasts as long as this object, so the block's closing brace ends it and the close
    // below is allowed again.
    platform::CalculationScope run;
    EXPECT_FALSE(document->CanCloseDocument());
    frame->ExecuteCommand(cmd::kFileClose);
    app.CloseFrame(second);
    EXPECT_FALSE(app.CloseAllDocuments(false));
    frame->ExecuteCommand(cmd::kAppExit);
    // Flushed while the run is still on, so a close that was merely postponed would show up in the
    // checks that follow.
    UiDriver::Flush();
    EXPECT_EQ(frame->ChildFrames().size(), 2u);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(platform::ActiveDocument(), document);
  }
  // Once the run ends the project closes as usual (unmodified: no question).
  EXPECT_TRUE(frame->ExecuteCommand(cmd::kFileClose));
  UiDriver::Flush();
  // One close command removes both frames, since it closes the project and not just the active
  // window.
  EXPECT_TRUE(frame->ChildFrames().empty());
}

}  // namespace
