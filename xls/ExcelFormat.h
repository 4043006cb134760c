#pragma once
// Cell formats by value: callers describe a font and a cell format, and the
// workbook's format manager finds an equal FONT or XF record in the globals
// or appends one, and answers its index.

#include "xls/WorkbookRecords.h"

#include <cstdint>
#include <map>
#include <string>

class ExcelWorkbook;
class ExcelFormatManager;

class ExcelCellFormat {
 public:
  explicit ExcelCellFormat(ExcelFormatManager* manager) : manager_(manager) {}

  void SetFont(const ExcelFont& font);
  void SetNumberFormat(std::uint16_t formatIndex);  // a built-in or an added format
  void SetAlignment(std::uint8_t alignment);
  void SetBorders(std::uint32_t lines, std::uint32_t coloursAndFill, std::uint16_t patternColours);
  // The XF index cells carry for this format, looked up (and added) once
  // after each change.
  int GetXFIndex();

  // The XF fields a format is compared by.
  XfRecord Fields() const { return fields_; }

 private:
  ExcelFormatManager* manager_;
  int xfIndex_ = -1;
  XfRecord fields_ = CellDefaults();
  static XfRecord CellDefaults();
};

class ExcelFormatManager {
 public:
  static constexpr int kFirstCustomFormat = 164;

  explicit ExcelFormatManager(ExcelWorkbook* workbook);

  // The index a cell format names the font by. BIFF8 has no font index 4:
  // the fifth FONT record is font 5. A weight of 700 or more also sets the
  // bold flag, which some readers go by instead of the weight.
  int FindOrAddFont(const ExcelFont& font);
  // The index of a cell XF equal in every compared field; style XFs never match.
  int FindOrAddXF(const ExcelCellFormat& format);
  // The format string of a number-format index; empty when there is none.
  std::string FindFormatString(int index) const;
  // The index of a format string; -1 when there is none.
  int FindFormatIndex(const std::string& format) const;
  // The index of a format string, adding it as the next custom format (a
  // FORMAT record of the workbook) when it is new.
  int AddNumberFormat(const std::string& format);

 private:
  ExcelWorkbook* workbook_;
  int nextCustom_ = kFirstCustomFormat;
  std::map<int, std::string> byIndex_;
  std::map<std::string, int> byString_;
};
