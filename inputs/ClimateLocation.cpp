/*
 * Moves the project to another place and makes the texts that describe it. A map click and typed
 * coordinates both look for a county first and return false before any write when there is none.
 * Otherwise they set the entered flag and share one helper for the rest. The location fields are
 * written through ChangeLocation, so the completion flag is cleared there and nowhere else in
 * these functions.
 */
#include "inputs/ClimateLocation.h"

#include "base/TextEncoding.h"
#include "base/Units.h"
#include "engine/FormulasTemperature.h"
#include "inputs/Region.h"

namespace {

// What a map click and typed coordinates share: the map point's own climate,
// with pavement temperatures calculated from air temperatures.
void TakeMapPointClimate(LayrixDocData& d, const ClimateMap& map, int x, int y) {
  d.UserClimateData = 0;
  ChangeLocation(d, map.CountyIndexAt(x, y), map.DistrictIndexAt(x, y), DocPoint{x, y});
  // Saved before the next line overwrites it. A second pick in a row saves the 1 that the first
  // one set.
  d.m_SetupInt2 = d.PaveOrAirT;  // m_PrevPaveOrAirT
  d.PaveOrAirT = 1;
}

}  // namespace

void ChangeLocation(LayrixDocData& d, int county, int district, DocPoint point) {
  // Compared before the fields are overwritten, so picking the same place again keeps the climate
  // complete.
  if (county != d.m_CountyIndex || district != d.m_ExtraInt3 || !(point == d.m_MapPoint))
    d.m_ClimateDone = 0;
  d.m_CountyIndex = county;
  d.m_ExtraInt3 = district;
  d.m_MapPoint = point;
}

bool SelectMapPoint(LayrixDocData& d, const ClimateMap& map, int x, int y) {
  if (map.CountyIndexAt(x, y) == kNoCounty) return false;
  d.m_ExtraInt6 = 0;  // m_LatLonEntered
  TakeMapPointClimate(d, map, x, y);
  return true;
}

bool ApplyTypedCoordinates(LayrixDocData& d, const ClimateMap& map, int latDegrees, int latMinutes,
                           int lonDegrees, int lonMinutes) {
  const MapPoint p = LatLonToMapPoint(latDegrees, latMinutes, lonDegrees, lonMinutes);
  if (map.CountyIndexAt(p.x, p.y) == kNoCounty) return false;
  d.m_ExtraInt6 = 1;  // m_LatLonEntered
  TakeMapPointClimate(d, map, p.x, p.y);
  // Only grows the array; a longer one keeps its size.
  if (d.nLatLon.GetSize() < 4) d.nLatLon.SetSize(4);
  d.nLatLon[0] = latDegrees;
  d.nLatLon[1] = latMinutes;
  d.nLatLon[2] = lonDegrees;
  d.nLatLon[3] = lonMinutes;
  return true;
}

bool SelectUserDefined(LayrixDocData& d) {
  if (d.UserClimateData) return false;
  d.UserClimateData = 1;
  // District and map point stay, so here only the county can clear the completion flag.
  ChangeLocation(d, kUserDefinedCounty, d.m_ExtraInt3, d.m_MapPoint);
  return true;
}

std::string LatitudeText(const LayrixDocData& d) {
  return d.nLatLon.GetSize() < 2 ? "" : Utf8ToWindows1252(FormatDegMin(d.nLatLon[0], d.nLatLon[1]));
}

std::string LongitudeText(const LayrixDocData& d) {
  // Needs all four elements, so an array of two still gives a latitude but no longitude.
  return d.nLatLon.GetSize() < 4 ? "" : Utf8ToWindows1252(FormatDegMin(d.nLatLon[2], d.nLatLon[3]));
}

LocationLabels LocationLabelsOf(const LayrixDocData& d) {
  if (d.UserClimateData) return {"User Defined", "User Defined", ""};
  const std::string name = CountyName(d.m_CountyIndex);
  return {name.empty() ? name : name + " County", name, DistrictName(d.m_ExtraInt3)};
}
