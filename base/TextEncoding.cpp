/*
 * Converts text between UTF-8 and Windows-1252, one code point at a time. Going out, DecodeUtf8
 * takes a sequence apart and CodePointToWindows1252 finds its byte; coming in,
 * Windows1252ToCodePoint looks the byte up and AppendUtf8 encodes it. The counting functions walk
 * the text by the same DecodeUtf8 steps, so their characters match the bytes Utf8ToWindows1252
 * writes. The text-file pair adds line-end handling, done on the Windows-1252 side in both
 * directions.
 */
#include "base/TextEncoding.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Inverse of Windows1252ToCodePoint. U+0080 to U+009F miss the first test on purpose: of these
// only the five unassigned codes stand in the table, so U+0081 gives 0x81 while U+0085 gives '?'.
unsigned char CodePointToWindows1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (std::size_t k = 0; k < kHighControls.size(); ++k) {
    if (kHighControls[k] == cp) return static_cast<unsigned char>(0x80 + k);
  }
  return '?';
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // For example 0x20AC (the euro sign) becomes E2 82 AC: the top 4 bits, then two groups of 6.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, and 0 when the
// bytes there are not a well-formed sequence (then one byte is skipped).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
  // Needs i < text.size(), as the lead byte is read unchecked. The cast keeps bytes from 0x80 up
  // from comparing as negative where char is signed.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // Checked before the loop, so a sequence cut off by the end of the text is never read past it.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values past
  // U+10FFFF are refused too. cp has been overwritten by then, so it means something only when the
  // length is not 0.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

char32_t Windows1252ToCodePoint(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(out, Windows1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(utf8, i, cp);
    if (length == 0) {
      out.push_back('?');
      ++i;
    } else {
      out.push_back(static_cast<char>(CodePointToWindows1252(cp)));
      i += length;
    }
  }
  return out;
}

std::size_t Utf8CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(utf8, i, cp);
    i += length == 0 ? 1 : length;
  }
  return count;
}

// Stops at the end of the text when it has fewer characters, and never cuts inside a well-formed
// sequence.
std::size_t Utf8PrefixBytes(std::string_view utf8, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < characters && i < utf8.size(); ++n) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(utf8, i, cp);
    i += length == 0 ? 1 : length;
  }
  return i;
}

std::string ToWindowsTextFile(std::string_view utf8) {
  const std::string bytes = Utf8ToWindows1252(utf8);
  std::string out;
  // Room for one added '\r' per 16 bytes; only a guess, the string grows if there are more.
  out.reserve(bytes.size() + bytes.size() / 16);
  for (char c : bytes) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

std::string FromWindowsTextFile(std::string_view bytes) {
  std::string unix;
  unix.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Drops just the '\r'; the next turn copies the '\n'. The bounds test lets a final '\r'
    // through.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    unix.push_back(bytes[i]);
  }
  return Windows1252ToUtf8(unix);
}
