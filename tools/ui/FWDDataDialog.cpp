#include "tools/ui/FWDDataDialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/LayrixDoc.h"
#include "base/CrtFormat.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasSteps.h"
#include "grid/ui/GridClass.h"
#include "grid/ui/GridWidget.h"
#include "platform/MessageBox.h"
#include "platform/qt/DataExchange.h"
#include "tools/ui/AadtEstimateDialog.h"
#include "tools/ui/OldHmaDialog.h"

namespace {

using Ids = dlg::FwdData;
using Self = CFWDDataDialog;
using platform::Rgb;

constexpr grid::Color kWhite = Rgb(255, 255, 255), kGrey = Rgb(192, 192, 192), kLightGrey = Rgb(224, 224, 224),
                      kBlue = Rgb(0, 0, 255), kBlack = Rgb(0, 0, 0);
constexpr int kHeadingRows = 3;
constexpr int kRowHeight = 18;
constexpr int kCheckImageWidth = 12;
constexpr double kOverlayStep = 0.5, kOverlayStepMm = 10.0, kMostOverlay = 24.0;
constexpr std::uint32_t kLeft = platform::DT_LEFT | platform::DT_VCENTER | platform::DT_WORDBREAK;

const char* const kPlasticityNames[3] = {"Non-Plastic", "Semi-Plastic", "Plastic"};
const char* const kOverlayMessage = "Overlay must be thick enough to replace the HMA removed by milling.";

// "%#m/%#d/%Y" of the day before `date`: month and day without leading zeros.
std::string DayBeforeText(const OleDateTime& date) {
  OleDateTime before = date;
  before.days -= 1.0;
  platform::LocalTime t;
  if (!before.ToLocalTime(t)) return {};
  return CrtFormat("%d/%d/%d", t.month, t.day, t.year);
}

std::string WithUnit(const std::string& heading, const std::string& unit) { return heading + unit + ")"; }

}  // namespace

// The near-crack check boxes of column 0: image 0 clear, 1 ticked.
class CFWDDataDialog::CheckImages : public grid::IGridImageList {
 public:
  bool GetImageSize(int index, platform::Size& size) const override {
    if (index < 0 || index > 1) return false;
    size = {kCheckImageWidth, kCheckImageWidth};
    return true;
  }
  void Draw(platform::DeviceContext& dc, int index, platform::Point at) override {
    const platform::Rect box{at.x, at.y, at.x + 11, at.y + 11};
    dc.FillSolidRect(box, kWhite);
    dc.FrameRect(box, Rgb(128, 128, 128));
    if (index != 1) return;
    const platform::PenSpec old = dc.SelectPen({platform::PenStyle::Solid, 2, kBlack});
    dc.MoveTo({box.left + 2, box.top + 5});
    dc.LineTo({box.left + 4, box.top + 8});
    dc.LineTo({box.left + 9, box.top + 2});
    dc.SelectPen(old);
  }
};

