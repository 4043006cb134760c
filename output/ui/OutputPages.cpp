/*
 * Runs the tab pages of the output view: a page copies the view's results and the project's
 * choices into its own members, shows them, and turns clicks and finished edits into project edits
 * or request flags. The pages reach those results through the view, which they find among their
 * parent widgets, and handlers give up quietly when the view or the project they need is missing.
 * Request flags go in before the project edit or the refresh that brings the update acting on
 * them. Exports and simulations run inside that update, so a handler reads the outcome from the
 * view straight after it.
 */
#include "output/ui/OutputPages.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "app/ExportFileDialog.h"
#include "app/LayrixDoc.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/OutputWork.h"
#include "engine/RunServices.h"
#include "models/ui/DistressPredictionsDialog.h"
#include "models/ui/PsrDialog.h"
#include "output/BasicPage.h"
#include "output/BatchPage.h"
#include "results/BatchRanges.h"
#include "reports/ExportFiles.h"
#include "output/OutputControls.h"
#include "results/OutputViewData.h"
#include "checks/QuickReliability.h"
#include "output/ReliabilityPage.h"
#include "reports/ReportSink.h"
#include "output/ToolLaunchers.h"
#include "output/ui/MonteCarloCyclesDialog.h"
#include "output/ui/OutputViewLink.h"
#include "platform/MessageBox.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/QtDeviceContext.h"
#include "structure/RValueDesignExchange.h"
#include "structure/ui/OverburdenDialog.h"
#include "tools/ui/DeflectionSimRuns.h"
#include "tools/ui/FWDDataDialog.h"
#include "tools/ui/RValueDesignDialog.h"

using platform::Rgb;

namespace {

using platform::qt::ToRect;

// The captions of the three kind radios that have no text of their own (the
// maximum strain, the responses and the base compression), drawn as
// formulas from the right edge of each radio, 20 pixels above its bottom.
void PaintKindFormulas(platform::DeviceContext& dc, const platform::ControlHost& page, int strainId,
                       int responsesId, int baseId, bool si) {
  const LogFont roman = MakeLogFont(14.5, 0, "Times New Roman", false, false);
  const LogFont greek = MakeLogFont(14.5, 0, "Symbol", false, true);
  // QRect's right() and bottom() are the last pixels inside the rectangle, so the added 1 gives
  // the edge just past the radio. A radio whose last pixel row is 119 gets its formula's top at
  // 119 + 1 - 20 = 100.
  const auto start = [&](int id) {
    const QRect r = page.ControlRect(id);
    return platform::Point{r.right() + 1, r.bottom() + 1 - 20};
  };
  // The save is paired with the restore at the end: the caller goes on drawing with the same
  // context and must not inherit the text mode, alignment and colour set here.
  const int saved = dc.SaveDC();
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SetTextColor(platform::kBlack);
  // A formula is drawn in pieces. Each call returns the point where the next piece starts, and the
  // fifth argument is 0 for the base line and -1 for a subscript. A new piece in the middle must
  // pass its returned point on, or the following one is drawn over it.
  platform::Point at = start(strainId);
  at = DrawEquationText(dc, greek, at.x, at.y, 0, "e", true);
  DrawEquationText(dc, roman, at.x, at.y, -1, "max", false);
  at = start(responsesId);
  DrawEquationText(dc, greek, at.x, at.y, 0, "s, e, d", true);
  at = start(baseId);
  at = DrawEquationText(dc, greek, at.x, at.y, 0, "Dd", true);
  at = DrawEquationText(dc, roman, at.x, at.y, -1, "base", false);
  at = DrawEquationText(dc, greek, at.x, at.y, 0, ", e", true);
  DrawEquationText(dc, roman, at.x, at.y, -1, si ? "305 mm" : "12 in.", false);
  dc.RestoreDC(saved);
}

// The unit of a response in parentheses from `at` (the top of its cell):
// microstrain and, in SI, micrometres with the Symbol font's mu.
void DrawResponseUnits(platform::DeviceContext& dc, const LogFont& greek, const LogFont& roman, platform::Point at,
                       int response, bool si) {
  // The Roman pieces sit 2 pixels lower than the Symbol pieces, which start at the top of the
  // cell. Both kinds hand on just the x of their end point, so the two heights stay apart along
  // the whole unit.
  const int y = at.y + 2;
  platform::Point next = DrawEquationText(dc, roman, at.x, y, 0, "(", false);
  if (response == ResponseKind::Strain) {
    next = DrawEquationText(dc, greek, next.x, at.y, 0, "me", true);
  } else if (response == ResponseKind::Deflection && si) {
    next = DrawEquationText(dc, greek, next.x, at.y, 0, "m", true);
    next = DrawEquationText(dc, roman, next.x, y, 0, "m", false);
  } else {
    // A deflection in SI units has been taken by the branch above, so the deflection label is
    // asked for US units here; the remaining responses take the pressure label in either system.
    const std::string unit = response == ResponseKind::Deflection ? DeflectionUnitLabel(si) : PressureUnitLabel(si);
    next = DrawEquationText(dc, roman, next.x, y, 0, unit, false);
  }
  DrawEquationText(dc, roman, next.x, y, 0, ")", false);
}

// Name, path and extension describe one file and are replaced together, so that a slot does not
// mix two choices. It is a plain function because AskExportSlot hands it to the document's Apply
// with its arguments.
void StoreExportSlot(LayrixDocData& d, int slot, const ExportFileChoice& choice) {
  d.m_ExportFileName[slot] = choice.fileName;
  d.m_ExportPathName[slot] = choice.path;
  d.m_ExportFileExt[slot] = choice.extension;
}

// Changes the path alone: until StoreExportSlot runs, the slot's name and extension are still
// those of the choice before.
void ProposeExportPath(LayrixDocData& d, int slot, const std::string& path) { d.m_ExportPathName[slot] = path; }

// The file a txt, csv or xls button asks for, kept in export slot `slot`:
// the proposed path goes into the slot first; a file chosen replaces it and
// sets the format the update writes.
std::optional<ExportFileChoice> AskExportSlot(CLayrixDoc& doc, OutputViewData& v, int slot,
                                              const ReportFileType& type, const std::string& proposed,
                                              const char* title = nullptr) {
  // The proposal is written before the dialog opens and is not taken back, so a cancelled dialog
  // leaves the slot with the proposed path while its name, its extension and the view's export
  // format stay as they were.
  doc.Apply(DocField::OutputDisplay, ProposeExportPath, slot, proposed);
  std::optional<ExportFileChoice> choice = AskExportFile(title ? title : type.title, type.filter, proposed);
  if (choice) {
    doc.Apply(DocField::OutputDisplay, StoreExportSlot, slot, *choice);
    v.m_nExportFormat = type.exportFormat;
  }
  return choice;
}

}  // namespace

// ================================================================ COutputPage

IOutputViewLink* COutputPage::View() const {
  // The sheet and its pane stand between the page and the view, so the search climbs through the
  // ancestors until one implements the link. A page that has not been placed under a view gets
  // null, and callers must test for it.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* view = dynamic_cast<IOutputViewLink*>(w)) return view;
  return nullptr;
}

// The pointer leads into the view's own data, not to a copy: what a handler writes through it is
// what the view's update reads. It is null whenever View() finds nothing.
OutputViewData* COutputPage::ViewData() const {
  IOutputViewLink* view = View();
  return view ? &view->Data() : nullptr;
}

// The page covers the whole face of the sheet's pane: its template is a few
// pixels smaller, and the pane's lighter face would show as a band along the
// page's right and bottom edges. The pane takes its size when the sheet is
// laid out, which may come after the first page shows.
void COutputPage::FillPane() {
  if (const QWidget* pane = parentWidget()) {
    // expandedTo takes the larger value of each dimension, so the page grows but does not shrink:
    // a page of 400 by 300 in a pane of 404 by 296 becomes 404 by 300. An unchanged size is left
    // alone.
    const QSize filled = size().expandedTo(pane->size());
    if (filled != size()) setFixedSize(filled);
  }
}

void COutputPage::showEvent(QShowEvent* event) {
  // The filter goes in at the first show, when the page has its pane as parent, and the flag keeps
  // later shows from installing it again. The flag is not reset, so a page moved to another parent
  // would go on watching the first pane.
  if (QWidget* pane = parentWidget(); pane && !paneWatched_) {
    pane->installEventFilter(this);
    paneWatched_ = true;
  }
  FillPane();
  LayrixPage::showEvent(event);
}

bool COutputPage::eventFilter(QObject* watched, QEvent* event) {
  // The resize is merely observed here: whether the event goes on to the pane is still the base
  // class's answer.
  if (watched == parentWidget() && event->type() == QEvent::Resize) FillPane();
  return LayrixPage::eventFilter(watched, event);
}

// The update does its work before this returns. OnExport, OnRunMonteCarlo and OnSaveBatch depend
// on that, as they read the written and cancelled flags on the lines that follow the call.
void COutputPage::Refresh() const {
  if (CLayrixDoc* doc = Project()) doc->UpdateAllViews(nullptr, 0);
}

// ================================================================ Basic

namespace {
using BasicIds = dlg::OutputBasic;

// The first cell of each season's column. The cells of rows 0 to 3 are reached as this id plus the
// row, so the four ids of a column have to be consecutive. The season order, fall, winter, early
// spring, late spring, summer, is the index order of the other season arrays too.
constexpr int kCellIds[5] = {BasicIds::kFallCell1, BasicIds::kWinterCell1, BasicIds::kEarlySpringCell1,
                             BasicIds::kLateSpringCell1, BasicIds::kSummerCell1};
constexpr int kWeekIds[5] = {BasicIds::kFallWeek, BasicIds::kWinterWeek, BasicIds::kEarlySpringWeek,
                             BasicIds::kLateSpringWeek, BasicIds::kSummerWeek};
constexpr int kWeekDownIds[5] = {BasicIds::kFallWeekDown, BasicIds::kWinterWeekDown, BasicIds::kEarlySpringWeekDown,
                                 BasicIds::kLateSpringWeekDown, BasicIds::kSummerWeekDown};
constexpr int kWeekUpIds[5] = {BasicIds::kFallWeekUp, BasicIds::kWinterWeekUp, BasicIds::kEarlySpringWeekUp,
                               BasicIds::kLateSpringWeekUp, BasicIds::kSummerWeekUp};
constexpr int kDepthIds[4] = {BasicIds::kDepth1, BasicIds::kDepth2, BasicIds::kDepth3, BasicIds::kDepth4};
constexpr int kSeasonHeadings[] = {BasicIds::kFallHeading, BasicIds::kWinterHeading, BasicIds::kEarlyHeading,
                                   BasicIds::kEarlySpringHeading, BasicIds::kLateHeading,
                                   BasicIds::kLateSpringHeading, BasicIds::kSummerHeading};

// The row labels' colours (dark, for white text): asphalt rows, then the
// rutting row.
constexpr platform::Color kRowColour[4] = {Rgb(0, 0, 128), Rgb(0, 64, 128), Rgb(64, 64, 128), Rgb(128, 64, 0)};

// The plan view's axle type of combo entry `axle`: the type of the design
// load list's entry of that index (entry 0 an ESAL traffic's standard axle,
// custom axle or truck, or a load spectrum's reference load).
int PlanAxleOf(const BasicPageData& b, int axle) {
  // An index outside the list, such as -1 for no selection or one left over from a longer list,
  // counts as the standard axle instead of reading past the vector's end.
  return axle >= 0 && axle < static_cast<int>(b.m_AxleTypes.size()) ? b.m_AxleTypes[axle]
                                                                     : static_cast<int>(PlanAxle::Esal);
}

int SeasonLength(const OutputWork& w, int season) {
  // Counts the weeks assigned to the season, wherever they lie in the year, and gives 0 for a
  // season that has none. The result is the length that ChooseSeasonWeek fits a chosen week into.
  return static_cast<int>(std::count(std::begin(w.m_nWeekSeason), std::end(w.m_nWeekSeason), season));
}

BasicControlInputs BasicInputsOf(const OutputViewData& v, const OutputWork& w, int plotKind, const int week[5],
                                 const bool canStepUp[5]) {
  // UpdatePageControls and PaintRowLabels both build their inputs here, so that controls and
  // painted labels are judged from the same facts. The plot kind and the weeks are passed in from
  // the page, whose choice can be ahead of what the view's data holds.
  const BasicPageData& b = v.basic;
  BasicControlInputs in;
  in.research = b.m_bResearchMode;
  in.userClimate = b.m_bUserClimate;
  in.overlay = b.m_bOverlay;
  in.overlayRutCheck = b.m_bOverlayRutCheck;
  in.weeklyOutput = b.m_bWeeklyOutput;
  in.axleAvailable = b.m_bLoadSpectrum;
  in.outputZPct = b.m_bOutputZPct;
  in.rValueAvailable = b.m_bSoilTest;
  in.plotKind = plotKind;
  // The last layer is a zero-based index and the table has four rows. With five layers the index
  // is 4 and is cut to 3, the last row there is.
  in.hmaRows = std::min(b.m_nLastLayer, 3);
  in.fatigueRow = FatigueRowOf(w.m_FatigueModelLayer, v.m_nFatSel);
  in.rutRow = b.m_nRutLayer;
  for (int s = 0; s < 5; ++s) {
    in.seasonShown[s] = w.m_bSeasonUsed[s] != 0;
    in.week[s] = week[s];
    in.canStepUp[s] = canStepUp[s];
  }
  return in;
}

}  // namespace

