#include "tools/ui/RValueDesignDialog.h"

#include <QImage>
#include <QPainter>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "base/Numbers.h"
#include "platform/qt/QtDeviceContext.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "tools/ui/HMAMixDialog.h"

namespace {

using Ids = dlg::RValueDesign;

constexpr int kRows = 4;
constexpr int kThicknesses[kRows] = {Ids::kThickness1, Ids::kThickness2, Ids::kThickness3, Ids::kThickness4};
constexpr int kSpins[kRows] = {Ids::kSpin1, Ids::kSpin2, Ids::kSpin3, Ids::kSpin4};
constexpr int kFactors[kRows] = {Ids::kFactor1, Ids::kFactor2, Ids::kFactor3, Ids::kFactor4};
constexpr int kLayerGEs[kRows] = {Ids::kLayerGE1, Ids::kLayerGE2, Ids::kLayerGE3, Ids::kLayerGE4};

// Two decimals, blank for 0: the GE columns.
std::string GEText(double value) { return value == 0.0 ? "" : DoubleToText(false, value, 2, false, false); }

// Blanks and thousands commas are ignored. A text with a comma that cannot
// separate thousands never reaches here (RefuseDecimalComma).
double ReadNumber(const std::string& shown, int digits) {
  std::string text = shown;
  return TextToDouble(false, text, digits, false, false);
}

std::string ThicknessField(int row) { return "Layer " + std::to_string(row + 1) + " thickness"; }

using platform::qt::ToRect;

}  // namespace

CRValueDesignDialog::CRValueDesignDialog(const RValueDesignExchange& design, CLayrixDoc* project, QWidget* parent)
    : LayrixDialog(Ids::kTemplate, project, parent), m_Design(design) {
  m_WindowName = design.path;
  EnableScreenCapture("_RValue");
  OnNotify(Ids::kDesignEsals, platform::Notification::KillFocus, [this] { OnEsalsLeft(); });
  OnNotify(Ids::kRValue, platform::Notification::KillFocus, [this] { OnRValueLeft(); });
  OnNotify(Ids::kStdDev, platform::Notification::KillFocus, [this] { OnStdDevLeft(); });
  for (int id : {Ids::kDesignEsals, Ids::kRValue, Ids::kStdDev})
    OnNotify(id, platform::Notification::Change, [this] { OnInputChanged(); });
  OnClicked(Ids::kUseAdjustedRValue, [this] { OnOption(); });
  OnClicked(Ids::kUseDefaultStdDev, [this] { OnOption(); });
  for (int row = 0; row < kRows; ++row) {
    OnNotify(kThicknesses[row], platform::Notification::KillFocus, [this, row] { OnThicknessLeft(row); });
    OnDeltaPos(kSpins[row], [this, row](int delta) { OnSpin(row, delta); });
  }
  // The bands: from inside the "Layers" group's left edge to the thickness
  // edits, from the first edit's top to just above the group's bottom.
  const QRect group = ControlRect(Ids::kLayersGroup), first = ControlRect(Ids::kThickness1);
  paintArea_ = QRect(QPoint(group.left() + 1, first.top()), QPoint(first.left() - 2, group.bottom() - 5));
  Client()->installEventFilter(this);
}

bool CRValueDesignDialog::OnInitDialog() {
  LayrixDialog::OnInitDialog();
  ShowControl(Ids::kUseAdjustedRValue, m_Design.research && m_Design.selectGranularLayer >= 0);
  SetDlgItemText(Ids::kThicknessTitle, m_Design.thicknessTitle);
  // The subgrade, the deepest row, has no thickness of its own here.
  for (int row = 1; row < kRows; ++row) {
    ShowControl(kThicknesses[row], row < m_Design.layers);
    ShowControl(kSpins[row], row < m_Design.layers);
  }
  for (int row = 0; row < kRows; ++row)
    SetDlgItemText(kFactors[row], row <= m_Design.layers ? GEText(m_Design.rows[row].granularEquivalentFactor) : "");
  Recalc();
  return true;
}

