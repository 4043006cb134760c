#include "base/CrtNumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kSignificantDigits = 17;
// Digit requests beyond this are cut (the run-time's conversion buffer was of
// this order); it also keeps a wild request from allocating without bound.
constexpr int kMaxDigits = 512;

CrtDecimal SpecialDecimal(double value) {
  CrtDecimal d;
  d.special = true;
  d.decimalPoint = 1;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  d.negative = (bits >> 63) != 0;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t quietBit = std::uint64_t{1} << 51;
  if (fraction == 0) {
    d.digits = "1#INF";
  } else if ((fraction & quietBit) == 0) {
    d.digits = "1#SNAN";
  } else if (d.negative && fraction == quietBit) {
    d.digits = "1#IND";  // the processor's default NaN, as from 0/0
  } else {
    d.digits = "1#QNAN";
  }
  return d;
}

// The exact decimal expansion of a finite, non-zero |value|: all significant
// digits and the position of the decimal point.
void ExactDigits(double magnitude, std::string& digits, int& decimalPoint) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  // magnitude = mantissa * 2^(exponent - 53); with the mantissa's trailing zero
  // bits removed, the number of decimals of the exact value is minus the power.
  const int power = exponent - 53 + std::countr_zero(mantissa);
  const int decimals = power < 0 ? -power : 0;

  char buffer[1500];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimalsText =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);

  if (whole != "0") {
    digits.assign(whole);
    digits.append(decimalsText);
    decimalPoint = static_cast<int>(whole.size());
  } else {
    const std::size_t firstNonZero = decimalsText.find_first_not_of('0');
    digits.assign(decimalsText.substr(firstNonZero));
    decimalPoint = -static_cast<int>(firstNonZero);
  }
}

// Adds one to the last digit of a digit string; returns true when the carry
// ran out of the first digit (the string is then all zeros).
bool IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  return true;
}

}  // namespace

CrtDecimal CrtDecompose(double value) {
  if (!std::isfinite(value)) return SpecialDecimal(value);
  CrtDecimal d;
  d.negative = std::signbit(value);
  if (value == 0.0) {
    d.digits = "0";
    return d;
  }
  std::string exact;
  ExactDigits(std::fabs(value), exact, d.decimalPoint);
  if (static_cast<int>(exact.size()) > kSignificantDigits) {
    const bool roundUp = exact[kSignificantDigits] >= '5';
    exact.resize(kSignificantDigits);
    if (roundUp && IncrementDigits(exact)) {
      exact.insert(exact.begin(), '1');
      exact.pop_back();
      ++d.decimalPoint;
    }
  }
  const std::size_t last = exact.find_last_not_of('0');
  exact.resize(last + 1);
  d.digits = std::move(exact);
  return d;
}

CrtDigits CrtRoundDigits(const CrtDecimal& value, int count) {
  CrtDigits out;
  out.negative = value.negative;
  out.special = value.special;
  out.decimalPoint = value.decimalPoint;
  count = std::min(count, kMaxDigits);

  // A leading '0' catches the carry of 9.99... -> 10.0...
  std::string buffer = "0";
  std::size_t next = 0;  // next unused character of the source digits
  for (int i = 0; i < count; ++i) {
    buffer.push_back(next < value.digits.size() ? value.digits[next++] : '0');
  }
  const char following = next < value.digits.size() ? value.digits[next] : '\0';
  if (count >= 0 && following >= '5') {
    std::size_t i = buffer.size() - 1;
    while (buffer[i] == '9') buffer[i--] = '0';
    ++buffer[i];
  }
  if (buffer[0] == '1') {
    ++out.decimalPoint;
    out.digits = std::move(buffer);
  } else {
    out.digits = buffer.substr(1);
  }
  return out;
}

CrtDigits CrtEcvt(double value, int count) {
  count = std::clamp(count, 0, kMaxDigits);
  CrtDigits out = CrtRoundDigits(CrtDecompose(value), count);
  if (static_cast<int>(out.digits.size()) > count) out.digits.resize(static_cast<std::size_t>(count));
  return out;
}

