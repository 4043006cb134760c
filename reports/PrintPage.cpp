/*
 * Prints text, lines, boxes, check boxes, bitmaps, tables and regions on a device context. The
 * page methods fill one shared PrintState and hand it to the renderer, which draws and writes the
 * measured text rectangle and end back into it. Box, region and table calls save that state first
 * so that their settings do not leak, while plain text calls change it for the calls that follow.
 * The end of the last text is also kept in textEndX_, outside the saved state, so it survives a
 * restore. Methods in inches convert to page units and call their unit counterparts. A table must
 * be created before its cells are written, and a region before anything is printed in it.
 */
#include "reports/PrintPage.h"

#include <algorithm>
#include <utility>

#include "base/Numbers.h"
#include "base/TextEncoding.h"
#include "reports/BitmapFile.h"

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
  // The tests run in order, so the first matching flag wins when several are set. With none the
  // brush is null and a shape drawn with it stays unfilled.
  if (shade & kShadeGray) return platform::SolidBrush(platform::Rgb(128, 128, 128));
  if (shade & kShadeLightGray) return platform::SolidBrush(platform::Rgb(192, 192, 192));
  if (shade & kShadeDarkGray) return platform::SolidBrush(platform::Rgb(64, 64, 64));
  if (shade & kShadeBlack) return platform::SolidBrush(platform::kBlack);
  return platform::NullBrush();
}

// Picks one pen style from the flags. The order of the tests decides when more than one flag is
// set, and no flag means a solid line.
PenStyle LineStyle(int flags) {
  if (flags & kLineDash) return PenStyle::Dash;
  if (flags & kLineDot) return PenStyle::Dot;
  if (flags & kLineDashDot) return PenStyle::DashDot;
  if (flags & kLineDashDotDot) return PenStyle::DashDotDot;
  return PenStyle::Solid;
}

// Outlines look at the dash and dot flags only; otherwise they are solid.
PenStyle OutlineStyle(int flags) {
  if (flags & kLineDash) return PenStyle::Dash;
  if (flags & kLineDot) return PenStyle::Dot;
  return PenStyle::Solid;
}

// Translates the print flags into DrawText flags. Centring wins over right alignment when both are
// set, and text wraps at words unless a single line is asked for. The prefix flag makes an
// ampersand print as itself instead of underlining the next letter.
unsigned DrawFormat(int flags) {
  unsigned format = platform::DT_NOPREFIX;
  if (flags & kPrintCenter) format |= platform::DT_CENTER;
  else if (flags & kPrintRight) format |= platform::DT_RIGHT;
  // DrawText honours vertical centring only together with the single-line flag.
  if (flags & kPrintVCenter) format |= platform::DT_VCENTER;
  if (flags & kPrintExpandTabs) format |= platform::DT_EXPANDTABS;
  if (flags & kPrintNoClip) format |= platform::DT_NOCLIP;
  format |= (flags & kPrintSingleLine) ? platform::DT_SINGLELINE : platform::DT_WORDBREAK;
  return format;
}

// A point font of the state's face, size and style.
FontSpec PrintFont(const PrintState& s) {
  FontSpec font;
  // A negative height asks for the character height rather than the cell height. 12 points at 600
  // pixels per inch give -100.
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
  const int offset = s.centringOffset;
  int right = s.right + offset;
  // Keeps the same margin on the right as on the left. With a page width of 1000 and an offset of
  // 50, a right edge of 1000 would move to 1050 and is cut to 950.
  if (keepOnPage) right = std::min(right, s.pageWidth - offset);
  // Must run while the page's own mapping is still set, so before UseDevicePixels.
  return s.dc->LPtoDP(Rect{s.left + offset, s.top, right, s.bottom});
}

// Text is drawn in device pixels, whatever the page's mapping.
void UseDevicePixels(DeviceContext& dc) {
  // With text mapping and both origins at 0, logical and device coordinates are the same, so the
  // converted rectangle can be used as it is. Callers save the context first and restore it
  // afterwards.
  dc.SetMapMode(MapMode::Text);
  dc.SetWindowOrg({0, 0});
  dc.SetViewportOrg({0, 0});
}

// Stores the measured rectangle in page units. Call it after RestoreDC: DPtoLP needs the page's
// mapping, not the device pixels that the text was drawn in.
void RecordMeasured(PrintState& s, Rect measured) {
  const Rect m = s.dc->DPtoLP(measured);
  s.textHeight = m.bottom - m.top;
  s.textEndX = m.right;
  s.textRect = m;
}

}  // namespace

// ---- renderer

void CPrintBox::MeasureText(PrintState& s) {
  // An empty text leaves the measurements of the previous one in the state; callers that read them
  // have to allow for that.
  if (s.text.empty()) return;
  DeviceContext& dc = *s.dc;
  Rect m = DeviceTextRect(s, false);
  const int saved = dc.SaveDC();
  UseDevicePixels(dc);
  dc.SelectFont(PrintFont(s));
  // With the calculate flag DrawText draws nothing and only changes m to the size the text needs.
  dc.DrawText(s.text, m, DrawFormat(s.textFlags) | platform::DT_CALCRECT);
  dc.RestoreDC(saved);
  RecordMeasured(s, m);
}

