/*
 * Turns the text form of a dialog into a DialogTemplate and checks its layout. LoadDialogTemplate
 * finds the embedded text and hands it to ParseDialogTemplate, which tokenizes it line by line:
 * the first non-empty line goes to ParseDialogLine, each later one to ParseControlLine. Both read
 * through a LineParser, a cursor over one line's tokens, and a failure travels back as a message
 * that gains the line number and then the path. CheckDialogTemplate is a separate step that
 * loading does not run.
 */
#include "platform/DialogTemplate.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/Resources.h"
#include "platform/ResourceText.h"

namespace platform {

namespace {

// Serves both directions, name to kind and kind to name. The count must match the entries: one too
// high would add an entry with an empty name, which KindByName("") would then match.
constexpr std::array<std::pair<ControlKind, std::string_view>, 13> kKinds{{
    {ControlKind::Button, "button"},
    {ControlKind::Check, "check"},
    {ControlKind::Radio, "radio"},
    {ControlKind::GroupBox, "groupbox"},
    {ControlKind::Static, "static"},
    {ControlKind::Edit, "edit"},
    {ControlKind::Combo, "combo"},
    {ControlKind::List, "list"},
    {ControlKind::ListView, "listview"},
    {ControlKind::Progress, "progress"},
    {ControlKind::Spin, "spin"},
    {ControlKind::Date, "date"},
    {ControlKind::Custom, "custom"},
}};

// Style words a template may use; anything else is a typo worth an error.
constexpr std::string_view kDialogFlags[] = {
    "popup",   "child",       "caption",     "sysmenu",    "modalframe",   "visible",
    "disabled", "border",     "center",      "control",    "setfont",      "minimizebox",
    "maximizebox", "thickframe", "3dlook",   "clipsiblings", "clipchildren", "controlparent",
    "toolwindow", "contexthelp", "absalign", "noidlemsg",
};

// One list serves every control kind, so a word meant for edits is accepted on a button too.
// ParseControlLine tests "class", "items" and "bitmap" first, so a flag with one of those names
// would not be reached.
constexpr std::string_view kControlFlags[] = {
    // every window
    "tabstop", "group", "disabled", "hidden", "border", "clientedge", "staticedge",
    "modalframe", "transparent", "notify", "vscroll", "hscroll",
    // buttons, check boxes, radios
    "default", "ownerdraw", "auto", "3state", "pushlike", "flat", "multiline", "left", "right",
    "center", "top", "bottom", "vcenter", "lefttext",
    // statics
    "nowrap", "simple", "noprefix", "sunken", "blackframe", "grayframe", "whiteframe",
    "etchedframe", "etchedhorz", "etchedvert", "blackrect", "grayrect", "whiterect",
    "centerimage", "realsizeimage", "rightjust", "endellipsis", "pathellipsis",
    // edits
    "readonly", "password", "number", "uppercase", "lowercase", "autohscroll", "autovscroll",
    "wantreturn", "nohidesel", "oemconvert",
    // combo and list boxes
    "dropdown", "droplist", "sort", "hasstrings", "ownerdrawfixed", "disablenoscroll",
    "multiplesel", "extendedsel", "nointegralheight", "usetabstops", "multicolumn",
    "noselection",
    // report lists
    "report", "list", "icon", "smallicon", "singlesel", "showselalways", "noheader",
    "nosortheader", "editlabels", "sortascending", "sortdescending", "alignleft", "aligntop",
    "autoarrange", "ownerdata", "noscroll", "nolabelwrap", "sharedimagelists",
    // progress bars, spins, date pickers
    "smooth", "vertical", "autobuddy", "setbuddyint", "alignright", "arrowkeys", "horz",
    "nothousands", "wrap", "hottrack", "shortdate", "longdate", "updown", "shownone",
    "rightalign", "time",
};

// N is deduced from the array, so one search serves both word lists. The match is exact, including
// case.
template <size_t N>
bool Known(const std::string_view (&words)[N], std::string_view word) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

std::optional<ControlKind> KindByName(std::string_view name) {
  for (const auto& [kind, kindName] : kKinds)
    if (kindName == name) return kind;
  return std::nullopt;
}

// Empty parts are kept: "a||b" gives three items, the middle one empty, and empty text gives one
// empty item. There is no escape for a bar inside an item.
std::vector<std::string> SplitItems(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    const size_t bar = text.find('|', start);
    items.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return items;
}

// Reads one line's tokens from left to right. Word, Text and Int move on only when they succeed;
// otherwise they set the error and stay put. The token vector is held by reference, so it must
// outlive the parser and stay unchanged while it is in use.
class LineParser {
 public:
  explicit LineParser(const std::vector<ResourceToken>& tokens) : tokens_(tokens) {}

