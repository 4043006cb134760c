/*
 * Runs the page where axle counts per load level and axle type, or measured WIM counts, are typed
 * into one grid and the axle geometry into a second. Refresh caches the project's state in members
 * and fills the grids; UpdateControls then shows, hides and names the controls from those members.
 * Grid notifications and control handlers check the input and store it through the document, whose
 * update brings the page back to Refresh. The load equivalency table, the calculated WIM traffic
 * and a running paste are states of the page itself, so changing them needs a view update of its
 * own.
 */
#include "inputs/ui/LoadPPage3.h"

#include <QEvent>
#include <QLineEdit>

#include "app/DrawingHelpers.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasTraffic.h"
#include "grid/ui/GridClass.h"
#include "grid/ui/GridWidget.h"
#include "inputs/SpectrumPage.h"
#include "inputs/ui/LoadViewLink.h"
#include "platform/MessageBox.h"

namespace {

using Ids = dlg::LoadAdvanced;
using grid::CCellID;
using platform::Rgb;
using platform::MbAnswer;
using platform::MbButtons;
using platform::MbIcon;

// The backgrounds tell the cells apart: white for values shown as entered, light grey for
// calculated traffic or the All Seasons counts, and grey for cells that hold no value.
const grid::Color kWhite = Rgb(0xFF, 0xFF, 0xFF), kLightGrey = Rgb(0xE0, 0xE0, 0xE0), kGrey = Rgb(0xC0, 0xC0, 0xC0);
constexpr int kGridTypes = 7;  // the User Defined type has no column
// The first column is wider than the 90 pixels it once had, so that the
// geometry labels show whole in two lines at most.
constexpr int kFirstColumnWidth = 110;
// The middle row is taller because its long tire spacing label breaks into two lines.
constexpr int kGeometryRowHeights[3] = {20, 32, 20};
constexpr unsigned kHeaderFormat = platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE;

constexpr const char* kSeasonNames[7] = {"Fall", "Winter", "Early Spring", "Late Spring", "Summer", "All Seasons",
                                         "Total"};
constexpr const char* kPictureLabels[6] = {"Dual", "Tandem", "Tridem", "Steer", "Single", "User"};

// Numbers out of range are pulled to the nearest end: -1 gives "Fall" and 9 gives "All Seasons".
const char* SeasonName(int season) { return kSeasonNames[std::clamp(season, 0, 5)]; }

GeometryRow RowOf(int row) { return static_cast<GeometryRow>(row); }

// A defaultButton of 1 makes the second button the default, which is No in a Yes/No box. The
// questions about clearing data, overlap and leaving All Seasons use it, so that a hasty Enter
// changes nothing.
MbAnswer Ask(const std::string& text, const char* caption, MbButtons buttons = MbButtons::YesNo,
             int defaultButton = 0) {
  platform::MessageRequest request;
  request.text = text;
  request.caption = caption;
  request.buttons = buttons;
  request.defaultButton = defaultButton;
  return platform::MessageBox(request);
}

}  // namespace

