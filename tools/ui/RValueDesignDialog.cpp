#include "tools/ui/RValueDesignDialog.h"

#include "base/Numbers.h"

namespace {

using Ids = dlg::RValueDesign;

constexpr int kLabels[4] = {Ids::kLayer1, Ids::kLayer2, Ids::kLayer3, Ids::kLayer4};
constexpr int kThicknesses[4] = {Ids::kThickness1, Ids::kThickness2, Ids::kThickness3, Ids::kThickness4};

}  // namespace

CRValueDesignDialog::CRValueDesignDialog(const RValueDesignExchange& design)
    : LayrixDialog(Ids::kTemplate), m_Design(design) {
  std::string text = design.rValueText;
  m_RValue = TextToDouble(false, text, 1, false, false);
  m_WindowName = design.path;
  EnableScreenCapture("_RValue");
}

bool CRValueDesignDialog::OnInitDialog() {
  LayrixDialog::OnInitDialog();
  SetDlgItemText(Ids::kThicknessTitle, m_Design.thicknessTitle);
  for (int row = 0; row < 4; ++row) {
    const bool shown = row < m_Design.layers;
    SetDlgItemText(kLabels[row], m_Design.rows[row].label);
    ShowControl(kLabels[row], shown);
    ShowControl(kThicknesses[row], shown);
  }
  return true;
}

void CRValueDesignDialog::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(Ids::kDesignEsals, m_Design.esals);
  dx.MinMax(m_Design.esals, 0, 2147000000);
  dx.Text(Ids::kRValue, m_RValue);
  dx.MinMax(m_RValue, 0.0, 100.0);
  for (int row = 0; row < 4; ++row) {
    dx.Text(kThicknesses[row], m_Design.rows[row].thickness);
    dx.MinMax(m_Design.rows[row].thickness, 0.0, 99.0);
  }
  if (dx.Saving()) m_Design.rValueText = DoubleToText(false, m_RValue, 1, false, false);
}

bool RunRValueDesignDialog(RValueDesignExchange& design) {
  CRValueDesignDialog dialog(design);
  if (dialog.DoModal() != cmd::kOk) return false;
  design = dialog.m_Design;
  return true;
}
