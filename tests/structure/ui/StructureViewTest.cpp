// The structure view on a design project reached through the control panel:
// what it shows, thickness edits and spins with their messages, type
// changes with their replacements and messages, the design level and the
// sheet's pages, the View menu's commands, and "Finished Structure"; keys
// typed on as a layer's dialog opens are dropped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "support/Beeps.h"
#include "support/HmaFixtures.h"
#include "support/Projects.h"
#include "app/LayrixDoc.h"
#include "support/ProjectFixture.h"
#include "app/ui/WelcomeView.h"
#include "engine/ui/ViewHelpers.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Dialog.h"
#include "structure/FinishStructure.h"
#include "structure/LayerTypes.h"
#include "structure/StructureEdits.h"
#include "structure/ui/StrucView.h"
#include "tools/FwdTable.h"
#include "models/ui/KimRutModelDialog.h"
#include "models/ui/TransferFunctionsDialog.h"
#include "tools/ui/FWDDataDialog.h"
#include "tools/ui/HMAMixDialog.h"

namespace {

using Ids = dlg::StrucView;
using LT = LayerType;
using Messages = std::vector<std::string>;

class StructureViewTest : public ProjectAppTest {
 protected:
  // The design project (HMA 5 in., Class 5 base 8 in., engineered soil; Basic
  // level, mean values) with `change` made to it, opened from the control
  // panel with climate and traffic complete.
  CStrucView* Open(const std::function<void(LayrixDocData&)>& change = {}) {
    if (!ControlPanel()) {
      SwitchFrameView<CWelcomeView>(Frame()->ActiveChild());
      UiDriver::Flush();
    }
    static_cast<LayrixDocData&>(*doc) = fixture::FirstDesign();
    if (change) change(*doc);
    view = OpenModule<CStrucView>(dlg::ControlPanel::kStructureButton, true, true);
    return view;
  }
  UiDriver Drive() { return UiDriver(*view); }
  QStringList TypeItems(int id) {
    QStringList items;
    auto* box = view->Control<QComboBox>(id);
    for (int i = 0; box && i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
  std::string TypeShown(int id) { return view->Control<QComboBox>(id)->currentText().toStdString(); }
  // Picks the entry `name` of a layer's type box as the user does.
  void PickType(int id, const char* name) {
    const int item = TypeItems(id).indexOf(name);
    ASSERT_GE(item, 0) << name;
    Drive().Pick(id, item);
    UiDriver::Flush();
  }
  bool Checked(int command) {
    platform::CmdUI ui(command);
    for (platform::CmdTarget* target : Frame()->CommandRoute())
      if (target->OnUpdateCmdUI(ui)) break;
    return ui.Check();
  }
  Messages Shown(std::size_t from) const {
    Messages texts;
    for (std::size_t i = from; i < recorder.Log().size(); ++i) texts.push_back(recorder.Log()[i].text);
    return texts;
  }

  CStrucView* view = nullptr;
};

// The design's top asphalt layer in two lifts, as the lift editor gives it
// back after OK.
void TopLayerOfTwoLifts(LayrixDocData& d) {
  SetTwoLiftProject(d);
  GiveBackHmaLayer(d, 0);
}

TEST_F(StructureViewTest, TheControlPanelOpensTheProjectsStructureUnchanged) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(doc->IsModified()) << "looking at the structure changes nothing";
  UiDriver drive = Drive();
  // Three layers: three type boxes, two thicknesses with their spins.
  for (int id : {Ids::kLayerType1, Ids::kLayerType2, Ids::kLayerType3}) EXPECT_TRUE(drive.Visible(id)) << id;
  for (int id : {Ids::kLayerType4, Ids::kLayerType5, Ids::kThickness3, Ids::kSpin3}) EXPECT_FALSE(drive.Visible(id));
  EXPECT_EQ(drive.Text(Ids::kThickness1), "5");
  EXPECT_EQ(drive.Text(Ids::kThickness2), "8");
  EXPECT_EQ(drive.Text(Ids::kThicknessHeading), "Thickness\n(in.)");
  EXPECT_TRUE(drive.Checked(Ids::kThreeLayers));
  EXPECT_EQ(TypeShown(Ids::kLayerType1), "HMA");
  EXPECT_EQ(TypeItems(Ids::kLayerType1), (QStringList{"HMA", "Other"}));
  EXPECT_EQ(TypeShown(Ids::kLayerType2), "AggBase");
  EXPECT_EQ(TypeShown(Ids::kLayerType3), "EngSoil");
  // Outside research mode: "Show Details", no reliability inputs; no
  // "Round" for 5 in.
  EXPECT_TRUE(drive.Visible(Ids::kViewDetails));
  for (int id : {Ids::kRound, Ids::kOverburden, Ids::kConfidence, Ids::kDefaultConfidence, Ids::kThicknessValues,
                 Ids::kMillOverlay})
    EXPECT_FALSE(drive.Visible(id)) << id;
  drive.Click(Ids::kViewDetails);
  EXPECT_TRUE(drive.Visible(Ids::kCovValues));
  EXPECT_EQ(drive.Text(Ids::kViewDetails), "Hide Details");
  EXPECT_EQ(view->BasicPage()->m_strSubtype[1], "Druvo Class 5");
  EXPECT_EQ(view->Sheet().m_Page3.m_strStructuralNumber.rfind("Structural Number = ", 0), 0u);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(StructureViewTest, AThicknessOutsideItsLimitsIsHeldWithItsMessage) {
  struct Case {
    bool si;
    int edit;
    const char* typed;
    const char* shown;
    int layer;
    double stored;  // inches
    const char* message;
  } cases[] = {
      {false, Ids::kThickness1, "0.5", "1", 0, 1, "Layer Thickness must be at least 1 in."},
      {false, Ids::kThickness1, "1200", "999", 0, 999, "Layer Thickness must be no greater than 999 in."},
      {true, Ids::kThickness1, "10", "25", 0, 25 / 25.4, "Layer Thickness must be at least 25 mm"},
      // A thin base under the asphalt keeps its thickness; the note says why
      // it is not checked.
      {false, Ids::kThickness2, "2", "2", 1, 2,
       "Aggregate with thickness less than 3 in. is assumed to be a leveling course.\nAllowable stress check will "
       "not be performed on this layer.  Underlying layer\nshould be either Aggregate Base or Soil so failure "
       "criteria can be checked.\nFailure criteria for Aggregate Subbase materials are not available in this "
       "version."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_NE(Open([&](LayrixDocData& d) { d.SIUnits = c.si; }), nullptr);
    recorder.Expect(c.message);
    Drive().Enter(c.edit, c.typed);
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
    EXPECT_NEAR(doc->H[c.layer], c.stored, 1e-12);
    EXPECT_EQ(doc->m_HDesign[c.layer], doc->H[c.layer]) << "mean values: the design thickness follows";
    EXPECT_EQ(Drive().Text(c.edit), c.shown);
    EXPECT_EQ(QApplication::focusWidget(), Drive().Control(c.edit)) << "the focus is back in the edit";
    EXPECT_TRUE(doc->IsModified());
  }
  // Leaving an edit without a change does nothing.
  doc->SetModifiedFlag(false);
  Drive().Leave(Ids::kThickness1);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(StructureViewTest, SpinsStepByTheLayersType) {
  ASSERT_NE(Open([](LayrixDocData& d) { d.H[0] = 4.3; }), nullptr);
  UiDriver drive = Drive();
  EXPECT_TRUE(drive.Visible(Ids::kRound)) << "4.3 in. is no half inch";
  drive.Spin(Ids::kSpin1, +1);
  EXPECT_EQ(doc->H[0], 4.5) << "asphalt by half inches";
  EXPECT_FALSE(drive.Visible(Ids::kRound));
  drive.Spin(Ids::kSpin2, -1);
  EXPECT_EQ(doc->H[1], 7) << "the base by inches";
  EXPECT_EQ(drive.Text(Ids::kThickness2), "7");
  EXPECT_TRUE(doc->IsModified());
  // Round: 4.69 in. goes to 4.5.
  drive.Enter(Ids::kThickness1, "4.69");
  drive.Click(Ids::kRound);
  EXPECT_EQ(doc->H[0], 4.5);
}

TEST_F(StructureViewTest, TheNumberOfLayers) {
  ASSERT_NE(Open(), nullptr);
  UiDriver drive = Drive();
  // Two layers: the base becomes the engineered soil below the asphalt, whose
  // class is to be chosen.
  recorder.Expect(kSelectSubtypePrompt);
  drive.Click(Ids::kTwoLayers);
  EXPECT_EQ(doc->HMALayers, 1);
  EXPECT_EQ(doc->nMat[1], LT::EngineeredSoil);
  EXPECT_FALSE(drive.Visible(Ids::kThickness2));
  EXPECT_FALSE(drive.Visible(Ids::kLayerType3));
  EXPECT_EQ(doc->H[1], 0) << "the last layer has no thickness";
  // Three again: the layer's 8 in. come back; the new last layer took the
  // soil above it, whose class is still to be chosen.
  recorder.Expect(kSelectSubtypePrompt);
  drive.Click(Ids::kThreeLayers);
  EXPECT_EQ(doc->HMALayers, 2);
  EXPECT_EQ(doc->H[1], 8);
  EXPECT_EQ(drive.Text(Ids::kThickness2), "8");
  EXPECT_TRUE(doc->IsModified());
}

// The top layer of lifts has its thickness set in the HMA mix dialog: typing
// into its edit or spinning it opens the dialog, and Cancel leaves the
// project as it was.
TEST_F(StructureViewTest, ALayerOfLiftsIsEditedInItsDialog) {
  ASSERT_NE(Open([](LayrixDocData& d) {
              d.nLifts[0] = 1;
              d.HMALifts[0] = 3, d.HMALifts[1] = 2;
            }),
            nullptr);
  int opened = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    ++opened;
    ASSERT_NE(dynamic_cast<CHMAMixDialog*>(&d), nullptr);
    d.done(cmd::kCancel);
  });
  UiDriver drive = Drive();
  drive.Type(Ids::kThickness1, "6");
  EXPECT_EQ(opened, 1) << "the first key opens the lifts";
  EXPECT_EQ(drive.Text(Ids::kThickness1), "5") << "the edit shows the layer's thickness again";
  drive.Leave(Ids::kThickness1);
  drive.Spin(Ids::kSpin1, +1);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(doc->H[0], 5);
  EXPECT_FALSE(doc->IsModified());
}

// The first key typed into the thickness of a top layer of two lifts opens
// its HMA mix dialog; the keys typed on, which reach the focus as soon as the
// dialog shows, never reach it: after OK or Cancel the speed and every lift
// are as they were, and the edit shows the layer's thickness.
TEST_F(StructureViewTest, KeysTypedOnWhileTheLiftEditorOpensNeverReachIt) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ASSERT_NE(Open(TopLayerOfTwoLifts), nullptr);
    const std::vector<double> mix = HmaLiftValues(*doc);
    const double layer2 = doc->H[1];
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      ++opened;
      ASSERT_NE(dynamic_cast<CHMAMixDialog*>(&d), nullptr);
      QTest::keyClicks(QApplication::focusWidget(), ".5");
      if (ok) UiDriver(dynamic_cast<platform::Dialog&>(d)).Click(cmd::kOk);
      else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    UiDriver drive = Drive();
    drive.Type(Ids::kThickness1, "4");
    UiDriver::Flush();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(HmaLiftValues(*doc), mix);
    EXPECT_EQ(doc->H[1], layer2);
    EXPECT_EQ(drive.Text(Ids::kThickness1), "5");
  }
}

// The key typed into a thickness that opens its layer's dialog (the top
// layer of two lifts; an arrow key too), or the Tab that leaves it (a layer
// of sub-layers), comes in a burst of keys meant for the view: those after
// it reach the dialog as soon as it shows, the key clock standing. The
// dialog drops them all, a Tab onto the speed and Return or Space on OK
// too, and stays open; after a click on OK or Cancel the speed and every
// thickness are as they were.
TEST_F(StructureViewTest, KeysTypedOnAsALayerDialogOpensAreDropped) {
  using Opener = std::function<void(UiDriver&)>;
  struct Case {
    const char* name;
    std::function<void(LayrixDocData&)> design;
    Opener open;
    const char* typedOn;
  };
  const auto subLayers = [](LayrixDocData& d) { fixture::SplitBaseIntoTwoSubLayers(d); };
  const Opener typeFour = [](UiDriver& view) { view.Type(Ids::kThickness1, "4"); };
  const Opener arrowUp = [](UiDriver& view) {
    view.Control(Ids::kThickness1)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  };
  const Opener eightThenTab = [](UiDriver& view) {
    view.Type(Ids::kThickness2, "8");
    UiDriver::TypeOn("\t");
  };
  const Case cases[] = {
      {"lifts, a Tab onto the speed", TopLayerOfTwoLifts, typeFour, ".5\t8\t"},
      {"lifts, Return", TopLayerOfTwoLifts, typeFour, ".5\r"},
      {"lifts opened by the arrow key", TopLayerOfTwoLifts, arrowUp, "\t8\t"},
      {"sub-layers, Space on OK", subLayers, eightThenTab, " "},
  };
  for (const Case& c : cases) {
    for (const int button : {cmd::kOk, cmd::kCancel}) {
      SCOPED_TRACE(std::string(c.name) + (button == cmd::kOk ? ", OK" : ", Cancel"));
      ASSERT_NE(Open(c.design), nullptr);
      const std::vector<double> before = SpeedAndThicknesses(*doc);
      int opened = 0;
      platform::ScopedModalHook hook([&](QDialog& d) {
        ++opened;
        UiDriver::TypeOn(c.typedOn);
        ASSERT_TRUE(d.isVisible()) << "a key typed on closed the dialog";
        UiDriver(dynamic_cast<platform::Dialog&>(d)).Click(button);
      });
      UiDriver view = Drive();
      c.open(view);
      UiDriver::Flush();
      EXPECT_EQ(opened, 1);
      EXPECT_EQ(SpeedAndThicknesses(*doc), before);
    }
  }
}

// The lift editor that a key typed into the top layer opened takes keys once
// the keyboard has been quiet for half a second since the last key, or once
// the user has clicked in it; a key it dropped starts the wait again. Opened
// by a click on the spin it takes them at once. It beeps once per burst it
// drops, and never when it drops nothing.
TEST_F(StructureViewTest, ALiftEditorOpenedByAKeyTakesKeysOnceSeen) {
  struct Case {
    const char* name;
    bool byKey;
    std::function<void(platform::Dialog&)> first;
    double mph;  // after "45" typed into the speed and OK
    int beeps;
  };
  const Case cases[] = {
      {"the keyboard quiet for 0.5 s", true, [](platform::Dialog&) { UiDriver::Wait(500); }, 45, 0},
      {"quiet for less", true, [](platform::Dialog&) { UiDriver::Wait(499); }, 60, 1},
      {"a dropped key starts the wait again", true,
       [](platform::Dialog&) {
         UiDriver::Wait(300);
         UiDriver::TypeOn("9");
         UiDriver::Wait(300);
       },
       60, 2},
      {"a click in the dialog", true,
       [](platform::Dialog& d) { QTest::mouseClick(UiDriver(d).Control(dlg::HmaMix::kLayerNumber), Qt::LeftButton); },
       45, 0},
      {"opened by the spin", false, [](platform::Dialog&) {}, 45, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Open(TopLayerOfTwoLifts), nullptr);
    CountedBeeps beeps;
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& mix = dynamic_cast<platform::Dialog&>(d);
      c.first(mix);
      UiDriver::TypeOn("\t45\t");
      UiDriver(mix).Click(cmd::kOk);
    });
    if (c.byKey) Drive().Type(Ids::kThickness1, "4");
    else Drive().Spin(Ids::kSpin1, +1);
    UiDriver::Flush();
    EXPECT_EQ(doc->mph, c.mph);
    EXPECT_EQ(beeps.Count(), c.beeps);
  }
}

