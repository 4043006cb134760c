#pragma once
// The item encodings of the project file: little-endian int32 and IEEE
// doubles, length-prefixed 8-bit strings, dates, 8-byte blocks and growable
// arrays with their element counts. ArchiveWriter appends items to a byte
// string; ArchiveReader takes them from one and throws ProjectFileError when
// the bytes run out or a length or count cannot be right. Both offer the same
// calls, so that one routine describes the item sequence for writing and
// reading (app/ProjectFile.cpp).

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/GrowableArray.h"
#include "app/LayrixDocData.h"
#include "app/OleDateTime.h"

namespace projectfile {

class ProjectFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ArchiveWriter {
 public:
  static constexpr bool kLoading = false;

  void Int(const int& value);
  void Double(const double& value);
  void String(const std::string& text);
  void Date(const OleDateTime& date);
  void Pair(const DocPoint& point);
  void Ints(const IntArray& values);
  void Doubles(const DoubleArray& values);
  void Strings(const StringArray& values);
  // The file version item: a writer writes `version`, whatever the member holds.
  void Version(const int& member, int version) { Int(version); }

  const std::string& Bytes() const { return bytes_; }
  std::string TakeBytes() { return std::move(bytes_); }

 private:
  void Raw(const void* data, size_t size);
  void U8(std::uint8_t value) { Raw(&value, 1); }
  void U16(std::uint16_t value);
  void U32(std::uint32_t value);
  void Count(size_t count);

  std::string bytes_;
};

class ArchiveReader {
 public:
  static constexpr bool kLoading = true;

  explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}

  void Int(int& value);
  void Double(double& value);
  void String(std::string& text);
  void Date(OleDateTime& date);
  void Pair(DocPoint& point);
  void Ints(IntArray& values);
  void Doubles(DoubleArray& values);
  void Strings(StringArray& values);
  // The file version item: read into the member and handed on as `version`.
  void Version(int& member, int& version) {
    Int(member);
    version = member;
  }

  size_t Remaining() const { return bytes_.size() - position_; }
  size_t Position() const { return position_; }

 private:
  const char* Take(size_t size);
  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  // An element count; refused when `elementSize` bytes per element cannot fit
  // in what is left of the file.
  int Count(size_t elementSize);
  size_t StringLength(size_t unitSize);

  std::string_view bytes_;
  size_t position_ = 0;
};

}  // namespace projectfile
