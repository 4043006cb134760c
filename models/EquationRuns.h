#pragma once
// Equations of the performance-model dialogs as data: runs of text (a font,
// a level, the italic-kern flag and where the run starts), fraction bars and
// switches of the text alignment, drawn in order through the device context
// with DrawEquationText. Where a run starts is told relative to the end of the
// run before it, to a labelled earlier run (its start, its end or the
// rectangle measured for it), to a control of the dialog (its window
// rectangle in client coordinates) or as a fixed pixel position. The drawings
// show symbols only, never values, so they depend on nothing but the
// positions of the dialog's controls.

#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/DeviceContext.h"

struct EquationFont {
  double points = 0;
  const char* face = "Times New Roman";
  bool italic = false;
  int width = 0;  // character width in logical units; 0 the face's own
};

enum class From {
  Fixed,        // the offset is the coordinate
  Previous,     // where the run before ended (the point DrawEquationText returned)
  StartOf,      // the start of a labelled run
  EndOf,        // the end of a labelled run
  RectTop,      // the top of the rectangle measured for a labelled run
  RectRight,    // its right edge
  ControlLeft,  // a control's window rectangle, in client coordinates
  ControlTop,
};

struct Coord {
  From from = From::Previous;
  int ref = 0;     // the label or the control id
  int offset = 0;  // added; the coordinate itself with From::Fixed
};

struct TextRun {
  std::string text;
  EquationFont font;
  int level = 0;
  Coord x, y;
  bool kern = true;     // the italic-kern flag of DrawEquationText
  int label = 0;        // non-zero: later steps may refer to this run
  bool measure = false; // its rectangle is measured (MeasureEquationText) before it is drawn
};

// A straight line; the default pen (black, 1 pixel) unless a colour is given.
struct BarLine {
  Coord x1, y1, x2, y2;
  bool defaultPen = true;
  platform::Color color = 0;
};

struct AlignSwitch {
  unsigned align = platform::TA_LEFT;
};

using EquationStep = std::variant<TextRun, BarLine, AlignSwitch>;

// A control's window rectangle in the dialog's client coordinates.
using ControlRects = std::function<platform::Rect(int id)>;

void DrawEquation(platform::DeviceContext& dc, std::span<const EquationStep> steps, const ControlRects& controls);

// ---- The drawings of the dialogs.

// The damage transfer functions (dialog 248): the fatigue equation in group
// 2023, the rutting one in group 2024, the symbols before the captions that
// begin with "=" and the coefficient names before their edits.
std::vector<EquationStep> TransferFunctionEquations();

// The correction factors (dialog 317): C_F = 10^(M + C_FPoly), M and its
// fraction, the symbols of the edits, the separator between the sections and
// C_R = 10^C_RPoly.
std::vector<EquationStep> CorrectionFactorEquations();

// The rut-depth model (dialog 364): ln(N) with its two fractions, and the
// symbols of the edits.
std::vector<EquationStep> RutDepthEquations();

// The performance curve of HMA overlays (dialog 386), in the picture control:
// PSR = PSR_initial - e^(a - b c^t), t = ln(1 / Age).
std::vector<EquationStep> PsrEquation();
