// The climate view with its Map and Details pages, driven through the
// control panel as a user would: a location chosen on the map and by typed
// coordinates, the climate finished, the refusals with their messages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "support/ProjectFixture.h"
#include "app/ProjectFile.h"
#include "engine/ui/ViewHelpers.h"
#include "inputs/Region.h"
#include "inputs/ui/EnvirView.h"
#include "platform/qt/Dialog.h"
#include "structure/ui/PavementTempDialog.h"

namespace {

using Map = dlg::ClimateMap;
using Details = dlg::ClimateDetails;

// What "Finished Climate" writes, to show that a refused finish writes none
// of it.
struct Summary {
  int done;
  std::string county, district, unit, latitude, longitude;
  std::vector<int> lengths;
  bool operator==(const Summary&) const = default;
};
Summary SummaryOf(const LayrixDocData& d) {
  return {d.m_ClimateDone, d.County, d.District, d.m_SeasonLengthUnit, d.m_ExtraText1, d.m_ExtraText2,
          std::vector<int>(std::begin(d.m_SeasonLength), std::end(d.m_SeasonLength))};
}

class ClimateViewTest : public ProjectAppTest {
 protected:
  void SetUp() override {
    ProjectAppTest::SetUp();
    doc->SetModifiedFlag(false);
  }
  CEnvirView* View() const { return dynamic_cast<CEnvirView*>(Active()); }
  CEnvirPPage1& MapPage() const { return View()->Sheet().m_Page1; }
  CEnvirPPage2& DetailsPage() const { return View()->Sheet().m_Page2; }
  QWidget* MapControl() const { return MapPage().GetDlgItem(Map::kMapPicture); }
  // The new project's climate view. Its first look works the map point's
  // climate out (the new project holds another one), a change of what the
  // runs read; the tests start from the climate as the view leaves it.
  void OpenClimate(bool research = false) {
    doc->ResearchMode = research;
    doc->UpdateAllViews(nullptr);
    Press(dlg::ControlPanel::kClimateButton);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(doc->IsModified());
    doc->SetModifiedFlag(false);
  }
  void ShowDetails() { ASSERT_TRUE(View()->Sheet().SetActivePage(1)); }
  void ClickMap(int x, int y) {
    QTest::mouseClick(MapControl(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    UiDriver::Flush();
  }
  void MoveOverMap(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), MapControl()->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(MapControl(), &move);
  }
  void FinishClimate() {
    UiDriver(*View()).Click(dlg::EnvirView::kFinishedClimate);
    UiDriver::Flush();
  }
};

TEST_F(ClimateViewTest, LookingChangesNothingAndOutsideResearchModeTheDetailsOnlyShow) {
  OpenClimate();
  EXPECT_FALSE(doc->IsModified());
  ShowDetails();
  doc->UpdateAllViews(nullptr);
  EXPECT_FALSE(doc->IsModified());
  UiDriver details(DetailsPage());
  for (int id : {Details::kFallLength, Details::kWinterAir, Details::kSummerPave, Details::kThawDepth})
    EXPECT_FALSE(details.Enabled(id)) << id;
  for (int id : {Details::kIncludeTitle, Details::kWinterIncluded, Details::kInputPavement})
    EXPECT_FALSE(details.Visible(id)) << id;
  // The default point's seasons and temperatures, as the climate core gives them.
  EXPECT_EQ(details.Text(Details::kFallLength), "90");
  EXPECT_EQ(details.Text(Details::kTotal), "365");
  EXPECT_FALSE(details.Visible(Details::kTotalWarning));
  EXPECT_EQ(details.Text(Details::kPaveUnit), "(°F)");
  EXPECT_FALSE(UiDriver(*View()).Visible(dlg::EnvirView::kWeekly)) << "weekly moduli are a research option";
  EXPECT_EQ(UiDriver(*View()).Text(dlg::EnvirView::kCountyLabel), "Dorrast County");
}

TEST_F(ClimateViewTest, AClickOnTheMapChoosesTheLocationAndFinishingReturnsToTheControlPanel) {
  OpenClimate();
  UiDriver map(MapPage());
  ClickMap(1, 1);  // outside the region: nothing happens
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->m_CountyIndex, 17);

