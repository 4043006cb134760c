// The checks of one entered layer property: ranges and messages in both unit
// systems, the design moduli from test results, resistance-factor defaults,
// the Basic copy without test results, and the Advanced seasonal grid.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Units.h"
#include "engine/SiltClay.h"
#include "structure/LayerPropertyChecks.h"
#include "structure/LayerTypes.h"
#include "structure/StructureDefaults.h"

namespace {

using LT = LayerType;

// HMA, Class 5 base, engineered Loam soil, undisturbed soil, all with test
// results.
LayrixDocData Tested() {
  LayrixDocData d;
  d.nMat[0] = LT::Hma, d.nMat[1] = LT::AggregateBase, d.nMat[2] = LT::EngineeredSoil;
  d.nMat[3] = d.nMat[4] = LT::UndisturbedSoil;
  d.LayerMaterialCodes[1][LT::AggregateBase] = 2;
  d.LayerMaterialCodes[2][LT::EngineeredSoil] = 4;  // Loam
  for (int k = 0; k < 5; ++k) d.bAggtest[k] = d.bSoiltest[k] = 1;
  return d;
}

PropertyEdit Edit(int layer, int tab, int method, double value, bool si = false) {
  PropertyEdit e;
  e.si = si, e.layer = layer, e.propertyTab = tab, e.testMethod = method, e.value = value;
  return e;
}

struct Row {
  const char* name;
  bool soil;
  PropertyEdit edit;
  double value;         // shown after the check
  double design;        // design modulus, psi (< 0: not checked)
  const char* message;  // "" when accepted
};

TEST(LayerPropertyChecks, TestResultsGiveDesignModuli) {
  using TM = TestMethod;
  // Expected moduli by python3 from the conversions: CBR 10 -> DCP' 17.66 ->
  // 7674.74 psi; DCP 100 -> 5279.32; R 75 (as 60) -> 19435.06.
  const Row rows[] = {
      {"agg modulus", false, Edit(1, 0, TM::Modulus, 30), 30, 30000, ""},
      {"agg modulus low", false, Edit(1, 0, TM::Modulus, 2), 5, 5000,
       "Enter a modulus value between 5 and 50 ksi"},
      {"agg modulus SI", false, Edit(1, 0, TM::Modulus, 400, true), 344.7, KPaToPsi(true, 344.7) * 1000,
       "Enter a modulus value between 34.47 and 344.7 MPa"},
      {"agg CBR 10", false, Edit(1, 0, TM::CbrOrSiltClay, 10), 10, 7674.74443409945, ""},
      {"agg CBR high", false, Edit(1, 0, TM::CbrOrSiltClay, 120), 100, -1, "Enter a CBR value between 3 and 100"},
      {"agg DCP", false, Edit(1, 0, TM::Dcp, 0), 1, -1, "Enter a DCP value between 1 and 100 mm/blow"},
      {"agg R 75", false, Edit(1, 0, TM::RValue, 75), 75, 19435.05768223594, ""},
      {"soil DCP 100", true, Edit(2, 0, TM::Dcp, 100), 100, 5279.319776284259, ""},
      {"soil R 75", true, Edit(2, 0, TM::RValue, 75), 75, 19435.05768223594, ""},
      {"soil R 4", true, Edit(2, 0, TM::RValue, 4), 5, -1, "Enter an R-Value between 5 and 75"},
      {"soil modulus", true, Edit(2, 0, TM::Modulus, 1), 1.5, 1500,
       "Enter a modulus value between 1.5 and 50 ksi"},
      {"PSRF", true, Edit(2, 2, 0, 2), 1.5, -1, "Enter a PSRF value between 0.5 and 1.5"},
      {"COV", false, Edit(1, 3, 0, 1200), 1000, -1, "Enter a COV value between 0 and 1000 %"},
      {"agg Poisson", false, Edit(1, 1, 0, 0.9), 0.4, -1, "Enter a Poisson's Ratio value between 0.35 and 0.45"},
      {"soil Poisson", true, Edit(2, 1, 0, 0.1), 0.45, -1, "Enter a Poisson's Ratio value between 0.2 and 0.5"},
  };
  for (const Row& r : rows) {
    LayrixDocData d = Tested();
    const PropertyOutcome out = r.soil ? ValidateSoilProperty(d, r.edit) : ValidateAggregateProperty(d, r.edit);
    EXPECT_NEAR(out.value, r.value, 1e-9) << r.name;
    EXPECT_EQ(out.message, r.message) << r.name;
    if (r.design >= 0) EXPECT_NEAR(d.m_LayerValue4[r.edit.layer], r.design, 1e-6) << r.name;
  }
}

TEST(LayerPropertyChecks, ValuesLandInTheirPlaces) {
  LayrixDocData d = Tested();
  ValidateAggregateProperty(d, Edit(1, 1, 0, 0.38));
  ValidateAggregateProperty(d, Edit(1, 3, 0, 12.4));
  ValidateSoilProperty(d, Edit(3, 0, TestMethod::Dcp, 20));
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(d.m_LevelProps[1][1][s][1], 0.38) << s;
    EXPECT_EQ(d.m_LevelProps[1][3][s][1], 12) << s;
  }
  EXPECT_EQ(d.SoilTestValues[1][2][3], 20);  // undisturbed soil
  EXPECT_EQ(d.SoilTestValues[0][2][3], 0);

