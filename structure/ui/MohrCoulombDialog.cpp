#include "structure/ui/MohrCoulombDialog.h"

#include <QEvent>
#include <cmath>
#include <functional>
#include <vector>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"

namespace {

using Ids = dlg::MohrCoulomb;

// One run of text of the drawing: its font, its level (0 the line, < 0 a
// subscript, > 0 a superscript) and its text.
struct Run {
  const LogFont* font;
  int level;
  const char* text;
};

// The fonts of the drawing: labels 20 points, the equation 16.5, the legend
// 14.5; Greek letters are Latin letters in the Symbol face.
struct Fonts {
  LogFont latin, italic, greek, index, greekIndex;
};
Fonts MakeFonts(double points) {
  const double index = points * 0.7;
  return {MakeLogFont(points, 0, "Times New Roman", false, false), MakeLogFont(points, 0, "Times New Roman", false, true),
          MakeLogFont(points, 0, "Symbol", false, true), MakeLogFont(index, 0, "Times New Roman", false, false),
          MakeLogFont(index, 0, "Symbol", false, true)};
}
const Fonts kLabel = MakeFonts(20);
const Fonts kEquation = MakeFonts(16.5);
const Fonts kLegend = MakeFonts(14.5);

platform::Point DrawRuns(platform::DeviceContext& dc, platform::Point at, const std::vector<Run>& runs) {
  for (const Run& r : runs) at = DrawEquationText(dc, *r.font, at.x, at.y, r.level, r.text, false);
  return at;
}

int RunsWidth(platform::DeviceContext& dc, const std::vector<Run>& runs) {
  int width = 0;
  for (const Run& r : runs) width += MeasureEquationText(dc, *r.font, 0, 0, r.level, r.text).Width();
  return width;
}

// Sigma with its index as a subscript: the line's font one level down, as
// every equation of the program writes its subscripts (the level makes it
// smaller; a smaller font besides would lift it like an exponent).
std::vector<Run> Sigma(const Fonts& f, const char* index) { return {{&f.greek, 0, "s"}, {&f.latin, -1, index}}; }

// Phi over 2 as a stacked fraction in the index size, with a drawn bar on
// the middle of the line.
platform::Point DrawPhiOverTwo(platform::DeviceContext& dc, const Fonts& f, platform::Point at) {
  const platform::Rect line = MeasureEquationText(dc, f.latin, 0, 0, 0, "4");
  const platform::Rect phi = MeasureEquationText(dc, f.greekIndex, 0, 0, 0, "f");
  const platform::Rect two = MeasureEquationText(dc, f.index, 0, 0, 0, "2");
  const int width = std::max(phi.Width(), two.Width()) + 2;
  const int bar = at.y + line.Height() / 2;
  DrawEquationText(dc, f.greekIndex, at.x + (width - phi.Width()) / 2, bar - phi.Height(), 0, "f", false);
  DrawEquationText(dc, f.index, at.x + (width - two.Width()) / 2, bar, 0, "2", false);
  dc.MoveTo({at.x, bar});
  dc.LineTo({at.x + width, bar});
  return {at.x + width + 2, at.y};
}

// A circle centred on the sigma axis at offset `a` from the origin, tangent
// to the envelope v = m u - c (screen units from the origin on the axis).
struct Circle {
  int centre, radius;
};
Circle TangentCircle(double a, double m, double c) {
  const double t = (a + m * c) / (1 + m * m);
  return {static_cast<int>(std::lround(a)), static_cast<int>(std::lround(std::hypot(a - t, m * t - c)))};
}

void DrawCircle(platform::DeviceContext& dc, int x0, int yAxis, const Circle& circle) {
  DrawPixelEllipse(&dc, x0 + circle.centre - circle.radius, yAxis - circle.radius, 2 * circle.radius,
                   2 * circle.radius, true);
}

}  // namespace

CMohrCoulombDialog::CMohrCoulombDialog(CLayrixDoc* project, const MohrDialogData& data)
    : LayrixDialog(Ids::kTemplate, project), m_Data(data) {
  using platform::Notification;
  OnNotify(Ids::kCohesionSpring, Notification::KillFocus, [this] { OnCohesionLeft(false); });
  OnNotify(Ids::kCohesionSummerFall, Notification::KillFocus, [this] { OnCohesionLeft(true); });
  OnNotify(Ids::kFrictionSpring, Notification::KillFocus, [this] { OnFrictionLeft(false); });
  OnNotify(Ids::kFrictionSummerFall, Notification::KillFocus, [this] { OnFrictionLeft(true); });
  OnClicked(Ids::kRestoreDefaults, [this] { OnRestoreDefaults(); });
  EnableScreenCapture("_Mohr");
  Client()->installEventFilter(this);
}

