#include "engine/FormulasSteps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(SnapToStep, StepsFromTheGridOrSnapsToIt) {
  struct Case {
    int direction;
    double value, min, max, step, want;
  } cases[] = {
      {+1, 20, 0, 20, 1, 21},  // a value on the bound is stepped
      {-1, 2.5, 0, 20, 1, 2},  // between grid points: down to the one below
      {-1, 3, 0, 20, 1, 2},
      {+1, 25, 0, 20, 1, 20},  // above the maximum: the maximum, unstepped
      {-1, -4, 0, 20, 1, 0},
      {+1, 2.5, 0, 20, 0.5, 3.0},
      {+1, 2.7, 0, 20, 0.5, 3.0},
      {-1, 2.7, 0, 20, 0.5, 2.5},
      {-1, 0, 0, 20, 1, -1},   // may leave the range: callers clamp
      {+1, 7, 0, 20, 0, 7},    // no grid: unchanged instead of 0 * inf
      {-1, 7, 0, 20, 0, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnapToStep(c.direction, c.value, c.min, c.max, c.step), c.want)
        << c.direction << " " << c.value << " " << c.step;
  }
}

TEST(SplitElapsedTime, HoursMinutesSecondsAndTheCap) {
  struct Case {
    std::int64_t ms;
    int h, m, s, over;
  } cases[] = {
      {3725000, 1, 2, 5, 0},
      {359999999, 99, 59, 59, 0},
      {360000000, 99, 0, 0, 1},  // 100 hours
      {2147483647LL + 3600000LL, 99, 0, 0, 1},  // past a 32-bit count of milliseconds
      {0, 0, 0, 0, 0},
      {-5000, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int h = -1, m = -1, s = -1, over = -1;
    SplitElapsedTime(c.ms, h, m, s, over);
    EXPECT_EQ(h, c.h) << c.ms;
    EXPECT_EQ(m, c.m) << c.ms;
    EXPECT_EQ(s, c.s) << c.ms;
    EXPECT_EQ(over, c.over) << c.ms;
  }
}

TEST(SortWithIndex, StableInBothDirections) {
  double down[] = {1, 3, 3, 2};
  int order[4];
  SortWithIndex(false, down, order, 4);
  EXPECT_EQ(std::vector<double>(down, down + 4), (std::vector<double>{3, 3, 2, 1}));
  EXPECT_EQ(std::vector<int>(order, order + 4), (std::vector<int>{1, 2, 3, 0}));

  double up[] = {2, -1, 2, 0, -1};
  int upOrder[5];
  SortWithIndex(true, up, upOrder, 5);
  EXPECT_EQ(std::vector<double>(up, up + 5), (std::vector<double>{-1, -1, 0, 2, 2}));
  EXPECT_EQ(std::vector<int>(upOrder, upOrder + 5), (std::vector<int>{1, 4, 3, 0, 2}));

  SortWithIndex(true, up, upOrder, 0);  // nothing to do
}

}  // namespace
