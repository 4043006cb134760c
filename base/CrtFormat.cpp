/*
 * Formats text in the style of printf from typed arguments instead of a variable argument list.
 * CrtFormatArgs scans the format, collects flags, width, precision and length into a Spec, and
 * hands it with the next argument to the formatter for the conversion letter. Each formatter
 * coerces the argument to what it needs, builds sign and body separately, and leaves the layout to
 * Pad, which appends to the result. A missing argument arrives as a null pointer and prints as
 * zero or as empty text, so a format that asks for too much never reads past the arguments.
 */
#include "base/CrtFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/CrtNumberText.h"
#include "base/TextEncoding.h"

namespace {

constexpr int kMaxPrecision = 512;     // the run-time's own limit for floating conversions
constexpr int kMaxWidth = 1 << 20;     // guards against a runaway width

enum class Length { Default, Short, Long, LongLong };

struct Spec {
  bool left = false, plus = false, space = false, alternate = false, zero = false;
  int width = 0;
  int precision = -1;  // -1: none given
  Length length = Length::Default;
  char conversion = 0;
};

// Lays a converted field out in its width. `sign` is "-", "+", " ", "0x" and
// the like, which zero padding goes after.
void Pad(std::string& out, const Spec& spec, std::string_view sign, std::string_view body,
         std::size_t bodyCharacters, bool zeroPadAllowed) {
  // The body's length is given in characters, not bytes, so UTF-8 text lines up in its column. For
  // -42 in width 6 this gives 3 used and 3 to fill.
  const std::size_t used = sign.size() + bodyCharacters;
  const std::size_t fill = spec.width > 0 && static_cast<std::size_t>(spec.width) > used
                               ? static_cast<std::size_t>(spec.width) - used
                               : 0;
  // Left alignment beats zero padding. Zeros go between sign and digits, so -42 with "%06d"
  // becomes "-00042".
  if (spec.left) {
    out.append(sign).append(body).append(fill, ' ');
  } else if (spec.zero && zeroPadAllowed) {
    out.append(sign).append(fill, '0').append(body);
  } else {
    out.append(fill, ' ').append(sign).append(body);
  }
}

std::int64_t DoubleToInteger(double v) {
  // Converting a NaN or an out-of-range double to an integer is undefined in C++, so those cases
  // are settled before the cast, which then drops the fraction. The limit is 2^63; the largest
  // int64, one less, has no exact double, hence the test with >=.
  if (std::isnan(v)) return 0;
  if (v >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

// The argument as sign and magnitude, for the integer conversions.
void IntegerOf(const CrtArg* arg, bool& negative, std::uint64_t& magnitude) {
  negative = false;
  magnitude = 0;
  // A missing argument, like a text, leaves the zero set above.
  if (!arg) return;
  std::int64_t s = 0;
  switch (arg->kind()) {
    case CrtArg::Kind::Unsigned:
      magnitude = arg->unsignedValue();
      return;
    case CrtArg::Kind::Signed:
      s = arg->signedValue();
      break;
    case CrtArg::Kind::Double:
      s = DoubleToInteger(arg->doubleValue());
      break;
    case CrtArg::Kind::Text:
      return;
  }
  negative = s < 0;
  // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude 2^63 does
  // not fit the signed type.
  magnitude = negative ? 0 - static_cast<std::uint64_t>(s) : static_cast<std::uint64_t>(s);
}

double DoubleOf(const CrtArg* arg) {
  // Missing arguments and texts count as 0.0; integers beyond 2^53 may be rounded.
  if (!arg) return 0.0;
  switch (arg->kind()) {
    case CrtArg::Kind::Signed: return static_cast<double>(arg->signedValue());
    case CrtArg::Kind::Unsigned: return static_cast<double>(arg->unsignedValue());
    case CrtArg::Kind::Double: return arg->doubleValue();
    case CrtArg::Kind::Text: return 0.0;
  }
  return 0.0;
}

std::string Digits(std::uint64_t value, int radix, bool upper) {
  // Large enough for 64 binary digits. to_chars adds no terminator, so the text ends at
  // result.ptr.
  char buffer[72];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, radix);
  std::string text(buffer, result.ptr);
  if (upper) std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return text;
}

void FormatSigned(std::string& out, const Spec& spec, const CrtArg* arg) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  IntegerOf(arg, negative, magnitude);
  // Only the short length narrows the value, wrapping it to 16 bits: 40000 prints as -25536. The
  // negation is done in 32 bits so that -32768 keeps its magnitude.
  if (spec.length == Length::Short) {
    const auto v = static_cast<std::int16_t>(negative ? 0 - magnitude : magnitude);
    negative = v < 0;
    magnitude = static_cast<std::uint64_t>(negative ? -static_cast<std::int32_t>(v) : v);
  }
  // Zero with an explicit precision of 0 has no digits at all. Otherwise precision is a minimum
  // digit count: 42 with "%.5d" gives "00042".
  std::string body = magnitude == 0 && spec.precision == 0 ? "" : Digits(magnitude, 10, false);
  if (spec.precision > static_cast<int>(body.size())) {
    body.insert(0, static_cast<std::size_t>(std::min(spec.precision, kMaxWidth)) - body.size(), '0');
  }
  const char* sign = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
  // An explicit precision switches zero padding off, leaving the width to be filled with spaces.
  Pad(out, spec, sign, body, body.size(), spec.precision < 0);
}

void FormatUnsigned(std::string& out, const Spec& spec, const CrtArg* arg) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  IntegerOf(arg, negative, magnitude);
  std::uint64_t value = magnitude;
  if (negative) {
    // The run-time saw the bits of an int (or of a 64-bit integer with ll/I64).
    value = 0 - magnitude;
    // So -1 prints as 4294967295 with "%u" and as 18446744073709551615 with "%llu". Values that
    // are not negative skip this mask and keep all their bits.
    if (spec.length != Length::LongLong) value &= 0xFFFFFFFFu;
  }
  if (spec.length == Length::Short) value &= 0xFFFFu;

