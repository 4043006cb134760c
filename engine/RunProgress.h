#pragma once
// The progress texts the damage and Monte Carlo runs share: elapsed and
// remaining time, the milliseconds a step takes, and the batch cycle bar.

#include <cstdint>
#include <string>

namespace platform {
class IProgress;
}
struct SavedProgress;

inline constexpr char kCalculatingText[] = "Calculating . . .";
inline constexpr char kCheckingTimeText[] = "Checking time . . .";

// "Elapsed Time hh:mm:ss", or "Elapsed time is over 99 hours.".
std::string ElapsedTimeText(std::int64_t milliseconds);
// "Estimated Time Remaining hh:mm:ss", or "Remaining time is over 99 hours.".
std::string RemainingTimeText(std::int64_t milliseconds);

// The time a step (or cycle) takes, in microseconds: measured after the first
// one and, when that gave less than 100 ms, again after the tenth, from the
// file time `start` when counting began. True when `usPerStep` was measured
// now. Microseconds, not whole milliseconds: a step quicker than a
// millisecond would measure 0, and every remaining time with it.
bool MeasureStepTime(int done, std::int64_t start, std::int64_t now, std::int64_t& usPerStep);

// Milliseconds that `steps` more steps of `usPerStep` microseconds take; a
// time too long to count reads as the longest (shown as over 99 hours).
std::int64_t RemainingMs(std::int64_t steps, std::int64_t usPerStep);

// The batch cycle bar and "Batch Cycle %d of %d": within a batch of fewer than
// 100 cycles the bar also moves with the share of the current cycle done.
// `shown`, when given, keeps the bar and the text.
void ShowBatchCycle(platform::IProgress& progress, int cycle, int cycles, int percentOfCycle,
                    SavedProgress* shown = nullptr);

// Puts what a batch case's reliability run left in `saved` back into the
// window (both bars and the step, cycle, elapsed and remaining texts); nothing
// when no run left anything.
void ShowSavedProgress(platform::IProgress& progress, const SavedProgress& saved);
