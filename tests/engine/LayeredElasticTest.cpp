// The engine's interface: result layout, superposition, symmetry, the
// caller's arrays, critical-strain slots, the first step, interface
// continuity, principal values and the refusal of bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "support/ElasticCase.h"
#include "HalfSpaceReference.h"

namespace {

using Block = ElasticResultBlock;

// A typical flexible pavement: asphalt, base, subbase, subgrade, bedrock-free
// soil below; thicknesses 4, 8, 6, 10 in.
ElasticCase Pavement() {
  ElasticCase c;
  c.E = {400000, 40000, 20000, 12000, 7500};
  c.h = {4, 8, 6, 10};
  c.nu = {0.35, 0.4, 0.4, 0.45, 0.45};
  return c;
}

const Block kLinearBlocks[] = {Block::SigmaX, Block::SigmaY,  Block::SigmaZ,   Block::TauYZ,
                               Block::TauXZ,  Block::TauXY,   Block::DeflX,    Block::DeflY,
                               Block::DeflZ,  Block::EpsilonX, Block::EpsilonY, Block::EpsilonZ};

double Scale(const ElasticCase& c, Block b) {
  double largest = 0;
  for (size_t i = 0; i < c.layer.size(); ++i) largest = std::max(largest, std::fabs(c.At(b, int(i))));
  return std::max(largest, 1e-300);
}

TEST(LayeredElastic, TwoLoadsGiveTheSumOfEachAlone) {
  // Same radius and every point-load distance below 2.5 h1, so the three runs
  // integrate on the same steps.
  for (double option1 : {1.0, 0.0}) {
    SCOPED_TRACE(option1);
    ElasticCase both = Pavement();
    both.option[0] = option1;
    both.Load(100, 4, 0, 0).Load(80, 4, 3, 1);
    both.Point(1, 0, 0, 0).Point(1, 1.5, 0.5, 2).Point(1, 4, 0, 4).Point(2, 2, 2, 6);
    both.Point(3, 1, -1, 12).Point(4, 3, 0, 20);
    ElasticCase first = both, second = both;
    first.pressure.pop_back(), first.radius.pop_back(), first.loadX.pop_back(),
        first.loadY.pop_back();
    second.pressure.erase(second.pressure.begin()), second.radius.erase(second.radius.begin()),
        second.loadX.erase(second.loadX.begin()), second.loadY.erase(second.loadY.begin());
    ASSERT_EQ(both.Run(), ElasticStatus::Ok);
    ASSERT_EQ(first.Run(), ElasticStatus::Ok);
    ASSERT_EQ(second.Run(), ElasticStatus::Ok);
    ASSERT_EQ(first.At(Block::StepScalar, 0), both.At(Block::StepScalar, 0));
    ASSERT_EQ(second.At(Block::StepScalar, 0), both.At(Block::StepScalar, 0));
    for (Block b : kLinearBlocks) {
      for (size_t i = 0; i < both.layer.size(); ++i) {
        EXPECT_NEAR(both.At(b, int(i)), first.At(b, int(i)) + second.At(b, int(i)),
                    1e-12 * Scale(both, b))
            << "block " << int(b) << " point " << i;
      }
    }
  }
}

TEST(LayeredElastic, APointsResultsDoNotDependOnTheOtherPoints) {
  // Points that share depths, distances to the loads or the half-space terms
  // of layer 1 (the middle between two equal loads) against each point run
  // alone. Every distance stays below 2.5 h1, so all runs take the same steps.
  for (double option1 : {1.0, 0.0}) {
    SCOPED_TRACE(option1);
    ElasticCase all = Pavement();
    all.option[0] = option1;
    all.Load(100, 4, 0, 0).Load(100, 4, 6, 0);
    all.Point(1, 3, 0, 2).Point(1, 3, 2, 2).Point(1, 3, 0, 0).Point(2, 3, 0, 0);
    all.Point(2, 3, 0, 6).Point(2, 0, 0, 6).Point(3, 3, 0, 12).Point(3, 6, 0, 12);
    all.Point(1, 0, 0, 4).Point(2, 0, 0, 4).Point(5, 1, 1, 30).Point(4, 3, 1, 18);
    ASSERT_EQ(all.Run(), ElasticStatus::Ok);
    for (size_t i = 0; i < all.layer.size(); ++i) {
      ElasticCase one = all;
      one.layer = {all.layer[i]};
      one.x = {all.x[i]};
      one.y = {all.y[i]};
      one.z = {all.z[i]};
      ASSERT_EQ(one.Run(), ElasticStatus::Ok);
      for (int b = 0; b < 19; ++b) {
        EXPECT_EQ(one.results[50 * b], all.results[50 * b + i]) << "point " << i << " block " << b;
      }
    }
  }
}

TEST(LayeredElastic, MirroredPointMirrorsItsXResponses) {
  // Mirror about the plane x = 2 through the load's axis, for a surface
  // point, a layer-1 point and points of layers 2 to 4.
  ElasticCase c = Pavement();
  c.Load(100, 5, 2, -1);
  const double pts[][4] = {{1, 5, 1, 0}, {1, 6, 2, 2.5}, {2, 9, -3, 7}, {3, 4, 4, 15}, {4, 3, -1, 20}};
  for (const auto& p : pts) {
    c.Point(int(p[0]), p[1], p[2], p[3]);
    c.Point(int(p[0]), 4 - p[1], p[2], p[3]);
  }
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  const struct {
    Block block;
    double sign;
  } rules[] = {{Block::SigmaX, 1},  {Block::SigmaY, 1},  {Block::SigmaZ, 1}, {Block::TauYZ, 1},
               {Block::TauXZ, -1},  {Block::TauXY, -1},  {Block::DeflX, -1}, {Block::DeflY, 1},
               {Block::DeflZ, 1},   {Block::Sigma1, 1},  {Block::Sigma3, 1}, {Block::EpsilonX, 1}};
  for (int i = 0; i < int(c.layer.size()); i += 2) {
    for (const auto& rule : rules) {
      EXPECT_NEAR(c.At(rule.block, i + 1), rule.sign * c.At(rule.block, i),
                  1e-10 * Scale(c, rule.block))
          << "block " << int(rule.block) << " point " << i;
    }
  }
}

TEST(LayeredElastic, LeavesTheCallersArraysAsTheyWere) {
  ElasticCase c = Pavement();
  c.Load(100, 5.3, 0.1, 0.7).Load(100, 5.3, 13.3, 0.7);
  c.Point(1, 0.3, 0.1, 0).Point(1, 6.65, 0.7, 4).Point(3, 1.1, 0.2, 12.1);
  const ElasticCase before = c;
  int loads = 2, points = 3;
  LayeredElasticAnalysis(c.E[0], c.E[1], c.E[2], c.E[3], c.E[4], c.h[0], c.h[1], c.h[2], c.h[3],
                         c.nu[0], c.nu[1], c.nu[2], c.nu[3], c.nu[4], c.option[0], c.option[1],
                         c.option[2], loads, c.pressure.data(), c.radius.data(), c.loadX.data(),
                         c.loadY.data(), points, c.layer.data(), c.x.data(), c.y.data(),
                         c.z.data(), c.results.data(), c.critH.data(), c.critV.data(), 1);
  EXPECT_EQ(LayeredElasticEngine::Shared().LastStatus(), ElasticStatus::Ok);
  EXPECT_EQ(c.radius, before.radius);
  EXPECT_EQ(c.loadX, before.loadX);
  EXPECT_EQ(c.loadY, before.loadY);
  EXPECT_EQ(c.pressure, before.pressure);
  EXPECT_EQ(c.x, before.x);
  EXPECT_EQ(c.y, before.y);
  EXPECT_EQ(c.z, before.z);
  EXPECT_EQ(c.layer, before.layer);
  EXPECT_EQ(c.E, before.E);
  EXPECT_EQ(c.h, before.h);

  // The classic entry gives the checked entry's results.
  ElasticCase checked = before;
  ASSERT_EQ(checked.Run(), ElasticStatus::Ok);
  EXPECT_EQ(0, std::memcmp(c.results.data(), checked.results.data(), sizeof(double) * 950));
  EXPECT_EQ(c.critH, checked.critH);
  EXPECT_EQ(c.critV, checked.critV);
}

TEST(LayeredElastic, WritesOnlyTheEntriesOfItsPoints) {
  ElasticCase c = Pavement();
  c.Load(100, 5);
  c.Point(1, 0, 0, 4).Point(4, 0, 0, 18);
  c.results.fill(-7.0);
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  for (int b = 0; b < 19; ++b) {
    for (int i = 0; i < 50; ++i) {
      const double v = c.results[50 * b + i];
      if (i < 2) {
        EXPECT_NE(v, -7.0) << b << " " << i;
      } else {
        EXPECT_EQ(v, -7.0) << b << " " << i;
      }
    }
  }
}

TEST(LayeredElastic, StrainsFollowHookesLawWithThePointsLayer) {
  ElasticCase c = Pavement();
  c.Load(100, 5).Load(100, 5, 13, 0);
  c.Point(1, 2, 1, 4).Point(2, 6.5, 0, 4).Point(3, 0, 3, 14).Point(4, 13, 0, 18);
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  for (int i = 0; i < 4; ++i) {
    const double E = c.E[c.layer[i] - 1], nu = c.nu[c.layer[i] - 1];
    const double sx = c.At(Block::SigmaX, i), sy = c.At(Block::SigmaY, i),
                 sz = c.At(Block::SigmaZ, i);
    EXPECT_DOUBLE_EQ(c.At(Block::EpsilonX, i), (sx - nu * (sy + sz)) / E);
    EXPECT_DOUBLE_EQ(c.At(Block::EpsilonZ, i), (sz - nu * (sx + sy)) / E);
    const double s1 = c.At(Block::Sigma1, i), s2 = c.At(Block::Sigma2, i),
                 s3 = c.At(Block::Sigma3, i);
    EXPECT_GE(s1, s2);
    EXPECT_GE(s2, s3);
    // The invariants of the stress tensor survive the principal transform.
    // (Up to the engine's pi of 3.141592 in the angles 2 pi/3 and 4 pi/3,
    // which moves the roots by about 1e-6 of their spread.)
    const double txy = c.At(Block::TauXY, i), txz = c.At(Block::TauXZ, i),
                 tyz = c.At(Block::TauYZ, i);
    const double spread = std::fabs(s1) + std::fabs(s3);
    EXPECT_NEAR(s1 + s2 + s3, sx + sy + sz, 1e-5 * spread);
    const double I2 = sx * sy + sy * sz + sz * sx - tyz * tyz - txz * txz - txy * txy;
    EXPECT_NEAR(s1 * s2 + s2 * s3 + s3 * s1, I2, 1e-5 * spread * spread);
    EXPECT_DOUBLE_EQ(c.At(Block::Epsilon1, i), (s1 - (s2 + s3) * nu) / E);
  }
}

// Which slot each point of a layer list updates, by the slot rules.
struct SlotCase {
  const char* name;
  int mode;
  std::vector<int> layers;
  std::vector<int> slots;  // 1-based, 0 = none
};

TEST(LayeredElastic, CriticalStrainSlotsFollowBothModes) {
  const SlotCase cases[] = {
      {"mode 1: own layer", 1, {1, 2, 4}, {1, 2, 4}},
      {"mode 0 compacts 1, 2, 4", 0, {1, 2, 4}, {1, 2, 3}},
      {"mode 0: layer 2 first", 0, {2, 3, 1}, {1, 2, 1}},
      {"mode 0: a second layer-4 point moves on", 0, {1, 2, 4, 4}, {1, 2, 3, 4}},
      {"mode 0: a fifth slot stays in slot 4", 0, {1, 2, 3, 4, 4}, {1, 2, 3, 4, 4}},
      {"mode 0: layer 3 without layer 2", 0, {1, 3, 4}, {1, 2, 3}},
      {"layer 5 updates nothing", 1, {5, 1}, {0, 1}},
  };
  // Depths of points per layer in the pavement (4, 8, 6, 10 in.).
  const double depth[] = {0, 4, 8, 15, 22, 30};
  for (const SlotCase& sc : cases) {
    SCOPED_TRACE(sc.name);
    ElasticCase c = Pavement();
    c.slotMode = sc.mode;
    c.Load(100, 5);
    for (size_t i = 0; i < sc.layers.size(); ++i) {
      c.Point(sc.layers[i], 2.0 * i, 0, depth[sc.layers[i]]);
    }
    ASSERT_EQ(c.Run(), ElasticStatus::Ok);
    double expectH[4] = {}, expectV[4] = {};
    for (size_t i = 0; i < sc.slots.size(); ++i) {
      if (sc.slots[i] == 0) continue;
      const int s = sc.slots[i] - 1;
      expectH[s] = std::min({expectH[s], c.At(Block::EpsilonX, int(i)), c.At(Block::EpsilonY, int(i))});
      expectV[s] = std::max(expectV[s], c.At(Block::EpsilonZ, int(i)));
    }
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(c.critH[s], expectH[s]) << "slot " << s + 1;
      EXPECT_EQ(c.critV[s], expectV[s]) << "slot " << s + 1;
    }
  }
}

