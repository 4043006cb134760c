/*
 * Draws two charts onto a device context the caller supplies: an aggregate's gradation on a
 * falling log sieve axis, and its degree of saturation on a rising log suction axis. Both drawing
 * functions take the plot rectangle from their own area function, then let DrawPercentAxis clear
 * the frame and draw the shared 0 to 100 axis before they add their horizontal axis, legend and
 * curves. Pen, brush, font and text alignment live in the device context and carry over from one
 * helper to the next, so the order of the selections matters.
 */
#include "tools/AggregateCharts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/EquationText.h"
#include "app/Sieves.h"
#include "base/Numbers.h"

namespace {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;

constexpr platform::Color kGrey = platform::Rgb(128, 128, 128);
constexpr platform::Color kRed = platform::Rgb(255, 0, 0);
constexpr platform::Color kBlue = platform::Rgb(0, 0, 255);
constexpr int kSwccDecades = 6;

platform::PenSpec Pen(int width, platform::Color c) { return {platform::PenStyle::Solid, width, c}; }

// Draws with whichever pen is selected, so the caller selects one first.
void Line(DeviceContext& dc, int x0, int y0, int x1, int y1) {
  dc.MoveTo({x0, y0});
  dc.LineTo({x1, y1});
}

// The estimated width of a label: 6 px a character, less 3 for a decimal
// point and 3 for a comma.
int DecadeLabelWidth(const std::string& text) {
  int w = 6 * static_cast<int>(text.size());
  if (text.find('.') != std::string::npos) w -= 3;
  if (text.find(',') != std::string::npos) w -= 3;
  return w;
}

// Works like DecadeLabelWidth: the text 3/4" gives 24 - 3 - 4 = 17 px. Each kind of narrow
// character is deducted once, however often it occurs. SieveLabelLevels needs only this estimate
// and so works without a device context.
int SieveLabelWidth(const std::string& name) {
  int w = 6 * static_cast<int>(name.size());
  if (name.find(' ') != std::string::npos) w -= 3;
  if (name.find('/') != std::string::npos) w -= 3;
  if (name.find('"') != std::string::npos) w -= 4;
  return w;
}

// Fonts of the charts, on the device context's own scale.
struct ChartFonts {
  platform::FontSpec labels, turned;
  explicit ChartFonts(const DeviceContext& dc)
      : labels(CreatePointFont(dc, MakeLogFont(8, 0, "Arial", false, false))),
        turned(CreatePointFont(dc, MakeLogFont(8, 900, "Arial", false, false))) {}
};

// The frame in white, the plot framed in black, the vertical axis 0..100 in
// ten divisions with its title turned.
void DrawPercentAxis(DeviceContext& dc, const ChartFonts& fonts, const Rect& frame, const Rect& plot,
                     const char* title) {
  dc.FillSolidRect(frame, platform::kWhite);
  dc.SelectPen(Pen(1, platform::kBlack));
  // The empty brush makes Rectangle draw the border only.
  dc.SelectBrush(platform::NullBrush());
  dc.Rectangle(plot);
  dc.SelectFont(fonts.labels);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(platform::kBlack);
  // The step stays fractional and each tick is rounded on its own, so rounding errors do not add
  // up: at 20.5 px a step the first two ticks stand 21 and 41 px up.
  const double step = plot.Height() / 10.0;
  const unsigned align = dc.SetTextAlign(platform::TA_RIGHT | platform::TA_TOP);
  const int half = dc.GetTextExtent("0").cy / 2;
  for (int i = 0; i <= 10; ++i) {
    const int y = plot.bottom - static_cast<int>(std::lround(i * step));
    Line(dc, plot.left - 4, y, plot.left, y);
    dc.TextOut({plot.left - 6, y - half}, std::to_string(10 * i));
  }
  dc.SelectFont(fonts.turned);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  const int width = dc.GetTextExtent(title).cx;
  // The turned title runs upward from its starting point, so it starts half its width below the
  // middle. With the plot from 55 to 255 and a width of 90 it starts at 200 and ends at 110,
  // centred on 155.
  dc.TextOut({frame.left + 4, (plot.top + plot.bottom + width) / 2}, title);
  // Back to the upright font: both charts go on to draw their axis labels without selecting one.
  dc.SelectFont(fonts.labels);
  dc.SetTextAlign(align);
}

// A legend line in the plot's top right corner, which both curves leave
// empty: a sample of the pen and its text, `row` lines down.
void DrawLegend(DeviceContext& dc, const Rect& plot, int row, const platform::PenSpec& pen, const char* text) {
  const int y = plot.top + 12 + 16 * row;
  const platform::Size size = dc.GetTextExtent(text);
  const int x = plot.right - 12 - size.cx;
  // The white patch hides the grid and sieve lines behind the entry, so a legend is drawn after
  // them. Text and pen sample are 4 px apart.
  dc.FillSolidRect({x - 26, y - 8, plot.right - 4, y + 8}, platform::kWhite);
  dc.SetTextAlign(platform::TA_RIGHT | platform::TA_TOP);
  dc.TextOut({plot.right - 8, y - size.cy / 2}, text);
  dc.SelectPen(pen);
  Line(dc, x - 22, y, x, y);
}

}  // namespace

