#include "reports/OutputReports.h"

#include <cstdint>
#include <optional>

#include "app/LayrixDocData.h"
#include "base/RegularFile.h"
#include "engine/RunServices.h"
#include "reports/AxleDetailsReport.h"
#include "results/BatchCount.h"
#include "reports/BatchFiles.h"
#include "reports/DesignReport.h"
#include "platform/FormatTime.h"
#include "platform/Services.h"

namespace {

constexpr int kReportSlot = 0, kAxleSlot = 1, kBatchSlot = 2;
constexpr int kAxleDetailsKind = 4;  // the failures of the axle details, beside the report kinds

// The bytes the Monte Carlo data header begins with in a report file.
constexpr char kAllCyclesStart[] = "\r\n\r\n*** MONTE CARLO DATA (ALL CYCLES) ***";

// A report file is read back whole before it is rewritten; none comes near this.
constexpr std::uint64_t kMaxReportBytes = std::uint64_t{1} << 30;

}  // namespace

OutputReports::OutputReports(const LayrixDocData& doc, OutputWork& work, OutputViewData& view,
                             ReportServices services)
    : doc_(doc), w_(work), v_(view), s_(services) {}

std::string OutputReports::Now() const {
  platform::IClock& clock = s_.clock ? *s_.clock : platform::Service<platform::IClock>::Get();
  return platform::FormatTime(clock.Now(), "%x");
}

bool OutputReports::Failed(int kind, const std::string& path, const WriteAsideResult& why) {
  DamageServices boxes;
  boxes.messages = s_.messages;
  ShowRunMessage(boxes, FileNotWrittenMessage(path, why));
  w_.m_bFileError = 1;
  switch (kind) {
    case kBatchHeaderReport: v_.batch.m_bBatchFileOk = 0; break;
    case kReliabilityReport:
      v_.reliability.m_bFileReady = 0;
      v_.reliability.m_bReliabilityWritten = 0;
      break;
    case kAxleDetailsKind: v_.basic.m_bAxleReportWritten = 0; break;
    default: v_.basic.m_bReportWritten = 0; break;
  }
  return false;
}

bool OutputReports::WriteOutputFile(int kind) {
  // A file of this request could not be written: it was said once.
  if (w_.m_bFileError) return false;
  v_.m_strReportDate = Now();
  switch (kind) {
    case kBatchHeaderReport: return WriteBatchFiles();
    case kReliabilityReport: return WriteReliabilityRewrite();
    case kDamageReport:
    case kAllCyclesReport:
    case kLifeSummaryReport: return WriteReport(kind);
    default: return false;
  }
}

bool OutputReports::WriteReport(int kind) {
  const std::string& path = doc_.m_ExportPathName[kReportSlot];
  const ReportSource src{doc_, w_, v_, v_.m_strReportDate, doc_.m_ExportFileName[kReportSlot]};
  ReportSink out(ReportSeparator(v_.m_nExportFormat));
  WriteDesignReport(out, src, kind);
  const std::uint64_t reportBytes = ReportFileBytes(out.Str()).size();
  if (kind == kAllCyclesReport) WriteAllCyclesHeader(out, src);
  if (kind != kLifeSummaryReport) out.Text("\n");
  if (const WriteAsideResult written = ReplaceReportFile(path, out.Str()); !written)
    return Failed(kind, path, written);
  v_.basic.m_bReportWritten = 1;
  v_.m_strOutputFileName = src.outputFileName;
  // The rows of all cycles follow the header of kind 2 only.
  if (kind == kAllCyclesReport)
    v_.m_AllCycles = {path, reportBytes};
  else if (v_.m_AllCycles.path == path)
    v_.m_AllCycles = {};
  return true;
}

bool OutputReports::WriteReliabilityRewrite() {
  const std::string& path = doc_.m_ExportPathName[kReportSlot];
  WriteAsideResult unread;
  unread.failure = WriteAsideFailure::CannotReplace;
  const std::optional<std::string> old = ReadRegularFile(path, kMaxReportBytes, unread.reason);
  if (!old) return Failed(kReliabilityReport, path, unread);
  // The Monte Carlo data (header and rows) the file holds behind the report
  // it started with.
  std::string_view tail;
  const AllCyclesMark& mark = v_.m_AllCycles;
  if (mark.path == path && mark.offset <= old->size() &&
      std::string_view(*old).substr(mark.offset).starts_with(kAllCyclesStart))
    tail = std::string_view(*old).substr(mark.offset);
  const ReportSource src{doc_, w_, v_, v_.m_strReportDate, v_.m_strOutputFileName};
  ReportSink out(ReportSeparator(v_.m_nExportFormat));
  WriteDesignReport(out, src, kReliabilityReport);
  const std::uint64_t reportBytes = ReportFileBytes(out.Str()).size();
  if (tail.empty()) out.Text("\n");
  if (const WriteAsideResult written = ReplaceReportFile(path, out.Str(), tail); !written)
    return Failed(kReliabilityReport, path, written);
  v_.m_AllCycles = tail.empty() ? AllCyclesMark{} : AllCyclesMark{path, reportBytes};
  v_.reliability.m_bFileReady = 1;
  v_.reliability.m_bReliabilityWritten = 1;
  return true;
}

bool OutputReports::WriteBatchFiles() {
  const BatchSettings settings = BatchRunSettingsOf(doc_, v_);
  // The batch file's footer names the batch file itself. The name the last
  // report left (m_strOutputFileName) is empty until a report is written and
  // otherwise names that report, never this file; it stays the report's, for
  // the reliability rewrite of that report.
  const ReportSource src{doc_, w_, v_, v_.m_strReportDate, doc_.m_ExportFileName[kBatchSlot]};
  ReportSink out(ReportSeparator(v_.m_nExportFormat));
  WriteDesignReport(out, src, kBatchHeaderReport);
  WriteBatchSection(out, src, settings);
  out.Text("\n");
  for (auto& row : w_.m_strResponseFile)
    for (std::string& path : row) path.clear();
  const std::string& batchPath = doc_.m_ExportPathName[kBatchSlot];
  if (const WriteAsideResult written = ReplaceReportFile(batchPath, out.Str()); !written)
    return Failed(kBatchHeaderReport, batchPath, written);
  v_.batch.m_bBatchFileOk = 1;
  for (const BatchDataFile& file : BatchDataFiles(src, settings)) {
    if (const WriteAsideResult written = ReplaceReportFile(file.path, file.text); !written)
      return Failed(kBatchHeaderReport, file.path, written);
    w_.m_strResponseFile[file.group][file.entry] = file.path;
    v_.batch.m_bBatchFileOk = 1;
  }
  return true;
}

bool OutputReports::WriteAxleDetailsFile() {
  if (w_.m_bFileError) return false;
  v_.m_strReportDate = Now();
  const ReportSource src{doc_, w_, v_, v_.m_strReportDate, doc_.m_ExportFileName[kAxleSlot]};
  ReportSink out(ReportSeparator(v_.m_nExportFormat));
  WriteAxleDetails(out, src);
  const std::string& path = doc_.m_ExportPathName[kAxleSlot];
  if (const WriteAsideResult written = ReplaceReportFile(path, out.Str()); !written)
    return Failed(kAxleDetailsKind, path, written);
  v_.basic.m_bAxleReportWritten = 1;
  v_.m_strOutputFileName = src.outputFileName;
  return true;
}