TEST(LayeredElastic, CriticalStrainsAreClearedAndSigned) {
  ElasticCase c = Pavement();
  c.Load(100, 5);
  c.Point(1, 0, 0, 4).Point(1, 0, 0, 0.5);  // tension at the bottom, compression near the top
  c.critH.fill(-1.0);
  c.critV.fill(1.0);
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  EXPECT_LT(c.At(Block::EpsilonX, 0), 0.0);
  EXPECT_EQ(c.critH[0], std::min(c.At(Block::EpsilonX, 0), c.At(Block::EpsilonX, 1)));
  EXPECT_EQ(c.critV[0], std::max(c.At(Block::EpsilonZ, 0), c.At(Block::EpsilonZ, 1)));
  for (int s = 1; s < 4; ++s) {
    EXPECT_EQ(c.critH[s], 0.0);
    EXPECT_EQ(c.critV[s], 0.0);
  }
}

TEST(LayeredElastic, CriticalStrainsStayAtZeroWithoutTensionOrCompression) {
  // Under the middle of a load near the surface every horizontal strain is
  // compressive; far out on the surface the vertical strain is tensile.
  ElasticCase c = Pavement();
  c.Load(100, 5).Point(1, 0, 0, 0.2).Point(2, 60, 0, 4);
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  ASSERT_GT(std::min(c.At(Block::EpsilonX, 0), c.At(Block::EpsilonY, 0)), 0.0);
  ASSERT_LT(c.At(Block::EpsilonZ, 1), 0.0);
  EXPECT_EQ(c.critH[0], 0.0);
  EXPECT_EQ(c.critV[1], 0.0);
}

