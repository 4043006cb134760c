// Rounding, number text and parsing. Expected values are the documented
// examples of these helpers or worked by hand from their rules; cases that
// hinge on a binary value quote it (printed with Python's decimal.Decimal).

#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Checks rounding, the number texts built on it, and the parsers that read such text back and
// rewrite it in place. The same rules run through all of them: halves go away from zero,
// out-of-range values are held or left alone, and a result of zero carries no minus sign. Later
// tests tie the parts together, feeding the texts of DoubleToText and IntToText to the comma
// check. The refusal messages, array offsets and truncation to 32 bits are checked on their own.
TEST(RoundTo, DecimalsHalfAwayFromZero) {
  struct Case {
    double x;
    int digits;
    double want;
  } cases[] = {
      {2.5, 0, 3.0},
      {-2.5, 0, -3.0},
      {0.125, 2, 0.13},
      {1.005, 2, 1.0},  // 1.005 * 100 is 100.49999999999999 in doubles
      {1234.5678, -2, 1200.0},
      {2147483647.4, 0, 2147483647.0},  // the largest scaled value that fits
      {3e9, 0, 3e9},                    // does not fit 32 bits: unchanged
      {123456789.1, 2, 123456789.1},    // 12345678910 does not fit either
      {2147483647.6, 0, 2147483647.6},
  };
  // The comparison is exact. With -2 digits the rounding is to hundreds, 1234.5678 giving 1200.
  // The scaled and rounded value has to fit 32 bits: 2147483647.4 rounds to the largest int, while
  // 2147483647.6 would become 2147483648 and comes back as it was.
  for (const Case& c : cases) EXPECT_EQ(RoundTo(false, c.x, c.digits), c.want) << c.x;
}

