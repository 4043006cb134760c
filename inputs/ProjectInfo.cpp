/*
 * Keeps the county combo, the view's copy of the location and the document in step while the user
 * picks a place. InfoLocation::Of takes the copy, and FillCountyList both builds the combo and
 * corrects that copy, so the two selection functions call it and then read v back. They write to
 * the document at once and set v.changed; GoBackToControlPanel uses that flag to decide whether
 * the map point, coordinates and names have to be stored again.
 */
#include "inputs/ProjectInfo.h"

#include <algorithm>

#include "engine/FormulasTemperature.h"
#include "inputs/ClimateLocation.h"
#include "inputs/Region.h"

InfoLocation InfoLocation::Of(const LayrixDocData& d) {
  InfoLocation v;
  v.district = d.m_ExtraInt3 >= 0 && d.m_ExtraInt3 < kRegionDistrictCount ? d.m_ExtraInt3 : kNoDistrict;
  v.county = d.m_CountyIndex >= 0 && d.m_CountyIndex < kRegionCountyCount ? d.m_CountyIndex
                                                                          : kUserDefinedCounty;
  v.listMode = d.m_CountyListMode == kCountiesByDistrict ? kCountiesByDistrict : kAllCounties;
  return v;
}

CountyList FillCountyList(InfoLocation& v) {
  CountyList list;
  // Without a district there is nothing to list by, so the copy falls back to all counties with
  // the user-defined entry, even when v.county held a real county.
  if (v.district < 0 || v.district >= kRegionDistrictCount) {
    v.district = kNoDistrict;
    v.county = kUserDefinedCounty;
    v.listMode = kAllCounties;
  }
  if (v.listMode == kAllCounties) {
    for (int county = 0; county < kRegionCountyCount; ++county) list.counties.push_back(county);
    if (v.county >= 0 && v.county < kRegionCountyCount) list.selected = v.county;
  } else {
    for (int k = 0; k < kMaxDistrictCounties; ++k)
      if (const int county = DistrictCounties(v.district, k); county >= 0) list.counties.push_back(county);
    const auto at = std::find(list.counties.begin(), list.counties.end(), v.county);
    if (at != list.counties.end()) {
      list.selected = static_cast<int>(at - list.counties.begin());
    } else if (!list.counties.empty()) {
      list.selected = 0;
      v.county = list.counties.front();
    }
  }
  if (v.county == kUserDefinedCounty) {
    list.selected = -1;
  } else {
    list.districtSelected = v.district;
  }
  return list;
}

CountyList SelectDistrict(LayrixDocData& d, InfoLocation& v, int district) {
  if (district >= 0 && district < kRegionDistrictCount && district != v.district) {
    v.changed = true;
    d.UserClimateData = 0;
    v.district = d.m_ExtraInt3 = district;
    v.listMode = d.m_CountyListMode = kCountiesByDistrict;
    // Must run before m_CountyIndex is stored: it replaces a county outside the new district by
    // the district's first one.
    FillCountyList(v);
    d.m_ClimateDone = 0;
    d.m_CountyIndex = v.county;
  }
  return FillCountyList(v);
}

CountyList SelectCounty(LayrixDocData& d, InfoLocation& v, int position) {
  // The position counts entries of the list as shown, so the list is built again to turn it into a
  // county index. Building it may also correct v.county, hence the test below against both the
  // document and the copy.
  const CountyList shown = FillCountyList(v);
  if (position < 0 || position >= static_cast<int>(shown.counties.size())) return shown;
  d.UserClimateData = 0;
  const int county = shown.counties[position];
  if (county != d.m_CountyIndex || county != v.county) {
    // The district goes with the county: in the list of all counties the
    // county may lie in another district.
    v.changed = true;
    v.district = DistrictOfCounty(county);
    ChangeLocation(d, county, v.district, d.m_MapPoint);
  }
  v.county = county;
  return FillCountyList(v);
}

bool InfoComplete(const LayrixDocData& d) {
  for (const std::string* text : {&d.City, &d.SP, &d.Hwy, &d.RP1, &d.RP2, &d.ConstType, &d.Designer,
                                  &d.SoilsEngineer})
    if (text->empty()) return false;
  return true;
}

void GoBackToControlPanel(LayrixDocData& d, const InfoLocation& v) {
  d.m_InfoDone = InfoComplete(d) ? 1 : 0;
  if (!v.changed) return;
  const DocPoint anchor = CountyLabelAnchor(v.county, v.district);
  ChangeLocation(d, v.county, v.district, anchor);
  // Four elements are used below, so a shorter array is grown first.
  if (d.nLatLon.GetSize() < 4) d.nLatLon.SetSize(4);
  MapPointToLatLon(anchor.x, anchor.y, d.nLatLon[0], d.nLatLon[1], d.nLatLon[2], d.nLatLon[3]);
  d.District = DistrictName(v.district);
  // The county's name comes from the one county table by the county's own
  // index (0..86; 87 user-defined), as the combo lists it. A name list led by
  // an extra "Metro" entry, looked up with that index, would store the name
  // of the county before the one chosen.
  d.County = CountyName(v.county);
  d.m_ExtraInt6 = 0;  // m_LatLonEntered
  d.m_ExtraText1 = LatitudeText(d);
  d.m_ExtraText2 = LongitudeText(d);
}
