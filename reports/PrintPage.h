#pragma once
// The page layout engine of the printouts: one CPrintPage lays out one printed
// page on a device context. It places text (face, size in points, bold,
// italic, underline, strike-out, alignment, word wrapping), lines, outlined
// and shaded boxes, check boxes, shaded regions with captions, ruled tables
// and bitmap files. Positions are page units (the
// context's logical units: device pixels in the text mapping mode, a
// thousandth of the page in the anisotropic mode) or inches from the page
// origin, and every operation exists in both forms; conversions truncate
// toward zero.
//
// Every operation works on the page's current drawing state (PrintState).
// The point text operations change the state's top, left, text and, in their
// styled forms, its flags and size for good; region, box, line, check-box,
// table and bitmap operations save the state first and restore it last.
//
// Formatted texts go through the program's printf (CrtFormat), so arguments
// are checked by type and the text can never overrun: page texts are cut at
// 5,123 characters and cell texts at 999. Nothing is reported: a text whose x
// lies right of the right edge or whose top lies below the bottom edge is not
// drawn, and so on, as each operation says.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/CrtFormat.h"
#include "platform/DeviceContext.h"

// Text flags (bits).
constexpr int kPrintBold = 0x0001;
constexpr int kPrintItalic = 0x0002;
constexpr int kPrintUnderline = 0x0004;
constexpr int kPrintStrikeOut = 0x0008;
constexpr int kPrintBoxed = 0x0010;       // the text rectangle is filled with the shade and outlined first
constexpr int kPrintLeft = 0x0020;        // also whenever right and centred are clear
constexpr int kPrintRight = 0x0040;
constexpr int kPrintCenter = 0x0080;      // wins over right
constexpr int kPrintExpandTabs = 0x0100;
constexpr int kPrintSingleLine = 0x0200;  // otherwise words wrap within the rectangle
constexpr int kPrintNoClip = 0x0400;
constexpr int kPrintVCenter = 0x0800;     // takes effect on single lines
// As a flags, shade or line-flags argument: keep the current value.
constexpr int kPrintKeep = 0xFFFF;

// Shades (bits; the first set in this order wins; none is hollow).
constexpr int kShadeGray = 0x1;
constexpr int kShadeLightGray = 0x2;
constexpr int kShadeDarkGray = 0x4;
constexpr int kShadeBlack = 0x8;

// Line styles (bits; the first set in this order wins; none is solid):
// lines 0x2 dashed, 0x1 dotted, 0x10 dash-dot, 0x20 dash-dot-dot; box
// outlines only dashed and dotted.
constexpr int kLineDot = 0x1;
constexpr int kLineDash = 0x2;
constexpr int kLineDashDot = 0x10;
constexpr int kLineDashDotDot = 0x20;

enum class PrintAxis { Horizontal = 8, Vertical = 10 };

// The drawing state: where and how the next drawing goes, and what the last
// rendered text covered.
struct PrintState {
  platform::DeviceContext* dc = nullptr;
  int left = 0, top = 0, right = 0, bottom = 0;  // drawing rectangle, page units
  int fontSize = 10;                             // points
  std::string text;                              // of the current operation; a bitmap's file name
  int textFlags = kPrintLeft | kPrintNoClip;
  int shade = 0;
  int lineFlags = 0;
  std::string faceName = "Times New Roman";
  int pageWidth = 0, pageHeight = 0;  // page units
  int textEndX = 0;                   // right end of the text last rendered in this state
  int textHeight = 10;
  platform::Rect textRect;            // its bottom is the y of the next line
  int centringOffset = 0;             // added to every rendered x
  platform::TextMetrics* metrics = nullptr;  // where rendering records the metrics

  void SetRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetRect(const platform::Rect& r) { SetRect(r.left, r.top, r.right, r.bottom); }
};

// The drawing primitives. Each works on the state's context and writes what
// it measured back into the state.
class CPrintBox {
 public:
  // Records the text's height, end x and rectangle as RenderText would, drawing nothing.
  void MeasureText(PrintState& s);
  // Draws the state's text into its rectangle (moved right by the centring
  // offset and kept within the page) in device pixels, with a font of the
  // state's face, size and style; an empty text draws and records nothing.
  void RenderText(PrintState& s);
  void RenderLine(PrintState& s, int width);     // (left, top) to (right, bottom)
  void RenderOutline(PrintState& s, int width);  // filled with the shade and outlined
  void RenderFill(PrintState& s);                // filled with the shade, no outline
};

