/*
 * Lets the user see or choose the depth at which the temperature of each of up to four asphalt
 * layers is taken, and paints the equation that uses it. The choices live in m_Depths, in inches;
 * the control members are copies of them, rounded in the display unit. A click or a finished edit
 * changes m_Depths first, ShowDepths then rebuilds the members, and UpdateData(false) puts them on
 * the screen. The two functions at the end run the dialog over a copy of the depths, and only the
 * second writes to the project.
 */
#include "structure/ui/PavementTempDialog.h"

#include <QEvent>
#include <QLineEdit>
#include <algorithm>

#include "app/EquationText.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "platform/MessageBox.h"
#include "platform/qt/Look.h"

namespace {

using Ids = dlg::PavementTemp;

constexpr int kDepthEdits[] = {Ids::kDepth1, Ids::kDepth2, Ids::kDepth3, Ids::kDepth4};
constexpr int kThicknessEdits[] = {Ids::kThickness1, Ids::kThickness2, Ids::kThickness3, Ids::kThickness4};
constexpr int kRowLabels[] = {Ids::kRow1, Ids::kRow2, Ids::kRow3, Ids::kRow4};
// The boxes by option (1/3, 1/2, Constant) and layer.
constexpr int kOptionBoxes[3][4] = {{Ids::kThird1, Ids::kThird2, Ids::kThird3, Ids::kThird4},
                                    {Ids::kHalf1, Ids::kHalf2, Ids::kHalf3, Ids::kHalf4},
                                    {Ids::kConstant1, Ids::kConstant2, Ids::kConstant3, Ids::kConstant4}};

const LogFont kUpright = MakeLogFont(14.5, 0, "Times New Roman", false, false);
const LogFont kItalic = MakeLogFont(14.5, 0, "Times New Roman", false, true);
const LogFont kSubscript = MakeLogFont(11.25, 0, "MS Sans Serif", false, false);
const LogFont kParenthesis = MakeLogFont(44, 0, "Times New Roman", false, false);

// T with a subscript (P or A): the letter, then its index below the line.
platform::Point DrawTemperature(platform::DeviceContext& dc, int x, int y, const char* index) {
  const platform::Point p = DrawEquationText(dc, kItalic, x, y, 0, "T", false);
  // The index sits 4 units below the letter, so callers take only x from the returned point and go
  // on with their own y.
  return DrawEquationText(dc, kSubscript, p.x, y + 4, -1, index, false);
}

// A fraction centred on the equation's line `y`: the numerator above a bar
// as wide as the wider of the two, "z + 4" below it.
platform::Point DrawOverZPlusFour(platform::DeviceContext& dc, int x, int y, const char* numerator) {
  const platform::Rect top = MeasureEquationText(dc, kUpright, 0, 0, 0, numerator);
  const platform::Rect z = MeasureEquationText(dc, kItalic, 0, 0, 0, "z");
  const platform::Rect rest = MeasureEquationText(dc, kUpright, 0, 0, 0, " + 4");
  const int height = top.Height();
  // With a numerator 10 wide, "z" 7 and " + 4" 22, the width is max(10, 31) = 31, and the
  // numerator starts (31 - 10) / 2 = 10 to the right of x.
  const int width = std::max(top.Width(), z.Width() + rest.Width() + 2);
  // `y` is the top of the text line, so half a text height below it is the line's middle. With y =
  // 24 and a height of 20 the bar lies at 34, the numerator starts at 14 and the denominator at
  // 35.
  const int bar = y + height / 2;
  DrawEquationText(dc, kUpright, x + (width - top.Width()) / 2, bar - height, 0, numerator, false);
  const platform::Point p = DrawEquationText(dc, kItalic, x, bar + 1, 0, "z", false);
  DrawEquationText(dc, kUpright, p.x, bar + 1, 0, " + 4", false);
  dc.MoveTo({x, bar});
  dc.LineTo({x + width, bar});
  return {x + width + 4, y};
}

// One of the large parentheses, its middle on the equation's line.
platform::Point DrawParenthesis(platform::DeviceContext& dc, int x, int y, const char* which) {
  const platform::Rect r = MeasureEquationText(dc, kParenthesis, 0, 0, 0, which);
  const platform::Rect line = MeasureEquationText(dc, kUpright, 0, 0, 0, "1");
  return DrawEquationText(dc, kParenthesis, x, y + line.Height() / 2 - r.Height() / 2 - 2, 0, which, false);
}

}  // namespace

