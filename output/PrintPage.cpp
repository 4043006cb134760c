/*
 * Draws text, boxes, lines and check boxes onto a device context, in page units or inches, either
 * at page positions or relative to a region. The page keeps the drawing settings in state_; its
 * methods set the position there, hand state_ to the CPrintBox renderer, and read the measured
 * text back from it. Inch methods convert through InchesToUnits and UnitsToInches, which depend on
 * the mapping and page size fixed in the constructor. Methods that must not leave settings behind
 * save the state first and draw nothing when no save slot is free. Text and background colours
 * live in the device context, not in state_, so they are put back separately.
 */
#include "output/PrintPage.h"

#include <algorithm>
#include <utility>

#include "base/Numbers.h"
#include "base/TextEncoding.h"
#include "output/BitmapFile.h"
#include "output/PrintTable.h"

using platform::BkMode;
using platform::BrushSpec;
using platform::DeviceCap;
using platform::DeviceContext;
using platform::FontSpec;
using platform::MapMode;
using platform::PenSpec;
using platform::PenStyle;
using platform::Point;
using platform::Rect;

namespace {

// The stock brushes of the shades.
BrushSpec ShadeBrush(int shade) {
  // The first matching flag decides when several are set. With none of them the null brush leaves
  // the interior unpainted.
  if (shade & kShadeGray) return platform::SolidBrush(platform::Rgb(128, 128, 128));
  if (shade & kShadeLightGray) return platform::SolidBrush(platform::Rgb(192, 192, 192));
  if (shade & kShadeDarkGray) return platform::SolidBrush(platform::Rgb(64, 64, 64));
  if (shade & kShadeBlack) return platform::SolidBrush(platform::kBlack);
  return platform::NullBrush();
}

// The first flag found wins, so dash together with dot gives a dashed line.
PenStyle LineStyle(int flags) {
  if (flags & kLineDash) return PenStyle::Dash;
  if (flags & kLineDot) return PenStyle::Dot;
  if (flags & kLineDashDot) return PenStyle::DashDot;
  if (flags & kLineDashDotDot) return PenStyle::DashDotDot;
  return PenStyle::Solid;
}

// Outlines know just dash and dot; a dash-dot flag alone gives a solid outline here, although
// LineStyle honours it.
PenStyle OutlineStyle(int flags) {
  if (flags & kLineDash) return PenStyle::Dash;
  if (flags & kLineDot) return PenStyle::Dot;
  return PenStyle::Solid;
}

unsigned DrawFormat(int flags) {
  // Without DT_NOPREFIX an ampersand in the text would underline the next character instead of
  // being printed.
  unsigned format = platform::DT_NOPREFIX;
  // Centring wins over right alignment when both flags are set.
  if (flags & kPrintCenter) format |= platform::DT_CENTER;
  else if (flags & kPrintRight) format |= platform::DT_RIGHT;
  // DrawText applies vertical centring to single-line text, so this flag has effect together with
  // kPrintSingleLine.
  if (flags & kPrintVCenter) format |= platform::DT_VCENTER;
  if (flags & kPrintExpandTabs) format |= platform::DT_EXPANDTABS;
  if (flags & kPrintNoClip) format |= platform::DT_NOCLIP;
  // Text is either kept on one line or wrapped at the rectangle's right edge; wrapping is the
  // default.
  format |= (flags & kPrintSingleLine) ? platform::DT_SINGLELINE : platform::DT_WORDBREAK;
  return format;
}

// A point font of the state's face, size and style.
FontSpec PrintFont(const PrintState& s) {
  FontSpec font;
  // A negative height asks for the character height without internal leading. 12 points at 96
  // pixels per inch give 12 * 96 / 72 = 16, so -16. The result is in device pixels, which fits
  // because text is drawn after UseDevicePixels.
  font.height = -platform::MulDiv(s.fontSize, s.dc->GetDeviceCaps(DeviceCap::LogPixelsY), 72);
  font.weight = (s.textFlags & kPrintBold) ? 700 : 400;
  font.italic = s.textFlags & kPrintItalic;
  font.underline = s.textFlags & kPrintUnderline;
  font.strikeOut = s.textFlags & kPrintStrikeOut;
  font.face = s.faceName;
  return font;
}

// The state's rectangle moved right by the centring offset (and, for drawing,
// kept within the page), in device pixels.
Rect DeviceTextRect(const PrintState& s, bool keepOnPage) {
  // With a page width of 1000 and an offset of 50, a right edge of 1000 moves to 1050 and, when
  // kept on the page, comes back to 950, leaving the same margin on both sides. LPtoDP needs the
  // page's own mapping, so this must run before UseDevicePixels.
  const int offset = s.centringOffset;
  int right = s.right + offset;
  if (keepOnPage) right = std::min(right, s.pageWidth - offset);
  return s.dc->LPtoDP(Rect{s.left + offset, s.top, right, s.bottom});
}

// Text is drawn in device pixels, whatever the page's mapping.
void UseDevicePixels(DeviceContext& dc) {
  // This overwrites the page mapping, so callers bracket it with SaveDC and RestoreDC.
  dc.SetMapMode(MapMode::Text);
  dc.SetWindowOrg({0, 0});
  dc.SetViewportOrg({0, 0});
}

// Converts the measured device rectangle back to page units. Call it after RestoreDC, since DPtoLP
// would otherwise use the pixel mapping and return pixels as if they were page units.
void RecordMeasured(PrintState& s, Rect measured) {
  const Rect m = s.dc->DPtoLP(measured);
  s.textHeight = m.bottom - m.top;
  s.textEndX = m.right;
  s.textRect = m;
}

}  // namespace

