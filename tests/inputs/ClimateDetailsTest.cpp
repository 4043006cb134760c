// The climate's Details page: limits of the typed values and what each edit
// stores.
#include <gtest/gtest.h>

#include <vector>

#include "inputs/ClimateDetails.h"
#include "inputs/ClimateSeasons.h"
#include "inputs/Region.h"

namespace {

// Rounding to whole displayed units is silent: 91.4 becomes 91 and 159.6 becomes 160 with an empty
// message. A message comes only when a limit is applied. The limits are rounded in the displayed
// unit too: 120 F is 48.9 C, so 49 C is the maximum.
TEST(CheckClimateValue, ClampsToTheDisplayedLimitWithItsMessage) {
  struct Case {
    ClimateQuantity quantity;
    double typed;
    bool si;
    int unit;
    double value;
    const char* message;
  } cases[] = {
      {ClimateQuantity::SeasonLength, 400, false, kSeasonDays, 365, "Value must be no greater than 365 Days"},
      {ClimateQuantity::SeasonLength, 60, false, kSeasonWeeks, 52, "Value must be no greater than 52 Weeks"},
      {ClimateQuantity::SeasonLength, -3, false, kSeasonDays, 0, "Value must be at least 0 Days"},
      {ClimateQuantity::SeasonLength, 91.4, false, kSeasonDays, 91, ""},
      {ClimateQuantity::PavementTemp, -40, false, kSeasonDays, -25,
       "Pavement Temperature must be at least -25 \u00B0F"},
      // -25 F is -31.7 C: the limit is the displayed -32 C.
      {ClimateQuantity::PavementTemp, -40, true, kSeasonDays, -32,
       "Pavement Temperature must be at least -32 \u00B0C"},
      {ClimateQuantity::PavementTemp, 159.6, false, kSeasonDays, 160, ""},
      {ClimateQuantity::AirTemp, 130, false, kSeasonDays, 120, "Air Temperature must be no greater than 120 \u00B0F"},
      {ClimateQuantity::AirTemp, 50, true, kSeasonDays, 49, "Air Temperature must be no greater than 49 \u00B0C"},
  };
  for (const Case& c : cases) {
    const CheckedValue checked = CheckClimateValue(c.quantity, c.typed, c.si, c.unit);
    EXPECT_DOUBLE_EQ(checked.value, c.value) << c.message;
    EXPECT_EQ(checked.message, c.message);
  }
}

// The edit receives the value already held by CheckClimateValue, so 400 arrives as 365. It does
// not even out the year: the returned total is 639 days, and bringing that to 365 is the work of
// NormalizeSeasonTotal. Shares are stored as days / 365, hence 1.0 for Fall.
TEST(EditSeasonLength, FourHundredDaysBecome365AndTheClimateUserDefined) {
  LayrixDocData d;
  d.m_ClimateDone = 1;
  SeasonLengthsEdit page{{91, 102, 14, 65, 93}};
  const CheckedValue checked = CheckClimateValue(ClimateQuantity::SeasonLength, 400, false, kSeasonDays);
  const double total = EditSeasonLength(d, page, 0, checked.value, kSeasonDays);
  EXPECT_DOUBLE_EQ(total, 365 + 102 + 14 + 65 + 93);
  EXPECT_EQ(d.UserClimateData, 1);
  EXPECT_EQ(d.m_CountyIndex, kUserDefinedCounty);
  EXPECT_EQ(d.m_ClimateDone, 0);
  EXPECT_DOUBLE_EQ(d.userDur[0], 1.0);
  EXPECT_DOUBLE_EQ(d.userDur[1], 102.0 / 365);
}

TEST(ToggleSeason, ASeasonPutBackGetsItsLengthBackUntilALengthIsEdited) {
  LayrixDocData d;
  SeasonLengthsEdit page{{91, 102, 14, 65, 93}};
  // Taking Winter out gives 365 - 102 = 263, and its flag and stored share go to 0 together. The
  // page object remembers the 102 days, so the same object has to go through all the calls for the
  // length to come back.
  EXPECT_DOUBLE_EQ(ToggleSeason(d, page, 1, false, kSeasonDays), 263);
  EXPECT_EQ(d.bSeason[1], 0);
  EXPECT_DOUBLE_EQ(d.userDur[1], 0);
  EXPECT_DOUBLE_EQ(ToggleSeason(d, page, 1, true, kSeasonDays), 365);
  EXPECT_EQ(d.bSeason[1], 1);

  ToggleSeason(d, page, 1, false, kSeasonDays);
  // Editing Summer drops the length remembered for Winter, which then returns with 0 days instead
  // of 102.
  EditSeasonLength(d, page, 4, 100, kSeasonDays);
  ToggleSeason(d, page, 1, true, kSeasonDays);
  EXPECT_DOUBLE_EQ(page.lengths[1], 0) << "a length was edited meanwhile";

  ToggleSeason(d, page, 0, false, kSeasonDays);
  EXPECT_EQ(page.included[0], 1) << "Fall always takes part";
}

TEST(EditSeasonTemperature, StoresDegreesFahrenheitForAUserDefinedClimate) {
  LayrixDocData d;
  d.SIUnits = 1;
  // The value comes in the displayed unit: 50 C is stored as 50 x 1.8 + 32 = 122 F. One pavement
  // edit fills the four depth rows and row 4, the typed row.
  EXPECT_EQ(EditSeasonTemperature(d, 2, true, 50), "");
  for (int row = 0; row < 5; ++row) EXPECT_DOUBLE_EQ(UserPaveTempRow(d, row)[2], 122) << row;
  EXPECT_DOUBLE_EQ(d.userPaveT()[2], 122) << "the row the project file keeps";
  EXPECT_EQ(d.UserClimateData, 1);
  EXPECT_EQ(d.m_CountyIndex, kUserDefinedCounty);
  EXPECT_EQ(d.m_ExtraInt3, kNoDistrict);

  // The limit is applied to the displayed value before the conversion, so 60 C is held at 49 C and
  // stored as 120.2 F, slightly above 120 F.
  EXPECT_EQ(EditSeasonTemperature(d, 4, false, 60), "Air Temperature must be no greater than 49 \u00B0C");
  EXPECT_NEAR(d.userAirT[4], 49 * 1.8 + 32, 1e-12);
}

TEST(ClimateDetails, TemperatureInputKindAndThawDepth) {
  LayrixDocData d;
  ChooseTemperatureInput(d, 1);
  EXPECT_EQ(d.UserClimateData, 0) << "calculating from air keeps the map point's climate";
  ChooseTemperatureInput(d, 0);
  EXPECT_EQ(d.PaveOrAirT, 0);
  EXPECT_EQ(d.UserClimateData, 1);
  EXPECT_EQ(d.m_ExtraInt3, kNoDistrict);

  d.SIUnits = 1;
  // Typed in mm under SI, kept in inches: 254 / 25.4 = 10.
  SetThawDepth(d, 254);
  EXPECT_DOUBLE_EQ(d.ThawDepth, 10);
}

// The map point's region shows 42, 14, 31, 50 and 67 F; Winter's was typed
// as 18. The others were left alone and keep the air temperatures behind
// them, though the project's own differ from the ones shown.
TEST(TakeBackPavementTempDialog, KeepsTheLocationAndStoresOnlyTheTypedAirTemperatures) {
  LayrixDocData d;
  PavementDepths depths = PavementDepthsOf(d);
  ChooseDepthOption(depths, 0, kDepthHalf);
  const double shown[5] = {42, 18, 31, 50, 67};
  // Unlike EditSeasonTemperature, taking the dialog back leaves the climate tied to its county.
  // Only 18 differs from the region's 14, so only that entry is written; 34 and 53 stay although
  // 31 and 50 were shown.
  TakeBackPavementTempDialog(d, depths, shown);
  EXPECT_EQ(d.UserClimateData, 0);
  EXPECT_EQ(d.m_CountyIndex, 17);
  EXPECT_DOUBLE_EQ(d.m_TempDepthFraction[0], 0.5);
  EXPECT_DOUBLE_EQ(d.zT[0], 2.25);
  EXPECT_EQ(std::vector<double>(d.userAirT, d.userAirT + 5), (std::vector<double>{42, 18, 34, 53, 67}));
}

}  // namespace
