#include "xls/ExcelWorkbook.h"

#include "base/CaseFolding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// ---- ExcelCell

ExcelCell::ExcelCell(const ExcelCell& other)
    : value_(other.value_), type_(other.type_), formatIndex(other.formatIndex),
      rowSpan(other.rowSpan), colSpan(other.colSpan) {
  if (IsText()) value_.text = new biff::Text(*other.value_.text);
}

ExcelCell& ExcelCell::operator=(const ExcelCell& other) {
  if (this != &other) {
    ExcelCell copy(other);
    *this = std::move(copy);
  }
  return *this;
}

ExcelCell::ExcelCell(ExcelCell&& other) noexcept
    : value_(other.value_), type_(other.type_), formatIndex(other.formatIndex),
      rowSpan(other.rowSpan), colSpan(other.colSpan) {
  other.type_ = Empty;
}

ExcelCell& ExcelCell::operator=(ExcelCell&& other) noexcept {
  if (this != &other) {
    ReleaseText();
    formatIndex = other.formatIndex;
    rowSpan = other.rowSpan;
    colSpan = other.colSpan;
    value_ = other.value_;
    type_ = other.type_;
    other.type_ = Empty;
  }
  return *this;
}

void ExcelCell::ReleaseText() {
  if (IsText()) delete value_.text;
  type_ = Empty;
  value_.d = 0.0;
}

void ExcelCell::SetInteger(int value) {
  ReleaseText();
  type_ = Integer;
  value_.i = value;
}

void ExcelCell::SetDouble(double value) {
  ReleaseText();
  type_ = Double;
  value_.d = value;
}

void ExcelCell::SetText(biff::Text text) {
  ReleaseText();
  if (text.Length() == 0) return;
  if (text.wide) {
    if (text.units.size() > kMaxTextLength) {
      text.units.resize(kMaxTextLength);
      // A surrogate pair cut in half would leave half a character.
      if (text.units.back() >= 0xD800 && text.units.back() <= 0xDBFF) text.units.pop_back();
    }
  } else if (text.narrow.size() > kMaxTextLength) {
    text.narrow.resize(kMaxTextLength);
  }
  type_ = text.wide ? WString : String;
  value_.text = new biff::Text(std::move(text));
}

void ExcelCell::SetString(std::string_view utf8) { SetText(biff::TextFromUtf8(utf8)); }

void ExcelCell::SetWString(std::u16string_view text) {
  biff::Text t;
  t.wide = true;
  t.units.assign(text);
  SetText(std::move(t));
}

void ExcelCell::SetRKValue(std::uint32_t rk) {
  if (rk & 0x2) {
    const std::int32_t n = static_cast<std::int32_t>(rk) >> 2;
    if (!(rk & 0x1)) {
      SetInteger(n);
    } else if (n % 100 == 0) {
      SetInteger(n / 100);
    } else {
      SetDouble(n / 100.0);
    }
    return;
  }
  SetDouble(biff::DecodeRK(rk));
}

void ExcelCell::EraseContents() { ReleaseText(); }

bool ExcelCell::GetInteger(int* out) const {
  if (type_ == Integer) {
    *out = value_.i;
    return true;
  }
  // Only a number inside the int range truncates to one.
  if (type_ == Double && value_.d > -2147483649.0 && value_.d < 2147483648.0) {
    *out = static_cast<int>(value_.d);
    return true;
  }
  return false;
}

int ExcelCell::GetInteger() const {
  int v = 0;
  return GetInteger(&v) ? v : 0;
}

bool ExcelCell::GetDouble(double* out) const {
  if (type_ == Double) *out = value_.d;
  else if (type_ == Integer) *out = value_.i;
  else return false;
  return true;
}

double ExcelCell::GetDouble() const {
  double v = 0.0;
  return GetDouble(&v) ? v : 0.0;
}

bool ExcelCell::GetString(std::string* utf8) const {
  if (type_ != String) return false;
  *utf8 = biff::ToUtf8(*value_.text);
  return true;
}

bool ExcelCell::GetWString(std::u16string* text) const {
  if (type_ != WString) return false;
  *text = value_.text->units;
  return true;
}

int ExcelCell::GetStringLength() const {
  return IsText() ? static_cast<int>(value_.text->Length()) : -1;
}

// ---- ExcelWorksheet