TEST(LayeredElastic, LayerFivePointsBelowTheSurfaceGetZeros) {
  ElasticCase c = Pavement();
  c.Load(100, 5);
  c.Point(5, 0, 0, 40).Point(4, 0, 0, 20);
  c.results.fill(3.0);
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  for (int b = 0; b < 18; ++b) EXPECT_EQ(c.results[50 * b], 0.0) << b;
  EXPECT_NE(c.At(Block::SigmaZ, 1), 0.0);
}

TEST(LayeredElastic, NoShearOrSidewaysMovementOnALoadsAxis) {
  // Under the centre of a single load the field is axially symmetric: below
  // the surface, in every layer and in both variants, tau xz, tau yz, tau xy
  // and the horizontal displacements vanish while sigma z does not. The load
  // sits off the origin, so r = 0 is what counts, not x = 0.
  for (double option : {0.0, 1.0}) {
    ElasticCase c = Pavement();
    c.option = {option, option, option};
    c.Load(100, 5, 7, -3);
    c.Point(1, 7, -3, 2).Point(1, 7, -3, 4).Point(2, 7, -3, 4).Point(2, 7, -3, 9)
        .Point(3, 7, -3, 15).Point(4, 7, -3, 20).Point(4, 7, -3, 28);
    ASSERT_EQ(c.Run(), ElasticStatus::Ok) << option;
    for (size_t i = 0; i < c.layer.size(); ++i) {
      const int point = static_cast<int>(i);
      EXPECT_GT(c.At(Block::SigmaZ, point), 1.0) << option << " point " << i;
      for (Block b : {Block::TauXZ, Block::TauYZ, Block::TauXY}) {
        EXPECT_NEAR(c.At(b, point), 0.0, 1e-12 * c.At(Block::SigmaZ, point))
            << option << " point " << i << " block " << static_cast<int>(b);
      }
      for (Block b : {Block::DeflX, Block::DeflY}) {
        EXPECT_NEAR(c.At(b, point), 0.0, 1e-12 * std::fabs(c.At(Block::DeflZ, point)))
            << option << " point " << i << " block " << static_cast<int>(b);
      }
    }
  }
}