void CRValueDesignDialog::Recalc() {
  result_ = RecalcRValueDesign(m_Design);
  ShowValues();
  Client()->update(paintArea_);
}

void CRValueDesignDialog::ShowValues() {
  showing_ = true;
  const RValueDesignResult& v = result_;
  SetDlgItemText(Ids::kDesignEsals, DoubleToText(false, EsalsInMillions(m_Design), 3, false, false));
  SetDlgItemText(Ids::kRValue, DoubleToText(false, v.shownRValue, 1, false, false));
  SetDlgItemText(Ids::kRValueLabel, v.rValueLabel);
  EnableControl(Ids::kRValue, !v.adjusted);
  SetDlgItemText(Ids::kStdDev, v.adjusted ? "" : DoubleToText(false, v.stdDev, 1, false, false));
  EnableControl(Ids::kStdDev, v.stdDevEnabled);
  CheckDlgButton(Ids::kUseAdjustedRValue, m_Design.useAdjustedRValue ? 1 : 0);
  CheckDlgButton(Ids::kUseDefaultStdDev, m_Design.useDefaultStdDev ? 1 : 0);
  SetDlgItemText(Ids::kRequiredGE, v.requiredGEText);
  for (int row = 0; row < kRows; ++row) {
    SetDlgItemText(kThicknesses[row], DoubleToText(false, m_Design.rows[row].thickness, v.decimals[row], false, false));
    SetDlgItemText(kLayerGEs[row], row <= m_Design.layers ? GEText(v.ge[row]) : "");
  }
  SetDlgItemText(Ids::kPavementGE, DoubleToText(false, v.totalGE, 1, false, false));
  showing_ = false;
}

// Typing in a field that the chart reads leaves the required GE blank until
// the field is left.
void CRValueDesignDialog::OnInputChanged() {
  if (!showing_) SetDlgItemText(Ids::kRequiredGE, "");
}

// An edit's text with a comma that cannot separate thousands is refused by
// name, and the edit shows its value again. Departure from the edits' rule of
// reading, which ignored every comma: "1,5" million design ESALs was 15
// million, "2,5" in. of asphalt 25 in.
bool CRValueDesignDialog::RefuseDecimalComma(int id, const std::string& field) {
  const std::string refusal = DecimalCommaRefusal(field, GetDlgItemText(id));
  if (refusal.empty()) return false;
  ShowValues();
  TellAtControl(*this, id, refusal);
  return true;
}

void CRValueDesignDialog::OnEsalsLeft() {
  if (RefuseDecimalComma(Ids::kDesignEsals, "Design ESALs (millions)")) return;
  const std::string text = GetDlgItemText(Ids::kDesignEsals);
  // A count the field shows rounded keeps its digits while left alone.
  if (text != DoubleToText(false, EsalsInMillions(m_Design), 3, false, false)) {
    const std::string message = SetDesignEsals(m_Design, ReadNumber(text, 3));
    Recalc();
    TellAtControl(*this, Ids::kDesignEsals, message);
    return;
  }
  Recalc();
}

void CRValueDesignDialog::OnRValueLeft() {
  if (result_.adjusted) return;  // the edit shows the adjusted value and takes no input
  if (RefuseDecimalComma(Ids::kRValue, "Average R-Value")) return;
  const std::string message = EnterAverageRValue(m_Design, ReadNumber(GetDlgItemText(Ids::kRValue), 1));
  Recalc();
  TellAtControl(*this, Ids::kRValue, message);
}

void CRValueDesignDialog::OnStdDevLeft() {
  if (!result_.stdDevEnabled) return;  // the default or nothing is shown: not the user's
  if (RefuseDecimalComma(Ids::kStdDev, "Standard Deviation")) return;
  const std::string message = SetUserStdDev(m_Design, ReadNumber(GetDlgItemText(Ids::kStdDev), 1));
  Recalc();
  TellAtControl(*this, Ids::kStdDev, message);
}

