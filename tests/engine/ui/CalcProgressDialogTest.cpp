// The progress window: its template, the texts and bars a run writes, the
// hidden standard-axle window, Cancel reaching the run, and the remaining
// time of a reliability run's quick cycles.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "app/LayrixDocData.h"
#include "engine/Damage.h"
#include "engine/MonteCarlo.h"
#include "output/OutputWorkCopy.h"
#include "engine/ui/CalcProgressDialog.h"
#include "platform/DialogTemplate.h"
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