// The lift editor a key opened beeps at the first key press it drops and at
// a dropped press 250 ms or more after the dropped press before it, a new
// burst, all within its wait; the keys of one burst, however many, beep
// once. The release of the key that opened it, which reaches it as it
// shows, is dropped quietly.
TEST_F(StructureViewTest, ADialogThatDropsKeysBeepsOncePerBurst) {
  // What reaches the dialog as it shows, the key clock standing between
  // the waits.
  const auto typeOn = [](std::vector<std::pair<std::int64_t, const char*>> bursts) {
    return [bursts] {
      for (const auto& [wait, keys] : bursts) {
        UiDriver::Wait(wait);
        UiDriver::TypeOn(keys);
      }
    };
  };
  const auto openingKeyReleased = [] {
    QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_4, QStringLiteral("4"), Qt::NoModifier);
  };
  const struct {
    const char* name;
    std::function<void()> typed;
    int beeps;
  } cases[] = {
      {"one burst", typeOn({{0, ".5\t8\t"}}), 1},
      {"a second burst 300 ms on", typeOn({{0, ".5\t8\t"}, {300, ".5\t"}}), 2},
      {"keys 200 ms apart", typeOn({{0, ".5"}, {200, "8"}, {200, "\t"}}), 1},
      {"a key 249 ms on", typeOn({{0, ".5"}, {249, "\t"}}), 1},
      {"a key 250 ms on", typeOn({{0, ".5"}, {250, "\t"}}), 2},
      {"the opening key's release alone", openingKeyReleased, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Open(TopLayerOfTwoLifts), nullptr);
    const std::vector<double> before = SpeedAndThicknesses(*doc);
    CountedBeeps beeps;
    platform::ScopedModalHook hook([&](QDialog& d) {
      c.typed();
      ASSERT_TRUE(d.isVisible()) << "a key typed on closed the dialog";
      UiDriver(dynamic_cast<platform::Dialog&>(d)).Click(cmd::kCancel);
    });
    Drive().Type(Ids::kThickness1, "4");
    UiDriver::Flush();
    EXPECT_EQ(beeps.Count(), c.beeps);
    EXPECT_EQ(SpeedAndThicknesses(*doc), before);
  }
}

