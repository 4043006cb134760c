/*
 * Edits the lifts of one asphalt layer on a working copy, m_Layer, which EditHMAMix stores in the
 * project after OK. An edit's handler reads the controls into the shown members, puts the checked
 * value into m_Layer and has the controls filled again from m_Layer, so the layer, not the
 * control, decides what is shown. A message about the entry comes last. The binder, mix and size
 * cells are painted, not controls: CellAt finds the one under the mouse, a click sets
 * currentLift_, and the menu commands then act on that lift.
 */
#include "tools/ui/HMAMixDialog.h"

#include <QMenu>
#include <memory>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "app/Sieves.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasSteps.h"
#include "platform/CommandResources.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Dialog.h"
#include "tools/HmaMixProject.h"
#include "tools/MixModulusEdit.h"
#include "tools/ui/EquivThicknessDialog.h"
#include "tools/ui/HMAModulusDialog.h"
#include "tools/ui/ViscosityDialog.h"
#include "platform/qt/QtDeviceContext.h"

namespace {

using Ids = dlg::HmaMix;

// The controls of each lift's row.
struct LiftRow {
  // The radio is not a property of the row's lift: row i's radio asks for i + 1 lifts.
  int radio, binderName, thickness, spin, content, mixName, advanced;
  int passing[4];
};
// The row index is the lift's index in m_Layer.lifts and in the shown arrays, so the rows must
// stay in lift order. The four passing ids follow the order of kGradeSieves, which is also that of
// mix[0] to mix[3].
constexpr LiftRow kRows[kHmaLifts] = {
    {Ids::kLifts1, Ids::kBinderName1, Ids::kThickness1, Ids::kSpin1, Ids::kContent1, Ids::kMixName1, Ids::kAdvanced1,
     {Ids::kPassing11, Ids::kPassing12, Ids::kPassing13, Ids::kPassing14}},
    {Ids::kLifts2, Ids::kBinderName2, Ids::kThickness2, Ids::kSpin2, Ids::kContent2, Ids::kMixName2, Ids::kAdvanced2,
     {Ids::kPassing21, Ids::kPassing22, Ids::kPassing23, Ids::kPassing24}},
    {Ids::kLifts3, Ids::kBinderName3, Ids::kThickness3, Ids::kSpin3, Ids::kContent3, Ids::kMixName3, Ids::kAdvanced3,
     {Ids::kPassing31, Ids::kPassing32, Ids::kPassing33, Ids::kPassing34}},
    {Ids::kLifts4, Ids::kBinderName4, Ids::kThickness4, Ids::kSpin4, Ids::kContent4, Ids::kMixName4, Ids::kAdvanced4,
     {Ids::kPassing41, Ids::kPassing42, Ids::kPassing43, Ids::kPassing44}},
};
constexpr int kSieveHeadings[4] = {Ids::kSieve1, Ids::kSieve2, Ids::kSieve3, Ids::kSieve4};
// Indices for SieveName, one per passing column. A change of order here must be made in
// kSieveHeadings and the passing ids too, or a heading names another column's sieve.
constexpr int kGradeSieves[4] = {5, 8, 11, 21};  // 3/4 in., 3/8 in., No. 4, No. 200
// Indexed by the unit system: m_bSI false takes the first, true the second.
constexpr double kSpinStep[2] = {0.5, 10.0};     // inches, millimetres

const LogFont kCellFont = MakeLogFont(10, 0, "MS Sans Serif", false, false);

using platform::qt::ToQRect;
using platform::qt::ToRect;

}  // namespace

