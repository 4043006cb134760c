// Keys typed into the grids of the tool dialogs as the keyboard delivers
// them, each to the widget that has the focus: a row typed cell by cell into
// the entry row keeps every value and moves on from cell to cell as in any
// other row; with no cell being edited, Return and the keypad's Enter are
// the dialog's.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "grid/GridCtrl.h"
#include "platform/qt/Dialog.h"
#include "support/Projects.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"
#include "tools/AggregateProperties.h"
#include "tools/ui/DeflectionSimDialog.h"
#include "tools/ui/DeflectionSimRuns.h"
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

// An SWCC at the Advanced level, where its points are typed, in SI.
SwccEdit SwccAtTheAdvancedLevel(SwccPoints points) {
  SwccEdit edit;
  edit.materialCaption = "Material: Druvo Class 5";
  edit.designLevel = 2;
  edit.units = 1;
  edit.points = std::move(points);
  edit.defaults = DefaultAggregateClassSet(0, 2).swcc;
  return edit;
}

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
    SwccEdit edit = SwccAtTheAdvancedLevel({{0}, {0.4}});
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

// A tool dialog with a grid, and the cell a click makes current in it.
struct GridDialog {
  const char* name;
  std::function<void()> open;  // runs the dialog on a project its OK takes
  std::function<grid::CGridCtrl&(QDialog&)> grid;
  int row, col;
  const char* shown;  // what the cell shows
  const char* typed;  // what it shows with "5" typed into it
};

// What the keys did: whether the dialog is open, its result when they
// closed it, and what the cell made current shows.
struct Ended {
  bool open = true;
  int result = 0;
  std::string cell;
  bool operator==(const Ended&) const = default;
};

void PrintTo(const Ended& e, std::ostream* os) {
  *os << (e.open ? "open" : "closed with " + std::to_string(e.result)) << ", the cell showing \"" << e.cell << "\"";
}

// `keys` typed after a click on the dialog's cell; a run the keys' OK
// opened (the simulation's results) is left with Exit.
Ended TypeIntoGridDialog(const GridDialog& g, const std::string& keys) {
  Ended ended;
  int runs = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<platform::Dialog&>(d));
    if (runs++ > 0) {
      drive.Click(cmd::kCancel);
      return;
    }
    grid::CGridCtrl& grid = g.grid(d);
    UiDriver::ClickCell(grid, g.row, g.col);
    UiDriver::PressKeys(keys);
    ended = {d.isVisible(), d.isVisible() ? 0 : d.result(), grid.GetItemText(g.row, g.col)};
    if (d.isVisible()) drive.Click(cmd::kCancel);
  });
  g.open();
  return ended;
}

// With a cell current and no cell being edited, Return and the keypad's
// Enter are the dialog's: they press its default button, OK ("Calculate"
// in the simulation). A digit typed on the cell starts its edit, whose
// Return ends it in the dialog; Escape on the grid once the edit was
// abandoned leaves the dialog open with what was typed.
TEST_F(GridKeysTest, WithNoCellEditOpenReturnIsTheDialogs) {
  const GridDialog dialogs[] = {
      {"FWD data",
       [] {
         CLayrixDoc doc;
         fixture::SetTwoFwdTests(doc);
         OpenFWDData(doc);
       },
       [](QDialog& d) -> grid::CGridCtrl& { return dynamic_cast<CFWDDataDialog&>(d).Grid(); },
       CFWDDataDialog::kFirstTestRow, 2, "70.0", "5.0"},
      {"SWCC",
       [] {
         SwccEdit edit = SwccAtTheAdvancedLevel({{0, 10}, {0.4, 0.3}});
         EditSwcc(edit);
       },
       [](QDialog& d) -> grid::CGridCtrl& { return dynamic_cast<CSWCCDialog&>(d).Grid(); }, 2, 1, "0.3000",
       "5.0000"},
      {"deflection simulation",
       [] {
         CLayrixDoc doc;
         static_cast<LayrixDocData&>(doc) = fixture::UniformFiveLayers();
         doc.FWDSIM_SI = 0;
         RunFwdSimulation(doc);
       },
       [](QDialog& d) -> grid::CGridCtrl& { return dynamic_cast<CDeflectionSimDialog&>(d).Grid(); }, 2, 4, "8",
       "5"},
  };
  for (const GridDialog& g : dialogs) {
    const struct {
      const char* keys;
      Ended ended;
    } cases[] = {
        {"⏎", {false, cmd::kOk, g.shown}},
        {"⌤", {false, cmd::kOk, g.shown}},
        // As before:
        {"5⏎", {true, 0, g.typed}},
        {"5⏎6⎋⎋", {true, 0, g.typed}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(g.name) + ", " + c.keys);
      EXPECT_EQ(TypeIntoGridDialog(g, c.keys), c.ended);
      EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures());
    }
  }
}

}  // namespace
