#pragma once
// Number text as the C run-time of the original Windows program produced it,
// written here so that every platform gives the same bytes and no locale can
// interfere.
//
// That run-time first turns a double into at most 17 significant decimal
// digits (the exact binary value rounded half up), then rounds this digit
// string again to the digits asked for: a digit of 5 or more after the cut
// rounds up. So exact decimal ties go away from zero (0.125 to two decimals is
// 0.13), values that only look like ties are rounded by their true value
// (2.675 is 2.67499999... and gives 2.67), and digits beyond the 17th are zeros.
// Infinities and NaNs become the digit strings "1#INF", "1#QNAN", "1#SNAN" and
// "1#IND", which then go through the same rounding ("1.#INF00", "1.#J").

#include <cstdint>
#include <string>
#include <string_view>

// The first step: a double as at most 17 significant digits (trailing zeros
// removed) and the position of the decimal point.
struct CrtDecimal {
  bool negative = false;  // the sign bit, so -0.0 is negative
  bool special = false;   // infinity or NaN: digits hold "1#INF" etc., decimalPoint 1
  int decimalPoint = 0;   // digits before the point; zero or negative below 1
  std::string digits;     // "0" for zero
};
CrtDecimal CrtDecompose(double value);

// The second step: exactly `count` digits of `value` (padded with zeros),
// rounded on the next digit. A carry out of the first digit (9.99 -> 10.0)
// moves the point one place and leaves one digit more. A negative count gives
// no digits and no rounding.
struct CrtDigits {
  std::string digits;
  int decimalPoint = 0;
  bool negative = false;
  bool special = false;
};
CrtDigits CrtRoundDigits(const CrtDecimal& value, int count);

// _ecvt: `count` significant digits (never more: a carry keeps the count and
// moves the point). A count below 1 is taken as 1.
CrtDigits CrtEcvt(double value, int count);
// _fcvt: the digits up to `decimals` places after the point.
CrtDigits CrtFcvt(double value, int decimals);

// _gcvt: `count` significant digits (at least 1) in fixed form when the
// value's decimal exponent lies between -1 and count - 1 (from the unrounded
// value), else in exponential form with a signed three-digit exponent;
// trailing zeros after the point are removed but the point stays: 114.3 to 3
// digits is "114.", 0.5 is "0.5", 1234.5 is "1.23e+003", 0.05 is "5.e-002".
// For finite values.
std::string CrtGcvt(double value, int count);

// _itoa and _ltoa (both 32-bit): decimal text with a minus sign for radix 10;
// for any other radix 2..36 the value is read as unsigned 32-bit, lower-case
// digits. A radix outside 2..36 gives the empty text.
std::string CrtItoa(std::int32_t value, int radix);
std::string CrtLtoa(std::int32_t value, int radix);

// atof: skips leading white space and reads [sign] digits [. digits]
// [e|E|d|D [sign] digits]; text that starts no number reads as 0; "inf",
// "nan" and hexadecimal are not numbers. A value beyond the double range is
// +-HUGE_VAL, one below it 0. `used`, when given, receives the number of
// characters read (0 when no number was found).
double CrtAtof(std::string_view text, std::size_t* used = nullptr);
