// The layer coefficient solve: the coefficients must satisfy the surface
// conditions and the 16 interface conditions, reduce to the half-space, and
// tend to the m = 0 node's limit; the engine's m = 0 node term is that limit.

#include <gtest/gtest.h>

#include <cmath>

#include "support/ElasticCase.h"
#include "engine/ElasticKernel.h"

namespace {

using elastic::ElasticKernel;
using elastic::FieldBrackets;
using elastic::LayerBrackets;
using elastic::LayerCoefficients;
using elastic::LayerStack;

struct Structure {
  const char* name;
  double E[5], h[4], nu[5];
};

const Structure kStructures[] = {
    {"stiff top, soft subgrade", {450000, 300000, 40000, 20000, 7500}, {3, 4, 8, 12},
     {0.35, 0.35, 0.4, 0.4, 0.45}},
    {"soft layer between stiff ones", {200000, 15000, 60000, 20000, 30000}, {5, 6, 10, 6},
     {0.3, 0.45, 0.35, 0.4, 0.4}},
    {"two layers, the rest of zero thickness", {300000, 9000, 9000, 9000, 9000}, {6, 0, 0, 0},
     {0.35, 0.45, 0.45, 0.45, 0.45}},
    {"thin first layer", {500000, 80000, 25000, 12000, 5000}, {0.5, 8, 12, 20},
     {0.3, 0.35, 0.4, 0.4, 0.45}},
};

LayerStack MakeStack(const Structure& s) {
  LayerStack stack;
  stack.Set(s.E, s.h, s.nu);
  return stack;
}

void ExpectClose(double a, double b, double scale, const char* what) {
  EXPECT_NEAR(a, b, 1e-9 * std::max(1.0, scale)) << what;
}

TEST(ElasticKernel, SatisfiesSurfaceAndAllInterfaceConditions) {
  for (const Structure& s : kStructures) {
    SCOPED_TRACE(s.name);
    LayerStack stack = MakeStack(s);
    ElasticKernel kernel;
    kernel.Prepare(stack);
    for (double m : {0.01, 0.2, 1.0, 3.5, 8.0}) {
      SCOPED_TRACE(m);
      LayerCoefficients c;
      kernel.Solve(m, c);
      // Unit vertical traction and no shear at the surface.
      const FieldBrackets top = LayerBrackets(stack, c, 1, m, 0.0);
      EXPECT_NEAR(top.z, 1.0, 1e-12);
      EXPECT_NEAR(top.v, 0.0, 1e-12);
      for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const double depth = stack.depth[i];
        const FieldBrackets above = LayerBrackets(stack, c, i, m, depth);
        const FieldBrackets below = LayerBrackets(stack, c, i + 1, m, depth);
        const double R = stack.ratio[i - 1];
        const double scale = std::fabs(above.w) + std::fabs(above.u);
        ExpectClose(above.z, below.z, scale, "sigma z");
        ExpectClose(above.v, below.v, scale, "shear");
        ExpectClose(above.w, R * below.w, scale, "vertical displacement");
        ExpectClose(above.u, R * below.u, scale, "radial displacement");
      }
    }
  }
}

TEST(ElasticKernel, EqualLayersGiveTheHalfSpace) {
  const Structure s{"equal", {30000, 30000, 30000, 30000, 30000}, {4, 6, 8, 10},
                    {0.3, 0.3, 0.3, 0.3, 0.3}};
  LayerStack stack = MakeStack(s);
  ElasticKernel kernel;
  kernel.Prepare(stack);
  const double m = 0.7;
  LayerCoefficients c;
  kernel.Solve(m, c);
  EXPECT_NEAR(c.P(), 0.0, 1e-14);
  EXPECT_NEAR(c.Q(), 0.0, 1e-14);
  // The half-space field 2nu B + D on exp(-m z), rewritten per layer on
  // exp(-m (z - D_(L-1))).
  for (int L = 0; L < 5; ++L) {
    const double shift = std::exp(-m * stack.depth[L]);
    EXPECT_NEAR(c.B[L], 0.6 * shift, 1e-14) << L;
    EXPECT_NEAR(c.D[L], shift, 1e-14) << L;
    EXPECT_NEAR(c.A[L], 0.0, 1e-14) << L;
    EXPECT_NEAR(c.C[L], 0.0, 1e-14) << L;
  }
}

// As m -> 0 the structure acts as a half-space of layer 5: the vertical
// displacement bracket of layer L tends to -2 (1 - nu5) K_L with
// K_L = R_L ... R_4, and layer 1's correction bracket to
// 2 (1 - nu1) (1 - (1 - nu5) K_1 / (1 - nu1)): the limits the m = 0 node uses.
TEST(ElasticKernel, DisplacementBracketsTendToTheZeroNodeLimit) {
  for (const Structure& s : kStructures) {
    SCOPED_TRACE(s.name);
    LayerStack stack = MakeStack(s);
    ElasticKernel kernel;
    kernel.Prepare(stack);
    double K[4];
    for (int L = 0; L < 4; ++L) {
      K[L] = 1.0;
      for (int i = L; i < 4; ++i) {
        K[L] *= (1.0 + s.nu[i + 1]) * s.E[i] / ((1.0 + s.nu[i]) * s.E[i + 1]);
      }
    }
    const double nu1 = s.nu[0], nu5 = s.nu[4];
    const double layer1Limit = 2.0 * (1.0 - nu1) * (1.0 - (1.0 - nu5) * K[0] / (1.0 - nu1));

    double previousError = 1e300;
    for (double m : {1e-3, 1e-4, 1e-5}) {
      LayerCoefficients c;
      kernel.Solve(m, c);
      double worst = 0;
      for (int L = 2; L <= 4; ++L) {
        const double limit = -2.0 * (1.0 - nu5) * K[L - 1];
        for (double t : {0.0, 0.5, 1.0}) {
          const double z = stack.depth[L - 1] + t * stack.thickness[L - 1];
          const double w = LayerBrackets(stack, c, L, m, z).w;
          worst = std::max(worst, std::fabs(w - limit) / std::fabs(limit));
        }
      }
      for (double z : {0.0, 0.5, 1.0}) {
        const double w = elastic::Layer1CorrectionDeflection(stack, c, m, z);
        worst = std::max(worst, std::fabs(w - layer1Limit) / std::fabs(layer1Limit));
      }
      EXPECT_LT(worst, previousError);  // converges as m shrinks
      previousError = worst;
    }
    EXPECT_LT(previousError, 1e-3);
  }
}

