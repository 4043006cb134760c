// Five equal layers form a homogeneous half-space: the engine must reproduce
// the Boussinesq/Love solution on and off the load axis, at the surface and in
// every layer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/ElasticCase.h"
#include "HalfSpaceReference.h"

namespace {

using Block = ElasticResultBlock;

struct Component {
  const char* name;
  Block block;
  double halfspace::Response::*value;
  bool stress;
};

const Component kComponents[] = {
    {"SigmaX", Block::SigmaX, &halfspace::Response::sx, true},
    {"SigmaY", Block::SigmaY, &halfspace::Response::sy, true},
    {"SigmaZ", Block::SigmaZ, &halfspace::Response::sz, true},
    {"TauYZ", Block::TauYZ, &halfspace::Response::tyz, true},
    {"TauXZ", Block::TauXZ, &halfspace::Response::txz, true},
    {"TauXY", Block::TauXY, &halfspace::Response::txy, true},
    {"DeflX", Block::DeflX, &halfspace::Response::ux, false},
    {"DeflY", Block::DeflY, &halfspace::Response::uy, false},
    {"DeflZ", Block::DeflZ, &halfspace::Response::uz, false},
};

// Compares every stress and displacement of every point with the reference,
// within `tolerance` of the value. A component that is small beside the
// point's largest of its kind (stress or displacement) is held to the same
// fraction of `floor` times that largest one, since a relative error of a
// value near zero says nothing.
void ExpectHalfSpace(const ElasticCase& c, double E, double nu, double tolerance,
                     double floorFraction = 0.1) {
  for (size_t i = 0; i < c.layer.size(); ++i) {
    halfspace::Response ref;
    for (size_t j = 0; j < c.pressure.size(); ++j) {
      const halfspace::Response one = halfspace::Disk(
          c.pressure[j], c.radius[j], c.x[i] - c.loadX[j], c.y[i] - c.loadY[j], c.z[i], E, nu);
      for (const Component& k : kComponents) ref.*k.value += one.*k.value;
    }
    double largestStress = 0, largestDeflection = 0;
    for (const Component& k : kComponents) {
      double& largest = k.stress ? largestStress : largestDeflection;
      largest = std::max(largest, std::fabs(ref.*k.value));
    }
    for (const Component& k : kComponents) {
      const double expected = ref.*k.value;
      const double floor = floorFraction * (k.stress ? largestStress : largestDeflection);
      EXPECT_NEAR(c.At(k.block, int(i)), expected,
                  tolerance * std::max(std::fabs(expected), floor))
          << k.name << " of point " << i << " (layer " << c.layer[i] << ", " << c.x[i] << ", "
          << c.y[i] << ", " << c.z[i] << ")";
    }
  }
}

// Points at the surface, in layer 1 (closed form) and in layers 2 to 4
// (transform integral), on and off the axis of a 6-in. load; layers
// 4, 6, 8 and 10 in. thick.
ElasticCase EqualLayers() {
  ElasticCase c;
  c.Uniform(30000, 0.35);
  c.Load(100, 6);
  c.Point(1, 0, 0, 0).Point(1, 3, 0, 0).Point(1, 6, 0, 0).Point(1, 9, 2, 0).Point(1, 20, -5, 0);
  c.Point(1, 0, 0, 2).Point(1, 4, 3, 2).Point(1, 7, 0, 3.5).Point(1, 12, 5, 1).Point(1, 0, 0, 4);
  c.Point(2, 0, 0, 4).Point(2, 6, 0, 4).Point(2, 5, 5, 7).Point(2, 8, -3, 10);
  c.Point(3, 0, 0, 12).Point(3, 6, 1, 15).Point(3, 20, 0, 18);
  c.Point(4, 0, 0, 20).Point(4, 9, 9, 25).Point(4, 30, 0, 28);
  return c;
}

TEST(LayeredElasticHalfSpace, EqualLayersMatchBoussinesqWithinHalfAPercent) {
  ElasticCase c = EqualLayers();
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  ExpectHalfSpace(c, 30000, 0.35, 0.005);
}

TEST(LayeredElasticHalfSpace, DualLoadOnAThickerStackMatches) {
  ElasticCase c;
  c.Uniform(50000, 0.4);
  c.h = {5, 5, 10, 15};
  c.Load(90, 4.5, 0, 0).Load(90, 4.5, 13.5, 0);
  for (double x : {0.0, 6.75, 13.5, 20.0}) {
    c.Point(1, x, 0, 0).Point(1, x, 2, 5).Point(2, x, 0, 8).Point(3, x, 1, 15).Point(4, x, 0, 30);
  }
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  ExpectHalfSpace(c, 50000, 0.4, 0.005);
}

// The layer-1 closed form sums its integrals by Simpson's rule with 500
// intervals; within about a tenth of the radius of the load's edge and at
// depths below a tenth of the radius the integrands are too sharp for it.
TEST(LayeredElasticHalfSpace, LayerOneClosedFormLosesAccuracyOnlyNearTheLoadEdge) {
  ElasticCase c;
  c.Uniform(30000, 0.35);
  c.Load(100, 6);
  c.Point(1, 5.9, 0, 0.3);  // 0.017 a inside the edge, 0.05 a deep
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  const halfspace::Response ref = halfspace::BuriedDisk(100, 6, 5.9, 0, 0.3, 30000, 0.35);
  const double error = std::fabs(c.At(Block::SigmaZ, 0) - ref.sz) / ref.sz;
  EXPECT_GT(error, 0.005);
  EXPECT_LT(error, 0.03);
}

// The values the closed forms give on the axis and on the edge.
TEST(LayeredElasticHalfSpace, ClosedFormValuesOnTheAxisAndTheEdge) {
  const double E = 30000, nu = 0.35, p = 100, a = 6, z = 2.5;
  ElasticCase c;
  c.Uniform(E, nu);
  c.Load(p, a);
  c.Point(1, 0, 0, 0).Point(1, a, 0, 0).Point(1, 0, 0, z);
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  EXPECT_DOUBLE_EQ(c.At(Block::DeflZ, 0), -2 * (1 - nu * nu) * p * a / E);
  EXPECT_DOUBLE_EQ(c.At(Block::SigmaZ, 0), p);
  EXPECT_DOUBLE_EQ(c.At(Block::SigmaX, 0), (1 + 2 * nu) * p / 2);
  EXPECT_DOUBLE_EQ(c.At(Block::SigmaY, 0), (1 + 2 * nu) * p / 2);
  EXPECT_EQ(c.At(Block::DeflX, 0), 0.0);
  EXPECT_DOUBLE_EQ(c.At(Block::SigmaZ, 1), p / 2);
  const double R = std::sqrt(a * a + z * z);
  EXPECT_NEAR(c.At(Block::SigmaZ, 2), p * (1 - z * z * z / (R * R * R)), 1e-12 * p);
}

// The bonded variant weights the m = 0 node with 3 h/10 although its Simpson
// rule would give h/3, starts with a step of 0.1/h1 whatever the spread of the
// points and doubles it up to 3.2/h1: it stays within 3 % of each point's
// largest value, but its displacements below layer 1 are off by more than
// half a percent.
TEST(LayeredElasticHalfSpace, BondedVariantIsCoarser) {
  ElasticCase c = EqualLayers();
  c.option = {0, 1, 1};
  ASSERT_EQ(c.Run(), ElasticStatus::Ok);
  ExpectHalfSpace(c, 30000, 0.35, 0.03, 1.0);
  const int point = 12;  // layer 2 at (5, 5, 7)
  const halfspace::Response ref = halfspace::BuriedDisk(100, 6, 5, 5, 7, 30000, 0.35);
  EXPECT_GT(std::fabs(c.At(Block::DeflZ, point) - ref.uz), 0.005 * std::fabs(ref.uz));
}

}  // namespace