Self::CFWDDataDialog(const FwdDialogData& data, QWidget* parent)
    : ToolDialog(Ids::kTemplate, "_FWD", parent), m_Data(data), images_(std::make_unique<CheckImages>()) {
  grid::ui::RegisterGridWindowClass();
  m_bSI = m_Data.si;
  m_nUnits = m_Data.si ? 1 : 0;
  m_nBells3 = m_Data.bells3 ? 1 : 0;
  OnClicked(Ids::kEnglish, [this] { OnUnitsOrBells3Change(); });
  OnClicked(Ids::kSI, [this] { OnUnitsOrBells3Change(); });
  OnClicked(Ids::kBells3, [this] { OnUnitsOrBells3Change(); });
  OnClicked(Ids::kPasteExcelData, [this] { OnPasteExcelData(); });
  OnClicked(Ids::kInsertRowsButton, [this] { InsertRows(); });
  OnClicked(Ids::kDeleteRowsButton, [this] { DeleteRows(true); });
  OnCommand(cmd::kInsertRows, [this] { InsertRows(); });
  OnCommand(cmd::kDeleteRows, [this] { DeleteRows(false); });
  OnNotify(Ids::kTestDate, platform::Notification::DateTimeChange, [this] { OnUnitsOrBells3Change(); });
  OnClicked(Ids::kCalculate, [this] { OnCalculate(); });
  OnNotify(Ids::kLowTemp, platform::Notification::KillFocus, [this] { OnKillFocusAirTemp(Ids::kLowTemp, kFwdLowAirTemp); });
  OnNotify(Ids::kHighTemp, platform::Notification::KillFocus,
           [this] { OnKillFocusAirTemp(Ids::kHighTemp, kFwdHighAirTemp); });
  OnNotify(Ids::kAadt, platform::Notification::KillFocus, [this] { OnKillFocusAADT(); });
  OnNotify(Ids::kReductionRate, platform::Notification::KillFocus, [this] { OnKillFocusReductionRate(); });
  OnClicked(Ids::kRestoreDefault, [this] { OnRestoreDefault(); });
  OnClicked(Ids::kPlasticity, [this] { OnPlasticity(); });
  OnNotify(Ids::kOverlay, platform::Notification::KillFocus, [this] { OnKillFocusOverlay(); });
  OnClicked(Ids::kOldHma, [this] { OnOldHMA(); });
  OnClicked(Ids::kEstimateAadt, [this] { OnEstimateAADT(); });
  OnDeltaPos(Ids::kOverlaySpin, [this](int delta) { OnOverlaySpin(delta); });
  // The table's Edit menu: the grid's clipboard commands, and Select All.
  OnCommand(cmd::kEditCopy, [this] { grid_.OnEditCopy(); });
  OnCommand(cmd::kEditCut, [this] { grid_.OnEditCut(); });
  OnCommand(cmd::kEditPaste, [this] { OnPasteExcelData(); });
  OnCommand(cmd::kSelectAll, [this] { OnEditSelectAll(); });
  OnUpdate(cmd::kEditCopy, [this](platform::CmdUI& ui) { ui.Enable(grid_.GetSelectedCount() > 0); });
  OnUpdate(cmd::kEditCut, [this](platform::CmdUI& ui) { ui.Enable(!m_bShowResults && grid_.GetSelectedCount() > 0); });
  OnUpdate(cmd::kEditPaste, [this](platform::CmdUI& ui) { ui.Enable(!m_bShowResults && grid_.CanPaste()); });
  grid_.onPasteStart = [this](grid::CCellID topLeft, const std::string& text) { return OnPasteStart(topLeft, text); };
  grid_.onPasteEnd = [this] { OnPasteEnd(); };
  NameEdits({{Ids::kLowTemp, "Low air temperature", &m_strLow},
             {Ids::kHighTemp, "High air temperature", &m_strHigh},
             {Ids::kAadt, "Design lane AADT", &m_strAadt},
             {Ids::kReductionRate, "Reduction rate", &m_strReduction},
             {Ids::kOverlay, "Overlay", &m_strOverlay}});
}

Self::~CFWDDataDialog() {
  // The grid window goes with the dialog's controls; the grid must not call it.
  grid_.AttachWindow(nullptr);
}

bool Self::OnInitDialog() {
  if (m_Data.vector.GetSize() < kFwdVectorSize) m_Data.vector.SetSize(kFwdVectorSize);
  m_Data.testDate.ToLocalTime(m_TestDate);
  gridWindow_ = grid::ui::SubclassGrid(GetDlgItem(Ids::kGrid), grid_);
  if (gridWindow_) {
    gridWindow_->onNotify = [this](int code, grid::CCellID cell) { return OnGridNotify(code, cell); };
    gridWindow_->SetTextColumns({kFwdCommentColumn});  // the comments are kept as typed
  }
  SetUpGrid();
  // With mill-and-overlay the overlay first replaces the asphalt milled off.
  ShowControl(Ids::kOldHma, m_Data.millOverlay);
  if (m_Data.millOverlay) m_Data.overlay = std::max(m_Data.overlay, MilledDepth());
  m_Data.vector[kFwdTempSlope] = m_Data.soilBelowAsphalt ? -0.022 : -0.015;
  FormatEdits();
  ToolDialog::OnInitDialog();
  FillGrid();
  CheckTable(true);
  initialised_ = true;
  return true;
}

void Self::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kEnglish, m_nUnits);
  dx.Check(Ids::kBells3, m_nBells3);
  dx.Date(Ids::kTestDate, m_TestDate);
  dx.Text(Ids::kPlateRadius, m_strPlateRadius);
  dx.Text(Ids::kAirTempLabel, m_strAirTempLabel);
  dx.Text(Ids::kTempUnit, m_strTempUnit);
  dx.Text(Ids::kOverlayLabel, m_strOverlayLabel);
  dx.Text(Ids::kPlasticity, m_strPlasticity);
  dx.Text(Ids::kLowTemp, m_strLow);
  dx.Text(Ids::kHighTemp, m_strHigh);
  dx.Text(Ids::kAadt, m_strAadt);
  dx.Text(Ids::kReductionRate, m_strReduction);
  dx.Text(Ids::kOverlay, m_strOverlay);
}

// The edits' texts from the values, in the unit option.
void Self::FormatEdits() {
  const bool si = m_Data.si;
  m_strLow = DoubleToText(false, FahrenheitToCelsius(si, m_Data.vector[kFwdLowAirTemp]), 1, false, false);
  m_strHigh = DoubleToText(false, FahrenheitToCelsius(si, m_Data.vector[kFwdHighAirTemp]), 1, false, false);
  m_strAadt = DoubleToText(false, m_Data.vector[kFwdTwoWayAadt] * 0.5, 0, true, true);
  m_strReduction = DoubleToText(false, m_Data.vector[kFwdReductionRate], 2, false, false);
  m_strOverlay = DoubleToText(false, InchToMm(si, m_Data.overlay), LengthDecimals(si), false, false);
}

