// How a cell paints, measures and prints itself. The rectangle the grid hands
// over includes the cell's last pixel column and row, where the grid line is.
#include <algorithm>
#include <optional>
#include <sstream>

#include "grid/GridCell.h"
#include "grid/GridCtrl.h"

namespace grid {

using platform::DeviceContext;
using platform::GetSysColor;
using platform::PenSpec;
using platform::PenStyle;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::SysColor;

namespace {

// The raised edge of a fixed cell: highlight along the top and left, dark
// shadow along the right and bottom.
void RaisedEdge(DeviceContext* dc, const Rect& r) {
  // Both strokes start at the top right corner and end at the bottom left. The shadow is drawn
  // second, so it covers the highlight where they meet.
  const PenSpec old = dc->SelectPen({PenStyle::Solid, 1, GetSysColor(SysColor::BtnHighlight)});
  dc->MoveTo({r.right, r.top});
  dc->LineTo({r.left, r.top});
  dc->LineTo({r.left, r.bottom});
  dc->SelectPen({PenStyle::Solid, 1, GetSysColor(SysColor::DkShadow3D)});
  dc->MoveTo({r.right, r.top});
  dc->LineTo({r.right, r.bottom});
  dc->LineTo({r.left, r.bottom});
  dc->SelectPen(old);
}

// Moves each side inwards by its own amount: {0, 0, 49, 19} with 0, 1, 1, 1 becomes {0, 1, 48,
// 18}.
void Deflate(Rect& r, int l, int t, int rt, int b) {
  r.left += l;
  r.top += t;
  r.right -= rt;
  r.bottom -= b;
}

// False when the cell has no image, no grid, no image list, or the list cannot give the size;
// callers use `size` only after true.
bool ImageSize(const CGridCellBase& cell, Size& size) {
  CGridCtrl* grid = cell.GetGrid();
  return cell.GetImage() >= 0 && grid && grid->GetImageList() &&
         grid->GetImageList()->GetImageSize(cell.GetImage(), size);
}

}  // namespace

// Paints in layers: background and focus frame, fixed edge, image, sort arrow, text. The steps
// narrow `rect` for those that follow, so their order matters. Changes to the device context lie
// between SaveDC and RestoreDC, and an exit after SaveDC must restore too.
bool CGridCellBase::Draw(DeviceContext* dc, int row, int col, Rect rect, bool eraseBkgnd) {
  // Only a cell covered by another cell's merge leaves the drawing to its
  // owner; a one-cell merge draws as an ordinary cell.
  if (IsMergedInto()) return true;
  CGridCtrl* grid = GetGrid();
  if (!grid || !dc || rect.Width() <= 0 || rect.Height() <= 0) return false;
  const int saved = dc->SaveDC();
  dc->SetBkMode(platform::BkMode::Transparent);
  CGridDefaultCell* def = GetDefaultCell();
  if (!def) {
    dc->RestoreDC(saved);
    return false;
  }
  Color text = GetTextColor() == CLR_DEFAULT ? def->GetTextColor() : GetTextColor();
  Color back = GetBackColor();
  // A cell with its own background colour is filled even if the caller asked for no erasing.
  if (back == CLR_DEFAULT) back = def->GetBackColor();
  else eraseBkgnd = true;

  if (!IsFocused() && !IsDropHighlighted()) {
    if (IsSelected()) {
      // The extra pixel to the right and below carries the selection colour over the grid line's
      // column and row.
      dc->FillSolidRect({rect.left, rect.top, rect.right + 1, rect.bottom + 1}, GetSysColor(SysColor::Highlight));
      dc->SetTextColor(GetSysColor(SysColor::HighlightText));
    } else {
      if (eraseBkgnd) dc->FillSolidRect(rect, back);
      dc->SetTextColor(text);
    }
  } else {
    if (IsSelected()) {
      back = GetSysColor(SysColor::Highlight);
      text = GetSysColor(SysColor::HighlightText);
      eraseBkgnd = true;
    }
    // The fill takes in the grid line's pixels. With grid lines on, the rectangle shrinks back
    // before the frame is drawn, which keeps the frame inside the lines; without them the frame
    // uses the larger rectangle and the shrinking follows. From {0, 0, 49, 19} both ways arrive at
    // the same size again before Deflate.
    rect.right += 1;
    rect.bottom += 1;
    if (eraseBkgnd) dc->FillSolidRect(rect, back);
    const bool lines = grid->GetGridLines() != GVL_NONE;
    if (lines) {
      rect.right -= 1;
      rect.bottom -= 1;
    }
    if (grid->GetFrameFocusCell()) dc->FrameRect(rect, text);
    dc->SetTextColor(text);
    if (!lines) {
      rect.right -= 1;
      rect.bottom -= 1;
    }
    Deflate(rect, 0, 1, 1, 1);
  }

  if (IsFixed() && grid->GetGridLines() != GVL_NONE) {
    const CCellID focus = grid->GetFocusCell();
    // Headings in the focus cell's row or column look pressed in; the other fixed cells get the
    // raised edge.
    if (grid->GetTrackFocusCell() && grid->IsValid(focus) && (focus.row == row || focus.col == col)) {
      rect.right += 1;
      rect.bottom += 1;
      dc->DrawEdge(rect, platform::BDR_SUNKENINNER, platform::BF_RECT);
      Deflate(rect, 1, 1, 1, 1);
    } else {
      RaisedEdge(dc, rect);
      Deflate(rect, 1, 1, 1, 1);
    }
  }

  // On a printing context the font already selected stays in use, unlike in PrintCell, which
  // selects the cell's font.
  if (!dc->IsPrinting())
    if (const platform::FontSpec* font = GetFont()) dc->SelectFont(*font);

  const int margin = static_cast<int>(GetMargin());
  rect.left += margin;
  rect.right -= margin;

  Size image;
  // The right edge has already lost one margin, so the test adds two: with margin 3 and a cell
  // from 0 to 50, the image's right end may reach 47 + 6 = 53.
  if (ImageSize(*this, image) && rect.left + image.cx <= rect.right + 2 * margin &&
      rect.top + image.cy <= rect.bottom + 2 * margin)
    grid->GetImageList()->Draw(*dc, GetImage(), {rect.left, rect.top});

  if (row == 0 && col == grid->GetSortColumn()) {
    // The arrow is as tall as an "M" in the selected font less 4, or the cell height less 4 if
    // that does not fit: text height 18 gives 14, but in a cell 12 high it becomes 8.
    int size = dc->GetTextExtent("M").cy - 4;
    if (size >= rect.Height()) size = rect.Height() - 4;
    // Escapement counts tenths of a degree, so 900 is text running upwards. The arrow is then
    // centred across the cell and the text keeps its full width.
    const bool vertical = dc->GetFont().escapement == 900;
    if (rect.left + size < rect.right + 2 * margin) {
      const int y = rect.bottom - size - 2;
      const int x = vertical ? (rect.right - size + rect.left) / 2 : rect.right - size;
      const PenSpec old = dc->SelectPen({PenStyle::Solid, 0, GetSysColor(SysColor::BtnHighlight)});
      auto path = [&](std::initializer_list<Point> pts) {
        auto it = pts.begin();
        dc->MoveTo(*it);
        for (++it; it != pts.end(); ++it) dc->LineTo(*it);
      };
      const Color shadow = GetSysColor(SysColor::BtnShadow);
      // Ascending puts the tip at the top, descending at the bottom. The outline is drawn in
      // highlight one pixel right and down, then in shadow over it, for an embossed look.
      if (grid->GetSortAscending()) {
        path({{x + 1, y + size + 1}, {x + size / 2 + 1, y + 1}, {x + size + 1, y + size + 1}, {x + 1, y + size + 1}});
        dc->SelectPen({PenStyle::Solid, 0, shadow});
        path({{x, y + size}, {x + size / 2, y}, {x + size, y + size}, {x, y + size}});
      } else {
        path({{x + 1, y + 1}, {x + size / 2 + 1, y + size + 1}, {x + size + 1, y + 1}, {x + 1, y + 1}});
        dc->SelectPen({PenStyle::Solid, 0, shadow});
        path({{x, y}, {x + size / 2, y + size}, {x + size, y}, {x, y}});
      }
      dc->SelectPen(old);
      if (!vertical) rect.right -= size;
    }
  }

  GetTextRect(&rect);
  // DT_NOPREFIX keeps an ampersand in the text from being taken as an underline mark.
  dc->DrawText(GetText(), rect, GetFormat() | platform::DT_NOPREFIX);
  dc->RestoreDC(saved);
  return true;
}

// Narrows the rectangle in place to the part left for text. An image goes above the text if it is
// wider than half the cell and leaves more than 11 pixels below; otherwise the text starts to its
// right. In a 40 by 40 cell, a 24 by 16 image moves the top down by 16.
bool CGridCellBase::GetTextRect(Rect* rect) {
  Size image;
  if (ImageSize(*this, image)) {
    if (image.cy < rect->Height() - 11 && image.cx > (rect->Width() + 1) / 2)
      rect->top += image.cy;
    else
      rect->left += static_cast<int>(GetMargin()) + image.cx;
  }
  return true;
}

Size CGridCellBase::GetTextExtent(const std::string* text, DeviceContext* dc) {
  CGridDefaultCell* def = GetDefaultCell();
  const Size fallback = def ? Size{def->GetWidth(), def->GetHeight()} : Size{0, 0};
  if (!text) return fallback;
  IGridWindow* window = GetGrid() ? GetGrid()->GetWindow() : nullptr;
  // Remembers that the context was borrowed from the window, so that it is released below; a
  // caller's own context is left to the caller.
  const bool taken = dc == nullptr;
  if (!dc) {
    dc = window ? window->GetDC() : nullptr;
    if (!dc) return fallback;
  }
  const platform::FontSpec oldFont = dc->GetFont();
  const platform::FontSpec* font = GetFont();
  if (font) dc->SelectFont(*font);
  const std::uint32_t format = GetFormat();
  Size size;
  // Wrapping text is measured by its longest line between line feeds. The one spare pixel keeps
  // that line from being broken, and DT_CALCRECT computes the height without drawing.
  if ((format & platform::DT_WORDBREAK) && !(format & platform::DT_SINGLELINE)) {
    int widest = 0;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line, '\n');)
      widest = std::max(widest, dc->GetTextExtent(line).cx);
    Rect r{0, 0, widest + 1, 0};
    dc->DrawText(*text, r, format | platform::DT_CALCRECT);
    size = {r.Width(), r.Height()};
  } else {
    size = dc->GetTextExtent(*text);
  }
  size.cx += dc->GetTextMetrics().overhang;
  dc->SelectFont(oldFont);
  if (taken) window->ReleaseDC(dc);
  const int margin = static_cast<int>(GetMargin());
  // Text of 50 by 16 with margin 3 becomes 62 by 22.
  size.cx += 4 * margin;
  size.cy += 2 * margin;
  if (font && (font->escapement == 900 || font->escapement == -900)) size = {size.cy, size.cx + 4 * margin};
  return size;
}

