/*
 * Lays out ruled tables and shaded regions on a print page and draws them through the page's
 * renderer. CreateTable checks the format, converts it to page units and draws the empty grid;
 * TableCell then writes texts one by one into rectangles worked out afresh from the same format.
 * The table holds no geometry of its own, so the format must keep its edges, widths and font size
 * between the grid and the last cell. Regions take a shorter path: Set claims and fills a
 * rectangle, and SetCaption moves its content origin down.
 */
#include "output/PrintTable.h"

#include <algorithm>

#include "base/CrtFormat.h"
#include "output/PrintPage.h"

using platform::MapMode;
using platform::Rect;

// Both are defined here because the format owns its table through a unique_ptr, whose deletion
// needs the complete CPrintTable type.
CPrintTableFormat::CPrintTableFormat() = default;
CPrintTableFormat::~CPrintTableFormat() = default;

// ---- page operations

void CPrintPage::CreateTable(CPrintTableFormat& format) {
  if (format.noHeader) format.headerRows = 0;
  // The page units replace the inches in the format itself, because CellRect reads the edges and
  // widths from there at every later write.
  if (format.inInches) {
    format.top = InchesToUnits(format.top, PrintAxis::Vertical);
    format.bottom = InchesToUnits(format.bottom, PrintAxis::Vertical);
    format.left = InchesToUnits(format.left, PrintAxis::Horizontal);
    format.right = InchesToUnits(format.right, PrintAxis::Horizontal);
    for (PrintTableColumn& column : format.column) column.width = InchesToUnits(column.width, PrintAxis::Horizontal);
  }
  const bool fits = state_.right >= format.right;
  // At least one column is needed for the division in Draw, and the upper limit keeps every index
  // inside the column array. Zero rows pass and give a table of a header alone.
  const bool shaped = format.columns >= 1 && format.columns <= CPrintTableFormat::kMaxColumns && format.rows >= 0;
  if (fits && shaped) {
    format.table = std::make_unique<CPrintTable>(format, *this);
    // The state is put back by assignment into the same object, so the pointer the table holds to
    // it stays valid for later cells.
    const PrintState aside = state_;
    format.table->Draw();
    state_ = aside;
  } else {
    // Not made: the cells print nothing, and what follows the table starts
    // where it would have started.
    format.table.reset();
    format.bottom = static_cast<int>(format.top);
  }
  // Only the bottom returns to inches, for the caller to place what follows; the other edges stay
  // in page units for the cells.
  if (format.inInches) format.bottom = UnitsToInches(static_cast<int>(format.bottom), PrintAxis::Vertical);
}

void CPrintPage::TableCell(CPrintTableFormat& format, int row, int column, int size, int flags, std::string text) {
  if (!format.table) return;
  SavedState saved(*this);
  if (!saved) return;
  if (format.plain) format.table->WritePlainCell(text, row, column, size, flags);
  else format.table->WriteCell(text, row, column, size, flags);
  // Copied while saved is still in scope, into a member that lies outside state_.
  textEndX_ = state_.textEndX;
}

CPrintRegion* CPrintPage::CreateRegion(int top, int left, int bottom, int right, int shade) {
  auto region = std::make_unique<CPrintRegion>(shade);
  // Set takes right before bottom, the reverse of this method's own order. A refused rectangle
  // gives null and adds nothing to regions_, which otherwise owns the region behind the returned
  // pointer.
  if (!region->Set(*this, top, left, right, bottom, shade)) return nullptr;
  regions_.push_back(std::move(region));
  return regions_.back().get();
}

CPrintRegion* CPrintPage::CreateRegionInches(double top, double left, double bottom, double right, int shade) {
  const Rect r = InchRect(top, left, bottom, right);
  return CreateRegion(r.top, r.left, r.bottom, r.right, shade);
}

// ---- tables

CPrintTable::CPrintTable(CPrintTableFormat& format, CPrintPage& page)
    : state_(&page.state_), format_(format), page_(page) {}

int CPrintTable::Top() const { return static_cast<int>(format_.top); }
int CPrintTable::Left() const { return static_cast<int>(format_.left); }

// A data row is one and a half times the font height, truncated, then multiplied by linesPerRow. A
// single header row gets the same factor, but several header rows get one font height each. At 10
// points and 300 pixels per inch in text mode, a one-line data row is 62 high and a header of two
// rows is 2 * 41 = 82.
int CPrintTable::RowHeight(bool dataRow) const {
  const int points = format_.fontSize;
  if (state_->dc->GetMapMode() == MapMode::Text) {
    const double em = points / 72.0 * page_.ppiY_;
    const int row = static_cast<int>(em * 1.5);
    if (dataRow) return row * format_.linesPerRow;
    return format_.headerRows == 1 ? row : static_cast<int>(em);
  }
  // Anisotropic: the points count as vertical page units.
  const int row = static_cast<int>(points * 1.5);
  if (dataRow) return row * format_.linesPerRow;
  return format_.headerRows == 1 ? row : points;
}

