// Monte Carlo reliability on a load-spectrum project (five layers, weekly
// asphalt moduli, 140 axle loads a week): time per cycle. The cycle count is
// the benchmark's argument (1,000 by default; give --benchmark_filter and a
// smaller count through MC_CYCLES for a quick look). Counters: cycles,
// engine_calls_per_cycle and seconds_per_cycle.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "app/LayrixDocData.h"
#include "engine/LayeredElastic.h"
#include "engine/MonteCarlo.h"
#include "engine/OutputWorkCopy.h"
#include "platform/Clock.h"
#include "platform/Progress.h"

namespace {

class NoProgress : public platform::IProgress {
 public:
  void Open(const std::string&, bool) override {}
  void SetText(platform::ProgressField, const std::string&) override {}
  void SetBar(platform::ProgressBar, int) override {}
  void ShowCycle(bool) override {}
  void Close() override {}
  bool CheckCancel() override { return false; }
};

class StillClock : public platform::IClock {
 public:
  platform::LocalTime Now() override { return {}; }
  std::int64_t FileTimeNow() override { return 0; }
  std::int64_t UnixSeconds() override { return 1; }
};

LayrixDocData SpectrumProject() {
  LayrixDocData d;
  d.StrucMode = 2;
  d.HMALayers = 4;
  d.m_LastHMALayer = 1;
  d.m_EvalLayer = 3;
  d.m_RutEvaluation = 1;
  const int types[5] = {0, 0, 2, 3, 5};
  const double h[4] = {4, 3, 8, 10};
  const double e[5] = {500000, 350000, 40000, 20000, 8000};
  const double nu[5] = {0.35, 0.35, 0.4, 0.4, 0.45};
  for (int l = 0; l < 5; ++l) {
    d.nMat[l] = types[l];
    if (l < 4) d.H[l] = h[l];
    for (int s = 0; s < 5; ++s) {
      const double f = l < 2 ? (s == 1 ? 2.5 : s == 4 ? 0.6 : 1.0) : (s == 2 ? 0.6 : 1.0);
      d.m_LevelProps[2][0][s][l] = e[l] * f;
      d.m_LevelProps[2][1][s][l] = nu[l];
      d.m_LevelProps[2][3][s][l] = 20;
    }
  }
  d.m_MaterialValue10[0] = d.m_MaterialValue10[1] = 11;
  const int wheels[7] = {2, 4, 6, 1, 1, 2, 3};
  d.LoadSpectrum = 1;
  d.m_WeeklyHMA = 1;
  d.m_TrafficIntList1.Add(8);
  d.m_TrafficIntList2.Add(0);
  d.m_TrafficValueList1.Add(0);
  d.m_TrafficValueList2.Add(4);
  d.m_SpectrumIntList1.Add(5);
  for (int t = 0; t < 7; ++t)
    for (int level = 1; level <= 20; ++level) {
      d.m_TrafficIntList1.Add(t);
      d.m_TrafficIntList2.Add(level);
      d.m_TrafficValueList1.Add(1.0 / 140);
      d.m_TrafficValueList2.Add(std::sqrt(2000.0 * level / (2 * wheels[t]) / (100 * 3.141592654)));
      d.m_SpectrumIntList1.Add(5);
    }
  d.m_TrafficValue1 = 20e6;
  d.m_TrafficValue3 = 800000;
  return d;
}

void BM_LoadSpectrumMonteCarlo(benchmark::State& state) {
  const int cycles = static_cast<int>(state.range(0));
  const LayrixDocData doc = SpectrumProject();
  NoProgress progress;
  StillClock clock;
  LayeredElasticEngine engine;
  long calls = 0, runs = 0;
  for (auto _ : state) {
    OutputWork w;
    CopyDocumentToOutputWork(doc, w);
    w.m_nMCCycles = cycles;
    for (int k = 0; k < 4; ++k) w.m_dHCOV[k] = 10;
    for (int k = 0; k < 5; ++k) {
      w.m_dEMin[k] = 1000;
      w.m_dEMax[k] = 1e8;
    }
    platform::CrtRandom random(1);
    MonteCarloRunner mc(w, {&engine, &progress, &clock, nullptr}, {}, &random);
    mc.Run();
    benchmark::DoNotOptimize(w.m_dFatigueRel.data());
    calls += mc.EngineCalls();
    ++runs;
  }
  state.counters["cycles"] = cycles;
  state.counters["engine_calls_per_cycle"] = runs ? static_cast<double>(calls) / runs / cycles : 0;
  state.counters["seconds_per_cycle"] =
      benchmark::Counter(static_cast<double>(runs) * cycles,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int Cycles() {
  const char* env = std::getenv("MC_CYCLES");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 1000;
}

BENCHMARK(BM_LoadSpectrumMonteCarlo)->Arg(Cycles())->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
