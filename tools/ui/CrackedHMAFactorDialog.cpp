/*
 * Shows a modal dialog that only informs, handing it the capture base name before it runs.
 */
#include "tools/ui/CrackedHMAFactorDialog.h"

CCrackedHMAFactorDialog::CCrackedHMAFactorDialog(QWidget* parent)
    : ToolDialog(dlg::CrackedHmaFactor::kTemplate, "_MRF", parent) {}

void ShowCrackedHMAFactor(const std::string& captureName, QWidget* parent) {
  CCrackedHMAFactorDialog dialog(parent);
  dialog.m_WindowName = captureName;
  dialog.DoModal();
}
