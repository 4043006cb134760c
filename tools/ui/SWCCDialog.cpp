#include "tools/ui/SWCCDialog.h"

#include <algorithm>

#include "grid/ui/GridClass.h"
#include "grid/ui/GridWidget.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/DataExchange.h"

namespace {

using Ids = dlg::Swcc;
using Self = CSWCCDialog;

constexpr platform::Color kGrey = platform::Rgb(192, 192, 192), kDarkGrey = platform::Rgb(128, 128, 128);
constexpr unsigned kRightAligned = platform::DT_RIGHT | platform::DT_VCENTER;

}  // namespace

Self::CSWCCDialog(const SwccEdit& edit, QWidget* parent) : ToolDialog(Ids::kTemplate, "_SWCC", parent), m_Edit(edit) {
  grid::ui::RegisterGridWindowClass();
  m_WindowName = edit.captureName;
  for (int id : {Ids::kBrooksCorey, Ids::kFredlundXing, Ids::kVanGenuchten}) OnClicked(id, [this] { UpdateData(true); });
  for (int id : {Ids::kEnglish, Ids::kSI})
    OnClicked(id, [this] {
      UpdateData(true);
      m_bSI = m_Edit.units == 1;
      FillGrid();
    });
  OnClicked(Ids::kSortRows, [this] { OnSortRows(); });
  OnClicked(Ids::kInsertRows, [this] { InsertRows(); });
  OnClicked(Ids::kDeleteRows, [this] { DeleteRows(true); });
  OnCommand(cmd::kInsertRows, [this] { InsertRows(); });
  OnCommand(cmd::kDeleteRows, [this] { DeleteRows(false); });
  OnClicked(Ids::kRestoreDefaults, [this] { OnRestoreDefaults(); });
  OnCommand(cmd::kEditCopy, [this] { grid_.OnEditCopy(); });
  OnCommand(cmd::kEditCut, [this] { grid_.OnEditCut(); });
  OnCommand(cmd::kSelectAll, [this] { grid_.OnEditSelectAll(); });
  OnCommand(cmd::kEditPaste, [this] { OnPaste(); });
  OnUpdate(cmd::kEditCopy, [this](platform::CmdUI& ui) { ui.Enable(grid_.GetSelectedCount() > 0); });
  OnUpdate(cmd::kEditCut, [this](platform::CmdUI& ui) { ui.Enable(grid_.GetSelectedCount() > 0); });
  OnUpdate(cmd::kEditPaste, [this](platform::CmdUI& ui) { ui.Enable(platform::Service<platform::IClipboard>::Get().HasText()); });
  grid_.onPasteStart = [this](grid::CCellID topLeft, const std::string& text) {
    if (RefusePaste(topLeft, text)) return false;
    pasting_ = true;
    pasteRefusals_.clear();
    return true;
  };
  grid_.onPasteEnd = [this] { OnPasteEnd(); };
}

Self::~CSWCCDialog() {
  // The grid window goes with the dialog's controls; the grid must not call it.
  grid_.AttachWindow(nullptr);
}

bool Self::OnInitDialog() {
  m_bSI = m_Edit.units == 1;
  gridWindow_ = grid::ui::SubclassGrid(GetDlgItem(Ids::kGrid), grid_);
  if (gridWindow_) gridWindow_->onNotify = [this](int code, grid::CCellID cell) { return OnGridNotify(code, cell); };
  grid_.SetEditable(Editable());
  grid_.EnableDragAndDrop(false);
  grid_.SetRowResize(false);
  grid::CGridDefaultCell* cell = grid_.GetDefaultCell(false, false);
  cell->SetHeight(16);
  cell->SetMargin(10);
  cell->SetFormat(kRightAligned);
  grid_.SetGridBkColor(platform::kWhite);
  if (!Editable()) grid_.SetGridLineColor(kDarkGrey);
  for (int id : {int(cmd::kCancel), Ids::kRestoreDefaults, Ids::kSortRows, Ids::kInsertRows, Ids::kDeleteRows,
                 Ids::kFitGroup, Ids::kBrooksCorey, Ids::kFredlundXing, Ids::kVanGenuchten})
    ShowControl(id, Editable());
  ToolDialog::OnInitDialog();
  FillGrid();
  return true;
}

