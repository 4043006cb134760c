// Temperature depths of the asphalt layers and the pavement temperature
// dialog's depth choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inputs/PavementTempDepths.h"

namespace {

// Asphalt layers of 2 and 4 in. (layers 0 and 1), each a third down.
LayrixDocData TwoLayers() {
  LayrixDocData d;
  // The field holds an index, not a count: 1 gives two asphalt layers, from 0 to 2 in. and from 2
  // to 6 in., measured from the surface.
  d.m_LastAsphaltLayer = 1;
  d.H[0] = 2, d.H[1] = 4;
  d.m_TempDepthFraction[0] = d.m_TempDepthFraction[1] = 1.0 / 3;
  return d;
}

TEST(DepthOptionOf, TheBoxAStoredFractionChecks) {
  // Options are matched by range, not by equality: 0.4 still counts as a third and 0.3 falls to
  // Constant, so the limit between those two lies above 0.3 and no higher than 1/3.
  const std::pair<double, DepthOption> cases[] = {
      {0.5, kDepthHalf}, {1.0 / 3, kDepthThird}, {0.4, kDepthThird}, {0.3, kDepthConstant}, {0, kDepthConstant}};
  for (const auto& [fraction, option] : cases) EXPECT_EQ(DepthOptionOf(fraction), option) << fraction;
}

TEST(ComputeTempDepths, FractionsOfEachLayerOrOneDepthForAll) {
  LayrixDocData d = TwoLayers();
  ComputeTempDepths(d);
  EXPECT_NEAR(d.zT[0], 2.0 / 3, 1e-12);
  EXPECT_NEAR(d.zT[1], 2 + 4.0 / 3, 1e-12);

  d.m_TempDepthFraction[1] = 0;
  d.m_UserTempDepth[1] = 1;  // typed: the depth stays as it is
  d.zT[1] = 5;
  ComputeTempDepths(d);
  EXPECT_DOUBLE_EQ(d.zT[1], 5);

  d.SameDepthAllHMA = 1;
  // Layer 1 still carries the typed flag and the 5 in. from the step above, so the checks below
  // show layer 0's settings replacing them: 0.5 x (2 + 4) = 3 in.
  d.m_TempDepthFraction[0] = 0.5;
  ComputeTempDepths(d);
  for (double z : d.zT) EXPECT_DOUBLE_EQ(z, 3) << "half of 6 in. of asphalt";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.m_UserTempDepth[i], 0) << "layer 0's flag for every layer";
    EXPECT_EQ(d.m_TempDepthFraction[i], 0.5) << "layer 0's fraction for every layer";
  }
  // The fraction is still 0.5, which would give 3 in.; the typed flag outranks it.
  d.m_UserTempDepth[0] = 1;
  d.zT[0] = 1.5;
  ComputeTempDepths(d);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.m_UserTempDepth[i], 1) << "layer 0's typed depth for every layer";
    EXPECT_EQ(d.zT[i], 1.5);
  }

  LayrixDocData lifts;  // one asphalt layer of 6 in. in a single lift
  lifts.HMALifts[0] = 6;
  lifts.m_TempDepthFraction[0] = 1.0 / 3;
  ComputeTempDepths(lifts);
  EXPECT_DOUBLE_EQ(lifts.zT[0], 2);
}

// A fraction of 0 is the top of the layer, which follows its thickness,
// unless the depth was typed: the fraction alone (all a reopened project has)
// does not hold a depth.
TEST(ComputeTempDepths, AFractionOfZeroIsTheTopOfTheLayerUnlessTyped) {
  LayrixDocData d = TwoLayers();
  d.m_TempDepthFraction[0] = d.m_TempDepthFraction[1] = 0;
  // The stale 5 in. shows that the depth is computed afresh when no flag is set; layer 1's top is
  // layer 0's thickness.
  d.zT[0] = d.zT[1] = 5;
  ComputeTempDepths(d);
  EXPECT_EQ(d.zT[0], 0);
  EXPECT_EQ(d.zT[1], 2);
  EXPECT_FALSE(PavementDepthsOf(d).constant[1]);
  EXPECT_EQ(DepthOptionOf(PavementDepthsOf(d).fraction[1]), kDepthConstant) << "the box stays on the fraction";

  d.m_UserTempDepth[1] = 1;
  d.zT[1] = 5;
  ComputeTempDepths(d);
  EXPECT_EQ(d.zT[1], 5);
  EXPECT_TRUE(PavementDepthsOf(d).constant[1]);
}

