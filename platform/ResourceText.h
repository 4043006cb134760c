#pragma once
// The line syntax shared by the text resources in res/ (dialog templates,
// menus, accelerators, the string table): words and double-quoted texts
// separated by blanks, '#' to the end of the line is a comment.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ResourceToken {
  std::string text;
  bool quoted = false;
};

// Splits one line. Quoted texts take the escapes \" \\ \n \t. False with a
// reason in `error` for an unterminated text or an unknown escape.
bool TokenizeResourceLine(std::string_view line, std::vector<ResourceToken>& tokens,
                          std::string& error);

// A whole decimal integer (optional minus sign), nothing else.
bool ParseResourceInt(std::string_view text, int& value);

// A name a resource gives an id (a letter, then letters and digits): it
// becomes that id's constant in the generated header res/Ids.h.
bool IsResourceName(std::string_view text);

// Splits a resource file into lines (LF or CR LF).
std::vector<std::string_view> ResourceLines(std::string_view text);

}  // namespace platform
