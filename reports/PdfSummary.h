#pragma once
// The PDF design summary: one US Letter page with the preliminary life
// estimate, the reliability, the project, climate, structure and traffic
// information, the notes, the disclaimer and the time of creation.
//
// Layout (points from the bottom left): margins 72, text width 468, column
// stops in halves, thirds, quarters and sixths of it; the title centred with
// its baseline at 704, the lines and rows below it at fixed steps, the
// disclaimer from 112 down in 7-point oblique, the time at (72, 72). Table
// cells are text centred between two stops with a stroked box around each.
// Notes and disclaimer wrap at blanks and line feeds; a word wider than the
// line is broken between characters, and line ends are never drawn.

#include <string>

#include "reports/DesignSummary.h"
#include "reports/PdfPage.h"
#include "platform/Clock.h"

// Draws the summary on the page.
void DrawPdfDesignSummary(IPdfPage& page, const DesignSummaryData& data, const platform::LocalTime& created);

// Writes the summary to the file at `path`. The file is written aside and
// then put in place (base/WriteAside.h), so a failure leaves no half-written
// file and an existing file as it was. False, with the reason in `error`, when the
// library fails or the file cannot be written.
bool WritePdfDesignSummary(const DesignSummaryData& data, const platform::LocalTime& created,
                           const std::string& path, std::string& error);

// The output view's PDF command: asks for the file ("Save As PDF"), writes
// the summary and opens it in the user's PDF reader. A summary that could
// not be written is told in a message box, and nothing is opened.
struct PdfSummaryOutcome {
  bool written = false;
  std::string path;
  platform::LocalTime created;  // the time printed on the summary
};
PdfSummaryOutcome CreatePdfDesignSummary(const DesignSummaryData& data);
