// Start-up and the file commands: the untitled project, a project named on
// the command line, the recent-file list, dropped files, and the document
// rules of save, save as and close.
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "support/AppFixture.h"
#include "support/ShownMessageBoxes.h"
#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/DocTemplate.h"

namespace {

// Relies on File being the first entry of the menu bar. The bar is chosen by menu id: 135 while a
// project is open, 128 while none is.
QMenu* FileMenu(platform::MdiFrame* frame, int menuId) { return frame->MenuBarEntries(menuId)[0]->menu(); }

// The entries of the File menu's recent-file list as shown.
std::vector<std::string> RecentEntries(platform::MdiFrame* frame, int menuId) {
  QMenu* file = FileMenu(frame, menuId);
  // The signal stands in for a user opening the menu, so whatever refreshes the list on
  // aboutToShow has run before the entries are read.
  emit file->aboutToShow();
  std::vector<std::string> texts;
  for (QAction* a : file->actions()) {
    const int id = platform::CommandId(a);
    // The recent-file commands take the ids 57616 to 57631, one per entry. Hidden entries are
    // skipped, while a disabled one is kept and marked, so an empty list reads "Recent File
    // (grayed)".
    if (id >= 57616 && id <= 57631 && a->isVisible())
      texts.push_back(a->text().toStdString() + (a->isEnabled() ? "" : " (grayed)"));
  }
  return texts;
}

TEST_F(LayrixAppTest, WithoutArgumentsOneUntitledProjectOpensOnTheControlPanel) {
  Start({}, /*realDocument=*/true);
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_NE(dynamic_cast<CWelcomeView*>(Frames()[0]->GetActiveView()), nullptr);
  EXPECT_NE(GetDoc(), nullptr);
  EXPECT_EQ(GetDoc(), ActiveDocument());
  EXPECT_EQ(GetDoc()->GetTitle(), "Layrix1");
  EXPECT_FALSE(GetDoc()->IsModified());
  EXPECT_EQ(Frame()->windowTitle(), "Layrix - Layrix1");
  EXPECT_EQ(Frame()->CurrentMenuId(), 135);
  EXPECT_EQ(RecentEntries(Frame(), 135), std::vector<std::string>{"Recent File (grayed)"});
  EXPECT_EQ(QCoreApplication::organizationName(), "Druvo");
  EXPECT_EQ(QCoreApplication::applicationName(), "Layrix");
}

// The untitled project opens first and stays, so the named file is the second frame and the active
// one. The events hold only the opening of the named file; the untitled project leaves no entry
// there.
TEST_F(LayrixAppTest, ProjectNamedOnTheCommandLineOpensAsASecondActiveWindow) {
  const std::string path = Project("road.lrv");
  Start({path});
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Layrix1", "road.lrv"}));
  EXPECT_EQ(ActiveDocument(), Frames()[1]->GetActiveDocument());
  EXPECT_EQ(ActiveDocument()->GetPathName(), path);
  EXPECT_EQ(events, std::vector<std::string>{"open:" + path});
  EXPECT_EQ(Frame()->windowTitle(), "Layrix - road.lrv");
  EXPECT_EQ(app->RecentFiles().Files(), std::vector<std::string>{path});
}

// The switch is neither taken for a file name, which would add a title or a message, nor acted on:
// the only event is the opening of the file.
TEST_F(LayrixAppTest, PrintSwitchOnTheCommandLineOnlyOpensTheFile) {
  const std::string path = Project("print-me.lrv");
  Start({"/p", path});
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Layrix1", "print-me.lrv"}));
  EXPECT_EQ(events, std::vector<std::string>{"open:" + path});
}

// The program used to end when the named file could not be opened, taking
// the untitled project with it; it now reports the file and goes on.
TEST_F(LayrixAppTest, FileThatCannotBeOpenedIsReportedAndTheProgramKeepsRunning) {
  const std::string missing = dir.filePath("missing.lrv").toStdString();
  // This file exists but holds no project, so the loop covers both a failing path and failing
  // contents.
  const std::string foreign = Project("notes.lrv", "shopping list");
  for (const std::string& path : {missing, foreign}) {
    // The expectation has to be set before Start, because the box comes up during start-up.
    recorder.Expect(path);
    Start({path});
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Titles(), std::vector<std::string>{"Layrix1"});
    EXPECT_TRUE(app->RecentFiles().Files().empty());
    // Ends this run of the program, so that the next pass starts a new one in the same test. The
    // recorder lives on, and its log gathers the boxes of both runs.
    app.reset();
  }
  EXPECT_EQ(recorder.Log().at(0).icon, platform::MbIcon::Exclamation);
}

