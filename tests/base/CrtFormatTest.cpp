// Expected texts follow the old Windows run-time's printf: exponents of three
// digits, exact decimal ties away from zero, 17 significant digits at most.
// Where a case depends on the exact binary value of a literal, that value was
// printed with Python's decimal.Decimal(float) and is quoted beside the case.

#include "base/CrtFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Each row holds a string that CrtFormat has already produced and the text it must equal, so a
// table is built in full before ExpectAll compares its first row. The tests go by conversion:
// integers, fixed, exponent and general notation, infinities and NaN, characters, stars, and
// arguments that do not fit their conversion. Two tests compare directly instead, one for a whole
// report line and one that changes the process locale and has to put it back before it compares.
struct Case {
  std::string got;
  const char* want;
};

// A mismatch is reported at the EXPECT_EQ in here, not at the table, so the row number, counted
// from 0, is what leads back to the case. EXPECT_EQ does not stop the loop, and later rows are
// still checked.
void ExpectAll(std::initializer_list<Case> cases) {
  int row = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.want) << "row " << row;
    ++row;
  }
}

TEST(CrtFormat, IntegersWithFlagsWidthAndPrecision) {
  ExpectAll({
      {CrtFormat("%d", 42), "42"},
      {CrtFormat("%i", -7), "-7"},
      {CrtFormat("%5d|", -42), "  -42|"},
      {CrtFormat("%-5d|", -42), "-42  |"},
      {CrtFormat("%05d", -42), "-0042"},
      {CrtFormat("%+d % d", 5, 5), "+5  5"},
      {CrtFormat("%.3d", 7), "007"},
      {CrtFormat("%06.3d", 7), "   007"},  // a precision turns zero padding off
      {CrtFormat("[%.0d]", 0), "[]"},
      {CrtFormat("%ld", 123456L), "123456"},
      {CrtFormat("%I64d", std::int64_t{-9000000000}), "-9000000000"},
      {CrtFormat("%hd", 70000), "4464"},  // a short keeps the low 16 bits
      {CrtFormat("%d", -2147483647 - 1), "-2147483648"},
  });
}

// A negative argument shows its bit pattern: 32 bits for %u, %x and %lx, 64 for %llx. The # prefix
// counts towards the width, so 255 under %#08x is 0x and six digits, and zero gets no prefix.
TEST(CrtFormat, UnsignedOctalAndHexSeeTheBitsOfAnInt) {
  ExpectAll({
      {CrtFormat("%u", 3000000000u), "3000000000"},
      {CrtFormat("%u", -1), "4294967295"},
      {CrtFormat("%x %X", 255, 255), "ff FF"},
      {CrtFormat("%x", -1), "ffffffff"},
      {CrtFormat("%lx", -2L), "fffffffe"},  // long was 32 bits
      {CrtFormat("%llx", -1LL), "ffffffffffffffff"},
      {CrtFormat("%#x %#X %#x", 255, 255, 0), "0xff 0XFF 0"},
      {CrtFormat("%#08x", 255), "0x0000ff"},
      {CrtFormat("%o %#o %#o", 8, 8, 0), "10 010 0"},
  });
}

// The exact binary value decides, not the literal: 0.125 is a true tie and goes up to 0.13, while
// 2.675 is stored slightly below the half and gives 2.67. Zero padding goes between the sign and
// the digits, as in -000003.14.
TEST(CrtFormat, FixedNotationRoundsExactTiesAwayFromZero) {
  ExpectAll({
      {CrtFormat("%f", 1.5), "1.500000"},
      {CrtFormat("%.2f", 0.125), "0.13"},    // exact tie
      {CrtFormat("%.2f", -0.125), "-0.13"},  // exact tie, negative
      {CrtFormat("%.0f %.0f %.0f", 0.5, 1.5, 2.5), "1 2 3"},
      {CrtFormat("%.2f", 2.675), "2.67"},   // 2.67499999999999982236...
      {CrtFormat("%.3f", 1.0005), "1.000"},  // 1.00049999999999994493...
      {CrtFormat("%.1f", 0.05), "0.1"},      // 0.05000000000000000277...
      {CrtFormat("%.1f %.1f", 0.15, 0.45), "0.1 0.5"},  // 0.14999999999999999445, 0.45000000000000001110
      {CrtFormat("%.1f", 99.96), "100.0"},
      {CrtFormat("%.2f", 0.005), "0.01"},
      {CrtFormat("%.2f", 1e-10), "0.00"},
      {CrtFormat("%.2f", -0.001), "-0.00"},  // the run-time keeps the sign
      {CrtFormat("%10.3f|", 3.14159), "     3.142|"},
      {CrtFormat("%-10.1f|", 3.14159), "3.1       |"},
      {CrtFormat("%010.2f", -3.14159), "-000003.14"},
      {CrtFormat("%+.1f", 2.0), "+2.0"},
      {CrtFormat("%.0f %#.0f", 3.0, 3.0), "3 3."},
      {CrtFormat("%lf", 0.25), "0.250000"},
      {CrtFormat("%f", 1e20), "100000000000000000000.000000"},
      {CrtFormat("%.0f", 0.0), "0"},
  });
}