double Self::MilledDepth() const { return m_Data.vector[kFwdTestThickness] - m_Data.milledThickness; }

// ---- the grid

void Self::SetUpGrid() {
  SetUpToolGrid(grid_, kRowHeight);
  grid_.SetGridLineColor(kGrey);
  grid_.SetImageList(images_.get());
}

void Self::FillGrid() {
  grid_.DeleteAllItems();
  grid_.SetColumnCount(kFwdColumns);
  grid_.SetFixedColumnCount(1);
  grid_.SetColumnWidth(0, m_Data.nearCracks ? 50 : 30);
  for (int col = 1; col < kFwdColumns - 1; ++col) grid_.SetColumnWidth(col, 60);
  grid_.SetColumnWidth(kFwdCommentColumn, 100);
  SetDlgItemText(Ids::kCalculate, m_bShowResults ? "Input Data" : "Calculate");
  EnableInputControls(!m_bShowResults);
  grid_.SetEditable(!m_bShowResults);
  if (m_bShowResults) {
    FillRows();
    const int n = m_Data.table.Rows();
    grid_.SetRowCount(n + 6 + (m_Data.nearCracks ? 1 : 0));
    ResultsHeadings();
    for (int row = kFirstTestRow; row < grid_.GetRowCount(); ++row)
      for (int col = 1; col < kFwdColumns; ++col) grid_.SetItemBackColor(row, col, kGrey);
    ShowResults();
    return;
  }
  m_strPlasticity = kPlasticityNames[std::clamp(m_Data.plasticity, 0, 2)];
  FillRows();
  InputHeadings();
  grid_.Refresh();
}

void Self::FillRows() {
  const bool si = m_Data.si;
  m_strPlateRadius = si ? "FWD Plate Radius: 150 mm" : "FWD Plate Radius: 6.0 in.";
  m_strTempUnit = TempUnitLabel(si);
  m_strOverlayLabel = "Overlay (" + LengthUnitLabel(si) + ")";
  m_strAirTempLabel = "Air Temperature\nfor " + DayBeforeText(m_Data.testDate);
  const int n = m_Data.table.Rows();
  grid_.SetFixedRowCount(kHeadingRows);
  grid_.SetRowCount(kHeadingRows);
  grid_.SetRowCount(n + 4);
  for (int row = 0; row < grid_.GetRowCount(); ++row) grid_.SetRowHeight(row, kRowHeight);
  for (int id : {Ids::kAirTempLabel, Ids::kLowLabel, Ids::kHighLabel, Ids::kLowTemp, Ids::kHighTemp, Ids::kTempUnit})
    ShowControl(id, m_Data.bells3);
  for (int row = 0; row < n; ++row) ShowTestRow(row);
  for (int col = 1; col < kFwdColumns; ++col) grid_.SetItemBackColor(EntryRow(), col, kWhite);
  grid_.SetItemFormat(EntryRow(), kFwdCommentColumn, kLeft);
  WidenCommentColumn();
  if (!m_Data.millOverlay) m_Data.vector[kFwdTestThickness] = m_Data.milledThickness;
  FormatEdits();
  UpdateRowLabels();
  UpdateData(false);
  grid_.Refresh();
}

void Self::ShowTestRow(int row) {
  const int gridRow = kFirstTestRow + row;
  for (int col = 1; col < kFwdColumns; ++col) {
    grid_.SetItemText(gridRow, col, FwdCellText(m_Data.table, row, col, m_Data.si));
    grid_.SetItemBackColor(gridRow, col, kWhite);
  }
  grid_.SetItemFormat(gridRow, kFwdCommentColumn, kLeft);
}

void Self::UpdateRowLabels(int first, int last) {
  const std::string distance =
      m_Data.si ? DoubleToText(true, FootToMeter(true, 5.0), 2, true, false) + " m" : std::string("5 ft.");
  last = std::min(last, m_bShowResults ? kFirstTestRow + m_Data.table.Rows() - 1 : EntryRow());
  for (int row = std::max(first, kFirstTestRow); row <= last; ++row) {
    const int test = row - kFirstTestRow;
    std::string label = std::to_string(test + 1);
    if (m_Data.nearCracks) {
      label += "     Check box if distance to crack is < " + distance;
      grid_.SetItemImage(row, 0, test < m_Data.table.Rows() ? (m_Data.table.nearCrack[test] == 1 ? 1 : 0) : -1);
      grid_.SetItemFormat(row, 0, platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE);
    }
    grid_.SetItemText(row, 0, label);
  }
}

