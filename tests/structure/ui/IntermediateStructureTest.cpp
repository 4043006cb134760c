// The Intermediate structure page in its view: a typed test value gives the
// layer's design modulus and a value out of range is told and held, the
// research controls, the test box that needs a material, the silt/clay
// pair, material "Other", the FWD data opener, the text of a mix in lifts
// inside its row, and the Mohr-Coulomb dialog (OK without an edit, the
// Summer/Fall cap, Cancel, its schematic).
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QTest>
#include <cstdlib>

#include "engine/FormulasMaterials.h"
#include "engine/SiltClay.h"
#include "platform/qt/Dialog.h"
#include "structure/AggregateLayerChoice.h"
#include "structure/IntermediateEdits.h"
#include "structure/LayerPropertyChecks.h"
#include "structure/LayerTypes.h"
#include "structure/MaterialCommands.h"
#include "structure/ui/MohrCoulombDialog.h"
#include "structure/ui/SelectMaterialDialog.h"
#include "structure/ui/StrucPPage2.h"
#include "structure/ui/StrucView.h"
#include "support/MaterialMenuCases.h"
#include "support/ProjectFixture.h"
#include "support/Projects.h"
#include "tools/AggregateProperties.h"
#include "tools/ui/AggPropertiesDialog.h"
#include "tools/ui/FWDDataDialog.h"
#include "app/ui/WelcomeView.h"
#include "engine/ui/ViewHelpers.h"

