// What the climate map page draws over the map: the pointer text and the
// marker of the selected point. Soil classes and counties under the test
// points were read from the bitmaps independently (python3).
#include <gtest/gtest.h>

#include <array>

#include "inputs/ClimateMapPage.h"
#include "inputs/Region.h"

namespace {

TEST(PointerTextAt, PlacesTheTextByOverlayAndKeepsItOnTheMap) {
  struct Case {
    const char* what;
    int overlay, x, y;
    bool shown;
    const char* text;  // null: not checked
    int tx, ty;
  } cases[] = {
      {"off every county", kOverlayCounties, 2, 2, false, "", 1000, 1000},
      {"overlay None", kOverlayNone, 120, 193, false, "", 1000, 1000},
      // County 17 "Dorrast" (7 letters) has its label anchor at (120, 193).
      {"county name at its anchor", kOverlayCounties, 123, 190, true, "Dorrast", 106, 187},
      {"coordinates", kOverlayCoordinates, 120, 193, true, "46\u00B014'  94\u00B020'", 89, 183},
      {"coordinates at the left edge", kOverlayCoordinates, 25, 200, true, nullptr, 1, 190},
      {"coordinates at the right edge", kOverlayCoordinates, 300, 75, true, nullptr, 254, 65},
      {"soil class", kOverlaySoilClass, 120, 193, true, "Silt Loam", 102, 183},
      // 11 x 9 / 2 = 49 in whole pixels.
      {"soil class at the right edge", kOverlaySoilClass, 300, 75, true, "Loam Sand", 265, 65},
      {"soil class at the left edge", kOverlaySoilClass, 25, 200, true, "Loam to Silty Clay", 1, 190},
  };
  for (const Case& c : cases) {
    const PointerText p = PointerTextAt(ClimateMap::Region(), c.overlay, c.x, c.y, 320);
    EXPECT_EQ(p.shown, c.shown) << c.what;
    if (c.text) EXPECT_EQ(p.text, c.text) << c.what;
    EXPECT_EQ(p.x, c.tx) << c.what;
    EXPECT_EQ(p.y, c.ty) << c.what;
  }
}

TEST(MarkerStrokes, FourStrokesAroundThePointKeptInsideTheMap) {
  MarkerStroke s[4];
  MarkerStrokes(120, 193, 320, 370, s);
  EXPECT_EQ((std::array{s[0].x0, s[0].x1, s[1].x0, s[1].x1}), (std::array{114, 117, 123, 126}));
  EXPECT_EQ((std::array{s[2].y0, s[2].y1, s[3].y0, s[3].y1}), (std::array{187, 190, 196, 199}));
  EXPECT_EQ(s[0].y0, 193);
  MarkerStrokes(2, 368, 320, 370, s);
  EXPECT_EQ((std::array{s[0].x0, s[0].x1}), (std::array{0, 3}));
  EXPECT_EQ((std::array{s[3].y0, s[3].y1}), (std::array{366, 369}));

  EXPECT_TRUE(MarkerShown(120, 193, 17, 320, 370));
  EXPECT_FALSE(MarkerShown(120, 193, kUserDefinedCounty, 320, 370)) << "a user-defined climate";
  EXPECT_FALSE(MarkerShown(120, 193, kNoCounty, 320, 370));
  EXPECT_FALSE(MarkerShown(320, 193, 17, 320, 370)) << "off the map";
}

}  // namespace
