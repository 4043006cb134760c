#pragma once
// "Layrix - Present Serviceability Rating": what the rating means, the
// performance curve of HMA overlays and the coefficients of the current
// design's cell of the table. It shows copies only and writes nothing back.

#include <string>

#include "models/Serviceability.h"
#include "models/ui/EquationDialog.h"

class CPsrDialog : public EquationDialog {
  Q_OBJECT
 public:
  explicit CPsrDialog(CLayrixDoc* project = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  double m_dPSRInitial = 0, m_dA = 0, m_dB = 0, m_dC = 0;
  std::string m_strThicknessRow, m_strSoilRow, m_strEsalRow, m_strMillRow;
};

// The output page's "PSR" button: the dialog on the current design's inputs
// (those the output's PSR was computed with), its rows in the project's units.
void ShowOverlayPsr(CLayrixDoc& doc, const OverlayPsrInputs& design);