// The header pictures: image 2t + flag shows axle type t unchecked (grey
// tires, an empty box) or checked (dark tires, a ticked box), with its label.
// A tridem's tires take 40 pixels beside the 8 of the box: the 48 fit the
// axle columns inside their margins. The box stands 2 pixels out into the
// cell's left margin (3 pixels or more) so that 2 blank columns part it from
// the tires, which would otherwise meet its frame. The label stands a blank
// row below the tridems' third tire, which reaches 22 rows down, and keeps
// the room of a descender ("Single") below its line: 34 rows in all.
class CLoadPPage3::AxlePictures : public grid::IGridImageList {
 public:
  static constexpr int kWidth = 48, kHeight = 34, kLabelTop = 22;
  bool GetImageSize(int index, platform::Size& size) const override {
    // Two pictures for each of the seven types make 0 to 13 the valid indices.
    if (index < 0 || index >= 2 * kGridTypes) return false;
    size = {kWidth, kHeight};
    return true;
  }
  void Draw(platform::DeviceContext& dc, int index, platform::Point at) override {
    // Halving the index undoes 2t + flag: image 5 is type 2, checked.
    const int type = index / 2;
    const bool checked = index % 2 != 0;
    // The dual types come first in the numbering, so one comparison separates them from the types
    // with single tires.
    const int tires = type <= AxleType::DualTridem ? 2 : 1;
    const int axles = type == AxleType::DualTandem || type == AxleType::SingleTandem   ? 2
                      : type == AxleType::DualTridem || type == AxleType::SingleTridem ? 3
                                                                                        : 1;
    const platform::Rect box{at.x - 2, at.y + 2, at.x + 6, at.y + 10};
    dc.FillSolidRect(box, kWhite);
    dc.FrameRect(box, Rgb(0, 0, 0));
    if (checked) {
      // The context is the caller's, so the pen is put back here, and the font and text colour at
      // the end. Otherwise they would carry over into whatever the grid draws next.
      const platform::PenSpec old = dc.SelectPen({platform::PenStyle::Solid, 2, Rgb(0, 0, 0)});
      dc.MoveTo({box.left + 2, box.top + 3});
      dc.LineTo({box.left + 3, box.top + 6});
      dc.LineTo({box.left + 7, box.top + 1});
      dc.SelectPen(old);
    }
    DrawTireSet(&dc, at.x + 8, at.y, tires, axles, checked ? 2 : 0);
    const platform::FontSpec oldFont = dc.GetFont();
    platform::FontSpec font;
    font.face = "Arial";
    font.height = -11;
    dc.SelectFont(font);
    const grid::Color oldText = dc.SetTextColor(checked ? Rgb(0, 0, 0) : Rgb(0x80, 0x80, 0x80));
    platform::Rect label{at.x, at.y + kLabelTop, at.x + kWidth, at.y + kHeight};
    // Single tandem and tridem axles borrow the labels of the dual ones, four places earlier: type
    // 5 takes label 1, "Tandem". The other types use their own number as the index.
    const char* name = kPictureLabels[type == AxleType::SingleTandem || type == AxleType::SingleTridem
                                          ? type - 4
                                          : std::min(type, 5)];
    dc.DrawText(name, label, platform::DT_CENTER | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
    dc.SetTextColor(oldText);
    dc.SelectFont(oldFont);
  }
};

bool CLoadGrid::PasteTextToGrid(grid::CCellID topLeft, const std::string& text, bool selectPasted) {
  // The two calls bracket the base class's paste, so the page knows that the cell edits arriving
  // in between belong to one paste. Both are needed: without the second, the page would stay in
  // its paste state.
  if (onPaste) onPaste(true);
  const bool pasted = grid::CGridCtrl::PasteTextToGrid(topLeft, text, selectPasted);
  if (onPaste) onPaste(false);
  return pasted;
}

CLoadPPage3::CLoadPPage3(ILoadViewLink* view)
    : LayrixPage(Ids::kTemplate, "Advanced"), view_(view), pictures_(std::make_unique<AxlePictures>()) {
  grid::ui::RegisterGridWindowClass();
  // Until the first Refresh brings the overlap result, every level counts as enabled.
  for (auto& levels : levelEnabled_) levels.fill(true);
  OnClicked(Ids::kClearAll, [this] { OnClearAll(); });
  OnNotify(Ids::kPt, platform::Notification::KillFocus, [this] { OnPtEdit(); });
  OnClicked(Ids::kShowLef, [this] { OnShowLef(); });
  OnClicked(Ids::kSeasonalTraffic, [this] { OnSeasonalTraffic(); });
  OnClicked(Ids::kSeasonButton, [this] { OnNextSeason(); });
  OnNotify(Ids::kWimDays, platform::Notification::KillFocus, [this] { OnWimDuration(); });
  OnNotify(Ids::kWimHours, platform::Notification::KillFocus, [this] { OnWimDuration(); });
  OnClicked(Ids::kUseWim, [this] { OnUseWimData(); });
  OnClicked(Ids::kCalculateTraffic, [this] { OnCalculateTraffic(); });
  spectrum_.onPaste = [this](bool started) { OnPaste(started); };
}

CLoadPPage3::~CLoadPPage3() {
  // The grid windows go with the page's controls; the grids must not call them.
  spectrum_.AttachWindow(nullptr);
  geometry_.AttachWindow(nullptr);
}

bool CLoadPPage3::OnInitDialog() {
  // Either window may be null, and the code that uses them later tests for it. The grid objects
  // themselves belong to the page and exist without a window.
  spectrumWindow_ = grid::ui::SubclassGrid(GetDlgItem(Ids::kSpectrumGrid), spectrum_);
  geometryWindow_ = grid::ui::SubclassGrid(GetDlgItem(Ids::kGeometryGrid), geometry_);
  if (spectrumWindow_) {
    spectrumWindow_->onNotify = [this](int code, CCellID cell) { return OnSpectrumNotify(code, cell); };
  }
  if (geometryWindow_) {
    geometryWindow_->onNotify = [this](int code, CCellID cell) { return OnGeometryNotify(code, cell); };
  }
  // The grids get their size when the page is first shown: the columns follow.
  for (grid::ui::GridWidget* window : {spectrumWindow_, geometryWindow_})
    if (window) window->viewport()->installEventFilter(this);
  BuildGrids();
  return LayrixPage::OnInitDialog();
}

bool CLoadPPage3::eventFilter(QObject* watched, QEvent* event) {
  // The filter only watches: the event is passed on in either case. Before the grids are built
  // there are no columns to fit.
  if (event->type() == QEvent::Resize && gridsBuilt_) FitColumns();
  return LayrixPage::eventFilter(watched, event);
}

void CLoadPPage3::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(Ids::kEsalText, m_EsalText);
  dx.Text(Ids::kGridTitle, m_GridTitle);
  dx.Text(Ids::kColumnHeader, m_ColumnHeader);
  dx.Text(Ids::kWimDurationLabel, m_DurationLabel);
  dx.Text(Ids::kPt, m_Pt);
  // The range check belongs right after the exchange of the same member. A Pt outside 2.0 to 3.0
  // makes UpdateData(true) fail, and the handlers that test its result then leave without storing.
  dx.MinMax(m_Pt, 2.0, 3.0);
  dx.Check(Ids::kShowLef, m_ShowLef);
  dx.Check(Ids::kSeasonalTraffic, m_Seasonal);
  dx.Check(Ids::kUseWim, m_UseWim);
  dx.Text(Ids::kWimDays, m_WimDays);
  dx.Text(Ids::kWimHours, m_WimHours);
}