  bool AtEnd() const { return pos_ >= tokens_.size(); }
  // Needs a token to be left, which is why the readers test AtEnd first.
  const ResourceToken& Peek() const { return tokens_[pos_]; }

  bool Word(std::string& out, std::string& error, const char* what) {
    // Quoting separates text from keywords: a quoted "font" is not taken as a style word, and an
    // unquoted word is not taken as a caption.
    if (AtEnd() || Peek().quoted) return Fail(error, std::string("expected ") + what);
    out = tokens_[pos_++].text;
    return true;
  }
  bool Text(std::string& out, std::string& error, const char* what) {
    if (AtEnd() || !Peek().quoted) return Fail(error, std::string("expected quoted ") + what);
    out = tokens_[pos_++].text;
    return true;
  }
  // An optional name: the next word when it is one.
  void Name(std::string& out) {
    // Cannot fail: a token that is not a name stays where it is for the next read, which is how
    // lines without a name parse.
    if (!AtEnd() && !Peek().quoted && IsResourceName(Peek().text)) out = tokens_[pos_++].text;
  }
  bool Int(int& out, std::string& error, const char* what) {
    if (AtEnd() || Peek().quoted || !ParseResourceInt(Peek().text, out))
      return Fail(error, std::string("expected a number for ") + what);
    ++pos_;
    return true;
  }

 private:
  // Returns false so that a reader can set the message and leave in one statement.
  static bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
  }
  const std::vector<ResourceToken>& tokens_;
  size_t pos_ = 0;
};

// The caller has already consumed the word "dialog". For 120 "Options" 200 100 caption font
// "Arial" 8, the id is 120, the name stays empty because a quoted token follows, the size is 200
// by 100, and caption becomes a flag.
bool ParseDialogLine(LineParser& p, DialogTemplate& out, std::string& error) {
  if (!p.Int(out.id, error, "the dialog id")) return false;
  p.Name(out.name);
  // The || chain fixes the reading order and stops at the first failure, so the message names the
  // first field that is wrong.
  if (!p.Text(out.caption, error, "caption") ||
      !p.Int(out.cx, error, "the width") || !p.Int(out.cy, error, "the height"))
    return false;
  if (out.cx <= 0 || out.cy <= 0) {
    error = "the dialog needs a positive size";
    return false;
  }
  while (!p.AtEnd()) {
    std::string word;
    if (!p.Word(word, error, "a dialog style")) return false;
    // Words that take values are handled before the plain flags, because their operands must be
    // consumed here or the next round would read them as styles. A repeated font or menu replaces
    // the earlier one.
    if (word == "font") {
      if (!p.Text(out.fontFace, error, "font face") || !p.Int(out.fontPoints, error, "font size"))
        return false;
    } else if (word == "menu") {
      if (!p.Int(out.menu, error, "the menu id")) return false;
    } else if (Known(kDialogFlags, word)) {
      out.flags.push_back(word);
    } else {
      error = "unknown dialog style \"" + word + "\"";
      return false;
    }
  }
  return true;
}

bool ParseControlLine(LineParser& p, DialogControl& c, std::string& error) {
  std::string kindName;
  // The result can be ignored: if the first token is quoted, kindName stays empty, matches no
  // kind, and is reported as an unknown kind below.
  p.Word(kindName, error, "a control kind");
  const std::optional<ControlKind> kind = KindByName(kindName);
  if (!kind) {
    error = "unknown control kind \"" + kindName + "\"";
    return false;
  }
  c.kind = *kind;
  if (!p.Int(c.id, error, "the control id")) return false;
  p.Name(c.name);
  if (!p.Text(c.text, error, "control text") ||
      !p.Int(c.x, error, "x") || !p.Int(c.y, error, "y") || !p.Int(c.cx, error, "the width") ||
      !p.Int(c.cy, error, "the height"))
    return false;
  // Zero is allowed for a control, unlike for the dialog itself.
  if (c.cx < 0 || c.cy < 0) {
    error = "negative control size";
    return false;
  }
  while (!p.AtEnd()) {
    std::string word;
    if (!p.Word(word, error, "a control style")) return false;
    if (word == "class") {
      if (!p.Text(c.className, error, "class name")) return false;
    } else if (word == "items") {
      std::string items;
      if (!p.Text(items, error, "item list")) return false;
      c.items = SplitItems(items);
    } else if (word == "bitmap") {
      if (!p.Int(c.bitmap, error, "the bitmap id")) return false;
    } else if (Known(kControlFlags, word)) {
      c.flags.push_back(word);
    } else {
      error = "unknown control style \"" + word + "\"";
      return false;
    }
  }
  // Checked after the loop because the class may stand anywhere among the styles. An empty quoted
  // class name is rejected as well.
  if (c.kind == ControlKind::Custom && c.className.empty()) {
    error = "a custom control needs class \"<name>\"";
    return false;
  }
  return true;
}

}  // namespace

