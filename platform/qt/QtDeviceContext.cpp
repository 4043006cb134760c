/*
 * Draws in logical coordinates onto a QImage or a printer page. A drawing method maps its points
 * to device pixels, then opens a Paint, a short-lived object that clips to the device clip box, or
 * works on the image's pixels directly where it needs their old values. Pen, brush and text
 * colours go through Surface, so a monochrome surface is given black or white. The printer keeps
 * one painter for the life of the context, while an image gets a new one per call, which leaves
 * its pixels free for direct access in between.
 */
#include "platform/qt/QtDeviceContext.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/qt/Fonts.h"

namespace platform::qt {

namespace {

// The alpha is dropped, so image pixels are compared with colours by red, green and blue alone.
Color FromQRgb(QRgb c) { return Rgb(qRed(c), qGreen(c), qBlue(c)); }
// qRgb sets the alpha to 255, so a pixel written back is opaque on an ARGB32 image too.
QRgb ToQRgb(Color c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

Qt::PenStyle ToQtStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Null: return Qt::NoPen;
    case PenStyle::Solid: break;
  }
  return Qt::SolidLine;
}

}  // namespace

// A painter set up for one drawing call: device pixels, no antialiasing of
// shapes, clipped to the context's clip box.
class QtDeviceContext::Paint {
 public:
  // The printer's painter is borrowed: this save pairs with the restore in the destructor, so pen,
  // clip and rotation end with the call. An image's painter lives in own_ and ends with this
  // object.
  explicit Paint(QtDeviceContext& dc) : printer_(dc.printer_ != nullptr) {
    if (printer_) {
      p_ = dc.printerPainter_.get();
      p_->save();
    } else {
      own_.emplace(dc.image_);
      p_ = &*own_;
    }
    p_->setRenderHint(QPainter::Antialiasing, false);
    // Smoothed text would leave greys on a monochrome surface, whose pixels must be black or
    // white.
    p_->setRenderHint(QPainter::TextAntialiasing, !dc.monochrome_);
    // Set before a caller rotates the painter, so the clip stays an upright box in device pixels.
    p_->setClipRect(ToQRect(dc.DeviceClip()));
  }
  ~Paint() {
    if (printer_) p_->restore();
  }
  QPainter* operator->() { return p_; }
  QPainter& operator*() { return *p_; }

 private:
  bool printer_;
  std::optional<QPainter> own_;
  QPainter* p_ = nullptr;
};

QtDeviceContext::QtDeviceContext(QImage* image) : image_(image) {}

// Sizes below 1 are raised to 1, because an image without pixels cannot be painted on. A
// monochrome surface is held in 32 bits as well; only the flag and Surface make it two-coloured.
QtDeviceContext::QtDeviceContext(Size size, bool monochrome)
    : owned_(std::make_unique<QImage>(std::max(size.cx, 1), std::max(size.cy, 1), QImage::Format_RGB32)),
      monochrome_(monochrome) {
  owned_->fill(Qt::white);
  image_ = owned_.get();
}

// Creating the painter begins the print job. Only the pointer to the printer is kept, so the
// printer must outlive this context.
QtDeviceContext::QtDeviceContext(QPrinter* printer)
    : printer_(printer), printerPainter_(std::make_unique<QPainter>(printer)) {}

QtDeviceContext::~QtDeviceContext() {
  // Ending the painter finishes the document. One that failed to begin is not active and is left
  // alone.
  if (printerPainter_ && printerPainter_->isActive()) printerPainter_->end();
}

bool QtDeviceContext::NewPage() { return printer_ && printer_->newPage(); }

int QtDeviceContext::GetDeviceCaps(DeviceCap cap) const {
  Size size = GetSurfaceSize();
  switch (cap) {
    case DeviceCap::LogPixelsX:
    // An image reports 96 dots per inch whatever resolution it carries itself.
    case DeviceCap::LogPixelsY: return printer_ ? printer_->resolution() : 96;
    case DeviceCap::HorzRes: return size.cx;
    case DeviceCap::VertRes: return size.cy;
    case DeviceCap::BitsPixel: return monochrome_ ? 1 : 32;
    case DeviceCap::NumColors: return monochrome_ ? 2 : -1;
  }
  return 0;
}