void CLoadPPage3::SetShowLef(bool on) {
  // The member is set even when the page has no window yet, and a later exchange then brings it to
  // the check box.
  m_ShowLef = on ? 1 : 0;
  if (IsCreated()) CheckDlgButton(Ids::kShowLef, m_ShowLef);
}

bool CLoadPPage3::EditProject(const std::function<void(LayrixDocData&)>& edit) {
  CLayrixDoc* doc = Project();
  // False means that there was no project or that Edit returned false. Callers whose controls may
  // then differ from the project update the views themselves.
  return doc && doc->Edit(DocField::SpectrumTraffic, edit);
}

// ---- the grids

void CLoadPPage3::BuildGrids() {
  // Formats and row heights are set only once; the texts, colours and column widths are renewed by
  // later calls.
  if (gridsBuilt_) return;
  gridsBuilt_ = true;
  spectrum_.SetGridBkColor(kGrey);
  spectrum_.SetImageList(pictures_.get());
  spectrum_.SetColumnWidth(0, kFirstColumnWidth);
  // 36 pixels high rather than 34: the 32 rows a 34-pixel row has within its
  // raised edge cannot hold the tridems' tires (23 rows) above a label line
  // with a descender (10), and the third tire covered the top of "Tridem".
  spectrum_.SetRowHeight(0, AxlePictures::kHeight + 2);
  // Column 0 holds the labels and columns 1 to 7 the axle types. Row 0 is the header and rows 1 to
  // 45 the load levels, so type and level are one less than column and row throughout.
  for (int col = 0; col < 8; ++col) spectrum_.SetItemFormat(0, col, kHeaderFormat);
  for (int row = 1; row < 46; ++row) spectrum_.SetItemFormat(row, 0, kHeaderFormat);
  spectrum_.ExpandColumnsToFit(false);

  geometry_.SetGridBkColor(kGrey);
  geometry_.SetColumnWidth(0, kFirstColumnWidth);
  for (int row = 0; row < 3; ++row) {
    geometry_.SetRowHeight(row, kGeometryRowHeights[row]);
    geometry_.SetItemFormat(row, 0, platform::DT_LEFT | platform::DT_WORDBREAK);
  }
  FitColumns();
}

// The axle columns share the width the first column leaves, the same in both
// grids so that each axle type's geometry stands under its counts; the
// spectrum grid always scrolls its 45 levels, so its vertical bar's width is
// kept free. (The windows have their size only once the page is shown.)
void CLoadPPage3::FitColumns() {
  if (!spectrumWindow_ || !geometryWindow_) return;
  const int available = spectrumWindow_->width() - 2 * spectrumWindow_->frameWidth() -
                        spectrumWindow_->ScrollBarSize() - kFirstColumnWidth;
  // The last column takes what the division leaves over: with 500 pixels, six columns get 71 and
  // the seventh 74. The lower limit of 1 keeps the widths positive while the window is still too
  // narrow.
  const int each = std::max(1, available / kGridTypes);
  for (CLoadGrid* g : {&spectrum_, &geometry_}) {
    for (int col = 1; col <= kGridTypes; ++col)
      g->SetColumnWidth(col, col < kGridTypes ? each : std::max(1, available - each * (kGridTypes - 1)));
    g->ResetScrollBars();
    g->Refresh();
  }
}

void CLoadPPage3::SetCell(grid::CGridCtrl& grid, int row, int col, const std::string& text, grid::Color back) {
  grid.SetItemText(row, col, text);
  grid.SetItemBackColor(row, col, back);
}