namespace {

// Names the readers refuse: empty, longer than 31 characters, holding one of
// : \ / ? * [ ], or starting or ending with an apostrophe (which quotes a
// sheet name in a formula).
bool ValidSheetName(const biff::Text& name) {
  const std::u32string characters = biff::CodePoints(name);
  if (name.Length() == 0 || name.Length() > 31) return false;
  if (characters.front() == U'\'' || characters.back() == U'\'') return false;
  return characters.find_first_of(U":\\/?*[]") == std::u32string::npos;
}

// A name as the readers compare it: case folded in every script, not only
// in ASCII.
std::u32string FoldedName(const biff::Text& name) {
  std::u32string folded = biff::CodePoints(name);
  for (char32_t& c : folded) c = SimpleCaseFold(c);
  return folded;
}

}  // namespace

ExcelCell* ExcelWorksheet::GetCell(unsigned row, unsigned col) {
  if (row >= kMaxRows || col >= kMaxCols) return nullptr;
  if (static_cast<int>(col) >= cols_) {
    cols_ = static_cast<int>(col) + 1;
    for (auto& r : rows_) r.resize(cols_);
  }
  if (row >= rows_.size()) {
    // The store doubles when it is full, so a sheet filled row by row moves
    // its rows some 17 times in all rather than at every new row.
    if (row >= rows_.capacity())
      rows_.reserve(std::min<std::size_t>(kMaxRows, std::max<std::size_t>(row + 1, 2 * rows_.capacity())));
    while (rows_.size() <= row) rows_.emplace_back(cols_);
  }
  return &rows_[row][col];
}

ExcelCell* ExcelWorksheet::FindCell(int row, int col) {
  if (row < 0 || col < 0 || row >= GetTotalRows() || col >= cols_) return nullptr;
  return &rows_[row][col];
}

const ExcelCell* ExcelWorksheet::FindCell(int row, int col) const {
  return const_cast<ExcelWorksheet*>(this)->FindCell(row, col);
}

bool ExcelWorksheet::Rename(std::string_view utf8) {
  biff::Text name = biff::TextFromUtf8(utf8);
  if (name == name_ || !ValidSheetName(name) || workbook_->NameTaken(name, this)) return false;
  name_ = std::move(name);
  return true;
}

// ---- ExcelWorkbook

ExcelWorkbook::ExcelWorkbook() { New(1); }

ExcelWorkbook::~ExcelWorkbook() { Close(); }

void ExcelWorkbook::New(int sheetCount) {
  Close();
  fonts_.assign(1, ExcelFont{});
  // XF 0-14 are the style formats every workbook has (0 is the Normal
  // style), XF 15 the default cell format; 16-20 are left as styles.
  xfs_.assign(21, XfRecord{});
  xfs_[kDefaultCellXF].typeProtection = 0x0001;  // locked cell format, parent style 0
  formats_.clear();
  sheets_.clear();
  sheets_.push_back(std::unique_ptr<ExcelWorksheet>(new ExcelWorksheet(this, 0, biff::TextFromUtf8("Sheet1"))));
  for (int i = 1; i < sheetCount; ++i) AddWorksheet(-1);
}

ExcelWorksheet* ExcelWorkbook::GetWorksheet(int index) {
  if (index < 0 || index >= GetTotalWorksheets()) return nullptr;
  return sheets_[index].get();
}

bool ExcelWorkbook::NameTaken(const biff::Text& name, const ExcelWorksheet* except) const {
  const std::u32string folded = FoldedName(name);
  return std::any_of(sheets_.begin(), sheets_.end(), [&](const auto& sheet) {
    return sheet.get() != except && FoldedName(sheet->name_) == folded;
  });
}

ExcelWorksheet* ExcelWorkbook::AddWorksheet(int index) {
  for (int n = GetTotalWorksheets() + 1;; ++n)
    if (ExcelWorksheet* sheet = AddWorksheet("Sheet" + std::to_string(n), index)) return sheet;
}

ExcelWorksheet* ExcelWorkbook::AddWorksheet(std::string_view name, int index) {
  biff::Text text = biff::TextFromUtf8(name);
  const int count = GetTotalWorksheets();
  if (!ValidSheetName(text) || NameTaken(text, nullptr)) return nullptr;
  if (index < 0 || index > count) index = count;
  sheets_.insert(sheets_.begin() + index,
                 std::unique_ptr<ExcelWorksheet>(new ExcelWorksheet(this, index, std::move(text))));
  for (int i = index + 1; i <= count; ++i) sheets_[i]->index_ = i;
  return sheets_[index].get();
}

bool ExcelWorkbook::SaveAs(const char* path) {
  storage_.Close();
  error_.clear();
  if (!storage_.Create(path) || storage_.CreateStream("Workbook") != 1) {
    error_ = storage_.LastError();
    storage_.Close();
    return false;
  }
  return Save();
}

