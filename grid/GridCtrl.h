#pragma once
// CGridCtrl: a table of cells with fixed (heading) rows at the top and fixed
// columns at the left, as data and drawing. The window that shows it (scroll
// bars, keyboard, mouse, editor) attaches through IGridWindow; everything here
// works without one.
//
// The implementation is split by concern: GridModel.cpp (table, cells, focus,
// selection, modified state, callback mode), GridGeometry.cpp (cell positions,
// hit tests, scrolling), GridMerge.cpp, GridDraw.cpp (painting),
// GridSizing.cpp (sizes, auto-size, sorting), GridClipboard.cpp (text exchange
// and selection commands).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grid/GridCell.h"
#include "grid/GridTypes.h"
#include "grid/GridWindow.h"
#include "platform/DeviceContext.h"

namespace grid {

// The running mouse gesture.
enum GridMouseMode {
  MouseNone = 0,
  MouseSelectAll = 1,
  MouseSelectColumns = 2,
  MouseSelectRows = 3,
  MouseSelectCells = 4,
  MouseOverRowDivider = 6,
  MouseSizingRow = 7,
  MouseOverColumnDivider = 8,
  MouseSizingColumn = 9,
  MousePrepareEdit = 10,
  MousePrepareDrag = 11,
  MouseDragging = 12,
};

using GridCallback = std::function<bool(GV_ITEM* item, std::intptr_t data)>;
using GridCompare = int (*)(const CGridCellBase* c1, const CGridCellBase* c2, std::intptr_t data);
using CellFactory = std::function<std::unique_ptr<CGridCellBase>()>;

// What the host's print loop tells the grid and the grid tells it back.
struct GridPrintInfo {
  int curPage = 1;
  int maxPage = 0;           // set by OnBeginPrinting
  platform::Rect drawRect;   // the band being drawn (header, footer)
  std::string windowTitle;   // the nearest titled window around the grid
  std::string appTitle;      // the application's title
  std::string dateTime;      // the date and time as the footer shows them
};

class CGridCtrl {
 public:
  CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  virtual ~CGridCtrl();
  CGridCtrl(const CGridCtrl&) = delete;
  CGridCtrl& operator=(const CGridCtrl&) = delete;

  // ---- window
  void AttachWindow(IGridWindow* window);
  IGridWindow* GetWindow() const { return window_; }

  // ---- counts and table operations
  int GetRowCount() const { return rows_; }
  int GetColumnCount() const { return cols_; }
  int GetFixedRowCount() const { return fixedRows_; }
  int GetFixedColumnCount() const { return fixedCols_; }
  bool SetRowCount(int rows);
  bool SetColumnCount(int cols);
  bool SetFixedRowCount(int n);
  bool SetFixedColumnCount(int n);
  int InsertRow(const char* heading, int insertBefore = -1);
  bool DeleteRow(int row);
  bool DeleteNonFixedRows();
  bool DeleteAllItems();

  // ---- cells
  // Cells are made from the cell factory (CGridCell unless set otherwise).
  void SetCellFactory(CellFactory factory) { cellFactory_ = std::move(factory); }
  virtual std::unique_ptr<CGridCellBase> CreateCell(int row, int col);
  virtual void DestroyCell(int row, int col);
  CGridCellBase* GetCell(int row, int col);
  CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol);

  bool SetItemText(int row, int col, const std::string& text);
  std::string GetItemText(int row, int col);
  bool SetItemImage(int row, int col, int image);
  bool SetItemFormat(int row, int col, std::uint32_t format);
  bool SetItemBackColor(int row, int col, Color c);
  bool SetItemTextColor(int row, int col, Color c);
  bool SetItemFont(int row, int col, const platform::FontSpec* font);
  bool SetItemData(int row, int col, std::intptr_t data);
  std::uint32_t GetItemState(int row, int col);
  bool SetItemState(int row, int col, std::uint32_t state);
  bool IsItemEditing(int row, int col);

