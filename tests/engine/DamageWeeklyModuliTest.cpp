// The weekly asphalt moduli: the air temperature of each week on the annual
// sine, the pavement temperature at the layer's temperature depth and the mix
// modulus there; and the weekly run putting them into the engine.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/LayrixDocData.h"
#include "engine/Damage.h"
#include "engine/DamageSetUp.h"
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

// The week's modulus written out from the sine of the year: the mix of
// record `mix` at the temperature depth zT[depth].
double ExpectedModulus(const LayrixDocData& d, int week, int mix, double& nu, int depth = -1) {
  const double air = d.m_SetupValue1 + d.m_AirTempAmplitude * std::sin(2 * M_PI * week / 52.0);
  double coef[16];
  for (int i = 0; i < 16; ++i) coef[i] = d.m_WitczakCoef[i];
  double e = 0;
  MixModulusAndPoisson(PavementTempAtDepth(air, d.zT[depth < 0 ? mix : depth]), d.m_MixRecord[mix], coef, e, nu);
  return e;
}

TEST(WeeklyModuli, FollowTheWeeksTemperatureAtEachLayersDepth) {
  LayrixDocData d = WeeklyProject();
  OutputWork w;
  CopyDocumentToOutputWork(d, w);
  ComputeWeeklyModuli(w);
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

TEST(WeeklyModuli, LiftsTakeTheLastLiftsMixAtTheirOwnDepthsAndDesignValuesFallBelowTheMean) {
  // One asphalt layer in three lifts (engine layers 0 to 2): every lift
  // takes the mix of the last lift, each at its own temperature depth.
  LayrixDocData d = WeeklyProject();
  d.m_LastAsphaltLayer = 0;
  d.m_LastHMALayer = 2;
  d.nMat[1] = d.nMat[2] = 0;
  d.nLifts[0] = 2;
  d.zT[2] = 9.0;
  d.MeanHE() = 0;
  d.Confidence() = 90;
  for (int s = 0; s < 5; ++s) d.m_LevelProps[0][3][s][0] = 25;  // modulus COV
  OutputWork w;
  CopyDocumentToOutputWork(d, w);
  ComputeWeeklyModuli(w);
  for (int lift = 0; lift < 3; ++lift) {
    SCOPED_TRACE(lift);
    double nu = 0;
    const double e = ExpectedModulus(d, 30, 2, nu, lift);
    EXPECT_NEAR(w.m_dStepHmaE[30][lift], e, 1e-6 * e);
    EXPECT_NEAR(w.m_dStepHmaNu[30][lift], nu, 1e-9);
  }
  EXPECT_NE(w.m_dStepHmaE[30][0], w.m_dStepHmaE[30][2]);
  EXPECT_GT(w.m_dStepHmaDesignE[30][0], 0.0);
  EXPECT_LT(w.m_dStepHmaDesignE[30][0], w.m_dStepHmaE[30][0]);
}

TEST(WeeklyModuli, OldAsphaltFromDeflectionsTakesItsOwnCurveAtTheIntermediateLevel) {
  // Intermediate level with moduli from deflection tests: the old asphalt
  // (layer 1, depth 6 in.) is 1000 x 10^(c3 Tp + c4) psi, less 2 % for each
  // of c5 unless the mean modulus is used (the reduction off); elsewhere its
  // mix modulus is shifted to 77 F as before.
  const double c3 = -0.012, c4 = 3.4, c5 = 2;
  struct Case { int level, source, noReduction; bool ownCurve; };
  for (const Case c : {Case{1, 1, 0, true}, Case{1, 1, 1, true}, Case{1, 0, 0, false}, Case{0, 1, 0, false}}) {
    SCOPED_TRACE(c.level * 100 + c.source * 10 + c.noReduction);
    LayrixDocData d = WeeklyProject();
    d.StrucMode = c.level;
    d.m_ModulusSource = c.source;
    d.m_FWDMeanModulus = c.noReduction;
    d.m_ExtraValueList8[3] = c3;
    d.m_ExtraValueList8[4] = c4;
    d.m_ExtraValueList8[5] = c5;
    OutputWork w;
    CopyDocumentToOutputWork(d, w);
    ComputeWeeklyModuli(w);
    for (int week : {0, 13, 39}) {
      const double air = d.m_SetupValue1 + d.m_AirTempAmplitude * std::sin(2 * M_PI * week / 52.0);
      const double tp = air * (1 + 1 / (6.0 + 4)) - 34 / (6.0 + 4) + 6;
      double nu = 0;
      const double mix = ExpectedModulus(d, week, 1, nu);
      const double e = c.ownCurve ? 1000 * std::pow(10.0, c3 * tp + c4) * (1 - 0.02 * c5 * (1 - c.noReduction))
                                  : mix * std::pow(10.0, 0.0057 * 77 - 0.914);
      EXPECT_NEAR(w.m_dStepHmaE[week][1], e, 1e-9 * e) << week;
      EXPECT_NEAR(w.m_dStepHmaNu[week][1], nu, 1e-9) << week;  // the mix's ratio either way
    }
  }
  // Coefficients that give no modulus (a reduction of 2 % x 60) keep the
  // mix modulus at 77 F, not a negative one.
  LayrixDocData d = WeeklyProject();
  d.StrucMode = 1;
  d.m_ModulusSource = 1;
  d.m_ExtraValueList8[5] = 60;
  OutputWork w;
  CopyDocumentToOutputWork(d, w);
  ComputeWeeklyModuli(w);
  double nu = 0;
  const double mix = ExpectedModulus(d, 13, 1, nu);
  EXPECT_NEAR(w.m_dStepHmaE[13][1], mix * std::pow(10.0, 0.0057 * 77 - 0.914), 1e-9 * mix);
}

TEST(WeeklyModuli, AdvancedLevelKeepsTheSeasonsModuli) {
  LayrixDocData d = WeeklyProject();
  d.StrucMode = 2;
  OutputWork w;
  CopyDocumentToOutputWork(d, w);
  ComputeWeeklyModuli(w);
  for (int week : {0, 30}) {
    const int s = w.m_nWeekSeason[week];
    EXPECT_EQ(w.m_dStepHmaE[week][0], w.m_dSeasonE[s][0]);
    EXPECT_EQ(w.m_dStepHmaE[week][1], w.m_dSeasonE[s][1]);
  }
}

TEST(WeeklyModuli, RecycledLayersFollowTheTemperatureBelowAdvancedAndKeepTheirSeasonAtAdvanced) {
  // Cold in-place recycling (layer 1) and stabilized full-depth reclaim
  // (layer 2) below the Advanced level: 10^(3.14 - 0.0104 Tp) ksi less 50 %,
  // at the pavement temperature Tp = Ta (1 + 1 / (z + 4)) - 34 / (z + 4) + 6
  // of their own depths z; their Poisson's ratios stay the season's. At the
  // Advanced level every layer keeps the moduli of its season.
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    LayrixDocData d = WeeklyProject();
    d.StrucMode = level;
    d.nMat[1] = 9;
    d.nMat[2] = 10;
    d.zT[2] = 12.0;
    OutputWork w;
    CopyDocumentToOutputWork(d, w);
    ComputeWeeklyModuli(w);
    for (int week : {0, 13, 30}) {
      const int s = w.m_nWeekSeason[week];
      const double air = d.m_SetupValue1 + d.m_AirTempAmplitude * std::sin(2 * M_PI * week / 52.0);
      for (int layer : {0, 1, 2}) {
        const double z = d.zT[layer];
        const double tp = air * (1 + 1 / (z + 4)) - 34 / (z + 4) + 6;
        if (level == 2) {
          EXPECT_EQ(w.m_dStepHmaE[week][layer], w.m_dSeasonE[s][layer]) << week << " " << layer;
        } else if (layer > 0) {
          const double e = std::pow(10.0, 3.14 - 0.0104 * tp) * 1000 * 0.5;
          EXPECT_NEAR(w.m_dStepHmaE[week][layer], e, 1e-9 * e) << week << " " << layer;
        }
        if (level == 2 || layer > 0) EXPECT_EQ(w.m_dStepHmaNu[week][layer], w.m_dSeasonNu[s][layer]);
      }
    }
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
