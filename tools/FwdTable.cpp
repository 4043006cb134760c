#include "tools/FwdTable.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/ClockTime.h"
#include "app/ProjectFile.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "grid/GridCtrl.h"

void FwdTable::InsertRows(int row, int count) {
  if (count <= 0) return;
  row = std::clamp(row, 0, Rows());
  nearCrack.InsertAt(row, 0, count);
  values.InsertAt(row * kFwdValuesPerRow, kFwdMissing, count * kFwdValuesPerRow);
  comments.InsertAt(row, std::string(), count);
}

void FwdTable::RemoveRows(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, Rows() - 1);
  if (first > last) return;
  const int count = last - first + 1;
  nearCrack.RemoveAt(first, count);
  values.RemoveAt(first * kFwdValuesPerRow, count * kFwdValuesPerRow);
  comments.RemoveAt(first, count);
}

bool FwdTable::IsEmptyRow(int row) const {
  for (int k = kFwdTime; k <= kFwdD36; ++k)
    if (!IsMissingFwdValue(Value(row, k))) return false;
  return true;
}

bool FwdTable::IsCompleteRow(int row) const {
  for (int k = kFwdTime; k <= kFwdD36; ++k)
    if (IsMissingFwdValue(Value(row, k))) return false;
  return true;
}

void MakeFwdRowsConsistent(FwdTable& table) {
  const int rows = std::max({table.nearCrack.GetSize(), table.comments.GetSize(),
                             (table.values.GetSize() + kFwdValuesPerRow - 1) / kFwdValuesPerRow});
  while (table.nearCrack.GetSize() < rows) table.nearCrack.Add(0);
  while (table.comments.GetSize() < rows) table.comments.Add(std::string());
  while (table.values.GetSize() < rows * kFwdValuesPerRow) table.values.Add(kFwdMissing);
}

// ---- cells

