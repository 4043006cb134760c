// The output view's thickness edits and spins: the shared check's limits and
// messages as the output view gives them, the thickness stored with its
// design thickness, the leveling-course rule of layer 3 on the thickness of
// layer 2 (the spin: on its design thickness), and the dialogs that open
// instead.
#include <gtest/gtest.h>

#include "engine/ValueAtReliability.h"
#include "output/OutputThickness.h"
#include "structure/LayerTypes.h"

namespace {

constexpr int H = LayerType::Hma, AB = LayerType::AggregateBase, ES = LayerType::EngineeredSoil;

LayrixDocData Structure(bool si) {
  LayrixDocData d;
  d.SIUnits = si;
  d.HMALayers = 3;
  d.nMat[0] = H, d.nMat[1] = AB, d.nMat[2] = AB, d.nMat[3] = ES;
  d.H[0] = 5, d.H[1] = 8, d.H[2] = 6;
  d.MeanHE() = 1;
  return d;
}

TEST(OutputThickness, TypedValuesAreCheckedAndStored) {
  struct Case {
    bool si;
    int layer;
    double typed;
    double stored, shown;
    const char* message;
  } cases[] = {
      {false, 0, 0.4, 1, 1, "Layer Thickness must be at least 1 in."},
      {false, 1, 1200, 999, 999, "Layer Thickness must be no greater than 999 in."},
      {false, 3, 4.257, 4.257, 4.26, ""},
      {true, 0, 10, 25 / 25.4, 25, "Layer Thickness must be at least 25 mm"},
      {true, 3, 30000, 25375 / 25.4, 25375, "Layer Thickness must be no greater than 25,375 mm"},
      // An aggregate base of less than 3 in. under asphalt is a leveling
      // course: the value stays, the note names the limit.
      {false, 1, 2.0, 2.0, 2.0, "Aggregate with thickness less than 3 in. is assumed to be a leveling course."},
      {true, 1, 50, 50 / 25.4, 50, "Aggregate with thickness less than 76 mm is assumed to be a leveling course."},
      {false, 1, 3.0, 3.0, 3.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.si << " layer " << c.layer << " typed " << c.typed);
    LayrixDocData d = Structure(c.si);
    const OutputThicknessChange e = EditOutputThickness(d, c.layer, c.typed);
    EXPECT_NEAR(d.H[c.layer], c.stored, 1e-12);
    EXPECT_EQ(d.m_HDesign[c.layer], d.H[c.layer]) << "mean values: the design thickness is the thickness";
    EXPECT_EQ(e.shown, c.shown);
    EXPECT_EQ(e.message.substr(0, std::string(c.message).size()), c.message);
    EXPECT_EQ(e.message.empty(), std::string(c.message).empty());
  }
}

TEST(OutputThickness, DesignThicknessFollowsAtTheConfidenceLevelAndTheTopLiftWithTheTopLayer) {
  LayrixDocData d = Structure(false);
  d.MeanHE() = 0;
  d.Confidence() = 85;
  d.HCOV[0] = 10;
  EditOutputThickness(d, 0, 6);
  EXPECT_EQ(d.H[0], 6);
  EXPECT_EQ(d.HMALifts[0], 6);
  EXPECT_EQ(d.m_HDesign[0], ValueAtReliability(6, 10, 85, 0));
  EXPECT_LT(d.m_HDesign[0], 6);
}

// Layer 3 is a leveling course only over a layer 2 that is no aggregate base
// or is thinner than 3 in.: for the edit the thickness of layer 2 decides,
// for the spin its design thickness at the confidence level.
TEST(OutputThickness, LevelingOfLayerThreeEditLooksAtLayerTwosThicknessTheSpinAtItsDesignThickness) {
  LayrixDocData d = Structure(false);
  d.MeanHE() = 0;
  d.Confidence() = 95;
  d.HCOV[1] = 20;
  EditOutputThickness(d, 1, 3.2);
  ASSERT_LT(d.m_HDesign[1], 3.0);
  EXPECT_EQ(EditOutputThickness(d, 2, 2.0).message, "");
  EXPECT_NE(SpinOutputThickness(d, 2, 3.0, -1).message, "");
  EXPECT_EQ(d.H[2], 2.0);

  EditOutputThickness(d, 1, 2.5);  // thinner than 3 in. itself
  EXPECT_NE(EditOutputThickness(d, 2, 2.5).message, "");
  EXPECT_NE(SpinOutputThickness(d, 2, 3.0, -1).message, "");

  EditOutputThickness(d, 1, 5);  // design thickness above 3 in. too
  ASSERT_GT(d.m_HDesign[1], 3.0);
  EXPECT_EQ(SpinOutputThickness(d, 2, 3.0, -1).message, "");
}

TEST(OutputThickness, SpinsStepByTheLayerTypeWithinTheOutputBounds) {
  struct Case {
    bool si;
    int layer;
    double shown;
    int delta;
    double after;
  } cases[] = {
      {false, 0, 2.3, 1, 2.5},   {false, 0, 2.3, -1, 2.0}, {false, 0, 2.5, -1, 2.0},
      {false, 0, 1.0, -1, 1.0},  // the top layer's least
      {false, 1, 8.0, 1, 9.0},   {false, 3, 0, -1, 0},     {false, 1, 999, 1, 999},
      {true, 0, 127, 1, 130},    {true, 2, 152, -1, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.si << " layer " << c.layer << " " << c.shown << " by " << c.delta);
    LayrixDocData d = Structure(c.si);
    const OutputThicknessChange e = SpinOutputThickness(d, c.layer, c.shown, c.delta);
    EXPECT_EQ(e.shown, c.after);
    EXPECT_NEAR(d.H[c.layer], c.si ? c.after / 25.4 : c.after, 1e-12);
  }
}

TEST(OutputThickness, LiftsSubLayersAndSeveralAsphaltLayersOpenTheirDialogs) {
  LayrixDocData d = Structure(false);
  for (int layer = 0; layer < 4; ++layer) {
    EXPECT_EQ(OutputThicknessEditOpens(d, layer), OutputThicknessOpens::Value);
    EXPECT_EQ(OutputThicknessSpinOpens(d, layer), OutputThicknessOpens::Value);
  }
  d.nLifts[0] = 2;  // lifts: both edit and spin open the mix dialog
  EXPECT_EQ(OutputThicknessEditOpens(d, 0), OutputThicknessOpens::HmaMix);
  EXPECT_EQ(OutputThicknessSpinOpens(d, 0), OutputThicknessOpens::HmaMix);
  d.nLifts[0] = 0;
  d.m_LastAsphaltLayer = 1;  // several asphalt layers: the edit opens it
  EXPECT_EQ(OutputThicknessEditOpens(d, 0), OutputThicknessOpens::HmaMix);
  EXPECT_EQ(OutputThicknessSpinOpens(d, 0), OutputThicknessOpens::Value);
  d.nLifts[1] = 1;
  EXPECT_EQ(OutputThicknessEditOpens(d, 1), OutputThicknessOpens::SubLayers);
  EXPECT_EQ(OutputThicknessSpinOpens(d, 1), OutputThicknessOpens::SubLayers);
  EXPECT_EQ(OutputThicknessEditOpens(d, 2), OutputThicknessOpens::Value);
}

TEST(OutputThickness, OldHmaWithDeflectionModuliNeedsItsFwdDataRefreshed) {
  LayrixDocData d = Structure(false);
  d.nMat[1] = LayerType::OldHma;
  d.StrucMode = 1;
  d.m_ModulusSource = 1;
  EXPECT_TRUE(EditOutputThickness(d, 1, 4).fwdRefresh);
  EXPECT_TRUE(SpinOutputThickness(d, 1, 4, 1).fwdRefresh);
  EXPECT_FALSE(EditOutputThickness(d, 0, 4).fwdRefresh);
  d.m_ModulusSource = 0;
  EXPECT_FALSE(EditOutputThickness(d, 1, 5).fwdRefresh);
}

}  // namespace