// The dialog keeps its own copy of the layer, so Cancel needs no undoing. The handlers capture i
// and s by value, because they run long after these loops have ended.
CHMAMixDialog::CHMAMixDialog(const HmaLayer& layer, QWidget* parent)
    : ToolDialog(Ids::kTemplate, "_HMA", parent), m_Layer(layer) {
  m_bSI = layer.si;
  m_WindowName = layer.projectTitle;
  // The numbers are taken when an edit loses the focus, not at each key, so a half-typed value is
  // not checked or rounded under the user's hands.
  OnNotify(Ids::kSpeed, platform::Notification::KillFocus, [this] { OnSpeedEdited(); });
  for (int i = 0; i < kHmaLifts; ++i) {
    const LiftRow& r = kRows[i];
    OnClicked(r.radio, [this] { OnLiftCount(); });
    OnNotify(r.thickness, platform::Notification::KillFocus, [this, i] { OnThicknessEdited(i); });
    OnNotify(r.content, platform::Notification::KillFocus, [this, i] { OnContentEdited(i); });
    for (int s = 0; s < 4; ++s)
      OnNotify(r.passing[s], platform::Notification::KillFocus, [this, i, s] { OnPassingEdited(i, s); });
    OnNotify(r.mixName, platform::Notification::KillFocus, [this, i] { OnMixNameEdited(i); });
    KeepTypedText(r.mixName);
    OnDeltaPos(r.spin, [this, i](int delta) { OnSpin(i, delta); });
    OnClicked(r.advanced, [this, i] { OnAdvanced(i); });
    // The binder name only shows a user binder's name: clicks go to its cell.
    if (QWidget* name = GetDlgItem(r.binderName)) name->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  OnClicked(Ids::kEquivThickness, [this] { OnEquivalentThickness(); });
  OnClicked(Ids::kViewDetails, [this] { OnViewDetails(); });
  OnClicked(Ids::kRound, [this] { OnRound(); });
}

// ---- opening, showing, recomputing

bool CHMAMixDialog::OnInitDialog() {
  const bool si = m_bSI;
  if (m_Layer.oldHma) SetDlgItemText(Ids::kMixGroup, "Old HMA Properties");
  for (const LiftRow& r : kRows) {
    // One to 24 inches, in the shown unit. The bounds are rounded before they are cut to integers:
    // 24 in. is 609.6 mm and gives 610, where cutting alone would give 609. OnSpin works with the
    // same limits.
    if (auto* spin = Control<platform::SpinButton>(r.spin))
      spin->SetRange(TruncToInt32(RoundTo(false, InchToMm(si, 1.0), 0)), TruncToInt32(RoundTo(false, InchToMm(si, 24.0), 0)));
  }
  // With a single lift the layer's total is that lift's thickness, whatever the lift held before,
  // and the other lifts count as zero. This comes before the rounding and recomputing below, which
  // start from these values.
  if (m_Layer.liftCount == 1) {
    m_Layer.lifts[0].thickness = m_Layer.totalThickness;
    for (int i = 1; i < kHmaLifts; ++i) m_Layer.lifts[i].thickness = 0;
  }
  // These texts are set once, since the unit system stays fixed while the dialog is open.
  // DoDataExchange writes them whenever the controls are filled.
  m_LayerNumber = m_Layer.layerNumber;
  m_ThicknessHeading = "Thickness\n(" + LengthUnitLabel(si) + ")";
  m_SpeedLabel = "Expected traffic speed (" + SpeedUnitLabel(si) + ")";
  // In SI the fourth heading, the No. 200 sieve, gets its unit here; the other three show the bare
  // name.
  for (int s = 0; s < 4; ++s) m_SieveHeading[s] = SieveName(si, kGradeSieves[s]) + (si && s == 3 ? " mm" : "");
  ToolDialog::OnInitDialog();
  // Rounded before Recompute, so that what the dialog first shows is worked out from the rounded
  // thicknesses.
  if (m_Layer.roundRequest) RoundLiftThicknesses(m_Layer);
  Recompute();
  // The dialog opens on a key typed into a layer's thickness, or on the Tab
  // that leaves it; the keys the user typed on arrive once it shows. The
  // focus starts on the read-only layer number, which takes no text and is
  // no button, so that they go nowhere: on the first tab stop, the speed,
  // "4.5" typed into the thickness made the speed "60.5", 61 mph on OK; a
  // lift-count radio would take an arrow key as a new count.
  FocusControl(Ids::kLayerNumber);
  return true;
}

// Runs in both directions: UpdateData(true) reads the controls into the members, UpdateData(false)
// writes them out. Reading changes the shown members alone; a value reaches m_Layer through its
// handler.
void CHMAMixDialog::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(Ids::kLayerNumber, m_LayerNumber);
  dx.Radio(Ids::kLifts1, m_LiftRadio);
  dx.Text(Ids::kSpeed, m_Speed);
  for (int i = 0; i < kHmaLifts; ++i) {
    const LiftRow& r = kRows[i];
    dx.Text(r.thickness, m_Thickness[i]);
    dx.Text(r.content, m_Content[i]);
    for (int s = 0; s < 4; ++s) dx.Text(r.passing[s], m_Passing[i][s]);
    dx.Text(r.binderName, m_BinderName[i]);
    dx.Text(r.mixName, m_MixName[i]);
  }
  // Headings and result texts go out but are not read back.
  if (!dx.Saving()) {
    dx.Text(Ids::kSpeedLabel, m_SpeedLabel);
    dx.Text(Ids::kThicknessHeading, m_ThicknessHeading);
    dx.Text(Ids::kBinderHeading, m_BinderHeading);
    for (int s = 0; s < 4; ++s) dx.Text(kSieveHeadings[s], m_SieveHeading[s]);
    dx.Text(Ids::kSnText, m_SnText);
  }
}