void CPrintBox::RenderText(PrintState& s) {
  // Nothing is drawn or measured, so textEndX and textRect still describe the text before.
  if (s.text.empty()) return;
  DeviceContext& dc = *s.dc;
  Rect r = DeviceTextRect(s, true);
  const int saved = dc.SaveDC();
  UseDevicePixels(dc);
  dc.SelectFont(PrintFont(s));
  const unsigned format = DrawFormat(s.textFlags);
  // A rectangle without a right and bottom edge is first grown to fit the text, so that the box
  // and the drawing below have a real area.
  if (s.right == 0 && s.bottom == 0) dc.DrawText(s.text, r, format | platform::DT_CALCRECT);
  // Copied before drawing, so the measurement at the end starts from the same rectangle as the
  // text.
  Rect m = r;
  if (s.textFlags & kPrintBoxed) {
    // Without this the text background would paint over the shade behind the letters.
    if (s.shade & (kShadeLightGray | kShadeDarkGray | kShadeBlack)) dc.SetBkMode(BkMode::Transparent);
    if (s.shade & (kShadeDarkGray | kShadeBlack)) dc.SetTextColor(platform::kWhite);
    dc.SelectBrush(ShadeBrush(s.shade));
    // Fills and frames the whole rectangle, not only the part the text covers, so it has to come
    // before the text.
    dc.Rectangle(r);
  }
  dc.DrawText(s.text, r, format);
  // A second, measuring pass: it reduces m to what the text really took up, which decides where
  // following text goes.
  dc.DrawText(s.text, m, format | platform::DT_CALCRECT);
  dc.RestoreDC(saved);  // font, brush, background and colour as they were
  RecordMeasured(s, m);
  if (s.metrics) *s.metrics = dc.GetTextMetrics();
}

void CPrintBox::RenderLine(PrintState& s, int width) {
  DeviceContext& dc = *s.dc;
  // The pen takes the context's text colour, so lines turn white in dark regions, where
  // ApplyShadeColours has made the text white.
  const PenSpec old = dc.SelectPen(PenSpec{LineStyle(s.lineFlags), width, dc.GetTextColor()});
  // One stroke from (left, top) to (right, bottom). The two ends need not be in order: a top
  // greater than the bottom gives a rising diagonal, which the check box uses.
  const Point points[2] = {{s.left + s.centringOffset, s.top}, {s.right + s.centringOffset, s.bottom}};
  dc.Polyline(points);
  dc.SelectPen(old);
}