// The boxes of a start-up that cannot open its file open over the main
// window (not at the screen's corner) and name the file by its full path,
// whether it is missing or no project.
TEST_F(LayrixAppTest, StartUpBoxesOpenOverTheMainWindowAndNameTheFullPath) {
  const std::string missing = dir.filePath("missing.lrv").toStdString();
  const std::string foreign = Project("notes.lrv", "shopping list");
  ShownMessageBoxes shown(recorder);
  // From here to the end of the test message boxes go through `shown`, which notes where each box
  // and its owner stood. The expected texts are still given to the recorder.
  platform::ScopedService<platform::IMessageBox> realBoxes(shown);
  for (const std::string& path : {missing, foreign}) {
    SCOPED_TRACE(path);
    shown.shown.clear();
    recorder.Expect("\"" + path + "\"");
    Start({path}, /*realDocument=*/true);
    ASSERT_EQ(shown.shown.size(), 1u);
    const QRect box = shown.shown[0].box, main = Frame()->frameGeometry();
    EXPECT_EQ(shown.shown[0].owner, main);
    // Compares the centres at double scale, which avoids halving odd widths. A box at x 100, 201
    // wide, over a window at x 0, 400 wide, gives 200 + 201 - 400 = 1: the centres are half a
    // pixel apart, which is as far as the check allows.
    EXPECT_LE(std::abs(2 * box.x() + box.width() - 2 * main.x() - main.width()), 1);
    EXPECT_LE(std::abs(2 * box.y() + box.height() - 2 * main.y() - main.height()), 1);
    app.reset();
  }
}

// Two entries come from the profile and eight files are then opened, which pushes out both old
// entries as well as p1 and p2.
TEST_F(LayrixAppTest, RecentFileListKeepsSixEntriesNewestFirst) {
  profile.values["Recent File List/File1"] = "/old/a.lrv";
  profile.values["Recent File List/File2"] = "/old/b.lrv";
  Start();
  EXPECT_EQ(RecentEntries(Frame(), 135), (std::vector<std::string>{"&1 /old/a.lrv", "&2 /old/b.lrv"}));

  std::vector<std::string> paths;
  for (int i = 1; i <= 8; ++i) {
    paths.push_back(Project("p" + std::to_string(i) + ".lrv"));
    ASSERT_NE(app->OpenDocumentFile(paths.back()), nullptr);
  }
  std::vector<std::string> expected;
  // The newest file comes first: i = 8 gives "&1" with paths[7], which is p8, and i = 3 gives "&6"
  // with paths[2], which is p3.
  for (int i = 8; i >= 3; --i) expected.push_back("&" + std::to_string(9 - i) + " " + paths[i - 1]);
  EXPECT_EQ(RecentEntries(Frame(), 135), expected);

  // The list is the same in the menu shown with no project open, and it is
  // written to the profile at exit.
  app->CloseAllDocuments(false);
  // Lets the closing of the windows finish, so that the main window has changed to the menu
  // without a project before it is read.
  UiDriver::Flush();
  EXPECT_EQ(Frame()->CurrentMenuId(), 128);
  EXPECT_EQ(RecentEntries(Frame(), 128), expected);
  app->ExitInstance();
  EXPECT_EQ(profile.values["Recent File List/File1"], paths[7]);
  EXPECT_EQ(profile.values["Recent File List/File6"], paths[2]);
  // Looks the key up with count, since reading it with the index operator would itself create the
  // entry.
  EXPECT_EQ(profile.values.count("Recent File List/File7"), 0u);
}

TEST_F(LayrixAppTest, RecentEntryOpensItsFileAndAVanishedOneLeavesTheList) {
  const std::string kept = Project("kept.lrv");
  const std::string gone = dir.filePath("gone.lrv").toStdString();
  profile.values["Recent File List/File1"] = gone;
  profile.values["Recent File List/File2"] = kept;
  Start();
  // 57617 is the second entry of the list. Opening it moves "kept" to the front and "gone" to
  // second place, so the same command then names the other file.
  ASSERT_TRUE(Frame()->ExecuteCommand(57617));
  EXPECT_EQ(ActiveDocument()->GetPathName(), kept);
  recorder.Expect(gone);
  // The command counts as handled, and returns true, even though the file cannot be opened. The
  // failure is told in a box and takes the entry off the list.
  ASSERT_TRUE(Frame()->ExecuteCommand(57617));  // "gone" is second now
  EXPECT_EQ(app->RecentFiles().Files(), std::vector<std::string>{kept});
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Layrix1", "kept.lrv"}));
}

