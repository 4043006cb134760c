// The weekly asphalt moduli: the air temperature of each week on the annual
// sine, the pavement temperature at the layer's temperature depth and the mix
// modulus there; and the weekly run putting them into the engine.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/LayrixDocData.h"
#include "engine/Damage.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasTemperature.h"
#include "output/OutputWorkCopy.h"
#include "support/RunServices.h"

namespace {

// Basic level, weekly asphalt: asphalt over old asphalt, each with its own
// mix and temperature depth, aggregate base and soils below.
LayrixDocData WeeklyProject() {
  LayrixDocData d;
  d.StrucMode = 0;
  d.m_WeeklyHMA = 1;
  d.m_LastAsphaltLayer = 1;
  d.nMat[1] = 1;  // old HMA
  d.zT[0] = 1.5;
  d.zT[1] = 6.0;
  d.m_MixRecord[1][kMixVa] = d.m_MixRecord[0][kMixVa] + 2;  // a second, leaner mix
  d.m_SetupValue1 = 50.0;
  d.m_AirTempAmplitude = 25.0;
  d.MeanHE() = 1;
  return d;
}

// The week's modulus written out from the sine of the year.
double ExpectedModulus(const LayrixDocData& d, int week, int mix, double& nu) {
  const double air = d.m_SetupValue1 + d.m_AirTempAmplitude * std::sin(2 * M_PI * week / 52.0);
  double coef[16];
  for (int i = 0; i < 16; ++i) coef[i] = d.m_WitczakCoef[i];
  double e = 0;
  MixModulusAndPoisson(PavementTempAtDepth(air, d.zT[mix]), d.m_MixRecord[mix], coef, e, nu);
  return e;
}

TEST(WeeklyModuli, FollowTheWeeksTemperatureAtEachLayersDepth) {
  LayrixDocData d = WeeklyProject();
  OutputWork w;
  CopyDocumentToOutputWork(d, w);
  DamageRunner(w).ComputeWeeklyModuli();
  const double oldHmaShift = std::pow(10.0, 0.0057 * 77 - 0.914);
  for (int week : {0, 6, 13, 26, 39, 51}) {
    SCOPED_TRACE(week);
    double nu0 = 0, nu1 = 0;
    const double e0 = ExpectedModulus(d, week, 0, nu0);
    const double e1 = ExpectedModulus(d, week, 1, nu1);
    EXPECT_NEAR(w.m_dStepHmaE[week][0], e0, 1e-6 * e0);
    EXPECT_NEAR(w.m_dStepHmaNu[week][0], nu0, 1e-9);
    EXPECT_NEAR(w.m_dStepHmaE[week][1], e1 * oldHmaShift, 1e-6 * e1);
    EXPECT_NEAR(w.m_dStepHmaNu[week][1], nu1, 1e-9);
    // Mean values on: the design modulus is the mean.
    EXPECT_EQ(w.m_dStepHmaDesignE[week][0], w.m_dStepHmaE[week][0]);
    // The base keeps its season's values.
    const int s = w.m_nWeekSeason[week];
    EXPECT_EQ(w.m_dStepHmaE[week][2], w.m_dSeasonE[s][2]);
    EXPECT_EQ(w.m_dStepHmaNu[week][2], w.m_dSeasonNu[s][2]);
  }
  // The coldest week (39) is far stiffer than the warmest (13), and two weeks
  // of one season differ.
  EXPECT_GT(w.m_dStepHmaE[39][0], 3 * w.m_dStepHmaE[13][0]);
  ASSERT_EQ(w.m_nWeekSeason[9], w.m_nWeekSeason[20]);
  EXPECT_NE(w.m_dStepHmaE[9][0], w.m_dStepHmaE[20][0]);
}

TEST(WeeklyModuli, LiftsUseTheLastLiftAndDesignValuesFallBelowTheMean) {
  LayrixDocData d = WeeklyProject();
  d.m_LastAsphaltLayer = 0;
  d.nMat[1] = 2;
  d.nLifts[0] = 1;  // two lifts: the bottom lift's mix and depth
  d.MeanHE() = 0;
  d.Confidence() = 90;
  for (int s = 0; s < 5; ++s) d.m_LevelProps[0][3][s][0] = 25;  // modulus COV
  OutputWork w;
  CopyDocumentToOutputWork(d, w);
  DamageRunner(w).ComputeWeeklyModuli();
  double nu = 0;
  const double e = ExpectedModulus(d, 30, 1, nu);
  EXPECT_NEAR(w.m_dStepHmaE[30][0], e, 1e-6 * e);
  EXPECT_GT(w.m_dStepHmaDesignE[30][0], 0.0);
  EXPECT_LT(w.m_dStepHmaDesignE[30][0], w.m_dStepHmaE[30][0]);
}

TEST(WeeklyModuli, AdvancedLevelKeepsTheSeasonsModuli) {
  LayrixDocData d = WeeklyProject();
  d.StrucMode = 2;
  OutputWork w;
  CopyDocumentToOutputWork(d, w);
  DamageRunner(w).ComputeWeeklyModuli();
  for (int week : {0, 30}) {
    const int s = w.m_nWeekSeason[week];
    EXPECT_EQ(w.m_dStepHmaE[week][0], w.m_dSeasonE[s][0]);
    EXPECT_EQ(w.m_dStepHmaE[week][1], w.m_dSeasonE[s][1]);
  }
}

TEST(WeeklyModuli, EveryWeekOfARunRunsOnItsOwnModuli) {
  OutputWork w;
  CopyDocumentToOutputWork(WeeklyProject(), w);
  fixture::Services sv;
  std::vector<double> topModulus, secondModulus;
  sv.progress.onPoll = [&] {  // polled before every step: sees the last step's engine
    topModulus.push_back(w.m_engE[0]);
    secondModulus.push_back(w.m_engE[1]);
  };
  DamageRunner runner(w, sv.Get());
  ASSERT_TRUE(runner.CalculateDamage());
  ASSERT_EQ(topModulus.size(), 52u);
  // The poll before step i + 1 sees week i's engine; the run ends on week 51.
  topModulus.push_back(w.m_engE[0]);
  secondModulus.push_back(w.m_engE[1]);
  for (int week = 0; week < 52; ++week) {
    EXPECT_EQ(topModulus[week + 1], w.m_dStepHmaE[week][0]) << week;
    EXPECT_EQ(secondModulus[week + 1], w.m_dStepHmaE[week][1]) << week;
  }
}

}  // namespace