// What a field stored and shows after keys typed into it.
struct Entered {
  double stored = 0;
  std::string shown;
  bool operator==(const Entered&) const = default;
};

void PrintTo(const Entered& e, std::ostream* os) { *os << e.stored << " shown as \"" << e.shown << "\""; }

// A value typed from the numeric keypad: where its decimal key types a comma
// (a comma layout with NumLock on: the comma key with the keypad modifier)
// it types the point, into a thickness of the view, the lift editor's speed
// and a deflection cell of the FWD test table, the cell's first key too;
// a point layout's decimal key types the point as it did. A comment of the
// table is no number: it keeps the layout's comma, also as the cell's first
// key. The main keyboard's comma in the thickness is refused as before.
TEST_F(StructureViewTest, TheKeypadsDecimalKeyTypesThePoint) {
  using Keys = std::function<void()>;
  // The thickness of layer 1, typed over and left with Tab.
  const auto thickness = [this](const Keys& type) {
    Drive().Type(Ids::kThickness1, "");
    type();
    Drive().Leave(Ids::kThickness1);
    return Entered{doc->H[0], Drive().Text(Ids::kThickness1)};
  };
  // The speed of the lift editor a click on the spin opens, typed over, left
  // with Tab, and OK.
  const auto speed = [this](const Keys& type) {
    Entered entered;
    platform::ScopedModalHook hook([&](QDialog& d) {
      UiDriver mix(dynamic_cast<platform::Dialog&>(d));
      mix.Type(dlg::HmaMix::kSpeed, "");
      type();
      mix.Leave(dlg::HmaMix::kSpeed);
      entered.shown = mix.Text(dlg::HmaMix::kSpeed);
      mix.Click(cmd::kOk);
    });
    Drive().Spin(Ids::kSpin1, +1);
    entered.stored = doc->mph;
    return entered;
  };
  // Cell `col` of the first FWD test, typed into and ended with Return: the
  // value stored, or for the comment 0 (it is stored as the cell shows it).
  const auto fwdCell = [this](int col) {
    return [this, col](const Keys& type) {
      doc->m_ExtraIntList1 = {0};
      doc->m_ExtraValueList7 = {10, 70, 9, 30, 22, 14, 8, -100};
      doc->m_ExtraTextList1 = {""};
      Entered entered;
      platform::ScopedModalHook hook([&](QDialog& d) {
        auto& fwd = dynamic_cast<CFWDDataDialog&>(d);
        const int row = CFWDDataDialog::kFirstTestRow;
        QWidget* cells = UiDriver(fwd).Control(dlg::FwdData::kGrid);
        ASSERT_NE(cells, nullptr);
        cells->setFocus(Qt::MouseFocusReason);
        fwd.Grid().SetFocusCell(row, col);
        type();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const FwdTable& table = fwd.m_Data.table;
        entered.shown = fwd.Grid().GetItemText(row, col);
        if (col == kFwdCommentColumn) EXPECT_EQ(table.comments[0], entered.shown);
        else entered.stored = table.Value(0, col - 1);
        UiDriver(fwd).Click(cmd::kCancel);
      });
      OpenFWDData(*doc);
      return entered;
    };
  };
  const auto deflection = fwdCell(kFwdD0 + 1);
  const auto comment = fwdCell(kFwdCommentColumn);
  const Keys keypadComma = [] { UiDriver::TypeOnKeypad("13,5"); };
  const Keys keypadPoint = [] { UiDriver::TypeOnKeypad("13.5"); };
  const struct {
    const char* name;
    std::function<void(LayrixDocData&)> design;
    std::function<Entered(const Keys&)> enter;
    Keys keys;
    Entered entered;
  } cases[] = {
      {"thickness, comma layout", {}, thickness, keypadComma, {13.5, "13.5"}},
      {"thickness, point layout", {}, thickness, keypadPoint, {13.5, "13.5"}},
      // The speed is kept in whole miles per hour: 13.5 taken is 14.
      {"speed, comma layout", TopLayerOfTwoLifts, speed, keypadComma, {14, "14"}},
      {"speed, point layout", TopLayerOfTwoLifts, speed, keypadPoint, {14, "14"}},
      {"deflection, comma layout", {}, deflection, keypadComma, {13.5, "13.5"}},
      {"deflection, point layout", {}, deflection, keypadPoint, {13.5, "13.5"}},
      {"deflection, the decimal key first", {}, deflection, [] { UiDriver::TypeOnKeypad(",5"); }, {0.5, "0.5"}},
      // A comment is kept as typed: the layout's comma stays.
      {"comment, comma layout", {}, comment,
       [] {
         UiDriver::TypeOn("a");
         UiDriver::TypeOnKeypad(",");
         UiDriver::TypeOn("b");
       },
       {0, "a,b"}},
      {"comment, the decimal key first", {}, comment,
       [] {
         UiDriver::TypeOnKeypad(",");
         UiDriver::TypeOn("b");
       },
       {0, ",b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Open(c.design), nullptr);
    const std::size_t boxes = recorder.Log().size();
    EXPECT_EQ(c.enter(c.keys), c.entered);
    EXPECT_EQ(recorder.Log().size(), boxes) << "a box refused the value";
  }
  ASSERT_NE(Open(), nullptr);
  recorder.Expect("Please enter a number.");
  const Entered mainComma = thickness([] { UiDriver::TypeOn("13,5"); });
  EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
  EXPECT_EQ(mainComma.stored, 5);
}

// "Round" on a top layer of lifts (2.0 + 2.7 in.): the layer goes to 5 in.
// and its lifts, rounded in their dialog, to 2.0 + 3.0 in.
TEST_F(StructureViewTest, RoundRoundsTheLiftsOfTheTopLayer) {
  ASSERT_NE(Open([](LayrixDocData& d) {
              d.nLifts[0] = 1;
              d.HMALifts[0] = 2, d.HMALifts[1] = 2.7;
              d.H[0] = 4.7;
            }),
            nullptr);
  ASSERT_TRUE(Drive().Visible(Ids::kRound));
  int opened = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    ++opened;
    auto* mix = dynamic_cast<CHMAMixDialog*>(&d);
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->m_Layer.lifts[0].thickness, 2);
    EXPECT_EQ(mix->m_Layer.lifts[1].thickness, 3);
    d.done(cmd::kOk);
  });
  Drive().Click(Ids::kRound);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(doc->H[0], 5);
  EXPECT_EQ(doc->HMALifts[0], 2);
  EXPECT_EQ(doc->HMALifts[1], 3);
}