void Self::DoDataExchange(platform::DataExchange& dx) {
  if (!dx.Saving()) dx.Text(Ids::kMaterialCaption, m_Edit.materialCaption);
  dx.Radio(Ids::kEnglish, m_Edit.units);
  dx.Radio(Ids::kBrooksCorey, m_Edit.fitMethod);
}

// One row per point, and at the Advanced level an empty entry row below.
void Self::FillGrid() {
  const int n = m_Edit.points.Count();
  grid_.DeleteAllItems();
  grid_.SetColumnCount(2);
  grid_.SetRowCount(n + 1 + (Editable() ? 1 : 0));
  grid_.SetFixedRowCount(1);
  grid_.SetRowHeight(0, 48);
  grid_.SetItemFormat(0, 0, platform::DT_CENTER | platform::DT_VCENTER);
  grid_.SetItemFormat(0, 1, platform::DT_CENTER | platform::DT_VCENTER | platform::DT_WORDBREAK);
  grid_.SetItemText(0, 0, English() ? "\nPressure (psi)" : "\nSuction (kPa)");
  grid_.SetItemText(0, 1, English() ? "Gravimetric Water Content   (lb/lb)" : "Gravimetric Water Content   (g/g)");
  for (int row = 1; row < grid_.GetRowCount(); ++row) {
    for (int col = 0; col < 2; ++col) {
      grid_.SetItemText(row, col, SwccCellText(m_Edit.points, row - 1, col, English()));
      if (!Editable()) grid_.SetItemBackColor(row, col, kGrey);
    }
  }
  // The two columns share the grid's width.
  if (QWidget* window = GetDlgItem(Ids::kGrid)) {
    const int width = window->width() - 4;
    grid_.SetColumnWidth(0, width / 2);
    grid_.SetColumnWidth(1, width - width / 2);
  }
  grid_.Refresh();
}

long Self::OnGridNotify(int code, grid::CCellID cell) {
  switch (code) {
    case grid::GVN_BEGINLABELEDIT: return Editable() && cell.row >= 1 ? 0 : -1;
    case grid::GVN_ENDLABELEDIT: OnEndEditCell(cell.row, cell.col); return 0;
    default: return 0;
  }
}

// A cell is refused like any other entry when its text is no number or its
// value is below 0; the value before comes back into it. A pasted cell's
// refusal is said when the paste ends (OnPasteEnd).
void Self::OnEndEditCell(int row, int col) {
  if (!Editable() || row < 1 || row > EntryRow() || col < 0 || col > 1) return;
  std::string text = grid_.GetItemText(row, col);
  double typed = 0;
  std::string refusal = RefuseSwccComma(row, col, text, English());
  if (refusal.empty()) refusal = ReadNumber(text, typed) ? RefuseSwccValue(col, typed, English()) : kEnterNumber;
  if (!refusal.empty()) {
    if (!pasting_) Warn(refusal);
    else if (std::find(pasteRefusals_.begin(), pasteRefusals_.end(), refusal) == pasteRefusals_.end())
      pasteRefusals_.push_back(refusal);
    grid_.SetItemText(row, col, SwccCellText(m_Edit.points, row - 1, col, English()));
    grid_.Refresh();
    return;
  }
  if (StoreSwccCell(m_Edit.points, row, col, text, English(), EntryRow())) {
    // A new entry row below, grown by the row count so that the focus cell
    // stays and the key that ended the edit moves on from it.
    grid_.SetRowCount(grid_.GetRowCount() + 1);
    grid_.SetRowHeight(EntryRow(), 16);
  }
  grid_.SetItemText(row, col, text);
  grid_.Refresh();
}

// Blank rows go, a half-blank row stops everything, a missing zero-suction
// point is offered; then the points are sorted by suction.
bool Self::ValidateAndSort() {
  const SwccCheck check = CheckSwccPoints(m_Edit.points);
  if (check == SwccCheck::BlankCell) {
    Tell("Enter data in blank cell(s) or delete the row(s).");
    return false;
  }
  bool valid = check == SwccCheck::Valid;
  if (check == SwccCheck::NoZeroSuction) {
    const std::string caption = English() ? "Zero Pressure" : "Zero Suction";
    platform::MessageRequest ask;
    ask.text = "There is no moisture content for " + caption +
               ".\nDo you want Layrix to calculate a value?\n(If no, you must enter a value.)";
    ask.caption = caption;
    ask.buttons = platform::MbButtons::YesNo;
    ask.icon = platform::MbIcon::Information;
    ask.defaultButton = 1;
    valid = platform::MessageBox(ask) == platform::MbAnswer::Yes;
    AddZeroSuctionPoint(m_Edit.points, valid);
  }
  SortSwccPoints(m_Edit.points);
  return valid;
}