void CLoadPPage3::Refresh(const LayrixDocData& d, const SpectrumRefresh& refresh) {
  // These copies serve the notifications and UpdateControls between refreshes, so they must be
  // renewed here before anything below reads them.
  trtable_ = d.TRTABLE != 0;
  si_ = d.SIUnits != 0;
  selectedSeason_ = SelectedSeason(d);
  seasonal_ = d.SeasonalSpectra();
  wim_ = d.WIM2Spec();
  structuralNumber_ = view_->StructuralNumber();
  m_Pt = d.m_Pt;
  m_Seasonal = seasonal_ ? 1 : 0;
  m_UseWim = wim_ ? 1 : 0;
  // Calculated traffic is a view of the WIM counts, so it cannot outlast WIM mode, even when the
  // mode is changed from outside this page.
  if (!wim_) calculatedTraffic_ = false;
  const WimDurationShown duration = ShownWimDuration(d);
  m_WimDays = duration.days;
  m_WimHours = duration.hours;
  for (int t = 0; t < AxleType::Count; ++t) shownFlags_[t] = refresh.flags.shown[t];
  // This is the overlap result alone. The fill functions below narrow it further, and
  // OnSpectrumBeginEdit relies on the narrowed state.
  levelEnabled_ = refresh.overlap.enabled;

  if (d.SpecMode == kAdvancedLevel) m_GridTitle = "User-Entered Values";
  else m_GridTitle = TrafficTypeName(d.SpecTrafficType);
  // This comes last because the factor table replaces the spectrum in the grid, whatever the
  // level.
  if (m_ShowLef) m_GridTitle = "Load Equivalency Factors";
  m_EsalText = refresh.flags.canCalcEsal ? "Calculated ESALs = " + IntToText(true, refresh.esals, 0)
                                         : "Cannot calculate ESALs";
  // The view may refresh the page before its window exists. The members are ready by then, and
  // only the grids have to wait.
  if (!gridsBuilt_) return;
  FitColumns();
  if (m_ShowLef) FillLefTable(d);
  else FillSpectrumGrid(d, refresh);
}

void CLoadPPage3::FillSpectrumGrid(const LayrixDocData& d, const SpectrumRefresh& refresh) {
  spectrum_.SetItemText(0, 0, "Axle Weight (" + LoadUnitLabel(si_) + ")");
  for (int level = 0; level < kLoadLevels; ++level) spectrum_.SetItemText(level + 1, 0, LoadLevelLabel(level, si_));
  // These counts are derived rather than typed, and the lighter background shows it. Such a cell
  // still accepts an edit, which first leaves the mode in question.
  const bool lighter = calculatedTraffic_ || (seasonal_ && selectedSeason_ == kAllSeasons);
  for (int t = 0; t < kGridTypes; ++t) {
    const int col = t + 1;
    spectrum_.SetItemText(0, col, "");
    spectrum_.SetItemImage(0, col, 2 * t + (shownFlags_[t] ? 1 : 0));
    // The word "overlap" marks only the first disabled level of a column. If level 10 is the first
    // one disabled, it stands in row 11 and the disabled cells below stay blank.
    bool firstDisabled = true;
    for (int level = 0; level < kLoadLevels; ++level) {
      const int row = level + 1;
      if (!shownFlags_[t]) {
        // An axle type that is switched off also has its levels closed, so its blank cells refuse
        // an edit.
        levelEnabled_[t][level] = false;
        SetCell(spectrum_, row, col, "", kGrey);
      } else if (!levelEnabled_[t][level]) {
        SetCell(spectrum_, row, col, firstDisabled ? "overlap" : "", kGrey);
        firstDisabled = false;
      } else {
        const int count = ShownSpectrumCount(d, t, level, calculatedTraffic_, &refresh.shownWim);
        SetCell(spectrum_, row, col, IntToText(true, count, 0), lighter ? kLightGrey : kWhite);
      }
    }
  }
  FillGeometryGrid(d, refresh.flags);
  spectrum_.Refresh();
}

void CLoadPPage3::FillGeometryGrid(const LayrixDocData& d, const SpectrumFlags& flags) {
  const char* names[3] = {"Tire Pressure (", "Tire Spacing - Center to Center (", "Axle Spacing ("};
  for (int row = 0; row < 3; ++row) {
    const std::string unit = row == 0 ? PressureUnitLabel(si_) : LengthUnitLabel(si_);
    geometry_.SetItemText(row, 0, names[row] + unit + ")");
    for (int t = 0; t < kGridTypes; ++t) {
      // A cell needs both a shown axle type and a row that applies to that type. The result is
      // kept by type and then row, and OnGeometryNotify reads it when an edit begins.
      const bool editable = flags.shown[t] && IsGeometryCellEditable(RowOf(row), t);
      geometryEditable_[t][row] = editable;
      const std::string text = editable ? AxleGeometryText(AxleGeometryValue(d, RowOf(row), t), RowOf(row), si_) : "";
      SetCell(geometry_, row, t + 1, text, editable ? kWhite : kGrey);
    }
  }
  geometry_.Refresh();
}

