#pragma once
// The grid's coordinates, cell state bits and the records it sends its owner.

#include <cstdint>
#include <string>

#include "platform/DeviceContext.h"

namespace grid {

using platform::Color;

// A cell: row and column counted from 0 over fixed and scrolling cells alike;
// (-1, -1) is no cell.
struct CCellID {
  int row = -1;
  int col = -1;
  CCellID() = default;
  CCellID(int r, int c) : row(r), col(c) {}
  bool IsValid() const { return row >= 0 && col >= 0; }
  friend bool operator==(const CCellID&, const CCellID&) = default;
};

// A rectangle of cells, all four bounds inclusive.
struct CCellRange {
  int minRow = -1, minCol = -1, maxRow = -1, maxCol = -1;
  CCellRange() = default;
  CCellRange(int r1, int c1, int r2, int c2) : minRow(r1), minCol(c1), maxRow(r2), maxCol(c2) {}
  void Set(int r1, int c1, int r2, int c2) { *this = CCellRange(r1, c1, r2, c2); }
  bool InRange(int r, int c) const { return r >= minRow && r <= maxRow && c >= minCol && c <= maxCol; }
  CCellID GetTopLeft() const { return {minRow, minCol}; }
  friend bool operator==(const CCellRange&, const CCellRange&) = default;
};

// Cell state bits.
constexpr std::uint32_t GVIS_FOCUSED = 0x01, GVIS_SELECTED = 0x02, GVIS_DROPHILITED = 0x04,
                        GVIS_READONLY = 0x08, GVIS_FIXED = 0x10, GVIS_FIXEDROW = 0x20,
                        GVIS_FIXEDCOL = 0x40, GVIS_MODIFIED = 0x80;

// A colour of this value is not set: the default cell's colour applies.
constexpr Color CLR_DEFAULT = 0xFF000000;

// Grid-lines modes.
constexpr int GVL_NONE = 0, GVL_HORZ = 1, GVL_VERT = 2, GVL_BOTH = 3;

// Owner notification codes.
constexpr int NM_CLICK = -2, NM_DBLCLK = -3, NM_RCLICK = -5;
constexpr int GVN_SELCHANGING = -100, GVN_SELCHANGED = -101, GVN_BEGINLABELEDIT = -105,
              GVN_ENDLABELEDIT = -106, GVN_BEGINDRAG = -109, GVN_ODCACHEHINT = -113,
              GVN_GETDISPINFO = -150;

// The item of a display request in callback mode: the callback fills any field.
struct GV_ITEM {
  int row = 0, col = 0;
  std::uint32_t mask = 0xFFFFFFFF;
  std::uint32_t state = 0;
  std::uint32_t format = 0;
  int image = -1;
  Color backColor = CLR_DEFAULT;
  Color textColor = CLR_DEFAULT;
  std::intptr_t data = 0;
  platform::FontSpec font;
  unsigned margin = 0;
  std::string text;
};

struct GridDispInfo {
  int code = GVN_GETDISPINFO;
  GV_ITEM item;
};

}  // namespace grid
