#pragma once
// Choosing the project's location on the climate map page: a click on the
// map, typed latitude and longitude, or a user-defined climate. Each is a user
// action that writes the document; the caller marks the project modified
// when the document changed (and updates all views).
//
// Any change of the location (county, district or map point) clears the
// climate's completion flag: the climate shown for the old place no longer
// counts as finished, however the location was changed.

#include <string>

#include "app/LayrixDocData.h"
#include "inputs/ClimateMap.h"

// Writes the location (county, district, map point); when any of them
// changes, the climate is no longer complete.
void ChangeLocation(LayrixDocData& d, int county, int district, DocPoint point);

// Map click at (x, y) in map pixels. Only a point on a county is taken: the
// climate becomes the map point's (not user-defined, coordinates from the
// point), the county and district are those under the point, and pavement
// temperatures are calculated from air temperatures again (the previous
// choice is kept in m_SetupInt2). False, writing nothing, off the map.
bool SelectMapPoint(LayrixDocData& d, const ClimateMap& map, int x, int y);

// Typed latitude and longitude (degrees and minutes; west longitude positive)
// after one of the four coordinate edits changed. On the map they move the
// map point there, as a click does, and keep the typed values as the
// project's coordinates (m_ExtraInt6, "entered"); off the map nothing is
// stored (the page clears its labels) and false is returned.
bool ApplyTypedCoordinates(LayrixDocData& d, const ClimateMap& map, int latDegrees, int latMinutes,
                           int lonDegrees, int lonMinutes);

// The "User Defined" box checked: a user-defined climate at the
// user-defined county entry (87). False when the climate was user-defined
// already (nothing changes).
bool SelectUserDefined(LayrixDocData& d);

// The project's latitude and longitude texts (nLatLon as 46°14'), in the
// document's Windows-1252, for the climate summary.
std::string LatitudeText(const LayrixDocData& d);
std::string LongitudeText(const LayrixDocData& d);

// The labels the climate view and its map page show for the location: the
// county label ("<name> County", or "User Defined"), the map page's county
// and district names ("User Defined" and empty for a user-defined climate).
struct LocationLabels {
  std::string countyLabel;
  std::string pageCounty;
  std::string pageDistrict;
};
LocationLabels LocationLabelsOf(const LayrixDocData& d);
