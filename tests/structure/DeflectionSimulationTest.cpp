// Simulated deflection tests: the load, the stack below the tested layer, the
// engine's deflections against the closed form, the back-calculation and its
// refusals, and the LWD saturation study.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "structure/DeflectionSimulation.h"
#include "structure/LayerTypes.h"
#include "support/Projects.h"

namespace {

using LT = LayerType;

// Five layers of one material at the Advanced level (no asphalt handling):
// E 30,000 psi, nu 0.35, 6 in. each.
LayrixDocData Uniform() { return fixture::UniformFiveLayers(); }

// A stand-in engine: the deflection is `scale` / E of the tested position
// (mils); it records what it was given and how often it ran.
struct FakeEngine {
  double scale = 600000;  // 20 mils at 30,000 psi
  int calls = 0;
  int refuseAt = 0;  // the call the engine refuses (naming the third point); 0 none
  DeflectionStack last;
  DeflectionEngine Get() {
    return [this](const DeflectionStack& s, double* w) {
      ++calls;
      last = s;
      for (int j = 0; j < s.points; ++j) w[j] = s.E[0] > 0 ? scale / s.E[0] : 0;
      return calls == refuseAt ? ElasticOutcome{ElasticStatus::PointOutsideLayer, 2} : ElasticOutcome{};
    };
  }
};

TEST(DeflectionSimulation, UniformStackMatchesTheHalfSpaceUnderTheCentre) {
  // Boussinesq, flexible plate: w = 2 (1 - nu^2) p a / E with p = 9000 /
  // (pi 36) = 79.577 psi: 0.027932 in. = 27.93 mils.
  LayrixDocData d = Uniform();
  DeflectionRun run;
  DeflectionTest t;
  t.load = 9, t.plateRadius = 6;
  double results[3];
  ASSERT_TRUE(SimulateDeflectionTest(d, run, t, results, LayeredElasticDeflections()));
  EXPECT_NEAR(results[2], 27.93, 0.01);
  EXPECT_DOUBLE_EQ(results[0], 30.0);  // ksi
  EXPECT_EQ(results[1], 0.0);          // no asphalt temperature at the Advanced level
}

TEST(DeflectionSimulation, TheTestedLayerBecomesTheSurface) {
  LayrixDocData d = Uniform();
  d.HMALayers = 3;
  for (int k = 0; k < 5; ++k) d.m_LevelProps[2][0][0][k] = 10000 * (k + 1);
  d.H[0] = 0;  // a tested surface without thickness is taken as 12 in.
  FakeEngine fake;
  DeflectionRun run;
  DeflectionTest t;
  t.layer = 1, t.load = 9, t.plateRadius = 6;
  double results[3];
  SimulateDeflectionTest(d, run, t, results, fake.Get());
  EXPECT_DOUBLE_EQ(fake.last.pressure, 1000 * 9 / (6 * 6 * 3.141592654));
  const double E[5] = {20000, 30000, 40000, 40000, 40000};
  const double h[4] = {6, 6, 6, 0};  // the last layer's own thickness stays
  for (int q = 0; q < 5; ++q) EXPECT_EQ(fake.last.E[q], E[q]) << q;
  for (int q = 0; q < 4; ++q) EXPECT_EQ(fake.last.h[q], h[q]) << q;

  t.layer = 0;
  SimulateDeflectionTest(d, run, t, results, fake.Get());
  EXPECT_EQ(fake.last.h[0], 12.0);
}

TEST(DeflectionSimulation, FwdTableHasOneRowPerLayerWithFactorsOfOne) {
  LayrixDocData d = Uniform();
  d.HMALayers = 0;
  for (int v = 20; v < 40; v += 4) d.m_LWDValues[v + 1] = 2.0;  // an earlier LWD's field factors
  FakeEngine fake;
  const auto rows = SimulateFwdRows(d, fake.Get()).rows;
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), static_cast<size_t>(d.FWDOffset.GetSize() + 2));
  EXPECT_DOUBLE_EQ(rows[0][2], 20.0);  // 600000 / 30000: factor 1, not 2
}

