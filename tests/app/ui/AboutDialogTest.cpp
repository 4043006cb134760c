// Help > About Layrix and Help > Info on the Web: the commands open the
// dialogs, the dialogs show the version and their links, a link goes to the
// shell, and Screen Capture in a dialog saves the dialog.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "support/AppFixture.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/WebInfoDialog.h"
#include "platform/qt/DialogBuilder.h"

namespace {

// Clicks 3 pixels in from the label's top left corner, not at its centre, which would be the QTest
// default. The fatal check returns from this helper only; the calling code goes on.
void ClickLink(platform::Dialog& dialog, int id) {
  QLabel* label = dialog.Control<QLabel>(id);
  ASSERT_NE(label, nullptr) << id;
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
}

// 6504 splits into "6" and "504". The single digit 7 has nothing left after the point, yet the
// point stays.
TEST(AboutVersionText, FileVersionWithAPointAfterItsFirstDigit) {
  EXPECT_EQ(AboutVersionText(6504, "May 2025"), "Version 6.504   May 2025");
  EXPECT_EQ(AboutVersionText(7, "June 2030"), "Version 7.   June 2030");
}

TEST_F(LayrixAppTest, AboutCommandShowsTheVersionCreditsAndLinks) {
  Start();
  std::string shown, caption, version, credits, linkText;
  QSize logo;
  bool icon = false;
  // The hook must be in place before the command runs, because ExecuteCommand does not return
  // until the modal dialog closes. The hook therefore does all the work inside the dialog, copies
  // out what is checked later, and ends by clicking button 1 to close it.
  platform::ScopedModalHook hook([&](QDialog& d) {
    shown = d.metaObject()->className();
    auto& dialog = dynamic_cast<platform::Dialog&>(d);
    UiDriver drive(dialog);
    caption = dialog.windowTitle().toStdString();
    version = drive.Text(1820);
    credits = drive.Text(1532);
    linkText = drive.Text(1610);
    logo = dialog.Control<QLabel>(1531)->pixmap().size();
    // The icon's label has no control id of its own, so it is found by looking for a label with id
    // -1 that holds a picture.
    for (QLabel* label : dialog.Client()->findChildren<QLabel*>())
      if (platform::ControlId(label) == -1 && !label->pixmap().isNull()) icon = true;
    // The mail link is clicked before the web link, and the shell's list is expected in that same
    // order.
    ClickLink(dialog, 1611);
    ClickLink(dialog, 1610);
    drive.Click(1);
  });
  ASSERT_TRUE(Frame()->ExecuteCommand(57664));
  EXPECT_EQ(shown, "CAboutDialog");
  EXPECT_EQ(caption, "About Layrix");
  EXPECT_EQ(version, "Version 6.504   May 2025");
  EXPECT_NE(credits.find("2025\n"), std::string::npos) << credits;
  EXPECT_EQ(credits.find('\r'), std::string::npos);  // lines shown, not CR marks
  EXPECT_EQ(logo, QSize(114, 36));
  EXPECT_TRUE(icon);
  EXPECT_EQ(linkText, "https://www.druvo.example/pavement/design");
  EXPECT_EQ(shell.opened,
            (std::vector<std::string>{"mailto:materials.lab@druvo.example?cc=pavement.desk@druvo.example",
                                      "https://www.druvo.example/pavement/design"}));
}

TEST_F(LayrixAppTest, WebInfoCommandShowsEightLinksThatOpenThroughTheShell) {
  Start();
  std::vector<std::string> texts;
  std::string caption;
  // Starts as true so that the check below fails if the hook never runs.
  bool cancelShown = true;
  platform::ScopedModalHook hook([&](QDialog& d) {
    // The cast to a reference throws if the command opened some other dialog.
    auto& dialog = dynamic_cast<CWebInfoDialog&>(d);
    UiDriver drive(dialog);
    caption = dialog.windowTitle().toStdString();
    for (int id = 1837; id <= 1844; ++id) {
      texts.push_back(drive.Text(id));
      // Each link shows its whole text on one line.
      QLabel* label = dialog.Control<QLabel>(id);
      EXPECT_FALSE(label->wordWrap()) << id;
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << id;
    }
    cancelShown = drive.Visible(2);
    ClickLink(dialog, 1837);
    // The keyboard: tab to a link and press the space bar.
    QLabel* mail = dialog.Control<QLabel>(1844);
    mail->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mail, Qt::Key_Space);
    QTest::keyClick(mail, Qt::Key_A);  // any other key opens nothing
    drive.Click(1);
  });
  ASSERT_TRUE(Frame()->ExecuteCommand(33034));
  EXPECT_EQ(caption, "Layrix - Information on the Web");
  EXPECT_EQ(texts, (std::vector<std::string>{"Layrix Home", "Bituminous Specifications",
                                             "Grading and Base Information", "Pavement Design",
                                             "Pavement Management", "Druvo Pavement Engineering",
                                             "materials.lab@druvo.example", "layrix.support@druvo.example"}));
  EXPECT_FALSE(cancelShown);
  // One entry comes from the mouse click on 1837 and one from the space bar on 1844; the A key
  // adds none.
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://www.druvo.example/layrix",
                                                    "mailto:layrix.support@druvo.example"}));
}

TEST_F(LayrixAppTest, ScreenCaptureInTheDialogsSavesTheDialogUnderItsName) {
  Start();
  struct Case {
    int command;
    const char* file;
  };
  for (const Case& c : {Case{57664, "Layrix_About.bmp"}, Case{33034, "Layrix_WebInfo.bmp"}}) {
    const std::string target = dir.filePath(c.file).toStdString();
    // The answer has to be queued before the command, since the capture asks for a file name while
    // the dialog is still open.
    fileDialog.Answer(target);
    QSize dialogSize;
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<platform::Dialog&>(d);
      // Taken while the dialog is alive, for comparison with the saved image. QWidget::size leaves
      // out the window frame, so the picture is expected to cover the dialog without its frame.
      dialogSize = dialog.size();
      ASSERT_NE(dialog.DialogMenuBar(), nullptr);
      EXPECT_TRUE(dialog.ExecuteCommand(33052));
      UiDriver(dialog).Click(1);
    });
    ASSERT_TRUE(Frame()->ExecuteCommand(c.command));
    ASSERT_FALSE(fileDialog.requests.empty());
    // Requests pile up over both rounds, so the last one belongs to this dialog.
    EXPECT_EQ(fileDialog.requests.back().proposedName, c.file);
    QImageReader reader(QString::fromStdString(target));
    EXPECT_EQ(reader.size(), dialogSize) << c.file;
  }
  // One opening for each saved image, counted over both rounds.
  EXPECT_EQ(shell.opened.size(), 2u);
}

// The hook runs again inside itself. The first box raises depth to 1 and issues the command, the
// second raises it to 2 and issues nothing, which ends the nesting. The inner box is then closed
// first, its command returns, and the outer box closes, leaving opened at 2.
TEST_F(LayrixAppTest, AboutFromTheAboutBoxMenuOpensASecondAboutBox) {
  Start();
  int depth = 0, opened = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    ++opened;
    auto& dialog = dynamic_cast<platform::Dialog&>(d);
    if (++depth == 1) {
      EXPECT_TRUE(dialog.ExecuteCommand(57664));
    }
    --depth;
    UiDriver(dialog).Click(1);
  });
  ASSERT_TRUE(Frame()->ExecuteCommand(57664));
  EXPECT_EQ(opened, 2);
}

}  // namespace