  ClickMap(150, 175);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->m_MapPoint, (DocPoint{150, 175}));
  EXPECT_EQ(doc->m_CountyIndex, 0);
  EXPECT_EQ(doc->m_ExtraInt3, 0);
  EXPECT_EQ(map.Text(Map::kCounty), "Bavolm");
  EXPECT_EQ(map.Text(Map::kDistrict), "District 1");
  EXPECT_EQ(UiDriver(*View()).Text(dlg::EnvirView::kCountyLabel), "Bavolm County");
  // The coordinates follow the point: 46 32' N, 93 36' W.
  EXPECT_EQ(map.Text(Map::kLatitudeDegrees), "46");
  EXPECT_EQ(map.Text(Map::kLatitudeMinutes), "32");
  EXPECT_EQ(map.Text(Map::kLongitudeDegrees), "93");
  EXPECT_EQ(map.Text(Map::kLongitudeMinutes), "36");

  FinishClimate();
  ASSERT_NE(ControlPanel(), nullptr) << "Finished Climate returns to the control panel";
  EXPECT_TRUE(ControlPanel()->ShowsCompleted(dlg::ControlPanel::kClimateButton));
  EXPECT_EQ(Frame()->ActiveChild()->size(), ControlPanel()->size()) << "the panel is not cut off";
  EXPECT_EQ(doc->m_ClimateDone, 1);
  EXPECT_EQ(doc->County, "Bavolm");
  EXPECT_EQ(doc->District, "1");
  EXPECT_EQ(doc->m_SeasonLengthUnit, "Days");
  EXPECT_EQ(doc->m_ExtraText1, "46\xB0" "32'");
  int total = 0;
  for (int length : doc->m_SeasonLength) total += length;
  EXPECT_EQ(total, 365);

  // Another place: the climate has to be finished again.
  Press(dlg::ControlPanel::kClimateButton);
  ClickMap(165, 250);
  EXPECT_EQ(doc->m_ClimateDone, 0);
  SwitchFrameView<CWelcomeView>(Frame()->ActiveChild());
  UiDriver::Flush();
  EXPECT_FALSE(ControlPanel()->ShowsCompleted(dlg::ControlPanel::kClimateButton));
}

TEST_F(ClimateViewTest, TypedCoordinatesMoveThePointAndOffTheMapStoreNothing) {
  OpenClimate();
  UiDriver map(MapPage());
  // 45 16' N, 93 14' W is pixel (165, 250), in Bentava of the Metro district.
  map.Enter(Map::kLatitudeDegrees, "45");
  map.Enter(Map::kLatitudeMinutes, "16");
  map.Enter(Map::kLongitudeDegrees, "93");
  map.Enter(Map::kLongitudeMinutes, "14");
  EXPECT_EQ(doc->m_MapPoint, (DocPoint{165, 250}));
  EXPECT_EQ(doc->m_CountyIndex, 1);
  EXPECT_EQ(doc->m_ExtraInt6, 1) << "the typed coordinates are the project's";
  const int typed[] = {45, 16, 93, 14};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(doc->nLatLon[i], typed[i]);
  EXPECT_EQ(map.Text(Map::kCounty), "Bentava");
  EXPECT_EQ(map.Text(Map::kDistrict), "Metro District");
  EXPECT_EQ(map.Text(Map::kLatitudeMinutes), "16") << "typed values are not replaced by the point's";

  // 40 N lies south of the region: the labels go, the project stays.
  doc->SetModifiedFlag(false);
  map.Enter(Map::kLatitudeDegrees, "40");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->m_MapPoint, (DocPoint{165, 250}));
  EXPECT_EQ(doc->nLatLon[0], 45);
  EXPECT_EQ(map.Text(Map::kCounty), "");
  EXPECT_EQ(map.Text(Map::kDistrict), "");
  EXPECT_EQ(map.Text(Map::kLatitudeDegrees), "40");
}