TEST(RoundTo, SignificantDigitsKeepOneFewerBelowOne) {
  struct Case {
    double x;
    int digits;
    double want;
  } cases[] = {
      {0.0, 3, 0.0},       {0.456, 3, 0.46},     {45.6, 3, 45.6},  {4.567, 3, 4.57},
      {0.012345, 3, 0.012}, {1234.5, 3, 1230.0}, {99999.5, 3, 100000.0},
      {-0.0456, 3, -0.046},
      {5e-324, 3, 5e-324},  // the scale overflows to infinity: unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTo(true, c.x, c.digits), c.want) << c.x;
}

// signbit is needed because -0.0 equals 0.0 in a comparison, and isnan because a NaN does not
// equal even itself.
TEST(RoundTo, ZeroHasNoSignAndNonFiniteValuesPassThrough) {
  EXPECT_FALSE(std::signbit(RoundTo(false, -0.001, 2)));
  EXPECT_FALSE(std::signbit(RoundTo(false, -0.0, 2)));
  EXPECT_EQ(RoundTo(false, std::numeric_limits<double>::infinity(), 2),
            std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(RoundTo(true, std::nan(""), 3)));
  EXPECT_EQ(RoundTo(false, 1.5, 400), 1.5);  // 10^400 overflows
}

// Rounding the largest doubles to a few significant digits goes past the
// largest double (1.80e308): the value comes back unchanged, never infinite,
// and its text is digits.
TEST(RoundTo, ValuesNearTheLargestDoubleStayFinite) {
  // DBL_MAX is about 1.797e308, so one digit would make it 2e308 and three digits 1.80e308, both
  // beyond the range. Six digits give 1.79769e308, which still fits.
  for (double x : {DBL_MAX, -DBL_MAX, 1.7976e308})
    for (int digits : {1, 3}) EXPECT_EQ(RoundTo(true, x, digits), x) << x << " " << digits;
  // Within the range the rounding is made.
  EXPECT_DOUBLE_EQ(RoundTo(true, DBL_MAX, 6), 1.79769e308);
  // Compared with a small tolerance, since powers of ten this large are not exact in a double.
  EXPECT_DOUBLE_EQ(RoundTo(true, 1.23456e300, 3), 1.23e300);
  // The text does show the rounded 180, followed by 306 more digits, although no double can hold
  // that value.
  const std::string text = DoubleToText(true, DBL_MAX, 3, false, false);
  EXPECT_EQ(text.substr(0, 3), "180");
  EXPECT_EQ(text.size(), 309u);
  EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;

  // Text beyond the double range reads as the largest double of its sign.
  for (const auto& [typed, want] : {std::pair{"1e999", DBL_MAX}, {"-1e999", -DBL_MAX}}) {
    // TextToDouble rewrites the string it is given, so it gets a copy, which must then hold plain
    // digits without an exponent.
    std::string field = typed;
    EXPECT_EQ(TextToDouble(true, field, 3, false, false), want) << typed;
    EXPECT_EQ(field.find_first_not_of("-0123456789"), std::string::npos) << field;
  }
}

// Significant digits are rounded as in RoundTo but padded to the full count: 0.0456 to three
// digits is 0.046 and shows as 0.0460. An exact zero is written as a bare 0, whereas 0.004 rounded
// to two decimals shows 0.00 unless trimmed.
TEST(DoubleToText, DigitsTrimmingCommasAndSign) {
  struct Case {
    bool sig;
    double x;
    int digits;
    bool trim, commas;
    const char* want;
  } cases[] = {
      {false, 12.5, 2, false, false, "12.50"},
      {false, 12.5, 2, true, false, "12.5"},
      {false, 12.0, 2, true, false, "12"},
      {false, 1234567.891, 1, false, true, "1,234,567.9"},
      {true, 0.0456, 3, false, false, "0.0460"},
      {true, 1234.5, 3, true, false, "1230"},
      {true, 1234.5, 3, false, false, "1230"},
      {true, 0.000123456, 3, false, false, "0.000120"},
      {true, 0.85, 5, false, false, "0.85000"},
      {false, 0.0, 5, false, false, "0"},
      {false, 0.004, 2, true, false, "0"},
      {false, 0.004, 2, false, false, "0.00"},
      {false, 0.5, 0, false, false, "1"},
      {false, -1234.5, 0, true, true, "-1,235"},
      {false, 999.999, 2, false, true, "1,000.00"},
      {false, 123456789.1, 2, false, false, "123456789.10"},
      {false, 1234567890123.0, 0, false, true, "1234,567,890,123"},  // three commas at most
      {false, -0.001, 2, false, false, "0.00"},  // rounds to zero: no "-"
      {false, -0.004, 2, true, false, "0"},
      {true, -0.0004, 1, false, false, "0.0"},  // one digit below 1 keeps none
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoubleToText(c.sig, c.x, c.digits, c.trim, c.commas), c.want) << c.x;
  }
}

// The requested two decimals do not shorten this text, unlike CrtFormat's %.2f, which gives 1.#J.
TEST(DoubleToText, NonFiniteValuesGiveTheRunTimeText) {
  EXPECT_EQ(DoubleToText(false, std::numeric_limits<double>::infinity(), 2, false, false),
            "1.#INF");
  EXPECT_EQ(DoubleToText(false, -std::numeric_limits<double>::infinity(), 2, false, false),
            "-1.#INF");
}

// The least digit count leaves out the sign and the commas: -5 to three digits is -005. Zeros are
// added before the commas are placed, so 1234 to six digits becomes 001,234.
TEST(IntToText, CommasAndLeadingZeros) {
  struct Case {
    bool commas;
    long long value;
    int minDigits;
    const char* want;
  } cases[] = {
      {true, 1234567890, 1, "1,234,567,890"},
      {false, 7, 3, "007"},
      {true, -123456, 1, "-123,456"},
      {true, 1234, 6, "001,234"},
      {false, 5, 2, "05"},
      {false, -5, 3, "-005"},
      {false, 0, 3, "000"},
      {false, 999, 4, "0999"},
      {false, 1000, 4, "1000"},
      {true, 999, 1, "999"},
      {true, -2147483647 - 1, 1, "-2,147,483,648"},  // |INT_MIN| does not fit an int
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntToText(c.commas, c.value, c.minDigits), c.want) << c.value;
  }
}

