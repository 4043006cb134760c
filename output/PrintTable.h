#pragma once
// Tables and regions of the page layout engine (output/PrintPage.h).
//
// A table is described by a CPrintTableFormat (position, columns, rows,
// rules, shades, font size); the page's CreateTable turns it into a
// CPrintTable, which draws the frame at once (header row with the column
// titles, border, rules, cell frames); the page's PrintTableCell then writes
// one text into one cell. A region is a shaded rectangle of the page with an
// optional caption band; the page's region operations count their positions
// from its content origin, stay within it and draw white on its dark shades.

#include <memory>
#include <string>
#include <string_view>

#include "platform/DeviceContext.h"

class CPrintPage;
class CPrintTable;
struct PrintState;

struct PrintTableColumn {
  double width = 0.0;
  std::string title;  // empty: "Col <n>", n counted from 1
  int shade = 0;      // of the column's cells
};

struct CPrintTableFormat {
  static constexpr int kMaxColumns = 25;

  CPrintTableFormat();
  ~CPrintTableFormat();
  CPrintTableFormat(const CPrintTableFormat&) = delete;
  CPrintTableFormat& operator=(const CPrintTableFormat&) = delete;

  // 0: with row rules, a rule under every row, and a frame around every
  // cell; N above 0: a rule every N rows and no cell frames.
  int ruleInterval = 0;
  bool inInches = false;  // edges and widths are inches (page units once the table is made)
  bool equalWidths = true;
  int headerShade = 0;
  int fontSize = 10;  // points: the row heights and the cells' default text size
  int penWidth = 1;   // border, rules and header box
  int columns = 2;    // 1 to 25
  int rows = 2;       // data rows
  bool border = true;
  bool columnRules = true;
  bool rowRules = true;  // also caps the cell text size at the font size
  bool plain = false;    // no border, no rules; cells may go below the rows
  bool noHeader = false;
  int headerRows = 1;    // height factor of the header row
  int linesPerRow = 1;   // height factor of a data row; 1: cell texts are single, centred lines
  double top = 0, left = 0, right = 0;
  double bottom = 0;  // set by CreateTable (inches when the format is)
  PrintTableColumn column[kMaxColumns];
  std::unique_ptr<CPrintTable> table;  // the table last made from this format
};

class CPrintTable {
 public:
  CPrintTable(CPrintTableFormat& format, CPrintPage& page);

  void Draw();
  void WriteCell(std::string_view text, int row, int column, int size, int flags);
  void WritePlainCell(std::string_view text, int row, int column, int size, int flags);
  void DrawHeader();
  void DrawBorder();
  void DrawRowRules();
  void DrawColumnRules();
  // Height of a data row (true) or of a header row, page units.
  int RowHeight(bool dataRow) const;
  void DrawCellFrame(int row, int column);
  // The cell's rectangle (row may lie beyond the rows).
  platform::Rect CellRect(int row, int column) const;

 private:
  int Top() const;
  int Left() const;
  int HeaderBand() const;
  void WriteInCell(std::string_view text, int row, int column, int size, int flags, int inset);

  PrintState* state_;
  CPrintTableFormat& format_;
  CPrintPage& page_;
};

class CPrintRegion {
 public:
  explicit CPrintRegion(int shade) : shade(shade) {}

  // Takes the rectangle (page units); false when it starts above or left of
  // the page or ends beyond its size. An edge beyond the page's current right
  // or bottom edge is moved back to it; the region is filled with its shade.
  bool Set(CPrintPage& page, int top, int left, int right, int bottom, int shade);
  // A caption band at the region's top; the content starts below it.
  void SetCaption(std::string_view text, int size, int flags, int shade);
  // Outlines the region with the page's current shade and line flags.
  void DrawFrame();
  platform::Rect Bounds() const { return {left, top, right, bottom}; }

  int contentTop = 0, contentLeft = 0;
  int top = 0, left = 0, right = 0, bottom = 0;
  int shade = 0;
  CPrintPage* page = nullptr;
};