TEST_F(ClimateViewTest, TheMapShowsTheMarkerAndTheTextUnderThePointer) {
  OpenClimate();
  UiDriver map(MapPage());
  map.Click(Map::kCounties);
  EXPECT_EQ(doc->m_LocationMode, 0);
  MoveOverMap(150, 175);
  // The county's name at its label anchor, two pixels left per letter.
  EXPECT_TRUE(MapPage().Pointer().shown);
  EXPECT_EQ(MapPage().Pointer().text, "Bavolm");
  EXPECT_EQ(MapPage().Pointer().x, 150 - 12);
  map.Click(Map::kCoordinates);  // the text under the pointer follows the overlay
  EXPECT_EQ(MapPage().Pointer().text, "46°32'  93°36'");
  MoveOverMap(1, 1);
  EXPECT_FALSE(MapPage().Pointer().shown) << "off the region";

  // Drawn: the map at its size, the red marker 3 to 6 pixels left of the
  // default point (120, 193), the map's own colours elsewhere.
  ASSERT_EQ(MapControl()->size(), QSize(320, 370));
  const QImage shown = MapControl()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(116, 193), QColor(255, 0, 0));
  EXPECT_NE(shown.pixelColor(110, 193), QColor(255, 0, 0));
  EXPECT_NE(shown.pixelColor(60, 60), QApplication::palette().color(QPalette::Window)) << "the map is drawn";
}

TEST_F(ClimateViewTest, UserDefinedIsTurnedOnByTheBoxAndOffOnlyByTheMap) {
  OpenClimate();
  UiDriver map(MapPage());
  map.Click(Map::kUserDefined);
  EXPECT_EQ(doc->UserClimateData, 1);
  EXPECT_EQ(doc->m_CountyIndex, kUserDefinedCounty);
  EXPECT_EQ(map.Text(Map::kCounty), "User Defined");
  EXPECT_EQ(UiDriver(*View()).Text(dlg::EnvirView::kCountyLabel), "User Defined");
  doc->SetModifiedFlag(false);
  map.Click(Map::kUserDefined);
  EXPECT_TRUE(map.Checked(Map::kUserDefined));
  EXPECT_FALSE(doc->IsModified());
  ClickMap(150, 175);
  EXPECT_EQ(doc->UserClimateData, 0);
  EXPECT_FALSE(map.Checked(Map::kUserDefined));
}

// Weekly temperatures need a map point's climate: turning to a user-defined
// one ends them with the message, and the view behind the message already
// shows the user's climate without weeks.
TEST_F(ClimateViewTest, AUserDefinedClimateEndsWeeklyTemperaturesWithTheViewShownAsItNowIs) {
  OpenClimate(/*research=*/true);
  UiDriver view(*View());
  view.Click(dlg::EnvirView::kWeekly);
  EXPECT_EQ(doc->m_WeeklyHMA, 1);

  struct LookBehind : platform::IMessageBox {
    MessageRecorder& recorder;
    UiDriver& view;
    bool weeklyChecked = true;
    std::string countyLabel;
    LookBehind(MessageRecorder& r, UiDriver& v) : recorder(r), view(v) {}
    platform::MbAnswer Show(const platform::MessageRequest& request) override {
      weeklyChecked = view.Checked(dlg::EnvirView::kWeekly);
      countyLabel = view.Text(dlg::EnvirView::kCountyLabel);
      return recorder.Show(request);
    }
  } look(recorder, view);
  platform::ScopedService<platform::IMessageBox> shown{look};
  recorder.Expect(
      "Weekly temperatures are only available for default regions.\r\n"
      "To return to weekly temperatures, select a region in the Basic page.");
  UiDriver(MapPage()).Click(Map::kUserDefined);
  EXPECT_EQ(doc->m_WeeklyHMA, 0);
  EXPECT_FALSE(look.weeklyChecked);
  EXPECT_EQ(look.countyLabel, "User Defined");
}

