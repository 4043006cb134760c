/*
 * Stands in for a drawing surface by turning each drawing call into a DcCall. The drawing methods
 * go through Record, which copies the current state, and then add a colour or flags to the entry
 * it returns. Calls that move the current position do so after recording, so the entry keeps the
 * old position. Only SetPixel changes the stored pixels; GetPixel, FloodFill and ReadSurface work
 * from them, while lines, fills and blits leave them alone.
 */
#include "platform/RecordingDC.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// as one character.
int CodePoints(std::string_view utf8) {
  int n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

RecordingDC::RecordingDC(Size surface, std::string name, bool monochrome)
    : surface_(surface), name_(std::move(name)), monochrome_(monochrome) {}

std::vector<DcCall> RecordingDC::CallsOf(std::string_view op) const {
  std::vector<DcCall> out;
  for (const DcCall& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

// The returned reference points into calls_ and holds only until the next call is recorded or the
// log is cleared, so callers set their extra fields at once.
DcCall& RecordingDC::Record(std::string op, std::vector<int> args, std::string text) {
  DcCall call;
  call.op = std::move(op);
  call.args = std::move(args);
  call.text = std::move(text);
  const State& s = state();
  call.font = s.font;
  call.pen = s.pen;
  call.brush = s.brush;
  call.textColor = s.textColor;
  call.bkColor = s.bkColor;
  call.bkMode = s.bkMode;
  call.textAlign = s.textAlign;
  call.clip = GetClipBox();
  call.position = s.position;
  calls_.push_back(std::move(call));
  return calls_.back();
}

int RecordingDC::GetDeviceCaps(DeviceCap cap) const {
  switch (cap) {
    case DeviceCap::LogPixelsX:
    case DeviceCap::LogPixelsY: return logPixels_;
    case DeviceCap::HorzRes: return surface_.cx;
    case DeviceCap::VertRes: return surface_.cy;
    case DeviceCap::BitsPixel: return monochrome_ ? 1 : 32;
    // A colour surface reports -1, meaning that it has no limited colour count.
    case DeviceCap::NumColors: return monochrome_ ? 2 : -1;
  }
  return 0;
}

int RecordingDC::EmHeight(const FontSpec& font) {
  // A font height can be negative, so the sign is dropped; zero stands for the default of 16.
  return font.height == 0 ? 16 : std::abs(font.height);
}

int RecordingDC::CharWidth(const FontSpec& font) {
  // At least 1, since half of a height of 1 would round down to 0.
  return font.width > 0 ? font.width : std::max(1, EmHeight(font) / 2);
}

void RecordingDC::TextOut(Point p, std::string_view utf8) {
  Record("TextOut", {p.x, p.y}, std::string(utf8));
  // With TA_UPDATECP the next text continues where this one ended: three characters in the default
  // font move the position 3 * 8 = 24 to the right of p.x.
  if (state().textAlign & TA_UPDATECP) MoveTo({p.x + GetTextExtent(utf8).cx, p.y});
}

Size RecordingDC::GetTextExtent(std::string_view utf8) {
  return {CharWidth(state().font) * CodePoints(utf8), EmHeight(state().font)};
}

TextMetrics RecordingDC::GetTextMetrics() {
  TextMetrics tm;
  tm.height = EmHeight(state().font);
  // Ascent is taken as the rest, so the two always add up to the height: 16 gives descent 3 and
  // ascent 13.
  tm.descent = tm.height / 5;
  tm.ascent = tm.height - tm.descent;
  tm.aveCharWidth = tm.maxCharWidth = CharWidth(state().font);
  tm.weight = state().font.weight;
  return tm;
}

void RecordingDC::LineTo(Point p) {
  Record("LineTo", {p.x, p.y});
  MoveTo(p);
}

void RecordingDC::Polyline(std::span<const Point> points) {
  std::vector<int> args;
  for (Point p : points) args.insert(args.end(), {p.x, p.y});
  Record("Polyline", std::move(args));
}

void RecordingDC::Polygon(std::span<const Point> points) {
  std::vector<int> args;
  for (Point p : points) args.insert(args.end(), {p.x, p.y});
  Record("Polygon", std::move(args));
}

void RecordingDC::Rectangle(const Rect& r) { Record("Rectangle", {r.left, r.top, r.right, r.bottom}); }

void RecordingDC::Ellipse(const Rect& r) { Record("Ellipse", {r.left, r.top, r.right, r.bottom}); }

void RecordingDC::ArcTo(const Rect& box, Point start, Point end, bool clockwise) {
  Record("ArcTo", {box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y}).flags =
      clockwise ? 1 : 0;
  // The position moves to the point that ArcEndPoint gives for the box, because `end` itself need
  // not lie on the curve.
  MoveTo(ArcEndPoint(box, end));
}

void RecordingDC::FillSolidRect(const Rect& r, Color c) {
  Record("FillSolidRect", {r.left, r.top, r.right, r.bottom}).color = c;
}

Color RecordingDC::SetPixel(Point p, Color c) {
  Record("SetPixel", {p.x, p.y}).color = c;
  // Pixels are stored under device coordinates, so they stay in place when the mapping changes. A
  // point outside the clip is logged but not stored.
  Point d = LPtoDP(p);
  if (!DeviceClip().Contains(d)) return kInvalidColor;
  pixels_[{d.x, d.y}] = c;
  return c;
}

Color RecordingDC::GetPixel(Point p) {
  Point d = LPtoDP(p);
  if (!DeviceClip().Contains(d)) return kInvalidColor;
  auto it = pixels_.find({d.x, d.y});
  return it == pixels_.end() ? kWhite : it->second;
}

bool RecordingDC::FloodFill(Point p, Color border) {
  // Paints nothing. The result depends only on the starting pixel: false if it is outside the clip
  // or already has the border colour.
  Record("FloodFill", {p.x, p.y}).color = border;
  Color here = GetPixel(p);
  return here != kInvalidColor && here != border;
}

std::unique_ptr<DeviceContext> RecordingDC::CreateCompatibleDC(Size size, bool monochrome) {
  // The number comes from the children made so far, so names are unique within one parent, and a
  // child's own children extend its name, as in "dc.mem1.mem1".
  auto child = std::make_unique<RecordingDC>(
      size, name_ + ".mem" + std::to_string(children_.size() + 1), monochrome);
  child->logPixels_ = logPixels_;
  // The caller owns the child; this list keeps a plain pointer that must not be used once the
  // child is destroyed.
  children_.push_back(child.get());
  Record("CreateCompatibleDC", {size.cx, size.cy, monochrome ? 1 : 0}, child->name_);
  return child;
}

bool RecordingDC::StretchBlt(const Rect& dst, DeviceContext* src, const Rect& srcRect, Rop rop) {
  auto* source = dynamic_cast<RecordingDC*>(src);
  // A source of another class is logged as "?", and a missing one as an empty name.
  std::string srcName = source ? source->name_ : (src ? "?" : "");
  Record("Blt", {dst.left, dst.top, dst.right, dst.bottom, srcRect.left, srcRect.top, srcRect.right,
                 srcRect.bottom},
         srcName)
      .flags = static_cast<unsigned>(rop);
  // PatCopy fills with the brush and needs no source; other operations fail without one.
  return rop == Rop::PatCopy || src != nullptr;
}

bool RecordingDC::StretchDib(const Rect& dst, const Dib& dib, const Rect& srcRect, Rop rop) {
  Record("StretchDib", {dst.left, dst.top, dst.right, dst.bottom, srcRect.left, srcRect.top,
                        srcRect.right, srcRect.bottom})
      .flags = static_cast<unsigned>(rop);
  return !dib.IsEmpty();
}

bool RecordingDC::StretchDibTransparent(const Rect& dst, const Dib& dib, const Rect& srcRect,
                                        Color transparent) {
  Record("StretchDibTransparent", {dst.left, dst.top, dst.right, dst.bottom, srcRect.left,
                                   srcRect.top, srcRect.right, srcRect.bottom})
      .color = transparent;
  return !dib.IsEmpty();
}

Dib RecordingDC::ReadSurface() {
  Dib dib(surface_.cx, surface_.cy, monochrome_ ? 1 : 32);
  if (dib.IsEmpty()) return dib;
  // A one-bit image needs its two palette entries, black and white, before pixels are set.
  if (monochrome_) dib.colors() = {RgbQuad{0, 0, 0, 0}, RgbQuad{255, 255, 255, 0}};
  for (int y = 0; y < surface_.cy; ++y)
    for (int x = 0; x < surface_.cx; ++x) {
      // Reads by device coordinates over the whole surface, regardless of the current clip.
      auto it = pixels_.find({x, y});
      dib.SetPixelAt(x, y, it == pixels_.end() ? kWhite : it->second);
    }
  return dib;
}

}  // namespace platform
