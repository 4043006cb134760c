// The structure's derived layer data: layer coefficients and structural
// numbers, asphalt thicknesses and the thickness column.
// Expected values by hand (python3) from the formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "structure/DerivedLayerData.h"
#include "structure/LayerThickness.h"
#include "structure/LayerTypes.h"
#include "structure/StructureEdits.h"

namespace {

TEST(AsphaltLayerCoefficient, PolynomialBelowHalfAMillionPsi) {
  struct Case {
    double psi, a;
  } cases[] = {
      {400000, 0.416},
      {499900, 0.4653470059976},  // the polynomial is above 0.465 here: no cap
      {500000, 0.465},
      {3000000, 0.465},
      {0, 0.0504},
  };
  for (const Case& c : cases) EXPECT_NEAR(AsphaltLayerCoefficient(c.psi), c.a, 1e-12) << c.psi;
  EXPECT_EQ(AsphaltLayerCoefficient(std::nan("")), 0);
}

// The mix modulus equation with every coefficient 0 but the first gives
// 10^c0 whatever the mix: 400,000 psi here.
LayrixDocData WithMixModulus400Ksi() {
  LayrixDocData d;
  d.m_WitczakCoef.SetSize(16);
  for (int i = 0; i < 16; ++i) d.m_WitczakCoef[i] = 0;
  d.m_WitczakCoef[0] = std::log10(400000.0);
  d.MeanHE() = 1;
  return d;
}

TEST(StructuralNumbers, ByLayerType) {
  LayrixDocData d = WithMixModulus400Ksi();  // HMA, base, engineered soil, undisturbed soil
  d.m_LastAsphaltLayer = 1;
  d.nMat[1] = LayerType::OldHma;
  d.nMat[2] = LayerType::AggregateBase;
  d.nMat[3] = LayerType::AggregateSubbase;
  const double h[4] = {5, 4, 6, 8};
  for (int i = 0; i < 4; ++i) SetThicknessCov(d, i, 0), SetLayerThickness(d, i, h[i]);
  d.m_LevelProps[0][0][0][2] = 30000;
  d.m_LevelProps[0][0][0][3] = 20000;
  ComputeStructuralNumbers(d);
  EXPECT_NEAR(d.m_LayerSN[0], 0.416 * 5, 1e-12);
  EXPECT_NEAR(d.m_LayerSN[1], 0.9363180146860192, 1e-9);  // old HMA shifted to 133,955 psi
  EXPECT_NEAR(d.m_LayerSN[2], 0.826819154551176, 1e-12);
  EXPECT_NEAR(d.m_LayerSN[3], 1.0986704721257903, 1e-12);
  EXPECT_EQ(StructuralNumberText(d), "Structural Number = 4.9");  // 4.94

  // A base without a modulus has no logarithm: no contribution.
  d.m_LevelProps[0][0][0][2] = 0;
  ComputeStructuralNumbers(d);
  EXPECT_EQ(d.m_LayerSN[2], 0);
  EXPECT_TRUE(std::isfinite(d.m_LayerSN[2]));
}

TEST(StructuralNumbers, OneAsphaltLayerInLifts) {
  LayrixDocData d = WithMixModulus400Ksi();
  d.m_LastAsphaltLayer = 0;
  d.nLifts[0] = 1;
  d.HMALifts[0] = 2, d.HMALifts[1] = 3;
  d.nMat[1] = LayerType::EngineeredSoil;
  ComputeStructuralNumbers(d);
  EXPECT_NEAR(d.m_LayerSN[0], 0.416 * 5, 1e-12);
  EXPECT_EQ(d.m_LayerSN[1], 0);
  EXPECT_EQ(StructuralNumberText(d), "Structural Number = 2.1");  // 2.08, one decimal
}

// At the Advanced level a new project's 1 psi moduli are not entered: no
// number (log10 of them made the sum -15.3), until every layer has one.
TEST(StructuralNumbers, NoNumberWhileAnAdvancedModulusIsNotEntered) {
  LayrixDocData d = WithMixModulus400Ksi();  // HMA, base, engineered soil, undisturbed soil
  d.StrucMode = 2;
  d.m_LastAsphaltLayer = 1;  // layer 0 by its thickness, not its lifts
  SetLayerThickness(d, 0, 5), SetLayerThickness(d, 1, 6);
  ComputeStructuralNumbers(d);
  EXPECT_EQ(StructuralNumberText(d), "Structural Number = ");
  for (auto& season : d.userE())
    for (double& e : season) e = 30000;
  ComputeStructuralNumbers(d);
  EXPECT_EQ(StructuralNumberText(d), "Structural Number = 2.9");  // 0.416 x 5 + 0.827 (6 in. base)
}

TEST(AsphaltDepths, HmaAndOldHma) {
  LayrixDocData d;
  d.H[0] = 2, d.H[1] = 3, d.H[2] = 4;
  d.nMat[1] = LayerType::Hma, d.nMat[2] = LayerType::OldHma;
  d.m_LastAsphaltLayer = 2;
  ComputeAsphaltDepths(d);
  EXPECT_EQ(d.m_SetupValue3, 5);      // HMA
  EXPECT_EQ(d.m_CommonDepthBase, 9);  // with the old HMA
  d.nMat[1] = LayerType::AggregateBase, d.nMat[2] = LayerType::EngineeredSoil;
  ComputeAsphaltDepths(d);
  EXPECT_EQ(d.m_SetupValue3, 2);
  EXPECT_EQ(d.m_CommonDepthBase, 2);
}

TEST(ThicknessColumn, ByWhatIsShown) {
  LayrixDocData d;
  d.MeanHE() = 1;
  d.SIUnits = 1;
  SetLayerThickness(d, 0, 4.5);
  ThicknessColumn c = ThicknessColumnOf(d);
  EXPECT_EQ(c.heading, "Thickness\n(mm)");
  EXPECT_EQ(c.value[0], 114);
  d.m_ThicknessDisplay = ThicknessView::Cov;
  d.HCOV[1] = 7.6;
  c = ThicknessColumnOf(d);
  EXPECT_EQ(c.heading, "\nCOV (%)");
  EXPECT_EQ(c.value[1], 8);
  d.m_ThicknessDisplay = ThicknessView::Adjusted;
  d.SIUnits = 0;
  c = ThicknessColumnOf(d);
  EXPECT_EQ(c.heading, "70% Conf.\n(in.)");
  EXPECT_EQ(c.value[0], 4.5);  // mean values: the design thickness is the thickness
}

TEST(SingleLifts, TakeTheLayerThickness) {
  LayrixDocData d;
  d.H[0] = 4, d.H[1] = 6, d.H[2] = 10;
  d.HMALifts[2] = 1;
  d.nLifts[2] = 1;
  d.m_SubLayerThickness(2, 0) = 3;
  SyncSingleLiftThicknesses(d);
  EXPECT_EQ(d.HMALifts[0], 4);
  EXPECT_EQ(d.HMALifts[2], 0);
  EXPECT_EQ(d.m_SubLayerThickness(1, 0), 6);
  EXPECT_EQ(d.m_SubLayerThickness(2, 0), 3);  // layer 2 keeps its sub-layers
}

}  // namespace