// The view points at a string literal in kKinds, so it stays valid for the whole run.
std::string_view ControlKindName(ControlKind kind) {
  for (const auto& [k, name] : kKinds)
    if (k == kind) return name;
  return "?";
}

bool DialogControl::Has(std::string_view flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

bool DialogTemplate::Has(std::string_view flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

// Returns the first match, so for an id shared by several controls, such as -1, the later ones are
// not found. The pointer goes into the controls vector and becomes invalid if that vector is
// reallocated.
const DialogControl* DialogTemplate::Find(int controlId) const {
  for (const DialogControl& c : controls)
    if (c.id == controlId) return &c;
  return nullptr;
}

bool ParseDialogTemplate(std::string_view text, DialogTemplate& out, std::string& error) {
  // Clears whatever the caller passed in. On failure, out keeps the parts read so far, so it
  // should be used only when the result is true.
  out = DialogTemplate{};
  bool haveHeader = false;
  int lineNumber = 0;
  std::vector<ResourceToken> tokens;
  for (std::string_view line : ResourceLines(text)) {
    // Counted before empty lines are skipped, so the numbers in messages match positions in the
    // text's line sequence.
    ++lineNumber;
    std::string why;
    if (!TokenizeResourceLine(line, tokens, why)) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
    if (tokens.empty()) continue;
    // A new parser is needed for each line, since it starts at token 0 of the vector just filled.
    LineParser p(tokens);
    if (!haveHeader) {
      std::string word;
      if (tokens[0].quoted || tokens[0].text != "dialog") {
        error = "line " + std::to_string(lineNumber) + ": expected \"dialog\" first";
        return false;
      }
      // Cannot fail after the test above; it just moves the cursor past "dialog".
      p.Word(word, why, "dialog");
      if (!ParseDialogLine(p, out, why)) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
      }
      haveHeader = true;
      // Lines after the header are read as controls, so a second "dialog" line fails as an unknown
      // control kind.
      continue;
    }
    DialogControl control;
    // Kept so that CheckDialogTemplate can point at the line long after the text has been parsed.
    control.line = lineNumber;
    if (!ParseControlLine(p, control, why)) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
    out.controls.push_back(std::move(control));
  }
  // Text without any tokens gets through the loop without an error and is caught here.
  if (!haveHeader) {
    error = "no dialog line";
    return false;
  }
  return true;
}

// Collects the problems instead of stopping at the first; an empty result means none were found.
std::vector<std::string> CheckDialogTemplate(const DialogTemplate& dialog) {
  std::vector<std::string> problems;
  std::map<int, int> firstLine;
  std::map<std::string, int> nameLine;
  constexpr int kClosedComboHeight = 12;
  for (const DialogControl& c : dialog.controls) {
    const std::string where = "dialog " + std::to_string(dialog.id) + " line " +
                              std::to_string(c.line) + " (id " + std::to_string(c.id) + ")";
    // The id -1 may be shared by any number of controls, so it is left out of the duplicate test.
    if (c.id != -1) {
      // emplace keeps the existing entry, so a third use of an id is also reported against the
      // first line that had it.
      auto [it, inserted] = firstLine.emplace(c.id, c.line);
      if (!inserted)
        problems.push_back(where + ": id already used on line " + std::to_string(it->second));
    }
    if (!c.name.empty()) {
      if (c.id == -1) problems.push_back(where + ": a name needs an id");
      auto [it, inserted] = nameLine.emplace(c.name, c.line);
      if (!inserted)
        problems.push_back(where + ": name " + c.name + " already used on line " + std::to_string(it->second));
    }
    // A combo box's height includes its drop-down list, which may hang below the dialog, so at
    // most 12 units count. In a dialog 100 units high, a combo at y = 80 with height 60 passes
    // (92), while an edit of that size is reported (140).
    const int height = c.kind == ControlKind::Combo ? std::min(c.cy, kClosedComboHeight) : c.cy;
    // Touching the right or bottom border is allowed; only going past it is a problem.
    if (c.x < 0 || c.y < 0 || c.x + c.cx > dialog.cx || c.y + height > dialog.cy)
      problems.push_back(where + ": outside the dialog's " + std::to_string(dialog.cx) + " x " +
                         std::to_string(dialog.cy) + " units");
  }
  return problems;
}

// Returns nothing when the resource is absent, does not parse or holds another id. error may be
// null, and it is left untouched on success.
std::optional<DialogTemplate> LoadDialogTemplate(int id, std::string* error) {
  const std::string path = "dialogs/" + std::to_string(id) + ".dlg";
  const std::optional<std::string_view> text = FindResource(path);
  if (!text) {
    if (error) *error = "no dialog template " + path;
    return std::nullopt;
  }
  DialogTemplate dialog;
  std::string why;
  if (!ParseDialogTemplate(*text, dialog, why)) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  }
  // The id appears in both the path and the header line; a mismatch, for example after copying a
  // template, is refused.
  if (dialog.id != id) {
    if (error) *error = path + ": holds dialog " + std::to_string(dialog.id);
    return std::nullopt;
  }
  return dialog;
}

std::vector<int> EmbeddedDialogIds() {
  std::vector<int> ids;
  constexpr std::string_view kPrefix = "dialogs/", kSuffix = ".dlg";
  // The table ends with an entry whose path is null.
  for (const EmbeddedResource* r = EmbeddedResourceTable(); r->path; ++r) {
    std::string_view path = r->path;
    // The size test comes before the suffix test, so path.size() - kSuffix.size() cannot wrap
    // around. It also demands at least one character between the two: "dialogs/.dlg" is skipped.
    if (path.substr(0, kPrefix.size()) != kPrefix || path.size() <= kPrefix.size() + kSuffix.size() ||
        path.substr(path.size() - kSuffix.size()) != kSuffix)
      continue;
    int id = 0;
    // For "dialogs/120.dlg" this cuts 15 - 8 - 4 = 3 characters from position 8, giving 120. A
    // name that is not a number is passed over silently.
    if (ParseResourceInt(path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size()), id))
      ids.push_back(id);
  }
  // Gives ascending ids whatever the order of the table.
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace platform
