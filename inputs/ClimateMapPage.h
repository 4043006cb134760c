#pragma once
// What the climate map page draws over the map: the text that follows the
// mouse pointer, and the marker of the selected point.

#include <string>

#include "inputs/ClimateMap.h"

// The map overlays (m_LocationMode, the page's radio buttons).
constexpr int kOverlayCounties = 0;
constexpr int kOverlayCoordinates = 1;
constexpr int kOverlaySoilClass = 2;
constexpr int kOverlayNone = 3;

// The pointer text for the mouse at (x, y) of a map `mapWidth` pixels wide.
// Off every county there is none (position 1000, 1000). Otherwise, by
// overlay: the county's name at its label anchor (two pixels left per
// character, six up); the latitude and longitude ("46°14'  94°20'") or the
// soil class near the pointer, kept inside the map; nothing for "None".
struct PointerText {
  bool shown = false;
  std::string text;  // UTF-8
  int x = 1000, y = 1000;
  int county = kNoCounty;  // the county under the pointer
};
PointerText PointerTextAt(const ClimateMap& map, int overlay, int x, int y, int mapWidth);

// The four strokes that mark the selected point: from 3 to 6 pixels left,
// right, above and below it, each moved back inside the map when it would
// leave it. Drawn only for a point on the map at a county (not for a
// user-defined climate).
struct MarkerStroke {
  int x0, y0, x1, y1;
};
bool MarkerShown(int x, int y, int county, int mapWidth, int mapHeight);
void MarkerStrokes(int x, int y, int mapWidth, int mapHeight, MarkerStroke strokes[4]);