namespace {

using Ids = dlg::IntermediateStructure;
using LT = LayerType;
using Column = IntermediateColumn;

// Spring 5 psi and 40 degrees, Summer/Fall 7.77 psi and 38.5 degrees.
constexpr double kPackedCohesion = 500777, kPackedFriction = 400385;

// Saves a picture when LAYRIX_SHOT_DIR names a folder.
void Shot(QWidget& w, const char* name) {
  // Without the variable nothing is rendered. The slash is added here, so the folder needs none at
  // its end, and the result of the save is not checked: a folder that cannot be written never
  // fails a test.
  if (const char* dir = std::getenv("LAYRIX_SHOT_DIR")) w.grab().toImage().save(QString(dir) + "/" + name + ".png");
}

// Open builds the project, shows the page and leaves the document marked as unmodified. The tests
// then drive the page's controls or click its rows, and compare what the page shows with what the
// document holds. Open may be called several times in one test, and each call starts again from
// the same design project.
class IntermediateStructureTest : public ProjectAppTest {
 protected:
  // The design project (HMA, Class 5 base, engineered soil) at the
  // Intermediate level with `change` made to it, its Intermediate page shown.
  CStrucPPage2* Open(const std::function<void(LayrixDocData&)>& change = {}) {
    // The structure is opened by a button of the control panel. On a second Open in the same test
    // the panel may be gone, so the active child is switched back to it first.
    if (!ControlPanel()) {
      SwitchFrameView<CWelcomeView>(Frame()->ActiveChild());
      UiDriver::Flush();
    }
    // Only the data part of the document is assigned. The document object stays the same one, so
    // pointers to it remain valid.
    static_cast<LayrixDocData&>(*doc) = fixture::FirstDesign();
    // Set before `change` runs, so a test can start at another level by writing StrucMode itself.
    doc->StrucMode = 1;
    // Every material gets the same pair, so the dialog shows known values whichever class the
    // layer has. Each number holds two values: 5.00 and 7.77 psi in hundredths are 500 and 777,
    // giving 500777; 40.0 and 38.5 degrees in tenths are 400 and 385, giving 400385.
    for (auto& type : doc->m_StrengthPairs)
      for (auto& pair : type) pair[0] = kPackedCohesion, pair[1] = kPackedFriction;
    // Last of the data steps, so that it overrides the defaults above, and before the view opens,
    // so that the page is first shown with the changed data.
    if (change) change(*doc);
    view = OpenModule<CStrucView>(dlg::ControlPanel::kStructureButton, true, true);
    if (!view) return nullptr;
    // Pages count from 0: 1 is the Intermediate page.
    view->Sheet().SetActivePage(1);
    UiDriver::Flush();
    // Clears whatever opening the view may have marked, so that IsModified tells only of what the
    // test itself does.
    doc->SetModifiedFlag(false);
    return &view->Sheet().m_Page2;
  }
  // Rows count from 0 and are the layer's index: in the design project 0 is the HMA, 1 the base
  // and 2 the engineered soil. The flush lets the page handle what the click posted before the
  // test looks at it.
  void ClickRow(CStrucPPage2* page, Column column, int row) {
    QTest::mouseClick(page, Qt::LeftButton, {}, page->RowCell(column, row).center());
    UiDriver::Flush();
  }
  // The view of the latest Open; null until then.
  CStrucView* view = nullptr;
};

// Has the signature of a `change`, so it can be handed to Open as it is or called from a longer
// change.
void Research(LayrixDocData& d) { d.ResearchMode = 1; }

TEST_F(IntermediateStructureTest, ResearchControlsShowInResearchModeOnly) {
  // Both modes run in one test, each with a fresh project from Open, so nothing of the first round
  // reaches the second.
  for (const bool research : {false, true}) {
    SCOPED_TRACE(research);
    CStrucPPage2* page = Open([&](LayrixDocData& d) { d.ResearchMode = research; });
    ASSERT_NE(page, nullptr);
    UiDriver drive(*page);
    for (int id : {Ids::kAggCbr, Ids::kTestResults, Ids::kSoilSiltClay, Ids::kMohrCoulomb, Ids::kCalculateModulus})
      EXPECT_EQ(drive.Visible(id), research) << id;
    EXPECT_EQ(drive.Visible(Ids::kAverageDcp), !research);
    EXPECT_EQ(drive.Enabled(Ids::kAggWet), research);
    EXPECT_TRUE(drive.Visible(Ids::kAggregateTest1)) << "the base has its material";
    EXPECT_FALSE(drive.Visible(Ids::kFwdData)) << "no overlay";
    EXPECT_FALSE(doc->IsModified()) << "showing the page changes nothing";
    Shot(*page, research ? "intermediate-research" : "intermediate-design");
  }
}

TEST_F(IntermediateStructureTest, ACbrGivesTheDesignModulusAndValuesOutOfRangeAreHeld) {
  CStrucPPage2* page = Open([](LayrixDocData& d) {
    // The value is in the project before the CBR test is chosen. The page shows it only after two
    // clicks: one chooses the test for the aggregates, the other ticks the box of the layer.
    Research(d);
    d.AggTestValues[3][1] = 20;
  });
  ASSERT_NE(page, nullptr);
  UiDriver drive(*page);
  drive.Click(Ids::kAggCbr);
  UiDriver::Flush();
  EXPECT_EQ(doc->AggTest, TestMethod::CbrOrSiltClay);
  EXPECT_TRUE(doc->IsModified());
  drive.Click(Ids::kAggregateTest1);
  UiDriver::Flush();
  EXPECT_EQ(doc->bAggtest[1], 1);
  ASSERT_TRUE(drive.Visible(Ids::kAggregate1));
  EXPECT_EQ(drive.Text(Ids::kAggregate1), "20");

  // CBR 10: DCP' = 55.86 / sqrt(10) = 17.66 mm/blow, 7674.74 psi (python3).
  drive.Enter(Ids::kAggregate1, "10");
  UiDriver::Flush();
  // The design modulus is kept in psi, and it is computed as soon as the edit is left, without a
  // further click.
  EXPECT_NEAR(doc->m_LayerValue4[1], 7674.744, 0.001);
  EXPECT_EQ(drive.Text(Ids::kAggregate1), "10");
  Shot(*page, "intermediate-cbr");

  // Out of range: told, and held at the bound the value passed.
  recorder.Expect("Enter a CBR value between 3 and 100");
  // The message is announced to the recorder before the edit, because it comes up while Enter is
  // still running.
  drive.Enter(Ids::kAggregate1, "150");
  UiDriver::Flush();
  EXPECT_DOUBLE_EQ(doc->AggTestValues[3][1], 100);
  EXPECT_EQ(drive.Text(Ids::kAggregate1), "100");

  // Not a number: refused, and the project keeps its value.
  doc->SetModifiedFlag(false);
  recorder.Expect("Please enter a number.");
  drive.Enter(Ids::kAggregate1, "ten");
  UiDriver::Flush();
  EXPECT_DOUBLE_EQ(doc->AggTestValues[3][1], 100);
  EXPECT_FALSE(doc->IsModified());
  // Puts a number back in place of the refused text, so that moving on to the other tab does not
  // start from an edit holding "ten".
  drive.Enter(Ids::kAggregate1, "100");

  // The resistance factor of the layer, from its own tab.
  drive.Click(Ids::kResistanceFactors);
  UiDriver::Flush();
  recorder.Expect("Enter a PSRF value between 0.5 and 1.5");
  // The same edit now stands for another property: on this tab it writes PFInter, not the test
  // values. The 2 is held at the upper bound, 1.5.
  drive.Enter(Ids::kAggregate1, "2");
  UiDriver::Flush();
  EXPECT_DOUBLE_EQ(doc->PFInter[1], 1.5);
}

TEST_F(IntermediateStructureTest, AnEditLeftAsShownKeepsTheStoredValue) {
  CStrucPPage2* page = Open([](LayrixDocData& d) {
    Research(d);
    d.AggTest = TestMethod::Modulus;
    d.bAggtest[1] = 1;
    // Has more digits than the edit shows. Storing the text again would turn 30.1234 into 30.12,
    // which is what this test guards against.
    d.AggTestValues[0][1] = 30.1234;  // ksi
  });
  ASSERT_NE(page, nullptr);
  UiDriver drive(*page);
  EXPECT_EQ(drive.Text(Ids::kAggregate1), "30.12");
  // Takes the focus and gives it up without typing, so the edit is checked on leaving with its
  // text just as the page wrote it.
  drive.Control(Ids::kAggregate1)->setFocus();
  UiDriver::Flush();
  drive.Leave(Ids::kAggregate1);
  UiDriver::Flush();
  EXPECT_DOUBLE_EQ(doc->AggTestValues[0][1], 30.1234);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(IntermediateStructureTest, ClearingTheBoxOfAMaterialOtherAsksForAMaterial) {
  CStrucPPage2* page = Open([](LayrixDocData& d) {
    Research(d);
    // 58 is the code of "Other", the same one that choosing it from the menu stores in a later
    // test.
    d.LayerMaterialCodes[1][LT::AggregateBase] = 58;
  });
  ASSERT_NE(page, nullptr);
  UiDriver drive(*page);
  ASSERT_TRUE(drive.Checked(Ids::kAggregateTest1)) << "Other needs its test values";
  // One click brings up two things, the message and then the material menu, so both answers must
  // be in place before it.
  recorder.Expect(kNoMaterialMessage);
  {
    platform::ScopedPopupChooser chooser([](QMenu&) { return 32790; });  // "Class 6"
    drive.Click(Ids::kAggregateTest1);
    UiDriver::Flush();
  }
  // Class 6 is a known class with code 1, so the layer no longer depends on its own test values
  // and the box may stay clear.
  EXPECT_EQ(doc->LayerMaterialCodes[1][LT::AggregateBase], 1);
  EXPECT_EQ(doc->bAggtest[1], 0);
  EXPECT_FALSE(drive.Checked(Ids::kAggregateTest1));
}

TEST_F(IntermediateStructureTest, SiltAndClayAreTypedAsAPair) {
  CStrucPPage2* page = Open([](LayrixDocData& d) {
    Research(d);
    d.bSoiltest[2] = 1;
    d.SoilTest = TestMethod::CbrOrSiltClay;
    d.LayerMaterialCodes[2][LT::EngineeredSoil] = 11;  // Clay
    // Both percentages of a layer share one number, so the silt and clay edits work on the same
    // stored cell.
    d.SoilTestValues[0][3][2] = PackTwoPercents(40, 30);
  });
  ASSERT_NE(page, nullptr);
  UiDriver drive(*page);
  ASSERT_TRUE(drive.Visible(Ids::kSilt2));
  EXPECT_FALSE(drive.Visible(Ids::kSoil2));
  drive.Enter(Ids::kSilt2, "70");
  UiDriver::Flush();
  // The pair fills the whole: 70 and 30 make 100. The value just typed stands and the other one
  // must fit beside it.
  EXPECT_EQ(drive.Text(Ids::kSilt2), "70");
  EXPECT_EQ(drive.Text(Ids::kClay2), "30") << "the clay gives way";
  Shot(*page, "intermediate-silt-clay");
  EXPECT_TRUE(doc->IsModified());
}

// The page's base and subbase menus offer "Other" in research mode only
// (the output panel never does).
TEST_F(IntermediateStructureTest, OtherIsOfferedInTheBaseAndSubbaseMenusInResearchModeOnly) {
  for (const fixture::MaterialMenuCase& c : fixture::kAggregateMenuCases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << (c.research ? " research" : " design"));
    CStrucPPage2* page = Open([&](LayrixDocData& d) {
      d.ResearchMode = c.research;
      fixture::AddSubbase(d);
    });
    ASSERT_NE(page, nullptr);
    fixture::OfferedMenu offered;
    {
      platform::ScopedPopupChooser chooser(fixture::NoteMenu(offered));
      ClickRow(page, Column::Aggregate, c.layer);
    }
    EXPECT_EQ(offered.title, c.menu);
    // "Other" is in the menu in both modes and only its state differs, so it is looked for among
    // the enabled items in research mode and among the greyed ones otherwise.
    const std::vector<int>& other = c.research ? offered.enabled : offered.greyed;
    EXPECT_TRUE(std::find(other.begin(), other.end(), kCmdOtherMaterial) != other.end());
  }
}

TEST_F(IntermediateStructureTest, MaterialOtherOnAnAggregateAsksForItsMohrCoulombProperties) {
  CStrucPPage2* page = Open(Research);
  ASSERT_NE(page, nullptr);
  recorder.Expect(kOtherNeedsMohrCoulombMessage);
  {
    // Lives only for this click, so the checks further down run without a prepared menu answer.
    platform::ScopedPopupChooser chooser([](QMenu&) { return kCmdOtherMaterial; });
    ClickRow(page, Column::Aggregate, 1);
  }
  EXPECT_EQ(doc->LayerMaterialCodes[1][LT::AggregateBase], 58);
  EXPECT_TRUE(doc->IsModified());

  // "Other" has no aggregate class whose properties could be calculated.
  recorder.Expect(kNoMaterialMessage);
  UiDriver(*page).Click(Ids::kCalculateModulus);
  UiDriver::Flush();

  // A click in a column the layer is not in does nothing.
  doc->SetModifiedFlag(false);
  // Row 1 is the base, whose cell is in the Aggregate column; its place in the Soil column belongs
  // to no layer.
  ClickRow(page, Column::Soil, 1);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(IntermediateStructureTest, CancellingTheFwdDataLeavesTheDefaultModuliAtTheIntermediateLevel) {
  CStrucPPage2* page = Open([](LayrixDocData& d) {
    // The material codes are kept by layer and by kind, so a new kind needs its own code as well:
    // the Class 5 code of this layer does not count for old HMA.
    d.nMat[1] = LT::OldHma;
    d.LayerMaterialCodes[1][LT::OldHma] = 28;
    // Overrides the level set by Open, so the 1 expected at the end must come from the page.
    d.StrucMode = 0;
  });
  ASSERT_NE(page, nullptr);
  UiDriver drive(*page);
  ASSERT_TRUE(drive.Visible(Ids::kFwdDeflections)) << "an overlay";
  EXPECT_EQ(drive.Text(Ids::kHmaColumn), "Old HMA Modulus");
  int ran = 0;
  {
    // The counter shows that the dialog did open. Without it, a click that did nothing would pass
    // most of the checks below.
    platform::ScopedModalHook hook([&](QDialog& d) {
      ++ran;
      EXPECT_NE(dynamic_cast<CFWDDataDialog*>(&d), nullptr);
      d.reject();
    });
    drive.Click(Ids::kFwdDeflections);
    UiDriver::Flush();
  }
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(doc->m_ModulusSource, 0) << "fewer than two tests";
  EXPECT_EQ(doc->StrucMode, 1);
  EXPECT_TRUE(drive.Checked(Ids::kDefaultValues));
}

TEST_F(IntermediateStructureTest, MohrCoulombOkWithoutAnEditKeepsThePairInBothUnitSystems) {
  for (const bool si : {false, true}) {
    SCOPED_TRACE(si);
    CStrucPPage2* page = Open([&](LayrixDocData& d) {
      Research(d);
      d.SIUnits = si;
      d.AggTest = TestMethod::Modulus;
      d.bAggtest[1] = 1;
      d.AggTestValues[0][1] = 30;  // ksi
    });
    ASSERT_NE(page, nullptr);
    // 30 ksi is 206.84 MPa, shown with four digits as 206.8.
    EXPECT_EQ(UiDriver(*page).Text(Ids::kAggregate1), si ? "206.8" : "30");
    if (si) Shot(*page, "intermediate-si");
    int ran = 0;
    {
      platform::ScopedModalHook hook([&](QDialog& d) {
        ++ran;
        auto& dialog = dynamic_cast<CMohrCoulombDialog&>(d);
        UiDriver drive(dialog);
        EXPECT_EQ(drive.Text(dlg::MohrCoulomb::kMaterial), "Material: Druvo Class 5");
        EXPECT_EQ(drive.Text(dlg::MohrCoulomb::kUnit), si ? "kPa" : "psi");
        // 7.77 psi is 53.572 kPa, shown as 53.57. Turned back, that text gives about 7.7697 psi,
        // so an OK that stored the shown text again could shift the pair.
        EXPECT_EQ(drive.Text(dlg::MohrCoulomb::kCohesionSummerFall), si ? "53.57" : "7.77");
        EXPECT_EQ(drive.Text(dlg::MohrCoulomb::kFrictionSummerFall), "38.5");
        Shot(dialog, si ? "mohr-coulomb-si" : "mohr-coulomb");
        drive.Click(cmd::kOk);
      });
      UiDriver(*page).Click(Ids::kMohrCoulomb);
      UiDriver::Flush();
    }
    EXPECT_EQ(ran, 1) << "one aggregate layer: no choice to make";
    // Compared exactly, since one unit in the last place is already another cohesion. Row 2 is
    // that of Class 5.
    EXPECT_EQ(doc->m_StrengthPairs[0][2][0], kPackedCohesion);
    EXPECT_EQ(doc->m_StrengthPairs[0][2][1], kPackedFriction);
    EXPECT_FALSE(doc->IsModified());
  }
}

TEST_F(IntermediateStructureTest, MohrCoulombHoldsTheSummerFallCohesionToItsLimitAndCancelKeepsThePair) {
  CStrucPPage2* page = Open(Research);
  ASSERT_NE(page, nullptr);
  using M = dlg::MohrCoulomb;
  // Cancel must come first. The second round expects the old 7.77 again, which also proves that
  // the first round stored nothing.
  for (const int button : {cmd::kCancel, cmd::kOk}) {
    SCOPED_TRACE(button);
    platform::ScopedModalHook hook([&](QDialog& d) {
      UiDriver drive(dynamic_cast<CMohrCoulombDialog&>(d));
      recorder.Expect("Value must be no greater than 30");
      // The two limits act differently: a cohesion above 30 is thrown away and the old value
      // returns, while a friction angle above 89.9 is replaced by 89.9.
      drive.Enter(M::kCohesionSummerFall, "31");
      EXPECT_EQ(drive.Text(M::kCohesionSummerFall), "7.77") << "the old value comes back";
      drive.Enter(M::kCohesionSummerFall, "5");
      recorder.Expect("Value must be no greater than 89.9");
      drive.Enter(M::kFrictionSpring, "95");
      EXPECT_EQ(drive.Text(M::kFrictionSpring), "89.9");
      if (button == cmd::kOk) drive.Click(button);
      else QTest::keyClick(&d, Qt::Key_Escape);
    });
    UiDriver(*page).Click(Ids::kMohrCoulomb);
    UiDriver::Flush();
  }
  // Spring 5 psi, Summer/Fall 5 psi; friction Spring 89.9, Summer/Fall 38.5.
  EXPECT_EQ(doc->m_StrengthPairs[0][2][0], 500500);
  // In tenths of a degree the angles are 899 and 385, so the pair is 899 * 1000 + 385. Only the
  // Spring half was edited; the Summer/Fall half must come through unchanged.
  EXPECT_EQ(doc->m_StrengthPairs[0][2][1], 899385);
  EXPECT_TRUE(doc->IsModified());
}

// Both friction edits stop at 89.9 degrees: above it the value becomes 89.9
// with the message, and what OK stores packs back to the angle shown.
TEST_F(IntermediateStructureTest, MohrCoulombFrictionAnglesStopAt89Point9) {
  CStrucPPage2* page = Open(Research);
  ASSERT_NE(page, nullptr);
  using M = dlg::MohrCoulomb;
  struct Case {
    const char* typed;
    const char* shown;
    double packed;  // the angle the pair keeps
    bool told;
  };
  // The limit fits the packing in tenths of a degree: 89.95 is 899.5 tenths and would round up to
  // 900, so it has to be cut before it is stored.
  const Case cases[] = {
      {"90", "89.9", 89.9, true},
      {"89.95", "89.9", 89.9, true},  // would pack to 90.0
      {"89.9", "89.9", 89.9, false},
      {"45", "45", 45, false},
  };
  // The page is opened once for all cases, so each one starts from the pair stored by the case
  // before. That is why only the angle just typed is compared.
  for (const bool summerFall : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(summerFall ? "Summer/Fall " : "Spring ") + c.typed);
      const int edit = summerFall ? M::kFrictionSummerFall : M::kFrictionSpring;
      if (c.told) recorder.Expect("Value must be no greater than 89.9");
      platform::ScopedModalHook hook([&](QDialog& d) {
        UiDriver drive(dynamic_cast<CMohrCoulombDialog&>(d));
        drive.Enter(edit, c.typed);
        EXPECT_EQ(drive.Text(edit), c.shown);
        drive.Click(cmd::kOk);
      });
      UiDriver(*page).Click(Ids::kMohrCoulomb);
      UiDriver::Flush();
      // Asked inside the loop, so that a message that failed to appear is reported under the case
      // it belongs to.
      EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
      double c1, c2, spring, fall;
      // With false as the last argument the function unpacks: the first four arguments receive the
      // values held in the two packed numbers.
      PackPairedValues(c1, c2, spring, fall, doc->m_StrengthPairs[0][2][0], doc->m_StrengthPairs[0][2][1], false);
      EXPECT_DOUBLE_EQ(summerFall ? fall : spring, c.packed);
    }
}

// With two aggregate layers "Mohr-Coulomb" asks which one, the first
// preselected so that OK takes it at once.
TEST_F(IntermediateStructureTest, SelectMaterialStartsOnTheFirstAggregateLayer) {
  CStrucPPage2* page = Open([](LayrixDocData& d) {
    Research(d);
    // HMALayers is the index of the last layer here: rows 0 to 3 are HMA, base, subbase and
    // engineered soil. The soil moves from row 2 to row 3 to make room for the subbase.
    d.HMALayers = 3;
    d.nMat[2] = LT::AggregateSubbase, d.nMat[3] = LT::EngineeredSoil;
    d.LayerMaterialCodes[2][LT::AggregateSubbase] = 0;  // Class 4
    d.LayerMaterialCodes[3][LT::EngineeredSoil] = 7;
    d.H[2] = 6;
  });
  ASSERT_NE(page, nullptr);
  std::vector<std::string> shown;
  // The hook is called for both dialogs in turn: the choice is accepted as it stands, then the
  // Mohr-Coulomb dialog it leads to is noted and cancelled.
  platform::ScopedModalHook hook([&](QDialog& d) {
    if (auto* choice = dynamic_cast<CSelectMaterialDialog*>(&d)) {
      UiDriver drive(*choice);
      EXPECT_TRUE(drive.Checked(dlg::SelectMaterial::kRow1));
      EXPECT_TRUE(drive.Enabled(cmd::kOk));
      shown.push_back(drive.Text(dlg::SelectMaterial::kMaterial2));
      drive.Click(cmd::kOk);
      return;
    }
    shown.push_back(UiDriver(dynamic_cast<CMohrCoulombDialog&>(d)).Text(dlg::MohrCoulomb::kMaterial));
    d.done(cmd::kCancel);
  });
  UiDriver(*page).Click(Ids::kMohrCoulomb);
  UiDriver::Flush();
  // The first text is the second row of the choice, the subbase. The second shows that OK without
  // a click took the first row, the base.
  EXPECT_EQ(shown, (std::vector<std::string>{"Druvo Class 4", "Material: Druvo Class 5"}));
}

// A Summer/Fall cohesion above 10 psi (25 psi) is kept whole beside the
// Spring one and shown again by the dialog.
TEST_F(IntermediateStructureTest, MohrCoulombKeepsASummerFallCohesionAboveTenPsi) {
  CStrucPPage2* page = Open(Research);
  ASSERT_NE(page, nullptr);
  using M = dlg::MohrCoulomb;
  std::string reopened;
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<CMohrCoulombDialog&>(d));
    // Read before the new value is typed and overwritten at each opening, so what remains is the
    // text of the second opening: the value stored by the first.
    reopened = drive.Text(M::kCohesionSummerFall);
    drive.Enter(M::kCohesionSummerFall, "25");
    drive.Click(cmd::kOk);
  });
  for (int open = 0; open < 2; ++open) {
    UiDriver(*page).Click(Ids::kMohrCoulomb);
    UiDriver::Flush();
  }
  EXPECT_EQ(reopened, "25");
  double spring, summerFall, f1, f2;
  // 25 psi is 2500 hundredths, one digit more than the 777 of the starting pair. The test
  // therefore reads the values back by unpacking and expects no particular packed number.
  PackPairedValues(spring, summerFall, f1, f2, doc->m_StrengthPairs[0][2][0], doc->m_StrengthPairs[0][2][1], false);
  EXPECT_EQ(spring, 5);
  EXPECT_EQ(summerFall, 25);
  EXPECT_EQ(f2, 38.5);
}

