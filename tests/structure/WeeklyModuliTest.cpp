#include "structure/WeeklyModuli.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/LayrixDocData.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasTemperature.h"
#include "engine/ValueAtReliability.h"

namespace {

// HMA over an aggregate base, a cold in-place recycled layer, engineered soil
// and undisturbed soil, with the new project's mixes and the location's
// seasons (Fall from week 22).
StepModuliInputs Inputs(int level) {
  const LayrixDocData d;
  StepModuliInputs in;
  in.strucLevel = level;
  const int types[5] = {0, 2, 9, 4, 5};
  for (int j = 0; j < 5; ++j) {
    in.layerType[j] = types[j];
    in.modulusDist[j] = 0;
    for (int s = 0; s < 5; ++s) {
      in.seasonE[s][j] = 1000.0 * (10 * j + s + 1);
      in.seasonNu[s][j] = 0.30 + 0.01 * j;
      in.seasonECOV[s][j] = 10;
    }
  }
  in.lastAsphaltLayer = 1;
  in.airTempMean = 41.4;
  in.airTempAmplitude = 30.2;
  const int starts[5] = {22, 35, 49, 51, 8};
  const double temps[5] = {40, 10, 30, 50, 70};
  const double shares[5] = {0.25, 0.25, 0.10, 0.15, 0.25};
  for (int s = 0; s < 5; ++s) {
    in.seasonStartWeek[s] = starts[s];
    in.seasonAirTemp[s] = temps[s];
    in.seasonFraction[s] = shares[s];
  }
  for (int k = 0; k < 4; ++k) {
    in.tempDepth[k] = 2 + k;
    for (int v = 0; v < 13; ++v) in.mix[k][v] = d.m_MixRecord[k][v];
  }
  for (int i = 0; i < 16; ++i) in.mixCoef[i] = d.m_WitczakCoef[i];
  in.confidence = 90;
  return in;
}

double MixModulusAt(const StepModuliInputs& in, int record, double airTemp, double depth) {
  double e = 0, nu = 0;
  MixModulusAndPoisson(PavementTempAtDepth(airTemp, depth), in.mix[record], in.mixCoef, e, nu);
  return e;
}

}  // namespace

TEST(SeasonWeekWalk, StepsRunFromTheFallStartRoundTheYear) {
  // Fall from week 35: the steps run 35 .. 51, then 0 .. 34.
  const int starts[5] = {35, 48, 3, 10, 20};
  const SeasonWeekWalk walk = WalkSeasonWeeks(starts);
  EXPECT_EQ(walk.week[0], 35);
  EXPECT_EQ(walk.week[16], 51);
  EXPECT_EQ(walk.week[17], 0);
  EXPECT_EQ(walk.week[51], 34);
  // A season opens on its start week: Winter on step 13 (week 48), Early
  // Spring on week 3 (step 20), Late Spring on week 10, Summer on week 20.
  EXPECT_EQ(walk.season[12], 0);
  EXPECT_EQ(walk.season[13], 1);
  EXPECT_EQ(walk.season[19], 1);
  EXPECT_EQ(walk.season[20], 2);
  EXPECT_EQ(walk.season[27], 3);
  EXPECT_EQ(walk.season[37], 4);
  EXPECT_EQ(walk.season[51], 4);
  const int offsets[5] = {0, 13, 20, 27, 37};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(walk.startOffset[k], offsets[k]) << k;

  // Fall from week 0: the first step is week 0.
  const int fromZero[5] = {0, 13, 26, 30, 40};
  EXPECT_EQ(WalkSeasonWeeks(fromZero).week[0], 0);
  EXPECT_EQ(WalkSeasonWeeks(fromZero).week[51], 51);
}

TEST(SeasonWeekWalk, AZeroLengthSeasonDoesNotStopTheLaterOnes) {
  // Winter and Early Spring both start on week 35: Winter has no weeks, and
  // Late Spring and Summer still open on their own weeks.
  const int starts[5] = {22, 35, 35, 51, 8};
  const SeasonWeekWalk walk = WalkSeasonWeeks(starts);
  int weeks[5] = {};
  for (int t = 0; t < 52; ++t) ++weeks[walk.season[t]];
  EXPECT_EQ(weeks[1], 0);
  EXPECT_EQ(walk.season[13], 2);  // week 35
  EXPECT_EQ(walk.season[29], 3);  // week 51
  EXPECT_EQ(walk.season[38], 4);  // week 8
  EXPECT_EQ(weeks[0] + weeks[2] + weeks[3] + weeks[4], 52);
  // A start week outside the year is held to it.
  const int wild[5] = {-4, 60, 10, 20, 30};
  EXPECT_EQ(WalkSeasonWeeks(wild).week[0], 0);
}