TEST(PavementDepths, OptionsAndTypedDepths) {
  LayrixDocData d = TwoLayers();
  PavementDepths p = PavementDepthsOf(d);
  EXPECT_TRUE(UpdatePavementDepths(p).empty());
  EXPECT_NEAR(p.z[1], 2 + 4.0 / 3, 1e-12);
  ChooseDepthOption(p, 1, kDepthHalf);
  EXPECT_DOUBLE_EQ(p.z[1], 4);
  // Typing 10 in. into a layer from 2 to 6 in.
  EXPECT_EQ(TypeDepth(p, 1, 10), "Depth must be in the HMA layer.");
  // The entry is moved to the layer's bottom, 2 + 4 = 6 in., and still counts as typed.
  EXPECT_DOUBLE_EQ(p.z[1], 6);
  EXPECT_TRUE(p.constant[1]);
  EXPECT_EQ(DepthOptionOf(p.fraction[1]), kDepthConstant) << "the stored fraction says Constant too";
  EXPECT_EQ(TypeDepth(p, 1, 3), "");

  // The edits so far were made in p; this step writes them to the document, with a separate flag
  // for each layer.
  TakeBackPavementDepths(d, p);
  EXPECT_DOUBLE_EQ(d.zT[1], 3);
  EXPECT_DOUBLE_EQ(d.m_TempDepthFraction[1], 0);
  EXPECT_EQ(d.m_UserTempDepth[1], 1);
  EXPECT_EQ(d.m_UserTempDepth[0], 0);
  PavementDepths again = PavementDepthsOf(d);
  EXPECT_TRUE(again.constant[1]);
  EXPECT_DOUBLE_EQ(again.z[1], 3);

  // "1/2" takes the layer off its typed depth.
  ChooseDepthOption(again, 1, kDepthHalf);
  TakeBackPavementDepths(d, again);
  EXPECT_EQ(d.m_UserTempDepth[1], 0);
  EXPECT_DOUBLE_EQ(d.zT[1], 4);
}

TEST(PavementDepths, ConstantDepthsAreHeldInsideTheirLayers) {
  struct Case {
    const char* what;
    bool same;
    double z0, z1;
    std::vector<std::string> messages;
    double want0, want1;
  } cases[] = {
      {"above layer 1's top, below layer 0's bottom", false, 2.5, 1,
       {"Depth must be in the HMA layer.", "DDepth must be in the HMA layer."}, 2, 2},
      {"one depth for all, negative", true, -1, 0, {"Depth must be greater than zero."}, 0, 0},
      {"one depth for all, below the asphalt", true, 7, 0, {"Depth must be in the HMA layer."}, 6, 0},
      {"one depth for all, zero is taken", true, 0, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    LayrixDocData d = TwoLayers();
    PavementDepths p = PavementDepthsOf(d);
    p.sameDepth = c.same;
    // Setting the fields directly lets values out of range reach UpdatePavementDepths, which
    // corrects them in place and returns its messages in layer order. With one depth for all, the
    // limits are 0 and 6 in. and layer 1's own 0 in. is left as it is, although its top is at 2
    // in.
    p.constant[0] = p.constant[1] = true;
    p.z[0] = c.z0, p.z[1] = c.z1;
    EXPECT_EQ(UpdatePavementDepths(p), c.messages) << c.what;
    EXPECT_DOUBLE_EQ(p.z[0], c.want0) << c.what;
    EXPECT_DOUBLE_EQ(p.z[1], c.want1) << c.what;
  }
}

TEST(PavementDepths, RestoreDefaultAndOneDepthForAllOnOk) {
  LayrixDocData d = TwoLayers();
  PavementDepths p = PavementDepthsOf(d);
  p.sameDepth = true;
  ChooseDepthOption(p, 0, kDepthHalf);
  EXPECT_DOUBLE_EQ(p.z[0], 3) << "half of the total";
  // Layer 1 takes over layer 0's depth and fraction at this step; UpdatePavementDepths alone does
  // not copy them.
  ConfirmPavementDepths(p);
  EXPECT_DOUBLE_EQ(p.z[1], 3);
  EXPECT_DOUBLE_EQ(p.fraction[1], 0.5);

  // The single depth is given up too, so a third is again taken of each layer: 2/3 in. for layer
  // 0, not 6 / 3 = 2 in.
  EXPECT_TRUE(RestoreDefaultDepths(p).empty());
  EXPECT_FALSE(p.sameDepth);
  EXPECT_NEAR(p.z[0], 2.0 / 3, 1e-12);
  EXPECT_NEAR(p.z[1], 2 + 4.0 / 3, 1e-12);
}

}  // namespace