void Self::InputHeadings() {
  const bool si = m_Data.si;
  const std::string temp = m_Data.bells3 ? "I.R. Surface\nTemp. (" : "HMA\nTemp.\n(";
  const std::string headings[4] = {"\nLoc. No.", "\n\nTest Time", WithUnit(temp, TempUnitLabel(si)),
                                   WithUnit("FWD\nLoad\n(", LoadUnitLabel(si))};
  for (int col = 0; col < 4; ++col) {
    grid_.SetItemText(0, col, headings[col]);
    grid_.MergeCells(0, col, kHeadingRows - 1, col);
  }
  grid_.SetItemText(0, kFwdCommentColumn, "\n\nComments");
  grid_.MergeCells(0, kFwdCommentColumn, kHeadingRows - 1, kFwdCommentColumn);
  grid_.SetItemText(0, 4, WithUnit("FWD Deflections (", DeflectionUnitLabel(si)));
  grid_.MergeCells(0, 4, 0, 7);
  grid_.SetItemText(1, 4, WithUnit("Offset (", LengthUnitLabel(si)));
  grid_.MergeCells(1, 4, 1, 7);
  const double offsets[4] = {0, 12, 24, 36};
  for (int k = 0; k < 4; ++k) grid_.SetItemText(2, 4 + k, DoubleToText(false, InchToMm(si, offsets[k]), 0, false, false));
}

void Self::ResultsHeadings() {
  const bool si = m_Data.si;
  const std::string temp = m_Data.bells3 ? "BELLS3\nTemp.\n(" : "HMA\nTemp.\n(";
  const std::string headings[kFwdColumns] = {
      "\nLoc. No.",
      "\n\nTest Time",
      WithUnit(temp, TempUnitLabel(si)),
      WithUnit("FWD\nLoad\n(", LoadUnitLabel(si)),
      WithUnit(si ? "Normal-\nized\n40-kN D0\n(" : "Normal-\nized\n9-kip D0\n(", DeflectionUnitLabel(si)),
      WithUnit("Calculated\nModulus\n(", ModulusUnitLabel(si)),
      WithUnit("KARN\nSLR\n(", WeightUnitLabel(si)),
      WithUnit("KARN\nOverlay\n(", LengthUnitLabel(si)),
      "\n\nComments"};
  for (int col = 0; col < kFwdColumns; ++col) {
    grid_.SetItemText(0, col, headings[col]);
    grid_.MergeCells(0, col, kHeadingRows - 1, col);
  }
}

void Self::WidenCommentColumn() {
  bool longComment = false;
  for (int row = 0; row < m_Data.table.Rows(); ++row)
    longComment |= static_cast<int>(m_Data.table.comments[row].size()) > kFwdCommentWidensAfter;
  if (!longComment) return;
  int widest = 100;
  for (int row = kFirstTestRow; row < grid_.GetRowCount(); ++row)
    widest = std::max(widest, grid_.GetTextExtent(row, kFwdCommentColumn, grid_.GetItemText(row, kFwdCommentColumn)).cx + 8);
  grid_.SetColumnWidth(kFwdCommentColumn, widest);
}

// The analysis in the results grid: each test's values in columns 2 to 7,
// then the summary rows; a value a test or group does not have shows n/a.
// What the user should know about the results comes after, over the grid
// that shows them.
void Self::ShowResults() {
  RunAnalysis();
  const bool si = m_Data.si;
  const int n = m_Data.table.Rows();
  auto show = [&](int row, int col, bool has, double value, FwdFigure figure, bool allRows) {
    grid_.SetItemText(row, col, has ? FwdResultText(col, value, si, figure, allRows) : kFwdNoValue);
  };
  for (int i = 0; i < n; ++i) {
    const FwdRowResult& r = evaluation_.rows[i];
    for (int k = kFwdAsphaltTemp; k <= kFwdOverlayNeeded; ++k) {
      const bool has = k == kFwdModulus ? r.modulusValid : k >= kFwdSpringLoad ? r.springValid : true;
      show(kFirstTestRow + i, 2 + k, has, r.r[k], FwdFigure::Test, false);
    }
  }
  int row = kFirstTestRow + n;
  for (const FwdSummaryRow& s : FwdSummaryRows(evaluation_, m_Data.nearCracks)) {
    grid_.SetItemText(row, 1, s.label);
    grid_.SetItemText(row, kFwdCommentColumn, s.label);
    if (s.group)
      for (int k = kFwdAsphaltTemp; k <= kFwdOverlayNeeded; ++k) {
        const bool has = s.figure == FwdFigure::Sd ? s.group->HasSd(k) : s.group->HasMean(k);
        show(row, 2 + k, has, s.figure == FwdFigure::Sd ? s.group->sd[k] : s.group->mean[k], s.figure, s.allRows);
      }
    for (int col = 1; col < kFwdColumns; ++col) {
      grid_.SetItemBackColor(row, col, kLightGrey);
      grid_.SetItemTextColor(row, col, kBlue);
    }
    ++row;
  }
  grid_.SetFocusCell(kFirstTestRow + n, 1);
  grid_.EnsureVisible(grid_.GetRowCount() - 1, 1);
  grid_.Refresh();
  TellAnalysisNotes();
}

