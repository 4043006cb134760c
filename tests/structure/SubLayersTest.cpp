// The sub-layers of an aggregate layer: opening from the project, the
// thickness limits, the count and class rules, the geogrid, the OK check,
// the seasonal equivalent thickness and what OK writes back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ValueAtReliability.h"
#include "structure/MaterialCommands.h"
#include "structure/SubLayers.h"

namespace {

SubLayerStack Opened(const LayrixDocData& d, int layer) {
  SubLayerStack s;
  std::string refusal;
  EXPECT_TRUE(OpenSubLayerStack(d, layer, s, refusal)) << refusal;
  return s;
}

TEST(OpenSubLayerStack, OnlyAggregateLayersOneAndTwo) {
  LayrixDocData d;  // HMA, base, engineered soil, undisturbed soil
  SubLayerStack s;
  std::string refusal;
  for (int layer : {0, 2, 3, 4, -1}) {
    EXPECT_FALSE(OpenSubLayerStack(d, layer, s, refusal)) << layer;
    EXPECT_EQ(refusal, kNoSubLayersMessage);
  }
  EXPECT_TRUE(OpenSubLayerStack(d, 1, s, refusal));
}

TEST(OpenSubLayerStack, OwnClassAndThicknessStandInForWhatIsNotStored) {
  LayrixDocData d;
  d.nMat[2] = 3;
  d.LayerMaterialCodes[2][3] = 1;  // Class 3: AggregateClass 4
  d.H[2] = 10;
  SubLayerStack s = Opened(d, 2);
  EXPECT_EQ(s.layerType, 3);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.classes[0], 4);
  EXPECT_EQ(s.thickness[0], 10);

  // A stored stack of two: its own thicknesses, a class stored per row.
  d.nLifts[2] = 1;
  d.m_SubLayerClass(2, 0) = 5, d.m_SubLayerClass(2, 1) = -1;
  d.m_SubLayerThickness(2, 0) = 4, d.m_SubLayerThickness(2, 1) = 6;
  s = Opened(d, 2);
  EXPECT_EQ(s.classes[0], 5);
  EXPECT_EQ(s.classes[1], 4);
  EXPECT_EQ(StackTotal(s), 10);
}

TEST(SubLayerThickness, LimitsInBothUnitSystems) {
  struct Case {
    bool si, geogrid;
    double typed, shown;
    const char* message;
  } cases[] = {
      {false, false, 0.5, 1, "Layer Thickness must be at least 1 in."},
      {false, false, 120, 99, "Layer Thickness must be no greater than 99 in."},
      {false, false, 7.456, 7.46, ""},
      {true, false, 10, 25, "Layer Thickness must be at least 25 mm"},
      {true, false, 3000, 2515, "Layer Thickness must be no greater than 2,515 mm"},
      {true, true, 100, 152, "For Geogrid, Layer Thickness must be at least 152 mm"},
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    d.SIUnits = c.si;
    SubLayerStack s = Opened(d, 1);
    s.geogrid = c.geogrid;
    const EditResult r = SetSubLayerThickness(s, 0, c.typed);
    EXPECT_EQ(r.message, c.message) << c.typed;
    EXPECT_DOUBLE_EQ(s.thickness[0], c.si ? c.shown / 25.4 : c.shown) << c.typed;
  }
}

TEST(SubLayerThickness, TheSpinStepsAndStaysInRange) {
  LayrixDocData d;
  d.H[1] = 6;
  SubLayerStack s = Opened(d, 1);
  EXPECT_TRUE(StepSubLayerThickness(s, 0, 1).message.empty());
  EXPECT_EQ(s.thickness[0], 7);
  s.thickness[0] = 1;
  StepSubLayerThickness(s, 0, -1);
  EXPECT_EQ(s.thickness[0], 1);
  s.geogrid = true;  // the spin's own range starts at 1 in.; the geogrid's limit follows
  const EditResult r = StepSubLayerThickness(s, 0, 1);
  EXPECT_EQ(r.message, "For Geogrid, Layer Thickness must be at least 6 in.");
  EXPECT_EQ(s.thickness[0], 6);
}

TEST(SubLayerCount, TheRadiosShareTheTotal) {
  LayrixDocData d;
  SubLayerStack s = Opened(d, 1);
  s.count = 1;
  s.thickness[0] = 4, s.thickness[1] = 6, s.thickness[2] = 3;
  EXPECT_FALSE(SetSubLayerCount(s, 2));  // "3": the total first, the second and third kept
  EXPECT_EQ(s.thickness[0], 10);
  EXPECT_EQ(s.thickness[1], 6);
  EXPECT_EQ(s.thickness[2], 3);
  EXPECT_TRUE(SetSubLayerCount(s, 0));  // "1": one sub-layer of the whole
  EXPECT_EQ(s.thickness[0], 19);
  EXPECT_EQ(s.thickness[1], 0);
  EXPECT_EQ(StackTotal(s), 19);
}