// The thickness exactly as the edit shows it. The handler compares with this and not with the
// stored inches, so leaving an untouched edit keeps the stored value. With no decimals, 4 in.
// would show as 102 mm; taking that back would make it 4.016 in.
double CHMAMixDialog::ShownThickness(int lift) const {
  return RoundTo(false, InchToMm(m_bSI, m_Layer.lifts[lift].thickness), LengthDecimals(m_bSI));
}

// Overwrites the shown members from the layer. A typed value not yet in m_Layer is lost here, so
// handlers store first and refresh afterwards.
void CHMAMixDialog::LoadDisplay() {
  // The radio group counts from zero: three lifts select radio 2.
  m_LiftRadio = m_Layer.liftCount - 1;
  m_Speed = RoundTo(false, MileToKm(m_bSI, m_Layer.speedMph), 0);
  for (int i = 0; i < kHmaLifts; ++i) {
    const HmaMixLift& lift = m_Layer.lifts[i];
    m_Thickness[i] = ShownThickness(i);
    m_Content[i] = lift.mix[kMixPb];
    for (int s = 0; s < 4; ++s) m_Passing[i][s] = lift.mix[s];
    m_BinderName[i] = lift.gradeText;
    m_MixName[i] = lift.userMixName;
  }
  m_SnText = HmaStructuralNumberText(m_Layer.structuralNumber);
}

// The lifts recomputed, the controls refreshed, then the binder check.
void CHMAMixDialog::Recompute() {
  // The lifts come first because UpdateControls copies the layer into the shown members; the other
  // way round, the controls would show the values from before the edit.
  RecomputeLifts(m_Layer);
  UpdateControls();
  CheckBinderGrades(m_Layer);
}

// Research mode shows the details whatever details_ says, which is why UpdateControls hides the
// toggle button then.
bool CHMAMixDialog::DetailsShown() const { return m_Layer.research || details_; }