TEST_F(ClimateViewTest, ARefusedLengthIsHeldAtItsLimitAndARefusedFinishWritesNothing) {
  OpenClimate(/*research=*/true);
  ShowDetails();
  UiDriver details(DetailsPage());
  recorder.Expect("Value must be no greater than 365 Days");
  details.Enter(Details::kFallLength, "400");
  // Held at 365 and stored: the climate is now the user's.
  EXPECT_DOUBLE_EQ(doc->userDur[0], 1.0);
  EXPECT_EQ(doc->UserClimateData, 1);
  EXPECT_EQ(doc->m_CountyIndex, kUserDefinedCounty);
  EXPECT_EQ(details.Text(Details::kFallLength), "365");
  EXPECT_EQ(details.Text(Details::kTotal), "640");
  EXPECT_TRUE(details.Visible(Details::kTotalWarning));
  EXPECT_EQ(details.Text(Details::kTotalTarget), "365");

  View()->Sheet().SetActivePage(0);
  doc->SetModifiedFlag(false);
  const Summary before = SummaryOf(*doc);
  recorder.Expect("Total days must equal 365");
  FinishClimate();
  ASSERT_NE(View(), nullptr) << "the view stays";
  EXPECT_EQ(View()->Sheet().GetActiveIndex(), 1) << "the Details page comes to the front";
  EXPECT_TRUE(SummaryOf(*doc) == before);
  EXPECT_FALSE(doc->IsModified());

  // Lengths that add up again finish a user-defined climate.
  recorder.Expect("Value must be at least 0 Days");
  details.Enter(Details::kFallLength, "-5");
  EXPECT_EQ(details.Text(Details::kFallLength), "0");
  details.Enter(Details::kFallLength, "90");
  details.Enter(Details::kWinterLength, "105");
  EXPECT_EQ(details.Text(Details::kTotal), "365");
  FinishClimate();
  ASSERT_NE(ControlPanel(), nullptr);
  EXPECT_EQ(doc->m_ClimateDone, 1);
  EXPECT_EQ(doc->m_ExtraText1, "User");
  EXPECT_EQ(doc->m_ExtraText2, "Defined");
  EXPECT_EQ(doc->District, "");
}

// Each season typed at a whole year, as the page lets it: the total is
// refused, and once the view evens it out the longest seasons give their
// length in turn down to 0 (Fall, Winter, Early Spring and Late Spring), so
// the climate finishes with Summer the whole year and no season below 0.
TEST_F(ClimateViewTest, SeasonsOfAWholeYearEachAreEvenedOutWithNoSeasonBelowZero) {
  OpenClimate(/*research=*/true);
  ShowDetails();
  UiDriver details(DetailsPage());
  const int lengths[5] = {Details::kFallLength, Details::kWinterLength, Details::kEarlySpringLength,
                          Details::kLateSpringLength, Details::kSummerLength};
  for (int id : lengths) details.Enter(id, "365");
  EXPECT_EQ(details.Text(Details::kTotal), "1825");
  recorder.Expect("Total days must equal 365");
  FinishClimate();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(doc->m_ClimateDone, 0);

  // Any other change shows the lengths evened out.
  details.Enter(Details::kFallAir, "50");
  const char* evened[5] = {"0", "0", "0", "0", "365"};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(details.Text(lengths[s]), evened[s]) << s;
  EXPECT_EQ(details.Text(Details::kTotal), "365");
  for (int s = 0; s < 5; ++s) EXPECT_EQ(doc->userDur[s], s < 4 ? 0.0 : 1.0) << s;

  FinishClimate();
  ASSERT_NE(ControlPanel(), nullptr);
  EXPECT_EQ(doc->m_ClimateDone, 1);
  EXPECT_EQ(std::vector<int>(std::begin(doc->m_SeasonLength), std::end(doc->m_SeasonLength)),
            (std::vector<int>{0, 0, 0, 0, 365}));
}