// Rounding happens once, at the seventeenth significant digit, and the places after it are filled
// with zeros. The 26-digit value keeps 17 digits and ends in nine zeros.
TEST(CrtFormat, DigitsBeyondTheSeventeenthAreZeros) {
  ExpectAll({
      // 0.1 is 0.10000000000000000555...: 17 digits round to ...0001.
      {CrtFormat("%.20f", 0.1), "0.10000000000000001000"},
      // 1.2345678901234567e25 is 12345678901234566097272832 exactly.
      {CrtFormat("%.0f", 1.2345678901234567e25), "12345678901234566000000000"},
      {CrtFormat("%.18e", 1.0 / 3.0), "3.333333333333333100e-001"},
  });
}

// A carry out of the first digit raises the exponent: 9.9999999 rounded to seven digits is
// 10.00000, written as 1.000000e+001. Zero takes the exponent +000.
TEST(CrtFormat, ExponentNotationHasThreeExponentDigits) {
  ExpectAll({
      {CrtFormat("%e", 12345.678), "1.234568e+004"},
      {CrtFormat("%E", 0.000123), "1.230000E-004"},
      {CrtFormat("%.2e", 0.0), "0.00e+000"},
      {CrtFormat("%e", 1e100), "1.000000e+100"},
      {CrtFormat("%e", 1e-300), "1.000000e-300"},
      {CrtFormat("%.0e %#.0e", 5.0, 5.0), "5e+000 5.e+000"},
      {CrtFormat("%.2e", 1.125), "1.13e+000"},  // exact tie
      {CrtFormat("%e", 9.9999999), "1.000000e+001"},
      {CrtFormat("%.3e", -2.5e-5), "-2.500e-005"},
      {CrtFormat("%12.2e|", 1500.0), "   1.50e+003|"},
  });
}

// The exponent after rounding picks the form: fixed from -4 up to one below the precision,
// exponential outside that. 999999.5 rounds to 1000000 at six digits, and its exponent 6 reaches
// the precision 6. The # flag keeps the trailing zeros.
TEST(CrtFormat, GeneralNotationChoosesByExponentAndDropsZeros) {
  ExpectAll({
      {CrtFormat("%g", 100000.0), "100000"},
      {CrtFormat("%g", 1e6), "1e+006"},
      {CrtFormat("%g", 0.0001), "0.0001"},
      {CrtFormat("%g", 0.00001), "1e-005"},
      {CrtFormat("%g", 123.456), "123.456"},
      {CrtFormat("%g", 0.0), "0"},
      {CrtFormat("%g", 1500.0), "1500"},
      {CrtFormat("%g", 1.5e-7), "1.5e-007"},
      {CrtFormat("%#g", 1.5), "1.50000"},
      {CrtFormat("%.3g", 2.675), "2.67"},
      {CrtFormat("%.2g", 0.125), "0.13"},  // exact tie
      {CrtFormat("%.0g", 2.5), "3"},       // precision 0 is 1
      {CrtFormat("%g", 999999.5), "1e+006"},  // rounding carries into a new exponent
      {CrtFormat("%G", 1e-10), "1E-010"},
      {CrtFormat("%.10g", 1234567.891), "1234567.891"},
  });
}

