// Whole numbers typed as a designer on a comma-decimal desktop types them,
// into the climate map's coordinates and the Monte Carlo cycle count: a comma
// that cannot separate thousands is refused in one box naming the edit and
// the text, the edit shows the value kept and the project stays as it was;
// points, thousands commas and coordinates off the map read as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"
#include "engine/ui/ViewHelpers.h"
#include "inputs/ui/EnvirView.h"
#include "output/ui/MonteCarloCyclesDialog.h"
#include "output/ui/OutputViewFixture.h"
#include "platform/qt/Dialog.h"
#include "support/Projects.h"

namespace {

using Map = dlg::ClimateMap;
using Cycles = dlg::MonteCarloCycles;

// What a row typed left behind.
struct Seen {
  std::vector<std::string> boxes;
  int held = 0;       // the coordinate or the cycle count the project holds
  std::string shown;  // the edit's text
  bool modified = false;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "boxes " << ::testing::PrintToString(s.boxes) << ", held " << s.held << ", shown \"" << s.shown
      << "\", modified " << s.modified;
}

class TypedWholeNumbersTest : public OutputViewTest {
 protected:
  std::vector<std::string> BoxesSince(std::size_t before) const {
    std::vector<std::string> texts;
    for (std::size_t i = before; i < recorder.Log().size(); ++i) texts.push_back(recorder.Log()[i].text);
    return texts;
  }
  CEnvirPPage1& MapPage() const { return dynamic_cast<CEnvirView*>(Active())->Sheet().m_Page1; }

  // The cycles dialog opened with "Edit Cycles", `text` typed and OK
  // clicked; OK is clicked again while the dialog stays open.
  Seen EnterCycles(const std::string& text, bool& stayedOpen) {
    doc->SetModifiedFlag(false);
    const std::size_t before = recorder.Log().size();
    Seen seen;
    stayedOpen = false;
    platform::ScopedModalHook hook([&](QDialog& shown) {
      UiDriver drive(dynamic_cast<CMonteCarloCyclesDialog&>(shown));
      drive.Type(Cycles::kCycles, text);
      drive.Click(cmd::kOk);
      UiDriver::Flush();
      if (!shown.isVisible()) return;
      stayedOpen = true;
      seen.shown = drive.Text(Cycles::kCycles);
      drive.Click(cmd::kOk);
    });
    UiDriver(view->Sheet().m_Page2).Click(dlg::OutputReliability::kEditCycles);
    UiDriver::Flush();
    seen.boxes = BoxesSince(before);
    seen.held = doc->MCCycles;
    if (!stayedOpen) seen.shown = UiDriver(view->Sheet().m_Page2).Text(dlg::OutputReliability::kCycles);
    seen.modified = doc->IsModified();
    return seen;
  }

