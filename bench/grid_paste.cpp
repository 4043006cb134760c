// Pasting long clipboard texts into a grid: one line of nothing but TABs
// (empty fields, nearly all of them beyond the grid's last column) and many
// short lines (most of them beyond its last row). The time should grow with the text's
// length, not with its square.

#include <benchmark/benchmark.h>

#include <string>

#include "grid/GridCtrl.h"

namespace {

// The load spectrum's shape: a heading row and column, 45 levels of 8 types.
void PasteInto(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    grid::CGridCtrl grid(46, 9, 1, 1);
    benchmark::DoNotOptimize(grid.PasteTextToGrid({1, 1}, text, false));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void OneLongLine(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), '\t');
  PasteInto(state, text);
}
BENCHMARK(OneLongLine)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void ManyLines(benchmark::State& state) {
  std::string text;
  for (int line = 0; line < state.range(0); ++line) text += "1\t2\t3\n";
  PasteInto(state, text);
}
BENCHMARK(ManyLines)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
