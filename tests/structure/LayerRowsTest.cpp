// The texts of the structure's layer rows by design level.
#include <gtest/gtest.h>

#include "structure/DefaultStructures.h"
#include "structure/LayerRows.h"
#include "structure/LayerTypes.h"

namespace {

// HMA over a Class 5 base, a Loam engineered soil and undisturbed soil.
LayrixDocData Intermediate() {
  // Only the level and two material codes are set; the layer types and the Class 5 base come from
  // the defaults of LayrixDocData, so a changed default shows up in the expected texts below.
  LayrixDocData d;
  d.StrucMode = 1;
  d.LayerMaterialCodes[0][LayerType::Hma] = 28;
  d.LayerMaterialCodes[2][LayerType::EngineeredSoil] = 4;
  return d;
}

TEST(LayerRows, IntermediateTestValues) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to a plain function pointer and the table needs
    // no std::function.
    void (*set)(LayrixDocData&);
    int layer;
    const char* longText;
    const char* shortText;
    // Compared with intermediateDescription. It is often the short text without its leading ": ",
    // but not always: a base without a subtype reads ": undefined" in one and "Other" in the
    // other.
    const char* page2;
  } cases[] = {
      {"R-value of a base",
       [](LayrixDocData& d) { d.bAggtest[1] = 1, d.AggTest = 1, d.AggTestValues[1][1] = 45.4; }, 1,
       "R-Value = 45 (Cl.5)", ": R45", "R45"},
      {"Mr in SI, four significant digits, whole",
       [](LayrixDocData& d) { d.SIUnits = 1, d.bAggtest[1] = 1, d.AggTest = 0, d.AggTestValues[0][1] = 30; }, 1,
       "Mr = 207 MPa (Cl.5)", ": Mr207", "Mr207"},
      {"Mr in English units with a thousands comma",
       [](LayrixDocData& d) { d.bAggtest[1] = 1, d.AggTest = 0, d.AggTestValues[0][1] = 12345.6; }, 1,
       "Mr = 12,350 ksi (Cl.5)", ": Mr12,350", "Mr12,350"},
      {"DCP of an engineered soil",
       [](LayrixDocData& d) { d.bSoiltest[2] = 1, d.SoilTest = 2, d.SoilTestValues[0][2][2] = 12.34; }, 2,
       "DCP = 12 mm/blow (L)", ": DCP12", "DCP12"},
      {"silt and clay of an engineered soil",
       [](LayrixDocData& d) { d.bSoiltest[2] = 1, d.SoilTest = 3, d.SoilTestValues[0][3][2] = 123.456; }, 2,
       "45.6% Silt 12.3% Clay", "46Si 12C", "46Si 12C"},
      {"design modulus of Other",
       [](LayrixDocData& d) { d.nMat[3] = LayerType::Other, d.m_bOtherTest[3] = 1, d.OtherTest[3] = 25; }, 3,
       "Design Modulus = 25 ksi", ": E25", "E25"},
      {"undisturbed soil under a tested engineered soil",
       [](LayrixDocData& d) { d.bSoiltest[2] = 1, d.SoilTest = 0, d.SoilTestValues[0][0][2] = 10; }, 3,
       "Engineered Soil Modulus/2", ": CL", "CL"},
      {"no subtype yet", [](LayrixDocData& d) { d.LayerMaterialCodes[1][LayerType::AggregateBase] = kUndefinedMaterial; },
       1, "Click Here", ": undefined", "Other"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh project, because set may change units, layer types or test
    // flags that would alter the next case's texts.
    LayrixDocData d = Intermediate();
    c.set(d);
    // One call fills the three texts from the same stored value. The packed 123.456 splits at the
    // decimal point: 123 is 12.3 % clay and .456 is 45.6 % silt, which the short text rounds to 46
    // and 12. A modulus of 12345.6 is cut to four significant digits, 12,350.
    const LayerRowTexts r = BuildLayerRowTexts(d);
    EXPECT_EQ(r.longText[c.layer], c.longText) << c.what;
    EXPECT_EQ(r.shortText[c.layer], c.shortText) << c.what;
    EXPECT_EQ(r.intermediateDescription[c.layer], c.page2) << c.what;
  }
}

TEST(LayerRows, BasicAndAdvancedLevels) {
  LayrixDocData d = Intermediate();
  d.StrucMode = 0;
  d.m_nGeogrid() = 1;
  d.nLifts[1] = 1;
  // The overlay flag only has to show in the type name of the asphalt layer; the engineered soil's
  // name stays plain.
  d.Overlay = 1;
  LayerRowTexts r = BuildLayerRowTexts(d);
  EXPECT_EQ(r.longText[1], "Druvo Class 5 Geogrid");
  EXPECT_EQ(r.shortText[1], ": Cl.5 Geo");
  // The "(Multi)" and "(M)" suffixes belong to the two description columns; the long and short
  // texts of the same layer go without them.
  EXPECT_EQ(r.basicDescription[1], "Druvo Class 5 Geogrid (Multi)");
  EXPECT_EQ(r.intermediateDescription[1], "Cl.5 Geo (M)");
  EXPECT_EQ(r.basicTypeName[0], "Hot-Mix Asphalt Overlay");
  EXPECT_EQ(r.basicTypeName[2], "Engineered Soil");

  d.StrucMode = 2;
  r = BuildLayerRowTexts(d);
  EXPECT_EQ(r.longText[4], "User Defined");
  EXPECT_EQ(r.shortText[4], "User");
}

TEST(LayerRows, AsphaltInLiftsShowsItsMixDescription) {
  LayrixDocData d = Intermediate();
  // With lifts, the row no longer names the binder: the long text is taken from m_LayerText2 and
  // the short one from m_ExtraText4, which already carries its ": ".
  d.nLifts[0] = 2;
  d.m_LayerText2[0] = "2360 Fine - 3 Lifts";
  d.m_ExtraText4[0] = ": 2360F - 3 Lifts";
  LayerRowTexts r = BuildLayerRowTexts(d);
  EXPECT_EQ(r.longText[0], "2360 Fine - 3 Lifts");
  EXPECT_EQ(r.shortText[0], ": 2360F - 3 Lifts");
  // An undisturbed soil sharing an undefined class shows nothing.
  d.LayerMaterialCodes[3][LayerType::UndisturbedSoil] = kUndefinedMaterial;
  // r is a copy made before the code changed, so the texts have to be built again.
  r = BuildLayerRowTexts(d);
  EXPECT_EQ(r.longText[3], "");
}

}  // namespace
