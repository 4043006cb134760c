/*
 * Looks up fixed data for a kind of text export and builds the strings that go with it: a proposed
 * file name, a path without its extension and the status lines. Nothing is opened or written, and
 * no state is kept between calls.
 */
#include "reports/ExportFiles.h"

namespace {

// Indexed by the value of ExportKind, so the rows must stay in the enumerators' order. The last
// member is a separate numbering: Excel is row 2 but has export format 1.
constexpr ReportFileType kTypes[3] = {
    {".txt", "Tab-Delimited Text File (*.txt)|", "Save As Text File", 2},
    {".csv", "Comma-Delimited Text File (*.csv)|", "Save As Comma-Delimited Text File", 3},
    {".xls", "Excel Spreadsheet (*.xls)|", "Save As Excel Spreadsheet", 1},
};

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

const ReportFileType& ReportFileTypeOf(ExportKind kind) { return kTypes[static_cast<int>(kind)]; }

ExportKind ExportKindOfExtension(const std::string& extension) {
  if (extension == "txt") return ExportKind::Text;
  if (extension == "csv") return ExportKind::Comma;
  return ExportKind::Excel;
}

std::string DefaultExportName(const std::string& projectPath, const std::string& suffix,
                              const std::string& extension) {
  return projectPath.substr(0, projectPath.find('.')) + suffix + extension;
}

std::string WithoutFileExtension(const std::string& path) {
  const std::string::size_type name = path.find_last_of("/\\");
  const std::string::size_type dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: in "C:\a.b\report" the dot is at 4 and
  // the separator at 6, so the path is returned whole.
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) return path;
  return path.substr(0, dot);
}

std::string OutputWillBeSavedText(const std::string& fileName) { return "Output will be saved as " + Quoted(fileName); }

std::string OutputWasSavedText(const std::string& fileName, bool onNewLine) {
  return std::string(onNewLine ? "Output was saved as\n" : "Output was saved as ") + Quoted(fileName);
}

std::string OutputNotSavedText(const std::string& fileName) { return "Output could not be saved as " + Quoted(fileName); }
