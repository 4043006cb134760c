// Printing: a header band, the heading rows and columns repeated on every
// page, the body cells and a footer band, laid out once per job in units of a
// fixed printer font and drawn in an anisotropic mapping that scales the
// grid's pixels onto the page.
#include <algorithm>

#include "grid/GridCtrl.h"

namespace grid {

using platform::DeviceContext;
using platform::Rect;

// A negative argument keeps the current value, so a caller can change one setting alone. Side
// margins count in characters; header, footer and gap count in text lines.
void CGridCtrl::SetPrintMarginInfo(int header, int footer, int left, int right, int top, int bottom, int gap) {
  if (header >= 0) headerLines_ = header;
  if (footer >= 0) footerLines_ = footer;
  if (left >= 0) leftMargin_ = left;
  if (right >= 0) rightMargin_ = right;
  if (top >= 0) topMargin_ = top;
  if (bottom >= 0) bottomMargin_ = bottom;
  if (gap >= 0) gapLines_ = gap;
}

// Works out the layout that OnPrint reads on every page, so it has to run first: OnPrint divides
// by pagesAcross_. The font on the device is put back at the end.
void CGridCtrl::OnBeginPrinting(DeviceContext* dc, GridPrintInfo* info, DeviceContext* screen) {
  if (!dc || !info || !screen) return;
  using platform::DeviceCap;
  const int screenX = screen->GetDeviceCaps(DeviceCap::LogPixelsX), screenY = screen->GetDeviceCaps(DeviceCap::LogPixelsY);
  const int printerX = dc->GetDeviceCaps(DeviceCap::LogPixelsX), printerY = dc->GetDeviceCaps(DeviceCap::LogPixelsY);
  printFont_ = platform::FontSpec();
  printFont_.height = -10;
  printFont_.face = "Arial";
  const platform::FontSpec old = dc->SelectFont(printFont_);
  const platform::Size extent = dc->GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ");
  charSize_ = {extent.cx / 52, extent.cy};
  const int marginWidth = (leftMargin_ + rightMargin_) * charSize_.cx;
  pageSize_ = {dc->GetDeviceCaps(DeviceCap::HorzRes), dc->GetDeviceCaps(DeviceCap::VertRes)};
  if (pagedWidth_) {
    // The page in screen pixels, then three quarters of it, which enlarges the grid by a third.
    // Example: 4800 device pixels at 600 per inch on a 96 per inch screen give 768, then 576 units
    // across the page.
    paperSize_ = {pageSize_.cx * screenX / printerX * 3 / 4, pageSize_.cy * screenY / printerY * 3 / 4};
  } else {
    // The whole grid width plus margins goes on one page, with the height taken from the page's
    // proportions: 1000 units on a 4800 by 6400 page give 1333.
    paperSize_.cx = GetVirtualWidth() + marginWidth;
    paperSize_.cy = platform::MulDiv(paperSize_.cx, pageSize_.cy, pageSize_.cx);
  }
  bodyHeight_ = paperSize_.cy - (headerLines_ + footerLines_ + 2 * gapLines_) * charSize_.cy - GetFixedRowHeight();
  pagesDown_ = 1;
  for (int row = fixedRows_, sum = 0; row < rows_; ++row) {
    sum += GetRowHeight(row);
    // The row that no longer fits opens the next page and its height starts the new sum. Body 50
    // and rows of 20: sums 20, 40, then 60, so the third row moves on. OnPrint repeats this walk
    // to find its first row, so both must use the same test.
    if (sum > bodyHeight_) {
      ++pagesDown_;
      sum = GetRowHeight(row);
    }
  }
  bodyWidth_ = paperSize_.cx - GetFixedColumnWidth() - marginWidth;
  pagesAcross_ = 1;
  if (pagedWidth_)
    for (int col = fixedCols_, sum = 0; col < cols_; ++col) {
      sum += GetColumnWidth(col);
      if (sum > bodyWidth_) {
        ++pagesAcross_;
        sum = GetColumnWidth(col);
      }
    }
  info->maxPage = pagesDown_ * pagesAcross_;
  info->curPage = 1;
  dc->SelectFont(old);
}

void CGridCtrl::PrintOneCell(DeviceContext* dc, int row, int col, const Rect& rect) {
  CGridCellBase* cell = GetCell(row, col);
  if (!cell) return;
  // The owner of a merge draws the whole range, and the cells it covers draw nothing. Edges are
  // inclusive, hence the -1. Virtual mode ignores merges.
  if (!virtualMode_ && cell->HasMergeRange()) {
    const CCellRange range = cell->GetMergeRange();
    int width = 0, height = 0;
    for (int c = range.minCol; c <= range.maxCol; ++c) width += GetColumnWidth(c);
    for (int r = range.minRow; r <= range.maxRow; ++r) height += GetRowHeight(r);
    cell->PrintCell(dc, row, col, {rect.left, rect.top, rect.left + width - 1, rect.top + height - 1});
  } else if (virtualMode_ || !cell->IsMergedInto()) {
    cell->PrintCell(dc, row, col, rect);
  }
}

// Draws one row from rect.left on, each cell starting one unit after the previous right edge.
// Widths 50 and 30 from 0 give 0 to 49 and 50 to 79. It stops at the first column that passes
// bodyWidth_.
void CGridCtrl::PrintRowCells(int firstCol, int endCol, int row, Rect rect, DeviceContext* dc) {
  int right = rect.left - 1;
  for (int col = firstCol; col < endCol; ++col) {
    const int left = right + 1;
    right = left + GetColumnWidth(col) - 1;
    if (right > bodyWidth_) break;
    PrintOneCell(dc, row, col, {left, rect.top, right, rect.bottom});
  }
}

void CGridCtrl::PrintColumnHeadings(DeviceContext* dc, GridPrintInfo*) {
  const platform::FontSpec old = dc->SelectFont(printFont_);
  int bottom = -1;
  for (int row = 0; row < fixedRows_; ++row) {
    const int top = bottom + 1;
    bottom = top + GetRowHeight(row) - 1;
    Rect rect{0, top, 0, bottom};
    // On later column pages the heading repeats the fixed columns, then goes on with the page's
    // own columns. On the first one OnPrint passes a start of 0, so a single run covers both.
    if (pageStartCol_ > fixedCols_) {
      PrintRowCells(0, fixedCols_, row, rect, dc);
      rect.left = GetFixedColumnWidth();
    }
    PrintRowCells(pageStartCol_, cols_, row, rect, dc);
  }
  dc->SelectFont(old);
}

// Draws the fixed columns beside the body, for the rows of this page. OnPrint has already moved
// the origin, so y 0 is the page's first row, and the height test matches the body loop.
void CGridCtrl::PrintCells(DeviceContext* dc, GridPrintInfo*) {
  const platform::FontSpec old = dc->SelectFont(printFont_);
  bool topDone = false;
  int right = -1;
  for (int col = 0; col < fixedCols_; ++col) {
    const int left = right + 1;
    right = left + GetColumnWidth(col) - 1;
    int bottom = -1, used = 0;
    for (int row = pageStartRow_; row < rows_; ++row) {
      used += GetRowHeight(row);
      if (used > bodyHeight_) break;
      const int top = bottom + 1;
      bottom = top + GetRowHeight(row) - 1;
      PrintOneCell(dc, row, col, {left, top, right, bottom});
      if (gridLines_ == GVL_HORZ || gridLines_ == GVL_BOTH) {
        dc->MoveTo({left - (col > 0 ? 1 : 0), bottom});
        dc->LineTo({right, bottom});
        if (!topDone) {
          dc->MoveTo({left, top});
          dc->LineTo({right, top});
          topDone = true;
        }
      }
      if (gridLines_ == GVL_VERT || gridLines_ == GVL_BOTH) {
        dc->MoveTo({right, top - (row > 0 ? 1 : 0)});
        dc->LineTo({right, bottom});
        if (col == 0) {
          dc->MoveTo({left, top});
          dc->LineTo({left, bottom});
        }
      }
    }
  }
  dc->SelectFont(old);
}

void CGridCtrl::PrintHeader(DeviceContext* dc, GridPrintInfo* info) {
  platform::FontSpec bold = printFont_;
  bold.weight = 700;
  const platform::FontSpec old = dc->SelectFont(bold);
  dc->SetBkMode(platform::BkMode::Transparent);
  Rect r = info->drawRect;
  if (!info->windowTitle.empty())
    dc->DrawText(info->windowTitle, r,
                 platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
  r = info->drawRect;
  if (!info->appTitle.empty())
    dc->DrawText(info->appTitle, r,
                 platform::DT_RIGHT | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
  const platform::PenSpec pen = dc->SelectPen({platform::PenStyle::Solid, 1, platform::kBlack});
  dc->MoveTo({info->drawRect.left, info->drawRect.bottom});
  dc->LineTo({info->drawRect.right, info->drawRect.bottom});
  dc->SelectPen(pen);
  dc->SelectFont(old);
}

void CGridCtrl::PrintFooter(DeviceContext* dc, GridPrintInfo* info) {
  const platform::PenSpec pen = dc->SelectPen({platform::PenStyle::Solid, 1, platform::kBlack});
  dc->MoveTo({info->drawRect.left, info->drawRect.top});
  dc->LineTo({info->drawRect.right, info->drawRect.top});
  dc->SelectPen(pen);
  platform::FontSpec bold = printFont_;
  bold.weight = 700;
  const platform::FontSpec old = dc->SelectFont(bold);
  dc->SetBkMode(platform::BkMode::Transparent);
  dc->SetTextColor(platform::kBlack);
  Rect r = info->drawRect;
  dc->DrawText("Page " + std::to_string(info->curPage) + " of " + std::to_string(info->maxPage), r,
               platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
  r = info->drawRect;
  dc->DrawText(info->dateTime, r,
               platform::DT_RIGHT | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
  dc->SelectFont(old);
}

void CGridCtrl::OnPrint(DeviceContext* dc, GridPrintInfo* info) {
  if (!dc || !info) return;
  const platform::FontSpec old = dc->SelectFont(printFont_);
  const int marginWidth = (leftMargin_ + rightMargin_) * charSize_.cx;
  // A negative origin pushes drawing to the right: with a margin of 32 units, x 0 lands 32 units
  // in from the page edge.
  const int leftOrigin = -(leftMargin_ * charSize_.cx);
  dc->SetMapMode(platform::MapMode::Anisotropic);
  dc->SetWindowExt(paperSize_);
  dc->SetViewportExt(pageSize_);
  dc->SetWindowOrg({leftOrigin, 0});

  info->drawRect = {0, 0, paperSize_.cx - marginWidth, headerLines_ * charSize_.cy};
  PrintHeader(dc, info);
  // Puts y 0 at the first body row. With 32 of header, 16 of gap and 20 of heading rows the origin
  // is -68.
  int originY = -(headerLines_ * charSize_.cy) - gapLines_ * charSize_.cy - GetFixedRowHeight();
  dc->SetWindowOrg({leftOrigin, originY});

  // Pages run across first.
  int band = info->curPage / pagesAcross_;
  const int remainder = info->curPage % pagesAcross_;
  if (remainder) ++band;
  const int columnPage = remainder ? remainder : pagesAcross_;
  pageStartRow_ = fixedRows_;
  for (int b = 1, sum = 0, row = fixedRows_; row < rows_ && b < band; ++row) {
    sum += GetRowHeight(row);
    if (sum > bodyHeight_) {
      ++b;
      sum = GetRowHeight(row);
      pageStartRow_ = row;
    }
  }
  pageStartCol_ = fixedCols_;
  for (int p = 1, sum = 0, col = fixedCols_; col < cols_ && p < columnPage; ++col) {
    sum += GetColumnWidth(col);
    if (sum > bodyWidth_) {
      ++p;
      sum = GetColumnWidth(col);
      pageStartCol_ = col;
    }
  }

  PrintCells(dc, info);

  info->drawRect.bottom = GetFixedRowHeight();
  originY += GetFixedRowHeight();
  dc->SetWindowOrg({leftOrigin, originY});
  // Headings include the fixed columns, which bodyWidth_ leaves out, so it is widened for this
  // call and then restored for the body loop.
  bodyWidth_ += GetFixedColumnWidth();
  const int start = pageStartCol_;
  if (columnPage == 1) pageStartCol_ = 0;
  PrintColumnHeadings(dc, info);
  pageStartCol_ = start;
  bodyWidth_ -= GetFixedColumnWidth();

  const int bodyLeft = leftOrigin - GetFixedColumnWidth();
  const int bodyTop = originY - GetFixedRowHeight();
  dc->SetWindowOrg({bodyLeft, bodyTop});
  int bottom = -1, usedHeight = 0;
  for (int row = pageStartRow_; row < rows_; ++row) {
    usedHeight += GetRowHeight(row);
    if (usedHeight > bodyHeight_) break;
    const int top = bottom + 1;
    bottom = top + GetRowHeight(row) - 1;
    int right = -1, usedWidth = 0;
    for (int col = pageStartCol_; col < cols_; ++col) {
      usedWidth += GetColumnWidth(col);
      if (usedWidth > bodyWidth_) break;
      const int left = right + 1;
      right = left + GetColumnWidth(col) - 1;
      PrintOneCell(dc, row, col, {left, top, right, bottom});
    }
  }
  // Blanks everything under the last row, including merged cells that reach past the page break.
  // It must come before the footer, which lies in the same area.
  dc->FillSolidRect({-GetFixedColumnWidth() - leftMargin_ * charSize_.cx, bottom + 1, paperSize_.cx, paperSize_.cy},
                    platform::kWhite);

  info->drawRect = {0, 0, paperSize_.cx - marginWidth, footerLines_ * charSize_.cy};
  // Places y 0 at the footer's top: paper 800 and footer 32 give -768, so the band fills the last
  // 32 units.
  dc->SetWindowOrg({leftOrigin, footerLines_ * charSize_.cy - paperSize_.cy});
  PrintFooter(dc, info);
  dc->SetWindowOrg({0, 0});
  dc->SelectFont(old);
}

}  // namespace grid
