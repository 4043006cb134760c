// The structure's value limits, the thickness check shared by the structure
// and output views, the spins, "Round", the confidence level and the
// structure view's edits of the project.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "structure/LayerTypes.h"
#include "structure/StructureEdits.h"
#include "structure/ValueLimits.h"

namespace {

// Checks the rules for layer values, from the bare limits up to the project edits built on them.
// The first tests pass plain numbers to the limit, check, spin and rounding functions; the later
// ones edit a default project and look at what it then holds. Thickness input arrives in the
// displayed unit, inches or millimetres, but is stored in inches, so outcomes carry both a stored
// and a shown value. Their message reports a limit that was applied, or a note on a value that was
// kept.
constexpr int H = LayerType::Hma, AB = LayerType::AggregateBase, AS = LayerType::AggregateSubbase,
              ES = LayerType::EngineeredSoil;

// Begins with a space because each row puts its own opening in front, with the bound as 3 in. or
// 76 mm.
const char kLevelingTail[] =
    " is assumed to be a leveling course.\nAllowable stress check will not be performed on this layer.  "
    "Underlying layer\nshould be either Aggregate Base or Soil so failure criteria can be checked.\n"
    "Failure criteria for Aggregate Subbase materials are not available in this version.";

TEST(LayerValueLimits, ByLayerType) {
  struct Case {
    int property, type;
    double min, max;
  } cases[] = {
      {LayerProperty::Modulus, H, 5, 5000},
      {LayerProperty::Modulus, LayerType::UndisturbedSoil, 0.525, 50},
      {LayerProperty::Modulus, LayerType::Bedrock, 50, 4000},
      {LayerProperty::Modulus, LayerType::Groundwater, 20, 100},
      {LayerProperty::Modulus, LayerType::Other, 1, 10000},
      {LayerProperty::Poisson, AB, 0.35, 0.45},
      {LayerProperty::Poisson, LayerType::Bedrock, 0.1, 0.25},
      {LayerProperty::Multiplier, ES, 0.1, 10},
      {LayerProperty::ModulusCov, LayerType::Cir, 0, 1000},
      {4, H, 0, 0},
      {LayerProperty::Modulus, 12, 0, 0},
  };
  // The last two rows, property 4 and type 12, get 0 for both limits instead of an error.
  for (const Case& c : cases) {
    EXPECT_EQ(LayerValueMin(c.property, c.type), c.min) << c.property << " " << c.type;
    EXPECT_EQ(LayerValueMax(c.property, c.type), c.max) << c.property << " " << c.type;
  }
  // The step is in the displayed unit: half an inch or 10 mm for HMA, 1 in. or 25 mm for the other
  // types here.
  EXPECT_EQ(ThicknessSpinStep(false, H), 0.5);
  EXPECT_EQ(ThicknessSpinStep(false, AB), 1.0);
  EXPECT_EQ(ThicknessSpinStep(true, H), 10.0);
  EXPECT_EQ(ThicknessSpinStep(true, ES), 25.0);
}

// The rows both views check a typed thickness with: (units, layer, type,
// layer above, input) -> (stored inches, shown, message).
TEST(ThicknessCheck, SharedRows) {
  struct Case {
    bool si;
    int layer, type, typeAbove;
    double above, input;
    double stored, shown;
    std::string message;
  } cases[] = {
      {false, 0, H, -1, 0, 0.5, 1, 1, "Layer Thickness must be at least 1 in."},
      {false, 0, H, -1, 0, 0.4, 1, 1, "Layer Thickness must be at least 1 in."},
      {false, 0, H, -1, 0, 4.567, 4.567, 4.57, ""},
      {false, 1, AS, H, 4, 0, 0, 0, ""},
      {false, 1, ES, H, 4, 1200, 999, 999, "Layer Thickness must be no greater than 999 in."},
      {true, 0, H, -1, 0, 20, 25 / 25.4, 25, "Layer Thickness must be at least 25 mm"},
      {true, 1, ES, H, 4, 30000, 25375 / 25.4, 25375, "Layer Thickness must be no greater than 25,375 mm"},
      {true, 1, ES, H, 4, 101.6, 4.0, 102, ""},
      {false, 1, AB, H, 4, 2, 2, 2, std::string("Aggregate with thickness less than 3 in.") + kLevelingTail},
      {true, 1, AB, H, 4, 50, 50 / 25.4, 50, std::string("Aggregate with thickness less than 76 mm") + kLevelingTail},
      {false, 1, AB, H, 4, 3, 3, 3, ""},
      {false, 2, AB, AB, 2, 2, 2, 2, std::string("Aggregate with thickness less than 3 in.") + kLevelingTail},
      {false, 2, AB, AB, 6, 2, 2, 2, ""},
      {false, 2, AB, AS, 6, 2, 2, 2, std::string("Aggregate with thickness less than 3 in.") + kLevelingTail},
      {false, 3, AB, AB, 1, 1, 1, 1, ""},
      {false, 2, AB, AB, 2, -1, 0, 0, "Layer Thickness must be at least 0 in."},
      {false, 1, ES, H, 4, std::numeric_limits<double>::quiet_NaN(), 0, 0,
       "Layer Thickness must be at least 0 in."},
  };
  // The SI limits are whole millimetres, so the top layer's minimum of 25 mm is stored as 25 /
  // 25.4, about 0.984 in. Rounding affects only the shown value: 101.6 mm is stored as 4 in. and
  // shown as 102. On layer 2 a 2 in. base gets the leveling note under a 2 in. base or a 6 in.
  // subbase, but not under a 6 in. base. NaN ends at the minimum and never reaches the stored
  // value.
  for (const Case& c : cases) {
    const ThicknessOutcome out = ValidateLayerThickness({c.si, c.layer, c.type, c.typeAbove, c.above, c.input});
    // Stored inches can come from a division by 25.4 and need a tolerance; shown values are
    // already rounded and must match exactly.
    EXPECT_NEAR(out.stored, c.stored, 1e-12) << c.layer << " " << c.input;
    EXPECT_EQ(out.shown, c.shown) << c.layer << " " << c.input;
    EXPECT_EQ(out.message, c.message) << c.layer << " " << c.input;
  }
}

TEST(ThicknessCheck, CovLimits) {
  // A COV outside 0 to 1000 is replaced by the nearer limit and reported, not refused.
  CovOutcome c = ValidateThicknessCov(1500);
  EXPECT_EQ(c.stored, 1000);
  EXPECT_EQ(c.message, "Coefficient of Variation must be no greater than 1,000 %");
  c = ValidateThicknessCov(-5);
  EXPECT_EQ(c.stored, 0);
  EXPECT_EQ(c.message, "Coefficient of Variation must be at least 0 %");
  // Only the display is rounded; the typed 12.6 is what gets stored.
  c = ValidateThicknessCov(12.6);
  EXPECT_EQ(c.stored, 12.6);
  EXPECT_EQ(c.shown, 13);
  EXPECT_EQ(c.message, "");
  // COVs get no leveling note.
  EXPECT_EQ(CheckValueLimits(true, 2, LimitMode::Cov, false).message, "");
}

TEST(ThicknessSpin, StepsByLayerType) {
  struct Case {
    bool si;
    int layer, type;
    double shown;
    int delta;
    // Selects the view's spin bounds, which differ at the low end: on layer 3 the output view lets
    // 0 stand, while the structure view brings 0.4 up to 1.
    SpinRange range;
    double result;
  } cases[] = {
      {false, 0, H, 4.3, -1, SpinRange::StructureView, 4.0},
      {false, 0, H, 4.3, 1, SpinRange::StructureView, 4.5},
      {false, 0, H, 4.5, -1, SpinRange::StructureView, 4.0},
      {false, 1, AB, 6, 1, SpinRange::StructureView, 7},
      {true, 0, H, 100, 1, SpinRange::StructureView, 110},
      {true, 1, ES, 30000, 1, SpinRange::StructureView, 25375},
      {false, 0, H, 2.3, 1, SpinRange::OutputView, 2.5},
      {false, 0, H, 2.3, -1, SpinRange::OutputView, 2.0},
      {false, 0, H, 2.5, -1, SpinRange::OutputView, 2.0},
      {false, 0, H, 1, -1, SpinRange::OutputView, 1},  // held at the top layer's minimum
      {false, 3, ES, 0, -1, SpinRange::OutputView, 0},
      {false, 3, ES, 0.4, -1, SpinRange::StructureView, 1},  // below the spin's 1 in.
      {false, 3, ES, 999.5, 1, SpinRange::OutputView, 999},  // the check holds it at 999 in.
  };
  // A value off the step grid moves to the next grid point, not by a full step: 4.3 goes down to
  // 4.0 or up to 4.5, while 4.5, already on the grid, goes down to 4.0.
  for (const Case& c : cases) {
    // Lower layers are all placed under HMA; -1 means that nothing lies above the top layer.
    ThicknessRow row{c.si, c.layer, c.type, c.layer > 0 ? H : -1, 4, c.shown};
    EXPECT_EQ(SpinLayerThickness(row, c.delta, c.range).shown, c.result) << c.shown << " " << c.delta;
  }
}

// The switch to the next half inch comes before the midpoint: 4.2 becomes 4.5 although 4.0 is
// nearer, and 4.7 becomes 5.0.
TEST(TopLayerRound, ToTheHalfInch) {
  const double cases[][2] = {{4.15, 4.0}, {4.2, 4.5}, {4.69, 4.5}, {4.7, 5.0}, {4.0, 4.0}, {4.999, 5.0}};
  for (const auto& c : cases) EXPECT_EQ(RoundTopThickness(c[0]), c[1]) << c[0];
  EXPECT_TRUE(RoundOffered(false, 0, 4.3));
  // Each refusal differs from the offered case in one respect: already on a half inch, SI units,
  // or not the top layer.
  EXPECT_FALSE(RoundOffered(false, 0, 4.5));
  EXPECT_FALSE(RoundOffered(true, 0, 4.3));
  EXPECT_FALSE(RoundOffered(false, 1, 4.3));
}

TEST(ConfidenceLevel, HeldTo50Through99) {
  EXPECT_EQ(ClampConfidence(45), 50);
  EXPECT_EQ(ClampConfidence(99.5), 99);
  EXPECT_EQ(ClampConfidence(75), 75);
  // NaN compares false with both bounds, so a plain pair of comparisons would let it through.
  EXPECT_EQ(ClampConfidence(std::nan("")), 50);
  LayrixDocData d;
  // With mean values on, the design thickness equals the entered one and the last comparison would
  // fail.
  d.MeanHE() = 0;
  SetConfidenceLevel(d, 99.5);
  EXPECT_EQ(d.Confidence(), 99);
  EXPECT_LT(d.m_HDesign[0], d.H[0]);  // the design thicknesses follow
}

TEST(StructureEdits, ThicknessEditsWriteThroughTheSetters) {
  LayrixDocData d;
  d.SIUnits = 1;
  d.MeanHE() = 1;
  // 127 mm / 25.4 = 5 in., which must also reach the design thickness, the first lift and the
  // UserStruc flag.
  ThicknessEdit e = EditLayerThickness(d, 0, 127, ThicknessView::Thickness);
  EXPECT_EQ(e.message, "");
  EXPECT_EQ(d.H[0], 5);
  EXPECT_EQ(d.m_HDesign[0], 5);
  EXPECT_EQ(d.HMALifts[0], 5);
  EXPECT_EQ(d.UserStruc(), 1);

  e = EditLayerThickness(d, 2, 1500, ThicknessView::Cov);
  EXPECT_EQ(d.HCOV[2], 1000);
  EXPECT_EQ(e.message, "Coefficient of Variation must be no greater than 1,000 %");

  // Comparing whole projects shows that an edit in the Adjusted view changes no compared field,
  // although the typed 10 mm is still held to 25 for display.
  const LayrixDocData before = d;
  e = EditLayerThickness(d, 1, 10, ThicknessView::Adjusted);
  EXPECT_EQ(e.shown, 25);
  EXPECT_TRUE(d == before);  // nothing stored

  // The spin moves to the next multiple of 10 mm, so 127 gives 130 and not 137.
  e = SpinThickness(d, 0, 127, 1);
  EXPECT_EQ(e.shown, 130);
  EXPECT_NEAR(d.H[0], 130 / 25.4, 1e-12);
  EXPECT_EQ(d.m_HDesign[0], d.H[0]);
}

TEST(StructureEdits, LiftsAndSubLayersOpenTheirDialogs) {
  LayrixDocData d;
  // A nonzero nLifts marks a divided layer, whose thickness is edited in a dialog: lifts for layer
  // 0, sub-layers for layer 2. Its COV is still typed directly.
  d.nLifts[0] = 1;
  d.nLifts[2] = 2;
  EXPECT_EQ(ThicknessEditOpens(d, 0, ThicknessView::Thickness), ThicknessEditTarget::HmaLifts);
  EXPECT_EQ(ThicknessEditOpens(d, 1, ThicknessView::Thickness), ThicknessEditTarget::Value);
  EXPECT_EQ(ThicknessEditOpens(d, 2, ThicknessView::Thickness), ThicknessEditTarget::SubLayers);
  EXPECT_EQ(ThicknessEditOpens(d, 2, ThicknessView::Cov), ThicknessEditTarget::Value);
}

TEST(StructureEdits, OldHmaWithDeflectionModuliAsksForFwdData) {
  LayrixDocData d;
  d.nMat[1] = LayerType::OldHma;
  d.StrucMode = 1;
  d.m_ModulusSource = 1;
  EXPECT_TRUE(EditLayerThickness(d, 1, 5, ThicknessView::Thickness).fwdEntry);
  // Only the level changes here, so old HMA and the modulus source are not enough by themselves to
  // ask for the data.
  d.StrucMode = 2;
  EXPECT_FALSE(EditLayerThickness(d, 1, 5, ThicknessView::Thickness).fwdEntry);
}

TEST(StructureEdits, MeanValuesAndDesignLevel) {
  LayrixDocData d;
  d.MeanHE() = 0;
  // Starts from values other than the expected ones, so that the resets by SetUseMeanValues can be
  // seen.
  d.m_ThicknessDisplay = ThicknessView::Adjusted;
  d.m_ExtraInt1 = 3;
  SetUseMeanValues(d, true);
  EXPECT_EQ(d.MeanHE(), 1);
  EXPECT_EQ(d.m_ThicknessDisplay, ThicknessView::Thickness);
  EXPECT_EQ(d.m_ExtraInt1, 0);
  EXPECT_EQ(d.m_HDesign[1], d.H[1]);

  // Starting at level 1 tells a refused change from an accepted one: 0 is turned down because of
  // the Other layer and leaves 1 in place, while 2 is accepted with the same layer.
  d.StrucMode = 1;
  d.nMat[3] = LayerType::Other;
  EXPECT_EQ(SetStructureDesignLevel(d, 0), kBasicWithOtherMessage);
  EXPECT_EQ(d.StrucMode, 1);
  EXPECT_EQ(SetStructureDesignLevel(d, 2), "");
  EXPECT_EQ(d.StrucMode, 2);
}

}  // namespace
