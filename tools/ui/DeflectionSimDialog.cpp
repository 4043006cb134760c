#include "tools/ui/DeflectionSimDialog.h"

#include "base/Units.h"
#include "grid/ui/GridClass.h"
#include "grid/ui/GridWidget.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/Look.h"

namespace {

using Ids = dlg::DeflectionSim;
using Self = CDeflectionSimDialog;

constexpr int kRowHeight = 16;
constexpr int kSeasonRowHeight = 17;  // dialog units: the season and BELLS3 row at the bottom
constexpr grid::Color kGridLines = platform::Rgb(128, 128, 128);

}  // namespace

Self::CDeflectionSimDialog(const DeflSimData& data, QWidget* parent)
    : ToolDialog(Ids::kTemplate, "_FWDSIM", parent), m_Data(data) {
  grid::ui::RegisterGridWindowClass();
  OnClicked(Ids::kEnglish, [this] { OnUnits(); });
  OnClicked(Ids::kSI, [this] { OnUnits(); });
  OnClicked(Ids::kBells3, [this] { OnBells3(); });
  OnNotify(Ids::kSeason, platform::Notification::SelChange, [this] { OnSeason(); });
  OnClicked(Ids::kRestoreDefaults, [this] { OnRestoreDefaults(); });
  OnNotify(Ids::kPlateDiameter, platform::Notification::KillFocus,
           [this] { OnKillFocusNumber(Ids::kPlateDiameter, m_strPlate, SetPlateDiameter); });
  OnNotify(Ids::kAppliedLoad, platform::Notification::KillFocus,
           [this] { OnKillFocusNumber(Ids::kAppliedLoad, m_strLoad, SetAppliedLoad); });
  OnNotify(Ids::kLwdFactor, platform::Notification::KillFocus,
           [this] { OnKillFocusNumber(Ids::kLwdFactor, m_strFactor, SetLwdFactor); });
  OnNotify(Ids::kSensors, platform::Notification::KillFocus, [this] { OnKillFocusSensors(); });
  OnNotify(Ids::kLowTemp, platform::Notification::KillFocus, [this] { OnKillFocusAirTemp(Ids::kLowTemp, kDeflLowAir); });
  OnNotify(Ids::kHighTemp, platform::Notification::KillFocus,
           [this] { OnKillFocusAirTemp(Ids::kHighTemp, kDeflHighAir); });
  OnCommand(cmd::kEditCopy, [this] { grid_.OnEditCopy(); });
  OnCommand(cmd::kEditCut, [this] { grid_.OnEditCut(); });
  OnCommand(cmd::kEditPaste, [this] { grid_.OnEditPaste(); });
  OnUpdate(cmd::kEditCopy, [this](platform::CmdUI& ui) { ui.Enable(grid_.GetSelectedCount() > 0); });
  OnUpdate(cmd::kEditCut, [this](platform::CmdUI& ui) { ui.Enable(grid_.GetSelectedCount() > 0); });
  OnUpdate(cmd::kEditPaste, [this](platform::CmdUI& ui) { ui.Enable(grid_.CanPaste()); });
  grid_.onPasteStart = [this](grid::CCellID topLeft, const std::string& text) { return OnPasteStart(topLeft, text); };
  NameEdits({{Ids::kPlateDiameter, "Plate diameter", &m_strPlate},
             {Ids::kAppliedLoad, "Applied load", &m_strLoad},
             {Ids::kSensors, "Number of sensors", &m_strSensors},
             {Ids::kLwdFactor, "LWD resistance factor", &m_strFactor},
             {Ids::kLowTemp, "Low air temperature", &m_strLow},
             {Ids::kHighTemp, "High air temperature", &m_strHigh}});
}

Self::~CDeflectionSimDialog() {
  // The grid window goes with the dialog's controls; the grid must not call it.
  grid_.AttachWindow(nullptr);
}