bool CMohrCoulombDialog::OnInitDialog() {
  LayrixDialog::OnInitDialog();
  // Design mode changes the Summer/Fall values only.
  if (!m_Data.research) {
    EnableControl(Ids::kCohesionSpring, false);
    EnableControl(Ids::kFrictionSpring, false);
    ShowControl(Ids::kRestoreDefaults, false);
  }
  m_Defaults = UnpackMohrValues(m_Data.si, m_Data.packedDefaultCohesion, m_Data.packedDefaultFriction);
  m_Values = opened_ = UnpackMohrValues(m_Data.si, m_Data.packedCohesion, m_Data.packedFriction);
  UpdateData(false);
  return true;
}

void CMohrCoulombDialog::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(Ids::kMaterial, m_Data.materialText);
  dx.Text(Ids::kUnit, m_Data.unitText);
  dx.Text(Ids::kCohesionSpring, m_Values.cohesionSpring);
  dx.Text(Ids::kCohesionSummerFall, m_Values.cohesionSummerFall);
  dx.Text(Ids::kFrictionSpring, m_Values.frictionSpring);
  dx.Text(Ids::kFrictionSummerFall, m_Values.frictionSummerFall);
}

QRect CMohrCoulombDialog::DiagramRect() const { return ControlRect(Ids::kDiagram); }

// Reads one edit, checks it against the value it held, and shows the
// corrected value. Only the checked edit is written again: OK checks the four
// in turn, and refilling them all would replace a value typed in another one
// unchecked.
bool CMohrCoulombDialog::CheckEdit(int id, double& value, const std::function<MohrCheck(double, double)>& check) {
  double entered = value;
  if (!ReadControlNumber(*this, id, entered)) return false;
  const MohrCheck result = check(value, entered);
  value = result.value;
  platform::DataExchange dx(*this, false);
  dx.Text(id, value);
  TellAtControl(*this, id, result.message);
  return result.message.empty();
}

bool CMohrCoulombDialog::OnCohesionLeft(bool summerFall) {
  const auto check = [si = m_Data.si](double old, double entered) { return CheckCohesion(si, old, entered); };
  return CheckEdit(summerFall ? Ids::kCohesionSummerFall : Ids::kCohesionSpring,
                   summerFall ? m_Values.cohesionSummerFall : m_Values.cohesionSpring, check);
}

bool CMohrCoulombDialog::OnFrictionLeft(bool summerFall) {
  return CheckEdit(summerFall ? Ids::kFrictionSummerFall : Ids::kFrictionSpring,
                   summerFall ? m_Values.frictionSummerFall : m_Values.frictionSpring, CheckFriction);
}

// OK with Enter leaves no edit: the typed values are checked here as well.
bool CMohrCoulombDialog::CheckAll() {
  return OnCohesionLeft(false) && OnCohesionLeft(true) && OnFrictionLeft(false) && OnFrictionLeft(true);
}

void CMohrCoulombDialog::OnRestoreDefaults() {
  m_Values = m_Defaults;
  UpdateData(false);
}

void CMohrCoulombDialog::OnOK() {
  if (!CheckAll()) return;
  PackEditedMohrValues(m_Data.si, m_Values, opened_, m_Data.packedCohesion, m_Data.packedFriction);
  LayrixDialog::OnOK();
}

bool CMohrCoulombDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Client() || event->type() != QEvent::Paint) return LayrixDialog::eventFilter(watched, event);
  PaintWidgetThroughDeviceContext(*Client(), [this](platform::DeviceContext& dc) { PaintCriterion(dc); });
  return true;
}

