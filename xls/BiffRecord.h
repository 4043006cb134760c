#pragma once
// BIFF8 record framing: a record is a 16-bit code, a 16-bit data length and
// the data, every field little-endian. Data longer than 8,224 bytes goes on in
// CONTINUE records. Also the two string forms records embed, the shared
// string table (whose pieces are cut by its own rules) and RK numbers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace biff {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMaxRecordData = 8224;

namespace code {
constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kWindow1 = 0x003D, kFont = 0x0031,
                        kFormat = 0x041E, kXf = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085,
                        kSst = 0x00FC, kIndex = 0x020B, kDimensions = 0x0200, kRow = 0x0208,
                        kBlank = 0x0201, kBoolErr = 0x0205, kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD,
                        kLabelSst = 0x00FD, kDbCell = 0x00D7, kWindow2 = 0x023E,
                        kMergedCells = 0x00E5, kContinue = 0x003C;
}

void Put8(Bytes& out, std::uint8_t v);
void Put16(Bytes& out, std::uint16_t v);
void Put32(Bytes& out, std::uint32_t v);
void PutDouble(Bytes& out, double v);  // the IEEE bits, low byte first
void Patch16(Bytes& out, std::size_t at, std::uint16_t v);
void Patch32(Bytes& out, std::size_t at, std::uint32_t v);

// Header of a record whose data (size bytes, at most 8,224) the caller puts next.
void BeginRecord(Bytes& out, std::uint16_t code, std::size_t size);

// A whole record, cut into CONTINUE records after every 8,224 data bytes.
void WriteRecord(Bytes& out, std::uint16_t code, std::span<const std::uint8_t> data);
// A record cut at the given offsets into its data (increasing, each piece at
// most 8,224 bytes): the first piece under `code`, the others as CONTINUE.
void WriteRecord(Bytes& out, std::uint16_t code, std::span<const std::uint8_t> data,
                 std::span<const std::size_t> splits);
// Bytes WriteRecord emits for that much data without explicit cuts.
std::size_t RecordSize(std::size_t dataSize);

// A text as BIFF8 stores it: 8-bit characters (Latin-1, the "compressed"
// form of UTF-16) or UTF-16 units.
struct Text {
  bool wide = false;
  std::string narrow;    // Latin-1 bytes when !wide
  std::u16string units;  // UTF-16 when wide
  std::size_t Length() const { return wide ? units.size() : narrow.size(); }
  std::size_t CharBytes() const { return wide ? 2 * units.size() : narrow.size(); }
  bool operator==(const Text&) const = default;
};

// From the program's UTF-8: Latin-1 when every character is at most U+00FF,
// else UTF-16. A malformed byte becomes U+FFFD.
Text TextFromUtf8(std::string_view utf8);
Text TextFromUtf16(std::u16string_view units);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string ToUtf8(const Text& text);
// The characters of a text; a surrogate pair is one, half a pair U+FFFD.
std::u32string CodePoints(const Text& text);

// Short string: u8 character count, u8 flags (1 = UTF-16), characters. The
// caller keeps the text within 255 characters.
void PutShortString(Bytes& out, const Text& text);
// Long string: u16 character count, u8 flags, characters.
void PutLongString(Bytes& out, const Text& text);
inline std::size_t ShortStringSize(const Text& t) { return 2 + t.CharBytes(); }
inline std::size_t LongStringSize(const Text& t) { return 3 + t.CharBytes(); }

// The shared string table: u32 count of string cells, u32 count of strings,
// the strings. A string's header is never cut, a string does not start in
// the last 11 bytes of a piece, a string is cut only between whole characters
// (never inside a UTF-16 unit or a surrogate pair), and every piece
// that goes on with a cut string starts with that string's flags byte.
void WriteSst(Bytes& out, std::uint32_t totalCount, std::span<const Text* const> strings);

// RK numbers: the upper 30 bits of a double (bit 1 clear) or a signed
// integer (bit 1 set), divided by 100 when bit 0 is set.
constexpr std::int32_t kRkIntMin = -(1 << 29), kRkIntMax = (1 << 29) - 1;
inline bool IntFitsRK(std::int64_t v) { return v >= kRkIntMin && v <= kRkIntMax; }
std::uint32_t IntToRK(std::int32_t v);  // needs IntFitsRK
double DecodeRK(std::uint32_t rk);
// At most two decimals, checked only where x x 10000 fits a 32-bit integer
// (false for larger magnitudes, NaN and infinities).
bool CanStoreAsRK(double x);
std::uint32_t DoubleToRK(double x);  // needs CanStoreAsRK
// The RK of x when it decodes back to exactly x; the gate for writing RK.
bool EncodeRK(double x, std::uint32_t& rk);

}  // namespace biff
