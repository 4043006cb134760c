/*
 * Words non-finite numbers, evens out line breaks and passes encoded report text to the
 * write-aside helpers.
 */
#include "reports/ReportSink.h"

#include "base/TextEncoding.h"

char ReportSeparator(int exportFormat) { return exportFormat == 3 ? ',' : '\t'; }

std::string ReportNumber(std::string_view format, double value) {
  if (std::isnan(value)) return "NA";
  if (std::isinf(value)) return value > 0 ? "Infinite" : "-Infinite";
  return CrtFormat(format, value);
}

std::string ReportLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped, so "a\r\nb" becomes "a\nb" while a lone CR
    // stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string ReportFileBytes(std::string_view text) { return ToWindowsTextFile(text); }

WriteAsideResult ReportFileWritable(const std::string& path) { return CheckWriteAside(path); }

WriteAsideResult ReplaceReportFile(const std::string& path, std::string_view text, std::string_view tailBytes) {
  const std::string bytes = ReportFileBytes(text);
  // The tail skips the conversion, and a failed first write skips the tail and reports failure.
  return WriteAside(path, [&](AsideFile& file) { return file.Write(bytes) && file.Write(tailBytes); });
}
