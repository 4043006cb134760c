/*
 * Builds equation drawings as lists of steps and plays them onto a device context. The builders
 * only append steps; DrawEquation hands them in order to one painter, which turns each coordinate
 * into pixels when its step comes up. The painter carries the end of the last text run and the
 * marks of labelled runs from step to step, so a step can refer only to what was drawn before it.
 * Alignment stays in the device context until the next switch: equations run left to right, while
 * symbols beside controls run right to left, subscript first.
 */
#include "models/EquationRuns.h"

#include <map>
#include <string_view>

#include "app/EquationText.h"
#include "models/RutDepthModel.h"
#include "res/Ids.h"

using platform::DeviceContext;
using platform::Point;
using platform::Rect;

namespace {

// What later steps may refer to of a labelled run.
struct RunMarks {
  Point start, end;
  // Filled only for a run with its measure flag set, so RectTop and RectRight may refer only to
  // such runs.
  Rect measured;
};

class EquationPainter {
 public:
  EquationPainter(DeviceContext& dc, const ControlRects& controls) : dc_(dc), controls_(controls) {}

  void operator()(const TextRun& run) {
    // Both coordinates are resolved before previous_ is overwritten below, so x and y refer to the
    // same earlier run.
    const Point start{X(run.x), Y(run.y)};
    const LogFont font = FontOf(run.font);
    RunMarks marks;
    marks.start = start;
    if (run.measure) marks.measured = MeasureEquationText(dc_, font, start.x, start.y, run.level, run.text);
    previous_ = marks.end = DrawEquationText(dc_, font, start.x, start.y, run.level, run.text, run.kern);
    // Label 0 means unlabelled. A label used again replaces the earlier marks, which lets a helper
    // reuse its own labels on each call as long as it refers only to runs of the current call.
    if (run.label) marks_[run.label] = marks;
  }

  // Leaves previous_ alone, so a run placed with Prev() after a bar continues from the last text,
  // not from the end of the bar. A selected colour pen is swapped back at once and does not reach
  // later bars.
  void operator()(const BarLine& line) {
    platform::PenSpec old;
    if (!line.defaultPen) old = dc_.SelectPen({platform::PenStyle::Solid, 1, line.color});
    dc_.MoveTo({X(line.x1), Y(line.y1)});
    dc_.LineTo({X(line.x2), Y(line.y2)});
    if (!line.defaultPen) dc_.SelectPen(old);
  }

  void operator()(const AlignSwitch& a) { dc_.SetTextAlign(a.align); }

 private:
  // The width is set on the finished LogFont; a non-zero one squeezes or widens the characters
  // without changing the point size, as the tall parentheses and the long subscripts need.
  static LogFont FontOf(const EquationFont& f) {
    LogFont font = MakeLogFont(f.points, 0, f.face, false, f.italic);
    font.width = f.width;
    return font;
  }

  int X(const Coord& c) { return Resolve(c, true); }
  int Y(const Coord& c) { return Resolve(c, false); }

  // The rectangle and control cases ignore the axis: a builder must use RectTop and ControlTop for
  // y, and RectRight and ControlLeft for x. A label has to be drawn before it is referred to,
  // because looking up an unknown one just inserts empty marks and reports nothing.
  int Resolve(const Coord& c, bool x) {
    switch (c.from) {
      case From::Fixed: return c.offset;
      case From::Previous: return (x ? previous_.x : previous_.y) + c.offset;
      case From::StartOf: return (x ? marks_[c.ref].start.x : marks_[c.ref].start.y) + c.offset;
      case From::EndOf: return (x ? marks_[c.ref].end.x : marks_[c.ref].end.y) + c.offset;
      case From::RectTop: return marks_[c.ref].measured.top + c.offset;
      case From::RectRight: return marks_[c.ref].measured.right + c.offset;
      case From::ControlLeft: return controls_(c.ref).left + c.offset;
      case From::ControlTop: return controls_(c.ref).top + c.offset;
    }
    return 0;
  }