TEST(LayeredElastic, FirstStepOfTheSearchMatchesAnIndependentSolve) {
  // A layer softer than the bottom one: the general variant walks m up in
  // steps of 0.02 while the convergence measure falls. Reference: a separate
  // Python solve of the 16 interface conditions (Gaussian elimination on the
  // layer brackets, layer 1 as the half-space of its material plus the P, Q
  // correction). t0 = 2 (1 - nu1)(1 - ((1 - nu5^2)/(1 - nu1^2)) E1/E5) =
  // -14.453086419753086; the measure falls to -26.122843625734085 at m = 0.24
  // and rises at 0.26; h0 = 0.1 sqrt(1/26.1228...) (1 + 0.5 log10(4/5)).
  ElasticCase c = Pavement();
  c.E = {400000, 40000, 5000, 12000, 30000};
  c.Load(100, 5).Point(1, 0, 0, 0);
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  EXPECT_NEAR(c.At(Block::StepScalar, 0), 0.01861740314856136, 1e-14);
}

TEST(LayeredElastic, StepScalarReportsTheFirstStep) {
  // Bonded variant: 0.1 for every point.
  ElasticCase bonded = Pavement();
  bonded.option = {1, 0, 5};
  bonded.Load(100, 5).Point(1, 0, 0, 0).Point(3, 30, 0, 14);
  ASSERT_EQ(bonded.Run(), ElasticStatus::Ok);
  EXPECT_EQ(bonded.At(Block::StepScalar, 0), 0.1);
  EXPECT_EQ(bonded.At(Block::StepScalar, 1), 0.1);

  // General variant with the softest layer at the bottom: the closed formula,
  // 0.1 sqrt(E5/E1) (1 + 0.5 log10(h1/a)).
  ElasticCase general = Pavement();
  general.Load(100, 5).Point(1, 0, 0, 0).Point(2, 2, 0, 6);
  ASSERT_EQ(general.Run(), ElasticStatus::Ok);
  const double expected = 0.1 * std::sqrt(7500.0 / 400000.0) * (1 + 0.5 * std::log10(4.0 / 5.0));
  EXPECT_NEAR(general.At(Block::StepScalar, 0), expected, 1e-15);
  EXPECT_EQ(general.At(Block::StepScalar, 1), general.At(Block::StepScalar, 0));

  // Points spread over 2.5 h1 or more cap the step at 0.5 / rmax (in h1 units).
  ElasticCase wide = Pavement();
  wide.E = {8000, 8000, 8000, 8000, 8000};
  wide.Load(100, 5).Point(1, 0, 0, 0).Point(1, 48, 0, 0);  // rmax = 12 h1
  ASSERT_EQ(wide.Run(), ElasticStatus::Ok);
  EXPECT_EQ(wide.At(Block::StepScalar, 0), 0.5 / 12.0);

  // A softer layer above the bottom runs the search over m; the step stays
  // positive and within the cap 0.2.
  ElasticCase soft = Pavement();
  soft.E = {400000, 40000, 5000, 12000, 30000};
  soft.Load(100, 5).Point(1, 0, 0, 0);
  ASSERT_EQ(soft.Run(), ElasticStatus::Ok);
  EXPECT_GT(soft.At(Block::StepScalar, 0), 0.0);
  EXPECT_LE(soft.At(Block::StepScalar, 0), 0.2);
}