long Self::OnGridNotify(int code, grid::CCellID cell) {
  switch (code) {
    case grid::GVN_BEGINLABELEDIT: return m_bShowResults || cell.col < 1 ? -1 : 0;
    case grid::GVN_ENDLABELEDIT: OnEndEditCell(cell.row, cell.col); return 0;
    case grid::NM_CLICK: OnClickGrid(cell.row, cell.col); return 0;
    default: return 0;
  }
}

// A cell typed or pasted. Its work is in the rows it touches, so that a
// paste of many lines costs time in their number: what looks over the whole
// table runs once at the paste's end (OnPasteEnd).
void Self::OnEndEditCell(int row, int col) {
  if (m_bShowResults || row < kFirstTestRow || row > EntryRow() || col < 1 || col >= kFwdColumns) return;
  std::string text = grid_.GetItemText(row, col);
  const int test = row - kFirstTestRow;
  if (const std::string refusal = RefuseFwdCell(test, col, text, m_Data.si); !refusal.empty()) {
    grid_.SetItemText(row, col, FwdCellText(m_Data.table, test, col, m_Data.si));
    if (pasting_) pasteRefusal_ = refusal;
    else Warn(refusal);
    return;
  }
  const bool grows = row == EntryRow();
  if (grows && FwdRowsLeft(m_Data.table) <= 0) {
    // A full table takes no further row: the entry row stays empty.
    grid_.SetItemText(row, col, "");
    if (pasting_) pasteRefusal_ = kFwdRowLimitMessage;
    else Tell(kFwdRowLimitMessage);
    return;
  }
  if (grows) {
    // Typing into the entry row makes it a test row, with a new entry row
    // below. The grid grows by its row count, which keeps the focus cell and
    // the selection (inserting a row clears them), so that the Tab or arrow
    // that ended the edit moves on from the cell typed and opens the next.
    m_Data.table.InsertRows(m_Data.table.Rows(), 1);
    grid_.SetRowCount(grid_.GetRowCount() + 1);
    for (int c = 1; c < kFwdColumns; ++c) grid_.SetItemBackColor(EntryRow(), c, kWhite);
    grid_.SetItemFormat(EntryRow(), kFwdCommentColumn, kLeft);
    grid_.SetRowHeight(EntryRow(), kRowHeight);
  }
  const bool widen = EnterFwdCell(m_Data.table, test, col, text, m_Data.si);
  grid_.SetItemText(row, col, text);
  if (grows) UpdateRowLabels(row, EntryRow());
  if (pasting_) {
    widenAfterPaste_ |= widen;
    return;
  }
  if (widen) WidenCommentColumn();
  CheckTable(true);
}

// "Calculate" is offered for two or more complete rows. After a cell entry
// the completeness check runs first: rows left with nothing in them go from
// the table and from the grid alike. Rows just inserted stay.
void Self::CheckTable(bool dropEmptyRows) {
  if (dropEmptyRows && ValidateTable(m_Data.table).rowsRemoved > 0 && !m_bShowResults) FillRows();
  EnableControl(Ids::kCalculate, m_bShowResults || CanCalculateFwd(m_Data.table));
}

void Self::OnClickGrid(int row, int col) {
  const int test = row - kFirstTestRow;
  if (!m_Data.nearCracks || col != 0 || test < 0 || test >= m_Data.table.Rows()) return;
  m_Data.table.nearCrack[test] = m_Data.table.nearCrack[test] == 1 ? 0 : 1;
  FillGrid();
}

// ---- rows and commands

void Self::InsertRows() {
  if (m_bShowResults) return;
  const int n = m_Data.table.Rows();
  const grid::CCellRange sel = grid_.GetSelectedCellRange();
  int first = n, last = n;  // nothing selected: one row above the entry row
  if (grid_.IsValid(sel)) {
    first = std::clamp(sel.minRow - kFirstTestRow, 0, n);
    last = std::max(sel.maxRow - kFirstTestRow, first);
  }
  // No more rows than the table can still take.
  const int count = std::min(last - first + 1, std::max(FwdRowsLeft(m_Data.table), 0));
  if (count > 0) {
    m_Data.table.InsertRows(first, count);
    FillRows();
    grid_.SetFocusCell(kFirstTestRow + first, 1);
    CheckTable(false);
  }
  if (count < last - first + 1) Tell(kFwdRowLimitMessage);
}

