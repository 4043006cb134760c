// The aggregate layers the aggregate tools offer and their class.
#include <gtest/gtest.h>

#include "structure/AggregateLayerChoice.h"
#include "structure/LayerTypes.h"

namespace {

using LT = LayerType;

TEST(AggregateLayerChoice, LayersOneToThreeOfAggregate) {
  LayrixDocData d;
  // Layer 4 is subbase as well, yet two choices are expected, because the offer stops at layer 3.
  // The number shown is the layer index plus one: layer 1 reads "2" and layer 3 reads "4".
  d.nMat[0] = LT::Hma, d.nMat[1] = LT::AggregateBase, d.nMat[2] = LT::EngineeredSoil;
  d.nMat[3] = LT::AggregateSubbase, d.nMat[4] = LT::AggregateSubbase;
  const auto choices = AggregateLayerChoices(d);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].layer, 1);
  EXPECT_EQ(choices[0].number, "2");
  EXPECT_EQ(choices[1].number, "4");
  EXPECT_FALSE(choices[1].materialName.empty());

  // Layer 4 stays subbase here, so an empty result also shows that it is never offered.
  d.nMat[1] = d.nMat[3] = LT::EngineeredSoil;
  EXPECT_TRUE(AggregateLayerChoices(d).empty()) << "nothing to offer: the tool changes nothing";
}

TEST(AggregateLayerChoice, ClassIndexRefusesMaterialsWithoutAClass) {
  LayrixDocData d;
  d.nMat[1] = LT::AggregateSubbase;
  // Each row is a stored subbase code and its expected index: codes 0 to 3 land three higher, and
  // -1 means no class.
  const int rows[][2] = {{0, 3}, {3, 6}, {4, -1}, {58, -1}, {59, -1}};
  for (const auto& r : rows) {
    d.LayerMaterialCodes[1][LT::AggregateSubbase] = r[0];
    EXPECT_EQ(AggregateClassIndex(d, 1), r[1]) << r[0];
  }
  d.nMat[1] = LT::AggregateBase;
  // A base code is its own index, and 3 is already past its classes.
  d.LayerMaterialCodes[1][LT::AggregateBase] = 2;
  EXPECT_EQ(AggregateClassIndex(d, 1), 2);
  d.LayerMaterialCodes[1][LT::AggregateBase] = 3;
  EXPECT_EQ(AggregateClassIndex(d, 1), -1);
}

}  // namespace
