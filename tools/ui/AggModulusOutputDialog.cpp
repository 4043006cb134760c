/*
 * Hosts a grid in a dialog: the constructor registers its window class, OnInitDialog binds grid_
 * to the template's control, and Copy is enabled from one selected item on.
 */
#include "tools/ui/AggModulusOutputDialog.h"

#include "grid/ui/GridClass.h"
#include "grid/ui/GridWidget.h"
#include "platform/qt/DataExchange.h"

namespace {
using Ids = dlg::AggModulusOutput;
}  // namespace

CAggModulusOutputDialog::CAggModulusOutputDialog(QWidget* parent) : ToolDialog(Ids::kTemplate, "", parent) {
  grid::ui::RegisterGridWindowClass();
  OnCommand(cmd::kEditCopy, [this] { grid_.OnEditCopy(); });
  OnUpdate(cmd::kEditCopy, [this](platform::CmdUI& ui) { ui.Enable(grid_.GetSelectedCount() >= 1); });
}

// Runs before grid_ itself is destroyed, so the grid is detached while it still exists.
CAggModulusOutputDialog::~CAggModulusOutputDialog() { grid_.AttachWindow(nullptr); }

bool CAggModulusOutputDialog::OnInitDialog() {
  grid::ui::SubclassGrid(GetDlgItem(Ids::kGrid), grid_);
  ToolDialog::OnInitDialog();
  return true;
}

void CAggModulusOutputDialog::DoDataExchange(platform::DataExchange& dx) {
  if (!dx.Saving()) dx.Text(Ids::kMaterialText, m_MaterialText);
  dx.Radio(Ids::kEnglish, m_Units);
}
