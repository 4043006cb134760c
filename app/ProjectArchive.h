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

// The bytes are readable, but the project is not one the program keeps: a
// list longer than a project can hold, or a number item the program cannot
// work with (ItemRange, and the finite numbers below).
class ProjectLimitError : public ProjectFileError {
 public:
  using ProjectFileError::ProjectFileError;
};

// What a project can hold of a list that grows with it: `most` records of
// `perRecord` elements each. The reader checks the element count before it
// builds a single element, so a damaged count costs no memory; the writer
// writes what it is given (WriteProjectBytes checks the limits first).
struct ListLimit {
  const char* what;  // the records, as the messages name them: "user fatigue models"
  int most;
  int perRecord = 1;
  // The records `count` elements make (a started record counts).
  long long Records(size_t count) const { return (static_cast<long long>(count) + perRecord - 1) / perRecord; }
  bool Allows(size_t count) const { return Records(count) <= most; }
  // "holds 1001 user fatigue models, more than the 1000 a project can hold"
  std::string Excess(size_t count) const;
};

// The values a number item may hold beyond its encoding, from `low` to
// `high`; a double item must also be finite.
struct ItemRange {
  const char* what;  // the item, as the messages name it: "design life"
  double low, high;
};

// Why a value keeps its item out of a project, or empty when it does not.
// The caller names the project before it: "its design life (150) is out of
// range". An item without a name of its own is named by its position in the
// file's sequence, counted from 0: "item 1405", "item 2497 (element 3)".
std::string OutOfRange(const std::string& what, const std::string& value);
std::string RangeProblem(const ItemRange& range, int value);
std::string RangeProblem(const ItemRange& range, double value);
std::string FiniteProblem(double value, int item, int element = -1);

// Every double item is an input that must be finite, but for the results the
// program computed and stored (Result, Results): the original program wrote
// every member as it held it, so its files can hold NaN or infinity there,
// and a reader replaces such a value by the member's constructor value.
class ArchiveWriter {
 public:
  static constexpr bool kLoading = false;

  void Int(const int& value);
  void Int(const int& value, const ItemRange&) { Int(value); }
  void Double(const double& value);
  void Double(const double& value, const ItemRange&) { Double(value); }
  void Result(const double& value, double /*constructorValue*/) { Double(value); }
  void Results(const DoubleArray& values, const DoubleArray& /*constructorValues*/) { Doubles(values); }
  void String(const std::string& text);
  void Date(const OleDateTime& date);
  void Pair(const DocPoint& point);
  void Ints(const IntArray& values, const ListLimit* = nullptr);
  void Doubles(const DoubleArray& values, const ListLimit* = nullptr);
  void Strings(const StringArray& values, const ListLimit* = nullptr);
  // The file version item: a writer writes `version`, whatever the member holds.
  void Version(const int& member, int version) { Int(version); }

  // The bytes an item takes: a string of `length` characters with its
  // prefix, and the count prefix of a list of `count` elements.
  static size_t StringBytes(size_t length);
  static size_t CountBytes(size_t count);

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

  // Each call reads one item. A value the project cannot keep throws
  // ProjectLimitError naming the item.
  void Int(int& value);
  void Int(int& value, const ItemRange& range);
  void Double(double& value);
  void Double(double& value, const ItemRange& range);
  void Result(double& value, double constructorValue);
  // Element i that is not finite takes element i of `constructorValues` (0
  // past its end).
  void Results(DoubleArray& values, const DoubleArray& constructorValues);
  void String(std::string& text);
  void Date(OleDateTime& date);
  void Pair(DocPoint& point);
  void Ints(IntArray& values, const ListLimit* limit = nullptr);
  void Doubles(DoubleArray& values, const ListLimit* limit = nullptr);
  void Strings(StringArray& values, const ListLimit* limit = nullptr);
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
  // in what is left of the file, or when the list is longer than `limit`.
  int Count(size_t elementSize, const ListLimit* limit);
  size_t StringLength(size_t unitSize);
  void Text(std::string& text);
  int RawInt() { return static_cast<int>(U32()); }
  double RawDouble();
  [[noreturn]] static void Refuse(const std::string& problem);

  std::string_view bytes_;
  size_t position_ = 0;
  int item_ = 0;  // the position of the next item in the file's sequence
};

}  // namespace projectfile