class CPrintRegion;
class CPrintTable;
struct CPrintTableFormat;

class CPrintPage {
 public:
  using ValueFormatter = std::function<std::string(int)>;
  static constexpr std::size_t kMaxTextCharacters = 5123;
  static constexpr std::size_t kMaxCellCharacters = 999;
  static constexpr std::size_t kMaxFaceCharacters = 31;
  static constexpr int kMaxSavedStates = 10;

  // A page over `drawRect` of `dc`, in the text mapping mode (1) or the
  // anisotropic one (8, the page then measures 1000 by 1000 units); any other
  // mode counts as text. `printerOrientation` is the orientation of the
  // printer settings in force (1 portrait, 2 landscape); it counts only when
  // the context prints. Content is centred across paper wider than 8.0 in
  // (10.5 in across a landscape page wider than 10.9 in).
  CPrintPage(platform::Rect drawRect, platform::DeviceContext* dc, int mapMode, int printerOrientation = 1);
  ~CPrintPage();
  CPrintPage(const CPrintPage&) = delete;
  CPrintPage& operator=(const CPrintPage&) = delete;

  // ---- text at a point: y becomes the top, the text starts at x (x = -1:
  // where the text last rendered in this state ended). The result is the y of
  // the next line (plus the line-spacing gap); in inches for the inch forms.
  template <class... A>
  int PrintText(int y, int x, std::string_view format, const A&... args) {
    return PrintAt(y, x, kPrintKeep, 0, PageText(format, args...));
  }
  template <class... A>
  double PrintTextInches(double y, double x, std::string_view format, const A&... args) {
    return PrintAtInches(y, x, kPrintKeep, 0, PageText(format, args...));
  }
  template <class... A>
  int PrintStyledText(int y, int x, int flags, int size, std::string_view format, const A&... args) {
    return PrintAt(y, x, flags, size, PageText(format, args...));
  }
  template <class... A>
  double PrintStyledTextInches(double y, double x, int flags, int size, std::string_view format,
                               const A&... args) {
    return PrintAtInches(y, x, flags, size, PageText(format, args...));
  }
  // The value forms draw the value formatter's text; without a formatter they
  // draw nothing and return 0.
  int PrintValue(int y, int x, int value);
  double PrintValueInches(double y, double x, int value);
  int PrintStyledValue(int y, int x, int flags, int size, int value);
  double PrintStyledValueInches(double y, double x, int flags, int size, int value);
  // Text runs: as the styled text, and x becomes the end of the text.
  template <class... A>
  int PrintTextRun(int y, int& x, int flags, int size, std::string_view format, const A&... args) {
    return TextRun(y, x, flags, size, PageText(format, args...));
  }
  template <class... A>
  double PrintTextRunInches(double y, double& x, int flags, int size, std::string_view format,
                            const A&... args) {
    return TextRunInches(y, x, flags, size, PageText(format, args...));
  }

  // ---- text in a region: y and x are offsets from its content origin; the
  // text stays within the region, white on its dark shades. The result is the
  // offset of the next line below the content top.
  template <class... A>
  int PrintRegionText(CPrintRegion* region, int y, int x, int flags, int size, std::string_view format,
                      const A&... args) {
    return RegionText(region, y, x, flags, size, PageText(format, args...));
  }
  template <class... A>
  double PrintRegionTextInches(CPrintRegion* region, double y, double x, int flags, int size,
                               std::string_view format, const A&... args) {
    return RegionTextInches(region, y, x, flags, size, PageText(format, args...));
  }
  int PrintRegionValue(CPrintRegion* region, int y, int x, int flags, int size, int value);
  double PrintRegionValueInches(CPrintRegion* region, double y, double x, int flags, int size, int value);

