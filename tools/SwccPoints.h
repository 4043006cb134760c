#pragma once
// The measured points of a soil-water characteristic curve as its grid edits
// them: suction in kPa and gravimetric water content, -1 marking a blank cell.
// Grid rows count from 1 (row 0 is the header); point k shows in row k + 1.

#include <string>
#include <string_view>
#include <vector>

struct SwccPoints {
  std::vector<double> suction;  // kPa
  std::vector<double> water;    // mass of water / mass of solids
  int Count() const { return static_cast<int>(suction.size()); }
};

// The text of a cell: column 0 the suction (psi in English units, 4
// significant digits), column 1 the water content (4 decimals); a blank value
// shows an empty cell.
std::string SwccCellText(const SwccPoints& p, int point, int column, bool english);

// A number typed into column 0 (the suction, shown as a pressure in English
// units) or column 1 (the water content): neither may be below 0, where a
// value would turn into the mark of a blank cell. The message refusing it
// ("Suction must be at least 0."), empty when it is taken.
std::string RefuseSwccValue(int column, double shown, bool english);

// A text typed into grid row `row`, column 0 or 1, with a comma that cannot
// separate thousands: the refusal naming the cell ("Row 2, water content")
// and the text (DecimalCommaRefusal); empty when every comma can be one.
std::string RefuseSwccComma(int row, int column, const std::string& text, bool english);

// Stores an edited cell of grid row `row` and rewrites its text in normal
// form. An edit in the entry row (row == entryRow, the grid's last row) adds
// the points up to it and returns true: the grid then grows by one entry row.
// Points added for rows not yet stored are blank (-1 in both cells), not 0:
// a pasted line whose cells were refused reads back as a blank row (dropped
// by OK), a line with one refused cell as a half-blank row (refused by OK),
// never as a point the user did not enter. A 0 there would read as a real
// suction or water content, since only values below 0 mark a blank cell.
bool StoreSwccCell(SwccPoints& p, int row, int column, std::string& text, bool english, int entryRow);

// Inserting rows before the selection: `top` held to 1..lastRow and `bottom`
// to at least `top`; as many blank points go in at point top - 1.
struct SwccRowRange {
  int top = 0, bottom = -1;
  bool Empty() const { return bottom < top; }
};
SwccRowRange InsertSwccRows(SwccPoints& p, int top, int bottom, int lastRow);
// Deleting the selected rows: the entry row (lastRow) is never deleted; a
// selection that starts on it deletes nothing. Returns the rows deleted.
SwccRowRange DeleteSwccRows(SwccPoints& p, int top, int bottom, int lastRow);

// What Sort and OK find. Points with both cells blank are removed first.
enum class SwccCheck {
  Valid,          // a zero-suction point and no blank cell
  BlankCell,      // a point with one blank cell: nothing sorted
  NoZeroSuction,  // no point at suction 0: the user is asked to add one
};
SwccCheck CheckSwccPoints(SwccPoints& p);

// The zero-suction point put in front: water content 0.1 when Layrix is to
// calculate it, else blank for the user to fill.
void AddZeroSuctionPoint(SwccPoints& p, bool calculate);

// Points in ascending suction, the water contents following.
void SortSwccPoints(SwccPoints& p);

// ---- Pasting

// Before a paste at grid row `topRow` (the top selected row) the grid makes
// room for the pasted lines: when they reach past its `rowCount` rows, it
// grows to topRow + lines rows. The text counts as the grid's paste reads it,
// up to its first NUL.
//
// Departure from the dialog's rule of growth, which counts every line (line
// feeds + 1) and sets no bound: only the lines up to the last one holding
// more than white space count, so the empty lines a copy ends with add no
// rows, and a paste whose lines reach more than kSwccPasteRowLimit rows past
// the grid's last row is refused with kSwccPasteLimitMessage (the limit and
// its text are ours). A clipboard of a million lines made a million rows.
inline constexpr int kSwccPasteRowLimit = 1000;
inline constexpr const char* kSwccPasteLimitMessage = "A paste can add at most 1,000 rows.";

// The refusal of a whole paste whose first line lands on grid row `topRow`
// and whose first field lands in column `topColumn`, when a field landing in
// a point's cell (row 1 on, column 0 or 1) holds a comma that cannot separate
// thousands, the first such cell named (RefuseSwccComma); empty when the
// paste is taken. The dialog asks it before the grid makes room for the
// paste. Departure from the dialog's paste, which read each cell with its
// commas dropped ("0,25" became 25); refused cell by cell it would leave
// rows half pasted.
std::string RefuseSwccPaste(std::string_view text, int topRow, int topColumn, bool english);

struct SwccPasteRows {
  bool refused = false;
  int rowCount = 0;  // the grid's rows before the paste, never fewer than it had
};
SwccPasteRows SwccRowsForPaste(std::string_view text, int topRow, int rowCount);
