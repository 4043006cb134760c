// The HMA mix properties dialog through its opener: what OK gives back to the
// project (and that Cancel gives nothing), the entries it refuses, the
// painted binder and gradation cells with their menus, the lift count, and
// the dialogs it opens. Driven as a user would, with the strict box recorder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <cmath>

#include "app/LayrixDoc.h"
#include "engine/DamageSetUp.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasTemperature.h"
#include "engine/OutputWork.h"
#include "output/OutputWorkCopy.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "support/Fakes.h"
#include "support/HmaFixtures.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"
#include "tools/ui/EquivThicknessDialog.h"
#include "tools/ui/HMAMixDialog.h"
#include "tools/ui/HMAModulusDialog.h"

namespace {

using Ids = dlg::HmaMix;

class HMAMixDialogTest : public StrictMessagesTest {
 protected:
  void SetUp() override {
    SetTwoLiftProject(doc);
    doc.BinderWarning = 0;
    doc.SetModifiedFlag(false);
  }

  // Runs the opener with `drive` acting on the HMA dialog and `nested` on any
  // dialog it opens.
  int Run(std::function<void(CHMAMixDialog&, UiDriver&)> drive,
          std::function<void(QDialog&)> nested = [](QDialog& d) { d.reject(); }) {
    int ran = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      if (auto* dialog = dynamic_cast<CHMAMixDialog*>(&d)) {
        ++ran;
        UiDriver driver(*dialog);
        drive(*dialog, driver);
      } else {
        nested(d);
      }
    });
    const int result = EditHMAMix(doc, 0);
    EXPECT_EQ(ran, 1);
    return result;
  }

  static void ClickAt(CHMAMixDialog& dialog, const QRect& cell) {
    QTest::mouseMove(dialog.Client(), cell.center());
    QTest::mouseClick(dialog.Client(), Qt::LeftButton, {}, cell.center());
    UiDriver::Flush();
  }

  CLayrixDoc doc;
};

