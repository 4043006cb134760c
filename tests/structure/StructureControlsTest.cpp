// The structure view's control states.
#include <gtest/gtest.h>

#include "structure/StructureControls.h"
#include "structure/StructureEdits.h"

namespace {

// Sets a few fields on a default project and compares the control states that StructureControlsOf
// derives from them; its second argument says whether the details are showing. The states are a
// snapshot, so each change to the project needs a fresh call. ToggleStructureDetails, in the last
// test, works the other way and writes to the project.
TEST(StructureControls, LayerRowsByTheLastLayer) {
  LayrixDocData d;
  // HMALayers is the last layer's index: with 1, rows 0 and 1 have a type box, but only row 0 has
  // a thickness to edit.
  d.HMALayers = 1;
  StructureControls c = StructureControlsOf(d, false);
  EXPECT_TRUE(c.typeBox[0] && c.typeBox[1]);
  EXPECT_FALSE(c.typeBox[2]);
  EXPECT_TRUE(c.thicknessEdit[0] && c.spin[0]);
  EXPECT_FALSE(c.thicknessEdit[1]);
  d.HMALayers = 4;
  c = StructureControlsOf(d, false);
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(c.typeBox[k]) << k;
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(c.thicknessEdit[k] && c.spin[k] && c.thicknessEnabled[k]) << k;
  d.m_ThicknessDisplay = ThicknessView::Adjusted;
  c = StructureControlsOf(d, false);
  EXPECT_FALSE(c.spin[0]);
  EXPECT_FALSE(c.thicknessEnabled[0]);
}

TEST(StructureControls, RoundOnlyForHalfInchesInEnglishUnits) {
  LayrixDocData d;
  d.H[0] = 4.3;
  EXPECT_TRUE(StructureControlsOf(d, false).round);
  d.H[0] = 4.5;
  EXPECT_FALSE(StructureControlsOf(d, false).round);
  d.H[0] = 4.3;
  d.SIUnits = 1;
  EXPECT_FALSE(StructureControlsOf(d, false).round);
}

TEST(StructureControls, DetailsAndResearchMode) {
  LayrixDocData d;
  d.MeanHE() = 0;
  StructureControls c = StructureControlsOf(d, false);
  EXPECT_TRUE(c.viewDetails);
  EXPECT_EQ(c.viewDetailsCaption, "Show Details");
  EXPECT_FALSE(c.thicknessGroup || c.confidence || c.overburden || c.meanValues);
  c = StructureControlsOf(d, true);
  EXPECT_EQ(c.viewDetailsCaption, "Hide Details");
  EXPECT_TRUE(c.thicknessGroup && c.adjustedThickness);
  // Research mode shows these groups without the button, even with details passed as false.
  d.ResearchMode = 1;
  d.MeanHE() = 1;
  c = StructureControlsOf(d, false);
  EXPECT_FALSE(c.viewDetails);
  EXPECT_TRUE(c.overburden && c.meanValues && c.thicknessGroup);
  EXPECT_FALSE(c.confidence || c.adjustedThickness);

  // Hiding the details also takes the display off Cov.
  d.m_ThicknessDisplay = ThicknessView::Cov;
  EXPECT_FALSE(ToggleStructureDetails(d, true));
  EXPECT_EQ(d.m_ThicknessDisplay, ThicknessView::Thickness);
  EXPECT_TRUE(ToggleStructureDetails(d, false));
}

}  // namespace