// Fits the visible controls to the layer, then fills them and repaints the cells. It can change
// the layer too, since it sets the lift count to one when lifts are not offered.
void CHMAMixDialog::UpdateControls() {
  const bool roundWanted = RoundWanted(m_Layer);
  ShowControl(Ids::kRound, roundWanted);
  m_BinderHeading = "Binder Grade";
  const bool offered = LiftsOffered(m_Layer);
  // Has to come before the loop over the rows, which shows or hides each row by liftCount.
  if (!offered) SetLiftCount(m_Layer, 1);
  for (int i = 0; i < 3; ++i) ShowControl(kRows[i].radio, offered);
  // The table has a fourth row but its radio stays hidden, so the user can pick one to three
  // lifts.
  ShowControl(Ids::kLifts4, false);
  ShowControl(Ids::kLiftHeading, offered);
  ShowControl(Ids::kLiftNote, offered && !m_Layer.oldHma);
  ShowControl(Ids::kMillingNote, m_Layer.oldHma);
  ShowControl(Ids::kEquivThickness, m_Layer.liftCount > 1);

  const bool details = DetailsShown();
  ShowControl(Ids::kViewDetails, !m_Layer.research);
  SetDlgItemText(Ids::kViewDetails, details_ ? "Hide Details" : "Show Details");
  for (int id : {Ids::kSpecHeading, Ids::kSizeHeading, Ids::kPassingHeading, Ids::kContentHeading, Ids::kSnText})
    ShowControl(id, details);
  for (int id : kSieveHeadings) ShowControl(id, details);
  for (int i = 0; i < kHmaLifts; ++i) {
    const LiftRow& r = kRows[i];
    const HmaMixLift& lift = m_Layer.lifts[i];
    const bool inUse = i < m_Layer.liftCount;
    ShowControl(r.thickness, inUse);
    ShowControl(r.spin, inUse);
    for (int id : {r.content, r.advanced, r.passing[0], r.passing[1], r.passing[2], r.passing[3]})
      ShowControl(id, inUse && details);
    // The name controls lie at the painted columns, so they appear just where they have something
    // to show: the binder name for a user binder, the mix name for an own gradation with the
    // details open.
    ShowControl(r.binderName, inUse && lift.binderGrade == kUserBinder);
    ShowControl(r.mixName, inUse && details && lift.nomMaxSize == kOwnGradationSize);
  }
  LoadDisplay();
  UpdateData(false);
  InvalidateClient();
}

// Call it after the layer and the controls are up to date: the message then appears over the value
// that was taken, and the focus goes back to the edit concerned. An empty message leaves the focus
// alone.
void CHMAMixDialog::ReportEntry(const std::string& message, int id) {
  if (message.empty()) return;
  Tell(message);
  FocusControl(id);
}

// ---- edits

void CHMAMixDialog::OnSpeedEdited() {
  // Compares with the rounded speed on show, so leaving the edit unchanged does nothing.
  if (!UpdateData(true) || m_Speed == RoundTo(false, MileToKm(m_bSI, m_Layer.speedMph), 0)) return;
  const EntryCheck check = CheckHmaEntry(m_Speed, HmaEntry::TrafficSpeed, m_bSI);
  // The check works in the shown unit; the layer gets whole miles per hour. So 96 km/h is 59.65
  // mph, passed on as 60, and 60 mph converts back to 97 for display.
  SetTrafficSpeed(m_Layer, RoundTo(false, KmToMile(m_bSI, check.value), 0));
  UpdateControls();
  ReportEntry(check.message, Ids::kSpeed);
}

void CHMAMixDialog::OnLiftCount() {
  // A click on the count already chosen ends here, without a recompute.
  if (!UpdateData(true) || m_LiftRadio + 1 == m_Layer.liftCount) return;
  SetLiftCount(m_Layer, m_LiftRadio + 1);
  Recompute();
}

void CHMAMixDialog::OnThicknessEdited(int lift) {
  if (!UpdateData(true) || m_Thickness[lift] == ShownThickness(lift)) return;
  const EntryCheck check = CheckHmaEntry(m_Thickness[lift], HmaEntry::Thickness, m_bSI);
  // Rounded in the shown unit first and then converted to inches, so the stored thickness stands
  // for the very number the edit shows.
  m_Layer.lifts[lift].thickness = MmToInch(m_bSI, RoundTo(false, check.value, LengthDecimals(m_bSI)));
  Recompute();
  ReportEntry(check.message, kRows[lift].thickness);
}

void CHMAMixDialog::OnContentEdited(int lift) {
  if (!UpdateData(true) || m_Content[lift] == m_Layer.lifts[lift].mix[kMixPb]) return;
  const EntryCheck check = CheckHmaEntry(m_Content[lift], HmaEntry::BinderContent, m_bSI);
  m_Layer.lifts[lift].mix[kMixPb] = check.value;
  UpdateControls();
  ReportEntry(check.message, kRows[lift].content);
}

