// The set-up of a damage step: the copy of a project, thicknesses and design
// values, the thickness-adjusted fatigue coefficient, short stacks, and the
// loads and points of the axle entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/LayrixDoc.h"
#include "app/LayrixDocData.h"
#include "engine/DamageSetUp.h"
#include "output/OutputWorkCopy.h"
#include "engine/ValueAtReliability.h"

namespace {

OutputWork Copied(LayrixDocData& d) {
  OutputWork w;
  CopyDocumentToOutputWork(d, w);
  return w;
}

TEST(DamageSetUp, CopyTakesTheEsalAxleAndTheWeeksOfTheSeasons) {
  LayrixDocData d;
  OutputWork w = Copied(d);
  // Standard axle: the list's entry 8, whose pressure and spacings entry 9
  // takes too; one dual set.
  EXPECT_EQ(w.m_dTirePressure[9], 80);
  EXPECT_EQ(w.m_dAxleScaleX[9], 13.5);
  EXPECT_EQ(w.m_nEsalAxle, 0);
  EXPECT_EQ(w.m_AxleList, std::vector<int>{8});
  EXPECT_NEAR(w.m_dLoadRadius[0], std::sqrt(4500 / (80 * 3.141592654)), 1e-12);
  // Season starts 22, 35, 49, 51, 8: Late Spring wraps the new year.
  struct { int week, season; } weeks[] = {{0, 3}, {7, 3}, {8, 4}, {21, 4}, {22, 0}, {35, 1}, {49, 2}, {51, 3}};
  for (auto c : weeks) EXPECT_EQ(w.m_nWeekSeason[c.week], c.season) << c.week;

  CLayrixDoc open;
  open.SetTitle("Route 12");
  OutputWork fromDoc;
  CopyDocumentToOutputWork(open, fromDoc);
  EXPECT_EQ(fromDoc.m_strRunTitle, "Route 12");

  d.m_EsalLoadMode = 1;
  d.AxleSelection = 4;  // Single Tandem
  d.Pressure[9] = 110;
  w = Copied(d);
  EXPECT_EQ(w.m_nEsalAxle, 5);
  EXPECT_EQ(w.m_AxleList, std::vector<int>{5});
  EXPECT_EQ(w.m_dTirePressure[9], 110);
  EXPECT_EQ(w.m_nWheels[9], 2);
  // The truck runs its single tire (entry 3); the custom axle stays for its
  // name and its wheel.
  d.m_EsalLoadMode = 2;
  w = Copied(d);
  EXPECT_EQ(w.m_AxleList, std::vector<int>{3});
  EXPECT_EQ(w.m_nEsalAxle, 5);
  EXPECT_EQ(w.m_dTirePressure[9], 110);
}

TEST(DamageSetUp, DesignValuesAtTheReliabilityLevel) {
  // Thickness always normal; modulus by the layer's kind (lognormal by
  // default, normal when set so).
  LayrixDocData d;
  d.StrucMode = 2;
  d.Confidence() = 90;
  d.m_LayerInt2[2][1] = 0;
  for (int l = 0; l < 5; ++l) {
    d.m_LevelProps[2][0][3][l] = 10000.0 * (l + 1);
    d.m_LevelProps[2][3][3][l] = 25;
  }
  OutputWork w = Copied(d);
  SetSeasonStructure(w, 3);
  SetSeasonModuli(w, 3);
  EXPECT_EQ(w.useMeans, 0);
  EXPECT_DOUBLE_EQ(w.m_engH[0], ValueAtReliability(4.5, 5, 90, 0));
  EXPECT_DOUBLE_EQ(w.m_engH[2], ValueAtReliability(12, 15, 90, 0));
  EXPECT_DOUBLE_EQ(w.m_engE[0], ValueAtReliability(10000, 25, 90, 1));
  EXPECT_DOUBLE_EQ(w.m_engE[1], ValueAtReliability(20000, 25, 90, 0));
}

TEST(DamageSetUp, TwoLayerStructureRepeatsTheSubgrade) {
  LayrixDocData d;
  d.HMALayers = 1;
  d.MeanHE() = 1;
  d.StrucMode = 2;
  for (int l = 0; l < 5; ++l) d.m_LevelProps[2][0][0][l] = 1000.0 * (l + 1);
  OutputWork w = Copied(d);
  SetSeasonStructure(w, 0);
  SetSeasonModuli(w, 0);
  EXPECT_EQ(w.m_engH[0], 4.5);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(w.m_engH[k], 0) << k;
  EXPECT_EQ(w.m_nPointDepths, 2);
  for (int l = 2; l < 5; ++l) {
    EXPECT_EQ(w.m_engE[l], 2000) << l;
    EXPECT_EQ(w.m_engNu[l], w.m_engNu[1]) << l;
  }
  EXPECT_EQ(w.useMeans, 1);
  EXPECT_EQ(w.m_dDesignH[0], 4.5);
}

TEST(DamageSetUp, ThinAsphaltScalesTheFirstModelsThinCoefficient) {
  LayrixDocData d;
  d.MeanHE() = 1;
  d.H[0] = 4;
  d.nMat[1] = 2;
  OutputWork w = Copied(d);
  w.m_FatigueThreshold[0] = 5;
  SetSeasonStructure(w, 0);
  EXPECT_NEAR(w.m_FatigueK[1] / w.m_FatigueK[0], 0.32768, 1e-12);
  w.m_FatigueThreshold[0] = 4;  // equal: unchanged
  SetSeasonStructure(w, 0);
  EXPECT_EQ(w.m_FatigueK[1], w.m_FatigueK[0]);
}

TEST(DamageSetUp, HighReliabilityNeverGivesANegativeThickness) {
  LayrixDocData d;
  d.Confidence() = 99.9;  // z about -3.1
  d.HCOV[0] = 40;
  d.HCOV[1] = 60;
  OutputWork w = Copied(d);
  SetSeasonStructure(w, 0);
  EXPECT_EQ(w.m_dDesignH[0], 1.0);  // held at the top layer's 1 in.
  EXPECT_EQ(w.m_dDesignH[1], 0.0);
  EXPECT_GT(w.m_dDesignH[2], 0.0);
  EXPECT_LT(w.m_dDesignH[2], 12.0);
}

TEST(DamageSetUp, TandemAndTridemAxlesKeepTheirCoveringPoints) {
  // One block per wheel (a table without its own block counts): 6 blocks of
  // (x, y) = (0, 0), (0.5, 0), (0, 0.25), (0.5, 0.5), (0, 0.5), (0.5, 0.25).
  LayrixDocData d;
  d.HMALayers = 2;  // three depths per wheel
  OutputWork w = Copied(d);
  w.m_AxleList = {8, 1};  // a load spectrum: each item's own axle entry
  std::fill(std::begin(w.m_nPointBlocks), std::end(w.m_nPointBlocks), 0);
  const double bx[6] = {0, 0.5, 0, 0.5, 0, 0.5}, by[6] = {0, 0, 0.25, 0.5, 0.5, 0.25};
  for (int n = 1; n <= 4; ++n) {
    w.m_PointXTemplate[n - 1].clear();
    w.m_PointYTemplate[n - 1].clear();
    w.m_PointLayerTemplate[n - 1].clear();
    for (int b = 0; b < 6; ++b)
      for (int layer = 1; layer <= n; ++layer) {
        w.m_PointXTemplate[n - 1].push_back(bx[b]);
        w.m_PointYTemplate[n - 1].push_back(by[b]);
        w.m_PointLayerTemplate[n - 1].push_back(layer);
      }
  }
  SetSeasonStructure(w, 0);
  ASSERT_EQ(w.m_nPointDepths, 3);

  SetEvaluationPoints(w, 1);  // Dual Tandem: 4 wheels, 12 points, 8 kept
  EXPECT_EQ(w.m_nEngLoads, 4);
  EXPECT_EQ(w.m_nEngPoints, 8);
  const double expectX[8] = {0, 0, 0, 6.75, 6.75, 6.75, 0, 0};
  const double expectY[8] = {0, 0, 0, 0, 0, 0, 27, 27};  // 0.25 x 54, doubled
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(w.m_engPointX[i], expectX[i]) << i;
    EXPECT_EQ(w.m_engPointY[i], expectY[i]) << i;
  }
  EXPECT_EQ(w.m_engLoadX[1], 13.5);
  EXPECT_EQ(w.m_engLoadY[2], 54);

