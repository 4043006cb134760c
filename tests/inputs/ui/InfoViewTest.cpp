// The project information view driven through the control panel: the texts
// filled in, the county chosen, and the return that completes the module.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "support/ProjectFixture.h"
#include "engine/ui/ViewHelpers.h"
#include "inputs/Region.h"
#include "inputs/ui/InfoView.h"

namespace {

using Ids = dlg::InfoView;

// Each test starts on the information view, opened from the control panel of a project whose
// modified flag was just cleared. View() looks up the active view on every call, so it is null
// while the control panel is shown, and a pointer or driver taken before GoBack() must not be used
// after it.
class InfoViewTest : public ProjectAppTest {
 protected:
  void SetUp() override {
    ProjectAppTest::SetUp();
    // Cleared before the view opens, so a change made by merely opening it would still show in the
    // flag.
    doc->SetModifiedFlag(false);
    Press(dlg::ControlPanel::kInfoButton);
    ASSERT_NE(View(), nullptr);
  }
  CInfoView* View() const { return dynamic_cast<CInfoView*>(Active()); }
  void GoBack() {
    UiDriver(*View()).Click(Ids::kGoBack);
    UiDriver::Flush();
    ASSERT_NE(ControlPanel(), nullptr) << "Go Back returns to the control panel";
  }
  int Entries(int combo) const { return View()->Control<QComboBox>(combo)->count(); }
};

TEST_F(InfoViewTest, TheIdentificationCompletesTheModuleTheNotesAreNotNeeded) {
  EXPECT_FALSE(doc->IsModified()) << "looking changes nothing";
  UiDriver view(*View());
  // Seven of the eight identification texts; the soils engineer is held back so that the first
  // return finds the module incomplete.
  const std::pair<int, const char*> texts[] = {
      {Ids::kCity, "Karsby"},       {Ids::kProjectNumber, "SP 1701-33"}, {Ids::kRoute, "TH 12"},
      {Ids::kReferencePostFrom, "14"}, {Ids::kReferencePostTo, "19"},   {Ids::kConstructionType, "Overlay"},
      {Ids::kDesigner, "A. Tester"}};
  for (const auto& [id, text] : texts) view.Enter(id, text);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->City, "Karsby");
  EXPECT_EQ(doc->RP2, "19");

  // One text short: not complete.
  GoBack();
  EXPECT_EQ(doc->m_InfoDone, 0);
  EXPECT_FALSE(ControlPanel()->ShowsCompleted(dlg::ControlPanel::kInfoButton));

  Press(dlg::ControlPanel::kInfoButton);
  // A new driver, because the first one is bound to the view that was left by Go Back.
  UiDriver again(*View());
  EXPECT_EQ(again.Text(Ids::kCity), "Karsby") << "the view shows what the project holds";
  again.Enter(Ids::kSoilsEngineer, "B. Tester");
  GoBack();
  EXPECT_EQ(doc->m_InfoDone, 1);
  EXPECT_TRUE(ControlPanel()->ShowsCompleted(dlg::ControlPanel::kInfoButton));
  EXPECT_EQ(doc->Notes, "");
}

TEST_F(InfoViewTest, TextsAreKeptInTheProjectsEncodingAndNotesWithTheirLineEnds) {
  UiDriver view(*View());
  // Letters beyond ASCII arrive as composed text (the key simulation has none).
  view.Type(Ids::kCity, "Sainte-H");
  // Inserted at the cursor, behind the typed "Sainte-H"; the project gets the whole text when the
  // edit is left.
  View()->Control<QLineEdit>(Ids::kCity)->insert("élène");
  view.Leave(Ids::kCity);
  // One byte per accented letter: é is E9 and è is E8.
  EXPECT_EQ(doc->City, "Sainte-H\xE9l\xE8ne") << "Windows-1252, as the project file keeps it";
  view.Type(Ids::kNotes, "first");
  QTest::keyClick(View()->GetDlgItem(Ids::kNotes), Qt::Key_Return);
  QTest::keyClicks(View()->GetDlgItem(Ids::kNotes), "second");
  view.Leave(Ids::kNotes);
  EXPECT_EQ(doc->Notes, "first\r\nsecond");
  // Has the view read the project again, so the checks below cover the way back: Windows-1252 to
  // the edit's text, and "\r\n" to "\n".
  doc->UpdateAllViews(nullptr);
  EXPECT_EQ(view.Text(Ids::kCity), "Sainte-Hélène");
  EXPECT_EQ(view.Text(Ids::kNotes), "first\nsecond");
}

