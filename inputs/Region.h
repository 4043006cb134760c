#pragma once
// The region the climate map shows: its counties (names in alphabetical order,
// label anchors, districts) and the district names and codes. The region is
// invented; scripts/gen_region.py makes the county table (RegionData.cpp) and
// the map bitmaps from one fixed seed.
//
// County indexes 0..86 are the counties; 87 stands for a user-defined climate
// ("User Defined"). District indexes 0..7 are the districts (4 is the Metro
// district); 8 stands for none.

#include <string>

#include "app/LayrixDocData.h"

constexpr int kRegionCountyCount = 87;
constexpr int kUserDefinedCounty = 87;
constexpr int kRegionDistrictCount = 8;
constexpr int kNoDistrict = 8;
// Districts hold at most this many counties (the project information view's
// county list by district has this many slots).
constexpr int kMaxDistrictCounties = 20;

struct RegionCounty {
  const char* name;
  DocPoint anchor;  // map pixel where the county's label goes; also its map point
  int district;        // 0..7
};

// Generated (RegionData.cpp).
extern const RegionCounty kRegionCounties[kRegionCountyCount];

// The climate view's county table: the county's name, "User Defined" for 87
// and above (a user-defined location), empty below 0.
std::string CountyName(int county);

// The label anchor of a county on the climate map. The district is not
// needed to find it; the user-defined entry and indexes outside the table
// give the default project point (120, 193).
DocPoint CountyLabelAnchor(int county, int district);

// The district (0..7) of a county; kNoDistrict for the user-defined entry and
// for indexes outside the table.
int DistrictOfCounty(int county);

// The k-th county (k = 0..19) of a district in county order, or -1 beyond the
// district's last county (and for a district or k outside the table).
int DistrictCounties(int district, int k);

// District texts by district index 0..8 (8 and anything outside give the
// empty text): the code the climate summary writes ("1", "2", "3", "4",
// "Metro", "6", "7", "8") and the name the climate map page and the project
// information view show ("District 1", ..., "Metro District", ...).
std::string DistrictCode(int district);
std::string DistrictName(int district);