  SetEvaluationPoints(w, 5);  // Single Tandem: 2 wheels along y, half the points
  EXPECT_EQ(w.m_nEngLoads, 2);
  EXPECT_EQ(w.m_nEngPoints, 3);
  EXPECT_EQ(w.m_engLoadX[1], 0);
  EXPECT_EQ(w.m_engLoadY[1], 54);

  SetEvaluationPoints(w, 6);  // Single Tridem: x and y lists swapped, then y doubled
  EXPECT_EQ(w.m_nEngPoints, 6);
  EXPECT_EQ(w.m_engPointX[3], 0);
  EXPECT_EQ(w.m_engPointY[3], 54);  // under the middle axle
}

TEST(DamageSetUp, TheViewsTemplatesGiveEachAxleItsOwnPlanPositions) {
  LayrixDocData d;
  d.HMALayers = 2;
  OutputWork w = Copied(d);
  w.m_AxleList = {8, 1};
  SetSeasonStructure(w, 0);
  struct Case { int entry, loads, blocks; double lastX, lastY; };
  const Case cases[] = {
      {0, 2, 4, 2.7, 0},     // dual: a fifth of the spacing in from the wheel
      {1, 4, 4, 2.7, 0},     // dual tandem: the first axle covers the group
      {2, 6, 8, 10.8, 54},   // dual tridem: and the middle axle
      {4, 1, 1, 0, 0},       // single tire: under it
      {5, 2, 2, 0, 27},      // single tandem: half-way to the second axle
      {6, 3, 5, 0, 54},      // single tridem: under the middle axle
  };
  for (const Case& c : cases) {
    SetEvaluationPoints(w, c.entry);
    EXPECT_EQ(w.m_nEngLoads, c.loads) << c.entry;
    ASSERT_EQ(w.m_nEngPoints, 3 * c.blocks) << c.entry;
    EXPECT_NEAR(w.m_engPointX.back(), c.lastX, 1e-12) << c.entry;
    EXPECT_NEAR(w.m_engPointY.back(), c.lastY, 1e-12) << c.entry;
  }
}