CPavementTempDialog::CPavementTempDialog(CLayrixDoc* project, const PavementDepths& depths)
    : LayrixDialog(Ids::kTemplate, project), m_Depths(depths) {
  using platform::Notification;
  // The handlers capture layer and option by value, so one OnOption serves the twelve boxes and
  // one OnDepthLeft the four edits.
  for (int layer = 0; layer < 4; ++layer) {
    for (int option = 0; option < 3; ++option)
      OnClicked(kOptionBoxes[option][layer],
                [this, layer, option] { OnOption(layer, static_cast<DepthOption>(option)); });
    OnNotify(kDepthEdits[layer], Notification::KillFocus, [this, layer] { OnDepthLeft(layer); });
  }
  OnClicked(Ids::kSameDepth, [this] { OnSameDepth(); });
  OnClicked(Ids::kRestoreDefault, [this] { OnRestoreDefault(); });
  EnableScreenCapture("_MMPT");
  // The equation is painted on the client widget, not on the dialog itself, so its paint events
  // have to be caught through eventFilter.
  Client()->installEventFilter(this);
}

bool CPavementTempDialog::OnInitDialog() {
  // Without a project both flags keep false: the values are only shown, and in inches.
  if (const CLayrixDoc* doc = Project()) {
    m_Research = doc->ResearchMode != 0;
    m_SI = doc->SIUnits != 0;
  }
  m_UnitLabel = LengthUnitLabel(m_SI);
  m_DepthLabel = "z (" + m_UnitLabel + ")";
  m_LimitText = "This value cannot exceed the HMA thickness.";
  // Rows 2 to 4 get their thickness only here. ShowDepths later rewrites just the first row's,
  // which changes between its layer and the whole asphalt.
  for (int i = 0; i < 4; ++i)
    m_Thickness[i] = RoundTo(false, InchToMm(m_SI, m_Depths.thickness[i]), LengthDecimals(m_SI));
  m_SameDepth = m_Depths.sameDepth ? 1 : 0;
  LayrixDialog::OnInitDialog();
  UpdateDepths();
  return true;
}

// m_Depths is not touched here, so after UpdateData(true) a handler has to carry the edited member
// over to it; the next ShowDepths would overwrite the member otherwise.
void CPavementTempDialog::DoDataExchange(platform::DataExchange& dx) {
  for (int i = 0; i < 4; ++i) {
    dx.Text(kThicknessEdits[i], m_Thickness[i]);
    dx.Text(kDepthEdits[i], m_Depth[i]);
    for (int option = 0; option < 3; ++option) dx.Check(kOptionBoxes[option][i], m_Option[i][option]);
  }
  dx.Check(Ids::kSameDepth, m_SameDepth);
  dx.Text(Ids::kLimitText, m_LimitText);
  dx.Text(Ids::kDepthLabel, m_DepthLabel);
  dx.Text(Ids::kUnitLabel, m_UnitLabel);
}

void CPavementTempDialog::ShowDepths() {
  const int decimals = LengthDecimals(m_SI);
  for (int i = 0; i < 4; ++i) {
    m_Depth[i] = RoundTo(false, InchToMm(m_SI, m_Depths.z[i]), decimals);
    // The constant flag wins over the stored fraction. The loop then ticks the one matching box
    // and clears the others: option 1, a half, gives 0, 1, 0.
    const DepthOption option = m_Depths.constant[i] ? kDepthConstant : DepthOptionOf(m_Depths.fraction[i]);
    for (int o = 0; o < 3; ++o) m_Option[i][o] = o == option ? 1 : 0;
  }
  // With one depth for all the first row stands for the whole asphalt.
  const double first = m_Depths.sameDepth ? m_Depths.total : m_Depths.thickness[0];
  m_Thickness[0] = RoundTo(false, InchToMm(m_SI, first), LengthDecimals(m_SI));
  m_SameDepth = m_Depths.sameDepth ? 1 : 0;
}

// The argument is evaluated before the call, so m_Depths is already up to date when ShowChoices
// displays it.
void CPavementTempDialog::UpdateDepths() { ShowChoices(UpdatePavementDepths(m_Depths)); }

void CPavementTempDialog::ShowChoices(const std::vector<std::string>& messages) {
  ShowDepths();
  ArrangeControls();
  UpdateData(false);
  // The messages come last, so that the dialog behind them already shows the values they are
  // about.
  for (const std::string& message : messages) platform::MessageBox(message);
}

