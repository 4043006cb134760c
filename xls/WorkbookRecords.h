#pragma once
// The layouts of the workbook's records: the globals (BOF, WINDOW1, FONT,
// FORMAT, XF, STYLE, BOUNDSHEET, EOF) and the worksheet and cell records
// (INDEX, DIMENSIONS, ROW, BLANK, NUMBER, RK, MULRK, LABELSST, DBCELL,
// WINDOW2, MERGEDCELLS). Each function appends one record to the stream.

#include "xls/BiffRecord.h"

#include <cstdint>
#include <span>
#include <string>

// A font as the FONT record holds it; the face name is the program's UTF-8.
struct ExcelFont {
  std::string faceName = "Arial";
  std::uint16_t height = 200;  // twentieths of a point
  std::uint16_t weight = 400;  // 700 is bold
  std::uint16_t options = 0;   // bit 0 bold, bit 1 italic, bit 3 struck out
  std::uint16_t colourIndex = 0x7FFF;
  std::uint16_t escapement = 0;
  std::uint8_t underline = 0, family = 0, charset = 0;
  bool operator==(const ExcelFont&) const = default;
};

// One XF record: a cell format (or, with bit 2 of typeProtection set, a style).
struct XfRecord {
  std::uint16_t fontIndex = 0;
  std::uint16_t formatIndex = 0;
  std::uint16_t typeProtection = 0xFFF5;  // locked, style XF, no parent
  std::uint8_t alignment = 0x20;          // horizontal general, vertical bottom
  std::uint8_t rotation = 0;
  std::uint8_t indentShrink = 0;
  std::uint8_t usedAttributes = 0;
  std::uint32_t borderLines = 0;
  std::uint32_t borderColoursFill = 0;
  std::uint16_t patternColours = 0x20C0;
  bool IsStyle() const { return typeProtection & 0x0004; }
};

// A cell range of a MERGEDCELLS record.
struct CellRange {
  std::uint16_t firstRow, lastRow, firstCol, lastCol;
};

namespace biff {

constexpr std::uint16_t kGlobalsSubstream = 0x0005, kWorksheetSubstream = 0x0010;
constexpr std::size_t kMaxMergedRangesPerRecord = 1027;

void WriteBof(Bytes& out, std::uint16_t substreamType);
void WriteEof(Bytes& out);
void WriteWindow1(Bytes& out);
void WriteFont(Bytes& out, const ExcelFont& font);
void WriteFormat(Bytes& out, std::uint16_t index, const Text& format);
void WriteXf(Bytes& out, const XfRecord& xf);
void WriteBuiltInStyle(Bytes& out, std::uint16_t xfIndex, std::uint8_t styleId);
// Returns where the sheet's stream position goes, for the caller to fill.
std::size_t WriteBoundSheet(Bytes& out, const Text& name);

// Returns where the first DBCELL position goes (one u32 per row block).
std::size_t WriteIndex(Bytes& out, std::uint32_t firstRow, std::uint32_t lastRowPlus1,
                       std::size_t blocks);
void WriteDimensions(Bytes& out, std::uint32_t firstRow, std::uint32_t lastRowPlus1,
                     std::uint16_t firstCol, std::uint16_t lastColPlus1);
void WriteRow(Bytes& out, std::uint16_t row, std::uint16_t lastColPlus1);
void WriteBlank(Bytes& out, std::uint16_t row, std::uint16_t col, std::uint16_t xf);
void WriteNumber(Bytes& out, std::uint16_t row, std::uint16_t col, std::uint16_t xf, double value);
// An error value (0x24 is #NUM!) or, with isError false, a boolean.
void WriteBoolErr(Bytes& out, std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                  std::uint8_t value, bool isError);
void WriteRk(Bytes& out, std::uint16_t row, std::uint16_t col, std::uint16_t xf, std::uint32_t rk);
struct RkEntry {
  std::uint16_t xf;
  std::uint32_t rk;
};
void WriteMulRk(Bytes& out, std::uint16_t row, std::uint16_t firstCol, std::span<const RkEntry> cells);
void WriteLabelSst(Bytes& out, std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                   std::uint32_t sstIndex);
void WriteDbCell(Bytes& out, std::uint32_t backToFirstRow, std::span<const std::uint16_t> rowOffsets);
void WriteWindow2(Bytes& out, bool selected);
// As many records as the ranges need, 1,027 ranges each; nothing for none.
void WriteMergedCells(Bytes& out, std::span<const CellRange> ranges);

}  // namespace biff