int CPrintTable::HeaderBand() const { return format_.headerRows > 0 ? RowHeight(false) * format_.headerRows : 0; }

// Widths are truncated one by one as they are added up, so a cell's right edge is the next cell's
// left edge. With the top at 100, a band of 15 and rows of 15, row 2 starts at 100 + 15 + 30 =
// 145. The column is not checked here; callers must pass one within the format.
Rect CPrintTable::CellRect(int row, int column) const {
  int x = Left();
  for (int c = 0; c < column; ++c) x += static_cast<int>(format_.column[c].width);
  const int rowHeight = RowHeight(true);
  const int top = Top() + HeaderBand() + row * rowHeight;
  return Rect{x, top, static_cast<int>(x + format_.column[column].width), top + rowHeight};
}

void CPrintTable::Draw() {
  CPrintPage::SavedState saved(page_);
  if (!saved) return;
  if (format_.equalWidths) {
    // Whole-number division: 100 units over 3 columns give 33 each, and DrawHeader then widens the
    // last one to 34.
    const int width = static_cast<int>(format_.right - format_.left) / format_.columns;
    for (int c = 0; c < format_.columns; ++c) format_.column[c].width = width;
  }
  // The header goes first because it settles the last column's width, which the cell frames read.
  DrawHeader();
  DrawBorder();
  DrawRowRules();
  DrawColumnRules();
  for (int c = 0; c < format_.columns; ++c)
    for (int r = 0; r < format_.rows; ++r) DrawCellFrame(r, c);
}

void CPrintTable::DrawHeader() {
  if (format_.headerRows <= 0) return;
  state_->fontSize = format_.fontSize;
  const int band = HeaderBand();
  const int right = static_cast<int>(format_.right);
  page_.DrawBox(Top(), Left(), static_cast<int>(format_.top + band), right, format_.penWidth, 0, 0);

  // The last column takes up what the truncated widths leave over (or give too much).
  int end = Left();
  for (int c = 0; c < format_.columns; ++c) end += static_cast<int>(format_.column[c].width);
  format_.column[format_.columns - 1].width += right - end;

  int x = Left();
  for (int c = 0; c < format_.columns; ++c) {
    const PrintTableColumn& column = format_.column[c];
    state_->SetRect(x, Top(), static_cast<int>(x + column.width), Top() + band);
    state_->text = column.title.empty() ? CrtFormat("Col %d", c + 1) : column.title;
    state_->textFlags = kPrintBold | kPrintBoxed | kPrintCenter | kPrintVCenter;
    state_->shade = format_.headerShade;
    // Changed and put back for each title, so that one column's shade colours do not carry over
    // into the next.
    const CPrintPage::Colours colours = page_.ApplyShadeColours(format_.headerShade);
    page_.renderer_.RenderText(*state_);
    page_.textEndX_ = state_->textEndX;
    page_.PutBackColours(colours);
    x = state_->right;
  }
}

void CPrintTable::DrawBorder() {
  const int bottom = Top() + HeaderBand() + format_.rows * RowHeight(true);
  // Stored before the border test, so a plain or borderless table also reports where it ends.
  format_.bottom = bottom;
  if (format_.border && !format_.plain)
    page_.DrawBox(Top(), Left(), bottom, static_cast<int>(format_.right), format_.penWidth, 0, 0);
}

void CPrintTable::DrawRowRules() {
  if (!format_.rowRules || format_.plain) return;
  const int rowHeight = RowHeight(true);
  const int band = HeaderBand();
  // With a header the rules run along the tops of the rows, without one along their bottoms.
  int y = Top() + (band > 0 ? band : rowHeight);
  // Counts rows since the last rule. With an interval of 3 and 7 rows, rules fall at r = 2 and r =
  // 5; under a header these are the tops of those rows, without one their bottoms.
  int counter = 0;
  for (int r = 0; r < format_.rows; ++r) {
    bool rule = format_.ruleInterval == 0;
    if (format_.ruleInterval > 0 && ++counter == format_.ruleInterval) {
      rule = true;
      counter = 0;
    }
    if (rule) page_.DrawLine(y, Left(), y, static_cast<int>(format_.right), format_.penWidth, 0);
    y += rowHeight;
  }
}

