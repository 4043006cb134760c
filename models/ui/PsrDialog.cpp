/*
 * Shows the performance-curve coefficients and the table rows for one overlay design. The opener
 * computes them from the design, copies them into the dialog's public members and runs it, so the
 * members must be filled before DoModal. The dialog's result is ignored, as nothing is taken back.
 */
#include "models/ui/PsrDialog.h"

#include <vector>

#include "platform/qt/Controls.h"

namespace {
using Ids = dlg::Psr;
}  // namespace

CPsrDialog::CPsrDialog(CLayrixDoc* project) : EquationDialog(Ids::kTemplate, project, PsrEquation()) {
  EnableScreenCapture("_PSR");
}

// The rows' texts were tabbed for the font the program was written with:
// the heading and the three class rows are lined up as one table instead.
bool CPsrDialog::OnInitDialog() {
  EquationDialog::OnInitDialog();
  std::vector<platform::StaticText*> table;
  // The heading is aligned together with the rows, so that their tabbed columns share the same
  // positions; the mill row is not part of this table.
  for (int id : {Ids::kTableHeading, Ids::kThicknessRow, Ids::kSoilRow, Ids::kEsalRow})
    table.push_back(Control<platform::StaticText>(id));
  platform::AlignTabbedColumns(table);
  return true;
}

void CPsrDialog::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(Ids::kPsrInitial, m_dPSRInitial);
  dx.Text(Ids::kA, m_dA);
  dx.Text(Ids::kB, m_dB);
  dx.Text(Ids::kC, m_dC);
  dx.Text(Ids::kThicknessRow, m_strThicknessRow);
  dx.Text(Ids::kSoilRow, m_strSoilRow);
  dx.Text(Ids::kEsalRow, m_strEsalRow);
  dx.Text(Ids::kMillRow, m_strMillRow);
}

void ShowOverlayPsr(CLayrixDoc& doc, const OverlayPsrInputs& design) {
  CPsrDialog dialog(&doc);
  const PerformanceCurveCell cell = ComputeOverlayPsr(design).coefficients;
  dialog.m_dPSRInitial = cell.psrInitial;
  dialog.m_dA = cell.a;
  dialog.m_dB = cell.b;
  dialog.m_dC = cell.c;
  // A nonzero SIUnits asks for the rows in SI units.
  const PsrDialogRows rows = PsrDialogRowsOf(design, doc.SIUnits != 0);
  dialog.m_strThicknessRow = rows.thickness;
  dialog.m_strSoilRow = rows.soil;
  dialog.m_strEsalRow = rows.esal;
  dialog.m_strMillRow = rows.mill;
  dialog.DoModal();
}
