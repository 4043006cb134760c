// Property sheets embedded in a form view: creation as a child reachable with
// Tab, placement over a placeholder control, sizing of the tab control and
// the creation of every page exactly once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "engine/ui/ViewHelpers.h"
#include "platform/DialogTemplate.h"
#include "support/DialogTemplates.h"
#include "support/UiDriver.h"

namespace {

const char* const kView =
    "dialog 950 \"\" 300 200 font \"MS Sans Serif\" 8 child\n"
    "  edit   1001 \"\"  7  7 60 12 border tabstop\n"
    "  edit   1002 \"\"  7 22 60 12 border tabstop\n"
    "  static 1155 \"\" 20 40 240 140 etchedframe\n";

const char* const kPages[] = {
    "dialog 951 \"Seasons\" 200 100 font \"MS Sans Serif\" 8 child\n"
    "  edit 1101 \"\" 7 7 50 12 border tabstop\n",
    "dialog 952 \"Months\" 180 120 font \"MS Sans Serif\" 8 child\n"
    "  edit 1201 \"\" 7 7 50 12 border tabstop\n",
};

// Counts how often the page is initialised, which shows both a page never created and one created
// twice. The base call still does the real set-up.
class CountingPage : public platform::PropertyPage {
 public:
  explicit CountingPage(const char* text) : platform::PropertyPage(ParsedTemplate(text), "") {}
  bool OnInitDialog() override {
    ++created;
    return platform::PropertyPage::OnInitDialog();
  }
  int created = 0;
};

class SheetHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = std::make_unique<platform::FormView>(ParsedTemplate(kView));
    for (const char* text : kPages) {
      pages.push_back(new CountingPage(text));
      sheet->AddPage(pages.back());
    }
  }
  // A sheet embedded by a test is a child of the view, which deletes it when the fixture goes.
  // Only a sheet left without a parent is deleted here.
  void TearDown() override {
    if (!sheet->parent()) {
      delete sheet;
      for (CountingPage* page : pages)
        if (!page->parent()) delete page;
    }
  }
  // The sheet's rectangle in view coordinates, so that it compares directly with ControlRect.
  QRect SheetRect() const { return QRect(sheet->mapTo(view.get(), QPoint(0, 0)), sheet->size()); }

  std::unique_ptr<platform::FormView> view;
  platform::PropertySheet* sheet = new platform::PropertySheet;
  std::vector<CountingPage*> pages;
};

TEST_F(SheetHelpersTest, PlacedOverThePlaceholderWithEveryPageCreatedOnce) {
  ASSERT_EQ(CreateSheetInView(view.get(), sheet), 1);
  EXPECT_EQ(sheet->parentWidget(), view.get());
  EXPECT_EQ(pages[0]->created, 1);
  EXPECT_EQ(pages[1]->created, 0) << "a page is created when it is first shown";

  // The sheet keeps a margin of 6 by 4 pixels around its tab control.
  QTabWidget* tab = sheet->GetTabControl();
  // Gives the sheet a known margin, which the sizing below has to carry over to the new size.
  sheet->resize(tab->width() + 6, tab->height() + 4);
  // Showing the second page creates it. Its count is then set back to 0, so any creation counted
  // later would be a second one.
  ASSERT_TRUE(sheet->SetActivePage(1));
  pages[1]->created = 0;

  PlaceSheetOnControl(view.get(), sheet, 1155);
  const QRect placeholder = view->ControlRect(1155);
  // Horizontal units are quarters of 6 pixels and vertical ones eighths of 13: x 20 * 6 / 4 = 30,
  // y 40 * 13 / 8 = 65, width 240 * 6 / 4 = 360, height 140 * 13 / 8 = 227.5, rounded to 228.
  EXPECT_EQ(placeholder, QRect(30, 65, 360, 228)) << "dialog units through 6x13 base units";
  EXPECT_EQ(SheetRect(), placeholder);
  EXPECT_EQ(tab->size(), QSize(placeholder.width() - 6, placeholder.height() - 4));
  EXPECT_EQ(tab->pos(), QPoint(0, 0)) << "the tab control is resized, not moved";
  EXPECT_EQ(pages[0]->created, 1);
  EXPECT_EQ(pages[1]->created, 0) << "no page is created twice";
  EXPECT_EQ(sheet->GetActiveIndex(), 1) << "the page active before is active again";
  for (CountingPage* page : pages) EXPECT_TRUE(page->IsCreated());

  // Sizing to a rectangle of its own: right and bottom are exclusive.
  SizeSheetToRect(view.get(), sheet, 10, 20, 110, 220);
  EXPECT_EQ(SheetRect(), QRect(10, 20, 100, 200));
  // The margin survives a second sizing: 100 - 6 = 94 and 200 - 4 = 196.
  EXPECT_EQ(tab->size(), QSize(94, 196));
  // The 1 is the first page's only creation; the second page's count was reset above.
  EXPECT_EQ(pages[0]->created + pages[1]->created, 1);
}

// Here the second page has not been shown before the sizing, so the sizing itself must create it
// and then leave the first page active.
TEST_F(SheetHelpersTest, EveryPageExistsAfterSizingAFreshSheet) {
  ASSERT_EQ(CreateSheetInView(view.get(), sheet), 1);
  SizeSheetToRect(view.get(), sheet, 0, 0, 200, 150);
  for (CountingPage* page : pages) EXPECT_EQ(page->created, 1);
  EXPECT_EQ(sheet->GetActiveIndex(), 0);
}

// The view's template has no control 1116. The sheet is first moved off its initial place so that
// an unwanted move would show, and the second page stays uncreated because no sizing took place.
TEST_F(SheetHelpersTest, AMissingPlaceholderMovesNothing) {
  ASSERT_EQ(CreateSheetInView(view.get(), sheet), 1);
  sheet->move(3, 4);
  const QRect before = SheetRect();
  PlaceSheetOnControl(view.get(), sheet, 1116);
  EXPECT_EQ(SheetRect(), before);
  EXPECT_EQ(pages[1]->created, 0);
}

// A sheet without pages is refused with 0 and must not stay behind as a child of the view. The
// fixture's own sheet is not embedded here, so TearDown deletes it.
TEST_F(SheetHelpersTest, ASheetThatCannotBeCreatedChangesNothing) {
  platform::PropertySheet empty;
  const auto children = view->children().size();
  EXPECT_EQ(CreateSheetInView(view.get(), &empty), 0);
  EXPECT_EQ(view->children().size(), children);
  EXPECT_EQ(empty.parent(), nullptr);
}

TEST_F(SheetHelpersTest, TabMovesFromTheViewsControlsIntoTheSheet) {
  ASSERT_EQ(CreateSheetInView(view.get(), sheet), 1);
  PlaceSheetOnControl(view.get(), sheet, 1155);
  view->show();
  view->activateWindow();
  // Edit 1002 is the view's last tab stop before the sheet, so the next Tab has to enter the
  // sheet.
  QWidget* last = view->GetDlgItem(1002);
  last->setFocus(Qt::TabFocusReason);
  // Activation and focus changes arrive as events, so they are processed before the focus is read.
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), last);
  QTest::keyClick(last, Qt::Key_Tab);
  QApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // Any widget inside the sheet will do, be it the tab bar or a page's edit.
  EXPECT_TRUE(sheet->isAncestorOf(focus)) << focus->metaObject()->className();
}

}  // namespace