// The project's texts are kept as typed, not read as numbers: the keypad's
// decimal key of a comma layout types its comma there ("Route, A"), where
// the edits numbers are typed in take the point.
TEST_F(InfoViewTest, TheKeypadsDecimalKeyTypesTheLayoutsCommaInTheTexts) {
  UiDriver view(*View());
  // Each edit is paired with the project member it fills, so a text stored in the wrong member
  // fails under its own id.
  const std::pair<int, std::string LayrixDocData::*> texts[] = {
      {Ids::kCity, &LayrixDocData::City},
      {Ids::kProjectNumber, &LayrixDocData::SP},
      {Ids::kRoute, &LayrixDocData::Hwy},
      {Ids::kReferencePostFrom, &LayrixDocData::RP1},
      {Ids::kReferencePostTo, &LayrixDocData::RP2},
      {Ids::kConstructionType, &LayrixDocData::ConstType},
      {Ids::kDesigner, &LayrixDocData::Designer},
      {Ids::kSoilsEngineer, &LayrixDocData::SoilsEngineer}};
  for (const auto& [id, field] : texts) {
    SCOPED_TRACE(id);
    view.Type(id, "Route");
    UiDriver::TypeOnKeypad(",");
    UiDriver::TypeOn(" A");
    view.Leave(id);
    EXPECT_EQ(view.Text(id), "Route, A");
    EXPECT_EQ(doc->*field, "Route, A");
  }
}

TEST_F(InfoViewTest, EditCommandsActOnTheFocusedEdit) {
  UiDriver view(*View());
  // Asks the targets in the order of the command route and stops at the first that answers.
  const auto enabled = [this](int command) {
    platform::CmdUI ui(command);
    for (platform::CmdTarget* target : Frame()->CommandRoute())
      if (target->OnUpdateCmdUI(ui)) break;
    return ui.Enabled();
  };
  view.Enter(Ids::kCity, "Karsby");
  // Typing nothing moves the focus to the route and leaves no selection there.
  view.Type(Ids::kRoute, "");
  EXPECT_FALSE(enabled(cmd::kEditCopy)) << "nothing selected";
  auto* city = View()->Control<QLineEdit>(Ids::kCity);
  city->setFocus();
  city->selectAll();
  EXPECT_TRUE(enabled(cmd::kEditCopy));
  ASSERT_TRUE(Frame()->ExecuteCommand(cmd::kEditCopy));
  // The focus has to leave the city first, or the paste would go back into it.
  view.Type(Ids::kRoute, "");
  EXPECT_TRUE(enabled(cmd::kEditPaste));
  ASSERT_TRUE(Frame()->ExecuteCommand(cmd::kEditPaste));
  view.Leave(Ids::kRoute);
  EXPECT_EQ(doc->Hwy, "Karsby");
}

