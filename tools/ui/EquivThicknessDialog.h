#pragma once
// The equivalent thickness of two or three lifts (asphalt) or sub-layers
// (aggregate) modelled as one layer, one value per season (5 values) or per
// week (any other count), with the equation behind it and its explanation.
// It only shows what its opener computed; nothing is handed back.

#include <vector>

#include "tools/ui/ToolDialog.h"

class QTreeWidget;

class CEquivThicknessDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CEquivThicknessDialog(QWidget* parent = nullptr);

  bool OnInitDialog() override;

  int m_nMaterial = 0;               // below 2: asphalt lifts; 2 and above: aggregate
  std::vector<double> m_Thickness;   // inches, by season or by week

 protected:
  void OnPaint(platform::DeviceContext& dc) override;
};

// Adds a row of texts to a report list at `row`; a null text leaves its
// column empty. Returns the row's index.
int AddReportItem(QTreeWidget& list, int row, const std::vector<const char*>& texts);

// Shows equivalent thicknesses (inches) in the dialog.
void ShowEquivThickness(const std::string& captureName, bool si, int material, const std::vector<double>& thickness,
                        QWidget* parent = nullptr);