// The sign is dropped before rounding, so -12.6 gives 13. The text is replaced by the number as it
// was taken, with commas if asked for, and unreadable text becomes 0.
TEST(TextToInt, DropsSignsRoundsAndRewrites) {
  struct Case {
    bool commas;
    const char* text;
    int want;
    const char* rewritten;
  } cases[] = {
      {true, "-1,234", 1234, "1,234"},
      {false, "abc", 0, "0"},
      {false, " -12.6", 13, "13"},
      {true, "1234.5", 1235, "1,235"},
      {false, "12abc", 12, "12"},
      {false, "1e3", 1000, "1000"},
      {false, "0.5", 1, "1"},
      {false, "99999999999", 2147483647, "2147483647"},  // held, not wrapped
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TextToInt(c.commas, text), c.want) << c.text;
    EXPECT_EQ(text, c.rewritten) << c.text;
    // A fresh copy, because the call above has already rewritten the first one; TextToLong must
    // read the same value from the original text.
    std::string again = c.text;
    EXPECT_EQ(TextToLong(c.commas, again), c.want) << c.text;
  }
}

// Commas are skipped while reading and a trailing unit is ignored. The returned value is the
// rounded one, matching the rewritten text: 3333333339.02 is 33333333390 tenths, too many for 32
// bits, yet both value and text end in 9.0.
TEST(TextToDouble, KeepsTheSignRoundsAndRewrites) {
  struct Case {
    bool sig;
    const char* text;
    int digits;
    bool trim, commas;
    double want;
    const char* rewritten;
  } cases[] = {
      {false, " -1,234.567", 2, false, false, -1234.57, "-1234.57"},
      {false, "abc", 2, false, false, 0.0, "0"},
      {true, "0.012345", 3, false, false, 0.012, "0.0120"},
      {false, "1,234.5", 1, false, true, 1234.5, "1,234.5"},
      {false, "2.50 psi", 2, true, false, 2.5, "2.5"},
      // Too large to round as a whole number of tenths: still read as shown.
      {false, "3333333339.02", 1, false, true, 3333333339.0, "3,333,333,339.0"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TextToDouble(c.sig, text, c.digits, c.trim, c.commas), c.want) << c.text;
    EXPECT_EQ(text, c.rewritten) << c.text;
  }
  // Text beyond the double range is held at the end of that range when rounding to decimals too,
  // not only to significant digits.
  std::string huge = "-1e999";
  EXPECT_EQ(TextToDouble(false, huge, 2, true, false), -DBL_MAX);
}

// Thousands commas, those of every number text the program writes too, are
// read as TextToDouble reads them; a comma that cannot separate thousands is
// found, whatever the number around it.
TEST(HasNonThousandsComma, KeepsThousandsAndFindsDecimalCommas) {
  // A comma is accepted when groups of three digits follow it. The first group may be longer,
  // because DoubleToText writes three commas at most, and may start with zeros, because IntToText
  // pads with them.
  const struct {
    const char* text;
    double read;  // by TextToDouble with 3 decimals
  } taken[] = {
      {"1,234", 1234},
      {"1,234.5", 1234.5},
      {"12,345,678", 12345678},
      {" -1,234.567", -1234.567},
      {"12345,678,901,230", 12345678901230},
      {"001,234", 1234},
      {"30.5", 30.5},
      {"", 0},
  };
  for (const auto& c : taken) {
    EXPECT_FALSE(HasNonThousandsComma(c.text)) << c.text;
    std::string text = c.text;
    EXPECT_EQ(TextToDouble(false, text, 3, false, true), c.read) << c.text;
  }
  // A lone zero before the comma marks a decimal, so 0,250 is found even though three digits
  // follow, while 001,234 above is accepted. Commas after the point, at the very start or at the
  // end are found as well.
  for (const char* text : {"30,5", "0,25", "1.234,5", "1,23", ",5", "1 234,5", "0,250", "-0,250", ",123",
                           "1,2345", "1,234,", "1,234.567,890", "1,23x"})
    EXPECT_TRUE(HasNonThousandsComma(text)) << text;
  // If the check found a comma in one of these texts, the program would refuse a number it had
  // written itself.
  for (double x : {0.0, 999.5, 1234.5, -1234567.891, 12345678901230.0, 1e300, -0.004})
    for (int digits : {0, 1, 4}) {
      const std::string text = DoubleToText(false, x, digits, false, true);
      EXPECT_FALSE(HasNonThousandsComma(text)) << text;
    }
  // Least counts of 5 and 12 put padding zeros ahead of the first comma for the small values.
  for (std::int64_t n : {7LL, 1234LL, -123456LL, 1234567890LL, 9007199254740993LL})
    for (int minDigits : {1, 5, 12}) {
      const std::string text = IntToText(true, n, minDigits);
      EXPECT_FALSE(HasNonThousandsComma(text)) << text;
    }
}