TEST(DeflectionSimulation, BackCalculationFindsTheFieldFactor) {
  // Measured 30 mils where 30,000 psi gives 20: the layer is near 20,000 psi.
  LayrixDocData d = Uniform();
  FakeEngine fake;
  DeflectionRun run;
  run.record[0][0] = 30;
  DeflectionTest t;
  t.backCalculate = true, t.seasonOrSaturation = -3;
  double results[3] = {7, 7, 7};
  SimulateDeflectionTest(d, run, t, results, fake.Get());
  EXPECT_NEAR(run.record[0][1], 0.67, 1e-12);
  EXPECT_NEAR(run.record[0][3], 20.0, 0.1);
  EXPECT_EQ(results[0], 30.0);             // no stale values
  EXPECT_NEAR(results[1], 20.0, 0.1);      // the field modulus
  EXPECT_NEAR(results[2], 30.0, 0.1);      // the last prediction
  EXPECT_LT(fake.calls, kMaxBackCalculationPasses);
  EXPECT_FALSE(run.modulusOutOfRange);

  // Already within 0.1 mil: one pass.
  fake.calls = 0;
  run.record[0][0] = 20.05;
  run.record[0][1] = 1;
  SimulateDeflectionTest(d, run, t, results, fake.Get());
  EXPECT_EQ(fake.calls, 1);
  EXPECT_EQ(run.record[0][1], 1.0);
}

TEST(DeflectionSimulation, OutOfRangeBackCalculationsAreRefused) {
  struct Case {
    const char* name;
    double measured;
  };
  // 1 mil asks for 600,000 psi (ratio 20); 600 mils would drive the trial
  // modulus below zero after the first pass.
  const Case cases[] = {{"too stiff", 1.0}, {"below zero", 600.0}};
  for (const Case& c : cases) {
    LayrixDocData d = Uniform();
    FakeEngine fake;
    DeflectionRun run;
    run.record[2][0] = c.measured;
    DeflectionTest t;
    t.layer = 2, t.backCalculate = true, t.seasonOrSaturation = -3;
    double results[3];
    SimulateDeflectionTest(d, run, t, results, fake.Get());
    EXPECT_TRUE(run.modulusOutOfRange) << c.name;
    EXPECT_EQ(run.record[2][1], 1.0) << c.name;
    EXPECT_EQ(run.record[2][3], -99.0) << c.name;
    EXPECT_EQ(d.m_LWDValues[21 + 8], 1.0) << c.name;
    EXPECT_EQ(d.m_LWDValues[23 + 8], -99.0) << c.name;
    EXPECT_EQ(results[1], -99.0) << c.name;
    EXPECT_TRUE(std::isfinite(fake.last.E[0])) << c.name;
    EXPECT_LE(fake.calls, kMaxBackCalculationPasses) << c.name;
  }
}

TEST(DeflectionSimulation, BadInputsNeverReachTheEngine) {
  LayrixDocData d = Uniform();
  FakeEngine fake;
  DeflectionRun run;
  DeflectionTest t;
  t.plateRadius = 0;
  double results[3] = {5, 5, 5};
  EXPECT_FALSE(SimulateDeflectionTest(d, run, t, results, fake.Get()));
  EXPECT_EQ(fake.calls, 0);
  for (double r : results) EXPECT_EQ(r, 0.0);

  // More sensors than offsets: only the offsets given are evaluated.
  t.plateRadius = 6;
  t.points = 3;
  t.offsets = {0, 12};
  double wide[5] = {9, 9, 9, 9, 9};
  SimulateDeflectionTest(d, run, t, wide, fake.Get());
  EXPECT_EQ(fake.last.points, 2);
  EXPECT_EQ(wide[4], 0.0);

  // A zero stored modulus cannot be back-calculated: out of range.
  d.m_LevelProps[2][0][0][0] = 0;
  run.record[0][0] = 20;
  t.backCalculate = true, t.seasonOrSaturation = -3, t.points = 1;
  SimulateDeflectionTest(d, run, t, results, fake.Get());
  EXPECT_TRUE(run.modulusOutOfRange);
}

