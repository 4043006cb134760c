/*
 * Drives a CHyperLink attached to a label in a shown dialog and checks what it opens, which colour
 * it takes, how it sizes the label and what it tells the user on failure. The helper functions
 * send mouse, focus and key events straight to the label, so each test decides their exact order.
 * A recording shell and a message recorder stand in as the platform services, so an opened target
 * or a message box ends up in a list that the test reads. Most tests set up the label first and
 * then call SubclassWindow, because attaching takes over the text and alignment found at that
 * moment.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "app/ui/HyperLink.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "support/Fakes.h"

namespace {

// The position is in the widget's own coordinates and may lie outside it: sendEvent does no hit
// testing, so the widget still gets the event. A release reports no button held; a press or a move
// reports the left one held.
void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Delivers only the event; Qt's own focus widget does not change.
void Focus(QWidget* w, bool in) {
  QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
}

void Key(QWidget* w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Declaration order matters here: the services refer to the shell and recorder, so they are built
// after them and destroyed before them.
class HyperLinkTest : public ::testing::Test {
 protected:
  HyperLinkTest() : shellService_(shell), boxes_(recorder) {
    dialog.resize(300, 200);
    label = new QLabel("https://layrix.example/download", &dialog);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(10, 10, 280, 40);
    other = new QLineEdit(&dialog);
    other->setGeometry(10, 100, 100, 20);
    // The label counts as visible only while its dialog is shown, which SizedToItsText checks.
    dialog.show();
  }
  // Runs while the recorder still exists, and fails a test whose expected message never came.
  ~HyperLinkTest() override { EXPECT_TRUE(recorder.Satisfied()) << recorder.Pending().size(); }

  void Click(QPoint at = {3, 3}) {
    Mouse(label, QEvent::MouseButtonPress, at);
    Mouse(label, QEvent::MouseButtonRelease, at);
  }

  RecordingShell shell;
  MessageRecorder recorder;
  QDialog dialog;
  QLabel* label;
  QLineEdit* other;
  // Declared after the dialog, which owns the label, so the link is destroyed while its label
  // still exists.
  CHyperLink link;

 private:
  platform::ScopedService<platform::IShell> shellService_;
  platform::ScopedService<platform::IMessageBox> boxes_;
};

TEST_F(HyperLinkTest, EmptyTargetOpensTheShownTextAndTheLinkIsVisited) {
  link.SubclassWindow(label);
  EXPECT_EQ(link.GetURL(), "https://layrix.example/download");
  EXPECT_TRUE(label->font().underline());
  EXPECT_EQ(label->toolTip(), "https://layrix.example/download");
  EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(link.TextColour(), CHyperLink::kLinkColour);

  Click();
  ASSERT_EQ(shell.opened, std::vector<std::string>{"https://layrix.example/download"});
  EXPECT_TRUE(link.IsVisited());
  EXPECT_EQ(link.TextColour(), CHyperLink::kActiveColour);  // pressed and focused
  Focus(label, false);  // the focus moves on
  EXPECT_EQ(label->palette().color(QPalette::WindowText), CHyperLink::kVisitedColour);
}

TEST_F(HyperLinkTest, TargetShownWhenTheControlHasNoText) {
  label->setText("");
  link.SetURL("mailto:help@layrix.example");
  link.SubclassWindow(label);
  EXPECT_EQ(label->text(), "mailto:help@layrix.example");
  Key(label, Qt::Key_Space);
  EXPECT_EQ(shell.opened, std::vector<std::string>{"mailto:help@layrix.example"});
}

TEST_F(HyperLinkTest, OnlyTheSpaceBarOpensFromTheKeyboard) {
  link.SubclassWindow(label);
  Focus(label, true);  // tabbed to
  EXPECT_EQ(link.TextColour(), CHyperLink::kActiveColour);
  Key(label, Qt::Key_Return);
  Key(label, Qt::Key_A);
  EXPECT_TRUE(shell.opened.empty());
  Key(label, Qt::Key_Space);
  EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(HyperLinkTest, ReleasingAfterLeavingTheLinkDoesNotOpenIt) {
  link.SubclassWindow(label);
  Mouse(label, QEvent::MouseMove, {3, 3});
  Mouse(label, QEvent::MouseButtonPress, {3, 3});
  Mouse(label, QEvent::MouseMove, {3, 200});  // off the link: it lets the mouse go
  Mouse(label, QEvent::MouseButtonRelease, {3, 200});
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_EQ(link.TextColour(), CHyperLink::kActiveColour);  // keeps the focus and the colour
  Mouse(label, QEvent::MouseButtonPress, {3, 3});
  Mouse(label, QEvent::MouseMove, {3, 200});
  Mouse(label, QEvent::MouseMove, {4, 4});
  Mouse(label, QEvent::MouseButtonRelease, {4, 4});  // came back, but the press was lost
  EXPECT_TRUE(shell.opened.empty());
}

// The shell lists the attempt even when it reports failure, so one entry in opened proves a single
// try.
TEST_F(HyperLinkTest, AFailureBeepsAndTellsWhyAndTheLinkStaysUnvisited) {
  link.SubclassWindow(label);
  shell.result = platform::kShellNoAssociation;
  recorder.Expect("Can't open link:\n\nThere is no application associated\nwith the given filename extension.");
  Click();
  EXPECT_FALSE(link.IsVisited());
  ASSERT_EQ(recorder.Log().size(), 1u);
  EXPECT_EQ(recorder.Log()[0].icon, platform::MbIcon::Exclamation);
  EXPECT_EQ(shell.opened.size(), 1u);  // nothing else is tried
}

TEST_F(HyperLinkTest, SizedToItsText) {
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  link.SubclassWindow(label);
  const QFontMetrics fm(label->font());
  // QRect's right edge is inclusive: 10 + 280 - 1 = 289. A text 60 pixels wide would therefore
  // start at x = 230.
  EXPECT_EQ(label->geometry().right(), 289);  // right-aligned text keeps its right edge
  EXPECT_EQ(label->width(), fm.horizontalAdvance(label->text()));
  EXPECT_EQ(label->height(), fm.height());
  EXPECT_EQ(label->y(), 10);
  link.SetLinkText("Download");
  EXPECT_EQ(label->width(), fm.horizontalAdvance("Download"));
  EXPECT_EQ(label->geometry().right(), 289);
  EXPECT_TRUE(label->isVisible());
}

// A code without its own text, negative ones included, appears as a number in the fallback
// message.
TEST(HyperLinkErrors, TextsByCode) {
  EXPECT_EQ(HyperLinkErrorText(0), "The operating system is out\nof memory or resources.");
  EXPECT_EQ(HyperLinkErrorText(2), "The specified file was not found.");
  EXPECT_EQ(HyperLinkErrorText(26), "A sharing violation occurred. ");
  EXPECT_EQ(HyperLinkErrorText(32), "The specified dynamic-link library was not found.");
  EXPECT_EQ(HyperLinkErrorText(99), "Unknown Error (99) occurred.");
  EXPECT_EQ(HyperLinkErrorText(-1), "Unknown Error (-1) occurred.");
}

}  // namespace