  // Both references are borrowed, so the painter must not outlive the call that made it.
  DeviceContext& dc_;
  const ControlRects& controls_;
  // Says nothing useful until a text run has been drawn, which is why the first run of each
  // drawing is placed with At.
  Point previous_;
  std::map<int, RunMarks> marks_;
};

// ---- Shorthands for the tables below.

Coord Prev(int offset = 0) { return {From::Previous, 0, offset}; }
Coord Fixed(int v) { return {From::Fixed, 0, v}; }
Coord StartOf(int label, int offset = 0) { return {From::StartOf, label, offset}; }
Coord EndOf(int label, int offset = 0) { return {From::EndOf, label, offset}; }
Coord RectTop(int label) { return {From::RectTop, label, 0}; }
Coord RectRight(int label) { return {From::RectRight, label, 0}; }
Coord Left(int id, int offset = 0) { return {From::ControlLeft, id, offset}; }
Coord Top(int id, int offset = 0) { return {From::ControlTop, id, offset}; }

// A run that continues where the previous one ended.
TextRun Run(std::string text, EquationFont font, int level = 0, bool kern = true) {
  TextRun r;
  r.text = std::move(text);
  r.font = font;
  r.level = level;
  r.kern = kern;
  return r;
}

// Replaces the default position, which is the end of the previous run on both axes. Giving Prev()
// for one axis keeps the flow there while the other is set anew.
TextRun At(TextRun r, Coord x, Coord y) {
  r.x = x;
  r.y = y;
  return r;
}

// Pass measure as true when a later step takes RectTop or RectRight of this label; StartOf and
// EndOf work without it.
TextRun Labelled(TextRun r, int label, bool measure = false) {
  r.label = label;
  r.measure = measure;
  return r;
}

BarLine Line(Coord x1, Coord y1, Coord x2, Coord y2) { return {x1, y1, x2, y2}; }

// ---- The transfer functions (dialog 248).

constexpr EquationFont kR20{20, "Times New Roman", false};
constexpr EquationFont kI20{20, "Times New Roman", true};
constexpr EquationFont kS20{20, "Symbol", true};
constexpr EquationFont kR14{14.5, "Times New Roman", false};
constexpr EquationFont kI14{14.5, "Times New Roman", true};

// N_x = C_x K_x1 eps_s^(K_x2) [E^(K_x3)] in a group box: x the model letter
// ("F" or "R"), s the strain's subscript.
void AddTransferFunction(std::vector<EquationStep>& s, int group, const char* x, const char* strain,
                         bool modulus) {
  // These labels are shared by both transfer functions. The second call overwrites the marks of
  // the first, which by then is completely drawn.
  enum { kEpsilon = 1, kSubscript, kExponent, kModulusExponent };
  s.push_back(At(Run("N", kI20), Left(group, 10), Top(group, 20)));
  s.push_back(Run(x, kI20, -1));
  s.push_back(Run(" = ", kR20));
  s.push_back(Run("C", kI20));
  s.push_back(Run(x, kI20, -1));
  s.push_back(Run("K", kI20));
  s.push_back(Run(x, kI20, -1));
  s.push_back(Run("1", kR20, -1));
  s.push_back(Labelled(Run("e", kS20), kEpsilon));
  // Labelled so that the exponent can start at the same x: subscript and exponent stand one above
  // the other instead of following each other.
  s.push_back(Labelled(At(Run(strain, kI20, -1), EndOf(kEpsilon, 3), EndOf(kEpsilon)), kSubscript));
  // The exponent stands above the subscript, with its own subscript at the
  // top of the measured exponent.
  s.push_back(Labelled(At(Run("K", kI20, 1, false), StartOf(kSubscript), StartOf(kSubscript)), kExponent, true));
  // The index of the exponent hangs from the top of the measured K. Prev() for y would give the
  // position the exponent was drawn from, not the top of its raised letter.
  s.push_back(At(Run(x, kI20, -2), Prev(), RectTop(kExponent)));
  s.push_back(At(Run("2", kR20, -2, false), Prev(), RectTop(kExponent)));
  // The rutting equation has no modulus factor and ends here.
  if (!modulus) return;
  // The last run was placed at the top of the exponent, so y is taken from the epsilon to bring E
  // back to the main line.
  s.push_back(At(Run("E", kI20), Prev(), StartOf(kEpsilon)));
  s.push_back(Labelled(Run("K", kI20, 1), kModulusExponent, true));
  s.push_back(At(Run(x, kI20, -2), Prev(), RectTop(kModulusExponent)));
  s.push_back(At(Run("3", kR20, -2, false), Prev(), RectTop(kModulusExponent)));
}

// A symbol before a caption, right-aligned: the subscript, then its letter.
void AddCaptionSymbol(std::vector<EquationStep>& s, int id, const char* subscript, bool epsilon) {
  // Both branches need TA_RIGHT in force, so that the letter ends where the subscript begins. The
  // epsilon is moved 3 pixels further left and its subscript sits 4 pixels higher than that of C.
  if (epsilon) {
    s.push_back(At(Run(subscript, kI20, -1), Left(id, 1), Top(id, -9)));
    s.push_back(At(Run("e", kS20), Prev(-3), Prev()));
  } else {
    s.push_back(At(Run(subscript, kI20, -1), Left(id, -3), Top(id, -5)));
    s.push_back(Run("C", kI20));
  }
}

// K_x<digit> before a coefficient's edit, right-aligned.
void AddCoefficientName(std::vector<EquationStep>& s, int id, const char* digit, const char* x) {
  // Built from right to left: "1", "F", "K" reads as K with the index F1. The 2 pixels to the
  // right on the middle run close the gap between the two index characters.
  s.push_back(At(Run(digit, kR14, -1), Left(id, -1), Top(id)));
  s.push_back(At(Run(x, kI14, -1), Prev(2), Prev()));
  s.push_back(Run("K", kI14));
}

// ---- The correction factors (dialog 317).

constexpr EquationFont kR24{24, "Times New Roman", false};
constexpr EquationFont kI24{24, "Times New Roman", true};
constexpr EquationFont kR16{16, "Times New Roman", false};
constexpr EquationFont kI16{16, "Times New Roman", true};
constexpr EquationFont kTallParen{48, "Times New Roman", false, 8};

// C_x = 10^(...C_xPoly) at 24 points from (30, y).
void AddFactorEquation(std::vector<EquationStep>& s, int y, const char* x, bool withM) {
  enum { kShiftC = 1 };
  s.push_back(At(Run("C", kI24), Fixed(30), Fixed(y)));
  s.push_back(Run(x, kI24, -1));
  s.push_back(Run(" = ", kR24));
  s.push_back(Run("10", kR24));
  // With M the exponent reads M + C_FPoly; without it the exponent is the C term alone, as in the
  // rutting factor.
  if (withM) {
    s.push_back(Run("M", kI24, 1));
    s.push_back(Run("+", kR24, 1));
  }
  s.push_back(Labelled(Run("C", kI24, 1), kShiftC, true));
  s.push_back(At(Run(std::string(x) + "Poly", kI24, -2), Prev(), RectTop(kShiftC)));
}

// A symbol before an edit of dialog 317 (right-aligned): subscript, letter.
// The symbol of an edit, right-aligned just left of it. A long subscript
// ("FPoly") is drawn narrower: at its own width it ran past the dialog's
// left edge, which is 32 dialog units from the edits.
constexpr EquationFont kI14Narrow{14.5, "Times New Roman", true, 5};

void AddEditSymbol(std::vector<EquationStep>& s, int id, const char* subscript, const char* letter) {
  // "FPoly" and "RPoly" have five characters and take the narrow font; "a" and "b" keep the normal
  // width.
  const bool narrow = std::string_view(subscript).size() > 2;
  s.push_back(At(Run(subscript, narrow ? kI14Narrow : kI14, -1), Left(id, -2), Top(id)));
  s.push_back(Run(letter, kI14));
}

void AddCoefficientC(std::vector<EquationStep>& s, int id, const char* digit) {
  s.push_back(At(Run(digit, kR14, -1), Left(id, -2), Top(id)));
  s.push_back(At(Run("F", kI14, -1), Prev(2), Prev()));
  s.push_back(Run("C", kI14));
}

// Unlike the other edit symbols, this subscript ends exactly at the control's left edge, and its
// letter is set 2 pixels further left.
void AddFactorSymbol(std::vector<EquationStep>& s, int id, const char* x) {
  s.push_back(At(Run(x, kI14, -1), Left(id), Top(id)));
  s.push_back(At(Run("C", kI14), Prev(-2), Prev()));
}

// ---- The rut-depth model (dialog 364).

constexpr EquationFont kF1{14.5, "Times New Roman", false};
constexpr EquationFont kF2{14.5, "Times New Roman", true};
constexpr EquationFont kF3{14.5, "Symbol", true};
constexpr EquationFont kF4{44, "Times New Roman", false};
constexpr int kKimLine = 20;

// k_i on the line: the letter, then its index at level -1.
void AddK(std::vector<EquationStep>& s, const char* index) {
  s.push_back(Run("k", kF2));
  s.push_back(Run(index, kF1, -1));
}

// (eps_sub)^(k_e) with the exponent's index below its top.
void AddStrainTerm(std::vector<EquationStep>& s, const char* sub, const char* exponentIndex, int label) {
  // The caller passes the label because two of these terms stand in one equation. The term ends at
  // the raised exponent's top, so whatever follows must set y back to the line itself.
  s.push_back(Run("(", kF1));
  s.push_back(Run("e", kF3));
  s.push_back(Run(sub, kF2, -1));
  s.push_back(Run(")", kF1));
  s.push_back(Labelled(Run("k", kF2, 1), label, true));
  s.push_back(At(Run(exponentIndex, kF1, -2), Prev(), RectTop(label)));
}

// Right-aligned at (left - 4, top): the subscript (when given), then the
// main symbol to its left. A right-aligned subscript is drawn 5 pixels (h/6,
// and s/4 for an italic one) left of the point its run hands on, so a symbol
// ending at that point ran into its index (k3 read as k8, H over its "AC"):
// the symbol ends 5 pixels further left, which leaves the usual gap between
// runs.
constexpr int kRightSubscriptClearance = 5;

void AddKimSymbol(std::vector<EquationStep>& s, int id, const char* main, const char* subscript,
                  EquationFont mainFont = kF2) {
  // With a subscript and a control whose left edge is at 100, the subscript ends at 96 and the
  // main symbol 5 pixels left of the point handed on. Without one, the main symbol itself ends at
  // 96.
  if (subscript) {
    s.push_back(At(Run(subscript, kF2, -1), Left(id, -4), Top(id)));
    s.push_back(At(Run(main, mainFont), Prev(-kRightSubscriptClearance), Prev()));
  } else {
    s.push_back(At(Run(main, mainFont), Left(id, -4), Top(id)));
  }
}

}  // namespace