TEST(StepModuli, MeanAirTemperatureOfTheWeeksOrOfTheSeasons) {
  StepModuliInputs in = Inputs(0);
  StepModuli weekly, seasonal;
  ComputeStepModuli(in, StepModuliRules::OutputView(true), weekly);
  ComputeStepModuli(in, StepModuliRules::OutputView(false), seasonal);
  EXPECT_EQ(weekly.steps, 52);
  EXPECT_EQ(seasonal.steps, 5);
  // The sine over a whole year adds to nothing: the weeks' mean is the mean.
  EXPECT_NEAR(weekly.meanAirTemp, 41.4, 1e-9);
  // 40 x .25 + 10 x .25 + 30 x .10 + 50 x .15 + 70 x .25 = 40.5
  EXPECT_DOUBLE_EQ(seasonal.meanAirTemp, 40.5);
  // The structure view runs 52 weeks in both cases; its mean follows its switch.
  StepModuli structure;
  ComputeStepModuli(in, StepModuliRules::StructureView(false), structure);
  EXPECT_EQ(structure.steps, 52);
  EXPECT_DOUBLE_EQ(structure.meanAirTemp, 40.5);

  // Seasonal step s takes season s's air temperature; weekly step t its week's
  // place on the sine (step 0 is week 22, the Fall start).
  EXPECT_DOUBLE_EQ(seasonal.e[1][0], MixModulusAt(in, 0, 10, 2));
  EXPECT_DOUBLE_EQ(weekly.e[0][0], MixModulusAt(in, 0, 41.4 + 30.2 * std::sin(22 * 0.1208304866923077), 2));
  EXPECT_EQ(weekly.season[13], 1);  // week 35
}

TEST(StepModuli, EachViewsRulesForTheLayersWithoutAnAsphaltMix) {
  // Entries a rule leaves alone keep -7.
  struct Case {
    const char* name;
    StepModuliRules rules;
    int level;
    bool baseFromSeason, recycledFromTemperature, recycledFromSeason;
  };
  const Case cases[] = {
      {"output view, Basic", StepModuliRules::OutputView(true), 0, true, true, false},
      {"output view, Advanced", StepModuliRules::OutputView(true), 2, true, false, true},
      {"structure view, Basic", StepModuliRules::StructureView(true), 0, false, false, false},
      {"structure view, Advanced", StepModuliRules::StructureView(true), 2, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StepModuliInputs in = Inputs(c.level);
    StepModuli out;
    for (auto& row : out.e)
      for (double& v : row) v = -7;
    ComputeStepModuli(in, c.rules, out);
    const int t = 13, s = 1;  // week 35, Winter
    const double ta = 41.4 + 30.2 * std::sin(35 * 0.1208304866923077);
    EXPECT_EQ(out.e[t][1], c.baseFromSeason ? in.seasonE[s][1] : -7);
    if (c.recycledFromTemperature)
      EXPECT_DOUBLE_EQ(out.e[t][2], HmaModulusAtTemperature(PavementTempAtDepth(ta, 4), 50.0));
    else
      EXPECT_EQ(out.e[t][2], c.recycledFromSeason ? in.seasonE[s][2] : -7);
    // The asphalt follows its mix below Advanced and takes its season's
    // modulus at Advanced, in both views.
    EXPECT_DOUBLE_EQ(out.e[t][0], c.level == 2 ? in.seasonE[s][0] : MixModulusAt(in, 0, ta, 2));
  }
}

TEST(StepModuli, DesignModuliAtTheConfidenceOrTheMeans) {
  StepModuliInputs in = Inputs(2);
  StepModuli out;
  ComputeStepModuli(in, StepModuliRules::OutputView(false), out);
  EXPECT_DOUBLE_EQ(out.designE[3][1], ValueAtReliability(in.seasonE[3][1], 10, 90, 0));
  EXPECT_LT(out.designE[3][1], out.e[3][1]);
  in.meanValues = 1;
  ComputeStepModuli(in, StepModuliRules::OutputView(false), out);
  for (int t = 0; t < 5; ++t)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(out.designE[t][j], out.e[t][j]);
  // A confidence the quantile cannot take gives the mean, not a number it
  // cannot be.
  in.meanValues = 0;
  in.confidence = 100;
  ComputeStepModuli(in, StepModuliRules::OutputView(false), out);
  EXPECT_EQ(out.designE[2][3], out.e[2][3]);
}

TEST(StepModuli, OneAsphaltLayerInLiftsTakesTheLastLiftsMix) {
  StepModuliInputs in = Inputs(0);
  in.lastAsphaltLayer = 0;
  in.layer0Lifts = 2;
  in.layerType[1] = 0;
  in.mix[2][5] = 4;  // the last lift's air voids differ from the others'
  StepModuli out;
  ComputeStepModuli(in, StepModuliRules::OutputView(false), out);
  EXPECT_DOUBLE_EQ(out.e[0][0], MixModulusAt(in, 2, 40, 2));
  EXPECT_DOUBLE_EQ(out.e[0][1], MixModulusAt(in, 2, 40, 3));
}

TEST(EquivalentAsphalt, OneLayerIsItsOwnThicknessAndTheValuesAreRounded) {
  const StepModuliInputs in = Inputs(0);
  const double h[4] = {4.567, 3, 0, 0};
  const AsphaltEquivalent one = EquivalentAsphaltAt(52.26, 0, h, in.tempDepth, in.mix, in.mixCoef);
  EXPECT_DOUBLE_EQ(one.equivThickness, 4.57);
  EXPECT_DOUBLE_EQ(one.analysisTemp, 52.3);
  const double e = MixModulusAt(in, 0, 52.26, 2);
  EXPECT_NEAR(one.governingE, e, e * 5e-4);
  // Two lifts: the upper one folds into the lower one's material.
  const AsphaltEquivalent two = EquivalentAsphaltAt(52.26, 1, h, in.tempDepth, in.mix, in.mixCoef);
  EXPECT_GT(two.equivThickness, 7.0);
  EXPECT_NEAR(two.governingE, MixModulusAt(in, 1, 52.26, 3), 1e3);
}
