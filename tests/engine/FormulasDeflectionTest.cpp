// Expected values: the regressions evaluated with Python floats.

#include "engine/FormulasDeflection.h"

#include <gtest/gtest.h>

namespace {

TEST(BasinAreaRegression, BothForms) {
  EXPECT_NEAR(BasinAreaRegression(6, 20, 12, 6, 3, 1), 303.5064141078904, 1e-9);
  EXPECT_NEAR(BasinAreaRegression(6, 20, 12, 6, 3, 0), 142.43612707393305, 1e-9);
  // Basins the regression cannot take.
  EXPECT_EQ(BasinAreaRegression(6, 0, 12, 6, 3, 0), 0.0);
  EXPECT_EQ(BasinAreaRegression(6, 12, 12, 6, 3, 1), 0.0);  // log(D0 - D12) of 0
  EXPECT_EQ(BasinAreaRegression(6, 20, 12, 6, 0, 1), 0.0);
  EXPECT_EQ(BasinAreaRegression(0, 20, 12, 6, 3, 0), 0.0);
}

TEST(PredictBB80Deflection, BothForms) {
  EXPECT_NEAR(PredictBB80Deflection(1, 20, 50, 15), 43.709860068298056, 1e-9);
  EXPECT_NEAR(PredictBB80Deflection(0, 20, 50, 15), 48.31145052819594, 1e-9);
  EXPECT_NEAR(PredictBB80Deflection(1, 20, 80, 15), 23.80000000233949, 1e-9);  // about a + 3.8
}

TEST(PredictBB80Deflection, OutsideTheRegressionsDomain) {
  // b^0.69 and c^0.23 have no value below 0: a temperature below 0 F and a
  // negative thickness count as 0. A t of 0 or below has no t^-0.1, and a
  // bracket of 0 or below (an absurd thickness) no finite deflection: 0.
  struct Case {
    int form;
    double a, b, c, want;
  } cases[] = {
      {1, 20, -10, 15, 260.9191819503538},  // = b of 0
      {1, 20, 0, 15, 260.9191819503538},
      {0, 20, 50, -1, 14.36424929185194},  // = c of 0
      {1, -3.8, 50, 15, 0.0},              // t = 0
      {1, -10, 50, 15, 0.0},
      {0, -5, 50, 15, 0.0},                // t = -0.1
      {1, 20, 0, 10000, 0.0},              // bracket -0.52
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PredictBB80Deflection(c.form, c.a, c.b, c.c), c.want, 1e-9)
        << c.form << " " << c.a << " " << c.b << " " << c.c;
  }
}

TEST(AllowedBB80Deflection, TableByAadtAndThickness) {
  struct Case {
    int aadt;
    double x, want;
  } cases[] = {
      {500, 3.0, 75}, {501, 3.5, 60}, {5000, 20, 35}, {1000, 6.02, 50}, {3000, 6.0, 50},
      {3001, 0.0, 45},
      {500, -4.0, 75},  // a negative thickness read in front of the table
      {500, 1e300, 55},
  };
  for (const Case& c : cases) EXPECT_EQ(AllowedBB80Deflection(c.aadt, c.x), c.want) << c.x;
}

}  // namespace
