#pragma once
// The progress texts the damage and Monte Carlo runs share: elapsed and
// remaining time, the milliseconds a step takes, and the batch cycle bar.

#include <cstdint>
#include <string>

namespace platform {
class IProgress;
}

inline constexpr char kCalculatingText[] = "Calculating . . .";
inline constexpr char kCheckingTimeText[] = "Checking time . . .";

// "Elapsed Time hh:mm:ss", or "Elapsed time is over 99 hours.".
std::string ElapsedTimeText(std::int64_t milliseconds);
// "Estimated Time Remaining hh:mm:ss", or "Remaining time is over 99 hours.".
std::string RemainingTimeText(std::int64_t milliseconds);

// Milliseconds per step (or cycle): measured after the first one and, when
// that gave less than 100 ms, again after the tenth, from the file time
// `start` when counting began. True when `msPerStep` was measured now.
bool MeasureMsPerStep(int done, std::int64_t start, std::int64_t now, int& msPerStep);

// The batch cycle bar and "Batch Cycle %d of %d": within a batch of fewer than
// 100 cycles the bar also moves with the share of the current cycle done.
void ShowBatchCycle(platform::IProgress& progress, int cycle, int cycles, int percentOfCycle);
