// The default traffic: the generated tables and their rules, the default
// mixes, the vehicle schemes and percentages, and the default spectrum.

#include "inputs/DefaultTraffic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

namespace {

constexpr int kDual = 0, kTandem = 1, kTridem = 2, kSteer = 3;

std::vector<int> Row(const std::array<int, kLoadLevels>& row, int count) {
  return std::vector<int>(row.begin(), row.begin() + count);
}

bool ZeroFrom(const std::array<int, kLoadLevels>& row, int level) {
  return std::all_of(row.begin() + level, row.end(), [](int c) { return c == 0; });
}

long long Total(const AxleRows& rows) {
  long long total = 0;
  for (const auto& row : rows) total += std::accumulate(row.begin(), row.end(), 0LL);
  return total;
}

// The committed arrays are what the generator makes from its seed.
TEST(DefaultTrafficTables, AreWhatTheGeneratorMakes) {
  const std::string command =
      std::string("/usr/bin/python3 '") + LAYRIX_SOURCE_DIR + "/scripts/gen_traffic.py' --check";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DefaultTrafficTables, KeepTheGivenRowsVerbatim) {
  const auto& buses = kDefaultClassTables[0];
  const auto& sixTire = kDefaultClassTables[1];
  EXPECT_THAT(Row(buses[kSteer], 17),
              testing::ElementsAre(0, 1423, 12168, 15827, 9668, 5811, 2852, 1024, 363, 148, 57, 19, 11, 5, 3, 0, 1));
  EXPECT_TRUE(ZeroFrom(buses[kSteer], 17));
  EXPECT_THAT(Row(buses[kDual], 18), testing::ElementsAre(1426, 445, 1322, 6179, 9524, 7010, 5493, 3764, 2015,
                                                          940, 390, 155, 72, 37, 14, 11, 6, 2));
  EXPECT_TRUE(ZeroFrom(buses[kDual], 18));
  EXPECT_THAT(Row(sixTire[kDual], 18), testing::ElementsAre(24571, 59565, 30340, 17490, 10554, 6490, 4268, 2736,
                                                            1602, 700, 287, 125, 58, 34, 14, 7, 2, 3));
  EXPECT_TRUE(ZeroFrom(sixTire[kDual], 18));
  EXPECT_THAT(Row(sixTire[kSteer], 13),
              testing::ElementsAre(0, 114676, 25831, 9258, 3581, 1006, 282, 113, 35, 8, 4, 4, 1));
  EXPECT_TRUE(ZeroFrom(sixTire[kSteer], 13));
  EXPECT_THAT(Row(kTrtableTables[0][kDual], 21),
              testing::ElementsAre(12507, 14871, 15125, 20318, 36993, 38208, 15217, 6962, 5257, 2389, 614, 156,
                                   53, 24, 15, 10, 8, 6, 6, 3, 1));
  EXPECT_TRUE(ZeroFrom(kTrtableTables[0][kDual], 21));
}

TEST(DefaultTrafficTables, KeepTheirRules) {
  // "2 Axle 6 Tire" and "3 Axle Single" have no tridems; the ready-made
  // spectra have no steer axles.
  EXPECT_TRUE(ZeroFrom(kDefaultClassTables[1][kTridem], 0));
  EXPECT_TRUE(ZeroFrom(kDefaultClassTables[2][kTridem], 0));
  for (const auto& table : kTrtableTables) EXPECT_TRUE(ZeroFrom(table[kSteer], 0));

  // No negative count; no steer axle above 34 kips, no dual single above 50.
  const int heaviest[4] = {24, 40, 44, 16};
  auto checkRows = [&](const AxleRows& rows) {
    for (int t = 0; t < 4; ++t) {
      EXPECT_GE(*std::min_element(rows[t].begin(), rows[t].end()), 0);
      EXPECT_TRUE(ZeroFrom(rows[t], heaviest[t] + 1)) << "axle type " << t;
    }
  };
  for (const auto& rows : kDefaultClassTables) checkRows(rows);
  for (const auto& rows : kTrtableTables) checkRows(rows);

  // Class totals from 5340 (7+ Axle Multi-Trailer) to 1996541 (5 Axle Semi).
  for (int c = 0; c < kVehicleClasses; ++c) {
    const long long total = Total(kDefaultClassTables[c]);
    if (c == 9) EXPECT_EQ(total, 5340);
    else if (c == 5) EXPECT_EQ(total, 1996541);
    else EXPECT_TRUE(total > 5340 && total < 1996541) << "class " << c << ": " << total;
  }
}

TEST(DefaultClassMix, ReadsTheTableWithItsIndexesChecked) {
  // Urban and Rural Interstate share the 95 % mix but not the 50 % one.
  EXPECT_EQ(DefaultClassMix(0, 0), DefaultClassMix(0, 1));
  EXPECT_NE(DefaultClassMix(1, 0), DefaultClassMix(1, 1));
  EXPECT_DOUBLE_EQ(DefaultClassMix(0, 3)[4], 15.5);
  EXPECT_DOUBLE_EQ(DefaultClassMix(1, 2)[7], 0.4);
  EXPECT_DOUBLE_EQ(AutosPercent(DefaultClassMix(0, 3)), 73.1);
  // Custom and the TRTABLE types (which overflowed the table) have no mix; a
  // reliability from a file other than 0 or 1 reads the 95 % rows.
  EXPECT_DOUBLE_EQ(AutosPercent(DefaultClassMix(0, 5)), 100);
  for (int type : {6, 7, 8, -1}) EXPECT_EQ(DefaultClassMix(0, type), VehiclePercents{}) << type;
  EXPECT_EQ(DefaultClassMix(7, 3), DefaultClassMix(0, 3));
}

TEST(VehiclePercentages, FollowTheLevelAndTheScheme) {
  LayrixDocData d;
  d.vFHWA[0] = 3;
  d.SpecMode = 0;
  d.SpecTrafficType = 4;
  SpecReliability(d) = 1;
  EXPECT_EQ(VehiclePercentages(d), DefaultClassMix(1, 4));
  d.TRTABLE = 1;
  EXPECT_DOUBLE_EQ(VehiclePercentages(d)[0], d.vDruvo[0]);
  d.TRTABLE = 0;
  d.SpecMode = 1;
  d.FHWAVehicles = 1;
  EXPECT_DOUBLE_EQ(VehiclePercentages(d)[0], 3);
}

TEST(VehicleScheme, TransfersFhwaClassesIntoDruvoTypes) {
  LayrixDocData d;
  const double fhwa[10] = {1, 2, 3, 4, 10, 6, 7, 0.5, 0.25, 0.125};
  std::copy(fhwa, fhwa + 10, d.vFHWA);
  d.vDruvo[8] = 9;
  d.FHWAVehicles = 0;
  const VehiclePercents pct = ApplyVehicleScheme(d, true);
  // Class 8 at 10 % gives 4.9 % "3 Axle Semi" and 5.1 % "4 Axle Semi"; the
  // rest fold as the scheme says, to 2 decimals; types 8 and 9 are kept.
  EXPECT_THAT(pct, testing::ElementsAre(2, 7, 4.9, 5.1, 6, 7, 1, 0.88, 9, 0));
  EXPECT_THAT(d.vDruvo, testing::ElementsAre(2, 7, 4.9, 5.1, 6, 7, 1, 0.88, 9, 0));

  // Without the transfer the Druvo types stay; FHWA rounds its own.
  d.vFHWA[0] = 1.234;
  d.FHWAVehicles = 1;
  EXPECT_DOUBLE_EQ(ApplyVehicleScheme(d, true)[0], 1.23);
  EXPECT_DOUBLE_EQ(d.vDruvo[0], 2);
}

TEST(VehiclePercentage, IsCheckedAloneAndInTheSum) {
  VehiclePercents pct{};
  pct[0] = 60;
  pct[1] = 30;
  struct Case {
    int row;
    double typed, stored;
    const char* message;
  } cases[] = {
      {2, 5, 5, ""},
      {2, 10, 10, ""},
      {0, 70, 70, ""},  // replaces its own 60
      {2, -1, 0, "A vehicle percentage must be at least 0"},
      {3, 150, 10,
       "The vehicle percentages must add up to no more than 100; this one was set to 10"},
      {2, 12.5, 10, "The vehicle percentages must add up to no more than 100; this one was set to 10"},
  };
  for (const Case& c : cases) {
    const PercentEntry entry = CheckVehiclePercentage(pct, c.row, c.typed);
    EXPECT_DOUBLE_EQ(entry.value, c.stored) << c.row << " " << c.typed;
    EXPECT_EQ(entry.message, c.message) << c.row << " " << c.typed;
  }
  EXPECT_EQ(CheckVehiclePercentage({}, 0, 101).message, "A vehicle percentage must be no greater than 100");
  // The room left is cut, not rounded, to 2 decimals: 89.995 leaves 10, not 10.01.
  VehiclePercents fine{};
  fine[0] = 89.995;
  EXPECT_DOUBLE_EQ(CheckVehiclePercentage(fine, 1, 20).value, 10);
}

// Two classes with a few loaded levels, in the FHWA scheme: each class's
// share of the lifetime traffic T spread by its table, all scaled so that the
// steer axles equal the trucks. Expected counts computed by hand (python3):
// E = 10000 + 26666.67 steers, k = 0.1 T / E = 2.72727.
DefaultClassTables TwoClassFixture() {
  DefaultClassTables t{};
  t[0][kSteer][4] = 10;  // Buses
  t[0][kDual][5] = 10;
  t[5][kSteer][5] = 100;  // 5 Axle Semi
  t[5][kTandem][15] = 150;
  t[5][kTandem][6] = 50;
  return t;
}

TEST(DefaultSpectrum, ScalesTheClassTablesToTheTrucks) {
  VehiclePercents pct{};
  pct[0] = 2;
  pct[5] = 8;
  const Spectrum s = ComputeDefaultSpectrum(TwoClassFixture(), kTrtableTables, pct, true, false, 5, 1e6);
  EXPECT_EQ(s[kSteer][4], 27273);
  EXPECT_EQ(s[kDual][5], 27273);
  EXPECT_EQ(s[kSteer][5], 72727);
  EXPECT_EQ(s[kTandem][15], 109091);
  EXPECT_EQ(s[kTandem][6], 36364);
  long long all = 0;
  for (const auto& row : s) all += std::accumulate(row.begin(), row.end(), 0LL);
  EXPECT_EQ(all, 27273 + 27273 + 72727 + 109091 + 36364);
}

TEST(DefaultSpectrum, SplitsTheSemisIntoWholeDruvoAxles) {
  // 101 and 3 axles of the 3 & 4 axle semis become 49 + 52 and 1 + 2 axles
  // of the 3 and 4 axle semis (0.49 and 0.51, each rounded); at 1 % each the
  // dual count is 587 (587.11; 594 had the parts not been rounded).
  DefaultClassTables t{};
  t[4][kSteer][4] = 101;
  t[4][kDual][5] = 3;
  VehiclePercents pct{};
  pct[2] = 1;
  pct[3] = 1;
  const Spectrum s = ComputeDefaultSpectrum(t, kTrtableTables, pct, false, false, 5, 1e6);
  EXPECT_EQ(s[kSteer][4], 20000);
  EXPECT_EQ(s[kDual][5], 587);
}

TEST(DefaultSpectrum, IsEmptyWithoutTraffic) {
  VehiclePercents pct{};
  pct[0] = 2;
  const Spectrum none{};
  // No trucks in the mix (the steer sum E = 0), no lifetime traffic, a
  // negative one: nothing to scale, all zeros rather than a division by 0.
  EXPECT_EQ(ComputeDefaultSpectrum(TwoClassFixture(), kTrtableTables, {}, true, false, 5, 1e6), none);
  EXPECT_EQ(ComputeDefaultSpectrum(TwoClassFixture(), kTrtableTables, pct, true, false, 5, 0), none);
  EXPECT_EQ(ComputeDefaultSpectrum(TwoClassFixture(), kTrtableTables, pct, true, false, 5, -5e5), none);
}

TEST(DefaultSpectrum, TrtableTypesReadTheirOwnSpectra) {
  LayrixDocData d;
  d.TRTABLE = 1;
  d.SpecMode = 0;
  d.SpecTrafficType = 6;  // Druvo WIM Average: ready-made spectrum 0
  d.Pressure[0] = 120;
  d.bAxle[6] = 1;
  // T = 20 years x 1000 x 365 = 7,300,000: each count x 36.5, half up
  // (12507 x 36.5 = 456505.5).
  BuildDefaultSpectrum(d, 7.3e6);
  EXPECT_EQ(d.nLoadRange[kDual][0], 456506);
  EXPECT_EQ(d.nLoadRange[kDual][20], 37);  // 1 x 36.5
  EXPECT_EQ(d.nLoadRange[kTandem][10], static_cast<int>(kTrtableTables[0][kTandem][10] * 36.5 + 0.5));
  EXPECT_THAT(d.bAxle, testing::ElementsAre(1, 1, 1, 0, 0, 0, 0, 0));
  EXPECT_TRUE(ZeroFrom(std::to_array(d.nLoadRange[kSteer]), 0));
  EXPECT_EQ(d.Pressure[0], 100);
  EXPECT_EQ(d.ySpace[5], 54);

  // The heavy spectrum is the second one (types 6-8 less 6, not 6-8).
  d.SpecTrafficType = 7;
  BuildDefaultSpectrum(d, 7.3e6);
  EXPECT_EQ(d.nLoadRange[kDual][3], static_cast<int>(kTrtableTables[1][kDual][3] * 36.5 + 0.5));
  // A standard type in TRTABLE mode has no ready-made spectrum.
  d.SpecTrafficType = 3;
  BuildDefaultSpectrum(d, 7.3e6);
  EXPECT_TRUE(ZeroFrom(std::to_array(d.nLoadRange[kDual]), 0));
}

TEST(DefaultSpectrum, ClearsTheSingleTireTypes) {
  LayrixDocData d;
  d.SpecMode = 0;
  d.SpecTrafficType = 3;
  for (int t = 4; t < 8; ++t) {
    d.bAxle[t] = 1;
    d.nLoadRange[t][3] = 9;
  }
  BuildDefaultSpectrum(d, 1e6);
  EXPECT_THAT(d.bAxle, testing::ElementsAre(1, 1, 1, 1, 0, 0, 0, 0));
  for (int t = 4; t < 8; ++t) EXPECT_TRUE(ZeroFrom(std::to_array(d.nLoadRange[t]), 0));
  // Rural Highway at 95 %: 26.9 % trucks; the steer axles are the trucks of
  // the design life.
  const long long steers =
      std::accumulate(std::begin(d.nLoadRange[kSteer]), std::end(d.nLoadRange[kSteer]), 0LL);
  EXPECT_NEAR(steers, 269000, 10);
}

}  // namespace