COutputPPage1::COutputPPage1() : COutputPage(BasicIds::kTemplate, "Basic") {
  // Runs through the radio ids as numbers, so the five plot kinds must stay consecutive in the
  // resource, in the order of the values that m_nPlotKind takes from the radio group.
  for (int id = BasicIds::kPlotDamage; id <= BasicIds::kPlotBaseCompression; ++id) OnClicked(id, [this] { OnPlotKind(); });
  OnNotify(BasicIds::kAxle, platform::Notification::SelChange, [this] { OnAxleChosen(); });
  OnClicked(BasicIds::kWeeklyOutput, [this] { OnWeeklyOutput(); });
  OnClicked(BasicIds::kIncludeOverburden, [this] { OnOverburden(); });
  // The season is captured by value because the handlers run long after the loop has ended. The
  // down button passes -1 and the up button +1 to the same method.
  for (int s = 0; s < 5; ++s) {
    OnNotify(kWeekIds[s], platform::Notification::KillFocus, [this, s] { OnWeekLeft(s); });
    OnClicked(kWeekDownIds[s], [this, s] { OnWeekStep(s, -1); });
    OnClicked(kWeekUpIds[s], [this, s] { OnWeekStep(s, +1); });
  }
  for (int id : {BasicIds::kDesignSummary, BasicIds::kDamageDetails, BasicIds::kSelectedAxleExport})
    OnClicked(id, [this] { OnOutputChoice(); });
  OnClicked(BasicIds::kSaveTxt, [this] { OnExport(static_cast<int>(ExportKind::Text)); });
  OnClicked(BasicIds::kSaveCsv, [this] { OnExport(static_cast<int>(ExportKind::Comma)); });
  OnClicked(BasicIds::kSaveXls, [this] { OnExport(static_cast<int>(ExportKind::Excel)); });
  for (int r = 0; r < 4; ++r) OnNotify(kDepthIds[r], platform::Notification::KillFocus, [this, r] { OnDepthLeft(r); });
  OnClicked(BasicIds::kDepthPercent, [this] { OnDepthPercent(); });
  OnNotify(BasicIds::kAge, platform::Notification::KillFocus, [this] { OnAgeLeft(); });
  OnDeltaPos(BasicIds::kAgeSpin, [this](int delta) { OnAgeSpin(delta); });
  OnClicked(BasicIds::kPsr, [this] { OnPsr(); });
  OnClicked(BasicIds::kDistressPredictions, [this] { OnDistressPredictions(); });
  OnClicked(BasicIds::kOverburdenDetails, [this] { OnOverburdenDetails(); });
  OnClicked(BasicIds::kSpringLoadLimit, [this] { OnSpringLoadLimit(); });
  OnClicked(BasicIds::kRValueDesign, [this] { OnRValueDesign(); });
  // Without tracking, Qt delivers mouse moves just while a button is held down, and neither the
  // hand on the plan view nor the green selector cells would follow the pointer.
  setMouseTracking(true);
}

bool COutputPPage1::OnInitDialog() {
  // The base class sets the dialog up first, since FillAxleCombo looks the combo up among the
  // page's controls.
  const bool result = COutputPage::OnInitDialog();
  FillAxleCombo();
  return result;
}

// One exchange carries all the fields of the page. A handler that calls UpdateData(true) therefore
// takes over the other edits as well as its own, and one that must know whether its own value
// changed has to keep the earlier value before the call, as OnWeekLeft and OnDepthLeft do.
void COutputPPage1::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(BasicIds::kPlotDamage, m_nPlotKind);
  dx.Text(BasicIds::kTableCaption, m_strCaption);
  for (int s = 0; s < 5; ++s)
    for (int r = 0; r < 4; ++r) dx.Text(kCellIds[s] + r, m_strCell[s][r]);
  dx.Text(BasicIds::kSavedAs, m_strSavedAs);
  dx.Check(BasicIds::kWeeklyOutput, m_bWeeklyOutput);
  dx.Check(BasicIds::kIncludeOverburden, m_bIncludeOverburden);
  for (int s = 0; s < 5; ++s) dx.Text(kWeekIds[s], m_nSeasonWeek[s]);
  dx.Radio(BasicIds::kDesignSummary, m_nOutputChoice);
  dx.Text(BasicIds::kPsrAtAge, m_strPsrAtAge);
  dx.Text(BasicIds::kAge, m_nAgeYears);
  // The same range as StepPsrAge and the clamp in UpdatePageControls; a change to one of the three
  // has to be made in the others.
  dx.MinMax(m_nAgeYears, 1, 20);
  for (int r = 0; r < 4; ++r) dx.Text(kDepthIds[r], m_nEvalDepthPct[r]);
  dx.Check(BasicIds::kDepthPercent, m_bOutputZPct);
}

void COutputPPage1::FillAxleCombo() {
  const OutputViewData* v = ViewData();
  auto* combo = Control<QComboBox>(BasicIds::kAxle);
  if (!v || !combo) return;
  const BasicPageData& b = v->basic;
  AxleComboInputs in;
  in.si = b.m_bSIUnits;
  in.customAxle = b.m_bCustomAxle;
  in.customAxleType = b.m_nAxleName;
  in.customAxleWeight = b.m_AxleWt;
  in.axleTypes = b.m_AxleTypes;
  in.axleLevels = b.m_AxleLevels;
  // Clearing, filling and selecting make the combo emit its change signals. They are held back
  // until the end of the method, so that a refill is not taken for a choice made by the user.
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const std::string& entry : AxleComboEntries(in)) combo->addItem(QString::fromStdString(entry));
  // A selection outside the entries shows the first one, but the view's own m_nSelectedAxle is not
  // corrected here. With no entries at all the combo stays without a selection, which OnAxleChosen
  // reads as axle 0.
  combo->setCurrentIndex(b.m_nSelectedAxle >= 0 && b.m_nSelectedAxle < combo->count() ? b.m_nSelectedAxle : 0);
}

void COutputPPage1::UpdatePageControls() {
  // Copies the view's and the project's state into the page's members, derives the state of the
  // controls from them, and sends the members to the controls at the end. Text typed but not yet
  // taken over is replaced by this.
  const IOutputViewLink* view = View();
  const CLayrixDoc* doc = Project();
  if (!view || !doc) return;
  const OutputViewData& v = view->Data();
  const OutputWork& w = view->Work();
  const BasicPageData& b = v.basic;
  // The stored numbers are clamped to the radios that exist, so a project holding an unknown kind
  // still shows one of them as chosen, and later comparisons with the plot kinds have a defined
  // outcome.
  m_nPlotKind = std::clamp(b.m_nBasicPlotKind, 0, 4);
  m_nOutputChoice = std::clamp(v.m_nOutputChoice, 0, 2);
  m_bWeeklyOutput = b.m_bWeeklyOutput;
  m_bIncludeOverburden = b.m_bOverburden;
  m_bOutputZPct = b.m_bOutputZPct;
  for (int r = 0; r < 4; ++r) m_nEvalDepthPct[r] = b.m_nEvalZ[r];
  for (int s = 0; s < 5; ++s) {
    // The project stores the week within the season counted from 0 and the page shows it from 1: a
    // stored 2 is shown as week 3. SetSeasonWeek subtracts the 1 again when it stores.
    const SeasonWeekChoice week = ChooseSeasonWeek(SeasonLength(w, s), doc->m_SetupInt4[s] + 1);
    m_nSeasonWeek[s] = week.week;
    m_bCanStepUp[s] = week.canStepUp;
  }
  m_strCaption = BasicTableCaption(m_nPlotKind, b.m_strBaseCompressionCaption, b.m_bSIUnits);
  // Responses and base compression show the selected axle's simulation, by
  // season (in weekly output that of the week chosen in it).
  const bool axle = m_nPlotKind >= BasicPlotKind::Responses;
  // The two sources are indexed the opposite way round: the axle results by season and then row,
  // the work's table by row and then season. The page's cells follow the first.
  for (int s = 0; s < 5; ++s)
    for (int r = 0; r < 4; ++r) m_strCell[s][r] = axle ? v.m_AxleResult.text[s][r] : w.m_strTable[r][s];
  m_nAgeYears = std::clamp(doc->m_ExtraInt13, 1, 20);
  // The rating is worked out again at every update from the project as it stands, not taken from
  // the last run. A design that is no overlay, or an age without a rating, leaves the field empty.
  const std::optional<double> psr = b.m_bOverlay ? OverlayPsrAtAge(*doc) : std::nullopt;
  m_strPsrAtAge = psr ? DoubleToText(false, *psr, 2, false, false) : "";

  // Built after the weeks and the plot kind above have been set, because it reads those members;
  // moved further up it would judge the buttons by the previous update's values.
  const BasicControlInputs in = BasicInputsOf(v, w, m_nPlotKind, m_nSeasonWeek, m_bCanStepUp);
  const BasicControls c = BasicControlsFor(in);
  ShowControl(BasicIds::kDistressPredictions, c.distress);
  EnableControl(BasicIds::kAxle, c.axleComboEnabled);
  for (int r = 0; r < 4; ++r) {
    for (int s = 0; s < 5; ++s) ShowControl(kCellIds[s] + r, c.cellShown[r][s]);
    ShowControl(kDepthIds[r], c.depthShown[r]);
  }
  for (int id : {BasicIds::kEvalLocation, BasicIds::kIncludeOverburden, BasicIds::kOverburdenDetails})
    ShowControl(id, c.responseControls);
  for (int s = 0; s < 5; ++s) {
    ShowControl(kWeekIds[s], c.weekControls);
    ShowControl(kWeekDownIds[s], c.weekControls);
    ShowControl(kWeekUpIds[s], c.weekControls);
    EnableControl(kWeekDownIds[s], c.weekDown[s]);
    EnableControl(kWeekUpIds[s], c.weekUp[s]);
  }
  ShowControl(BasicIds::kDepthPercent, c.depthPercent);
  ShowControl(BasicIds::kDepthHeading, c.depthPercent);
  for (int id : {BasicIds::kSeasonalResults, BasicIds::kPlotDamage, BasicIds::kPlotStrain, BasicIds::kPlotAllowed,
                 BasicIds::kPlotResponses, BasicIds::kPlotBaseCompression, BasicIds::kForSelectedAxle,
                 BasicIds::kSelectedAxleCaption, BasicIds::kAxle, BasicIds::kSelectedAxleExport})
    ShowControl(id, c.researchControls);
  ShowControl(BasicIds::kWeeklyOutput, c.weeklyOutput);
  for (int id : {BasicIds::kPsrAtAge, BasicIds::kAgeCaption, BasicIds::kAge, BasicIds::kAgeSpin, BasicIds::kPsr})
    ShowControl(id, c.psr);
  ShowControl(BasicIds::kSpringLoadLimit, c.springLoadLimit);
  ShowControl(BasicIds::kRValueDesign, c.rValueDesign);
  // Save buttons wait for results that belong to the inputs shown.
  const bool resultsShown = !OutputControlsFor(*doc, v, w).recalculate;
  for (int id : {BasicIds::kSaveTxt, BasicIds::kSaveCsv, BasicIds::kSaveXls}) EnableControl(id, resultsShown);
  FillAxleCombo();
  // The exchange sends the texts gathered above to the controls. The separate repaint is needed
  // for the drawings, which are no controls and change with the plot kind, the axle and the units.
  UpdateData(false);
  update();
}

