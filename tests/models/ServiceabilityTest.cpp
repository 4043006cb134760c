// The overlay serviceability: the performance curve table's classes and
// cells, the PSR at an age, the current design's inputs and the dialog's rows.
// Expected PSRs with Python floats, rounded to 4 significant digits.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "models/Serviceability.h"

namespace {

double Psr(bool mill, double age, double thickness, double soil, double esal) {
  double out = -7.0;
  EXPECT_TRUE(PerformanceCurveTable(0, mill, age, thickness, soil, esal, {&out, 1}));
  return out;
}

TEST(PerformanceCurveTable, PsrAtAnAge) {
  // 2 - 4 in., 8 - 16 ksi, 50 - 300 ESALs a day: 3.6 - e^(49.917 - 52.749 x 1.02^ln(1 / age)).
  struct Case {
    double age, psr;
  } cases[] = {{0, 3.541}, {1, 3.541}, {10, 2.982}, {20, 2.371}};
  for (const Case& c : cases) EXPECT_EQ(Psr(false, c.age, 3.0, 12.0, 100.0), c.psr) << c.age;
  // Thin overlay, soft soil, light traffic: below the rehabilitation level at 20 years.
  EXPECT_EQ(Psr(false, 20, 1.5, 5.0, 20.0), 2.204);
}

TEST(PerformanceCurveTable, EveryBoundBelongsToTheUpperClass) {
  struct Case {
    bool mill;
    double thickness, soil, esal;
    int cell;
  } cases[] = {
      {false, 1.99, 7.99, 49.9, 0},
      {false, 2.0, 8.0, 50.0, 9 + 3 + 1},
      {false, 4.0, 16.0, 300.0, 18 + 6 + 2},
      {true, 1.0, 1.0, 1.0, 27},
      {true, 4.0, 16.0, 300.0, 45 + 6 + 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PerformanceCurveCellIndex(c.mill, c.thickness, c.soil, c.esal), c.cell) << c.thickness;
}

TEST(PerformanceCurveTable, CoefficientsOfTheCell) {
  std::vector<double> out(4);
  ASSERT_TRUE(PerformanceCurveTable(1, false, 10, 3.0, 12.0, 100.0, out));
  EXPECT_EQ(out, (std::vector<double>{3.6, 49.917, 52.749, 1.02}));
  // Milled overlays of 4 in. or more take the softest soil's pairs whatever
  // the soil; thinner milled overlays follow the soil class.
  for (double soil : {5.0, 12.0, 20.0}) {
    ASSERT_TRUE(PerformanceCurveTable(1, true, 10, 4.5, soil, 400.0, out));
    EXPECT_EQ(out, (std::vector<double>{4.0, 49.977, 52.514, 1.02})) << soil;
  }
  ASSERT_TRUE(PerformanceCurveTable(1, true, 10, 3.0, 20.0, 10.0, out));
  EXPECT_EQ(out, (std::vector<double>{3.8, 49.336, 52.356, 1.02}));
}

TEST(PerformanceCurveTable, ANegativeAgeHasNoPsr) {
  for (double age : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
    double out = -7.0;
    EXPECT_FALSE(PerformanceCurveTable(0, false, age, 3.0, 12.0, 100.0, {&out, 1}));
    EXPECT_EQ(out, 0.0);
  }
  LayrixDocData d;
  d.m_ExtraInt13 = -3;
  const OverlayPsr psr = ComputeOverlayPsr(OverlayPsrInputsOf(d, 12000.0));
  EXPECT_FALSE(psr.psr.has_value());
  EXPECT_EQ(psr.year, -3);
  EXPECT_EQ(psr.coefficients.c, 1.02);
}

LayrixDocData MilledOverlay() {
  LayrixDocData d;
  d.m_ExtraInt13 = 10;
  d.OverlayMill = 1;
  d.m_SetupValue3 = 3.0;
  d.ESAL = 730'000;
  d.m_EsalDesignLife = 20;  // 100 ESALs a day
  return d;
}

TEST(OverlayPsr, TheCurrentDesign) {
  const OverlayPsrInputs in = OverlayPsrInputsOf(MilledOverlay(), 12000.0);
  EXPECT_EQ(in.soilModulusKsi, 12.0);
  EXPECT_DOUBLE_EQ(in.dailyEsal, 100.0);
  const OverlayPsr psr = ComputeOverlayPsr(in);
  // Milled, 2 - 4 in.: 3.8 - e^(49.917 - 52.749 x 1.02^ln(0.1)).
  EXPECT_EQ(psr.psr, 3.182);
  EXPECT_EQ(psr.year, 10);
  EXPECT_EQ(psr.coefficients.psrInitial, 3.8);
  EXPECT_EQ(psr.coefficients.a, 49.917);

  // No design period: the traffic of one year, not an infinite one.
  LayrixDocData d = MilledOverlay();
  d.m_EsalDesignLife = 0;
  EXPECT_DOUBLE_EQ(OverlayPsrInputsOf(d, 12000.0).dailyEsal, 2000.0);
}

TEST(OverlayPsr, DialogRows) {
  const OverlayPsrInputs in = OverlayPsrInputsOf(MilledOverlay(), 12000.0);
  const PsrDialogRows english = PsrDialogRowsOf(in, false);
  EXPECT_EQ(english.thickness, "Thickness (in.)\t\t3\t\t< 2\t\t2 - 4\t\t>= 4");
  EXPECT_EQ(english.soil, "Soil Modulus (ksi)\t12\t\t< 8\t\t8 - 16\t\t>= 16");
  EXPECT_EQ(english.esal, "Daily ESAL\t\t100\t\t< 50\t\t50 - 300\t\t>= 300");
  EXPECT_EQ(english.mill, "Mill && Overlay");
  // 3 in. = 76.2 mm, 12 ksi = 82.74 MPa.
  const PsrDialogRows si = PsrDialogRowsOf(in, true);
  EXPECT_EQ(si.thickness, "Thickness (mm)\t\t76.2\t\t< 51\t\t51 - 102\t\t>=102");
  EXPECT_EQ(si.soil, "Soil Modulus (MPa)\t82.7\t\t< 55\t\t55 - 110\t\t>= 110");
  OverlayPsrInputs plain = in;
  plain.mill = false;
  EXPECT_EQ(PsrDialogRowsOf(plain, false).mill, "");
}

}  // namespace
