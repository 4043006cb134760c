#pragma once
// "Layrix - FWD Data": the falling-weight deflectometer tests on the existing
// asphalt in a grid (typed or pasted from a spreadsheet), the conditions of
// their analysis, and in results mode the analysis per test with its
// summary rows in the same grid. The dialog works on the copies its opener
// hands in (tools/FwdProject.h); the opener stores them after OK.

#include <climits>
#include <memory>
#include <string>

#include "grid/GridCtrl.h"
#include "tools/FwdEvaluation.h"
#include "tools/FwdProject.h"
#include "tools/ui/PasteAwareGrid.h"
#include "tools/ui/ToolDialog.h"

class CLayrixDoc;

namespace grid::ui {
class GridWidget;
}

class CFWDDataDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CFWDDataDialog(const FwdDialogData& data, QWidget* parent = nullptr);
  ~CFWDDataDialog() override;

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;

  FwdDialogData m_Data;          // the working copies, taken back after OK
  bool m_bShowResults = false;   // results mode

  grid::CGridCtrl& Grid() { return grid_; }
  // The grid row of test row 0, and of the entry row below the tests.
  static constexpr int kFirstTestRow = 3;
  int EntryRow() const { return kFirstTestRow + m_Data.table.Rows(); }

 protected:
  void OnOK() override;

 private:
  class CheckImages;

  // ---- the grid
  void SetUpGrid();
  void FillGrid();
  void FillRows();
  void ShowTestRow(int row);
  // Column 0 of grid rows first..last (by default every row with a label).
  void UpdateRowLabels(int first = kFirstTestRow, int last = INT_MAX);
  void InputHeadings();
  void ResultsHeadings();
  void WidenCommentColumn();
  void ShowResults();
  long OnGridNotify(int code, grid::CCellID cell);
  void OnEndEditCell(int row, int col);
  void OnClickGrid(int row, int col);
  void CheckTable(bool dropEmptyRows);

  // ---- rows and commands
  void InsertRows();
  void DeleteRows(bool ask);
  void OnEditSelectAll();
  void OnPasteExcelData();
  bool OnPasteStart(grid::CCellID topLeft, const std::string& text);
  void OnPasteEnd();

  // ---- controls
  void OnCalculate();
  void OnUnitsOrBells3Change();
  void ShowConditions();
  void EnableInputControls(bool enable);
  bool OnKillFocusAirTemp(int id, int item);
  bool OnKillFocusAADT();
  bool OnKillFocusReductionRate();
  bool OnKillFocusOverlay();
  bool ReadEdits();
  void FormatEdits();
  void SetOverlay(double inches);
  void OnOverlaySpin(int delta);
  void OnRestoreDefault();
  void OnPlasticity();
  void OnOldHMA();
  void OnEstimateAADT();

  FwdSettings Settings() const;
  void RunAnalysis();
  void TellAnalysisNotes();
  double MilledDepth() const;

  // Every paste into it ("Paste Excel Data", Edit > Paste, Ctrl+V) first
  // asks OnPasteStart, which may refuse it whole, and ends in OnPasteEnd.
  CPasteAwareGrid grid_{0, 0, 0, 0};
  grid::ui::GridWidget* gridWindow_ = nullptr;
  std::unique_ptr<CheckImages> images_;
  FwdEvaluation evaluation_;
  bool initialised_ = false;  // the edits hold their values
  // While a paste runs, the checks over the whole table wait for its end,
  // which then also widens the comments and says a refused time, once.
  bool pasting_ = false;
  bool widenAfterPaste_ = false;
  std::string pasteRefusal_;

  // Exchanged with the controls.
  int m_nUnits = 0;   // 0 English, 1 SI
  int m_nBells3 = 0;
  platform::LocalTime m_TestDate;
  std::string m_strPlateRadius, m_strAirTempLabel, m_strTempUnit, m_strOverlayLabel, m_strPlasticity;
  std::string m_strLow, m_strHigh, m_strAadt, m_strReduction, m_strOverlay;
};

// The openers' run of the dialog on `doc`: the project prepared and copied
// in; after OK the copies stored back, after Cancel only the modulus source
// put back when too few tests are kept; either as one change of the project
// when the dialog closes, an FWD data change only when it moved a run
// input. True after OK.
bool OpenFWDData(CLayrixDoc& doc);