TEST(DecimalCommaRefusal, NamesTheFieldAndTheText) {
  EXPECT_EQ(DecimalCommaRefusal("Low air temperature", "70,5"),
            "Low air temperature \"70,5\" is not taken:\na comma separates thousands only, as in 1,234.5.\n"
            "Please write decimals with a point.");
  // Empty text means there is nothing to refuse.
  EXPECT_EQ(DecimalCommaRefusal("Overlay", "1,234.5"), "");
  // A long pasted cell shows by its start.
  const std::string refusal = DecimalCommaRefusal("Row 2", std::string(100, '1') + ",5");
  EXPECT_NE(refusal.find("\"" + std::string(40, '1') + "...\""), std::string::npos) << refusal;
}

// Both bounds belong to the range, and an empty message means the value is accepted. A NaN is
// reported against the lower bound, so it does not slip through as in range. The bound is written
// with commas and without trailing zeros, and an infinite upper bound sets no limit.
TEST(RangeRefusal, SaysWhichBoundAValueCrosses) {
  const struct {
    double value, low, high;
    const char* message;
  } cases[] = {
      {-5, 0, 100, "Air voids must be at least 0."},
      {100.5, 0, 100, "Air voids must be no greater than 100."},
      {0, 0, 100, ""},
      {100, 0, 100, ""},
      {std::nan(""), 0, 100, "Air voids must be at least 0."},
      {5000, 0.5, 1234.25, "Air voids must be no greater than 1,234.25."},
      {1e300, 0, std::numeric_limits<double>::infinity(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RangeRefusal("Air voids", c.value, c.low, c.high), c.message) << c.value;
}

TEST(NumberText, IgnoresACommaDecimalLocale) {
  // Copied at once, since the next setlocale call may overwrite the returned text.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "the de_DE.UTF-8 locale is missing (scripts/install-deps.sh generates it)";
  const std::string shown = DoubleToText(false, 1234.5, 1, false, true);
  std::string typed = "2.5";
  // A reader that followed this locale would stop at the point and return 2.
  const double read = TextToDouble(false, typed, 2, true, false);
  // Restored before the comparisons, so the comma locale does not stay in force for later tests.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(shown, "1,234.5");
  EXPECT_EQ(read, 2.5);
  EXPECT_EQ(typed, "2.5");
}

// Each index is multiplied by the sizes of the dimensions after it: 5 * 6 = 30 for the first and 6
// for the second. The first size, 4, does not enter the sum.
TEST(RowMajorOffset, LastDimensionVariesFastest) {
  const int dims[] = {4, 5, 6};
  const int index[] = {1, 2, 3};
  EXPECT_EQ(RowMajorOffset(3, dims, index), 1 * 30 + 2 * 6 + 3);
  const int one[] = {7};
  EXPECT_EQ(RowMajorOffset(1, dims, one), 7);
}

// Converting a double outside the int range with a plain cast is undefined in C++, so such values
// are held at the nearest end and a NaN becomes 0. In range the fraction is cut towards zero,
// giving -2 for -2.9.
TEST(TruncToInt32, HoldsAtTheEndsOfTheRange) {
  EXPECT_EQ(TruncToInt32(-2.9), -2);
  EXPECT_EQ(TruncToInt32(1e10), 2147483647);
  EXPECT_EQ(TruncToInt32(-1e10), -2147483647 - 1);
  EXPECT_EQ(TruncToInt32(std::nan("")), 0);
}

}  // namespace