TEST_F(IntermediateStructureTest, MohrCoulombOkByEnterChecksTheValueTyped) {
  CStrucPPage2* page = Open(Research);
  ASSERT_NE(page, nullptr);
  using M = dlg::MohrCoulomb;
  int result = -1;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CMohrCoulombDialog&>(d);
    UiDriver drive(dialog);
    // Type, unlike Enter, leaves the focus in the edit, so the value has not been checked yet when
    // OK comes.
    drive.Type(M::kCohesionSummerFall, "31");
    recorder.Expect("Value must be no greater than 30");
    dialog.OnOK();  // as Enter does: the edit keeps the focus
    UiDriver::Flush();
    // Taken before Escape closes the dialog, because closing sets a result of its own.
    result = d.result();
    EXPECT_EQ(drive.Text(M::kCohesionSummerFall), "7.77");
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  UiDriver(*page).Click(Ids::kMohrCoulomb);
  UiDriver::Flush();
  EXPECT_NE(result, cmd::kOk) << "the refused value keeps the dialog open";
  EXPECT_EQ(doc->m_StrengthPairs[0][2][0], kPackedCohesion);
  EXPECT_FALSE(doc->IsModified());
}

// A mix in lifts gives the longest text an HMA row shows: it is drawn whole
// inside the row's cell and left of the row's arrow (9 pixels in from the
// cell's right edge). The text's pixels are those that change when it is
// taken away.
TEST_F(IntermediateStructureTest, AMixInLiftsShowsWholeInItsCellLeftOfTheArrow) {
  CStrucPPage2* page = Open([](LayrixDocData& d) {
    // nLifts counts the lifts beyond the first, so 1 stands for the two lifts named in the text.
    d.nLifts[0] = 1;
    d.m_LayerText2[0] = d.m_ExtraText4[0] = "PG58-34 - 2 Lifts";
  });
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->materialText[0], "PG58-34 - 2 Lifts");
  // No row counts as under the mouse, so a highlight cannot add to the difference between the two
  // pictures.
  page->hoverLayer = -1;
  const QImage with = page->grab().toImage();
  // Cleared in the page only, and the second picture follows at once: a refresh from the project
  // would bring the text back.
  page->materialText[0].clear();
  const QImage without = page->grab().toImage();
  const QRect cell = page->RowCell(Column::Hma, 0);
  const int arrowLeft = cell.x() + cell.width() - 9;
  QRect text;
  // Grows a rectangle around each pixel that differs, ending as the bounding box of the drawn
  // text. Picture pixels are compared with widget coordinates, which agree at a device pixel ratio
  // of 1.
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      if (with.pixel(x, y) != without.pixel(x, y)) text |= QRect(x, y, 1, 1);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(cell.contains(text)) << "text " << text.left() << ".." << text.right() << " in the cell "
                                   << cell.left() << ".." << cell.right();
  // right() is the last pixel inside the rectangle. For a cell at x = 100 and 200 wide the arrow
  // starts at 291, so the text may reach 290 at most.
  EXPECT_LT(text.right(), arrowLeft);
}

