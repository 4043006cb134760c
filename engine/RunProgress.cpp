/*
 * Turns step counts and clock readings into the texts and bars of the progress window.
 * MeasureStepTime gives the microseconds a step takes, RemainingMs multiplies them by the steps
 * left, and TimeText spells the milliseconds. ShowBatchCycle can keep what it showed in a
 * SavedProgress, from which ShowSavedProgress fills the window again.
 */
#include "engine/RunProgress.h"

#include <limits>
#include <utility>

#include "base/CrtFormat.h"
#include "engine/FormulasSteps.h"
#include "engine/OutputWork.h"
#include "platform/Progress.h"

namespace {

std::string TimeText(std::int64_t ms, const char* format, const char* over) {
  int h = 0, m = 0, s = 0, o = 0;
  SplitElapsedTime(ms, h, m, s, o);
  // A nonzero o selects the fixed "over 99 hours" text in place of the digits.
  return o ? std::string(over) : CrtFormat(format, h, m, s);
}

}  // namespace

std::string ElapsedTimeText(std::int64_t ms) {
  return TimeText(ms, "Elapsed Time %02d:%02d:%02d", "Elapsed time is over 99 hours.");
}

std::string RemainingTimeText(std::int64_t ms) {
  return TimeText(ms, "Estimated Time Remaining %02d:%02d:%02d", "Remaining time is over 99 hours.");
}

bool MeasureStepTime(int done, std::int64_t start, std::int64_t now, std::int64_t& usPerStep) {
  // A first step of 40 ms gives 40,000, below the limit, so the tenth step measures again: 500 ms
  // over ten steps gives 50,000.
  if (done != 1 && !(done == 10 && usPerStep < 100'000)) return false;
  usPerStep = (now - start) / (10LL * done);  // file time counts 100 ns
  return true;
}

std::int64_t RemainingMs(std::int64_t steps, std::int64_t usPerStep) {
  if (steps <= 0 || usPerStep <= 0) return 0;
  // Checked by division, because the product itself could overflow.
  if (usPerStep > std::numeric_limits<std::int64_t>::max() / steps) return std::numeric_limits<std::int64_t>::max();
  return steps * usPerStep / 1000;
}

void ShowBatchCycle(platform::IProgress& progress, int cycle, int cycles, int percentOfCycle,
                    SavedProgress* shown) {
  if (cycles <= 0) return;
  // 64-bit: a batch may number up to the largest int of cycles.
  const long long c = cycle, n = cycles;
  // Cycle counts from 0: cycle 2 of 4, half done, gives (50 + 200) / 4 = 62.
  const int bar = static_cast<int>(n < 100 ? (percentOfCycle + 100 * c) / n : 100 * c / n);
  std::string text = CrtFormat("Batch Cycle %d of %d", cycle + 1, cycles);
  progress.SetBar(platform::ProgressBar::Cycle, bar);
  progress.SetText(platform::ProgressField::Cycle, text);
  if (shown) {
    shown->cycleBar = bar;
    shown->cycle = std::move(text);
  }
}

void ShowSavedProgress(platform::IProgress& progress, const SavedProgress& saved) {
  if (!saved.Kept()) return;
  using F = platform::ProgressField;
  progress.SetBar(platform::ProgressBar::Step, saved.stepBar);
  progress.SetBar(platform::ProgressBar::Cycle, saved.cycleBar);
  progress.SetText(F::Step, saved.step);
  progress.SetText(F::Cycle, saved.cycle);
  progress.SetText(F::Elapsed, saved.elapsed);
  progress.SetText(F::Remaining, saved.remaining);
}
