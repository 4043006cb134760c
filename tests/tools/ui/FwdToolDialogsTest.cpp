// The FWD data dialog's two helpers driven as a user would: the AADT estimate
// recomputes on every field left and hands its values back on OK only; the
// old asphalt's thicknesses are pulled within each other and the limits.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "support/Fakes.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"
#include "tools/ui/AadtEstimateDialog.h"
#include "tools/ui/OldHmaDialog.h"

namespace {

class FwdToolDialogsTest : public StrictMessagesTest {};

AadtEstimate TwentyYearsAtTwoPercent() {
  AadtEstimate e;
  e.esalMode = 0;
  e.compound = 1;
  e.designPeriod = 20;
  e.growthRate = 2;
  e.lifetimeCount = 10000000;
  e.structuralNumber = 0;
  return e;
}

TEST_F(FwdToolDialogsTest, TheAadtEstimateRecomputesOnEveryFieldAndOkHandsItBack) {
  using Ids = dlg::AadtEstimate;
  AadtEstimate e = TwentyYearsAtTwoPercent();
  std::string aadt;
  std::vector<std::string> opened, afterFirstYear;
  bool researchHidden = false, simpleShown = false, firstYearEnabled = true;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CAADTEstimateDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Estimate AADT from ESALs");
    opened = {drive.Text(Ids::kLifetimeMillions), drive.Text(Ids::kFirstYearMillions), drive.Text(Ids::kAadt)};
    researchHidden = !drive.Visible(Ids::kCompound);
    simpleShown = drive.Visible(Ids::kSimpleGrowth);
    firstYearEnabled = drive.Enabled(Ids::kFirstYearMillions);
    // The first year given: 0.5 million over 20 years without growth.
    drive.Click(Ids::kFirstYear);
    drive.Enter(Ids::kGrowthRate, "0");
    drive.Enter(Ids::kFirstYearMillions, "0.5");
    afterFirstYear = {drive.Text(Ids::kLifetimeMillions), drive.Text(Ids::kAadt)};
    // A period below a year is refused; the one before it stays.
    boxes.Expect("Please enter");
    drive.Enter(Ids::kDesignPeriod, "0");
    EXPECT_EQ(dialog.m_Estimate.designPeriod, 20);
    drive.Enter(Ids::kDesignPeriod, "20");
    drive.Click(1);
  });
  ASSERT_TRUE(EstimateAadt(e, aadt, /*researchMode=*/false, "design"));
  // 10 M over S = 24.297 is 411,600 a first year; Urban Interstate at SN 0
  // carries 38.673 ESALs a vehicle.
  EXPECT_EQ(opened, (std::vector<std::string>{"10", "0.4116", "10,643"}));
  EXPECT_TRUE(researchHidden);
  EXPECT_TRUE(simpleShown);
  EXPECT_FALSE(firstYearEnabled);
  EXPECT_EQ(afterFirstYear, (std::vector<std::string>{"10", "12,929"}));
  EXPECT_EQ(e.esalMode, 1);
  EXPECT_EQ(e.lifetimeCount, 10000000);
  EXPECT_EQ(e.firstYearCount, 500000);
  EXPECT_EQ(aadt, "12,929");
}

// ESALs given as 0 or below are refused; the values before stay and are shown.
TEST_F(FwdToolDialogsTest, GivenEsalsThatCountNoEsalAreRefused) {
  using Ids = dlg::AadtEstimate;
  AadtEstimate e = TwentyYearsAtTwoPercent();
  std::string aadt;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CAADTEstimateDialog&>(d);
    UiDriver drive(dialog);
    boxes.Expect(kLifetimeEsalsMessage);
    drive.Enter(Ids::kLifetimeMillions, "-1");
    EXPECT_EQ(dialog.m_Estimate.lifetimeCount, 10000000);
    EXPECT_EQ(drive.Text(Ids::kLifetimeMillions), "10");
    EXPECT_EQ(drive.Text(Ids::kAadt), "10,643");
    drive.Click(Ids::kFirstYear);
    boxes.Expect(kFirstYearEsalsMessage);
    drive.Enter(Ids::kFirstYearMillions, "0");
    EXPECT_EQ(drive.Text(Ids::kFirstYearMillions), "0.4116");
    drive.Click(1);
  });
  ASSERT_TRUE(EstimateAadt(e, aadt, true, "design"));
  EXPECT_EQ(e.firstYearCount, 411600);
  EXPECT_EQ(aadt, "10,643");
}

TEST_F(FwdToolDialogsTest, CancelHandsNothingBack) {
  AadtEstimate e = TwentyYearsAtTwoPercent();
  std::string aadt = "before";
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<platform::Dialog&>(d));
    drive.Enter(dlg::AadtEstimate::kLifetimeMillions, "20");
    drive.Click(2);
  });
  EXPECT_FALSE(EstimateAadt(e, aadt, true, "design"));
  EXPECT_EQ(e.lifetimeCount, 10000000);
  EXPECT_EQ(aadt, "before");

  OldHmaThickness t{6, 3};
  platform::ScopedModalHook hook2([&](QDialog& d) {
    UiDriver drive(dynamic_cast<platform::Dialog&>(d));
    drive.Enter(dlg::OldHma::kAtTest, "8");
    drive.Click(2);
  });
  EXPECT_FALSE(EditOldHmaThickness(t, false, "design"));
  EXPECT_EQ(t.atTest, 6);
}

TEST_F(FwdToolDialogsTest, OldHmaThicknessesArePulledWithinEachOtherInTheProjectsUnits) {
  using Ids = dlg::OldHma;
  OldHmaThickness t{4, 2};
  std::vector<std::string> shown;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<platform::Dialog&>(d);
    UiDriver drive(dialog);
    shown.push_back(drive.Text(Ids::kAtTestLabel));
    shown.push_back(drive.Text(Ids::kAtTest));
    drive.Spin(Ids::kAtTestSpin, +1);  // 102 -> 110
    shown.push_back(drive.Text(Ids::kAtTest));
    drive.Enter(Ids::kAfterMilling, "200");  // above the thickness at test
    shown.push_back(drive.Text(Ids::kAfterMilling));
    drive.Enter(Ids::kAtTest, "900");  // above 24 in.
    shown.push_back(drive.Text(Ids::kAtTest));
    drive.Click(1);
  });
  ASSERT_TRUE(EditOldHmaThickness(t, /*si=*/true, "design"));
  EXPECT_EQ(shown, (std::vector<std::string>{"Thickness at time of FWD test (mm)", "102", "110", "110", "610"}));
  EXPECT_DOUBLE_EQ(t.atTest, 24);
  EXPECT_DOUBLE_EQ(t.afterMilling, 110 / 25.4);
}

}  // namespace
