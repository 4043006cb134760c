// The dialogs the HMA mix dialog opens, each on its own: the dynamic modulus
// equation (coefficient sets, volumetrics, the refused OK, the viscosity and
// cracked-asphalt dialogs it opens), the viscosity-temperature relationship,
// the equivalent thickness list and the cracked HMA information.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "platform/DialogTemplate.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "support/Fakes.h"
#include "support/UiDriver.h"
#include "tools/HmaMixProject.h"
#include "tools/MixModulusEdit.h"
#include "tools/ui/CrackedHMAFactorDialog.h"
#include "tools/ui/EquivThicknessDialog.h"
#include "tools/ui/HMAModulusDialog.h"
#include "tools/ui/ViscosityDialog.h"

namespace {

using Modulus = dlg::HmaModulus;
using Visc = dlg::Viscosity;

// The literal is broken after each degree sign because a hex escape takes in all the hex digits
// that follow it: written in one piece, "\xB0F" would be read as a single escape. The two bytes C2
// B0 are the degree sign in UTF-8. Tabs and double spaces count too, since the text is compared
// whole.
constexpr const char* kCrackedText =
    "Cracked HMA Modulus Reduction Factor for locations less than 5 ft. from a crack.\n\n\t-0.8\t\t\tT <=  20 "
    "\xC2\xB0"
    "F\n\nMRF =\t0.0057T - 0.914\t\t20 < T < 120 \xC2\xB0"
    "F\n\n\t-0.23\t\t\tT >= 120 \xC2\xB0"
    "F\n\nlog(Ecrack) = log(E) + MRF\t(E = HMA modulus, ksi)";

// Each test hands an edit structure to the function that runs the dialog and looks at the
// structure once that call returns. The call is modal, so the checks on the open dialog sit in a
// ScopedModalHook callback set up beforehand, and the callback has to close the dialog for the
// test to go on.
class MixToolDialogs : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the recorder is still the installed message box
  // service while the flush takes place, and the check covers what the flush brings up.
  void TearDown() override {
    UiDriver::Flush();
    EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures())
                                   << " pending: " << ::testing::PrintToString(boxes.Pending());
  }
  // The edit of the first lift of a new project's layer.
  static MixModulusEdit FirstLift(bool research) {
    // The mode is set before RecomputeLifts, so that the lift handed to the dialog has been worked
    // out for the mode under test.
    HmaLayer h = HmaLayerFromProject(LayrixDocData{}, 0, "Road");
    h.research = research;
    RecomputeLifts(h);
    return MixModulusEditOfLift(h, 0);
  }

  // Declared before the service that refers to it: members are destroyed in reverse order, so the
  // recorder outlives its installation. Swapped, the service would be given a member not yet
  // constructed.
  MessageRecorder boxes;
  platform::ScopedService<platform::IMessageBox> installed{boxes};
};

