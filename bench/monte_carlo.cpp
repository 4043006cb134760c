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
#include "output/OutputWorkCopy.h"
#include "support/Fakes.h"
#include "support/Projects.h"

namespace {

// The benchmark project with the spectrum and a COV of 20 % on every modulus.
LayrixDocData SpectrumProject() {
  LayrixDocData d = fixture::FiveLayerProject();
  fixture::SetModulusCov(d, 20);
  fixture::AddSpectrum(d);
  return d;
}

void BM_LoadSpectrumMonteCarlo(benchmark::State& state) {
  const int cycles = static_cast<int>(state.range(0));
  const LayrixDocData doc = SpectrumProject();
  NoProgress progress;
  FixedClock clock;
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
