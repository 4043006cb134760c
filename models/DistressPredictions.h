#pragma once
// The distress predictions of the designed pavement: what the dialog's opener
// takes from the project, the year's spin button, the functional-type
// question and the contents of the prediction grid in its two views. The
// windows only show what these give.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "models/ConditionIndex.h"

// ---- The functional-type question, asked while the project's type is not one
// of the four the table knows (4 Other; or a value outside 0..4).
bool FunctionalTypeChosen(const LayrixDocData& d);
// Combo 2045's items, whose index is the FunctionalType.
inline constexpr const char* kFunctionalTypeNames[kTableFunctionalTypes] = {
    "Interstate", "Principal Arterial", "Minor Arterial", "Collector/Local"};
// The type OK stores for the combo box's selection index, or nothing when no
// item of the list is selected (-1, or text typed into the edit field): OK is
// then refused with kChooseFunctionalTypeMessage.
std::optional<int> FunctionalTypeFromSelection(int selection);
inline constexpr char kChooseFunctionalTypeMessage[] = "Select a functional type from the list.";

// ---- What the opener fills in (after the question).
inline constexpr int kLastPredictionYear = 20;
struct DistressInputs {
  int category = kNoPavementCategory;  // PavementCategoryOf
  int functionalType = 0;              // m_FunctionalType
  int years = 0;                       // m_PredictionYear held within 0..20
  double hmaThickness = 0;             // m_TotalHMAThickness, in.
  double subgradeModulusKsi = 0;       // EnteredSubgradeModulusKsi
  double dailyEsal = 0;                // DailyEsal
};
DistressInputs DistressInputsOf(const LayrixDocData& d);

// The year after one click of the spin button (direction -1 or +1), held
// within 0..20.
int StepPredictionYear(int years, int direction);

// ---- The grid "DISTRESS": 16 rows, row 0 the headings; 4 columns in the
// Values view, 7 in the Coefficients view; column 0 names the indices and
// distresses. Numbers have 3 significant digits, and a cell whose text is
// "0" is empty. In the Values view a distress shows only when its model is
// fitted (R² above 0); a distress without a model shows empty in both views.
// When no prediction can be made (no pavement category, no functional type)
// only column 0 and the headings are filled and `note` says why.
inline constexpr int kDistressGridRows = 16;
inline constexpr int kDistressGridMaxColumns = 7;
struct DistressGrid {
  int columns = 4;
  std::array<std::array<std::string, kDistressGridMaxColumns>, kDistressGridRows> text;
  std::string note;
};
DistressGrid BuildDistressGrid(PredictionView view, const DistressInputs& inputs);

// Column widths in pixels for a grid client area `width` pixels wide: column
// 0 takes two fifths, the others a fifth (Values) or a tenth (Coefficients).
// The Values view's last column is then widened to fill the grid.
std::vector<int> DistressColumnWidths(PredictionView view, int width);
inline constexpr int kDistressHeadingHeight = 20;
inline constexpr int kDistressRowHeight = 16;

inline constexpr char kNoCategoryNote[] =
    "No predictions: the models cover asphalt on aggregate base, subbase or soil, "
    "and this structure has none of these under its asphalt.";
inline constexpr char kNoFunctionalTypeNote[] = "No predictions: the project has no functional type.";
