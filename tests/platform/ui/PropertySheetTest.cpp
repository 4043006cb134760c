// Property sheets: a page that cannot read its controls keeps the front when
// the user clicks another tab, and a page's controls are built on its first
// activation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/PropertySheet.h"
#include "support/Fakes.h"
#include "support/DialogTemplates.h"
#include "support/UiDriver.h"

namespace {

// The page that can refuse to be left: edit 1101 is bound to an int that must stay between 0 and
// 10.
class CountPage : public platform::PropertyPage {
 public:
  CountPage()
      : platform::PropertyPage(ParsedTemplate("dialog 960 \"Count\" 120 60 font \"MS Sans Serif\" 8 child\n"
                                     "  edit 1101 \"\" 7 7 50 12 border tabstop\n"),
                               "") {}
  // One function serves both directions: it puts the initial 3 into the edit when the page is
  // created, and takes the edit's text back into count when the user leaves the page.
  void DoDataExchange(platform::DataExchange& dx) override {
    dx.Text(1101, count);
    // The range check follows the transfer so that it judges the value just read: 99 is refused, 7
    // passes.
    dx.MinMax(count, 0, 10);
  }
  int count = 3;
};

// Has no data exchange of its own; the test only looks at whether its controls have been built.
class OtherPage : public platform::PropertyPage {
 public:
  OtherPage()
      : platform::PropertyPage(ParsedTemplate("dialog 961 \"Other\" 120 60 font \"MS Sans Serif\" 8 child\n"
                                     "  check 1201 \"On\" 7 7 50 10 tabstop\n"),
                               "") {}
};

TEST(PropertySheet, AnInvalidPageKeepsTheFrontUntilItIsCorrected) {
  MessageRecorder recorder;
  platform::ScopedService<platform::IMessageBox> boxes{recorder};
  // The message comes up while the tab click is being handled, so the expected text is registered
  // beforehand.
  recorder.Expect("between 0 and 10");

  QWidget host;
  host.resize(400, 300);
  auto* sheet = new platform::PropertySheet;
  auto* count = new CountPage;
  auto* other = new OtherPage;
  sheet->AddPage(count);
  sheet->AddPage(other);
  ASSERT_TRUE(sheet->Create(&host));
  host.show();
  EXPECT_TRUE(count->IsCreated());
  EXPECT_FALSE(other->IsCreated()) << "pages are built when first shown";
  EXPECT_EQ(count->GetDlgItemText(1101), "3");

  UiDriver drive(*count);
  QTabBar* bar = sheet->GetTabControl()->tabBar();
  // Clicks the real tab bar instead of setting an index, so the change takes the same path as a
  // user's click; pending events are then processed before anything is checked.
  const auto clickTab = [&](int index) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
  };
  drive.Type(1101, "99");
  clickTab(1);
  // The sheet and the tab widget each report an index, and both must still name page 0 after the
  // refusal, or the highlighted tab would not match the page in front.
  EXPECT_EQ(sheet->GetActiveIndex(), 0);
  EXPECT_EQ(sheet->GetTabControl()->currentIndex(), 0);
  EXPECT_FALSE(other->IsCreated());
  EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());

  drive.Type(1101, "7");
  clickTab(1);
  EXPECT_EQ(sheet->GetActiveIndex(), 1);
  EXPECT_EQ(sheet->GetTabControl()->currentIndex(), 1);
  EXPECT_TRUE(other->IsCreated());
  EXPECT_EQ(count->count, 7);
  EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
}

}  // namespace