bool ExcelWorkbook::Save() {
  if (!storage_.IsOpen()) {
    error_ = "The workbook has no file";
    return false;
  }
  if (!CheckCellFormats()) return false;
  const biff::Bytes stream = WriteRecords();
  // Records carry stream positions as 32-bit values.
  if (stream.size() > 0xFFFFFFFFu) {
    error_ = "The workbook is too large for an Excel 97-2003 file";
    return false;
  }
  if (storage_.WriteStream("Workbook", stream.data(), stream.size()) != 1) {
    error_ = storage_.LastError();
    return false;
  }
  return true;
}

namespace {

// The A1-style name of a cell: column letters A to IV, row from 1.
std::string CellReference(std::size_t row, std::size_t col) {
  std::string name;
  if (col >= 26) name += static_cast<char>('A' + col / 26 - 1);
  name += static_cast<char>('A' + col % 26);
  return name + std::to_string(row + 1);
}

}  // namespace

// A cell record naming an XF that is not there makes readers refuse the
// whole file, so such a format is refused here rather than written.
bool ExcelWorkbook::CheckCellFormats() {
  for (const auto& sheet : sheets_)
    for (std::size_t r = 0; r < sheet->rows_.size(); ++r)
      for (std::size_t c = 0; c < sheet->rows_[r].size(); ++c) {
        const std::uint16_t xf = sheet->rows_[r][c].formatIndex;
        if (xf < xfs_.size()) continue;
        error_ = "Cell " + CellReference(r, c) + " of sheet \"" + sheet->GetName() + "\" names cell format " +
                 std::to_string(xf) + ", but the workbook has formats 0 to " +
                 std::to_string(xfs_.size() - 1);
        return false;
      }
  return true;
}

bool ExcelWorkbook::Close() {
  const bool wasOpen = storage_.Close();
  sheets_.clear();
  fonts_.clear();
  xfs_.clear();
  formats_.clear();
  return wasOpen;
}

namespace {

std::string StringKey(const biff::Text& text) {
  if (!text.wide) return '\0' + text.narrow;
  std::string key(1, '\1');
  for (char16_t u : text.units) {
    key.push_back(static_cast<char>(u & 0xFF));
    key.push_back(static_cast<char>(u >> 8));
  }
  return key;
}

}  // namespace

biff::Bytes ExcelWorkbook::WriteRecords() const {
  using namespace biff;
  // Shared strings in order of first use: sheet by sheet, row by row.
  StringIndex sst;
  std::vector<const Text*> strings;
  std::uint32_t stringCells = 0;
  // An upper bound of the stream's size, so the buffer never moves while it
  // grows: at most 18 bytes per cell record, 22 per row (ROW and its DBCELL
  // offset), 8 per merged range, the strings with their headers and cuts.
  std::size_t bound = 65536 + 20 * (fonts_.size() + xfs_.size() + formats_.size());
  for (const auto& sheet : sheets_) {
    bound += 512 + 22 * sheet->rows_.size();
    for (const auto& row : sheet->rows_)
      for (const ExcelCell& cell : row) {
        bound += 18 + (cell.rowSpan > 1 || cell.colSpan > 1 ? 16 : 0);
        if (const Text* text = cell.GetText()) {
          ++stringCells;
          if (sst.emplace(StringKey(*text), static_cast<std::uint32_t>(strings.size())).second) {
            strings.push_back(text);
            bound += 3 + text->CharBytes() + 5 * (text->CharBytes() / 8000 + 1);
          }
        }
      }
  }

  Bytes out;
  out.reserve(bound);  // address space only: untouched pages cost no memory
  WriteBof(out, kGlobalsSubstream);
  WriteWindow1(out);
  for (const ExcelFont& font : fonts_) WriteFont(out, font);
  for (const NumberFormat& format : formats_)
    if (format.index >= 164) WriteFormat(out, format.index, TextFromUtf8(format.format));
  for (const XfRecord& xf : xfs_) WriteXf(out, xf);
  // Departure: one STYLE record, the built-in Normal style on XF 0, where a
  // new workbook's style list holds six, all alike. The six declare the same
  // style six times over; the first says all that the others would, and a
  // reader that keeps its styles by name would only meet "Normal" again.
  WriteBuiltInStyle(out, 0, 0);  // Normal
  std::vector<std::size_t> positions;
  for (const auto& sheet : sheets_) positions.push_back(WriteBoundSheet(out, sheet->name_));
  WriteSst(out, stringCells, strings);
  WriteEof(out);

  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    Patch32(out, positions[i], static_cast<std::uint32_t>(out.size()));
    WriteSheet(out, *sheets_[i], sst);
  }
  return out;
}