TEST_F(MixToolDialogs, ModulusUserSetStartsFromThePreviousVersion) {
  MixModulusEdit edit = FirstLift(true);
  // The lambda keeps the hook's lifetime to this one dialog; the checks on the edit below run with
  // the hook gone.
  const int result = [&] {
    platform::ScopedModalHook hook([&](QDialog& d) {
      UiDriver drive(dynamic_cast<CHMAModulusDialog&>(d));
      EXPECT_EQ(d.windowTitle().toStdString(), "Layrix - HMA Dynamic Modulus Equation");
      EXPECT_EQ(drive.Text(Modulus::kLayerLabel), "Layer 1");
      EXPECT_FALSE(drive.Visible(Modulus::kLiftLabel)) << "one lift";
      EXPECT_EQ(drive.Text(Modulus::kRetainedLabel34), "Cumulative percent retained on the 3/4\" sieve");
      EXPECT_EQ(drive.Text(Modulus::kPassingLabel200), "Percent passing the #200 sieve");
      EXPECT_TRUE(drive.Checked(Modulus::kV2004));
      EXPECT_FALSE(drive.Enabled(Modulus::kA0));
      EXPECT_EQ(drive.Text(Modulus::kVbeff), "9.37");
      // Choosing 1995 first makes the next click telling: its A0 is 4.739 where the 2004 set has
      // 3.750063, so the number shown in the user set tells which version it was copied from.
      drive.Click(Modulus::kV1995);
      EXPECT_EQ(drive.Text(Modulus::kA0), "4.739");
      drive.Click(Modulus::kVUser);  // an empty user set: the 1995 set and pair
      EXPECT_TRUE(drive.Enabled(Modulus::kA0));
      EXPECT_EQ(drive.Text(Modulus::kA0), "4.739");
      EXPECT_EQ(drive.Text(Modulus::kB0), "-1.63");
      drive.Enter(Modulus::kA5, "-0.41234567");
      EXPECT_EQ(drive.Text(Modulus::kA5), "-0.412346") << "shown to 6 decimals";
      // The rounding here goes into the value and not just the display: 0.0000038456 becomes
      // 0.000003846, which OK returns in poisson. A5 above differs, as it is shown as -0.412346
      // but returned as -0.41234567.
      drive.Enter(Modulus::kB1, "0.0000038456");
      // 5 significant digits as RoundTo counts them (one fewer below 1).
      EXPECT_EQ(drive.Text(Modulus::kB1), "3.846e-006");
      drive.Click(cmd::kOk);
    });
    return EditMixModulus(edit);
  }();
  EXPECT_EQ(result, cmd::kOk);
  EXPECT_EQ(edit.version, kMixUser);
  EXPECT_EQ(edit.sets[kMixUser][0], 4.739);
  EXPECT_EQ(edit.sets[kMixUser][5], -0.41234567) << "the user set keeps the value as typed";
  EXPECT_EQ(edit.poisson[kMixUser][1], 0.000003846);
}

// Two runs share one edit. The second relies on the first having changed nothing, as it must still
// start from the stored 1995 version.
TEST_F(MixToolDialogs, ModulusStandardModeAndTheRefusedOk) {
  MixModulusEdit edit = FirstLift(false);
  // Set by hand, because outside research mode the dialog shows no version buttons to choose it
  // with.
  edit.version = kMix1995;
  const MixModulusEdit before = edit;
  boxes.Expect("Gb - Pba x Gsb / 100 must be above 0");
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CHMAModulusDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_FALSE(drive.Visible(Modulus::kV2004)) << "no versions outside research mode";
    EXPECT_EQ(drive.Text(Modulus::kA0), "3.750063") << "2004";
    EXPECT_FALSE(drive.Enabled(Modulus::kA0));
    // At 40 the term Pba x Gsb / 100 is 0.4 x Gsb, so the denominator is no longer above 0 once
    // Gsb reaches 2.5 times Gb. The volume goes blank at once, while the message waits for OK.
    drive.Enter(Modulus::kPba, "40");
    EXPECT_EQ(drive.Text(Modulus::kVbeff), "") << "no effective binder volume from these gravities";
    drive.Click(cmd::kOk);
    EXPECT_TRUE(dialog.isVisible());
    // The refused OK leaves the dialog running, so it has to be closed here or EditMixModulus
    // would not return.
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(EditMixModulus(edit), cmd::kCancel);
  EXPECT_EQ(edit.inputs[kMixPba], before.inputs[kMixPba]) << "Cancel gives nothing back";
  EXPECT_EQ(edit.version, kMix1995);

  // The earlier hook is still in scope; the newer one answers the next dialog.
  platform::ScopedModalHook ok([&](QDialog& d) { UiDriver(dynamic_cast<CHMAModulusDialog&>(d)).Click(cmd::kOk); });
  EXPECT_EQ(EditMixModulus(edit), cmd::kOk);
  EXPECT_EQ(edit.version, kMix2004) << "a stored 1995 becomes 2004 outside research mode";
}

