#include "app/EquationText.h"

#include <cmath>
#include <cstdlib>

#include "base/Numbers.h"

using platform::DeviceContext;
using platform::FontSpec;
using platform::Point;
using platform::Rect;

namespace {

// trunc(RoundTo(v, 0 decimals)), as every size and shift of a run is taken.
int RoundToInt(double v) { return TruncToInt32(RoundTo(false, v, 0)); }

// One run's font and baseline, from the point font the description gives.
struct RunLayout {
  FontSpec pointFont;   // the description as created on the context
  FontSpec scaledFont;  // the run's font
  int h = 0;            // |logical height| of the point font
  int shift = 0;        // baseline offset s
};

RunLayout LayOut(const DeviceContext& dc, const LogFont& font, int level) {
  RunLayout run;
  run.pointFont = CreatePointFont(dc, font);
  run.h = std::abs(run.pointFont.height);
  const int depth = std::abs(level);
  const double h = run.h;
  run.scaledFont = run.pointFont;
  // Stored as a positive height: the scaled size is the font's cell height.
  run.scaledFont.height = RoundToInt(std::pow(0.65, depth) * h);
  run.shift = -RoundToInt(level * h * std::pow(0.25, depth) * std::pow(depth, 0.25)) +
              RoundToInt(h * depth * depth * std::pow(0.15, depth));
  return run;
}

}  // namespace

LogFont MakeLogFont(double points, int escapement, std::string_view face, bool bold, bool italic) {
  LogFont f;
  f.height = RoundToInt(points * 10);
  f.width = 0;
  f.escapement = f.orientation = escapement;
  f.weight = bold ? 700 : 400;
  f.italic = italic;
  f.charset = face == "Wingdings" ? SYMBOL_CHARSET : ANSI_CHARSET;
  f.quality = PROOF_QUALITY;
  f.pitchAndFamily = 0x20;
  // The classic description holds 31 characters and a terminator.
  f.face = std::string(face.substr(0, 31));
  return f;
}

FontSpec CreatePointFont(const DeviceContext& dc, const LogFont& font) {
  FontSpec spec;
  spec.height = platform::PointSizeToHeight(dc, font.height);
  spec.width = font.width;
  spec.escapement = font.escapement;
  spec.weight = font.weight;
  spec.italic = font.italic;
  spec.underline = font.underline;
  spec.strikeOut = font.strikeOut;
  spec.charset = font.charset;
  spec.face = font.face;
  return spec;
}

Point DrawEquationText(DeviceContext& dc, const LogFont& font, int x, int y, int level,
                       std::string_view text, bool italicKern) {
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  const RunLayout run = LayOut(dc, font, level);
  const FontSpec oldFont = dc.SelectFont(run.pointFont);

  int left = x;
  if (level != 0) left -= run.h / 6;
  if (italicKern && run.pointFont.italic && level < 0) left -= run.shift / 4;

  dc.SelectFont(run.scaledFont);
  dc.TextOut({left, y + run.shift}, text);
  const int width = dc.GetTextExtent(text).cx;
  dc.SelectFont(oldFont);
  dc.SetBkMode(oldMode);

  const int gap = run.h / 8;
  if ((dc.GetTextAlign() & platform::TA_CENTER) == platform::TA_RIGHT) return {x - gap - width, y};
  return {left + gap + width, y};
}

Rect MeasureEquationText(DeviceContext& dc, const LogFont& font, int x, int y, int level,
                         std::string_view text) {
  const RunLayout run = LayOut(dc, font, level);
  const FontSpec oldFont = dc.SelectFont(run.scaledFont);
  const platform::Size extent = dc.GetTextExtent(text);
  dc.SelectFont(oldFont);
  return {x, y + run.shift, x + extent.cx, y + run.shift + extent.cy};
}
