/*
 * Rates an overlay by picking one of 54 curve cells from its thickness, soil modulus, traffic and
 * milling, then evaluating that cell's sigmoid at an age. The cells are expanded at compile time
 * from a few (a, b) pairs, so the builder and the lookup must keep the same index formula. Project
 * data is first gathered into one input struct, in inches and ksi, which then feeds both the
 * computed result and the dialog's text rows.
 */
#include "models/Serviceability.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Units.h"
#include "models/PredictionInputs.h"

namespace {

struct CurvePair {
  double a, b;
};

// PSRinitial by thickness class t (milled classes 3..5 after the others).
constexpr double kPsrInitial[6] = {3.4, 3.6, 3.8, 3.6, 3.8, 4.0};
// (a, b) by soil class s and traffic class e, the same in every thickness
// class but the last.
constexpr CurvePair kCurvePairs[3][3] = {
    {{49.519, 52.356}, {50.1, 52.893}, {49.977, 52.514}},
    {{49.045, 51.931}, {49.917, 52.749}, {49.977, 52.514}},
    {{49.336, 52.356}, {49.302, 52.136}, {49.956, 52.778}},
};
constexpr double kCurveC = 1.02;
// Milled overlays of 4 in. or more carry the pairs of the softest soil for
// every soil class.
constexpr int kMilledThickClass = 5;

// The array is wrapped in a struct because a function cannot return a bare array.
struct CurveTable {
  PerformanceCurveCell cells[kPerformanceCurveCells];
};

constexpr CurveTable MakeCurveTable() {
  CurveTable table{};
  for (int t = 0; t < 6; ++t)
    for (int s = 0; s < 3; ++s)
      for (int e = 0; e < 3; ++e) {
        // For t = 5 the soil row is forced to 0, so cells 45 to 53 hold the same three pairs three
        // times while the index still counts the soil class.
        const CurvePair& p = kCurvePairs[t == kMilledThickClass ? 0 : s][e];
        table.cells[9 * t + 3 * s + e] = {kPsrInitial[t], p.a, p.b, kCurveC};
      }
  return table;
}
constexpr CurveTable kCurveTable = MakeCurveTable();

// 0 below `low`, 1 from `low` to below `high`, 2 from `high` on.
int ClassOf(double x, double low, double high) { return x < low ? 0 : x < high ? 1 : 2; }

}  // namespace

// Milled, 3 in., 10 ksi and 300 ESALs give t = 1 + 3 = 4, s = 1 and e = 2, hence cell 36 + 3 + 2 =
// 41. A NaN fails both comparisons of ClassOf and lands in the top class.
int PerformanceCurveCellIndex(bool mill, double thickness, double soilModulusKsi, double dailyEsal) {
  const int t = ClassOf(thickness, 2.0, 4.0) + (mill ? 3 : 0);
  return 9 * t + 3 * ClassOf(soilModulusKsi, 8.0, 16.0) + ClassOf(dailyEsal, 50.0, 300.0);
}

const PerformanceCurveCell& PerformanceCurve(int cellIndex) {
  return kCurveTable.cells[std::clamp(cellIndex, 0, kPerformanceCurveCells - 1)];
}

bool PerformanceCurveTable(int mode, bool mill, double age, double thickness, double soilModulusKsi,
                           double dailyEsal, std::span<double> out) {
  if (out.size() < (mode == 0 ? 1u : 4u)) return false;
  const PerformanceCurveCell& cell =
      PerformanceCurve(PerformanceCurveCellIndex(mill, thickness, soilModulusKsi, dailyEsal));
  if (mode != 0) {
    out[0] = cell.psrInitial, out[1] = cell.a, out[2] = cell.b, out[3] = cell.c;
    return true;
  }
  // The curve is drawn for ages from construction on; ln(1 / age) has no
  // value for a negative age.
  if (!(age >= 0.0) || !std::isfinite(age)) {
    // The negated comparison also catches NaN, which a plain age < 0 would let through.
    out[0] = 0.0;
    return false;
  }
  // At ages 0 and 1, x is 0 and c^x is 1, leaving e^(a - b). Cell 0 then gives 3.4 - e^(49.519 -
  // 52.356) = 3.4 - 0.0586, rounded to 3.341.
  const double x = std::log(1.0 / (age == 0.0 ? 1.0 : age));
  const double psr = cell.psrInitial - std::exp(cell.a - cell.b * std::pow(cell.c, x));
  out[0] = RoundTo(true, psr, 4);
  return true;
}

OverlayPsrInputs OverlayPsrInputsOf(const LayrixDocData& d, double subgradeDesignModulusPsi) {
  OverlayPsrInputs in;
  in.age = d.m_ExtraInt13;
  in.mill = d.OverlayMill != 0;
  in.thickness = d.m_SetupValue3;
  in.soilModulusKsi = subgradeDesignModulusPsi * 0.001;
  in.dailyEsal = DailyEsal(d);
  return in;
}

OverlayPsr ComputeOverlayPsr(const OverlayPsrInputs& in) {
  OverlayPsr result;
  result.year = in.age;
  double value = 0.0, coefficients[4];
  if (PerformanceCurveTable(0, in.mill, in.age, in.thickness, in.soilModulusKsi, in.dailyEsal, {&value, 1}))
    result.psr = value;
  // This mode does not look at the age, so the coefficients are filled even when the call above
  // left psr empty.
  PerformanceCurveTable(1, in.mill, in.age, in.thickness, in.soilModulusKsi, in.dailyEsal, coefficients);
  result.coefficients = {coefficients[0], coefficients[1], coefficients[2], coefficients[3]};
  return result;
}

PsrDialogRows PsrDialogRowsOf(const OverlayPsrInputs& in, bool si) {
  auto number = [](double x) { return DoubleToText(true, x, 3, true, true); };
  PsrDialogRows rows;
  rows.thickness = "Thickness (" + LengthUnitLabel(si) + ")\t\t" + number(InchToMm(si, in.thickness)) +
                   (si ? "\t\t< 51\t\t51 - 102\t\t>=102" : "\t\t< 2\t\t2 - 4\t\t>= 4");
  // The psi to kPa factor also turns ksi into MPa: 8 becomes about 55, in line with the SI bounds
  // of this row.
  rows.soil = "Soil Modulus (" + ModulusUnitLabel(si) + ")\t" + number(PsiToKPa(si, in.soilModulusKsi)) +
              (si ? "\t\t< 55\t\t55 - 110\t\t>= 110" : "\t\t< 8\t\t8 - 16\t\t>= 16");
  rows.esal = "Daily ESAL\t\t" + number(in.dailyEsal) + "\t\t< 50\t\t50 - 300\t\t>= 300";
  rows.mill = in.mill ? "Mill && Overlay" : "";
  return rows;
}