void COutputPPage1::OnPlotKind() {
  CLayrixDoc* doc = Project();
  OutputViewData* v = ViewData();
  if (!doc || !v || !UpdateData(true)) return;
  // Both requests are cleared before the change goes out, as the update it brings reads them. The
  // table's kind is a display choice: no single week was changed and no run input either, unlike
  // in the two check box handlers below, which ask for the first pass.
  v->req.m_bWeekOnly = v->req.m_bFirstPass = 0;
  doc->Change(DocField::OutputDisplay, &LayrixDocData::m_ResultView, m_nPlotKind);
  update();
}

// Another axle: a load position the axle can take stays, as the kind of
// position it is on that axle; any other falls back to the first axle's
// wheel, which every axle can.
void COutputPPage1::OnAxleChosen() {
  CLayrixDoc* doc = Project();
  OutputViewData* v = ViewData();
  auto* combo = Control<QComboBox>(BasicIds::kAxle);
  if (!doc || !v || !combo) return;
  // An empty combo reports index -1, which is taken as the first entry.
  const int axle = std::max(combo->currentIndex(), 0);
  const LoadGrid grid = LayOutLoadGrid(ToRect(FrameRect()));
  // Both of the view's copies are set ahead of the edit. The update refills the combo from the one
  // in v->basic and would otherwise put the former axle back on show.
  v->m_nSelectedAxle = v->basic.m_nSelectedAxle = axle;
  v->req.m_bAxleRequest = 1;
  v->req.m_bWeekOnly = v->req.m_bFirstPass = 0;
  // While a recalculation is still owed, the axle's run is requested together with the second
  // pass. ClickAt does the same when a click changes the kind of the load position.
  if (v->req.m_bRecalcNeeded) v->req.m_bSecondPass = 1;
  const bool changed = doc->Edit(DocField::OutputDisplay, [&](LayrixDocData& d) {
    ChooseSelectedAxle(d, grid, axle, PlanAxleOf(v->basic, axle));
  });
  // The views are updated even when the project already held this choice:
  // the update takes a load spectrum's ESAL entry as its first axle (which
  // the project does not record), runs the simulation for the axle it takes
  // and sets the combo to it, so that the table never shows one axle's
  // responses under another's name.
  if (!changed) doc->UpdateAllViews(nullptr);
  update();
}

void COutputPPage1::OnWeeklyOutput() {
  CLayrixDoc* doc = Project();
  OutputViewData* v = ViewData();
  if (!doc || !v || !UpdateData(true)) return;
  // Weekly output belongs to the project's climate, so it is a run input and asks for the first
  // pass. The flag is set before the change, whose update reads it.
  v->req.m_bFirstPass = 1;
  doc->Change(DocField::Climate, &LayrixDocData::m_WeeklyHMA, m_bWeeklyOutput);
}

void COutputPPage1::OnOverburden() {
  CLayrixDoc* doc = Project();
  OutputViewData* v = ViewData();
  if (!doc || !v || !UpdateData(true)) return;
  // Handled as the weekly output above, though the overburden is filed under the project's
  // structure.
  v->req.m_bFirstPass = 1;
  doc->Change(DocField::Structure, &LayrixDocData::OverBurden, m_bIncludeOverburden);
}

void COutputPPage1::OnWeekLeft(int season) {
  // The value before the exchange is kept so that merely passing through the edit ends here.
  // Without the comparison, leaving a week untouched would request a run of the selected axle.
  const int before = m_nSeasonWeek[season];
  if (!UpdateData(true) || m_nSeasonWeek[season] == before) return;
  SetSeasonWeek(season, m_nSeasonWeek[season]);
}

// The new number is passed on unchecked: stepping down from week 1 asks for week 0, and
// ChooseSeasonWeek settles which week that becomes.
void COutputPPage1::OnWeekStep(int season, int delta) { SetSeasonWeek(season, m_nSeasonWeek[season] + delta); }

// The week chosen within a season: the selected-axle run takes that week of
// that season alone.
void COutputPPage1::SetSeasonWeek(int season, int week) {
  CLayrixDoc* doc = Project();
  IOutputViewLink* view = View();
  if (!doc || !view) return;
  const SeasonWeekChoice choice = ChooseSeasonWeek(SeasonLength(view->Work(), season), week);
  OutputViewData& v = view->Data();
  // The week request needs its season with it, and both have to be in place before the edit below
  // brings the update. The first pass is withdrawn, as this choice leaves the run inputs alone.
  v.req.m_bWeekOnly = v.req.m_bAxleRequest = 1;
  v.req.m_bFirstPass = 0;
  v.req.m_nChangedWeekSeason = season;
  m_nSeasonWeek[season] = choice.week;
  m_bCanStepUp[season] = choice.canStepUp;
  // Stored counting from 0, so a chosen week 3 is kept as 2. The week stored is the one
  // ChooseSeasonWeek settled on, not the number typed.
  doc->Edit(DocField::OutputDisplay, [&](LayrixDocData& d) { d.m_SetupInt4[season] = choice.week - 1; });
}

void COutputPPage1::OnOutputChoice() {
  CLayrixDoc* doc = Project();
  OutputViewData* v = ViewData();
  if (!doc || !v || !UpdateData(true)) return;
  // The output choice is kept in the view's data, in two copies, and not in the project.
  // UpdatePageControls reads the first of them back at the next update.
  v->m_nOutputChoice = v->basic.m_nOutputChoice = m_nOutputChoice;
  // The details of the selected axle are written from the responses table, so choosing them brings
  // that table up at once. The other two choices leave the plot kind alone. The user can still
  // change the kind afterwards, which is why OnExport tests it again.
  if (m_nOutputChoice == OutputChoice::SelectedAxle) {
    m_nPlotKind = BasicPlotKind::Responses;
    doc->Change(DocField::OutputDisplay, &LayrixDocData::m_ResultView, m_nPlotKind);
  }
}

// The export buttons: the file is asked for, then the update writes the
// design summary or the damage details (export slot 0), or runs the
// selected-axle simulation and writes its details (slot 1).
void COutputPPage1::OnExport(int kind) {
  CLayrixDoc* doc = Project();
  OutputViewData* v = ViewData();
  if (!doc || !v || !UpdateData(true)) return;
  // Results of other run inputs than the project's are cleared, not exported.
  if (View()->DropStaleResults()) return;
  const ReportFileType& type = ReportFileTypeOf(static_cast<ExportKind>(kind));
  const bool axle = m_nOutputChoice == OutputChoice::SelectedAxle;
  const int slot = axle ? 1 : 0;
  // The proposed name depends on the output chosen, the axle and the kind of load position. All
  // three are read after the exchange, so the name fits what the page shows at the click.
  const std::string proposed = BasicExportName(doc->GetPathName(), m_nOutputChoice, v->basic.m_nSelectedAxle,
                                               v->basic.m_nLoadPointKind, type.extension);
  const std::optional<ExportFileChoice> choice = AskExportSlot(*doc, *v, slot, type, proposed);
  if (!choice) {
    m_strSavedAs.clear();
    UpdateData(false);
    return;
  }
  // The selected-axle details are written from the responses table: its plot
  // kind for the export's run, and afterwards the kind the table showed.
  const int shownKind = doc->m_ResultView;
  // The written flag is cleared first and read again after the refresh, so a 1 left from an
  // earlier export cannot pass for success. The request is set before the plot kind changes,
  // because that change updates the views as well and must find it in place.
  if (axle) {
    v->basic.m_bAxleReportWritten = 0;
    v->req.m_bWriteAxleDetails = 1;
    if (doc->m_ResultView != BasicPlotKind::Responses)
      doc->Change(DocField::OutputDisplay, &LayrixDocData::m_ResultView, static_cast<int>(BasicPlotKind::Responses));
  } else {
    v->basic.m_bReportWritten = 0;
    v->req.m_bBasicSave = 1;
  }
  Refresh();
  // The kind the user was looking at comes back after the file has been dealt with. Restoring it
  // before the refresh would take away the table that the details are written from.
  if (axle && doc->m_ResultView != shownKind) {
    m_nPlotKind = shownKind;
    doc->Change(DocField::OutputDisplay, &LayrixDocData::m_ResultView, shownKind);
  }
  // Each export has its own flag, and the message names the chosen file whether or not it was
  // written.
  const bool written = axle ? v->basic.m_bAxleReportWritten : v->basic.m_bReportWritten;
  m_strSavedAs = written ? OutputWasSavedText(choice->fileName) : OutputNotSavedText(choice->fileName);
  // The report slot keeps its path without the file's extension, and no
  // extension: only a real extension goes (a short path or a folder with a
  // point keeps what it has).
  doc->Edit(DocField::OutputDisplay, [](LayrixDocData& d) {
    d.m_ExportPathName[0] = WithoutFileExtension(d.m_ExportPathName[0]);
    d.m_ExportFileExt[0].clear();
  });
  UpdateData(false);
}

void COutputPPage1::OnDepthLeft(int row) {
  CLayrixDoc* doc = Project();
  // Kept from before the exchange, which overwrites the member. Just this row goes into the
  // project, and an unchanged percentage ends the method without an edit.
  const int before = m_nEvalDepthPct[row];
  if (!doc || !UpdateData(true)) return;
  if (m_nEvalDepthPct[row] == before) return;
  const int percent = m_nEvalDepthPct[row];
  doc->Edit(DocField::OutputDisplay, [&](LayrixDocData& d) { d.nEvalZ(row) = percent; });
}

void COutputPPage1::OnDepthPercent() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  const int on = m_bOutputZPct;
  doc->Edit(DocField::OutputDisplay, [&](LayrixDocData& d) { d.OutputZPct() = on; });
}

// ---- the overlay's serviceability

void COutputPPage1::OnAgeLeft() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // The comparison is with the project's age, not with the page's earlier value, so an age that is
  // already stored causes no change and no update.
  if (m_nAgeYears != doc->m_ExtraInt13) doc->Change(DocField::OutputDisplay, &LayrixDocData::m_ExtraInt13, m_nAgeYears);
}

void COutputPPage1::OnAgeSpin(int delta) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // Steps from the project's age and not from the text in the edit: a typed age counts once the
  // edit has been left. At either end of the range a further click leaves the age within 1 to 20.
  doc->Change(DocField::OutputDisplay, &LayrixDocData::m_ExtraInt13, StepPsrAge(doc->m_ExtraInt13, delta));
}

// "PSR": the performance curve of the overlay design at the chosen age.
void COutputPPage1::OnPsr() {
  if (CLayrixDoc* doc = Project()) ShowOverlayPsr(*doc, OverlayPsrInputsOfDesign(*doc));
}

// ---- tools

void COutputPPage1::OnDistressPredictions() {
  if (CLayrixDoc* doc = Project()) ShowDistressPredictions(*doc);
}

void COutputPPage1::OnOverburdenDetails() {
  if (CLayrixDoc* doc = Project()) EditOverburden(*doc, OverburdenOpener::OutputBasicPage);
}

// The spring axle load limit comes from the FWD data dialog.
void COutputPPage1::OnSpringLoadLimit() {
  if (CLayrixDoc* doc = Project()) OpenFWDData(*doc);
}