// The engine never evaluates m = 0: it adds the limit of each point's
// vertical-displacement integrand there, with the quadrature weight 3 h0 / 10.
// That addition must be what the integrand itself, built from the kernel's
// coefficients, tends to at small m: on the surface, in layer 1 and in
// layers 2 to 4, for each load, in a structure whose first step comes from
// the closed formula and in one that runs the search.
TEST(ElasticKernel, EnginesZeroNodeIsTheIntegrandsLimit) {
  for (int s = 0; s < 2; ++s) {
    const Structure& structure = kStructures[s];
    SCOPED_TRACE(structure.name);
    ElasticCase c;
    for (int i = 0; i < 5; ++i) c.E[i] = structure.E[i], c.nu[i] = structure.nu[i];
    for (int i = 0; i < 4; ++i) c.h[i] = structure.h[i];
    c.Load(100, 5).Load(80, 4, 12, 0);
    const double h1 = c.h[0];
    const double D2 = c.h[0] + c.h[1], D3 = D2 + c.h[2];
    c.Point(1, 0, 0, 0).Point(1, 3, 0, 0.5 * h1).Point(2, 0, 0, h1 + 1).Point(3, 10, 0, D2 + 2)
        .Point(4, 5, 0, D3 + 3);
    LayeredElasticEngine engine;
    ASSERT_EQ(c.Run(engine), ElasticStatus::Ok);
    const double h0 = c.At(ElasticResultBlock::StepScalar, 0);

    LayerStack stack = MakeStack(structure);
    ElasticKernel kernel;
    kernel.Prepare(stack);
    const double m = 1e-5;
    LayerCoefficients coef;
    kernel.Solve(m, coef);
    const double nu1 = structure.nu[0];
    for (size_t i = 0; i < c.layer.size(); ++i) {
      const int layer = c.layer[i];
      const double z = c.z[i] / h1;
      double integrand = 0;
      for (size_t j = 0; j < c.pressure.size(); ++j) {
        const double a = c.radius[j] / h1;
        const double r = std::hypot(c.x[i] - c.loadX[j], c.y[i] - c.loadY[j]) / h1;
        const double F = c.pressure[j] * a * std::cyl_bessel_j(1.0, m * a);
        const double J0 = std::cyl_bessel_j(0.0, m * r);
        if (z == 0) {
          integrand += (coef.P() - (1 - 2 * nu1) * coef.Q()) * F * J0 * std::exp(-m) / m;
        } else if (layer == 1) {
          integrand += F * J0 * elastic::Layer1CorrectionDeflection(stack, coef, m, z) / m;
        } else {
          const double nu = structure.nu[layer - 1], E = structure.E[layer - 1];
          integrand += (1 + nu) * F * J0 * LayerBrackets(stack, coef, layer, m, z).w / (E * m);
        }
      }
      const double node = engine.ZeroNodeTerm(static_cast<int>(i));
      EXPECT_NE(node, 0.0) << "point " << i;
      EXPECT_NEAR(node, 0.3 * h0 * integrand, 1e-4 * std::fabs(node)) << "point " << i;
    }
  }
}

TEST(ElasticKernel, InterfaceFactorZeroFreesTheInterfaceOfShear) {
  const Structure& s = kStructures[0];
  LayerStack stack = MakeStack(s);
  stack.factor[1] = 0.0;  // below layer 2
  ElasticKernel kernel;
  kernel.Prepare(stack);
  LayerCoefficients c;
  const double m = 0.8;
  kernel.Solve(m, c);
  const FieldBrackets above = LayerBrackets(stack, c, 2, m, stack.depth[2]);
  const FieldBrackets below = LayerBrackets(stack, c, 3, m, stack.depth[2]);
  EXPECT_NEAR(above.v, 0.0, 1e-12);
  EXPECT_NEAR(below.v, 0.0, 1e-12);
  EXPECT_NEAR(above.z, below.z, 1e-12);
  EXPECT_NEAR(above.w, stack.ratio[1] * below.w, 1e-12);
  EXPECT_GT(std::fabs(above.u - stack.ratio[1] * below.u), 1e-4);  // the layers slip
}

TEST(ElasticKernel, ExponentialsVanishOnceTheirArgumentReaches20) {
  EXPECT_EQ(elastic::DecayExp(20.0), 0.0);
  EXPECT_EQ(elastic::DecayExp(25.0), 0.0);
  EXPECT_GT(elastic::DecayExp(19.999), 0.0);
  EXPECT_EQ(elastic::DecayExp(0.0), 1.0);
}

}  // namespace
