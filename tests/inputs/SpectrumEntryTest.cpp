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
  d.nLoadRange[kTandem][44] = 8; // not checked
  d.bAxle[kDual] = d.bAxle[kSteer] = 1;
  OverlapResult r = ApplyOverlap(d);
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
  r = ApplyOverlap(d);
  EXPECT_FALSE(r.Changed());
  EXPECT_EQ(r.message, "");
}

// Every season's spectrum and the all-year one, each for the types checked
// there, whichever season is shown and in either mode: the counts left are
// the same, the All Seasons sums are left to the totals, and the message names
// the types once.
TEST(ApplyOverlap, ZeroesEverySeasonAndTheAllYearSpectrumWhateverIsShown) {
  LayrixDocData base = AllYearDualTire();
  base.Pressure[kTandem] = 25;  // n = floor(8 x 25 x 13.5^2 x pi / 8000) = 14
  for (int s = 0; s < 5; ++s) {
    base.m_SpectrumInt1[s][kDual] = 1;
    base.nSeasRange[s][kDual][27] = 10 + s;  // carried
    base.nSeasRange[s][kDual][30] = 20 + s;  // overlaps
  }
  base.m_SpectrumInt1[1][kDual] = 0;  // not checked in Winter: kept
  base.bSeason[3] = 0;                // a season that takes no part is held too
  base.m_SpectrumInt1[4][kTandem] = 1;
  base.nSeasRange[4][kTandem][14] = 6;
  base.nSeasRange[5][kDual][30] = 99;  // the sums of the last refresh
  base.bAxle[kDual] = 1;
  base.nLoadRange[kDual][27] = 8;
  base.nLoadRange[kDual][30] = 9;
  for (int seasonal : {0, 1})
    for (int shown = 0; shown <= 5; ++shown) {
      SCOPED_TRACE(testing::Message() << "seasonal " << seasonal << ", season shown " << shown);
      LayrixDocData d = base;
      d.SeasonalSpectra() = seasonal;
      d.m_SelectedSeason() = shown;
      const OverlapResult r = ApplyOverlap(d);
      EXPECT_EQ(r.zeroedCounts, 6);
      EXPECT_EQ(r.message,
                "The tires of Dual Tire, Dual Tandem axles would overlap at the heaviest load levels; the axle "
                "counts of those levels were set to 0.");
      for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(d.nSeasRange[s][kDual][27], 10 + s) << s;
        EXPECT_EQ(d.nSeasRange[s][kDual][30], s == 1 ? 21 : 0) << s;
      }
      EXPECT_EQ(d.nSeasRange[4][kTandem][14], 0);
      EXPECT_EQ(d.nSeasRange[5][kDual][30], 99);
      EXPECT_EQ(d.nLoadRange[kDual][27], 8);
      EXPECT_EQ(d.nLoadRange[kDual][30], 0);
      EXPECT_FALSE(r.enabled[kTandem][14]);
      EXPECT_TRUE(r.enabled[kTandem][13]);
      EXPECT_FALSE(ApplyOverlap(d).Changed()) << "a second pass finds nothing";
    }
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