void COutputPPage1::OnRValueDesign() {
  CLayrixDoc* doc = Project();
  IOutputViewLink* view = View();
  if (!doc || !view) return;
  // An overlay is turned away before the exchange record is built or the designer opens, so
  // nothing has to be undone.
  if (doc->Overlay) {
    platform::MessageBox(kRValueOverlayMessage);
    return;
  }
  RValueDesignExchange design = RValueDesignExchangeOf(*doc, doc->GetPathName());
  // The designer's answers stay in the exchange record until it is accepted; leaving here skips
  // the step that takes them back into the project.
  if (!RunRValueDesignDialog(*doc, design, this)) return;
  // What the designer changed goes into the project as it stands (the
  // subgrade's modulus is the structure page's business); only a change asks
  // for the design to be recalculated.
  const bool changed =
      doc->Edit(DocField::Structure, [&](LayrixDocData& d) { TakeBackRValueDesignInputs(d, design); });
  if (!changed) return;
  // Set after the edit here, unlike in the check box handlers, because it depends on whether
  // anything changed. The prompt that follows is what brings the request to attention.
  view->Data().req.m_bFirstPass = 1;
  view->PromptRecalculate();
}

// ---- drawings

QRect COutputPPage1::FrameRect() const { return ControlRect(BasicIds::kDrawingFrame); }

// Right of the Summer column, 4 pixels from it and from the page's edge.
QRect COutputPPage1::SelectorRect() const {
  // QRect's corners are inclusive: on a page 500 pixels wide the right edge is 495, which leaves
  // pixels 496 to 499 free. The height runs from the first cell to the bottom of the week edit, so
  // five equal rows stand beside the four cells and the week. The same rectangle serves the
  // painting and the pointer tests.
  const QRect first = ControlRect(BasicIds::kSummerCell1), week = ControlRect(BasicIds::kSummerWeek);
  return QRect(QPoint(first.right() + 1 + 4, first.top()), QPoint(width() - 1 - 4, week.bottom()));
}

void COutputPPage1::paintEvent(QPaintEvent*) {
  PaintWidgetThroughDeviceContext(*this, [this](platform::DeviceContext& dc) { PaintDrawings(dc); });
}

void COutputPPage1::PaintDrawings(platform::DeviceContext& dc) {
  const OutputViewData* v = ViewData();
  // Outside research mode the radios are hidden, and their formulas, which are painted on the page
  // and not part of the controls, must be left out with them.
  if (v && v->basic.m_bResearchMode)
    PaintKindFormulas(dc, *this, BasicIds::kPlotStrain, BasicIds::kPlotResponses, BasicIds::kPlotBaseCompression,
                      v->basic.m_bSIUnits);
  const int saved = dc.SaveDC();
  dc.SetBkMode(platform::BkMode::Transparent);
  // The area beside the table holds one of three drawings: the row labels for the first three plot
  // kinds, the selector for the responses, or the labels of the base compression. The plan view is
  // drawn as well for the last two kinds.
  if (m_nPlotKind <= BasicPlotKind::AllowedRepetitions) PaintRowLabels(dc);
  if (m_nPlotKind >= BasicPlotKind::Responses) PaintPlanView(dc);
  if (m_nPlotKind == BasicPlotKind::Responses) PaintSelector(dc);
  if (m_nPlotKind == BasicPlotKind::BaseCompression) PaintBaseCompressionLabels(dc);
  dc.RestoreDC(saved);
}

void COutputPPage1::PaintRowLabels(platform::DeviceContext& dc) {
  const IOutputViewLink* view = View();
  if (!view) return;
  const BasicControlInputs in = BasicInputsOf(view->Data(), view->Work(), m_nPlotKind, m_nSeasonWeek, m_bCanStepUp);
  // The dialog font's size: the face had no size below it.
  const LogFont font = MakeLogFont(8, 0, "MS Sans Serif", false, false);
  const platform::Rect area = ToRect(SelectorRect());
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  // The bound is the last row's index, so it is included. A row within it can still be absent, and
  // is then skipped without moving the others up, which keeps each label beside its own cells.
  for (int r = 0; r <= in.hmaRows && r < 4; ++r) {
    if (!BasicRowShown(in, r)) continue;
    // LocateGridCell with true narrows the rectangle it is given down to one cell. The whole area
    // therefore has to be copied afresh for each row; reusing the narrowed one would divide a
    // single cell again.
    platform::Rect cell = area;
    LocateGridCell(true, cell, 0, r, 1, 5);
    dc.FillSolidRect(cell, kRowColour[r]);
    dc.SetTextColor(platform::kWhite);
    DrawEquationText(dc, font, cell.left + 2, cell.top + 2, 0, view->Work().m_strTableRowLabel[r], false);
  }
  if (m_bWeeklyOutput) {
    // Row 4 is the fifth of the five, level with the week edits. It gets no coloured background,
    // so its text is black on the page's own face.
    platform::Rect cell = area;
    LocateGridCell(true, cell, 0, 4, 1, 5);
    dc.SetTextColor(platform::kBlack);
    DrawEquationText(dc, font, cell.left + 2, cell.top + 2, 0, "Week of Season", false);
  }
}

void COutputPPage1::PaintPlanView(platform::DeviceContext& dc) {
  const OutputViewData* v = ViewData();
  if (!v) return;
  const LoadGrid grid = LayOutLoadGrid(ToRect(FrameRect()));
  // The margin is also the radius of the wheels drawn below, so without a positive one there is
  // nothing to draw.
  if (grid.margin <= 0) return;
  const int axle = v->basic.m_nSelectedAxle;
  const int type = PlanAxleOf(v->basic, axle);
  dc.SelectPen({platform::PenStyle::Solid, 1, platform::kBlack});
  dc.SelectBrush(platform::SolidBrush(platform::kBlack));
  for (const platform::Point& p : WheelGridPoints(type)) {
    // The axle's wheels are given as grid indices, which the grid turns into pixels. Each circle
    // lies around its grid point: with x = 50 and a margin of 6 it reaches from 44 to 56.
    const int x = grid.x[p.x], y = grid.y[p.y], m = grid.margin;
    dc.Ellipse({x - m, y - m, x + m, y + m});
  }
  // The axes from the first wheel's corner, with their names.
  const platform::Color blue = Rgb(0, 0, 255);
  dc.SelectPen({platform::PenStyle::Solid, 1, blue});
  // The origin is the crossing of the first x line and the y line of index 4. From there the y
  // axis runs up to the frame's top, against the screen's y, which grows downwards.
  const int x0 = grid.x[0], y0 = grid.y[4];
  dc.MoveTo({x0, y0});
  dc.LineTo({grid.frame.right, y0});
  DrawArrowHead(&dc, 6, 0.3, x0, y0, grid.frame.right, y0);
  dc.MoveTo({x0, y0});
  dc.LineTo({x0, grid.frame.top});
  DrawArrowHead(&dc, 6, 0.3, x0, y0, x0, grid.frame.top);
  const LogFont small = MakeLogFont(7, 0, "MS Sans Serif", false, false);
  dc.SetTextColor(blue);
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  DrawEquationText(dc, small, grid.frame.right - 3, y0, 0, "x", false);
  DrawEquationText(dc, small, x0 - 5, grid.frame.top - 3, 0, "y", false);
  // The load position, and the hand where the pointer would move it.
  dc.SelectPen({platform::PenStyle::Solid, 2, Rgb(255, 0, 0)});
  // Drawn after the wheels and axes, so that the marker stays visible when the load position lies
  // on one of them.
  DrawPointMarker(&dc, 3, v->basic.m_nLoadPointX, v->basic.m_nLoadPointY, false);
  // The hover code is -1 while the pointer is away from a usable position. The hand is drawn at
  // the snapped point kept by HoverAt, not at the pointer itself, so it shows where a click would
  // put the load.
  if (m_nHoverPoint >= 0) DrawHandIcon(&dc, m_ptHover.x(), m_ptHover.y());
}

// The output-point selector: for each row its depth location (an arrow to
// the top, middle or bottom), its response with the direction as a
// subscript, and the unit the row shows.
void COutputPPage1::PaintSelector(platform::DeviceContext& dc) {
  const OutputViewData* v = ViewData();
  if (!v) return;
  const bool si = v->basic.m_bSIUnits;
  const platform::Rect area = ToRect(SelectorRect());
  const LogFont greek = MakeLogFont(12, 0, "Symbol", false, true);
  const LogFont roman = MakeLogFont(8, 0, "Arial", false, false);
  // The last layer's index, cut to the four rows that can have output points. A design of three
  // layers has index 2 and draws rows 0, 1 and 2.
  const int rows = std::min(v->basic.m_nLastLayer, 3);
  // Indexed by the response, 0 to 4. In the Symbol font the letters s, t, e and d print as sigma,
  // tau, epsilon and delta.
  static const char* const kSymbol[] = {"s", "t", "e", "d", "s"};
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SetTextColor(platform::kWhite);
  dc.SelectPen({platform::PenStyle::Solid, 1, platform::kWhite});
  for (int r = 0; r <= rows; ++r) {
    // One cell of the row in a grid of five columns. The location is drawn in column 0, the
    // response in 1 and the unit in 3; HoverAt and ClickAt divide the same area into the same five
    // columns.
    const auto cell = [&](int column) {
      platform::Rect c = area;
      LocateGridCell(true, c, column, r, 5, 5);
      return c;
    };
    // The same row taken as one single column, to fill its whole width before the cells are drawn
    // over it.
    platform::Rect row = area;
    LocateGridCell(true, row, 0, r, 1, 5);
    dc.FillSolidRect(row, kRowColour[r]);
    // Clamped because it indexes the symbols above. The direction and the location are then read
    // for this response: the row's stored value is looked up with the response, so each must be
    // read again when the response changes.
    const int response = std::clamp(v->basic.m_nResponse[r], 0, 4);
    const int direction = OutputPointDigit(v->basic.m_nDirection[r], response);
    const int location = OutputPointDigit(v->basic.m_nLocation[r], response);
    // The cells a click changes light up under the pointer.
    const auto lit = [&](bool on) {
      // Sets the text colour and the pen together, since a cell can hold text or an arrow. It has
      // to be called before each of the three pieces: a call with false is also what brings white
      // back after a lit one.
      const platform::Color colour = on && r == m_nHoverRow ? Rgb(0, 255, 0) : platform::kWhite;
      dc.SetTextColor(colour);
      dc.SelectPen({platform::PenStyle::Solid, 1, colour});
    };
    // The last layer's location does not light up. With a last layer of index 2, rows 0 and 1
    // answer to the pointer in this column and row 2 does not.
    lit(m_nHoverCol == SelectorColumn::Location && r < v->basic.m_nLastLayer);
    const platform::Rect at = cell(0);
    const int xm = (at.left + at.right) / 2;
    // The arrow ends at the chosen depth and starts from the bottom, or from the top when the
    // bottom is chosen. In a cell from 20 to 40 the top location runs from 38 up to 21, the middle
    // one from 38 to 30, and the bottom one from 21 down to 38.
    const int yTo = location == 0 ? at.top + 1 : location == 1 ? (at.top + at.bottom) / 2 : at.bottom - 2;
    const int yFrom = location == 2 ? at.top + 1 : at.bottom - 2;
    dc.MoveTo({xm, yFrom});
    dc.LineTo({xm, yTo});
    DrawArrowHead(&dc, 3, 0.4, xm, yFrom, xm, yTo);
    lit(m_nHoverCol == SelectorColumn::Response);
    const platform::Rect symbol = cell(1);
    const platform::Point end = DrawEquationText(dc, greek, symbol.left + 2, symbol.top, 0, kSymbol[response], true);
    DrawEquationText(dc, roman, end.x, symbol.top + 2, -1, DirectionLabel(response, direction), false);
    // All columns from the units on light up together. A strain's unit is left out:
    // DrawResponseUnits writes it the same in both unit systems.
    lit(m_nHoverCol >= SelectorColumn::Units && response != ResponseKind::Strain);
    const platform::Rect unit = cell(3);
    DrawResponseUnits(dc, greek, roman, {unit.left, unit.top}, response, si);
  }
  // A fifth layer has a row of its own colour but no output points: under
  // the pointer it says so, otherwise it names the week edits of weekly
  // output.
  if (v->basic.m_nLastLayer < 4) return;
  // Row 4 takes the colour of row 3, the last in the colour table, which has four entries;
  // indexing it with the row's own number would read past its end.
  platform::Rect fifth = area;
  LocateGridCell(true, fifth, 0, 4, 1, 5);
  dc.FillSolidRect(fifth, kRowColour[3]);
  if (m_nHoverRow == 4) {
    dc.SetTextColor(Rgb(192, 192, 192));
    DrawEquationText(dc, MakeLogFont(10, 0, "Arial", false, false), fifth.left + 2, fifth.top + 2, 0,
                     "Layer 5 not analyzed", false);
  } else if (m_bWeeklyOutput) {
    dc.SetTextColor(platform::kWhite);
    DrawEquationText(dc, MakeLogFont(7, 0, "MS Sans Serif", false, false), fifth.left + 2, fifth.top + 2, 0,
                     "Week of Season", false);
  }
}

