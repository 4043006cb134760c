// The Basic structure page in its view: default structures, the subtype
// clicks with their menus and refusals, the dialogs the page opens (each
// writes the project after OK only) and "Finished Structure".
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/LayrixDoc.h"
#include "support/ProjectFixture.h"
#include "app/ui/WelcomeView.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Dialog.h"
#include "structure/MaterialCommands.h"
#include "structure/RValueDesignExchange.h"
#include "structure/SubLayers.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "structure/ui/OverburdenDialog.h"
#include "structure/ui/PavementTempDialog.h"
#include "structure/ui/StrucPPage1.h"
#include "structure/ui/StrucView.h"
#include "structure/AggregateLayerChoice.h"
#include "tools/AggregateProperties.h"
#include "tools/ui/AggModulusEquationDialog.h"
#include "tools/ui/HMAMixDialog.h"
#include "tools/ui/RValueDesignDialog.h"

namespace {

using Ids = dlg::BasicStructure;

class BasicStructureTest : public ProjectAppTest {
 protected:
  // Climate and traffic are complete; the control panel opens the structure.
  CStrucPPage1* Open() {
    view = OpenModule<CStrucView>(dlg::ControlPanel::kStructureButton, true, true);
    return view ? view->BasicPage() : nullptr;
  }
  // A left click in the middle of a cell of the layer list.
  void ClickCell(CStrucPPage1* page, int column, int row) {
    QTest::mouseClick(page, Qt::LeftButton, {}, page->ListCell(column, row).center());
    UiDriver::Flush();
  }
  CStrucView* view = nullptr;
};

// Picks `command` from the next popup menu (0: closes it), after checking
// that the menu offers it.
platform::PopupChooser Choose(int command, std::vector<int>* offered = nullptr) {
  return [command, offered](QMenu& menu) {
    for (QAction* action : platform::CommandActionsOf(&menu))
      if (offered && action->isEnabled()) offered->push_back(platform::CommandId(action));
    return command;
  };
}

TEST_F(BasicStructureTest, ADefaultStructureBuildsTheLayersAndItsListShowsThem) {
  CStrucPPage1* page = Open();
  ASSERT_NE(page, nullptr);
  UiDriver drive(*page);
  EXPECT_FALSE(drive.Visible(Ids::kRValueDesign)) << "research mode only";
  EXPECT_FALSE(drive.Visible(Ids::kTestMrModel));
  EXPECT_FALSE(drive.Visible(Ids::kTemperatureEquation));

  // Structure 1: HMA, base, subbase, engineered soil over undisturbed soil.
  drive.Click(Ids::kStructure1);
  UiDriver::Flush();
  EXPECT_EQ(doc->HMALayers, 4);
  EXPECT_EQ(doc->nMat[2], 3);
  EXPECT_EQ(doc->UserStruc(), 1);
  EXPECT_EQ(doc->m_StructureTemplate, 1);
  EXPECT_EQ(view->m_nPrevLastLayer, 3) << "the view learns the layer count before";
  EXPECT_FALSE(page->m_bTemplateApplied) << "the view consumed it";
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(page->m_nLayers, 4);
  EXPECT_EQ(page->m_strSubtype[0], "PG58-34") << "the binder of the lifts";
  EXPECT_EQ(page->m_strSubtype[2], "Druvo Select Granular");

  // Its picture applies structure 4 (full-depth asphalt) as well.
  doc->SetModifiedFlag(false);
  QTest::mouseClick(page, Qt::LeftButton, {}, page->PictureRect(4).center());
  UiDriver::Flush();
  EXPECT_EQ(doc->HMALayers, 2);
  EXPECT_EQ(doc->nMat[1], 4);
  EXPECT_TRUE(drive.Checked(Ids::kStructure4));
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(BasicStructureTest, ASubtypeComesFromTheMenuOfTheLayersKind) {
  CStrucPPage1* page = Open();
  ASSERT_NE(page, nullptr);
  // The new project: HMA, aggregate base, engineered soil, undisturbed soil.
  std::vector<int> offered;
  {
    platform::ScopedPopupChooser chooser(Choose(32824, &offered));  // "Clay"
    ClickCell(page, 1, 3);  // the undisturbed soil edits the engineered soil above
  }
  EXPECT_EQ(doc->LayerMaterialCodes[2][4], 11);
  EXPECT_EQ(page->m_strSubtype[2], "Clay");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(std::count(offered.begin(), offered.end(), kCmdOtherMaterial), 0) << "Other is greyed";

  // "Other" at the Basic level is refused and writes nothing.
  doc->SetModifiedFlag(false);
  {
    platform::ScopedPopupChooser chooser(Choose(kCmdOtherMaterial));
    recorder.Expect(kOtherAtBasicMessage);
    ClickCell(page, 1, 1);
  }
  EXPECT_EQ(doc->LayerMaterialCodes[1][2], 2);
  EXPECT_FALSE(doc->IsModified());

  // Closing the menu changes nothing.
  {
    platform::ScopedPopupChooser chooser(Choose(0));
    ClickCell(page, 1, 1);
  }
  EXPECT_FALSE(doc->IsModified());

  // The kind is chosen in the view: a click on it says so.
  recorder.Expect("Select material type at left under \"Edit Structure\".");
  ClickCell(page, 0, 1);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(BasicStructureTest, TheHmaMixOfALayerIsTakenBackAfterOkOnly) {
  CStrucPPage1* page = Open();
  ASSERT_NE(page, nullptr);
  platform::ScopedPopupChooser binder(Choose(cmd::kBinderPg6434));
  for (const int button : {cmd::kCancel, cmd::kOk}) {
    SCOPED_TRACE(button);
    doc->SetModifiedFlag(false);
    int ran = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      ++ran;
      auto& dialog = dynamic_cast<CHMAMixDialog&>(d);
      UiDriver drive(dialog);
      EXPECT_EQ(drive.Text(dlg::HmaMix::kLayerNumber), "1");
      drive.Enter(dlg::HmaMix::kThickness1, "5.5");
      QTest::mouseClick(dialog.Client(), Qt::LeftButton, {}, dialog.BinderCell(0).center());
      if (button == cmd::kOk) drive.Click(button);
      else QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ClickCell(page, 1, 0);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(doc->IsModified(), button == cmd::kOk);
  }
  EXPECT_EQ(doc->H[0], 5.5);
  EXPECT_EQ(doc->HMALifts[0], 5.5) << "the single lift is the layer";
  EXPECT_EQ(doc->LayerMaterialCodes[0][0], 35);
  EXPECT_EQ(page->m_strSubtype[0], "PG64-34");
}

TEST_F(BasicStructureTest, SubLayersAreRefusedWithoutAClassAndTakenBackOnOk) {
  CStrucPPage1* page = Open();
  ASSERT_NE(page, nullptr);
  using M = dlg::MultiAggLayers;
  const double before = doc->H[1];
  // A second sub-layer class the program does not know (from a file): none.
  doc->m_SubLayerClass(1, 1) = 59;
  int ran = 0;
  const auto split = [&](int button) {
    return [this, &ran, button](QDialog& d) {
      ++ran;
      auto& dialog = dynamic_cast<CMultiAggLayersDialog&>(d);
      UiDriver drive(dialog);
      EXPECT_EQ(drive.Text(M::kLayerNumber), "2");
      drive.Click(M::kCount2);
      EXPECT_TRUE(drive.Visible(M::kThickness2));
      // The second sub-layer has no class: OK is refused.
      recorder.Expect(kSubLayerClassMissingMessage);
      drive.Click(cmd::kOk);
      EXPECT_TRUE(dialog.isVisible());
      platform::ScopedPopupChooser chooser(Choose(32787));  // Class 3
      QTest::mouseClick(dialog.Client(), Qt::LeftButton, {}, dialog.RowRect(1).center());
      EXPECT_EQ(dialog.Stack().classes[1], 4);
      recorder.Expect("Layer Thickness must be at least 1 in.");
      drive.Enter(M::kThickness2, "0.5");
      EXPECT_EQ(drive.Text(M::kThickness2), "1");
      EXPECT_EQ(QApplication::focusWidget(), drive.Control(M::kThickness2));
      drive.Click(button);
    };
  };
  for (const int button : {cmd::kCancel, cmd::kOk}) {
    SCOPED_TRACE(button);
    doc->SetModifiedFlag(false);
    platform::ScopedModalHook hook(split(button));
    platform::ScopedPopupChooser chooser(Choose(kCmdMultiLayer));
    ClickCell(page, 1, 1);
    EXPECT_EQ(doc->IsModified(), button == cmd::kOk);
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
  }
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(doc->nLifts[1], 1);
  EXPECT_EQ(doc->m_SubLayerClass(1, 1), 4);
  EXPECT_EQ(doc->H[1], before + 1) << "the first sub-layer keeps the layer, the second adds 1 in.";
  EXPECT_EQ(doc->m_ModelValueList7.GetSize(), 5) << "the seasonal equivalent thicknesses";

  // With sub-layers the click opens them at once.
  platform::ScopedModalHook hook([&](QDialog& d) {
    ++ran;
    dynamic_cast<CMultiAggLayersDialog&>(d).done(cmd::kCancel);
  });
  ClickCell(page, 1, 1);
  EXPECT_EQ(ran, 3);
}

TEST_F(BasicStructureTest, RValueDesignAsksBeforeItSetsTheSubgradeModulus) {
  doc->ResearchMode = 1;
  CStrucPPage1* page = Open();
  ASSERT_NE(page, nullptr);
  UiDriver page_(*page);
  ASSERT_TRUE(page_.Visible(Ids::kRValueDesign));
  const int subgrade = doc->m_EvalLayer;
  ASSERT_EQ(doc->nMat[subgrade], 4);
  platform::ScopedModalHook hook([](QDialog& d) {
    UiDriver drive(dynamic_cast<CRValueDesignDialog&>(d));
    drive.Enter(dlg::RValueDesign::kRValue, "75");
    drive.Click(cmd::kOk);
  });
  recorder.Expect(kUseRValueQuestion, platform::MbAnswer::Yes);
  page_.Click(Ids::kRValueDesign);
  EXPECT_EQ(recorder.Log().back().caption, kUseRValueCaption);
  EXPECT_EQ(recorder.Log().back().defaultButton, 1) << "No is the default";
  // R = 75 counts as 60: (0.0018 R^3 - 0.19 R^2 + 7.02 R - 20) MPa + 4061 psi.
  EXPECT_NEAR(doc->m_LayerValue4[subgrade], 106 * 145.03774389728312 + 4061.0568291239274, 1e-9);
  EXPECT_EQ(doc->SoilTestValues[0][1][subgrade], 75);
  EXPECT_EQ(doc->StrucMode, 1);
  EXPECT_TRUE(doc->IsModified());

  doc->nMat[1] = 1;  // old HMA under the asphalt: an overlay
  doc->UpdateAllViews(nullptr);
  recorder.Expect(kRValueOverlayMessage);
  page_.Click(Ids::kRValueDesign);
}

// "View Pavement Temperature Equation" (research mode): the project takes
// the dialog's choices back also after Cancel, which keeps a box chosen
// (the half depth) but not a depth typed; Cancel without a change changes
// nothing.
TEST_F(BasicStructureTest, ThePavementTemperatureChoicesComeBackAfterEitherButton) {
  using T = dlg::PavementTemp;
  CStrucPPage1* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(UiDriver(*page).Visible(Ids::kTemperatureEquation)) << "research mode only";

  doc->ResearchMode = 1;
  doc->m_TempDepthFraction[0] = 1.0 / 3;
  doc->UpdateAllViews(nullptr);
  doc->SetModifiedFlag(false);
  UiDriver drive(*page);
  ASSERT_TRUE(drive.Visible(Ids::kTemperatureEquation));
  const double t = TempDepthThickness(*doc, 0);  // the top lift's
  const double third = doc->zT[0];
  ASSERT_NEAR(third, t / 3, 1e-9);
  std::function<void(UiDriver&)> answer = [](UiDriver& dialog) { dialog.Click(cmd::kCancel); };
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver dialog(dynamic_cast<CPavementTempDialog&>(d));
    answer(dialog);
  });
  drive.Click(Ids::kTemperatureEquation);
  EXPECT_FALSE(doc->IsModified());

  answer = [](UiDriver& dialog) {
    dialog.Click(T::kHalf1);
    dialog.Click(cmd::kCancel);
  };
  drive.Click(Ids::kTemperatureEquation);
  EXPECT_EQ(doc->m_TempDepthFraction[0], 0.5);
  EXPECT_NEAR(doc->zT[0], t / 2, 1e-9) << "the depth follows the half";
  EXPECT_TRUE(doc->IsModified());

  answer = [](UiDriver& dialog) {
    dialog.Enter(T::kDepth1, "1");
    dialog.Click(cmd::kCancel);
  };
  drive.Click(Ids::kTemperatureEquation);
  EXPECT_EQ(doc->m_TempDepthFraction[0], 0) << "the depth became a constant";
  EXPECT_EQ(doc->m_UserTempDepth[0], 1) << "the depth became a constant";
  EXPECT_NEAR(doc->zT[0], t / 2, 1e-9) << "the depth typed goes with Cancel";

  answer = [](UiDriver& dialog) {
    dialog.Click(T::kThird1);
    dialog.Click(cmd::kOk);
  };
  drive.Click(Ids::kTemperatureEquation);
  EXPECT_EQ(doc->m_UserTempDepth[0], 0) << "the depth follows its third again";
  EXPECT_NEAR(doc->zT[0], third, 1e-9);
}

// "Test Mr Model" opens the aggregate modulus equation of the base's class;
// OK stores the properties of that class, Cancel nothing.
TEST_F(BasicStructureTest, TestMrModelEditsTheBaseClasssEquation) {
  doc->ResearchMode = 1;
  CStrucPPage1* page = Open();
  ASSERT_NE(page, nullptr);
  UiDriver page_(*page);
  ASSERT_TRUE(page_.Visible(Ids::kTestMrModel));
  const int row = AggregateClassIndex(*doc, 1);
  ASSERT_GE(row, 0);
  for (const int button : {cmd::kCancel, cmd::kOk}) {
    SCOPED_TRACE(button);
    doc->SetModifiedFlag(false);
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<CAggModulusEquationDialog&>(d);
      ++opened;
      EXPECT_EQ(dialog.m_Edit.materialClass, row);
      UiDriver drive(dialog);
      drive.Enter(dlg::AggModulusEquation::kFE, "3.5");
      drive.Click(button);
    });
    page_.Click(Ids::kTestMrModel);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(doc->IsModified(), button == cmd::kOk);
  }
  ASSERT_EQ(doc->AggSourceProperties().GetSize(), 14 * kAggregateRecordClasses);
  EXPECT_EQ(doc->AggSourceProperties()[14 * row], 3.5);
  EXPECT_EQ(doc->AggModCoefficients().GetSize(), 21);
}

