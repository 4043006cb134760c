/*
 * Turns project items into little-endian bytes and back. The writer appends to one growing string.
 * The reader moves a single position forward through its bytes, so items must be read in exactly
 * the order they were written. All reading ends in Take, which stops at the end of the bytes, and
 * each public read call also counts one item, so that a number without a name can be reported by
 * its place. Bytes that cannot be decoded throw ProjectFileError; readable values or lists that a
 * project may not hold throw ProjectLimitError.
 */
#include "app/ProjectArchive.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "base/CrtFormat.h"
#include "base/TextEncoding.h"

namespace projectfile {

namespace {

// UTF-16 code units (little-endian bytes) to UTF-8; an unpaired surrogate
// becomes U+FFFD.
std::string Utf16ToUtf8(const char* data, size_t units) {
  std::string out;
  const auto unit = [&](size_t i) {
    // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended into the
    // upper bits.
    return static_cast<char32_t>(static_cast<unsigned char>(data[2 * i]) |
                                 static_cast<unsigned char>(data[2 * i + 1]) << 8);
  };
  for (size_t i = 0; i < units; ++i) {
    char32_t c = unit(i);
    // The test of i + 1 comes first, so a high surrogate in the last unit never reads past the
    // data; it falls through to the U+FFFD case.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
        unit(i + 1) <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // extra step of i then skips the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // For example, 0xE9 becomes C3 A9: the top bits 3 go into the lead byte, the low six bits
      // 0x29 into the second.
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string ItemName(int item, int element) {
  std::string name = "item " + std::to_string(item);
  if (element >= 0) name += " (element " + std::to_string(element) + ")";
  return name;
}

}  // namespace

// Counts records, not elements, and rounds up: with 5 elements per record, 5001 elements are
// reported as 1001 records.
std::string ListLimit::Excess(size_t count) const {
  return "holds " + std::to_string(Records(count)) + " " + what + ", more than the " +
         std::to_string(most) + " a project can hold";
}

std::string OutOfRange(const std::string& what, const std::string& value) {
  return what + " (" + value + ") is out of range";
}

std::string RangeProblem(const ItemRange& range, int value) {
  if (value >= range.low && value <= range.high) return {};
  return OutOfRange(range.what, std::to_string(value));
}

std::string RangeProblem(const ItemRange& range, double value) {
  // Tested before the range, because NaN fails both comparisons and would otherwise be reported as
  // out of range.
  if (!std::isfinite(value)) return std::string(range.what) + " is not a finite number";
  if (value >= range.low && value <= range.high) return {};
  return OutOfRange(range.what, CrtFormat("%g", value));
}

std::string FiniteProblem(double value, int item, int element) {
  if (std::isfinite(value)) return {};
  return ItemName(item, element) + " is not a finite number";
}

// ---- writing

void ArchiveWriter::Raw(const void* data, size_t size) {
  bytes_.append(static_cast<const char*>(data), size);
}

void ArchiveWriter::U16(std::uint16_t value) {
  // Splitting by shifts fixes the byte order whatever the machine's own is; U32 does the same.
  const unsigned char b[2] = {static_cast<unsigned char>(value),
                              static_cast<unsigned char>(value >> 8)};
  Raw(b, 2);
}

void ArchiveWriter::U32(std::uint32_t value) {
  unsigned char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(value >> (8 * i));
  Raw(b, 4);
}

// The conversion wraps modulo 2^32, so -1 is stored as FF FF FF FF and RawInt turns it back.
void ArchiveWriter::Int(const int& value) { U32(static_cast<std::uint32_t>(value)); }

void ArchiveWriter::Double(const double& value) {
  std::uint64_t bits;
  // Copies the bit pattern, so the value is stored without rounding. The low half goes first, as
  // RawDouble expects.
  std::memcpy(&bits, &value, sizeof bits);
  U32(static_cast<std::uint32_t>(bits));
  U32(static_cast<std::uint32_t>(bits >> 32));
}

// Must follow the branches of String, because the measured file size is built from it: length 254
// takes 255 bytes, 255 takes 258, and 65534 takes 65541.
size_t ArchiveWriter::StringBytes(size_t length) {
  return (length < 0xFF ? 1 : length < 0xFFFE ? 3 : 7) + length;
}

// 0xFFFF is the marker for a 32-bit count, so a list of exactly 65535 elements already needs the
// six-byte form.
size_t ArchiveWriter::CountBytes(size_t count) { return count < 0xFFFF ? 2 : 6; }

// Below 255 one byte; up to 65533 the byte 0xFF and a 16-bit length; longer
// 0xFF, 0xFFFF and a 32-bit length (0xFFFE would announce UTF-16 text).
void ArchiveWriter::String(const std::string& text) {
  const size_t length = text.size();
  // Checked before the prefix is written, so a refused text leaves no partial item behind.
  if (length > std::numeric_limits<std::uint32_t>::max())
    throw ProjectFileError("a text of the project is too long to be saved");
  if (length < 0xFF) {
    U8(static_cast<std::uint8_t>(length));
  } else if (length < 0xFFFE) {
    U8(0xFF);
    U16(static_cast<std::uint16_t>(length));
  } else {
    U8(0xFF);
    U16(0xFFFF);
    U32(static_cast<std::uint32_t>(length));
  }
  Raw(text.data(), length);
}

void ArchiveWriter::Date(const OleDateTime& date) {
  Int(date.status);
  Double(date.days);
}

void ArchiveWriter::Pair(const DocPoint& point) {
  Int(point.x);
  Int(point.y);
}

void ArchiveWriter::Count(size_t count) {
  if (count < 0xFFFF) {
    U16(static_cast<std::uint16_t>(count));
  } else {
    U16(0xFFFF);
    U32(static_cast<std::uint32_t>(count));
  }
}

void ArchiveWriter::Ints(const IntArray& values, const ListLimit*) {
  Count(static_cast<size_t>(values.GetSize()));
  for (int value : values) Int(value);
}

void ArchiveWriter::Doubles(const DoubleArray& values, const ListLimit*) {
  Count(static_cast<size_t>(values.GetSize()));
  for (double value : values) Double(value);
}

void ArchiveWriter::Strings(const StringArray& values, const ListLimit*) {
  Count(static_cast<size_t>(values.GetSize()));
  for (const std::string& value : values) String(value);
}

// ---- reading

const char* ArchiveReader::Take(size_t size) {
  // Compares with what is left instead of adding size to the position, which could overflow. As
  // the position never passes the end, Remaining cannot wrap.
  if (size > Remaining()) throw ProjectFileError("ends too early");
  const char* data = bytes_.data() + position_;
  position_ += size;
  return data;
}

std::uint8_t ArchiveReader::U8() { return static_cast<std::uint8_t>(*Take(1)); }

std::uint16_t ArchiveReader::U16() {
  const auto* b = reinterpret_cast<const unsigned char*>(Take(2));
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t ArchiveReader::U32() {
  const auto* b = reinterpret_cast<const unsigned char*>(Take(4));
  // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

double ArchiveReader::RawDouble() {
  // The low half is read in a statement of its own, since C++ does not fix the order in which two
  // U32 calls within one expression would run.
  const std::uint64_t low = U32();
  const std::uint64_t bits = low | static_cast<std::uint64_t>(U32()) << 32;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void ArchiveReader::Refuse(const std::string& problem) { throw ProjectLimitError("its " + problem); }

void ArchiveReader::Int(int& value) {
  ++item_;
  value = RawInt();
}

void ArchiveReader::Int(int& value, const ItemRange& range) {
  // The value is stored before it is checked, so after a refusal the member already holds the bad
  // value.
  Int(value);
  if (std::string problem = RangeProblem(range, value); !problem.empty()) Refuse(problem);
}

// The file format holds any binary64, NaN and infinity among them; an input
// the program computes with must be a finite number.
void ArchiveReader::Double(double& value) {
  // Keeps the item's own position for the message while the counter moves on to the next item.
  const int item = item_++;
  value = RawDouble();
  if (std::string problem = FiniteProblem(value, item); !problem.empty()) Refuse(problem);
}

void ArchiveReader::Double(double& value, const ItemRange& range) {
  ++item_;
  value = RawDouble();
  if (std::string problem = RangeProblem(range, value); !problem.empty()) Refuse(problem);
}

void ArchiveReader::Result(double& value, double constructorValue) {
  ++item_;
  value = RawDouble();
  if (!std::isfinite(value)) value = constructorValue;
}

size_t ArchiveReader::StringLength(size_t unitSize) {
  size_t length = U8();
  if (length == 0xFF) {
    length = U16();
    if (length == 0xFFFF) length = U32();
  }
  // Dividing what is left by the unit size avoids multiplying a damaged length: with 7 bytes left,
  // at most 3 two-byte units pass.
  if (length > Remaining() / unitSize) throw ProjectFileError("holds a text longer than the file");
  return length;
}

void ArchiveReader::String(std::string& text) {
  ++item_;
  Text(text);
}

// Does not count an item itself, so Strings can use it for every element while the whole list
// counts as one.
void ArchiveReader::Text(std::string& text) {
  size_t length = U8();
  if (length == 0xFF) {
    length = U16();
    // The bytes FF FE FF 03 announce three units, so six bytes of text follow.
    if (length == 0xFFFE) {  // UTF-16 text: a second prefix counts 16-bit units
      // The document keeps Windows-1252 bytes; characters that code page
      // lacks become '?'.
      const size_t units = StringLength(2);
      text = Utf8ToWindows1252(Utf16ToUtf8(Take(2 * units), units));
      return;
    }
    if (length == 0xFFFF) length = U32();
  }
  if (length > Remaining()) throw ProjectFileError("holds a text longer than the file");
  text.assign(Take(length), length);
}

// A date's day count is kept whatever it holds: a date outside the calendar
// is an invalid date (ReadProjectBytes).
void ArchiveReader::Date(OleDateTime& date) {
  ++item_;
  date.status = RawInt();
  date.days = RawDouble();
}

void ArchiveReader::Pair(DocPoint& point) {
  ++item_;
  point.x = RawInt();
  point.y = RawInt();
}

int ArchiveReader::Count(size_t elementSize, const ListLimit* limit) {
  size_t count = U16();
  if (count == 0xFFFF) count = U32();
  // The limit is tested before the remaining bytes, so an overlong list is reported as such even
  // when the file is also cut short.
  if (limit && !limit->Allows(count)) throw ProjectLimitError("it " + limit->Excess(count));
  if (count > Remaining() / elementSize)
    throw ProjectFileError("holds a list longer than the file");
  return static_cast<int>(count);
}

void ArchiveReader::Ints(IntArray& values, const ListLimit* limit) {
  ++item_;
  // Count runs before SetSize, so a refused count leaves the list at its old size.
  values.SetSize(Count(4, limit));
  for (int& value : values) value = RawInt();
}

void ArchiveReader::Doubles(DoubleArray& values, const ListLimit* limit) {
  const int item = item_++;
  values.SetSize(Count(8, limit));
  for (int i = 0; i < values.GetSize(); ++i) {
    values[i] = RawDouble();
    if (std::string problem = FiniteProblem(values[i], item, i); !problem.empty()) Refuse(problem);
  }
}

void ArchiveReader::Results(DoubleArray& values, const DoubleArray& constructorValues) {
  ++item_;
  values.SetSize(Count(8, nullptr));
  for (int i = 0; i < values.GetSize(); ++i) {
    values[i] = RawDouble();
    // The stored list may be longer than the constructor's, hence the size check before its
    // element is used.
    if (!std::isfinite(values[i])) values[i] = i < constructorValues.GetSize() ? constructorValues[i] : 0.0;
  }
}

void ArchiveReader::Strings(StringArray& values, const ListLimit* limit) {
  ++item_;
  values.SetSize(Count(1, limit));  // every string takes at least its one-byte prefix
  for (std::string& value : values) Text(value);
}

}  // namespace projectfile