TEST(LayeredElastic, IntegrationStopsByEachVariantsRule) {
  ElasticCase c = Pavement();
  c.Load(100, 5).Load(100, 5, 13, 0).Point(1, 0, 0, 4).Point(4, 6.5, 0, 18);
  LayeredElasticEngine engine;

  // Bonded: Simpson pairs from 0.1; the threshold 0.01 shrinks tenfold at
  // every doubling and ends the run at the fifth.
  c.option = {0, 0, 0};
  ASSERT_EQ(c.Run(engine), ElasticStatus::Ok);
  const ElasticRunStats bonded = engine.LastRunStats();
  EXPECT_EQ(bonded.doublings, 5);
  EXPECT_EQ(bonded.steps % 2, 0);

  // General: Weddle panels of six until the convergence measure is 1e-4.
  c.option = {1, 1, 1};
  ASSERT_EQ(c.Run(engine), ElasticStatus::Ok);
  const ElasticRunStats general = engine.LastRunStats();
  EXPECT_EQ(general.steps % 6, 0);
  EXPECT_LE(std::fabs(general.lastMeasure), 1e-4);
  EXPECT_GT(general.lastM, 5.0);
}

TEST(LayeredElastic, InterfacePointsAgreeFromEitherLayer) {
  // A point on an interface computed as a point of the upper and of the
  // lower layer: sigma z, the vertical shears and the displacements are
  // continuous.
  ElasticCase c = Pavement();
  c.Load(100, 5).Load(100, 5, 13, 0);
  const double x = 3.0, y = 1.5;
  c.Point(2, x, y, 12).Point(3, x, y, 12).Point(3, x, y, 18).Point(4, x, y, 18);
  c.Point(1, x, y, 4).Point(2, x, y, 4);
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  const Block continuous[] = {Block::SigmaZ, Block::TauXZ, Block::TauYZ,
                              Block::DeflX,  Block::DeflY, Block::DeflZ};
  for (int pair = 0; pair < 3; ++pair) {
    // Both sides of interfaces 2 and 3 come from the transform integral;
    // interface 1 pits layer 1's closed form against layer 2's integral.
    const double tolerance = pair < 2 ? 1e-9 : 2e-3;
    for (Block b : continuous) {
      EXPECT_NEAR(c.At(b, 2 * pair), c.At(b, 2 * pair + 1), tolerance * Scale(c, b))
          << "interface pair " << pair << " block " << int(b);
    }
  }
  // The horizontal stresses jump with the modulus.
  EXPECT_GT(std::fabs(c.At(Block::SigmaX, 4) - c.At(Block::SigmaX, 5)), 10.0);
}

TEST(LayeredElastic, SofterInterfaceBondDeflectsMore) {
  // The interface factor of the general variant: 1 is bonded, 0 leaves the
  // interface free of shear, values between lie between.
  double deflection[3];
  const double factors[3] = {1.0, 0.5, 0.0};
  for (int k = 0; k < 3; ++k) {
    ElasticCase c = Pavement();
    c.option = {1, 1, factors[k]};  // a zero first or second factor selects the bonded variant
    c.Load(100, 5).Point(1, 0, 0, 0);
    ASSERT_EQ(c.Run(), ElasticStatus::Ok);
    deflection[k] = -c.At(Block::DeflZ, 0);
  }
  EXPECT_LT(deflection[0], deflection[1]);
  EXPECT_LT(deflection[1], deflection[2]);
}

