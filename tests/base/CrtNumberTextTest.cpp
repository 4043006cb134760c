// The run-time's digit functions: expected digits worked by hand from the
// exact binary values (printed with Python's decimal.Decimal where it matters).

#include "base/CrtNumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the conversions between numbers and digits in both directions: splitting a double into
// digits, a point position and a sign, building _gcvt and radix texts, and reading a number back
// from text. The tables for CrtEcvt and CrtFcvt share this row type, since both return the same
// three parts and differ in what the requested count means. Doubles are compared exactly
// throughout.
struct DigitsCase {
  double value;
  // Significant digits for CrtEcvt, decimals after the point for CrtFcvt.
  int count;
  const char* digits;
  // Where the point falls, counted from the start of the digits: 123457 with 4 reads 1234.57, and
  // 456 with -1 reads 0.0456.
  int point;
  bool negative;
};

TEST(CrtEcvt, ExactlyTheAskedSignificantDigits) {
  const DigitsCase cases[] = {
      {1234.5678, 6, "123457", 4, false},
      {0.0456, 3, "456", -1, false},
      {9.99, 2, "10", 2, false},  // the carry moves the point, the count stays
      {0.0, 3, "000", 0, false},
      {-2.5, 1, "3", 1, true},
      {0.1, 20, "10000000000000001000", 0, false},  // 17 digits, then zeros
  };
  for (const DigitsCase& c : cases) {
    const CrtDigits r = CrtEcvt(c.value, c.count);
    EXPECT_EQ(r.digits, c.digits) << c.value;
    EXPECT_EQ(r.decimalPoint, c.point) << c.value;
    EXPECT_EQ(r.negative, c.negative) << c.value;
  }
}

// The number of digits is the decimals plus the point position: 2 + 4 = 6 for 1234.5678, but 3 - 2
// = 1 for 0.001234. A carry adds a digit here, unlike in CrtEcvt: 99.96 to one decimal is 1000
// with the point at 3.
TEST(CrtFcvt, DigitsUpToTheAskedDecimals) {
  const DigitsCase cases[] = {
      {1234.5678, 2, "123457", 4, false},
      {0.001234, 3, "1", -2, false},
      {0.0004, 2, "", -3, false},  // nothing reaches the second decimal
      {0.005, 2, "1", -1, false},  // 0.005000000000000000104...
      {99.96, 1, "1000", 3, false},
      {0.0, 2, "00", 0, false},
      {-0.125, 2, "13", 0, true},
  };
  for (const DigitsCase& c : cases) {
    const CrtDigits r = CrtFcvt(c.value, c.count);
    EXPECT_EQ(r.digits, c.digits) << c.value;
    EXPECT_EQ(r.decimalPoint, c.point) << c.value;
    EXPECT_EQ(r.negative, c.negative) << c.value;
  }
}

// 1e300 shows the rounding: its first 17 digits are a 1 and sixteen zeros, and the 525 that
// follows lifts the last one to 1. Negative zero keeps its sign.
TEST(CrtDecompose, SeventeenDigitsRoundedHalfUp) {
  const CrtDecimal third = CrtDecompose(1.0 / 3.0);  // 0.33333333333333331483...
  EXPECT_EQ(third.digits, "33333333333333331");
  EXPECT_EQ(third.decimalPoint, 0);
  const CrtDecimal big = CrtDecompose(1e300);  // 1.0000000000000000525...e300
  EXPECT_EQ(big.digits, "10000000000000001");
  EXPECT_EQ(big.decimalPoint, 301);
  const CrtDecimal tiny = CrtDecompose(5e-324);  // 4.9406564584124654417...e-324
  EXPECT_EQ(tiny.digits, "49406564584124654");
  EXPECT_EQ(tiny.decimalPoint, -323);
  EXPECT_TRUE(CrtDecompose(-0.0).negative);
}

// _gcvt's forms: fixed while the exponent lies in -1..count-1, exponential
// beyond; the point stays, trailing zeros go (114.3 mm to 3 digits is "114.").
TEST(CrtGcvt, FixedOrExponentialFormWithThePointKept) {
  // The form is chosen before rounding: 999.6 has exponent 2 and stays fixed even though it rounds
  // to 1000, while 1234.5 has exponent 3 and turns exponential.
  const struct {
    double value;
    int count;
    const char* text;
  } cases[] = {
      {114.3, 3, "114."},     {4.5, 3, "4.5"},          {5.51984, 3, "5.52"},   {0.5, 3, "0.5"},
      {0.1234, 3, "0.123"},   {99.96, 3, "100."},       {999.6, 3, "1000."},    {1234.5, 3, "1.23e+003"},
      {0.05, 3, "5.e-002"},   {-2.25, 3, "-2.25"},      {0.0, 3, "0."},         {120.0, 3, "120."},
      {-1234567890123.0, 12, "-1.23456789012e+012"},    {-123456789012.3, 12, "-123456789012."},
  };
  for (const auto& c : cases) EXPECT_EQ(CrtGcvt(c.value, c.count), c.text) << c.value;
}

TEST(CrtItoa, DecimalSignedOtherRadixesUnsigned) {
  EXPECT_EQ(CrtItoa(-255, 10), "-255");
  EXPECT_EQ(CrtItoa(-1, 16), "ffffffff");
  EXPECT_EQ(CrtItoa(255, 2), "11111111");
  EXPECT_EQ(CrtItoa(-2147483647 - 1, 10), "-2147483648");
  EXPECT_EQ(CrtItoa(35, 36), "z");
  // Radix 37 lies beyond the digits 0 to 9 and a to z, and the result is empty text.
  EXPECT_EQ(CrtItoa(10, 37), "");
  EXPECT_EQ(CrtLtoa(-7, 10), "-7");
}

TEST(CrtAtof, ReadsTheLeadingNumberOnly) {
  struct Case {
    const char* text;
    double want;
    // Characters consumed, leading blanks included. An exponent without digits is left unread, so
    // 1e uses one character.
    std::size_t used;
  } cases[] = {
      {"  1.5e3xyz", 1500.0, 7}, {"-.5", -0.5, 3},   {"+2", 2.0, 2},  {"1d2", 100.0, 3},
      {"1e", 1.0, 1},            {"1e+", 1.0, 1},    {"abc", 0.0, 0}, {"inf", 0.0, 0},
      {"nan", 0.0, 0},           {"0x1A", 0.0, 1},   {".", 0.0, 0},   {"12,5", 12.0, 2},
      {"1e-400", 0.0, 6},        {"0.000", 0.0, 5},
  };
  for (const auto& c : cases) {
    // No row expects 99, so a call that leaves the count unset fails even where 0 is wanted.
    std::size_t used = 99;
    EXPECT_EQ(CrtAtof(c.text, &used), c.want) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
  }
  // Overflow gives infinity with the sign of the text, also when the exponent itself is too large
  // for a 64-bit integer.
  EXPECT_EQ(CrtAtof("1e400"), HUGE_VAL);
  EXPECT_EQ(CrtAtof("-1e400"), -HUGE_VAL);
  EXPECT_EQ(CrtAtof("1e99999999999999999999"), HUGE_VAL);
}

}  // namespace