TEST(DamageSetUp, BatchModeTwoPutsTheBasePointSixInchesDownOrAtItsBottom) {
  for (const auto& [base, depth] : std::vector<std::pair<double, double>>{{4, 8.5}, {8, 10.5}}) {
    LayrixDocData d;
    d.H[1] = base;
    d.MeanHE() = 1;
    OutputWork w = Copied(d);
    w.m_bBatchRun = 1;
    w.m_nBatchMode = 2;
    SetSeasonStructure(w, 0);
    SetEvaluationPoints(w, 0);
    EXPECT_EQ(w.m_dEvalDepth[1][2], depth) << base;
  }
}

// ---- The early-spring split at the thaw depth

// Asphalt 4, aggregate base 8, engineered soil 6, undisturbed soil 10 over
// undisturbed soil; each mean modulus tells its layer and season: 1000 x
// (10 x (layer + 1) + season).
OutputWork ThawWork(int strucLayers = 4) {
  OutputWork w;
  w.m_nStrucLayers = strucLayers;
  const int types[5] = {0, 2, 4, 5, 5};
  for (int l = 0; l < 5; ++l) {
    w.m_nLayerType[l] = types[l];
    for (int s = 0; s < 5; ++s) {
      w.m_dSeasonE[s][l] = 1000.0 * (10 * (l + 1) + s);
      w.m_dSeasonNu[s][l] = 0.3 + 0.01 * l + 0.001 * s;
      w.m_dECOV[s][l] = 20;
    }
  }
  const double h[4] = {4, 8, 6, 10};
  for (int k = 0; k < 4; ++k) w.m_engH[k] = k < strucLayers ? h[k] : 0;
  w.m_bUseMeanValues = 1;
  return w;
}