// The schematic (fixed, whatever the values): two Mohr circles under the
// failure envelope, the axes, the critical circle in red, then the
// criterion's equation under the frame and the symbols of the legend.
void CMohrCoulombDialog::PaintCriterion(platform::DeviceContext& dc) {
  const QRect frame = DiagramRect();
  const int L = frame.left(), T = frame.top(), R = frame.right() + 1, B = frame.bottom() + 1;
  const int x0 = L + 15, yAxis = (T + B) / 2, W = R - 15 - L;
  const double c = 0.1 * (B - T - 1);
  const double m = (c - yAxis + T + 1) / static_cast<double>(R - L - 60);
  const auto envelopeY = [&](int x) { return static_cast<int>(std::lround(yAxis + m * (x - x0) - c)); };

  const int saved = dc.SaveDC();
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SetTextColor(platform::kBlack);
  dc.SelectBrush(platform::NullBrush());
  const platform::PenSpec thin{platform::PenStyle::Solid, 1, platform::kBlack};
  const platform::PenSpec thick{platform::PenStyle::Solid, 2, platform::kBlack};
  const platform::PenSpec red{platform::PenStyle::Solid, 2, platform::Rgb(255, 0, 0)};

  // The frame, sunken.
  dc.SelectPen({platform::PenStyle::Solid, 1, platform::Rgb(128, 128, 128)});
  dc.Rectangle({L, T, R - 1, B - 1});
  dc.SelectPen({platform::PenStyle::Solid, 1, platform::kWhite});
  dc.MoveTo({R - 1, T});
  dc.LineTo({R - 1, B - 1});
  dc.LineTo({L - 1, B - 1});

  dc.SelectPen(thick);
  DrawCircle(dc, x0, yAxis, TangentCircle(0.22 * W, m, c));
  DrawCircle(dc, x0, yAxis, TangentCircle(0.65 * W, m, c));
  const int reference = static_cast<int>(std::lround(R - 45 - 0.2 * W));
  dc.MoveTo({reference, envelopeY(reference)});
  dc.LineTo({R - 45, envelopeY(reference)});
  dc.MoveTo({x0, static_cast<int>(std::lround(yAxis - c))});
  dc.LineTo({R - 45, T + 1});

  dc.SelectPen(thin);
  dc.MoveTo({x0, B - 5});
  dc.LineTo({x0, T + 2});
  DrawArrowHead(&dc, 15, 0.3, x0, B - 5, x0, T + 2);
  dc.MoveTo({x0, yAxis});
  dc.LineTo({R - 15, yAxis});
  DrawArrowHead(&dc, 15, 0.3, x0, yAxis, R - 15, yAxis);

  DrawEquationText(dc, kLabel.greek, x0 - 20, T + 1, 0, "t", false);
  DrawEquationText(dc, kLabel.italic, x0 - 15, static_cast<int>(std::lround(yAxis - c - 10)), 0, "c", false);
  DrawEquationText(dc, kLabel.greek, R - 57, T - 4, 0, "f", false);
  DrawEquationText(dc, kLabel.greek, R - 30, yAxis, 0, "s", false);

  dc.SelectPen(red);
  dc.SetTextColor(platform::Rgb(255, 0, 0));
  const Circle critical = TangentCircle(0.4 * W, m, c);
  DrawCircle(dc, x0, yAxis, critical);
  const int labelHeight = MeasureEquationText(dc, kLabel.greek, 0, 0, 0, "s").Height();
  const int labelTop = yAxis - 4 - labelHeight;
  DrawRuns(dc, {x0 + critical.centre - critical.radius - 20, labelTop}, Sigma(kLabel, "3"));
  DrawRuns(dc, {x0 + critical.centre + critical.radius + 2, labelTop}, Sigma(kLabel, "1"));
  dc.SelectPen(thin);
  dc.SetTextColor(platform::kBlack);

  // The criterion: s1 < s1 critical = s3 x tan2(45 + f/2) + 2c x tan(45 + f/2).
  const Fonts& e = kEquation;
  platform::Point at{L, B + 15};
  at = DrawRuns(dc, at, Sigma(e, "1"));
  at = DrawRuns(dc, at, {{&e.latin, 0, " < "}});
  at = DrawRuns(dc, at, Sigma(e, "1 critical"));
  at = DrawRuns(dc, at, {{&e.latin, 0, " = "}});
  at = DrawRuns(dc, at, Sigma(e, "3"));
  at = DrawRuns(dc, at, {{&e.latin, 0, "× tan"}, {&e.index, 1, "2"}, {&e.latin, 0, "("}, {&e.latin, 0, "45 + "}});
  at = DrawPhiOverTwo(dc, e, at);
  at = DrawRuns(dc, at, {{&e.latin, 0, ")"}, {&e.latin, 0, "+ 2"}, {&e.italic, 0, "c"}, {&e.latin, 0, "× tan"},
                         {&e.latin, 0, "("}, {&e.latin, 0, "45 + "}});
  at = DrawPhiOverTwo(dc, e, at);
  DrawRuns(dc, at, {{&e.latin, 0, ")"}});

  // The legend: each symbol ends 4 pixels before its text, 2 above its top.
  const Fonts& g = kLegend;
  std::vector<Run> principal = Sigma(g, "1");
  principal.push_back({&g.latin, 0, " , "});
  for (const Run& r : Sigma(g, "3")) principal.push_back(r);
  const std::vector<std::pair<int, std::vector<Run>>> legend = {
      {Ids::kCriticalText, Sigma(g, "1 critical")},
      {Ids::kPrincipalText, principal},
      {Ids::kCohesionText, {{&g.italic, 0, "c"}}},
      {Ids::kFrictionText, {{&g.greek, 0, "f"}}},
      {Ids::kCohesionSpring, {{&g.italic, 0, "c"}}},
      {Ids::kFrictionSpring, {{&g.greek, 0, "f"}}},
  };
  for (const auto& [id, runs] : legend) {
    const QRect r = ControlRect(id);
    DrawRuns(dc, {r.left() - 4 - RunsWidth(dc, runs), r.top() - 2}, runs);
  }
  dc.RestoreDC(saved);
}

bool RunMohrCoulombDialog(CLayrixDoc& doc, const MohrDialogData& data, double& packedCohesion,
                          double& packedFriction) {
  CMohrCoulombDialog dialog(&doc, data);
  if (dialog.DoModal() != cmd::kOk) return false;
  packedCohesion = dialog.m_Data.packedCohesion;
  packedFriction = dialog.m_Data.packedFriction;
  return true;
}
