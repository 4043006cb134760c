#pragma once
// The design report of the output view in its kinds: the damage report (0),
// the reliability report (1, the rewrite after a Monte Carlo run), the
// reliability report with the header of the Monte Carlo data of all cycles
// (2), the life summary (3), and the design report that begins the batch file
// (-1). Text only; reports/OutputReports.h writes the files.

#include "reports/ReportSections.h"

// The report of a kind up to and including its "Date" line; the life summary
// (kind 3) complete.
void WriteDesignReport(ReportSink& out, const ReportSource& src, int kind);

// The header of the Monte Carlo data of all cycles that follows the "Date"
// line of kind 2 (without the report's closing line end).
void WriteAllCyclesHeader(ReportSink& out, const ReportSource& src);

// The life tables of the design report: a row per model in research mode (or
// in the reliability rewrite), else one unnamed row; reliabilities in percent
// per model for the kinds above 0.
void WriteLifeTables(ReportSink& out, const ReportSource& src, int kind);
