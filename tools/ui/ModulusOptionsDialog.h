#pragma once
// "Modulus Calculation Options": what the aggregate base modulus iteration
// asks before it starts. Each limit is checked as its edit loses the focus;
// a refused entry brings the previous value back.

#include "tools/AggregateModulusIteration.h"
#include "tools/ui/ToolDialog.h"

class CModulusOptionsDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CModulusOptionsDialog(const ModulusOptions& options, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  ModulusOptions Options() const;

 private:
  void ShowDampingRatio();
  void OnLimitEdited(ModulusOptionField field, double& member);
  void OnCyclesEdited();

  int m_Damping = 0;
  int m_NodeOption = -1;
  double m_DampingRatio = 0.0, m_AvgErrorLimit = 0.0, m_MaxErrorLimit = 0.0;
  int m_MaxCycles = 0;
};

// Runs the dialog on `options`; after OK they hold the entries. Returns the
// dialog's result.
int EditModulusOptions(ModulusOptions& options, QWidget* parent = nullptr);