void Self::DeleteRows(bool ask) {
  if (m_bShowResults) return;
  const int n = m_Data.table.Rows();
  const grid::CCellRange sel = grid_.GetSelectedCellRange();
  if (!grid_.IsValid(sel)) return;
  const int first = std::max(sel.minRow - kFirstTestRow, 0);
  const int last = std::min(sel.maxRow - kFirstTestRow, n - 1);  // the entry row stays
  if (sel.minRow - kFirstTestRow >= n || first > last) return;
  if (ask && platform::MessageBox("Delete selected row(s)?", platform::MbButtons::YesNo,
                                  platform::MbIcon::Information, "Delete Row(s)") != platform::MbAnswer::Yes)
    return;
  m_Data.table.RemoveRows(first, last);
  FillRows();
  grid_.SetFocusCell(kFirstTestRow + first, 1);
  CheckTable(false);
}

void Self::OnEditSelectAll() {
  const int lastRow = grid_.GetRowCount() - (m_bShowResults ? 1 : 2);
  if (lastRow >= kFirstTestRow) grid_.SetSelectedRange(kFirstTestRow, 1, lastRow, kFwdColumns - 1, true);
}

void Self::OnPasteExcelData() {
  if (m_bShowResults) return;
  grid_.OnEditPaste();
}

// A paste that would take the table past the rows a project keeps, or that
// holds a number with a decimal comma, is refused whole, before any cell
// changes (FwdPasteTooLong, RefuseFwdPaste).
bool Self::OnPasteStart(grid::CCellID topLeft, const std::string& text) {
  if (FwdPasteTooLong(text, topLeft.row - kFirstTestRow)) {
    Tell(kFwdPasteLimitMessage);
    return false;
  }
  if (const std::string refusal = RefuseFwdPaste(text, topLeft.row - kFirstTestRow, topLeft.col, m_Data.si);
      !refusal.empty()) {
    Warn(refusal);
    return false;
  }
  pasting_ = true;
  widenAfterPaste_ = false;
  pasteRefusal_.clear();
  // Each new row would size the scroll bars over every row again.
  grid_.SetRedraw(false);
  return true;
}

void Self::OnPasteEnd() {
  pasting_ = false;
  grid_.SetRedraw(true, true);
  if (widenAfterPaste_) WidenCommentColumn();
  CheckTable(true);
  if (!pasteRefusal_.empty()) Warn(pasteRefusal_);
}

// ---- controls

void Self::EnableInputControls(bool enable) {
  for (int id : {Ids::kTestDate, Ids::kBells3, Ids::kAadt, Ids::kEstimateAadt, Ids::kOldHma, Ids::kOverlay,
                 Ids::kOverlaySpin, Ids::kReductionRate, Ids::kRestoreDefault, Ids::kPlasticity,
                 Ids::kInsertRowsButton, Ids::kDeleteRowsButton, Ids::kPasteExcelData})
    EnableControl(id, enable);
  for (int id : {Ids::kLowTemp, Ids::kHighTemp}) EnableControl(id, enable && m_Data.bells3);
}

void Self::OnCalculate() {
  if (!m_bShowResults && !ReadEdits()) return;
  m_bShowResults = !m_bShowResults;
  FillGrid();
  CheckTable(false);
}

void Self::OnUnitsOrBells3Change() {
  if (!ReadEdits()) return;
  UpdateData(true);
  m_Data.si = m_bSI = m_nUnits == 1;
  m_Data.bells3 = m_nBells3 != 0;
  m_Data.testDate = OleDateTime::FromLocalTime(m_TestDate);
  FillGrid();
}

// A temperature the user typed is rounded to 1 decimal and stored in F. One
// left alone is not read again, on leaving the edit, on a change of units
// or on OK: read from its text it would lose its second decimal, and in SI
// move (45.3 F shown as 7.4 C comes back as 45.32 F) though nobody typed it.
bool Self::OnKillFocusAirTemp(int id, int item) {
  if (!initialised_) return true;  // a focus change while the dialog is built
  std::string& text = item == kFwdLowAirTemp ? m_strLow : m_strHigh;
  if (!EditChanged(id, text)) return true;
  double shown = 0;
  if (!ReadEditNumber(id, shown)) return false;
  shown = RoundTo(false, shown, 1);
  m_Data.vector[item] = CelsiusToFahrenheit(m_Data.si, shown);
  text = DoubleToText(false, shown, 1, false, false);
  SetDlgItemText(id, text);
  return true;
}