// Image and text count as side by side: widths add up and the taller one sets the height. The
// margins are already in the text's size.
Size CGridCellBase::GetCellExtent(DeviceContext* dc) {
  const std::string text = GetText();
  Size size = GetTextExtent(&text, dc);
  Size image;
  if (ImageSize(*this, image)) {
    size.cx += image.cx;
    size.cy = std::max(image.cy, size.cy);
  }
  return size;
}

// Prints without focus, selection or sort arrow. The default cell is checked before SaveDC, so the
// early exits have nothing to restore.
bool CGridCellBase::PrintCell(DeviceContext* dc, int row, int col, Rect rect) {
  if (IsMergedInto()) return true;
  CGridCtrl* grid = GetGrid();
  if (!grid || !dc || rect.Width() <= 0 || rect.Height() <= 0) return false;
  CGridDefaultCell* def = GetDefaultCell();
  if (!def) return false;
  const int saved = dc->SaveDC();
  dc->SetBkMode(platform::BkMode::Transparent);
  dc->Rectangle({rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1});
  if (!grid->GetPrintColors()) {
    dc->SetTextColor(platform::kBlack);
  } else {
    std::optional<Color> back;
    // Fixed cells print their background, others only a colour of their own that differs from the
    // default, so plain cells leave the paper blank.
    if (IsFixed()) back = GetBackColor() == CLR_DEFAULT ? def->GetBackColor() : GetBackColor();
    else if (GetBackColor() != CLR_DEFAULT && GetBackColor() != def->GetBackColor()) back = GetBackColor();
    Color text = GetTextColor() == CLR_DEFAULT ? def->GetTextColor() : GetTextColor();
    if (back) {
      dc->FillSolidRect({rect.left, rect.top, rect.right + 1, rect.bottom + 1}, *back);
    } else if (dc->GetDeviceCaps(platform::DeviceCap::NumColors) == 2) {
      // On a two-colour device the text colour is scaled down by the usual brightness weights,
      // which darkens it: white becomes 76, 150, 28.
      text = platform::Rgb(int(platform::RedOf(text) * 0.30), int(platform::GreenOf(text) * 0.59),
                           int(platform::BlueOf(text) * 0.11));
    }
    dc->SetTextColor(text);
  }
  if (const platform::FontSpec* font = GetFont()) dc->SelectFont(*font);
  if (IsFixed() && grid->GetGridLines() != GVL_NONE) {
    RaisedEdge(dc, rect);
    Deflate(rect, 1, 1, 1, 1);
  }
  const int margin = static_cast<int>(GetMargin());
  rect.left += margin;
  rect.right -= margin;
  Size image;
  if (ImageSize(*this, image)) {
    grid->GetImageList()->Draw(*dc, GetImage(), {rect.left, rect.top});
    rect.left += margin + image.cx - 1;
  }
  dc->DrawText(GetText(), rect, GetFormat() | platform::DT_NOPREFIX);
  dc->RestoreDC(saved);
  return true;
}

}  // namespace grid