void CRValueDesignDialog::OnOption() {
  m_Design.useAdjustedRValue = IsDlgButtonChecked(Ids::kUseAdjustedRValue);
  m_Design.useDefaultStdDev = IsDlgButtonChecked(Ids::kUseDefaultStdDev);
  Recalc();
}

void CRValueDesignDialog::OnThicknessLeft(int row) {
  if (RefuseDecimalComma(kThicknesses[row], ThicknessField(row))) return;
  RValueDesignLayer& layer = m_Design.rows[row];
  const double before = RoundTo(false, layer.thickness, result_.decimals[row]);
  const double typed = ReadNumber(GetDlgItemText(kThicknesses[row]), 6);
  if (typed == before) return;
  if (EditsThroughLifts(m_Design, row)) {
    // The lifts or sub-layers give the thickness: the text typed gives way
    // to the thickness held before their dialog opens. Left in the edit, it
    // would open the dialog a second time when the dialog takes the focus
    // from the edit, which Return and Enter leave in it.
    ShowValues();
    EditLifts(row);
    return;
  }
  const std::string message = EnterRValueThickness(m_Design, row, typed);
  Recalc();
  TellAtControl(*this, kThicknesses[row], message);
}

void CRValueDesignDialog::OnSpin(int row, int delta) {
  if (EditsThroughLifts(m_Design, row)) {
    EditLifts(row);
    return;
  }
  const std::string message = SpinRValueThickness(m_Design, row, delta > 0 ? 1 : -1);
  Recalc();
  TellAtControl(*this, kThicknesses[row], message);
}

void CRValueDesignDialog::EditLifts(int row) {
  CLayrixDoc* doc = Project();
  if (doc) {
    const bool ok = row == 0 ? EditHMAMix(*doc, 0, this) == cmd::kOk : EditSubLayers(*doc, row);
    if (ok) m_Design.rows[row].thickness = RoundTo(false, doc->H[row], 2);
  }
  Recalc();
}

void CRValueDesignDialog::OnOK() {
  // A field still being typed in counts as left.
  if (QWidget* focus = Client()->focusWidget()) {
    for (int id : {int(Ids::kDesignEsals), int(Ids::kRValue), int(Ids::kStdDev), kThicknesses[0], kThicknesses[1],
                   kThicknesses[2], kThicknesses[3]})
      if (GetDlgItem(id) == focus) SendNotification(id, platform::Notification::KillFocus);
  }
  EndDialog(cmd::kOk);
}

// ---- the layer bands

bool CRValueDesignDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Client() && event->type() == QEvent::Paint) {
    PaintLayers();
    return true;
  }
  return LayrixDialog::eventFilter(watched, event);
}

void CRValueDesignDialog::PaintLayers() {
  QImage image(Client()->size(), QImage::Format_RGB32);
  image.fill(Client()->palette().color(QPalette::Window));
  {
    platform::qt::QtDeviceContext dc(&image);
    dc.SetBkMode(platform::BkMode::Transparent);
    dc.SetTextColor(platform::kWhite);
    const LogFont font = MakeLogFont(10.0, 0, "MS Sans Serif", false, false);
    for (int row = 0; row <= m_Design.layers && row < kRows; ++row) {
      platform::Rect cell = ToRect(paintArea_);
      LocateGridCell(true, cell, 0, row, 1, kRows);
      dc.FillSolidRect(cell, DecimalToColor(m_Design.rows[row].colour));
      DrawEquationText(dc, font, cell.left + 6, cell.top + 4, 0, m_Design.rows[row].label, false);
    }
  }
  QPainter(Client()).drawImage(0, 0, image);
}

bool RunRValueDesignDialog(CLayrixDoc& project, RValueDesignExchange& design, QWidget* parent) {
  CRValueDesignDialog dialog(design, &project, parent);
  if (dialog.DoModal() != cmd::kOk) return false;
  design = dialog.m_Design;
  return true;
}