  const char c = spec.conversion;
  const int radix = c == 'o' ? 8 : (c == 'x' || c == 'X') ? 16 : 10;
  std::string body = value == 0 && spec.precision == 0 ? "" : Digits(value, radix, c == 'X');
  if (spec.precision > static_cast<int>(body.size())) {
    body.insert(0, static_cast<std::size_t>(std::min(spec.precision, kMaxWidth)) - body.size(), '0');
  }
  std::string prefix;
  if (spec.alternate) {
    // Done after the precision zeros, so octal gets a leading 0 only if it has none yet. The
    // hexadecimal prefix travels as the sign, which puts zero padding behind it: 255 with "%#06x"
    // gives "0x00ff".
    if (radix == 8 && (body.empty() || body[0] != '0')) body.insert(0, "0");
    if (radix == 16 && value != 0) prefix = c == 'X' ? "0X" : "0x";
  }
  Pad(out, spec, prefix, body, body.size(), spec.precision < 0);
}

// ---- floating conversions

// Digits with the decimal point placed, `decimals` digits after it.
std::string FixedBody(const CrtDigits& r, int decimals, bool forcePoint) {
  std::string body;
  // The point position counts the digits before the decimal point: "1234" with 2 is 12.34. With -2
  // the value starts two zeros after the point, so "5" becomes 0.005.
  const int point = r.decimalPoint;
  if (point <= 0) {
    body = "0";
  } else {
    body.assign(r.digits, 0, static_cast<std::size_t>(std::min<int>(point, static_cast<int>(r.digits.size()))));
  }
  if (decimals > 0 || forcePoint) body.push_back('.');
  if (decimals > 0) {
    if (point < 0) {
      // Capped at the wanted decimals, so a tiny value does not write more zeros than the
      // precision allows.
      const int zeros = std::min(-point, decimals);
      body.append(static_cast<std::size_t>(zeros), '0');
      body.append(r.digits);
    } else if (static_cast<std::size_t>(point) < r.digits.size()) {
      body.append(r.digits, static_cast<std::size_t>(point));
    }
  }
  return body;
}

std::string ExponentBody(const CrtDigits& r, int decimals, bool forcePoint, bool isZero,
                         char letter) {
  std::string body(1, r.digits.empty() ? '0' : r.digits[0]);
  if (decimals > 0 || forcePoint) body.push_back('.');
  if (r.digits.size() > 1) body.append(r.digits, 1, static_cast<std::size_t>(decimals));
  // One digit stands before the point here, so the exponent is one less than the point position;
  // zero is given exponent 0 explicitly.
  const int exponent = isZero ? 0 : r.decimalPoint - 1;
  body.push_back(letter);
  body.push_back(exponent < 0 ? '-' : '+');
  const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  // The exponent has at least three digits: 1234.5 with "%.2e" gives "1.23e+003".
  body.append(digits.size() < 3 ? 3 - digits.size() : 0, '0').append(digits);
  return body;
}