  // ---- text in a box (the text is plain, not a format); nothing when the box
  // starts right of the right edge or below the bottom edge.
  void PrintBoxText(int top, int left, int bottom, int right, int flags, int size, std::string_view text);
  void PrintBoxTextInches(double top, double left, double bottom, double right, int flags, int size,
                          std::string_view text);
  void PrintBoxValue(int top, int left, int bottom, int right, int flags, int size, int value);
  void PrintBoxValueInches(double top, double left, double bottom, double right, int flags, int size,
                           int value);
  // The box counts from the region's content origin and is held within the
  // region; only the inch forms update the text end x.
  void PrintRegionBoxText(CPrintRegion* region, int top, int left, int bottom, int right, int flags, int size,
                          std::string_view text);
  void PrintRegionBoxTextInches(CPrintRegion* region, double top, double left, double bottom, double right,
                                int flags, int size, std::string_view text);
  void PrintRegionBoxValue(CPrintRegion* region, int top, int left, int bottom, int right, int flags,
                           int size, int value);
  void PrintRegionBoxValueInches(CPrintRegion* region, double top, double left, double bottom,
                                 double right, int flags, int size, int value);

  // ---- settings; each returns the previous value (SetValueFormatter the new one)
  ValueFormatter SetValueFormatter(ValueFormatter formatter);
  double SetLineSpacing(double spacing);  // set when above 0
  // Returns the face in force; a face is set when given, unless it is longer
  // than 31 characters (then the face stays as it was).
  std::string SetFontFace(const char* face);
  // The text end x, plus the widest character of the recorded metrics when asked.
  double GetTextEndX(bool inInches, bool plusGap) const;
  // The width of `text` as one line in the page's face at `size` points, in
  // the style of `flags` (bold, italic), page units. Draws nothing and
  // leaves the drawing state as it was.
  int TextWidth(std::string_view text, int flags, int size);
  platform::Color SetTextColor(platform::Color color);
  int SetFontSize(int points);
  // Above 0 sets the edge, -1 resets it to the page's size, anything else
  // only reports it.
  int SetRight(int right);
  double SetRightInches(double right);
  int SetBottom(int bottom);
  double SetBottomInches(double bottom);

  // ---- lines and boxes (kPrintKeep keeps the current shade or line flags)
  void DrawLine(int top, int left, int bottom, int right, int penWidth, int lineFlags);
  void DrawLineInches(double top, double left, double bottom, double right, int penWidth, int lineFlags);
  void DrawBox(int top, int left, int bottom, int right, int penWidth, int shade, int lineFlags);
  void DrawBoxInches(double top, double left, double bottom, double right, int penWidth, int shade,
                     int lineFlags);
  void DrawRegionLine(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                      int lineFlags);
  void DrawRegionLineInches(CPrintRegion* region, double top, double left, double bottom, double right,
                            int penWidth, int lineFlags);
  void DrawRegionBox(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth, int shade,
                     int lineFlags);
  void DrawRegionBoxInches(CPrintRegion* region, double top, double left, double bottom, double right,
                           int penWidth, int shade, int lineFlags);

  // ---- check boxes: labelFirst 1 puts the label before the box, any other
  // value after it; a checked box shows a cross (checkShade 0) or is filled
  // with checkShade. The label is plain text.
  void PrintCheckBox(std::string_view label, bool checked, int y, int x, int size, int labelFirst,
                     int penWidth, int checkShade, int flags);
  void PrintCheckBoxInches(std::string_view label, bool checked, double y, double x, int size, int labelFirst,
                           int penWidth, int checkShade, int flags);
  void PrintRegionCheckBox(CPrintRegion* region, std::string_view label, bool checked, int y, int x, int size,
                           int labelFirst, int penWidth, int checkShade, int flags);
  void PrintRegionCheckBoxInches(CPrintRegion* region, std::string_view label, bool checked, double y,
                                 double x, int size, int labelFirst, int penWidth, int checkShade, int flags);

  // ---- tables and regions (below)
  // Converts the format (inches to page units), checks it and draws the
  // table's frame. A table that reaches right of the page's right edge, or
  // has no columns or more than 25, is not made: later cells print nothing
  // and the format's bottom is its top.
  void CreateTable(CPrintTableFormat& format);
  // Writes one formatted text into a cell (row and column from 0; size below
  // 1: the table's). Nothing without a table or outside its columns.
  template <class... A>
  void PrintTableCell(CPrintTableFormat& format, int row, int column, int size, int flags,
                      std::string_view textFormat, const A&... args) {
    TableCell(format, row, column, size, flags, CutText(CrtFormat(textFormat, args...), kMaxCellCharacters));
  }
  // A region of the page, owned by it; null when it does not fit the page.
  CPrintRegion* CreateRegion(int top, int left, int bottom, int right, int shade);
  CPrintRegion* CreateRegionInches(double top, double left, double bottom, double right, int shade);

