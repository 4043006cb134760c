/*
 * Appends BIFF8 workbook records to a growing byte buffer. Every writer first hands BeginRecord
 * the record code and the body size, directly or through PutCellHead, then puts the fields in
 * layout order, so a changed field needs a changed size too, or a reader would lose its place in
 * the stream. No state is kept between calls: the caller sets the order of records, opening a
 * substream with BOF and closing it with EOF. Stream positions unknown at writing time go out as
 * zeros, and the offset of that gap is returned for filling in later.
 */
#include "xls/WorkbookRecords.h"

#include <algorithm>

namespace biff {

void WriteBof(Bytes& out, std::uint16_t substreamType) {
  BeginRecord(out, code::kBof, 16);
  Put16(out, 0x0600);  // BIFF8
  Put16(out, substreamType);
  Put16(out, 6560);  // build identifier
  Put16(out, 1997);  // build year
  Put32(out, 0x0000C0C9);
  Put32(out, 0x00000306);  // lowest version that can read the file
}

void WriteEof(Bytes& out) { BeginRecord(out, code::kEof, 0); }

void WriteWindow1(Bytes& out) {
  BeginRecord(out, code::kWindow1, 18);
  Put16(out, 120);
  Put16(out, 120);
  Put16(out, 15135);
  Put16(out, 9300);
  Put16(out, 0x0038);  // scroll bars and sheet tabs shown
  Put16(out, 0);       // active sheet
  Put16(out, 0);       // first visible tab
  Put16(out, 1);       // selected tabs
  Put16(out, 600);     // tab bar width, per mille
}

// The name is cut before the size is worked out, because ShortStringSize must measure what
// PutShortString will write. A short string's length is one byte, hence the limit of 255 units.
void WriteFont(Bytes& out, const ExcelFont& font) {
  Text name;
  name.wide = true;
  name.units = Utf8ToUtf16(font.faceName);
  if (name.units.size() > 255) name.units.resize(255);
  BeginRecord(out, code::kFont, 14 + ShortStringSize(name));
  Put16(out, font.height);
  Put16(out, font.options);
  Put16(out, font.colourIndex);
  Put16(out, font.weight);
  Put16(out, font.escapement);
  Put8(out, font.underline);
  Put8(out, font.family);
  Put8(out, font.charset);
  Put8(out, 0);
  PutShortString(out, name);
}

void WriteFormat(Bytes& out, std::uint16_t index, const Text& format) {
  BeginRecord(out, code::kFormat, 2 + LongStringSize(format));
  Put16(out, index);
  PutLongString(out, format);
}

// Fields go out one by one rather than as a copy of the struct, whose alignment padding would not
// fit the 20-byte layout.
void WriteXf(Bytes& out, const XfRecord& xf) {
  BeginRecord(out, code::kXf, 20);
  Put16(out, xf.fontIndex);
  Put16(out, xf.formatIndex);
  Put16(out, xf.typeProtection);
  Put8(out, xf.alignment);
  Put8(out, xf.rotation);
  Put8(out, xf.indentShrink);
  Put8(out, xf.usedAttributes);
  Put32(out, xf.borderLines);
  Put32(out, xf.borderColoursFill);
  Put16(out, xf.patternColours);
}

void WriteBuiltInStyle(Bytes& out, std::uint16_t xfIndex, std::uint8_t styleId) {
  BeginRecord(out, code::kStyle, 4);
  // The top bit marks a built-in style, leaving the low bits for the XF: index 16 becomes 0x8010.
  Put16(out, static_cast<std::uint16_t>(0x8000 | xfIndex));
  Put8(out, styleId);
  Put8(out, 0xFF);  // no outline level
}

std::size_t WriteBoundSheet(Bytes& out, const Text& name) {
  BeginRecord(out, code::kBoundSheet, 6 + ShortStringSize(name));
  // Taken after the record header, so it is the offset of the four position bytes themselves. An
  // offset stays right when the buffer reallocates, which a pointer would not.
  const std::size_t position = out.size();
  Put32(out, 0);
  Put8(out, 0);  // visible
  Put8(out, 0);  // worksheet
  PutShortString(out, name);
  return position;
}

std::size_t WriteIndex(Bytes& out, std::uint32_t firstRow, std::uint32_t lastRowPlus1,
                       std::size_t blocks) {
  BeginRecord(out, code::kIndex, 16 + 4 * blocks);
  Put32(out, 0);
  Put32(out, firstRow);
  Put32(out, lastRowPlus1);
  Put32(out, 0);
  const std::size_t positions = out.size();
  // Reserves four zero bytes per row block: 3 blocks make a 28-byte body, with slots at positions
  // + 0, + 4 and + 8.
  out.resize(out.size() + 4 * blocks);
  return positions;
}

// The upper bounds are exclusive: cells A1 to C10 give rows 0 and 10, columns 0 and 3. Rows take
// 32 bits because a full sheet's bound, 65536, overflows 16.
void WriteDimensions(Bytes& out, std::uint32_t firstRow, std::uint32_t lastRowPlus1,
                     std::uint16_t firstCol, std::uint16_t lastColPlus1) {
  BeginRecord(out, code::kDimensions, 14);
  Put32(out, firstRow);
  Put32(out, lastRowPlus1);
  Put16(out, firstCol);
  Put16(out, lastColPlus1);
  Put16(out, 0);
}

void WriteRow(Bytes& out, std::uint16_t row, std::uint16_t lastColPlus1) {
  BeginRecord(out, code::kRow, 16);
  Put16(out, row);
  Put16(out, 0);
  Put16(out, lastColPlus1);
  // In twentieths of a point: 255 is 12.75 points.
  Put16(out, 0x00FF);  // height
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, 0x00000100);
}

