// The progress window: its template, the texts and bars a run writes, the
// hidden standard-axle window, and Cancel reaching the run.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/LayrixDocData.h"
#include "engine/Damage.h"
#include "output/OutputWorkCopy.h"
#include "engine/ui/CalcProgressDialog.h"
#include "platform/DialogTemplate.h"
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

}  // namespace