void CPrintBox::RenderOutline(PrintState& s, int width) {
  DeviceContext& dc = *s.dc;
  // Shade 0 selects the null brush, so whatever lies inside the outline stays visible.
  const BrushSpec oldBrush = dc.SelectBrush(ShadeBrush(s.shade));
  const PenSpec oldPen = dc.SelectPen(PenSpec{OutlineStyle(s.lineFlags), width, dc.GetTextColor()});
  const int l = s.left + s.centringOffset, r = s.right + s.centringOffset;
  // Four corners are enough, as Polygon closes the figure from the last back to the first.
  const Point points[4] = {{l, s.top}, {r, s.top}, {r, s.bottom}, {l, s.bottom}};
  dc.Polygon(points);
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

void CPrintBox::RenderFill(PrintState& s) {
  // Fills without an outline; the centring offset is added here just as for lines and outlines.
  s.dc->FillRect(Rect{s.left + s.centringOffset, s.top, s.right + s.centringOffset, s.bottom}, ShadeBrush(s.shade));
}

// ---- the page

CPrintPage::CPrintPage(Rect drawRect, DeviceContext* dc, int mapMode, int printerOrientation) {
  // Anything other than anisotropic is treated as text mapping, where one unit is one device
  // pixel.
  const MapMode mode = mapMode == static_cast<int>(MapMode::Anisotropic) ? MapMode::Anisotropic : MapMode::Text;
  dc->SetMapMode(mode);
  state_.dc = dc;
  // Points into this object. Copies of the state share the pointer, so they all refer to this
  // page's metrics.
  state_.metrics = &metrics_;
  // 0 when the device is not printing, 2 for landscape, and 1 for any other printer value.
  orientation_ = dc->IsPrinting() ? (printerOrientation == 2 ? 2 : 1) : 0;
  Rect page = drawRect;
  extentX_ = drawRect.right;
  extentY_ = drawRect.bottom;
  if (mode == MapMode::Anisotropic) {
    // The drawing area becomes a grid of 1000 by 1000 units whatever its size in pixels, so a unit
    // may differ in width and height.
    dc->SetWindowOrg({0, 0});
    dc->SetWindowExt({1000, 1000});
    dc->SetViewportOrg({drawRect.left, drawRect.top});
    dc->SetViewportExt({drawRect.right, drawRect.bottom});
    page = Rect{0, 0, 1000, 1000};
    extentX_ = extentY_ = 1000;
  }
  // At least 1, because the page size in inches is divided by these values.
  ppiX_ = std::max(1, dc->GetDeviceCaps(DeviceCap::LogPixelsX));
  ppiY_ = std::max(1, dc->GetDeviceCaps(DeviceCap::LogPixelsY));
  // 5100 pixels at 600 per inch make a page 8.5 inches wide.
  pageWidthIn_ = static_cast<double>(drawRect.right) / ppiX_;
  pageHeightIn_ = static_cast<double>(drawRect.bottom) / ppiY_;

  // Set only now, since InchesToUnits below relies on the mapping, resolution, extents and page
  // size found above.
  state_.SetRect(page);
  state_.pageWidth = extentX_;
  state_.pageHeight = extentY_;
  if (orientation_ == 2) {
    // A landscape layout is 10.5 inches wide and centred on the page: 11 inches leave 0.5, so
    // everything moves right by 0.25. Pages of 10.9 inches or less are not shifted.
    if (pageWidthIn_ > 10.9) state_.centringOffset = InchesToUnits(pageWidthIn_ - 10.5, PrintAxis::Horizontal) / 2;
  } else if (pageWidthIn_ > 8.0) {
    // Other layouts are 8 inches wide: 8.5 inches leave 0.5, which in text mapping at 600 pixels
    // per inch is 300 units and an offset of 150.
    state_.centringOffset = InchesToUnits(pageWidthIn_ - 8.0, PrintAxis::Horizontal) / 2;
  }
}

CPrintPage::~CPrintPage() = default;

int CPrintPage::InchesToUnits(double inches, PrintAxis axis) const {
  // Written this way round so that a NaN gives 0 too, along with zero and negative lengths.
  if (!(inches > 0.0)) return 0;
  const bool across = axis == PrintAxis::Horizontal;
  if (state_.dc->GetMapMode() == MapMode::Text) return TruncToInt32(inches * (across ? ppiX_ : ppiY_));
  const double pageInches = across ? pageWidthIn_ : pageHeightIn_;
  const int extent = across ? extentX_ : extentY_;
  // Uses inches per unit and drops the fraction: on a page 8.5 inches wide and 1000 units across,
  // 2 inches are 235.29, so 235.
  return TruncToInt32(inches / (pageInches / extent));
}

// The reverse of InchesToUnits, with 0 for anything below one unit. As that method truncates, a
// round trip can come back slightly smaller: 2 inches become 235 units and then 1.9975 inches on
// an 8.5-inch page of 1000 units.
double CPrintPage::UnitsToInches(int units, PrintAxis axis) const {
  if (units < 1) return 0.0;
  const bool across = axis == PrintAxis::Horizontal;
  if (state_.dc->GetMapMode() == MapMode::Text) return static_cast<double>(units) / (across ? ppiX_ : ppiY_);
  return (across ? pageWidthIn_ : pageHeightIn_) / (across ? extentX_ : extentY_) * units;
}

// Pushes a copy of the state. When the stack is full it returns false and pushes nothing, so the
// caller must not restore; the drawing methods then print nothing.
bool CPrintPage::SaveState() {
  if (static_cast<int>(saved_.size()) >= kMaxSavedStates) return false;
  saved_.push_back(state_);
  return true;
}

// Goes back to the last saved state and does nothing when none is saved. Colours set on the device
// context and textEndX_ are not part of the state and stay as they are.
void CPrintPage::RestoreState() {
  if (saved_.empty()) return;
  state_ = std::move(saved_.back());
  saved_.pop_back();
}

std::string CPrintPage::CutText(std::string text, std::size_t characters) {
  // Cuts by characters, not bytes, so a multi-byte character is not split.
  text.resize(Utf8PrefixBytes(text, characters));
  return text;
}

std::string CPrintPage::FormatValue(int value) const {
  // Calls the formatter unchecked; the callers test formatter_ first.
  return CutText(formatter_(value), kMaxTextCharacters);
}

// ---- text at a point

int CPrintPage::PlaceText(std::string text, int x, int flags, int size) {
  // Text that starts right of the area or below it is skipped. The top is returned, so the
  // caller's position does not advance past text that was not printed.
  if (x > state_.right || state_.top > state_.bottom) return state_.top;
  state_.text = std::move(text);
  // A size of 0 and kPrintKeep leave the current settings. New values remain in the state and
  // apply to later calls, unless the caller saved the state first.
  if (size > 0) state_.fontSize = size;
  if (flags != kPrintKeep) state_.textFlags = flags;
  // -1 continues where the last text in this state ended, which lets runs of different styles
  // share a line.
  state_.left = x == -1 ? state_.textEndX : x;
  renderer_.RenderText(state_);
  textEndX_ = state_.textEndX;
  // The bottom of the measured text, not of the area: the place where the next line may start.
  return state_.textRect.bottom;
}

int CPrintPage::LineGap() const {
  if (!(lineSpacing_ > 1.0)) return 0;
  // The extra space is the part of the spacing above 1: 18 points at 600 pixels per inch are 150
  // units, and a spacing of 1.5 adds 75.
  return TruncToInt32(InchesToUnits(state_.fontSize / 72.0, PrintAxis::Vertical) * (lineSpacing_ - 1.0));
}

int CPrintPage::PrintAt(int y, int x, int flags, int size, std::string text) {
  state_.top = y;
  const int next = PlaceText(std::move(text), x, flags, size);
  // LineGap is asked after PlaceText because it depends on the font size, which this call may have
  // changed. The result can be passed as y for the next line.
  return next + LineGap();
}

double CPrintPage::PrintAtInches(double y, double x, int flags, int size, std::string text) {
  const int next = PrintAt(InchesToUnits(y, PrintAxis::Vertical), InchesToUnits(x, PrintAxis::Horizontal), flags,
                           size, std::move(text));
  return UnitsToInches(next, PrintAxis::Vertical);
}

// Prints a number as the installed formatter writes it, in the current style and size. Without a
// formatter nothing is printed and the result is 0.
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

// Prints a piece of a line and moves x to its end, so calls with the same y and x place pieces of
// different styles one after another.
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
  // Remembered for PutBackColours. These colours live in the device context, so restoring the
  // print state would not bring them back.
  const Colours old{dc.GetBkMode(), dc.GetTextColor()};
  // Shade 0 changes nothing. Any positive shade makes the text background transparent, and values
  // above 2 count as dark and get white text.
  if (shade > 0) dc.SetBkMode(BkMode::Transparent);
  if (shade > 2) dc.SetTextColor(platform::kWhite);
  return old;
}

