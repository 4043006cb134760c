/*
 * Edits, checks, sorts and prepares pastes for the points behind a two-column grid. Suction and
 * water are parallel vectors, so each insertion, removal or reordering is done to both alike;
 * `Count` looks at suction alone. Values below 0 mark blank cells, which lets half-filled rows
 * live in the vectors until `CheckSwccPoints` finds them. For a paste, `RefuseSwccPaste` comes
 * first, then `SwccRowsForPaste` sizes the grid.
 */
#include "tools/SwccPoints.h"

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasSteps.h"
#include "grid/GridCtrl.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

}  // namespace

std::string SwccCellText(const SwccPoints& p, int point, int column, bool english) {
  if (point < 0 || point >= p.Count()) return {};
  if (column == 0)
    return p.suction[point] < 0.0 ? std::string()
                                  : DoubleToText(true, KPaToPsi(english, p.suction[point]), 4, true, true);
  return p.water[point] < 0.0 ? std::string() : DoubleToText(false, p.water[point], 4, false, true);
}

std::string RefuseSwccValue(int column, double shown, bool english) {
  const char* name = column == 1 ? "Water content" : english ? "Pressure" : "Suction";
  return RangeRefusal(name, shown, 0.0);
}

// Departure from the cells' rule of reading, which dropped every ',':
// "0,25" typed as a water content was stored as 25.
std::string RefuseSwccComma(int row, int column, const std::string& text, bool english) {
  const char* name = column == 1 ? "water content" : english ? "pressure" : "suction";
  return DecimalCommaRefusal("Row " + std::to_string(row) + ", " + name, text);
}

bool StoreSwccCell(SwccPoints& p, int row, int column, std::string& text, bool english, int entryRow) {
  if (row < 1) return false;
  const bool grows = row == entryRow;
  // An edit can land past the stored points: with 2 points, row 5 adds points for rows 3 to 5, and
  // only the edited cell of row 5 is then filled.
  if (p.Count() < row) {
    p.suction.resize(row, -1.0);
    p.water.resize(row, -1.0);
  }
  if (column == 0)
    // A suction too large for kilopascals is held at the largest number, never infinity.
    p.suction[row - 1] = std::clamp(PsiToKPa(english, TextToDouble(true, text, 4, true, true)), -kLargest, kLargest);
  else
    p.water[row - 1] = TextToDouble(false, text, 4, false, true);
  return grows;
}

SwccRowRange InsertSwccRows(SwccPoints& p, int top, int bottom, int lastRow) {
  SwccRowRange range;
  // `std::clamp` needs its low bound no higher than its high one, hence the inner max for a grid
  // with no rows below the header.
  range.top = std::clamp(top, 1, std::max(1, lastRow));
  range.bottom = std::max(bottom, range.top);
  const int count = range.bottom - range.top + 1;
  // The entry row has no point behind it. With 3 points and `top` at row 4, the blanks go in at
  // index 3, the end.
  const int at = std::min(range.top - 1, p.Count());
  p.suction.insert(p.suction.begin() + at, count, -1.0);
  p.water.insert(p.water.begin() + at, count, -1.0);
  return range;
}

SwccRowRange DeleteSwccRows(SwccPoints& p, int top, int bottom, int lastRow) {
  SwccRowRange range;
  // A selection of rows 2 to 4 with row 4 the entry row shrinks to 2 to 3.
  if (bottom == lastRow) --bottom;
  if (top >= lastRow || bottom < 0) return range;
  range.top = std::max(top, 1);
  range.bottom = std::min(bottom, p.Count());
  // Has to come before the erasing, which would otherwise get iterators in reverse order.
  if (range.Empty()) return range;
  // Rows count from 1 and the end of an erase is exclusive: rows 2 to 3 remove the points at 1 and
  // 2.
  p.suction.erase(p.suction.begin() + (range.top - 1), p.suction.begin() + range.bottom);
  p.water.erase(p.water.begin() + (range.top - 1), p.water.begin() + range.bottom);
  return range;
}

SwccCheck CheckSwccPoints(SwccPoints& p) {
  bool zero = false, blank = false;
  // No increment here: after an erase the next point has moved into index `k` and must be looked
  // at too.
  for (int k = 0; k < p.Count();) {
    const bool noSuction = p.suction[k] < 0.0, noWater = p.water[k] < 0.0;
    if (noSuction && noWater) {
      p.suction.erase(p.suction.begin() + k);
      p.water.erase(p.water.begin() + k);
      continue;
    }
    if (p.suction[k] == 0.0) zero = true;
    if (noSuction != noWater) blank = true;
    ++k;
  }
  // A half-blank point outranks a missing zero. Wholly blank points are gone from `p` whatever the
  // result.
  if (blank) return SwccCheck::BlankCell;
  return zero ? SwccCheck::Valid : SwccCheck::NoZeroSuction;
}

void AddZeroSuctionPoint(SwccPoints& p, bool calculate) {
  p.suction.insert(p.suction.begin(), 0.0);
  // Left at -1, the new point is half blank, and `CheckSwccPoints` reports `BlankCell` until the
  // user fills it.
  p.water.insert(p.water.begin(), calculate ? 0.1 : -1.0);
}

void SortSwccPoints(SwccPoints& p) {
  const int n = p.Count();
  if (n < 2) return;
  std::vector<int> order(n);
  std::vector<double> keys = p.suction;
  // `order` receives each key's former index: suctions 5, 0, 2 give 1, 2, 0, by which the water
  // contents are then picked.
  SortWithIndex(true, keys.data(), order.data(), n);
  std::vector<double> water(n);
  for (int i = 0; i < n; ++i) water[i] = p.water[order[i]];
  p.suction = keys;
  p.water = water;
}

std::string RefuseSwccPaste(std::string_view text, int topRow, int topColumn, bool english) {
  const std::optional<grid::PastedCell> found =
      grid::FindPastedCell(text, {topRow, topColumn}, [](const grid::PastedCell& p) {
        // A comma in a field that lands on the header or beyond column 1 refuses nothing.
        return p.cell.row >= 1 && p.cell.col >= 0 && p.cell.col <= 1 && HasNonThousandsComma(p.text);
      });
  if (!found) return {};
  return "Nothing was pasted.\n" + RefuseSwccComma(found->cell.row, found->cell.col, std::string(found->text), english);
}

SwccPasteRows SwccRowsForPaste(std::string_view text, int topRow, int rowCount) {
  const std::size_t lines = grid::PastedLineCount(text);
  // Negative inputs are raised to 0 first, as they would wrap to huge unsigned numbers.
  const std::size_t top = static_cast<std::size_t>(std::max(topRow, 0));
  const std::size_t had = static_cast<std::size_t>(std::max(rowCount, 0));
  if (top + lines <= had) return {false, rowCount};
  // The subtraction cannot wrap, since the line above has returned unless the sum exceeds `had`.
  // Four lines at row 3 of a 5-row grid need 3 + 4 = 7 rows, two more than it had.
  if (top + lines - had > static_cast<std::size_t>(kSwccPasteRowLimit)) return {true, rowCount};
  return {false, static_cast<int>(top + lines)};
}
