#include "xls/ExcelFormat.h"

#include "xls/ExcelWorkbook.h"

#include <algorithm>
#include <utility>

namespace {

// The built-in number formats of BIFF8; indices 23-36 are not defined.
const std::pair<int, const char*> kBuiltInFormats[] = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "\"$\"#,##0_);(\"$\"#,##0)"},
    {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
    {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
    {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/?\?"},
    {14, "M/D/YY"},
    {15, "D-MMM-YY"},
    {16, "D-MMM"},
    {17, "MMM-YY"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "M/D/YY h:mm"},
    {37, "_(#,##0_);(#,##0)"},
    {38, "_(#,##0_);[Red](#,##0)"},
    {39, "_(#,##0.00_);(#,##0.00)"},
    {40, "_(#,##0.00_);[Red](#,##0.00)"},
    {41, "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"},
    {42, "_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)"},
    {44, "_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
};

ExcelFont WithBoldFlag(ExcelFont font) {
  if (font.weight >= 700) font.options |= 0x0001;
  return font;
}

bool SameCellFormat(const XfRecord& a, const XfRecord& b) {
  return a.fontIndex == b.fontIndex && a.formatIndex == b.formatIndex && a.alignment == b.alignment &&
         a.rotation == b.rotation && a.indentShrink == b.indentShrink && a.borderLines == b.borderLines &&
         a.borderColoursFill == b.borderColoursFill && a.patternColours == b.patternColours;
}

}  // namespace

// A new format starts as the workbook's default cell format, XF 15: a locked
// cell format whose parent is the Normal style (0x0001). Departure from the
// defaults of a new XF record (0xFFF5, a style with no parent), which a cell
// must not name; the word is not compared, and FindOrAddXF sets it again on
// the record it adds.
XfRecord ExcelCellFormat::CellDefaults() {
  XfRecord xf;
  xf.typeProtection = 0x0001;
  return xf;
}

void ExcelCellFormat::SetFont(const ExcelFont& font) {
  fields_.fontIndex = static_cast<std::uint16_t>(manager_->FindOrAddFont(font));
  xfIndex_ = -1;
}

void ExcelCellFormat::SetNumberFormat(std::uint16_t formatIndex) {
  fields_.formatIndex = formatIndex;
  xfIndex_ = -1;
}

void ExcelCellFormat::SetAlignment(std::uint8_t alignment) {
  fields_.alignment = alignment;
  xfIndex_ = -1;
}

void ExcelCellFormat::SetBorders(std::uint32_t lines, std::uint32_t coloursAndFill,
                                 std::uint16_t patternColours) {
  fields_.borderLines = lines;
  fields_.borderColoursFill = coloursAndFill;
  fields_.patternColours = patternColours;
  xfIndex_ = -1;
}

int ExcelCellFormat::GetXFIndex() {
  if (xfIndex_ < 0) xfIndex_ = manager_->FindOrAddXF(*this);
  return xfIndex_;
}

ExcelFormatManager::ExcelFormatManager(ExcelWorkbook* workbook) : workbook_(workbook) {
  for (const auto& [index, format] : kBuiltInFormats) {
    byIndex_[index] = format;
    byString_[format] = index;
  }
  for (const auto& custom : workbook_->NumberFormats()) {
    byIndex_[custom.index] = custom.format;
    byString_[custom.format] = custom.index;
    nextCustom_ = std::max(nextCustom_, custom.index + 1);
  }
}

int ExcelFormatManager::FindOrAddFont(const ExcelFont& font) {
  const ExcelFont wanted = WithBoldFlag(font);
  auto& fonts = workbook_->Fonts();
  std::size_t p = 0;
  while (p < fonts.size() && !(fonts[p] == wanted)) ++p;
  if (p == fonts.size()) fonts.push_back(wanted);
  return static_cast<int>(p < 4 ? p : p + 1);
}

// Departure from the usual walk, which compares every record: style XFs
// (0-14, and 16-20 of a new workbook) are passed over, because a cell record
// must name a cell XF, never a style. So a format with all default values, a
// new one before any setter included, answers the default cell XF 15
// (kDefaultCellXF), not XF 0, the Normal style, whose fields it shares.
int ExcelFormatManager::FindOrAddXF(const ExcelCellFormat& format) {
  const XfRecord wanted = format.Fields();
  auto& xfs = workbook_->Xfs();
  for (std::size_t p = 0; p < xfs.size(); ++p)
    if (!xfs[p].IsStyle() && SameCellFormat(xfs[p], wanted)) return static_cast<int>(p);
  XfRecord added = wanted;
  // Departure from the usual word of an added record, 0x0078, an unlocked
  // cell format with the Lotus-prefix bit whose parent is style 7: 0x0001 is
  // a locked cell format whose parent is the Normal style, as XF 15 is, so
  // that a formatted cell is locked and styled as a plain one is.
  added.typeProtection = 0x0001;
  // Departure from the record's default of 0, under which every attribute
  // comes from the parent style: number format, font, alignment, border,
  // pattern and protection are this format's own.
  added.usedAttributes = 0xFC;
  xfs.push_back(added);
  return static_cast<int>(xfs.size() - 1);
}

std::string ExcelFormatManager::FindFormatString(int index) const {
  const auto it = byIndex_.find(index);
  return it == byIndex_.end() ? std::string() : it->second;
}

// Departure from the usual lookup, which adds an unknown string with index 0
// and answers 0: 0 is the built-in General format, so AddNumberFormat could
// not tell a new string from General, and the string, once stored as 0, would
// stay General for good. An unknown string answers -1 and adds nothing.
int ExcelFormatManager::FindFormatIndex(const std::string& format) const {
  const auto it = byString_.find(format);
  return it == byString_.end() ? -1 : it->second;
}

int ExcelFormatManager::AddNumberFormat(const std::string& format) {
  if (const int found = FindFormatIndex(format); found >= 0) return found;
  const int index = nextCustom_++;
  byIndex_[index] = format;
  byString_[format] = index;
  workbook_->NumberFormats().push_back({static_cast<std::uint16_t>(index), format});
  return index;
}
