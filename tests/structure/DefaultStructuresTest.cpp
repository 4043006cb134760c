// The Basic page's default structures and the structure "Finished Traffic"
// proposes, with the design thickness that follows every thickness.
#include <gtest/gtest.h>

#include <vector>

#include "app/LayrixDoc.h"
#include "engine/ValueAtReliability.h"
#include "structure/DefaultStructures.h"
#include "structure/LayerThickness.h"

namespace {

// Nothing chosen yet: every subtype slot of layers 0-4 holds 59.
LayrixDocData Unchosen() {
  LayrixDocData d;
  for (auto& layer : d.LayerMaterialCodes)
    for (int slot = 0; slot < 6; ++slot) layer[slot] = kUndefinedMaterial;
  d.StrucMode = 2;
  for (double& cov : d.HCOV) cov = 1;
  d.m_BinderGrade[1] = kUndefinedMaterial;
  return d;
}

// The subtype in effect for each layer 0..HMALayers.
std::vector<int> ActiveSubtypes(const LayrixDocData& d) {
  std::vector<int> codes;
  for (int layer = 0; layer <= d.HMALayers; ++layer) codes.push_back(d.LayerMaterialCodes[layer][d.nMat[layer]]);
  return codes;
}

std::vector<double> Thicknesses(const LayrixDocData& d) { return {d.H[0], d.H[1], d.H[2], d.H[3]}; }

void ExpectDesignThicknessesFollow(LayrixDocData& d) {
  for (int layer = 0; layer < 4; ++layer)
    EXPECT_DOUBLE_EQ(d.m_HDesign[layer], ValueAtReliability(d.H[layer], d.HCOV[layer], d.Confidence(), 0))
        << layer;
}

TEST(ApplyStructureTemplate, TheFiveStructuresFromNothingChosen) {
  struct Case {
    int n;
    int hmaLayers;
    std::vector<int> types;     // layers 0-4
    std::vector<int> subtypes;  // the active code of layers 0..HMALayers
    std::vector<double> h;
    int lifts0;
    int opensMix;
  } cases[] = {
      // Binder 28 on top; Class 5 base; Clay Loam (7) soils; H[2] 12 over 0.
      {0, 3, {0, 2, 4, 5, 5}, {28, 2, 7, 7}, {5, 6, 12, 0}, 2, -1},
      // Select Granular (2) subbase; H[2] 18 and H[3] 12 over 0.
      {1, 4, {0, 2, 3, 4, 5}, {28, 2, 2, 7, 7}, {5, 6, 18, 12}, 2, -1},
      // Two lifts: the top raised to 6 in.; layer 4 keeps its kind.
      {2, 3, {0, 2, 4, 5, 5}, {28, 2, 7, 7}, {6, 6, 0, 0}, 1, 0},
      // Overlay: always 4, 4, 12, 12; the old HMA has no binder yet.
      {3, 4, {0, 1, 2, 4, 5}, {28, 59, 2, 7, 7}, {4, 4, 12, 12}, 0, 1},
      // Full depth: always 12 in. of engineered soil.
      {4, 2, {0, 4, 5, 5, 5}, {28, 7, 7}, {5, 12, 0, 0}, 0, -1},
  };
  for (const Case& c : cases) {
    LayrixDocData d = Unchosen();
    d.H[0] = 5, d.H[1] = 6, d.H[2] = 0, d.H[3] = 0;
    d.nLifts[0] = 2;
    EXPECT_EQ(ApplyStructureTemplate(d, c.n), c.opensMix) << c.n;
    EXPECT_EQ(d.HMALayers, c.hmaLayers) << c.n;
    EXPECT_EQ(std::vector<int>(d.nMat, d.nMat + 5), c.types) << c.n;
    EXPECT_EQ(ActiveSubtypes(d), c.subtypes) << c.n;
    EXPECT_EQ(Thicknesses(d), c.h) << c.n;
    EXPECT_EQ(d.nLifts[0], c.lifts0) << c.n;
    EXPECT_EQ(d.UserStruc(), 1);
    EXPECT_EQ(d.StrucMode, 0);
    EXPECT_EQ(d.m_StructureTemplate, c.n);
    EXPECT_EQ(std::vector<double>(d.HCOV, d.HCOV + 4), (std::vector<double>{5, 8, 15, 20})) << c.n;
    ExpectDesignThicknessesFollow(d);
  }
}

TEST(ApplyStructureTemplate, ADesignersChoicesSurvive) {
  LayrixDocData d = Unchosen();
  ApplyStructureTemplate(d, 0);
  d.LayerMaterialCodes[1][2] = 0;  // FDR instead of Class 5
  d.LayerMaterialCodes[2][4] = 21;
  SetLayerThickness(d, 2, 9);
  ApplyStructureTemplate(d, 1);
  ApplyStructureTemplate(d, 0);
  EXPECT_EQ(d.LayerMaterialCodes[1][2], 0);
  EXPECT_EQ(d.LayerMaterialCodes[2][4], 21);
  EXPECT_EQ(d.H[2], 9);
}

TEST(ApplyStructureTemplate, TwoLiftsAndOverlayDetails) {
  LayrixDocData d = Unchosen();
  d.H[0] = 9;
  d.nMat[1] = 1, d.H[1] = 3;  // an old HMA below: becomes a 12 in. base
  d.Overlay = 1, d.m_LastAsphaltLayer = 1;
  ApplyStructureTemplate(d, 2);
  EXPECT_EQ(d.H[0], 9);
  EXPECT_EQ(d.HMALifts[0], 4);
  EXPECT_EQ(d.HMALifts[1], 5);
  EXPECT_EQ(d.nMat[1], 2);
  EXPECT_EQ(d.H[1], 12);
  EXPECT_EQ(d.Overlay, 0);
  EXPECT_EQ(d.m_LastAsphaltLayer, 0);
  EXPECT_EQ(d.m_BinderGrade[1], 27);  // PG58-28 for the second lift

  d.H[0] = 7, d.H[2] = 30;
  EXPECT_EQ(ApplyStructureTemplate(d, 3), 1);
  EXPECT_EQ(Thicknesses(d), (std::vector<double>{4, 4, 12, 12}));
  EXPECT_EQ(d.HMALifts[0], 4);
  EXPECT_EQ(d.HMALifts[1], 0);
  d.LayerMaterialCodes[1][1] = 28;
  EXPECT_EQ(ApplyStructureTemplate(d, 3), -1);  // the old HMA has its binder
}

TEST(ApplyStructureTemplate, UserDefinedChangesNoLayer) {
  LayrixDocData d = Unchosen();
  const LayrixDocData before = d;
  EXPECT_EQ(ApplyStructureTemplate(d, kUserDefinedStructure), -1);
  EXPECT_EQ(d.m_StructureTemplate, 5);
  EXPECT_EQ(d.UserStruc(), 1);
  EXPECT_EQ(d.StrucMode, 0);
  EXPECT_EQ(std::vector<int>(d.nMat, d.nMat + 5), std::vector<int>(before.nMat, before.nMat + 5));
  EXPECT_EQ(Thicknesses(d), Thicknesses(before));
  EXPECT_EQ(ActiveSubtypes(d), ActiveSubtypes(before));
  EXPECT_EQ(d.HCOV[3], 20);
  EXPECT_EQ(ApplyStructureTemplate(d, 6), -1);  // no such structure
  EXPECT_EQ(d.m_StructureTemplate, 5);
}

TEST(LayerThickness, TheDesignThicknessFollowsThicknessAndCov) {
  LayrixDocData d;
  d.Confidence() = 90;
  SetLayerThickness(d, 1, 10);
  SetThicknessCov(d, 1, 10);
  EXPECT_DOUBLE_EQ(d.m_HDesign[1], ValueAtReliability(10, 10, 90, 0));
  EXPECT_LT(d.m_HDesign[1], 10);
  d.MeanHE() = 1;
  UpdateDesignThicknesses(d);
  EXPECT_EQ(d.m_HDesign[1], 10);
  d.MeanHE() = 0;
  d.Confidence() = 100;  // no design value at 100 %: the thickness stands
  SetLayerThickness(d, 1, 8);
  EXPECT_EQ(d.m_HDesign[1], 8);
  SetLayerThickness(d, 4, 8);  // no such thickness: nothing
}

// ---- The structure "Finished Traffic" proposes

LayrixDocData WithLifetimeEsals(int count) {
  LayrixDocData d = Unchosen();
  d.UserStruc() = 0;
  d.m_LifetimeESALs = d.ESAL = count;
  return d;
}

TEST(ProposeDefaultStructure, ThreeOrFourLayersByTheEsals) {
  struct Case {
    int esals;
    int hmaLayers, templateNo;
    std::vector<int> types;
    std::vector<double> h;
    std::vector<int> subtypes;
  } cases[] = {
      // E = 1.99: 0.92 ln 1.99 + 5.5 = 6.13 -> 6.0; 5.1 x 1.99 + 4 = 14.15 -> 14.
      {1'990'000, 3, 0, {0, 2, 4, 5, 5}, {6, 14, 12, 0}, {59, 59, 7, 7}},
      // E = 2: 0.31 x 2 + 4 = 4.62 -> 4.5; 4.5 ln 2 + 2 = 5.12 -> 6.
      {2'000'000, 4, 1, {0, 2, 3, 4, 5}, {4.5, 6, 15, 12}, {59, 59, 2, 7, 7}},
      // No ESALs or very few: ln E has no value or gives a negative
      // thickness; the top layer's 1 in. stands.
      {0, 3, 0, {0, 2, 4, 5, 5}, {1, 4, 12, 0}, {59, 59, 7, 7}},
      {100, 3, 0, {0, 2, 4, 5, 5}, {1, 4, 12, 0}, {59, 59, 7, 7}},
  };
  for (const Case& c : cases) {
    LayrixDocData d = WithLifetimeEsals(c.esals);
    ProposeDefaultStructure(d);
    EXPECT_EQ(d.HMALayers, c.hmaLayers) << c.esals;
    EXPECT_EQ(d.m_StructureTemplate, c.templateNo) << c.esals;
    EXPECT_EQ(std::vector<int>(d.nMat, d.nMat + 5), c.types) << c.esals;
    EXPECT_EQ(Thicknesses(d), c.h) << c.esals;
    EXPECT_EQ(ActiveSubtypes(d), c.subtypes) << c.esals;
    EXPECT_EQ(d.HMALifts[0], c.h[0]);
    EXPECT_EQ(d.m_SetupValue3, c.h[0]);  // m_HmaThickness
    EXPECT_EQ(d.UserStruc(), 0);
    ExpectDesignThicknessesFollow(d);
  }
}

TEST(ProposeDefaultStructure, TheAsphaltTemperatureFollowsItsDepth) {
  LayrixDocData d = WithLifetimeEsals(1'990'000);
  d.m_TempDepthFraction[0] = 1.0 / 3;
  d.userAirT[0] = 42;
  ProposeDefaultStructure(d);
  EXPECT_DOUBLE_EQ(d.zT[0], 2);
  // 42 (1 + 1/6) - 34/6 + 6
  EXPECT_NEAR(d.m_DepthPaveT[0][0], 49.333333333333336, 1e-12);
}

TEST(FinishEsalTraffic, AStructureOfTheDesignersIsLeftAlone) {
  LayrixDocData d = WithLifetimeEsals(1'990'000);
  d.UserStruc() = 1;
  d.H[0] = 3, d.H[1] = 5;
  FinishEsalTraffic(d);
  EXPECT_EQ(d.m_TrafficDone, 1);
  EXPECT_EQ(d.H[0], 3);
  EXPECT_EQ(d.H[1], 5);
  EXPECT_EQ(d.HMALayers, 3);

  d.UserStruc() = 0;
  FinishEsalTraffic(d);
  EXPECT_EQ(d.H[0], 6);
}

// Through the project's change path a default structure marks the project
// modified; applying the same structure again changes nothing.
TEST(ApplyStructureTemplate, IsAChangeOfTheProject) {
  CLayrixDoc doc;
  EXPECT_EQ(doc.Apply(DocField::Structure, ApplyStructureTemplate, 1), -1);
  EXPECT_TRUE(doc.IsModified());
  doc.SetModifiedFlag(false);
  doc.Apply(DocField::Structure, ApplyStructureTemplate, 1);
  EXPECT_FALSE(doc.IsModified());
  doc.Apply(DocField::All, FinishEsalTraffic);
  EXPECT_TRUE(doc.IsModified());
}

}  // namespace