// An old asphalt layer 2 whose modulus comes from deflection tests at the
// Intermediate level: a thickness typed or spun opens the FWD data dialog
// after the edit, as the Intermediate page's "FWD Data" does.
TEST_F(StructureViewTest, AnOldAsphaltThicknessEditEntersTheFwdDataAgain) {
  ASSERT_NE(Open([](LayrixDocData& d) {
              d.nMat[1] = LT::OldHma;
              d.LayerMaterialCodes[1][LT::OldHma] = 28;
              d.StrucMode = 1;
              d.m_ModulusSource = 1;
            }),
            nullptr);
  int opened = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    ++opened;
    EXPECT_NE(dynamic_cast<CFWDDataDialog*>(&d), nullptr);
    EXPECT_EQ(doc->H[1], opened == 1 ? 6 : 7) << "the dialog sees the new thickness";
    d.done(cmd::kCancel);
  });
  UiDriver drive = Drive();
  drive.Enter(Ids::kThickness2, "6");
  EXPECT_EQ(opened, 1);
  // Cancelled without tests the source went back to the default values.
  EXPECT_EQ(doc->m_ModulusSource, 0);
  doc->m_ModulusSource = 1;
  drive.Spin(Ids::kSpin2, +1);
  EXPECT_EQ(opened, 2);

  // The top layer's thickness is no old asphalt's.
  drive.Enter(Ids::kThickness1, "4");
  EXPECT_EQ(opened, 2);
}

