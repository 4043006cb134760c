/*
 * Helps windows step a value along a grid, show elapsed time and sort numbers while remembering
 * where they came from. The three helpers are independent and keep no state.
 */
#include "engine/FormulasSteps.h"

#include <cmath>
#include <vector>

double SnapToStep(int direction, double value, double min, double max, double step) {
  if (value < min) return min;
  if (value > max) return max;
  if (step == 0.0) return value;  // value / 0 has no grid point
  const double q = value / step;
  const double n = std::trunc(q);
  if (direction > 0) return step * (n + direction);
  // A value on the grid must move a full step down, while one between points has already reached
  // its lower neighbour by truncation. With step 5, 10 gives 5 and 7 also gives 5.
  if (n - q == 0.0) return step * (n + direction);
  return step * n;
}

void SplitElapsedTime(std::int64_t milliseconds, int& hours, int& minutes, int& seconds, int& over) {
  // 64-bit milliseconds: a 32-bit count ran out after about 596 hours.
  const std::int64_t totalSeconds = milliseconds / 1000;
  const std::int64_t totalMinutes = totalSeconds / 60;
  const std::int64_t totalHours = totalMinutes / 60;
  // The range is tested in 64 bits, before the casts to int. For example, 3,725,000 ms gives
  // 1:02:05.
  if (totalHours <= 99) {
    over = 0;
    hours = static_cast<int>(totalHours);
    minutes = static_cast<int>(totalMinutes - 60 * totalHours);
    seconds = static_cast<int>(totalSeconds - 60 * totalMinutes);
  } else {
    over = 1;
    hours = 99;
    minutes = 0;
    seconds = 0;
  }
  if (hours < 0) hours = 0;
  if (minutes < 0) minutes = 0;
  if (seconds < 0) seconds = 0;
}

void SortWithIndex(bool ascending, double values[], int order[], int n) {
  if (n <= 0) return;
  // Negating the values lets one ascending insertion serve both directions and keeps ties in input
  // order: 3, 1, 3 descending gives order 0, 2, 1.
  const double sign = ascending ? 1.0 : -1.0;
  std::vector<double> sorted;
  std::vector<int> index;
  sorted.reserve(static_cast<std::size_t>(n));
  index.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double v = sign * values[i];
    // Insert after every listed value that is less than or equal to v.
    std::size_t at = sorted.size();
    while (at > 0 && sorted[at - 1] > v) --at;
    sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(at), v);
    index.insert(index.begin() + static_cast<std::ptrdiff_t>(at), i);
  }
  for (int k = 0; k < n; ++k) {
    values[k] = sign * sorted[static_cast<std::size_t>(k)];
    order[k] = index[static_cast<std::size_t>(k)];
  }
}