// The binder content is held to the mix dialog's range with its message;
// the value held is what OK gives back, and what the volumetrics use.
TEST_F(MixToolDialogs, ModulusBinderContentIsHeldToTheMixDialogsRange) {
  // One entry, the text and value it should end as, and the message it raises; a null message
  // means that the entry is taken without a box.
  struct Case {
    const char* typed;
    const char* shown;
    double value;
    const char* message;
  };
  const Case cases[] = {
      {"1e300", "1000", 1000, "Binder Content must be no greater than 1,000 %"},
      {"-1", "0", 0, "Binder Content must be at least 0 %"},
      {"1000.01", "1000", 1000, "Binder Content must be no greater than 1,000 %"},
      {"5.2", "5.2", 5.2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new edit for each case, so that a value held in one case cannot pass for the result of the
    // next.
    MixModulusEdit edit = FirstLift(false);
    if (c.message) boxes.Expect(c.message);
    platform::ScopedModalHook hook([&](QDialog& d) {
      UiDriver drive(dynamic_cast<CHMAModulusDialog&>(d));
      drive.Enter(Modulus::kPb, c.typed);
      EXPECT_EQ(drive.Text(Modulus::kPb), c.shown);
      drive.Click(cmd::kOk);
    });
    ASSERT_EQ(EditMixModulus(edit), cmd::kOk);
    EXPECT_EQ(edit.inputs[kMixPb], c.value);
    // Checked inside the loop as well as in TearDown, so that a missing box is reported under the
    // entry that should have raised it.
    EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures());
  }
  // OK by Enter, with the content still in its edit, holds it the same way
  // and keeps the dialog open.
  MixModulusEdit edit = FirstLift(false);
  boxes.Expect("Binder Content must be no greater than 1,000 %");
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CHMAModulusDialog&>(d);
    UiDriver drive(dialog);
    // Type, unlike Enter, leaves the entry unfinished in its edit, and OnOK is called directly, so
    // the range check has to happen within OK itself. The value is then corrected to 1000, and a
    // second OK is needed to close.
    drive.Type(Modulus::kPb, "1e300");
    dialog.OnOK();
    UiDriver::Flush();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(drive.Text(Modulus::kPb), "1000");
    drive.Click(cmd::kOk);
  });
  ASSERT_EQ(EditMixModulus(edit), cmd::kOk);
  EXPECT_EQ(edit.inputs[kMixPb], 1000);
}