TEST_F(IntermediateStructureTest, TheMohrCoulombSchematicIsPaintedInItsFrame) {
  CMohrCoulombDialog dialog(doc, MohrDialogData{false, true, "Material: Druvo Class 5", "psi", kPackedCohesion,
                                                kPackedFriction, kPackedCohesion, kPackedFriction});
  // The dialog is shown without a modal loop, so its initialization is called by hand before it is
  // painted.
  dialog.OnInitDialog();
  dialog.show();
  UiDriver::Flush();
  const QImage image = dialog.Client()->grab().toImage();
  const QRect frame = dialog.DiagramRect();
  int red = 0, black = 0;
  // bottom() and right() of a QRect still lie inside it, hence <= in both loops.
  for (int y = frame.top(); y <= frame.bottom(); ++y)
    for (int x = frame.left(); x <= frame.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Adds 1 for an exact match only; pixels blended at the edge of a line are not counted. The
      // limits below are therefore lower bounds, not exact counts.
      red += c == QColor(255, 0, 0);
      black += c == QColor(0, 0, 0);
    }
  EXPECT_GT(red, 200) << "the critical circle";
  EXPECT_GT(black, 400) << "the circles, the envelope and the axes";
  dialog.EndDialog(cmd::kCancel);
}

}  // namespace