Size QtDeviceContext::GetSurfaceSize() const {
  if (printer_) {
    // The page's area inside its margins, counted in pixels at the printer's current resolution.
    QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    return {page.width(), page.height()};
  }
  return image_ ? Size{image_->width(), image_->height()} : Size{};
}

Color QtDeviceContext::Surface(Color c) const {
  if (!monochrome_) return c & 0xFFFFFF;
  // The threshold is a sum of 384: grey (128, 128, 128) just reaches it and turns white, while
  // (255, 128, 0) sums to 383 and turns black.
  return (RedOf(c) + GreenOf(c) + BlueOf(c)) >= 3 * 128 ? kWhite : kBlack;
}

// ---- text

QFont QtDeviceContext::DeviceFont() const {
  FontSpec spec = state().font;
  // The magnitude is scaled and the sign put back afterwards, so MakeFont gets the same kind of
  // height the caller chose: at double scale -12 becomes -24.
  int h = ScaleY(std::abs(spec.height));
  spec.height = spec.height < 0 ? -h : h;
  spec.width = ScaleX(spec.width);
  QFont font = MakeFont(spec);
  // The flag is added to the strategy bits MakeFont set, which stay in force.
  if (monochrome_) font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
  return font;
}

namespace {

// Device lengths back to logical ones.
int ToLogical(int device, MapMode mode, int windowExt, int viewportExt) {
  // In the other modes a length is scaled by window over viewport extent: 10 pixels with extents
  // 100 and 50 are 20 units. An axis that runs the other way has extents of opposite sign, hence
  // the absolute value.
  if (mode == MapMode::Text) return device;
  return std::abs(MulDiv(device, windowExt, viewportExt));
}

}  // namespace

void QtDeviceContext::TextOut(Point p, std::string_view utf8) {
  const State& s = state();
  const QString text = TextForFace(utf8, s.font.face);
  const QFont font = DeviceFont();
  const QFontMetrics fm(font);
  const int width = fm.horizontalAdvance(text);
  const int ascent = fm.ascent(), descent = fm.descent();
  // With this flag the argument p is ignored and the text starts from the current position, which
  // is moved on at the end.
  const bool updateCp = s.textAlign & TA_UPDATECP;
  const Point anchor = LPtoDP(updateCp ? s.position : p);

  int x = anchor.x;
  // TA_RIGHT is part of TA_CENTER's bits, and TA_BOTTOM of TA_BASELINE's, so the larger value has
  // to be compared in full before the smaller one is tested.
  const unsigned horizontal = s.textAlign & TA_CENTER;
  if (horizontal == TA_CENTER) x -= width / 2;
  else if (horizontal == TA_RIGHT) x -= width;
  // By default the anchor is the top of the text. With the anchor at y 100, ascent 12 and descent
  // 3, the baseline lies at 112 for top, 97 for bottom and 100 for baseline alignment.
  int baseline = anchor.y + ascent;
  if ((s.textAlign & TA_BASELINE) == TA_BASELINE) baseline = anchor.y;
  else if (s.textAlign & TA_BOTTOM) baseline = anchor.y - descent;

  {
    Paint paint(*this);
    if (s.font.escapement != 0) {
      paint->translate(anchor.x, anchor.y);
      // Escapement counts tenths of a degree counter-clockwise and QPainter turns clockwise, so
      // 900 becomes -90. The two translations keep the anchor fixed, and the background box turns
      // with the text.
      paint->rotate(-s.font.escapement / 10.0);
      paint->translate(-anchor.x, -anchor.y);
    }
    if (s.bkMode == BkMode::Opaque)
      paint->fillRect(QRect(x, baseline - ascent, width, ascent + descent), ToQColor(Surface(s.bkColor)));
    paint->setFont(font);
    paint->setPen(ToQColor(Surface(s.textColor)));
    paint->drawText(QPoint(x, baseline), text);
  }
  if (updateCp) {
    // The width was measured in device pixels but the current position is logical, so it is
    // converted first.
    int w = ToLogical(width, s.mapMode, s.windowExt.cx, s.viewportExt.cx);
    Point cp = s.position;
    // Right-aligned text ends at the old position, so the next piece belongs to its left; centred
    // text leaves the position where it was.
    cp.x += horizontal == TA_RIGHT ? -w : (horizontal == TA_CENTER ? 0 : w);
    MoveTo(cp);
  }
}