// Base compression: the labels of its four rows, the deflections at the top
// and the bottom of the layer under the asphalt and their difference in the
// colour of that layer's row, and the vertical strain 12 in. (305 mm) below
// its top in the colour of the row that holds that depth.
void COutputPPage1::PaintBaseCompressionLabels(platform::DeviceContext& dc) {
  const OutputViewData* v = ViewData();
  const CLayrixDoc* doc = Project();
  if (!v || !doc) return;
  const bool si = v->basic.m_bSIUnits;
  // Gives row numbers that are used as indices into the row colours: one for the layer whose
  // compression is shown, and one for the row that holds the fixed depth.
  const BaseCompressionRows rows = BaseCompressionRowsOf(doc->m_LastAsphaltLayer, doc->HMALayers, doc->H);
  const platform::Rect area = ToRect(SelectorRect());
  // The labels' fonts as the kind radios' formulas, a little smaller to fit
  // the rows; the units as the selector's.
  const LogFont symbolFont = MakeLogFont(13, 0, "Symbol", false, true);
  const LogFont subscriptFont = MakeLogFont(13, 0, "Times New Roman", false, false);
  const LogFont greek = MakeLogFont(10, 0, "Symbol", false, true);
  const LogFont roman = MakeLogFont(9, 0, "Arial", false, false);
  struct Label {
    const char* symbol;
    const char* subscript;
    int response;
  };
  // In the order of the table's rows 0 to 3. The response of each entry decides the unit written
  // after it: the first three are deflections and the last is a strain.
  const Label labels[4] = {{"d", "top", ResponseKind::Deflection},
                           {"Dd", "base", ResponseKind::Deflection},
                           {"d", "bottom", ResponseKind::Deflection},
                           {"e", si ? "z 305 mm" : "z 12 in.", ResponseKind::Strain}};
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SetTextColor(platform::kWhite);
  for (int r = 0; r < 4; ++r) {
    platform::Rect cell = area;
    LocateGridCell(true, cell, 0, r, 1, 5);
    // The first three labels share the colour of one layer, while the fourth can take another,
    // since its depth may lie in a different layer.
    dc.FillSolidRect(cell, kRowColour[r < 3 ? rows.base : rows.depth12]);
    const platform::Point symbol =
        DrawEquationText(dc, symbolFont, cell.left + 2, cell.top - 1, 0, labels[r].symbol, true);
    const platform::Point end = DrawEquationText(dc, subscriptFont, symbol.x, cell.top - 1, -1, labels[r].subscript, false);
    // The unit follows 6 pixels after the end of the subscript and not in a column of its own,
    // because the labels differ in width.
    DrawResponseUnits(dc, greek, roman, {end.x + 6, cell.top + 1}, labels[r].response, si);
  }
}

int COutputPPage1::PlanAxleType() const {
  const OutputViewData* v = ViewData();
  return v ? PlanAxleOf(v->basic, v->basic.m_nSelectedAxle) : static_cast<int>(PlanAxle::Esal);
}

void COutputPPage1::mouseMoveEvent(QMouseEvent* event) {
  HoverAt(event->position().toPoint());
  COutputPage::mouseMoveEvent(event);
}

void COutputPPage1::HoverAt(QPoint p) {
  // -1 stands for nothing under the pointer. Each move starts from there, so leaving the plan view
  // or the selector clears the marks without a separate leave step.
  int point = -1, row = -1, column = -1;
  QPoint at = p;
  if (m_nPlotKind >= BasicPlotKind::Responses) {
    const platform::Rect frame = ToRect(FrameRect());
    const platform::Rect area = LoadPointArea(frame, PlanAxleType());
    if (!area.IsEmpty() && area.Contains({p.x(), p.y()})) {
      // The classification moves the point it is given to the grid and sets the code; a negative
      // answer means the axle cannot be loaded there. The snapped point is taken over in either
      // case, but it is drawn just when there is a code.
      platform::Point snapped{p.x(), p.y()};
      int code = -1;
      if (ClassifyLoadPoint(LayOutLoadGrid(frame), PlanAxleType(), snapped, code) >= 0) point = code;
      at = QPoint(snapped.x, snapped.y);
    }
  }
  if (m_nPlotKind == BasicPlotKind::Responses && SelectorRect().contains(p)) {
    platform::Rect area = ToRect(SelectorRect());
    // LocateGridCell with false works the other way round from its use in painting: it takes a
    // pixel position and returns the cell, its x the column and its y the row.
    const platform::Point cell = LocateGridCell(false, area, p.x(), p.y(), 5, 5);
    column = cell.x;
    row = cell.y;
  }
  // Moves arrive in quick succession, and most of a small movement stays within one cell.
  // Repainting waits for a change of mark. The hand's place need not be compared, since the same
  // code stands for the same grid point.
  if (point == m_nHoverPoint && row == m_nHoverRow && column == m_nHoverCol) return;
  m_nHoverPoint = point;
  m_ptHover = at;
  m_nHoverRow = row;
  m_nHoverCol = column;
  update();
}

void COutputPPage1::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ClickAt(event->position().toPoint());
  COutputPage::mouseReleaseEvent(event);
}

// A click on the plan view moves the load position to the nearest grid
// point the axle can be loaded at; a click on the selector changes the row's
// output point.
void COutputPPage1::ClickAt(QPoint p) {
  CLayrixDoc* doc = Project();
  OutputViewData* v = ViewData();
  if (!doc || !v) return;
  // The click is tested against the whole frame, where HoverAt uses the narrower area of the axle.
  // The classification below still decides whether the point can be used.
  if (m_nPlotKind >= BasicPlotKind::Responses && FrameRect().contains(p)) {
    const LoadGrid grid = LayOutLoadGrid(ToRect(FrameRect()));
    const int axle = v->basic.m_nSelectedAxle;
    const int type = PlanAxleOf(v->basic, axle);
    platform::Point point{p.x(), p.y()};
    // Starts as the present code, so if the classification sets none, the comparison below sees no
    // change and the click ends without an edit.
    int code = v->basic.m_nLoadPointCode;
    const int kind = ClassifyLoadPoint(grid, type, point, code);
    if (kind < 0 || code == v->basic.m_nLoadPointCode) return;
    // A move to another position of the same kind leaves the requests as they are. A change of
    // kind withdraws the week and first pass requests and, while a recalculation is owed, asks for
    // the second pass.
    if (kind != v->basic.m_nLoadPointKind) {
      v->req.m_bWeekOnly = v->req.m_bFirstPass = 0;
      if (v->req.m_bRecalcNeeded) v->req.m_bSecondPass = 1;
    }
    // Code, kind and grid point describe one position and go in with a single edit, so that no
    // update sees a new code with the old point.
    doc->Edit(DocField::OutputDisplay, [&](LayrixDocData& d) {
      d.m_ExtraInt18 = code;
      d.m_ExtraInt17 = kind;
      d.m_ExtraPair1 = {point.x, point.y};
    });
    update();
    return;
  }
  if (m_nPlotKind == BasicPlotKind::Responses && SelectorRect().contains(p)) {
    platform::Rect area = ToRect(SelectorRect());
    const platform::Point cell = LocateGridCell(false, area, p.x(), p.y(), 5, 5);
    const int lastLayer = v->basic.m_nLastLayer;
    // The selector has five rows but just the first four can hold output points, and rows below
    // the last layer are empty. With a last layer of index 2, clicks on rows 3 and 4 are ignored.
    if (cell.y < 0 || cell.y > lastLayer || cell.y > 3) return;
    doc->Edit(DocField::OutputDisplay, [&](LayrixDocData& d) {
      ClickOutputPoint(d, cell.y, cell.x, lastLayer, m_nSelectorStep);
    });
    update();
  }
}

// ================================================================ Reliability

namespace {
using RelIds = dlg::OutputReliability;

// ChooseFile casts the index k to an ExportKind, so the order txt, csv, xls in both arrays must
// follow that enumeration.
constexpr int kChooseIds[3] = {RelIds::kChooseTxt, RelIds::kChooseCsv, RelIds::kChooseXls};
constexpr int kSaveIds[3] = {RelIds::kSaveTxt, RelIds::kSaveCsv, RelIds::kSaveXls};

std::string Percent(double value) { return DoubleToText(false, value, 1, false, false); }

}  // namespace

COutputPPage2::COutputPPage2() : COutputPage(RelIds::kTemplate, "Reliability") {
  OnClicked(RelIds::kEditCycles, [this] { OnEditCycles(); });
  OnClicked(RelIds::kRunMonteCarlo, [this] { OnRunMonteCarlo(); });
  OnClicked(RelIds::kRunQuick, [this] { OnRunQuickReliability(); });
  OnClicked(RelIds::kAutoSave, [this] { OnAutoSave(); });
  OnClicked(RelIds::kSaveAllCycles, [this] { OnSaveAllCycles(); });
  // The two rows of buttons lead to one method. The use tells it whether the file is being named
  // for a run to come or the last run's results are to be saved at once.
  for (int k = 0; k < 3; ++k) {
    OnClicked(kChooseIds[k], [this, k] { ChooseFile(k, FileUse::BeforeRun); });
    OnClicked(kSaveIds[k], [this, k] { ChooseFile(k, FileUse::AfterRun); });
  }
}

void COutputPPage2::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(RelIds::kCycles, m_strCycles);
  dx.Text(RelIds::kFatigueEstimate, m_strFatigueEstimate);
  dx.Text(RelIds::kRuttingEstimate, m_strRuttingEstimate);
  dx.Text(RelIds::kFatigueReliability, m_strFatigueReliability);
  dx.Text(RelIds::kRuttingReliability, m_strRuttingReliability);
  dx.Check(RelIds::kAutoSave, m_bAutoSave);
  dx.Check(RelIds::kSaveAllCycles, m_bSaveAllCycles);
  dx.Text(RelIds::kSavedAs, m_strSavedAs);
  dx.Text(RelIds::kSizeEstimate, m_strSizeEstimate);
  dx.Text(RelIds::kOtherModelUnit, m_strOtherModelUnit);
  dx.Text(RelIds::kOtherModelName1, m_strOtherName[0]);
  dx.Text(RelIds::kOtherModelValue1, m_strOtherValue[0]);
  dx.Text(RelIds::kOtherModelName2, m_strOtherName[1]);
  dx.Text(RelIds::kOtherModelValue2, m_strOtherValue[1]);
  dx.Text(RelIds::kRecommendation, m_strRecommendation);
}