  bool IsValid(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
  bool IsValid(const CCellID& c) const { return IsValid(c.row, c.col); }
  bool IsValid(const CCellRange& r) const;
  CCellRange GetCellRange() const { return {0, 0, rows_ - 1, cols_ - 1}; }

  // ---- callback mode
  void SetVirtualMode(bool on);
  bool GetVirtualMode() const { return virtualMode_; }
  void SetCallbackFunc(GridCallback fn, std::intptr_t data) {
    callback_ = std::move(fn);
    callbackData_ = data;
  }

  // ---- focus, selection, modified state
  CCellID GetFocusCell() const { return focusCell_; }
  CCellID SetFocusCell(int row, int col) { return SetFocusCellID({row, col}); }
  CCellID SetFocusCellID(CCellID cell);
  CCellRange GetSelectedCellRange() const;
  void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint = false,
                        bool selectCells = true);
  void SetSelectedRange(const CCellRange& r, bool forceRepaint = false, bool selectCells = true) {
    SetSelectedRange(r.minRow, r.minCol, r.maxRow, r.maxCol, forceRepaint, selectCells);
  }
  void ResetSelectedRange();
  bool IsCellSelected(int row, int col);
  bool IsCellSelected(const CCellID& c) { return IsCellSelected(c.row, c.col); }
  bool IsCellEditable(int row, int col);
  bool IsCellEditable(const CCellID& c) { return IsCellEditable(c.row, c.col); }
  std::size_t GetSelectedCount() const { return selected_.size(); }
  void SetModified(bool modified = true, int row = -1, int col = -1);
  bool GetModified(int row = -1, int col = -1);
  void Refresh();

  // ---- settings
  // The grid's font: every default cell takes it (and with it the size of new
  // rows and columns).
  void SetFont(const platform::FontSpec& font);
  void SetGridLines(int mode) { gridLines_ = mode; }
  int GetGridLines() const { return gridLines_; }
  void SetGridLineColor(Color c) { gridLineColor_ = c; }
  Color GetGridLineColor() const { return gridLineColor_; }
  void SetGridBkColor(Color c) { bkColor_ = c; }
  Color GetGridBkColor() const { return bkColor_; }
  void SetEditable(bool on) { editable_ = on; }
  bool IsEditable() const { return editable_; }
  void SetListMode(bool on) { listMode_ = on; }
  bool GetListMode() const { return listMode_; }
  void SetSingleRowSelection(bool on) { singleRowSelection_ = on; }
  void SetSingleColSelection(bool on) { singleColSelection_ = on; }
  void EnableSelection(bool on) {
    ResetSelectedRange();
    selectionEnabled_ = on;
  }
  bool IsSelectable() const { return selectionEnabled_; }
  void SetRedraw(bool allow, bool resetScrollBars = false);
  bool IsDrawingAllowed() const { return allowDraw_; }
  void SetTrackFocusCell(bool on) { trackFocusCell_ = on; }
  bool GetTrackFocusCell() const { return trackFocusCell_; }
  void SetFrameFocusCell(bool on) { frameFocus_ = on; }
  bool GetFrameFocusCell() const { return frameFocus_; }
  void SetImageList(IGridImageList* list) { imageList_ = list; }
  IGridImageList* GetImageList() const { return imageList_; }
  void EnableDragAndDrop(bool on) { dragAndDrop_ = on; }
  void SetPrintColors(bool on) { printColors_ = on; }
  bool GetPrintColors() const { return printColors_; }
  GridMouseMode GetMouseMode() const { return mouseMode_; }
  void SetMouseMode(GridMouseMode mode) { mouseMode_ = mode; }
  CCellID GetSelectionStartCell() const { return selectionStart_; }
  void SetSelectionStartCell(CCellID c) { selectionStart_ = c; }

  // ---- sizes (GridSizing.cpp)
  int GetRowHeight(int row) const;
  int GetColumnWidth(int col) const;
  bool SetRowHeight(int row, int height);
  bool SetColumnWidth(int col, int width);
  int GetVirtualWidth() const;
  int GetVirtualHeight() const;
  int GetFixedRowHeight() const;
  int GetFixedColumnWidth() const;
  bool AutoSizeColumn(int col, unsigned flags = 0, bool resetScroll = true);
  bool AutoSizeRow(int row, bool resetScroll = true);
  void ExpandColumnsToFit(bool includeFixed = true);
  void ExpandLastColumn();
  void SetAutoSizeStyle(unsigned style) { autoSizeStyle_ = style; }

  // ---- sorting (GridSizing.cpp)
  bool SortItems(int col, bool ascending, std::intptr_t data = 0);
  bool SortItems(GridCompare compare, int col, bool ascending, std::intptr_t data = 0);
  bool SortRowRange(GridCompare compare, int col, bool ascending, std::intptr_t data, int low, int high);
  static int CompareCellText(const CGridCellBase* c1, const CGridCellBase* c2, std::intptr_t data);
  void SetSortColumn(int col);
  int GetSortColumn() const { return sortColumn_; }
  bool GetSortAscending() const { return sortAscending_; }
  void SetCompareFunction(GridCompare f) { compare_ = f; }

