#pragma once
// Rounding, number text and text-to-number parsing for every window and report.
// None of it depends on the user's locale: the decimal point is always '.', the
// thousands separator always ','.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// x rounded half away from zero to `digits` decimals, or with sigDigits to
// `digits` significant digits (decimals = digits - 1 - trunc(log10 |x|), so a
// magnitude below 1 keeps one digit fewer: 0.456 -> 0.46). A value whose
// scaled magnitude does not fit a 32-bit integer, or whose rounding would go
// beyond the largest double, comes back unchanged, and so do infinities and
// NaN. A result of zero is +0, never -0.
double RoundTo(bool sigDigits, double x, int digits);

// x rounded by RoundTo and written with `digits` decimals (or significant
// digits), trailing zeros removed when trimZeros, thousands commas when commas
// (at most three). Exactly 0 gives "0"; a value that rounds to zero has no sign.
std::string DoubleToText(bool sigDigits, double x, int digits, bool trimZeros, bool commas);

// The decimal text of value, thousands commas when asked (at most three), and
// leading zeros up to minDigits digits (in front of any commas: 001,234).
std::string IntToText(bool commas, std::int64_t value, int minDigits);

// Each parser reads the leading number of the text and rewrites the text in
// normal form. TextToInt and TextToLong drop every blank, ',' and '-' first
// (the result is never negative) and round half up to an integer; a value
// beyond the 32-bit range is held at 2147483647.
int TextToInt(bool commas, std::string& text);
std::int32_t TextToLong(bool commas, std::string& text);
// Drops blanks and ',' (a minus sign stays) and rounds by RoundTo. A value
// beyond the double range is held at the largest double of its sign.
double TextToDouble(bool sigDigits, std::string& text, int digits, bool trimZeros, bool commas);

// Whether a ',' in text cannot be a thousands separator, so that a number
// typed or pasted with a decimal comma ("30,5", "0,25", "1.234,5") is not
// read as another number by the parsers above, which drop every ','. Blanks
// are ignored as the parsers ignore them. A ',' can be one when exactly three
// digits follow it before the next ',', '.' or the end of the text, when no
// '.' comes before it and when digits come right before it that are not a
// lone 0: "1,234", "-1,234.5" and every text DoubleToText and IntToText write
// ("12345,678,901,230", "001,234") keep their commas; "1,23", ",5", "0,250",
// "1 234,5" and "1,234.567,8" do not.
bool HasNonThousandsComma(std::string_view text);
// The refusal of a typed or pasted text with such a comma, naming `where`
// (the field, or the cell by row and column) and the text; empty when every
// ',' in it can separate thousands.
std::string DecimalCommaRefusal(const std::string& where, std::string_view text);

// The refusal of an entry outside low..high: "<label> must be at least
// <low>." below low (and for a value that is no number), "<label> must be no
// greater than <high>." above high, each bound as DoubleToText writes it with
// up to 4 decimals (zeros trimmed, thousands commas); empty within.
std::string RangeRefusal(const std::string& label, double value, double low,
                         double high = std::numeric_limits<double>::infinity());

// The flat offset of a multi-dimensional index, last dimension fastest.
// dims[0] is not used; nDims is at least 1.
int RowMajorOffset(int nDims, const int* dims, const int* index);

// A double converted to a 32-bit integer toward zero, held at the ends of the
// range; NaN gives 0. Where the old program cast a double to an int.
std::int32_t TruncToInt32(double x);
