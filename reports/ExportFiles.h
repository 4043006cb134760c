#pragma once
// The report files the output pages offer: the three "txt", "csv" and "xls"
// buttons of the Basic, Reliability and Batch Mode pages, each with its file
// type and export format, and the file names the pages propose.

#include <string>

// The three kinds of text file: tab-delimited ".txt", comma-delimited ".csv"
// and tab-delimited text named ".xls" (opened by spreadsheet programs).
enum class ExportKind { Text = 0, Comma = 1, Excel = 2 };

struct ReportFileType {
  const char* extension;  // ".txt"
  const char* filter;     // the save dialog's file type: "Tab-Delimited Text File (*.txt)|"
  const char* title;      // the save dialog's title: "Save As Text File"
  int exportFormat;       // ExportFormat: 2 tab text, 3 comma text, 1 tab text named .xls
};
const ReportFileType& ReportFileTypeOf(ExportKind kind);

// The kind of a stored extension (without the dot): "txt" and "csv" their
// own, anything else the spreadsheet file.
ExportKind ExportKindOfExtension(const std::string& extension);

// A proposed file name: the project's path up to, not including, its first
// '.' (the whole path when it holds none), then `suffix` and `extension`. An
// unsaved project (empty path) proposes the suffix and extension alone.
std::string DefaultExportName(const std::string& projectPath, const std::string& suffix,
                              const std::string& extension);

// The path without the extension of its file name ("C:\a.b\report.txt" ->
// "C:\a.b\report"); a file name without one leaves the path as it is.
std::string WithoutFileExtension(const std::string& path);

// The pages' status lines: "Output will be saved as \"name\"", "Output was
// saved as \"name\"" and "Output could not be saved as \"name\"".
std::string OutputWillBeSavedText(const std::string& fileName);
std::string OutputWasSavedText(const std::string& fileName, bool onNewLine = false);
std::string OutputNotSavedText(const std::string& fileName);