void COutputPPage2::UpdatePageControls() {
  // Unlike the other texts, the saved-as line is not set here: ChooseFile and the run handlers
  // write it, and it has to survive the updates they cause. Whether a file has been chosen is left
  // alone for the same reason.
  const IOutputViewLink* view = View();
  if (!view) return;
  const ReliabilityPageData& r = view->Data().reliability;
  const OutputWork& w = view->Work();
  m_strCycles = r.m_strCycles;
  m_strRecommendation = r.m_strRecommendation;
  m_bAutoSave = r.m_bAutoSave;
  m_bSaveAllCycles = r.m_bSaveAllCycles;
  m_strFatigueEstimate = QuickEstimateText(kFatigueCurve, r.m_dFatigueEstimate);
  // Without a soil layer the rutting estimate and the rutting reliability are left empty instead
  // of showing a number that belongs to nothing.
  m_strRuttingEstimate = r.m_bHasSoilLayer ? QuickEstimateText(kRuttingCurve, r.m_dRuttingEstimate) : "";
  m_strFatigueReliability = Percent(r.m_dFatigueReliability);
  m_strRuttingReliability = r.m_bHasSoilLayer ? Percent(r.m_dRuttingReliability) : "";
  m_strSizeEstimate = m_bSaveAllCycles ? FormatOutputSizeEstimate(r.m_nCycles) : "";
  m_strOtherModelUnit = OtherModelUnit(r.m_bShowDamage);
  m_strOtherName[0] = "H.B. Kim Rutting Model";
  // No allowed traffic means no result to show, so the field stays empty. Otherwise a damage is
  // written with two decimals and a life with none, in keeping with the unit chosen just above.
  m_strOtherValue[0] = w.m_dKimAllowedTraffic > 0
                           ? w.m_strKimPrefix + DoubleToText(false, w.m_dKimResult, r.m_bShowDamage ? 2 : 0,
                                                             !r.m_bShowDamage, false)
                           : "";
  SetDlgItemText(RelIds::kResultGroup, r.m_strReliabilityCaption + r.m_strReliabilityNote);

  ReliabilityControlInputs in;
  in.research = r.m_bResearchMode;
  in.needsRun = r.m_bNeedsRun;
  in.runComplete = r.m_bRunComplete;
  in.autoSave = m_bAutoSave;
  in.saveAllCycles = m_bSaveAllCycles;
  in.reportWritten = r.m_bReliabilityWritten;
  in.axleTraffic = r.m_bAxleTraffic;
  in.fatigueModel = r.m_nFatigueModel;
  in.ruttingModel = r.m_nRuttingModel;
  const ReliabilityControls c = ReliabilityControlsFor(in);
  ShowControl(RelIds::kFileCaption, c.fileCaption);
  for (int k = 0; k < 3; ++k) {
    ShowControl(kChooseIds[k], c.chooseFileShown);
    EnableControl(kChooseIds[k], c.chooseFileEnabled);
    ShowControl(kSaveIds[k], c.saveFileShown);
  }
  ShowControl(RelIds::kSavedAs, c.savedAsShown);
  ShowControl(RelIds::kSizeEstimate, c.sizeEstimateShown);
  ShowControl(RelIds::kAutoSave, c.saveOptionsShown);
  ShowControl(RelIds::kSaveAllCycles, c.saveOptionsShown);
  for (int id : {RelIds::kOtherModels, RelIds::kOtherModelName1, RelIds::kOtherModelValue1, RelIds::kOtherModelName2,
                 RelIds::kOtherModelValue2, RelIds::kOtherModelUnit})
    ShowControl(id, c.otherModelsShown);
  ShowControl(RelIds::kOtherModelMark1, c.otherModelMarkShown);
  ShowControl(RelIds::kFatigueEstimate, c.fatigueEstimateShown);
  ShowControl(RelIds::kRuttingEstimate, c.ruttingEstimateShown);
  ShowControl(RelIds::kDamageModelsOnly, c.damageModelsNoteShown);
  ShowControl(RelIds::kQuickGroup, c.quickEstimateShown);
  ShowControl(RelIds::kRunQuick, c.quickEstimateShown);
  UpdateData(false);
  update();
}

std::string COutputPPage2::SlotFileName() const {
  const CLayrixDoc* doc = Project();
  return doc ? doc->m_ExportFileName[0] : std::string();
}

void COutputPPage2::OnEditCycles() {
  CLayrixDoc* doc = Project();
  OutputViewData* v = ViewData();
  if (!doc || !v) return;
  CMonteCarloCyclesDialog dialog(v->reliability.m_nCycles, doc->ResearchMode != 0);
  // Just an accepted count that differs from the present one makes the last run out of date. The
  // flags are set before the change because its update reads them. A cancel, or the same count
  // again, ends in a plain refresh.
  if (dialog.DoModal() == cmd::kOk && dialog.m_nCycles != v->reliability.m_nCycles) {
    v->reliability.m_bNeedsRun = 1;
    v->req.m_bRecalculated = 0;
    doc->Change(DocField::OutputDisplay, &LayrixDocData::MCCycles, dialog.m_nCycles);
    return;
  }
  v->req.m_bRecalculated = 0;
  Refresh();
}

// A txt, csv or xls button: the file the Monte Carlo output goes to (before
// the run) or the results are saved in (after it). The chosen file is tested
// without emptying it; a file that cannot be written is said once.
bool COutputPPage2::ChooseFile(int exportKind, FileUse use) {
  CLayrixDoc* doc = Project();
  IOutputViewLink* view = View();
  if (!doc || !view) return false;
  OutputViewData& v = view->Data();
  // Reset at the start so that the flag speaks of this call alone. OnRunMonteCarlo reads it
  // afterwards to tell a cancelled dialog from a file that could not be written, as both return
  // false.
  m_bSaveCancelled = false;
  if (use == FileUse::AfterRun) {
    // Results of other run inputs than the project's are cleared, not saved.
    // Departure: the file dialog does not come at every click. The reports
    // saved are those of the last run: none while the results are cleared,
    // nor once an input changed since the run (in this window or another),
    // recalculated or not, until a run of the inputs shown completes.
    view->DropStaleResults();
    const ReliabilityPageData& run = v.reliability;
    if (v.req.m_bRecalcNeeded || run.m_bNeedsRun || !run.m_bRunComplete) return false;
  }
  const ReportFileType& type = ReportFileTypeOf(static_cast<ExportKind>(exportKind));
  const std::string proposed = DefaultExportName(doc->GetPathName(), "", type.extension);
  // A null title lets AskExportSlot use the title of the file type.
  const char* title = use == FileUse::AfterRun && exportKind == 0 ? "Save Text File" : nullptr;
  const std::optional<ExportFileChoice> choice = AskExportSlot(*doc, v, 0, type, proposed, title);
  // A cancel withdraws the requests and the readiness that an earlier choice may have left, so
  // that a later update does not start a run or a save the user has turned down.
  if (!choice) {
    m_bSaveCancelled = true;
    v.req.m_bRunMonteCarlo = 0;
    if (use == FileUse::AfterRun) v.req.m_bSaveAfterRun = 0;
    v.reliability.m_bFileReady = 0;
    m_bFileChosen = false;
    m_strSavedAs.clear();
    UpdateData(false);
    return false;
  }
  // A new file: one that could not be written before no longer stops it.
  view->SetFileInUse(false);
  // The test comes before anything is requested, so a file that cannot be written stops matters
  // here and not after a long simulation.
  if (const WriteAsideResult writable = ReportFileWritable(choice->path); !writable) {
    m_strSavedAs = OutputNotSavedText(choice->fileName);
    platform::MessageBox(FileNotWrittenMessage(choice->path, writable));
    view->SetFileInUse(true);
    // Before a run the file counts as not chosen again, so the run will ask for another one. After
    // a run that state is left alone and just a run request is withdrawn.
    if (use == FileUse::AfterRun) {
      v.req.m_bRunMonteCarlo = 0;
    } else {
      v.reliability.m_bFileReady = 0;
      m_bFileChosen = false;
    }
    UpdateData(false);
    return false;
  }
  if (use == FileUse::BeforeRun) {
    m_strSavedAs = OutputWillBeSavedText(choice->fileName);
    // Spares the user a second dialog: OnRunMonteCarlo and the two saving options ask for a file
    // just while this is false. It lasts for one run, which clears it at its end.
    m_bFileChosen = true;
    v.reliability.m_bFileReady = 1;
    Refresh();
  } else {
    v.req.m_bSaveAfterRun = 1;
    Refresh();
    m_strSavedAs = OutputWasSavedText(choice->fileName, true);
  }
  UpdateData(false);
  return true;
}

bool COutputPPage2::ChooseFileByLastExtension() {
  const CLayrixDoc* doc = Project();
  if (!doc) return false;
  // Offers the format kept in export slot 0, and counts as a choice before a run. The answer is
  // that of ChooseFile: false after a cancel or for a file that cannot be written.
  return ChooseFile(static_cast<int>(ExportKindOfExtension(doc->m_ExportFileExt[0])), FileUse::BeforeRun);
}

void COutputPPage2::OnAutoSave() {
  CLayrixDoc* doc = Project();
  OutputViewData* v = ViewData();
  if (!doc || !v || !UpdateData(true)) return;
  m_bSaveCancelled = false;
  const int on = m_bAutoSave;
  // The output of all cycles depends on automatic saving, so switching the latter off takes both
  // off in one edit. OnSaveAllCycles keeps the same rule from its side by switching saving on with
  // it.
  doc->Edit(DocField::OutputDisplay, [&](LayrixDocData& d) {
    d.m_SaveOutput = on;
    if (!on) d.m_SaveAllCycles = 0;
  });
  if (on) {
    // The reports are written by a run, so the results on show do not satisfy the option just
    // switched on. The file is asked for at once, unless one is already waiting.
    v->reliability.m_bNeedsRun = 1;
    if (!m_bFileChosen) ChooseFileByLastExtension();
  }
}

void COutputPPage2::OnSaveAllCycles() {
  CLayrixDoc* doc = Project();
  OutputViewData* v = ViewData();
  if (!doc || !v || !UpdateData(true)) return;
  m_bSaveCancelled = false;
  const int on = m_bSaveAllCycles;
  // Set before the edit, whose update decides from these flags which buttons to show. The last run
  // counts as incomplete either way, but a new one is called for just when the option comes on.
  v->reliability.m_bRunComplete = 0;
  v->req.m_bRecalculated = 0;
  v->reliability.m_bNeedsRun = on;
  m_strSavedAs = on ? OutputWillBeSavedText(SlotFileName()) : "";
  doc->Edit(DocField::OutputDisplay, [&](LayrixDocData& d) {
    d.m_SaveAllCycles = on;
    // Both options move together here: on switches automatic saving on too, and off switches it
    // off as well, even if it had been on before.
    d.m_SaveOutput = on ? 1 : 0;
  });
  if (on && !m_bFileChosen) ChooseFileByLastExtension();
}

void COutputPPage2::OnRunQuickReliability() {
  IOutputViewLink* view = View();
  if (!view) return;
  OutputViewData& v = view->Data();
  // The estimate is made by the refresh below, so the figures are in the view's data when this
  // returns. OnRunMonteCarlo uses that by calling this first.
  v.req.m_bRunQuickReliability = 1;
  v.req.m_bRecalculated = 0;
  Refresh();
}

// The Monte Carlo run: the quick estimate first when there is none, the file
// (with automatic saving) chosen and tested, then the view's update runs the
// simulation and writes its reports.
void COutputPPage2::OnRunMonteCarlo() {
  IOutputViewLink* view = View();
  if (!view || !Project()) return;
  OutputViewData& v = view->Data();
  ReliabilityPageData& r = v.reliability;
  // Two estimates that add up to 0 are taken as not made yet, and the quick run fills them in
  // before the simulation starts.
  if (r.m_dFatigueEstimate + r.m_dRuttingEstimate == 0) OnRunQuickReliability();
  // Both flags are cleared before the run so that their values afterwards are news of this run. A
  // needs-run flag found set after the refresh was set while the simulation went on.
  r.m_bRunComplete = 0;
  r.m_bNeedsRun = 0;
  bool saving = m_bAutoSave != 0;
  if (saving) {
    // A refused or cancelled file ends saving for this run. What happens next differs: a file
    // error leaves below without a run, and a cancelled dialog is caught further down, where the
    // simulation is not requested.
    if (!m_bFileChosen && !ChooseFileByLastExtension()) saving = false;
    if (!m_bSaveCancelled && view->Work().m_bFileError) {
      m_bFileChosen = m_bSaveCancelled = false;
      UpdatePageControls();
      return;
    }
  } else {
    // A run without saving writes no report, so the flags of earlier reports are taken down;
    // otherwise they would seem to belong to this run.
    v.reliability.m_bReliabilityWritten = 0;
    v.basic.m_bReportWritten = 0;
  }
  if (m_bSaveCancelled) {
    m_strSavedAs.clear();
  } else {
    v.req.m_bRunMonteCarlo = 1;
    v.req.m_bRecalculated = 0;
    if (!saving) m_strSavedAs.clear();
    Refresh();
    // r refers to the view's own data, so it shows what the refresh has just done there.
    // Completion is judged by the view's cancel flag alone.
    r.m_bRunComplete = !view->Work().m_bRunCancelled;
    // A run overtaken by a change of its inputs made in another window while
    // it went ends out of date (the view clears its results, MarkResultsStale
    // and its departure): it is no run of the inputs shown, though it ran all
    // its cycles.
    r.m_bNeedsRun = !r.m_bRunComplete || r.m_bNeedsRun;
    // The text claims a saved file just when the run went to its end without a file error; either
    // failing gives the message about an incomplete file.
    if (saving)
      m_strSavedAs = r.m_bRunComplete && !view->Work().m_bFileError
                         ? OutputWasSavedText(SlotFileName(), true)
                         : "Operation Cancelled.  Incomplete Output File:  " + SlotFileName();
  }
  // The choice of file holds for one run, and the next run with saving asks again. The refresh
  // that follows shows the flags as they now stand, since the one above took place before they
  // were settled.
  m_bFileChosen = m_bSaveCancelled = false;
  v.req.m_bRecalculated = 0;
  Refresh();
}