// A top asphalt layer that still needs its binder asks for it in its HMA
// mix dialog when the view opens, once.
TEST_F(StructureViewTest, TheBinderOfTheTopLayerIsAskedForOnce) {
  int opened = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    ++opened;
    d.done(cmd::kCancel);
  });
  ASSERT_NE(Open([](LayrixDocData& d) {
              d.LayerMaterialCodes[0][LT::Hma] = 59;
              d.m_BinderPromptRequest = 1;
            }),
            nullptr);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(doc->m_BinderPromptRequest, 0);
  doc->UpdateAllViews(nullptr);
  EXPECT_EQ(opened, 1);
}

TEST_F(StructureViewTest, ATypeChangeTakesItsReplacementsAndMessages) {
  struct Case {
    const char* type;  // chosen for layer 1, the base under the asphalt
    Messages messages;
    int layer2;    // the engineered soil below afterwards
    int level;     // the design level afterwards
  } cases[] = {
      // Under an engineered soil only undisturbed soil, bedrock or "Other"
      // may lie; the last layer becomes undisturbed soil. The layer's soil
      // class is still to be chosen.
      {"EngSoil", {kSelectSubtypePrompt}, LT::UndisturbedSoil, 0},
      // "Other" needs a modulus: the structure goes to the Intermediate level.
      {"Other", {kOtherNeedsModulusMessage}, LT::EngineeredSoil, 1},
      {"Subbase", {kSubbaseUnderHmaWarning}, LT::EngineeredSoil, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_NE(Open(), nullptr);
    const std::size_t before = recorder.Log().size();
    for (const std::string& m : c.messages) recorder.Expect(m);
    PickType(Ids::kLayerType2, c.type);
    EXPECT_EQ(Shown(before), c.messages);
    EXPECT_EQ(TypeShown(Ids::kLayerType2), c.type);
    EXPECT_EQ(doc->nMat[2], c.layer2);
    EXPECT_EQ(doc->StrucMode, c.level);
    EXPECT_EQ(view->m_nDesignLevel, c.level);
    EXPECT_TRUE(doc->IsModified());
  }
  // The last layer under an engineered soil offers what may lie there.
  EXPECT_EQ(TypeItems(Ids::kLayerType3), (QStringList{"EngSoil", "UndSoil", "Other"}));

  // A layer whose subtype is still to be chosen asks for it after the refresh.
  ASSERT_NE(Open([](LayrixDocData& d) { d.LayerMaterialCodes[1][LT::AggregateSubbase] = 59; }), nullptr);
  recorder.Expect(kSubbaseUnderHmaWarning);
  recorder.Expect(kSelectSubtypePrompt);
  PickType(Ids::kLayerType2, "Subbase");
  EXPECT_EQ(view->m_nPendingPrompt, -1) << "asked once";
}

// At the Intermediate level a tested undisturbed soil ("Other", 8 ksi)
// becomes an engineered soil: the engineered soil's own test value (60 ksi,
// held at 50) is checked again and gives the design modulus, the message
// after the type's own.
TEST_F(StructureViewTest, ATestedSoilOfAnotherKindTakesItsOwnTestValue) {
  ASSERT_NE(Open([](LayrixDocData& d) {
              d.StrucMode = 1;
              d.nMat[2] = LT::UndisturbedSoil;
              d.LayerMaterialCodes[2][LT::UndisturbedSoil] = 58;
              d.bSoiltest[2] = 1;
              d.SoilTest = 0;  // modulus
              d.SoilTestValues[1][0][2] = 8;
              d.SoilTestValues[0][0][2] = 60;
              d.m_LayerValue4[2] = 8000;
            }),
            nullptr);
  ASSERT_EQ(doc->m_LayerValue4[2], 8000);
  recorder.Expect("Enter a modulus value between 1.5 and 50 ksi");
  PickType(Ids::kLayerType3, "EngSoil");
  EXPECT_EQ(doc->nMat[2], LT::EngineeredSoil);
  EXPECT_EQ(doc->SoilTestValues[0][0][2], 50);
  EXPECT_EQ(doc->m_LayerValue4[2], 50000);
  EXPECT_EQ(doc->SoilTestValues[1][0][2], 8) << "the undisturbed soil keeps its own";
}

TEST_F(StructureViewTest, TheDesignLevelTurnsTheSheetToItsPage) {
  ASSERT_NE(Open(), nullptr);
  CStrucPSheet& sheet = view->Sheet();
  ASSERT_EQ(sheet.GetPageCount(), 3);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  Drive().Pick(Ids::kDesignLevel, 2);
  EXPECT_EQ(doc->StrucMode, 2);
  EXPECT_EQ(sheet.GetActiveIndex(), 2);

  // Basic is refused while a layer is "Other": the level and its page stay.
  PickType(Ids::kLayerType2, "Other");
  sheet.SetActivePage(0);
  recorder.Expect(kBasicWithOtherMessage);
  Drive().Pick(Ids::kDesignLevel, 0);
  EXPECT_EQ(doc->StrucMode, 2);
  EXPECT_EQ(Drive().Text(Ids::kDesignLevel), "Advanced");
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
}

TEST_F(StructureViewTest, ReliabilityInputsInResearchMode) {
  ASSERT_NE(Open([](LayrixDocData& d) {
              d.ResearchMode = 1;
              d.MeanHE() = 0;
              d.HCOV[0] = 10;
            }),
            nullptr);
  UiDriver drive = Drive();
  for (int id : {Ids::kOverburden, Ids::kUseMeanValues, Ids::kConfidence, Ids::kDefaultConfidence,
                 Ids::kAdjustedValues, Ids::kCovValues})
    EXPECT_TRUE(drive.Visible(id)) << id;
  EXPECT_FALSE(drive.Visible(Ids::kViewDetails));
  drive.Enter(Ids::kConfidence, "45");
  EXPECT_EQ(doc->Confidence(), 50);
  EXPECT_EQ(drive.Text(Ids::kConfidence), "50");
  // The design thickness is the thickness at the confidence level: 5 in.
  // less 0 standard deviations at 50 %.
  EXPECT_NEAR(doc->m_HDesign[0], 5, 1e-3);
  drive.Click(Ids::kDefaultConfidence);
  EXPECT_EQ(doc->Confidence(), 70);
  // 5 in. less 0.5244 standard deviations of 10 %.
  EXPECT_NEAR(doc->m_HDesign[0], 5 * (1 - 0.1 * 0.5244), 1e-3);

  drive.Click(Ids::kAdjustedValues);
  EXPECT_EQ(doc->m_ThicknessDisplay, ThicknessView::Adjusted);
  EXPECT_FALSE(drive.Enabled(Ids::kThickness1)) << "design thicknesses are only shown";
  EXPECT_FALSE(drive.Visible(Ids::kSpin1));
  drive.Click(Ids::kUseMeanValues);
  EXPECT_EQ(doc->MeanHE(), 1);
  EXPECT_EQ(doc->m_ThicknessDisplay, ThicknessView::Thickness) << "no design thicknesses with mean values";
  for (int id : {Ids::kConfidence, Ids::kAdjustedValues}) EXPECT_FALSE(drive.Visible(id)) << id;
}

// "View Damage Equations" on the Advanced page: research mode only; OK
// without edits leaves the project's models as they were and unmodified.
TEST_F(StructureViewTest, TheDamageEquationsRoundTripUnchanged) {
  ASSERT_NE(Open(), nullptr);
  CStrucPPage3& page = view->Sheet().m_Page3;
  view->Sheet().SetActivePage(2);
  UiDriver::Flush();
  EXPECT_FALSE(UiDriver(page).Visible(dlg::AdvancedStructure::kViewDamageEquations));

  ASSERT_NE(Open([](LayrixDocData& d) { d.ResearchMode = 1; }), nullptr);
  CStrucPPage3& research = view->Sheet().m_Page3;
  view->Sheet().SetActivePage(2);
  UiDriver::Flush();
  UiDriver drive(research);
  ASSERT_TRUE(drive.Visible(dlg::AdvancedStructure::kViewDamageEquations));
  const LayrixDocData before = *doc;
  int opened = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    ++opened;
    ASSERT_NE(dynamic_cast<CTransferFunctionsDialog*>(&d), nullptr);
    d.done(cmd::kOk);
  });
  drive.Click(dlg::AdvancedStructure::kViewDamageEquations);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(static_cast<const LayrixDocData&>(*doc) == before);
  EXPECT_FALSE(doc->IsModified());
}