TEST_F(ClimateViewTest, TypedTemperaturesAreHeldAtTheirLimitsInTheDisplayUnit) {
  doc->SIUnits = 1;
  OpenClimate(/*research=*/true);
  ShowDetails();
  UiDriver details(DetailsPage());
  EXPECT_EQ(details.Text(Details::kAirUnit), "(°C)");
  // 120 F is 49 C, whole degrees.
  recorder.Expect("Air Temperature must be no greater than 49 °C");
  details.Enter(Details::kFallAir, "60");
  EXPECT_DOUBLE_EQ(doc->userAirT[0], 49 * 1.8 + 32);
  EXPECT_EQ(doc->UserClimateData, 1);
  EXPECT_EQ(details.Text(Details::kFallAir), "49");

  // Pavement temperatures typed go into every depth row of their season.
  details.Click(Details::kInputPavement);
  EXPECT_EQ(doc->PaveOrAirT, 0);
  ASSERT_TRUE(details.Enabled(Details::kWinterPave));
  details.Enter(Details::kWinterPave, "-10");
  for (int row = 0; row < 5; ++row) EXPECT_DOUBLE_EQ(doc->m_DepthPaveT[5 + row][1], 14) << row;
  EXPECT_FALSE(details.Enabled(Details::kWinterAir));
}

TEST_F(ClimateViewTest, ASeasonLeftOutAndPutBackKeepsItsLength) {
  OpenClimate(/*research=*/true);
  ShowDetails();
  UiDriver details(DetailsPage());
  details.Click(Details::kWinterIncluded);
  EXPECT_EQ(doc->bSeason[1], 0);
  EXPECT_EQ(details.Text(Details::kWinterLength), "0");
  EXPECT_FALSE(details.Visible(Details::kWinterAir));
  details.Click(Details::kWinterIncluded);
  EXPECT_EQ(doc->bSeason[1], 1);
  EXPECT_EQ(details.Text(Details::kWinterLength), "105");
  EXPECT_EQ(details.Text(Details::kTotal), "365");
}

TEST_F(ClimateViewTest, ASpinStepsALengthAndTheLongestSeasonTakesTheDifference) {
  OpenClimate(/*research=*/true);
  ShowDetails();
  UiDriver details(DetailsPage());
  details.Spin(Details::kFallSpin, +1);
  EXPECT_EQ(details.Text(Details::kFallLength), "91");
  EXPECT_EQ(details.Text(Details::kWinterLength), "104") << "Winter, the longest, gives the day";
  EXPECT_EQ(details.Text(Details::kTotal), "365");
  EXPECT_DOUBLE_EQ(doc->userDur[0], 91.0 / 365);
  EXPECT_EQ(doc->UserClimateData, 1);
}

TEST_F(ClimateViewTest, WeeksAreChosenWithinTheirSeason) {
  OpenClimate(/*research=*/true);
  UiDriver view(*View());
  ASSERT_TRUE(view.Visible(dlg::EnvirView::kWeekly));
  EXPECT_FALSE(view.Visible(dlg::EnvirView::kFallWeek));
  view.Click(dlg::EnvirView::kWeekly);
  EXPECT_EQ(doc->m_WeeklyHMA, 1);
  ASSERT_TRUE(view.Visible(dlg::EnvirView::kFallWeek));
  EXPECT_FALSE(view.Enabled(dlg::EnvirView::kFallPrevious)) << "week 1 has no week before it";
  view.Click(dlg::EnvirView::kFallNext);
  EXPECT_EQ(doc->m_SetupInt4[0], 1);
  EXPECT_EQ(view.Text(dlg::EnvirView::kFallWeek), "2");
  // Early Spring of the default point is two weeks long (start weeks 49, 51).
  view.Enter(dlg::EnvirView::kEarlySpringWeek, "9");
  EXPECT_EQ(view.Text(dlg::EnvirView::kEarlySpringWeek), "2");
  EXPECT_EQ(doc->m_SetupInt4[2], 1);
  EXPECT_FALSE(view.Enabled(dlg::EnvirView::kEarlySpringNext));
}