TEST_F(InfoViewTest, ACountyOfAllCountiesBringsItsDistrictAndMovesTheClimateThereOnReturn) {
  // Set by hand so that the pick below has a completed climate to clear.
  doc->m_ClimateDone = 1;
  UiDriver view(*View());
  ASSERT_EQ(Entries(Ids::kCounty), kRegionCountyCount);
  EXPECT_EQ(view.Text(Ids::kCounty), "Dorrast");
  EXPECT_EQ(view.Text(Ids::kDistrict), "District 1");

  // In the list of all counties the position is the county index itself, so entry 1 gives
  // m_CountyIndex 1.
  view.Pick(Ids::kCounty, 1);  // Bentava, of the Metro district
  EXPECT_EQ(view.Text(Ids::kDistrict), "Metro District");
  EXPECT_EQ(doc->m_CountyIndex, 1);
  EXPECT_EQ(doc->m_ExtraInt3, 4);
  // Cleared by the pick already; the map point, the coordinates and the names are checked only
  // after the return.
  EXPECT_EQ(doc->m_ClimateDone, 0) << "the climate of the old place is not complete";

  GoBack();
  // The county's label anchor is the new map point, at 45 16' N, 93 14' W.
  EXPECT_EQ(doc->m_MapPoint, (DocPoint{165, 250}));
  const int latLon[] = {45, 16, 93, 14};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(doc->nLatLon[i], latLon[i]);
  EXPECT_EQ(doc->County, "Bentava");
  EXPECT_EQ(doc->District, "Metro District");
  // The literal is split because a hex escape takes every hex digit that follows: "\xB016" would
  // be read as one escape.
  EXPECT_EQ(doc->m_ExtraText1, "45\xB0" "16'");
  EXPECT_FALSE(ControlPanel()->ShowsCompleted(dlg::ControlPanel::kClimateButton));
}

TEST_F(InfoViewTest, ByDistrictListsTheDistrictsCountiesAndAnyChangeClearsTheClimate) {
  UiDriver view(*View());
  view.Pick(Ids::kDistrict, 4);
  EXPECT_TRUE(view.Checked(Ids::kByDistrict));
  EXPECT_EQ(doc->m_CountyListMode, kCountiesByDistrict);
  int inDistrict = 0;
  // Slots without a county are negative; each comparison adds 1 or 0.
  for (int k = 0; k < kMaxDistrictCounties; ++k) inDistrict += DistrictCounties(4, k) >= 0;
  ASSERT_EQ(Entries(Ids::kCounty), inDistrict);
  EXPECT_EQ(view.Text(Ids::kCounty), CountyName(DistrictCounties(4, 0))) << "the district's first county";
  EXPECT_EQ(doc->m_CountyIndex, DistrictCounties(4, 0));

  doc->m_ClimateDone = 1;
  // Here the position counts within the district: entry 1 is DistrictCounties(4, 1), not county 1.
  view.Pick(Ids::kCounty, 1);
  EXPECT_EQ(doc->m_CountyIndex, DistrictCounties(4, 1));
  EXPECT_EQ(doc->m_ClimateDone, 0) << "also in the list by district";

  view.Click(Ids::kAllCounties);
  EXPECT_EQ(Entries(Ids::kCounty), kRegionCountyCount);
  // The chosen county survives the change of list, though its position in it may differ.
  EXPECT_EQ(view.Text(Ids::kCounty), CountyName(DistrictCounties(4, 1)));
}

TEST_F(InfoViewTest, AUserDefinedClimateShowsNoCountyAndReturningLeavesTheLocation) {
  // Leaves the view without Go Back, so the project is changed while the control panel is shown
  // and the view then opens on the new values.
  SwitchFrameView<CWelcomeView>(Frame()->ActiveChild());
  UiDriver::Flush();
  doc->UserClimateData = 1;
  doc->m_CountyIndex = kUserDefinedCounty;
  doc->m_ExtraInt3 = kNoDistrict;
  doc->SetModifiedFlag(false);
  Press(dlg::ControlPanel::kInfoButton);
  UiDriver view(*View());
  // -1 stands for no selection; the county list itself is still filled.
  EXPECT_EQ(View()->m_County, -1);
  EXPECT_EQ(View()->m_District, -1);
  EXPECT_EQ(Entries(Ids::kCounty), kRegionCountyCount);
  GoBack();
  EXPECT_EQ(doc->m_CountyIndex, kUserDefinedCounty);
  EXPECT_EQ(doc->UserClimateData, 1);
  // With a county chosen, the return would have set the point to that county's label anchor.
  EXPECT_EQ(doc->m_MapPoint, (DocPoint{120, 193}));
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