// The top margin is 20 px larger than in the SWCC chart, for the staggered sieve names.
Rect GradationPlotArea(const Rect& frame) { return {frame.left + 50, frame.top + 55, frame.right - 15, frame.bottom - 30}; }
Rect SwccPlotArea(const Rect& frame) { return {frame.left + 50, frame.top + 35, frame.right - 15, frame.bottom - 30}; }

// Places the names greedily from row 0 down. Only earlier rows are compared, and only by their
// right ends, which relies on the sieves getting finer, and so moving right, down the table.
std::vector<int> SieveLabelLevels(const AggregateGradation& g, bool si, int plotLeft, double decadeWidth) {
  static constexpr int kLevels[4] = {12, 22, 32, 42};
  std::vector<int> level(kGradationRows, 0);
  std::vector<int> right(kGradationRows, 0);
  for (int r = 0; r < kGradationRows; ++r) {
    if (g.sieve[r] >= kNoSieve) continue;
    // 100 mm falls on the plot's left edge and 10 mm one decade to the right. This is the same
    // truncated position DrawGradationChart uses for the sieve lines, so labels and lines agree.
    const int x = plotLeft + static_cast<int>((2.0 - std::log10(SieveOpeningMm(g.sieve[r]))) * decadeWidth);
    const int half = SieveLabelWidth(SieveName(si, g.sieve[r])) / 2;
    level[r] = 2;
    for (int candidate : kLevels) {
      bool taken = false;
      // With 100 px a decade the gap is 10 px: a label ending at 140 on level 12 blocks one
      // starting at 145, which then tries level 22.
      for (int q = 0; q < r; ++q)
        if (level[q] == candidate && right[q] + 0.1 * decadeWidth >= x - half) taken = true;
      if (!taken) {
        level[r] = candidate;
        break;
      }
    }
    right[r] = x + half;
  }
  return level;
}

void DrawGradationChart(DeviceContext& dc, const Rect& frame, const AggregateGradation& g,
                        const AggregateGradation& defaults, const GradationBand& band, bool si) {
  const Rect plot = GradationPlotArea(frame);
  const ChartFonts fonts(dc);
  DrawPercentAxis(dc, fonts, frame, plot, "Percent Passing");
  // Four decades, 100 down to 0.01 mm, share the plot's width.
  const double decade = 0.25 * plot.Width();
  const auto xAt = [&](double mm) { return plot.left + static_cast<int>((2.0 - std::log10(mm)) * decade); };
  const auto yAt = [&](double percent) {
    return plot.bottom - static_cast<int>(std::lround(percent / 10.0 * (plot.Height() / 10.0)));
  };
  // Size axis, 100 mm down to 0.01 mm.
  dc.SelectPen(Pen(1, platform::kBlack));
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  static const char* const kDecades[5] = {"100", "10", "1", "0.1", "0.01"};
  for (int k = 0; k < 5; ++k) {
    const int x = plot.left + static_cast<int>(k * decade);
    Line(dc, x, plot.bottom - 5, x, plot.bottom + 5);
    dc.TextOut({x, plot.bottom + 5}, kDecades[k]);
    if (k == 4) break;
    for (int m = 2; m <= 9; ++m) {
      // The minor ticks for k = 0 are 20 to 90 mm, those for k = 3 are 0.02 to 0.09 mm.
      const int xm = xAt(m * std::pow(10.0, 1 - k));
      Line(dc, xm, plot.bottom - 3, xm, plot.bottom);
    }
  }
  dc.TextOut({(plot.left + plot.right) / 2, plot.bottom + 16}, "Sieve Size, mm");
  // The sieves of the table, named above the plot.
  const std::vector<int> levels = SieveLabelLevels(g, si, plot.left, decade);
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_BOTTOM);
  for (int r = 0; r < kGradationRows; ++r) {
    if (g.sieve[r] >= kNoSieve) continue;
    const int x = xAt(SieveOpeningMm(g.sieve[r]));
    dc.SelectPen(Pen(1, kGrey));
    Line(dc, x, plot.top + 1, x, plot.bottom);
    // The text hangs by its bottom edge, so level 12 leaves 2 px between name and plot, and level
    // 42 leaves 32 px.
    dc.TextOut({x, plot.top - levels[r] + 10}, SieveName(si, g.sieve[r]));
  }
  int legendRow = 0;
  if (band.Present()) {
    // The limits are listed by row of the default sieves, not of the edited ones, so the band
    // stays in place when the user picks other sieves.
    for (const auto* limit : {&band.lower, &band.upper}) {
      std::vector<Point> points;
      for (int r = 0; r < kGradationRows; ++r)
        if (defaults.sieve[r] < kNoSieve) points.push_back({xAt(SieveOpeningMm(defaults.sieve[r])), yAt((*limit)[r])});
      dc.SelectPen(Pen(1, kRed));
      if (points.size() > 1) dc.Polyline(points);
    }
    DrawLegend(dc, plot, legendRow++, Pen(1, kRed), "Druvo Specification");
  }
  std::vector<Point> curve;
  for (int r = 0; r < kGradationRows; ++r)
    if (g.sieve[r] < kNoSieve) curve.push_back({xAt(SieveOpeningMm(g.sieve[r])), yAt(g.percent[r])});
  dc.SelectPen(Pen(2, platform::kBlack));
  if (curve.size() > 1) dc.Polyline(curve);
  DrawLegend(dc, plot, legendRow, Pen(2, platform::kBlack), "Gradation");
}

