// The reference-load interpolation of load-spectrum runs: the wheel load of
// an item against the design load list, the straight line through the three
// reference strains, which items run at their own load, the option, and the
// interpolated damage and life of four structures beside the run at every
// item's own load.

#include "engine/LoadInterpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/LayrixDocData.h"
#include "support/Projects.h"
#include "engine/Damage.h"
#include "support/RunServices.h"
#include "output/OutputWorkCopy.h"

namespace {

using namespace fixture;

constexpr double kPi = 3.141592654;
constexpr int kWheelsPerSide[7] = {2, 4, 6, 1, 1, 2, 3};

// An all-year spectrum of every axle type 0-6 at every level 1-45, with the
// design load list's contact radius of each level: sqrt(W / (p pi)), W the
// level's wheel load (l + 1) x 2000 / (2 x wheels per side).
LayrixDocData EveryLevelSpectrum() {
  LayrixDocData d = FixtureProject();
  d.LoadSpectrum = 1;
  d.m_TrafficIntList1.Add(8);
  d.m_TrafficIntList2.Add(0);
  d.m_TrafficValueList1.Add(0);
  d.m_TrafficValueList2.Add(std::sqrt(4500 / (d.Pressure[8] * kPi)));
  d.m_SpectrumIntList1.Add(5);
  for (int t = 0; t < 7; ++t)
    for (int l = 0; l < 45; ++l) {
      const double wheel = (l + 1) * 2000.0 / (2 * kWheelsPerSide[t]);
      d.m_TrafficIntList1.Add(t);
      d.m_TrafficIntList2.Add(l + 1);
      d.m_TrafficValueList1.Add(1.0 / 315);
      d.m_TrafficValueList2.Add(std::sqrt(wheel / (d.Pressure[t] * kPi)));
      d.m_SpectrumIntList1.Add(5);
    }
  return d;
}

TEST(LoadInterpolation, AnItemsWheelLoadIsTheOneItsDesignLoadPutsOnTheEngine) {
  // m_nAxleLoad holds the axle load in kips; the item's wheel load is that
  // axle load over its wheels (not twice it), truncated: a Dual Tridem axle
  // of level 1 (2 kips on 12 wheels) carries 166.67 lb a wheel and takes
  // 166; one of level 45 (90 kips) 7500.
  OutputWork w;
  CopyDocumentToOutputWork(EveryLevelSpectrum(), w);
  ASSERT_EQ(w.m_AxleList.size(), 1u + 7 * 45);
  for (int item = 1; item < static_cast<int>(w.m_AxleList.size()); ++item) {
    const int t = w.m_AxleList[item];
    const int level = (item - 1) % 45;  // 0-based
    const int W = ItemWheelLoad(w, item);
    EXPECT_EQ(W, static_cast<int>((level + 1) * 2000.0 / (2 * kWheelsPerSide[t]))) << item;
    // The wheel load the per-item run puts on the engine: pressure times the
    // contact area of the design load list's radius.
    const double onEngine = w.m_dTirePressure[t] * kPi * w.m_dLoadRadius[item] * w.m_dLoadRadius[item];
    EXPECT_LE(W, onEngine + 1e-6) << item;
    EXPECT_GT(W + 1.0, onEngine) << item;
  }
  EXPECT_EQ(ItemWheelLoad(w, 1 + 2 * 45), 166);
  EXPECT_EQ(ItemWheelLoad(w, 1 + 2 * 45 + 44), 7500);
}

TEST(LoadInterpolation, ReferenceLoadsComeFromTheLevelsAndTheLineIsAnchoredAtTheSecond) {
  OutputWork w;
  LayrixDocData d = EveryLevelSpectrum();
  d.Pressure[2] = 100;
  CopyDocumentToOutputWork(d, w);
  // Dual Tridem levels 7, 19, 26 (0-based): (l + 1) x 2000 / 12 lb.
  EXPECT_DOUBLE_EQ(w.m_SpecEstWheelLoad[2][0], 8 * 2000.0 / 12);
  EXPECT_DOUBLE_EQ(w.m_SpecEstWheelLoad[2][1], 20 * 2000.0 / 12);
  EXPECT_DOUBLE_EQ(w.m_SpecEstWheelLoad[2][2], 27 * 2000.0 / 12);
  EXPECT_DOUBLE_EQ(w.m_SpecEstRadius[2][2], std::sqrt(4500.0 / (100 * kPi)));
  // Steer (one wheel a side) 1, 4, 9: 2000, 5000, 10000 lb.
  EXPECT_EQ(w.m_SpecEstWheelLoad[3][0], 2000);
  EXPECT_EQ(w.m_SpecEstWheelLoad[3][1], 5000);
  EXPECT_EQ(w.m_SpecEstWheelLoad[3][2], 10000);

  // Reference strains at 2000, 5000 and 10000 lb of the Steer axle: lift 0
  // -100, -200, -350 microstrain, layer 2 vertical 300, 500, 900. At 8000 lb
  // the line from the first and third loads through the second gives
  // (8000 - 5000) (-350 + 100) / 8000 - 200 = -293.75 and
  // (8000 - 5000) (900 - 300) / 8000 + 500 = 725 (by hand).
  w.m_nLastHmaLayer = 0;
  w.m_nLastThickLayer = 3;
  ReferenceLoadStrains ref;
  const double h[3] = {-100e-6, -200e-6, -350e-6}, v[3] = {300e-6, 500e-6, 900e-6};
  for (int k = 0; k < 3; ++k) {
    ref.critH[k][0] = h[k];
    ref.critH[k][2] = 1;  // entries the damage does not read are not kept
    ref.critV[k][2] = v[k];
    ref.critV[k][0] = 1;
  }
  SetInterpolatedStrains(w, 3, ref, 8000);
  EXPECT_NEAR(w.m_engCritHorz[0], -293.75e-6, 1e-19);
  EXPECT_NEAR(w.m_engCritVert[2], 725e-6, 1e-19);
  EXPECT_EQ(w.m_engCritHorz[2], 0);
  EXPECT_EQ(w.m_engCritVert[0], 0);
  EXPECT_EQ(w.m_engCritVert[1], 0);  // a layer without strain stays 0
  // Reference loads that coincide give the second load's strain, not NaN.
  w.m_SpecEstWheelLoad[3][2] = w.m_SpecEstWheelLoad[3][0];
  SetInterpolatedStrains(w, 3, ref, 8000);
  EXPECT_NEAR(w.m_engCritHorz[0], -200e-6, 1e-19);
}

// One weekly or seasonal load-spectrum run of a project; its engine calls.
long RunSpectrum(const LayrixDocData& doc, OutputWork& w, Services& sv) {
  CopyDocumentToOutputWork(doc, w);
  DamageRunner run(w, sv.Get());
  EXPECT_TRUE(run.CalculateAxleDamage());
  return run.EngineCalls();
}

TEST(LoadInterpolation, OnlyTypesMarkedPresentInterpolateAndTheOptionIsForcedOutsideResearchMode) {
  LayrixDocData d = EveryLevelSpectrum();
  // Seasonal: 5 steps of 7 x 45 items; the display pass adds one call a step.
  struct Case {
    const char* name;
    int research, interpolate, marked;
    long calls;
    bool visible;
  } cases[] = {
      {"research mode, off: every item at its own load", 1, 0, 7, 5 * 315 + 5, true},
      {"research mode, on: three calls a type and step", 1, 1, 7, 5 * 21 + 5, false},
      {"standard mode, off: forced on", 0, 0, 7, 5 * 21 + 5, false},
      {"two types not marked run per item", 1, 1, 5, 5 * (15 + 90) + 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.ResearchMode = c.research;
    d.InterpolateStrains = c.interpolate;
    for (int s = 0; s < 5; ++s)
      for (int t = 0; t < 7; ++t) d.SpecEstHas3Loads[s][t] = t < c.marked;
    OutputWork w;
    Services sv;
    EXPECT_EQ(RunSpectrum(d, w, sv), c.calls);
    EXPECT_EQ(sv.progress.visible, c.visible);
  }
}

// ---- Interpolated beside per-item damage and life on four structures.
//
// The benchmark project (asphalt 4 + 3 in. over base 8, subbase 10 and
// soil, 140 axle loads a week, 52 weeks with weekly asphalt moduli) and
// three structures made from it: thin asphalt (1.5 + 1 in.) on a stiff
// subgrade (20,000 psi), thick asphalt (6 + 6 in.) on a soft subgrade (4,000
// psi) and thin asphalt on the soft subgrade.
struct Structure {
  const char* name;
  double h0, h1, subgrade;
  // Interpolated results: fatigue and rutting damage of the shown models
  // and their lives in years; then the run at every item's own load.
  double fatigue, rut, fatigueLife, rutLife;
  double itemFatigue, itemRut, itemFatigueLife, itemRutLife;
};

LayrixDocData StructureProject(const Structure& st) {
  LayrixDocData d = fixture::FiveLayerProject();
  d.H[0] = st.h0;
  d.H[1] = st.h1;
  for (int s = 0; s < 5; ++s) d.m_LevelProps[2][0][s][4] = st.subgrade * (s == 2 ? 0.6 : 1.0);
  fixture::AddSpectrum(d);
  return d;
}

struct Outcome {
  double fatigue, rut, fatigueLife, rutLife;
};

Outcome RunStructure(const Structure& st, bool interpolate) {
  LayrixDocData d = StructureProject(st);
  fixture::SetInterpolation(d, interpolate);
  OutputWork w;
  Services sv;
  RunSpectrum(d, w, sv);
  return {w.m_dFatigueDamageResult[w.m_nFatigueModelShown], w.m_dRutDamageResult[w.m_nRutModelShown],
          w.m_dFatigueResult, w.m_dRutResult};
}

// The line through the reference loads overstates the strain of the loads
// away from the second reference load (the strain grows less than linearly
// with the load at a fixed tyre pressure), most of all above the third, and
// the fatigue damage follows the strain to about its fourth power: the
// interpolated damage lies above the per-item damage. Differences of the
// damage as shown (3 significant digits), interpolated over per-item.
// LAYRIX_PRINT_INTERPOLATION=1 prints the table anew.
TEST(LoadInterpolation, DamageAndLifeOfFourStructuresBesideTheRunAtEveryItemsLoad) {
  const Structure structures[] = {
      {"benchmark project", 4, 3, 8000,
       0.14999999999999999, 10.199999999999999, 50, 2,
       0.11, 9.5299999999999994, 50, 2},
      // fatigue +36.36 %, rutting +7.03 %
      {"thin asphalt, stiff subgrade", 1.5, 1, 20000,
       0.45000000000000001, 103, 45, 0,
       0.34999999999999998, 88, 50, 0},
      // fatigue +28.57 %, rutting +17.05 %
      {"thick asphalt, soft subgrade", 6, 6, 4000,
       0.043999999999999997, 2.0699999999999998, 50, 11,
       0.025999999999999999, 1.99, 50, 11},
      // fatigue +69.23 %, rutting +4.02 %
      {"thin asphalt, soft subgrade", 1.5, 1, 4000,
       0.32000000000000001, 99.799999999999997, 50, 0,
       0.23999999999999999, 86, 50, 0},
      // fatigue +33.33 %, rutting +16.05 %
  };
  const bool print = std::getenv("LAYRIX_PRINT_INTERPOLATION") != nullptr;
  for (const Structure& st : structures) {
    SCOPED_TRACE(st.name);
    const Outcome a = RunStructure(st, true), b = RunStructure(st, false);
    if (print) {
      std::printf("    {\"%s\", %g, %g, %g,\n     %.17g, %.17g, %.17g, %.17g,\n     %.17g, %.17g, %.17g, %.17g},\n",
                  st.name, st.h0, st.h1, st.subgrade, a.fatigue, a.rut, a.fatigueLife, a.rutLife, b.fatigue, b.rut,
                  b.fatigueLife, b.rutLife);
      std::printf("    // fatigue %+.2f %%, rutting %+.2f %%\n", 100 * (a.fatigue / b.fatigue - 1),
                  100 * (a.rut / b.rut - 1));
      continue;
    }
    EXPECT_EQ(a.fatigue, st.fatigue);
    EXPECT_EQ(a.rut, st.rut);
    EXPECT_EQ(a.fatigueLife, st.fatigueLife);
    EXPECT_EQ(a.rutLife, st.rutLife);
    EXPECT_EQ(b.fatigue, st.itemFatigue);
    EXPECT_EQ(b.rut, st.itemRut);
    EXPECT_EQ(b.fatigueLife, st.itemFatigueLife);
    EXPECT_EQ(b.rutLife, st.itemRutLife);
  }
}

}  // namespace