bool Self::OnInitDialog() {
  OpenDeflSim(m_Data);
  m_bSI = m_Data.si;
  m_nUnits = m_Data.si ? 1 : 0;
  m_bBells3 = m_Data.bells3 ? 1 : 0;
  m_nSeason = m_Data.season;
  gridWindow_ = grid::ui::SubclassGrid(GetDlgItem(Ids::kGrid), grid_);
  if (gridWindow_) gridWindow_->onNotify = [this](int code, grid::CCellID cell) { return OnGridNotify(code, cell); };
  SetUpGrid();
  ShowModeControls();
  m_strDesignLevel = DesignLevelText(m_Data);
  FormatEdits();
  ToolDialog::OnInitDialog();
  Refresh();
  initialised_ = true;
  return true;
}

void Self::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kEnglish, m_nUnits);
  dx.Check(Ids::kBells3, m_bBells3);
  dx.CBIndex(Ids::kSeason, m_nSeason);
  dx.Text(Ids::kPlateDiameter, m_strPlate);
  dx.Text(Ids::kAppliedLoad, m_strLoad);
  dx.Text(Ids::kSensors, m_strSensors);
  dx.Text(Ids::kLowTemp, m_strLow);
  dx.Text(Ids::kHighTemp, m_strHigh);
  dx.Text(Ids::kLwdFactor, m_strFactor);
  dx.Text(Ids::kDesignLevel, m_strDesignLevel);
  dx.Text(Ids::kPlateUnit, m_strLengthUnit);
  dx.Text(Ids::kLoadUnit, m_strLoadUnit);
  dx.Text(Ids::kTempUnit, m_strTempUnit);
}

// ---- the grid

// The grid offers in-place editing and cell selection only.
void Self::SetUpGrid() {
  SetUpToolGrid(grid_, kRowHeight);
  grid_.SetColumnResize(false);
  grid_.SetFixedRowCount(0);
  grid_.SetFixedColumnCount(0);
}

// What each device and mode shows of the set-up.
void Self::ShowModeControls() {
  const bool lwd = m_Data.lwd;
  for (int id : {Ids::kSensorsLabel, Ids::kSensors}) ShowControl(id, !lwd);
  for (int id : {Ids::kLwdFactorLabel, Ids::kLwdFactor}) ShowControl(id, lwd);
  const bool season = !lwd && !m_Data.batchInput;
  for (int id : {Ids::kSeasonLabel, Ids::kSeason}) ShowControl(id, season);
  ShowControl(Ids::kBells3, season && m_Data.designLevel < 2);
  // Without the season and BELLS3 the dialog ends below the set-up row.
  if (!season) Client()->setFixedHeight(Client()->height() - platform::DluToPixelsY(kSeasonRowHeight));
}

void Self::Refresh() {
  for (int id : {Ids::kAirTempLabel, Ids::kLowLabel, Ids::kHighLabel, Ids::kLowTemp, Ids::kHighTemp, Ids::kTempUnit})
    ShowControl(id, m_Data.bells3);
  FormatEdits();
  EnableControls();
  FillGrid();
  UpdateData(false);
}

void Self::EnableControls() {
  const bool input = !m_Data.showResults;
  SetDlgItemText(cmd::kOk, m_Data.showResults ? "Input Data" : m_Data.batchInput ? "OK" : "Calculate");
  SetDlgItemText(cmd::kCancel, m_Data.showResults ? "Exit" : "Cancel");
  for (int id : {Ids::kPlateDiameter, Ids::kAppliedLoad, Ids::kSensors}) EnableControl(id, input);
  const bool full = input && !m_Data.batchInput;
  for (int id : {Ids::kLwdFactor, Ids::kBells3, Ids::kSeason, Ids::kRestoreDefaults}) EnableControl(id, full);
  for (int id : {Ids::kLowTemp, Ids::kHighTemp}) EnableControl(id, full && m_Data.bells3);
  grid_.SetEditable(input);
  if (!m_Data.batchInput) grid_.SetGridLineColor(kGridLines);
  EnableControl(cmd::kOk, m_Data.showResults || DeflSimOkAllowed(m_Data));
}

