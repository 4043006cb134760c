// Choosing the location on the climate map page: clicks, typed coordinates
// and the user-defined climate.
#include <gtest/gtest.h>

#include "app/LayrixDoc.h"
#include "inputs/ClimateLocation.h"
#include "inputs/Region.h"

namespace {

const ClimateMap& Map() { return ClimateMap::Region(); }

// A finished project climate at the default point, pavement temperatures
// entered, coordinates once typed.
LayrixDocData FinishedProject() {
  LayrixDocData d;
  // These three values are the opposite of what a click on a new point leaves behind, so a test
  // can see whether the reset took place.
  d.m_ClimateDone = 1;
  d.PaveOrAirT = 0;
  d.m_ExtraInt6 = 1;
  return d;
}

TEST(SelectMapPoint, AClickOnACountyTakesThePointsClimate) {
  LayrixDocData d = FinishedProject();
  // Starting as user defined makes the 0 expected below the work of the click.
  d.UserClimateData = 1;
  ASSERT_TRUE(SelectMapPoint(d, Map(), 165, 250));
  EXPECT_EQ(d.m_CountyIndex, 1);
  EXPECT_EQ(d.m_ExtraInt3, DistrictOfCounty(1));
  EXPECT_EQ(d.m_MapPoint, (DocPoint{165, 250}));
  EXPECT_EQ(d.UserClimateData, 0);
  EXPECT_EQ(d.m_ExtraInt6, 0) << "coordinates follow the point again";
  EXPECT_EQ(d.PaveOrAirT, 1);
  EXPECT_EQ(d.m_SetupInt2, 0) << "the previous temperature input is kept";
  EXPECT_EQ(d.m_ClimateDone, 0) << "a new place: the climate is to be finished again";
}

TEST(SelectMapPoint, AClickOffTheMapOrOnTheSamePointChangesNoLocation) {
  // The first point lies inside the map but on no county; the other two lie beyond its left and
  // right edges.
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{-4, 100}, std::pair{400, 100}}) {
    LayrixDocData d = FinishedProject();
    EXPECT_FALSE(SelectMapPoint(d, Map(), x, y)) << x << "," << y;
    EXPECT_EQ(d.m_MapPoint, (DocPoint{120, 193}));
    EXPECT_EQ(d.PaveOrAirT, 0);
    EXPECT_EQ(d.m_ClimateDone, 1);
  }
  LayrixDocData d = FinishedProject();
  // The result tells whether the point is on a county, not whether anything changed: the project's
  // own point gives true and leaves the finished climate alone.
  EXPECT_TRUE(SelectMapPoint(d, Map(), 120, 193));
  EXPECT_EQ(d.m_ClimateDone, 1) << "the same place";
}

TEST(ApplyTypedCoordinates, OnTheMapTheyMoveThePointOffTheMapNothingIsStored) {
  LayrixDocData d = FinishedProject();
  // Cleared first, so the 1 expected below has to come from the typed coordinates; a click sets
  // the same flag to 0.
  d.m_ExtraInt6 = 0;
  // 46 32' N, 93 36' W is the label anchor of county 0.
  ASSERT_TRUE(ApplyTypedCoordinates(d, Map(), 46, 32, 93, 36));
  EXPECT_EQ(d.m_MapPoint, (DocPoint{150, 175}));
  EXPECT_EQ(d.m_CountyIndex, 0);
  EXPECT_EQ(d.m_ExtraInt6, 1) << "typed";
  EXPECT_EQ(d.nLatLon[1], 32);
  EXPECT_EQ(d.m_ClimateDone, 0);

  LayrixDocData off = FinishedProject();
  // A pair that meets no county is refused as a whole: coordinates, point, county and the finished
  // state all keep their values.
  EXPECT_FALSE(ApplyTypedCoordinates(off, Map(), 40, 0, 94, 0));
  EXPECT_EQ(off.nLatLon[0], 46) << "nLatLon unchanged";
  EXPECT_EQ(off.m_MapPoint, (DocPoint{120, 193}));
  EXPECT_EQ(off.m_CountyIndex, 17);
  EXPECT_EQ(off.m_ClimateDone, 1);
}

TEST(SelectUserDefined, MakesTheClimateUserDefinedOnce) {
  LayrixDocData d = FinishedProject();
  ASSERT_TRUE(SelectUserDefined(d));
  EXPECT_EQ(d.UserClimateData, 1);
  EXPECT_EQ(d.m_CountyIndex, kUserDefinedCounty);
  EXPECT_EQ(d.m_ClimateDone, 0);
  // The result is true only for a call that makes the change, so a repeat on a climate already
  // user defined gives false.
  EXPECT_FALSE(SelectUserDefined(d));
  const LocationLabels labels = LocationLabelsOf(d);
  EXPECT_EQ(labels.countyLabel, "User Defined");
  EXPECT_EQ(labels.pageCounty, "User Defined");
  EXPECT_EQ(labels.pageDistrict, "");
}

TEST(SelectMapPoint, ThroughTheDocumentOnlyARealChangeModifiesTheProject) {
  CLayrixDoc doc;
  // With both fields equal beforehand, keeping the previous temperature input gives the click on
  // the same place nothing to change.
  doc.m_SetupInt2 = doc.PaveOrAirT;  // as after an earlier click
  const auto click = [&](int x, int y) {
    // Edit's result is the one checked here, because SelectMapPoint also returns true for the
    // place the project already has, where Edit reports no change.
    return doc.Edit(DocField::Location, [&](LayrixDocData& d) { SelectMapPoint(d, Map(), x, y); });
  };
  EXPECT_FALSE(click(2, 2)) << "off the map";
  EXPECT_FALSE(click(120, 193)) << "the place the project has";
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(click(165, 250));
  EXPECT_TRUE(doc.IsModified());
}

}  // namespace