  // ---- geometry and scrolling (GridGeometry.cpp)
  CCellID GetTopLeftNonFixedCell(bool force = false);
  CCellRange GetVisibleNonFixedCellRange(platform::Rect* rect = nullptr, bool force = false);
  bool GetCellOrigin(int row, int col, platform::Point* p);
  bool GetCellRect(int row, int col, platform::Rect* rect);
  bool GetCellRect(const CCellID& c, platform::Rect* rect) { return GetCellRect(c.row, c.col, rect); }
  bool GetCellRangeRect(const CCellRange* range, platform::Rect* rect);
  CCellID GetCellFromPt(platform::Point p, bool allowFixed = false);
  bool IsCellVisible(int row, int col);
  bool InvalidateCellRect(int row, int col);
  bool MouseOverRowResizeArea(platform::Point p);
  bool MouseOverColumnResizeArea(platform::Point p);
  void EnableScrollBars(int bar, bool enable);
  void ResetScrollBars();
  int GetScrollPos(int bar) const { return scrollPos_[bar]; }
  int GetScrollMax(int bar) const { return bar == SB_HORZ ? hScrollMax_ : vScrollMax_; }
  bool IsScrollBarShown(int bar) const { return shownBars_ & (bar == SB_HORZ ? 1 : 2); }
  bool SetScrollPos(int bar, int pos);
  // Scroll codes as the window's scroll bars send them; track is the thumb's
  // position for the thumb codes.
  void OnHScroll(int code, int track = 0);
  void OnVScroll(int code, int track = 0);
  void EnsureVisible(int row, int col);

  // ---- merged cells (GridMerge.cpp)
  void MergeCells(int topRow, int leftCol, int bottomRow, int rightCol);
  void UnmergeCells(int topRow, int leftCol, int bottomRow, int rightCol);
  CCellID GetMergedCellOwner(int row, int col);
  int GetMergedWidth(int row, int col);
  int GetMergedHeight(int row, int col);

  // ---- drawing (GridDraw.cpp)
  virtual void OnDraw(platform::DeviceContext* dc);
  void FillBackground(platform::DeviceContext* dc);
  bool RedrawCell(int row, int col, platform::DeviceContext* dc = nullptr);

  // ---- text exchange and selection commands (GridClipboard.cpp)
  // The selection as tab-separated text ("" with no selection: nullopt).
  virtual std::optional<std::string> CopyTextFromGrid();
  virtual bool PasteTextToGrid(CCellID topLeft, const std::string& text, bool selectPasted);
  virtual void ClearSelectedCells();
  void ValidateAndSetItemText(int row, int col, const std::string& text);
  // A drag over the grid; hasText says the dragged data offers text. The
  // answers are DROPEFFECT_* (copy with Ctrl held, else move).
  virtual unsigned OnDragEnter(bool hasText, unsigned keyState, platform::Point point);
  virtual unsigned OnDragOver(bool hasText, unsigned keyState, platform::Point point);
  virtual void OnDragLeave();
  virtual bool OnDrop(const std::optional<std::string>& text, unsigned effect, platform::Point point);
  CCellID GetDragOverCell() const { return dragOverCell_; }
  void SelectAllCells();
  void SelectColumns(CCellID current, bool forceRedraw = false, bool selectCells = true);
  void SelectRows(CCellID current, bool forceRedraw = false, bool selectCells = true);
  void SelectCells(CCellID current, bool forceRedraw = false, bool selectCells = true);
  void OnSelecting(const CCellID& cell);

  // ---- printing (GridPrint.cpp); `screen` measures the grid's pixels
  void SetPrintMarginInfo(int header, int footer, int left, int right, int top, int bottom, int gap);
  void SetPagedWidthPrinting(bool on) { pagedWidth_ = on; }
  virtual void OnBeginPrinting(platform::DeviceContext* dc, GridPrintInfo* info, platform::DeviceContext* screen);
  virtual void OnPrint(platform::DeviceContext* dc, GridPrintInfo* info);
  virtual void OnEndPrinting(platform::DeviceContext* dc, GridPrintInfo* info) {}
  int GetPagesDown() const { return pagesDown_; }
  int GetPagesAcross() const { return pagesAcross_; }
  int GetPageStartRow() const { return pageStartRow_; }
  int GetPageStartColumn() const { return pageStartCol_; }
  platform::Size GetPaperSize() const { return paperSize_; }
  int GetBodyHeight() const { return bodyHeight_; }

  // ---- editing (GridEdit.cpp)
  virtual void OnEditCell(int row, int col, platform::Point point, unsigned nChar);
  virtual void OnEndEditCell(int row, int col, const std::string& text);
  virtual bool ValidateEdit(int row, int col, const std::string& text);
  virtual void EndEditing();