Size QtDeviceContext::GetTextExtent(std::string_view utf8) {
  const State& s = state();
  const QFontMetrics fm(DeviceFont());
  // Measures the same substituted string in the same font that TextOut draws, so the extent
  // matches the output.
  const int width = fm.horizontalAdvance(TextForFace(utf8, s.font.face));
  return {ToLogical(width, s.mapMode, s.windowExt.cx, s.viewportExt.cx),
          ToLogical(fm.ascent() + fm.descent(), s.mapMode, s.windowExt.cy, s.viewportExt.cy)};
}

TextMetrics QtDeviceContext::GetTextMetrics() {
  const State& s = state();
  const QFont font = DeviceFont();
  const QFontMetrics fm(font);
  // Heights convert through the vertical extents and widths through the horizontal ones, as the
  // two axes may be scaled differently.
  auto ly = [&](int v) { return ToLogical(v, s.mapMode, s.windowExt.cy, s.viewportExt.cy); };
  auto lx = [&](int v) { return ToLogical(v, s.mapMode, s.windowExt.cx, s.viewportExt.cx); };
  TextMetrics tm;
  tm.ascent = ly(fm.ascent());
  tm.descent = ly(fm.descent());
  tm.height = ly(fm.ascent() + fm.descent());
  // The part of the cell beyond the font's pixel size: ascent 15 and descent 4 with size 16 give
  // 3.
  tm.internalLeading = ly(std::max(0, fm.ascent() + fm.descent() - font.pixelSize()));
  tm.externalLeading = ly(std::max(0, fm.leading()));
  tm.aveCharWidth = lx(fm.averageCharWidth());
  tm.maxCharWidth = lx(fm.maxWidth());
  tm.weight = s.font.weight;
  return tm;
}

// ---- lines and shapes

namespace {

QPen MakePen(const PenSpec& pen, int deviceWidth, Color color) {
  if (pen.style == PenStyle::Null) return QPen(Qt::NoPen);
  QPen q(ToQColor(color));
  q.setStyle(ToQtStyle(pen.style));
  if (deviceWidth <= 1) {
    q.setWidth(0);  // cosmetic: one pixel
    q.setCapStyle(Qt::FlatCap);
  } else {
    // Round caps also close the corners of a wide Polyline, whose segments are drawn one by one
    // and so never get a join.
    q.setWidth(deviceWidth);
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
  }
  return q;
}

}  // namespace

void QtDeviceContext::StrokeLine(Point from, Point to) {
  const PenSpec& pen = state().pen;
  if (pen.style == PenStyle::Null) return;
  const Point a = LPtoDP(from), b = LPtoDP(to);
  // Points that fall on the same pixel draw nothing, which agrees with leaving out the end pixel.
  if (a == b) return;
  const int width = ScaleX(pen.width);
  // QPainter draws the end pixel of a thin line; GDI leaves it out, so the
  // pixel there is put back as it was.
  std::optional<QRgb> end;
  const bool thin = width <= 1;
  // Only an image can be read back, and pixel() needs a point inside it. A wide line keeps its
  // end, since its round cap covers more than one pixel.
  if (thin && image_ && image_->rect().contains(b.x, b.y)) end = image_->pixel(b.x, b.y);
  {
    Paint paint(*this);
    paint->setPen(MakePen(pen, width, Surface(pen.color)));
    paint->drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
  }
  // The block above has closed the painter by now, so the image can be written directly.
  if (end) image_->setPixel(b.x, b.y, *end);
}

