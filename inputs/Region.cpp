/*
 * Answers lookups in the county table and the two district text arrays by index. Each function
 * checks its index first and falls back to a fixed value, so callers can pass the user-defined
 * county or the no-district index without testing for them.
 */
#include "inputs/Region.h"

namespace {

constexpr DocPoint kDefaultPoint{120, 193};

constexpr const char* kDistrictCodes[kRegionDistrictCount] = {"1", "2", "3", "4",
                                                             "Metro", "6", "7", "8"};
constexpr const char* kDistrictNames[kRegionDistrictCount] = {
    "District 1", "District 2", "District 3", "District 4",
    "Metro District", "District 6", "District 7", "District 8"};

bool IsCounty(int county) { return county >= 0 && county < kRegionCountyCount; }
bool IsDistrict(int district) { return district >= 0 && district < kRegionDistrictCount; }

}  // namespace

std::string CountyName(int county) {
  if (county < 0) return {};
  return IsCounty(county) ? kRegionCounties[county].name : "User Defined";
}

DocPoint CountyLabelAnchor(int county, int /*district*/) {
  return IsCounty(county) ? kRegionCounties[county].anchor : kDefaultPoint;
}

int DistrictOfCounty(int county) {
  return IsCounty(county) ? kRegionCounties[county].district : kNoDistrict;
}

// k counts down over the district's counties as the table is scanned: with k = 2, two matches are
// passed over and the third is returned.
int DistrictCounties(int district, int k) {
  if (!IsDistrict(district) || k < 0 || k >= kMaxDistrictCounties) return -1;
  for (int county = 0; county < kRegionCountyCount; ++county) {
    if (kRegionCounties[county].district != district) continue;
    if (k-- == 0) return county;
  }
  return -1;
}

std::string DistrictCode(int district) { return IsDistrict(district) ? kDistrictCodes[district] : ""; }
std::string DistrictName(int district) { return IsDistrict(district) ? kDistrictNames[district] : ""; }
