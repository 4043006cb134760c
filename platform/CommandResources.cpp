/*
 * Turns line-based resource texts into command lists, menus, accelerator tables, toolbars and
 * strings. Each parser gives the shared line walker a callback that checks one line's tokens and
 * either stores the result or returns the reason for refusing it. The first refusal ends the
 * parse, and what was stored before it stays in the output, so callers must check the result. The
 * loaders find an embedded text by a path built from the id, run its parser and put the path
 * before the reason. The string table alone is cached.
 */
#include "platform/CommandResources.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/Resources.h"
#include "platform/ResourceText.h"

namespace platform {

namespace {

// Returns false so that a caller can set the reason and leave in one statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

std::string At(int line, const std::string& why) { return "line " + std::to_string(line) + ": " + why; }

// Key names an accelerator may use (the modifiers Ctrl, Alt and Shift combine
// with any of them).
bool KnownKey(std::string_view key) {
  static const std::string_view kNamed[] = {"Backspace", "Del", "Ins", "Tab", "Return", "Esc",
                                            "Space",     "Home", "End", "PgUp", "PgDown",
                                            "Left",      "Right", "Up", "Down"};
  // Letters count only in upper case: "N" is a key, "n" is not.
  if (key.size() == 1) return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
  // Function keys F1 to F24. The size limit leaves one or two characters for the number, so "F12"
  // gives 12 and passes, while "F25" parses but is out of range.
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int n = 0;
    return ParseResourceInt(key.substr(1), n) && n >= 1 && n <= 24;
  }
  return std::find(std::begin(kNamed), std::end(kNamed), key) != std::end(kNamed);
}

// Strips one modifier per round until the key itself is left: "Ctrl+Shift+F1" becomes "Shift+F1",
// then "F1", which KnownKey judges. Text ending in a plus, such as "Ctrl+", goes to KnownKey whole
// and is refused there.
bool ValidAcceleratorKey(std::string_view text) {
  while (true) {
    const size_t plus = text.find('+');
    if (plus == std::string_view::npos || plus + 1 == text.size()) return KnownKey(text);
    const std::string_view modifier = text.substr(0, plus);
    if (modifier != "Ctrl" && modifier != "Alt" && modifier != "Shift") return false;
    text.remove_prefix(plus + 1);
  }
}

// Walks the lines of a resource text that hold tokens, numbering them from 1.
// `take` returns an empty text for a line it accepts, else why it refuses it;
// the walk stops at the first refused or malformed line and names it in `error`.
template <class Take>
bool ForEachTokenLine(std::string_view text, std::string& error, Take take) {
  std::vector<ResourceToken> t;
  int lineNumber = 0;
  for (std::string_view line : ResourceLines(text)) {
    ++lineNumber;
    std::string why;
    if (!TokenizeResourceLine(line, t, why)) return Fail(error, At(lineNumber, why));
    // Lines without tokens are counted, so that reported numbers match the text, but not passed
    // on; callbacks may therefore use the first token unchecked.
    if (t.empty()) continue;
    why = take(t);
    if (!why.empty()) return Fail(error, At(lineNumber, why));
  }
  return true;
}

// Joins lookup and parsing for the loaders. The parsers need a string for their reason, while
// callers here may pass a null error, so the reason is collected locally and copied out only when
// wanted.
template <class Parse, class Out>
bool LoadEmbedded(const std::string& path, Parse parse, Out& out, std::string* error) {
  const std::optional<std::string_view> text = FindResource(path);
  if (!text) {
    if (error) *error = "no resource " + path;
    return false;
  }
  std::string why;
  if (!parse(*text, out, why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace

bool ParseCommandList(std::string_view text, std::vector<NamedId>& out, std::string& error) {
  out.clear();
  return ForEachTokenLine(text, error, [&](const std::vector<ResourceToken>& t) -> std::string {
    if (t.size() != 2 || t[0].quoted || t[1].quoted || !IsResourceName(t[1].text))
      return "expected <id> <Name> or <first>-<last> <Name>";
    NamedId command;
    command.name = t[1].text;
    const std::string& ids = t[0].text;
    // The search starts at the second character so that a leading minus is not taken for the range
    // dash. "57616-57631" splits into 57616 and 57631; a lone id serves as both ends.
    const size_t dash = ids.find('-', 1);
    const std::string first = ids.substr(0, dash);
    const std::string last = dash == std::string::npos ? first : ids.substr(dash + 1);
    if (!ParseResourceInt(first, command.id) || !ParseResourceInt(last, command.last) || command.id <= 0 ||
        command.last < command.id)
      return "bad command id \"" + ids + "\"";
    for (const NamedId& other : out) {
      if (other.name == command.name) return "name used twice: " + command.name;
      // Two ranges overlap when each starts no later than the other ends. With 57616-57631 already
      // listed, 57620 is refused, since 57620 <= 57631 and 57616 <= 57620.
      if (command.id <= other.last && other.id <= command.last) return "id used twice: " + ids;
    }
    out.push_back(std::move(command));
    return {};
  });
}

bool ParseMenuTemplate(std::string_view text, MenuTemplate& out, std::string& error) {
  out.bar.clear();
  out.name.clear();
  std::vector<MenuItem*> open;  // popups being filled, innermost last
  bool first = true;
  using Tokens = std::vector<ResourceToken>;
  const bool read = ForEachTokenLine(text, error, [&](const Tokens& t) -> std::string {
    // A quoted first token is read as an empty word, so quoted text can't pass for a keyword.
    const std::string& word = t[0].quoted ? std::string() : t[0].text;
    std::vector<MenuItem>& siblings = open.empty() ? out.bar : open.back()->children;
    // Cleared by the first line with tokens, whatever it holds, so a menu header is accepted only
    // there.
    const bool header = std::exchange(first, false);
    if (word == "menu" && header && t.size() == 3 && !t[1].quoted && !t[2].quoted) {
      if (!ParseResourceInt(t[1].text, out.id) || !IsResourceName(t[2].text)) return "expected menu <id> <Name>";
      out.name = t[2].text;
    } else if (word == "popup" && t.size() == 2 && t[1].quoted) {
      MenuItem popup;
      popup.kind = MenuItem::Kind::Popup;
      popup.text = t[1].text;
      siblings.push_back(std::move(popup));
      // The pointer stays valid while the popup is open: new entries go into the innermost popup's
      // children, so the vector holding this popup can't grow until its "end" is read.
      open.push_back(&siblings.back());
    } else if (word == "item" && t.size() == 3 && !t[1].quoted && t[2].quoted) {
      MenuItem item;
      if (!ParseResourceInt(t[1].text, item.id) || item.id <= 0)
        return "bad command id \"" + t[1].text + "\"";
      item.text = t[2].text;
      siblings.push_back(std::move(item));
    } else if (word == "separator" && t.size() == 1) {
      MenuItem separator;
      separator.kind = MenuItem::Kind::Separator;
      siblings.push_back(separator);
    } else if (word == "end" && t.size() == 1 && !open.empty()) {
      open.pop_back();
    } else {
      return "expected popup, item, separator or end";
    }
    return {};
  });
  if (!read) return false;
  // With several popups left open, the innermost is the one reported.
  if (!open.empty()) return Fail(error, "popup \"" + open.back()->text + "\" has no end");
  if (out.bar.empty()) return Fail(error, "empty menu");
  return true;
}

bool ParseAcceleratorTable(std::string_view text, std::vector<Accelerator>& out,
                           std::string& error) {
  out.clear();
  return ForEachTokenLine(text, error, [&](const std::vector<ResourceToken>& t) -> std::string {
    Accelerator a;
    if (t.size() != 2 || t[0].quoted || t[1].quoted || !ParseResourceInt(t[1].text, a.id))
      return "expected <key> <command id>";
    if (!ValidAcceleratorKey(t[0].text)) return "unknown key \"" + t[0].text + "\"";
    a.key = t[0].text;
    // Keys are compared as written, and a key may appear once, whereas several keys may share one
    // command id.
    for (const Accelerator& other : out)
      if (other.key == a.key) return "key used twice: " + a.key;
    out.push_back(std::move(a));
    return {};
  });
}

bool ParseToolbarTemplate(std::string_view text, ToolbarTemplate& out, std::string& error) {
  out.buttons.clear();
  using Tokens = std::vector<ResourceToken>;
  const bool read = ForEachTokenLine(text, error, [&](const Tokens& t) -> std::string {
    // The size line is optional and may stand anywhere; without it the image size already in the
    // template is kept.
    if (t.size() == 3 && t[0].text == "size" && ParseResourceInt(t[1].text, out.imageWidth) &&
        ParseResourceInt(t[2].text, out.imageHeight) && out.imageWidth > 0 && out.imageHeight > 0)
      return {};
    int id = 0;
    if (t.size() == 2 && t[0].text == "button" && ParseResourceInt(t[1].text, id) && id > 0) {
      out.buttons.push_back(id);
      return {};
    }
    return "expected size <w> <h> or button <id>";
  });
  if (!read) return false;
  if (out.buttons.empty()) return Fail(error, "no buttons");
  return true;
}

bool ParseStringTable(std::string_view text, std::map<int, std::string>& out, std::string& error,
                      std::vector<NamedId>* names) {
  out.clear();
  if (names) names->clear();
  return ForEachTokenLine(text, error, [&](const std::vector<ResourceToken>& t) -> std::string {
    int id = 0;
    const bool named = t.size() == 3 && !t[1].quoted && IsResourceName(t[1].text);
    // Two tokens are an id and its text, three have a name between them. The text is last in both
    // forms, hence back().
    if ((t.size() != 2 && !named) || t[0].quoted || !t.back().quoted || !ParseResourceInt(t[0].text, id))
      return "expected <id> [<Name>] \"text\"";
    // emplace leaves an existing entry alone, so a repeated id is refused and the first text is
    // kept.
    if (!out.emplace(id, t.back().text).second) return "string " + t[0].text + " defined twice";
    if (named && names) names->push_back({id, id, t[1].text});
    return {};
  });
}

std::optional<MenuTemplate> LoadMenuTemplate(int id, std::string* error) {
  MenuTemplate menu;
  const std::string path = "menus/" + std::to_string(id) + ".menu";
  if (!LoadEmbedded(path, ParseMenuTemplate, menu, error)) return std::nullopt;
  // The name is set only by a header line, so an empty one means the text states no id of its own
  // to compare. A header that names another menu is refused.
  if (!menu.name.empty() && menu.id != id) {
    if (error) *error = path + ": holds menu " + std::to_string(menu.id);
    return std::nullopt;
  }
  menu.id = id;
  return menu;
}

std::optional<std::vector<Accelerator>> LoadAcceleratorTable(int id, std::string* error) {
  std::vector<Accelerator> table;
  if (!LoadEmbedded("accelerators/" + std::to_string(id) + ".acc", ParseAcceleratorTable, table,
                    error))
    return std::nullopt;
  return table;
}

std::optional<ToolbarTemplate> LoadToolbarTemplate(int id, std::string* error) {
  ToolbarTemplate toolbar;
  if (!LoadEmbedded("toolbar/" + std::to_string(id) + ".toolbar", ParseToolbarTemplate, toolbar,
                    error))
    return std::nullopt;
  toolbar.id = id;
  return toolbar;
}

const std::map<int, std::string>& StringTable() {
  // Built on the first call and kept for the program's life. A failure is printed once, not
  // returned: a missing text gives an empty table, and a malformed line leaves the strings read
  // before it.
  static const std::map<int, std::string> table = [] {
    std::map<int, std::string> strings;
    std::string error;
    // The lambda is needed because a default argument is lost when a function is passed as a
    // value, and LoadEmbedded calls its parser with three arguments.
    const auto parse = [](std::string_view text, std::map<int, std::string>& out, std::string& why) {
      return ParseStringTable(text, out, why);
    };
    if (!LoadEmbedded("strings/strings.txt", parse, strings, &error))
      std::fprintf(stderr, "string table: %s\n", error.c_str());
    return strings;
  }();
  return table;
}

std::string LoadString(int id) {
  const auto& table = StringTable();
  auto it = table.find(id);
  return it == table.end() ? std::string() : it->second;
}

// Splits at the first line feed only; later ones stay in the tip. "Open a file", a line feed and
// "Open" give that status text and the tip "Open". Without a line feed the whole prompt is the
// status text and the tip is empty.
CommandPrompt SplitPrompt(const std::string& prompt) {
  const size_t lf = prompt.find('\n');
  if (lf == std::string::npos) return {prompt, ""};
  return {prompt.substr(0, lf), prompt.substr(lf + 1)};
}

}  // namespace platform
