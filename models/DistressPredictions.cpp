/*
 * Builds the text grid of predicted condition indices and distresses, and the small rules around
 * its inputs. DistressInputsOf gathers the project's values, and BuildDistressGrid resolves them
 * to a table cell, fetches numeric blocks from ConditionIndexTable and lets one of two fillers
 * turn them into text for the chosen view. When no cell fits, the grid keeps its names and
 * headings and carries a note instead of numbers.
 */
#include "models/DistressPredictions.h"

#include <algorithm>
#include <initializer_list>

#include "base/Numbers.h"
#include "engine/FormulasSteps.h"
#include "models/PredictionInputs.h"

namespace {

// Indexed by grid row, so the order is fixed by the row constants below: distress j stands at row
// 6 + j, which puts patching (j = 9) on row 15. The empty name at row 5 separates the indices from
// the distresses.
constexpr const char* kRowNames[kDistressGridRows] = {
    "Index/Distress",
    "PSR (Present Serviceability Rating)",
    "SR (Surface Rating)",
    "PQI (Pavement Quality Index)",
    "IRI (Estimated from PSR)",
    "",
    "Total Transverse Cracks (n/50*100%)",
    "Severe Transverse Cracks (n/50*100%)",
    "Total Longitudinal Cracks (% of length)",
    "Severe Longitudinal Cracks (% of length)",
    "Sum of Longitudinal Distresses (% lgth)",
    "Multiple Cracks (% of length)",
    "Alligator Cracks (% of length)",
    "Rutting >= 0.5\" (% of length)",
    "Weather & Raveling (% of length)",
    "Patching (% of length)",
};
constexpr int kPsrRow = 1, kSrRow = 2, kPqiRow = 3, kIriRow = 4, kFirstDistressRow = 6;

std::string Number(double x) { return DoubleToText(true, x, 3, true, true); }

// The kind arrives as a double because it travels in the coefficients block; the clamp keeps the
// subscript inside the names.
std::string ModelName(double kind) {
  static constexpr const char* kNames[] = {"Linear", "Polynomial", "Sigmoidal"};
  return kNames[std::clamp(static_cast<int>(kind), 0, 2)];
}

using Cells = std::initializer_list<std::string>;

// Columns 1 onward of one row; column 0 keeps its name.
void SetRow(DistressGrid& g, int row, Cells cells) {
  int col = 1;
  for (const std::string& text : cells) g.text[row][col++] = text;
}

void SetHeadings(DistressGrid& g, PredictionView view) {
  if (view == PredictionView::Values)
    SetRow(g, 0, {"Value", "Model", "R^2"});
  else
    SetRow(g, 0, {"Model", "R^2", "a1", "a2", "a3", "a4"});
}

// Needs both blocks: the numbers come from v, but only c holds the model kinds of PSR and SR.
void FillValuesView(DistressGrid& g, int cell, const double* v, const double* c) {
  SetRow(g, kPsrRow, {Number(v[kPsrAt]), ModelName(c[kPsrKindAt]), Number(v[kPsrAt + 1])});
  SetRow(g, kSrRow, {Number(v[kSrAt]), ModelName(c[kSrKindAt]), Number(v[kSrAt + 1])});
  SetRow(g, kPqiRow, {Number(v[kPqiAt]), "SQRT(PSR*SR)", Number(v[kPqiAt + 1])});
  SetRow(g, kIriRow, {Number(v[kIriAt]), "Polynomial", Number(v[kIriAt + 1])});
  for (int j = 0; j < kDistresses; ++j) {
    const double r2 = v[2 * j + 1];
    if (r2 > 0.0 && DistressModelGiven(cell, j))
      SetRow(g, kFirstDistressRow + j, {Number(v[2 * j]), "Sigmoidal", Number(r2)});
  }
}

void FillCoefficientsView(DistressGrid& g, int cell, const double* c) {
  // The record stores R² last, at offset 4, while the grid shows it before a1 to a4.
  auto indexRow = [&](int row, int at, int kind) {
    SetRow(g, row, {ModelName(c[kind]), Number(c[at + 4]), Number(c[at]), Number(c[at + 1]), Number(c[at + 2]),
                    Number(c[at + 3])});
  };
  indexRow(kPsrRow, kPsrRecordAt, kPsrKindAt);
  indexRow(kSrRow, kSrRecordAt, kSrKindAt);
  auto decimals4 = [](double x) { return DoubleToText(false, x, 4, true, true); };
  // IRI has three coefficients and no R², so the a4 column stays untouched; PQI gets no row here,
  // being a root and not a fitted polynomial.
  SetRow(g, kIriRow, {"Poly", "", decimals4(kIriCoefficients[0]), decimals4(kIriCoefficients[1]),
                      decimals4(kIriCoefficients[2])});
  for (int j = 0; j < kDistresses; ++j)
    if (DistressModelGiven(cell, j))
      SetRow(g, kFirstDistressRow + j, {"Sigmoid", Number(c[3 * j + 2]), Number(c[3 * j]), Number(c[3 * j + 1])});
}

}  // namespace

