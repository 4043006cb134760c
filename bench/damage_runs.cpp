// Time of one complete damage run and its engine calls (counter
// engine_calls) on a new project with a five-layer structure: two asphalt
// lifts, base, subbase and soil. One load-spectrum run over 52 weeks, and one
// standard-axle run over the five seasons.

#include <benchmark/benchmark.h>

#include <cmath>

#include "app/LayrixDocData.h"
#include "engine/Damage.h"
#include "engine/LayeredElastic.h"
#include "output/OutputWorkCopy.h"
#include "support/Fakes.h"
#include "support/Projects.h"

namespace {

using fixture::AddSpectrum;
using fixture::FiveLayerProject;

void Run(benchmark::State& state, bool spectrum) {
  LayrixDocData doc = FiveLayerProject();
  if (spectrum) AddSpectrum(doc);
  NoProgress progress;
  LayeredElasticEngine engine;
  long calls = 0, runs = 0;
  for (auto _ : state) {
    OutputWork w;
    CopyDocumentToOutputWork(doc, w);
    DamageRunner runner(w, {&engine, &progress, nullptr, nullptr});
    if (spectrum)
      runner.CalculateAxleDamage();
    else
      runner.CalculateDamage();
    benchmark::DoNotOptimize(w.m_dFatigueTotal.data());
    calls += runner.EngineCalls();
    ++runs;
  }
  state.counters["engine_calls"] = runs ? static_cast<double>(calls) / runs : 0;
}

void BM_LoadSpectrumWeeklyRun(benchmark::State& state) { Run(state, true); }
void BM_EsalSeasonalRun(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_LoadSpectrumWeeklyRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EsalSeasonalRun)->Unit(benchmark::kMillisecond);

}  // namespace
