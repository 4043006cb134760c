#pragma once
// "Layrix - Deflection Test Simulation": the set-up of a simulated FWD or
// LWD test on the design structure in input mode, and the simulated
// deflections and moduli per layer in results mode, in one grid. The dialog
// never runs the elastic engine: it works on the copies its opener hands in
// (tools/DeflectionSimTable.h), and the opener runs the tests between an
// input run and a results run (tools/ui/DeflectionSimRuns.h).

#include "tools/DeflectionSimTable.h"
#include "tools/ui/PasteAwareGrid.h"
#include "tools/ui/ToolDialog.h"

namespace grid::ui {
class GridWidget;
}

class CDeflectionSimDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CDeflectionSimDialog(const DeflSimData& data, QWidget* parent = nullptr);
  ~CDeflectionSimDialog() override;

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  DeflSimData m_Data;  // the working copies, taken back after OK

  grid::CGridCtrl& Grid() { return grid_; }

 protected:
  void OnOK() override;

 private:
  void SetUpGrid();
  void ShowModeControls();
  void Refresh();
  void EnableControls();
  void FillGrid();
  void ShapeGrid(const DeflSimTable& table);
  long OnGridNotify(int code, grid::CCellID cell);
  void OnEndEditCell(int row, int col);
  bool OnPasteStart(grid::CCellID topLeft, const std::string& text);

  // The edits, read when they lose the focus changed: false when a value was
  // refused.
  bool OnKillFocusNumber(int id, const std::string& shown, std::string (*set)(DeflSimData&, double));
  bool OnKillFocusSensors();
  bool OnKillFocusAirTemp(int id, int which);
  bool ReadEdits();
  void FormatEdits();
  void OnUnits();
  void OnBells3();
  void OnSeason();
  void OnRestoreDefaults();

  CPasteAwareGrid grid_{0, 0, 0, 0};
  grid::ui::GridWidget* gridWindow_ = nullptr;
  bool initialised_ = false;

  // Exchanged with the controls.
  int m_nUnits = 0;
  int m_bBells3 = 0;
  int m_nSeason = 0;
  std::string m_strPlate, m_strLoad, m_strSensors, m_strLow, m_strHigh, m_strFactor, m_strDesignLevel;
  std::string m_strLengthUnit, m_strLoadUnit, m_strTempUnit;
};