TEST_F(BasicStructureTest, OverburdenDefaultsComeBackAndOkStoresThem) {
  doc->ResearchMode = 1;
  ASSERT_NE(Open(), nullptr);
  using O = dlg::Overburden;
  doc->Gamma[1] = 130;
  doc->Ko[0] = 0.3;  // the top layer's Ko, never shown
  for (const int button : {cmd::kCancel, cmd::kOk}) {
    SCOPED_TRACE(button);
    doc->SetModifiedFlag(false);
    platform::ScopedModalHook hook([button](QDialog& d) {
      auto& dialog = dynamic_cast<COverburdenDialog&>(d);
      UiDriver drive(dialog);
      EXPECT_FALSE(drive.Visible(O::kKo1));
      EXPECT_EQ(drive.Text(O::kUnitWeight2), "130");
      drive.Enter(O::kKo3, "-0.2");  // any number is taken
      EXPECT_EQ(dialog.m_Inputs.ko[2], -0.2);
      drive.Click(O::kRestoreDefaults);
      EXPECT_EQ(drive.Text(O::kUnitWeight2), "145");
      EXPECT_EQ(drive.Text(O::kKo3), "0.5");
      drive.Click(button);
    });
    UiDriver(*view).Click(dlg::StrucView::kOverburden);
    EXPECT_EQ(doc->IsModified(), button == cmd::kOk);
  }
  EXPECT_EQ(doc->Gamma[1], 145);
  EXPECT_EQ(doc->Ko[0], 0) << "Restore Defaults brings back all eight, the hidden one too";
}

TEST_F(BasicStructureTest, FinishedStructureWantsEverySubtype) {
  CStrucPPage1* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->m_strSubtype[0], "Click Here");
  recorder.Expect(kSubtypesMissingMessage);
  UiDriver(*view).Click(dlg::StrucView::kFinished);
  UiDriver::Flush();
  EXPECT_EQ(Active(), view) << "the structure stays";
  EXPECT_EQ(doc->m_StructureDone, 0);

  UiDriver(*page).Click(Ids::kStructure0);
  UiDriver(*view).Click(dlg::StrucView::kFinished);
  UiDriver::Flush();
  auto* panel = dynamic_cast<CWelcomeView*>(Active());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ShowsCompleted(dlg::ControlPanel::kStructureButton));
}

}  // namespace