  // The other column: a bad Poisson's ratio takes the bound, the factor is 1.
  d.nMat[0] = LT::Other;
  const PropertyOutcome out = ValidateOtherLayerProperty(d, Edit(0, 1, 0, 0.9));
  EXPECT_EQ(out.value, 0.5);
  EXPECT_EQ(d.UOther[0], 0.5);
  EXPECT_EQ(ValidateOtherLayerProperty(d, Edit(0, 0, 0, 20000)).message,
            "Enter a modulus value between 1 and 10,000 ksi");
  EXPECT_EQ(d.OtherTest[0], 10000);
  d.PFInter[0] = 1.3;
  ValidateOtherLayerProperty(d, Edit(0, 2, 0, 1.3));
  EXPECT_EQ(d.PFInter[0], 1.0);
  for (const auto& row : d.m_PSRFDefaultRows) EXPECT_EQ(row[0], 1.0);
}

TEST(LayerPropertyChecks, ResistanceFactorDefaultsAndTheRValue) {
  LayrixDocData d = Tested();
  d.PFInter[1] = 0.8;
  // The aggregate R-value's polynomial part is scaled by the layer's factor.
  ValidateAggregateProperty(d, Edit(1, 0, TestMethod::RValue, 75));
  EXPECT_NEAR(d.m_LayerValue4[1], 16360.257511613538, 1e-6);
  EXPECT_EQ(d.m_PSRFDefaultRows[0][1], ResistanceFactor(LT::AggregateBase, 2));

  PropertyEdit keep = Edit(1, 2, 0, 0.8);
  keep.keepResistanceFactor = true;
  ValidateAggregateProperty(d, keep);
  for (const auto& row : d.m_PSRFDefaultRows) EXPECT_EQ(row[1], 0.8);

  // Material "Other": the default factor is 1 whatever the layer holds.
  d.LayerMaterialCodes[1][LT::AggregateBase] = 58;
  ValidateAggregateProperty(d, keep);
  for (const auto& row : d.m_PSRFDefaultRows) EXPECT_EQ(row[1], 1.0);
}

TEST(LayerPropertyChecks, WithoutTestResultsTheBasicValuesAreCopied) {
  LayrixDocData d = Tested();
  d.bAggtest[1] = 0;
  for (int s = 0; s < 5; ++s) {
    d.m_LevelProps[0][0][s][1] = 25000 + s;
    d.m_LevelProps[0][1][s][1] = 0.4;
    d.m_LevelProps[0][2][s][1] = 1.1;
    d.m_LevelProps[0][3][s][1] = 30;
  }
  const PropertyOutcome out = ValidateAggregateProperty(d, Edit(1, 0, TestMethod::Modulus, 1));
  EXPECT_TRUE(out.message.empty());
  EXPECT_EQ(d.m_LayerValue4[1], 25000);
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(d.m_LevelProps[1][1][s][1], 0.4);
    EXPECT_EQ(d.m_LevelProps[1][2][s][1], 1.1);
    EXPECT_EQ(d.m_LevelProps[1][3][s][1], 30);
  }
}

TEST(LayerPropertyChecks, SiltAndClay) {
  LayrixDocData d = Tested();
  const double loam = DefaultPackedSoilTexture(4);
  // A pair of another class right after the menu chose Loam: Loam's pair.
  PropertyEdit e = Edit(2, 0, TestMethod::CbrOrSiltClay, PackTwoPercents(60, 20));
  e.materialChanged = true;
  EXPECT_EQ(ValidateSoilProperty(d, e).value, loam);
  EXPECT_EQ(d.SoilTestValues[0][3][2], loam);

  // The user's own pair stays, and 0 % clay gives a finite modulus.
  e.materialChanged = false;
  e.value = PackTwoPercents(0, 40);
  EXPECT_EQ(ValidateSoilProperty(d, e).value, e.value);
  EXPECT_TRUE(std::isfinite(d.m_LayerValue4[2]));
  EXPECT_GT(d.m_LayerValue4[2], 0);
  // ...also when the COV is edited afterwards.
  ValidateSoilProperty(d, Edit(2, 3, TestMethod::CbrOrSiltClay, 20));
  EXPECT_EQ(d.SoilTestValues[0][3][2], e.value);
}

TEST(LayerPropertyChecks, SeasonalValuesOfTheAdvancedGrid) {
  struct Case {
    const char* name;
    bool si;
    int parameter;
    double entered, shown, stored;
    const char* message;
  };
  // HMA: 5 to 5,000 ksi; Poisson 0.15 to 0.5; COV 0 to 1000 %.
  const Case cases[] = {
      {"modulus high", false, 0, 6000, 5000, 5000000, "Enter a modulus value between 5 and 5,000 ksi"},
      {"modulus rounded", false, 0, 412.345, 412.3, 412300, ""},
      {"modulus SI", true, 0, 1, 34.47, KPaToPsi(true, 34.47) * 1000,
       "Enter a modulus value between 34.47 and 34,470 MPa"},
      {"poisson", false, 1, 0.1, 0.4, 0.4, "Enter a Poisson's Ratio value between 0.15 and 0.5"},
      {"cov", false, 3, -3, 0, 0, "Enter a COV value between 0 and 1000 %"},
      {"multiplier", false, 2, 77, 77, 0, ""},
  };
  for (const Case& c : cases) {
    LayrixDocData d = Tested();
    d.m_LevelProps[2][c.parameter][3][0] = 0;
    const PropertyOutcome out = ValidateSeasonalValue(d, c.si, 2, c.parameter, 3, 0, c.entered);
    EXPECT_NEAR(out.value, c.shown, 1e-9) << c.name;
    EXPECT_EQ(out.message, c.message) << c.name;
    EXPECT_NEAR(d.m_LevelProps[2][c.parameter][3][0], c.stored, 1e-6) << c.name;
  }
}

}  // namespace