// ---- renderer

void CPrintBox::MeasureText(PrintState& s) {
  // Empty text leaves the previous measurement in the state.
  if (s.text.empty()) return;
  DeviceContext& dc = *s.dc;
  Rect m = DeviceTextRect(s, false);
  const int saved = dc.SaveDC();
  UseDevicePixels(dc);
  dc.SelectFont(PrintFont(s));
  // DT_CALCRECT makes DrawText adjust the rectangle to the text without drawing anything.
  dc.DrawText(s.text, m, DrawFormat(s.textFlags) | platform::DT_CALCRECT);
  dc.RestoreDC(saved);
  RecordMeasured(s, m);
}

// Draws the state's text, with a filled frame if boxed, then measures it in a second pass. The
// measured rectangle can reach below the one given, so the caller learns the full height even of
// text that was clipped.
void CPrintBox::RenderText(PrintState& s) {
  if (s.text.empty()) return;
  DeviceContext& dc = *s.dc;
  Rect r = DeviceTextRect(s, true);
  const int saved = dc.SaveDC();
  UseDevicePixels(dc);
  dc.SelectFont(PrintFont(s));
  const unsigned format = DrawFormat(s.textFlags);
  // A right and bottom both 0 mean that no size was given: the rectangle is first fitted to the
  // text, so that a frame and the drawing below have an area to work with.
  if (s.right == 0 && s.bottom == 0) dc.DrawText(s.text, r, format | platform::DT_CALCRECT);
  // The copy is taken before drawing so that the measurement starts from the same width and wraps
  // at the same places.
  Rect m = r;
  if (s.textFlags & kPrintBoxed) {
    // The frame goes first because its fill would cover the text. A transparent background keeps
    // the text from painting its own blocks over the shade, and the two darkest shades switch to
    // white text to stay readable.
    if (s.shade & (kShadeLightGray | kShadeDarkGray | kShadeBlack)) dc.SetBkMode(BkMode::Transparent);
    if (s.shade & (kShadeDarkGray | kShadeBlack)) dc.SetTextColor(platform::kWhite);
    dc.SelectBrush(ShadeBrush(s.shade));
    dc.Rectangle(r);
  }
  dc.DrawText(s.text, r, format);
  dc.DrawText(s.text, m, format | platform::DT_CALCRECT);
  dc.RestoreDC(saved);  // font, brush, background and colour as they were
  // Must follow RestoreDC, because the conversion relies on the page's mapping.
  RecordMeasured(s, m);
  if (s.metrics) *s.metrics = dc.GetTextMetrics();
}

// Draws from the rectangle's top left to its bottom right corner without sorting them, so a top
// larger than the bottom gives a rising line. The pen takes the context's text colour, so a change
// of text colour also changes the lines.
void CPrintBox::RenderLine(PrintState& s, int width) {
  DeviceContext& dc = *s.dc;
  const PenSpec old = dc.SelectPen(PenSpec{LineStyle(s.lineFlags), width, dc.GetTextColor()});
  const Point points[2] = {{s.left + s.centringOffset, s.top}, {s.right + s.centringOffset, s.bottom}};
  dc.Polyline(points);
  dc.SelectPen(old);
}