TEST(SubLayerClasses, ABaseClassNeverLiesUnderASubbaseClass) {
  LayrixDocData d;
  SubLayerStack s = Opened(d, 1);  // Class 5 base
  s.count = 2;
  s.classes[1] = 3, s.classes[2] = 2;  // Class 4, then Class 5
  EXPECT_EQ(SubLayerClassMenu(s, 0), kMultiAbMenu);
  EXPECT_EQ(SubLayerClassMenu(s, 1), kMultiAggMenu);  // under a base class: any class
  EXPECT_EQ(SubLayerClassMenu(s, 2), kMultiSbMenu);   // under a subbase class: subbase only
  EXPECT_EQ(SubLayerClassMenu(s, 3), -1);             // beyond the count
  ChooseSubLayerClass(s, 1, 4);  // Class 3 over the Class 5 row
  EXPECT_EQ(s.classes[2], 4);
  ChooseSubLayerClass(s, 1, kNoAggregateClass);  // never a class outside 0-6
  EXPECT_EQ(s.classes[1], 4);
  s.layerType = 3;
  EXPECT_EQ(SubLayerClassMenu(s, 0), kMultiSbMenu);
}

TEST(SubLayerGeogrid, OneSubLayerOfAtLeastSixInches) {
  LayrixDocData d;
  d.ResearchMode = 1;
  SubLayerStack s = Opened(d, 1);
  EXPECT_TRUE(GeogridOffered(s));
  s.count = 2;
  s.thickness[0] = 2, s.thickness[1] = 1, s.thickness[2] = 1;
  const EditResult r = SwitchGeogridOn(s);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.thickness[1], 0);
  EXPECT_EQ(s.thickness[0], 6);  // 4 in. in all, raised to the geogrid's 6 in.
  EXPECT_EQ(r.message, "For Geogrid, Layer Thickness must be at least 6 in.");

  EXPECT_EQ(SetGeogridModulus(s, 250).message, "");
  EXPECT_EQ(s.geogridModulus, 250000);
  EXPECT_EQ(SetGeogridModulus(s, -5).message, "Effective Geogrid Modulus must be at least 1 ksi");
  EXPECT_EQ(s.geogridModulus, 1000);

  s.layerType = 3;
  EXPECT_FALSE(GeogridOffered(s));
}

TEST(SubLayerOk, EveryRowNeedsAClassBeforeAnythingIsComputed) {
  double modulus[kAggregateClasses][5], poisson[kAggregateClasses][5];
  for (int c = 0; c < kAggregateClasses; ++c)
    for (int season = 0; season < 5; ++season) modulus[c][season] = 30000, poisson[c][season] = 0.4;
  for (int season = 0; season < 5; ++season) modulus[4][season] = 20000;

  LayrixDocData d;
  SubLayerStack s = Opened(d, 1);
  s.count = 1;
  s.classes[0] = 2, s.classes[1] = kNoAggregateClass;
  s.thickness[0] = 4, s.thickness[1] = 6;
  double out[5] = {-1, -1, -1, -1, -1};
  EXPECT_EQ(SubLayerStackRefusal(s), kSubLayerClassMissingMessage);
  EXPECT_FALSE(SeasonalEquivalentThickness(s, modulus, poisson, out));
  EXPECT_EQ(out[0], -1);

  ChooseSubLayerClass(s, 1, 4);
  EXPECT_EQ(SubLayerStackRefusal(s), "");
  ASSERT_TRUE(SeasonalEquivalentThickness(s, modulus, poisson, out));
  // 4 + 6 (20000 / 30000)^0.33333333 in the material of the top sub-layer.
  EXPECT_NEAR(out[2], 9.241482795501922, 1e-12);

  // A geogrid: the sub-layer less 1 in. over 1 in. of geogrid (nu 0.4).
  for (int season = 0; season < 5; ++season) poisson[2][season] = 0.35;
  s.count = 0, s.thickness[0] = 10, s.geogrid = true, s.geogridModulus = 100000;
  ASSERT_TRUE(SeasonalEquivalentThickness(s, modulus, poisson, out));
  EXPECT_NEAR(out[4], 10.515707942281582, 1e-12);
}

