// A finished Basic or Intermediate load spectrum, Output open in one window
// (A) while the first-year traffic is doubled in the traffic view of another
// (B), then Recalculate in A: the life is that of the doubled traffic
// whether or not anything in B refreshes the traffic view again (a units
// click), and so is the project, to the last tally; a project saved right
// after the edit and reopened gives that life too without its traffic view
// being shown; "Finished Traffic" after the edit gives the same life (the
// refresh of the edit stored the doubled design traffic the finish stores).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <ostream>
#include <string>
#include <vector>

#include "inputs/SpectrumTraffic.h"
#include "inputs/ui/LoadView.h"
#include "output/ui/OutputViewFixture.h"
#include "structure/DerivedLayerData.h"

namespace {

constexpr int kNewWindow = 57648;
constexpr int kBasic = 0, kIntermediate = 1;
constexpr int kRuralInterstate = 1;

// What follows the edit in window B before Recalculate in window A.
enum class After {
  Nothing,
  UnitsClick,        // "SI" clicked once: the traffic view refreshes again
  SavedAndReopened,  // saved at once, opened again and Output recalculated
  FinishedTraffic,
};

const char* NameOf(After after) {
  switch (after) {
    case After::Nothing: return "the edit alone";
    case After::UnitsClick: return "a units click";
    case After::SavedAndReopened: return "saved and reopened";
    case After::FinishedTraffic: return "Finished Traffic";
  }
  return "";
}

struct LevelCase {
  const char* name;
  int level;
  // Fatigue and rutting on the doubled traffic, before "Finished Traffic"
  // and after it.
  std::vector<std::string> lives, livesFinished;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

// The first design under the default spectrum of `level` (Basic: Rural
// Interstate), finished as "Finished Traffic" leaves it.
LayrixDocData FinishedSpectrum(int level) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.LoadSpectrum = 1;
  d.SpecMode = level;
  d.SpecTrafficType = kRuralInterstate;
  EXPECT_EQ(FinishLoadSpectrumTraffic(d, TrafficStructuralNumber(d)).outcome, FinishTrafficOutcome::Finished);
  return d;
}

class SpectrumTwoWindowsTest : public OutputViewTest, public testing::WithParamInterface<LevelCase> {
 protected:
  // Output in window A, the first-year traffic doubled in window B's
  // traffic view; then what `after` says. Returns Recalculate's lives in
  // A, or in the reopened project's output.
  std::vector<std::string> LivesAfter(const LayrixDocData& finished, After after) {
    OpenOutput(finished);
    if (!view) return {};
    COutputView* outputA = view;
    EXPECT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    Press(dlg::ControlPanel::kTrafficButton);
    auto* traffic = dynamic_cast<CLoadView*>(Active());
    if (!traffic) {
      ADD_FAILURE() << "no traffic view in window B";
      return {};
    }
    const double doubled = 2 * finished.AADT;
    recorder.Expect("Do you want to recalculate the spectrum using vehicle type data?", platform::MbAnswer::Yes);
    UiDriver(*traffic).Enter(dlg::LoadView::kFirstYearTraffic, std::to_string(static_cast<int>(doubled)));
    UiDriver::Flush();
    EXPECT_EQ(doc->AADT, doubled);
    switch (after) {
      case After::Nothing: break;
      case After::UnitsClick:
        UiDriver(*traffic).Click(dlg::LoadView::kSI);
        UiDriver::Flush();
        EXPECT_EQ(doc->SIUnits, 1);
        break;
      case After::SavedAndReopened: {
        const std::string path = dir.filePath("edited.lrv").toStdString();
        std::string error;
        EXPECT_TRUE(doc->OnSaveDocument(path, error)) << error;
        app.reset();
        UiDriver::Flush();
        Start({path}, /*realDocument=*/true);
        doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
        Press(dlg::ControlPanel::kOutputButton);
        outputA = COutputView::GetOutputView();
        break;
      }
      case After::FinishedTraffic:
        traffic->Control<QAbstractButton>(dlg::LoadView::kFinishedTraffic)->click();
        UiDriver::Flush();
        EXPECT_EQ(doc->m_TrafficDone, 1);
        break;
    }
    if (!outputA) {
      ADD_FAILURE() << "no output view";
      return {};
    }
    // Whether the results went stale or not, Recalculate runs on the
    // project as it now is.
    outputA->Recalculate();
    UiDriver::Flush();
    view = outputA;
    return Results();
  }
  void Close() {
    app.reset();
    UiDriver::Flush();
    doc = nullptr;
    view = nullptr;
  }
};

TEST_P(SpectrumTwoWindowsTest, RecalculateGivesTheLifeOfTheDoubledTrafficWhateverRefreshesAfterTheEdit) {
  const LevelCase& c = GetParam();
  const LayrixDocData finished = FinishedSpectrum(c.level);
  ASSERT_FALSE(HasFailure());

  LayrixDocData project[2];  // after the edit alone, and after the units click too
  for (After after : {After::Nothing, After::UnitsClick, After::SavedAndReopened, After::FinishedTraffic}) {
    SCOPED_TRACE(NameOf(after));
    EXPECT_EQ(LivesAfter(finished, after), after == After::FinishedTraffic ? c.livesFinished : c.lives);
    if (after == After::Nothing || after == After::UnitsClick)
      project[after == After::UnitsClick] = doc ? static_cast<const LayrixDocData&>(*doc) : LayrixDocData{};
    EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
    Close();
  }
  // The one refresh of the edit left what the second one leaves: the
  // first-year axles, the heaviest loads and every other tally.
  project[1].SIUnits = project[0].SIUnits;
  EXPECT_EQ(project[0].m_TrafficValue3, project[1].m_TrafficValue3);
  EXPECT_TRUE(project[0] == project[1]);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpectrumTwoWindowsTest,
                         testing::Values(LevelCase{"Basic",
                                                   kBasic,
                                                   {"Fatigue:>50 years", "Rutting: 19 years"},
                                                   {"Fatigue:>50 years", "Rutting: 19 years"}},
                                         LevelCase{"Intermediate",
                                                   kIntermediate,
                                                   {"Fatigue:>50 years", "Rutting: 27 years"},
                                                   {"Fatigue:>50 years", "Rutting: 27 years"}}),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

}  // namespace
