/*
 * Runs the Qt side of the grid with real key and mouse events: the GridWidget passes them to its
 * CGridCtrl, shows the in-place editor and the title tip, and paints the cells. The fixture puts a
 * grid and a line edit on a shown page and records the notices and commands that reach the owner.
 * Some effects are posted and arrive only when the event queue runs, so tests call UiDriver::Flush
 * before looking at them. Further tests build a grid from a dialog template and let the grid die
 * before its widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "grid/ui/GridWidget.h"
#include "support/TitleTips.h"
#include "support/UiDriver.h"

namespace {

using grid::CCellID;
using grid::CGridCtrl;
using grid::ui::GridWidget;

// Compared member by member, so a test can state the expected notices as one list, in order.
struct Notice {
  int code;
  CCellID cell;
  friend bool operator==(const Notice&, const Notice&) = default;
};

// A page with a 4 x 3 grid (one fixed row and column) and an edit after it.
struct Page : ::testing::Test {
  // Declared before grid and so destroyed after it. At the end of each test the widget, a child of
  // this page, briefly outlives its grid.
  QWidget page;
  CGridCtrl grid{4, 3, 1, 1};
  GridWidget* widget = nullptr;
  QLineEdit* after = nullptr;
  std::vector<Notice> notices;
  // Replies to the grid by notice code. A code without an entry is answered with 0, which lets the
  // action go on.
  std::map<int, long> answers;
  int commands = 0;

  void SetUp() override {
    auto* layout = new QVBoxLayout(&page);
    widget = new GridWidget(grid, &page);
    after = new QLineEdit(&page);
    layout->addWidget(widget);
    layout->addWidget(after);
    widget->setMinimumSize(300, 150);
    widget->onNotify = [this](int code, CCellID cell) {
      notices.push_back({code, cell});
      return answers.count(code) ? answers[code] : 0L;
    };
    widget->onCommand = [this] { ++commands; };
    // Every text is its row digit followed by its column digit, so cell (1, 1) starts as "11".
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) grid.SetItemText(r, c, std::to_string(r) + std::to_string(c));
    // Filling the cells marks them as modified. Clearing the marks lets a test see whether its own
    // edit sets one.
    grid.SetModified(false);
    page.show();
    page.activateWindow();
    // Keys and the editor depend on the focus, so the page is shown and activated before the
    // widget asks for it.
    widget->setFocus();
    grid.SetFocusCell(1, 1);
    UiDriver::Flush();
    // Comes after Flush, so notices that arrive late from the set-up are dropped too.
    notices.clear();
  }
  // Finds the editor by object name and gives null when none is open. Ask again after an edit
  // ends, since an earlier pointer may refer to an editor that is gone.
  QLineEdit* Editor() { return widget->viewport()->findChild<QLineEdit*>("gridInPlaceEdit"); }
  // Counts on columns of 40 px and rows of 16 px with nothing scrolled, as in {85, 37} for cell
  // (2, 2).
  QPoint CellPoint(int row, int col) { return {col * 40 + 5, row * 16 + 5}; }
};

TEST_F(Page, TabMovesCellByCellAndLeavesAfterTheLastCell) {
  // There are 3 x 2 scrolling cells, so five steps lead from the first to the last. The sixth Tab
  // goes to the next control on the page.
  for (int i = 0; i < 5; ++i) QTest::keyClick(widget, Qt::Key_Tab);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 2));
  EXPECT_TRUE(widget->hasFocus());
  QTest::keyClick(widget, Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus());
}

TEST_F(Page, PagingAndCtrlHome) {
  QTest::keyClick(widget, Qt::Key_PageDown);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 1));
  // Moves off column 1, so that Ctrl+Home has to change both the row and the column.
  QTest::keyClick(widget, Qt::Key_Right);
  QTest::keyClick(widget, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 1));
}

TEST_F(Page, TypingReplacesTheTextAndReturnStoresIt) {
  QTest::keyClick(widget, Qt::Key_7);
  QLineEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  // The typed character replaces the old "11"; the next one is added to it.
  EXPECT_EQ(editor->text(), "7");
  QTest::keyClick(editor, Qt::Key_8);
  QTest::keyClick(editor, Qt::Key_Return);
  // Lets the editor close and the focus go back to the widget before both are checked.
  UiDriver::Flush();
  EXPECT_EQ(grid.GetItemText(1, 1), "78");
  EXPECT_TRUE(grid.GetModified(1, 1));
  EXPECT_EQ(notices, (std::vector<Notice>{{grid::GVN_BEGINLABELEDIT, {1, 1}}, {grid::GVN_ENDLABELEDIT, {1, 1}}}));
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_TRUE(widget->hasFocus());
}

TEST_F(Page, EscapeRestoresAndTellsNothing) {
  QTest::keyClick(widget, Qt::Key_9);
  ASSERT_NE(Editor(), nullptr);
  QTest::keyClick(Editor(), Qt::Key_Escape);
  UiDriver::Flush();
  EXPECT_EQ(grid.GetItemText(1, 1), "11");
  EXPECT_FALSE(grid.GetModified(1, 1));
  // Only the start was announced. A cancelled edit sends no end notice, so the owner does not take
  // it for a change.
  EXPECT_EQ(notices, (std::vector<Notice>{{grid::GVN_BEGINLABELEDIT, {1, 1}}}));
}

TEST_F(Page, EditEndedByDownMovesOnAndEditsThere) {
  QTest::keyClick(widget, Qt::Key_5);
  QTest::keyClick(Editor(), Qt::Key_Down);
  UiDriver::Flush();
  EXPECT_EQ(grid.GetItemText(1, 1), "5");
  EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
  ASSERT_NE(Editor(), nullptr);
  // With the whole text selected, the next character typed replaces it.
  EXPECT_EQ(Editor()->selectedText(), "21");  // a moving key selects the text
}

TEST_F(Page, TheOwnerCanVetoAnEdit) {
  // An answer of -1 to the begin notice refuses the edit, so no editor is made and the key is
  // lost.
  answers[grid::GVN_BEGINLABELEDIT] = -1;
  QTest::keyClick(widget, Qt::Key_7);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(grid.GetItemText(1, 1), "11");
}

TEST_F(Page, AClickNotifiesAndPostsTheCommand) {
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, CellPoint(2, 2));
  EXPECT_EQ(notices, (std::vector<Notice>{{grid::GVN_SELCHANGING, {2, 2}},
                                          {grid::GVN_SELCHANGED, {2, 2}},
                                          {grid::NM_CLICK, {2, 2}}}));
  EXPECT_EQ(commands, 0);  // posted: it arrives after the release
  UiDriver::Flush();
  EXPECT_EQ(commands, 1);
}

TEST_F(Page, PaintsCellsLinesAndBackground) {
  const QImage image = widget->viewport()->grab().toImage();
  auto at = [&](int x, int y) {
    QRgb p = image.pixel(x, y);
    return platform::Rgb(qRed(p), qGreen(p), qBlue(p));
  };
  // Inside cell (2, 2), which starts at x = 80, y = 32.
  EXPECT_EQ(at(85, 37), platform::GetSysColor(platform::SysColor::Window));
  // Column 1 covers x 40 to 79 and row 1 covers y 16 to 31, and the grid line takes the last pixel
  // of each.
  EXPECT_EQ(at(79, 20), grid.GetGridLineColor());  // column 1's last pixel
  EXPECT_EQ(at(45, 31), grid.GetGridLineColor());  // row 1's last pixel
  // The table is 120 x 64 px, so this point lies to the right of it and below it.
  EXPECT_EQ(at(250, 100), grid.GetGridBkColor());  // beyond the table
}

}  // namespace

namespace {

TEST_F(Page, TitleTipShowsTextThatDoesNotFit) {
  grid.SetItemText(2, 2, "a text far too long for its cell");
  QTest::mouseMove(widget->viewport(), CellPoint(2, 2));
  ASSERT_NE(widget->TitleTip(), nullptr);
  EXPECT_TRUE(widget->TitleTip()->isVisible());
  // The tip object may stay after this move; what counts is that it is hidden.
  QTest::mouseMove(widget->viewport(), CellPoint(3, 1));  // a short text elsewhere
  EXPECT_FALSE(widget->TitleTip()->isVisible());
}

// The tip shows only while a window of the program is active, and comes
// again once one is; a tip shown goes when the program loses the focus.
TEST_F(Page, TitleTipShowsOnlyWhileTheProgramHasTheFocus) {
  grid.SetItemText(2, 2, "a text far too long for its cell");
  // The tip may not exist yet, so a missing one counts as not shown.
  auto tipShown = [&] { return widget->TitleTip() && widget->TitleTip()->isVisible(); };
  auto hoverTheLongText = [&] {
    // Goes to another cell first, so that the second move enters the long text's cell anew.
    QTest::mouseMove(widget->viewport(), CellPoint(3, 1));
    QTest::mouseMove(widget->viewport(), CellPoint(2, 2));
  };
  QApplication::setActiveWindow(nullptr);
  hoverTheLongText();
  EXPECT_FALSE(tipShown());
  QApplication::setActiveWindow(&page);
  hoverTheLongText();
  ASSERT_TRUE(tipShown());
  QApplication::setActiveWindow(nullptr);
  // The loss of focus reaches the tip through events, so they must run before it is checked.
  UiDriver::Flush();
  EXPECT_FALSE(tipShown());
}

// The tip judges the fit and takes its width in the cell's font, the one the
// cell draws in, not in the window's: one cell font smaller than the
// window's, where the text fits the cell, one larger, where it does not.
TEST_F(Page, TitleTipMeasuresTheTextInTheCellsFont) {
  struct Case {
    int fontHeight;
    bool fitsInCellFont;
  };
  // The two heights lie on either side of the window's font. Measuring in the wrong font would
  // turn both results round.
  for (const Case c : {Case{-7, true}, Case{-20, false}}) {
    SCOPED_TRACE(c.fontHeight);
    platform::FontSpec font;
    font.face = "Arial";
    font.height = c.fontHeight;
    grid.SetItemFont(2, 2, &font);
    // Picks a text that fits the cell in one of the two fonts but not in the other, so the choice
    // of font decides whether a tip appears.
    const std::string text = fixture::TextFittingOneFontOnly(grid, 2, 2, widget->font(), c.fitsInCellFont);
    grid.SetItemText(2, 2, text);
    QTest::mouseMove(widget->viewport(), CellPoint(3, 1));
    // Starts each round without a tip, so one left from the round before cannot be counted.
    widget->HideTitleTip();
    QTest::mouseMove(widget->viewport(), CellPoint(2, 2));
    const QWidget* tip = widget->TitleTip();
    const bool shown = tip && tip->isVisible();
    EXPECT_EQ(shown, !c.fitsInCellFont);
    // The tip's width must come from the same font as the decision to show it, or the text would
    // be cut off or leave a gap.
    if (shown) EXPECT_EQ(tip->width(), fixture::TipWidthInCellFont(grid, 2, 2, text));
  }
}

// The tip draws in the font handed in, in the colours handed in, and in the
// platform's tool-tip colours for CLR_DEFAULT.
TEST_F(Page, TitleTipDrawsInTheFontAndColoursHandedIn) {
  using platform::GetSysColor;
  using platform::Rgb;
  using platform::SysColor;
  struct Case {
    grid::Color text, back;
    grid::Color shownText, shownBack;
  };
  // The first case hands in CLR_DEFAULT and expects the system's tip colours; the second expects
  // its own colours unchanged.
  const Case cases[] = {
      {grid::CLR_DEFAULT, grid::CLR_DEFAULT, GetSysColor(SysColor::InfoText), GetSysColor(SysColor::InfoBk)},
      {Rgb(160, 0, 0), Rgb(200, 230, 255), Rgb(160, 0, 0), Rgb(200, 230, 255)},
  };
  platform::FontSpec large;
  large.face = "Arial";
  large.height = -40;
  large.weight = 700;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownBack);
    widget->HideTitleTip();
    // The second rectangle is wider than the first, which leaves room after the two letters for a
    // background pixel.
    widget->ShowTitleTip({10, 10, 20, 70}, "HH", {10, 10, 60, 70}, &large, c.text, c.back);
    ASSERT_TRUE(widget->TitleTip() && widget->TitleTip()->isVisible());
    const QImage image = widget->TitleTip()->grab().toImage();
    auto at = [&](int x, int y) {
      const QRgb p = image.pixel(x, y);
      return Rgb(qRed(p), qGreen(p), qBlue(p));
    };
    // Two pixels in from the right edge, because the outermost column belongs to the border.
    EXPECT_EQ(at(image.width() - 2, image.height() / 2), c.shownBack);  // the space after the text
    // The rows that hold text-coloured pixels span the large font's capitals
    // (about 29 pixels; about 7 in the window's font).
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (at(x, y) == c.shownText) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GE(bottom - top + 1, 25);
  }
}

// The tip is a bordered pop-up: a one-pixel border in the window-frame
// colour all round, whatever back colour is handed in, and the text at the
// top-left inside it, not centred in a tip far taller than its font.
TEST_F(Page, TitleTipDrawsABorderAndItsTextAtTheTopLeft) {
  using platform::Rgb;
  struct Case {
    const char* colours;
    grid::Color text, back;
  };
  const Case cases[] = {{"the platform's", grid::CLR_DEFAULT, grid::CLR_DEFAULT},
                        {"handed in", Rgb(160, 0, 0), Rgb(200, 230, 255)}};
  platform::FontSpec small;
  small.face = "Arial";
  small.height = -12;
  const platform::Color border = platform::GetSysColor(platform::SysColor::WindowFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colours);
    widget->HideTitleTip();
    widget->ShowTitleTip({10, 10, 20, 70}, "HH", {10, 10, 60, 70}, &small, c.text, c.back);
    ASSERT_TRUE(widget->TitleTip() && widget->TitleTip()->isVisible());
    const QImage image = widget->TitleTip()->grab().toImage();
    // The height of the second rectangle, 70 - 10, and not that of the text.
    ASSERT_EQ(image.height(), 60);
    // CLR_DEFAULT is a marker, not a colour to look for, so it is turned into the system colour
    // that is drawn.
    const platform::Color text =
        c.text == grid::CLR_DEFAULT ? platform::GetSysColor(platform::SysColor::InfoText) : c.text;
    int ringPixelsOffBorder = 0, lowestTextRow = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const bool ring = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
        const platform::Color at = fixture::PixelColour(image, x, y);
        if (ring && at != border) ++ringPixelsOffBorder;
        // Border pixels are looked at here too, so the text colour must differ from the border's.
        // Otherwise the bottom edge, row 59, would count as text.
        if (at == text) lowestTextRow = std::max(lowestTextRow, y);
      }
    EXPECT_EQ(ringPixelsOffBorder, 0);
    EXPECT_GE(lowestTextRow, 1);  // some text is drawn
    EXPECT_LT(lowestTextRow, 16);
  }
}

}  // namespace

#include "grid/ui/GridClass.h"
#include "platform/DialogTemplate.h"
#include "platform/qt/DialogBuilder.h"

namespace {

TEST(GridClass, TemplateControlTakesTheDialogsGrid) {
  // Makes the class name in the template below known before the dialog's controls are built.
  grid::ui::RegisterGridWindowClass();
  platform::DialogTemplate dialog;
  std::string error;
  ASSERT_TRUE(platform::ParseDialogTemplate("dialog 300 \"T\" 200 120 font \"MS Sans Serif\" 8 popup\n"
                                            "custom 1001 \"\" 5 5 150 80 class \"MFCGridCtrl\"\n",
                                            dialog, error))
      << error;
  QWidget host;
  std::map<int, QWidget*> byId;
  platform::BuildDialogControls(dialog, &host, [](int, platform::Notification, int) {}, byId);
  // Checked first, because byId[1001] on a missing key would insert a null pointer that the next
  // line follows.
  ASSERT_TRUE(byId.count(1001));
  EXPECT_EQ(byId[1001]->property("className").toString(), "MFCGridCtrl");
  CGridCtrl grid(3, 3, 1, 1);
  // Until now the control is only a place in the dialog. This call joins it to a grid the caller
  // owns and returns the widget that shows it.
  GridWidget* widget = grid::ui::SubclassGrid(byId[1001], grid);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(grid.GetWindow(), widget);
  host.show();
  UiDriver::Flush();
  // The grid's widget fills the template's control exactly.
  EXPECT_EQ(widget->size(), byId[1001]->size());
}

}  // namespace

namespace {

TEST_F(Page, ShiftTabInTheEditorGoesBack) {
  grid.SetFocusCell(2, 1);
  QTest::keyClick(widget, Qt::Key_4);
  ASSERT_NE(Editor(), nullptr);
  // Qt reports Shift+Tab as a key of its own, Key_Backtab, not as Key_Tab with Shift.
  QTest::keyClick(Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
  UiDriver::Flush();
  EXPECT_EQ(grid.GetItemText(2, 1), "4");
  // Column 1 is the first scrolling column, so going back wraps to the last column of the row
  // above, where a new editor opens.
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 2));
  EXPECT_NE(Editor(), nullptr);
}

}  // namespace

namespace {

TEST(GridWindowLife, AGridThatDiesFirstLeavesItsWindowHarmless) {
  auto page = std::make_unique<QWidget>();
  auto grid = std::make_unique<CGridCtrl>(3, 3, 1, 1);
  // The page owns the widget, while the widget only refers to the grid. Either can therefore go
  // first.
  auto* widget = new GridWidget(*grid, page.get());
  page->show();
  UiDriver::Flush();
  grid.reset();  // as a dialog's member grid dies before the dialog's children
  // Asks for a repaint, which the Flush below carries out with no grid left. The key press
  // likewise reaches a widget without a grid.
  widget->viewport()->update();
  QTest::keyClick(widget, Qt::Key_Down);
  UiDriver::Flush();
  page.reset();
  // There is no value to compare: the test passes if painting, the key and the widget's own
  // destruction get this far without a crash.
  SUCCEED();
}

}  // namespace
