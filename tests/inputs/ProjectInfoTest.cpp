// The project information view: completion, the county list and the
// location it stores on the way back to the control panel.
#include <gtest/gtest.h>

#include "inputs/ProjectInfo.h"
#include "inputs/Region.h"

namespace {

LayrixDocData Filled() {
  LayrixDocData d;
  d.City = "c", d.SP = "sp", d.Hwy = "h", d.RP1 = "1", d.RP2 = "2";
  d.ConstType = "t", d.Designer = "d", d.SoilsEngineer = "s";
  return d;
}

TEST(InfoComplete, NeedsTheEightTextsButNotTheNotes) {
  LayrixDocData d = Filled();
  EXPECT_TRUE(InfoComplete(d)) << "notes empty";
  d.City.clear();
  EXPECT_FALSE(InfoComplete(d));
  LayrixDocData e = Filled();
  e.SoilsEngineer.clear();
  // Going back is also what records completion: one missing text is enough to store 0.
  GoBackToControlPanel(e, InfoLocation::Of(e));
  EXPECT_EQ(e.m_InfoDone, 0);
}

TEST(FillCountyList, AllCountiesByDistrictOrNone) {
  InfoLocation all{0, 17, kAllCounties};
  CountyList list = FillCountyList(all);
  EXPECT_EQ(list.counties.size(), std::size_t(kRegionCountyCount));
  // The selection is a position in the list, which equals the county index only because all
  // counties are listed.
  EXPECT_EQ(list.selected, 17);
  EXPECT_EQ(list.districtSelected, 0);

  const int district = DistrictOfCounty(1);
  InfoLocation byDistrict{district, 17, kCountiesByDistrict};
  // The location is passed by reference and corrected: a county outside the listed district is
  // replaced, so list and location agree afterwards.
  list = FillCountyList(byDistrict);
  EXPECT_EQ(byDistrict.county, DistrictCounties(district, 0)) << "county 17 is elsewhere: the first";
  EXPECT_EQ(list.selected, 0);
  for (int county : list.counties) EXPECT_EQ(DistrictOfCounty(county), district);

  InfoLocation none{kNoDistrict, 5, kCountiesByDistrict};
  // Without a district there is nothing to list by, so the mode falls back to all counties and the
  // county becomes the user-defined one, which has no place in the list: -1.
  list = FillCountyList(none);
  EXPECT_EQ(none.listMode, kAllCounties);
  EXPECT_EQ(none.county, kUserDefinedCounty);
  EXPECT_EQ(list.counties.size(), std::size_t(kRegionCountyCount));
  EXPECT_EQ(list.selected, -1);
  EXPECT_EQ(list.districtSelected, -1);
}

TEST(SelectCounty, AnyChangeOfCountyClearsTheFinishedClimate) {
  for (int mode : {kAllCounties, kCountiesByDistrict}) {
    LayrixDocData d = Filled();
    d.m_ClimateDone = 1;
    d.UserClimateData = 1;
    InfoLocation v = InfoLocation::Of(d);
    v.listMode = mode;
    // Position 1 of the list: county 1 of all, or the second of District 1.
    const int county = mode == kAllCounties ? 1 : DistrictCounties(0, 1);
    // The last argument is a list position, so the same 1 means a different county in each mode;
    // the document is updated at once, before going back.
    SelectCounty(d, v, 1);
    EXPECT_EQ(d.m_CountyIndex, county) << mode;
    EXPECT_EQ(v.county, county) << mode;
    EXPECT_EQ(v.district, DistrictOfCounty(county)) << "a county selects its district";
    EXPECT_EQ(d.m_ClimateDone, 0) << mode;
    EXPECT_EQ(d.UserClimateData, 0) << mode;
    EXPECT_TRUE(v.changed) << mode;
  }
}

TEST(SelectDistrict, ListsTheDistrictsCountiesAndClearsTheFinishedClimate) {
  LayrixDocData d = Filled();
  d.m_ClimateDone = 1;
  InfoLocation v = InfoLocation::Of(d);
  // Choosing a district also chooses its first county, since the old one may lie elsewhere, and
  // the document receives both immediately.
  const CountyList list = SelectDistrict(d, v, 4);
  EXPECT_EQ(v.listMode, kCountiesByDistrict);
  EXPECT_EQ(d.m_CountyListMode, kCountiesByDistrict);
  EXPECT_EQ(d.m_ExtraInt3, 4);
  EXPECT_EQ(d.m_CountyIndex, DistrictCounties(4, 0));
  EXPECT_EQ(list.counties.front(), d.m_CountyIndex);
  EXPECT_EQ(d.m_ClimateDone, 0);
}

TEST(GoBackToControlPanel, MovesTheLocationToTheChosenCountysAnchor) {
  LayrixDocData d = Filled();
  d.m_ExtraInt6 = 1;
  InfoLocation v = InfoLocation::Of(d);
  SelectCounty(d, v, 0);  // all counties: county 0
  GoBackToControlPanel(d, v);
  EXPECT_EQ(d.m_InfoDone, 1);
  EXPECT_EQ(d.m_MapPoint, (DocPoint{150, 175}));
  // Degrees and minutes of latitude, then of longitude, the same numbers as in the two texts
  // below.
  const int latLon[] = {46, 32, 93, 36};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.nLatLon[i], latLon[i]);
  EXPECT_EQ(d.m_ExtraInt6, 0);
  // The name of county 0 itself, not of the entry before it.
  EXPECT_EQ(d.County, kRegionCounties[0].name);
  EXPECT_EQ(d.District, DistrictName(DistrictOfCounty(0)));
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // 3 and 2 would become part of the escape.
  EXPECT_EQ(d.m_ExtraText1, "46\xB0" "32'");
  EXPECT_EQ(d.m_ExtraText2, "93\xB0" "36'");

  LayrixDocData same = Filled();
  // No county or district was selected on this location, so going back leaves the point and the
  // empty county name alone.
  GoBackToControlPanel(same, InfoLocation::Of(same));
  EXPECT_EQ(same.m_MapPoint, (DocPoint{120, 193})) << "no change of location: the point stays";
  EXPECT_EQ(same.County, "");
}

}  // namespace