namespace {

// How a numeric column reads and shows: its conversion, decimals in English
// and SI units, limits in stored units and thousands commas.
struct FwdNumberColumn {
  UnitConversion unit;
  int decimals, siDecimals;
  double low, high;
  bool commas;
};

const FwdNumberColumn& NumberColumn(int column) {
  static const FwdNumberColumn kTemperature{kTemperatureUnit, 1, 1, -40.0, 140.0, false};
  static const FwdNumberColumn kLoad{kLoadUnit, 2, 1, 1.0, 20.0, true};
  static const FwdNumberColumn kDeflection{kThicknessUnit, 1, 0, 0.0, 1e300, true};  // mils / micrometres
  return column == 2 ? kTemperature : column == 3 ? kLoad : kDeflection;
}

// Grid columns 2-7: the temperature, the load and the four deflections.
bool IsNumberColumn(int column) { return column >= 2 && column <= 7; }

std::string ClockText(double hours) {
  int hour = static_cast<int>(std::floor(hours));
  int minute = static_cast<int>(std::lround((hours - hour) * 60.0));
  if (minute == 60) {
    ++hour;
    minute = 0;
  }
  return FormatClockTime(hour, minute, false);
}

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

std::string FwdCellText(const FwdTable& table, int row, int column, bool si) {
  if (row < 0 || row >= table.Rows() || column < 1 || column >= kFwdColumns) return {};
  if (column == kFwdCommentColumn) return table.comments[row];
  const double value = table.Value(row, column - 1);
  if (IsMissingFwdValue(value)) return {};
  if (column == 1) return ClockText(value);
  const FwdNumberColumn& c = NumberColumn(column);
  return DoubleToText(false, c.unit.toShown(si, value), si ? c.siDecimals : c.decimals, false, c.commas);
}

std::string FwdCellName(int row, int column, bool si) {
  constexpr double kOffsets[] = {0, 12, 24, 36};  // in.
  std::string name;
  if (column == 1) name = "test time";
  else if (column == 2) name = "temperature";
  else if (column == 3) name = "FWD load";
  else if (column >= 4 && column <= 7)
    name = "deflection at " + DoubleToText(false, InchToMm(si, kOffsets[column - 4]), 0, true, true) + " " +
           LengthUnitLabel(si);
  else name = "comment";
  return "Location " + std::to_string(row + 1) + ", " + name;
}

// A test time that does not read as a clock time is refused with a message,
// and the cell keeps the time it held. Departure from the dialog's cell rule,
// under which every entry is read and none is refused: the time was read from
// the digits alone, so "-1" was taken as 1:00 PM and "1e308" as an afternoon
// hour, a time the user never gave, silently. A number with a comma that
// cannot separate thousands is refused likewise, where the cell rule read it
// with every comma dropped: "30,5" was 305 mils and "1.234,5" 1.23 kips.
std::string RefuseFwdCell(int row, int column, const std::string& text, bool si) {
  if (IsNumberColumn(column)) return DecimalCommaRefusal(FwdCellName(row, column, si), text);
  if (column != 1 || IsBlank(text)) return {};
  std::string copy = text;
  return ParseClockTime(copy, false) ? std::string() : kClockTimeMessage;
}

bool EnterFwdCell(FwdTable& table, int row, int column, std::string& text, bool si) {
  if (row < 0 || row >= table.Rows() || column < 1 || column >= kFwdColumns) return false;
  if (column == kFwdCommentColumn) {
    table.comments[row] = text;
    return static_cast<int>(text.size()) > kFwdCommentWidensAfter;
  }
  double& stored = table.Value(row, column - 1);
  if (IsBlank(text)) {
    // A cleared cell is a value no longer given, not a zero.
    stored = kFwdMissing;
    text.clear();
    return false;
  }
  if (column == 1) {
    if (const std::optional<platform::LocalTime> t = ParseClockTime(text, false))
      stored = t->hour + t->minute * 0.016666666666666666;
    else
      text = FwdCellText(table, row, column, si);  // refused: the cell keeps what it held
    return false;
  }
  if (HasNonThousandsComma(text)) {
    text = FwdCellText(table, row, column, si);  // refused: the cell keeps what it held
    return false;
  }
  const FwdNumberColumn& c = NumberColumn(column);
  const int decimals = si ? c.siDecimals : c.decimals;
  const double shown = TextToDouble(false, text, decimals, false, c.commas);
  stored = std::clamp(c.unit.toStored(si, shown), c.low, c.high);
  if (stored != c.unit.toStored(si, shown)) {
    // Limited: the cell shows the limit, and holds what that text reads as,
    // so that the cell entered again keeps its value (the limit's text in
    // other units need not read back as the limit itself).
    text = DoubleToText(false, c.unit.toShown(si, stored), decimals, false, c.commas);
    stored = std::clamp(c.unit.toStored(si, TextToDouble(false, text, decimals, false, c.commas)), c.low, c.high);
  }
  return false;
}

// ---- pasting

static_assert(kMostFwdTestRows == 10000, "kFwdPasteLimitMessage and kFwdRowLimitMessage name the limit");

bool FwdPasteTooLong(std::string_view text, int topRow) {
  const std::size_t reach = static_cast<std::size_t>(std::max(topRow, 0)) + grid::PastedLineCount(text);
  return reach > static_cast<std::size_t>(kMostFwdTestRows);
}

std::string RefuseFwdPaste(std::string_view text, int topRow, int topColumn, bool si) {
  const std::optional<grid::PastedCell> found =
      grid::FindPastedCell(text, {topRow, topColumn}, [](const grid::PastedCell& p) {
        return p.cell.row >= 0 && IsNumberColumn(p.cell.col) && HasNonThousandsComma(p.text);
      });
  if (!found) return {};
  return "Nothing was pasted.\n" + RefuseFwdCell(found->cell.row, found->cell.col, std::string(found->text), si);
}

int FwdRowsLeft(const FwdTable& table) { return kMostFwdTestRows - table.Rows(); }

// ---- the completeness check

FwdTableCheck ValidateTable(FwdTable& table) {
  FwdTableCheck check;
  for (int row = table.Rows() - 1; row >= 0; --row)
    // A row that holds only a comment is something the user typed: it stays
    // (and counts as incomplete) rather than vanish with its text.
    if (table.IsEmptyRow(row) && table.comments[row].empty()) {
      table.RemoveRows(row, row);
      ++check.rowsRemoved;
    }
  for (int row = 0; row < table.Rows(); ++row) {
    if (!table.IsCompleteRow(row)) {
      check.complete = false;
      continue;
    }
    const double d0 = table.Value(row, kFwdD0), d12 = table.Value(row, kFwdD12);
    const double d24 = table.Value(row, kFwdD24), d36 = table.Value(row, kFwdD36);
    if (d12 > d0 || d24 > d12 || d36 > d24) check.deflectionsIncrease = true;
  }
  return check;
}

bool CanCalculateFwd(const FwdTable& table) {
  if (table.Rows() < 2) return false;
  for (int row = 0; row < table.Rows(); ++row)
    if (!table.IsCompleteRow(row)) return false;
  return true;
}