void CPrintTable::DrawColumnRules() {
  if (!format_.columnRules || format_.plain) return;
  const int top = Top() + HeaderBand();
  const int bottom = top + format_.rows * RowHeight(true);
  int x = Left();
  // Stops before the last column, whose right edge belongs to the border; a single column gets no
  // rule.
  for (int c = 0; c + 1 < format_.columns; ++c) {
    x += static_cast<int>(format_.column[c].width);
    state_->left = state_->right = x;
    state_->top = top;
    state_->bottom = bottom;
    page_.renderer_.RenderLine(*state_, format_.penWidth);
  }
}

void CPrintTable::DrawCellFrame(int row, int column) {
  // Frames depend on the interval alone, not on the border or rule switches.
  if (format_.ruleInterval != 0) return;
  CPrintPage::SavedState saved(page_);
  if (!saved) return;
  const Rect cell = CellRect(row, column);
  state_->SetRect(cell);
  state_->shade = format_.column[column].shade;
  page_.renderer_.RenderOutline(*state_, 1);
}

// Shared by both kinds of cell, which differ in their checks and inset. The column must already be
// checked, as it indexes the format's array.
void CPrintTable::WriteInCell(std::string_view text, int row, int column, int size, int flags, int inset) {
  const Rect cell = CellRect(row, column);
  state_->SetRect(cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset);
  const int shade = format_.column[column].shade;
  state_->shade = shade;
  const CPrintPage::Colours colours = page_.ApplyShadeColours(shade);
  state_->text = std::string(text);
  state_->fontSize = size;
  state_->textFlags = flags;
  page_.renderer_.RenderText(*state_);
  page_.textEndX_ = state_->textEndX;
  page_.PutBackColours(colours);
}

void CPrintTable::WriteCell(std::string_view text, int row, int column, int size, int flags) {
  if (row < 0 || row >= format_.rows || column < 0 || column >= format_.columns) return;
  // With row rules a larger text is brought down to the font size the rows were measured for: 14
  // in a 10-point table becomes 10. Without them 14 stands.
  if (size < 1 || (size > format_.fontSize && format_.rowRules)) size = format_.fontSize;
  if (format_.linesPerRow == 1) flags |= kPrintSingleLine | kPrintVCenter;
  WriteInCell(text, row, column, size, flags, 2);
}

void CPrintTable::WritePlainCell(std::string_view text, int row, int column, int size, int flags) {
  // No upper limit on the row: plain texts may run on below the grid, and their size is not capped
  // either.
  if (row < 0 || column < 0 || column >= format_.columns) return;
  if (size < 1) size = format_.fontSize;
  WriteInCell(text, row, column, size, flags, 1);
}

// ---- regions

bool CPrintRegion::Set(CPrintPage& onPage, int regionTop, int regionLeft, int regionRight, int regionBottom,
                       int regionShade) {
  const PrintState& s = onPage.state_;
  // The page's size decides refusal, while its current edges only trim. On a page 850 wide with
  // its right edge at 800, a region ending at 820 is cut to 800 and one ending at 900 is refused.
  if (regionTop < 0 || regionLeft < 0 || regionRight > s.pageWidth || regionBottom > s.pageHeight) return false;
  page = &onPage;
  top = regionTop;
  left = regionLeft;
  bottom = std::min(regionBottom, s.bottom);
  right = std::min(regionRight, s.right);
  shade = regionShade;
  contentTop = top + 1;
  contentLeft = left + 1;
  CPrintPage::SavedState saved(onPage);
  // The rectangle is already taken, so the region counts as made even when it is not filled.
  if (!saved) return true;
  PrintState& state = onPage.state_;
  state.SetRect(Bounds());
  state.shade = shade;
  onPage.renderer_.RenderFill(state);
  return true;
}

// Needs a region that Set has accepted, since page is null before that.
void CPrintRegion::SetCaption(std::string_view text, int size, int flags, int captionShade) {
  CPrintPage::SavedState saved(*page);
  if (!saved) return;
  PrintState& state = page->state_;
  state.SetRect(Bounds());
  state.text = std::string(text);
  state.fontSize = size;
  int captionBottom;
  if (flags & kPrintBoxed) {
    page->renderer_.MeasureText(state);  // with the page's current text flags
    captionBottom = state.textRect.bottom + 10;
  } else {
    // Twice the text height, turned from points into inches: size 18 gives a band of half an inch.
    captionBottom = top + page->InchesToUnits(2.0 * size / 72.0, PrintAxis::Vertical);
  }
  state.bottom = captionBottom;
  state.textFlags = flags | kPrintSingleLine | kPrintVCenter;
  state.shade = captionShade;
  page->renderer_.RenderText(state);
  contentTop = captionBottom + 1;
}

void CPrintRegion::DrawFrame() {
  CPrintPage::SavedState saved(*page);
  if (!saved) return;
  PrintState& state = page->state_;
  state.SetRect(Bounds());
  page->renderer_.RenderOutline(state, 1);
}
