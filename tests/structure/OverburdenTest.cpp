// The overburden dialog's inputs: values and defaults by layer type, SI
// units, "Restore Defaults" and what OK takes back.
#include <gtest/gtest.h>

#include "structure/Overburden.h"

namespace {

TEST(Overburden, DefaultsFollowTheLayerTypes) {
  LayrixDocData d;  // HMA, base, engineered soil, undisturbed soil
  d.nMat[3] = 6;    // bedrock: no default of its own
  d.Gamma[1] = 140.4, d.Ko[1] = 0.3;
  OverburdenInputs o = OverburdenInputsOf(d, OverburdenOpener::StructureView);
  EXPECT_EQ(o.unitWeightTitle, "Unit Weight\n(pcf)");
  EXPECT_EQ(o.layerNames[0], "Hot-Mix Asphalt");
  EXPECT_EQ(o.unitWeight[1], 140);
  EXPECT_EQ(o.ko[1], 0.3);
  const double gamma[4] = {145, 145, 125, 145}, ko[4] = {0, 0.5, 0.5, 0.5};
  for (int layer = 0; layer < 4; ++layer) {
    EXPECT_EQ(o.defaultUnitWeight[layer], gamma[layer]) << layer;
    EXPECT_EQ(o.defaultKo[layer], ko[layer]) << layer;
  }

  // Every value comes back, the hidden Ko of the top layer too.
  for (int layer = 0; layer < 4; ++layer) o.ko[layer] = -1, o.unitWeight[layer] = -1;
  RestoreOverburdenDefaults(o);
  for (int layer = 0; layer < 4; ++layer) {
    EXPECT_EQ(o.unitWeight[layer], gamma[layer]);
    EXPECT_EQ(o.ko[layer], ko[layer]);
  }
}

TEST(Overburden, SiUnitWeightsAndTakingBack) {
  LayrixDocData d;
  d.SIUnits = 1;
  d.Gamma[0] = 145;
  OverburdenInputs o = OverburdenInputsOf(d, OverburdenOpener::StructureView);
  EXPECT_EQ(o.unitWeightTitle, "Unit Weight\n(kN/m^3)");
  EXPECT_EQ(o.unitWeight[0], 23);  // 145 x 0.1570875 = 22.78
  o.unitWeight[2] = 21;
  o.ko[2] = -0.2;  // any number is accepted
  TakeBackOverburden(d, o);
  EXPECT_NEAR(d.Gamma[2], 21 * 6.365878889154134, 1e-12);
  EXPECT_EQ(d.Ko[2], -0.2);
}

// The two openers show the same project differently: the structure view
// whole unit weights and plain names, the output's Basic page one decimal in
// SI and " Overlay" after the top layer of an overlay design.
TEST(Overburden, WhatEachOpenerShows) {
  struct Case {
    OverburdenOpener opener;
    bool si;
    double top, base, defaultSoil;
    const char* topName;
  } cases[] = {
      {OverburdenOpener::StructureView, false, 145, 125, 125, "Hot-Mix Asphalt"},
      {OverburdenOpener::StructureView, true, 23, 20, 20, "Hot-Mix Asphalt"},
      {OverburdenOpener::OutputBasicPage, false, 145, 125, 125, "Hot-Mix Asphalt Overlay"},
      {OverburdenOpener::OutputBasicPage, true, 22.8, 19.6, 19.6, "Hot-Mix Asphalt Overlay"},
  };
  for (const Case& c : cases) {
    LayrixDocData d;
    d.SIUnits = c.si;
    d.Overlay = 1;
    d.Gamma[0] = 145, d.Gamma[1] = 125;
    const OverburdenInputs o = OverburdenInputsOf(d, c.opener);
    EXPECT_EQ(o.unitWeight[0], c.top) << c.si;
    EXPECT_EQ(o.unitWeight[1], c.base) << c.si;
    EXPECT_EQ(o.defaultUnitWeight[2], c.defaultSoil) << c.si;  // 125 pcf
    EXPECT_EQ(o.layerNames[0], c.topName);
    EXPECT_EQ(o.layerNames[1], "Aggregate Base");
  }
  LayrixDocData plain;  // no overlay: no " Overlay"
  EXPECT_EQ(OverburdenInputsOf(plain, OverburdenOpener::OutputBasicPage).layerNames[0], "Hot-Mix Asphalt");
}

// OK in SI takes back only what the user changed: 145 pcf shows as 23
// kN/m^3, which read back would be 146.42 pcf.
TEST(Overburden, OkKeepsWhatWasNotChanged) {
  for (int si = 0; si < 2; ++si) {
    LayrixDocData d;
    d.SIUnits = si;
    d.Gamma[0] = 145, d.Gamma[1] = 140.4, d.Ko[1] = 0.33;
    OverburdenInputs o = OverburdenInputsOf(d, OverburdenOpener::StructureView);
    TakeBackOverburden(d, o);
    EXPECT_EQ(d.Gamma[0], 145) << si;
    EXPECT_EQ(d.Gamma[1], 140.4) << si;
    EXPECT_EQ(d.Ko[1], 0.33) << si;
    o.unitWeight[1] += 1;
    TakeBackOverburden(d, o);
    EXPECT_EQ(d.Gamma[0], 145) << si;
    EXPECT_NE(d.Gamma[1], 140.4) << si;
  }
}

}  // namespace