void Self::OnSortRows() {
  ValidateAndSort();
  FillGrid();
}

void Self::InsertRows() {
  if (!Editable()) return;
  const grid::CCellRange sel = grid_.GetSelectedCellRange();
  const SwccRowRange rows = InsertSwccRows(m_Edit.points, grid_.IsValid(sel) ? sel.minRow : EntryRow(),
                                           grid_.IsValid(sel) ? sel.maxRow : EntryRow(), EntryRow());
  FillGrid();
  grid_.SetFocusCell(rows.top, 0);
}

void Self::DeleteRows(bool ask) {
  if (!Editable()) return;
  const grid::CCellRange sel = grid_.GetSelectedCellRange();
  if (!grid_.IsValid(sel)) return;
  if (ask) {
    platform::MessageRequest box;
    box.text = "Delete selected row(s)?";
    box.caption = "Delete Row(s)";
    box.buttons = platform::MbButtons::YesNo;
    box.icon = platform::MbIcon::Information;
    if (platform::MessageBox(box) != platform::MbAnswer::Yes) return;
  }
  const SwccRowRange rows = DeleteSwccRows(m_Edit.points, sel.minRow, sel.maxRow, EntryRow());
  if (rows.Empty()) return;
  FillGrid();
  grid_.SetFocusCell(rows.top, 0);
}

void Self::OnRestoreDefaults() {
  std::string name = m_Edit.materialCaption;
  if (name.rfind("Material: ", 0) == 0) name.erase(0, 10);
  platform::MessageRequest box;
  box.text = "Do you want to replace this data with the default values for " + name + "?";
  box.caption = "Restore Default Values for " + name;
  box.buttons = platform::MbButtons::YesNo;
  box.icon = platform::MbIcon::Information;
  box.defaultButton = 1;
  if (platform::MessageBox(box) != platform::MbAnswer::Yes) return;
  m_Edit.points = m_Edit.defaults;
  FillGrid();
}

// Pasted lines that reach past the grid's end first make room for themselves
// (SwccRowsForPaste); a paste that would add too many rows, or that holds a
// number with a decimal comma, is refused whole, before the grid grows.
void Self::OnPaste() {
  if (!Editable()) return;
  const grid::CCellRange sel = grid_.GetSelectedCellRange();
  if (grid_.IsValid(sel)) {
    const std::string text = platform::Service<platform::IClipboard>::Get().Text();
    if (RefusePaste(sel.GetTopLeft(), text)) return;
    const SwccPasteRows rows = SwccRowsForPaste(text, sel.minRow, grid_.GetRowCount());
    if (rows.refused) {
      Tell(kSwccPasteLimitMessage);
      return;
    }
    if (rows.rowCount != grid_.GetRowCount()) grid_.SetRowCount(rows.rowCount);
  }
  grid_.OnEditPaste();
}

// A paste from `topLeft` with a number written with a decimal comma is
// refused whole, with the message (RefuseSwccPaste).
bool Self::RefusePaste(grid::CCellID topLeft, const std::string& text) {
  const std::string refusal = RefuseSwccPaste(text, topLeft.row, topLeft.col, English());
  if (!refusal.empty()) Warn(refusal);
  return !refusal.empty();
}

// The refusals of a paste's cells in one box, each once, in the order they
// first came.
void Self::OnPasteEnd() {
  pasting_ = false;
  std::string text;
  for (const std::string& refusal : pasteRefusals_) text += (text.empty() ? "" : "\n") + refusal;
  pasteRefusals_.clear();
  if (!text.empty()) Warn(text);
}

void Self::OnOK() {
  if (!UpdateData(true)) return;
  if (!Editable()) {
    EndDialog(cmd::kCancel);
    return;
  }
  if (ValidateAndSort()) {
    EndDialog(cmd::kOk);
    return;
  }
  FillGrid();
}

int EditSwcc(SwccEdit& edit, QWidget* parent) {
  CSWCCDialog dialog(edit, parent);
  const int result = dialog.DoModal();
  if (result == cmd::kOk) edit = dialog.m_Edit;
  return result;
}