// The rut-depth model of the damage equations reads the current design as
// the output view finds it: no input is 0 and its allowed traffic is in
// range. The project stays as it was.
TEST_F(StructureViewTest, TheDamageEquationsRutDepthModelReadsTheDesign) {
  ASSERT_NE(Open([](LayrixDocData& d) { d.ResearchMode = 1; }), nullptr);
  view->Sheet().SetActivePage(2);
  UiDriver::Flush();
  const LayrixDocData before = *doc;
  std::optional<KimDialogData> kim;
  platform::ScopedModalHook hook([&](QDialog& d) {
    if (auto* rutDepth = dynamic_cast<CKimRutModelDialog*>(&d)) kim = rutDepth->Data();
    else UiDriver(dynamic_cast<platform::Dialog&>(d)).Click(dlg::TransferFunctions::kKimModel);
    d.done(cmd::kCancel);
  });
  UiDriver(view->Sheet().m_Page3).Click(dlg::AdvancedStructure::kViewDamageEquations);
  ASSERT_TRUE(kim.has_value());
  EXPECT_NEAR(kim->thickness, 5, 1e-9) << "the asphalt's one lift";
  for (double input : {kim->tAnnual, kim->eAC, kim->eSG, kim->kv}) EXPECT_GT(input, 0);
  EXPECT_GT(kim->strainSubgrade, 0);
  EXPECT_NE(kim->allowedText, kKimOutOfRange);
  EXPECT_TRUE(static_cast<const LayrixDocData&>(*doc) == before);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(StructureViewTest, TheViewMenuCommands) {
  ASSERT_NE(Open(), nullptr);
  // Outside research mode the mean modulus is refused, the reduced one
  // changes nothing and says nothing.
  recorder.Expect(kResearchModeOnlyMessage);
  EXPECT_TRUE(Frame()->ExecuteCommand(cmd::kFwdMeanModulus));
  doc->m_FWDMeanModulus = 1;  // from research mode
  EXPECT_TRUE(Frame()->ExecuteCommand(cmd::kFwdMeanMinus2SD));
  EXPECT_EQ(doc->m_FWDMeanModulus, 1);
  EXPECT_FALSE(doc->IsModified());
  for (int id : {cmd::kModeDesign, cmd::kModeResearch}) {
    recorder.Expect("Return to the Main Control Panel to change modes.");
    EXPECT_TRUE(Frame()->ExecuteCommand(id));
  }
  EXPECT_TRUE(Checked(cmd::kModeDesign));

  doc->ResearchMode = 1;
  EXPECT_TRUE(Frame()->ExecuteCommand(cmd::kFwdMeanMinus2SD));
  EXPECT_EQ(doc->m_FWDMeanModulus, 0);
  EXPECT_TRUE(Checked(cmd::kFwdMeanMinus2SD));
  EXPECT_TRUE(Frame()->ExecuteCommand(cmd::kFwdMeanModulus));
  EXPECT_EQ(doc->m_FWDMeanModulus, 1);
  EXPECT_TRUE(Checked(cmd::kFwdMeanModulus));
}

// An incomplete structure: each failed check's message in order, the sheet
// turned to the page that mends the last, and nothing written but the
// designer's mark, the "viewed" flags and the parameter the Advanced page
// shows.
TEST_F(StructureViewTest, FinishedStructureTurnsToThePageThatMendsIt) {
  struct Case {
    const char* what;
    std::function<void(LayrixDocData&)> change;
    Messages messages;
    int page;
  } cases[] = {
      {"a subtype undefined", [](LayrixDocData& d) { d.LayerMaterialCodes[1][LT::AggregateBase] = 59; },
       {kSubtypesMissingMessage}, StructurePage::Basic},
      {"no asphalt, no soil",
       [](LayrixDocData& d) {
         d.nMat[0] = LT::Other;
         d.nMat[2] = LT::Other;
         d.StrucMode = 1;
       },
       {kNoAsphaltMessage, kNoSoilMessage, kZeroModulusMessage}, StructurePage::Advanced},
      {"Advanced values never viewed",
       [](LayrixDocData& d) {
         d.ResearchMode = 1;
         d.StrucMode = 2;
         for (int s = 0; s < 5; ++s)
           for (int j = 0; j < 5; ++j) d.m_LevelProps[2][0][s][j] = 10000;
       },
       {kCovNotViewedMessage, kPoissonNotViewedMessage}, StructurePage::Advanced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(Open(c.change), nullptr);
    view->Sheet().SetActivePage(1);
    const LayrixDocData before = *doc;
    const std::size_t shown = recorder.Log().size();
    for (const std::string& m : c.messages) recorder.Expect(m);
    Drive().Click(Ids::kFinished);
    UiDriver::Flush();
    EXPECT_EQ(Shown(shown), c.messages);
    EXPECT_EQ(Active(), view) << "the structure stays";
    EXPECT_EQ(view->Sheet().GetActiveIndex(), c.page);
    LayrixDocData after = *doc;
    EXPECT_EQ(after.m_StructureDone, 0);
    EXPECT_EQ(after.UserStruc(), 1);
    after.UserStruc() = before.UserStruc();
    after.m_COVViewed = before.m_COVViewed;
    after.m_PoissonViewed = before.m_PoissonViewed;
    after.m_ExtraInt1 = before.m_ExtraInt1;
    after.m_ActiveStrucPage = before.m_ActiveStrucPage;
    EXPECT_TRUE(after == before) << "nothing else written";
  }
  // The press that reported the values unviewed counted them viewed.
  Drive().Click(Ids::kFinished);
  UiDriver::Flush();
  EXPECT_NE(ControlPanel(), nullptr);
}

// At the Advanced level the project's 1 psi moduli (shown as 0.001 ksi)
// were never entered: the Advanced page shows no structural number and
// "Finished Structure" stops at them; entered, both go on.
TEST_F(StructureViewTest, AdvancedModuliNotEnteredShowNoNumberAndStopTheStructure) {
  ASSERT_NE(Open([](LayrixDocData& d) {
              d.StrucMode = 2;
              d.m_PoissonViewed = 1;
            }),
            nullptr);
  UiDriver page(view->Sheet().m_Page3);
  view->Sheet().SetActivePage(2);
  UiDriver::Flush();
  EXPECT_EQ(page.Text(dlg::AdvancedStructure::kStructuralNumber), "Structural Number = ");
  recorder.Expect(kZeroModulusMessage);
  Drive().Click(Ids::kFinished);
  UiDriver::Flush();
  EXPECT_EQ(Active(), view);
  EXPECT_EQ(doc->m_StructureDone, 0);

  doc->Edit(DocField::Structure, [](LayrixDocData& d) {
    for (auto& season : d.userE())
      for (double& e : season) e = 20000;
  });
  EXPECT_NE(page.Text(dlg::AdvancedStructure::kStructuralNumber), "Structural Number = ");
  Drive().Click(Ids::kFinished);
  UiDriver::Flush();
  EXPECT_NE(ControlPanel(), nullptr);
}

TEST_F(StructureViewTest, FinishedStructureCompletesTheModule) {
  ASSERT_NE(Open(), nullptr);
  Drive().Click(Ids::kFinished);
  UiDriver::Flush();
  CWelcomeView* panel = ControlPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ShowsCompleted(dlg::ControlPanel::kStructureButton));
  // The window takes the control panel's size again: nothing of it is cut
  // off below the larger structure view's place.
  EXPECT_EQ(panel->pos(), QPoint(0, 0));
  EXPECT_EQ(Frame()->ActiveChild()->size(), panel->size());
  EXPECT_EQ(doc->m_StructureDone, 1);
  EXPECT_EQ(doc->UserStruc(), 1);
  EXPECT_TRUE(doc->IsModified());
  // The output module's layer names and limits (psi).
  EXPECT_EQ(doc->m_LayerText1[1], "Aggregate Base");
  EXPECT_EQ(doc->m_LayerText2[1], "Druvo Class 5");
  EXPECT_EQ(doc->m_EMax[0], 5000000);
}

}  // namespace
