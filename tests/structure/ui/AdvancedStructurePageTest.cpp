// The Advanced page of the structure view on the design project: the table
// shown in every season, values typed into it (held, corrected, refused or
// stored), the design level and the weekly question, the weeks, the
// imports, and the research buttons.
#include <gtest/gtest.h>

#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"
#include "engine/ui/ViewHelpers.h"
#include "platform/qt/Dialog.h"
#include "structure/AdvancedStructure.h"
#include "structure/ui/PavementTempDialog.h"
#include "structure/ui/StrucView.h"
#include "tools/ui/DeflectionSimDialog.h"
#include "support/ProjectFixture.h"
#include "support/Projects.h"

namespace {

using Ids = dlg::AdvancedStructure;

class AdvancedPageTest : public ProjectAppTest {
 protected:
  // The design project (HMA 5 in., Class 5 base 8 in., engineered soil) with
  // `change` made to it, its structure opened from the control panel and
  // turned to the Advanced page.
  CStrucPPage3* Open(const std::function<void(LayrixDocData&)>& change = {}) {
    if (!ControlPanel()) {
      SwitchFrameView<CWelcomeView>(Frame()->ActiveChild());
      UiDriver::Flush();
    }
    static_cast<LayrixDocData&>(*doc) = fixture::FirstDesign();
    if (change) change(*doc);
    CStrucView* view = OpenModule<CStrucView>(dlg::ControlPanel::kStructureButton, true, true);
    if (!view) return nullptr;
    view->Sheet().SetActivePage(2);
    UiDriver::Flush();
    page = &view->Sheet().m_Page3;
    return page;
  }
  UiDriver Drive() { return UiDriver(*page); }
  static void AtAdvanced(LayrixDocData& d) { d.StrucMode = 2; }