// The grid takes its rows, columns and merges at the first fill; every fill
// after it rewrites each cell in place, so that the grid keeps its focus
// cell and selection: the Tab or arrow that ended a cell's edit moves on
// from that cell, and a cell a click made current stays current.
void Self::FillGrid() {
  const DeflSimTable table = BuildDeflSimTable(m_Data);
  // The scroll bars are worked out once, for the finished table.
  grid_.SetRedraw(false);
  if (grid_.GetRowCount() != table.rows || grid_.GetColumnCount() != table.columns) ShapeGrid(table);
  for (int col = 0; col < table.columns; ++col) grid_.SetColumnWidth(col, table.widths[col]);
  for (int row = 0; row < table.rows; ++row)
    for (int col = 0; col < table.columns; ++col) {
      grid_.SetItemText(row, col, table.At(row, col).text);
      grid_.SetItemBackColor(row, col, table.At(row, col).back);
    }
  grid_.SetRedraw(true, true);
}

void Self::ShapeGrid(const DeflSimTable& table) {
  grid_.DeleteAllItems();
  grid_.SetRowCount(table.rows);
  grid_.SetColumnCount(table.columns);
  for (int row = 0; row < table.rows; ++row) grid_.SetRowHeight(row, kRowHeight);
  for (int col = 0; col < 3; ++col) grid_.MergeCells(0, col, kDeflHeadingRows - 1, col);
  grid_.MergeCells(0, 3, 0, table.columns - 1);
  grid_.MergeCells(1, 3, 1, table.columns - 1);
}

long Self::OnGridNotify(int code, grid::CCellID cell) {
  switch (code) {
    case grid::GVN_BEGINLABELEDIT: return CanEditDeflSimCell(m_Data, cell.row, cell.col) ? 0 : -1;
    case grid::GVN_ENDLABELEDIT: OnEndEditCell(cell.row, cell.col); return 0;
    case grid::NM_CLICK:
      if (ClickDeflSimCell(m_Data, cell.row, cell.col)) Refresh();
      return 0;
    default: return 0;
  }
}

void Self::OnEndEditCell(int row, int col) {
  std::string text = grid_.GetItemText(row, col);
  const std::string message = EnterDeflSimCell(m_Data, row, col, text);
  grid_.SetItemText(row, col, text);
  if (!message.empty()) Tell(message);
  Refresh();
}

// A paste with a number written with a decimal comma is refused whole,
// before any cell changes (RefuseDeflSimPaste); any other goes through the
// cells' rules cell by cell.
bool Self::OnPasteStart(grid::CCellID topLeft, const std::string& text) {
  const std::string refusal = RefuseDeflSimPaste(m_Data, text, topLeft.row, topLeft.col);
  if (!refusal.empty()) Warn(refusal);
  return refusal.empty();
}

// ---- the set-up controls

void Self::FormatEdits() {
  const bool si = m_Data.si;
  m_strPlate = PlateDiameterText(m_Data);
  m_strLoad = AppliedLoadText(m_Data);
  m_strSensors = std::to_string(m_Data.Sensors());
  m_strLow = AirTemperatureText(m_Data, kDeflLowAir);
  m_strHigh = AirTemperatureText(m_Data, kDeflHighAir);
  m_strFactor = LwdFactorText(m_Data);
  m_strLengthUnit = LengthUnitLabel(si);
  m_strLoadUnit = LoadUnitLabel(si);
  m_strTempUnit = TempUnitLabel(si);
}