void COutputPPage2::paintEvent(QPaintEvent*) {
  PaintWidgetThroughDeviceContext(*this, [this](platform::DeviceContext& dc) { PaintRecommendation(dc); });
}

// The recommended level and, for a load spectrum, the design traffic are
// painted in places of their own below the page's controls (the template's
// hidden statics 3002 and 3001), the level at the right and the two traffic
// lines at the left, one under the other, not at fixed client positions:
// in this layout those would fall on controls and on the recommendation text.
void COutputPPage2::PaintRecommendation(platform::DeviceContext& dc) {
  const CLayrixDoc* doc = Project();
  const OutputViewData* v = ViewData();
  if (!doc || !v) return;
  const int saved = dc.SaveDC();
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  const LogFont font = MakeLogFont(10, 0, "Arial", true, false);
  const int level = RecommendedReliability(doc->ESAL);
  // One colour stands for both reliabilities: green when the recommended level is met, red when it
  // is not. It is worked out at each painting, so it follows the view's figures without being
  // stored.
  const bool met = RecommendedReliabilityMet(level, v->reliability.m_dFatigueReliability,
                                             v->reliability.m_dRuttingReliability);
  const QRect levelPlace = ControlRect(RelIds::kLevelPlace);
  dc.SetTextColor(met ? Rgb(0, 128, 0) : Rgb(255, 0, 0));
  DrawEquationText(dc, font, levelPlace.left(), levelPlace.top(), 0, RecommendedReliabilityText(level), false);
  // The traffic is added for a load spectrum. Its caption is measured first because the bottom of
  // that rectangle is where the second line starts; a fixed distance would depend on the font.
  if (doc->LoadSpectrum == 1) {
    const QRect esalPlace = ControlRect(RelIds::kEsalPlace);
    const char caption[] = "Calculated ESALs:";
    const platform::Rect first = MeasureEquationText(dc, font, esalPlace.left(), esalPlace.top(), 0, caption);
    dc.SetTextColor(platform::kBlack);
    DrawEquationText(dc, font, esalPlace.left(), esalPlace.top(), 0, caption, false);
    DrawEquationText(dc, font, esalPlace.left(), first.bottom, 0, CalculatedEsalsText(doc->ESAL), false);
  }
  dc.RestoreDC(saved);
}

// ================================================================ Check Output

COutputPPage3::COutputPPage3() : COutputPage(dlg::OutputCheck::kTemplate, "Check Output") {}

// ================================================================ Batch Mode

namespace {
using BatchIds = dlg::OutputBatch;

constexpr int kVaryThicknessIds[4] = {BatchIds::kVaryThickness1, BatchIds::kVaryThickness2, BatchIds::kVaryThickness3,
                                      BatchIds::kVaryThickness4};
constexpr int kVaryModulusIds[5] = {BatchIds::kVaryModulus1, BatchIds::kVaryModulus2, BatchIds::kVaryModulus3,
                                    BatchIds::kVaryModulus4, BatchIds::kVaryModulus5};
// [quantity][layer][column]
constexpr int kRangeIds[2][5][3] = {
    {{BatchIds::kThicknessBegin1, BatchIds::kThicknessEnd1, BatchIds::kThicknessIncr1},
     {BatchIds::kThicknessBegin2, BatchIds::kThicknessEnd2, BatchIds::kThicknessIncr2},
     {BatchIds::kThicknessBegin3, BatchIds::kThicknessEnd3, BatchIds::kThicknessIncr3},
     {BatchIds::kThicknessBegin4, BatchIds::kThicknessEnd4, BatchIds::kThicknessIncr4},
     {0, 0, 0}},
    {{BatchIds::kModulusBegin1, BatchIds::kModulusEnd1, BatchIds::kModulusIncr1},
     {BatchIds::kModulusBegin2, BatchIds::kModulusEnd2, BatchIds::kModulusIncr2},
     {BatchIds::kModulusBegin3, BatchIds::kModulusEnd3, BatchIds::kModulusIncr3},
     {BatchIds::kModulusBegin4, BatchIds::kModulusEnd4, BatchIds::kModulusIncr4},
     {BatchIds::kModulusBegin5, BatchIds::kModulusEnd5, BatchIds::kModulusIncr5}}};
// Row 0 stands for layer 2, row 1 for layer 3 and row 2 for layer 4. Layers are counted from 0 in
// the project, which is why the code adds 1 to the row to reach them.
constexpr int kFrostLayerIds[3] = {BatchIds::kFrostLayer2, BatchIds::kFrostLayer3, BatchIds::kFrostLayer4};
constexpr int kFrostDepthIds[3] = {BatchIds::kFrostDepth2, BatchIds::kFrostDepth3, BatchIds::kFrostDepth4};
constexpr int kSaveBatchIds[3] = {BatchIds::kSaveBatchTxt, BatchIds::kSaveBatchCsv, BatchIds::kSaveBatchXls};

// Quantity 0 is the thickness, with rows for four layers, and 1 the modulus, with five. The fifth
// thickness row of kRangeIds holds zeros that are no controls, so loops over the table have to
// take their bound from here.
constexpr int LayersOf(int quantity) { return quantity == 0 ? 4 : 5; }

// BatchRowOf gives pointers into the record it is passed, so writing through one changes the
// project. Keep it a plain function: OnVary hands it to Apply.
void SetVaried(LayrixDocData& d, int variable, int on) { *BatchRowOf(d, variable).vary = on; }

}  // namespace

COutputPPage4::COutputPPage4() : COutputPage(BatchIds::kTemplate, "Batch Mode") {
  // The handlers are given the control's id and not its place in the table; OnRangeLeft finds the
  // quantity, layer and column again from the id.
  for (int q = 0; q < 2; ++q)
    for (int layer = 0; layer < LayersOf(q); ++layer)
      for (int id : kRangeIds[q][layer])
        OnNotify(id, platform::Notification::KillFocus, [this, id] { OnRangeLeft(id); });
  for (int id : kVaryThicknessIds) OnClicked(id, [this, id] { OnVary(id); });
  for (int id : kVaryModulusIds) OnClicked(id, [this, id] { OnVary(id); });
  for (int row = 0; row < 3; ++row) {
    OnClicked(kFrostLayerIds[row], [this, row] { OnFrostLayer(row); });
    OnNotify(kFrostDepthIds[row], platform::Notification::KillFocus, [this, row] { OnFrostDepthLeft(row); });
  }
  // The six kinds must have consecutive ids in the order of their values: UpdatePageControls also
  // reaches them by adding the kind to the first id.
  for (int id = BatchIds::kKindDamage; id <= BatchIds::kKindBaseCompression; ++id) OnClicked(id, [this] { OnKind(); });
  OnClicked(BatchIds::kVaryValues, [this] { OnVaryChoice(); });
  OnClicked(BatchIds::kVaryCov, [this] { OnVaryChoice(); });
  OnClicked(BatchIds::kLayer1Seek, [this] { OnLayer1Seek(); });
  OnClicked(BatchIds::kDamageLimits, [this] { OnDamageLimits(); });
  OnNotify(BatchIds::kDamageMin, platform::Notification::KillFocus, [this] { OnDamageLimitLeft(); });
  OnNotify(BatchIds::kDamageMax, platform::Notification::KillFocus, [this] { OnDamageLimitLeft(); });
  OnClicked(BatchIds::kModulusDecreases, [this] { OnFilters(); });
  OnClicked(BatchIds::kCovIncreases, [this] { OnFilters(); });
  OnClicked(BatchIds::kImportThickness, [this] { OnImport(true); });
  OnClicked(BatchIds::kImportModulus, [this] { OnImport(false); });
  for (int k = 0; k < 3; ++k) OnClicked(kSaveBatchIds[k], [this, k] { OnSaveBatch(k); });
}

void COutputPPage4::paintEvent(QPaintEvent*) {
  const OutputViewData* v = ViewData();
  PaintWidgetThroughDeviceContext(*this, [&](platform::DeviceContext& dc) {
    if (v && v->batch.m_bResearchMode && !v->batch.m_bLoadSpectrum)
      PaintKindFormulas(dc, *this, BatchIds::kKindStrain, BatchIds::kKindResponses, BatchIds::kKindBaseCompression,
                        v->batch.m_bSIUnits);
  });
}

void COutputPPage4::DoDataExchange(platform::DataExchange& dx) {
  for (int q = 0; q < 2; ++q)
    for (int layer = 0; layer < LayersOf(q); ++layer)
      for (int c = 0; c < 3; ++c) dx.Text(kRangeIds[q][layer][c], m_dRange[q][layer][c]);
  for (int k = 0; k < 4; ++k) dx.Check(kVaryThicknessIds[k], m_bVaryThickness[k]);
  for (int k = 0; k < 5; ++k) dx.Check(kVaryModulusIds[k], m_bVaryModulus[k]);
  for (int row = 0; row < 3; ++row) {
    dx.Check(kFrostLayerIds[row], m_bFrostLayer[row]);
    dx.Text(kFrostDepthIds[row], m_dFrostDepth);
  }
  dx.Radio(BatchIds::kKindDamage, m_nKind);
  dx.Radio(BatchIds::kVaryValues, m_nVaryChoice);
  dx.Check(BatchIds::kLayer1Seek, m_bLayer1Seek);
  dx.Check(BatchIds::kDamageLimits, m_bDamageLimits);
  dx.Text(BatchIds::kDamageMin, m_dDamageMin);
  dx.Text(BatchIds::kDamageMax, m_dDamageMax);
  dx.Check(BatchIds::kModulusDecreases, m_bModulusDecreases);
  dx.Check(BatchIds::kCovIncreases, m_bCovIncreases);
  dx.Text(BatchIds::kNote, m_strCases);
  dx.Text(BatchIds::kStatus, m_strStatus);
}

// The template has the label on the fourth modulus row; it stands on the row
// whose edits it replaces, the fifth under an overlay's four layers.
void COutputPPage4::PlaceUndisturbedSoilLabel(int row) {
  QWidget* label = GetDlgItem(BatchIds::kUndisturbedSoil);
  if (!label || row < 0 || row > 4) return;
  // The shift is taken between two places in the template, not from where the label stands now, so
  // repeated updates do not add up. Row 3 gives no shift; if the rows are 24 pixels apart, row 4
  // moves the label down by 24.
  const QPoint shift = TemplateRect(kRangeIds[1][row][0]).topLeft() - TemplateRect(kRangeIds[1][3][0]).topLeft();
  label->move(TemplateRect(BatchIds::kUndisturbedSoil).topLeft() + shift);
}