  // `text` typed into a coordinate edit of the Map page, then Tab.
  Seen EnterCoordinate(int id, int index, const std::string& text) {
    doc->SetModifiedFlag(false);
    const std::size_t before = recorder.Log().size();
    UiDriver map(MapPage());
    map.Enter(id, text);
    UiDriver::Flush();
    return {BoxesSince(before), doc->nLatLon[index], map.Text(id), doc->IsModified()};
  }
};

// "10,5" minutes were 105, in another county; "45,5" degrees were 455, off
// the map; "1000,0" cycles were 10,000 and "1,2345" 12,345: every one taken
// without a word.
TEST_F(TypedWholeNumbersTest, ADecimalCommaInACoordinateOrTheCycleCountIsRefusedByName) {
  OpenOutput(fixture::FinishedFirstDesign());
  view->Sheet().SetActivePage(COutputPSheet::kReliability);
  UiDriver::Flush();
  const struct CycleRow {
    const char* text;
    bool refused;
    int held;
    const char* shown;
  } cycleRows[] = {
      {"1000,0", true, 6000, "6,000"},
      {"1,2345", true, 6000, "6,000"},
      {"10,000", false, 10000, "10,000"},
      {"5000", false, 5000, "5,000"},
  };
  for (const CycleRow& row : cycleRows) {
    SCOPED_TRACE(row.text);
    doc->Change(DocField::OutputDisplay, &LayrixDocData::MCCycles, 6000);
    const std::string refusal = std::string("Monte Carlo cycles \"") + row.text + "\" is not taken";
    if (row.refused) recorder.Expect(refusal);
    bool stayedOpen = false;
    const Seen seen = EnterCycles(row.text, stayedOpen);
    EXPECT_EQ(stayedOpen, row.refused) << "the dialog stays open after a refusal only";
    EXPECT_EQ(seen.boxes.size(), row.refused ? 1u : 0u) << ::testing::PrintToString(seen.boxes);
    EXPECT_EQ(seen.held, row.held);
    EXPECT_EQ(seen.shown, row.shown);
    EXPECT_EQ(seen.modified, !row.refused);
  }

  SwitchFrameView<CWelcomeView>(Frame()->ActiveChild());
  UiDriver::Flush();
  Press(dlg::ControlPanel::kClimateButton);
  ASSERT_NE(dynamic_cast<CEnvirView*>(Active()), nullptr);
  UiDriver map(MapPage());
  // 44 12' N, 94 20' W: the point every row starts from.
  const std::pair<int, const char*> start[] = {
      {Map::kLatitudeDegrees, "44"}, {Map::kLatitudeMinutes, "12"}, {Map::kLongitudeDegrees, "94"},
      {Map::kLongitudeMinutes, "20"}};
  for (const auto& [id, text] : start) map.Enter(id, text);
  ASSERT_EQ(doc->m_ExtraInt6, 1) << "the typed point is on the map";
  const DocPoint point = doc->m_MapPoint;
  const int county = doc->m_CountyIndex;
  const std::string countyName = map.Text(Map::kCounty);

  const struct CoordinateRow {
    int id, index;
    const char* name;  // as a refusal names the edit
    const char* text;
    bool refused;
    int held;
    const char* shown;
  } coordinateRows[] = {
      {Map::kLatitudeMinutes, 1, "Latitude minutes", "10,5", true, 12, "12"},
      {Map::kLatitudeMinutes, 1, "Latitude minutes", "0,5", true, 12, "12"},
      {Map::kLatitudeDegrees, 0, "Latitude degrees", "45,5", true, 44, "44"},
      {Map::kLatitudeMinutes, 1, "Latitude minutes", "10", false, 10, "10"},
      {Map::kLatitudeMinutes, 1, "Latitude minutes", "14.5", false, 15, "15"},
  };
  for (const CoordinateRow& row : coordinateRows) {
    SCOPED_TRACE(row.text);
    for (const auto& [id, text] : start) map.Enter(id, text);
    ASSERT_EQ(doc->m_MapPoint, point);
    if (row.refused) recorder.Expect(std::string(row.name) + " \"" + row.text + "\" is not taken");
    const Seen seen = EnterCoordinate(row.id, row.index, row.text);
    EXPECT_EQ(seen.boxes.size(), row.refused ? 1u : 0u) << ::testing::PrintToString(seen.boxes);
    EXPECT_EQ(seen.held, row.held);
    EXPECT_EQ(seen.shown, row.shown);
    EXPECT_EQ(seen.modified, !row.refused);
    if (row.refused) {
      EXPECT_EQ(doc->m_MapPoint, point);
      EXPECT_EQ(doc->m_CountyIndex, county);
      EXPECT_EQ(map.Text(Map::kCounty), countyName);
      EXPECT_EQ(QApplication::focusWidget(), map.Control(row.id)) << "the focus went back";
    }
  }

  // Off the map, as before: the labels go, nothing is stored or said.
  for (const auto& [id, text] : start) map.Enter(id, text);
  const Seen offTheMap = EnterCoordinate(Map::kLatitudeDegrees, 0, "455");
  EXPECT_EQ(offTheMap, (Seen{{}, 44, "455", false}));
  EXPECT_EQ(doc->m_MapPoint, point);
  EXPECT_EQ(map.Text(Map::kCounty), "");
  EXPECT_EQ(map.Text(Map::kDistrict), "");
}

}  // namespace
