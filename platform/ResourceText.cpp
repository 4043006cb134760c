/*
 * Provides the steps a resource parser needs: ResourceLines cuts the text into lines,
 * TokenizeResourceLine cuts a line into tokens, and the two checks test a token's text. Failures
 * are reported by return value, and nothing is kept between calls.
 */
#include "platform/ResourceText.h"

#include <charconv>

namespace platform {

bool TokenizeResourceLine(std::string_view line, std::vector<ResourceToken>& tokens,
                          std::string& error) {
  // Cleared first, so tokens from an earlier line never mix in. After a failure the tokens read
  // before it remain.
  tokens.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      ResourceToken token{"", true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          // A backslash at the end of the line leaves `closed` false, so it is reported as an
          // unterminated text.
          if (i >= line.size()) break;
          const char e = line[i++];
          switch (e) {
            case '"': d = '"'; break;
            case '\\': d = '\\'; break;
            case 'n': d = '\n'; break;
            case 't': d = '\t'; break;
            default: error = std::string("unknown escape \\") + e; return false;
          }
        }
        token.text += d;
      }
      if (!closed) {
        error = "unterminated text";
        return false;
      }
      tokens.push_back(std::move(token));
    } else {
      const size_t start = i;
      // A quote or '#' ends a word even without a blank: a"b" gives the word a and the quoted text
      // b.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '"' && line[i] != '#')
        ++i;
      tokens.push_back({std::string(line.substr(start, i - start)), false});
    }
  }
  return true;
}

bool ParseResourceInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The number must use up the whole text, so "12x" fails, as do "+5" and a value too large for
  // int.
  return ec == std::errc() && ptr == end;
}

bool IsResourceName(std::string_view text) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || !letter(text.front())) return false;
  for (char c : text)
    if (!letter(c) && !digit(c)) return false;
  return true;
}

// The lines are views into `text`, which must outlive them.
std::vector<std::string_view> ResourceLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // With <= a final line break still yields an empty last line: "a\n" gives "a" and "", and an
  // empty text gives one empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace platform