TEST_F(MixToolDialogs, ModulusRestoreDefaultsViscosityAndCrackedFactor) {
  HmaLayer h = HmaLayerFromProject(LayrixDocData{}, 0, "Road");
  // Three lifts with the last one edited: index 2 is shown as "Lift 3", and the lift label, hidden
  // for a single lift, appears.
  h.liftCount = 3;
  h.oldHma = true;
  h.lifts[2].binderGrade = kUserBinder;
  h.lifts[2].userA = 11.5;
  h.lifts[2].userVTS = -3.9;
  h.lifts[2].userBinderName = "Own";
  RecomputeLifts(h);
  MixModulusEdit edit = MixModulusEditOfLift(h, 2);
  // Both are filled in by the nested dialogs and compared after the run, so a dialog that never
  // opened is noticed.
  std::string crackedText;
  int viscositySource = -2;
  // One hook serves three dialogs. It is entered again while the outer call is still inside a
  // Click that opens a viscosity or cracked factor dialog, so those types are tested first, and
  // each branch closes its own dialog and returns. The final cast is to a reference and throws if
  // some other dialog turns up.
  platform::ScopedModalHook hook([&](QDialog& d) {
    if (auto* visc = dynamic_cast<CViscosityDialog*>(&d)) {
      UiDriver drive(*visc);
      viscositySource = visc->m_Edit.source;
      EXPECT_EQ(drive.Text(Visc::kA), "11.5");
      drive.Click(Visc::kDefaultValues);
      EXPECT_EQ(drive.Text(Visc::kBinderName), "PG58-34") << "58 takes the defaults of 28";
      drive.Click(cmd::kOk);
      return;
    }
    if (auto* cracked = dynamic_cast<CCrackedHMAFactorDialog*>(&d)) {
      crackedText = UiDriver(*cracked).Text(dlg::CrackedHmaFactor::kRule);
      EXPECT_EQ(d.windowTitle().toStdString(), "Layrix - Cracked HMA Modulus Reduction Factor");
      d.reject();
      return;
    }
    UiDriver drive(dynamic_cast<CHMAModulusDialog&>(d));
    EXPECT_TRUE(drive.Visible(Modulus::kLiftLabel));
    EXPECT_EQ(drive.Text(Modulus::kLiftLabel), "Lift 3");
    EXPECT_FALSE(drive.Visible(Modulus::kBottomVa)) << "old HMA";
    EXPECT_TRUE(drive.Visible(Modulus::kCrackedFactor));
    // Restoring the defaults resets the volumetrics and leaves the binder alone: the viscosity
    // dialog opened afterwards still starts from the user's binder with A 11.5.
    drive.Click(Modulus::kRestoreDefaults);
    EXPECT_EQ(drive.Text(Modulus::kVa), "8");
    EXPECT_EQ(drive.Text(Modulus::kVbeff), "9.17");
    drive.Click(Modulus::kViscosityEquation);
    drive.Click(Modulus::kCrackedFactor);
    drive.Click(cmd::kOk);
  });
  ASSERT_EQ(EditMixModulus(edit), cmd::kOk);
  EXPECT_EQ(viscositySource, kViscosityUser);
  // The choice made in the viscosity dialog passes through both OKs: grade 28 and its A of 10.61
  // become the inputs of the equation.
  EXPECT_EQ(edit.binderGrade, 28);
  EXPECT_EQ(edit.inputs[kMixA], 10.61);
  EXPECT_EQ(edit.userA, 11.5) << "the user's binder stays as it was";
  // Old HMA shows no edit for the bottom value, yet it is still returned, here equal to the
  // restored 8.
  EXPECT_EQ(edit.bottomVa, 8);
  EXPECT_EQ(crackedText, kCrackedText);
}