void DrawEquation(DeviceContext& dc, std::span<const EquationStep> steps, const ControlRects& controls) {
  // Some step lists end right-aligned, so the caller's alignment is put back afterwards. Runs
  // before the first switch use the alignment the caller had set; the equations at the head of the
  // lists count on it being left.
  const unsigned oldAlign = dc.GetTextAlign();
  EquationPainter paint(dc, controls);
  // The painter is passed as one lvalue to every visit, which is what keeps its position and marks
  // from step to step.
  for (const EquationStep& step : steps) std::visit(paint, step);
  dc.SetTextAlign(oldAlign);
}

std::vector<EquationStep> TransferFunctionEquations() {
  using Ids = dlg::TransferFunctions;
  std::vector<EquationStep> s;
  // The two equations come before the switch to right alignment; everything after it is a symbol
  // beside a control.
  AddTransferFunction(s, Ids::kFatigueGroup, "F", "h", true);
  AddTransferFunction(s, Ids::kRuttingGroup, "R", "v", false);
  s.emplace_back(std::in_place_type<AlignSwitch>, AlignSwitch{platform::TA_RIGHT});
  AddCaptionSymbol(s, Ids::kFatigueCCaption, "F", false);
  AddCaptionSymbol(s, Ids::kStrainCaption, "h", true);
  // E has no subscript, so it is placed directly, with the offsets that the C symbols give their
  // subscripts.
  s.push_back(At(Run("E", kI20), Left(Ids::kModulusCaption, -3), Top(Ids::kModulusCaption, -5)));
  AddCaptionSymbol(s, Ids::kRuttingCCaption, "R", false);
  AddCaptionSymbol(s, Ids::kVerticalCaption, "v", true);
  AddCoefficientName(s, Ids::kKF1, "1", "F");
  AddCoefficientName(s, Ids::kKF2, "2", "F");
  AddCoefficientName(s, Ids::kKF3, "3", "F");
  AddCoefficientName(s, Ids::kKR1, "1", "R");
  AddCoefficientName(s, Ids::kKR2, "2", "R");
  return s;
}

