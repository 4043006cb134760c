// A seasonal load spectrum whose heaviest levels a lower tire pressure makes
// overlap, typed on the Advanced page and finished there, then run in the
// output: the design load list and the damage are the same whichever seasons
// were shown before or after the edit, with a save and reopen between the
// edit and the finish, and from a file whose unshown seasons still hold
// overlapping counts. The user is told once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <string>
#include <vector>

#include "inputs/SpectrumEntry.h"
#include "inputs/ui/LoadView.h"
#include "output/ui/OutputViewFixture.h"

namespace {

using platform::MbAnswer;

constexpr char kOverlapMessage[] =
    "The tires of Dual Tire axles would overlap at the heaviest load levels; the axle counts of those levels "
    "were set to 0.";

// What "Finished Traffic" left for the runs and what the output made of it.
struct Design {
  std::vector<int> types, levels, seasons;
  std::vector<double> fractions, radii;
  double fatigue = 0, rutting = 0;
  std::vector<std::string> lives;
  friend bool operator==(const Design&, const Design&) = default;
};

// The counts of every spectrum the project keeps.
struct Counts {
  std::vector<int> values;
  friend bool operator==(const Counts&, const Counts&) = default;
};
Counts CountsOf(const LayrixDocData& d) {
  Counts c;
  for (int s = 0; s < 5; ++s)
    for (const auto& type : d.nSeasRange[s]) c.values.insert(c.values.end(), std::begin(type), std::end(type));
  for (const auto& type : d.nLoadRange) c.values.insert(c.values.end(), std::begin(type), std::end(type));
  return c;
}

template <class T>
std::vector<T> Values(const GrowableArray<T>& a) {
  return {a.begin(), a.end()};
}

class SpectrumOverlapTest : public OutputViewTest {
 protected:
  // The project saved as a file and opened in the program, its traffic view
  // shown at the Advanced page.
  void OpenTraffic(const LayrixDocData& data, const std::string& name) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    {
      CLayrixDoc file;
      static_cast<LayrixDocData&>(file) = data;
      DeriveStationClimate(file);  // as the climate view leaves it before "Finished Climate"
      std::string error;
      ASSERT_TRUE(file.OnSaveDocument(path, error)) << error;
    }
    OpenFile(path);
  }
  void OpenFile(const std::string& path) {
    app.reset();
    UiDriver::Flush();
    Start({path}, /*realDocument=*/true);
    doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    ASSERT_NE(doc, nullptr);
    Press(dlg::ControlPanel::kTrafficButton);
    traffic = dynamic_cast<CLoadView*>(Active());
    ASSERT_NE(traffic, nullptr);
    ASSERT_EQ(traffic->Sheet().GetActiveIndex(), 2);
  }
  CLoadPPage3& Advanced() const { return traffic->Sheet().m_Page3; }
  // The season button pressed until `season` is shown; no count moves.
  void ShowSeason(int season) {
    const Counts before = CountsOf(*doc);
    for (int press = 0; press < 6 && doc->m_SelectedSeason() != season; ++press) {
      UiDriver(Advanced()).Click(dlg::LoadAdvanced::kSeasonButton);
      UiDriver::Flush();
      EXPECT_TRUE(CountsOf(*doc) == before) << "showing season " << doc->m_SelectedSeason() << " moved a count";
    }
    ASSERT_EQ(doc->m_SelectedSeason(), season);
  }
  // The Dual Tire's pressure typed in the geometry grid, the Overlap Warning
  // answered Yes; the overlap message once when counts go.
  void TypePressure(const char* psi, bool countsGo) {
    recorder.Expect("This change may cause load overlap", MbAnswer::Yes);
    if (countsGo) recorder.Expect(kOverlapMessage);
    Advanced().GeometryGrid().ValidateAndSetItemText(0, 1, psi);
    UiDriver::Flush();
    EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
  }
  // "Finished Traffic", then the output: the list and what it shows.
  Design FinishAndRun() {
    traffic->Control<QAbstractButton>(dlg::LoadView::kFinishedTraffic)->click();
    UiDriver::Flush();
    EXPECT_EQ(doc->m_TrafficDone, 1);
    Design design;
    design.types = Values(doc->m_TrafficIntList1);
    design.levels = Values(doc->m_TrafficIntList2);
    design.seasons = Values(doc->m_SpectrumIntList1);
    design.fractions = Values(doc->m_TrafficValueList1);
    design.radii = Values(doc->m_TrafficValueList2);
    Press(dlg::ControlPanel::kOutputButton);
    view = COutputView::GetOutputView();
    if (!view) {
      ADD_FAILURE() << "no output";
      return design;
    }
    design.fatigue = view->Work().m_dFatigueDamageResult.at(0);
    design.rutting = view->Work().m_dRutDamageResult.at(0);
    design.lives = Results();
    return design;
  }
  // The overlap messages shown since the box `from` of the log.
  int OverlapMessages(size_t from = 0) const {
    int n = 0;
    for (size_t i = from; i < recorder.Log().size(); ++i) n += recorder.Log()[i].text == kOverlapMessage;
    return n;
  }

  CLoadView* traffic = nullptr;
};

// The grid shows Dual Tire levels 22 and above as overlapping (80 psi:
// n = floor(4 x 80 x 13.5^2 x pi / 8000) = 22): the list holds none of
// them, in no season.
void ExpectNoOverlappingLevel(const Design& d) {
  for (size_t i = 1; i < d.levels.size(); ++i) EXPECT_LE(d.levels[i], 22) << "entry " << i;
}