// The factors of the dual single, tandem and tridem axles up to their overlap
// limit, and of the steer axle at every level.
void CLoadPPage3::FillLefTable(const LayrixDocData& d) {
  for (int t = 0; t < kGridTypes; ++t) {
    const int col = t + 1;
    const bool dual = t <= AxleType::DualTridem;
    // Dual axles stop at their overlap limit, the steer axle runs through all levels, and a limit
    // of 0 leaves the remaining columns grey.
    const int limit = dual ? OverlapLevelCount(d, t) : t == AxleType::Steer ? kLoadLevels : 0;
    for (int level = 0; level < kLoadLevels; ++level) {
      const int row = level + 1;
      // The factors are results, so no level stays open for editing while they are shown.
      levelEnabled_[t][level] = false;
      if (level < limit) {
        // The factor's axle group is 1, 2 or 3 for the dual types, the same as their column. The
        // steer axle is treated as group 1.
        const int group = dual ? col : 1;
        // The levels step by 2 from a first load of 2, so level 8 is calculated for a load of 18.
        SetCell(spectrum_, row, col, FormatLoadEquivalencyFactor(group, structuralNumber_, d.m_Pt, 2.0 * (level + 1)),
                kWhite);
      } else {
        // The level right at the limit carries the mark. A dual axle without overlap has its limit
        // at the last level or beyond, so the mark does not appear.
        SetCell(spectrum_, row, col, dual && level == limit ? "overlap" : "", kGrey);
      }
    }
  }
  spectrum_.Refresh();
}

void CLoadPPage3::UpdateControls() {
  if (!IsCreated()) return;
  for (int id : {Ids::kSeasonalTraffic, Ids::kUseWim, Ids::kShowLef, Ids::kClearAll}) ShowControl(id, !trtable_);
  const int wimControls[] = {Ids::kWimDurationLabel, Ids::kWimDays, Ids::kDaysLabel,
                             Ids::kWimHours,         Ids::kHoursLabel, Ids::kCalculateTraffic};
  // The factor table has its own set of controls: Pt appears, while the season and WIM controls
  // go. The early return below keeps the later lines from showing them again.
  const bool lef = m_ShowLef != 0 && !trtable_;
  ShowControl(Ids::kPtLabel, lef);
  ShowControl(Ids::kPt, lef);
  if (lef) {
    ShowControl(Ids::kSeasonButton, false);
    ShowControl(Ids::kSeasonalTraffic, false);
    for (int id : wimControls) ShowControl(id, false);
    m_ColumnHeader = "Structural Number = " + DoubleToText(false, structuralNumber_, 1, false, false);
    SetDlgItemText(Ids::kColumnHeader, m_ColumnHeader);
    return;
  }
  ShowControl(Ids::kSeasonalTraffic, !trtable_);
  ShowControl(Ids::kSeasonButton, seasonal_ && !trtable_);
  // Seasonal traffic cannot be switched off while seasonal WIM data is shown as calculated
  // traffic; the user first has to go back to the WIM data.
  EnableControl(Ids::kSeasonalTraffic, !(seasonal_ && calculatedTraffic_));
  SetDlgItemText(Ids::kSeasonButton, SeasonName(selectedSeason_));
  const bool wim = wim_ && !trtable_;
  for (int id : wimControls) ShowControl(id, wim);
  const std::string season = seasonal_ ? SeasonName(selectedSeason_) : "";
  if (wim) {
    // One button serves both directions, so its text names the state it leads to and not the one
    // shown.
    SetDlgItemText(Ids::kCalculateTraffic, calculatedTraffic_ ? "Enter WIM Data" : "Calculate Traffic");
    // In All Seasons the duration is a total over the seasons, so it is shown but cannot be typed.
    const bool total = seasonal_ && selectedSeason_ == kAllSeasons;
    EnableControl(Ids::kWimDays, !calculatedTraffic_ && !total);
    EnableControl(Ids::kWimHours, !calculatedTraffic_ && !total);
    m_ColumnHeader = seasonal_ ? season + " WIM Data" : "WIM Data";
    m_DurationLabel = seasonal_ ? std::string(total ? "Total" : season) + " WIM Duration" : "WIM Duration";
  } else {
    m_ColumnHeader = seasonal_ ? season + " Axle Repetitions" : "Lifetime Axle Repetitions";
  }
  SetDlgItemText(Ids::kColumnHeader, m_ColumnHeader);
  SetDlgItemText(Ids::kWimDurationLabel, m_DurationLabel);
}

