// Return in a dialog ends the typing in the focused edit as a click on the
// button does: the edit's own check runs first (the focus staying in the
// edit), then the button that is default acts. A value typed and confirmed
// with Return is taken as one left with Tab before OK; a check that says
// something keeps the dialog open on what the edit holds now, with one box.
// The keypad's Enter is the same key, with Shift, Ctrl or Alt held too. With
// the focus on a push button, any of these keys presses that button. Return
// with Shift or Ctrl does nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/LayrixDoc.h"
#include "models/ui/TransferFunctionsDialog.h"
#include "output/ui/MonteCarloCyclesDialog.h"
#include "platform/qt/Dialog.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "support/HmaFixtures.h"
#include "support/Projects.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"
#include "tools/AggregateProperties.h"
#include "tools/ui/AggregateMoisture.h"
#include "tools/ui/DeflectionSimRuns.h"
#include "tools/ui/HMAMixDialog.h"
#include "tools/ui/RValueDesignDialog.h"

namespace {

// A key as the X11 window system delivers it: the keypad's Enter comes as
// Enter with the keypad modifier (and any other held) and the text of
// Return, Shift+Tab as Backtab with no text.
struct Keystroke {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
};
const Keystroke kReturn{"Return", Qt::Key_Return, Qt::NoModifier, "\r"};
const Keystroke kKeypadEnter{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"};
const Keystroke kShiftKeypadEnter{"Shift+keypad Enter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, "\r"};
const Keystroke kCtrlKeypadEnter{"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "\r"};
const Keystroke kAltKeypadEnter{"Alt+keypad Enter", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, "\r"};
const Keystroke kShiftReturn{"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, "\r"};
const Keystroke kCtrlReturn{"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, "\r"};
const Keystroke kTab{"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"};
const Keystroke kShiftTab{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, ""};

// Presses and releases the key in the widget that has the focus.
void Press(const Keystroke& k) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "no widget has the focus for " << k.name;
  QTest::sendKeyEvent(QTest::Click, focus, k.key, QString::fromLatin1(k.text), k.modifiers);
  UiDriver::Flush();
}

// Presses `key` until control `id` of the dialog has the focus; false when
// the focus never gets there.
bool MoveFocusTo(platform::Dialog& dialog, int id, const Keystroke& key) {
  const QWidget* target = dialog.GetDlgItem(id);
  for (int presses = 0; presses < 40 && QApplication::focusWidget() != target; ++presses) Press(key);
  return target && QApplication::focusWidget() == target;
}

// How the user leaves the edit and confirms: with a key, or with Tab and a
// click on OK (kTabThenOk).
using Confirm = const Keystroke*;
constexpr Confirm kTabThenOk = nullptr;
// The keys that press a dialog's button.
const Confirm kEnterKeys[] = {&kReturn, &kKeypadEnter, &kShiftKeypadEnter, &kCtrlKeypadEnter, &kAltKeypadEnter};

// Types `text` into edit `id` of the dialog shown and confirms as `how` says.
void TypeAndConfirm(platform::Dialog& dialog, int id, const char* text, Confirm how) {
  UiDriver drive(dialog);
  drive.Type(id, text);
  if (how == kTabThenOk) {
    drive.Leave(id);
    drive.Click(cmd::kOk);
  } else {
    Press(*how);
  }
  UiDriver::Flush();
}

void PressReturn() { Press(kReturn); }

LayrixDocData TwoLifts(bool si) {
  CLayrixDoc doc;
  SetTwoLiftProject(doc);
  doc.BinderWarning = 0;
  doc.SIUnits = si;
  return doc;
}

LayrixDocData BaseOfTwoSubLayers() {
  LayrixDocData d = fixture::FirstDesign();
  fixture::SplitBaseIntoTwoSubLayers(d);
  return d;
}

// The first design's aggregate base at the Intermediate level, whose
// "Calculate Modulus" opens the aggregate properties dialog.
LayrixDocData AggregateBase(bool si) {
  LayrixDocData d = fixture::FirstDesign();
  d.StrucMode = 1;
  d.SIUnits = si;
  return d;
}

// An FWD simulation on five uniform layers, in English units.
LayrixDocData FwdOnFiveLayers() {
  LayrixDocData d = fixture::UniformFiveLayers();
  d.FWDSIM_SI = 0;
  return d;
}

int OpenHmaMix(CLayrixDoc& doc) { return EditHMAMix(doc, 0); }
int OpenSubLayers(CLayrixDoc& doc) { return EditSubLayers(doc, 1) ? cmd::kOk : cmd::kCancel; }
int OpenAggregateBase(CLayrixDoc& doc) { return EditAggregateLayer(doc, 1); }
int OpenFwdSimulation(CLayrixDoc& doc) {
  RunFwdSimulation(doc);
  return 0;
}

// A value typed into edit `edit` of the dialog `open` runs on `start`.
struct TypedEdit {
  const char* name;
  LayrixDocData start;
  int (*open)(CLayrixDoc&);
  int edit;
  const char* typed;
};

class ReturnKeyTest : public StrictMessagesTest {
 protected:
  // The project after `open` ran on `start` with its dialog driven by `drive`.
  // `modified`, when given, tells whether the project was marked modified.
  static LayrixDocData After(const LayrixDocData& start, int (*open)(CLayrixDoc&),
                             const std::function<void(platform::Dialog&)>& drive, int& result,
                             bool* modified = nullptr) {
    CLayrixDoc doc;
    static_cast<LayrixDocData&>(doc) = start;
    platform::ScopedModalHook hook([&](QDialog& d) { drive(dynamic_cast<platform::Dialog&>(d)); });
    result = open(doc);
    if (modified) *modified = doc.IsModified();
    return doc;
  }
  // The project `text` typed into edit `id`, left with Tab, and OK leave.
  static LayrixDocData TabbedThenOk(const LayrixDocData& start, int (*open)(CLayrixDoc&), int id, const char* text) {
    int result = 0;
    const LayrixDocData after =
        After(start, open, [&](platform::Dialog& d) { TypeAndConfirm(d, id, text, kTabThenOk); }, result);
    EXPECT_EQ(result, cmd::kOk);
    return after;
  }
};

// Each edit that stores its value only when it is left, in English units and
// SI: typed and confirmed with Return or the keypad's Enter (alone, or with
// Shift, Ctrl or Alt), the project is the one Tab and OK leave, to the bit,
// and differs from the project before.
TEST_F(ReturnKeyTest, AValueConfirmedWithReturnIsStoredAsWithTab) {
  using Hma = dlg::HmaMix;
  using Sub = dlg::MultiAggLayers;
  using Agg = dlg::AggProperties;
  const TypedEdit cases[] = {
      {"HMA speed, mph", TwoLifts(false), OpenHmaMix, Hma::kSpeed, "45"},
      {"HMA lift 1, in.", TwoLifts(false), OpenHmaMix, Hma::kThickness1, "2.5"},
      {"HMA lift 2, in.", TwoLifts(false), OpenHmaMix, Hma::kThickness2, "4"},
      {"HMA speed, km/h", TwoLifts(true), OpenHmaMix, Hma::kSpeed, "80"},
      {"HMA lift 1, mm", TwoLifts(true), OpenHmaMix, Hma::kThickness1, "60"},
      {"HMA lift 2, mm", TwoLifts(true), OpenHmaMix, Hma::kThickness2, "90"},
      {"sub-layer 2, in.", BaseOfTwoSubLayers(), OpenSubLayers, Sub::kThickness2, "5"},
      {"aggregate moisture, %", AggregateBase(false), OpenAggregateBase, Agg::kMoisture, "9"},
      {"aggregate optimum moisture, %", AggregateBase(false), OpenAggregateBase, Agg::kOptimumMoisture, "10"},
      {"aggregate dry density, pcf", AggregateBase(false), OpenAggregateBase, Agg::kDryDensity, "130"},
      {"aggregate max. dry density, pcf", AggregateBase(false), OpenAggregateBase, Agg::kMaxDryDensity, "135"},
      {"aggregate moisture, % (SI)", AggregateBase(true), OpenAggregateBase, Agg::kMoisture, "9"},
      {"aggregate optimum moisture, % (SI)", AggregateBase(true), OpenAggregateBase, Agg::kOptimumMoisture, "10"},
      {"aggregate dry density, kg/m3", AggregateBase(true), OpenAggregateBase, Agg::kDryDensity, "2100"},
      {"aggregate max. dry density, kg/m3", AggregateBase(true), OpenAggregateBase, Agg::kMaxDryDensity, "2150"},
      {"aggregate first percent passing", AggregateBase(false), OpenAggregateBase, Agg::kPercent0, "111"},
  };
  for (const TypedEdit& c : cases) {
    SCOPED_TRACE(c.name);
    const LayrixDocData tabbed = TabbedThenOk(c.start, c.open, c.edit, c.typed);
    EXPECT_FALSE(tabbed == c.start) << "the typed value is stored";
    for (Confirm key : kEnterKeys) {
      SCOPED_TRACE(key->name);
      int returnedResult = 0;
      const LayrixDocData returned = After(
          c.start, c.open, [&](platform::Dialog& d) { TypeAndConfirm(d, c.edit, c.typed, key); }, returnedResult);
      EXPECT_EQ(returnedResult, cmd::kOk);
      EXPECT_TRUE(returned == tabbed);
    }
  }
  // The values themselves, for one row of each dialog.
  int result = 0;
  const LayrixDocData speed = After(
      TwoLifts(false), OpenHmaMix, [](platform::Dialog& d) { TypeAndConfirm(d, Hma::kSpeed, "45", &kReturn); },
      result);
  EXPECT_EQ(speed.mph, 45);
  const LayrixDocData sub = After(
      BaseOfTwoSubLayers(), OpenSubLayers,
      [](platform::Dialog& d) { TypeAndConfirm(d, Sub::kThickness2, "5", &kReturn); }, result);
  EXPECT_EQ(sub.m_SubLayerThickness(1, 1), 5);
  EXPECT_EQ(sub.H[1], 11);
  // With the keypad's Enter: the moisture typed, and the first percent
  // passing held at 100 before the percents of the record are taken from it.
  const auto record = [&](const char* typed, int edit) {
    const LayrixDocData after = After(
        AggregateBase(false), OpenAggregateBase,
        [&](platform::Dialog& d) { TypeAndConfirm(d, edit, typed, &kKeypadEnter); }, result);
    return AggregateEditFromProject(after, 1, "road").record;
  };
  EXPECT_EQ(record("9", Agg::kMoisture)[5], 9);
  const auto percents = record("111", Agg::kPercent0);
  EXPECT_EQ(percents[9], 100);   // 50 mm
  EXPECT_EQ(percents[10], 100);  // 25.0 mm
}

// Return with Shift or Ctrl presses no button and ends no typing: the dialog
// stays open with the value typed in the edit and the focus there, no box
// says anything of a value out of range, and after Cancel nothing is stored.
TEST_F(ReturnKeyTest, AModifiedReturnLeavesTheDialogAsItIs) {
  const TypedEdit cases[] = {
      {"HMA speed", TwoLifts(false), OpenHmaMix, dlg::HmaMix::kSpeed, "45"},
      {"HMA speed out of range", TwoLifts(false), OpenHmaMix, dlg::HmaMix::kSpeed, "120"},
      {"sub-layer 2", BaseOfTwoSubLayers(), OpenSubLayers, dlg::MultiAggLayers::kThickness2, "5"},
  };
  for (const TypedEdit& c : cases)
    for (const Keystroke* key : {&kShiftReturn, &kCtrlReturn}) {
      SCOPED_TRACE(std::string(c.name) + ", " + key->name);
      bool open = false, focusStayed = false;
      std::string shown;
      int result = 0;
      bool modified = false;
      const LayrixDocData after = After(
          c.start, c.open,
          [&](platform::Dialog& d) {
            TypeAndConfirm(d, c.edit, c.typed, key);
            open = d.isVisible();
            shown = UiDriver(d).Text(c.edit);
            focusStayed = QApplication::focusWidget() == d.GetDlgItem(c.edit);
            UiDriver(d).Click(cmd::kCancel);
          },
          result, &modified);
      EXPECT_TRUE(open);
      EXPECT_EQ(shown, c.typed);
      EXPECT_TRUE(focusStayed);
      EXPECT_TRUE(after == c.start);
      EXPECT_FALSE(modified);
    }
}

// A value out of range confirmed with Return or the keypad's Enter: its box,
// the value held at the limit and the dialog still open with the focus in
// the edit; Return again closes it with the value held, and no second box.
TEST_F(ReturnKeyTest, AHeldValueKeepsTheDialogOpenOnItsBox) {
  struct Case {
    const char* name;
    std::function<double()> open;  // runs the dialog; the value kept after it
    int edit;
    const char* typed;
    const char* box;
    const char* held;
    double kept;
  };
  const Case cases[] = {
      {"HMA speed",
       [] {
         CLayrixDoc doc;
         static_cast<LayrixDocData&>(doc) = TwoLifts(false);
         EditHMAMix(doc, 0);
         return doc.mph;
       },
       dlg::HmaMix::kSpeed, "120", "Traffic Speed must be no greater than 100 mph", "100", 100},
      {"Monte Carlo cycles",
       [] {
         CMonteCarloCyclesDialog dialog(6000, false);
         dialog.DoModal();
         return double(dialog.m_nCycles);
       },
       dlg::MonteCarloCycles::kCycles, "40000", "More than 30,000 cycles are not allowed.", "30,000", 30000},
  };
  for (const Case& c : cases)
    for (Confirm key : kEnterKeys) {
      SCOPED_TRACE(std::string(c.name) + ", " + key->name);
      const std::size_t before = boxes.Log().size();
      boxes.Expect(c.box);
      bool closedWithOk = false;
      platform::ScopedModalHook hook([&](QDialog& shown) {
        auto& d = dynamic_cast<platform::Dialog&>(shown);
        TypeAndConfirm(d, c.edit, c.typed, key);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(UiDriver(d).Text(c.edit), c.held);
        EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(c.edit));
        EXPECT_EQ(boxes.Log().size(), before + 1);
        PressReturn();
        closedWithOk = !d.isVisible() && d.result() == cmd::kOk;
      });
      EXPECT_EQ(c.open(), c.kept);
      EXPECT_TRUE(closedWithOk);
      EXPECT_EQ(boxes.Log().size(), before + 1);
    }
}

// The R-value dialog's OK takes the field being typed in itself: with Return
// the field's check runs once before OK and again, as a no-op, in OK. A
// value refused with a box keeps the dialog open; the next Return closes it
// with no second box.
TEST_F(ReturnKeyTest, TheRValueDialogTakesTheFieldOnceWithoutASecondBox) {
  using Ids = dlg::RValueDesign;
  CLayrixDoc doc;
  doc.H[0] = 4;
  doc.m_LifetimeESALs = 1000000;
  doc.BinderWarning = 0;
  const auto run = [&](const std::function<void(platform::Dialog&)>& drive, bool& ok) {
    RValueDesignExchange design = RValueDesignExchangeOf(doc, "road.lyx");
    platform::ScopedModalHook hook([&](QDialog& d) { drive(dynamic_cast<platform::Dialog&>(d)); });
    ok = RunRValueDesignDialog(doc, design);
    return design;
  };
  bool tabbedOk = false, returnedOk = false;
  const RValueDesignExchange tabbed =
      run([](platform::Dialog& d) { TypeAndConfirm(d, Ids::kDesignEsals, "2.5", kTabThenOk); }, tabbedOk);
  const RValueDesignExchange returned =
      run([](platform::Dialog& d) { TypeAndConfirm(d, Ids::kDesignEsals, "2.5", &kReturn); }, returnedOk);
  EXPECT_TRUE(tabbedOk);
  EXPECT_TRUE(returnedOk);
  EXPECT_EQ(returned.esals, 2500000);
  EXPECT_EQ(returned.esals, tabbed.esals);
  EXPECT_TRUE(boxes.Log().empty());

  boxes.Expect("Average R-Value must be at least 0.");
  bool ok = false;
  const RValueDesignExchange held = run(
      [&](platform::Dialog& d) {
        TypeAndConfirm(d, Ids::kRValue, "-5", &kReturn);
        EXPECT_TRUE(d.isVisible()) << "the box is read before the dialog closes";
        EXPECT_EQ(QApplication::focusWidget(), d.GetDlgItem(Ids::kRValue));
        PressReturn();
      },
      ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(held.rValueText, "0");
  EXPECT_EQ(boxes.Log().size(), 1u);
}

// Return presses the button that is default when the key comes: "Add" while
// a model name is typed. The model is added, the dialog stays open and the
// focus stays in the name.
TEST_F(ReturnKeyTest, ReturnPressesTheButtonThatIsDefaultThen) {
  using Tf = dlg::TransferFunctions;
  CLayrixDoc doc;
  doc.ResearchMode = 1;
  std::vector<std::string> models;
  bool stayedOpen = false, focusStayed = false;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CTransferFunctionsDialog&>(d);
    auto* name = dialog.Control<QComboBox>(Tf::kFatigueModel);
    ASSERT_NE(name, nullptr);
    name->setFocus(Qt::TabFocusReason);
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), "Mine");
    boxes.Expect(kAddModelMessage);
    PressReturn();
    stayedOpen = dialog.isVisible();
    focusStayed = QApplication::focusWidget() == name || QApplication::focusWidget() == name->lineEdit();
    for (const auto& model : dialog.Editor().models.fatigue) models.push_back(model.name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  EXPECT_EQ(EditTransferFunctions(doc, KimSite{}).dialogResult, cmd::kCancel);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(focusStayed);
  ASSERT_FALSE(models.empty());
  EXPECT_EQ(models.back(), "Mine");
}

// What Return did with the focus where the user left it.
struct Pressed {
  bool open = false;                // the dialog still open after the key
  int result = 0;                   // its result when the key closed it
  std::vector<std::string> opened;  // the captions of the dialogs the key opened
  bool operator==(const Pressed&) const = default;
};

void PrintTo(const Pressed& p, std::ostream* os) {
  *os << (p.open ? "open" : "closed with " + std::to_string(p.result)) << ", opened "
      << ::testing::PrintToString(p.opened);
}

// A push button that has the focus is the one Return and the keypad's Enter
// (alone or with a modifier) press; back in an edit, the default button is
// again. Nothing a dialog
// cancelled this way held is stored.
TEST_F(ReturnKeyTest, ReturnPressesThePushButtonThatHasTheFocus) {
  using Hma = dlg::HmaMix;
  using Sub = dlg::MultiAggLayers;
  using Defl = dlg::DeflectionSim;
  // `key` pressed until control `to` has the focus.
  struct FocusMove {
    const Keystroke* key;
    int to;
  };
  struct Case {
    const char* name;
    LayrixDocData start;
    int (*open)(CLayrixDoc&);
    int edit;  // typed into first; 0 for none
    const char* typed;
    std::vector<FocusMove> moves;
    Pressed pressed;
    int shows;  // a control the key shows; 0 for none
  };
  const Pressed cancelled{false, cmd::kCancel, {}};
  const Case cases[] = {
      {"sub-layers, on Cancel", BaseOfTwoSubLayers(), OpenSubLayers, Sub::kThickness2, "5",
       {{&kTab, cmd::kCancel}}, cancelled, 0},
      {"deflection simulation, on Cancel", FwdOnFiveLayers(), OpenFwdSimulation, Defl::kAppliedLoad, "4.5",
       {{&kTab, cmd::kCancel}}, cancelled, 0},
      {"HMA mix, on Equivalent Thickness", TwoLifts(false), OpenHmaMix, 0, "",
       {{&kTab, Hma::kEquivThickness}}, {true, 0, {"Layrix - Equivalent Thickness (HMA)"}}, 0},
      {"HMA mix, on Show Details", TwoLifts(false), OpenHmaMix, 0, "", {{&kTab, Hma::kViewDetails}}, {true, 0, {}},
       Hma::kContent1},
      {"sub-layers, back in the edit from Cancel", BaseOfTwoSubLayers(), OpenSubLayers, Sub::kThickness2, "5",
       {{&kTab, cmd::kCancel}, {&kShiftTab, Sub::kThickness2}}, {false, cmd::kOk, {}}, 0},
  };
  for (const Case& c : cases)
    for (Confirm key : kEnterKeys) {
      SCOPED_TRACE(std::string(c.name) + ", " + key->name);
      Pressed pressed;
      bool shown = false;
      int dialogs = 0, result = 0;
      bool modified = false;
      const LayrixDocData after = After(
          c.start, c.open,
          [&](platform::Dialog& d) {
            if (dialogs++ > 0) {  // opened by the key; cancelled when left
              pressed.opened.push_back(d.windowTitle().toStdString());
              return;
            }
            UiDriver drive(d);
            if (c.edit) drive.Type(c.edit, c.typed);
            for (const FocusMove& move : c.moves) ASSERT_TRUE(MoveFocusTo(d, move.to, *move.key)) << move.to;
            Press(*key);
            pressed.open = d.isVisible();
            if (!pressed.open) pressed.result = d.result();
            if (c.shows) shown = drive.Visible(c.shows);
          },
          result, &modified);
      EXPECT_EQ(pressed, c.pressed);
      if (c.shows) EXPECT_TRUE(shown);
      if (c.pressed.result == cmd::kOk) {
        EXPECT_FALSE(after == c.start);
        EXPECT_TRUE(after == TabbedThenOk(c.start, c.open, c.edit, c.typed));
      } else {
        EXPECT_TRUE(after == c.start);
        EXPECT_FALSE(modified);
      }
    }
}

}  // namespace