TEST_F(HMAMixDialogTest, OkGivesTheLayerBackAndCancelLeavesTheProject) {
  for (const int button : {cmd::kCancel, cmd::kOk}) {
    SCOPED_TRACE(button == cmd::kOk ? "OK" : "Cancel");
    std::vector<std::string> menu;
    platform::ScopedPopupChooser chooser([&](QMenu& m) {
      for (QAction* a : m.actions()) menu.push_back(a->text().toStdString());
      return cmd::kBinderPg6434;
    });
    const int result = Run([&](CHMAMixDialog& dialog, UiDriver& drive) {
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Layrix - HMA Mix Properties");
      EXPECT_EQ(drive.Text(Ids::kLayerNumber), "1");
      EXPECT_TRUE(drive.Checked(Ids::kLifts2));
      EXPECT_EQ(drive.Text(Ids::kThickness1), "2");
      EXPECT_EQ(drive.Text(Ids::kThickness2), "3");
      EXPECT_EQ(drive.Text(Ids::kSpeed), "60");
      EXPECT_EQ(drive.Text(Ids::kSpeedLabel), "Expected traffic speed (mph)");
      EXPECT_EQ(drive.Text(Ids::kThicknessHeading), "Thickness\n(in.)");
      EXPECT_FALSE(drive.Visible(Ids::kThickness3));
      EXPECT_TRUE(drive.Visible(Ids::kEquivThickness));
      EXPECT_FALSE(drive.Visible(Ids::kContent1)) << "Standard Mode starts with the details hidden";
      drive.Enter(Ids::kSpeed, "45");
      ClickAt(dialog, dialog.BinderCell(1));
      EXPECT_EQ(dialog.m_Layer.lifts[1].gradeText, "PG64-34");
      if (button == cmd::kOk) drive.Click(cmd::kOk);
      else QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(result, button);
    ASSERT_EQ(menu.size(), 13u);
    EXPECT_EQ(menu[0], "A - PG 52 - 34");
    EXPECT_EQ(menu[12], "User Defined");
    const bool ok = button == cmd::kOk;
    EXPECT_EQ(doc.IsModified(), ok);
    EXPECT_EQ(doc.mph, ok ? 45 : 60);
    EXPECT_EQ(doc.m_BinderGrade[1], ok ? 35 : 27);
    EXPECT_EQ(doc.LayerMaterialCodes[0][0], ok ? 28 : 59);
    EXPECT_EQ(doc.m_MixRecord[1][kMixFreq], ok ? 14.1 : 18.75);
    EXPECT_EQ(doc.m_MixRecord[1][kMixA], ok ? 9.0208 : 10.61);
    EXPECT_EQ(doc.m_LayerText2[0], ok ? "PG58-34 - 2 Lifts" : "");
    // The layer's binder volume at its bottom air voids (8 %), with the
    // bottom lift's mix (Pb 5): 11.33, as the fatigue calibration pairs them.
    EXPECT_EQ(doc.m_MaterialValue10[0], ok ? 11.33 : 0);
  }
  // Once given back, opening and confirming without an edit changes nothing.
  doc.SetModifiedFlag(false);
  EXPECT_EQ(Run([](CHMAMixDialog&, UiDriver& drive) { drive.Click(cmd::kOk); }), cmd::kOk);
  EXPECT_FALSE(doc.IsModified());
}

// A structure change made in the dialog is what the output view's weekly
// asphalt moduli are computed from.
TEST_F(HMAMixDialogTest, TheChangedBinderReachesTheOutputViewsModuli) {
  doc.nLifts[0] = 0;
  doc.H[0] = doc.HMALifts[0] = 4.0;
  doc.m_WeeklyHMA = 1;
  doc.zT[0] = 2.0;
  platform::ScopedPopupChooser chooser([](QMenu&) { return cmd::kBinderPg6428; });
  Run([&](CHMAMixDialog& dialog, UiDriver& drive) {
    ClickAt(dialog, dialog.BinderCell(0));
    drive.Click(cmd::kOk);
  });
  OutputWork after;
  CopyDocumentToOutputWork(doc, after);
  ComputeWeeklyModuli(after);
  // Week 13 from the annual sine at the lift's depth, with PG64-28's A and VTS.
  const double air = doc.m_SetupValue1 + doc.m_AirTempAmplitude * std::sin(2 * M_PI * 13 / 52.0);
  double mix[13], e = 0, nu = 0;
  std::copy(doc.m_MixRecord[0], doc.m_MixRecord[0] + 13, mix);
  EXPECT_EQ(mix[kMixA], 11.725);
  EXPECT_EQ(mix[kMixVTS], -3.9763);
  MixModulusAndPoisson(PavementTempAtDepth(air, 2.0), mix, &doc.m_WitczakCoef[0], e, nu);
  EXPECT_NEAR(after.m_dStepHmaE[13][0], e, 1e-9 * e);
  mix[kMixA] = 10.61;  // the same mix with PG58-34, as before
  mix[kMixVTS] = -3.5888;
  double e58 = 0;
  MixModulusAndPoisson(PavementTempAtDepth(air, 2.0), mix, &doc.m_WitczakCoef[0], e58, nu);
  EXPECT_GT(after.m_dStepHmaE[13][0], e58 * 1.05) << "the stiffer binder at a summer week";
}

TEST_F(HMAMixDialogTest, OutOfRangeEntriesAreClampedWithTheirMessage) {
  doc.ResearchMode = 1;  // details shown
  boxes.Expect("Layer Thickness must be no greater than 24 in.");
  boxes.Expect("Value must be no greater than 95");
  boxes.Expect("Traffic Speed must be at least 1 mph");
  Run([&](CHMAMixDialog& dialog, UiDriver& drive) {
    drive.Enter(Ids::kThickness1, "30");
    EXPECT_EQ(drive.Text(Ids::kThickness1), "24");
    EXPECT_EQ(QApplication::focusWidget(), drive.Control(Ids::kThickness1)) << "the focus goes back";
    EXPECT_EQ(dialog.m_Layer.totalThickness, 27);
    drive.Enter(Ids::kPassing22, "98");  // 3/8 in. above the lift's 95 on the 3/4 in.
    EXPECT_EQ(drive.Text(Ids::kPassing22), "95");
    EXPECT_EQ(dialog.m_Layer.lifts[1].nomMaxSize, kOwnGradationSize);
    EXPECT_TRUE(drive.Visible(Ids::kMixName2)) << "the lift's own gradation takes its own name";
    drive.Enter(Ids::kSpeed, "0");
    EXPECT_EQ(drive.Text(Ids::kSpeed), "1");
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(doc.HMALifts[0], 2.0);
  EXPECT_FALSE(doc.IsModified());
}

// A grade whose tables hold no viscosity (PG46-34, code 14, from stored data)
// gives no modulus: OK says so and stays open. A binder the user keeps
// against the warning keeps the dialog open too.
TEST_F(HMAMixDialogTest, OkIsRefusedWithoutAModulusOrAgainstTheBinderCheck) {
  doc.m_BinderGrade[1] = 14;
  boxes.Expect("Lift 2: The binder PG46-34 has no viscosity-temperature parameters");
  Run([&](CHMAMixDialog& dialog, UiDriver& drive) {
    drive.Click(cmd::kOk);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(doc.m_BinderGrade[1], 14);
  EXPECT_FALSE(doc.IsModified());

  doc.m_BinderGrade[1] = 27;
  doc.BinderWarning = 1;
  boxes.Expect("with a low\ntemperature of -34", platform::MbAnswer::No);  // opening
  boxes.Expect("with a low\ntemperature of -34", platform::MbAnswer::No);  // OK
  boxes.Expect("with a low\ntemperature of -34", platform::MbAnswer::Yes);  // OK again
  const int result = Run([&](CHMAMixDialog& dialog, UiDriver& drive) {
    drive.Click(cmd::kOk);
    EXPECT_TRUE(dialog.isVisible());
    drive.Click(cmd::kOk);
  });
  EXPECT_EQ(result, cmd::kOk);
  EXPECT_EQ(doc.BinderWarning, 0) << "Yes switched the warnings off";
}

TEST_F(HMAMixDialogTest, LiftCountSpinRoundAndTheEquivalentThickness) {
  doc.nLifts[0] = 0;
  doc.H[0] = 5.0;
  for (double& fraction : doc.m_TempDepthFraction) fraction = 0.5;  // depths derived, none typed
  std::vector<std::string> rows;
  std::string caption;
  Run(
      [&](CHMAMixDialog& dialog, UiDriver& drive) {
        EXPECT_FALSE(drive.Visible(Ids::kEquivThickness));
        drive.Click(Ids::kLifts3);
        EXPECT_EQ(drive.Text(Ids::kThickness1), "1.5");
        EXPECT_EQ(drive.Text(Ids::kThickness2), "1.5");
        EXPECT_EQ(drive.Text(Ids::kThickness3), "2");
        EXPECT_TRUE(drive.Visible(Ids::kThickness3));
        EXPECT_FALSE(drive.Visible(Ids::kRound));
        drive.Enter(Ids::kThickness1, "1.3");
        EXPECT_TRUE(drive.Visible(Ids::kRound)) << "off the half-inch grid";
        drive.Click(Ids::kRound);
        EXPECT_EQ(drive.Text(Ids::kThickness1), "1.5");
        drive.Spin(Ids::kSpin2, +1);
        EXPECT_EQ(drive.Text(Ids::kThickness2), "2");
        drive.Click(Ids::kEquivThickness);
        EXPECT_EQ(dialog.m_Layer.lifts[1].tempDepth, 2.17);  // 1.5 + 2.0 / 3
        QTest::keyClick(&dialog, Qt::Key_Escape);
      },
      [&](QDialog& d) {
        auto* list = dynamic_cast<CEquivThicknessDialog*>(&d);
        ASSERT_NE(list, nullptr);
        caption = d.windowTitle().toStdString();
        for (double h : list->m_Thickness) rows.push_back(std::to_string(h));
        d.reject();
      });
  EXPECT_EQ(caption, "Layrix - Equivalent Thickness (HMA)");
  EXPECT_EQ(rows.size(), 5u) << "by season";
}

TEST_F(HMAMixDialogTest, GradationCellsAndTheDynamicModulusOfALift) {
  doc.ResearchMode = 1;
  int menuItems = 0;
  platform::ScopedPopupChooser chooser([&](QMenu& m) {
    menuItems = static_cast<int>(m.actions().size());
    return cmd::kGradationUserDefined;
  });
  Run(
      [&](CHMAMixDialog& dialog, UiDriver& drive) {
        ClickAt(dialog, dialog.SizeCell(0));  // 12.5 mm -> 19.0 mm
        EXPECT_EQ(dialog.m_Layer.lifts[0].nomMaxSize, 2);
        EXPECT_EQ(drive.Text(Ids::kPassing11), "95");
        ClickAt(dialog, dialog.MixNameCell(1));
        EXPECT_EQ(menuItems, 4);
        EXPECT_EQ(dialog.m_Layer.lifts[1].binderSpec, 5);
        EXPECT_TRUE(drive.Visible(Ids::kMixName2));
        // A name is kept as typed: the keypad's decimal key types the layout's comma.
        drive.Type(Ids::kMixName2, "Base");
        UiDriver::TypeOnKeypad(",");
        UiDriver::TypeOn(" course");
        drive.Leave(Ids::kMixName2);
        drive.Click(Ids::kAdvanced1);
        EXPECT_EQ(drive.Text(Ids::kContent1), "5.5");
        drive.Click(cmd::kOk);
      },
      [&](QDialog& d) {
        auto* modulus = dynamic_cast<CHMAModulusDialog*>(&d);
        ASSERT_NE(modulus, nullptr);
        UiDriver drive(*modulus);
        EXPECT_EQ(drive.Text(dlg::HmaModulus::kR34), "5") << "100 - 95 passing";
        drive.Enter(dlg::HmaModulus::kPb, "5.5");
        drive.Click(cmd::kOk);
      });
  EXPECT_EQ(doc.m_MixRecord[0][kMixPb], 5.5);
  EXPECT_EQ(doc.NomMaxSize[0], 2);
  EXPECT_EQ(doc.BinderSpec[1], 5);
  EXPECT_EQ(doc.tSpec[1], "Base, course");
  // The lift's own gradation starts from the one it had.
  EXPECT_EQ((std::vector<double>(doc.m_MixGradation[0][5][kOwnGradationSize], doc.m_MixGradation[0][5][kOwnGradationSize] + 4)),
            (std::vector<double>{95, 72, 47, 5}));
}

}  // namespace