void CHMAMixDialog::OnPassingEdited(int lift, int sieve) {
  if (!UpdateData(true) || m_Passing[lift][sieve] == m_Layer.lifts[lift].mix[sieve]) return;
  // SetLiftPassing both checks and stores the value, unlike the other entries, where the handler
  // stores it. Its message waits until the recomputed values are on show.
  const EntryCheck check = SetLiftPassing(m_Layer, lift, sieve, m_Passing[lift][sieve]);
  Recompute();
  ReportEntry(check.message, kRows[lift].passing[sieve]);
}

void CHMAMixDialog::OnMixNameEdited(int lift) {
  // The text is read straight from its control, so an unreadable number in another edit cannot
  // stop it. The repaint is needed because the mix cell is painted and no control refresh redraws
  // it.
  m_Layer.lifts[lift].userMixName = GetDlgItemText(kRows[lift].mixName);
  RecomputeLifts(m_Layer);
  InvalidateClient();
}

void CHMAMixDialog::OnSpin(int lift, int delta) {
  if (!UpdateData(true)) return;
  const double low = RoundTo(false, InchToMm(m_bSI, 1.0), 0), high = RoundTo(false, InchToMm(m_bSI, 24.0), 0);
  // The step starts from the layer's thickness as shown and is given the spin button's range, 25
  // to 610 in millimetres.
  const double stepped = SnapToStep(delta, ShownThickness(lift), low, high, kSpinStep[m_bSI ? 1 : 0]);
  const EntryCheck check = CheckHmaEntry(stepped, HmaEntry::Thickness, m_bSI);
  m_Layer.lifts[lift].thickness = MmToInch(m_bSI, check.value);
  Recompute();
  ReportEntry(check.message, kRows[lift].thickness);
  FocusControl(kRows[lift].thickness);
}

// ---- the sub-dialogs

void CHMAMixDialog::OnAdvanced(int lift) {
  // Works on a separate copy; anything but OK returns with the layer untouched.
  MixModulusEdit edit = MixModulusEditOfLift(m_Layer, lift);
  if (EditMixModulus(edit, this) != cmd::kOk) return;
  TakeMixModulusEdit(m_Layer, lift, edit);
  UpdateControls();
  Recompute();
}

// Acts on currentLift_, set by the click that opened the menu. The user-defined entry has its own
// dialog and must be caught before the lookup; a command with no binder code is ignored.
void CHMAMixDialog::OnBinderCommand(int command) {
  if (command == cmd::kBinderUserDefined) return OnUserBinder();
  const int code = BinderCodeOfCommand(command);
  if (code < 0) return;
  ChooseBinderGrade(m_Layer, currentLift_, code);
  UpdateControls();
}

void CHMAMixDialog::OnUserBinder() {
  ViscosityEdit v = ViscosityEditOfLift(m_Layer, currentLift_);
  // The viscosity is taken on OK alone, but the recompute follows either result.
  if (EditViscosity(v, m_WindowName, this) == cmd::kOk) TakeLiftViscosity(m_Layer, currentLift_, v);
  Recompute();
}

void CHMAMixDialog::OnGradationCommand(int command) {
  ChooseGradation(m_Layer, currentLift_, command);
  Recompute();
}

void CHMAMixDialog::OnEquivalentThickness() {
  if (!ComputeEquivalentThicknessSeries(m_Layer)) {
    Warn(LiftsModulusProblem(m_Layer));
    return;
  }
  // Copies 52 weekly or five seasonal values, depending on how the layer is computed; the second
  // pointer is one past the last value.
  const std::vector<double> series = m_Layer.weeklyHma
                                         ? std::vector<double>(m_Layer.weekEquiv, m_Layer.weekEquiv + 52)
                                         : std::vector<double>(m_Layer.seasonEquiv, m_Layer.seasonEquiv + 5);
  ShowEquivThickness(m_WindowName, m_bSI, 0, series, this);
}