// ---- the grids' notifications

long CLoadPPage3::OnSpectrumNotify(int code, CCellID cell) {
  // For the two edit notifications 0 lets the grid go on and -1 refuses; a refusal at the end of
  // an edit rejects the new text.
  switch (code) {
    case grid::GVN_BEGINLABELEDIT: return OnSpectrumBeginEdit(cell);
    case grid::GVN_ENDLABELEDIT: return OnSpectrumEndEdit(cell);
    case grid::NM_CLICK: OnSpectrumClick(cell); return 0;
    default: return 0;
  }
}

long CLoadPPage3::OnGeometryNotify(int code, CCellID cell) {
  const int t = cell.col - 1, row = cell.row;
  switch (code) {
    case grid::GVN_BEGINLABELEDIT:
      // The bounds are tested before the array is read, because the label column gives t = -1.
      return t >= 0 && t < kGridTypes && row >= 0 && row < 3 && geometryEditable_[t][row] ? 0 : -1;
    case grid::GVN_ENDLABELEDIT: return OnGeometryEndEdit(cell);
    default: return 0;
  }
}

long CLoadPPage3::OnSpectrumBeginEdit(CCellID cell) {
  const int t = cell.col - 1, level = cell.row - 1;
  if (t < 0 || t >= kGridTypes || level < 0 || level >= kLoadLevels || m_ShowLef) return -1;
  // After a No to the question below, the rest of the same paste is refused silently instead of
  // asking again for each cell.
  if (pasting_ && pasteDeclined_) return -1;
  if (wim_ && calculatedTraffic_) {
    // Typing goes into the WIM counts again: show them.
    calculatedTraffic_ = false;
    // The flag is the page's own, so no project edit announces the change. The update refills the
    // grid with the WIM counts before typing starts.
    if (CLayrixDoc* doc = Project()) doc->UpdateAllViews(nullptr);
  }
  if (seasonal_ && selectedSeason_ == kAllSeasons) {
    const MbAnswer answer = Ask(
        "You are about to change a value in \"All Seasons\" mode.\nDo you want to turn off \"Seasonal Traffic\" "
        "and use annual data?",
        "Editing All Seasons", MbButtons::YesNo, 1);
    if (answer != MbAnswer::Yes) {
      // The refusal is remembered only during a paste. After a No to a single typed edit, the next
      // edit asks again.
      pasteDeclined_ = pasting_;
      return -1;
    }
    EditProject([](LayrixDocData& d) {
      d.SpecMode = kAdvancedLevel;
      d.SeasonalSpectra() = 0;
    });
  }
  // This is read last because the updates above may have refilled the grid and changed which
  // levels are open.
  return levelEnabled_[t][level] ? 0 : -1;
}

long CLoadPPage3::OnSpectrumEndEdit(CCellID cell) {
  const int t = cell.col - 1, level = cell.row - 1;
  // The grid already holds the new text when this notification comes, so it is read from the cell
  // and checked together with a name for the cell.
  const CountEntry entry =
      ReadSpectrumCount(spectrum_.GetItemText(cell.row, cell.col), SpectrumCellName(t, level, si_));
  if (!entry.ok) {
    if (pasting_) {
      // Only the first refusal of a paste is kept, and OnPaste shows it once at the end. A paste
      // with twenty bad cells gives one message, not twenty.
      if (pasteRefusal_.empty()) pasteRefusal_ = entry.message;
    } else {
      platform::MessageBox(entry.message, MbButtons::Ok, MbIcon::Exclamation);
    }
    return -1;
  }
  CLayrixDoc* doc = Project();
  if (!doc) return -1;
  // A paste stores cell after cell and refreshes the views once, at its end.
  doc->Edit(DocField::SpectrumTraffic, [&](LayrixDocData& d) { StoreSpectrumCount(d, t, level, entry.value); },
            pasting_ ? view_->AsObserver() : nullptr);
  // With no refresh after each pasted cell, the count is written back here in the grid's number
  // format.
  if (pasting_) spectrum_.SetItemText(cell.row, cell.col, IntToText(true, entry.value, 0));
  return 0;
}

