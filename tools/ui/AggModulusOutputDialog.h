#pragma once
// "Layrix - Aggregate Modulus Output": a result grid with the material and a
// unit choice. The modulus iteration writes its history to a workbook
// instead, so the program never opens it; it is kept with its template.

#include "grid/GridCtrl.h"
#include "tools/ui/ToolDialog.h"

namespace grid::ui {
class GridWidget;
}

class CAggModulusOutputDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CAggModulusOutputDialog(QWidget* parent = nullptr);
  ~CAggModulusOutputDialog() override;

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  grid::CGridCtrl& Grid() { return grid_; }
  std::string m_MaterialText;
  int m_Units = -1;

 private:
  grid::CGridCtrl grid_{0, 0, 0, 0};
};