void CPavementTempDialog::ArrangeControls() {
  const bool research = m_Research;
  const bool same = m_Depths.sameDepth;
  // The index of the last asphalt layer is held to 0-3, the range of the four rows.
  const int last = std::clamp(m_Depths.lastLayer, 0, 3);
  // Separate rows need at least two layers and no common depth. With last = 2 the rows 0 to 2 are
  // shown and one is hidden; with one depth for all, three are hidden.
  const bool rows = last >= 1 && !same;
  ShowControl(Ids::kLayerTitle, rows);
  ShowControl(Ids::kRow1, rows);
  EnableControl(kDepthEdits[0], research);
  for (int id : {Ids::kDepthTitle, Ids::kThirdTitle, Ids::kHalfTitle, Ids::kConstantTitle}) ShowControl(id, research);
  for (const auto& option : kOptionBoxes) ShowControl(option[0], research);
  ShowControl(Ids::kSameDepth, last >= 1);
  EnableControl(Ids::kSameDepth, research);
  for (int i = 1; i < 4; ++i) {
    const bool shown = rows && i <= last;
    for (int id : {kRowLabels[i], kThicknessEdits[i], kDepthEdits[i]}) ShowControl(id, shown);
    for (const auto& option : kOptionBoxes) ShowControl(option[i], shown && research);
    EnableControl(kDepthEdits[i], research);
  }
  // Outside research mode the dialog only shows the values.
  for (int id : {Ids::kInstruction, Ids::kLimitText, Ids::kRestoreDefault, cmd::kCancel}) ShowControl(id, research);
  FitToShownLines(3 - (rows ? last : 0), last >= 1, research);
}

// The dialog keeps no room for what it hides below the first layer's row:
// the box and the note under the rows move up over the hidden rows, and the
// dialog loses their height. The template has every line there one row
// (16 units) below the one before.
void CPavementTempDialog::FitToShownLines(int hiddenRows, bool sameDepthShown, bool limitShown) {
  // The row height is measured between two template lines, so it is in the same pixels as the
  // positions it is subtracted from.
  const int row = TemplateRect(Ids::kRow2).top() - TemplateRect(Ids::kRow1).top();
  int up = hiddenRows * row;
  const auto moveUp = [&](int id) {
    // Positions start from the template and not from where the control now stands, so repeated
    // calls, as on each click of the common depth box, do not add up.
    if (QWidget* control = GetDlgItem(id)) control->move(TemplateRect(id).topLeft() - QPoint(0, up));
  };
  // The order matters because `up` grows on the way down. With two hidden rows of 26 pixels the
  // box moves up 52; if the box is hidden too, the note moves up 78.
  moveUp(Ids::kSameDepth);
  if (!sameDepthShown) up += row;
  moveUp(Ids::kLimitText);
  if (!limitShown) up += row;
  if (const platform::DialogTemplate* form = Template())
    Client()->setFixedHeight(platform::DluToPixelsY(form->cy) - up);
}

void CPavementTempDialog::OnOption(int layer, DepthOption option) {
  // The boxes are rewritten from m_Depths after the click, which makes the three of a layer behave
  // like radio buttons.
  ChooseDepthOption(m_Depths, layer, option);
  ShowDepths();
  UpdateData(false);
}

void CPavementTempDialog::OnDepthLeft(int layer) {
  auto* edit = Control<QLineEdit>(kDepthEdits[layer]);
  // Focus also leaves an edit that was only passed through. Its text is a rounded value, and
  // taking it back would replace the more exact depth in m_Depths.
  if (!edit || !edit->isModified()) return;
  if (!UpdateData(true)) return;
  // Leaving the edit again without typing then does nothing.
  edit->setModified(false);
  const double typed = m_Depth[layer];
  const std::string message = TypeDepth(m_Depths, layer, MmToInch(m_SI, typed));
  // After a refusal the edit returns to the depth m_Depths holds; an empty message means the typed
  // depth was accepted.
  ShowDepths();
  // Within the layer the edit keeps what was typed, rounded as shown.
  if (message.empty()) m_Depth[layer] = RoundTo(false, typed, LengthDecimals(m_SI));
  UpdateData(false);
  if (!message.empty()) TellAtControl(*this, kDepthEdits[layer], message);
}

