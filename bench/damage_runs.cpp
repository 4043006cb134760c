// Time of one complete damage run and its engine calls (counter
// engine_calls) on a new project with a five-layer structure: two asphalt
// lifts, base, subbase and soil. One load-spectrum run over 52 weeks at every
// item's own load and one at the reference loads, and one standard-axle run
// over the five seasons. LAYRIX_THREADS sets the threads (all cores when
// unset; counter threads).

#include <benchmark/benchmark.h>

#include "app/LayrixDocData.h"
#include "engine/Damage.h"
#include "engine/LayeredElastic.h"
#include "engine/ParallelRuns.h"
#include "output/OutputWorkCopy.h"
#include "support/Fakes.h"
#include "support/Projects.h"

namespace {

enum class Traffic { PerItem, Interpolated, Esal };

void Run(benchmark::State& state, Traffic traffic) {
  LayrixDocData doc = fixture::FiveLayerProject();
  if (traffic != Traffic::Esal) {
    fixture::AddSpectrum(doc);
    fixture::SetInterpolation(doc, traffic == Traffic::Interpolated);
  }
  NoProgress progress;
  LayeredElasticEngine engine;
  long calls = 0, runs = 0;
  for (auto _ : state) {
    OutputWork w;
    CopyDocumentToOutputWork(doc, w);
    DamageRunner runner(w, {&engine, &progress, nullptr, nullptr});
    if (traffic == Traffic::Esal)
      runner.CalculateDamage();
    else
      runner.CalculateAxleDamage();
    benchmark::DoNotOptimize(w.m_dFatigueTotal.data());
    calls += runner.EngineCalls();
    ++runs;
  }
  state.counters["engine_calls"] = runs ? static_cast<double>(calls) / runs : 0;
  state.counters["threads"] = RunThreadCount();
}

void BM_LoadSpectrumWeeklyRun(benchmark::State& state) { Run(state, Traffic::PerItem); }
void BM_LoadSpectrumWeeklyInterpolated(benchmark::State& state) { Run(state, Traffic::Interpolated); }
void BM_EsalSeasonalRun(benchmark::State& state) { Run(state, Traffic::Esal); }

BENCHMARK(BM_LoadSpectrumWeeklyRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadSpectrumWeeklyInterpolated)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EsalSeasonalRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
