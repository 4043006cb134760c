#pragma once
// An Excel 97-2003 workbook built in memory and saved as a compound file:
// sheets of cells addressed by row and column, holding integers, numbers and
// texts, with merged ranges and cell formats (XF indexes from
// ExcelFormatManager).

#include "xls/BiffRecord.h"
#include "xls/CompoundFile.h"
#include "xls/WorkbookRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ExcelWorkbook;

// Cells start with this XF: the workbook's default cell format. XF 0-14 are
// style formats, which cell records must not name.
constexpr std::uint16_t kDefaultCellXF = 15;

// One cell, 16 bytes: a value (an integer, a number, or a pointer to its
// text) beside its type, format and merge spans, so that tens of millions of
// cells fit in a few hundred megabytes.
class ExcelCell {
 public:
  enum Type : std::uint8_t { Empty = 0, Integer = 1, Double = 2, String = 3, WString = 4 };
  // Excel holds at most this many characters in a cell; longer texts are cut.
  static constexpr std::size_t kMaxTextLength = 32767;

  ExcelCell() = default;
  ~ExcelCell() { ReleaseText(); }
  ExcelCell(const ExcelCell& other);
  ExcelCell& operator=(const ExcelCell& other);
  ExcelCell(ExcelCell&& other) noexcept;
  ExcelCell& operator=(ExcelCell&& other) noexcept;

  void SetInteger(int value);
  void SetDouble(double value);
  // UTF-8 text. Stored as 8-bit (Latin-1) text when every character allows,
  // else as UTF-16 (type WString). An empty text erases the cell.
  void SetString(std::string_view utf8);
  // UTF-16 text, kept as UTF-16. An empty text erases the cell.
  void SetWString(std::u16string_view text);
  // A BIFF RK number, as an Integer when it is a whole number, else a Double.
  void SetRKValue(std::uint32_t rk);
  void EraseContents();

  Type GetType() const { return type_; }
  // Integer; Double truncated toward 0 when it lies in the int range.
  bool GetInteger(int* out) const;
  int GetInteger() const;
  bool GetDouble(double* out) const;  // Double, or Integer converted
  double GetDouble() const;
  bool GetString(std::string* utf8) const;         // String cells only
  bool GetWString(std::u16string* text) const;     // WString cells only
  int GetStringLength() const;                      // characters, -1 when no text
  const biff::Text* GetText() const { return IsText() ? value_.text : nullptr; }

 private:
  bool IsText() const { return type_ == String || type_ == WString; }
  void ReleaseText();
  void SetText(biff::Text text);

  union {
    std::int32_t i;
    double d;
    biff::Text* text;
  } value_{.d = 0.0};
  Type type_ = Empty;

 public:
  // Plain members that callers read and write; after the value so the cell
  // packs into 16 bytes.
  std::uint16_t formatIndex = kDefaultCellXF;  // XF index
  std::uint16_t rowSpan = 1;                   // > 1: anchor of a merged range
  std::uint16_t colSpan = 1;
};
static_assert(sizeof(ExcelCell) == 16);

class ExcelWorksheet {
 public:
  static constexpr unsigned kMaxRows = 65536, kMaxCols = 256;

  // The cell at (row, col), growing the table to reach it; null beyond
  // 65536 rows or 256 columns. A pointer stays valid until the table grows.
  ExcelCell* GetCell(unsigned row, unsigned col);
  // The cell without growing; null outside the table.
  ExcelCell* FindCell(int row, int col);
  const ExcelCell* FindCell(int row, int col) const;
  int GetTotalRows() const { return static_cast<int>(rows_.size()); }
  int GetTotalCols() const { return cols_; }
  // False, with no change, for the sheet's own name as it stands (its name
  // in other capitals is a rename), for a name another sheet bears (compared
  // without regard to case in any script, as the readers compare them:
  // "ärger" is "ÄRGER") or one the readers refuse: empty, longer than 31
  // characters, holding : \ / ? * [ ], or starting or ending with an
  // apostrophe.
  bool Rename(std::string_view utf8);
  std::string GetName() const { return biff::ToUtf8(name_); }
  int GetIndex() const { return index_; }

 private:
  friend class ExcelWorkbook;
  ExcelWorksheet(ExcelWorkbook* workbook, int index, biff::Text name)
      : workbook_(workbook), index_(index), name_(std::move(name)) {}

  ExcelWorkbook* workbook_;
  int index_;
  biff::Text name_;
  int cols_ = 0;
  std::vector<std::vector<ExcelCell>> rows_;  // every row holds cols_ cells
};

class ExcelWorkbook {
 public:
  ExcelWorkbook();
  ~ExcelWorkbook();
  ExcelWorkbook(const ExcelWorkbook&) = delete;
  ExcelWorkbook& operator=(const ExcelWorkbook&) = delete;

  // A new workbook of sheetCount sheets (at least one) named Sheet1, Sheet2, ...
  void New(int sheetCount);
  ExcelWorksheet* GetWorksheet(int index);
  int GetTotalWorksheets() const { return static_cast<int>(sheets_.size()); }
  // A sheet with the first free name "Sheet<n>", n from the sheet count + 1.
  ExcelWorksheet* AddWorksheet(int index = -1);
  // A sheet named name at index (-1: at the end); null when the name is
  // taken or not a valid sheet name (see ExcelWorksheet::Rename).
  ExcelWorksheet* AddWorksheet(std::string_view name, int index = -1);

  // Saves to path: the file appears under that name only when complete.
  // False on failure, with LastError describing it; also when a cell's
  // formatIndex names no XF of the workbook (nothing is written then).
  bool SaveAs(const char* path);
  bool Save();
  bool Close();
  const std::string& LastError() const { return error_; }

  // The whole "Workbook" stream as it would be saved.
  biff::Bytes WriteRecords() const;

  // The globals' font, XF and custom number-format lists (ExcelFormatManager).
  std::vector<ExcelFont>& Fonts() { return fonts_; }
  std::vector<XfRecord>& Xfs() { return xfs_; }
  struct NumberFormat {
    std::uint16_t index;
    std::string format;  // UTF-8
  };
  std::vector<NumberFormat>& NumberFormats() { return formats_; }

 private:
  friend class ExcelWorksheet;
  bool NameTaken(const biff::Text& name, const ExcelWorksheet* except) const;
  // False, with error_ set, when a cell names an XF the workbook lacks.
  bool CheckCellFormats();
  using StringIndex = std::unordered_map<std::string, std::uint32_t>;
  void WriteSheet(biff::Bytes& out, const ExcelWorksheet& sheet, const StringIndex& sst) const;

  ExcelStorage storage_;
  std::vector<ExcelFont> fonts_;
  std::vector<XfRecord> xfs_;
  std::vector<NumberFormat> formats_;
  std::vector<std::unique_ptr<ExcelWorksheet>> sheets_;
  std::string error_;
};
