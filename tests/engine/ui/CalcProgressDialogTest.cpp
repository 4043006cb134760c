// The progress window: its template, the texts and bars a run writes, the
// hidden standard-axle window, Cancel reaching the run, and the remaining
// time of a reliability run's quick cycles.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/LayrixDocData.h"
#include "engine/Batch.h"
#include "engine/Damage.h"
#include "engine/MonteCarlo.h"
#include "output/OutputWorkCopy.h"
#include "engine/ui/CalcProgressDialog.h"
#include "platform/DialogTemplate.h"
#include "platform/qt/Look.h"
#include "support/Projects.h"
#include "support/RunServices.h"
#include "support/UiDriver.h"

namespace {

TEST(CalcProgressDialog, TemplateIsSound) {
  std::string error;
  const auto t = platform::LoadDialogTemplate(262, &error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->caption, "Layrix - Calculating . . .");
  EXPECT_EQ(t->cx, 184);
  EXPECT_EQ(t->cy, 125);
  EXPECT_TRUE(platform::CheckDialogTemplate(*t).empty());
}

QString TextOf(CCalcProgressDialog& d, int id) { return d.Control<QLabel>(id)->text(); }

TEST(CalcProgressDialog, ShowsWhatTheRunWrites) {
  CCalcProgressDialog d;
  d.Open("Calculating Damage:  Test", true);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.windowTitle(), "Calculating Damage:  Test");
  d.SetText(platform::ProgressField::Step, "Calculating season 02 of 05");
  d.SetText(platform::ProgressField::Elapsed, "Elapsed Time 00:00:01");
  d.SetBar(platform::ProgressBar::Step, 20);
  d.ShowCycle(false);
  EXPECT_EQ(TextOf(d, CCalcProgressDialog::Ids::kStepText), "Calculating season 02 of 05");
  EXPECT_EQ(TextOf(d, CCalcProgressDialog::Ids::kElapsed), "Elapsed Time 00:00:01");
  EXPECT_EQ(d.Control<QProgressBar>(CCalcProgressDialog::Ids::kStepBar)->value(), 20);
  EXPECT_FALSE(d.Control<QProgressBar>(CCalcProgressDialog::Ids::kCycleBar)->isVisible());
  EXPECT_FALSE(d.Control<QLabel>(CCalcProgressDialog::Ids::kCycleText)->isVisible());
  EXPECT_FALSE(d.CheckCancel());
  d.Close();
  EXPECT_FALSE(d.isVisible());
}

// The title bar shows the caption whole: the window widens for a caption
// wider than its template, with the controls centred, and a short caption
// later gives it its template's width back.
TEST(CalcProgressDialog, WidensSoThatItsTitleShowsWhole) {
  CCalcProgressDialog d;
  const int templateWidth = platform::DluToPixelsX(184);
  const std::pair<const char*, bool> cases[] = {
      {"Calculating Reliability:  Layrix1", true},
      {"Calculating Reliability:  Second design of the county road, wider base", true},
      {"Calculating Damage:  A", false},
  };
  for (const auto& [caption, wider] : cases) {
    d.Open(caption, true);
    const int needed = platform::CaptionWidth(d.windowTitle());
    ASSERT_EQ(needed > templateWidth, wider) << caption;
    EXPECT_EQ(d.width(), std::max(needed, templateWidth)) << caption;
    const QWidget* controls = d.Client();
    EXPECT_EQ(controls->width(), templateWidth);
    EXPECT_LE(std::abs(2 * controls->x() + controls->width() - d.width()), 1) << caption;
    d.Close();
  }
}

TEST(CalcProgressDialog, CancelReachesTheRunAndTheStandardAxleWindowStaysHidden) {
  LayrixDocData doc;
  doc.StrucMode = 2;
  for (int s = 0; s < 5; ++s)
    for (int l = 0; l < 5; ++l) doc.m_LevelProps[2][0][s][l] = l == 0 ? 500000 : 20000;
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  CCalcProgressDialog d;
  bool shown = true;
  int polls = 0;
  // The standard-axle run: hidden window, every season still polled.
  struct Spy : platform::IProgress {
    CCalcProgressDialog& d;
    bool& shown;
    int& polls;
    Spy(CCalcProgressDialog& d, bool& s, int& p) : d(d), shown(s), polls(p) {}
    void Open(const std::string& c, bool v) override { d.Open(c, v); shown = d.isVisible(); }
    void SetText(platform::ProgressField f, const std::string& t) override { d.SetText(f, t); }
    void SetBar(platform::ProgressBar b, int p) override { d.SetBar(b, p); }
    void ShowCycle(bool s) override { d.ShowCycle(s); }
    void Close() override { d.Close(); }
    bool CheckCancel() override {
      if (++polls == 3) UiDriver(d).Click(2);  // the user presses Cancel in season 3
      return d.CheckCancel();
    }
  } spy(d, shown, polls);
  DamageRunner run(w, {nullptr, &spy, nullptr, nullptr});
  run.CalculateDamage();
  EXPECT_FALSE(shown);
  EXPECT_EQ(w.m_bRunCancelled, 1);
  EXPECT_EQ(run.EngineCalls(), 2);
  EXPECT_FALSE(d.isVisible());
}

