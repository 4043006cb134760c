#pragma once
// "Layrix - Soil Water Characteristic Curve": the measured points of an
// aggregate's SWCC in a two-column grid (suction, gravimetric water content)
// and the fit method the user records. Editable at the Advanced level only;
// elsewhere a grey viewer whose OK closes like Cancel.

#include <memory>
#include <string>
#include <vector>

#include "tools/SwccPoints.h"
#include "tools/ui/PasteAwareGrid.h"
#include "tools/ui/ToolDialog.h"

namespace grid::ui {
class GridWidget;
}

// What the opener hands in and takes back after OK (units, fit method, points).
struct SwccEdit {
  std::string captureName;
  std::string materialCaption;  // "Material: " + the material name
  int units = 0;                // 0 English, 1 SI
  int fitMethod = 2;            // 0 Brooks && Corey, 1 Fredlund && Xing, 2 Van Genuchten/Mualem
  int designLevel = 0;
  SwccPoints points, defaults;
};

class CSWCCDialog : public ToolDialog {
  Q_OBJECT
 public:
  explicit CSWCCDialog(const SwccEdit& edit, QWidget* parent = nullptr);
  ~CSWCCDialog() override;

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;

  grid::CGridCtrl& Grid() { return grid_; }
  SwccEdit m_Edit;

 private:
  bool Editable() const { return m_Edit.designLevel == 2; }
  bool English() const { return m_Edit.units == 0; }
  int EntryRow() const { return grid_.GetRowCount() - 1; }
  void FillGrid();
  long OnGridNotify(int code, grid::CCellID cell);
  void OnEndEditCell(int row, int col);
  bool ValidateAndSort();
  void OnSortRows();
  void InsertRows();
  void DeleteRows(bool ask);
  void OnRestoreDefaults();
  void OnPaste();
  bool RefusePaste(grid::CCellID topLeft, const std::string& text);
  void OnPasteEnd();

  // Every paste into it (Edit > Paste, Ctrl+V) ends in OnPasteEnd.
  CPasteAwareGrid grid_{0, 0, 0, 0};
  grid::ui::GridWidget* gridWindow_ = nullptr;
  // While a paste runs, the refusals of its cells wait for its end, which
  // says each of them once.
  bool pasting_ = false;
  std::vector<std::string> pasteRefusals_;
};

// Runs the dialog on `edit`; after OK `edit` holds the units, fit method and
// points. Returns the dialog's result.
int EditSwcc(SwccEdit& edit, QWidget* parent = nullptr);
