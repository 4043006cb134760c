#pragma once
// What lies under a point of the climate map: the county, district and soil
// class read from the map's three index bitmaps, and the names of the soil
// classes.
//
// An index bitmap codes entry e as e + 1 written in base 5, one digit per
// colour channel, each digit times 51 (0, 51, 102, 153, 204); white (255)
// lies outside every entry. A pixel that is no valid code (black, white, a
// colour off the code grid, a code beyond the table) reads as "none": county
// -1 (off the map; the location is not changed), district 8 (no district),
// soil class 24 (the empty name). None of them is ever used as an index into
// a shorter table.

#include <optional>
#include <string>

#include "platform/DeviceContext.h"
#include "platform/Dib.h"

constexpr int kNoCounty = -1;
constexpr int kSoilClassCount = 24;
constexpr int kNoSoilClass = 24;

// The pixel rules themselves, by colour.
int DecodeCountyPixel(platform::Color c);    // 0..86, or kNoCounty
int DecodeDistrictPixel(platform::Color c);  // 0..7, or 8
int DecodeSoilPixel(platform::Color c);      // 0..23, or kNoSoilClass

// The soil-texture name of a class 0..23; the empty text for 24 and anything
// else.
std::string SoilTextureName(int soilClass);

class ClimateMap {
 public:
  // The map of the region (bitmaps 350, 354 and 407 of the resources), read
  // once. Empty bitmaps (a build without them) read as "none" everywhere.
  static const ClimateMap& Region();

  ClimateMap(platform::Dib counties, platform::Dib districts, platform::Dib soils);

  int Width() const { return counties_.Width(); }
  int Height() const { return counties_.Height(); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

  int CountyIndexAt(int x, int y) const;
  int DistrictIndexAt(int x, int y) const;
  int SoilClassAt(int x, int y) const;

 private:
  platform::Dib counties_, districts_, soils_;
};