void COutputPPage4::UpdatePageControls() {
  const CLayrixDoc* doc = Project();
  const OutputViewData* v = ViewData();
  if (!doc || !v) return;
  const BatchPageData& b = v->batch;
  m_nKind = std::clamp(doc->m_OutputInt6, 0, 5);
  // Read before the rows below, because values and COVs have vary flags of their own:
  // ThicknessVariable and ModulusVariable turn this choice and the layer into the variable whose
  // flag is shown.
  m_nVaryChoice = doc->m_OutputInt5 ? 1 : 0;
  for (int q = 0; q < 2; ++q)
    for (int layer = 0; layer < LayersOf(q); ++layer)
      for (int c = 0; c < 3; ++c)
        m_dRange[q][layer][c] =
            BatchRangeShown(*doc, static_cast<BatchQuantity>(q), static_cast<BatchColumn>(c), layer);
  BatchControlInputs in;
  in.research = b.m_bResearchMode;
  in.vary = m_nVaryChoice;
  in.lastLayer = b.m_nLastLayer;
  in.kind = m_nKind;
  // A negative count of lifts is taken as none.
  in.extraLifts = std::max(b.m_nLifts[0], 0);
  for (int k = 0; k < 5; ++k) in.layerType[k] = b.m_nLayerType[k];
  for (int k = 0; k < 4; ++k) {
    m_bVaryThickness[k] = *BatchRowOf(*doc, ThicknessVariable(m_nVaryChoice, k)).vary;
    in.varyThickness[k] = m_bVaryThickness[k];
  }
  for (int k = 0; k < 5; ++k) {
    m_bVaryModulus[k] = *BatchRowOf(*doc, ModulusVariable(m_nVaryChoice, k)).vary;
    in.varyModulus[k] = m_bVaryModulus[k];
  }
  for (int row = 0; row < 3; ++row) {
    // The added 1 skips the first layer, which has no frost control: row 0 shows the entry of
    // index 1.
    m_bFrostLayer[row] = doc->m_OutputInt9[row + 1];
    in.frostTied[row] = m_bFrostLayer[row];
  }
  in.loadSpectrum = b.m_bLoadSpectrum;
  in.weekly = b.m_bWeeklyOutput;
  in.damageLimits = b.m_bBatchLimits;
  m_dFrostDepth = FrostFreeDepthShown(*doc);
  // This option comes from the view's data and not from the project, as OnLayer1Seek stores it
  // there.
  m_bLayer1Seek = v->m_bLayer1Seek;
  m_bDamageLimits = b.m_bBatchLimits;
  m_dDamageMin = b.m_dDamageMin;
  m_dDamageMax = b.m_dDamageMax;
  m_bModulusDecreases = b.m_bModulusDecreases;
  m_bCovIncreases = b.m_bCOVIncreases;
  m_strCases = IntToText(true, v->m_nBatchCases, 0);

  const BatchControls c = BatchControlsFor(in);
  // Shown and enabled are separate answers. A row can be visible with its edits greyed or absent,
  // and the three edits of a row share one answer, so they change together.
  for (int k = 0; k < 4; ++k) {
    const BatchRowControls& row = c.thickness[k];
    ShowControl(kVaryThicknessIds[k], row.shown);
    EnableControl(kVaryThicknessIds[k], row.varyEnabled);
    for (int id : kRangeIds[0][k]) {
      ShowControl(id, row.editsShown);
      EnableControl(id, row.editsEnabled);
    }
  }
  for (int k = 0; k < 5; ++k) {
    const BatchRowControls& row = c.modulus[k];
    ShowControl(kVaryModulusIds[k], row.shown);
    EnableControl(kVaryModulusIds[k], row.varyEnabled);
    for (int id : kRangeIds[1][k]) {
      ShowControl(id, row.editsShown);
      EnableControl(id, row.editsEnabled);
    }
  }
  for (int row = 0; row < 3; ++row) {
    ShowControl(kFrostLayerIds[row], c.frostShown[row]);
    ShowControl(kFrostDepthIds[row], c.frostShown[row]);
    EnableControl(kFrostDepthIds[row], c.frostDepthEnabled[row]);
  }
  ShowControl(BatchIds::kFrostCaption, c.frostLabel);
  // A negative row means that no label is wanted. The test is repeated for the placing because the
  // row is used as an index there.
  ShowControl(BatchIds::kUndisturbedSoil, c.undisturbedSoilRow >= 0);
  if (c.undisturbedSoilRow >= 0) PlaceUndisturbedSoilLabel(c.undisturbedSoilRow);
  ShowControl(BatchIds::kModulusDecreases, c.modulusFilter);
  ShowControl(BatchIds::kCovIncreases, c.covFilter);
  for (int id : kSaveBatchIds) EnableControl(id, c.saveEnabled);
  ShowControl(BatchIds::kSingleLiftNotice, c.singleLiftNotice);
  ShowControl(BatchIds::kLayer1Seek, c.layer1Seek);
  for (int k = 0; k < 6; ++k) ShowControl(BatchIds::kKindDamage + k, c.kindShown[k]);
  for (int id : {BatchIds::kDamageLimits, BatchIds::kDamageMinCaption, BatchIds::kDamageMin,
                 BatchIds::kDamageMaxCaption, BatchIds::kDamageMax})
    ShowControl(id, c.damageLimits);
  for (int id : {BatchIds::kDamageMinCaption, BatchIds::kDamageMin, BatchIds::kDamageMaxCaption, BatchIds::kDamageMax})
    EnableControl(id, c.damageLimitsEnabled);
  ShowControl(BatchIds::kDamageNote, c.damageNote);
  for (int id : {BatchIds::kViewGroup, BatchIds::kVaryValues, BatchIds::kVaryCov}) ShowControl(id, c.varyChoice);
  ShowControl(BatchIds::kModulusCaption, c.modulusCaption);
  SetDlgItemText(BatchIds::kThicknessCaption, b.m_strRangeCaption1);
  SetDlgItemText(BatchIds::kModulusCaption, b.m_strRangeCaption2);
  SetDlgItemText(BatchIds::kFrostCaption, b.m_strFrostCaption);
  UpdateData(false);
}

void COutputPPage4::OnRangeLeft(int id) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  for (int q = 0; q < 2; ++q)
    for (int layer = 0; layer < LayersOf(q); ++layer)
      for (int c = 0; c < 3; ++c) {
        // The three loops merely search for the control that was left; the return at the end of
        // the match leaves all of them at once.
        if (kRangeIds[q][layer][c] != id) continue;
        const double before = m_dRange[q][layer][c];
        // An exchange that fails, or a value that is the same as before, ends here, so passing
        // through an edit stores nothing and raises no message.
        if (!UpdateData(true) || m_dRange[q][layer][c] == before) return;
        const std::string message =
            doc->Apply(DocField::BatchSelections, StoreBatchRange, static_cast<BatchQuantity>(q),
                       static_cast<BatchColumn>(c), layer, m_dRange[q][layer][c]);
        // StoreBatchRange answers with a message when there is something to say about the value.
        // The focus goes back to the edit after the message box has closed, so the user can
        // correct the number in place.
        if (!message.empty()) {
          platform::MessageBox(message);
          FocusControl(id);
        }
        return;
      }
}

void COutputPPage4::OnVary(int id) {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // An id belongs to one of the two arrays, so at most one flag is stored. The variable depends on
  // whether values or COVs are being varied, so the same check box sets a different flag in each
  // case.
  for (int k = 0; k < 4; ++k)
    if (kVaryThicknessIds[k] == id)
      doc->Apply(DocField::BatchSelections, SetVaried, ThicknessVariable(m_nVaryChoice, k), m_bVaryThickness[k]);
  for (int k = 0; k < 5; ++k)
    if (kVaryModulusIds[k] == id)
      doc->Apply(DocField::BatchSelections, SetVaried, ModulusVariable(m_nVaryChoice, k), m_bVaryModulus[k]);
}

void COutputPPage4::OnFrostLayer(int row) {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // Row 0 is layer 2, whose index is 1. The tie to the frost depth is filed under the structure,
  // not under the batch selections, although it is set on this page.
  doc->Apply(DocField::Structure, SetFrostFreeLayer, row + 1, m_bFrostLayer[row] != 0);
}

void COutputPPage4::OnFrostDepthLeft(int row) {
  CLayrixDoc* doc = Project();
  const double before = m_dFrostDepth;
  if (!doc || !UpdateData(true) || m_dFrostDepth == before) return;
  doc->Apply(DocField::Structure, SetFrostFreeDepth, row + 1, m_dFrostDepth);
}

// A kind the traffic does not allow is refused, and the kind stays.
void COutputPPage4::OnKind() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // The exchange has already put the refused kind into m_nKind. The update of the controls after
  // the message reads the project's kind back, which returns the radio to its former place.
  if (!BatchKindAllowed(m_nKind, doc->LoadSpectrum != 0)) {
    platform::MessageBox(kEsalOnlyMessage);
    UpdatePageControls();
    return;
  }
  // "FWD Simulation" takes the batch simulation's plate, load and sensors.
  const int kind = m_nKind;
  // The kind is a copy taken beforehand: if the input changes the project, an update can set
  // m_nKind back to the stored kind before the new one is saved on the next line.
  if (kind == BatchKind::FwdSimulation) RunFwdBatchInput(*doc);
  doc->Change(DocField::BatchSelections, &LayrixDocData::m_OutputInt6, kind);
}

void COutputPPage4::OnVaryChoice() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // The choice between values and COVs decides which variables the rows stand for, so the update
  // after this change has to reload the check boxes and not just the radios.
  doc->Change(DocField::BatchSelections, &LayrixDocData::m_OutputInt5, m_nVaryChoice);
}

void COutputPPage4::OnLayer1Seek() {
  OutputViewData* v = ViewData();
  if (!v || !UpdateData(true)) return;
  // Kept in the view's data without an edit of the project, so ticking the box brings no update by
  // itself.
  v->m_bLayer1Seek = m_bLayer1Seek;
}

void COutputPPage4::OnDamageLimits() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  doc->Change(DocField::BatchSelections, &LayrixDocData::BatchLimits, m_bDamageLimits);
}

void COutputPPage4::OnDamageLimitLeft() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // Both limits share this handler and one edit. The comparison covers the two of them, so leaving
  // either edit unchanged has no effect, and a change of one is stored together with the other's
  // present value.
  if (m_dDamageMin == doc->m_ExtraValue2 && m_dDamageMax == doc->m_ExtraValue3) return;
  doc->Edit(DocField::BatchSelections, [this](LayrixDocData& d) {
    d.m_ExtraValue2 = m_dDamageMin;
    d.m_ExtraValue3 = m_dDamageMax;
  });
}

void COutputPPage4::OnFilters() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  doc->Edit(DocField::BatchSelections, [this](LayrixDocData& d) {
    d.m_ExtraInt8 = m_bModulusDecreases;
    d.m_ExtraInt9 = m_bCovIncreases;
  });
}

void COutputPPage4::OnImport(bool thickness) {
  if (CLayrixDoc* doc = Project())
    doc->Apply(DocField::BatchSelections, thickness ? ImportBatchThickness : ImportBatchFallModulus);
}

// A save button names the batch file (export slot 2) and starts the run;
// the update writes the file and its data files.
void COutputPPage4::OnSaveBatch(int exportKind) {
  CLayrixDoc* doc = Project();
  IOutputViewLink* view = View();
  if (!doc || !view || !UpdateData(true)) return;
  OutputViewData& v = view->Data();
  const ReportFileType& type = ReportFileTypeOf(static_cast<ExportKind>(exportKind));
  const std::string proposed = BatchExportName(doc->GetPathName(), m_nKind, type.extension);
  const std::optional<ExportFileChoice> choice = AskExportSlot(*doc, v, 2, type, proposed);
  // A cancel clears the status line, so that the message of an earlier batch does not seem to
  // answer this click.
  if (!choice) {
    m_strStatus.clear();
    UpdateData(false);
    return;
  }
  // This flag starts at 1 and a failing run takes it down, the reverse of the written flags in
  // OnExport. It must be set again for each run, or one failure would mark the following ones as
  // failed too.
  v.batch.m_bBatchFileOk = 1;
  v.req.m_bRunBatch = 1;
  Refresh();
  // Success needs both signs: the batch's own flag still up and no file error in the view's work.
  // They can be read here because the whole run took place inside the refresh.
  const bool written = v.batch.m_bBatchFileOk && !view->Work().m_bFileError;
  m_strStatus = written ? OutputWasSavedText(choice->fileName) : OutputNotSavedText(choice->fileName);
  UpdateData(false);
}
