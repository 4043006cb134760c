#pragma once
// The data files of the analysis runs: how each row is spelled, described once
// here, and the files written through the data-file writer (Windows-1252, CR
// LF). Lengths in inches with 2 decimals or millimetres with none; moduli in
// ksi or MPa; strains in microstrain; displacements in thousandths of an inch
// (mils) or, in SI, micrometres; numbers through the run-time's printf, an
// infinite damage as "Infinite".

#include <string>

#include "engine/RunDataRows.h"

// The text of one row, "\n" line ends, UTF-8.
std::string RunDataRowText(const RunDataRow& row, const DataRowStyle& style);

// Writes the rows of the runs: a batch header starts its file anew, every
// other row is appended.
class RunDataFiles : public IRunDataFiles {
 public:
  WriteAsideResult Write(const std::string& path, std::span<const RunDataRow> rows,
                         const DataRowStyle& style) override;
};