// Trailing zeros of the digits after the point go, then a bare point.
void CropZeros(std::string& body) {
  const std::size_t point = body.find('.');
  if (point == std::string::npos) return;
  // Cropping stops at the exponent letter, whose own zeros must stay: "1.500e+010" becomes
  // "1.5e+010", while "100" has no point and is left alone.
  const std::size_t exponent = body.find_first_of("eE", point);
  const std::size_t end = exponent == std::string::npos ? body.size() : exponent;
  std::size_t keep = end;
  while (keep > point + 1 && body[keep - 1] == '0') --keep;
  if (keep == point + 1) keep = point;
  body.erase(keep, end - keep);
}

// Exactly `count` significant digits; a carry (9.99 -> 10.0) leaves one more,
// which is dropped as the point has already moved.
CrtDigits SignificantDigits(const CrtDecimal& d, int count) {
  CrtDigits r = CrtRoundDigits(d, count);
  if (static_cast<int>(r.digits.size()) > count) r.digits.resize(static_cast<std::size_t>(count));
  return r;
}

void FormatFloating(std::string& out, const Spec& spec, const CrtArg* arg) {
  const double value = DoubleOf(arg);
  const CrtDecimal d = CrtDecompose(value);
  const bool isZero = !d.special && value == 0.0;
  // Six decimals when none are given; for g and G the number counts significant digits instead.
  int precision = spec.precision < 0 ? 6 : std::min(spec.precision, kMaxPrecision);
  const char c = spec.conversion;
  std::string body;

  if (c == 'f') {
    // Decimals are turned into significant digits: 123.456 with two decimals needs 3 + 2, giving
    // "12346" and 123.46. The digits are not trimmed after a carry, because 9.99 with one decimal
    // needs all three digits of 10.0.
    body = FixedBody(CrtRoundDigits(d, d.decimalPoint + precision), precision, spec.alternate);
  } else if (c == 'e' || c == 'E') {
    body = ExponentBody(SignificantDigits(d, precision + 1), precision, spec.alternate, isZero, c);
  } else {  // g, G
    if (precision == 0) precision = 1;
    const CrtDigits r = SignificantDigits(d, precision);
    // The style is chosen from the rounded digits. With six digits 999999.5 rounds up to 1000000,
    // its exponent 6 reaches the precision, and the result is "1e+006".
    const int magnitude = r.decimalPoint - 1;
    if (!isZero && (magnitude < -4 || magnitude >= precision)) {
      body = ExponentBody(r, precision - 1, spec.alternate, false, c == 'G' ? 'E' : 'e');
    } else {
      body = FixedBody(r, precision - r.decimalPoint, spec.alternate);
    }
    if (!spec.alternate) CropZeros(body);
  }
  const char* sign = d.negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
  // Unlike the integer conversions, zero padding stays allowed with a precision: -3.14159 with
  // "%08.2f" gives "-0003.14".
  Pad(out, spec, sign, body, body.size(), true);
}

// ---- characters and texts

void FormatCharacter(std::string& out, const Spec& spec, const CrtArg* arg) {
  std::string body;
  if (arg && arg->kind() == CrtArg::Kind::Text) {
    // Takes the whole first character, which may be several bytes in UTF-8.
    body.assign(arg->text().substr(0, Utf8PrefixBytes(arg->text(), 1)));
  } else {
    bool negative = false;
    std::uint64_t magnitude = 0;
    IntegerOf(arg, negative, magnitude);
    // A number keeps only its low byte, read as Windows-1252: 321 becomes 65, "A". The converted
    // character may take several bytes but counts as one in the width.
    const auto byte = static_cast<char>((negative ? 0 - magnitude : magnitude) & 0xFF);
    body = Windows1252ToUtf8(std::string_view(&byte, 1));
  }
  Pad(out, spec, "", body, 1, false);
}

void FormatText(std::string& out, const Spec& spec, const CrtArg* arg) {
  // Declared out here because the view below may point into it until the padding is done.
  std::string converted;
  std::string_view text;
  if (!arg) {
    text = "";
  } else if (arg->kind() == CrtArg::Kind::Text) {
    text = arg->nullText() ? "(null)" : arg->text();
  } else {
    // A number where a text was expected: written as %d or %g would.
    Spec number;
    number.conversion = arg->kind() == CrtArg::Kind::Double ? 'g' : 'd';
    if (arg->kind() == CrtArg::Kind::Unsigned) number.conversion = 'u';
    if (number.conversion == 'g') FormatFloating(converted, number, arg);
    else if (number.conversion == 'd') FormatSigned(converted, number, arg);
    else FormatUnsigned(converted, number, arg);
    text = converted;
  }
  if (spec.precision >= 0) {
    // Precision counts characters and cuts between them, never inside a UTF-8 sequence. It applies
    // to "(null)" and converted numbers too: "%.3s" turns 12345 into "123".
    text = text.substr(0, Utf8PrefixBytes(text, static_cast<std::size_t>(spec.precision)));
  }
  Pad(out, spec, "", text, Utf8CharacterCount(text), false);
}