TEST_F(ClimateViewTest, ThePavementTemperatureDialogStoresOnOkOnly) {
  OpenClimate(/*research=*/true);
  ShowDetails();
  const double fraction = doc->m_TempDepthFraction[0];
  {
    platform::ScopedModalHook hook([](QDialog& d) {
      UiDriver dialog(dynamic_cast<platform::Dialog&>(d));
      dialog.Click(dlg::PavementTemp::kHalf1);
      dialog.Click(cmd::kCancel);
    });
    UiDriver(DetailsPage()).Click(Details::kTemperatureEquation);
  }
  EXPECT_EQ(doc->m_TempDepthFraction[0], fraction);
  EXPECT_FALSE(doc->IsModified()) << "Cancel writes nothing";
  {
    platform::ScopedModalHook hook([](QDialog& d) {
      UiDriver dialog(dynamic_cast<platform::Dialog&>(d));
      dialog.Click(dlg::PavementTemp::kHalf1);
      dialog.Click(cmd::kOk);
    });
    UiDriver(DetailsPage()).Click(Details::kTemperatureEquation);
  }
  EXPECT_EQ(doc->m_TempDepthFraction[0], 0.5);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->UserClimateData, 0) << "the location stays the map point's";
}

}  // namespace

namespace {

// The program opens a project file with the climate's after-read rule: the
// summary of a finished climate comes back for the reports.
class ReopenedProjectTest : public LayrixAppTest {};

TEST_F(ReopenedProjectTest, AFinishedClimatesSeasonLengthsComeBackOnOpen) {
  LayrixDocData saved;
  saved.m_MapPoint = {150, 175};
  ClimateViewState view;
  const ClimateShown shown = RefreshClimate(saved, view);
  ASSERT_TRUE(FinishClimate(saved, shown.lengths).finished);
  const std::string path = dir.filePath("finished.lrv").toStdString();
  std::string error;
  ASSERT_TRUE(SaveProjectFile(path, saved, error)) << error;

  Start({path}, /*realDocument=*/true);
  const auto* reopened = dynamic_cast<const CLayrixDoc*>(ActiveDocument());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->m_SeasonLengthUnit, "Days");
  for (int s = 0; s < 5; ++s) EXPECT_EQ(reopened->m_SeasonLength[s], saved.m_SeasonLength[s]) << s;
  EXPECT_FALSE(reopened->IsModified());
}

// A climate an earlier build finished with Fall at -1,095 days (five seasons
// of a whole year evened out on Fall alone): opening holds Fall's share to
// 0, brings the seasons back to the year as the climate view would, says so
// once, and the summary comes back with the year's seasons.
TEST_F(ReopenedProjectTest, ANegativeSeasonOfAnEarlierBuildIsHeldAndSaid) {
  LayrixDocData saved;
  saved.UserClimateData = 1;
  const double shares[5] = {-3, 1, 1, 1, 1};
  std::copy_n(shares, 5, saved.userDur);
  saved.m_ClimateDone = 1;
  const int summary[5] = {-1095, 365, 365, 365, 365};
  std::copy_n(summary, 5, saved.m_SeasonLength);
  const std::string path = dir.filePath("negative-fall.lrv").toStdString();
  std::string error;
  ASSERT_TRUE(SaveProjectFile(path, saved, error)) << error;

  recorder.Expect(
      "This project holds values that Layrix no longer takes. They were held to the nearest value it takes:\n\n"
      "User-defined climate: Fall length -1,095 days held to 0 days\n"
      "User-defined climate: season lengths brought back to a whole year, evened out on the longest seasons\n\n"
      "The project file keeps the old values until the project is saved.");
  Start({path}, /*realDocument=*/true);
  const auto* reopened = dynamic_cast<const CLayrixDoc*>(ActiveDocument());
  ASSERT_NE(reopened, nullptr);
  const double year[5] = {0, 0, 0, 0, 1};
  const int days[5] = {0, 0, 0, 0, 365};
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(reopened->userDur[s], year[s]) << s;
    EXPECT_EQ(reopened->m_SeasonLength[s], days[s]) << s;
  }
  EXPECT_FALSE(reopened->IsModified());
}

}  // namespace
