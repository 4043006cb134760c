// The engine's own Bessel and hypergeometric functions, checked against the
// C++ library's Bessel functions and complete elliptic integrals.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/BesselFunctions.h"

namespace {

using elastic::BesselJ0;
using elastic::BesselJ0J1;
using elastic::BesselJ1;
using elastic::Hypergeometric;

TEST(EngineBessel, SeriesAgreesWithLibraryUpToItsTolerance) {
  for (double x : {0.001, 0.3, 1.0, 2.404825557695773, 5.0, 9.7, 13.0, 15.5, 16.0}) {
    SCOPED_TRACE(x);
    // The series stops at a term of 1e-5; its error is of that order.
    EXPECT_NEAR(BesselJ0(x), std::cyl_bessel_j(0.0, x), 1e-5);
    EXPECT_NEAR(BesselJ1(x), std::cyl_bessel_j(1.0, x), 1e-5);
  }
  EXPECT_EQ(BesselJ0(0.0), 1.0);
  EXPECT_EQ(BesselJ1(0.0), 0.0);
}

TEST(EngineBessel, AsymptoticFormTakesOverJustAbove16) {
  const double pi = 3.141592;  // the engine's pi, in the amplitude and the phase
  auto j0Asymptotic = [&](double x) { return std::sqrt(2.0 / (pi * x)) * std::cos(x - pi / 4); };
  auto j1Asymptotic = [&](double x) { return std::sqrt(2.0 / (pi * x)) * std::sin(x - pi / 4); };

  // 16 itself still uses the series: close to the true value, away from the
  // leading asymptotic term (which is off by about 1e-3 there).
  EXPECT_NEAR(BesselJ0(16.0), std::cyl_bessel_j(0.0, 16.0), 1e-5);
  EXPECT_GT(std::fabs(BesselJ0(16.0) - j0Asymptotic(16.0)), 1e-4);

  for (double x : {16.000001, 17.0, 40.0, 250.0}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(BesselJ0(x), j0Asymptotic(x), 1e-12);
    EXPECT_NEAR(BesselJ1(x), j1Asymptotic(x), 1e-12);
  }
}

TEST(EngineBessel, PairMatchesSingleFunctionsBitForBit) {
  for (double x : {0.0, 0.05, 3.3, 16.0, 16.5, 99.0}) {
    const elastic::BesselPair pair = BesselJ0J1(x);
    EXPECT_EQ(pair.j0, BesselJ0(x)) << x;
    EXPECT_EQ(pair.j1, BesselJ1(x)) << x;
  }
}

// Two arguments at once: each lane's series stops at its own term, so pairs
// of very different lengths (a short and a long series, a series and the
// asymptotic form, an argument of 0) must still give each value bit for bit.
TEST(EngineBessel, TwoArgumentsMatchOneAtATimeBitForBit) {
  const double xs[] = {0.0, 1e-4, 0.05, 1.0, 3.3, 7.25, 12.0, 15.99, 16.0, 16.5, 99.0};
  for (double a : xs) {
    for (double b : xs) {
      elastic::BesselPair first{}, second{};
      elastic::BesselJ0J1Pair(a, b, first, second);
      const elastic::BesselPair ja = BesselJ0J1(a), jb = BesselJ0J1(b);
      EXPECT_EQ(first.j0, ja.j0) << a << " with " << b;
      EXPECT_EQ(first.j1, ja.j1) << a << " with " << b;
      EXPECT_EQ(second.j0, jb.j0) << b << " with " << a;
      EXPECT_EQ(second.j1, jb.j1) << b << " with " << a;
    }
  }
}

TEST(EngineHypergeometric, MatchesEllipticIntegralForms) {
  const double pi = std::acos(-1.0);
  for (double k : {0.0, 0.2, 0.5, 0.8, 0.95}) {
    SCOPED_TRACE(k);
    const double x = k * k;
    // The sum stops at a term of 1e-5; the terms left out shrink about like
    // x^k, so they add up to at most about 1e-5 x / (1 - x).
    const double tolerance = 1e-5 * (1.0 + x / (1.0 - x));
    // 2F1(-1/2, 1/2; 1; k^2) = (2/pi) E(k)
    EXPECT_NEAR(Hypergeometric(-0.5, 1.0, x), 2.0 / pi * std::comp_ellint_2(k), tolerance);
    if (k > 0) {
      // 2F1(1/2, 1/2; 2; k^2) = 4 (E(k) - (1 - k^2) K(k)) / (pi k^2)
      const double expected =
          4.0 * (std::comp_ellint_2(k) - (1.0 - x) * std::comp_ellint_1(k)) / (pi * x);
      EXPECT_NEAR(Hypergeometric(0.5, 2.0, x), expected, tolerance);
    }
  }
  EXPECT_EQ(Hypergeometric(0.5, 2.0, 0.0), 1.0);
}

}  // namespace
