#pragma once
// printf-style formatting exactly as the C run-time of the original Windows
// program wrote numbers into its text files, whatever the platform and locale:
//
//   CrtFormat("%.2f", 0.125)      -> "0.13"        exact ties round away from zero
//   CrtFormat("%e", 12345.678)    -> "1.234568e+004"  three exponent digits
//   CrtFormat("%g", 1e-5)         -> "1e-005"
//   CrtFormat("%.2f", INFINITY)   -> "1.#J"        the run-time's texts for inf and NaN
//
// Every text file of the program formats its numbers through this function.
// Conversions: d i u o x X c s f e E g G % with the flags - + space # 0, a
// width and a precision (either may be *), and the length prefixes h, l, ll,
// L, I32, I64. "%x" and friends print a negative value as its 32-bit two's
// complement (64-bit with ll or I64), as the run-time did with an int.
//
// The arguments are checked by type, not trusted: a double given to %d is
// truncated toward zero, an integer given to %f is converted, a missing
// argument reads as 0 or the empty text, a number given to %s is written as
// %d or %g would, and %n writes nothing. Texts are UTF-8: widths and
// precisions of %s count characters, and %c of a value 0x80..0xFF writes the
// Windows-1252 character of that byte.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

class CrtArg {
 public:
  enum class Kind { Signed, Unsigned, Double, Text };

  CrtArg(bool v) : kind_(Kind::Signed), signed_(v ? 1 : 0) {}
  CrtArg(char v) : kind_(Kind::Signed), signed_(v) {}
  template <class T>
    requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, bool>)
  CrtArg(T v) : kind_(Kind::Signed), signed_(v) {}
  template <class T>
    requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool> &&
             !std::is_same_v<T, char>)
  CrtArg(T v) : kind_(Kind::Unsigned), unsigned_(v) {}
  CrtArg(double v) : kind_(Kind::Double), double_(v) {}
  CrtArg(float v) : kind_(Kind::Double), double_(v) {}
  CrtArg(const char* v)
      : kind_(Kind::Text), text_(v ? std::string_view(v) : std::string_view{}), nullText_(!v) {}
  CrtArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
  CrtArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
  // Other pointers are not accepted: pass a number or a text.
  template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>)
  CrtArg(T*) = delete;

  Kind kind() const { return kind_; }
  std::int64_t signedValue() const { return signed_; }
  std::uint64_t unsignedValue() const { return unsigned_; }
  double doubleValue() const { return double_; }
  std::string_view text() const { return text_; }
  bool nullText() const { return nullText_; }

 private:
  Kind kind_;
  std::int64_t signed_ = 0;
  std::uint64_t unsigned_ = 0;
  double double_ = 0.0;
  std::string_view text_;
  bool nullText_ = false;
};

std::string CrtFormatArgs(std::string_view format, std::span<const CrtArg> args);

template <class... Args>
std::string CrtFormat(std::string_view format, const Args&... args) {
  const std::array<CrtArg, sizeof...(Args)> list{CrtArg(args)...};
  return CrtFormatArgs(format, list);
}