void QtDeviceContext::LineTo(Point p) {
  StrokeLine(state().position, p);
  // The position moves even when a null pen drew nothing.
  MoveTo(p);
}

void QtDeviceContext::Polyline(std::span<const Point> points) {
  // The pixel one segment leaves out is drawn as the start of the next, so only the last point of
  // the whole line stays out. The current position is neither used nor moved.
  for (std::size_t i = 1; i < points.size(); ++i) StrokeLine(points[i - 1], points[i]);
}

void QtDeviceContext::Polygon(std::span<const Point> points) {
  // Two points are enough for a line; drawPolygon closes the outline itself.
  if (points.size() < 2) return;
  QPolygon polygon;
  for (Point p : points) {
    Point d = LPtoDP(p);
    polygon << QPoint(d.x, d.y);
  }
  const State& s = state();
  Paint paint(*this);
  paint->setPen(MakePen(s.pen, ScaleX(s.pen.width), Surface(s.pen.color)));
  paint->setBrush(s.brush.style == BrushStyle::Null ? QBrush(Qt::NoBrush)
                                                    : QBrush(ToQColor(Surface(s.brush.color))));
  // Areas the outline encloses an even number of times stay unfilled.
  paint->drawPolygon(polygon, Qt::OddEvenFill);
}

void QtDeviceContext::Rectangle(const Rect& r) {
  // Mapping can swap the edges when an axis is flipped, so they are put in order before the empty
  // test.
  const Rect d = LPtoDP(r).Normalized();
  if (d.IsEmpty()) return;
  const State& s = state();
  Paint paint(*this);
  const bool noPen = s.pen.style == PenStyle::Null;
  if (s.brush.style != BrushStyle::Null) {
    // Without a pen the filled area is one pixel smaller each way.
    QRect fill = noPen ? QRect(d.left, d.top, d.Width() - 1, d.Height() - 1) : ToQRect(d);
    paint->fillRect(fill, ToQColor(Surface(s.brush.color)));
  }
  if (!noPen) {
    paint->setPen(MakePen(s.pen, ScaleX(s.pen.width), Surface(s.pen.color)));
    paint->setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the QRect's size. For columns 10 up to 20
    // exclusive, a width of 9 puts the sides on 10 and 19, the edge of the filled area.
    paint->drawRect(QRect(d.left, d.top, d.Width() - 1, d.Height() - 1));
  }
}

void QtDeviceContext::Ellipse(const Rect& r) {
  const Rect d = LPtoDP(r).Normalized();
  if (d.IsEmpty()) return;
  const State& s = state();
  Paint paint(*this);
  paint->setPen(MakePen(s.pen, ScaleX(s.pen.width), Surface(s.pen.color)));
  paint->setBrush(s.brush.style == BrushStyle::Null ? QBrush(Qt::NoBrush)
                                                    : QBrush(ToQColor(Surface(s.brush.color))));
  // One less each way for the same reason as in Rectangle: the outline adds the last column and
  // row.
  paint->drawEllipse(QRect(d.left, d.top, d.Width() - 1, d.Height() - 1));
}