  // ---- keyboard and Edit commands (GridKeyboard.cpp); modifiers are MK_SHIFT
  // and MK_CONTROL. OnKeyDown answers true where the key goes on to default
  // handling (Tab at the last cell leaves the grid).
  bool OnKeyDown(unsigned key, unsigned modifiers);
  void OnChar(unsigned key, unsigned modifiers);
  // modifiers: the Shift state of the ending key (Shift+Tab moves back).
  void OnEndInPlaceEdit(int row, int col, const std::string& text, unsigned lastKey, unsigned modifiers = 0);
  bool WantsTab(unsigned modifiers) const { return handleTab_ && !(modifiers & MK_CONTROL); }
  void SetHandleTabKey(bool on) { handleTab_ = on; }
  virtual void OnEditCopy();
  virtual void OnEditCut();
  virtual void OnEditPaste();
  virtual void OnEditSelectAll();
  bool CanCopy() const { return !selected_.empty(); }
  bool CanCut() const { return editable_ && !selected_.empty(); }
  bool CanPaste();
  bool CanSelectAll() const { return selectionEnabled_; }
  // The auto-scroll tick while a selection is dragged outside the window; the
  // cursor in client coordinates.
  void OnTimer(unsigned id, platform::Point cursor);
  void OnMouseWheel(int delta);
  void SetWheelScrollLines(unsigned lines) { wheelScrollLines_ = lines; }
  void OnCaptureChanged(bool toThisGrid);

  // ---- mouse gestures (GridMouse.cpp); flags are MK_SHIFT and MK_CONTROL,
  // points in client coordinates
  void OnLButtonDown(unsigned flags, platform::Point point);
  void OnMouseMove(unsigned flags, platform::Point point);
  void OnLButtonUp(unsigned flags, platform::Point point);
  void OnLButtonDblClk(unsigned flags, platform::Point point);
  void OnRButtonUp(unsigned flags, platform::Point point);
  virtual void OnFixedRowClick(CCellID& cell);
  virtual void OnFixedColumnClick(CCellID& cell);
  virtual void StartDrag();
  void SetSortOnClick(bool on) { sortOnClick_ = on; }
  void SetFixedColumnSelection(bool on) { fixedColumnSelection_ = on; }
  void SetFixedRowSelection(bool on) { fixedRowSelection_ = on; }
  void SetColumnResize(bool on) { allowColumnResize_ = on; }
  void SetRowResize(bool on) { allowRowResize_ = on; }
  void SetHiddenColUnhide(bool on) { hiddenColUnhide_ = on; }
  void SetColumnsHideable(bool on) { allowColHide_ = on; }
  bool IsLeftButtonDown() const { return lMouseButtonDown_; }

  // ---- owner notifications; answers are the owner's (0 without a window)
  long SendMessageToParent(int row, int col, int code);
  long SendCacheHintToParent(const CCellRange& range);
  platform::Point GetPointInCell(int row, int col, platform::Point p);
  platform::Size GetTextExtent(int row, int col, const std::string& text);

  // The size of the message-box font's default cells; the recorded font face.
  static constexpr int kResizeCaptureRange = 3;

 protected:
  using Row = std::vector<std::unique_ptr<CGridCellBase>>;

  void InitDefaultCells();
  void InvalidateTopLeft() { topLeft_ = {-1, -1}; }
  CGridCellBase* CallbackCell(int row, int col);
  static std::uint64_t Key(int row, int col) {
    return (std::uint64_t(std::uint32_t(col)) << 32) | std::uint32_t(row);
  }
  void RedrawFixedHeadings(CCellID cell, bool colChanged, bool rowChanged);
  void InvalidateScrollArea(bool horizontal);
  platform::Rect ClientRect() const;
  void DrawBlock(platform::DeviceContext* dc, const platform::Rect& clip, int firstRow, int lastRow,
                 int firstCol, int lastCol, int top, int left);

  void PasteLine(std::string_view line, int row, int firstCol, CCellRange& pasted);
  bool HoverDividers(platform::Point point);
  bool PointOnText(CCellID id, platform::Point point);
  void StartSizing(bool column, platform::Point point);
  void InvertTrackingLine(bool column, platform::Point point);
  platform::Point ClampTrack(bool column, platform::Point point) const;
  void FinishSizing(bool column, platform::Point point);

  friend class IGridWindow;  // a dying window clears window_
  IGridWindow* window_ = nullptr;

