#include <gtest/gtest.h>

#include "base/GrowableArray.h"
#include "support/AllocatedBytes.h"

namespace {

// Capacity after appending one element at a time: an empty array takes what
// it needs, a full one grows by size/8, clamped to 4..1024.
TEST(GrowableArray, GrowsByAnEighthBetweenFourAnd1024) {
  IntArray a;
  a.Add(1);
  EXPECT_EQ(a.GetCapacity(), 1);
  a.Add(2);
  EXPECT_EQ(a.GetCapacity(), 5);  // 1/8 of 1 is below 4
  while (a.GetSize() < 5) a.Add(0);
  EXPECT_EQ(a.GetCapacity(), 5);
  a.Add(0);
  EXPECT_EQ(a.GetCapacity(), 9);

  IntArray mid;
  mid.SetSize(800);
  mid.Add(0);
  EXPECT_EQ(mid.GetCapacity(), 900);  // 800 + 800/8

  IntArray big;
  big.SetSize(16000);
  big.Add(0);
  EXPECT_EQ(big.GetCapacity(), 16000 + 1024);

  IntArray stepped;
  stepped.SetSize(10, 50);  // an explicit step wins
  EXPECT_EQ(stepped.GetCapacity(), 50);
  stepped.SetSize(51);
  EXPECT_EQ(stepped.GetCapacity(), 100);
}

// Elements added one at a time past the 1024-element steps: the storage is
// moved a few times, not once per step (a hundred thousand ints moved once
// per 1024 added allocate some 20 MB in all).
TEST(GrowableArray, AddingOneAtATimeAllocatesInProportionToTheSize) {
  constexpr int kCount = 100000;
  IntArray a;
  AllocatedBytes allocated;
  for (int i = 0; i < kCount; ++i) a.Add(i);
  EXPECT_LT(allocated.Bytes(), 8 * kCount * sizeof(int));  // a few times the array
  EXPECT_EQ(a[kCount - 1], kCount - 1);
}

TEST(GrowableArray, InsertPastTheEndGrowsWithZeros) {
  DoubleArray a{1, 2};
  a.InsertAt(5, 7.0, 2);
  ASSERT_EQ(a.GetSize(), 7);
  EXPECT_EQ(a, (DoubleArray{1, 2, 0, 0, 0, 7, 7}));
  a.InsertAt(1, 9.0);
  EXPECT_EQ(a, (DoubleArray{1, 9, 2, 0, 0, 0, 7, 7}));
  a.RemoveAt(1, 20);
  EXPECT_EQ(a, (DoubleArray{1}));
  a.SetSize(0);
  EXPECT_EQ(a.GetCapacity(), 0);
}

}  // namespace