// A reliability batch of two cases of 5,000 cycles on the real window, which
// every run opens blank: the second case's damage run and its reliability run
// start from what the first case's reliability run ended with, so the bars do
// not drop back to 0 and the remaining time is not blank until its next
// timing; and that timing goes on from the first case's (it is not measured
// again from the batch's start). The user cancels in the second cycle of the
// second reliability run.
TEST(CalcProgressDialog, ASecondReliabilityCaseStartsFromWhereTheFirstEnded) {
  OutputWork w;
  CopyDocumentToOutputWork(fixture::FixtureProject(), w);
  fixture::SetReliabilityInputs(w, 5000);
  BatchSettings b;
  b.kind = 1;
  b.range[0] = {1, 4, 5, 1};
  CCalcProgressDialog d;
  using Ids = CCalcProgressDialog::Ids;
  struct Shown {
    int stepBar = -1, cycleBar = -1;
    std::string step, remaining;
  };
  auto now = [&] {
    return Shown{d.Control<QProgressBar>(Ids::kStepBar)->value(), d.Control<QProgressBar>(Ids::kCycleBar)->value(),
                 TextOf(d, Ids::kStepText).toStdString(), TextOf(d, Ids::kRemaining).toStdString()};
  };
  Shown ended, damageStart, reliabilityStart, secondCycle;
  int opens = 0;
  bool polled = false;
  ProgressSpy spy(d);
  spy.onOpen = [&](const std::string&) {
    ++opens;
    polled = false;
  };
  spy.onClose = [&] {
    if (opens == 2) ended = now();  // the first case's reliability run
  };
  spy.onPoll = [&] {
    if (opens == 4 && TextOf(d, Ids::kStepText) == "Monte Carlo Cycle    2 of 5000") {
      secondCycle = now();
      UiDriver(d).Click(2);
    }
    if (polled) return;
    polled = true;
    if (opens == 3) damageStart = now();
    if (opens == 4) reliabilityStart = now();
  };
  fixture::Services sv;
  FixedClock clock({}, 3000, 1);
  platform::CrtRandom random(1);
  BatchRunner run(w, b, {&sv.engine, &spy, &clock, &sv.messages, &sv.files}, &random);
  ASSERT_TRUE(run.Run());
  ASSERT_EQ(opens, 4);
  EXPECT_EQ(run.CasesRun(), 2);

  EXPECT_EQ(ended.stepBar, 100);
  EXPECT_EQ(ended.cycleBar, 49);  // cycle 5,000 of the first of two cases
  ASSERT_EQ(ended.remaining.rfind("Estimated Time Remaining 00:00:", 0), 0u) << ended.remaining;
  EXPECT_EQ(damageStart.stepBar, 100);
  EXPECT_EQ(damageStart.cycleBar, ended.cycleBar);
  EXPECT_EQ(damageStart.step, "Monte Carlo Cycle    1 of 5000");
  EXPECT_EQ(damageStart.remaining, ended.remaining);
  EXPECT_EQ(reliabilityStart.remaining, ended.remaining);
  // 5,000 cycles left against the 5,002 left when the first case ended.
  EXPECT_LE(secondCycle.remaining, ended.remaining);
  EXPECT_EQ(secondCycle.remaining.rfind("Estimated Time Remaining 00:00:", 0), 0u) << secondCycle.remaining;
}

// Cycles quicker than a millisecond: the clock moves 0.3 ms a reading. From
// the tenth cycle on, the window estimates the time the rest of a 5,000-cycle
// run takes (about 0.6 ms a cycle, some 3 s), never "00:00:00" while
// thousands of cycles remain. The user cancels in cycle 30.
TEST(CalcProgressDialog, ReliabilityRunEstimatesTheTimeOfCyclesQuickerThanAMillisecond) {
  OutputWork w;
  CopyDocumentToOutputWork(fixture::FixtureProject(), w);
  fixture::SetReliabilityInputs(w, 5000);
  CCalcProgressDialog d;
  std::vector<std::string> estimates;  // the remaining time shown at each poll from the eleventh cycle on
  struct Shown : platform::IProgress {
    CCalcProgressDialog& d;
    std::vector<std::string>& estimates;
    int cycle = 0;
    Shown(CCalcProgressDialog& d, std::vector<std::string>& e) : d(d), estimates(e) {}
    void Open(const std::string& c, bool v) override { d.Open(c, v); }
    void SetText(platform::ProgressField f, const std::string& t) override {
      d.SetText(f, t);
      if (f == platform::ProgressField::Step && ++cycle == 30) UiDriver(d).Click(2);
    }
    void SetBar(platform::ProgressBar b, int p) override { d.SetBar(b, p); }
    void ShowCycle(bool s) override { d.ShowCycle(s); }
    void Close() override { d.Close(); }
    bool CheckCancel() override {
      if (cycle > 10) estimates.push_back(d.Control<QLabel>(CCalcProgressDialog::Ids::kRemaining)->text().toStdString());
      return d.CheckCancel();
    }
  } shown(d, estimates);
  fixture::Services sv;
  FixedClock clock({}, 3000, 1);
  platform::CrtRandom random(1);
  MonteCarloRunner run(w, {&sv.engine, &shown, &clock, &sv.messages, &sv.files}, {}, &random);
  run.Run();
  EXPECT_EQ(w.m_bRunCancelled, 1);
  ASSERT_FALSE(estimates.empty());
  EXPECT_EQ(std::count(estimates.begin(), estimates.end(), "Estimated Time Remaining 00:00:00"), 0);
  EXPECT_EQ(estimates.front().rfind("Estimated Time Remaining 00:00:0", 0), 0u) << estimates.front();
}

}  // namespace
