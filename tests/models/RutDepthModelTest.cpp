// The rut-depth model: the layer stack handed to the engine, the engine run
// under one 9-kip load of radius 6 in. (checked against the closed form of a
// uniform half-space), the regression, and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/LayeredElastic.h"
#include "models/RutDepthModel.h"
#include "models/TransferFunctionEditor.h"

namespace {

const double kDefaults[11] = {10.477, -2.547, 0.097, -1.05, 0.883, 0.132, 3.876, -0.016, 0.033, 0.011, -0.01};

TEST(RutDepthModel, TheLoadIsNineKipsOnASixInchRadius) {
  EXPECT_NEAR(kKimLoadPressure, 79.5775, 5e-5);
  EXPECT_DOUBLE_EQ(kKimLoadPressure * 36 * 3.141592654, 9000);
}

TEST(RutDepthModel, TheLayerStackBelowTheDeepestAsphaltLayer) {
  const double E[5] = {400000, 300000, 30000, 20000, 8000}, h[4] = {2, 3, 8, 10};
  const double nu[5] = {0.35, 0.36, 0.4, 0.45, 0.47};
  // Deepest asphalt layer 2, subgrade 4: engine layer 2 is layer 3 with its
  // thickness; engine layers 3 to 5 take layer 4's modulus and ratio, layers
  // 3 and 4 no thickness.
  auto st = BuildKimLayerStack(2, 4, E, h, nu, 250000, 5.5);
  ASSERT_TRUE(st);
  const double stackE[5] = {250000, 20000, 8000, 8000, 8000}, stackH[4] = {5.5, 10, 0, 0};
  const double stackNu[5] = {0.4, 0.45, 0.47, 0.47, 0.47};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(st->E[i], stackE[i]) << i;
    EXPECT_EQ(st->nu[i], stackNu[i]) << i;
    if (i < 4) EXPECT_EQ(st->h[i], stackH[i]) << i;
  }
  EXPECT_EQ(st->baseThickness, 10);
  EXPECT_EQ(st->subgradeEngineLayer, 2);

  // Asphalt layer 0 over base 3 and subbase 8, subgrade 3.
  st = BuildKimLayerStack(0, 3, E, h, nu, 400000, 2);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->baseThickness, 11);
  EXPECT_EQ(st->subgradeEngineLayer, 3);

  // No asphalt layer (-1), a subgrade not below it, a subgrade past the
  // structure: no stack (no layer index -1, no engine layer 0).
  EXPECT_FALSE(BuildKimLayerStack(-1, 4, E, h, nu, 1, 1));
  EXPECT_FALSE(BuildKimLayerStack(2, 2, E, h, nu, 1, 1));
  EXPECT_FALSE(BuildKimLayerStack(3, 1, E, h, nu, 1, 1));
  EXPECT_FALSE(BuildKimLayerStack(1, 5, E, h, nu, 1, 1));
}

// With every layer alike the stack is a half-space: under a uniform circular
// load p of radius a, the surface deflection at the centre is
// 2 (1 - nu^2) p a / E and the vertical strain on the axis at depth z is
// (sigma_z - 2 nu sigma_r) / E with sigma_z = p (1 - z^3 / R^3) and
// sigma_r = p / 2 ((1 + 2 nu) - 2 (1 + nu) z / R + z^3 / R^3), R^2 = a^2 + z^2.
// Values by python3 for E = 10,000 psi, nu = 0.35, points at 0, 4 and 12 in.
TEST(RutDepthModel, TheEngineRunMatchesTheHalfSpace) {
  const double E[5] = {10000, 10000, 10000, 10000, 10000}, h[4] = {4, 8, 10, 10};
  const double nu[5] = {0.35, 0.35, 0.35, 0.35, 0.35};
  const auto st = BuildKimLayerStack(0, 2, E, h, nu, 10000, 4);
  ASSERT_TRUE(st);
  LayeredElasticEngine engine;
  const double option[3] = {1, 1, 1};
  const auto r = RunKimEngine(*st, 4, option, engine);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->surfaceDeflection, 0.0838, 0.0002);
  EXPECT_NEAR(r->strainBase, 5.561, 0.01);       // x 1000, at the top of the base (4 in.)
  EXPECT_NEAR(r->strainSubgrade, 2.262, 0.005);  // at the top of the subgrade (12 in.)
}

