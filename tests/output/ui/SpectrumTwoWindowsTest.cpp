// A finished Basic or Intermediate load spectrum, Output open in one window
// (A) while the first-year traffic is doubled in the traffic view of another
// (B), then Recalculate in A: the life is that of the doubled traffic
// whether or not anything in B refreshes the traffic view again (a units
// click), and so is the project, to the last tally; a project saved right
// after the edit and reopened gives that life too without its traffic view
// being shown; "Finished Traffic" after the edit gives the same life (the
// refresh of the edit stored the doubled design traffic the finish stores).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "output/ui/SpectrumWindowsFixture.h"

namespace {

using namespace spectrum_windows;

struct LevelCase {
  const char* name;
  int level;
  // Fatigue and rutting on the doubled traffic, before "Finished Traffic"
  // and after it.
  std::vector<std::string> lives, livesFinished;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class SpectrumTwoWindowsTest : public SpectrumWindowsTest, public testing::WithParamInterface<LevelCase> {
 protected:
  // Output in window A, the first-year traffic doubled in window B's
  // traffic view; then what `after` says. Returns Recalculate's lives in
  // A, or in the reopened project's output.
  std::vector<std::string> LivesAfter(const LayrixDocData& finished, After after) {
    OpenOutputInA(finished);
    if (!outputA || !OpenTrafficInB()) return {};
    DoubleFirstYearTraffic();
    Then(after);
    return RecalculateInA() ? Results() : std::vector<std::string>{};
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
