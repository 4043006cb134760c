// The ESAL traffic view as the user meets it: what it shows in each mode, the
// edits with their limits and adjustments (one box, the focus back on the
// edit), the axle picture, and "Finished Traffic". Every change the user
// makes marks the project modified; opening and looking do not.
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QTest>

#include "app/LayrixDoc.h"
#include "engine/FormulasTraffic.h"
#include "support/ProjectFixture.h"
#include "app/ui/WelcomeView.h"
#include "inputs/ui/ESALView.h"
#include "support/Projects.h"

namespace {

using Ids = dlg::EsalTraffic;

class EsalViewTest : public ProjectAppTest {
 protected:
  // The project's climate is complete; the control panel opens the view.
  CESALView* Open() { return OpenModule<CESALView>(dlg::ControlPanel::kTrafficButton, true, false); }
};

TEST_F(EsalViewTest, StandardModeShowsTheEsalsAndTheDetailsOnRequestOnly) {
  CESALView* view = Open();
  ASSERT_NE(view, nullptr);
  UiDriver drive(*view);
  EXPECT_EQ(drive.Text(Ids::kLifetimeEsals), "0.375");
  EXPECT_TRUE(drive.Enabled(Ids::kLifetimeEsals));
  EXPECT_FALSE(drive.Enabled(Ids::kFirstYearEsals));
  EXPECT_TRUE(drive.Visible(Ids::kSimpleGrowthNote));
  for (int id : {Ids::kGrowthTypeGroup, Ids::kAxleTypeGroup, Ids::kEsalLoad, Ids::kFunctionalType,
                 Ids::kAxleConfigGroup, Ids::kCriterionGroup, Ids::kSpringLoadGroup, Ids::kAadt})
    EXPECT_FALSE(drive.Visible(id)) << id;
  EXPECT_EQ(drive.Text(Ids::kViewDetails), "Show Details");

  drive.Click(Ids::kViewDetails);
  EXPECT_EQ(drive.Text(Ids::kViewDetails), "Hide Details");
  for (int id : {Ids::kAxleConfigGroup, Ids::kTirePressure, Ids::kAxleWeight, Ids::kCriterionGroup,
                 Ids::kDualTireWeight})
    EXPECT_TRUE(drive.Visible(id)) << id;
  // The standard axle and the default criterion only show here.
  for (int id : {Ids::kTirePressure, Ids::kAxleWeight, Ids::kDualTireWeight, Ids::kRestoreDefaults})
    EXPECT_FALSE(drive.Enabled(id)) << id;
  EXPECT_FALSE(drive.Visible(Ids::kWheelSpacing)) << "the standard axle's spacings are fixed";
  EXPECT_EQ(drive.Text(Ids::kAxleWeight), "18");
  EXPECT_EQ(drive.Text(Ids::kWheelWeight), "4.5");
  EXPECT_EQ(drive.Text(Ids::kCriterionWeightTitle), "Axle\nWeight\n(kips)");
  EXPECT_EQ(drive.Text(Ids::kDualTireWeight), "28");
  EXPECT_EQ(drive.Text(Ids::kDualTireSpacing), "13.5");

  drive.Click(Ids::kViewDetails);
  EXPECT_FALSE(drive.Visible(Ids::kAxleConfigGroup));
  EXPECT_FALSE(doc->IsModified()) << "looking changes nothing";
}

// 20 years at 2 % simple growth: G = 23.8; 1,000,000 lifetime ESALs give
// 1,000,000 / 23.8 = 42016.8, to 4 significant digits 42020 a year.
TEST_F(EsalViewTest, EditsStoreTheirValuesAndTellWhatTheProjectMadeOfThem) {
  struct Case {
    const char* name;
    int id;
    const char* typed;
    const char* message;  // empty: none
    const char* shown;    // the edit afterwards
  };
  const Case cases[] = {
      {"growth", Ids::kGrowthRate, "2", "", "2"},
      {"lifetime", Ids::kLifetimeEsals, "1", "", "1"},
      {"lifetime beyond the project's integers", Ids::kLifetimeEsals, "3000",
       "Lifetime ESALs must be no greater than 2147 million", "2147"},
      {"no design period", Ids::kDesignPeriod, "0", "Design period must be at least 1 year", "1"},
      {"not a number", Ids::kGrowthRate, "two", "Please enter a number.", "two"},
  };
  CESALView* view = Open();
  ASSERT_NE(view, nullptr);
  UiDriver drive(*view);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc->SetModifiedFlag(false);
    if (*c.message) recorder.Expect(c.message);
    drive.Enter(c.id, c.typed);
    ASSERT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
    EXPECT_EQ(drive.Text(c.id), c.shown);
    if (*c.message) EXPECT_EQ(QApplication::focusWidget(), drive.Control(c.id)) << "the focus went back";
    if (std::string(c.name) == "lifetime") {
      EXPECT_EQ(doc->m_LifetimeESALs, 1000000);
      EXPECT_EQ(doc->m_FirstYearESALs, 42020);
      // Millions to 4 significant digits by RoundTo, whose digits below 1
      // count from the tenths: 0.042.
      EXPECT_EQ(drive.Text(Ids::kFirstYearEsals), "0.042");
    }
    EXPECT_EQ(doc->IsModified(), std::string(c.name) != "not a number");
  }
  EXPECT_EQ(doc->m_LifetimeESALs, 2147000000);
  EXPECT_EQ(doc->BitDesignLife, 1);
  EXPECT_EQ(doc->m_TrafficDone, 0) << "an unfinished traffic waits for \"Finished Traffic\"";
  EXPECT_EQ(doc->m_TrafficValue1, 0);
  drive.Enter(Ids::kGrowthRate, "2");  // the text refused before, typed again right

