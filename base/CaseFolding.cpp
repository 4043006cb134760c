#include "base/CaseFolding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Code points from first to last, every stride-th one, fold by adding offset.
struct FoldRun {
  char32_t first, last;
  std::uint8_t stride;
  std::int32_t offset;
};

// Sorted by first; the runs do not overlap.
constexpr FoldRun kFoldRuns[] = {
#include "base/CaseFoldingTable.inc"
};

}  // namespace

char32_t SimpleCaseFold(char32_t cp) {
  const auto after = std::upper_bound(std::begin(kFoldRuns), std::end(kFoldRuns), cp,
                                      [](char32_t c, const FoldRun& run) { return c < run.first; });
  if (after == std::begin(kFoldRuns)) return cp;
  const FoldRun& run = *std::prev(after);
  if (cp > run.last || (cp - run.first) % run.stride != 0) return cp;
  return static_cast<char32_t>(static_cast<std::int32_t>(cp) + run.offset);
}
