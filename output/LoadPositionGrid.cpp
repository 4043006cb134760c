/*
 * Lays a three by five grid of load positions over a drawing frame, snaps pointer positions to it,
 * and steps the output-point choices held in the project. ClassifyLoadPoint and ChooseSelectedAxle
 * need a grid that LayOutLoadGrid has filled. Locations and directions are packed base-3 numbers
 * with one digit per response kind, so a row's choice for one kind survives while another is
 * shown.
 */
#include "output/LoadPositionGrid.h"

#include <algorithm>
#include <cmath>

#include "base/BaseDigits.h"

namespace {

constexpr int kDigits = 5;  // one base-3 digit per response kind

// A half rounds up: 60 and 235 give 148, where integer division would give 147.
int RoundedMean(int a, int b) { return static_cast<int>(std::floor((a + b) / 2.0 + 0.5)); }

// Unmapped, an ESAL axle would get an empty pick area and a single wheel below.
int PlanType(int axleType) { return axleType == PlanAxle::Esal ? PlanAxle::DualTire : axleType; }

}  // namespace

LoadGrid LayOutLoadGrid(const platform::Rect& frame) {
  LoadGrid g;
  g.frame = frame;
  g.margin = (frame.right - frame.left) / 5;
  g.x[0] = frame.left + g.margin;
  g.x[2] = frame.right - g.margin - 6;
  g.x[1] = RoundedMean(g.x[0], g.x[2]);
  g.y[0] = frame.top + g.margin + 8;
  g.y[4] = frame.bottom - g.margin;
  // The middle row comes first because rows 1 and 3 are halved from it: 68 and 240 give 154, then
  // 111 and 197.
  g.y[2] = RoundedMean(g.y[0], g.y[4]);
  g.y[1] = RoundedMean(g.y[0], g.y[2]);
  g.y[3] = RoundedMean(g.y[2], g.y[4]);
  return g;
}

int ClassifyLoadPoint(const LoadGrid& g, int axleType, platform::Point& p, int& code) {
  const int left = g.x[0], top = g.y[0];
  // The last column and row begin one margin before their grid lines, at the near edge of the
  // wheel drawn there. With x[0] 60, x[2] 234 and margin 60 the width is 114, so column 1 starts
  // at 117 and column 2 at 174.
  const int width = g.x[2] - g.margin - left, height = g.y[4] - g.margin - top;
  if (width <= 0 || height <= 0) return -1;
  const int column = std::clamp((p.x - left) * 2 / width, 0, 2);
  const int row = std::clamp((p.y - top) * 4 / height, 0, 4);
  code = row * 3 + column;
  // The point and code are overwritten even when the kind returned is -1, so the caller must test
  // the result before keeping them.
  p = {g.x[column], g.y[row]};
  return LoadPositionKind(axleType, code);
}

void ChooseSelectedAxle(LayrixDocData& d, const LoadGrid& grid, int axle, int axleType) {
  d.m_ExtraInt19 = axle;
  const int kind = LoadPositionKind(axleType, d.m_ExtraInt18);
  if (kind >= 0) {
    d.m_ExtraInt17 = kind;
    return;
  }
  d.m_ExtraInt17 = 0;
  d.m_ExtraInt18 = kFirstWheelCode;
  d.m_ExtraPair1 = {grid.x[0], grid.y[2]};
}

platform::Rect LoadPointArea(const platform::Rect& frame, int axleType) {
  struct Span {
    int c0, r0, c1, r1;
  };
  Span s;
  switch (PlanType(axleType)) {
    case PlanAxle::DualTire: s = {0, 2, 3, 3}; break;
    case PlanAxle::DualTandem: s = {0, 2, 3, 5}; break;
    case PlanAxle::DualTridem: s = {0, 0, 3, 5}; break;
    case PlanAxle::SingleTandem: s = {0, 2, 1, 5}; break;
    case PlanAxle::SingleTridem: s = {0, 0, 1, 5}; break;
    case PlanAxle::UserDefined: s = {0, 2, 1, 5}; break;
    default: return {};
  }
  const int w = frame.Width() / 3, h = frame.Height() / 5;
  // The last edge is the frame's own, because a width of 200 gives thirds of 66 and would leave 2
  // pixels out.
  auto x = [&](int c) { return c == 3 ? frame.right : frame.left + c * w; };
  auto y = [&](int r) { return r == 5 ? frame.bottom : frame.top + r * h; };
  return {x(s.c0), y(s.r0), x(s.c1), y(s.r1)};
}

