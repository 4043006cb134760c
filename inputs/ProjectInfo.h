#pragma once
// The project information view's own computations: its county list (all
// counties, or those of one district), the district and county choices, and
// what "Go Back to Control Panel" stores. Functions that take the document
// are user actions: the caller marks the project modified when the document
// changed (and updates all views).

#include <vector>

#include "app/LayrixDocData.h"

constexpr int kAllCounties = 0;
constexpr int kCountiesByDistrict = 1;

// The view's copies of the location, and whether the user changed it.
struct InfoLocation {
  int district = 0;
  int county = 0;
  int listMode = kAllCounties;
  bool changed = false;

  static InfoLocation Of(const LayrixDocData& d);
};

// The county combo: the county index of each entry, the entry selected (-1
// none) and the district entry selected (-1 none). Filling it fits the view's
// copies: no district lists every county with the user-defined entry chosen;
// by district, a county outside the district gives way to the district's
// first county.
struct CountyList {
  std::vector<int> counties;
  int selected = -1;
  int districtSelected = -1;
};
CountyList FillCountyList(InfoLocation& v);

// A district chosen in the district combo: the list shows that district's
// counties, and the climate, no longer the old place's, is not complete.
CountyList SelectDistrict(LayrixDocData& d, InfoLocation& v, int district);

// An entry chosen in the county combo (its position in the list). Any change
// of county clears the climate's completion, in either list mode.
CountyList SelectCounty(LayrixDocData& d, InfoLocation& v, int position);

// The module is complete when the eight texts from City to Soils Engineer are
// all filled in; the notes and the date are not needed.
bool InfoComplete(const LayrixDocData& d);

// "Go Back to Control Panel": the completion flag by InfoComplete and, when
// the location changed, the new location (the county's label anchor as the
// map point, its coordinates, the district and county with their names).
void GoBackToControlPanel(LayrixDocData& d, const InfoLocation& v);
