// Keys typed into the grids of the tool dialogs as the keyboard delivers
// them, each to the widget that has the focus: a row typed cell by cell into
// the entry row keeps every value and moves on from cell to cell as in any
// other row.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "platform/qt/Dialog.h"
#include "support/Projects.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"
#include "tools/AggregateProperties.h"
#include "tools/ui/FWDDataDialog.h"
#include "tools/ui/SWCCDialog.h"

namespace {

using FwdIds = dlg::FwdData;

// What keys typed into a grid left: the rows of values the dialog holds
// (the seven values of each FWD test; the suction and water content of each
// SWCC point), whether it is still open, and whether its other fields kept
// what they showed.
struct Typed {
  std::vector<std::vector<double>> rows;
  bool open = true;
  bool othersKept = true;
  bool operator==(const Typed&) const = default;
};

void PrintTo(const Typed& t, std::ostream* os) {
  *os << ::testing::PrintToString(t.rows) << (t.open ? ", open" : ", closed")
      << (t.othersKept ? "" : ", another field changed");
}

constexpr double kMissing = kFwdMissing;
const std::vector<double> kFirstTest{10, 70, 9, 30, 22, 14, 8};
const std::vector<double> kSecondTest{11, 75, 9.5, 34, 25, 16, 9};
const std::vector<double> kTyped{10.5, 70, 9, 31, 21, 13, 7};

class GridKeysTest : public StrictMessagesTest {
 protected:
  // `keys` typed into the FWD data dialog over the project's two tests,
  // starting on cell (row, col) made current by a click.
  Typed TypeIntoFwd(int row, int col, const std::string& keys) {
    CLayrixDoc doc;
    fixture::SetTwoFwdTests(doc);
    Typed typed;
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<CFWDDataDialog&>(d);
      UiDriver drive(dialog);
      const auto others = [&] {
        return std::vector<std::string>{drive.Text(FwdIds::kTestDate), drive.Text(FwdIds::kAadt),
                                        drive.Text(FwdIds::kReductionRate)};
      };
      const std::vector<std::string> before = others();
      UiDriver::ClickCell(dialog.Grid(), row, col);
      UiDriver::PressKeys(keys);
      typed.open = dialog.isVisible();
      typed.othersKept = others() == before;
      const FwdTable& table = dialog.m_Data.table;
      for (int test = 0; test < table.Rows(); ++test) {
        std::vector<double> values;
        for (int item = kFwdTime; item <= kFwdD36; ++item) values.push_back(table.Value(test, item));
        typed.rows.push_back(values);
      }
      if (typed.open) drive.Click(cmd::kCancel);
    });
    OpenFWDData(doc);
    return typed;
  }

  // `keys` typed into the SWCC grid at the Advanced level over one point
  // (suction 0, water content 0.4), starting on cell (row, col).
  Typed TypeIntoSwcc(int row, int col, const std::string& keys) {
    SwccEdit edit;
    edit.materialCaption = "Material: Druvo Class 5";
    edit.designLevel = 2;
    edit.units = 1;
    edit.points = {{0}, {0.4}};
    edit.defaults = DefaultAggregateClassSet(0, 2).swcc;
    Typed typed;
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<CSWCCDialog&>(d);
      UiDriver::ClickCell(dialog.Grid(), row, col);
      UiDriver::PressKeys(keys);
      typed.open = dialog.isVisible();
      const SwccPoints& points = dialog.m_Edit.points;
      for (std::size_t i = 0; i < points.suction.size(); ++i) typed.rows.push_back({points.suction[i], points.water[i]});
      if (typed.open) UiDriver(dialog).Click(cmd::kCancel);
    });
    EditSwcc(edit);
    return typed;
  }
};

// A test typed into the FWD entry row with Tab or Right, as field data is
// typed, keeps all seven values, and a second one typed on after the first's
// comment goes into the new entry row; the Return that ends a row stays with
// its cell. A time ended with Return leaves its cell current, so Right goes
// on to the temperature. Two SWCC points typed with Tab keep both water
// contents. The same keys over a complete row, and an entry abandoned with
// Escape, do what they did.
TEST_F(GridKeysTest, EveryValueTypedIntoARowIsStoredAndMovesOn) {
  const int entryRow = CFWDDataDialog::kFirstTestRow + 2;
  using Typing = std::function<Typed()>;
  const auto fwd = [this](int row, int col, const char* keys) {
    return Typing([=, this] { return TypeIntoFwd(row, col, keys); });
  };
  const auto swcc = [this](int row, int col, const char* keys) {
    return Typing([=, this] { return TypeIntoSwcc(row, col, keys); });
  };
  const struct {
    const char* name;
    Typing typing;
    Typed typed;
  } cases[] = {
      {"a test typed with Tab into the entry row", fwd(entryRow, 1, "10:30⇥70⇥9⇥31⇥21⇥13⇥7⏎"),
       {{kFirstTest, kSecondTest, kTyped}}},
      {"a test typed with Right into the entry row", fwd(entryRow, 1, "10:30→70→9→31→21→13→7⏎"),
       {{kFirstTest, kSecondTest, kTyped}}},
      {"two tests typed with Tab, the second after the first's comment",
       fwd(entryRow, 1, "10:30⇥70⇥9⇥31⇥21⇥13⇥7⇥⇥11:00⇥72⇥9.5⇥33⇥24⇥15⇥8⏎"),
       {{kFirstTest, kSecondTest, kTyped, {11, 72, 9.5, 33, 24, 15, 8}}}},
      {"the time ended with Return, then Right and the temperature", fwd(entryRow, 1, "10:30⏎→70⏎"),
       {{kFirstTest, kSecondTest, {10.5, 70, kMissing, kMissing, kMissing, kMissing, kMissing}}}},
      {"two SWCC points typed with Tab into the entry row", swcc(2, 0, "5⇥0.3⇥7⇥0.2⏎"),
       {{{0, 0.4}, {5, 0.3}, {7, 0.2}}}},
      // As before:
      {"a complete test typed over with Tab", fwd(CFWDDataDialog::kFirstTestRow, 1, "10:30⇥70⇥9⇥31⇥21⇥13⇥7⏎"),
       {{kTyped, kSecondTest}}},
      {"an entry abandoned with Escape in the entry row", fwd(entryRow, 1, "5⎋"), {{kFirstTest, kSecondTest}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.typing(), c.typed);
    EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures());
  }
}

}  // namespace