// The AADT and the reduction rate are read, as the temperatures are, only
// when the user typed into their edits. Read back from the text the dialog
// wrote, on leaving the edit and on OK, an AADT worked out from the ESALs
// (842.270983, "Estimate from ESAL") became 842 and lost that choice, so
// that later ESAL or overlay changes no longer moved it, and one of 500.5
// became 501. This departs, as the temperatures do, from the rule that reads
// every edit on leaving it and on OK, and ends the AADT's estimate at each
// read.
bool Self::OnKillFocusAADT() {
  if (!initialised_ || !EditChanged(Ids::kAadt, m_strAadt)) return true;
  if (RefuseDecimalComma(Ids::kAadt)) return false;
  double aadt = 0;
  if (!ReadNumber(GetDlgItemText(Ids::kAadt), aadt) || aadt < 0) {
    RefuseEdit(Ids::kAadt, kEnterNumber);
    return false;
  }
  aadt = RoundTo(false, aadt, 0);
  if (2 * aadt != m_Data.vector[kFwdTwoWayAadt]) {
    m_Data.vector[kFwdTwoWayAadt] = 2 * aadt;
    m_Data.aadtEstimated = false;
  }
  m_strAadt = DoubleToText(false, aadt, 0, true, true);
  SetDlgItemText(Ids::kAadt, m_strAadt);
  return true;
}

bool Self::OnKillFocusReductionRate() {
  if (!initialised_ || !EditChanged(Ids::kReductionRate, m_strReduction)) return true;
  if (RefuseDecimalComma(Ids::kReductionRate)) return false;
  double rate = 0;
  if (!ReadNumber(GetDlgItemText(Ids::kReductionRate), rate) || rate < 0 || rate > 1) {
    RefuseEdit(Ids::kReductionRate, "Please enter a number between 0 and 1.");
    return false;
  }
  m_Data.vector[kFwdReductionRate] = RoundTo(false, rate, 2);
  m_strReduction = DoubleToText(false, m_Data.vector[kFwdReductionRate], 2, false, false);
  SetDlgItemText(Ids::kReductionRate, m_strReduction);
  return true;
}

bool Self::OnKillFocusOverlay() {
  if (!initialised_) return true;
  double shown = 0;
  if (!ReadEditNumber(Ids::kOverlay, shown)) return false;
  const double inches = MmToInch(m_Data.si, shown);
  // Unchanged text: nothing to check again (the value shown is rounded).
  if (EditChanged(Ids::kOverlay, m_strOverlay)) SetOverlay(inches);
  return true;
}

// The overlay in inches; below the milled depth it is raised to it, with the
// message.
void Self::SetOverlay(double inches) {
  if (inches < MilledDepth()) {
    inches = MilledDepth();
    platform::MessageBox(kOverlayMessage);
  }
  m_Data.overlay = inches;
  m_strOverlay = DoubleToText(false, InchToMm(m_Data.si, inches), LengthDecimals(m_Data.si), false, false);
  SetDlgItemText(Ids::kOverlay, m_strOverlay);
}

void Self::OnOverlaySpin(int delta) {
  const bool si = m_Data.si;
  const double step = si ? kOverlayStepMm : kOverlayStep;
  const double shown = SnapToStep(delta > 0 ? 1 : -1, InchToMm(si, m_Data.overlay), 0.0,
                                  si ? 610.0 : kMostOverlay, step);
  SetOverlay(MmToInch(si, shown));
}

// Every edit read as when it loses the focus; false when one was refused.
bool Self::ReadEdits() {
  return (!m_Data.bells3 ||
          (OnKillFocusAirTemp(Ids::kLowTemp, kFwdLowAirTemp) && OnKillFocusAirTemp(Ids::kHighTemp, kFwdHighAirTemp))) &&
         OnKillFocusAADT() && OnKillFocusReductionRate() && OnKillFocusOverlay();
}

void Self::OnRestoreDefault() {
  m_Data.vector[kFwdReductionRate] = kFwdDefaultReductionRate;
  m_strReduction = DoubleToText(false, kFwdDefaultReductionRate, 2, false, false);
  SetDlgItemText(Ids::kReductionRate, m_strReduction);
  m_Data.plasticity = m_Data.defaultPlasticity;
  SetDlgItemText(Ids::kPlasticity, m_strPlasticity = kPlasticityNames[std::clamp(m_Data.plasticity, 0, 2)]);
}

void Self::OnPlasticity() {
  m_Data.plasticity = (std::clamp(m_Data.plasticity, 0, 2) + 1) % 3;
  SetDlgItemText(Ids::kPlasticity, m_strPlasticity = kPlasticityNames[m_Data.plasticity]);
}

// The asphalt thickness at the tests and after milling; the overlay then
// still replaces what is milled off.
void Self::OnOldHMA() {
  OldHmaThickness t{m_Data.vector[kFwdTestThickness], m_Data.milledThickness};
  if (!EditOldHmaThickness(t, m_Data.si, m_WindowName)) return;
  m_Data.vector[kFwdTestThickness] = t.atTest;
  m_Data.milledThickness = t.afterMilling;
  m_Data.overlay = std::max(m_Data.overlay, MilledDepth());
  FormatEdits();
  SetDlgItemText(Ids::kOverlay, m_strOverlay);
}