TEST(CrtFormat, InfinityAndNanAsTheRunTimeWroteThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double qnan = std::numeric_limits<double>::quiet_NaN();
  // Built from its bits so that the sign is certain; the NaN above, without the sign, has to give
  // the QNAN text instead.
  const double indefinite = std::bit_cast<double>(std::uint64_t{0xFFF8000000000000});
  ExpectAll({
      {CrtFormat("%f", inf), "1.#INF00"},
      {CrtFormat("%f", -inf), "-1.#INF00"},
      {CrtFormat("%.2f", inf), "1.#J"},  // "1#INF" rounded at 'N'
      {CrtFormat("%e", inf), "1.#INF00e+000"},
      {CrtFormat("%g", inf), "1.#INF"},
      {CrtFormat("%f", qnan), "1.#QNAN0"},
      {CrtFormat("%g", qnan), "1.#QNAN"},
      {CrtFormat("%f", indefinite), "-1.#IND00"},
  });
}

// The degree sign takes two bytes in UTF-8 but counts as one character, so with C it gets three
// spaces to reach width 5, and %.1s keeps both bytes of the micro sign.
TEST(CrtFormat, CharactersAndTextsCountCharactersNotBytes) {
  ExpectAll({
      {CrtFormat("%c%c", 'A', 66), "AB"},
      {CrtFormat("%3c|", 'x'), "  x|"},
      {CrtFormat("%c", 0xB0), "\u00B0"},  // Windows-1252 byte of the degree sign
      {CrtFormat("%s-%s", "abc", std::string("def")), "abc-def"},
      {CrtFormat("%5s|%-5s|", "ab", "ab"), "   ab|ab   |"},
      {CrtFormat("%.2s", "abc"), "ab"},
      {CrtFormat("%5s|", "\u00B0C"), "   \u00B0C|"},
      {CrtFormat("%.1s|", "\u00B5m"), "\u00B5|"},
      {CrtFormat("%s", static_cast<const char*>(nullptr)), "(null)"},
      {CrtFormat("100%%"), "100%"},
  });
}

// The stars take their arguments before the value, width first. A negative width means left
// alignment, so -5 pads 42 on the right to five characters.
TEST(CrtFormat, StarTakesWidthAndPrecisionFromTheArguments) {
  ExpectAll({
      {CrtFormat("%*d|", 5, 42), "   42|"},
      {CrtFormat("%*d|", -5, 42), "42   |"},
      {CrtFormat("%.*f", 2, 3.14159), "3.14"},
      {CrtFormat("%.*f", -1, 3.14159), "3.141590"},  // a negative precision is none
      {CrtFormat("%*.*f|", 8, 1, 2.25), "     2.3|"},
  });
}

// The argument's own type is respected: %d cuts -7.9 to -7 and holds 1e300 at the largest 64-bit
// integer. Absent arguments read as zero or empty text, and surplus ones are ignored. %n writes
// nothing but still uses up its argument, which is why 6 is printed and not 5.
TEST(CrtFormat, MismatchedOrMissingArgumentsStaySafe) {
  ExpectAll({
      {CrtFormat("%d", -7.9), "-7"},
      {CrtFormat("%d", 1e300), "9223372036854775807"},
      {CrtFormat("%.1f", 3), "3.0"},
      {CrtFormat("%s|%d", 12, 1.5), "12|1"},
      {CrtFormat("%s", 0.5), "0.5"},
      {CrtFormat("%d", "text"), "0"},
      {CrtFormat("%d|%s|%f", 1), "1||0.000000"},
      {CrtFormat("%d", 1, 2, 3), "1"},
      {CrtFormat("%n%d", 5, 6), "6"},
      {CrtFormat("%y%"), "y"},
  });
  // Only the length is compared, so a failure does not print a million characters.
  EXPECT_EQ(CrtFormat("%99999999999d", 1).size(), 1u << 20);  // a runaway width is capped
}

TEST(CrtFormat, ReportLineMixesConversions) {
  EXPECT_EQ(CrtFormat("%s\t%d\t%.3f\t%e\r\n", "Layer", 3, 0.0005, 152000.0),
            "Layer\t3\t0.001\t1.520000e+005\r\n");
}

TEST(CrtFormat, IgnoresACommaDecimalLocale) {
  // Copied into a string because a later setlocale call may overwrite the text the pointer refers
  // to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "the de_DE.UTF-8 locale is missing (scripts/install-deps.sh generates it)";
  const std::string fixed = CrtFormat("%.2f", 1234.5);
  const std::string exponent = CrtFormat("%e", 0.000123);
  const std::string general = CrtFormat("%g", 2.5);
  // The locale belongs to the whole process, so it is restored before the comparisons and does not
  // reach later tests.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(fixed, "1234.50");
  EXPECT_EQ(exponent, "1.230000e-004");
  EXPECT_EQ(general, "2.5");
}

}  // namespace