// Draws a line from the current position to the arc's start and then the arc. The start and end
// points only give directions from the centre of the box; they need not lie on the ellipse.
void QtDeviceContext::ArcTo(const Rect& box, Point start, Point end, bool clockwise) {
  const Rect d = LPtoDP(box).Normalized();
  const Point ds = LPtoDP(start), de = LPtoDP(end), from = LPtoDP(state().position);
  const double cx = (d.left + d.right) / 2.0, cy = (d.top + d.bottom) / 2.0;
  const double a = d.Width() / 2.0, b = d.Height() / 2.0;
  const Point last = ArcEndPoint(box, end);
  if (a > 0 && b > 0 && state().pen.style != PenStyle::Null) {
    // Angles on the screen, counter-clockwise from 3 o'clock, of the radials.
    auto angle = [&](Point p) { return std::atan2(-(p.y - cy) / b, (p.x - cx) / a); };
    // Dividing by the half axes turns the ellipse into a circle, giving the angle that the cosine
    // and sine below expect. In a box 100 by 50 its top right corner is at 45 degrees.
    const double ts = angle(ds), te = angle(de);
    const double turn = 2 * std::numbers::pi;
    // The two added turns keep fmod's argument positive. From -90 to 180 degrees the sweep is 270
    // counter-clockwise, or -90 clockwise.
    double sweep = clockwise ? -(std::fmod(ts - te + 2 * turn, turn)) : std::fmod(te - ts + 2 * turn, turn);
    // Equal directions mean the whole ellipse, not an empty arc.
    if (sweep == 0) sweep = clockwise ? -turn : turn;
    QPainterPath path(QPointF(from.x, from.y));
    path.lineTo(cx + a * std::cos(ts), cy - b * std::sin(ts));
    path.arcTo(QRectF(d.left, d.top, d.Width() - 1, d.Height() - 1), ts * 180 / std::numbers::pi,
               sweep * 180 / std::numbers::pi);
    const PenSpec& pen = state().pen;
    Paint paint(*this);
    paint->setPen(MakePen(pen, ScaleX(pen.width), Surface(pen.color)));
    paint->setBrush(Qt::NoBrush);
    paint->drawPath(path);
  }
  // Reached also when the box is flat or the pen is null, so a following LineTo starts at the same
  // place either way.
  MoveTo(last);
}

void QtDeviceContext::FillSolidRect(const Rect& r, Color c) {
  const Rect d = LPtoDP(r).Normalized();
  if (d.IsEmpty()) return;
  Paint paint(*this);
  // The colour comes from the argument; the selected pen and brush play no part.
  paint->fillRect(ToQRect(d), ToQColor(Surface(c)));
}

// ---- pixels

Color QtDeviceContext::SetPixel(Point p, Color c) {
  const Point d = LPtoDP(p);
  // A point outside the clip box changes nothing and is reported by the invalid colour.
  if (!DeviceClip().Contains(d)) return kInvalidColor;
  const Color set = Surface(c);
  if (image_) {
    image_->setPixel(d.x, d.y, ToQRgb(set));
  } else {
    Paint paint(*this);
    paint->setPen(QPen(ToQColor(set), 0));
    paint->drawPoint(d.x, d.y);
  }
  // The colour as stored, which on a monochrome surface can differ from the one asked for.
  return set;
}

Color QtDeviceContext::GetPixel(Point p) {
  const Point d = LPtoDP(p);
  // A printer's page cannot be read back, so it gives the same answer as a point outside the clip.
  if (!image_ || !DeviceClip().Contains(d)) return kInvalidColor;
  return FromQRgb(image_->pixel(d.x, d.y));
}

// Fills outward from p until pixels of the border colour, whatever other colours lie in between.
// It fails on a printer, outside the clip box or when p is itself a border pixel.
bool QtDeviceContext::FloodFill(Point p, Color border) {
  const Point start = LPtoDP(p);
  const Rect clip = DeviceClip();
  if (!image_ || !clip.Contains(start)) return false;
  // The alpha is forced on here and in isEdge, so an ARGB32 image is compared by colour alone.
  const QRgb edge = ToQRgb(Surface(border)) | 0xFF000000u;
  auto isEdge = [&](int x, int y) { return (image_->pixel(x, y) | 0xFF000000u) == edge; };
  if (isEdge(start.x, start.y)) return false;
  // A null brush has nothing to paint, yet the call counts as done.
  if (state().brush.style == BrushStyle::Null) return true;
  const QRgb fill = ToQRgb(Surface(state().brush.color));

  // Scan-line fill, four-connected, never leaving the clip box.
  const int w = clip.Width();
  // One flag per pixel of the clip box, counted from its top left corner. The colour cannot tell
  // what was visited: an area that already has the fill colour would be walked over without end.
  std::vector<bool> done(static_cast<std::size_t>(w) * clip.Height(), false);
  auto seen = [&](int x, int y) {
    return done[static_cast<std::size_t>(y - clip.top) * w + (x - clip.left)];
  };
  std::vector<Point> stack{start};
  while (!stack.empty()) {
    Point s = stack.back();
    stack.pop_back();
    // A pixel may be pushed from the run above and the run below before either visit, so it is
    // tested again when popped.
    if (seen(s.x, s.y) || isEdge(s.x, s.y)) continue;
    // The run grows both ways from the popped pixel, then the rows above and below it supply new
    // starting points.
    int left = s.x, right = s.x;
    while (left > clip.left && !seen(left - 1, s.y) && !isEdge(left - 1, s.y)) --left;
    while (right + 1 < clip.right && !seen(right + 1, s.y) && !isEdge(right + 1, s.y)) ++right;
    for (int x = left; x <= right; ++x) {
      done[static_cast<std::size_t>(s.y - clip.top) * w + (x - clip.left)] = true;
      image_->setPixel(x, s.y, fill);
      for (int y : {s.y - 1, s.y + 1})
        if (y >= clip.top && y < clip.bottom && !seen(x, y) && !isEdge(x, y)) stack.push_back({x, y});
    }
  }
  return true;
}