TEST(ThawSplit, EachCaseOfTheThawDepthGivesItsThicknessesAndSets) {
  // Sets: aggregate base Early Spring (2) above the thaw depth and Winter (1)
  // below; soils Late Spring (3) above and Early Spring below; asphalt Early
  // Spring on both sides. Layer bottoms at 4, 12, 18 and 28 in.
  struct LayerSeason { int layer, season; };
  struct Case {
    const char* name;
    int strucLayers;
    double thaw;
    double h[4];
    LayerSeason sets[5];
    int split;
  };
  const Case cases[] = {
      {"at the first layer's bottom", 4, 4, {4, 8, 6, 10}, {{0, 2}, {1, 1}, {2, 2}, {3, 2}, {4, 2}}, 0},
      {"inside the first layer", 4, 2, {2, 2, 8, 6}, {{0, 2}, {0, 2}, {1, 1}, {2, 2}, {3, 2}}, 1},
      {"inside the base", 4, 8, {4, 4, 4, 6}, {{0, 2}, {1, 2}, {1, 1}, {2, 2}, {3, 2}}, 1},
      {"inside the engineered soil", 4, 15, {4, 8, 3, 3}, {{0, 2}, {1, 2}, {2, 3}, {2, 2}, {3, 2}}, 1},
      {"inside the fourth layer, never split", 4, 20, {4, 8, 6, 10}, {{0, 2}, {1, 2}, {2, 3}, {3, 3}, {4, 2}}, 0},
      // Below a three-layer structure (bottom at 18): the subgrade's top down
      // to 20 in. is its own thawed layer; the layers above keep their
      // frozen sets.
      {"below the structure", 3, 20, {4, 8, 6, 2}, {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {3, 2}}, 1},
      // No thaw: nothing is split (no layer of zero thickness) and every layer
      // keeps its frozen set.
      {"no thaw depth", 4, 0, {4, 8, 6, 10}, {{0, 2}, {1, 1}, {2, 2}, {3, 2}, {4, 2}}, 0},
      {"a thaw depth below zero", 4, -3, {4, 8, 6, 10}, {{0, 2}, {1, 1}, {2, 2}, {3, 2}, {4, 2}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputWork w = ThawWork(c.strucLayers);
    w.m_dThawDepth = c.thaw;
    SplitLayersAtThawDepth(w);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(w.m_engH[k], c.h[k]) << k;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(w.m_engE[i], w.m_dSeasonE[c.sets[i].season][c.sets[i].layer]) << i;
      EXPECT_EQ(w.m_engNu[i], w.m_dSeasonNu[c.sets[i].season][c.sets[i].layer]) << i;
    }
    EXPECT_EQ(w.m_bLayerSplit, c.split);
  }
}

TEST(ThawSplit, DesignValuesOfTheSeasonsNotYetSetUp) {
  // With design values the base below the thaw depth takes Winter's design
  // modulus and the soil above it Late Spring's, though neither season has
  // had its own set-up yet.
  OutputWork w = ThawWork();
  w.m_bUseMeanValues = 0;
  w.m_dConfidence = 90;
  w.m_dThawDepth = 15;
  SplitLayersAtThawDepth(w);
  EXPECT_DOUBLE_EQ(w.m_engE[1], ValueAtReliability(w.m_dSeasonE[2][1], 20, 90, 0));
  EXPECT_DOUBLE_EQ(w.m_engE[2], ValueAtReliability(w.m_dSeasonE[3][2], 20, 90, 0));
  EXPECT_DOUBLE_EQ(w.m_engE[3], ValueAtReliability(w.m_dSeasonE[2][2], 20, 90, 0));
  EXPECT_LT(w.m_engE[2], w.m_dSeasonE[3][2]);
}

TEST(ThawSplit, OnlyEarlySpringWithTheOptionSplitsAndPointsBelowMoveDown) {
  // Points: in the asphalt above and below the thaw depth (2 in.), in the
  // base, and in the fourth layer (which they never leave).
  auto work = [] {
    OutputWork w = ThawWork();
    w.m_dThawDepth = 2;
    w.m_bThawSplit = 1;
    w.m_nEngPoints = 4;
    w.m_engPointZ = {1, 3, 10, 30};
    w.m_engPointLayer = {1, 1, 2, 4};
    return w;
  };
  OutputWork spring = work();
  EXPECT_TRUE(ApplyThawSplit(spring, 2));
  EXPECT_EQ(spring.m_engPointLayer, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(spring.m_engH[0], 2);
  for (const auto& [season, option] : std::vector<std::pair<int, int>>{{3, 1}, {1, 1}, {2, 0}}) {
    OutputWork other = work();
    other.m_bThawSplit = option;
    EXPECT_FALSE(ApplyThawSplit(other, season)) << season;
    EXPECT_EQ(other.m_engPointLayer, (std::vector<int>{1, 1, 2, 4})) << season;
    EXPECT_EQ(other.m_engH[0], 4) << season;
  }
}

}  // namespace
