// A batch of 100 damage cases (first-layer thickness 2 to 6 in. by 0.2,
// five subgrade moduli) on the benchmark project: the standard axle over the
// five seasons, and the load spectrum over 52 weeks at the reference loads.
// LAYRIX_THREADS sets the threads (all cores when unset). Counters: cases
// and threads.

#include <benchmark/benchmark.h>

#include "app/LayrixDocData.h"
#include "engine/Batch.h"
#include "engine/LayeredElastic.h"
#include "engine/ParallelRuns.h"
#include "output/OutputWorkCopy.h"
#include "support/Fakes.h"
#include "support/Projects.h"

namespace {

void Run(benchmark::State& state, bool spectrum) {
  LayrixDocData doc = fixture::FiveLayerProject();
  if (spectrum) {
    fixture::AddSpectrum(doc);
    fixture::SetInterpolation(doc, true);
  }
  NoProgress progress;
  LayeredElasticEngine engine;
  long cases = 0;
  for (auto _ : state) {
    OutputWork w;
    CopyDocumentToOutputWork(doc, w);
    BatchSettings b;
    b.kind = 0;
    b.range[0] = {1, 2, 5.8, 0.2};         // 20 thicknesses
    b.range[12] = {1, 4000, 12000, 2000};  // 5 subgrade moduli
    BatchRunner batch(w, b, {&engine, &progress, nullptr, nullptr});
    batch.Run();
    cases = batch.CasesRun();
    benchmark::DoNotOptimize(w.m_dFatigueDamageResult.data());
  }
  state.counters["cases"] = static_cast<double>(cases);
  state.counters["threads"] = RunThreadCount();
}

void BM_EsalDamageBatch(benchmark::State& s) { Run(s, false); }
void BM_LoadSpectrumInterpolatedBatch(benchmark::State& s) { Run(s, true); }

BENCHMARK(BM_EsalDamageBatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadSpectrumInterpolatedBatch)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
