// Monte Carlo reliability on the benchmark project (five layers, a COV of 20 %
// on every modulus and 10 % on every thickness): the standard axle over the
// five seasons, and the load spectrum (140 axle loads a step) at the
// reference loads (as every run outside research mode) over the five seasons
// and over 52 weeks, and at every item's own load over the five seasons. The cycle count is the benchmark's argument (MC_CYCLES,
// 1,000 by default; give --benchmark_filter and a smaller count for a quick
// look); LAYRIX_THREADS sets the threads (all cores when unset). Counters:
// cycles, engine_calls_per_cycle, seconds_per_cycle and threads.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/LayrixDocData.h"
#include "engine/LayeredElastic.h"
#include "engine/MonteCarlo.h"
#include "engine/ParallelRuns.h"
#include "output/OutputWorkCopy.h"
#include "support/Fakes.h"
#include "support/Projects.h"

namespace {

enum class Traffic { Esal, SeasonalInterpolated, WeeklyInterpolated, SeasonalPerItem };

LayrixDocData ProjectOf(Traffic traffic) {
  LayrixDocData d = fixture::FiveLayerProject();
  fixture::SetModulusCov(d, 20);
  if (traffic == Traffic::Esal) return d;
  fixture::AddSpectrum(d);
  d.m_WeeklyHMA = traffic == Traffic::WeeklyInterpolated;
  fixture::SetInterpolation(d, traffic != Traffic::SeasonalPerItem);
  return d;
}

void Run(benchmark::State& state, Traffic traffic) {
  const int cycles = static_cast<int>(state.range(0));
  const LayrixDocData doc = ProjectOf(traffic);
  NoProgress progress;
  StillClock clock;
  LayeredElasticEngine engine;
  long calls = 0, runs = 0;
  for (auto _ : state) {
    OutputWork w;
    CopyDocumentToOutputWork(doc, w);
    fixture::SetReliabilityInputs(w, cycles);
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
      benchmark::Counter(static_cast<double>(runs) * cycles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["threads"] = RunThreadCount();
}

int Cycles() {
  const char* env = std::getenv("MC_CYCLES");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 1000;
}

void BM_EsalMonteCarlo(benchmark::State& s) { Run(s, Traffic::Esal); }
void BM_LoadSpectrumSeasonalMonteCarlo(benchmark::State& s) { Run(s, Traffic::SeasonalInterpolated); }
void BM_LoadSpectrumWeeklyMonteCarlo(benchmark::State& s) { Run(s, Traffic::WeeklyInterpolated); }
void BM_LoadSpectrumSeasonalPerItemMonteCarlo(benchmark::State& s) { Run(s, Traffic::SeasonalPerItem); }

BENCHMARK(BM_EsalMonteCarlo)->Arg(Cycles())->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LoadSpectrumSeasonalMonteCarlo)->Arg(Cycles())->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LoadSpectrumWeeklyMonteCarlo)->Arg(Cycles())->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LoadSpectrumSeasonalPerItemMonteCarlo)->Arg(Cycles())->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