// Reads a decimal count, saturating instead of overflowing.
int ReadCount(std::string_view format, std::size_t& i) {
  // No digits give 0, so "%.f" means precision 0. Capping at every step keeps the product far from
  // overflow however long the digit run is.
  long long n = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    n = std::min<long long>(n * 10 + (format[i] - '0'), kMaxWidth);
    ++i;
  }
  return static_cast<int>(n);
}

int CountArgument(const CrtArg* arg) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  IntegerOf(arg, negative, magnitude);
  // Capped before narrowing to int; the sign is kept because callers give a negative count a
  // meaning of its own.
  const auto capped = static_cast<int>(std::min<std::uint64_t>(magnitude, kMaxWidth));
  return negative ? -capped : capped;
}

}  // namespace

std::string CrtFormatArgs(std::string_view format, std::span<const CrtArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t next = 0;
  // Arguments are used strictly in order, a starred width first, then a starred precision, then
  // the value. Past the end the index stays put and the result is null.
  const auto nextArg = [&]() -> const CrtArg* { return next < args.size() ? &args[next++] : nullptr; };

  for (std::size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      out.push_back(format[i++]);
      continue;
    }
    ++i;
    Spec spec;
    for (bool flags = true; flags && i < format.size();) {
      switch (format[i]) {
        case '-': spec.left = true; break;
        case '+': spec.plus = true; break;
        case ' ': spec.space = true; break;
        case '#': spec.alternate = true; break;
        case '0': spec.zero = true; break;
        // The continue belongs to the loop, so the character that is no flag is not skipped and
        // the width parser sees it.
        default: flags = false; continue;
      }
      ++i;
    }
    if (i < format.size() && format[i] == '*') {
      ++i;
      spec.width = CountArgument(nextArg());
      // A negative starred width means left alignment in its absolute size.
      if (spec.width < 0) {
        spec.left = true;
        spec.width = -spec.width;
      }
    } else {
      spec.width = ReadCount(format, i);
    }
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (i < format.size() && format[i] == '*') {
        ++i;
        spec.precision = CountArgument(nextArg());
        // A negative starred precision counts as none given, so the defaults apply.
        if (spec.precision < 0) spec.precision = -1;
      } else {
        spec.precision = ReadCount(format, i);
      }
    }
    // Length prefixes.
    if (format.substr(i, 3) == "I64") {
      spec.length = Length::LongLong, i += 3;
    } else if (format.substr(i, 3) == "I32") {
      spec.length = Length::Long, i += 3;
    } else if (format.substr(i, 2) == "ll") {
      // Tested before the single l, which would otherwise take the first letter and leave the
      // second as the conversion.
      spec.length = Length::LongLong, i += 2;
    } else if (i < format.size() && (format[i] == 'l' || format[i] == 'L')) {
      // Long changes nothing in the formatters; only Short and LongLong do.
      spec.length = Length::Long, ++i;
    } else if (i < format.size() && format[i] == 'h') {
      spec.length = Length::Short, ++i;
      // "hh" is treated like "h", so it narrows to 16 bits.
      if (i < format.size() && format[i] == 'h') ++i;
    }
    if (i >= format.size()) break;  // a lone '%' at the end writes nothing
    spec.conversion = format[i++];

    switch (spec.conversion) {
      case 'd': case 'i': FormatSigned(out, spec, nextArg()); break;
      case 'u': case 'o': case 'x': case 'X': FormatUnsigned(out, spec, nextArg()); break;
      case 'f': case 'e': case 'E': case 'g': case 'G': FormatFloating(out, spec, nextArg()); break;
      case 'c': FormatCharacter(out, spec, nextArg()); break;
      case 's': FormatText(out, spec, nextArg()); break;
      // The argument is still consumed, so later conversions keep their own.
      case 'n': nextArg(); break;  // never writes through a pointer
      // Consumes no argument, and any flags or width read before it are dropped.
      default: out.push_back(spec.conversion); break;  // "%%" and unknown letters
    }
  }
  return out;
}
