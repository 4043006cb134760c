#pragma once
// The one place every text report is written through: the design report and
// the life summary, the reliability reports, the batch file with its separate
// data files and the selected-axle details.
//
// A writer puts its text into a ReportSink (UTF-8, "\n" line ends, every
// number through the run-time's printf, CrtFormat) and the sink's text is then
// written as the program's text files hold it: Windows-1252 bytes with CR LF
// line ends. A report file is written whole, aside, and then put in place of
// the old one, so a failure never leaves a half-written report under the
// user's name; the drivers append their rows afterwards (base/DataFile).

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/CrtFormat.h"
#include "base/WriteAside.h"

// The field separator of a report: a comma for comma-delimited text (export
// format 3), a TAB for every other format (".xls" and ".txt" reports are
// tab-delimited text).
char ReportSeparator(int exportFormat);

class ReportSink {
 public:
  explicit ReportSink(char separator) : sep_(separator) {}

  char Sep() const { return sep_; }

  // printf-style text through the run-time's formatting. Every "%c" of the
  // report formats is given Sep() (or the character named beside the call).
  template <class... Args>
  void Put(std::string_view format, const Args&... args) {
    text_ += CrtFormat(format, args...);
  }
  void Text(std::string_view text) { text_ += text; }
  // `count` separators in a row.
  void Seps(int count) { text_.append(count > 0 ? static_cast<std::size_t>(count) : 0u, sep_); }

  const std::string& Str() const { return text_; }
  std::size_t Size() const { return text_.size(); }

 private:
  char sep_;
  std::string text_;
};

// A number in one of the report's formats, or the words for a value no
// format can show: "Infinite" for a value too large to count (no fatigue
// under compression, a strain that gives no limit), "NA" for a value that
// cannot be computed. No report ever holds the run-time's "1.#INF" texts.
std::string ReportNumber(std::string_view format, double value);

// A text field of the project as one report line holds it: its line breaks
// (CR LF, as the project keeps them, or LF) as the report's own.
std::string ReportLines(std::string_view text);

// The bytes a report file holds for a sink's text.
std::string ReportFileBytes(std::string_view text);

// Whether a report could be written at `path` (the checks the writing
// makes first), without touching a file that is there: the pages' test of a
// chosen file before a run. On failure the result says why.
WriteAsideResult ReportFileWritable(const std::string& path);

// Writes the text as a whole new file at `path`, aside and then in place of
// the old one, followed by `tailBytes` as they stand (bytes kept from the old
// file). On failure the result says why the file cannot be written there.
WriteAsideResult ReplaceReportFile(const std::string& path, std::string_view text, std::string_view tailBytes = {});