void CHMAMixDialog::OnViewDetails() {
  details_ = !details_;
  UpdateControls();
}

void CHMAMixDialog::OnRound() {
  RoundLiftThicknesses(m_Layer);
  Recompute();
}

// OK reads the controls, but the speed and the lift thicknesses are taken
// only by their handlers when their edits are left. A click on OK leaves the
// edit first; Return in a dialog ends the typing the same way, running the
// handler with the focus kept in the edit (platform::Dialog), where the
// handlers would run only on leaving an edit: so a value typed and confirmed
// with Return is taken, not dropped while the dialog closes.
void CHMAMixDialog::OnOK() {
  // An unreadable control keeps the dialog open. The controls are refreshed before a warning, so
  // they show the layer as AcceptHmaLayer left it. With no problem text but binderAccepted false,
  // the dialog also stays open.
  if (!UpdateData(true)) return;
  const std::string problem = AcceptHmaLayer(m_Layer);
  UpdateControls();
  if (!problem.empty()) {
    Warn(problem);
    return;
  }
  if (m_Layer.binderAccepted) EndDialog(cmd::kOk);
}

// ---- the painted cells

QRect CHMAMixDialog::ColumnRect(bool binder) const {
  // The painted columns fill the gaps between real controls, from the first row's top to the
  // fourth row's bottom, so they follow the template's layout. Fourth-row controls serve even
  // while hidden, since a hidden widget keeps its geometry.
  if (binder) {
    const QRect radio = ControlRect(Ids::kLifts1), last = ControlRect(Ids::kThickness4);
    return QRect(QPoint(radio.right() + 2, radio.top()), QPoint(last.left() - 2, last.bottom()));
  }
  const QRect name = ControlRect(Ids::kMixName1), last = ControlRect(Ids::kPassing41);
  return QRect(QPoint(name.left() + 1, name.top()), QPoint(last.left() - 2, last.bottom()));
}

QRect CHMAMixDialog::BinderCell(int lift) const {
  platform::Rect r = ToRect(ColumnRect(true));
  LocateGridCell(true, r, 0, lift, 1, kHmaLifts);
  return ToQRect(r);
}

QRect CHMAMixDialog::MixNameCell(int lift) const {
  platform::Rect first = ToRect(ColumnRect(false));
  LocateGridCell(true, first, 0, lift, 3, kHmaLifts);
  platform::Rect second = ToRect(ColumnRect(false));
  // The gradation column is a grid of three. The mix name covers the first two parts, or all three
  // for an own gradation, which has no size cell.
  LocateGridCell(true, second, m_Layer.lifts[lift].nomMaxSize == kOwnGradationSize ? 2 : 1, lift, 3, kHmaLifts);
  return ToQRect({first.left, first.top, second.right, second.bottom});
}

// Overlaps the mix name's cell for an own gradation, so callers test nomMaxSize before using it.
QRect CHMAMixDialog::SizeCell(int lift) const {
  platform::Rect r = ToRect(ColumnRect(false));
  LocateGridCell(true, r, 2, lift, 3, kHmaLifts);
  return ToQRect(r);
}

// Tests the same conditions as OnPaint, so a cell that is not drawn cannot be clicked. The default
// result, Column::None with lift -1, means no cell.
CHMAMixDialog::Cell CHMAMixDialog::CellAt(QPoint point) const {
  for (int i = 0; i < m_Layer.liftCount; ++i) {
    if (BinderCell(i).contains(point)) return {Column::Binder, i};
    if (!DetailsShown()) continue;
    if (MixNameCell(i).contains(point)) return {Column::MixName, i};
    if (m_Layer.lifts[i].nomMaxSize != kOwnGradationSize && SizeCell(i).contains(point)) return {Column::Size, i};
  }
  return {};
}

void CHMAMixDialog::OnMouseMove(QPoint point) {
  const Cell cell = CellAt(point);
  // Repaints when the mouse enters another cell, not at each movement.
  if (cell == hot_) return;
  hot_ = cell;
  InvalidateClient();
}

