// The Advanced load-spectrum page's checks: tire overlap, axle geometry,
// spectrum cells and the WIM duration.

#include "inputs/SpectrumEntry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

constexpr int kDual = 0, kTandem = 1, kSteer = 3, kSingleTridem = 6;

TEST(OverlapLevelCount, LimitsTheLoadsByPressureAndSpacing) {
  struct Case {
    int type;
    double pressure, tireSpacing, axleSpacing;
    int levels;
  } cases[] = {
      {kDual, 100, 13.5, 0, 28},          // floor(4 x 100 x 13.5^2 x pi / 8000) = floor(28.6)
      {kDual, 25, 6, 0, 1},               // 1.41
      {kTandem, 100, 13.5, 0, 45},        // 57.3, at most 45
      {kSingleTridem, 50, 0, 18, 38},     // the axle spacing: 6 x 50 x 18^2 x pi / 8000 = 38.2
      {kSteer, 25, 0, 0, 45},             // no limit
      {4, 250, 0, 0, 45},
      {7, 100, 0, 0, 45},
      {kDual, 0, 13.5, 0, 0},             // from a file: nothing carries
      {kDual, -100, 13.5, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OverlapLevelCount(c.type, c.pressure, c.tireSpacing, c.axleSpacing), c.levels)
        << c.type << " " << c.pressure;
}

LayrixDocData AllYearDualTire() {
  LayrixDocData d;  // all-year, no counts
  d.Pressure[kDual] = 100;
  d.xSpace[kDual] = 13.5;
  return d;
}

TEST(ApplyOverlap, ZeroesOverlappingLevelsAndSaysSo) {
  LayrixDocData d = AllYearDualTire();
  d.nLoadRange[kDual][27] = 5;   // 56 kips: carried
  d.nLoadRange[kDual][28] = 6;   // 58 kips and more overlap
  d.nLoadRange[kDual][44] = 7;
  d.nLoadRange[kTandem][44] = 8; // not shown
  const int shown[8] = {1, 0, 0, 1, 0, 0, 0, 0};
  OverlapResult r = ApplyOverlap(d, shown);
  EXPECT_TRUE(r.enabled[kDual][27]);
  for (int l = 28; l < 45; ++l) EXPECT_FALSE(r.enabled[kDual][l]) << l;
  EXPECT_THAT(r.enabled[kSteer], testing::Each(true));
  EXPECT_THAT(r.enabled[kTandem], testing::Each(true));
  EXPECT_EQ(d.nLoadRange[kDual][27], 5);
  EXPECT_EQ(d.nLoadRange[kDual][28], 0);
  EXPECT_EQ(d.nLoadRange[kDual][44], 0);
  EXPECT_EQ(d.nLoadRange[kTandem][44], 8);
  EXPECT_TRUE(r.Changed());
  EXPECT_EQ(r.zeroedCounts, 2);
  EXPECT_EQ(r.message,
            "The tires of Dual Tire axles would overlap at the heaviest load levels; the axle counts of "
            "those levels were set to 0.");

  // Once zeroed, a refresh finds nothing to change: no modification, no message.
  r = ApplyOverlap(d, shown);
  EXPECT_FALSE(r.Changed());
  EXPECT_EQ(r.message, "");
}

TEST(ApplyOverlap, WorksOnTheSeasonShownOnly) {
  LayrixDocData d = AllYearDualTire();
  d.SeasonalSpectra() = 1;
  d.m_SelectedSeason() = 2;
  d.nLoadRange[kDual][30] = 9;      // the all-year spectrum is not shown
  d.nSeasRange[2][kDual][30] = 4;
  d.nSeasRange[1][kDual][30] = 3;   // another season
  const int shown[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(ApplyOverlap(d, shown).Changed());
  EXPECT_EQ(d.nSeasRange[2][kDual][30], 0);
  EXPECT_EQ(d.nSeasRange[1][kDual][30], 3);
  EXPECT_EQ(d.nLoadRange[kDual][30], 9);

  // An empty season shown leaves the all-year spectrum as it was (it was
  // copied over it).
  d.m_SelectedSeason() = 0;
  EXPECT_FALSE(ApplyOverlap(d, shown).Changed());
  EXPECT_EQ(d.nLoadRange[kDual][30], 9);
}

TEST(ValidateAxleGeometry, HoldsValuesAtTheirLimits) {
  struct Case {
    GeometryRow row;
    double typed;
    bool si;
    double stored;
    const char* message;
  } cases[] = {
      {GeometryRow::TirePressure, 100, false, 100, ""},
      {GeometryRow::TireSpacing, 40, false, 36, "Wheel spacing must be no greater than 36 in."},
      {GeometryRow::TireSpacing, 5, false, 6, "Wheel spacing must be at least 6 in."},
      {GeometryRow::TirePressure, 20, true, 25, "Tire pressure must be at least 172 kPa"},
      {GeometryRow::TirePressure, 300, true, 250, "Tire pressure must be no greater than 1,724 kPa"},
      {GeometryRow::AxleSpacing, 200, true, 120, "Axle spacing must be no greater than 3,048 mm"},
      {GeometryRow::AxleSpacing, 17.99, false, 18, "Axle spacing must be at least 18 in."},
      {GeometryRow::AxleSpacing, 18, false, 18, ""},
  };
  for (const Case& c : cases) {
    const GeometryEntry e = ValidateAxleGeometry(c.row, c.typed, c.si);
    EXPECT_EQ(e.value, c.stored) << c.typed;
    EXPECT_EQ(e.message, c.message) << c.typed;
  }
}

TEST(ReadSpectrumCount, KeepsTheSignAndTheRange) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"1,234", true, 1234},   {" 12.5 ", true, 13},     {"0", true, 0},
      {"", true, 0},           {"2,147,483,647", true, 2147483647},
      {"-5", false, 0},        // once read as 5
      {"2,5", false, 0},       // once read as 25
      {"3000000000", false, 0}, {"1e400", false, 0},
  };
  for (const Case& c : cases) {
    const CountEntry e = ReadSpectrumCount(c.text, "Steer, 1 - 3 kips");
    EXPECT_EQ(e.ok, c.ok) << c.text;
    EXPECT_EQ(e.value, c.value) << c.text;
  }
  const std::string refusal = ReadSpectrumCount("2,5", "Steer, 1 - 3 kips").message;
  EXPECT_EQ(refusal.rfind("Steer, 1 - 3 kips \"2,5\" is not taken", 0), 0u) << refusal;
  EXPECT_EQ(ReadSpectrumCount("-5", "").message, "An axle count must be at least 0");
  EXPECT_EQ(ReadSpectrumCount("3000000000", "").message, "An axle count must be no greater than 2,147,483,647");
}

TEST(ReadWimDuration, AddsHoursAsAFractionOfADay) {
  struct Case {
    int days;
    double hours;
    bool ok;
    double wimDays;
  } cases[] = {
      {3, 12, true, 3.5},  {0, 0, true, 0},     {7, 0, true, 7},
      {1, 23.99, true, 1 + 23.99 / 24},
      {-1, 0, false, 0},   {1, -2, false, 0},   {1, 24, false, 0},
      {1, 23.999, false, 0},  // 24.00 to 2 decimals
  };
  for (const Case& c : cases) {
    const WimDurationEntry e = ReadWimDuration(c.days, c.hours);
    EXPECT_EQ(e.ok, c.ok) << c.days << " " << c.hours;
    EXPECT_DOUBLE_EQ(e.days, c.wimDays) << c.days << " " << c.hours;
    EXPECT_EQ(e.message.empty(), c.ok);
  }
}

}  // namespace
