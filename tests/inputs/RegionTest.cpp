// The region of the climate map: the county table, the districts, and the
// index bitmaps read back at the places the program relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "inputs/ClimateMap.h"
#include "inputs/Region.h"

namespace {

using platform::Rgb;

TEST(Region, CountiesAreInAlphabeticalOrderWithUniqueNames) {
  // The county index is the place of the name in the alphabetical list: the
  // project file stores the index, the summary the name.
  for (int c = 1; c < kRegionCountyCount; ++c)
    EXPECT_LT(std::string(kRegionCounties[c - 1].name), kRegionCounties[c].name) << c;
  EXPECT_EQ(CountyName(kUserDefinedCounty), "User Defined");
  EXPECT_EQ(CountyName(200), "User Defined") << "87 and above: a user-defined location";
  EXPECT_EQ(CountyName(-1), "");
}

TEST(Region, EveryCountyLiesInOneDistrictOfAtMostTwentyCounties) {
  std::set<int> listed;
  for (int district = 0; district < kRegionDistrictCount; ++district) {
    int previous = -1, k = 0;
    for (; DistrictCounties(district, k) >= 0; ++k) {
      const int county = DistrictCounties(district, k);
      EXPECT_GT(county, previous) << "counties of a district in county order";
      EXPECT_EQ(DistrictOfCounty(county), district);
      EXPECT_TRUE(listed.insert(county).second);
      previous = county;
    }
    EXPECT_GE(k, 1);
    EXPECT_LE(k, kMaxDistrictCounties);
  }
  EXPECT_EQ(listed.size(), std::size_t(kRegionCountyCount));
  EXPECT_EQ(DistrictOfCounty(kUserDefinedCounty), kNoDistrict);
  EXPECT_EQ(DistrictCounties(kNoDistrict, 0), -1);
  EXPECT_EQ(DistrictCounties(0, kMaxDistrictCounties), -1);
}

TEST(Region, DistrictTexts) {
  EXPECT_EQ(DistrictCode(0), "1");
  EXPECT_EQ(DistrictCode(4), "Metro");
  EXPECT_EQ(DistrictCode(kNoDistrict), "");
  EXPECT_EQ(DistrictName(4), "Metro District");
  EXPECT_EQ(DistrictName(7), "District 8");
  EXPECT_EQ(DistrictName(kNoDistrict), "");
  EXPECT_EQ(DistrictName(-1), "");
}

TEST(ClimateMap, DecodesTheIndexCodesAndReadsEverythingElseAsNone) {
  struct Case {
    const char* what;
    platform::Color c;
    int county, district, soil;
  } cases[] = {
      {"white: outside every entry", Rgb(255, 255, 255), kNoCounty, kNoDistrict, kNoSoilClass},
      // Black would decode to -1 everywhere; it is "none", never an index.
      {"black", Rgb(0, 0, 0), kNoCounty, kNoDistrict, kNoSoilClass},
      {"code 1", Rgb(0, 0, 51), 0, 0, 0},
      {"code 8", Rgb(0, 51, 153), 7, 7, 7},
      {"code 87: the last county", Rgb(153, 102, 102), 86, kNoDistrict, 11},
      {"code 88: beyond the counties", Rgb(153, 102, 153), kNoCounty, kNoDistrict, 12},
      {"code 24: Water; red is no part of a soil code", Rgb(255, 204, 204), kNoCounty, kNoDistrict, 23},
      {"off the code grid", Rgb(50, 0, 51), kNoCounty, kNoDistrict, 0},
      {"outside the bitmap", platform::kInvalidColor, kNoCounty, kNoDistrict, kNoSoilClass},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeCountyPixel(c.c), c.county) << c.what;
    EXPECT_EQ(DecodeDistrictPixel(c.c), c.district) << c.what;
    EXPECT_EQ(DecodeSoilPixel(c.c), c.soil) << c.what;
  }
  EXPECT_EQ(SoilTextureName(23), "Water");
  EXPECT_EQ(SoilTextureName(kNoSoilClass), "");
  EXPECT_EQ(SoilTextureName(-1), "");
}

TEST(ClimateMap, TheRegionsBitmapsAgreeWithItsCountyTable) {
  const ClimateMap& map = ClimateMap::Region();
  ASSERT_EQ(map.Width(), 320);
  ASSERT_EQ(map.Height(), 370);
  // The default project point lies in county 17 of District 1; the label
  // anchors of counties 0-2 are fixed.
  EXPECT_EQ(map.CountyIndexAt(120, 193), 17);
  EXPECT_EQ(map.DistrictIndexAt(120, 193), 0);
  EXPECT_EQ(CountyLabelAnchor(0, 0), (DocPoint{150, 175}));
  EXPECT_EQ(CountyLabelAnchor(1, 0), (DocPoint{165, 250}));
  EXPECT_EQ(CountyLabelAnchor(2, 0), (DocPoint{65, 152}));
  // Every anchor is a point of its own county, in its district, on a soil.
  for (int c = 0; c < kRegionCountyCount; ++c) {
    const DocPoint p = CountyLabelAnchor(c, DistrictOfCounty(c));
    EXPECT_EQ(map.CountyIndexAt(p.x, p.y), c) << c;
    EXPECT_EQ(map.DistrictIndexAt(p.x, p.y), DistrictOfCounty(c)) << c;
    EXPECT_LT(map.SoilClassAt(p.x, p.y), kNoSoilClass) << c;
  }
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{319, 369}, std::pair{-1, 5}, std::pair{5, 370}}) {
    EXPECT_EQ(map.CountyIndexAt(x, y), kNoCounty) << x << "," << y;
    EXPECT_EQ(map.DistrictIndexAt(x, y), kNoDistrict) << x << "," << y;
    EXPECT_EQ(map.SoilClassAt(x, y), kNoSoilClass) << x << "," << y;
  }
}

}  // namespace