TEST(DeflectionSimulation, ShortStoredInputsArePaddedWithNewProjectValues) {
  LayrixDocData d = Uniform();
  d.m_LWDValues.SetSize(12);
  d.m_ExtraValueList9.SetSize(2);
  d.m_LWDInts.SetSize(1);
  d.HMALayers = 2;
  EnsureDeflectionInputs(d);
  ASSERT_EQ(d.m_LWDValues.GetSize(), 40);
  EXPECT_EQ(d.m_LWDValues[20], -99.0);  // no field deflection
  EXPECT_EQ(d.m_LWDValues[21], 1.0);    // field factor
  ASSERT_EQ(d.m_ExtraValueList9.GetSize(), 4);
  EXPECT_EQ(d.m_ExtraValueList9[3], LayrixDocData().m_ExtraValueList9[3]);
  ASSERT_EQ(d.m_LWDInts.GetSize(), 4);
  EXPECT_LE(d.m_LWDInts[2], 2);
}

TEST(DeflectionSimulation, ARefusedSimulationStopsTheRunAndStoresNothing) {
  const std::string refusal =
      "Fall: the layered elastic analysis refused its input: An evaluation point lies outside its layer. (point 3)";
  // The FWD table: the second layer's test refused, no row shown.
  {
    LayrixDocData d = Uniform();
    d.HMALayers = 3;
    FakeEngine fake;
    fake.refuseAt = 2;
    const FwdOutcome out = SimulateFwdRows(d, fake.Get());
    EXPECT_TRUE(out.rows.empty());
    EXPECT_EQ(out.refusal, refusal);
    EXPECT_EQ(fake.calls, 2);
  }
  // The LWD run: refused in its saturation study, after the back-calculation
  // of the bottom layer; no record reaches the project.
  {
    LayrixDocData d = Uniform();
    d.HMALayers = 2;
    d.m_LWDValues[20 + 4 * 2] = 25;  // the bottom layer's field deflection: back-calculated
    const LayrixDocData before = d;
    FakeEngine whole;
    LayrixDocData copy = d;
    SimulateLwdRows(copy, {0.9, false}, whole.Get());
    EXPECT_NE(copy.m_LWDValues[20 + 4 * 2 + 3], before.m_LWDValues[20 + 4 * 2 + 3]) << "a whole run stores it";
    FakeEngine fake;
    fake.refuseAt = whole.calls - 2;  // the study's third of its five tests
    const LwdOutcome out = SimulateLwdRows(d, {0.9, false}, fake.Get());
    EXPECT_EQ(out.refusal, refusal);
    EXPECT_TRUE(out.rows.empty());
    for (int v = 20; v < 40; ++v) EXPECT_EQ(d.m_LWDValues[v], before.m_LWDValues[v]) << v;
    EXPECT_EQ(d.m_LWDInts[3], before.m_LWDInts[3]);
  }
}

TEST(DeflectionSimulation, SaturationCodesFollowTheOffset) {
  const struct {
    double percent;
    int code;
  } rows[] = {{-20, -5}, {-10, -4}, {0, -3}, {10, -2}, {20, -1}, {15, -2}};
  for (const auto& r : rows) EXPECT_EQ(SaturationCode(r.percent), r.code) << r.percent;
}

TEST(DeflectionSimulation, LwdSaturationStudyAndRecords) {
  LayrixDocData d = Uniform();
  d.HMALayers = 2;
  d.m_LWDInts[2] = 1;  // study the subbase
  FakeEngine fake;
  const LwdOutcome out = SimulateLwdRows(d, {0.9, false}, fake.Get());
  ASSERT_EQ(out.rows.size(), 3u);
  const auto& study = out.rows[1];
  // Wetter (+) lowers the modulus and deepens the deflection; 0 % leaves the
  // modulus (30,000 x 0.9).
  EXPECT_NEAR(study[4], 600000 / 27000.0, 1e-9);
  EXPECT_LT(study[2], study[3]);
  EXPECT_LT(study[3], study[4]);
  EXPECT_LT(study[4], study[5]);
  EXPECT_LT(study[5], study[6]);
  EXPECT_EQ(out.rows[0][4], 0.0);
  EXPECT_NEAR(out.rows[0][1], 27.0, 1e-9);  // field modulus: 30 ksi x 0.9
  EXPECT_EQ(d.m_LWDInts[3], 900);
  EXPECT_FALSE(out.modulusOutOfRange);
}

