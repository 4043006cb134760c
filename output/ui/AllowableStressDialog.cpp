#include "output/ui/AllowableStressDialog.h"

#include <QEvent>

#include "app/DrawingHelpers.h"
#include "app/LayrixDocData.h"
#include "app/EquationText.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/QtDeviceContext.h"

namespace {

using Ids = dlg::AllowableStress;

using platform::qt::ToRect;

}  // namespace

CAllowableStressDialog::CAllowableStressDialog(CLayrixDoc* project) : LayrixDialog(Ids::kTemplate, project) {
  OnClicked(Ids::kAlwaysShow, [this] { OnShowOption(m_bAlwaysShow, m_bShowIfFails); });
  OnClicked(Ids::kShowIfFails, [this] { OnShowOption(m_bShowIfFails, m_bAlwaysShow); });
  EnableScreenCapture("_MohrOutput");
}

bool CAllowableStressDialog::OnInitDialog() {
  LayrixDialog::OnInitDialog();
  // When the current design meets the criterion ("Always show this window")
  // the search stopped at its first pass: the required column would only
  // repeat the current one and the adjust button would adopt the thickness
  // the layer already has. Both are hidden, and the window shows the check
  // of the current design with Close alone.
  const bool required = !m_bMet && m_bAdjustable;
  for (int id : {Ids::kRequiredHeading, Ids::kRequiredH, Ids::kRequiredSigma1, Ids::kRequiredSigma3,
                 Ids::kRequiredCritical})
    ShowControl(id, !m_bMet && m_bAdjustable);
  ShowControl(cmd::kOk, required);
  ShowControl(Ids::kMultiLiftNotice, !m_bMet && !m_bAdjustable);
  // A required thickness that still fails after the search says so.
  ShowControl(Ids::kVerdict, required && !m_Texts.verdict.empty());
  Client()->installEventFilter(this);
  return true;
}

void CAllowableStressDialog::DoDataExchange(platform::DataExchange& dx) {
  AllowableStressTexts& t = m_Texts;
  dx.Text(Ids::kMaterial, t.material);
  dx.Text(Ids::kCohesion, t.cohesion);
  dx.Text(Ids::kCohesionUnit, m_strCohesionUnit);
  dx.Text(Ids::kFriction, t.friction);
  dx.Text(Ids::kDepth, t.depth);
  dx.Text(Ids::kSeason, t.season);
  dx.Text(Ids::kThicknessLabel, t.thicknessLabel);
  dx.Text(Ids::kCurrentH, t.currentH);
  dx.Text(Ids::kRequiredH, t.requiredH);
  const int current[3] = {Ids::kCurrentSigma1, Ids::kCurrentSigma3, Ids::kCurrentCritical};
  const int required[3] = {Ids::kRequiredSigma1, Ids::kRequiredSigma3, Ids::kRequiredCritical};
  const int units[3] = {Ids::kSigma1Unit, Ids::kSigma3Unit, Ids::kCriticalUnit};
  for (int k = 0; k < 3; ++k) {
    dx.Text(current[k], t.first[k]);
    dx.Text(required[k], t.last[k]);
    dx.Text(units[k], t.pressureUnit);
  }
  dx.Text(Ids::kVerdict, t.verdict);
  dx.Check(Ids::kAlwaysShow, m_bAlwaysShow);
  dx.Check(Ids::kShowIfFails, m_bShowIfFails);
}

void CAllowableStressDialog::OnShowOption(int& clicked, int& other) {
  UpdateData(true);
  KeepStressOptionsExclusive(clicked, other);
  m_bOptionsChanged = 1;
  UpdateData(false);
}

bool CAllowableStressDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Client() && event->type() == QEvent::Paint) {
    PaintSymbols();
    return true;
  }
  return LayrixDialog::eventFilter(watched, event);
}

// c before the cohesion, phi before the friction angle, and sigma 1, 3 and
// 1 critical before the stress units, right-aligned 4 pixels left of each.
void CAllowableStressDialog::PaintSymbols() {
  PaintWidgetThroughDeviceContext(*Client(), [this](platform::DeviceContext& dc) {
    dc.SetBkMode(platform::BkMode::Transparent);
    dc.SetTextColor(platform::kBlack);
    dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    const LogFont italic = MakeLogFont(14.5, 0, "Times New Roman", false, true);
    const LogFont symbol = MakeLogFont(14.5, 0, "Symbol", false, true);
    const LogFont roman = MakeLogFont(14.5, 0, "Times New Roman", false, false);
    // A symbol with its subscript, ending 4 pixels left of control `id`.
    auto label = [&](int id, const LogFont& font, const char* letter, const char* subscript) {
      const platform::Rect r = ToRect(ControlRect(id));
      const int width = MeasureEquationText(dc, font, 0, 0, 0, letter).right +
                        (*subscript ? MeasureEquationText(dc, roman, 0, 0, -1, subscript).right : 0);
      const platform::Point next = DrawEquationText(dc, font, r.left - 4 - width, r.top - 2, 0, letter, false);
      if (*subscript) DrawEquationText(dc, roman, next.x, r.top - 2, -1, subscript, false);
    };
    label(Ids::kCohesion, italic, "c", "");
    label(Ids::kFriction, symbol, "f", "");
    label(Ids::kSigma1Unit, symbol, "s", "1");
    label(Ids::kSigma3Unit, symbol, "s", "3");
    label(Ids::kCriticalUnit, symbol, "s", "1 critical");
  });
}
