/*
 * Builds the bytes of BIFF records, the binary .xls format, and converts the strings and compact
 * RK numbers stored in them. The Put functions append to a byte buffer, low byte first;
 * WriteRecord puts a four-byte header before the data and carries long data on in Continue
 * records. Strings pass through Text, which holds one byte per character where it can and UTF-16
 * units otherwise. WriteSst picks its own cut points, because a string may not be cut just
 * anywhere. For numbers, EncodeRK is the checked way in and DecodeRK the way back.
 */
#include "xls/BiffRecord.h"

#include "base/TextEncoding.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace biff {

void Put8(Bytes& out, std::uint8_t v) { out.push_back(v); }
// Shifting the bytes out makes the result independent of the machine's byte order: 0x0809 is
// stored as 09 08.
void Put16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutDouble(Bytes& out, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}
// Overwrites bytes already in the buffer, for a value known only after later data is written. The
// range is not checked: at + 2 must not pass the end.
void Patch16(Bytes& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Patch32(Bytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Writes the header alone. The caller must append exactly `size` bytes, and the size must fit 16
// bits, since nothing is split here.
void BeginRecord(Bytes& out, std::uint16_t code, std::size_t size) {
  Put16(out, code);
  Put16(out, static_cast<std::uint16_t>(size));
}

// `splits` are ascending offsets into `data`, each starting a Continue record: 150 bytes with a
// split at 100 give 100 bytes under `code` and 50 under kContinue. Empty data still gives one
// header with size 0. Piece lengths are not checked against kMaxRecordData.
void WriteRecord(Bytes& out, std::uint16_t code, std::span<const std::uint8_t> data,
                 std::span<const std::size_t> splits) {
  std::size_t from = 0;
  for (std::size_t i = 0; i <= splits.size(); ++i) {
    const std::size_t to = i < splits.size() ? splits[i] : data.size();
    BeginRecord(out, i == 0 ? code : code::kContinue, to - from);
    out.insert(out.end(), data.begin() + from, data.begin() + to);
    from = to;
  }
}

void WriteRecord(Bytes& out, std::uint16_t code, std::span<const std::uint8_t> data) {
  std::vector<std::size_t> splits;
  // The strict < keeps data that exactly fills its last piece from getting an empty Continue
  // record after it.
  for (std::size_t at = kMaxRecordData; at < data.size(); at += kMaxRecordData) splits.push_back(at);
  WriteRecord(out, code, data, splits);
}

// The size the WriteRecord overload without splits produces, headers included: 0 data bytes take
// 4, and kMaxRecordData + 1 take 8 more than the data. It does not hold for WriteSst, which may
// cut earlier.
std::size_t RecordSize(std::size_t dataSize) {
  const std::size_t pieces = dataSize == 0 ? 1 : (dataSize + kMaxRecordData - 1) / kMaxRecordData;
  return dataSize + 4 * pieces;
}

namespace {

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// One code point from UTF-8 at text[i]; advances i. Malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  char32_t cp = 0;
  const std::size_t length = DecodeUtf8(text, i, cp);
  // Length 0 marks malformed bytes; stepping over one byte keeps the callers' loop moving and lets
  // decoding resume at the next.
  i += length == 0 ? 1 : length;
  return length == 0 ? 0xFFFD : cp;
}

// The offsets count bytes, not characters, so for wide text both must be even.
void PutCharacters(Bytes& out, const Text& text, std::size_t fromByte, std::size_t toByte) {
  if (!text.wide) {
    out.insert(out.end(), text.narrow.begin() + fromByte, text.narrow.begin() + toByte);
    return;
  }
  for (std::size_t b = fromByte; b < toByte; b += 2) Put16(out, text.units[b / 2]);
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string units;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x10000) {
      units.push_back(static_cast<char16_t>(cp));
    } else {
      // Beyond 16 bits a code point becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600,
      // giving 0xD83D and 0xDE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  return units;
}

Text TextFromUtf16(std::u16string_view units) {
  Text text;
  // A single unit above 0xFF makes the whole text wide; empty text stays narrow.
  if (std::all_of(units.begin(), units.end(), [](char16_t u) { return u <= 0xFF; })) {
    text.narrow.assign(units.begin(), units.end());  // each unit is one Latin-1 byte
  } else {
    text.wide = true;
    text.units.assign(units);
  }
  return text;
}

Text TextFromUtf8(std::string_view utf8) { return TextFromUtf16(Utf8ToUtf16(utf8)); }

std::u32string CodePoints(const Text& text) {
  std::u32string out;
  if (!text.wide) {
    // Read as unsigned char, or a byte such as 0xE9 could turn negative and widen to a huge code
    // point.
    for (const unsigned char c : text.narrow) out.push_back(c);
    return out;
  }
  for (std::size_t i = 0; i < text.units.size(); ++i) {
    char32_t cp = text.units[i];
    // A full pair is joined and its low half skipped by ++i; a surrogate without its partner
    // becomes U+FFFD, so ToUtf8 is handed none.
    if (IsHighSurrogate(text.units[i]) && i + 1 < text.units.size() && IsLowSurrogate(text.units[i + 1]))
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text.units[++i] - 0xDC00);
    else if (cp >= 0xD800 && cp <= 0xDFFF)
      cp = 0xFFFD;
    out.push_back(cp);
  }
  return out;
}

std::string ToUtf8(const Text& text) {
  std::string out;
  for (const char32_t cp : CodePoints(text)) AppendUtf8(out, cp);
  return out;
}

// Length() goes into one byte, so the text must not exceed 255; PutLongString has two bytes for
// it.
void PutShortString(Bytes& out, const Text& text) {
  Put8(out, static_cast<std::uint8_t>(text.Length()));
  Put8(out, text.wide ? 1 : 0);
  PutCharacters(out, text, 0, text.CharBytes());
}

void PutLongString(Bytes& out, const Text& text) {
  Put16(out, static_cast<std::uint16_t>(text.Length()));
  Put8(out, text.wide ? 1 : 0);
  PutCharacters(out, text, 0, text.CharBytes());
}

namespace {

// At most `room` character bytes of the text from byte `from` on, ending on a
// whole character: a UTF-16 unit is never cut, nor a surrogate pair, since a
// reader decodes each piece on its own and refuses half a character.
std::size_t WholeCharacterBytes(const Text& text, std::size_t from, std::size_t room) {
  if (!text.wide) return room;
  // Clearing the low bit keeps whole units: room 7 gives 6 bytes, or 4 if the third unit is the
  // high half of a pair. The test for 4 bytes leaves at least one unit, so the loop in WriteSst
  // always advances.
  std::size_t bytes = room & ~std::size_t{1};
  const std::size_t end = (from + bytes) / 2;
  if (bytes >= 4 && end < text.units.size() && IsHighSurrogate(text.units[end - 1]) &&
      IsLowSurrogate(text.units[end]))
    bytes -= 2;
  return bytes;
}

}  // namespace

void WriteSst(Bytes& out, std::uint32_t totalCount, std::span<const Text* const> strings) {
  Bytes data;
  std::vector<std::size_t> splits;
  Put32(data, totalCount);
  Put32(data, static_cast<std::uint32_t>(strings.size()));
  std::size_t limit = kMaxRecordData;  // where the current piece must end
  for (const Text* text : strings) {
    const std::size_t n = text->CharBytes();
    if (data.size() + 3 + n <= limit) {
      PutLongString(data, *text);
      continue;
    }
    // A piece that begins between strings needs no extra flag byte. A string too long even for a
    // fresh piece falls through and is cut below.
    if (limit - data.size() < 12) {  // too little room to start a string here
      splits.push_back(data.size());
      limit = data.size() + kMaxRecordData;
      if (3 + n <= kMaxRecordData) {
        PutLongString(data, *text);
        continue;
      }
    }
    // The string starts here and is cut at the end of the piece, between
    // whole characters.
    const std::size_t first = WholeCharacterBytes(*text, 0, limit - data.size() - 3);
    Put16(data, static_cast<std::uint16_t>(text->Length()));
    Put8(data, text->wide ? 1 : 0);
    PutCharacters(data, *text, 0, first);
    for (std::size_t done = first; done < n;) {
      splits.push_back(data.size());
      limit = data.size() + kMaxRecordData;
      // A piece that resumes inside a string must repeat the width flag, which leaves
      // kMaxRecordData - 1 bytes for characters.
      Put8(data, text->wide ? 1 : 0);
      const std::size_t take = WholeCharacterBytes(*text, done, std::min(kMaxRecordData - 1, n - done));
      PutCharacters(data, *text, done, done + take);
      done += take;
    }
  }
  WriteRecord(out, code::kSst, data, splits);
}

// Bit 0x2 marks an integer held in the upper 30 bits: 5 becomes 22. Values outside -2^29 to 2^29 -
// 1 lose their top bits.
std::uint32_t IntToRK(std::int32_t v) {
  return static_cast<std::uint32_t>(v) << 2 | 0x2;
}

double DecodeRK(std::uint32_t rk) {
  double value;
  if (rk & 0x2) {
    value = static_cast<std::int32_t>(rk) >> 2;  // arithmetic: keeps the sign
  } else {
    // Without bit 0x2 the value is the top 30 bits of a double, the other 34 being zero. Bit 0x1
    // divides either form by 100: 4939 is 1234 with both bits set, so 12.34.
    value = std::bit_cast<double>(std::uint64_t{rk & ~std::uint32_t{3}} << 32);
  }
  return rk & 0x1 ? value / 100.0 : value;
}

namespace {

// x x 10000 must fit a 32-bit integer before anything is truncated.
bool InTruncationRange(double x) { return std::isfinite(x) && std::fabs(x * 10000.0) < 2147483647.0; }

std::uint32_t UpperBits(double x) {
  return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x) >> 32) & ~std::uint32_t{3};
}

}  // namespace