  doc->SetModifiedFlag(false);
  drive.Click(Ids::kFirstYearInput);
  EXPECT_EQ(doc->FirstYearESAL, 1);
  EXPECT_TRUE(drive.Enabled(Ids::kFirstYearEsals));
  EXPECT_FALSE(drive.Enabled(Ids::kLifetimeEsals));
  EXPECT_TRUE(doc->IsModified());
}

// A dual-tire axle with 4.5 kips on each wheel at 6 in.: the contact areas
// meet above 4000 x 4.5 / (pi x 36) = 159.2 psi, so 100 psi becomes 160.
TEST_F(EsalViewTest, AnAxleInputAdjustedForOverlapIsToldAndKeepsTheFocus) {
  doc->ResearchMode = 1;
  doc->m_EsalLoadMode = 1;
  doc->AxleSelection = kDualTire;
  doc->m_AxleWt = 18000;
  doc->xSpace[9] = 6;
  doc->Pressure[9] = 200;
  CESALView* view = Open();
  ASSERT_NE(view, nullptr);
  UiDriver drive(*view);
  EXPECT_TRUE(drive.Enabled(Ids::kAxleWeight));
  EXPECT_TRUE(drive.Visible(Ids::kWheelSpacing));
  EXPECT_FALSE(drive.Visible(Ids::kAxleSpacing)) << "a single axle has no axle spacing";
  EXPECT_EQ(drive.Text(Ids::kTirePressure), "200");

  recorder.Expect("Tire pressure was adjusted to avoid overlapping loads");
  drive.Enter(Ids::kTirePressure, "100");
  EXPECT_EQ(doc->Pressure[9], 160);
  EXPECT_EQ(drive.Text(Ids::kTirePressure), "160");
  EXPECT_EQ(QApplication::focusWidget(), drive.Control(Ids::kTirePressure));
  EXPECT_TRUE(doc->IsModified());

  // A value left as it was is not checked again.
  doc->SetModifiedFlag(false);
  drive.Enter(Ids::kTirePressure, "160");
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(EsalViewTest, ThePictureFollowsThePointerAndAClickChoosesTheLoad) {
  doc->ResearchMode = 1;
  CESALView* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->PictureRect().size(), QSize(277, 45));
  EXPECT_EQ(view->CellState(0), 2) << "the standard axle is the load";

  QTest::mouseMove(view, view->CellRect(5).center());
  EXPECT_EQ(view->CellState(5), 1);
  QTest::mouseMove(view, view->CellRect(3).center());
  EXPECT_EQ(view->CellState(5), 0);
  EXPECT_EQ(view->CellState(3), 1);
  EXPECT_FALSE(doc->IsModified());

  // Cell 5 is the single-tire tandem (AxleSelection 4).
  QTest::mouseClick(view, Qt::LeftButton, {}, view->CellRect(5).center());
  UiDriver::Flush();
  EXPECT_EQ(doc->m_EsalLoadMode, 1);
  EXPECT_EQ(doc->AxleSelection, kSingleTandem);
  EXPECT_EQ(view->CellState(5), 2);
  EXPECT_EQ(view->CellState(0), 0);
  UiDriver drive(*view);
  EXPECT_TRUE(drive.Checked(Ids::kCustomAxleLoad));
  EXPECT_TRUE(drive.Visible(Ids::kAxleSpacing));
  EXPECT_FALSE(drive.Visible(Ids::kWheelSpacing)) << "single tires have no wheel spacing";
  EXPECT_TRUE(doc->IsModified());

  doc->SetModifiedFlag(false);
  QTest::mouseClick(view, Qt::LeftButton, {}, view->CellRect(0).center());
  EXPECT_EQ(doc->m_EsalLoadMode, 0);
  EXPECT_EQ(doc->AxleSelection, 0);
  EXPECT_TRUE(doc->IsModified());
}