void CLoadPPage3::OnPaste(bool started) {
  pasting_ = started;
  if (started) {
    // Both results of an earlier paste are cleared, so an old No or an old message cannot affect
    // this one.
    pasteDeclined_ = false;
    pasteRefusal_.clear();
    return;
  }
  // The views are updated before the message, so the grid behind the box already shows what was
  // stored.
  if (CLayrixDoc* doc = Project()) doc->UpdateAllViews(nullptr);
  if (!pasteRefusal_.empty()) platform::MessageBox(pasteRefusal_, MbButtons::Ok, MbIcon::Exclamation);
  pasteRefusal_.clear();
}

long CLoadPPage3::OnGeometryEndEdit(CCellID cell) {
  const int t = cell.col - 1;
  if (t < 0 || t >= kGridTypes || cell.row < 0 || cell.row > 2) return -1;
  CLayrixDoc* doc = Project();
  if (!doc) return -1;
  const GeometryRow row = RowOf(cell.row);
  const std::string text = geometry_.GetItemText(cell.row, cell.col);
  // The text is checked before it is read as a number, so ReadAxleGeometryText only gets text that
  // passed the check.
  if (const std::string refusal = RefuseAxleGeometryText(text, row, t); !refusal.empty()) {
    platform::MessageBox(refusal, MbButtons::Ok, MbIcon::Exclamation);
    return -1;  // the cell shows the stored value again
  }
  const double typed = ReadAxleGeometryText(text, row, si_);
  // The question comes only when the new value may cause overlap, since agreeing can set counts to
  // zero. The answer must be known before anything is stored.
  if (GeometryChangeMayOverlap(*doc, row, t, typed) &&
      Ask("This change may cause load overlap which will disable\nsome of the load ranges and set their values to "
          "zero.\nDo you want to continue?",
          "Overlap Warning", MbButtons::YesNo, 1) != MbAnswer::Yes) {
    doc->UpdateAllViews(nullptr);  // the cell shows the stored value again
    return -1;
  }
  // Validation may return another value than the typed one, together with a message. The returned
  // value is what gets stored and written back to the cell, and the message follows.
  const GeometryEntry entry = ValidateAxleGeometry(row, typed, si_);
  doc->Edit(DocField::SpectrumTraffic, [&](LayrixDocData& d) { StoreAxleGeometry(d, row, t, entry.value); });
  geometry_.SetItemText(cell.row, cell.col, AxleGeometryText(entry.value, row, si_));
  if (!entry.message.empty()) platform::MessageBox(entry.message, MbButtons::Ok, MbIcon::Exclamation);
  return 0;
}

void CLoadPPage3::OnSpectrumClick(CCellID cell) {
  const int t = cell.col - 1;
  // Only a click on an axle picture in the header row counts, and not in the mode that hides the
  // page's editing controls.
  if (cell.row != 0 || t < 0 || t >= kGridTypes || trtable_) return;
  // For a single season or annual data the click simply toggles the axle type. All Seasons needs a
  // question, because the change reaches every season.
  if (!(seasonal_ && selectedSeason_ == kAllSeasons)) {
    EditProject([t](LayrixDocData& d) { ToggleAxleType(d, t); });
    return;
  }
  if (!shownFlags_[t]) {
    if (Ask("Enable this axle for all seasons?", "All Seasons") == MbAnswer::Yes)
      EditProject([t](LayrixDocData& d) { SetAxleTypeInAllSeasons(d, t, true); });
    return;
  }
  const MbAnswer answer = Ask("Disable this axle for all seasons?\n(Click \"No\" to enable this axle for all seasons)",
                              "All Seasons", MbButtons::YesNoCancel);
  if (answer == MbAnswer::Cancel) return;
  // No is a choice here and not a refusal: it enables the axle for all seasons, Yes disables it,
  // and only Cancel leaves things as they are.
  EditProject([&](LayrixDocData& d) { SetAxleTypeInAllSeasons(d, t, answer == MbAnswer::No); });
}

// ---- the page's controls

void CLoadPPage3::OnClearAll() {
  const std::string text =
      std::string("Do you want to delete all axle data") + (seasonal_ ? std::string(" for ") + SeasonName(selectedSeason_) : "") + "?";
  if (Ask(text, "Clear All Axle Data", MbButtons::YesNo, 1) != MbAnswer::Yes) return;
  // The factor table is left first, so that the refresh after the edit shows the emptied spectrum.
  SetShowLef(false);
  EditProject(ClearAxleData);
}

void CLoadPPage3::OnPtEdit() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // Pt is kept to one decimal: a typed 2.54 becomes 2.5.
  const double pt = RoundTo(false, m_Pt, 1);
  if (!doc->Change(DocField::SpectrumTraffic, &LayrixDocData::m_Pt, pt)) UpdateData(false);
}

void CLoadPPage3::OnShowLef() {
  if (!UpdateData(true)) return;
  // The switch belongs to the page and not to the project, so nothing is edited. The update brings
  // Refresh to fill the grid with the other table.
  if (CLayrixDoc* doc = Project()) doc->UpdateAllViews(nullptr);
}