  Color bkColor_;
  Color gridLineColor_ = platform::Rgb(0xC0, 0xC0, 0xC0);
  Color crWindowText_, crWindowColour_, cr3DFace_, crShadow_;
  bool virtualMode_ = false;
  std::intptr_t callbackData_ = 0;
  GridCallback callback_;
  int gridLines_ = GVL_BOTH;
  bool editable_ = true;
  bool modified_ = false;
  bool dragAndDrop_ = false;
  bool listMode_ = false;
  bool singleRowSelection_ = false;
  bool singleColSelection_ = false;
  bool allowDraw_ = true;
  bool selectionEnabled_ = true;
  bool fixedColumnSelection_ = true;
  bool fixedRowSelection_ = true;
  bool sortOnClick_ = false;
  bool handleTab_ = true;
  bool doubleBuffer_ = true;
  bool titleTips_ = true;
  int shownBars_ = 0;
  bool hiddenColUnhide_ = true, hiddenRowUnhide_ = true, allowColHide_ = true, allowRowHide_ = true;
  bool trackFocusCell_ = true;
  bool frameFocus_ = true;
  unsigned autoSizeStyle_ = 3;
  int rows_ = 0, fixedRows_ = 0, cols_ = 0, fixedCols_ = 0;
  std::vector<int> rowHeights_, colWidths_;
  int vScrollMax_ = 0, hScrollMax_ = 0;
  int scrollPos_[2] = {0, 0};
  int scrollPage_[2] = {0, 0};
  CellFactory cellFactory_;
  CGridDefaultCell cellDefault_, cellFixedColDef_, cellFixedRowDef_, cellFixedRowColDef_;
  IGridImageList* imageList_ = nullptr;
  std::vector<Row> rowData_;
  GridMouseMode mouseMode_ = MouseNone;
  bool lMouseButtonDown_ = false, rMouseButtonDown_ = false;
  CCellID leftClickDownCell_, selectionStart_, focusCell_, topLeft_;
  std::unordered_map<std::uint64_t, CCellID> selected_, previousSelected_;
  CCellID dragOverCell_;
  platform::Point lastLeftClickPoint_, lastMousePoint_;
  unsigned timerId_ = 0;
  unsigned wheelScrollLines_ = 3;
  bool allowColumnResize_ = true, allowRowResize_ = true;
  // Where a size drag's tracking line may go (the cursor is not confined).
  int trackMin_ = 0, trackMax_ = 0;
  bool sortAscending_ = true;
  int sortColumn_ = -1;
  GridCompare compare_ = nullptr;
  bool printColors_ = true;
  bool pagedWidth_ = false;
  int headerLines_ = 2, footerLines_ = 2, leftMargin_ = 4, rightMargin_ = 4, topMargin_ = 1,
      bottomMargin_ = 1, gapLines_ = 1;
  platform::FontSpec printFont_;
  platform::Size charSize_, paperSize_, pageSize_;
  int bodyHeight_ = 0, bodyWidth_ = 0, pagesDown_ = 0, pagesAcross_ = 0, pageStartRow_ = 0, pageStartCol_ = 0;

  void PrintRowCells(int firstCol, int endCol, int row, platform::Rect rect, platform::DeviceContext* dc);
  void PrintColumnHeadings(platform::DeviceContext* dc, GridPrintInfo* info);
  void PrintCells(platform::DeviceContext* dc, GridPrintInfo* info);
  void PrintHeader(platform::DeviceContext* dc, GridPrintInfo* info);
  void PrintFooter(platform::DeviceContext* dc, GridPrintInfo* info);
  void PrintOneCell(platform::DeviceContext* dc, int row, int col, const platform::Rect& rect);

  // The callback-mode temporaries, one per grid: a returned cell stays valid
  // until the next request to this grid.
  GridDispInfo dispInfo_;
  std::unique_ptr<CGridCell> callbackCell_;
};

// The lines of a clipboard text that a paste fills, the text read as
// PasteTextToGrid reads it (up to its first NUL, lines split at line feeds):
// the lines up to the last one that holds more than white space, so that the
// empty lines a copy ends with count for nothing.
std::size_t PastedLineCount(std::string_view text);

// A field of a clipboard text and the cell PasteTextToGrid puts it in when
// the paste starts at `topLeft` and no row or column is hidden: field k of
// line j lands in row topLeft.row + j, column topLeft.col + k, trimmed of
// white space as its cell receives it.
struct PastedCell {
  CCellID cell;
  std::string_view text;
};
// The first such cell, line by line and left to right, for which `match`
// holds; every line and field of the text is looked at, also those a paste
// would drop past the grid's last row or column.
std::optional<PastedCell> FindPastedCell(std::string_view text, CCellID topLeft,
                                         const std::function<bool(const PastedCell&)>& match);

}  // namespace grid