KimInputs DesignInputs() {
  KimInputs in;
  in.coefs.assign(std::begin(kDefaults), std::end(kDefaults));
  in.hAC = 5, in.tAnnual = 57, in.eAC = 247400, in.eSG = 8000, in.kv = 407;
  return in;
}

TEST(RutDepthModel, AllowedRepetitionsOrNothingWhenTheModelGivesNoNumber) {
  // ln N = 11.61689 by python3 for these inputs and strains 0.933 and 0.903.
  const KimResponses r{0.0293, 0.933, 0.903};
  const auto n = KimAllowedRepetitions(DesignInputs(), r);
  ASSERT_TRUE(n);
  EXPECT_NEAR(*n, 110955.88, 0.01);
  EXPECT_EQ(KimMillionsText(n), "0.111");

  // A change of the rut depth changes N.
  KimInputs deeper = DesignInputs();
  deeper.rutDepth = 0.75;
  EXPECT_NE(KimAllowedRepetitions(deeper, r), n);

  struct Case {
    const char* name;
    void (*spoil)(KimInputs&, KimResponses&);
  } cases[] = {
      {"D of 0", [](KimInputs& in, KimResponses&) { in.coefs[7] = in.coefs[8] = in.coefs[9] = in.coefs[10] = 0; }},
      {"overflow", [](KimInputs& in, KimResponses&) { in.coefs[0] = 1000; }},
      {"no subgrade modulus", [](KimInputs& in, KimResponses&) { in.eSG = 0; }},
      {"tension under a fractional power", [](KimInputs&, KimResponses& x) { x.strainBase = -0.5; }},
      {"ten coefficients", [](KimInputs& in, KimResponses&) { in.coefs.pop_back(); }},
      {"NaN", [](KimInputs& in, KimResponses&) { in.tAnnual = std::numeric_limits<double>::quiet_NaN(); }},
  };
  for (const Case& c : cases) {
    KimInputs in = DesignInputs();
    KimResponses x = r;
    c.spoil(in, x);
    const auto none = KimAllowedRepetitions(in, x);
    EXPECT_FALSE(none) << c.name;
    EXPECT_EQ(KimMillionsText(none), kKimOutOfRange) << c.name;
  }
}

TEST(RutDepthDialog, EditsMarkAChangeOnlyWhenAValueChanged) {
  KimDialogData data;
  data.rutDepth = 0.5;
  data.coefs.assign(std::begin(kDefaults), std::end(kDefaults));
  data.defaultCoefs = data.coefs;
  InitKimDialog(data);
  EXPECT_EQ(data.k[2], 0.097);
  KimCoefficientEdited(data, 2);  // 0.097 typed again
  EXPECT_FALSE(data.changed);
  data.k[2] = 0.1;
  KimCoefficientEdited(data, 2);
  EXPECT_TRUE(data.changed);
  EXPECT_EQ(data.coefs[2], 0.1);

  KimDialogData depth = data;
  depth.changed = false;
  KimRutDepthEdited(depth, 0.5);
  EXPECT_FALSE(depth.changed);
  depth.rutDepth = 0.6;
  KimRutDepthEdited(depth, 0.5);
  EXPECT_TRUE(depth.changed);

  RestoreKimDefaults(depth);
  EXPECT_EQ(depth.rutDepth, 0.5);
  EXPECT_EQ(depth.coefs[2], 0.097);
  EXPECT_EQ(depth.k[2], 0.097);

  // Without a stack (no asphalt layer) nothing is run: N is out of range.
  LayeredElasticEngine engine;
  RecalculateKim(depth, engine);
  EXPECT_EQ(depth.allowedText, kKimOutOfRange);
  EXPECT_EQ(depth.strainBase, 0);
  EXPECT_EQ(depth.refusal, "");

  // A stack the engine refuses (the asphalt without thickness) says why,
  // naming the Fall moduli the dialog's stack holds.
  KimDialogData refused = depth;
  refused.stack = KimLayerStack{};
  refused.stack->E[0] = 500000;
  for (int e = 1; e < 5; ++e) refused.stack->E[e] = 10000;
  for (double& nu : refused.stack->nu) nu = 0.35;
  refused.thickness = 0;
  RecalculateKim(refused, engine);
  EXPECT_EQ(refused.allowedText, kKimOutOfRange);
  EXPECT_EQ(refused.refusal, "Fall: the layered elastic analysis refused its input: A layer thickness is invalid: "
                             "the first must be greater than zero and none may be negative.");
}

}  // namespace
