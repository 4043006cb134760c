// Time of one check of a project's stored reliabilities
// (CLayrixDoc::CheckStoredReliabilities): its run inputs worked out on a copy
// by the output's load, and compared with the set remembered, the model
// choice apart (StaleReliabilitiesBetween). And what watching a view's
// refresh adds to it (CLayrixDoc::RefreshWatch, a refresh that moves
// nothing: the run inputs before and after, compared), beside the climate
// view's refresh itself. On the heaviest project of the benchmarks: the
// five-layer structure under the load spectrum of seven axle types over 52
// weeks.
//
// And what the project adds to every change to keep a finished load spectrum
// in step (KeepFinishedTrafficInStep: the structural number, the design load
// list built again and compared), on the heaviest finished spectrum: an
// Advanced seasonal spectrum of five seasons, with and without seasonal WIM
// counts (whose conversion is worked out on a copy of the project at every
// change).

#include <benchmark/benchmark.h>

#include "app/LayrixDoc.h"
#include "inputs/Climate.h"
#include "inputs/SpectrumTraffic.h"
#include "output/RunInputs.h"
#include "structure/DerivedLayerData.h"
#include "structure/TrafficInStep.h"
#include "support/Projects.h"

namespace {

LayrixDocData HeaviestProject() {
  LayrixDocData doc = fixture::FiveLayerProject();
  fixture::AddSpectrum(doc);
  return doc;
}

// The first design's Advanced seasonal spectrum, finished; with WIM counts,
// a week of them in each season, converted by the finish.
LayrixDocData FinishedSeasonalSpectrum(bool wim) {
  LayrixDocData doc = fixture::SeasonalDualTireDesign();
  if (wim) {
    doc.WIM2Spec() = 1;
    for (int s = 0; s < 5; ++s) {
      doc.WIMdays[s] = 7;
      for (int level = 4; level <= 26; ++level) doc.nWIMRange[s][0][level] = 20 + level;
    }
  }
  FinishLoadSpectrumTraffic(doc, TrafficStructuralNumber(doc));
  return doc;
}

void BM_KeepInStepOfAFinishedSeasonalSpectrum(benchmark::State& state) {
  LayrixDocData doc = FinishedSeasonalSpectrum(state.range(0) != 0);
  if (!doc.m_TrafficDone) state.SkipWithError("the spectrum did not finish");
  for (auto _ : state) benchmark::DoNotOptimize(KeepFinishedTrafficInStep(doc));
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
BENCHMARK(BM_KeepInStepOfAFinishedSeasonalSpectrum)
    ->ArgName("wim")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
