#include "base/Numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/CrtFormat.h"
#include "base/CrtNumberText.h"

namespace {

constexpr int kMaxLeadingZeros = 512;

// Puts "," before the last 3, 6 and 9 digits of text[0, end) when it is longer
// (right to left, so that each position is still counted from the end).
void InsertCommas(std::string& text, std::size_t end) {
  for (std::size_t group : {3u, 6u, 9u}) {
    if (end > group) text.insert(end - group, 1, ',');
  }
}

std::string WithoutCharacters(const std::string& text, std::string_view drop) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (drop.find(c) == std::string_view::npos) out.push_back(c);
  }
  return out;
}

}  // namespace

std::int32_t TruncToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(x);
}

double RoundTo(bool sigDigits, double x, int digits) {
  if (!std::isfinite(x)) return x;
  const bool negative = x < 0;
  const double magnitude = std::fabs(x);

  long long decimals = digits;
  if (sigDigits) {
    decimals = magnitude == 0.0
                   ? 0
                   : digits - 1LL - static_cast<long long>(std::trunc(std::log10(magnitude)));
  }
  const double scale = std::pow(10.0, static_cast<double>(decimals));
  const double scaled = std::floor(magnitude * scale + 0.5);
  // The old program converted `scaled` to a 32-bit integer and kept x when the
  // rounded value strayed from it by more than one unit of the last place;
  // here the range is checked before the conversion, so no out-of-range
  // conversion ever happens, and the same guard then keeps x where the
  // division overflows (x near the largest double, rounded to tens of digits).
  double result = magnitude;
  if (scale > 0.0 && std::isfinite(scale) && scaled <= 2147483647.0) {
    const double rounded = static_cast<double>(static_cast<std::int32_t>(scaled)) / scale;
    if (std::fabs(magnitude - rounded) <= 1.0 / scale) result = rounded;
  }
  if (result == 0.0) return 0.0;
  return negative ? -result : result;
}

std::string DoubleToText(bool sigDigits, double x, int digits, bool trimZeros, bool commas) {
  if (x == 0.0) return "0";
  if (!std::isfinite(x)) return CrtFormat("%g", x);
  x = RoundTo(sigDigits, x, digits);

  const CrtDigits converted = sigDigits ? CrtEcvt(x, digits) : CrtFcvt(x, digits);
  std::string text = converted.digits;
  const int point = converted.decimalPoint;
  if (point > 0) {
    const auto wholeDigits = static_cast<std::size_t>(point);
    if (text.size() < wholeDigits) text.append(wholeDigits - text.size(), '0');
    text.insert(wholeDigits, 1, '.');
  } else {
    text.insert(0, "0." + std::string(static_cast<std::size_t>(-point), '0'));
  }

  if (trimZeros) {
    while (!text.empty() && text.back() == '0') text.pop_back();
  }
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text.empty()) text = "0";

  if (commas) {
    const std::size_t point = text.find('.');
    InsertCommas(text, point == std::string::npos ? text.size() : point);
  }
  // The sign is that of the rounded value: -0.001 shown with 2 decimals is "0".
  if (x < 0) text.insert(0, 1, '-');
  return text;
}

std::string IntToText(bool commas, std::int64_t value, int minDigits) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string text = std::to_string(magnitude);
  const std::size_t digitCount = text.size();
  if (commas) InsertCommas(text, text.size());
  const auto wanted = static_cast<std::size_t>(std::clamp(minDigits, 0, kMaxLeadingZeros));
  if (minDigits > 1 && wanted > digitCount) text.insert(0, wanted - digitCount, '0');
  if (value < 0) text.insert(0, 1, '-');
  return text;
}

int TextToInt(bool commas, std::string& text) {
  const double read = CrtAtof(WithoutCharacters(text, " ,-"));
  const int value = TruncToInt32(RoundTo(false, read, 0));
  text = IntToText(commas, value, 0);
  return value;
}

std::int32_t TextToLong(bool commas, std::string& text) { return TextToInt(commas, text); }

double TextToDouble(bool sigDigits, std::string& text, int digits, bool trimZeros, bool commas) {
  double read = CrtAtof(WithoutCharacters(text, " ,"));
  if (std::isinf(read)) read = read > 0 ? DBL_MAX : -DBL_MAX;
  double value = RoundTo(sigDigits, read, digits);
  text = DoubleToText(sigDigits, value, digits, trimZeros, commas);
  // Past the range RoundTo rounds in, the text is rounded but the value is
  // not; the value is then the one the text shows, so that a field reads back
  // as it stands.
  const double shown = CrtAtof(WithoutCharacters(text, " ,"));
  if (std::isfinite(shown)) value = shown;
  return value;
}

// Departure from the parsers' rule of reading, which drops every ',' and so
// read a number written with a decimal comma, as a spreadsheet or a desktop
// in many countries writes it, as another number without a word: "30,5" as
// 305, "1.234,5" as 1.2345. The parsers themselves are unchanged, since they
// also read the model records the project stores and the texts the program
// writes; each reader of typed or pasted text asks this check first and
// refuses what it finds.
bool HasNonThousandsComma(std::string_view text) {
  const std::string compact = WithoutCharacters(std::string(text), " ");
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  bool afterPoint = false;
  for (std::size_t i = 0; i < compact.size(); ++i) {
    if (compact[i] == '.') afterPoint = true;
    if (compact[i] != ',') continue;
    if (afterPoint) return true;
    // The digits right before it: none, or a lone 0, is no group of thousands.
    std::size_t first = i;
    while (first > 0 && isDigit(compact[first - 1])) --first;
    if (first == i || (i - first == 1 && compact[first] == '0')) return true;
    std::size_t end = compact.find_first_of(",.", i + 1);
    if (end == std::string::npos) end = compact.size();
    if (end - i != 4 || !std::all_of(compact.begin() + i + 1, compact.begin() + end, isDigit)) return true;
  }
  return false;
}

std::string DecimalCommaRefusal(const std::string& where, std::string_view text) {
  if (!HasNonThousandsComma(text)) return {};
  // A long pasted cell is shown by its start, so that the box stays readable.
  constexpr std::size_t kShownLength = 40;
  std::string shown(text.substr(0, kShownLength));
  if (text.size() > kShownLength) shown += "...";
  return where + " \"" + shown + "\" is not taken:\na comma separates thousands only, as in 1,234.5.\n" +
         "Please write decimals with a point.";
}

std::string RangeRefusal(const std::string& label, double value, double low, double high) {
  const auto bound = [](double b) { return DoubleToText(false, b, 4, true, true); };
  if (!(value >= low)) return label + " must be at least " + bound(low) + ".";
  if (value > high) return label + " must be no greater than " + bound(high) + ".";
  return {};
}

int RowMajorOffset(int nDims, const int* dims, const int* index) {
  int offset = 0;
  int stride = 1;
  for (int k = nDims - 1; k >= 0; --k) {
    offset += index[k] * stride;
    if (k > 0) stride *= dims[k];
  }
  return offset;
}
