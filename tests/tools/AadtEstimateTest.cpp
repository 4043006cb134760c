// The AADT estimate: the ESAL value not given follows from the period's
// growth (figures worked by hand from the growth sums), and the AADT from the
// first year's ESALs and the traffic type's vehicle factor.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/AadtEstimate.h"

namespace {

TEST(AadtEstimate, TheValueNotGivenFollowsFromTheGrowth) {
  struct Case {
    const char* name;
    int mode, compound, years;
    double rate;
    std::int64_t lifetime, firstYear;  // given; the other is ignored
    std::int64_t lifetimeAfter, firstYearAfter;
    double lifetimeMillions, firstYearMillions;
  };
  const Case cases[] = {
      // S = ((1.02)^20 - 1) / 0.02 = 24.297: 10,000,000 / S = 411,573 -> 411,600.
      {"lifetime, compound 2 %", 0, 1, 20, 2, 10000000, 0, 10000000, 411600, 10, 0.4116},
      // S = 20 + 0.02 x 190 = 23.8: 420,168 -> 420,200.
      {"lifetime, simple 2 %", 0, 0, 20, 2, 10000000, 0, 10000000, 420200, 10, 0.4202},
      // S = 20: 10,000 thousands, already whole.
      {"first year, no growth", 1, 0, 20, 0, 0, 500000, 10000000, 500000, 10, 0.5},
      // S = 1: 123.457 thousands rounded up to 124.
      {"first year, one year", 1, 0, 1, 0, 0, 123457, 124000, 123457, 0.124, 0.1235},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AadtEstimate e;
    e.esalMode = c.mode;
    e.compound = c.compound;
    e.designPeriod = c.years;
    e.growthRate = c.rate;
    e.lifetimeCount = c.lifetime;
    e.firstYearCount = c.firstYear;
    e.firstYearEsals = static_cast<double>(c.firstYear);
    RecalcAadt(e);
    EXPECT_EQ(e.lifetimeCount, c.lifetimeAfter);
    EXPECT_EQ(e.firstYearCount, c.firstYearAfter);
    EXPECT_DOUBLE_EQ(e.lifetimeMillions, c.lifetimeMillions);
    EXPECT_DOUBLE_EQ(e.firstYearMillions, c.firstYearMillions);
  }
}

TEST(AadtEstimate, GivenEsalsMustCountAtLeastOne) {
  const struct {
    int mode;
    double millions;
    const char* message;
  } cases[] = {
      {0, -1, kLifetimeEsalsMessage},        {0, 0, kLifetimeEsalsMessage},
      {0, 0.0000009, kLifetimeEsalsMessage},  // no whole ESAL
      {0, 0.000001, ""},                     {0, 2, ""},
      {1, -0.5, kFirstYearEsalsMessage},      {1, 0.1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RefuseGivenEsals(c.mode, c.millions), c.message) << c.mode << " " << c.millions;
}

TEST(AadtEstimate, TheAadtIsTheFirstYearOverTheVehicleFactor) {
  AadtEstimate e;
  e.esalMode = 1;
  e.designPeriod = 20;
  e.firstYearCount = 1000000;
  e.firstYearEsals = 1000000;
  // Structural number 0: Urban Interstate's factor is its c0, 38.673.
  RecalcAadt(e);
  EXPECT_EQ(AadtText(e.aadt), "25,858");
  // Structural number 3: 38.673 + 38.964 - 33.4224 + 8.0946 = 52.309.
  e.structuralNumber = 3;
  RecalcAadt(e);
  EXPECT_EQ(AadtText(e.aadt), "19,117");
}

TEST(AadtEstimate, APeriodBelowOneYearChangesNoCountAndFieldsStayFinite) {
  AadtEstimate e;
  e.designPeriod = 0;
  e.lifetimeCount = 5000000;
  e.firstYearCount = 250000;
  e.firstYearEsals = 250000;
  RecalcAadt(e);
  EXPECT_EQ(e.firstYearCount, 250000);
  EXPECT_DOUBLE_EQ(e.lifetimeMillions, 5);
  EXPECT_TRUE(std::isfinite(e.aadt));
  // Millions typed beyond any count stay a count, not an overflow.
  EXPECT_EQ(EsalCountOfMillions(0.4116), 411600);
  EXPECT_EQ(EsalCountOfMillions(-3), 0);
  EXPECT_GT(EsalCountOfMillions(1e30), 0);
}

}  // namespace