TEST(LayeredElastic, VeryThinFirstLayerStillRuns) {
  // A 0.02-in. first layer under a 6-in. load: the first-step formula's
  // radius factor 1 + 0.5 log10(h1/a) turns negative. The run must still end
  // with the half-space's answer when all layers are alike, on and off the
  // axis and in the layers below.
  ElasticCase c;
  c.Uniform(30000, 0.35);
  c.h = {0.02, 6, 8, 10};
  c.Load(100, 6).Point(1, 0, 0, 0).Point(2, 0, 0, 6).Point(2, 4, 0, 3).Point(3, 0, 0, 10);
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  EXPECT_GT(c.At(Block::StepScalar, 0), 0.0);
  EXPECT_NEAR(c.At(Block::DeflZ, 0), -2 * (1 - 0.35 * 0.35) * 100 * 6 / 30000, 1e-9);
  for (int i = 1; i < 4; ++i) {
    const halfspace::Response ref = halfspace::BuriedDisk(100, 6, c.x[i], 0, c.z[i], 30000, 0.35);
    EXPECT_NEAR(c.At(Block::SigmaZ, i), ref.sz, 0.005 * ref.sz) << i;
    EXPECT_NEAR(c.At(Block::DeflZ, i), ref.uz, 0.005 * std::fabs(ref.uz)) << i;
  }
}

TEST(LayeredElastic, FirstStepHasAFloorJustBelowAHundredRadiiPerH1) {
  // A 6-in. load on a first layer of 6/ratio in. The radius factor
  // 1 + 0.5 log10(h1/a) falls toward 0 as a/h1 nears 100: at 99.9 the first
  // step was 3e-6 and the run took 87,000 steps, at 99.999 it ran into the
  // step guard and was refused. The floor 0.1 sqrt(E5/E1) h1/a takes over
  // where the factor falls below h1/a (a/h1 above about 95.3); below that
  // the step is the formula's own. Either way the run ends in a few thousand
  // steps and the answers run on smoothly across a/h1 = 100.
  struct Case {
    double ratio;
    bool floor;
  } cases[] = {{90, false}, {95, false}, {99.9, true}, {99.999, true}, {100, true}, {100.1, true}};
  const auto run = [](double ratio, ElasticRunStats* stats) {
    ElasticCase c = Pavement();
    c.h[0] = 6 / ratio;
    c.Load(100, 6).Point(1, 0, 0, 0).Point(2, 0, 0, c.h[0] + 2);
    LayeredElasticEngine engine;
    EXPECT_EQ(c.Run(engine), ElasticStatus::Ok) << ratio;
    if (stats) *stats = engine.LastRunStats();
    return c;
  };
  const ElasticCase reference = run(100.1, nullptr);
  const double stiffness = 0.1 * std::sqrt(7500.0 / 400000.0);
  for (const Case& k : cases) {
    ElasticRunStats stats;
    const ElasticCase c = run(k.ratio, &stats);
    const double want = k.floor ? stiffness / k.ratio : stiffness * (1 + 0.5 * std::log10(1 / k.ratio));
    EXPECT_NEAR(c.At(Block::StepScalar, 0), want, 1e-15) << k.ratio;
    EXPECT_LT(stats.steps, 5000) << k.ratio;
    if (k.ratio > 99) {
      for (Block b : {Block::DeflZ, Block::SigmaZ}) {
        for (int i = 0; i < 2; ++i) {
          EXPECT_NEAR(c.At(b, i), reference.At(b, i), 1e-4 * std::fabs(reference.At(b, i)))
              << k.ratio << " point " << i;
        }
      }
    }
  }
}

TEST(LayeredElastic, HopelessRunsGiveUpWithinABoundOfWork) {
  // A first layer 1e5 times thinner than the load radius needs millions of
  // steps; the run gives up after a bounded amount of work, so with 50
  // points and 20 loads after far fewer steps than with one point and load
  // (a third of a second either way, not tens of seconds).
  const auto run = [](int points, int loads) {
    ElasticCase c = Pavement();
    c.h[0] = 6e-5;
    for (int j = 0; j < loads; ++j) c.Load(100, 6, 3.0 * j, 0);
    for (int i = 0; i < points; ++i) c.Point(i % 2 ? 2 : 1, 1.2 * i, 0, i % 2 ? 1 : 0);
    LayeredElasticEngine engine;
    EXPECT_EQ(c.Run(engine), ElasticStatus::NotConverged) << points << " x " << loads;
    EXPECT_EQ(c.At(Block::SigmaZ, 0), 0.0);
    return engine.LastRunStats().steps;
  };
  const long many = run(50, 20);
  const long one = run(1, 1);
  EXPECT_LT(many, 40000);
  EXPECT_GT(one, 20 * many);

  // Moduli spanning the whole double range make the convergence value not a
  // number: the run gives up at the first panel's end.
  ElasticCase c = Pavement();
  c.E = {1e308, 1e-308, 1e308, 1e-308, 1e308};
  c.Load(100, 6).Point(1, 0, 0, 2);
  for (double option : {0.0, 1.0}) {
    c.option = {option, option, option};
    LayeredElasticEngine engine;
    EXPECT_EQ(c.Run(engine), ElasticStatus::NotConverged) << option;
    EXPECT_LE(engine.LastRunStats().steps, 6) << option;
  }
}

