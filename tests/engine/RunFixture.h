#pragma once
// What the damage, Monte Carlo and batch tests share: a progress service that
// records and can cancel, a stepping clock, the services of a run, and the
// fixture project.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "engine/Damage.h"
#include "engine/LayeredElastic.h"
#include "output/RunDataFiles.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

namespace runtest {

// Progress that records what the run shows and cancels at the n-th poll.
class RecordingProgress : public platform::IProgress {
 public:
  int cancelAtPoll = 0;  // 0: never
  int polls = 0;
  bool opened = false, visible = false, closed = false;
  std::vector<std::string> stepTexts, remainingTexts;
  std::vector<int> stepBars;
  bool cycleShown = true;
  std::function<void()> onPoll;

  void Open(const std::string&, bool v) override {
    opened = true;
    visible = v;
  }
  void SetText(platform::ProgressField f, const std::string& t) override {
    if (f == platform::ProgressField::Step) stepTexts.push_back(t);
    if (f == platform::ProgressField::Remaining) remainingTexts.push_back(t);
  }
  void SetBar(platform::ProgressBar b, int v) override {
    if (b == platform::ProgressBar::Step) stepBars.push_back(v);
  }
  void ShowCycle(bool show) override { cycleShown = show; }
  void Close() override { closed = true; }
  bool CheckCancel() override {
    ++polls;
    if (onPoll) onPoll();
    return cancelAtPoll > 0 && polls >= cancelAtPoll;
  }
};

// Local time that stands still; each file-time reading is 200 ms later.
class StepClock : public platform::IClock {
 public:
  platform::LocalTime Now() override { return {}; }
  std::int64_t FileTimeNow() override { return t += 2'000'000; }  // 200 ms a call
  std::int64_t UnixSeconds() override { return 1; }  // seeds a clock-seeded generator with 1
  std::int64_t t = 0;
};

// The fixture project: asphalt 4.5 in., aggregate base 6, engineered soil
// 12, undisturbed soil below (the new-project layer types and thicknesses),
// Advanced moduli by season, mean values, the standard 18-kip axle.
constexpr double kE[5][4] = {
    // asphalt, base, engineered soil, subgrade (psi) for Fall .. Summer
    {600000, 30000, 12000, 8000},
    {1500000, 60000, 40000, 30000},
    {1000000, 20000, 8000, 5000},
    {700000, 25000, 10000, 6000},
    {350000, 30000, 12000, 8000}};
constexpr double kNu[4] = {0.35, 0.40, 0.45, 0.45};
constexpr double kDur[5] = {91.0 / 365, 102.0 / 365, 14.0 / 365, 65.0 / 365, 93.0 / 365};  // m_LocDur

inline LayrixDocData FixtureProject() {
  LayrixDocData d;
  d.StrucMode = 2;
  d.HMALayers = 3;
  d.m_LastHMALayer = 0;
  d.m_EvalLayer = 2;
  d.m_RutEvaluation = 1;
  for (int s = 0; s < 5; ++s)
    for (int l = 0; l < 5; ++l) {
      d.m_LevelProps[2][0][s][l] = kE[s][std::min(l, 3)];
      d.m_LevelProps[2][1][s][l] = kNu[std::min(l, 3)];
      d.m_LevelProps[2][3][s][l] = 20;
    }
  d.Va[0] = 8;
  d.m_MaterialValue10[0] = 11;  // binder volume: VFB = 11 / 19
  d.MeanHE() = 1;               // mean values
  d.m_TrafficValue1 = 5e6;  // design ESALs
  d.m_FirstYearESALsValue = 200000;
  d.m_EsalGrowthRate = 2;
  return d;
}

// The fixture's load-spectrum twin: one 18-kip dual-tire axle (level 9) a
// year with the standard axle's pressure and radius, so that a load-spectrum
// run gives the standard-axle run's damage.
inline LayrixDocData OneAxleSpectrum(LayrixDocData doc) {
  doc.LoadSpectrum = 1;
  doc.Pressure[0] = 80;
  const double radius = std::sqrt(4500.0 / (80.0 * 3.141592654));
  for (int v : {8, 0}) doc.m_TrafficIntList1.Add(v);
  for (int v : {0, 9}) doc.m_TrafficIntList2.Add(v);
  for (double v : {0.0, 1.0}) doc.m_TrafficValueList1.Add(v);
  for (double v : {radius, radius}) doc.m_TrafficValueList2.Add(v);
  for (int v : {5, 5}) doc.m_SpectrumIntList1.Add(v);
  doc.m_TrafficValue1 = 5e6;
  doc.m_TrafficValue3 = 200000;
  doc.GrowthRatePct = 2;
  return doc;
}

struct Services {
  RecordingProgress progress;
  StepClock clock;
  platform::MessageRecorder messages;
  LayeredElasticEngine engine;
  RunDataFiles files;
  DamageServices Get() { return {&engine, &progress, &clock, &messages, &files}; }
};

}  // namespace runtest
