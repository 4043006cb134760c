/*
 * Tests turning a whole number into digits of a base, lowest digit first, and back. ToBaseDigits
 * returns how many digits the value needs, even if the buffer is too short and stays untouched; a
 * refused base gives -1.
 */
#include "base/BaseDigits.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

TEST(ToBaseDigits, WritesLowDigitsFirstAndCountsInIntegers) {
  struct Case {
    int base, value, nDigits, count;
    std::vector<int> digits;  // empty: nothing written
  } cases[] = {
      {2, 5, 4, 3, {1, 0, 1, 0}},
      {3, 243, 6, 6, {0, 0, 0, 0, 0, 1}},  // ln 243 / ln 3 is 4.999...
      {10, 1000, 4, 4, {0, 0, 0, 1}},      // ln 1000 / ln 10 is 2.999...
      {10, 0, 3, 1, {0, 0, 0}},
      {3, 242, 5, 5, {2, 2, 2, 2, 2}},
      {2, 16, 4, 5, {}},  // needs five digits: none written
      {3, -1, 4, 0, {}},
      {10, 7, 0, 1, {}},
      {11, 5, 4, -1, {}},
      {1, 5, 4, -1, {}},
  };
  for (const Case& c : cases) {
    // The filler -7 is no digit, so a slot written past nDigits, or in a refused call, shows up.
    int digits[8] = {-7, -7, -7, -7, -7, -7, -7, -7};
    EXPECT_EQ(ToBaseDigits(c.base, c.value, digits, c.nDigits), c.count) << c.value;
    for (int i = 0; i < 8; ++i) {
      const int want = i < static_cast<int>(c.digits.size()) ? c.digits[i] : -7;
      EXPECT_EQ(digits[i], want) << c.value << " digit " << i;
    }
  }
}

TEST(FromBaseDigits, SumsAndRejects) {
  const int d321[] = {3, 2, 1};
  EXPECT_EQ(FromBaseDigits(10, d321, 3), 123);
  const int bad[] = {10, 0};
  EXPECT_EQ(FromBaseDigits(10, bad, 2), -1);
  EXPECT_EQ(FromBaseDigits(10, d321, 0), 0);
  EXPECT_EQ(FromBaseDigits(11, d321, 3), -1);
  int ones[31];
  for (int& d : ones) d = 1;
  // Thirty-one binary ones make 2^31 - 1, the largest int that fits.
  EXPECT_EQ(FromBaseDigits(2, ones, 31), INT_MAX);
  // Stands for 10^10, which overflows an int and is rejected.
  const int tooBig[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(FromBaseDigits(10, tooBig, 11), -1);
}

TEST(BaseDigits, EveryEvaluationCodeRoundTrips) {
  // Five base-3 digits cover 0 to 242.
  for (int code = 0; code < 243; ++code) {
    int digits[5];
    ASSERT_LE(ToBaseDigits(3, code, digits, 5), 5);
    ASSERT_EQ(FromBaseDigits(3, digits, 5), code);
  }
}

}  // namespace
