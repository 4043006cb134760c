/*
 * Works out where the pointer text and the marker strokes go on the climate map, and what the text
 * says, without drawing anything. The county under the pointer decides first whether there is a
 * text, then the overlay picks its content and position. The marker has a separate visibility
 * test, which MarkerStrokes does not repeat.
 */
#include "inputs/ClimateMapPage.h"

#include <algorithm>

#include "base/TextEncoding.h"
#include "base/Units.h"
#include "engine/FormulasTemperature.h"
#include "inputs/Region.h"

namespace {

// Texts near the pointer sit ten pixels above it, or below it near the top.
int TextRowNear(int y) { return y > 7 ? y - 10 : y + 20; }

// Moves a stroke from a to b (a <= b) along one axis back inside 0..size-1.
void KeepInside(int& a, int& b, int size) {
  // The far end moves before the near end is reset, because the shift is read from a. At x = 2 the
  // left stroke -4..-1 becomes 0..3, so its length is kept.
  if (a < 0) b -= a, a = 0;
  if (b > size - 1) a -= b - (size - 1), b = size - 1;
}

}  // namespace

PointerText PointerTextAt(const ClimateMap& map, int overlay, int x, int y, int mapWidth) {
  PointerText pointer;
  pointer.county = map.CountyIndexAt(x, y);
  if (pointer.county == kNoCounty || overlay == kOverlayNone) return pointer;
  pointer.shown = true;
  if (overlay == kOverlayCounties) {
    const DocPoint anchor = CountyLabelAnchor(pointer.county, map.DistrictIndexAt(x, y));
    pointer.text = CountyName(pointer.county);
    pointer.x = anchor.x - 2 * static_cast<int>(pointer.text.size());
    pointer.y = anchor.y - 6;
  } else if (overlay == kOverlayCoordinates) {
    int latD, latM, lonD, lonM;
    MapPointToLatLon(x, y, latD, latM, lonD, lonM);
    pointer.text = FormatDegMin(latD, latM) + "  " + FormatDegMin(lonD, lonM);
    // The three cases meet without a jump: x = 32 gives 1, and on a map 400 wide both x = 365 and
    // x = 366 give about 334.
    pointer.x = x < 32 ? 1 : x + 35 > mapWidth ? mapWidth - 66 : x - 31;
    pointer.y = TextRowNear(y);
  } else {
    pointer.text = SoilTextureName(map.SoilClassAt(x, y));
    // Counted in characters, since a UTF-8 character can take several bytes and would push the
    // text too far.
    const int n = static_cast<int>(Utf8CharacterCount(pointer.text));
    pointer.x = x < 32 ? 1 : x + 6 * n > mapWidth ? mapWidth - 11 * n / 2 - 6 : x - 2 * n;
    pointer.y = TextRowNear(y);
  }
  return pointer;
}

bool MarkerShown(int x, int y, int county, int mapWidth, int mapHeight) {
  // SelectUserDefined keeps the old map point, so the county test is what hides the marker then.
  return x >= 0 && y >= 0 && x < mapWidth && y < mapHeight && county >= 0 &&
         county < kUserDefinedCounty;
}

void MarkerStrokes(int x, int y, int mapWidth, int mapHeight, MarkerStroke strokes[4]) {
  strokes[0] = {x - 6, y, x - 3, y};
  strokes[1] = {x + 3, y, x + 6, y};
  strokes[2] = {x, y - 6, x, y - 3};
  strokes[3] = {x, y + 3, x, y + 6};
  // Strokes 0 and 1 are horizontal and 2 and 3 vertical, so each pair is shifted along its own
  // axis; the order above must stay.
  for (int i = 0; i < 2; ++i) KeepInside(strokes[i].x0, strokes[i].x1, mapWidth);
  for (int i = 2; i < 4; ++i) KeepInside(strokes[i].y0, strokes[i].y1, mapHeight);
}
