// An edit whose value is refused when it loses the focus: whichever way the
// user leaves it (Tab, a click on the other edit, a click on OK, Enter), one
// box says why, the focus goes back into that edit with its text selected,
// and nothing more happens. The boxes are real modal windows (they take the
// focus and give it back, as for a user), answered by the strict recorder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/Services.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/Dialog.h"
#include "support/ShownMessageBoxes.h"
#include "support/UiDriver.h"
#include "support/Fakes.h"

namespace {

platform::DialogTemplate ThresholdForm() {
  platform::DialogTemplate dialog;
  std::string error;
  EXPECT_TRUE(platform::ParseDialogTemplate(
      "dialog 901 \"Thresholds\" 235 87 popup caption sysmenu modalframe\n"
      "  button 1    \"OK\"     178  7 50 14 default tabstop\n"
      "  button 2    \"Cancel\" 178 24 50 14 tabstop\n"
      "  edit   1326 \"\"         7 16 54 12 border autohscroll tabstop group\n"
      "  edit   1327 \"\"         7 46 54 12 border autohscroll tabstop\n",
      dialog, error))
      << error;
  return dialog;
}

// Two edits, each read back (and so checked) as soon as it loses the focus.
class TwoCheckedEdits : public platform::Dialog {
 public:
  TwoCheckedEdits() : platform::Dialog(ThresholdForm()) {
    for (int id : {1326, 1327}) OnNotify(id, platform::Notification::KillFocus, [this] { UpdateData(true); });
  }
  void DoDataExchange(platform::DataExchange& dx) override {
    dx.Text(1326, hma);
    dx.MinMax(hma, -1000.0, 0.0);
    dx.Text(1327, soil);
    dx.MinMax(soil, 0.0, 1000.0);
  }
  double hma = -70, soil = 300;
};

class RefusedEdit : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
  }
  MessageRecorder recorder;
  ShownMessageBoxes boxes{recorder};
  platform::ScopedService<platform::IMessageBox> service{boxes};
};

TEST_F(RefusedEdit, OneBoxAndTheFocusBackInTheEditWhicheverWayItIsLeft) {
  struct Case {
    const char* name;
    std::function<void(TwoCheckedEdits&)> leave;
  };
  const auto click = [](TwoCheckedEdits& d, int id) {
    QTest::mouseClick(d.GetDlgItem(id), Qt::LeftButton, {}, d.GetDlgItem(id)->rect().center());
  };
  const Case cases[] = {
      {"Tab", [](TwoCheckedEdits& d) { QTest::keyClick(d.GetDlgItem(1326), Qt::Key_Tab); }},
      {"click on the other edit", [&](TwoCheckedEdits& d) { click(d, 1327); }},
      {"click on OK", [&](TwoCheckedEdits& d) { click(d, 1); }},
      {"Enter", [](TwoCheckedEdits& d) { QTest::keyClick(d.GetDlgItem(1326), Qt::Key_Return); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoCheckedEdits dialog;
    bool stillOpen = false;
    platform::ScopedModalHook hook([&](QDialog&) {
      UiDriver drive(dialog);
      drive.Type(1326, "5");
      recorder.Expect("Please enter a number between -1000 and 0.");
      c.leave(dialog);
      UiDriver::Flush();
      stillOpen = dialog.isVisible();
      auto* edit = dialog.Control<QLineEdit>(1326);
      EXPECT_EQ(QApplication::focusWidget(), edit);
      EXPECT_EQ(edit->selectedText(), "5");
      EXPECT_EQ(recorder.Log().size(), 1u) << "boxes: " << recorder.Log().size();
      // Cancel ends it (Escape moves no focus, so nothing is checked).
      QTest::keyClick(edit, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
    recorder = MessageRecorder();
    boxes.shown.clear();
  }
}

// Cancel discards what the edit holds, even text that is not a number:
// whichever way the user cancels, the dialog closes at once with no box and
// the value it had.
TEST_F(RefusedEdit, CancelClosesWhateverTheEditHolds) {
  struct Case {
    const char* name;
    std::function<void(TwoCheckedEdits&)> cancel;
  };
  const Case cases[] = {
      {"click on Cancel",
       [](TwoCheckedEdits& d) { QTest::mouseClick(d.GetDlgItem(2), Qt::LeftButton, {}, d.GetDlgItem(2)->rect().center()); }},
      {"close box", [](TwoCheckedEdits& d) { d.close(); }},
      {"Escape", [](TwoCheckedEdits& d) { QTest::keyClick(d.GetDlgItem(1326), Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoCheckedEdits dialog;
    bool closedByIt = false;
    platform::ScopedModalHook hook([&](QDialog&) {
      UiDriver(dialog).Type(1326, "abc");
      c.cancel(dialog);
      UiDriver::Flush();
      closedByIt = !dialog.isVisible();
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(closedByIt);
    EXPECT_EQ(dialog.hma, -70);
    EXPECT_TRUE(recorder.Log().empty()) << recorder.Log().size() << " boxes";
    recorder = MessageRecorder();
    boxes.shown.clear();
  }
}

// A mended value leaves the edit quietly, and OK closes with both values.
TEST_F(RefusedEdit, AMendedValueIsTakenWithoutAnotherBox) {
  TwoCheckedEdits dialog;
  platform::ScopedModalHook hook([&](QDialog&) {
    UiDriver drive(dialog);
    drive.Type(1326, "5");
    recorder.Expect("Please enter a number between -1000 and 0.");
    QTest::keyClick(dialog.GetDlgItem(1326), Qt::Key_Tab);
    UiDriver::Flush();
    QTest::keyClicks(dialog.GetDlgItem(1326), "-5");
    QTest::keyClick(dialog.GetDlgItem(1326), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(1327));
    QTest::keyClicks(dialog.GetDlgItem(1327), "250");
    QTest::mouseClick(dialog.GetDlgItem(1), Qt::LeftButton);
  });
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_EQ(dialog.hma, -5);
  EXPECT_EQ(dialog.soil, 250);  // Tab selected the old text
}

}  // namespace
