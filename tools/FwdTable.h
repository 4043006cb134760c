#pragma once
// The falling-weight deflectometer (FWD) test table of a project: per test
// row a near-crack flag, eight values and a comment, held in US customary
// units (decimal hours, F, kips, mils). A value never filled holds the
// missing marker and shows as an empty cell. The three row arrays are the
// project's own; every operation here keeps them the same length.

#include <string>
#include <string_view>

#include "base/GrowableArray.h"

inline constexpr double kFwdMissing = -100.0;
inline constexpr int kFwdValuesPerRow = 8;

// The eight values of a test row; the last is kept but never read.
enum FwdValue { kFwdTime = 0, kFwdTemperature, kFwdLoad, kFwdD0, kFwdD12, kFwdD24, kFwdD36, kFwdSpare };

// The FWD vector the project keeps beside the table (eight doubles).
enum FwdVectorItem {
  kFwdLowAirTemp = 0,     // previous day's low air temperature (F)
  kFwdHighAirTemp = 1,    // previous day's high air temperature (F)
  kFwdTestThickness = 2,  // asphalt thickness at the time of the tests (in.)
  kFwdTempSlope = 3,      // slope of log10 modulus over temperature (per F)
  kFwdMeanLogModulus = 4, // result: mean temperature-corrected log10 modulus (ksi)
  kFwdModulusCov = 5,     // result: COV of the modulus (percent)
  kFwdTwoWayAadt = 6,     // two-way AADT
  kFwdReductionRate = 7,  // deflection reduction per inch of net overlay, 0..1
};
inline constexpr int kFwdVectorSize = 8;
inline constexpr double kFwdDefaultReductionRate = 0.11;

// Grid columns of the table: 0 the location label, 1 time, 2 temperature,
// 3 load, 4-7 the four deflections, 8 the comment.
inline constexpr int kFwdColumns = 9;
inline constexpr int kFwdCommentColumn = 8;
inline constexpr int kFwdCommentWidensAfter = 15;  // characters

inline bool IsMissingFwdValue(double value) { return value < -99.0; }

struct FwdTable {
  IntArray nearCrack;
  DoubleArray values;  // kFwdValuesPerRow per row
  StringArray comments;

  int Rows() const { return nearCrack.GetSize(); }
  double Value(int row, int item) const { return values[row * kFwdValuesPerRow + item]; }
  double& Value(int row, int item) { return values[row * kFwdValuesPerRow + item]; }

  // `count` new rows (flag 0, every value missing, no comment) before `row`.
  void InsertRows(int row, int count);
  // Rows first..last, both included.
  void RemoveRows(int first, int last);
  bool IsEmptyRow(int row) const;     // values 0..6 all missing
  bool IsCompleteRow(int row) const;  // none of values 0..6 missing
};

// The three arrays made the same length (a file may hold them otherwise): the
// longest decides, shorter ones are filled as new rows are.
void MakeFwdRowsConsistent(FwdTable& table);

// ---- cells

// The text of a stored value in grid column 1..8 in the unit option: the time
// as "h:mm AM", the temperature with 1 decimal, the load with 2 (kN 1) and the
// deflections with 1 (micrometres 0), both with thousands commas; a missing
// value gives an empty text.
std::string FwdCellText(const FwdTable& table, int row, int column, bool si);

// The message a text entered or pasted in grid column 1..8 of test row `row`
// is refused with, empty when the column takes it: a test time that does not
// read as a clock time (ParseClockTime), with kClockTimeMessage, and a number
// (columns 2-7) with a comma that cannot separate thousands
// (DecimalCommaRefusal, naming the cell as FwdCellName does).
std::string RefuseFwdCell(int row, int column, const std::string& text, bool si);

// A cell as a message names it: the test row's location number and the
// column ("Location 2, deflection at 12 in.").
std::string FwdCellName(int row, int column, bool si);

// A cell entered or pasted in grid column 1..8 of test row `row`: the text is
// read by the column's rule, limited, stored in US units and rewritten in the
// normal form the cell then shows. An empty text stores the missing marker; a
// refused text (RefuseFwdCell) stores nothing and becomes the text of what the
// cell held. Returns true when the comment became longer than the column shows.
bool EnterFwdCell(FwdTable& table, int row, int column, std::string& text, bool si);

// ---- pasting, and the table's size

// Each pasted line that reaches the entry row makes a test row. A paste whose
// lines could take the table past kMostFwdTestRows rows, the most a project
// file keeps, is refused whole before any cell changes, with
// kFwdPasteLimitMessage. Departure from the dialog's paste, which sets no
// bound: a clipboard of a hundred thousand lines made as many rows, which the
// project could then not save. The lines counted are those up to the last one
// holding more than white space (grid::PastedLineCount).
// The other paths hold the table to the same rows, with kFwdRowLimitMessage,
// where the dialog sets no bound either: a cell typed into the entry row of a
// full table is refused (the cell stays empty), Insert Rows inserts no more
// rows than are left, and OK refuses a table that holds more.
inline constexpr const char* kFwdPasteLimitMessage = "A paste can make at most 10,000 FWD rows.";
inline constexpr const char* kFwdRowLimitMessage = "The FWD table can hold at most 10,000 rows.";

// The refusal of a whole paste whose first line lands on test row `topRow` and
// whose first field lands in grid column `topColumn`: a field landing in a
// number column (2-7) of a test row with a comma that cannot separate
// thousands refuses the paste before any cell changes, the first such cell
// named (RefuseFwdCell); empty when the paste is taken. Test times and
// comments are not looked at here. Departure from the dialog's paste, which
// reads each cell as typed: a row copied from a spreadsheet that writes
// decimal commas ("70,5  9,00  30,5") was read as 140 F, 20 kips and 305
// mils, held at the limits; refused cell by cell it would leave rows half
// pasted, so the whole paste is refused instead.
std::string RefuseFwdPaste(std::string_view text, int topRow, int topColumn, bool si);

// True when a paste of `text` whose first line lands on test row `topRow` (the
// entry row is test row Rows()) must be refused: its lines would reach past
// kMostFwdTestRows, whatever the table holds now.
bool FwdPasteTooLong(std::string_view text, int topRow);

// The rows the table can still take before it holds kMostFwdTestRows;
// negative when it holds more (a table handed in that way).
int FwdRowsLeft(const FwdTable& table);

// ---- the completeness check

inline constexpr const char* kFwdIncompleteMessage = "Fill in missing data or delete incomplete rows.";
inline constexpr const char* kFwdDeflectionWarning =
    "Some deflections may be incorrect.\nValues should decrease with distance from center.\n"
    "Do you want to correct the data before closing this window?";
inline constexpr const char* kFwdDeflectionWarningCaption = "Deflection Warning";

struct FwdTableCheck {
  int rowsRemoved = 0;                // rows whose seven values were all missing
  bool complete = true;               // no remaining row misses a value
  bool deflectionsIncrease = false;   // a deflection exceeds the one nearer the load
};

// Removes the rows with nothing in them and reports what remains.
FwdTableCheck ValidateTable(FwdTable& table);

// "Calculate" is offered for two or more rows, none of them incomplete.
bool CanCalculateFwd(const FwdTable& table);
