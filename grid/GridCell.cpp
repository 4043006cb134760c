/*
 * Holds a grid cell's contents, look and merge state, and lets an unset format, margin or font
 * fall through to the grid's default cell for that kind of row and column. The default cell ends
 * this chain with values of its own, its margin and size measured from its font on a device
 * context that an installed factory supplies. Editing runs in a window the grid creates, and the
 * cell counts as editing until OnEndEdit.
 */
#include "grid/GridCell.h"

#include "grid/GridCtrl.h"
#include "grid/GridWindow.h"

namespace grid {

namespace {
ScreenDCFactory& Factory() {
  // A function-local static is built on first use, so a factory can be installed even during
  // static initialisation of another source file.
  static ScreenDCFactory factory;
  return factory;
}
}  // namespace

void SetScreenDCFactory(ScreenDCFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<platform::DeviceContext> CreateScreenDC() {
  return Factory() ? Factory()() : nullptr;
}

// ---- CGridCellBase

CGridDefaultCell* CGridCellBase::GetDefaultCell() const {
  CGridCtrl* grid = GetGrid();
  return grid ? grid->GetDefaultCell(IsFixedRow(), IsFixedCol()) : nullptr;
}

void CGridCellBase::ResetMerge() {
  inMerge_ = false;
  mergeRange_ = CCellRange();
  mergeOwner_ = CCellID();
  mergedInto_ = false;
}

void CGridCellBase::Reset() {
  state_ = 0;
  ResetMerge();
}

void CGridCellBase::CopyFrom(const CGridCellBase& src) {
  if (&src == this) return;
  SetGrid(src.GetGrid());
  SetText(src.GetText());
  SetImage(src.GetImage());
  SetData(src.GetData());
  SetState(src.GetState());
  SetFormat(src.GetFormat());
  SetTextColor(src.GetTextColor());
  SetBackColor(src.GetBackColor());
  // Null for an inherited font keeps the copy inheriting instead of fixing the current default in
  // it.
  SetFont(src.IsDefaultFont() ? nullptr : src.GetFont());
  SetMargin(src.GetMargin());
  CCellID owner = src.GetMergeOwner();
  SetMergeOwner(owner.row, owner.col);
  SetMergeRange(src.GetMergeRange());
  SetStandalone(src.IsStandalone());
}

// ---- CGridCell

CGridCell::CGridCell() { CGridCell::Reset(); }

void CGridCell::Reset() {
  CGridCellBase::Reset();
  text_.clear();
  image_ = -1;
  // All bits set means not set here, so 0 stays usable as a real format or margin.
  format_ = 0xFFFFFFFF;
  margin_ = 0xFFFFFFFF;
  textColor_ = backColor_ = CLR_DEFAULT;
  font_.reset();
  editing_ = false;
  // Without a grid there is no default cell, so unset values read as 0 or null until a grid is set
  // again.
  grid_ = nullptr;
  editor_ = nullptr;
}

void CGridCell::SetFont(const platform::FontSpec* font) {
  if (!font) {
    font_.reset();
    return;
  }
  if (!font_) font_ = std::make_unique<platform::FontSpec>();
  *font_ = *font;
}

std::uint32_t CGridCell::GetFormat() const {
  if (format_ != 0xFFFFFFFF) return format_;
  const CGridDefaultCell* def = GetDefaultCell();
  return def ? def->GetFormat() : 0;
}

unsigned CGridCell::GetMargin() const {
  if (margin_ != 0xFFFFFFFF) return margin_;
  const CGridDefaultCell* def = GetDefaultCell();
  return def ? def->GetMargin() : 0;
}

const platform::FontSpec* CGridCell::GetFont() const {
  if (font_) return font_.get();
  const CGridDefaultCell* def = GetDefaultCell();
  return def ? def->GetFont() : nullptr;
}

bool CGridCell::Edit(int row, int col, platform::Rect rect, platform::Point, unsigned id,
                     unsigned nChar) {
  if (editing_) {
    if (editor_) editor_->SendChar(nChar);
    return true;
  }
  const std::uint32_t format = GetFormat();
  // Right wins when both alignment bits are set.
  unsigned style = (format & platform::DT_RIGHT)    ? ES_RIGHT
                   : (format & platform::DT_CENTER) ? ES_CENTER
                                                    : ES_LEFT;
  editing_ = true;
  IGridWindow* window = grid_ ? grid_->GetWindow() : nullptr;
  editor_ = window ? window->CreateInPlaceEdit(rect, style, id, row, col, GetText(), nChar) : nullptr;
  return true;
}

void CGridCell::EndEdit() {
  // Only asks the edit window to finish; editing_ and editor_ are left for OnEndEdit to clear.
  if (editor_) editor_->EndEdit();
}

void CGridCell::OnEndEdit() {
  editing_ = false;
  editor_ = nullptr;
}

// ---- CGridDefaultCell

platform::FontSpec CGridDefaultCell::MessageFont() {
  platform::FontSpec font;
  font.height = -11;  // 8 points at 96 pixels per inch
  font.face = "MS Sans Serif";
  return font;
}

CGridDefaultCell::CGridDefaultCell() {
  format_ = kDefaultFormat;
  platform::FontSpec font = MessageFont();
  CGridDefaultCell::SetFont(&font);
}

void CGridDefaultCell::SetFont(const platform::FontSpec* font) {
  // Null is ignored because other cells fall back on this font.
  if (!font) return;
  CGridCell::SetFont(font);
  std::unique_ptr<platform::DeviceContext> dc = CreateScreenDC();
  if (!dc) {
    margin_ = 3;
    width_ = 40;
    height_ = 16;
    return;
  }
  platform::FontSpec old = dc->SelectFont(*font);
  // Each font change overwrites the margin and size, so a custom margin must be set after the
  // font.
  margin_ = static_cast<unsigned>(dc->GetTextExtent(" ").cx);
  platform::Size size = dc->GetTextExtent(" XXXXXXXXXXXX ");
  width_ = size.cx;
  // One and a half text heights in whole pixels: 13 gives 19.
  height_ = size.cy * 3 / 2;
  dc->SelectFont(old);
}

}  // namespace grid