void Self::OnEstimateAADT() {
  m_Data.trafficEdited = true;
  AadtEstimate e = AadtEstimateOf(m_Data.traffic, m_Data.structuralNumber);
  std::string aadtText;
  if (!EstimateAadt(e, aadtText, m_Data.researchMode, m_WindowName)) return;
  TakeAadtEstimate(m_Data.traffic, e);
  double aadt = 0;
  if (ReadNumber(aadtText, aadt)) m_Data.vector[kFwdTwoWayAadt] = 2 * aadt;
  m_Data.aadtEstimated = true;
  FormatEdits();
  SetDlgItemText(Ids::kAadt, m_strAadt);
}

// ---- the analysis

FwdSettings Self::Settings() const {
  FwdSettings s;
  s.bells3 = m_Data.bells3;
  s.nearCracks = m_Data.nearCracks;
  s.soilBelowAsphalt = m_Data.soilBelowAsphalt;
  s.plasticity = m_Data.plasticity;
  s.lognormalModulus = m_Data.lognormalModulus;
  platform::LocalTime date;
  if (m_Data.testDate.ToLocalTime(date)) {
    s.month = date.month;
    s.day = date.day;
  }
  s.milledThickness = m_Data.milledThickness;
  s.overlay = m_Data.overlay;
  s.si = m_Data.si;
  return s;
}

// Evaluates the table; the design's numbers go into the vector when the
// tests gave them.
void Self::RunAnalysis() {
  evaluation_ = EvaluateFwdTests(m_Data.table, m_Data.vector, Settings());
  StoreFwdResults(evaluation_, m_Data.vector);
  m_Data.resultsValid = evaluation_.designValid;
}

// What the user should know about the last analysis's results, in one box.
void Self::TellAnalysisNotes() {
  std::string notes;
  for (const std::string& note : evaluation_.notes) notes += (notes.empty() ? "" : "\n\n") + note;
  if (!notes.empty()) platform::MessageBox(notes, platform::MbButtons::Ok, platform::MbIcon::Information);
}

void Self::OnOK() {
  if (!m_bShowResults && !ReadEdits()) return;
  const FwdTableCheck check = ValidateTable(m_Data.table);
  if (check.rowsRemoved > 0 && !m_bShowResults) FillRows();
  // More rows than a project keeps would stop the next save.
  if (FwdRowsLeft(m_Data.table) < 0) {
    Tell(kFwdRowLimitMessage);
    return;
  }
  if (!check.complete) {
    platform::MessageBox(kFwdIncompleteMessage);
    return;
  }
  if (check.deflectionsIncrease) {
    platform::MessageRequest ask;
    ask.text = kFwdDeflectionWarning;
    ask.caption = kFwdDeflectionWarningCaption;
    ask.buttons = platform::MbButtons::YesNo;
    ask.icon = platform::MbIcon::Exclamation;
    ask.defaultButton = 1;
    ask.help = true;
    if (platform::MessageBox(ask) == platform::MbAnswer::Yes) return;
  }
  // The values handed back reflect the table; fewer than two tests are no
  // statistic, and the design keeps what it had.
  if (!m_bShowResults) {
    if (m_Data.table.Rows() >= 2) {
      RunAnalysis();
      TellAnalysisNotes();
    } else {
      m_Data.resultsValid = false;
    }
  }
  UpdateData(true);
  m_Data.testDate = OleDateTime::FromLocalTime(m_TestDate);
  ToolDialog::OnOK();
}

// ---- the opener

// The opening, Cancel and OK are worked out on a copy of the project and
// stored as one change when the dialog closes: an FWD data change, which
// clears the results an output shows, only when it moved what the runs read
// (a first opening writes the dialog's defaults, which the runs of a design
// without moduli from the tests do not read); a completion otherwise, as a
// "Finished" that moves no run input. Departure from an OK that always marks
// the output for recalculation: after an OK that moves no run input (nothing
// typed, or values typed back as they were) the results shown are still
// those of the inputs, and clearing them would cost the user a recalculation
// that gives the same numbers for no more than a look at the FWD data.
bool OpenFWDData(CLayrixDoc& doc) {
  LayrixDocData project = doc;
  CFWDDataDialog dialog(PrepareFwdDialog(project));
  dialog.m_WindowName = ProjectCaptureName(&doc);
  const bool ok = dialog.DoModal() == cmd::kOk;
  if (ok)
    StoreFwdDialog(project, dialog.m_Data);
  else
    CancelFwdDialog(project);
  doc.EditByRunInputs(DocField::FwdData, [&](LayrixDocData& d) { d = std::move(project); });
  return ok;
}