// The polygon is closed by the drawing call, so four corners are enough. Pen and brush are put
// back because the context does not own this page's choices beyond the call.
void CPrintBox::RenderOutline(PrintState& s, int width) {
  DeviceContext& dc = *s.dc;
  const BrushSpec oldBrush = dc.SelectBrush(ShadeBrush(s.shade));
  const PenSpec oldPen = dc.SelectPen(PenSpec{OutlineStyle(s.lineFlags), width, dc.GetTextColor()});
  const int l = s.left + s.centringOffset, r = s.right + s.centringOffset;
  const Point points[4] = {{l, s.top}, {r, s.top}, {r, s.bottom}, {l, s.bottom}};
  dc.Polygon(points);
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

// FillRect leaves out the right and bottom edge and draws no border, unlike RenderOutline.
void CPrintBox::RenderFill(PrintState& s) {
  s.dc->FillRect(Rect{s.left + s.centringOffset, s.top, s.right + s.centringOffset, s.bottom}, ShadeBrush(s.shade));
}

// ---- the page

CPrintPage::CPrintPage(Rect drawRect, DeviceContext* dc, int mapMode, int printerOrientation) {
  // Two mappings are supported; a mode other than anisotropic is treated as text mapping, one unit
  // per pixel.
  const MapMode mode = mapMode == static_cast<int>(MapMode::Anisotropic) ? MapMode::Anisotropic : MapMode::Text;
  // The mode must be set before the extents below, since window and viewport extents are ignored
  // under text mapping.
  dc->SetMapMode(mode);
  state_.dc = dc;
  state_.metrics = &metrics_;
  // 0 stands for a context that is not printing, 2 for a printer orientation of 2, and 1 for a
  // printer with another value.
  orientation_ = dc->IsPrinting() ? (printerOrientation == 2 ? 2 : 1) : 0;
  Rect page = drawRect;
  // The rectangle's right and bottom serve as the page's width and height here and in the inch
  // sizes below.
  extentX_ = drawRect.right;
  extentY_ = drawRect.bottom;
  // Lays a grid of 1000 by 1000 units over the page whatever its pixel size. A unit then usually
  // differs in length across and down, which is why the conversions take an axis.
  if (mode == MapMode::Anisotropic) {
    dc->SetWindowOrg({0, 0});
    dc->SetWindowExt({1000, 1000});
    dc->SetViewportOrg({drawRect.left, drawRect.top});
    dc->SetViewportExt({drawRect.right, drawRect.bottom});
    page = Rect{0, 0, 1000, 1000};
    extentX_ = extentY_ = 1000;
  }
  // A resolution reported as 0 would divide by zero in the page size, so 1 is the least.
  ppiX_ = std::max(1, dc->GetDeviceCaps(DeviceCap::LogPixelsX));
  ppiY_ = std::max(1, dc->GetDeviceCaps(DeviceCap::LogPixelsY));
  pageWidthIn_ = static_cast<double>(drawRect.right) / ppiX_;
  pageHeightIn_ = static_cast<double>(drawRect.bottom) / ppiY_;

  state_.SetRect(page);
  state_.pageWidth = extentX_;
  state_.pageHeight = extentY_;
  // Centres a layout 10.5 inches wide for orientation 2, else 8 inches wide. A page 8.5 inches
  // wide at 600 pixels per inch in text mapping has 0.5 inch to spare, 300 units, so the offset is
  // 150. InchesToUnits reads the context, resolution, extents and page size, so these must be set
  // before.
  if (orientation_ == 2) {
    if (pageWidthIn_ > 10.9) state_.centringOffset = InchesToUnits(pageWidthIn_ - 10.5, PrintAxis::Horizontal) / 2;
  } else if (pageWidthIn_ > 8.0) {
    state_.centringOffset = InchesToUnits(pageWidthIn_ - 8.0, PrintAxis::Horizontal) / 2;
  }
}

CPrintPage::~CPrintPage() = default;

// Zero, negative and NaN input give 0, so the special position -1 of PlaceText cannot be passed in
// inches. Fractions are cut: on an 8.5 inch page of 1000 units, 1 inch is 1 / 0.0085 = 117.6, so
// 117.
int CPrintPage::InchesToUnits(double inches, PrintAxis axis) const {
  if (!(inches > 0.0)) return 0;
  const bool across = axis == PrintAxis::Horizontal;
  if (state_.dc->GetMapMode() == MapMode::Text) return TruncToInt32(inches * (across ? ppiX_ : ppiY_));
  const double pageInches = across ? pageWidthIn_ : pageHeightIn_;
  const int extent = across ? extentX_ : extentY_;
  return TruncToInt32(inches / (pageInches / extent));
}

// Values below 1 give 0. Because InchesToUnits cuts fractions, a round trip can come back slightly
// smaller: 117 units of that 8.5 inch page are 0.9945 inch.
double CPrintPage::UnitsToInches(int units, PrintAxis axis) const {
  if (units < 1) return 0.0;
  const bool across = axis == PrintAxis::Horizontal;
  if (state_.dc->GetMapMode() == MapMode::Text) return static_cast<double>(units) / (across ? ppiX_ : ppiY_);
  return (across ? pageWidthIn_ : pageHeightIn_) / (across ? extentX_ : extentY_) * units;
}

// Pushes a copy of the settings. After a false return nothing was pushed, so a matching
// RestoreState would take away the state saved by an outer caller.
bool CPrintPage::SaveState() {
  if (static_cast<int>(saved_.size()) >= kMaxSavedStates) return false;
  saved_.push_back(state_);
  return true;
}

// Does nothing when no state is saved. The device context's colours are not part of what comes
// back.
void CPrintPage::RestoreState() {
  if (saved_.empty()) return;
  state_ = std::move(saved_.back());
  saved_.pop_back();
}

// The limit counts characters while resize takes bytes, so the byte length of the prefix is looked
// up first; cutting at a raw byte count could split a multi-byte character.
std::string CPrintPage::CutText(std::string text, std::size_t characters) {
  text.resize(Utf8PrefixBytes(text, characters));
  return text;
}

// Callers test formatter_ first, since an unset formatter cannot be called.
std::string CPrintPage::FormatValue(int value) const {
  return CutText(formatter_(value), kMaxTextCharacters);
}

// ---- text at a point

int CPrintPage::PlaceText(std::string text, int x, int flags, int size) {
  // A start beyond the right or bottom limit draws nothing and leaves font and flags untouched; a
  // start exactly on the limit is still drawn.
  if (x > state_.right || state_.top > state_.bottom) return state_.top;
  state_.text = std::move(text);
  if (size > 0) state_.fontSize = size;
  if (flags != kPrintKeep) state_.textFlags = flags;
  state_.left = x == -1 ? state_.textEndX : x;
  renderer_.RenderText(state_);
  // This copy lies outside state_, so GetTextEndX still knows the end of the text after a saved
  // state has been restored.
  textEndX_ = state_.textEndX;
  return state_.textRect.bottom;
}

// The extra distance for a line spacing above 1. In text mapping at 96 pixels per inch, 12 points
// are 16 units, so a spacing of 1.5 adds 8. Spacing of 1 or less adds nothing.
int CPrintPage::LineGap() const {
  if (!(lineSpacing_ > 1.0)) return 0;
  return TruncToInt32(InchesToUnits(state_.fontSize / 72.0, PrintAxis::Vertical) * (lineSpacing_ - 1.0));
}

// Returns the y for the next line, so calls can be chained down the page. The new top stays in the
// state.
int CPrintPage::PrintAt(int y, int x, int flags, int size, std::string text) {
  state_.top = y;
  const int next = PlaceText(std::move(text), x, flags, size);
  return next + LineGap();
}

double CPrintPage::PrintAtInches(double y, double x, int flags, int size, std::string text) {
  const int next = PrintAt(InchesToUnits(y, PrintAxis::Vertical), InchesToUnits(x, PrintAxis::Horizontal), flags,
                           size, std::move(text));
  return UnitsToInches(next, PrintAxis::Vertical);
}

// Without a formatter nothing is printed and the result is 0, not y, so a caller that chains
// positions needs a formatter set first.
int CPrintPage::PrintValue(int y, int x, int value) {
  return formatter_ ? PrintAt(y, x, kPrintKeep, 0, FormatValue(value)) : 0;
}

double CPrintPage::PrintValueInches(double y, double x, int value) {
  return formatter_ ? PrintAtInches(y, x, kPrintKeep, 0, FormatValue(value)) : 0.0;
}

int CPrintPage::PrintStyledValue(int y, int x, int flags, int size, int value) {
  return formatter_ ? PrintAt(y, x, flags, size, FormatValue(value)) : 0;
}

double CPrintPage::PrintStyledValueInches(double y, double x, int flags, int size, int value) {
  return formatter_ ? PrintAtInches(y, x, flags, size, FormatValue(value)) : 0.0;
}

// Prints and moves x to the end of the text, so that the next call can go on along the same line
// with another style.
int CPrintPage::TextRun(int y, int& x, int flags, int size, std::string text) {
  const int next = PrintAt(y, x, flags, size, std::move(text));
  x = static_cast<int>(GetTextEndX(false, false));
  return next;
}

double CPrintPage::TextRunInches(double y, double& x, int flags, int size, std::string text) {
  const double next = PrintAtInches(y, x, flags, size, std::move(text));
  x = GetTextEndX(true, false);
  return next;
}

// ---- regions: text, boxes, lines and check boxes

CPrintPage::Colours CPrintPage::ApplyShadeColours(int shade) {
  DeviceContext& dc = *state_.dc;
  const Colours old{dc.GetBkMode(), dc.GetTextColor()};
  if (shade > 0) dc.SetBkMode(BkMode::Transparent);
  if (shade > 2) dc.SetTextColor(platform::kWhite);
  return old;
}

void CPrintPage::PutBackColours(const Colours& colours) {
  state_.dc->SetBkMode(colours.bkMode);
  state_.dc->SetTextColor(colours.textColor);
}

// Takes y and x from the region's content corner and returns the next y relative to it too. With a
// content top of 200, text at y 30 that is 20 high ends at 250 and gives 50, plus the line gap. A
// null region or a full save stack gives 0.
int CPrintPage::RegionText(CPrintRegion* region, int y, int x, int flags, int size, std::string text) {
  if (!region) return 0;
  SavedState saved(*this);
  if (!saved) return 0;
  // The region's edges replace the page's limits, so PlaceText drops text that starts outside the
  // region and wrapping ends at its right edge.
  state_.top = region->contentTop + y;
  state_.bottom = region->bottom;
  state_.right = region->right;
  state_.left = region->contentLeft;
  const Colours colours = ApplyShadeColours(region->shade);
  const int next = PlaceText(std::move(text), region->contentLeft + x, flags, size);
  PutBackColours(colours);
  // LineGap is evaluated while this call's font size is still in the state, before the saved state
  // goes out of scope.
  return next + LineGap() - region->contentTop;
}

double CPrintPage::RegionTextInches(CPrintRegion* region, double y, double x, int flags, int size,
                                    std::string text) {
  const int next = RegionText(region, InchesToUnits(y, PrintAxis::Vertical), InchesToUnits(x, PrintAxis::Horizontal),
                              flags, size, std::move(text));
  return UnitsToInches(next, PrintAxis::Vertical);
}

int CPrintPage::PrintRegionValue(CPrintRegion* region, int y, int x, int flags, int size, int value) {
  return formatter_ ? RegionText(region, y, x, flags, size, FormatValue(value)) : 0;
}

double CPrintPage::PrintRegionValueInches(CPrintRegion* region, double y, double x, int flags, int size,
                                          int value) {
  return formatter_ ? RegionTextInches(region, y, x, flags, size, FormatValue(value)) : 0.0;
}

// Turns offsets from the content corner into page units and cuts them at the region's right and
// bottom. With content at (10, 20), a right of 100 and a bottom of 80, offsets 0, 0, 200, 30 give
// 10, 20, 100, 50. A box wholly beyond an edge shrinks to zero extent there; negative offsets are
// not cut.
Rect CPrintPage::RegionBox(const CPrintRegion& region, Rect offsets) const {
  Rect box{region.contentLeft + offsets.left, region.contentTop + offsets.top, region.contentLeft + offsets.right,
           region.contentTop + offsets.bottom};
  box.bottom = std::min(box.bottom, region.bottom);
  box.top = std::min(box.top, region.bottom);
  box.left = std::min(box.left, region.right);
  box.right = std::min(box.right, region.right);
  return box;
}

// The arguments run top, left, bottom, right, as in the public methods, while Rect takes left,
// top, right, bottom; the order changes here.
Rect CPrintPage::InchRect(double top, double left, double bottom, double right) const {
  return Rect{InchesToUnits(left, PrintAxis::Horizontal), InchesToUnits(top, PrintAxis::Vertical),
              InchesToUnits(right, PrintAxis::Horizontal), InchesToUnits(bottom, PrintAxis::Vertical)};
}

// Unlike text at a point, the font size and flags given here hold for this call alone, because the
// state is saved. A right and bottom both 0 let RenderText fit the box to the text.
void CPrintPage::PrintBoxText(int top, int left, int bottom, int right, int flags, int size,
                              std::string_view text) {
  if (left > state_.right || top > state_.bottom) return;
  SavedState saved(*this);
  if (!saved) return;
  state_.text = std::string(text);
  if (size > 0) state_.fontSize = size;
  if (flags != kPrintKeep) state_.textFlags = flags;
  state_.SetRect(left, top, right, bottom);
  renderer_.RenderText(state_);
  textEndX_ = state_.textEndX;
}

void CPrintPage::PrintBoxTextInches(double top, double left, double bottom, double right, int flags, int size,
                                    std::string_view text) {
  const Rect box = InchRect(top, left, bottom, right);
  PrintBoxText(box.top, box.left, box.bottom, box.right, flags, size, text);
}

void CPrintPage::PrintBoxValue(int top, int left, int bottom, int right, int flags, int size, int value) {
  if (formatter_) PrintBoxText(top, left, bottom, right, flags, size, FormatValue(value));
}

void CPrintPage::PrintBoxValueInches(double top, double left, double bottom, double right, int flags, int size,
                                     int value) {
  if (formatter_) PrintBoxTextInches(top, left, bottom, right, flags, size, FormatValue(value));
}

// The box is cut to the region before drawing. With updateEndX false, GetTextEndX keeps reporting
// the text before this one; the unit methods pass false and the inch methods true.
void CPrintPage::RegionBoxText(CPrintRegion* region, Rect box, int flags, int size, std::string_view text,
                               bool updateEndX) {
  if (!region) return;
  SavedState saved(*this);
  if (!saved) return;
  state_.text = std::string(text);
  if (size > 0) state_.fontSize = size;
  if (flags != kPrintKeep) state_.textFlags = flags;
  const Rect r = RegionBox(*region, box);
  state_.SetRect(r);
  const Colours colours = ApplyShadeColours(region->shade);
  renderer_.RenderText(state_);
  PutBackColours(colours);
  if (updateEndX) textEndX_ = state_.textEndX;
}

void CPrintPage::PrintRegionBoxText(CPrintRegion* region, int top, int left, int bottom, int right, int flags,
                                    int size, std::string_view text) {
  RegionBoxText(region, Rect{left, top, right, bottom}, flags, size, text, false);
}

void CPrintPage::PrintRegionBoxTextInches(CPrintRegion* region, double top, double left, double bottom,
                                          double right, int flags, int size, std::string_view text) {
  RegionBoxText(region, InchRect(top, left, bottom, right), flags, size, text, true);
}

void CPrintPage::PrintRegionBoxValue(CPrintRegion* region, int top, int left, int bottom, int right, int flags,
                                     int size, int value) {
  if (formatter_) RegionBoxText(region, Rect{left, top, right, bottom}, flags, size, FormatValue(value), false);
}

void CPrintPage::PrintRegionBoxValueInches(CPrintRegion* region, double top, double left, double bottom,
                                           double right, int flags, int size, int value) {
  if (formatter_) RegionBoxText(region, InchRect(top, left, bottom, right), flags, size, FormatValue(value), true);
}

// The common step of lines and boxes. kPrintKeep takes the line flags or shade from the present
// state, and the shade matters for outlines alone. Position and style are dropped again
// afterwards.
void CPrintPage::BoxLine(Rect box, int penWidth, int shade, int lineFlags, bool outline) {
  SavedState saved(*this);
  if (!saved) return;
  if (lineFlags != kPrintKeep) state_.lineFlags = lineFlags;
  if (outline && shade != kPrintKeep) state_.shade = shade;
  state_.SetRect(box);
  if (outline) renderer_.RenderOutline(state_, penWidth);
  else renderer_.RenderLine(state_, penWidth);
}

void CPrintPage::RegionBoxLine(CPrintRegion* region, Rect box, int penWidth, int shade, int lineFlags,
                               bool outline) {
  if (!region) return;
  // Colours come first because the pen uses the text colour: in a dark region the line turns
  // white. The region's shade decides this, while the shade argument fills the box itself.
  const Colours colours = ApplyShadeColours(region->shade);
  BoxLine(RegionBox(*region, box), penWidth, shade, lineFlags, outline);
  PutBackColours(colours);
}

void CPrintPage::DrawLine(int top, int left, int bottom, int right, int penWidth, int lineFlags) {
  BoxLine(Rect{left, top, right, bottom}, penWidth, kPrintKeep, lineFlags, false);
}

void CPrintPage::DrawLineInches(double top, double left, double bottom, double right, int penWidth,
                                int lineFlags) {
  BoxLine(InchRect(top, left, bottom, right), penWidth, kPrintKeep, lineFlags, false);
}

void CPrintPage::DrawBox(int top, int left, int bottom, int right, int penWidth, int shade, int lineFlags) {
  BoxLine(Rect{left, top, right, bottom}, penWidth, shade, lineFlags, true);
}

void CPrintPage::DrawBoxInches(double top, double left, double bottom, double right, int penWidth, int shade,
                               int lineFlags) {
  BoxLine(InchRect(top, left, bottom, right), penWidth, shade, lineFlags, true);
}

void CPrintPage::DrawRegionLine(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                                int lineFlags) {
  RegionBoxLine(region, Rect{left, top, right, bottom}, penWidth, kPrintKeep, lineFlags, false);
}

void CPrintPage::DrawRegionLineInches(CPrintRegion* region, double top, double left, double bottom, double right,
                                      int penWidth, int lineFlags) {
  RegionBoxLine(region, InchRect(top, left, bottom, right), penWidth, kPrintKeep, lineFlags, false);
}

void CPrintPage::DrawRegionBox(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                               int shade, int lineFlags) {
  RegionBoxLine(region, Rect{left, top, right, bottom}, penWidth, shade, lineFlags, true);
}

void CPrintPage::DrawRegionBoxInches(CPrintRegion* region, double top, double left, double bottom, double right,
                                     int penWidth, int shade, int lineFlags) {
  RegionBoxLine(region, InchRect(top, left, bottom, right), penWidth, shade, lineFlags, true);
}

// Draws a label and a square box, the label before the box if labelFirst is 1, else after it. A
// checked box is filled with checkShade, or crossed by two diagonals when checkShade is 0.
void CPrintPage::PrintCheckBox(std::string_view label, bool checked, int y, int x, int size, int labelFirst,
                               int penWidth, int checkShade, int flags) {
  SavedState saved(*this);
  if (!saved) return;
  // The box is as high as the font size, converted per axis so that it is square on paper. On an
  // 8.5 by 11 inch page of 1000 by 1000 units, 12 points give 19 units across and 15 down.
  const int across = InchesToUnits(size / 72.0, PrintAxis::Horizontal);
  const int down = InchesToUnits(size / 72.0, PrintAxis::Vertical);
  int boxLeft = x;
  if (labelFirst == 1) {
    PrintStyledText(y, x, flags, size, "%s", label);
    // The gap of one maximum character width keeps the box clear of the label.
    boxLeft = static_cast<int>(GetTextEndX(false, true));
  } else {
    // Twice the box width leaves a gap as wide as the box between box and label.
    PrintStyledText(y, x + 2 * across, flags, size, "%s", label);
  }
  DrawBox(y, boxLeft, y + down, boxLeft + across, penWidth, 0, 0);
  if (!checked) return;
  if (checkShade != 0) {
    DrawBox(y, boxLeft, y + down, boxLeft + across, penWidth, checkShade, 0);
  } else {
    DrawLine(y, boxLeft, y + down, boxLeft + across, penWidth, 0);
    // The second diagonal has its top below its bottom, which RenderLine draws as a rising stroke.
    DrawLine(y + down, boxLeft, y, boxLeft + across, penWidth, 0);
  }
}

void CPrintPage::PrintCheckBoxInches(std::string_view label, bool checked, double y, double x, int size,
                                     int labelFirst, int penWidth, int checkShade, int flags) {
  PrintCheckBox(label, checked, InchesToUnits(y, PrintAxis::Vertical), InchesToUnits(x, PrintAxis::Horizontal), size,
                labelFirst, penWidth, checkShade, flags);
}

void CPrintPage::PrintRegionCheckBox(CPrintRegion* region, std::string_view label, bool checked, int y, int x,
                                     int size, int labelFirst, int penWidth, int checkShade, int flags) {
  if (!region) return;
  // PrintCheckBox saves the state again and its box drawing once more, so at least three free save
  // slots are needed for the complete result.
  SavedState saved(*this);
  if (!saved) return;
  const Colours colours = ApplyShadeColours(region->shade);
  state_.left = region->contentLeft;
  state_.right = region->right;
  state_.bottom = region->bottom;
  // The offsets become page positions here. The box is not cut to the region as RegionBox would
  // do.
  PrintCheckBox(label, checked, region->contentTop + y, region->contentLeft + x, size, labelFirst, penWidth,
                checkShade, flags);
  PutBackColours(colours);
}

void CPrintPage::PrintRegionCheckBoxInches(CPrintRegion* region, std::string_view label, bool checked, double y,
                                           double x, int size, int labelFirst, int penWidth, int checkShade,
                                           int flags) {
  PrintRegionCheckBox(region, label, checked, InchesToUnits(y, PrintAxis::Vertical),
                      InchesToUnits(x, PrintAxis::Horizontal), size, labelFirst, penWidth, checkShade, flags);
}

// ---- settings

CPrintPage::ValueFormatter CPrintPage::SetValueFormatter(ValueFormatter formatter) {
  formatter_ = std::move(formatter);
  return formatter_;
}

// A spacing of 0 or less changes nothing, so such a call just reads the present value.
double CPrintPage::SetLineSpacing(double spacing) {
  const double old = lineSpacing_;
  if (spacing > 0.0) lineSpacing_ = spacing;
  return old;
}

// A null face or one with too many characters is ignored; the previous name is returned in either
// case.
std::string CPrintPage::SetFontFace(const char* face) {
  std::string old = state_.faceName;
  if (face && Utf8CharacterCount(face) <= kMaxFaceCharacters) state_.faceName = face;
  return old;
}

// Reports the end of the last text that updated textEndX_, on request with one maximum character
// width added as a gap before whatever follows.
double CPrintPage::GetTextEndX(bool inInches, bool plusGap) const {
  const int x = textEndX_ + (plusGap ? metrics_.maxCharWidth : 0);
  return inInches ? UnitsToInches(x, PrintAxis::Horizontal) : static_cast<double>(x);
}

// The colour goes to the device context, so SaveState does not keep it; it also colours lines and
// outlines.
platform::Color CPrintPage::SetTextColor(platform::Color color) { return state_.dc->SetTextColor(color); }

int CPrintPage::SetFontSize(int points) { return std::exchange(state_.fontSize, points); }

// A positive value sets the limit, -1 resets it to the full page width, and another value just
// reads it. SetBottom and the inch forms follow the same rule.
int CPrintPage::SetRight(int right) {
  const int old = state_.right;
  if (right > 0) state_.right = right;
  else if (right == -1) state_.right = state_.pageWidth;
  return old;
}

double CPrintPage::SetRightInches(double right) {
  const double old = UnitsToInches(state_.right, PrintAxis::Horizontal);
  if (right > 0.0) state_.right = InchesToUnits(right, PrintAxis::Horizontal);
  else if (right == -1.0) state_.right = state_.pageWidth;
  return old;
}

int CPrintPage::SetBottom(int bottom) {
  const int old = state_.bottom;
  if (bottom > 0) state_.bottom = bottom;
  else if (bottom == -1) state_.bottom = state_.pageHeight;
  return old;
}

double CPrintPage::SetBottomInches(double bottom) {
  const double old = UnitsToInches(state_.bottom, PrintAxis::Vertical);
  if (bottom > 0.0) state_.bottom = InchesToUnits(bottom, PrintAxis::Vertical);
  else if (bottom == -1.0) state_.bottom = state_.pageHeight;
  return old;
}

// ---- bitmaps

void CPrintPage::PrintBitmap(int top, int left, int bottom, int right, const std::string& fileName) {
  SavedState saved(*this);
  if (!saved) return;
  state_.SetRect(left, top, right, bottom);
  // The state's text field carries the file name to PrintBitmapFile; the saved state then brings
  // back the text that was there.
  state_.text = fileName;
  PrintBitmapFile(state_);
}

void CPrintPage::PrintBitmapInches(double top, double left, double bottom, double right,
                                   const std::string& fileName) {
  const Rect box = InchRect(top, left, bottom, right);
  PrintBitmap(box.top, box.left, box.bottom, box.right, fileName);
}