// ---- surfaces and blits

std::unique_ptr<DeviceContext> QtDeviceContext::CreateCompatibleDC(Size size, bool monochrome) {
  return std::make_unique<QtDeviceContext>(size, monochrome);
}

void QtDeviceContext::BlitPixels(const QImage& src, const QRect& srcRect, bool monoSource,
                                 Color srcBk, const Rect& dst, Rop rop, const Color* transparent) {
  // Only the loop is clipped. Source positions are still worked out from the full dst, so clipping
  // cuts the picture without shifting or rescaling it.
  const Rect target = dst.Intersect(DeviceClip());
  if (target.IsEmpty() || srcRect.isEmpty()) return;
  const State& s = state();
  for (int y = target.top; y < target.bottom; ++y) {
    // Picks the nearest source row by whole-number division: 10 rows stretched to 20 make row 5
    // read source row 2. Columns work the same way.
    const int sy = srcRect.top() + (y - dst.top) * srcRect.height() / dst.Height();
    // Where the source rectangle reaches outside its image, the destination keeps its pixels.
    if (sy < 0 || sy >= src.height()) continue;
    for (int x = target.left; x < target.right; ++x) {
      const int sx = srcRect.left() + (x - dst.left) * srcRect.width() / dst.Width();
      if (sx < 0 || sx >= src.width()) continue;
      Color c = FromQRgb(src.pixel(sx, sy));
      // Tested on the source's own colour, before any conversion below can change it.
      if (transparent && c == *transparent) continue;
      if (monoSource && !monochrome_) {
        c = c == kBlack ? s.textColor : s.bkColor;  // 0 bits: text colour, 1 bits: background
      } else if (!monoSource && monochrome_) {
        // From colour to monochrome, pixels of the source's background colour turn white and all
        // others black. Without a known background the brightness threshold in Surface decides.
        c = srcBk == kInvalidColor ? Surface(c) : (c == (srcBk & 0xFFFFFF) ? kWhite : kBlack);
      }
      Color d = FromQRgb(image_->pixel(x, y));
      switch (rop) {
        // With a black and white mask, AND keeps the destination under white and clears it under
        // black; OR keeps it under black.
        case Rop::SrcAnd: d &= c; break;
        case Rop::SrcPaint: d |= c; break;
        default: d = c;
      }
      image_->setPixel(x, y, ToQRgb(Surface(d)));
    }
  }
}

