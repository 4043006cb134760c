// Drawing a long single-line text cut with an end ellipsis, as a grid cell
// draws a long comment, on the recording device context (whose text
// measures, like a real font's, take time in the text's length).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/DeviceContext.h"
#include "platform/RecordingDC.h"

namespace {

void EndEllipsis(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), 'w');
  platform::RecordingDC dc;
  for (auto _ : state) {
    platform::Rect cell{0, 0, 120, 16};
    benchmark::DoNotOptimize(dc.DrawText(text, cell, platform::DT_SINGLELINE | platform::DT_END_ELLIPSIS |
                                                         platform::DT_NOPREFIX | platform::DT_VCENTER));
    dc.ClearCalls();
  }
}
BENCHMARK(EndEllipsis)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