void ExcelWorkbook::WriteSheet(biff::Bytes& out, const ExcelWorksheet& sheet,
                               const StringIndex& sst) const {
  using namespace biff;
  const std::uint16_t cols = static_cast<std::uint16_t>(sheet.cols_);
  const std::size_t rows = cols ? sheet.rows_.size() : 0;
  const std::size_t blocks = (rows + 31) / 32;

  WriteBof(out, kWorksheetSubstream);
  const std::size_t dbCellPositions = WriteIndex(out, 0, static_cast<std::uint32_t>(rows), blocks);
  WriteDimensions(out, 0, static_cast<std::uint32_t>(rows), 0, cols);

  std::vector<RkEntry> run;
  std::vector<std::uint16_t> rowOffsets;
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t first = 32 * b, last = std::min(rows, first + 32);
    const std::size_t blockStart = out.size();
    for (std::size_t r = first; r < last; ++r) WriteRow(out, static_cast<std::uint16_t>(r), cols);
    const std::size_t rowBytes = out.size() - blockStart;
    // DBCELL offsets: from the second ROW record to the first cell, then
    // from each row's first cell to the next row's.
    rowOffsets.assign(1, static_cast<std::uint16_t>(rowBytes - 20));
    for (std::size_t r = first; r < last; ++r) {
      const std::size_t rowStart = out.size();
      const auto& row = sheet.rows_[r];
      const auto rr = static_cast<std::uint16_t>(r);
      for (std::size_t c = 0; c < cols;) {
        const ExcelCell& cell = row[c];
        const auto cc = static_cast<std::uint16_t>(c);
        std::uint32_t rk = 0;
        switch (cell.GetType()) {
          case ExcelCell::Empty:
            // An empty cell of the default format needs no record.
            if (cell.formatIndex != kDefaultCellXF) WriteBlank(out, rr, cc, cell.formatIndex);
            ++c;
            continue;
          case ExcelCell::String:
          case ExcelCell::WString:
            WriteLabelSst(out, rr, cc, cell.formatIndex, sst.at(StringKey(*cell.GetText())));
            ++c;
            continue;
          case ExcelCell::Integer:
          case ExcelCell::Double:
            break;
        }
        // A number: RK when it round-trips exactly, grouped into one MULRK
        // with the neighbours of the same type that do too.
        const auto rkOf = [](const ExcelCell& x, std::uint32_t& bits) {
          if (x.GetType() == ExcelCell::Integer) {
            const int v = x.GetInteger();
            if (!IntFitsRK(v)) return false;
            bits = IntToRK(v);
            return true;
          }
          return EncodeRK(x.GetDouble(), bits);
        };
        if (cell.GetType() == ExcelCell::Double && !std::isfinite(cell.GetDouble())) {
          // A NUMBER record cannot hold NaN or an infinity: the cell shows #NUM!.
          WriteBoolErr(out, rr, cc, cell.formatIndex, 0x24, true);
          ++c;
          continue;
        }
        if (!rkOf(cell, rk)) {
          WriteNumber(out, rr, cc, cell.formatIndex, cell.GetDouble());
          ++c;
          continue;
        }
        run.assign(1, RkEntry{cell.formatIndex, rk});
        std::size_t j = c + 1;
        for (; j < cols && row[j].GetType() == cell.GetType() && rkOf(row[j], rk); ++j)
          run.push_back(RkEntry{row[j].formatIndex, rk});
        if (run.size() == 1)
          WriteRk(out, rr, cc, cell.formatIndex, run[0].rk);
        else
          WriteMulRk(out, rr, cc, run);
        c = j;
      }
      if (r + 1 < last) rowOffsets.push_back(static_cast<std::uint16_t>(out.size() - rowStart));
    }
    Patch32(out, dbCellPositions + 4 * b, static_cast<std::uint32_t>(out.size()));
    WriteDbCell(out, static_cast<std::uint32_t>(out.size() - blockStart), rowOffsets);
  }

  WriteWindow2(out, sheet.index_ == 0);
  std::vector<CellRange> ranges;
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c) {
      const ExcelCell& cell = sheet.rows_[r][c];
      if (cell.rowSpan <= 1 && cell.colSpan <= 1) continue;
      const std::size_t lastRow = std::min<std::size_t>(r + std::max<int>(cell.rowSpan, 1) - 1, ExcelWorksheet::kMaxRows - 1);
      const std::size_t lastCol = std::min<std::size_t>(c + std::max<int>(cell.colSpan, 1) - 1, ExcelWorksheet::kMaxCols - 1);
      ranges.push_back(CellRange{static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(lastRow),
                                 static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(lastCol)});
    }
  WriteMergedCells(out, ranges);
  WriteEof(out);
}
