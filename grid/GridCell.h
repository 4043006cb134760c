/*
 * Holds a cell's contents and state, and gives the grid one interface for painting, measuring,
 * editing and merging it. The base class keeps just the state bits and merge data; its drawing
 * code asks virtual getters for text, image, font and colours, so a derived cell decides where
 * these come from. An ordinary cell stores its own values and starts with markers for unset ones;
 * the drawing code, for instance, takes an unset colour from the default cell. A cell needs its
 * grid set before it is drawn, because image list, grid lines and focus are read from there.
 */
#pragma once
// The cells of a grid: the abstract CGridCellBase, the ordinary CGridCell and
// CGridDefaultCell, four of which each grid holds to supply what a cell leaves
// unset (format, margin, font, colours; the size of new rows and columns).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "grid/GridTypes.h"
#include "platform/DeviceContext.h"

namespace grid {

class CGridCtrl;
class CGridDefaultCell;
class IInPlaceEditor;

class CGridCellBase {
 public:
  CGridCellBase() = default;
  virtual ~CGridCellBase() = default;
  CGridCellBase(const CGridCellBase&) = delete;
  CGridCellBase& operator=(const CGridCellBase&) = delete;

  virtual void SetText(const std::string& text) = 0;
  virtual void SetImage(int image) = 0;
  virtual void SetData(std::intptr_t data) = 0;
  // Replaces the whole set of flags. To change one flag, combine it with the current state first,
  // as the drag code does with GVIS_DROPHILITED.
  virtual void SetState(std::uint32_t state) { state_ = state; }
  virtual void SetFormat(std::uint32_t format) = 0;
  virtual void SetTextColor(Color c) = 0;
  virtual void SetBackColor(Color c) = 0;
  virtual void SetFont(const platform::FontSpec* font) = 0;
  virtual void SetMargin(unsigned margin) = 0;
  virtual void SetGrid(CGridCtrl* grid) = 0;
  virtual void SetCoords(int row, int col) = 0;

  virtual std::string GetText() const = 0;
  virtual std::string GetTipText() const { return GetText(); }
  virtual int GetImage() const = 0;
  virtual std::intptr_t GetData() const = 0;
  virtual std::uint32_t GetState() const { return state_; }
  virtual std::uint32_t GetFormat() const = 0;
  virtual Color GetTextColor() const = 0;
  virtual Color GetBackColor() const = 0;
  virtual const platform::FontSpec* GetFont() const = 0;
  virtual CGridCtrl* GetGrid() const = 0;
  virtual IInPlaceEditor* GetEditWnd() const = 0;
  virtual unsigned GetMargin() const = 0;
  // Callers check the result for null; Draw and PrintCell then give up and return false.
  virtual CGridDefaultCell* GetDefaultCell() const;
  virtual bool IsDefaultFont() const = 0;
  virtual bool IsEditing() const = 0;

  // These tests go through the virtual GetState, not state_, so an override counts: a default cell
  // reports read-only whatever state_ holds.
  bool IsFocused() const { return GetState() & GVIS_FOCUSED; }
  bool IsFixed() const { return GetState() & GVIS_FIXED; }
  bool IsFixedCol() const { return GetState() & GVIS_FIXEDCOL; }
  bool IsFixedRow() const { return GetState() & GVIS_FIXEDROW; }
  bool IsSelected() const { return GetState() & GVIS_SELECTED; }
  bool IsReadOnly() const { return GetState() & GVIS_READONLY; }
  bool IsModified() const { return GetState() & GVIS_MODIFIED; }
  bool IsDropHighlighted() const { return GetState() & GVIS_DROPHILITED; }

  virtual void CopyFrom(const CGridCellBase& src);
  virtual void Reset();

  // Drawing and measuring (GridCellDraw.cpp).
  virtual bool Draw(platform::DeviceContext* dc, int row, int col, platform::Rect rect, bool eraseBkgnd);
  virtual bool GetTextRect(platform::Rect* rect);
  virtual bool GetTipTextRect(platform::Rect* rect) { return GetTextRect(rect); }
  virtual platform::Size GetTextExtent(const std::string* text, platform::DeviceContext* dc);
  virtual platform::Size GetCellExtent(platform::DeviceContext* dc);
  virtual bool PrintCell(platform::DeviceContext* dc, int row, int col, platform::Rect rect);

  // Editing.
  virtual bool Edit(int row, int col, platform::Rect rect, platform::Point point, unsigned id,
                    unsigned nChar) {
    return false;
  }
  virtual bool ValidateEdit(const std::string& text) { return true; }
  virtual void EndEdit() {}
  virtual void OnEndEdit() {}

  // Mouse hooks.
  virtual void OnClick(platform::Point) {}
  virtual void OnClickDown(platform::Point) {}
  virtual void OnRClick(platform::Point) {}
  virtual void OnDblClick(platform::Point) {}
  virtual void OnMouseOver() {}

