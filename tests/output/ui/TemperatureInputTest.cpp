// The pavement temperatures a designer turns to typing are the ones the
// project keeps: "Input Pavement Temperature" on the climate's Details page
// (window B, the output open in window A with values stored) keeps what the
// page showed a moment before, in the page, the runs and the file alike.
// The page's temperatures, the lives, the damage and the stored values of
// a Monte Carlo run are the same before a save and after a reopen, and an
// output opened on the reopened file gives what the open one gave.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "inputs/ClimateDetails.h"
#include "inputs/ui/EnvirView.h"
#include "output/ui/OutputViewFixture.h"
#include "support/Projects.h"

namespace {

using Details = dlg::ClimateDetails;
using RelIds = dlg::OutputReliability;

constexpr int kNewWindow = 57648;
constexpr int kPaveEdits[5] = {Details::kFallPave, Details::kWinterPave, Details::kEarlySpringPave,
                               Details::kLateSpringPave, Details::kSummerPave};
constexpr int kAirEdits[5] = {Details::kFallAir, Details::kWinterAir, Details::kEarlySpringAir,
                              Details::kLateSpringAir, Details::kSummerAir};

enum class Step { RadioAlone, RadioThenSummerTyped, RadioOnALoadSpectrum, AirTypedThenRadio, LeftAlone, AirChosenBack };

struct TemperatureCase {
  const char* name;
  Step step;
  bool spectrum;
  bool typedBefore;  // the design's pavement temperatures are typed already
};

void PrintTo(const TemperatureCase& c, std::ostream* os) { *os << c.name; }

// The first design in research mode (the designer's Fall and Summer), its
// pavement temperatures typed (30, 40, 50, 60 and 95 F) when `typed`.
LayrixDocData Design(const TemperatureCase& c) {
  LayrixDocData d = fixture::FirstDesignAsLeft(c.spectrum);
  d.ResearchMode = 1;
  d.MCCycles = 20;
  if (c.typedBefore) {
    ChooseTemperatureInput(d, 0);
    const double typed[5] = {30, 40, 50, 60, 95};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(EditSeasonTemperature(d, s, true, typed[s]), "");
  }
  return d;
}

struct Read {
  std::vector<std::string> page;  // the pavement, then the air temperatures shown
  std::vector<std::string> lives;
  std::vector<double> stored;
  bool operator==(const Read&) const = default;
  friend void PrintTo(const Read& r, std::ostream* os) {
    *os << testing::PrintToString(r.page) << " " << testing::PrintToString(r.lives) << " "
        << testing::PrintToString(r.stored);
  }
};

class TemperatureInputTest : public OutputViewTest, public testing::WithParamInterface<TemperatureCase> {
 protected:
  // The climate view in a new window of the project, its Details page shown.
  CEnvirView* ClimateInANewWindow() {
    EXPECT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    Press(dlg::ControlPanel::kClimateButton);
    auto* climate = dynamic_cast<CEnvirView*>(Active());
    EXPECT_NE(climate, nullptr);
    if (climate) climate->Sheet().SetActivePage(1);
    UiDriver::Flush();
    return climate;
  }
  static UiDriver Page(CEnvirView& climate) { return UiDriver(climate.Sheet().m_Page2); }
  static std::vector<std::string> Shown(CEnvirView& climate) {
    std::vector<std::string> texts;
    for (int id : kPaveEdits) texts.push_back(Page(climate).Text(id));
    for (int id : kAirEdits) texts.push_back(Page(climate).Text(id));
    return texts;
  }
  static std::vector<std::string> AirShown(CEnvirView& climate) {
    const std::vector<std::string> all = Shown(climate);
    return {all.begin() + 5, all.end()};
  }
  void CloseActiveWindow() {
    app->CloseFrame(Frame()->ActiveChild());
    UiDriver::Flush();
  }
  // The lives and damage of `output`, recalculated when stale.
  std::vector<std::string> RecalculatedLivesAndDamage(COutputView& output) {
    view = &output;
    if (UiDriver(output).Enabled(Ids::kRecalculate)) {
      output.Recalculate();
      UiDriver::Flush();
    }
    return LivesAndDamage();
  }
  void RunMonteCarlo(COutputView& output) {
    output.Sheet().SetActivePage(COutputPSheet::kReliability);
    UiDriver::Flush();
    UiDriver(output.Sheet().m_Page2).Click(RelIds::kRunMonteCarlo);
    UiDriver::Flush();
  }
  // What the step does on the Details page.
  void Take(Step step, CEnvirView& climate) {
    switch (step) {
      case Step::RadioAlone:
      case Step::RadioOnALoadSpectrum: Page(climate).Click(Details::kInputPavement); break;
      case Step::RadioThenSummerTyped:
        Page(climate).Click(Details::kInputPavement);
        UiDriver::Flush();
        Page(climate).Enter(Details::kSummerPave, "100");
        break;
      case Step::AirTypedThenRadio:
        Page(climate).Enter(Details::kSummerAir, "80");
        UiDriver::Flush();
        ASSERT_EQ(doc->userAirT[4], 80);
        {
          const std::vector<std::string> before = Shown(climate);
          Page(climate).Click(Details::kInputPavement);
          UiDriver::Flush();
          EXPECT_EQ(Shown(climate), before) << "the page shows after the click what it showed before";
        }
        break;
      case Step::LeftAlone: break;
      case Step::AirChosenBack: Page(climate).Click(Details::kCalculateFromAir); break;
    }
    UiDriver::Flush();
  }
};

TEST_P(TemperatureInputTest, WhatThePageShowsIsWhatTheRunsReadAndTheFileKeeps) {
  const TemperatureCase& c = GetParam();
  LayrixDocData design = Design(c);
  StoreEveryModelsReliability(design);
  ASSERT_FALSE(HasFailure());
  OpenOutput(design);
  COutputView* outputA = view;

  CEnvirView* climate = ClimateInANewWindow();
  ASSERT_NE(climate, nullptr);
  const std::vector<std::string> airBefore = AirShown(*climate);
  const std::vector<std::string> before = Shown(*climate);
  Take(c.step, *climate);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(doc->PaveOrAirT, c.step == Step::AirChosenBack ? 1 : 0);
  if (c.step == Step::RadioAlone || c.step == Step::RadioOnALoadSpectrum)
    EXPECT_EQ(Shown(*climate), before) << "the page shows after the click what it showed before";
  Read open;
  open.page = Shown(*climate);
  // A climate made the designer's own is verified again.
  UiDriver(*climate).Click(dlg::EnvirView::kFinishedClimate);
  UiDriver::Flush();
  ASSERT_EQ(doc->m_ClimateDone, 1);
  CloseActiveWindow();

  open.lives = RecalculatedLivesAndDamage(*outputA);
  ASSERT_FALSE(open.lives[0].ends_with(":"));
  RunMonteCarlo(*outputA);
  open.stored = StoredReliabilities();
  ASSERT_NE(open.stored[0], 0);

  doc = dynamic_cast<CLayrixDoc*>(SaveAndReopen(*doc, "reopened.lrv"));
  ASSERT_NE(doc, nullptr);
  Read reopened;
  reopened.stored = StoredReliabilities();
  Press(dlg::ControlPanel::kOutputButton);
  COutputView* fresh = COutputView::GetOutputView();
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(fresh, outputA);
  EXPECT_FALSE(doc->IsModified()) << "the reopened project moves nothing";
  reopened.lives = RecalculatedLivesAndDamage(*fresh);
  climate = ClimateInANewWindow();
  ASSERT_NE(climate, nullptr);
  reopened.page = Shown(*climate);
  EXPECT_EQ(reopened, open);

  if (c.step != Step::RadioAlone) return;
  // Calculating from the air again shows the air temperatures the designer had.
  Page(*climate).Click(Details::kCalculateFromAir);
  UiDriver::Flush();
  EXPECT_EQ(AirShown(*climate), airBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TemperatureInputTest,
    testing::Values(TemperatureCase{"RadioAlone", Step::RadioAlone, false, false},
                    TemperatureCase{"RadioThenSummerTyped", Step::RadioThenSummerTyped, false, false},
                    TemperatureCase{"RadioOnALoadSpectrum", Step::RadioOnALoadSpectrum, true, false},
                    TemperatureCase{"AirTypedThenRadio", Step::AirTypedThenRadio, false, false},
                    TemperatureCase{"TypedTemperaturesLeftAlone", Step::LeftAlone, false, true},
                    TemperatureCase{"AirChosenBack", Step::AirChosenBack, false, true}),
    [](const testing::TestParamInfo<TemperatureCase>& info) { return std::string(info.param.name); });

}  // namespace
