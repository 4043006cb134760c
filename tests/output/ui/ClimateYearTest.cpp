// A user-defined climate runs on the year "Finished Climate" accepted, from
// the finish on: shown again in the unit it opens in and in days, saved and
// opened again, finished again with nothing typed, its seasons' shares of the
// year and the output's damage stay. Driven as the designer drives the
// climate view, the output open in the project's first window.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/LayrixDoc.h"
#include "inputs/Climate.h"
#include "inputs/ClimateSeasons.h"
#include "inputs/EsalTraffic.h"
#include "inputs/ui/EnvirView.h"
#include "output/ui/OutputViewFixture.h"
#include "support/Projects.h"
#include "support/RealOutput.h"

namespace {

using Details = dlg::ClimateDetails;
using Shares = std::array<double, 5>;

constexpr int kNewWindow = 57648;
constexpr int kLengthEdits[5] = {Details::kFallLength, Details::kWinterLength, Details::kEarlySpringLength,
                                 Details::kLateSpringLength, Details::kSummerLength};

// The first design with every season taking part, at the new project's
// shares (91, 102, 14, 65 and 93 days) and the first design's air
// temperatures, in research mode, where season lengths are typed; its
// climate and ESAL traffic finished as their views finish them.
LayrixDocData FiveSeasonDesign() {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.ResearchMode = 1;
  for (int s = 0; s < 5; ++s) {
    d.bSeason[s] = 1;
    d.userDur[s] = fixture::kDur[s];
  }
  ClimateViewState view;
  const ClimateShown shown = RefreshClimate(d, view);
  EXPECT_TRUE(FinishClimate(d, shown.lengths).finished);
  RecalcEsals(d);
  CompleteEsalTraffic(d);
  return d;
}

Shares SharesOf(const LayrixDocData& d) { return {d.userDur[0], d.userDur[1], d.userDur[2], d.userDur[3], d.userDur[4]}; }

class ClimateYearTest : public OutputViewTest {
 protected:
  CEnvirView* ShowClimate() {
    Press(dlg::ControlPanel::kClimateButton);
    return dynamic_cast<CEnvirView*>(Active());
  }
  void ChooseUnit(CEnvirView& climate, int unit) {
    UiDriver(climate).Click(unit == kSeasonWeeks ? dlg::EnvirView::kWeeks : dlg::EnvirView::kDays);
    UiDriver::Flush();
    ASSERT_EQ(doc->m_SeasonUnit, unit);
  }
  void TypeLength(CEnvirView& climate, int season, int length) {
    ASSERT_TRUE(climate.Sheet().SetActivePage(1));
    UiDriver(climate.Sheet().m_Page2).Enter(kLengthEdits[season], std::to_string(length));
    UiDriver::Flush();
  }
  void Finish(CEnvirView& climate) {
    UiDriver(climate).Click(dlg::EnvirView::kFinishedClimate);
    UiDriver::Flush();
    ASSERT_NE(dynamic_cast<CWelcomeView*>(Active()), nullptr) << "the climate was not finished";
  }
};

TEST_F(ClimateYearTest, TheYearTheFinishAcceptedIsTheOneTheRunsReadFromThenOn) {
  struct Row {
    const char* name;
    int typedIn;
    std::vector<std::pair<int, int>> typed;  // season, length
    int finishedIn;
    bool storesTheYear;  // the finish moves a share the runs read
    std::array<int, 5> accepted = {};  // the weeks the finish stores, when it does
  };
  const Row rows[] = {
      // Evened out in weeks, Fall is 27 weeks; the shares kept what was
      // typed in days: 189.52 + 10 + 14 + 65 + 93 = 371.5 days.
      {"Winter typed 10 days, finished in weeks", kSeasonDays, {{1, 10}}, kSeasonWeeks, true, {27, 1, 2, 9, 13}},
      // Evened out in weeks on Winter: 368.3 days in the shares.
      {"Summer typed 86 days, finished in weeks", kSeasonDays, {{4, 86}}, kSeasonWeeks, true, {13, 16, 2, 9, 12}},
      // The year in weeks, 364 whole days: a days view shows Fall 99.
      {"14, 14, 4, 7, 13 typed in weeks", kSeasonWeeks, {{0, 14}, {1, 14}, {2, 4}, {3, 7}, {4, 13}}, kSeasonWeeks,
       false},
      {"13, 15, 4, 7, 13 typed in weeks", kSeasonWeeks, {{0, 13}, {1, 15}, {2, 4}, {3, 7}, {4, 13}}, kSeasonWeeks,
       false},
      {"90, 103, 14, 65, 93 typed in days", kSeasonDays, {{0, 90}, {1, 103}}, kSeasonDays, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OpenOutput(FiveSeasonDesign());
    COutputView* output = view;
    ASSERT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    CEnvirView* climate = ShowClimate();
    ASSERT_NE(climate, nullptr);
    ChooseUnit(*climate, row.typedIn);
    for (const auto& [season, length] : row.typed) TypeLength(*climate, season, length);
    ChooseUnit(*climate, row.finishedIn);
    // The first window's output computed for the seasons as they now stand.
    output->Recalculate();
    UiDriver::Flush();
    ASSERT_FALSE(UiDriver(*output).Enabled(dlg::Output::kRecalculate));
    const Shares typed = SharesOf(*doc);

    Finish(*climate);
    EXPECT_EQ(UiDriver(*output).Enabled(dlg::Output::kRecalculate), row.storesTheYear)
        << "the output in the first window has to be recalculated after a finish that moves a share";
    EXPECT_EQ(output->Work().m_dFatigueDamageResult.at(0) == 0, row.storesTheYear);
    const Shares finished = SharesOf(*doc);
    if (row.storesTheYear) {
      for (int s = 0; s < 5; ++s) EXPECT_EQ(finished[s], row.accepted[s] / 52.0) << "season " << s;
    } else {
      EXPECT_EQ(finished, typed) << "shares of a year are kept to the bit";
    }
    const fixture::Damages damage = fixture::OutputDamages(*doc);
    output->Recalculate();
    UiDriver::Flush();
    EXPECT_EQ(output->Work().m_dFatigueDamageResult, damage.fatigue);
    EXPECT_EQ(output->Work().m_dRutDamageResult, damage.rutting);

    const auto expectTheFinishedYear = [&](const char* after) {
      EXPECT_EQ(SharesOf(*doc), finished) << after;
      EXPECT_EQ(fixture::OutputDamages(*doc), damage) << after;
    };
    Press(dlg::ControlPanel::kClimateButton);
    climate = dynamic_cast<CEnvirView*>(Active());
    ASSERT_NE(climate, nullptr);
    expectTheFinishedYear("the climate view shown again");
    ChooseUnit(*climate, kSeasonDays);
    expectTheFinishedYear("the climate view switched to days");

    doc = dynamic_cast<CLayrixDoc*>(SaveAndReopen(*doc, "reopened.lrv"));
    ASSERT_NE(doc, nullptr);
    expectTheFinishedYear("saved and opened again");
    climate = ShowClimate();
    ASSERT_NE(climate, nullptr);
    expectTheFinishedYear("opened again, the climate view shown");
    Finish(*climate);
    expectTheFinishedYear("finished again with nothing typed");
    app.reset();
    UiDriver::Flush();
  }
}

}  // namespace