  // Merging.
  bool IsStandalone() const { return !inMerge_; }
  void SetStandalone(bool standalone) { inMerge_ = !standalone; }
  CCellRange GetMergeRange() const { return mergeRange_; }
  void SetMergeRange(const CCellRange& range) { mergeRange_ = range; }
  // True when the range spans more than one cell: rows 1 to 2 and columns 3 to 5 give 3 * 2 = 6.
  // The width is widened to long long before the multiplication, so a large product does not
  // overflow int.
  bool HasMergeRange() const {
    return (long long)(mergeRange_.maxCol - mergeRange_.minCol + 1) *
               (mergeRange_.maxRow - mergeRange_.minRow + 1) > 1;
  }
  bool IsMergedInto() const { return mergedInto_; }
  CCellID GetMergeOwner() const { return mergeOwner_; }
  // Row -1 clears the owner; another row marks this cell as covered, and Draw and PrintCell then
  // paint nothing for it.
  void SetMergeOwner(int row, int col) {
    mergeOwner_ = {row, col};
    mergedInto_ = row != -1;
  }
  void ResetMerge();

 protected:
  std::uint32_t state_ = 0;
  CCellRange mergeRange_;
  bool mergedInto_ = false;
  CCellID mergeOwner_;
  bool inMerge_ = false;
};

class CGridCell : public CGridCellBase {
 public:
  CGridCell();

  void SetText(const std::string& text) override { text_ = text; }
  void SetImage(int image) override { image_ = image; }
  void SetData(std::intptr_t data) override { data_ = data; }
  void SetFormat(std::uint32_t format) override { format_ = format; }
  void SetTextColor(Color c) override { textColor_ = c; }
  void SetBackColor(Color c) override { backColor_ = c; }
  void SetFont(const platform::FontSpec* font) override;
  void SetMargin(unsigned margin) override { margin_ = margin; }
  void SetGrid(CGridCtrl* grid) override { grid_ = grid; }
  // An ordinary cell keeps no position of its own; Draw and PrintCell get row and column as
  // arguments.
  void SetCoords(int, int) override {}

  std::string GetText() const override { return text_; }
  int GetImage() const override { return image_; }
  std::intptr_t GetData() const override { return data_; }
  std::uint32_t GetFormat() const override;
  // Returns CLR_DEFAULT unresolved when no colour was set. Callers must replace it with the
  // default cell's colour before painting, as Draw does.
  Color GetTextColor() const override { return textColor_; }
  Color GetBackColor() const override { return backColor_; }
  const platform::FontSpec* GetFont() const override;
  CGridCtrl* GetGrid() const override { return grid_; }
  IInPlaceEditor* GetEditWnd() const override { return editor_; }
  unsigned GetMargin() const override;
  bool IsDefaultFont() const override { return !font_; }
  bool IsEditing() const override { return editing_; }

  void Reset() override;
  bool Edit(int row, int col, platform::Rect rect, platform::Point point, unsigned id,
            unsigned nChar) override;
  void EndEdit() override;
  void OnEndEdit() override;

 protected:
  std::string text_;
  std::intptr_t data_ = 0;
  // Negative means no image; ImageSize accepts indexes from 0 up.
  int image_ = -1;
  // All bits set marks an unset format. Zero would not do, since it is a valid format (left, top).
  std::uint32_t format_ = 0xFFFFFFFF;
  Color textColor_ = CLR_DEFAULT;
  Color backColor_ = CLR_DEFAULT;
  // Owned by the cell; null means it has no font of its own, which is what IsDefaultFont reports.
  std::unique_ptr<platform::FontSpec> font_;
  unsigned margin_ = 0xFFFFFFFF;
  bool editing_ = false;
  CGridCtrl* grid_ = nullptr;
  IInPlaceEditor* editor_ = nullptr;
};

class CGridDefaultCell : public CGridCell {
 public:
  // The default format: left, vertically centred, one line, no prefix, ellipsis.
  static constexpr std::uint32_t kDefaultFormat = 0x8824;
  // The message-box font the default cells start with.
  static platform::FontSpec MessageFont();

  CGridDefaultCell();

  // Ignored, like SetState below: one default cell serves many cells, so selection, focus or user
  // data set through it must not stick.
  void SetData(std::intptr_t) override {}
  void SetState(std::uint32_t) override {}
  std::uint32_t GetState() const override { return CGridCell::GetState() | GVIS_READONLY; }
  // Reads font_ directly, since a default cell has no further default to turn to; the drawing code
  // checks the result for null.
  const platform::FontSpec* GetFont() const override { return font_.get(); }
  // A new font also sets the margin, width and height from its measures.
  void SetFont(const platform::FontSpec* font) override;

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetWidth(int width) { width_ = width; }
  void SetHeight(int height) { height_ = height; }
  int GetExtraValue() const { return extra_; }
  void SetExtraValue(int value) { extra_ = value; }

 private:
  // Starting sizes until SetFont or the setters replace them. GetTextExtent falls back on width
  // and height when it has no text or no device context to measure with.
  int width_ = 30;
  int height_ = 10;
  int extra_ = 0;
};

}  // namespace grid
