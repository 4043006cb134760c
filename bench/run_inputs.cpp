// Time of one check of a project's stored reliabilities
// (CLayrixDoc::CheckStoredReliabilities): its run inputs worked out on a copy
// by the output's load, and compared with the set remembered, the model
// choice apart (StaleReliabilitiesBetween). And what watching a view's
// refresh adds to it (CLayrixDoc::RefreshWatch, a refresh that moves
// nothing: the run inputs before and after, compared), beside the climate
// view's refresh itself. On the heaviest project of the benchmarks: the
// five-layer structure under the load spectrum of seven axle types over 52
// weeks.

#include <benchmark/benchmark.h>

#include "app/LayrixDoc.h"
#include "inputs/Climate.h"
#include "output/RunInputs.h"
#include "support/Projects.h"

namespace {

LayrixDocData HeaviestProject() {
  LayrixDocData doc = fixture::FiveLayerProject();
  fixture::AddSpectrum(doc);
  return doc;
}

void BM_RunInputsCheckOfALoadSpectrumWeekly(benchmark::State& state) {
  const LayrixDocData doc = HeaviestProject();
  const std::unique_ptr<RunInputSet> remembered = RunInputsOfProject(doc);
  for (auto _ : state) {
    const std::unique_ptr<RunInputSet> now = RunInputsOfProject(doc);
    benchmark::DoNotOptimize(StaleReliabilitiesBetween(*remembered, *now));
  }
}

void BM_RefreshWatchOfALoadSpectrumWeekly(benchmark::State& state) {
  CLayrixDoc doc(nullptr, &RunInputsOfProject);
  static_cast<LayrixDocData&>(doc) = HeaviestProject();
  for (auto _ : state) {
    CLayrixDoc::RefreshWatch watch(doc);
    watch.Report(DocField::Climate, nullptr);
  }
}

void BM_ClimateRefreshOfALoadSpectrumWeekly(benchmark::State& state) {
  LayrixDocData doc = HeaviestProject();
  ClimateViewState view;
  for (auto _ : state) benchmark::DoNotOptimize(RefreshClimate(doc, view));
}

BENCHMARK(BM_RunInputsCheckOfALoadSpectrumWeekly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefreshWatchOfALoadSpectrumWeekly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClimateRefreshOfALoadSpectrumWeekly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