void CPrintPage::PutBackColours(const Colours& colours) {
  state_.dc->SetBkMode(colours.bkMode);
  state_.dc->SetTextColor(colours.textColor);
}

int CPrintPage::RegionText(CPrintRegion* region, int y, int x, int flags, int size, std::string text) {
  // CreateRegion gives null for a region that does not fit on the page; printing in one is simply
  // skipped.
  if (!region) return 0;
  SavedState saved(*this);
  if (!saved) return 0;
  // y counts from contentTop, which lies below a caption, and the region's right and bottom edges
  // become the limits that PlaceText checks.
  state_.top = region->contentTop + y;
  state_.bottom = region->bottom;
  state_.right = region->right;
  state_.left = region->contentLeft;
  const Colours colours = ApplyShadeColours(region->shade);
  const int next = PlaceText(std::move(text), region->contentLeft + x, flags, size);
  PutBackColours(colours);
  // Made relative to the region again, so it can serve as the next y. With contentTop 101 and y 20
  // the text starts at 121; if it ends at 221, the result is 120 without a line gap.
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

Rect CPrintPage::RegionBox(const CPrintRegion& region, Rect offsets) const {
  // The offsets count from the region's content corner.
  Rect box{region.contentLeft + offsets.left, region.contentTop + offsets.top, region.contentLeft + offsets.right,
           region.contentTop + offsets.bottom};
  // Each edge is limited by itself, so a box wholly outside shrinks to nothing at the border. With
  // contentLeft 101 and right 500, offsets 350 to 450 give 451 to 500 instead of 551.
  box.bottom = std::min(box.bottom, region.bottom);
  box.top = std::min(box.top, region.bottom);
  box.left = std::min(box.left, region.right);
  box.right = std::min(box.right, region.right);
  return box;
}

// Takes top, left, bottom, right like the public methods, while Rect is filled as left, top,
// right, bottom. Each pair uses its own axis, as the units can differ.
Rect CPrintPage::InchRect(double top, double left, double bottom, double right) const {
  return Rect{InchesToUnits(left, PrintAxis::Horizontal), InchesToUnits(top, PrintAxis::Vertical),
              InchesToUnits(right, PrintAxis::Horizontal), InchesToUnits(bottom, PrintAxis::Vertical)};
}

void CPrintPage::PrintBoxText(int top, int left, int bottom, int right, int flags, int size,
                              std::string_view text) {
  // A box starting beyond the current right or bottom limit prints nothing.
  if (left > state_.right || top > state_.bottom) return;
  SavedState saved(*this);
  if (!saved) return;
  state_.text = std::string(text);
  // Unlike in PlaceText, the size and flags last for this call only, because the state has been
  // saved.
  if (size > 0) state_.fontSize = size;
  if (flags != kPrintKeep) state_.textFlags = flags;
  state_.SetRect(left, top, right, bottom);
  renderer_.RenderText(state_);
  // Copied out before the saved state comes back, since the restore would otherwise lose where
  // this text ended.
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
  // Set just around the drawing and put back straight after, as the saved state does not cover the
  // context's colours.
  const Colours colours = ApplyShadeColours(region->shade);
  renderer_.RenderText(state_);
  PutBackColours(colours);
  // The inch versions pass true and the unit versions false, so after a unit call GetTextEndX
  // still reports the text before.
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

// The common end of the line and box methods. An outline uses the rectangle as a frame with a
// shade, a line uses it as two end points; kPrintKeep leaves the state's own style or shade in
// force.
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
  // Lines take the text colour as their pen, so this also keeps them visible on a dark region.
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

void CPrintPage::PrintCheckBox(std::string_view label, bool checked, int y, int x, int size, int labelFirst,
                               int penWidth, int checkShade, int flags) {
  SavedState saved(*this);
  if (!saved) return;
  // The box is as large as the font: 18 points are a quarter inch each way. Across and down are
  // converted separately because page units need not be square.
  const int across = InchesToUnits(size / 72.0, PrintAxis::Horizontal);
  const int down = InchesToUnits(size / 72.0, PrintAxis::Vertical);
  int boxLeft = x;
  if (labelFirst == 1) {
    // The label goes in as an argument to "%s", so a percent sign in it is printed and not read as
    // a format.
    PrintStyledText(y, x, flags, size, "%s", label);
    // The box follows the label, one widest character after its end, so the label has to be
    // printed first.
    boxLeft = static_cast<int>(GetTextEndX(false, true));
  } else {
    // The label starts two box widths from x: one is the box itself, the other the space after it.
    PrintStyledText(y, x + 2 * across, flags, size, "%s", label);
  }
  // The empty box is drawn in both cases; a check is then laid over it.
  DrawBox(y, boxLeft, y + down, boxLeft + across, penWidth, 0, 0);
  if (!checked) return;
  if (checkShade != 0) {
    // The same box again with the shade as its fill.
    DrawBox(y, boxLeft, y + down, boxLeft + across, penWidth, checkShade, 0);
  } else {
    // Without a shade the check is a cross: one falling and one rising diagonal through the box.
    DrawLine(y, boxLeft, y + down, boxLeft + across, penWidth, 0);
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
  SavedState saved(*this);
  if (!saved) return;
  const Colours colours = ApplyShadeColours(region->shade);
  // The label is then limited by the region's edges. PrintCheckBox works in page coordinates, so y
  // and x are moved by the content corner below.
  state_.left = region->contentLeft;
  state_.right = region->right;
  state_.bottom = region->bottom;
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

double CPrintPage::SetLineSpacing(double spacing) {
  const double old = lineSpacing_;
  // Zero, negative and NaN values are ignored. Values from above 0 to 1 are stored, but LineGap
  // adds nothing for them.
  if (spacing > 0.0) lineSpacing_ = spacing;
  return old;
}

std::string CPrintPage::SetFontFace(const char* face) {
  std::string old = state_.faceName;
  // A null name or one longer than kMaxFaceCharacters keeps the current face. The length is
  // counted in characters, not bytes.
  if (face && Utf8CharacterCount(face) <= kMaxFaceCharacters) state_.faceName = face;
  return old;
}

double CPrintPage::GetTextEndX(bool inInches, bool plusGap) const {
  // The gap is the widest character of the metrics that RenderText last stored.
  const int x = textEndX_ + (plusGap ? metrics_.maxCharWidth : 0);
  return inInches ? UnitsToInches(x, PrintAxis::Horizontal) : static_cast<double>(x);
}

// The colour belongs to the device context, not to the print state, so RestoreState does not undo
// it. It is the pen colour of later lines and boxes as well.
platform::Color CPrintPage::SetTextColor(platform::Color color) { return state_.dc->SetTextColor(color); }

int CPrintPage::SetFontSize(int points) { return std::exchange(state_.fontSize, points); }

int CPrintPage::TextWidth(std::string_view text, int flags, int size) {
  // Measures on a copy, so the current text, style and position on the page do not change.
  PrintState measured = state_;
  measured.text = std::string(text);
  // A single line is forced; otherwise the text would wrap at the current right edge and the width
  // would be that of its longest line.
  measured.textFlags = flags | kPrintSingleLine;
  measured.fontSize = size;
  measured.metrics = nullptr;
  renderer_.MeasureText(measured);
  // MeasureText returns at once for an empty text, so the copied rectangle would still be the
  // previous text's.
  return measured.text.empty() ? 0 : measured.textRect.right - measured.textRect.left;
}

// Sets the right limit and returns the old one. -1 means the full page width, and 0 or any other
// negative value changes nothing.
int CPrintPage::SetRight(int right) {
  const int old = state_.right;
  if (right > 0) state_.right = right;
  else if (right == -1) state_.right = state_.pageWidth;
  return old;
}

double CPrintPage::SetRightInches(double right) {
  // Converted before the change, so the caller can pass it back later, up to the rounding of the
  // conversion.
  const double old = UnitsToInches(state_.right, PrintAxis::Horizontal);
  if (right > 0.0) state_.right = InchesToUnits(right, PrintAxis::Horizontal);
  else if (right == -1.0) state_.right = state_.pageWidth;
  return old;
}

// Works as SetRight does, for the lower limit, with -1 for the full page height.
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

namespace {

// Prints the file named by the state's text, stretched (or shrunk) to fill
// the state's rectangle whatever its aspect; false when it prints nothing.
bool PrintBitmapFile(PrintState& state) {
  // The state's text carries a file name here, not words to print. A file that cannot be loaded
  // leaves the page as it is.
  const std::optional<platform::Dib> dib = LoadBitmapFile(state.text);
  if (!dib) return false;
  // Page units, without the centring offset.
  const platform::Rect target{state.left, state.top, state.right, state.bottom};
  // Departure: no SET_BOUNDS printer escape goes ahead of the picture. That
  // escape only hands the printer driver the picture's bounding rectangle as
  // a hint; the print system here takes no such hint, and the picture prints
  // the same without it.
  state.dc->StretchDib(target, *dib, platform::Rect{0, 0, dib->Width(), dib->Height()}, platform::Rop::SrcCopy);
  return true;
}

}  // namespace

void CPrintPage::PrintBitmap(int top, int left, int bottom, int right, const std::string& fileName) {
  // The rectangle and the file name overwrite the state's area and text, so the state is saved
  // around them.
  SavedState saved(*this);
  if (!saved) return;
  state_.SetRect(left, top, right, bottom);
  state_.text = fileName;
  PrintBitmapFile(state_);
}

void CPrintPage::PrintBitmapInches(double top, double left, double bottom, double right,
                                   const std::string& fileName) {
  const Rect box = InchRect(top, left, bottom, right);
  PrintBitmap(box.top, box.left, box.bottom, box.right, fileName);
}

// ---- tables and regions

CPrintTableFormat::CPrintTableFormat() = default;
CPrintTableFormat::~CPrintTableFormat() = default;

// ---- page operations

void CPrintPage::CreateTable(CPrintTableFormat& format) {
  // With no header rows HeaderBand is 0 and the data rows start at the table's top.
  if (format.noHeader) format.headerRows = 0;
  // The format is converted in place, and only bottom is turned back into inches at the end. Set
  // the lengths afresh before using the same inch format for another table.
  if (format.inInches) {
    format.top = InchesToUnits(format.top, PrintAxis::Vertical);
    format.bottom = InchesToUnits(format.bottom, PrintAxis::Vertical);
    format.left = InchesToUnits(format.left, PrintAxis::Horizontal);
    format.right = InchesToUnits(format.right, PrintAxis::Horizontal);
    for (PrintTableColumn& column : format.column) column.width = InchesToUnits(column.width, PrintAxis::Horizontal);
  }
  const bool fits = state_.right >= format.right;
  // At least one column is needed, because Draw divides by the count and DrawHeader adjusts the
  // last column; the upper limit is the size of the column array.
  const bool shaped = format.columns >= 1 && format.columns <= CPrintTableFormat::kMaxColumns && format.rows >= 0;
  if (fits && shaped) {
    // The table keeps references to the format and the page, so both must stay in place for as
    // long as cells are written.
    format.table = std::make_unique<CPrintTable>(format, *this);
    const PrintState aside = state_;
    format.table->Draw();
    state_ = aside;
  } else {
    // Not made: the cells print nothing, and what follows the table starts
    // where it would have started.
    format.table.reset();
    format.bottom = static_cast<int>(format.top);
  }
  // The caller gets the bottom in its own measure and can go on printing from there.
  if (format.inInches) format.bottom = UnitsToInches(static_cast<int>(format.bottom), PrintAxis::Vertical);
}

void CPrintPage::TableCell(CPrintTableFormat& format, int row, int column, int size, int flags, std::string text) {
  // No table was made, or none yet, so there is no cell to place the text in.
  if (!format.table) return;
  SavedState saved(*this);
  if (!saved) return;
  // Plain tables take rows beyond the declared number; the others ignore them.
  if (format.plain) format.table->WritePlainCell(text, row, column, size, flags);
  else format.table->WriteCell(text, row, column, size, flags);
  textEndX_ = state_.textEndX;
}

CPrintRegion* CPrintPage::CreateRegion(int top, int left, int bottom, int right, int shade) {
  auto region = std::make_unique<CPrintRegion>(shade);
  // Set takes right before bottom, unlike the methods here. If it refuses the position, the region
  // is dropped and the caller gets null.
  if (!region->Set(*this, top, left, right, bottom, shade)) return nullptr;
  regions_.push_back(std::move(region));
  // The page owns the region and the caller just borrows it: the pointer must not be deleted or
  // used after the page is gone.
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

int CPrintTable::RowHeight(bool dataRow) const {
  const int points = format_.fontSize;
  if (state_->dc->GetMapMode() == MapMode::Text) {
    const double em = points / 72.0 * page_.ppiY_;
    // A row is one and a half times the font height: 18 points at 600 pixels per inch give 150, so
    // 225 for a line.
    const int row = static_cast<int>(em * 1.5);
    if (dataRow) return row * format_.linesPerRow;
    // A single header row is as high as a one-line data row. Several are packed at the bare font
    // height, so two rows of 18 points take 300 units at 600 pixels per inch.
    return format_.headerRows == 1 ? row : static_cast<int>(em);
  }
  // Anisotropic: the points count as vertical page units.
  const int row = static_cast<int>(points * 1.5);
  if (dataRow) return row * format_.linesPerRow;
  return format_.headerRows == 1 ? row : points;
}

int CPrintTable::HeaderBand() const { return format_.headerRows > 0 ? RowHeight(false) * format_.headerRows : 0; }

Rect CPrintTable::CellRect(int row, int column) const {
  int x = Left();
  // Each width is cut to whole units before adding, just as DrawColumnRules does, so cells and
  // rules meet. From 100, widths of 50.7 and 60.2 put the third column at 210.
  for (int c = 0; c < column; ++c) x += static_cast<int>(format_.column[c].width);
  const int rowHeight = RowHeight(true);
  // Row 0 lies directly under the header band. The row is not checked here, which lets plain cells
  // run on below the declared rows.
  const int top = Top() + HeaderBand() + row * rowHeight;
  return Rect{x, top, static_cast<int>(x + format_.column[column].width), top + rowHeight};
}

void CPrintTable::Draw() {
  CPrintPage::SavedState saved(page_);
  if (!saved) return;
  if (format_.equalWidths) {
    // Whole-number division can leave a rest: 900 units over 7 columns give 128 each, 4 short in
    // total.
    const int width = static_cast<int>(format_.right - format_.left) / format_.columns;
    for (int c = 0; c < format_.columns; ++c) format_.column[c].width = width;
  }
  // Comes first because it also corrects the last column's width, which the rules and cell frames
  // below depend on.
  DrawHeader();
  DrawBorder();
  DrawRowRules();
  DrawColumnRules();
  for (int c = 0; c < format_.columns; ++c)
    for (int r = 0; r < format_.rows; ++r) DrawCellFrame(r, c);
}

void CPrintTable::DrawHeader() {
  // Without a header the column widths stay as they were given.
  if (format_.headerRows <= 0) return;
  state_->fontSize = format_.fontSize;
  const int band = HeaderBand();
  const int right = static_cast<int>(format_.right);
  page_.DrawBox(Top(), Left(), static_cast<int>(format_.top + band), right, format_.penWidth, 0, 0);

  // The last column takes up what the truncated widths leave over (or give too much).
  int end = Left();
  for (int c = 0; c < format_.columns; ++c) end += static_cast<int>(format_.column[c].width);
  // Seven columns of 128 from 100 end at 996; with the right edge at 1000 the last one becomes
  // 132. The difference may also be negative.
  format_.column[format_.columns - 1].width += right - end;

  int x = Left();
  for (int c = 0; c < format_.columns; ++c) {
    const PrintTableColumn& column = format_.column[c];
    state_->SetRect(x, Top(), static_cast<int>(x + column.width), Top() + band);
    // Untitled columns are numbered from 1.
    state_->text = column.title.empty() ? CrtFormat("Col %d", c + 1) : column.title;
    // The boxed flag is what makes RenderText paint the header shade and a frame behind the title.
    state_->textFlags = kPrintBold | kPrintBoxed | kPrintCenter | kPrintVCenter;
    state_->shade = format_.headerShade;
    const CPrintPage::Colours colours = page_.ApplyShadeColours(format_.headerShade);
    page_.renderer_.RenderText(*state_);
    page_.textEndX_ = state_->textEndX;
    page_.PutBackColours(colours);
    // The next title starts at the whole-unit edge just used, so neighbouring boxes share a
    // border.
    x = state_->right;
  }
}

void CPrintTable::DrawBorder() {
  const int bottom = Top() + HeaderBand() + format_.rows * RowHeight(true);
  // Set even when no border is drawn, since CreateTable hands it to the caller as the end of the
  // table.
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
  int counter = 0;
  for (int r = 0; r < format_.rows; ++r) {
    // An interval of 0 means a rule for each row. An interval of 3 draws one at the third, sixth
    // and ninth row and so on.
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
  // Stops before the last column, whose right side is the table's edge and belongs to the border.
  for (int c = 0; c + 1 < format_.columns; ++c) {
    x += static_cast<int>(format_.column[c].width);
    // Equal left and right make the line vertical; it runs from below the header to the end of the
    // last row.
    state_->left = state_->right = x;
    state_->top = top;
    state_->bottom = bottom;
    page_.renderer_.RenderLine(*state_, format_.penWidth);
  }
}

void CPrintTable::DrawCellFrame(int row, int column) {
  // Cells are framed only when no rule interval is set; with an interval the rows are grouped by
  // rules instead.
  if (format_.ruleInterval != 0) return;
  CPrintPage::SavedState saved(page_);
  if (!saved) return;
  const Rect cell = CellRect(row, column);
  state_->SetRect(cell);
  // The outline also fills the cell with the column's shade, so cell text has to be written after
  // the table has been drawn.
  state_->shade = format_.column[column].shade;
  page_.renderer_.RenderOutline(*state_, 1);
}

void CPrintTable::WriteInCell(std::string_view text, int row, int column, int size, int flags, int inset) {
  const Rect cell = CellRect(row, column);
  // The inset keeps the text off the rules and frames around the cell.
  state_->SetRect(cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset);
  const int shade = format_.column[column].shade;
  // RenderText paints this shade again only if the flags include kPrintBoxed; otherwise it just
  // decides the colours of the text.
  state_->shade = shade;
  const CPrintPage::Colours colours = page_.ApplyShadeColours(shade);
  state_->text = std::string(text);
  state_->fontSize = size;
  state_->textFlags = flags;
  page_.renderer_.RenderText(*state_);
  // Kept in the page because TableCell restores the state once the cell is written.
  page_.textEndX_ = state_->textEndX;
  page_.PutBackColours(colours);
}

void CPrintTable::WriteCell(std::string_view text, int row, int column, int size, int flags) {
  if (row < 0 || row >= format_.rows || column < 0 || column >= format_.columns) return;
  // Row height follows the table's font size, so with rules a larger font would run over them.
  // Without rules a larger size is allowed, and a size below 1 means the table's own.
  if (size < 1 || (size > format_.fontSize && format_.rowRules)) size = format_.fontSize;
  // Vertical centring works only for a single line, so both flags are added together. With more
  // lines per row the text may wrap.
  if (format_.linesPerRow == 1) flags |= kPrintSingleLine | kPrintVCenter;
  WriteInCell(text, row, column, size, flags, 2);
}

void CPrintTable::WritePlainCell(std::string_view text, int row, int column, int size, int flags) {
  // There is no upper limit on the row: CellRect simply goes on downward at the same row height.
  if (row < 0 || column < 0 || column >= format_.columns) return;
  if (size < 1) size = format_.fontSize;
  WriteInCell(text, row, column, size, flags, 1);
}

// ---- regions

bool CPrintRegion::Set(CPrintPage& onPage, int regionTop, int regionLeft, int regionRight, int regionBottom,
                       int regionShade) {
  const PrintState& s = onPage.state_;
  // A region outside the page is refused before any member is changed.
  if (regionTop < 0 || regionLeft < 0 || regionRight > s.pageWidth || regionBottom > s.pageHeight) return false;
  page = &onPage;
  top = regionTop;
  left = regionLeft;
  // Compared with the page's current limits, not its size: a region that passes the bottom or
  // right limit is shortened rather than refused.
  bottom = std::min(regionBottom, s.bottom);
  right = std::min(regionRight, s.right);
  shade = regionShade;
  // One unit inside the edges, so that content does not cover the frame. SetCaption moves
  // contentTop further down.
  contentTop = top + 1;
  contentLeft = left + 1;
  CPrintPage::SavedState saved(onPage);
  // When the state cannot be saved the region is still valid; just its shade is not painted.
  if (!saved) return true;
  PrintState& state = onPage.state_;
  state.SetRect(Bounds());
  state.shade = shade;
  // The shade is painted at creation and would cover what already stands there, so create a region
  // before printing in it. Shade 0 paints nothing.
  onPage.renderer_.RenderFill(state);
  return true;
}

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
    // The measured bottom is a page position, as the measurement starts at the region's top. Ten
    // units of space are added below the text.
    captionBottom = state.textRect.bottom + 10;
  } else {
    // Without a box the caption band is twice the font height: 18 points make half an inch.
    captionBottom = top + page->InchesToUnits(2.0 * size / 72.0, PrintAxis::Vertical);
  }
  state.bottom = captionBottom;
  // Set after the measurement above. Centring within the band needs the single-line flag.
  state.textFlags = flags | kPrintSingleLine | kPrintVCenter;
  state.shade = captionShade;
  page->renderer_.RenderText(state);
  // Later text and boxes in the region count from here, so the caption has to be set before they
  // are printed. This is a member of the region and outlasts the restored state.
  contentTop = captionBottom + 1;
}

void CPrintRegion::DrawFrame() {
  CPrintPage::SavedState saved(*page);
  if (!saved) return;
  PrintState& state = page->state_;
  state.SetRect(Bounds());
  // The inside is filled with the page's current shade; with shade 0 just the outline is drawn and
  // the region's content stays visible.
  page->renderer_.RenderOutline(state, 1);
}
