#pragma once
// The save dialog of every export (reports, PDF summary, bitmaps, version-7
// file, workbooks): the caller passes a title, a list of file types written as
// "Description (*.ext)|" entries and a proposed name; the dialog preselects the
// type that matches the proposed name and switches the name's extension when
// the user picks another type. The dialog itself is the platform's
// (platform::IFileDialog); this file holds its rules.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits `text` at `delimiter` into at most maxTokens tokens. Runs of
// delimiters separate like one; a token that starts with a double or single
// quote runs to the matching quote (delimiters inside stay, the quotes go).
// When the limit is reached the last token runs to the end of the text,
// delimiters included.
std::vector<std::string> SplitTokens(std::string_view text, int maxTokens, char delimiter);

struct ExportFileType {
  std::string description;  // "Tab-Delimited Text File (*.txt)"
  std::string pattern;      // the text inside the first parentheses: "*.txt"
  std::string extension;    // the pattern without its first character: ".txt"
};

// The entries of a file-type list ("Name (*.x)|Name (*.y)|"), at most 20.
std::vector<ExportFileType> ParseExportFileTypes(std::string_view filters);

// The platform dialog's filter list: "Name (*.x)|*.x|Name (*.y)|*.y||".
std::string BuildExportFilterList(const std::vector<ExportFileType>& types);

// The name the dialog opens with: the proposed name, or "*" and the first
// type's extension when none is proposed.
std::string InitialExportFileName(std::string_view proposedName,
                                  const std::vector<ExportFileType>& types);

// The type the dialog opens on, counted from 1: the first type whose extension
// equals the proposed file name from its first point on (case-sensitive), else 1.
// Only the file name counts, never the folders above it.
int InitialExportTypeIndex(std::string_view proposedName, const std::vector<ExportFileType>& types);

// The extension a file-type text stands for: from its first "*" (not included)
// to the following ")": ".csv" for "Comma-Delimited Text File (*.csv)". A text
// without "*" gives an empty extension, one without ")" the rest of the text.
std::string ExtensionOfTypeText(std::string_view typeText);

// The file-name field after the user picked a type with `extension`: an empty
// field becomes "*" and the extension; otherwise the file name loses everything
// from its first point on (report.final.txt -> report.csv) or, without a point,
// gets the extension appended. Folders in the field are left as they are.
std::string RenameForFileType(std::string_view field, std::string_view extension);

// What the dialog gives back on OK.
struct ExportFileChoice {
  std::string path;       // full path as chosen
  std::string fileName;   // the last part of the path
  std::string extension;  // the file name's text after its last point, without it ("" if none)
  int typeIndex = 1;      // chosen type, counted from 1
};

// Runs the platform's save dialog (it asks before overwriting a file).
// Nothing when the user cancels.
std::optional<ExportFileChoice> AskExportFile(std::string_view title, std::string_view filters,
                                              std::string_view proposedName);

// Asks for an Excel workbook name ("Save As Excel Workbook"), proposing
// `path`; on OK stores the chosen full path in `path` and returns true.
bool ChooseExcelFile(std::string& path);
