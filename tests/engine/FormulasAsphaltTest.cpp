// Expected values: the published equations evaluated with Python floats.

#include "engine/FormulasAsphalt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Read by position: the first 14 shape the modulus, the last two Poisson's ratio.
const double kCoefficients[16] = {3.750063, 0.029232,  -0.001767, -0.002841, -0.058097, -0.802208,
                                  3.871977, -0.0021,   0.003958,  -0.000017, 0.00547,   -0.603313,
                                  -0.313351, -0.393532, -1.63,     0.00000384};

TEST(MixModulusAndPoisson, SigmoidalEquation) {
  // 5 / 35 / 55 % retained, 5.5 % passing No. 200, 7 % voids, 11 % Vbeff,
  // 10 Hz, A 10.6312, VTS -3.548.
  const double mix[13] = {5, 35, 55, 5.5, 0, 7, 0, 0, 0, 11, 10, 10.6312, -3.548};
  struct Case {
    double t, e, nu;
  } cases[] = {
      {68, 934458.9776728901, 0.19327704815975433},
      {20, 3244214.636302873, 0.15000694404452772},
      {130, 101126.24173415246, 0.42154941729416817},
  };
  for (const Case& c : cases) {
    double e = 0, nu = 0;
    MixModulusAndPoisson(c.t, mix, kCoefficients, e, nu);
    // The tolerance is relative because the expected moduli run from about 1e5 to 3e6 psi.
    EXPECT_NEAR(e, c.e, c.e * 1e-12) << c.t;
    EXPECT_NEAR(nu, c.nu, 1e-12) << c.t;
  }
}

TEST(MixModulusAndPoisson, CappedAtFiveMillionPsi) {
  const double stiff[13] = {5, 35, 55, 5.5, 0, 2, 0, 0, 0, 11, 25, 10.6312, -3.548};  // 5.39e6 at 0 F
  double e = 0, nu = 0;
  MixModulusAndPoisson(0, stiff, kCoefficients, e, nu);
  EXPECT_EQ(e, 5000000.0);
  // The ratio is 0.15 + 0.35 / (1 + exp(-1.63 + 0.00000384 * e)). At 5000000 the exponent is 17.57
  // and the ratio lies 8.2e-9 above 0.15; the uncapped 5.39e6 would give only about 1.8e-9, so the
  // tight tolerance tells which modulus was used.
  EXPECT_NEAR(nu, 0.15000000819434015, 1e-15);  // the ratio of the capped modulus

  // Neither binder nor voids: no 0/0 in the binder share.
  const double solid[13] = {5, 35, 55, 5.5, 0, 0, 0, 0, 0, 0, 10, 10.6312, -3.548};
  MixModulusAndPoisson(68, solid, kCoefficients, e, nu);
  EXPECT_TRUE(std::isfinite(e));
  EXPECT_TRUE(std::isfinite(nu));
}

TEST(BinderVolume, TotalAndEffective) {
  // Pb 5 %, Va 4 %, Pba 0.5 %, Gb 1.03, Gsb 2.65: 11.5803..., 10.4802...
  EXPECT_EQ(BinderVolumePercent(5, 4, 0.5, 1.03, 2.65), 11.58);
  // Absorption is a percentage of the aggregate: 5 - 0.5 * 0.95 = 4.525 % binder stays effective,
  // and 11.5803 * 4.525 / 5 = 10.4802. Both results are rounded to two decimals, hence the exact
  // comparison.
  EXPECT_EQ(EffectiveBinderVolumePercent(5, 4, 0.5, 1.03, 2.65), 10.48);
}

TEST(BinderGradeTemperature, PerformanceGrades) {
  // Codes without a grade give 0 for both temperatures. 37, 44, 50 and 51 are gaps between valid
  // codes, so a check of the lowest and highest code alone would not pass.
  struct Case {
    int code, high, low;
  } cases[] = {
      {28, 58, -34}, {14, 46, -34}, {16, 46, -46}, {17, 52, -10}, {36, 64, -40},
      {52, 82, -10}, {56, 82, -34}, {37, 0, 0},    {44, 0, 0},    {50, 0, 0},
      {51, 0, 0},    {13, 0, 0},    {57, 0, 0},    {59, 0, 0},    {-3, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BinderGradeTemperature(true, c.code), c.high) << c.code;
    EXPECT_EQ(BinderGradeTemperature(false, c.code), c.low) << c.code;
  }
}

TEST(ApplyModulusTempShift, ShiftFactorByTemperature) {
  EXPECT_EQ(ApplyModulusTempShift(false, 300000, 77), 300000.0);
  // The factor is a power of ten whose exponent rises with temperature: -0.8 at 10 F, about -0.475
  // here, -0.23 at 130 F.
  EXPECT_NEAR(ApplyModulusTempShift(true, 300000, 77), 100466.49581826666, 1e-6);
  EXPECT_NEAR(ApplyModulusTempShift(true, 300000, 10), 300000 * std::pow(10.0, -0.8), 1e-6);
  EXPECT_NEAR(ApplyModulusTempShift(true, 300000, 130), 300000 * std::pow(10.0, -0.23), 1e-6);
  EXPECT_EQ(ApplyModulusTempShift(true, 0, 77), 0.0);  // no logarithm of 0
}

TEST(HmaModulusAtTemperature, ReducedModulus) {
  EXPECT_NEAR(HmaModulusAtTemperature(70, 50), 129113.00953172977, 1e-6);
  // The second argument is a percentage taken off: 50 halves the modulus, 0 leaves it whole.
  EXPECT_NEAR(HmaModulusAtTemperature(70, 0), 2 * 129113.00953172977, 1e-6);
}

}  // namespace