// The file dialog is answered twice with the same path. The second time the project is already
// open, so no window is added and no second "open:" event appears: the file is not read again.
TEST_F(LayrixAppTest, OpenAsksForAFileAndAnOpenProjectIsOnlyActivated) {
  const std::string path = Project("site.lrv");
  Start();
  fileDialog.Answer(path);
  fileDialog.Answer(path);
  ASSERT_TRUE(Frame()->ExecuteCommand(57601));
  ASSERT_EQ(fileDialog.requests.size(), 1u);
  EXPECT_EQ(fileDialog.requests[0].filters, "Layrix Files (*.lrv)|*.lrv|All Files (*.*)|*.*||");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Layrix1", "site.lrv"}));
  // Brings the untitled project to the front first; otherwise "site.lrv" would already be active
  // and the second command would have nothing to show.
  Frames()[0]->InitialUpdateFrame(true);
  ASSERT_TRUE(Frame()->ExecuteCommand(57601));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Layrix1", "site.lrv"}));
  EXPECT_EQ(ActiveDocument()->GetTitle(), "site.lrv");
  EXPECT_EQ(events, std::vector<std::string>{"open:" + path});
}

TEST_F(LayrixAppTest, ProjectFileDroppedOnTheMainWindowOpens) {
  const std::string path = Project("dropped.lrv");
  Start();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  // A drop is preceded by a drag enter, and Qt delivers the drop only to a widget that accepted
  // the enter. Both events are therefore sent, and the acceptance is checked in between.
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Frame(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Frame(), &drop);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Layrix1", "dropped.lrv"}));
  EXPECT_EQ(events, std::vector<std::string>{"open:" + path});
}

TEST_F(LayrixAppTest, SaveOfAnUntitledProjectAsksForANameThenUsesIt) {
  Start();
  platform::Document* project = ActiveDocument();
  // Set by hand so that the save has a flag to clear; the check after the save would otherwise
  // prove nothing.
  project->SetModifiedFlag(true);
  const std::string path = dir.filePath("first.lrv").toStdString();
  fileDialog.Answer(path);
  ASSERT_TRUE(Frame()->ExecuteCommand(57603));
  ASSERT_EQ(fileDialog.requests.size(), 1u);
  EXPECT_EQ(fileDialog.requests[0].title, "Save As");
  EXPECT_EQ(fileDialog.requests[0].proposedName, "Layrix1.lrv");
  EXPECT_EQ(fileDialog.requests[0].defaultExt, "lrv");
  EXPECT_EQ(project->GetPathName(), path);
  EXPECT_EQ(project->GetTitle(), "first.lrv");
  EXPECT_FALSE(project->IsModified());
  EXPECT_EQ(Frame()->windowTitle(), "Layrix - first.lrv");
  // A second save goes straight to the file.
  ASSERT_TRUE(Frame()->ExecuteCommand(57603));
  EXPECT_EQ(fileDialog.requests.size(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"save:" + path, "save:" + path}));
  // Saving under a new name enters the file in the recent list, and the second save does not enter
  // it twice.
  EXPECT_EQ(app->RecentFiles().Files(), std::vector<std::string>{path});
}

// The new name may be taken over only once the write has succeeded. After the failure the project
// still has its old path and is still modified, so a later save goes to the old file and closing
// still asks.
TEST_F(LayrixAppTest, FailedSaveAsIsReportedAndTheProjectKeepsItsName) {
  const std::string path = Project("kept.lrv");
  Start({path});
  platform::Document* project = ActiveDocument();
  project->SetModifiedFlag(true);
  ProjectStandIn::failSaves = true;
  const std::string other = dir.filePath("other.lrv").toStdString();
  fileDialog.Answer(other);
  recorder.Expect("Cannot write " + other);
  // True means that the command was handled, not that the file was written.
  ASSERT_TRUE(Frame()->ExecuteCommand(57604));
  EXPECT_EQ(fileDialog.requests.at(0).proposedName, path);
  EXPECT_EQ(project->GetPathName(), path);
  EXPECT_TRUE(project->IsModified());
}

