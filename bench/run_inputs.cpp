// Time of one check of a project's stored reliabilities
// (CLayrixDoc::CheckStoredReliabilities): its run inputs worked out on a copy
// by the output's load, and compared with the set remembered, the model
// choice apart (StaleReliabilitiesBetween). On the
// heaviest project of the benchmarks: the five-layer structure under the
// load spectrum of seven axle types over 52 weeks.

#include <benchmark/benchmark.h>

#include "output/RunInputs.h"
#include "support/Projects.h"

namespace {

void BM_RunInputsCheckOfALoadSpectrumWeekly(benchmark::State& state) {
  LayrixDocData doc = fixture::FiveLayerProject();
  fixture::AddSpectrum(doc);
  const std::unique_ptr<RunInputSet> remembered = RunInputsOfProject(doc);
  for (auto _ : state) {
    const std::unique_ptr<RunInputSet> now = RunInputsOfProject(doc);
    benchmark::DoNotOptimize(StaleReliabilitiesBetween(*remembered, *now));
  }
}

BENCHMARK(BM_RunInputsCheckOfALoadSpectrumWeekly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