TEST(SubLayerOk, WhatTheProjectTakesBack) {
  LayrixDocData d;
  d.ResearchMode = 1;
  d.nMat[2] = 2;
  d.m_nGeogrid() = 2;  // a geogrid in the other layer
  SubLayerStack s = Opened(d, 1);
  EXPECT_FALSE(SubLayerStackChanged(s));
  SetSubLayerCount(s, 1);
  EXPECT_TRUE(SubLayerStackChanged(s));  // the count alone is a change
  ChooseSubLayerClass(s, 0, 1);           // Class 6
  ChooseSubLayerClass(s, 1, 5);           // Select Granular
  SetSubLayerThickness(s, 1, 5);
  const double equivalent[5] = {10, 10.5, 11, 11.5, 12};
  TakeBackSubLayerStack(d, s, equivalent);
  EXPECT_EQ(d.nMat[1], 2);
  EXPECT_EQ(d.LayerMaterialCodes[1][2], 1);
  EXPECT_EQ(d.nLifts[1], 1);
  EXPECT_EQ(d.H[1], 11);  // 6 + 5
  EXPECT_DOUBLE_EQ(d.m_HDesign[1], ValueAtReliability(11, d.HCOV[1], d.Confidence(), 0));
  ASSERT_EQ(d.m_ModelValueList7.GetSize(), 5);
  EXPECT_EQ(d.m_ModelValueList7[4], 12);
  EXPECT_EQ(d.m_SubLayerClass(1, 0), 1);
  EXPECT_EQ(d.m_SubLayerClass(1, 1), 5);
  EXPECT_EQ(d.m_SubLayerClass(1, 2), 2);  // beyond the count: the layer's own, as shown
  EXPECT_EQ(d.m_SubLayerThickness(1, 1), 5);
  EXPECT_EQ(d.m_nGeogrid(), 2);  // the other layer keeps its geogrid

  // The top sub-layer decides the layer's kind.
  s = Opened(d, 1);
  ChooseSubLayerClass(s, 0, 6);
  TakeBackSubLayerStack(d, s, equivalent);
  EXPECT_EQ(d.nMat[1], 3);
  EXPECT_EQ(d.LayerMaterialCodes[1][3], 3);  // Granular

  // A geogrid set here moves to this layer; switched off, it is gone.
  d.nMat[1] = 2;
  s = Opened(d, 1);
  SwitchGeogridOn(s);
  TakeBackSubLayerStack(d, s, equivalent);
  EXPECT_EQ(d.m_nGeogrid(), 1);
  s = Opened(d, 1);
  SwitchGeogridOff(s);
  TakeBackSubLayerStack(d, s, equivalent);
  EXPECT_EQ(d.m_nGeogrid(), -1);
}

// Each aggregate class has its own seasonal modulus, so the classes of a
// stack count: Class 5 (25,000 psi) over Class 4 (20,000 psi), 6 in. each,
// is thinner than its 12 in. where the moduli differ, and 12 in. in winter,
// where both reach the 50,000 psi cap.
TEST(SubLayerSeasonalTables, EveryClassHasItsOwnModulus) {
  LayrixDocData d;
  d.MeanHE() = 1;
  double modulus[kAggregateClasses][5], poisson[kAggregateClasses][5];
  SubLayerSeasonalTables(d, modulus, poisson);
  EXPECT_EQ(modulus[2][0], 25000);  // Class 5, fall
  EXPECT_EQ(modulus[3][0], 20000);  // Class 4, fall
  EXPECT_EQ(modulus[3][1], 50000);  // winter: 10 x 20,000, held at 50,000
  EXPECT_EQ(modulus[2][2], 25000 * 0.3);
  EXPECT_EQ(poisson[2][0], d.m_PoissonByType[2]);
  EXPECT_EQ(poisson[6][4], d.m_PoissonByType[3]);

  SubLayerStack s = Opened(d, 1);
  SetSubLayerCount(s, 1);
  ChooseSubLayerClass(s, 0, 2);
  ChooseSubLayerClass(s, 1, 3);
  s.thickness[0] = s.thickness[1] = 6;
  double out[5];
  ASSERT_TRUE(SeasonalEquivalentThickness(s, modulus, poisson, out));
  EXPECT_NEAR(out[0], 6 + 6 * std::pow(0.8, 0.33333333), 1e-12);
  EXPECT_NEAR(out[0], 11.5700, 1e-4);
  EXPECT_EQ(out[1], 12);

  // At the design reliability every modulus is its lognormal design value.
  d.MeanHE() = 0;
  SubLayerSeasonalTables(d, modulus, poisson);
  EXPECT_DOUBLE_EQ(modulus[2][0], ValueAtReliability(25000, 30, d.Confidence(), 1));
}

// A new project stores no geogrid modulus (0): the dialog starts from its
// own 100,000 psi, and without a geogrid the project keeps its value.
TEST(SubLayerGeogrid, AModulusOfNoneStartsAtTheDialogsOwn) {
  LayrixDocData d;
  d.ResearchMode = 1;
  ASSERT_EQ(d.m_GeogridModulus(), 0);
  SubLayerStack s = Opened(d, 1);
  EXPECT_EQ(s.geogridModulus, 100000);
  EXPECT_FALSE(SubLayerStackChanged(s));
  const double equivalent[5] = {6, 6, 6, 6, 6};
  TakeBackSubLayerStack(d, s, equivalent);
  EXPECT_EQ(d.m_GeogridModulus(), 0);
  SwitchGeogridOn(s);
  TakeBackSubLayerStack(d, s, equivalent);
  EXPECT_EQ(d.m_GeogridModulus(), 100000);
}

}  // namespace