bool FunctionalTypeChosen(const LayrixDocData& d) {
  return d.m_EsalDataSet >= 0 && d.m_EsalDataSet < kTableFunctionalTypes;
}

// A negative selection, such as none made, gives nothing rather than a type.
std::optional<int> FunctionalTypeFromSelection(int selection) {
  if (selection < 0 || selection >= kTableFunctionalTypes) return std::nullopt;
  return selection;
}

DistressInputs DistressInputsOf(const LayrixDocData& d) {
  DistressInputs in;
  in.category = PavementCategoryOf(d);
  in.functionalType = d.m_EsalDataSet;
  in.years = std::clamp(d.m_ExtraInt13, 0, kLastPredictionYear);
  in.hmaThickness = d.m_SetupValue3;
  in.subgradeModulusKsi = EnteredSubgradeModulusKsi(d);
  in.dailyEsal = DailyEsal(d);
  return in;
}

int StepPredictionYear(int years, int direction) {
  const double stepped = SnapToStep(direction, years, 0, kLastPredictionYear, 1);
  return static_cast<int>(std::clamp(stepped, 0.0, static_cast<double>(kLastPredictionYear)));
}

DistressGrid BuildDistressGrid(PredictionView view, const DistressInputs& in) {
  DistressGrid g;
  g.columns = view == PredictionView::Values ? 4 : 7;
  for (int row = 0; row < kDistressGridRows; ++row) g.text[row][0] = kRowNames[row];
  SetHeadings(g, view);

  // Found here as well as inside ConditionIndexTable, because the fillers need the cell for
  // DistressModelGiven and a failure needs its own note.
  const int cell = ConditionCell(in.category, in.functionalType, in.hmaThickness, in.subgradeModulusKsi,
                                 in.dailyEsal);
  if (cell < 0) {
    // The category is tested first, so its note wins when both category and functional type are
    // outside the table.
    g.note = in.category < 0 || in.category >= kPavementCategories ? kNoCategoryNote : kNoFunctionalTypeNote;
    return g;
  }

  double values[kValuesBlockSize], coefficients[kCoefficientsBlockSize];
  // With the years clamped and the cell known to be valid, neither call below can be refused, so
  // their results are not checked and both arrays are filled.
  const double years = std::clamp(in.years, 0, kLastPredictionYear);
  ConditionIndexTable(PredictionView::Values, in.category, in.functionalType, years, in.hmaThickness,
                      in.subgradeModulusKsi, in.dailyEsal, values);
  ConditionIndexTable(PredictionView::Coefficients, in.category, in.functionalType, years, in.hmaThickness,
                      in.subgradeModulusKsi, in.dailyEsal, coefficients);
  if (view == PredictionView::Values)
    FillValuesView(g, cell, values, coefficients);
  else
    FillCoefficientsView(g, cell, coefficients);

  // Zero values and zero R² show as blank cells.
  for (auto& row : g.text)
    for (int col = 1; col < g.columns; ++col)
      if (row[col] == "0") row[col].clear();
  return g;
}

std::vector<int> DistressColumnWidths(PredictionView view, int width) {
  const bool values = view == PredictionView::Values;
  // Integer division keeps the sum within a non-negative width: 509 gives 202 + 3 * 101 = 505 for
  // Values and 202 + 6 * 50 = 502 for Coefficients.
  std::vector<int> widths(values ? 4 : 7, values ? width / 5 : width / 10);
  widths[0] = 2 * (width / 5);
  return widths;
}