TEST_F(MixToolDialogs, ViscositySourcesEditsAndCancel) {
  const LayrixDocData d;
  // The edit carries two sets side by side: grade 27 with its own A, VTS and viscosity, which is
  // in use, and the user's 11, -4, 300 and "Mine", which appear once the user-defined choice is
  // clicked.
  ViscosityEdit edit = MakeViscosityEdit(true, 27, d.m_AByGrade[27], d.m_VTSByGrade[27], d.m_GradeKV[27], 11, -4,
                                         300, "Mine", kViscosityDefaults);
  const ViscosityEdit before = edit;
  platform::ScopedModalHook cancel([&](QDialog& dialog) {
    UiDriver drive(dynamic_cast<CViscosityDialog&>(dialog));
    drive.Click(Visc::kUserDefined);
    drive.Enter(Visc::kA, "12");
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(EditViscosity(edit, "Road"), cmd::kCancel);
  EXPECT_EQ(edit.userA, before.userA);

  platform::ScopedModalHook ok([&](QDialog& dialog) {
    UiDriver drive(dynamic_cast<CViscosityDialog&>(dialog));
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Layrix - Viscosity/Temperature Relationships");
    EXPECT_EQ(drive.Text(Visc::kKvLabel), "Kinematic Viscosity at 135 \xC2\xB0""C");
    EXPECT_EQ(drive.Text(Visc::kBinderName), "PG58-28");
    EXPECT_EQ(drive.Text(Visc::kA), "12.787");
    EXPECT_FALSE(drive.Enabled(Visc::kA));
    drive.Click(Visc::kUserDefined);
    EXPECT_TRUE(drive.Enabled(Visc::kA));
    EXPECT_EQ(drive.Text(Visc::kA), "11");
    drive.Enter(Visc::kA, "11.123456");
    EXPECT_EQ(drive.Text(Visc::kA), "11.123") << "5 significant digits";
    // A name is kept as typed: the keypad's decimal key types the layout's comma.
    drive.Type(Visc::kBinderName, "Modified");
    // Neither this call nor the next names an edit. Both type into whatever has the focus, which
    // Type left in the name, so nothing may move the focus in between.
    UiDriver::TypeOnKeypad(",");
    UiDriver::TypeOn(" 2");
    drive.Leave(Visc::kBinderName);
    drive.Click(cmd::kOk);
  });
  EXPECT_EQ(EditViscosity(edit, "Road"), cmd::kOk);
  // The user-defined choice replaces grade 27 by code 58, and the rounded A goes both to the set
  // in use and to the user's own.
  EXPECT_EQ(edit.gradeCode, 58);
  EXPECT_EQ(edit.a, 11.123);
  EXPECT_EQ(edit.userA, 11.123);
  EXPECT_EQ(edit.userName, "Modified, 2");
}

TEST_F(MixToolDialogs, EquivalentThicknessBySeasonOrWeek) {
  // Five values are listed by season from Fall, four by week number from 1. The input is in inches
  // in both cases: with SI units 4.5 x 25.4 = 114.3 mm, shown to three digits as "114." with its
  // point kept.
  const struct {
    std::vector<double> inches;
    bool si;
    int material;
    const char* caption;
    const char* heading0;
    const char* heading1;
    const char* firstRow;
    const char* firstValue;
  } cases[] = {
      {{4.5, 4.62, 5.0, 4.4, 4.3}, false, 0, "Layrix - Equivalent Thickness (HMA)", "Season", "in.", "Fall", "4.5"},
      {{4.5, 4.5, 4.5, 4.5}, true, 2, "Layrix - Equivalent Thickness (Aggregate)", "Week", "mm", "1", "114."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<CEquivThicknessDialog&>(d);
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
      auto* list = dialog.Control<QTreeWidget>(dlg::EquivThickness::kList);
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->headerItem()->text(0).toStdString(), c.heading0);
      EXPECT_EQ(list->headerItem()->text(1).toStdString(), c.heading1);
      // Fatal on a mismatch, because the lines below use the first item, which an empty list does
      // not have.
      ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(c.inches.size()));
      EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), c.firstRow);
      EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(), c.firstValue);
      EXPECT_NE(UiDriver(dialog).Text(dlg::EquivThickness::kExplanation).find("modeled as one layer"),
                std::string::npos);
      d.reject();
    });
    ShowEquivThickness("Road", c.si, c.material, c.inches);
  }
}

// The text is compared in the loaded template and again in the running dialog, which tells a wrong
// template from a text changed on its way to the control.
TEST_F(MixToolDialogs, CrackedHmaTextByteForByte) {
  const auto dialog = platform::LoadDialogTemplate(dlg::CrackedHmaFactor::kTemplate);
  ASSERT_TRUE(dialog);
  ASSERT_NE(dialog->Find(dlg::CrackedHmaFactor::kRule), nullptr);
  EXPECT_EQ(dialog->Find(dlg::CrackedHmaFactor::kRule)->text, kCrackedText);
  // Counts the runs, since the checks in the hook would be skipped without a failure if the dialog
  // never opened.
  int ran = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    ++ran;
    EXPECT_EQ(UiDriver(dynamic_cast<CCrackedHMAFactorDialog&>(d)).Text(dlg::CrackedHmaFactor::kRule), kCrackedText);
    UiDriver(dynamic_cast<CCrackedHMAFactorDialog&>(d)).Click(cmd::kOk);
  });
  ShowCrackedHMAFactor("Road");
  EXPECT_EQ(ran, 1);
}

}  // namespace