void CLoadPPage3::OnSeasonalTraffic() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  const bool on = m_Seasonal != 0;
  SeasonalCopy copy = SeasonalCopy::None;
  // Each way of switching has its own question. Switching off, or on without WIM, happens whatever
  // the answer, which only decides whether data is copied. Switching on with WIM would replace the
  // measured data, so anything but Yes keeps seasonal traffic off.
  bool keepOn = on;
  if (!on) {
    if (Ask("Do you want to use the current \"All Seasons\" data?", "Copy Axle Data") == MbAnswer::Yes)
      copy = SeasonalCopy::AllSeasonsToAllYear;
  } else if (!wim_) {
    if (Ask("Do you want to use the current load spectrumto calculate seasonal load spectra?", "Copy Axle Data") ==
        MbAnswer::Yes)
      copy = SeasonalCopy::AllYearToSeasons;
  } else if (Ask("Do you want to replace the current WIM data with seasonal WIM data?", "Copy Axle Data") ==
             MbAnswer::Yes) {
    copy = SeasonalCopy::FlagsToSeasons;
  } else {
    keepOn = false;
  }
  int shown[AxleType::Count];
  // The flags are those of the last refresh, so the switch works from the axle types the user saw
  // checked.
  for (int t = 0; t < AxleType::Count; ++t) shown[t] = shownFlags_[t];
  // After a refused switch the box is still ticked although the project has seasonal traffic off.
  // If the edit reports no change, only this update brings the box back.
  if (!EditProject([&](LayrixDocData& d) { SwitchSeasonalTraffic(d, keepOn, copy, shown); }))
    doc->UpdateAllViews(nullptr);  // the check shows the project's state
}

void CLoadPPage3::OnNextSeason() {
  // The kind of change is worked out from the project before the edit, while the old season is
  // still selected.
  if (CLayrixDoc* doc = Project()) doc->Edit(SeasonButtonChange(*doc, kAdvancedLevel), AdvanceSelectedSeason);
}

void CLoadPPage3::OnWimDuration() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // Both edits end here, because days and hours together make one duration, which is stored in
  // days.
  const WimDurationEntry entry = ReadWimDuration(m_WimDays, m_WimHours);
  if (!entry.ok) {
    platform::MessageBox(entry.message, MbButtons::Ok, MbIcon::Exclamation);
    // The update puts the stored duration back in place of the refused one.
    doc->UpdateAllViews(nullptr);
    return;
  }
  if (!EditProject([&](LayrixDocData& d) { StoreWimDuration(d, entry.days); })) doc->UpdateAllViews(nullptr);
}

void CLoadPPage3::OnUseWimData() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  calculatedTraffic_ = false;
  bool convert = false;
  // Switching WIM off asks whether its data should replace the spectrum; without a Yes the mode
  // still ends and the earlier spectrum stays. Switching it on leaves the factor table, so that
  // the counts can be seen.
  if (!m_UseWim) {
    convert = Ask("Do you want to replace previous load spectrum with that calculated from WIM data?",
                  "Replace Traffic Data") == MbAnswer::Yes;
  } else {
    SetShowLef(false);
  }
  std::string refusal;
  EditProject([&](LayrixDocData& d) {
    if (convert) {
      // The conversion runs in the same edit as the change of mode and before the WIM flag is
      // cleared, so it still finds the project in WIM mode. If it fails, nothing of it is stored,
      // but the mode changes all the same, and the reason is shown after the edit.
      const WimConversion conversion = ConvertWimToSpectrum(d);
      if (conversion.ok) StoreWimConversion(d, conversion);
      else refusal = conversion.message;
    }
    d.SpecTrafficType = kCustomTrafficType;
    d.SpecMode = kAdvancedLevel;
    d.WIM2Spec() = m_UseWim;
  });
  if (!refusal.empty()) platform::MessageBox(refusal);
}

void CLoadPPage3::OnCalculateTraffic() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  if (m_UseWim) SetShowLef(false);
  // A duration is needed only on the way to calculated traffic. Going back to the WIM data works
  // even with 0 days and 0 hours.
  if (!calculatedTraffic_ && m_WimDays == 0 && m_WimHours == 0) {
    platform::MessageBox(kNoWimDurationMessage);
    return;
  }
  calculatedTraffic_ = !calculatedTraffic_;
  // The toggled flag is not project data. If the level is already Advanced, the edit may report no
  // change, and the explicit update then makes the grid show the other counts.
  if (!EditProject([](LayrixDocData& d) { d.SpecMode = kAdvancedLevel; })) doc->UpdateAllViews(nullptr);
}
