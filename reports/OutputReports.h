#pragma once
// The output view's report files: WriteOutputFile writes the report of a
// kind (-1 the batch file with its separate data files, 0 the damage report,
// 1 the reliability report, 2 the reliability report with the header of the
// Monte Carlo data of all cycles, 3 the life summary), WriteAxleDetailsFile
// the selected-axle details. The window's view calls them when the update
// asks it to (IOutputObserver::WriteOutputFile and WriteAxleDetailsFile).
//
// Files: export slot 0 for kinds 0 to 3, slot 1 for the axle details, slot 2
// for the batch file; a comma separator for export format 3, else a TAB.
// Each file is written whole, aside, and then put in place of the old one.
// The reliability report (kind 1) takes the place of the report at the start
// of its file: the Monte Carlo data of all cycles that kind 2 began and the
// run appended stay behind it, whatever the lengths; without such data the
// file holds the reliability report alone. The file must exist (kind 0 or 2
// made it).
//
// A file that cannot be written is said once, with the system's reason
// (FileNotWrittenMessage: "The file <path> cannot be written: <reason>.",
// else "File is in use by another program."), clears the saved flag of the
// page that asked and sets the working
// members' file error (m_bFileError, also: m_bFileInUse): while it is set no
// report and no data row is written. The update clears it at the start of
// every requested write, and the pages clear it when the user chooses a new
// file.

#include "base/WriteAside.h"
#include "engine/OutputWork.h"
#include "results/OutputViewData.h"
#include "reports/ReportSections.h"  // the report kinds

struct LayrixDocData;
namespace platform {
class IMessageBox;
class IClock;
}  // namespace platform

struct ReportServices {
  platform::IMessageBox* messages = nullptr;  // null: the installed message box
  platform::IClock* clock = nullptr;          // null: the installed clock
};

class OutputReports {
 public:
  OutputReports(const LayrixDocData& doc, OutputWork& work, OutputViewData& view, ReportServices services = {});

  // True when the report (and for kind -1 every data file) was written.
  bool WriteOutputFile(int kind);
  bool WriteAxleDetailsFile();

 private:
  bool WriteReport(int kind);
  bool WriteReliabilityRewrite();
  bool WriteBatchFiles();
  bool Failed(int kind, const std::string& path, const WriteAsideResult& why);
  std::string Now() const;

  const LayrixDocData& doc_;
  OutputWork& w_;
  OutputViewData& v_;
  ReportServices s_;
};