// Closing goes ahead only if the question is answered and any save it asks for is completed.
// Cancel at the question or in the file dialog leaves the window open, and the project still
// modified, so each new attempt asks again.
TEST_F(LayrixAppTest, ClosingAModifiedProjectAsksToSaveIt) {
  Start();
  platform::Document* project = ActiveDocument();
  project->SetModifiedFlag(true);

  recorder.Expect("Save changes to Layrix1?", platform::MbAnswer::Cancel);
  ASSERT_TRUE(Frame()->ExecuteCommand(57602));
  EXPECT_EQ(Frames().size(), 1u);

  // Yes, then Cancel in the file dialog: still open.
  recorder.Expect("Save changes to Layrix1?", platform::MbAnswer::Yes);
  // No answer has been queued for the file dialog, so it counts as cancelled.
  ASSERT_TRUE(Frame()->ExecuteCommand(57602));
  EXPECT_EQ(Frames().size(), 1u);

  const std::string path = dir.filePath("closing.lrv").toStdString();
  fileDialog.Answer(path);
  recorder.Expect("Save changes to Layrix1?", platform::MbAnswer::Yes);
  ASSERT_TRUE(Frame()->ExecuteCommand(57602));
  UiDriver::Flush();
  EXPECT_TRUE(Frames().empty());
  EXPECT_EQ(events, std::vector<std::string>{"save:" + path});
  // With the last project gone the main window stays, with the menu for no project and the bare
  // program title.
  EXPECT_EQ(Frame()->CurrentMenuId(), 128);
  EXPECT_EQ(Frame()->windowTitle(), "Layrix");
}

// An untitled project is asked about by its title, one with a file by its full path.
TEST_F(LayrixAppTest, ExitAsksForEachModifiedProjectAndCancelKeepsEverything) {
  const std::string path = Project("open.lrv");
  Start({path});
  for (auto* frame : Frames()) frame->GetActiveDocument()->SetModifiedFlag(true);

  recorder.Expect("Save changes to Layrix1?", platform::MbAnswer::No);
  recorder.Expect("Save changes to " + path + "?", platform::MbAnswer::Cancel);
  ASSERT_TRUE(Frame()->ExecuteCommand(57665));
  // The No for the first project closes nothing by itself: the Cancel for the second keeps both
  // windows. All questions must be answered before the first window goes.
  EXPECT_EQ(Frames().size(), 2u);
  EXPECT_TRUE(Frame()->isVisible());

  recorder.Expect("Save changes to Layrix1?", platform::MbAnswer::No);
  recorder.Expect("Save changes to " + path + "?", platform::MbAnswer::No);
  ASSERT_TRUE(Frame()->ExecuteCommand(57665));
  UiDriver::Flush();
  EXPECT_TRUE(Frames().empty());
  EXPECT_FALSE(Frame()->isVisible());
  // The opening is the only event, so answering No wrote neither project.
  EXPECT_TRUE(events == std::vector<std::string>{"open:" + path});
}

}  // namespace

namespace {

// With the real project document: the untitled project saved, then opened
// from the command line; a file that is no project is refused by the reader.
TEST_F(LayrixAppTest, ProjectFileSavedByTheProgramOpensFromTheCommandLine) {
  Start({}, /*realDocument=*/true);
  const std::string path = dir.filePath("real.lrv").toStdString();
  fileDialog.Answer(path);
  // The untouched project is marked as modified, so that the check after the save can see the flag
  // cleared.
  GetDoc()->SetModifiedFlag(true);
  ASSERT_TRUE(Frame()->ExecuteCommand(57603));
  EXPECT_FALSE(GetDoc()->IsModified());
  EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 0);
  // The first run must be over before the next Start, so the project read below comes from the
  // file and not from a document still in memory.
  app.reset();
  UiDriver::Flush();

  Start({path}, true);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Layrix1", "real.lrv"}));
  ASSERT_NE(GetDoc(), nullptr);
  EXPECT_EQ(GetDoc()->GetPathName(), path);
  app.reset();
  UiDriver::Flush();

  recorder.Expect("");  // the reader's own words
  // The file exists and can be read, so it is its contents that are refused. Only the untitled
  // project is left open.
  Start({Project("garbage.lrv", "not a project at all")}, true);
  EXPECT_EQ(Titles(), std::vector<std::string>{"Layrix1"});
}

}  // namespace