  // ---- bitmap files (.bmp), stretched into the rectangle; a file that cannot
  // be read prints nothing.
  void PrintBitmap(int top, int left, int bottom, int right, const std::string& fileName);
  void PrintBitmapInches(double top, double left, double bottom, double right, const std::string& fileName);

  // ---- units and state
  int InchesToUnits(double inches, PrintAxis axis) const;
  double UnitsToInches(int units, PrintAxis axis) const;
  // Saving refuses (false) when ten states are saved already; restoring with
  // nothing saved does nothing.
  bool SaveState();
  void RestoreState();

  const PrintState& State() const { return state_; }
  double PageWidthInches() const { return pageWidthIn_; }
  double PageHeightInches() const { return pageHeightIn_; }
  int Orientation() const { return orientation_; }
  double LineSpacing() const { return lineSpacing_; }

  // Cuts a text to `characters` characters (the page's text buffers).
  static std::string CutText(std::string text, std::size_t characters);

 private:
  friend class CPrintTable;
  friend class CPrintRegion;

  // Saves the drawing state for one operation and puts it back at its end;
  // an operation whose state cannot be saved does not draw.
  class SavedState {
   public:
    explicit SavedState(CPrintPage& page) : page_(page), saved_(page.SaveState()) {}
    ~SavedState() {
      if (saved_) page_.RestoreState();
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    explicit operator bool() const { return saved_; }

   private:
    CPrintPage& page_;
    bool saved_;
  };

  template <class... A>
  static std::string PageText(std::string_view format, const A&... args) {
    return CutText(CrtFormat(format, args...), kMaxTextCharacters);
  }
  std::string FormatValue(int value) const;

  int PlaceText(std::string text, int x, int flags, int size);
  int LineGap() const;
  int PrintAt(int y, int x, int flags, int size, std::string text);
  double PrintAtInches(double y, double x, int flags, int size, std::string text);
  int TextRun(int y, int& x, int flags, int size, std::string text);
  double TextRunInches(double y, double& x, int flags, int size, std::string text);
  int RegionText(CPrintRegion* region, int y, int x, int flags, int size, std::string text);
  double RegionTextInches(CPrintRegion* region, double y, double x, int flags, int size, std::string text);
  void RegionBoxText(CPrintRegion* region, platform::Rect box, int flags, int size, std::string_view text,
                     bool updateEndX);
  void BoxLine(platform::Rect box, int penWidth, int shade, int lineFlags, bool outline);
  void RegionBoxLine(CPrintRegion* region, platform::Rect box, int penWidth, int shade, int lineFlags,
                     bool outline);
  void TableCell(CPrintTableFormat& format, int row, int column, int size, int flags, std::string text);
  platform::Rect RegionBox(const CPrintRegion& region, platform::Rect offsets) const;
  platform::Rect InchRect(double top, double left, double bottom, double right) const;
  // The rule for text and lines on a shaded region, header or cell: a
  // transparent background on a shade above 0, white on a shade above 2.
  // Returns what to put back.
  struct Colours {
    platform::BkMode bkMode;
    platform::Color textColor;
  };
  Colours ApplyShadeColours(int shade);
  void PutBackColours(const Colours& colours);

  CPrintBox renderer_;
  PrintState state_;
  std::vector<PrintState> saved_;
  int ppiX_ = 0, ppiY_ = 0;
  int textEndX_ = 0;
  platform::TextMetrics metrics_;
  int orientation_ = 0;
  ValueFormatter formatter_;
  double lineSpacing_ = 1.0;
  double pageWidthIn_ = 0, pageHeightIn_ = 0;
  int extentX_ = 0, extentY_ = 0;
  std::vector<std::unique_ptr<CPrintRegion>> regions_;
};

// ---- tables and regions
//
// A table is described by a CPrintTableFormat (position, columns, rows,
// rules, shades, font size); the page's CreateTable turns it into a
// CPrintTable, which draws the frame at once (header row with the column
// titles, border, rules, cell frames); the page's PrintTableCell then writes
// one text into one cell. A region is a shaded rectangle of the page with an
// optional caption band; the page's region operations count their positions
// from its content origin, stay within it and draw white on its dark shades.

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