struct EditCase {
  const char* name;
  int shownAtEdit;              // the season shown when the pressure is typed
  std::vector<int> shownAfter;  // the seasons shown next, in turn, before "Finished Traffic"
  bool reopenBetween;           // saved and opened again between the edit and the finish
};

// Lowered from 100 to 80 psi, Dual Tire levels 22 to 26 overlap in every
// season: 18 levels of five seasons and the reference load make 91
// entries, whichever seasons were looked at.
TEST_F(SpectrumOverlapTest, EverySeasonLosesItsOverlappingLevelsWhicheverWasShown) {
  const EditCase cases[] = {
      {"season 2 shown", 2, {}, false},
      {"season 1 shown, then season 2", 1, {2}, false},
      {"season 2 shown, then every season", 2, {3, 4, 5, 0, 1}, false},
      {"All Seasons shown", 5, {}, false},
      {"saved and reopened after the edit", 2, {}, true},
  };
  // Finished at 100 psi, nothing overlaps: all 116 entries.
  OpenTraffic(fixture::SeasonalDualTireDesign(), "design.lrv");
  const Design unchanged = FinishAndRun();
  EXPECT_EQ(unchanged.types.size(), 116u);
  EXPECT_DOUBLE_EQ(unchanged.fatigue, 1.72);
  EXPECT_DOUBLE_EQ(unchanged.rutting, 4.68);
  EXPECT_EQ(unchanged.lives, (std::vector<std::string>{"Fatigue: 11 years", "Rutting: 4 years"}));

  Design first;
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t boxes = recorder.Log().size();
    OpenTraffic(fixture::SeasonalDualTireDesign(), "design.lrv");
    ShowSeason(c.shownAtEdit);
    TypePressure("80", true);
    EXPECT_EQ(Advanced().SpectrumGrid().GetItemText(23, 1), "overlap");
    for (int season : c.shownAfter) ShowSeason(season);
    if (c.reopenBetween) {
      const std::string path = dir.filePath("edited.lrv").toStdString();
      std::string error;
      ASSERT_TRUE(doc->OnSaveDocument(path, error)) << error;
      OpenFile(path);
    }
    const Design design = FinishAndRun();
    EXPECT_EQ(OverlapMessages(boxes), 1) << "the user is told once";
    EXPECT_EQ(design.types.size(), 91u);
    ExpectNoOverlappingLevel(design);
    if (first.types.empty()) first = design;
    EXPECT_TRUE(design == first) << "fatigue " << design.fatigue << ", rutting " << design.rutting;
  }
  EXPECT_DOUBLE_EQ(first.fatigue, 0.62);
  EXPECT_DOUBLE_EQ(first.rutting, 2.35);
  EXPECT_EQ(first.lives, (std::vector<std::string>{"Fatigue: 32 years", "Rutting: 8 years"}));
}

// A file from a build that zeroed only the season shown: 80 psi, season 2
// shown and zeroed, the other seasons' levels 22 to 26 still loaded. Opened,
// its traffic view says once that counts go, and the finish gives the list
// and damage of the edit made now.
TEST_F(SpectrumOverlapTest, AFileWithOverlapLeftInSeasonsNeverShownFinishesAsTheEditNow) {
  LayrixDocData edited = fixture::SeasonalDualTireDesign();
  edited.m_SelectedSeason() = 2;
  OpenTraffic(edited, "design.lrv");
  TypePressure("80", true);
  const Design now = FinishAndRun();

  LayrixDocData old = edited;
  old.Pressure[0] = 80;
  for (int level = 22; level <= 26; ++level) old.nSeasRange[2][0][level] = 0;
  recorder.Expect(kOverlapMessage);
  OpenTraffic(old, "old.lrv");
  EXPECT_EQ(doc->nSeasRange[0][0][26], 0);
  EXPECT_TRUE(doc->IsModified()) << "the counts zeroed are a change to save";
  const Design reopened = FinishAndRun();
  EXPECT_EQ(OverlapMessages(), 2) << "once for each project";
  EXPECT_EQ(reopened.types.size(), 91u);
  EXPECT_TRUE(reopened == now);
}

// A lower pressure that still carries every loaded level (95 psi: n = 27)
// asks first, then zeroes nothing and says nothing.
TEST_F(SpectrumOverlapTest, ALowerPressureWithoutOverlapLeavesEveryCount) {
  LayrixDocData data = fixture::SeasonalDualTireDesign();
  data.bAxle[0] = 1;
  for (int level = 4; level <= 26; ++level) data.nLoadRange[0][level] = 500;
  OpenTraffic(data, "design.lrv");
  const Counts before = CountsOf(*doc);
  TypePressure("95", false);
  EXPECT_EQ(doc->Pressure[0], 95);
  EXPECT_TRUE(CountsOf(*doc) == before);
  EXPECT_EQ(Advanced().SpectrumGrid().GetItemText(28, 1), "overlap");
  for (int season : {1, 2, 3, 4, 5, 0}) ShowSeason(season);
  const Design design = FinishAndRun();
  EXPECT_EQ(design.types.size(), 116u);
  EXPECT_TRUE(CountsOf(*doc) == before);
  EXPECT_EQ(OverlapMessages(), 0);
}

}  // namespace
