/*
 * Turns a caller's type list into the platform save dialog's request, and the answer into a path,
 * file name, extension and type. AskExportFile parses the list once, and the filter list, opening
 * name, opening type and type-change callback work from that result, so dialog type n is entry n -
 * 1 throughout. The remaining functions are string rules that keep no state.
 */
#include "app/ExportFileDialog.h"

#include "platform/FileDialog.h"
#include "platform/Services.h"

namespace {

// Entries past the limit are not dropped: SplitTokens leaves them joined to the twentieth, whose
// description then carries them.
constexpr int kMaxFileTypes = 20;

// Where the file name starts in a field or path that may name folders.
std::size_t FileNameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

// Each pass skips delimiters, records where a token starts and ends it in the buffer. An unclosed
// quote runs to the end of the text.
std::vector<std::string> SplitTokens(std::string_view text, int maxTokens, char delimiter) {
  // The tokens are cut out of a private copy in place: an end mark replaces
  // each delimiter that ends a token and each closing quote.
  std::string buffer(text);
  buffer.push_back('\0');
  char* s = buffer.data();
  std::vector<const char*> starts;
  char quote = 0;
  for (;;) {
    while (*s != '\0' && *s == delimiter) ++s;
    if (*s == '\0' || static_cast<int>(starts.size()) >= maxTokens) break;
    if (quote == 0 && (*s == '"' || *s == '\'')) quote = *s++;
    starts.push_back(s);
    while (*s != '\0' && (quote != 0 ? *s != quote : *s != delimiter)) ++s;
    if (*s != '\0' && quote != 0) {
      *s++ = '\0';
      quote = 0;
    }
    if (*s == '\0') break;
    // At the limit the delimiter stays uncut and the check above ends the loop: "a|b|c" with two
    // tokens gives "a" and "b|c".
    if (static_cast<int>(starts.size()) == maxTokens) continue;
    *s++ = '\0';
  }
  // The starts point into the buffer, so the tokens are copied out before it goes; each copy stops
  // at its end mark.
  return std::vector<std::string>(starts.begin(), starts.end());
}

std::vector<ExportFileType> ParseExportFileTypes(std::string_view filters) {
  std::vector<ExportFileType> types;
  for (std::string& entry : SplitTokens(filters, kMaxFileTypes, '|')) {
    ExportFileType type;
    const std::size_t open = entry.find('(');
    if (open != std::string::npos) {
      const std::size_t close = entry.find(')', open + 1);
      if (close != std::string::npos) type.pattern = entry.substr(open + 1, close - open - 1);
    }
    // substr(1) would throw on an empty pattern, so an entry without parentheses keeps both fields
    // empty.
    if (!type.pattern.empty()) type.extension = type.pattern.substr(1);
    // Moved last, because the pattern is cut out of the entry first.
    type.description = std::move(entry);
    types.push_back(std::move(type));
  }
  return types;
}

std::string BuildExportFilterList(const std::vector<ExportFileType>& types) {
  std::string list;
  for (const ExportFileType& type : types) list += type.description + "|" + type.pattern + "|";
  return list + "|";
}

std::string InitialExportFileName(std::string_view proposedName,
                                  const std::vector<ExportFileType>& types) {
  if (!proposedName.empty()) return std::string(proposedName);
  return "*" + (types.empty() ? std::string() : types.front().extension);
}

int InitialExportTypeIndex(std::string_view proposedName, const std::vector<ExportFileType>& types) {
  const std::string_view name = proposedName.substr(FileNameStart(proposedName));
  const std::size_t point = name.find('.');
  if (point == std::string_view::npos) return 1;
  // "report.final.txt" gives ".final.txt", which does not match a ".txt" type and so opens on type
  // 1.
  const std::string_view tail = name.substr(point);
  for (std::size_t i = 0; i < types.size(); ++i)
    if (tail == types[i].extension) return static_cast<int>(i) + 1;
  return 1;
}

std::string ExtensionOfTypeText(std::string_view typeText) {
  const std::size_t star = typeText.find('*');
  if (star == std::string_view::npos) return {};
  const std::size_t close = typeText.find(')', star + 1);
  const std::size_t end = close == std::string_view::npos ? typeText.size() : close;
  // For "(*.csv)" the star is at 1 and the bracket at 6, so 6 - 1 - 1 = 4 characters: ".csv".
  return std::string(typeText.substr(star + 1, end - star - 1));
}

std::string RenameForFileType(std::string_view field, std::string_view extension) {
  if (field.empty()) return "*" + std::string(extension);
  const std::size_t nameStart = FileNameStart(field);
  // Searching from the file name on spares points in folders: "v1.2/report" has none there, so the
  // whole field is kept and becomes "v1.2/report.csv".
  const std::size_t point = field.find('.', nameStart);
  std::string renamed(field.substr(0, point));
  return renamed + std::string(extension);
}

std::optional<ExportFileChoice> AskExportFile(std::string_view title, std::string_view filters,
                                              std::string_view proposedName) {
  const std::vector<ExportFileType> types = ParseExportFileTypes(filters);
  platform::FileDialogRequest request;
  request.title = std::string(title);
  request.filters = BuildExportFilterList(types);
  request.proposedName = InitialExportFileName(proposedName, types);
  request.typeIndex = InitialExportTypeIndex(proposedName, types);
  // The callback holds its own copy of the types; an index outside the list leaves the field as it
  // was.
  request.onTypeChange = [types](const std::string& field, int typeIndex) {
    if (typeIndex < 1 || typeIndex > static_cast<int>(types.size())) return field;
    return RenameForFileType(field, ExtensionOfTypeText(types[typeIndex - 1].description));
  };
  std::optional<platform::FileChoice> chosen =
      platform::Service<platform::IFileDialog>::Get().SaveAs(request);
  if (!chosen || chosen->path.empty()) return std::nullopt;
  ExportFileChoice choice;
  choice.path = chosen->path;
  choice.fileName = choice.path.substr(FileNameStart(choice.path));
  // The last point counts here, unlike in the type match: "report.final.txt" gives "txt".
  const std::size_t point = choice.fileName.rfind('.');
  if (point != std::string::npos) choice.extension = choice.fileName.substr(point + 1);
  choice.typeIndex = chosen->typeIndex;
  return choice;
}

bool ChooseExcelFile(std::string& path) {
  std::optional<ExportFileChoice> choice =
      AskExportFile("Save As Excel Workbook", "Excel Workbook (*.xls)|", path);
  if (!choice) return false;
  path = choice->path;
  return true;
}