  CStrucPPage3* page = nullptr;
};

TEST_F(AdvancedPageTest, EverySeasonShowsTheLayersAndLookingChangesNothing) {
  ASSERT_NE(Open(AtAdvanced), nullptr);
  UiDriver drive = Drive();
  // Three layers: rows 1-3 in all five seasons, editable at the Advanced
  // level with the moduli shown.
  const int fall[5] = {Ids::kFall1, Ids::kFall2, Ids::kFall3, Ids::kFall4, Ids::kFall5};
  const int summer[5] = {Ids::kSummer1, Ids::kSummer2, Ids::kSummer3, Ids::kSummer4, Ids::kSummer5};
  for (int layer = 0; layer < 5; ++layer)
    for (int id : {fall[layer], summer[layer], Ids::kWinter1 + layer, Ids::kEarlySpring1 + layer,
                   Ids::kLateSpring1 + layer}) {
      EXPECT_EQ(drive.Visible(id), layer <= 2) << id;
      if (layer <= 2) EXPECT_TRUE(drive.Enabled(id)) << id;
    }
  EXPECT_TRUE(drive.Checked(Ids::kAdvancedLevel));
  EXPECT_TRUE(drive.Checked(Ids::kDesignModulus));
  EXPECT_EQ(drive.Text(Ids::kUnitLabel), "ksi");
  EXPECT_TRUE(drive.Visible(Ids::kImportHma));
  for (int id : {Ids::kViewDamageEquations, Ids::kViewPavementTemp, Ids::kSimulateFwd, Ids::kSimulateLwd,
                 Ids::kInputMoisture, Ids::kFallWeek})
    EXPECT_FALSE(drive.Visible(id)) << id;
  doc->UpdateAllViews(nullptr);
  EXPECT_FALSE(doc->IsModified()) << "a refresh never changes the project";
}

// One value typed into a cell of the Advanced level: out of its layer's
// range it is corrected with the range's message, the cell showing what the
// project keeps; in range it is stored; either way the project is modified.
TEST_F(AdvancedPageTest, ATypedValueIsCheckedStoredAndShown) {
  struct Case {
    const char* name;
    int parameter;
    int cell;  // in layer 1 (HMA) of its season
    int season;
    const char* typed;
    const char* shown;
    double stored;  // psi, ratio or percent
    const char* message;
  };
  const Case cases[] = {
      {"modulus above the HMA range", 0, Ids::kFall1, 0, "6000", "5000", 5000000,
       "Enter a modulus value between 5 and 5,000 ksi"},
      {"modulus at the low bound", 0, Ids::kSummer1, 4, "5", "5", 5000, ""},
      {"modulus to 4 digits", 0, Ids::kWinter1, 1, "412.345", "412.3", 412300, ""},
      {"Poisson's ratio outside", 1, Ids::kEarlySpring1, 2, "0.9", "0.4", 0.4,
       "Enter a Poisson's Ratio value between 0.15 and 0.5"},
      {"COV to a whole number", 3, Ids::kLateSpring1, 3, "12.6", "13", 13, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Open([&](LayrixDocData& d) {
                AtAdvanced(d);
                d.m_ExtraInt1 = c.parameter;
              }),
              nullptr);
    if (*c.message) recorder.Expect(c.message);
    Drive().Enter(c.cell, c.typed);
    EXPECT_EQ(Drive().Text(c.cell), c.shown);
    EXPECT_NEAR(doc->m_LevelProps[2][c.parameter][c.season][0], c.stored, 1e-6);
    EXPECT_TRUE(doc->IsModified());
  }
}

TEST_F(AdvancedPageTest, TheSameValueOrTextThatIsNoNumberStoresNothing) {
  ASSERT_NE(Open(AtAdvanced), nullptr);
  const std::string shown = Drive().Text(Ids::kFall1);
  const double before = doc->m_LevelProps[2][0][0][0];
  Drive().Enter(Ids::kFall1, shown);
  EXPECT_FALSE(doc->IsModified()) << "the same value again";
  recorder.Expect("Please enter a number.");
  Drive().Enter(Ids::kFall1, "abc");
  EXPECT_EQ(doc->m_LevelProps[2][0][0][0], before);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(AdvancedPageTest, ChoosingAdvancedWithWeeklyModuliAsksFirst) {
  ASSERT_NE(Open([](LayrixDocData& d) { d.m_WeeklyHMA = 1; }), nullptr);
  recorder.Expect(kDisableWeeklyQuestion, platform::MbAnswer::No);
  Drive().Click(Ids::kAdvancedLevel);
  EXPECT_EQ(doc->StrucMode, 0);
  EXPECT_EQ(doc->m_WeeklyHMA, 1);
  EXPECT_TRUE(Drive().Checked(Ids::kBasicLevel)) << "the radio shows the level kept";
  EXPECT_FALSE(doc->IsModified());
  ASSERT_EQ(recorder.Log().size(), 1u);
  EXPECT_EQ(recorder.Log()[0].caption, kWeeklyLimitationCaption);
  EXPECT_EQ(recorder.Log()[0].defaultButton, 1) << "No is the default";

  recorder.Expect(kDisableWeeklyQuestion, platform::MbAnswer::Yes);
  Drive().Click(Ids::kAdvancedLevel);
  EXPECT_EQ(doc->StrucMode, 2);
  EXPECT_EQ(doc->m_WeeklyHMA, 0);
  EXPECT_TRUE(doc->IsModified());
}

// The design project's seasons start in weeks 22, 35, 49, 51 and 8: Early
// Spring lasts two weeks.
TEST_F(AdvancedPageTest, TheWeekOfASeasonStaysInsideIt) {
  ASSERT_NE(Open([](LayrixDocData& d) { d.m_WeeklyHMA = 1; }), nullptr);
  UiDriver drive = Drive();
  ASSERT_TRUE(drive.Visible(Ids::kEarlySpringWeek));
  EXPECT_EQ(drive.Text(Ids::kEarlySpringWeek), "1");
  EXPECT_FALSE(drive.Enabled(Ids::kEarlySpringWeekDown));
  drive.Click(Ids::kEarlySpringWeekUp);
  EXPECT_EQ(drive.Text(Ids::kEarlySpringWeek), "2");
  EXPECT_EQ(doc->m_SetupInt4[2], 1);
  EXPECT_FALSE(drive.Enabled(Ids::kEarlySpringWeekUp)) << "the season's last week";
  EXPECT_TRUE(drive.Enabled(Ids::kEarlySpringWeekDown));
  EXPECT_TRUE(doc->IsModified());

  drive.Enter(Ids::kFallWeek, "40");
  EXPECT_EQ(drive.Text(Ids::kFallWeek), "13");
  drive.Enter(Ids::kWinterWeek, "0");
  EXPECT_EQ(drive.Text(Ids::kWinterWeek), "1");
  EXPECT_EQ(doc->m_SetupInt4[1], 0);

  drive.Click(Ids::kMultipliers);
  EXPECT_FALSE(drive.Visible(Ids::kFallWeek)) << "multipliers have no weeks";
}

// A kept week past the end of Early Spring (week 6 of a two-week season)
// shows the season's last week with that week's modulus: "<" then ">" comes
// back to the same week and the same cell.
TEST_F(AdvancedPageTest, AWeekDownAndUpAgainLeavesTheCellAsItWas) {
  ASSERT_NE(Open([](LayrixDocData& d) {
              d.m_WeeklyHMA = 1;
              d.m_ExtraInt1 = 0;
              d.m_SetupInt4[2] = 5;
            }),
            nullptr);
  UiDriver drive = Drive();
  EXPECT_EQ(drive.Text(Ids::kEarlySpringWeek), "2");
  const std::string before = drive.Text(Ids::kEarlySpring1);
  drive.Click(Ids::kEarlySpringWeekDown);
  EXPECT_EQ(drive.Text(Ids::kEarlySpringWeek), "1");
  EXPECT_NE(drive.Text(Ids::kEarlySpring1), before) << "another week, another modulus";
  drive.Click(Ids::kEarlySpringWeekUp);
  EXPECT_EQ(drive.Text(Ids::kEarlySpringWeek), "2");
  EXPECT_EQ(drive.Text(Ids::kEarlySpring1), before);
}

TEST_F(AdvancedPageTest, TheParameterRadiosAndTheImports) {
  ASSERT_NE(Open(AtAdvanced), nullptr);
  UiDriver drive = Drive();
  drive.Click(Ids::kImportHma);
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(doc->m_LevelProps[2][0][s][0], doc->m_LevelProps[0][0][s][0]) << s;
    EXPECT_EQ(doc->m_LevelProps[2][1][s][0], doc->m_LevelProps[0][1][s][0]) << s;
  }
  EXPECT_GT(doc->m_LevelProps[2][0][0][0], 1000) << "the asphalt's computed modulus";
  EXPECT_EQ(doc->m_LayerInt1[0], 1);
  EXPECT_EQ(doc->m_LayerInt1[1], 0);

  drive.Click(Ids::kPoissonRatio);
  EXPECT_EQ(doc->m_ExtraInt1, 1);
  EXPECT_EQ(doc->m_PoissonViewed, 1);
  EXPECT_FALSE(drive.Visible(Ids::kImportHma)) << "imports go with the moduli";
  drive.Click(Ids::kModulusCov);
  EXPECT_TRUE(drive.Visible(Ids::kDistribution1));
  EXPECT_FALSE(drive.Visible(Ids::kDistribution4)) << "three layers";
  drive.Pick(Ids::kDistribution2, 0);
  EXPECT_EQ(doc->m_LayerInt2[2][1], 0);
  EXPECT_EQ(doc->m_COVViewed, 1);
}

// In research mode the page offers its tools (the moisture characteristics'
// button is tested with its tool). The deflection simulations open their
// dialog in FWD and LWD input, and the pavement temperature equation its
// own; Cancel changes nothing.
TEST_F(AdvancedPageTest, TheResearchButtons) {
  ASSERT_NE(Open([](LayrixDocData& d) {
              AtAdvanced(d);
              d.ResearchMode = 1;
            }),
            nullptr);
  UiDriver drive = Drive();
  int opened = 0;
  std::vector<bool> lwd;
  platform::ScopedModalHook hook([&](QDialog& d) {
    ++opened;
    if (auto* simulation = dynamic_cast<CDeflectionSimDialog*>(&d))
      lwd.push_back(simulation->m_Data.lwd);
    else
      EXPECT_NE(dynamic_cast<CPavementTempDialog*>(&d), nullptr);
    d.done(cmd::kCancel);
  });
  for (int id : {Ids::kSimulateFwd, Ids::kSimulateLwd, Ids::kInputMoisture}) ASSERT_TRUE(drive.Visible(id)) << id;
  for (int id : {Ids::kSimulateFwd, Ids::kSimulateLwd}) drive.Click(id);
  EXPECT_EQ(lwd, (std::vector<bool>{false, true}));
  opened = 0;
  ASSERT_TRUE(drive.Visible(Ids::kViewPavementTemp));
  EXPECT_EQ(drive.Text(Ids::kViewPavementTemp), "    View Pavement\nTemperature Equation")
      << "the caption's own lines, each short enough for the button";
  drive.Click(Ids::kViewPavementTemp);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(recorder.Log().empty());
}

// The pavement temperature equation gives its choices back whichever button
// closes it: a box chosen before Cancel is the project's, as after OK.
TEST_F(AdvancedPageTest, ThePavementTemperatureChoiceComesBackAfterCancel) {
  ASSERT_NE(Open([](LayrixDocData& d) {
              AtAdvanced(d);
              d.ResearchMode = 1;
              d.m_TempDepthFraction[0] = 1.0 / 3;
            }),
            nullptr);
  doc->SetModifiedFlag(false);
  platform::ScopedModalHook hook([](QDialog& d) {
    UiDriver dialog(dynamic_cast<CPavementTempDialog&>(d));
    dialog.Click(dlg::PavementTemp::kHalf1);
    dialog.Click(cmd::kCancel);
  });
  Drive().Click(Ids::kViewPavementTemp);
  EXPECT_EQ(doc->m_TempDepthFraction[0], 0.5);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(recorder.Log().empty());
}

}  // namespace