// A value refused with a message keeps the edit's focus; one that is
// limited is shown as the limit. An edit left as shown (`shown`, the text the
// dialog wrote there) is not read: the value behind it stays exact, where
// reading its rounded text back stored a value nobody typed (in SI a 9 kip
// load shown as 40.0 kN came back as 8.99 kips; an LWD load of 1.4163 kips,
// shown as 1.42, came back as 1.42 kips in either units). Departure from the
// rule that reads these edits whenever they lose the focus.
bool Self::OnKillFocusNumber(int id, const std::string& shown, std::string (*set)(DeflSimData&, double)) {
  if (!initialised_ || m_Data.showResults || !EditChanged(id, shown)) return true;
  double typed = 0;
  if (!ReadEditNumber(id, typed)) return false;
  const std::string message = set(m_Data, typed);
  if (!message.empty()) Tell(message);
  Refresh();
  return message.empty() || id == Ids::kLwdFactor;
}

// A number of sensors outside 1..10 is set to 1, with one offset.
bool Self::OnKillFocusSensors() {
  if (!initialised_ || m_Data.showResults) return true;
  if (RefuseDecimalComma(Ids::kSensors)) return false;
  double shown = 0;
  const bool whole = ReadNumber(GetDlgItemText(Ids::kSensors), shown) && shown >= 1 && shown <= kDeflMaxSensors &&
                     shown == static_cast<int>(shown);
  const std::string message = SetSensorCount(m_Data, whole ? static_cast<int>(shown) : 0);
  if (!message.empty()) Tell(message);
  Refresh();
  return message.empty();
}

// A temperature left as shown is not read, as OnKillFocusNumber does not
// read its edits: 45.3 F shown as 7.4 C would come back as 45.32 F.
bool Self::OnKillFocusAirTemp(int id, int which) {
  if (!initialised_ || m_Data.showResults || !m_Data.bells3) return true;
  if (!EditChanged(id, which == kDeflLowAir ? m_strLow : m_strHigh)) return true;
  double shown = 0;
  if (!ReadEditNumber(id, shown)) return false;
  SetAirTemperature(m_Data, which, shown);
  m_strLow = AirTemperatureText(m_Data, kDeflLowAir);
  m_strHigh = AirTemperatureText(m_Data, kDeflHighAir);
  SetDlgItemText(id, which == kDeflLowAir ? m_strLow : m_strHigh);
  return true;
}

// Every edit read as when it loses the focus; false when one was refused.
bool Self::ReadEdits() {
  if (m_Data.showResults) return true;
  // An edit left as shown keeps the value behind it unrounded.
  if (!OnKillFocusNumber(Ids::kPlateDiameter, m_strPlate, SetPlateDiameter)) return false;
  if (!OnKillFocusNumber(Ids::kAppliedLoad, m_strLoad, SetAppliedLoad)) return false;
  if (m_Data.lwd) OnKillFocusNumber(Ids::kLwdFactor, m_strFactor, SetLwdFactor);
  if (!m_Data.lwd && EditChanged(Ids::kSensors, m_strSensors) && !OnKillFocusSensors()) return false;
  return OnKillFocusAirTemp(Ids::kLowTemp, kDeflLowAir) && OnKillFocusAirTemp(Ids::kHighTemp, kDeflHighAir);
}

void Self::OnUnits() {
  if (!ReadEdits()) return;
  UpdateData(true);
  m_Data.si = m_bSI = m_nUnits == 1;
  Refresh();
}

void Self::OnBells3() {
  if (!ReadEdits()) return;
  UpdateData(true);
  SetBells3(m_Data, m_bBells3 != 0);
  Refresh();
}

void Self::OnSeason() {
  if (!ReadEdits()) return;
  UpdateData(true);
  SetSeason(m_Data, m_nSeason);
  Refresh();
}

void Self::OnRestoreDefaults() {
  RestoreDeflSimDefaults(m_Data);
  m_bBells3 = 0;
  Refresh();
}

void Self::OnOK() {
  if (!ReadEdits()) return;
  if (const std::string message = DeflSimOkMessage(m_Data); !message.empty()) {
    Tell(message);
    return;
  }
  ToolDialog::OnOK();
}