std::vector<EquationStep> CorrectionFactorEquations() {
  using Ids = dlg::CorrectionFactors;
  // Starts at 10 to stay clear of label 1, which AddFactorEquation uses within the same drawing.
  enum { kP1 = 10, kP2, kDenominator, kB, kP3 };
  std::vector<EquationStep> s;
  AddFactorEquation(s, 20, "F", true);
  // M = C_F1 (V_b / (V_a + V_b) + C_F2), the parentheses tall and narrow.
  s.push_back(At(Run("M", kI16), Fixed(20), Fixed(75)));
  s.push_back(Run(" = ", kR16));
  s.push_back(Run("C", kI16));
  s.push_back(Run("F", kI16, -1));
  // The end of this index is the reference for the tall parenthesis and, after the fraction, for
  // returning to the main line.
  s.push_back(Labelled(Run("1", kR16, -1), kP1));
  s.push_back(Labelled(At(Run("(", kTallParen), EndOf(kP1), EndOf(kP1, -22)), kP2));
  // The denominator is drawn before the numerator because the bar and the numerator are both
  // placed from its start.
  s.push_back(Labelled(At(Run("V", kI16), EndOf(kP2, -5), EndOf(kP2, 35)), kDenominator));
  s.push_back(Run("a", kI16, -1));
  s.push_back(Run("+", kR16));
  s.push_back(Run("V", kI16));
  s.push_back(Labelled(Run("b", kI16, -1), kB, true));
  // The bar lies at the denominator's start height and reaches to the measured right edge of its
  // last index, so it is as wide as the denominator whatever the font metrics are.
  s.push_back(Line(StartOf(kDenominator), StartOf(kDenominator), RectRight(kB), StartOf(kDenominator)));
  s.push_back(At(Run("V", kI16), StartOf(kDenominator, 20), StartOf(kDenominator, -22)));
  s.push_back(Run("b", kI16, -1));
  // The numerator is the shorter part and was drawn last, so x comes from the denominator's right
  // edge; Prev() would put the plus sign over the fraction.
  s.push_back(At(Run(" + ", kR16), RectRight(kB), EndOf(kP1)));
  s.push_back(Run("C", kI16));
  s.push_back(Run("F", kI16, -1));
  s.push_back(Labelled(Run("2", kR16, -1), kP3));
  s.push_back(At(Run(")", kTallParen), EndOf(kP3, -3), EndOf(kP2)));
  // The symbols of the edits.
  s.emplace_back(std::in_place_type<AlignSwitch>, AlignSwitch{platform::TA_RIGHT});
  AddEditSymbol(s, Ids::kAirVoids, "a", "V");
  AddEditSymbol(s, Ids::kBinderVolume, "b", "V");
  AddEditSymbol(s, Ids::kFatigueShift, "FPoly", "C");
  AddCoefficientC(s, Ids::kCF1, "1");
  AddCoefficientC(s, Ids::kCF2, "2");
  AddFactorSymbol(s, Ids::kFatigueFactor, "F");
  // An etched line between the fatigue and the rutting sections.
  s.push_back(BarLine{Fixed(0), Fixed(210), Fixed(458), Fixed(210), false, platform::Rgb(192, 192, 192)});
  // White, 2 pixels below the grey line, which gives the engraved look. defaultPen must be false
  // or the colour is ignored.
  s.push_back(BarLine{Fixed(0), Fixed(212), Fixed(458), Fixed(212), false, platform::kWhite});
  AddEditSymbol(s, Ids::kRuttingShift, "RPoly", "C");
  AddFactorSymbol(s, Ids::kRuttingFactor, "R");
  // AddFactorEquation appends its runs from left to right, so left alignment has to be back before
  // it.
  s.emplace_back(std::in_place_type<AlignSwitch>, AlignSwitch{platform::TA_LEFT});
  AddFactorEquation(s, 220, "R", false);
  return s;
}