// Tests for at most two decimals: 1.25 gives 12500 and 125 and passes, 1.234 gives 12340 and 123
// and fails. Very small values pass too, as 0.00001 truncates to 0 both times; EncodeRK's
// comparison catches them.
bool CanStoreAsRK(double x) {
  if (!InTruncationRange(x)) return false;
  const auto h4 = static_cast<std::int32_t>(x * 10000.0);
  const auto h2 = static_cast<std::int32_t>(x * 100.0);
  return std::int64_t{h4} == 100 * std::int64_t{h2};
}

// Call after CanStoreAsRK, as the casts have no range check. 3.0 is stored as itself; 1.25 as 125
// with the divide-by-100 bit.
std::uint32_t DoubleToRK(double x) {
  const auto t = static_cast<std::int32_t>(x);
  const auto h = static_cast<std::int32_t>(x * 100.0);
  if (std::int64_t{h} == 100 * std::int64_t{t}) return UpperBits(x);
  return UpperBits(x * 100.0) | 0x1;
}

bool EncodeRK(double x, std::uint32_t& rk) {
  if (!CanStoreAsRK(x)) return false;
  const std::uint32_t candidate = DoubleToRK(x);
  // UpperBits drops the low bits silently, so the candidate is decoded and must equal x exactly.
  // On failure rk is left unchanged.
  if (DecodeRK(candidate) != x) return false;
  rk = candidate;
  return true;
}

}  // namespace biff
