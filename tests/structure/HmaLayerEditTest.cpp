// The one exchange between the project and the HMA mix dialog.
#include <gtest/gtest.h>

#include "structure/HmaLayerEdit.h"
#include "structure/LayerTypes.h"
#include "structure/RefreshStructure.h"

namespace {

// RefreshStructure runs last, so each test opens the dialog on a project whose derived fields
// already follow from the codes set here.
LayrixDocData RefreshedProject() {
  LayrixDocData d;
  d.LayerMaterialCodes[0][LayerType::Hma] = 28;
  d.LayerMaterialCodes[2][LayerType::EngineeredSoil] = 4;
  d.m_MixRecord[0][0] = 5;  // 5 % retained on the 3/4 in. sieve
  RefreshStructure(d, {});
  return d;
}

TEST(HmaLayerEdit, OkWithoutChangesKeepsTheProject) {
  LayrixDocData d = RefreshedProject();
  // The copy is taken before the dialog data is opened, so the final comparison covers
  // OpenHmaLayerEdit as well as TakeBackHmaLayerEdit.
  const LayrixDocData before = d;
  HmaLayerEdit e = OpenHmaLayerEdit(d, 0, false);
  EXPECT_TRUE(e.singleLayer);
  EXPECT_EQ(e.lifts[0].mix[0], 95);  // shown as percent passing
  EXPECT_EQ(e.thickness, 4.5);
  // The name is written back to m_LayerText2, so it has to equal the stored text for the exchange
  // to change nothing.
  e.mixName = d.m_LayerText2[0];
  TakeBackHmaLayerEdit(d, e);
  EXPECT_TRUE(d == before);
}

TEST(HmaLayerEdit, LiftsThicknessCodeAndDescriptions) {
  LayrixDocData d = RefreshedProject();
  HmaLayerEdit e = OpenHmaLayerEdit(d, 0, true);
  EXPECT_TRUE(e.roundRequest);
  // The count is one less than the number of lifts: 2 goes with three thicknesses, 2 + 2 + 2 = 6,
  // and with the text "3 Lifts".
  e.liftCount = 2;
  e.thickness = 6;
  e.lifts[0].thickness = 2, e.lifts[1].thickness = 2, e.lifts[2].thickness = 2;
  e.lifts[0].binderGrade = 30;
  e.lifts[1].mix[1] = 60;  // 60 % passing the 3/8 in. sieve
  e.mixName = "2360 Fine";
  TakeBackHmaLayerEdit(d, e);
  EXPECT_EQ(d.nLifts[0], 2);
  EXPECT_EQ(d.H[0], 6);
  EXPECT_EQ(d.HMALifts[2], 2);
  EXPECT_EQ(d.LayerMaterialCodes[0][LayerType::Hma], 30);
  EXPECT_EQ(d.m_MixRecord[1][1], 40);  // kept as percent retained
  EXPECT_EQ(d.m_LayerText2[0], "2360 Fine - 3 Lifts");
  EXPECT_EQ(d.m_ExtraText4[0], "2360 Fine - 3 Lifts");
  // A count of 0 is a single lift and adds no suffix.
  EXPECT_EQ(LiftsDescription("2360", 0), "2360");
}

TEST(HmaLayerEdit, TheDesignThicknessFollows) {
  LayrixDocData d = RefreshedProject();
  // With this set, the design thickness expected is the entered 7.25 itself, without a reduction.
  d.MeanHE() = 1;
  HmaLayerEdit e = OpenHmaLayerEdit(d, 0, false);
  e.thickness = 7.25;
  TakeBackHmaLayerEdit(d, e);
  EXPECT_EQ(d.m_HDesign[0], 7.25);
}

TEST(HmaLayerEdit, SeveralAsphaltLayersEditTheirOwnRecord) {
  LayrixDocData d = RefreshedProject();
  d.nMat[1] = LayerType::OldHma;
  d.LayerMaterialCodes[1][LayerType::OldHma] = 28;
  RefreshStructure(d, {});
  // The expectations below need layer 1 to be the last asphalt layer, so the test stops here
  // otherwise.
  ASSERT_EQ(d.m_LastAsphaltLayer, 1);
  HmaLayerEdit e = OpenHmaLayerEdit(d, 1, false);
  EXPECT_FALSE(e.singleLayer);
  EXPECT_TRUE(e.oldHma);
  EXPECT_EQ(e.lifts[0].thickness, d.H[1]);
  e.thickness = 5;
  e.lifts[0].binderGrade = 29;
  // One description per layer; the third lies past m_LastAsphaltLayer, which is 1, and is not
  // taken over.
  e.layerDescriptions = {"Top mix", "Old mix", "ignored"};
  TakeBackHmaLayerEdit(d, e);
  EXPECT_EQ(d.H[1], 5);
  EXPECT_EQ(d.m_BinderGrade[1], 29);
  EXPECT_EQ(d.LayerMaterialCodes[1][LayerType::OldHma], 29);
  EXPECT_EQ(d.m_LayerText2[1], "Old mix");
  EXPECT_EQ(d.m_LayerText2[2], "");
}

}  // namespace