void CPavementTempDialog::OnSameDepth() {
  if (!UpdateData(true)) return;
  // The common depth changes the values and also which rows are visible, so the full UpdateDepths
  // follows and not just ShowDepths.
  m_Depths.sameDepth = m_SameDepth != 0;
  UpdateDepths();
}

void CPavementTempDialog::OnRestoreDefault() { ShowChoices(RestoreDefaultDepths(m_Depths)); }

void CPavementTempDialog::OnOK() {
  if (!UpdateData(true)) return;
  // This has to precede the base call, which ends the dialog: the opener reads m_Depths as soon as
  // DoModal returns. Input that fails the exchange keeps the dialog open.
  ConfirmPavementDepths(m_Depths);
  LayrixDialog::OnOK();
}

bool CPavementTempDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Client() || event->type() != QEvent::Paint) return LayrixDialog::eventFilter(watched, event);
  PaintWidgetThroughDeviceContext(*Client(), [this](platform::DeviceContext& dc) { PaintEquation(dc); });
  // True ends the handling of the paint event, so the client widget's own painting does not run
  // over the equation.
  return true;
}

// T_P = T_A (1 + 1/(z + 4)) - 34/(z + 4) + 6 across the top, then the symbols
// right-aligned before their explanations.
void CPavementTempDialog::PaintEquation(platform::DeviceContext& dc) {
  const int saved = dc.SaveDC();
  dc.SetTextColor(platform::kBlack);
  const int y = 24;
  platform::Point p = DrawTemperature(dc, 16, y, "P");
  // Each piece returns where it ended, and that x starts the next one, so the equation's layout
  // follows the measured text without fixed columns.
  p = DrawEquationText(dc, kUpright, p.x, y, 0, " = ", false);
  p = DrawTemperature(dc, p.x, y, "A");
  p = DrawParenthesis(dc, p.x, y, "(");
  p = DrawEquationText(dc, kUpright, p.x, y, 0, "1 + ", false);
  p = DrawOverZPlusFour(dc, p.x, y, "1");
  p = DrawParenthesis(dc, p.x, y, ")");
  p = DrawEquationText(dc, kUpright, p.x, y, 0, "\u2013 ", false);
  p = DrawOverZPlusFour(dc, p.x, y, "34");
  DrawEquationText(dc, kUpright, p.x, y, 0, " + 6", false);

  // From here the text grows leftwards: the index is drawn first, ending at the given point, and
  // the letter then ends where the index began.
  dc.SetTextAlign(platform::TA_RIGHT | platform::TA_TOP);
  const auto before = [&](int id) {
    const QRect r = ControlRect(id);
    // The point lies 4 left of the explanation and 5 above its top: a control at (40, 100) gives
    // (36, 95).
    return platform::Point{r.left() - 4, r.top() - 5};
  };
  for (const auto& [id, index] : {std::pair{Ids::kPaveTempText, "P"}, std::pair{Ids::kAirTempText, "A"}}) {
    const platform::Point at = before(id);
    const platform::Point q = DrawEquationText(dc, kSubscript, at.x, at.y + 4, -1, index, false);
    DrawEquationText(dc, kItalic, q.x, at.y, 0, "T", false);
  }
  const platform::Point at = before(Ids::kDepthText);
  DrawEquationText(dc, kItalic, at.x, at.y, 0, "z", false);
  dc.RestoreDC(saved);
}

bool RunPavementTempDialog(CLayrixDoc& doc, PavementDepths& depths) {
  CPavementTempDialog dialog(&doc, depths);
  if (dialog.DoModal() != cmd::kOk) return false;
  depths = dialog.m_Depths;
  return true;
}

int EditPavementTempDepths(CLayrixDoc& doc) {
  PavementDepths depths = PavementDepthsOf(doc);
  // The defaults replace the depths before the dialog copies them, so they are also what
  // CancelPavementDepths gets as the opening state.
  if (!doc.ResearchMode) std::copy(std::begin(depths.defaultZ), std::end(depths.defaultZ), std::begin(depths.z));
  CPavementTempDialog dialog(&doc, depths);
  // Whatever result is not OK counts as Cancel.
  const int result = dialog.DoModal() == cmd::kOk ? cmd::kOk : cmd::kCancel;
  // `depths` still holds the opening state, because the dialog worked on its own copy.
  if (result == cmd::kCancel) CancelPavementDepths(dialog.m_Depths, depths);
  doc.Edit(DocField::Structure, [&](LayrixDocData& d) { TakeBackPavementDepths(d, dialog.m_Depths); });
  return result;
}