namespace {
// size is the whole body, these six bytes included: a NUMBER passes 6 + 8 = 14.
void PutCellHead(Bytes& out, std::uint16_t code, std::size_t size, std::uint16_t row,
                 std::uint16_t col, std::uint16_t xf) {
  BeginRecord(out, code, size);
  Put16(out, row);
  Put16(out, col);
  Put16(out, xf);
}
}  // namespace

void WriteBlank(Bytes& out, std::uint16_t row, std::uint16_t col, std::uint16_t xf) {
  PutCellHead(out, code::kBlank, 6, row, col, xf);
}

void WriteNumber(Bytes& out, std::uint16_t row, std::uint16_t col, std::uint16_t xf, double value) {
  PutCellHead(out, code::kNumber, 14, row, col, xf);
  PutDouble(out, value);
}

void WriteBoolErr(Bytes& out, std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                  std::uint8_t value, bool isError) {
  PutCellHead(out, code::kBoolErr, 8, row, col, xf);
  Put8(out, value);
  // Tells readers how to take the byte before it: 1 for an error code, 0 for a boolean.
  Put8(out, isError ? 1 : 0);
}

void WriteRk(Bytes& out, std::uint16_t row, std::uint16_t col, std::uint16_t xf, std::uint32_t rk) {
  PutCellHead(out, code::kRk, 10, row, col, xf);
  Put32(out, rk);
}

void WriteMulRk(Bytes& out, std::uint16_t row, std::uint16_t firstCol, std::span<const RkEntry> cells) {
  BeginRecord(out, code::kMulRk, 6 + 6 * cells.size());
  Put16(out, row);
  Put16(out, firstCol);
  for (const RkEntry& cell : cells) {
    Put16(out, cell.xf);
    Put32(out, cell.rk);
  }
  // The last column is inclusive and closes the record: 3 cells from column 2 end at column 4. An
  // empty span would give a column before the first, so cells must hold at least one entry.
  Put16(out, static_cast<std::uint16_t>(firstCol + cells.size() - 1));
}

void WriteLabelSst(Bytes& out, std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                   std::uint32_t sstIndex) {
  PutCellHead(out, code::kLabelSst, 10, row, col, xf);
  Put32(out, sstIndex);
}

void WriteDbCell(Bytes& out, std::uint32_t backToFirstRow, std::span<const std::uint16_t> rowOffsets) {
  BeginRecord(out, code::kDbCell, 4 + 2 * rowOffsets.size());
  Put32(out, backToFirstRow);
  for (std::uint16_t offset : rowOffsets) Put16(out, offset);
}

// WINDOW1 names sheet 0 as active with one selected tab, so selected should be true for the first
// sheet alone.
void WriteWindow2(Bytes& out, bool selected) {
  BeginRecord(out, code::kWindow2, 18);
  // Grid lines, headers, zero values, default grid colour, outline symbols,
  // sheet shown; bit 9 marks the selected sheet.
  Put16(out, selected ? 0x06B6 : 0x04B6);
  Put16(out, 0);   // top row
  Put16(out, 0);   // left column
  Put16(out, 64);  // grid colour index
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, 0);
}

void WriteMergedCells(Bytes& out, std::span<const CellRange> ranges) {
  for (std::size_t from = 0; from < ranges.size(); from += kMaxMergedRangesPerRecord) {
    // A full record's body is 2 + 8 * 1027 = 8218 bytes, within BIFF8's limit of 8224. 2,500
    // ranges split into 1027, 1027 and 446.
    const std::size_t count = std::min(kMaxMergedRangesPerRecord, ranges.size() - from);
    BeginRecord(out, code::kMergedCells, 2 + 8 * count);
    Put16(out, static_cast<std::uint16_t>(count));
    for (const CellRange& r : ranges.subspan(from, count)) {
      Put16(out, r.firstRow);
      Put16(out, r.lastRow);
      Put16(out, r.firstCol);
      Put16(out, r.lastCol);
    }
  }
}

}  // namespace biff