// An overlay's AADT estimated from the first year's ESALs takes the
// structural number of the structure as it stands, though the structure view
// was never opened: asphalt 5 in. (coefficient 0.465) over 8 in. of base at
// 30,000 psi gives 2.325 + 8 (0.249 log 30,000 - 0.977) = 3.43.
TEST_F(EsalViewTest, TheAadtFromEsalsTakesTheStructuresStructuralNumber) {
  static_cast<LayrixDocData&>(*doc) = fixture::FirstDesign();
  doc->LoadSpectrum = 0;
  doc->Overlay = 1;
  doc->m_InputDesignLaneAADT = 1;  // the AADT follows from the ESALs
  ASSERT_NE(Open(), nullptr);
  const double sn = 0.465 * 5 + 8 * (0.249 * std::log10(30000.0) - 0.977);
  const double expected = AadtFromEsal(doc->m_FirstYearESALsValue, doc->SpecTrafficType, sn);
  ASSERT_GT(std::fabs(expected - AadtFromEsal(doc->m_FirstYearESALsValue, doc->SpecTrafficType, 0)), 1)
      << "the structural number must matter";
  EXPECT_NEAR(doc->AADT, expected, 1e-6 * expected);
}

// An overlay's AADT typed with a decimal comma is refused by name and the
// project keeps its AADT ("2,5" was 25); thousands commas are read.
TEST_F(EsalViewTest, AnAadtWithADecimalCommaIsRefusedAndThousandsAreRead) {
  doc->Overlay = 1;
  doc->m_ExtraInt25 = 1;  // the spring load restriction, which shows the AADT
  doc->AADT = 1200;
  CESALView* view = Open();
  ASSERT_NE(view, nullptr);
  UiDriver drive(*view);
  ASSERT_TRUE(drive.Enabled(Ids::kAadt));
  recorder.Expect("AADT \"2,5\" is not taken");
  drive.Enter(Ids::kAadt, "2,5");
  EXPECT_EQ(doc->AADT, 1200);
  EXPECT_EQ(QApplication::focusWidget(), drive.Control(Ids::kAadt)) << "the focus went back";
  drive.Enter(Ids::kAadt, "2,500");
  EXPECT_EQ(doc->AADT, 2500);
}

TEST_F(EsalViewTest, FinishedTrafficCompletesTheModuleAndProposesAStructure) {
  CESALView* view = Open();
  ASSERT_NE(view, nullptr);
  UiDriver drive(*view);
  drive.Enter(Ids::kLifetimeEsals, "1.99");
  drive.Click(Ids::kFinishedTraffic);
  UiDriver::Flush();
  auto* panel = dynamic_cast<CWelcomeView*>(Active());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ShowsCompleted(dlg::ControlPanel::kTrafficButton));
  EXPECT_EQ(doc->m_TrafficDone, 1);
  // E = 1.99 million: HMA 0.92 ln 1.99 + 5.5 = 6.13 -> 6 in., base 5.1 x 1.99
  // + 4 = 14.1 -> 14 in., over 12 in. of engineered soil.
  EXPECT_EQ(doc->HMALayers, 3);
  EXPECT_EQ(doc->H[0], 6);
  EXPECT_EQ(doc->H[1], 14);
  EXPECT_EQ(doc->H[2], 12);
  EXPECT_TRUE(doc->IsModified());
}

}  // namespace
