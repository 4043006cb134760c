#pragma once
// The present serviceability rating (PSR) of an HMA overlay on an existing
// asphalt pavement: a sigmoidal performance curve,
//   PSR = PSRinitial - e^(a - b c^x), x = ln(1 / age),
// whose coefficients a fixed table gives by the overlay thickness, the soil
// modulus, the daily ESALs and whether the old pavement is milled first.
// Also what the serviceability dialog shows of the current design.

#include <optional>
#include <span>
#include <string>

#include "app/LayrixDocData.h"

struct PerformanceCurveCell {
  double psrInitial, a, b, c;
};

// Cells 9 t + 3 s + e: t the thickness class (< 2, 2 - 4, >= 4 in.; + 3 when
// milled), s the soil class (< 8, 8 - 16, >= 16 ksi), e the traffic class
// (< 50, 50 - 300, >= 300 ESALs a day). Every bound belongs to the upper class.
inline constexpr int kPerformanceCurveCells = 54;
int PerformanceCurveCellIndex(bool mill, double thickness, double soilModulusKsi, double dailyEsal);
const PerformanceCurveCell& PerformanceCurve(int cellIndex);  // 0..53, held there

// Mode 0 writes the PSR at `age` (an age of 0 counts as 1), rounded to 4
// significant digits, to out[0]; any other mode writes the cell's PSRinitial,
// a, b and c to out[0..3]. A negative or non-finite age has no PSR: mode 0
// then writes 0 (the value of no result) and returns false. `out` holds at
// least 1 double for mode 0, 4 otherwise (false with nothing written when not).
bool PerformanceCurveTable(int mode, bool mill, double age, double thickness, double soilModulusKsi,
                           double dailyEsal, std::span<double> out);

// The current design's inputs: the age m_PredictionYear, OverlayMill, the
// HMA thickness m_TotalHMAThickness, the subgrade design modulus (psi, as the
// output view derives it) in ksi and the daily ESALs (DailyEsal).
struct OverlayPsrInputs {
  int age = 0;
  bool mill = false;
  double thickness = 0;
  double soilModulusKsi = 0;
  double dailyEsal = 0;
};
OverlayPsrInputs OverlayPsrInputsOf(const LayrixDocData& d, double subgradeDesignModulusPsi);

// The output's PSR of an overlay design and the coefficients of its cell, as
// the output view keeps them (m_OverlayPSRValue, m_OverlayPSRCoefs,
// m_nPSRYear). `psr` is empty for an age that has none.
struct OverlayPsr {
  std::optional<double> psr;
  PerformanceCurveCell coefficients{};
  int year = 0;
};
OverlayPsr ComputeOverlayPsr(const OverlayPsrInputs& in);

// The dialog's three rows (statics 1993-1995: the label, the current design's
// value to 3 significant digits, the bounds of the classes) in the project's
// units, and static 1996, "Mill && Overlay" (one ampersand shown) for a milled
// design. The table itself is always looked up in inches, ksi and ESALs.
struct PsrDialogRows {
  std::string thickness, soil, esal, mill;
};
PsrDialogRows PsrDialogRowsOf(const OverlayPsrInputs& in, bool siUnits);