void DrawSwccChart(DeviceContext& dc, const Rect& frame, const std::vector<double>& suction,
                   const std::vector<double>& saturation, bool si) {
  const Rect plot = SwccPlotArea(frame);
  const ChartFonts fonts(dc);
  DrawPercentAxis(dc, fonts, frame, plot, "Degree of Saturation");
  // Suction axis: six decades, 0.001 to 1,000 psi or 0.01 to 10,000 kPa, black
  // at each decade value, grey between. Five decades would end at 100 psi
  // (1,000 kPa) and leave out the default curve's last points, 1,010 and
  // 1,515 kPa.
  const double decade = plot.Width() / double(kSwccDecades);
  const double first = si ? 0.01 : 0.001;
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  for (int k = 0; k <= kSwccDecades; ++k) {
    const double value = first * std::pow(10.0, k);
    const int x = plot.left + static_cast<int>(std::lround(k * decade));
    dc.SelectPen(Pen(1, platform::kBlack));
    Line(dc, x, plot.top, x, plot.bottom);
    const std::string label = DoubleToText(true, value, 5, true, true);
    // With centred text the two corrections put the label's left edge half the estimated width
    // left of the line, whatever width the font really gives.
    dc.TextOut({x - DecadeLabelWidth(label) / 2 + dc.GetTextExtent(label).cx / 2, plot.bottom + 5}, label);
    if (k == kSwccDecades) break;
    dc.SelectPen(Pen(1, kGrey));
    for (int m = 2; m <= 9; ++m) {
      const int xm = plot.left + static_cast<int>(std::lround((k + std::log10(double(m))) * decade));
      Line(dc, xm, plot.top + 1, xm, plot.bottom);
    }
  }
  dc.TextOut({(plot.left + plot.right) / 2, plot.bottom + 16}, si ? "Suction, kPa" : "Pressure, psi");
  // The axes are already drawn here, so a missing or mismatched curve leaves an empty chart,
  // without a legend.
  if (saturation.empty() || saturation.size() != suction.size()) return;
  std::vector<Point> points;
  for (size_t k = 0; k < suction.size(); ++k) {
    // Zero suction has no logarithm and goes to the left edge, as does anything below the first
    // decade. In kPa, 0.1 lies log10(0.1) - log10(0.01) = 1 decade in.
    const double decades = suction[k] > 0.0 ? std::log10(suction[k]) - std::log10(first) : 0.0;
    const int x = plot.left + static_cast<int>(std::lround(std::max(0.0, decades) * decade));
    const int y = plot.bottom - static_cast<int>(std::lround(saturation[k] / 10.0 * (plot.Height() / 10.0)));
    points.push_back({x, y});
  }
  DrawLegend(dc, plot, 0, Pen(1, kBlue), "SWCC");
  // Points beyond the last decade are cut at the plot's edge.
  const int saved = dc.SaveDC();
  // The margins leave room for whole 7-px markers on the left, top and bottom edges. RestoreDC
  // lifts the clip again, so the caller's later drawing is not cut.
  dc.IntersectClipRect({plot.left - 3, plot.top - 3, plot.right + 1, plot.bottom + 4});
  dc.SelectPen(Pen(1, kBlue));
  // Replaces the empty brush left by DrawPercentAxis, which would leave the markers hollow.
  dc.SelectBrush(platform::SolidBrush(kBlue));
  for (const Point& p : points) dc.Rectangle({p.x - 3, p.y - 3, p.x + 4, p.y + 4});
  if (points.size() > 1) dc.Polyline(points);
  dc.RestoreDC(saved);
}