std::vector<platform::Point> WheelGridPoints(int axleType) {
  const int type = PlanType(axleType);
  std::vector<platform::Point> wheels = {{0, 2}};
  const bool dual = type == PlanAxle::DualTire || type == PlanAxle::DualTandem || type == PlanAxle::DualTridem;
  if (dual) wheels.push_back({2, 2});
  if (type == PlanAxle::DualTandem || type == PlanAxle::DualTridem) {
    wheels.push_back({0, 4});
    wheels.push_back({2, 4});
  }
  if (type == PlanAxle::DualTridem) {
    wheels.push_back({0, 0});
    wheels.push_back({2, 0});
  }
  if (type == PlanAxle::SingleTandem || type == PlanAxle::SingleTridem || type == PlanAxle::UserDefined)
    wheels.push_back({0, 4});
  if (type == PlanAxle::SingleTridem) wheels.push_back({0, 0});
  return wheels;
}

int OutputPointDigit(int packed, int kind) {
  int digits[kDigits] = {};
  ToBaseDigits(3, packed, digits, kDigits);
  return kind >= 0 && kind < kDigits ? digits[kind] : 0;
}

namespace {

// Rewrites digit `kind` of a packed code.
int WithDigit(int packed, int kind, int digit) {
  int digits[kDigits] = {};
  ToBaseDigits(3, packed, digits, kDigits);
  // The index is not checked here; ClickOutputPoint clamps the kind to 0..4 first.
  digits[kind] = digit;
  return FromBaseDigits(3, digits, kDigits);
}

}  // namespace

bool ClickOutputPoint(LayrixDocData& d, int row, int column, int lastLayer, int& step) {
  if (row < 0 || row > 3 || row > lastLayer) return false;
  const int kind = std::clamp(d.nResponse[row], 0, kDigits - 1);
  switch (column) {
    case SelectorColumn::Location: {
      const int digit = OutputPointDigit(d.nLocation[row], kind);
      int next = 0;
      if (row != lastLayer) {
        // A step that would leave top..bottom turns back first (a location
        // at the bottom reached by another way).
        if (digit + step < 0 || digit + step > 2) step = -step;
        next = std::clamp(digit + step, 0, 2);
        // The direction turns on arrival: from the middle with step 1 the row reaches the bottom
        // and step becomes -1, so the next click returns to the middle.
        if (next == 0) step = 1;
        if (next == 2) step = -1;
      }
      const int packed = WithDigit(d.nLocation[row], kind, next);
      // A row of the last layer that is already at the top reports no change.
      if (packed == d.nLocation[row]) return false;
      d.nLocation[row] = packed;
      return true;
    }
    case SelectorColumn::Response:
      d.nResponse[row] = (kind + 1) % 5;
      return true;
    case SelectorColumn::Direction:
      d.nDirection[row] = WithDigit(d.nDirection[row], kind, (OutputPointDigit(d.nDirection[row], kind) + 1) % 3);
      return true;
    case SelectorColumn::Units:
    case SelectorColumn::Units2:
      if (kind == ResponseKind::Strain) return false;
      d.SIUnits = d.SIUnits ? 0 : 1;
      return true;
    default: return false;
  }
}

const char* DirectionLabel(int responseKind, int direction) {
  static const char* const kLabels[15] = {"x", "y", "z", "xy", "xz", "yz", "x", "y", "z",
                                          "x", "y", "z", "1", "2", "3"};
  // Shear stress (1) with direction 2 gives index 5, "yz"; the clamps keep the index within 0..14.
  const int i = 3 * std::clamp(responseKind, 0, 4) + std::clamp(direction, 0, 2);
  return kLabels[i];
}