CrtDigits CrtFcvt(double value, int decimals) {
  const CrtDecimal d = CrtDecompose(value);
  decimals = std::clamp(decimals, -kMaxDigits, kMaxDigits);
  return CrtRoundDigits(d, d.decimalPoint + decimals);
}

namespace {

// Removes the zeros at the end of `mantissa` after its decimal point (the
// point itself stays).
void TrimFractionZeros(std::string& mantissa) {
  if (mantissa.find('.') == std::string::npos) return;
  while (mantissa.back() == '0') mantissa.pop_back();
}

std::string GcvtExponential(double value, int count) {
  const CrtDigits d = CrtEcvt(value, count);
  std::string text = d.negative ? "-" : "";
  text += d.digits.substr(0, 1);
  if (count > 1) text += "." + d.digits.substr(1);
  TrimFractionZeros(text);
  const int exponent = d.decimalPoint - 1;
  const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  return text + (exponent < 0 ? "e-" : "e+") + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

std::string GcvtFixed(double value, int decimals) {
  const CrtDigits d = CrtFcvt(value, decimals);
  // The digits run from the decimal point's position (which may lie to the
  // left of the first digit) to the last decimal asked for.
  std::string whole, fraction;
  for (int i = 0; i < static_cast<int>(d.digits.size()); ++i)
    (i < d.decimalPoint ? whole : fraction).push_back(d.digits[static_cast<std::size_t>(i)]);
  if (d.decimalPoint < 0) fraction.insert(0, static_cast<std::size_t>(-d.decimalPoint), '0');
  if (whole.empty()) whole = "0";
  std::string text = (d.negative ? "-" : "") + whole + "." + fraction;
  TrimFractionZeros(text);
  return text;
}

}  // namespace

std::string CrtGcvt(double value, int count) {
  count = std::clamp(count, 1, kSignificantDigits);
  const CrtDecimal d = CrtDecompose(value);
  const int magnitude = d.decimalPoint - 1;
  if (value != 0.0 && (magnitude < -1 || magnitude > count - 1)) return GcvtExponential(value, count);
  return GcvtFixed(value, count - d.decimalPoint);
}

namespace {

std::string UnsignedText(std::uint32_t value, int radix) {
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, radix);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string CrtItoa(std::int32_t value, int radix) {
  if (radix < 2 || radix > 36) return {};
  if (radix == 10 && value < 0) {
    return "-" + UnsignedText(0u - static_cast<std::uint32_t>(value), 10);
  }
  return UnsignedText(static_cast<std::uint32_t>(value), radix);
}

std::string CrtLtoa(std::int32_t value, int radix) { return CrtItoa(value, radix); }

double CrtAtof(std::string_view text, std::size_t* used) {
  if (used) *used = 0;
  std::size_t i = 0;
  const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < text.size() && isSpace(text[i])) ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // The number is rebuilt as "digits.digits" + "e" + exponent for from_chars.
  std::string number = "0";  // so that ".5" reads too
  int leadingPoint = 0;  // decimal exponent of the first significant digit, for range errors
  bool seenSignificant = false;
  bool anyDigit = false;
  while (i < text.size() && isDigit(text[i])) {
    if (text[i] != '0' || seenSignificant) {
      seenSignificant = true;
      ++leadingPoint;
    }
    number.push_back(text[i++]);
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number.push_back('.');
    ++i;
    while (i < text.size() && isDigit(text[i])) {
      if (!seenSignificant) {
        if (text[i] != '0') seenSignificant = true;
        else --leadingPoint;
      }
      number.push_back(text[i++]);
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0.0;

  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) {
        exponent = std::min<long long>(exponent * 10 + (text[j] - '0'), 1'000'000);
        ++j;
      }
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  if (used) *used = i;

  number += 'e';
  number += std::to_string(exponent);
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = seenSignificant && leadingPoint + exponent > 0 ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}
