// What the structure pages take back from the R-value design dialog after
// OK, and the subtype check of "Finished Structure".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/LayrixDocData.h"
#include "structure/DefaultStructures.h"
#include "structure/MaterialCommands.h"
#include "structure/RValueDesignExchange.h"

namespace {

// The new project's subgrade for the R-value: engineered soil, layer 2.
LayrixDocData RValueProject() {
  LayrixDocData d;
  d.m_EvalLayer = 2;
  d.nMat[2] = 4;
  d.SoilTestValues[0][1][2] = 12.34;
  d.H[1] = 6.123;
  return d;
}

// Expected moduli by python3: (0.0018 R^3 - 0.19 R^2 + 7.02 R - 20)
// x 145.03774389728312 + 4061.0568291239274 with R at most 60.
TEST(RValueDesignTakeBack, TheSubgradeModulusFollowsAYesOrAChangedRValue) {
  struct Case {
    const char* name;
    int soilTest;  // the subgrade's soil-test flag before
    const char* typed;
    RValueAnswer answer;
    bool applied;
    double modulus;
    int soilTestAfter;
  };
  const Case cases[] = {
      {"yes, unchanged (the project's 12.34)", 0, "12.3", RValueAnswer::Yes, true, 10018.740562894385, 1},
      {"no, unchanged", 0, "12.3", RValueAnswer::No, false, 0, 0},
      {"no, changed", 0, "30", RValueAnswer::No, true, 13952.630962918634, 1},
      {"flag on, unchanged", 1, "12.3", RValueAnswer::NotAsked, false, 0, 1},
      {"flag on, changed, capped at 60", 1, "75", RValueAnswer::NotAsked, true, 19435.05768223594, 1},
      {"held at 3000 psi", 1, "1", RValueAnswer::NotAsked, true, 3000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = RValueProject();
    d.bSoiltest[2] = c.soilTest;
    EXPECT_EQ(AsksToUseRValue(d), c.soilTest == 0);
    RValueDesignExchange r = RValueDesignExchangeOf(d, "p.lyx");
    EXPECT_EQ(r.rValueText, "12.3");
    r.rValueText = c.typed;
    TakeBackRValueDesign(d, r, c.answer);
    EXPECT_EQ(d.bSoiltest[2], c.soilTestAfter);
    if (c.applied) {
      EXPECT_NEAR(d.m_LayerValue4[2], c.modulus, 1e-9);
      EXPECT_EQ(d.StrucMode, 1);
      EXPECT_EQ(d.SoilTest, 1);
    } else {
      EXPECT_EQ(d.m_LayerValue4[2], 0);
      EXPECT_EQ(d.StrucMode, 0);
    }
    // Untouched, the R-value keeps its second decimal and the thickness its third.
    if (std::string(c.typed) == "12.3") EXPECT_EQ(d.SoilTestValues[0][1][2], 12.34);
    EXPECT_EQ(d.H[1], 6.123);
  }
}

TEST(RValueDesignTakeBack, ChangedValuesGoWhereTheLayerKeepsThem) {
  LayrixDocData d = RValueProject();
  d.BitDesignLife = 20;
  d.GrowthRatePct = 2;
  d.m_CompoundGrowthFlag = 0;
  d.nMat[2] = 5;  // an undisturbed subgrade keeps its R-value in the other slot
  d.bSoiltest[2] = 1;
  RValueDesignExchange r = RValueDesignExchangeOf(d, "p.lyx");
  r.esals = 1000000;
  r.rows[1].thickness = 8;
  r.rValueText = "20";
  TakeBackRValueDesign(d, r, RValueAnswer::NotAsked);
  EXPECT_EQ(d.m_LifetimeESALs, 1000000);
  EXPECT_EQ(d.ESAL, 1000000);
  EXPECT_EQ(d.m_TrafficValue1, 1000000);
  EXPECT_EQ(d.m_FirstYearESALsValue, 42020) << "1,000,000 / 23.8 to 4 significant digits";
  EXPECT_EQ(d.H[1], 8);
  EXPECT_EQ(d.SoilTestValues[1][1][2], 20);
  EXPECT_EQ(d.SoilTestValues[0][1][2], 12.34);
  EXPECT_EQ(RValueDesignExchangeOf(d, "").rValueText, "20.0") << "shown from where it was written";

  // No design period: no yearly traffic to divide by.
  d.BitDesignLife = 0;
  r = RValueDesignExchangeOf(d, "");
  r.esals = 500000;
  TakeBackRValueDesign(d, r, RValueAnswer::NotAsked);
  EXPECT_EQ(d.m_FirstYearESALsValue, 0);
}

// The output page's opener takes the inputs alone: the first-year ESALs over
// the growth of the design period (by python3: sum of 1.03^k, k < 10 =
// 11.46388, 750,000 / 11.46388 = 65,422.9; simple 1 + 0.03k: 11.35 and
// 66,079.3), a changed R-value without a modulus from it, and whether the
// R-value changed.
TEST(RValueDesignTakeBack, InputsAloneLeaveTheSubgradeModulus) {
  struct Case {
    int compound;
    double firstYear;
  };
  for (const Case c : {Case{1, 65420}, Case{0, 66080}}) {
    SCOPED_TRACE(c.compound);
    LayrixDocData d = RValueProject();
    d.BitDesignLife = 10;
    d.GrowthRatePct = 3;
    d.m_CompoundGrowthFlag = c.compound;
    RValueDesignExchange r = RValueDesignExchangeOf(d, "p.lyx");
    const LayrixDocData before = d;
    EXPECT_FALSE(TakeBackRValueDesignInputs(d, r));
    EXPECT_TRUE(d == before) << "OK without a change changes nothing";
    r.esals = 750000;
    r.rValueText = "30";
    EXPECT_TRUE(TakeBackRValueDesignInputs(d, r));
    EXPECT_EQ(d.ESAL, 750000);
    EXPECT_EQ(d.m_TrafficValue1, 750000);
    EXPECT_EQ(d.m_FirstYearESALsValue, c.firstYear);
    EXPECT_EQ(d.SoilTestValues[0][1][2], 30);
    EXPECT_EQ(d.m_LayerValue4[2], 0) << "no modulus from the R-value";
    EXPECT_EQ(d.StrucMode, 0);
    EXPECT_EQ(d.bSoiltest[2], 0);
  }
}

TEST(SubtypesChosen, EveryLayerOfTheStructureWithASubtypeNeedsOne) {
  LayrixDocData d;
  d.HMALayers = 3;
  const int types[5] = {0, 2, 4, 5, 6};
  std::copy(std::begin(types), std::end(types), d.nMat);
  for (int layer = 0; layer < 5; ++layer) d.LayerMaterialCodes[layer][types[layer]] = 2;
  EXPECT_TRUE(SubtypesChosen(d));
  d.LayerMaterialCodes[4][6] = kUndefinedMaterial;  // below the structure
  EXPECT_TRUE(SubtypesChosen(d));
  d.LayerMaterialCodes[1][3] = kUndefinedMaterial;  // another kind's slot
  EXPECT_TRUE(SubtypesChosen(d));
  d.LayerMaterialCodes[3][5] = kUndefinedMaterial;
  EXPECT_FALSE(SubtypesChosen(d));
}

}  // namespace
