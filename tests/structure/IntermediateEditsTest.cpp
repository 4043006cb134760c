// The Intermediate page's actions on the project: the silt/clay pair, the
// test boxes (refused without a material), new test methods checking the
// stored values again, material commands, row clicks, and the Mohr-Coulomb
// pair taken back with only the values the user changed.
#include <gtest/gtest.h>

#include "engine/FormulasMaterials.h"
#include "engine/SiltClay.h"
#include "structure/AggregateLayerChoice.h"
#include "structure/IntermediateEdits.h"
#include "structure/LayerTypes.h"
#include "structure/MohrCoulomb.h"

namespace {

using LT = LayerType;

// HMA, Class 5 aggregate base, engineered Loam, undisturbed soil; soils
// tested by their silt and clay, at the Basic level.
LayrixDocData Project() {
  LayrixDocData d;
  d.nMat[0] = LT::Hma, d.nMat[1] = LT::AggregateBase, d.nMat[2] = LT::EngineeredSoil;
  d.nMat[3] = d.nMat[4] = LT::UndisturbedSoil;
  d.HMALayers = 3;
  d.LayerMaterialCodes[1][LT::AggregateBase] = 2;
  d.LayerMaterialCodes[2][LT::EngineeredSoil] = 4;
  d.bSoiltest[2] = 1;
  d.SoilTest = TestMethod::CbrOrSiltClay;
  d.SoilTestValues[0][3][2] = PackTwoPercents(40, 30);  // clay 40 %, silt 30 %
  d.StrucMode = 0;
  return d;
}

TEST(IntermediateEdits, SiltAndClayStayAPairOfAtMostOneHundredPercent) {
  struct Case {
    const char* name;
    bool silt;
    double entered, silt_, clay;
  };
  const Case cases[] = {
      {"silt 70 with clay 40", true, 70, 70, 30},
      {"clay below 1", false, 0.4, 30, 1},
      {"one decimal", true, 22.26, 22.3, 40},
      // 100 would leave no clay, for which the soil modulus has no value.
      {"silt 150", true, 150, 99, 1},
  };
  for (const Case& c : cases) {
    LayrixDocData d = Project();
    const PropertyOutcome out = CommitSoilPercent(d, 2, c.silt, c.entered);
    const double packed = d.SoilTestValues[0][3][2];
    EXPECT_DOUBLE_EQ(UnpackSecondPercent(packed, false), c.silt_) << c.name;
    EXPECT_DOUBLE_EQ(UnpackFirstPercent(packed, false), c.clay) << c.name;
    EXPECT_EQ(out.message, "") << c.name;
    EXPECT_EQ(d.StrucMode, 1) << c.name;
    EXPECT_GT(d.m_LayerValue4[2], 0) << c.name << ": the regression's design modulus";
  }
}

TEST(IntermediateEdits, ClearingATestBoxNeedsAMaterial) {
  for (const int code : {58, 59}) {
    LayrixDocData d = Project();
    d.bAggtest[1] = 1;
    d.LayerMaterialCodes[1][LT::AggregateBase] = code;
    d.ResearchMode = 1;
    const TestBoxOutcome out = SetIntermediateTestBox(d, 1, false);
    EXPECT_EQ(out.message, kNoMaterialMessage) << code;
    EXPECT_EQ(out.menu, kAggGeoMenu) << "the menu of the mode the page is in now";
    EXPECT_EQ(d.bAggtest[1], 1) << code;
    // Cleared with the material chosen from the menu, unchecked.
    d.AggTestValues[2][1] = 0;
    const IntermediateMaterialOutcome chosen = ClearTestBoxWithMaterial(d, 1, 32790);  // "Class 6"
    EXPECT_EQ(d.bAggtest[1], 0) << code;
    EXPECT_EQ(d.LayerMaterialCodes[1][LT::AggregateBase], 1) << code;
    EXPECT_TRUE(chosen.messages.empty()) << code;
  }
  // With a material the box clears; set again, the row's value is checked.
  LayrixDocData d = Project();
  d.bAggtest[1] = 1;
  TestBoxOutcome out = SetIntermediateTestBox(d, 1, false);
  EXPECT_EQ(out.menu, -1);
  EXPECT_EQ(d.bAggtest[1], 0);
  d.AggTestValues[2][1] = 0;  // DCP
  out = SetIntermediateTestBox(d, 1, true);
  EXPECT_EQ(out.message, "Enter a DCP value between 1 and 100 mm/blow");
  EXPECT_EQ(d.bAggtest[1], 1);
  EXPECT_DOUBLE_EQ(d.AggTestValues[2][1], 1);
}

TEST(IntermediateEdits, ANewTestMethodChecksTheValuesStoredForIt) {
  LayrixDocData d = Project();
  d.bAggtest[1] = 1;
  d.AggTestValues[3][1] = 150;  // a CBR from a file, out of range
  d.AggTestValues[2][1] = 20;   // the DCP shown so far
  const std::vector<std::string> messages = SetAggregateTestMethod(d, TestMethod::CbrOrSiltClay);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Enter a CBR value between 3 and 100");
  EXPECT_DOUBLE_EQ(d.AggTestValues[3][1], 100);
  EXPECT_DOUBLE_EQ(d.AggTestValues[2][1], 20) << "the DCP is not taken for a CBR";
  EXPECT_DOUBLE_EQ(d.m_LayerValue4[1], CbrDesignModulus(100));
  EXPECT_EQ(d.AggTest, TestMethod::CbrOrSiltClay);
}

TEST(IntermediateEdits, MaterialOtherAsksForMohrCoulombOnAggregatesOnly) {
  LayrixDocData d = Project();
  d.StrucMode = 1;
  IntermediateMaterialOutcome out = ApplyIntermediateMaterial(d, 1, kCmdOtherMaterial);
  EXPECT_EQ(out.kind, MaterialOutcome::Written);
  ASSERT_FALSE(out.messages.empty());
  EXPECT_EQ(out.messages[0], kOtherNeedsMohrCoulombMessage);
  EXPECT_EQ(d.LayerMaterialCodes[1][LT::AggregateBase], 58);

  out = ApplyIntermediateMaterial(d, 2, kCmdOtherMaterial);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(d.LayerMaterialCodes[2][LT::EngineeredSoil], 58);

  // At the Basic level "Other" is refused and writes nothing.
  d = Project();
  out = ApplyIntermediateMaterial(d, 1, kCmdOtherMaterial);
  EXPECT_EQ(out.kind, MaterialOutcome::Refused);
  EXPECT_EQ(out.messages, std::vector<std::string>{kOtherAtBasicMessage});
  EXPECT_EQ(d.LayerMaterialCodes[1][LT::AggregateBase], 2);
}

TEST(IntermediateEdits, ARowClickAnswersInTheColumnOfItsLayersType) {
  struct Case {
    const char* name;
    IntermediateColumn column;
    int row;
    SubtypeClick::Kind kind;
    int layer, menu;
  };
  using C = IntermediateColumn;
  const Case cases[] = {
      {"HMA mix", C::Hma, 0, SubtypeClick::HmaMix, 0, -1},
      {"aggregate menu", C::Aggregate, 1, SubtypeClick::Menu, 1, kAggMenu},
      {"wrong column", C::Soil, 1, SubtypeClick::None, -1, -1},
      {"undisturbed under engineered", C::Soil, 3, SubtypeClick::Menu, 2, kSoilMenu},
      {"below the last layer", C::Soil, 4, SubtypeClick::None, -1, -1},
  };
  for (const Case& c : cases) {
    LayrixDocData d = Project();
    const SubtypeClick click = ClickIntermediateRow(d, c.column, c.row);
    EXPECT_EQ(click.kind, c.kind) << c.name;
    EXPECT_EQ(click.layer, c.layer) << c.name;
    EXPECT_EQ(click.menu, c.menu) << c.name;
    EXPECT_EQ(d.StrucMode, c.kind == SubtypeClick::None ? 0 : 1) << c.name;
  }
}

TEST(IntermediateEdits, MohrCoulombOkKeepsWhatWasNotEdited) {
  // Spring 12.34 psi and 40.5 degrees, Summer/Fall 7.77 psi and 38.5.
  double a = 12.34, b = 7.77, c = 40.5, f = 38.5, cohesion = 0, friction = 0;
  PackPairedValues(a, b, c, f, cohesion, friction, true);
  for (const bool si : {false, true}) {
    const MohrValues shown = UnpackMohrValues(si, cohesion, friction);
    double pc = cohesion, pf = friction;
    PackEditedMohrValues(si, shown, shown, pc, pf);
    EXPECT_EQ(pc, cohesion) << si;
    EXPECT_EQ(pf, friction) << si;

    // One value changed: only that one moves (12.34 psi is 85.08 kPa, which
    // taken back would read 12.34 again only by chance).
    MohrValues edited = shown;
    edited.frictionSummerFall = 30;
    PackEditedMohrValues(si, edited, shown, pc, pf);
    const MohrValues back = UnpackMohrValues(false, pc, pf);
    EXPECT_DOUBLE_EQ(back.cohesionSpring, 12.34) << si;
    EXPECT_DOUBLE_EQ(back.cohesionSummerFall, 7.77) << si;
    EXPECT_DOUBLE_EQ(back.frictionSpring, 40.5) << si;
    EXPECT_DOUBLE_EQ(back.frictionSummerFall, 30) << si;
  }
}

TEST(IntermediateEdits, TheMohrCoulombPairIsThatOfTheLayersClass) {
  LayrixDocData d = Project();
  d.SIUnits = 1;
  d.LayerMaterialCodes[1][LT::AggregateBase] = 58;  // "Other" shares class 5
  const MohrDialogData m = PrepareMohrDialog(d, 1, "Other");
  EXPECT_EQ(d.StrucMode, 1);
  EXPECT_EQ(m.materialText, "Material: Other");
  EXPECT_EQ(m.unitText, "kPa");
  StoreMohrPair(d, 1, 500250, 400380);
  EXPECT_EQ(d.m_StrengthPairs[0][5][0], 500250);
  EXPECT_EQ(d.m_StrengthPairs[0][5][1], 400380);
}

}  // namespace
