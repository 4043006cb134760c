/*
 * Checks the value met at a given reliability, from a mean, a coefficient of variation in percent,
 * a reliability in percent and a flag (0 normal, 1 lognormal). The fitted normal quantile behind
 * it is held against one solved numerically.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/ValueAtReliability.h"

namespace {

// The exact standard normal quantile, by Newton's method on the error function.
double ExactQuantile(double p) {
  // Starting at 0 makes the steps approach the root from one side, as the curve bends one way on
  // each half. For negative z, erfc gives the small tail directly, without cancellation.
  double z = 0;
  for (int i = 0; i < 100; ++i) {
    const double cdf = 0.5 * std::erfc(-z / std::sqrt(2.0));
    const double pdf = std::exp(-0.5 * z * z) / std::sqrt(2 * M_PI);
    z -= (cdf - p) / pdf;
  }
  return z;
}

TEST(ValueAtReliability, ReproducesTheDesignFigures) {
  EXPECT_NEAR(ValueAtReliability(100, 10, 95, 0), 83.5515, 5e-5);
  EXPECT_NEAR(ValueAtReliability(100, 10, 95, 1), 84.4465, 5e-5);
  EXPECT_NEAR(ValueAtReliability(100, 10, 50, 0), 99.9929, 5e-5);  // the fit is not 0 at p = 0.5
  EXPECT_DOUBLE_EQ(ValueAtReliability(12, 0, 90, 0), 12);
  EXPECT_DOUBLE_EQ(ValueAtReliability(12, 0, 90, 1), 12);
  EXPECT_EQ(ValueAtReliability(0, 20, 70, 1), 0);  // a layer without thickness
}

TEST(ValueAtReliability, FitFollowsTheExactQuantileForDesignReliabilities) {
  for (double p = 0.01; p <= 0.5; p += 0.001)
    EXPECT_NEAR(NormalQuantile(p), ExactQuantile(p), 0.005) << "p = " << p;
  // The lognormal value at the exact quantile, against the fit.
  const double v = 0.3, s = std::sqrt(std::log(1 + v * v));
  // Reliability 90 means the 0.1 quantile. The term -s * s / 2 makes 5000 the mean, not the
  // median.
  const double exact = std::exp(std::log(5000.0) - 0.5 * s * s + ExactQuantile(0.1) * s);
  EXPECT_NEAR(ValueAtReliability(5000, 30, 90, 1), exact, 5000 * 0.005 * s * 1.1);
}

TEST(ValueAtReliability, RefusesReliabilitiesOutsideZeroToHundred) {
  // NaN fails every ordered comparison, so the range check must reject it too.
  for (double r : {0.0, 100.0, 120.0, -5.0, std::nan("")}) {
    EXPECT_FALSE(IsReliabilityInRange(r)) << r;
    try {
      ValueAtReliability(10, 10, r, 1);
      ADD_FAILURE() << "accepted reliability " << r;
    } catch (const std::domain_error& e) {
      EXPECT_STREQ(e.what(), kReliabilityRangeMessage);
    }
  }
  EXPECT_TRUE(IsReliabilityInRange(99.99));
}

}  // namespace
