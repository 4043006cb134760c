// The project rules the control panel applies on every update, and its
// old-file notice.
#include <gtest/gtest.h>

#include "app/ControlPanelRules.h"

namespace {

// Each case lists research mode, load spectrum and type, then the SpecMode and type expected.
// Research mode without a load spectrum sets SpecMode to 1; type 7 then drops to 3, while 5 stays.
// Either other combination keeps 0 and 7.
TEST(ControlPanelRules, ResearchEsalWorksAtTheIntermediateTrafficLevel) {
  struct Case {
    int research, loadSpectrum, type;
    int specMode, typeAfter;
  } cases[] = {{1, 0, 7, 1, 3}, {1, 0, 5, 1, 5}, {1, 1, 7, 0, 7}, {0, 0, 7, 0, 7}};
  for (const Case& c : cases) {
    LayrixDocData d;
    d.ResearchMode = c.research;
    d.LoadSpectrum = c.loadSpectrum;
    d.SpecMode = 0;
    d.SpecTrafficType = c.type;
    ApplyControlPanelRules(d);
    EXPECT_EQ(d.SpecMode, c.specMode) << c.research << c.loadSpectrum << c.type;
    EXPECT_EQ(d.SpecTrafficType, c.typeAfter) << c.research << c.loadSpectrum << c.type;
  }
}

// The expected flags are 1 - research: standard mode (0) raises the three zeros to 1, research
// mode (1) leaves them. The design-lane input falls from 1 to 0 in both modes.
TEST(ControlPanelRules, StandardModeForcesTheFirstOptionsAndInterpolation) {
  for (int research : {0, 1}) {
    LayrixDocData d;
    d.ResearchMode = research;
    d.bFPoly[0] = 0;
    d.bRPoly[0] = 0;
    d.InterpolateStrains = 0;
    d.m_InputDesignLaneAADT = 1;
    ApplyControlPanelRules(d);
    EXPECT_EQ(d.bFPoly[0], 1 - research);
    EXPECT_EQ(d.bRPoly[0], 1 - research);
    EXPECT_EQ(d.InterpolateStrains, 1 - research);
    EXPECT_EQ(d.m_InputDesignLaneAADT, 0) << "no overlay: no design-lane AADT input";
  }
}

// The first case meets all the conditions; each later one breaks just one: version 5210, Witczak
// version 1 or a leading coefficient of 0.0.
TEST(ControlPanelRules, OldFileNoticeOnlyForOldFilesWithTheNegativeLeadingCoefficient) {
  struct Case {
    int version, witczak;
    double a0;
    bool shown;
  } cases[] = {{5209, 2, -1.2, true}, {5210, 2, -1.2, false}, {5209, 1, -1.2, false}, {5209, 2, 0.0, false}};
  for (const Case& c : cases) {
    LayrixDocData d;
    d.m_FileVersion = c.version;
    d.WitczakVersion = c.witczak;
    d.m_WitczakCoef.SetSize(16);
    d.m_WitczakCoef[0] = c.a0;
    EXPECT_EQ(!OldFileNotice(d).empty(), c.shown) << c.version << " " << c.witczak << " " << c.a0;
  }
}

}  // namespace