bool QtDeviceContext::StretchBlt(const Rect& dst, DeviceContext* src, const Rect& srcRect, Rop rop) {
  const Rect d = LPtoDP(dst).Normalized();
  // A pattern fill reads no source, so it is settled before src is looked at, and src may be null.
  if (rop == Rop::PatCopy) {
    if (state().brush.style != BrushStyle::Null && !d.IsEmpty()) {
      Paint paint(*this);
      paint->fillRect(ToQRect(d), ToQColor(Surface(state().brush.color)));
    }
    return true;
  }
  auto* source = dynamic_cast<QtDeviceContext*>(src);
  // A null source, another kind of context or one on a printer has no image to read from.
  if (!source || !source->image_ || d.IsEmpty()) return false;
  // The source rectangle is in the source's logical units and goes through its own mapping, not
  // this context's.
  const Rect sr = source->LPtoDP(srcRect).Normalized();
  const QRect from = ToQRect(sr);
  if (printer_) {
    // A separate copy, so recolouring it leaves the source surface as it was. Black takes the text
    // colour and the rest the background colour, as BlitPixels does for images.
    QImage part = source->image_->copy(from);
    if (source->monochrome_) {
      for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
          part.setPixel(x, y, ToQRgb(FromQRgb(part.pixel(x, y)) == kBlack ? state().textColor
                                                                          : state().bkColor));
    }
    Paint paint(*this);
    paint->drawImage(ToQRect(d), part);
    return true;
  }
  BlitPixels(*source->image_, from, source->monochrome_, source->GetBkColor(), d, rop, nullptr);
  return true;
}

bool QtDeviceContext::StretchDib(const Rect& dst, const Dib& dib, const Rect& srcRect, Rop rop) {
  if (dib.IsEmpty()) return false;
  const Rect d = LPtoDP(dst).Normalized();
  const QImage image = ToQImage(dib);
  // The source rectangle counts the bitmap's pixels and is not mapped.
  const QRect from = ToQRect(srcRect.Normalized());
  if (printer_) {
    Paint paint(*this);
    paint->drawImage(ToQRect(d), image, from);
    return true;
  }
  // A bitmap brings its own colours, so no text and background conversion applies; on a monochrome
  // surface brightness decides.
  BlitPixels(image, from, false, kInvalidColor, d, rop, nullptr);
  return true;
}

bool QtDeviceContext::StretchDibTransparent(const Rect& dst, const Dib& dib, const Rect& srcRect,
                                            Color transparent) {
  if (dib.IsEmpty()) return false;
  const Rect d = LPtoDP(dst).Normalized();
  QImage image = ToQImage(dib);
  const QRect from = ToQRect(srcRect.Normalized());
  // Pixels read from the image have no top byte, so the key must lose its own to compare equal.
  const Color key = transparent & 0xFFFFFF;
  if (printer_) {
    // The painter skips pixels by their alpha, which RGB32 does not hold. Matching pixels become
    // 0, fully transparent, and the page shows through.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (FromQRgb(image.pixel(x, y)) == key) image.setPixel(x, y, 0);
    Paint paint(*this);
    paint->drawImage(ToQRect(d), image, from);
    return true;
  }
  BlitPixels(image, from, false, kInvalidColor, d, Rop::SrcCopy, &key);
  return true;
}

Dib QtDeviceContext::ReadSurface() { return image_ ? ToDib(*image_, monochrome_) : Dib(); }

QImage ToQImage(const Dib& dib) {
  QImage image(dib.Width(), dib.Height(), QImage::Format_RGB32);
  for (int y = 0; y < dib.Height(); ++y) {
    // RGB32 stores one QRgb per pixel, so a row can be filled as an array.
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < dib.Width(); ++x) line[x] = ToQRgb(dib.PixelAt(x, y));
  }
  return image;
}

Dib ToDib(const QImage& image, bool monochrome) {
  Dib dib(image.width(), image.height(), monochrome ? 1 : 32);
  if (dib.IsEmpty()) return dib;
  // Index 0 is black and 1 is white, which the loop below relies on.
  if (monochrome) dib.colors() = {RgbQuad{0, 0, 0, 0}, RgbQuad{255, 255, 255, 0}};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      Color c = FromQRgb(image.pixel(x, y));
      // Only pure white becomes 1. A grey in an image that did not go through Surface would turn
      // black here.
      if (monochrome) dib.SetIndexAt(x, y, c == kWhite ? 1 : 0);
      else dib.SetPixelAt(x, y, c);
    }
  return dib;
}

}  // namespace platform::qt