std::vector<EquationStep> RutDepthEquations() {
  using Ids = dlg::KimRutModel;
  enum { kBaseExponent = 1, kSubgradeExponent, kOpen, kDenominator, kSG, kRow, kLast };
  std::vector<EquationStep> s;
  s.push_back(At(Run("ln(", kF1), Fixed(20), Fixed(kKimLine)));
  s.push_back(Run("N", kF2));
  s.push_back(Run(") = ", kF1));
  AddK(s, "0");
  s.push_back(Run("+", kF1));
  AddK(s, "1");
  AddStrainTerm(s, "v,base", "2", kBaseExponent);
  // The strain term left off at its exponent's index, so y is fixed to the line again.
  s.push_back(At(Run("+", kF1), Prev(), Fixed(kKimLine)));
  AddK(s, "3");
  AddStrainTerm(s, "v,SG", "4", kSubgradeExponent);
  s.push_back(At(Run("+", kF1), Prev(), Fixed(kKimLine)));
  AddK(s, "5");
  s.push_back(Run("ln", kF1));
  // ln(E_AC / E_SG) with tall parentheses.
  s.push_back(Labelled(At(Run("(", kF4), Prev(), Fixed(kKimLine - 22)), kOpen));
  // The parenthesis starts at 20 - 22 = -2, so the denominator starts at -2 + 32 = 30 and the
  // numerator, 22 higher, at 8. The second fraction uses the same two heights.
  s.push_back(Labelled(At(Run("E", kF2), EndOf(kOpen, -5), StartOf(kOpen, 32)), kDenominator));
  s.push_back(Labelled(Run("SG", kF2, -1), kSG, true));
  s.push_back(Line(StartOf(kDenominator), StartOf(kDenominator), RectRight(kSG), StartOf(kDenominator)));
  s.push_back(At(Run("E", kF2), StartOf(kDenominator), StartOf(kDenominator, -22)));
  s.push_back(Run("AC", kF2, -1));
  // x follows the numerator's index, while y is that of the opening parenthesis so that the pair
  // stands level.
  s.push_back(At(Run(")", kF4), Prev(), StartOf(kOpen)));
  // + k6 RD / (k7 H_AC + k8 ln(RD) + k9 T_annual + k10 ln(KV)).
  s.push_back(At(Run("+", kF1), Prev(), Fixed(kKimLine)));
  s.push_back(Labelled(At(Run("k", kF2), Prev(), Fixed(kKimLine + 10)), kRow));
  s.push_back(Run("7", kF1, -1));
  s.push_back(Run("H", kF2));
  s.push_back(Run("AC", kF2, -1));
  s.push_back(Run("+", kF1));
  AddK(s, "8");
  s.push_back(Run("ln(", kF1));
  s.push_back(Run("RD", kF2));
  s.push_back(Run(")+", kF1));
  AddK(s, "9");
  s.push_back(Run("T", kF2));
  s.push_back(Run("annual", kF2, -1));
  s.push_back(Run("+", kF1));
  AddK(s, "10");
  s.push_back(Run("ln(", kF1));
  s.push_back(Run("KV", kF2));
  // Measured only for its right edge, where the long fraction bar ends.
  s.push_back(Labelled(Run(")", kF1), kLast, true));
  s.push_back(Line(StartOf(kRow), StartOf(kRow), RectRight(kLast), StartOf(kRow)));
  // The numerator is much shorter than the denominator; the fixed 75 pixels move it in from the
  // left end of the bar.
  s.push_back(At(Run("k", kF2), StartOf(kRow, 75), StartOf(kRow, -22)));
  s.push_back(Run("6", kF1, -1));
  s.push_back(Run("RD", kF2));
  // The symbols of the edits.
  s.emplace_back(std::in_place_type<AlignSwitch>, AlignSwitch{platform::TA_RIGHT});
  AddKimSymbol(s, Ids::kAllowedEsal, "N", nullptr);
  AddKimSymbol(s, Ids::kRutDepth, "RD", nullptr);
  AddKimSymbol(s, Ids::kThickness, "H", "AC");
  AddKimSymbol(s, Ids::kAnnualTemp, "T", "annual");
  AddKimSymbol(s, Ids::kAsphaltModulus, "E", "AC");
  AddKimSymbol(s, Ids::kSubgradeModulus, "E", "SG");
  AddKimSymbol(s, Ids::kViscosity, "KV", nullptr);
  AddKimSymbol(s, Ids::kSurfaceDeflection, "SD", nullptr);
  AddKimSymbol(s, Ids::kBaseStrain, "e", "v,base", kF3);
  AddKimSymbol(s, Ids::kSubgradeStrain, "e", "v,SG", kF3);
  static const char* const kIndex[kKimCoefficients] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  // Relies on the coefficient edits having consecutive ids from kK0, in the order of the indices.
  for (int i = 0; i < kKimCoefficients; ++i) AddKimSymbol(s, Ids::kK0 + i, "k", kIndex[i]);
  return s;
}

// ---- The performance curve (dialog 386).

std::vector<EquationStep> PsrEquation() {
  using Ids = dlg::Psr;
  std::vector<EquationStep> s;
  // Anchored 4 pixels right of and 6 below the control's corner; all later runs simply continue
  // from here.
  s.push_back(At(Run("PSR", kR16), Left(Ids::kEquation, 4), Top(Ids::kEquation, 6)));
  s.push_back(Run(" = PSR", kR16));
  s.push_back(Run("initial", kI16, -1));
  s.push_back(Run(" \u2212 ", kR16));
  s.push_back(Run("e", kI16));
  // The exponent is raised by levels alone: its text at level 1, t as an exponent of c at level 2,
  // the closing parenthesis at level 1 again, and the rest back at level 0.
  s.push_back(Run("(a \u2212 b c", kI16, 1));
  s.push_back(Run("t", kI16, 2));
  s.push_back(Run(")", kI16, 1));
  s.push_back(Run(",    t = ln(1 / Age)", kI16));
  return s;
}