void CHMAMixDialog::OnLButtonUp(QPoint point) {
  const Cell cell = CellAt(point);
  if (cell.column == Column::None) return;
  // Set before PopUp, whose command handlers read the lift from here.
  currentLift_ = cell.lift;
  switch (cell.column) {
    case Column::Binder: PopUp(res::kAcWitczakMenu, BinderCell(cell.lift)); break;
    case Column::MixName: PopUp(res::kGradMenu, MixNameCell(cell.lift)); break;
    case Column::Size:
      m_Layer.lifts[cell.lift].nomMaxSize = NextSizeIndex(m_Layer.lifts[cell.lift].nomMaxSize);
      Recompute();
      break;
    case Column::None: break;
  }
}

void CHMAMixDialog::PopUp(int menuId, const QRect& cell) {
  const auto menu = platform::LoadMenuTemplate(menuId);
  if (!menu || menu->bar.empty()) return;
  // The callback is empty because the choice comes back from TrackPopupMenu, with 0 for no choice.
  // The unique_ptr deletes the menu on return, though it also has the dialog as its parent.
  std::unique_ptr<QMenu> popup(platform::BuildPopupMenu(menu->bar.front(), this, [](int) {}));
  const int command = platform::TrackPopupMenu(*popup, Client()->mapToGlobal(cell.bottomLeft()));
  if (command == 0) return;
  if (menuId == res::kAcWitczakMenu) OnBinderCommand(command);
  else OnGradationCommand(command);
}

void CHMAMixDialog::PaintCell(platform::DeviceContext& dc, const QRect& cell, int lift, const std::string& text,
                              bool hot) {
  // Each lift is one step lighter: black for the first, 64 for the third, 96 for the fourth, all
  // dark enough for white or green text.
  const int grey = 32 * lift;
  dc.FillSolidRect(ToRect(cell), platform::Rgb(grey, grey, grey));
  dc.SetTextColor(hot ? platform::Rgb(0, 255, 0) : platform::kWhite);
  DrawEquationText(dc, kCellFont, cell.left() + 4, cell.top() + 2, 0, text, false);
  DrawArrowCursorIcon(&dc, cell.right() - 12, cell.top() + (cell.height() - 13) / 2);
}

void CHMAMixDialog::OnPaint(platform::DeviceContext& dc) {
  // PaintCell changes the text colour and leaves it so; the colour is put back at the end for
  // whatever is drawn next.
  const platform::Color saved = dc.GetTextColor();
  for (int i = 0; i < m_Layer.liftCount; ++i) {
    const HmaMixLift& lift = m_Layer.lifts[i];
    PaintCell(dc, BinderCell(i), i, lift.gradeText, hot_ == Cell{Column::Binder, i});
    if (!DetailsShown()) continue;
    PaintCell(dc, MixNameCell(i), i, MixName(m_Layer, lift.binderSpec), hot_ == Cell{Column::MixName, i});
    if (lift.nomMaxSize != kOwnGradationSize)
      PaintCell(dc, SizeCell(i), i, SizeText(m_bSI, lift.nomMaxSize), hot_ == Cell{Column::Size, i});
  }
  dc.SetTextColor(saved);
}

// ---- the opener

int EditHMAMix(CLayrixDoc& doc, int layer, QWidget* parent, bool roundRequest) {
  // The dialog object outlives DoModal, so its m_Layer can still be read after the window has
  // closed.
  CHMAMixDialog dialog(HmaLayerFromProject(doc, layer, doc.GetTitle(), roundRequest), parent);
  const int result = dialog.DoModal();
  // An OK that moves no run input (the records of lifts no run reads, a
  // mix confirmed as it was) leaves the results an output shows standing.
  if (result == cmd::kOk)
    doc.EditByRunInputs(DocField::HmaMix, [&](LayrixDocData& d) { StoreHmaLayer(d, layer, dialog.m_Layer); });
  return result;
}