// "Calculate Modulus" opens the aggregate properties of the base, the only
// aggregate layer, at the Intermediate level; OK keeps what was entered.
// Whichever button closed the properties, the base's modulus iteration runs
// next (its options first), with no word of a calculation under construction.
TEST_F(IntermediateStructureTest, CalculateModulusEditsTheBasesPropertiesThenRunsItsIteration) {
  for (const int button : {cmd::kOk, cmd::kCancel}) {
    SCOPED_TRACE(button);
    CStrucPPage2* page = Open([](LayrixDocData& d) {
      Research(d);
      // Starts at the Advanced level, so the 1 checked at the end shows that the button itself
      // moved the project to the Intermediate level.
      d.StrucMode = 2;
    });
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    {
      platform::ScopedModalHook hook([&](QDialog& d) {
        shown.push_back(d.windowTitle().toStdString());
        if (auto* properties = dynamic_cast<CAggPropertiesDialog*>(&d)) {
          UiDriver drive(*properties);
          drive.Enter(dlg::AggProperties::kMoisture, "7.5");
          drive.Click(button);
          return;
        }
        d.reject();  // the iteration's options
      });
      UiDriver(*page).Click(Ids::kCalculateModulus);
      UiDriver::Flush();
    }
    // The titles are noted in the order of opening, so this also proves that the options follow
    // the properties after Cancel as well as after OK.
    EXPECT_EQ(shown, (std::vector<std::string>{"Layrix - Aggregate Properties", "Modulus Calculation Options"}));
    EXPECT_EQ(view->m_nAggModLayer, 1);
    EXPECT_FALSE(view->m_bRunAggModulus);
    EXPECT_EQ(doc->StrucMode, 1);
    // The size is tested first, so the element is not read when the array has not been filled.
    // Each class has 14 values: row 2 starts at 28, and the moisture is at 28 + 5 = 33.
    const bool stored = doc->AggSourceProperties().GetSize() == 14 * kAggregateRecordClasses &&
                        doc->AggSourceProperties()[14 * 2 + 5] == 7.5;  // Class 5: row 2
    EXPECT_EQ(stored, button == cmd::kOk);
  }
}
