/*
 * Turns pixel colours of three bitmaps into table indexes. Each lookup reads the same x and y from
 * its own bitmap, rejects channels that are not code digits, joins the digits in base 5 and takes
 * off 1. An index outside its table becomes that table's "none" value. The shared map is built at
 * the first call of Region and kept.
 */
#include "inputs/ClimateMap.h"

#include <array>

#include "inputs/Region.h"

namespace {

// A channel is a code digit when it is a multiple of 51 below 255.
bool IsDigit(int channel) { return channel < 255 && channel % 51 == 0; }

// Check the channels with IsDigit first: the division would read 60 as digit 1, just like 51. Red
// 0, green 51 and blue 102 give 0 + 5 + 2 = 7, which the callers turn into index 6.
int CodeOf(platform::Color c) {
  return 25 * (platform::RedOf(c) / 51) + 5 * (platform::GreenOf(c) / 51) + platform::BlueOf(c) / 51;
}

// The position in this list is the soil class coded in the bitmap, so a name moved or inserted
// would relabel the map.
const std::array<const char*, kSoilClassCount> kSoilTextureNames = {
    "Clay", "Clay Loam", "Clay Loam to Silty Clay Loam", "Loam", "Loam Sand", "Loam to Clay Loam",
    "Loam to Sand and Gravel", "Loam to Silt Loam", "Loam to Silty Clay",
    "Loam, Clay Loam, Sand and Gravel", "Loamy Sand to Sandy Loam", "Mine Dumps", "Peat", "Sand",
    "Sand to Loamy Sand", "Sandy Loam", "Sandy Loam to Loam", "Silt Loam",
    "Silt Loam to Silty Clay Loam", "Silty Clay", "Silty Clay Loam",
    "Silty Clay Loam to Silty Clay", "Silty Clay to Clay", "Water"};

// A bitmap that cannot be loaded becomes an empty Dib, so the map can still be built.
platform::Dib LoadIndexBitmap(const char* path) {
  auto dib = platform::LoadBitmapResource(path);
  return dib ? std::move(*dib) : platform::Dib();
}

}  // namespace

int DecodeCountyPixel(platform::Color c) {
  using namespace platform;
  if (!IsDigit(RedOf(c)) || !IsDigit(GreenOf(c)) || !IsDigit(BlueOf(c))) return kNoCounty;
  // Black passes the digit test but gives 0 - 1 = -1, which the range check below turns into
  // "none".
  const int county = CodeOf(c) - 1;
  return county >= 0 && county < kRegionCountyCount ? county : kNoCounty;
}

int DecodeDistrictPixel(platform::Color c) {
  using namespace platform;
  if (!IsDigit(RedOf(c)) || !IsDigit(GreenOf(c)) || !IsDigit(BlueOf(c))) return kNoDistrict;
  const int district = CodeOf(c) - 1;
  return district >= 0 && district < kRegionDistrictCount ? district : kNoDistrict;
}

int DecodeSoilPixel(platform::Color c) {
  // The soil code lives in green and blue; red is not part of it.
  using namespace platform;
  if (!IsDigit(GreenOf(c)) || !IsDigit(BlueOf(c))) return kNoSoilClass;
  // Two digits reach at most 5 * 4 + 4 - 1 = 23, the last class; only green and blue both 0 fall
  // outside.
  const int soil = 5 * (GreenOf(c) / 51) + BlueOf(c) / 51 - 1;
  return soil >= 0 && soil < kSoilClassCount ? soil : kNoSoilClass;
}

std::string SoilTextureName(int soilClass) {
  return soilClass >= 0 && soilClass < kSoilClassCount ? kSoilTextureNames[soilClass] : "";
}

const ClimateMap& ClimateMap::Region() {
  static const ClimateMap map(LoadIndexBitmap("bitmaps/350.bmp"), LoadIndexBitmap("bitmaps/354.bmp"),
                              LoadIndexBitmap("bitmaps/407.bmp"));
  return map;
}

ClimateMap::ClimateMap(platform::Dib counties, platform::Dib districts, platform::Dib soils)
    : counties_(std::move(counties)), districts_(std::move(districts)), soils_(std::move(soils)) {}

int ClimateMap::CountyIndexAt(int x, int y) const { return DecodeCountyPixel(counties_.PixelAt(x, y)); }
int ClimateMap::DistrictIndexAt(int x, int y) const {
  return DecodeDistrictPixel(districts_.PixelAt(x, y));
}
int ClimateMap::SoilClassAt(int x, int y) const { return DecodeSoilPixel(soils_.PixelAt(x, y)); }
