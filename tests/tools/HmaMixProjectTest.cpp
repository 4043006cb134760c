// The HMA mix dialog's copy of a layer taken from the project and given back:
// the project keeps percent retained where the dialog has percent passing,
// lifts live in the lift records only for the one asphalt layer, and a copy
// given back unchanged changes nothing.
#include <gtest/gtest.h>

#include "support/HmaFixtures.h"

namespace {

LayrixDocData TwoLiftProject() {
  LayrixDocData d;
  SetTwoLiftProject(d);
  return d;
}

TEST(HmaMixProject, LiftsComeInAsPercentPassingAndGoBackAsRetained) {
  LayrixDocData d = TwoLiftProject();
  HmaLayer h = HmaLayerFromProject(d, 0, "Road");
  EXPECT_EQ(h.liftCount, 2);
  EXPECT_EQ(h.lifts[1].thickness, 3.0);
  EXPECT_EQ((std::vector<double>(h.lifts[0].mix, h.lifts[0].mix + 4)), (std::vector<double>{100, 85, 63, 5}));
  RecomputeLifts(h);
  EXPECT_EQ((std::vector<double>(h.lifts[1].mix, h.lifts[1].mix + 4)), (std::vector<double>{95, 72, 47, 5}));
  EXPECT_EQ(h.totalThickness, 5.0);
  StoreHmaLayer(d, 0, h);
  EXPECT_EQ((std::vector<double>(d.m_MixRecord[1], d.m_MixRecord[1] + 4)), (std::vector<double>{5, 28, 53, 5}));
  EXPECT_EQ(d.m_MixRecord[1][kMixA], 12.787);
  EXPECT_EQ(d.m_LayerText2[0], "PG58-34 - 2 Lifts");
  EXPECT_EQ(d.m_ExtraText4[0], "PG58-34 - 2 Lifts");
  EXPECT_EQ(d.LayerMaterialCodes[0][0], 28);

  // Once given back, the same layer taken and given back again changes nothing.
  const LayrixDocData before = d;
  HmaLayer again = HmaLayerFromProject(d, 0, "Road");
  RecomputeLifts(again);
  StoreHmaLayer(d, 0, again);
  EXPECT_TRUE(d == before);

  SetLiftCount(again, 1);
  RecomputeLifts(again);
  StoreHmaLayer(d, 0, again);
  EXPECT_EQ(d.nLifts[0], 0);
  EXPECT_EQ(d.HMALifts[0], 5.0);
  EXPECT_EQ(d.HMALifts[1], 0);
  EXPECT_EQ(d.m_LayerText2[0], "PG58-34");
}

// A lift's temperature depth is fixed in the dialog only when the designer
// typed it; a depth fraction of 0 alone leaves it to the dialog.
TEST(HmaMixProject, OnlyATypedDepthIsFixed) {
  LayrixDocData d = TwoLiftProject();
  d.m_UserTempDepth[1] = 1;
  const HmaLayer h = HmaLayerFromProject(d, 0, "Road");
  EXPECT_FALSE(h.lifts[0].depthFixed);
  EXPECT_TRUE(h.lifts[1].depthFixed);
}

// Stored data may hand in four lifts; all four are kept, the fourth's thickness
// and record included, and a negative grade of the fourth lift is PG58-34.
TEST(HmaMixProject, FourLiftsOfStoredDataAreKept) {
  LayrixDocData d = TwoLiftProject();
  d.nLifts[0] = 3;
  d.HMALifts[2] = 1.0;
  d.HMALifts[3] = 1.5;
  d.H[0] = 7.5;
  d.m_BinderGrade[3] = -1;
  d.m_MixRecord[3][kMixPb] = 4.25;
  HmaLayer h = HmaLayerFromProject(d, 0, "Road");
  EXPECT_EQ(h.liftCount, 4);
  EXPECT_EQ(h.lifts[3].thickness, 1.5);
  h.binderWarning = 0;
  CheckBinderGrades(h);
  EXPECT_EQ(h.lifts[3].binderGrade, 28);
  RecomputeLifts(h);
  EXPECT_EQ(h.totalThickness, 7.5);
  StoreHmaLayer(d, 0, h);
  EXPECT_EQ(d.nLifts[0], 3);
  EXPECT_EQ(d.HMALifts[3], 1.5);
  EXPECT_EQ(d.m_MixRecord[3][kMixPb], 4.25);
  EXPECT_EQ(d.m_BinderGrade[3], 28);
  EXPECT_EQ(d.m_LayerText2[0], "PG58-34 - 4 Lifts");
}

// With several asphalt layers each layer is one lift kept in its own record;
// the first layer's lifts would overwrite the records of the layers below.
TEST(HmaMixProject, SeveralAsphaltLayersKeepOneRecordEach) {
  LayrixDocData d = TwoLiftProject();
  d.nLifts[0] = 0;
  d.nMat[1] = 1;  // old HMA below the HMA
  d.m_LastAsphaltLayer = 1;
  d.m_AByGrade2[28] = 10.0;
  d.m_LayerText2[1] = "kept";
  HmaLayer h = HmaLayerFromProject(d, 1, "Road");
  EXPECT_EQ(h.layerNumber, 2);
  EXPECT_TRUE(h.oldHma);
  EXPECT_EQ(h.liftCount, 1);
  EXPECT_EQ(h.lifts[0].thickness, d.H[1]);
  EXPECT_EQ(h.lifts[0].binderGrade, 27) << "record 1";
  EXPECT_EQ(h.gradeA[28], 10.0) << "old HMA reads the second binder table";
  EXPECT_EQ(HmaLiftRecord(d, 1, 1), -1);
  EXPECT_EQ(HmaLiftRecord(d, 0, 1), -1);

  h.lifts[0].binderGrade = 35;
  RecomputeLifts(h);
  // Its table holds no preset mixes of its own: the first layer's are taken,
  // not a gradation of zeros.
  EXPECT_EQ((std::vector<double>(h.lifts[0].mix, h.lifts[0].mix + 4)), (std::vector<double>{95, 72, 47, 5}));
  const LayrixDocData before = d;
  StoreHmaLayer(d, 1, h);
  EXPECT_EQ(d.m_BinderGrade[1], 35);
  EXPECT_EQ(d.LayerMaterialCodes[1][1], 35);
  EXPECT_EQ(d.m_BinderGrade[0], before.m_BinderGrade[0]);
  EXPECT_EQ(d.HMALifts[1], before.HMALifts[1]);
  EXPECT_EQ(d.m_LayerText2[1], "kept") << "the texts follow the lifts of a single asphalt layer only";
  EXPECT_EQ(d.m_MixGradation[1][1][2][0], 95);
}

}  // namespace