// The LWD of a designer's structure at the Advanced level, with the real
// engine: base 40 ksi / 6 in., subbase 25 / 8, engineered soil 12 / 10, soil
// 8 / 12 over soil 8; deflections of 12, 25 and 40 mils measured on the
// subbase, the engineered soil and the soil; the saturation study on the
// engineered soil; resistance factor 1. Each row runs the LWD twice from
// what the project holds, as OK does with no edit in between: the second run
// gives the first one's answer, whatever factor an earlier run left (the
// engineered soil 8.27 ksi, factor 0.69, and the study's 24.9 mils at
// optimum; not its stored 12 ksi with 1.00 and 19.4 mils).
TEST(DeflectionSimulation, RepeatedLwdRunsOfTheSameInputsGiveTheSameAnswer) {
  constexpr int kSoil = 2;  // the engineered soil: its record and its row
  const auto uniform = [](double e) { return std::array<double, 5>{e, e, e, e, e}; };
  struct Case {
    const char* name;
    double measured;      // the engineered soil's field deflection (mils; -99 none)
    double storedFactor;  // the factor its record holds before the first run
    double fieldModulus;  // its field modulus (ksi) in both runs; -99 out of range
    double factor;        // its factor after both runs
  };
  const Case cases[] = {
      {"fresh records", 25, 1.0, 8.273, 0.69},
      {"a factor 0.73 left by an earlier run", 25, 0.73, 8.273, 0.69},
      {"a stored factor on a layer without a deflection: a forward run", -99, 0.73, 12 * 0.73, 0.73},
      {"a ratio outside 0.1 to 5", 1, 1.0, -99, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = fixture::AdvancedProject({{fixture::kAggregateBase, 6, uniform(40000), 0.4},
                                                {fixture::kAggregateSubbase, 8, uniform(25000), 0.4},
                                                {fixture::kEngineeredSoil, 10, uniform(12000), 0.45},
                                                {fixture::kSoil, 12, uniform(8000), 0.45},
                                                {fixture::kSoil, 0, uniform(8000), 0.45}},
                                               0);
    EnsureDeflectionInputs(d);
    const double measured[5] = {-99, 12, c.measured, 40, -99};
    for (int L = 0; L < 5; ++L) d.m_LWDValues[20 + 4 * L] = measured[L];
    d.m_LWDValues[20 + 4 * kSoil + 1] = c.storedFactor;
    d.m_LWDInts[2] = kSoil;
    const LwdOutcome first = SimulateLwdRows(d, {1.0, false}, LayeredElasticDeflections());
    const LayrixDocData afterFirst = d;
    const LwdOutcome second = SimulateLwdRows(d, {1.0, false}, LayeredElasticDeflections());
    ASSERT_EQ(first.rows.size(), 5u);
    ASSERT_EQ(second.rows.size(), 5u);
    for (int L = 0; L < 5; ++L)
      for (int v = 0; v < 7; ++v)
        EXPECT_NEAR(second.rows[L][v], first.rows[L][v], 0.02 * std::fabs(first.rows[L][v]))
            << "layer " << L << ", value " << v;
    for (int L = 0; L < 5; ++L)
      EXPECT_NEAR(d.m_LWDValues[21 + 4 * L], afterFirst.m_LWDValues[21 + 4 * L], 0.02) << "factor of layer " << L;
    for (const LwdOutcome* run : {&first, &second}) {
      EXPECT_NEAR(run->rows[kSoil][1], c.fieldModulus, 0.02 * std::fabs(c.fieldModulus));
      EXPECT_EQ(run->modulusOutOfRange, c.fieldModulus < 0);
    }
    EXPECT_NEAR(d.m_LWDValues[21 + 4 * kSoil], c.factor, 1e-9);
  }
}

}  // namespace