TEST(LayeredElastic, ShortStacksWithEmptyLayersRun) {
  // A two-layer structure as the damage set-up hands it over: thicknesses
  // h, 0, 0, 0 and the lower layers repeating the second.
  ElasticCase c;
  c.E = {300000, 9000, 9000, 9000, 9000};
  c.h = {6, 0, 0, 0};
  c.nu = {0.35, 0.45, 0.45, 0.45, 0.45};
  c.Load(100, 5.5).Point(1, 0, 0, 6).Point(2, 0, 0, 6).Point(1, 0, 0, 0);
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  EXPECT_LT(c.critH[0], 0.0);
  EXPECT_GT(c.critV[1], 0.0);
  EXPECT_NEAR(c.At(Block::DeflZ, 0), c.At(Block::DeflZ, 1), 2e-3 * std::fabs(c.At(Block::DeflZ, 0)));
}

TEST(PrincipalStresses, RootsOfTheStressTensor) {
  struct Case {
    const char* name;
    double sx, sy, sz, tyz, txz, txy;
    double s1, s2, s3;
  };
  const Case cases[] = {
      {"diagonal", 2, 7, -3, 0, 0, 0, 7, 2, -3},
      // diag(10, 4, -2) rotated by 45 degrees about z
      {"rotated about z", 7, 7, -2, 0, 0, 3, 10, 4, -2},
      // diag(5, 5, 1) rotated by 45 degrees about x
      {"two equal", 5, 3, 3, 2, 0, 0, 5, 5, 1},
      {"hydrostatic keeps the order given", 4, 4, 4, 0, 0, 0, 4, 4, 4},
      {"nearly unstressed", 1e-6, -2e-6, 5e-6, 0.3, 0, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const elastic::PrincipalStresses3 p =
        elastic::PrincipalFromComponents(k.sx, k.sy, k.sz, k.tyz, k.txz, k.txy);
    // The engine's pi of 3.141592 in the angles 2 pi/3 and 4 pi/3 moves the
    // second and third roots by about 1e-6 of the spread of the roots.
    EXPECT_NEAR(p.s1, k.s1, 1e-5);
    EXPECT_NEAR(p.s2, k.s2, 1e-5);
    EXPECT_NEAR(p.s3, k.s3, 1e-5);
  }
}

TEST(PrincipalStresses, TurnedTensorWithEveryShear) {
  // S = Q diag(6, 3, -1) Q^T for a rotation Q about all three axes.
  const double d[3] = {6, 3, -1};
  const double ax = 0.4, ay = 0.7, az = 1.1;
  const double Rx[3][3] = {{1, 0, 0}, {0, std::cos(ax), -std::sin(ax)}, {0, std::sin(ax), std::cos(ax)}};
  const double Ry[3][3] = {{std::cos(ay), 0, std::sin(ay)}, {0, 1, 0}, {-std::sin(ay), 0, std::cos(ay)}};
  const double Rz[3][3] = {{std::cos(az), -std::sin(az), 0}, {std::sin(az), std::cos(az), 0}, {0, 0, 1}};
  double Q[3][3] = {}, T[3][3] = {}, S[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) T[i][j] += Rx[i][k] * Ry[k][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) Q[i][j] += T[i][k] * Rz[k][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) S[i][j] += Q[i][k] * d[k] * Q[j][k];
  const elastic::PrincipalStresses3 p =
      elastic::PrincipalFromComponents(S[0][0], S[1][1], S[2][2], S[1][2], S[0][2], S[0][1]);
  EXPECT_NEAR(p.s1, 6, 1e-5);
  EXPECT_NEAR(p.s2, 3, 1e-5);
  EXPECT_NEAR(p.s3, -1, 1e-5);
}

// Bad input: a status and zeros, never an overrun or a hang.
TEST(LayeredElastic, RefusesBadInputWithAStatus) {
  struct Case {
    const char* name;
    void (*spoil)(ElasticCase&);
    ElasticStatus status;
    int item;
  };
  const Case cases[] = {
      {"no load", [](ElasticCase& c) { c.pressure.clear(), c.radius.clear(), c.loadX.clear(), c.loadY.clear(); },
       ElasticStatus::BadLoadCount, -1},
      {"21 loads",
       [](ElasticCase& c) {
         for (int j = 0; j < 20; ++j) c.Load(10, 3, j, 0);
       },
       ElasticStatus::BadLoadCount, -1},
      {"72 points",
       [](ElasticCase& c) {
         for (int i = 0; i < 71; ++i) c.Point(1, i, 0, 1);
       },
       ElasticStatus::BadPointCount, -1},
      {"zero first thickness", [](ElasticCase& c) { c.h[0] = 0; }, ElasticStatus::BadThickness, -1},
      {"negative thickness", [](ElasticCase& c) { c.h[2] = -1; }, ElasticStatus::BadThickness, -1},
      {"zero modulus", [](ElasticCase& c) { c.E[4] = 0; }, ElasticStatus::BadModulus, -1},
      {"NaN modulus", [](ElasticCase& c) { c.E[1] = std::nan(""); }, ElasticStatus::BadModulus, -1},
      {"Poisson's ratio 1", [](ElasticCase& c) { c.nu[2] = 1.0; }, ElasticStatus::BadPoissonRatio, -1},
      {"infinite factor", [](ElasticCase& c) { c.option[2] = INFINITY; },
       ElasticStatus::BadInterfaceFactor, -1},
      {"zero radius", [](ElasticCase& c) { c.Load(100, 0, 5, 5); }, ElasticStatus::BadLoad, 1},
      {"layer 0", [](ElasticCase& c) { c.Point(0, 0, 0, 1); }, ElasticStatus::BadPointLayer, 1},
      {"negative depth", [](ElasticCase& c) { c.Point(1, 0, 0, -1); }, ElasticStatus::BadPoint, 1},
      {"layer-2 point in layer 1", [](ElasticCase& c) { c.Point(2, 0, 0, 2); },
       ElasticStatus::PointOutsideLayer, 1},
      {"layer-1 point below it", [](ElasticCase& c) { c.Point(1, 0, 0, 4.5); },
       ElasticStatus::PointOutsideLayer, 1},
      {"layer-4 point in layer 5", [](ElasticCase& c) { c.Point(4, 0, 0, 40); },
       ElasticStatus::PointOutsideLayer, 1},
      {"slot mode 2", [](ElasticCase& c) { c.slotMode = 2; }, ElasticStatus::BadSlotMode, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ElasticCase c = Pavement();
    c.Load(100, 5).Point(1, 0, 0, 1);
    k.spoil(c);
    c.results.fill(9.0);
    c.critH.fill(9.0);
    c.critV.fill(9.0);
    LayeredElasticEngine engine;
    EXPECT_EQ(c.Run(engine), k.status);
    EXPECT_EQ(engine.FailedItem(), k.item);
    EXPECT_NE(std::string(ElasticStatusText(k.status)), "");
    for (int s = 0; s < 4; ++s) EXPECT_EQ(c.critH[s], 0.0);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(c.critV[s], 0.0);
    const int written = std::min<int>(c.layer.size(), 50);
    for (int b = 0; b < 19; ++b) {
      for (int i = 0; i < 50; ++i) EXPECT_EQ(c.results[50 * b + i], i < written ? 0.0 : 9.0);
    }
  }
}

TEST(LayeredElastic, PointsOnTheirLayerBoundsAreAccepted) {
  // Depths built as sums of thicknesses, as the callers do, sit exactly on
  // the interfaces; a surface point may name any layer.
  ElasticCase c = Pavement();
  c.Load(100, 5);
  c.Point(1, 0, 0, 4).Point(2, 0, 0, 4).Point(2, 0, 0, 4 + 8).Point(3, 0, 0, 0.1 + 3.9 + 8);
  c.Point(4, 0, 0, 4 + 8 + 6 + 10).Point(3, 1, 0, 0).Point(5, 0, 0, 28);
  EXPECT_EQ(c.Run(), ElasticStatus::Ok);
}

}  // namespace

TEST(LayeredElastic, ACallGivesTheSameBitsWhateverTheEngineRanBefore) {
  // The engine keeps the half-space integrals of layer-1 points from call to
  // call; a call after others (the same points under other loads, other
  // materials, then its own input again) gives what a new engine gives.
  auto dual = [](double radius, double e1) {
    ElasticCase c;
    c.E = {e1, 40000, 20000, 10000, 8000};
    c.h = {4, 8, 10, 12};
    c.nu = {0.35, 0.4, 0.4, 0.45, 0.45};
    c.Load(100, radius).Load(100, radius, 13.5);
    for (double x : {0.0, 6.75})
      for (int layer = 1; layer <= 2; ++layer) c.Point(layer, x, 0, layer == 1 ? 2.0 : 4.0);
    return c;
  };
  LayeredElasticEngine fresh, used;
  ElasticCase reference = dual(4.0, 500000);
  ASSERT_EQ(reference.Run(fresh), ElasticStatus::Ok);
  for (double radius : {3.0, 5.0, 4.0}) {
    ElasticCase before = dual(radius, radius == 4.0 ? 250000 : 500000);
    before.Run(used);
  }
  ElasticCase again = dual(4.0, 500000);
  ASSERT_EQ(again.Run(used), ElasticStatus::Ok);
  EXPECT_EQ(again.results, reference.results);
  EXPECT_EQ(again.critH, reference.critH);
  EXPECT_EQ(again.critV, reference.critV);
}
