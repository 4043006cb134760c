// What the output view's controls show: the thickness goal seek over each
// structure, "Round", the research-only controls, the rutting choices of an
// overlay, the thickness rows and the unit captions.

#include "output/OutputControls.h"

#include <gtest/gtest.h>

#include "app/LayrixDocData.h"
#include "engine/OutputWork.h"
#include "output/OutputLoad.h"
#include "results/OutputViewData.h"
#include "support/Projects.h"

namespace {

// The starting structure the cases below alter. Layer indices count from 0, so lastLayer 2 means
// three layers: type 0 (asphalt), 2 (base) and 4 (soil). The two entries past lastLayer are filled
// with soil as well, so a case that raises lastLayer to 4 must also set the types of the layers in
// between.
GoalSeekInputs ThreeLayers() {
  GoalSeekInputs in;
  in.lastLayer = 2;
  const int types[5] = {0, 2, 4, 4, 4};
  std::copy(types, types + 5, in.layerType);
  in.rutLayer = 2;
  return in;
}

TEST(OutputControls, GoalSeekOffersTheLayersItCanSeek) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(GoalSeekInputs&);
    bool button, label;
    // An empty {} in a case means that all four radios are hidden.
    bool layer[4];
    // Counts from 0: 3 is layer 4.
    int chosen;
  };
  const Case cases[] = {
      {"asphalt over base over soil", [](GoalSeekInputs&) {}, true, true, {true, true, false, false}, 0},
      {"load spectrum", [](GoalSeekInputs& in) { in.loadSpectrum = true; }, false, false, {}, 0},
      {"overlay", [](GoalSeekInputs& in) { in.overlay = true; }, false, false, {}, 0},
      {"another fatigue or rutting model", [](GoalSeekInputs& in) { in.firstModels = false; }, false, false, {}, 0},
      // Over lifts the first layer's choice moves to the second.
      {"lifts", [](GoalSeekInputs& in) { in.hmaLifts = true; }, true, true, {false, true, false, false}, 1},
      {"geogrid", [](GoalSeekInputs& in) { in.geogrid = true; }, true, true, {true, false, false, false}, 0},
      // A hidden radio that was chosen gives the choice back to layer 1.
      {"chosen layer 4 of three", [](GoalSeekInputs& in) { in.chosen = 3; }, true, true, {true, true, false, false}, 0},
      {"lifts over sub-layers of the rutting layer", [](GoalSeekInputs& in) {
         in.hmaLifts = true;
         // subLayers starts at layer 2, so element 0 is the base. Lifts rule out layer 1, the
         // sub-layers rule out layer 2 and layer 3 is soil; with no layer left to seek, the button
         // and the label go too.
         in.subLayers[0] = true;
       }, false, false, {}, 0},
      {"five layers down to a subbase", [](GoalSeekInputs& in) {
         // The types become 0, 2, 3, 3, 4: the soil moves down to the fifth layer, all four radios
         // show, and a choice of 3 now stands, unlike in the three-layer case above.
         in.lastLayer = 4;
         in.layerType[2] = 3;
         in.layerType[3] = 3;
         in.rutLayer = 4;
         in.chosen = 3;
       }, true, true, {true, true, true, true}, 3},
      // Lifts over two aggregate layers with sub-layers: only a fourth
      // layer that is no soil keeps the button.
      {"lifts, sub-layers in layers 2 and 3, soil below", [](GoalSeekInputs& in) {
         in.hmaLifts = true;
         in.subLayers[0] = in.subLayers[1] = true;
         in.lastLayer = 4;
         in.layerType[2] = 3;
         in.rutLayer = 4;
       }, false, false, {}, 0},
      {"lifts, sub-layers in layers 2 and 3, subbase below", [](GoalSeekInputs& in) {
         in.hmaLifts = true;
         in.subLayers[0] = in.subLayers[1] = true;
         in.lastLayer = 4;
         in.layerType[2] = 3;
         in.layerType[3] = 3;
         in.rutLayer = 4;
         in.chosen = 3;
       }, true, true, {false, false, false, true}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so no change carries over into the next.
    GoalSeekInputs in = ThreeLayers();
    c.change(in);
    const GoalSeekControls g = GoalSeekControlsFor(in);
    EXPECT_EQ(g.button, c.button);
    EXPECT_EQ(g.layerLabel, c.label);
    EXPECT_FALSE(g.springNote);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(g.layer[k], c.layer[k]) << "layer " << k + 1;
    EXPECT_EQ(g.chosen, c.chosen);
  }
}

// The first argument selects SI units. 4.25 lies on a quarter inch and is still offered, so the
// step tested is 0.5 in.
TEST(OutputControls, RoundOnlyForAFirstLayerOffTheHalfInchInEnglishUnits) {
  EXPECT_FALSE(RoundOffered(false, 4.5));
  EXPECT_FALSE(RoundOffered(false, 5));
  EXPECT_TRUE(RoundOffered(false, 4.3));
  EXPECT_TRUE(RoundOffered(false, 4.25));
  EXPECT_FALSE(RoundOffered(true, 109));
}

// Holds the project, the work and the view together, since the controls are worked out from all
// three.
struct Rig {
  LayrixDocData doc = fixture::FinishedFirstDesign();
  OutputWork work;
  OutputViewData view;
  // Call this again after each change to doc: the view and the work are copies that follow the
  // project through a load.
  OutputControlStates Load() {
    LoadOutputWork(doc, work, view);
    return OutputControlsFor(doc, view, work);
  }
};

TEST(OutputControls, ModeTrafficAndStructureDecideWhatShows) {
  Rig r;
  OutputControlStates c = r.Load();
  // Outside research mode: no model choice, Life/Damage or interpolation.
  EXPECT_FALSE(c.researchControls);
  EXPECT_FALSE(c.interpolateStrains);
  EXPECT_FALSE(c.ruttingModels);
  EXPECT_FALSE(c.confidence);
  EXPECT_TRUE(c.picture);
  EXPECT_EQ(c.loadCaption, "Load Type");
  EXPECT_EQ(c.resultCaption, "Years");
  EXPECT_FALSE(c.recalculate);
  // The soil, index 2, has no thickness row, and index 3 lies below the structure.
  const bool rows[4] = {true, true, false, false};  // asphalt and base over the soil
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c.thicknessRow[k], rows[k]) << k;

  // The three settings change before a single load, so the expectations that follow test them in
  // combination.
  r.doc.ResearchMode = 1;
  r.doc.MeanHE() = 0;
  r.doc.ShowDamage = 1;
  c = r.Load();
  EXPECT_TRUE(c.researchControls);
  EXPECT_FALSE(c.interpolateStrains) << "interpolation is for load spectra";
  EXPECT_TRUE(c.ruttingModels);
  EXPECT_TRUE(c.confidence);
  EXPECT_FALSE(c.picture);
  EXPECT_EQ(c.resultCaption, "Damage");

  // An input changed: Recalculate comes on.
  r.view.req.m_bRecalcNeeded = 1;
  // Asks for the controls directly instead of through Load(), so the flag just set in the view is
  // what gets read.
  EXPECT_TRUE(OutputControlsFor(r.doc, r.view, r.work).recalculate);
}

TEST(OutputControls, AnOverlayAsksWhetherTheOldAsphaltRutsAndShowsRuttingOnlyThen) {
  Rig r;
  r.doc.ResearchMode = 1;
  r.doc.Overlay = 1;
  OutputControlStates c = r.Load();
  EXPECT_TRUE(c.ruttingInOldHma);
  EXPECT_FALSE(c.ruttingModels);
  // Takes the view alone, so its answer rests on what the last load put there.
  EXPECT_FALSE(RuttingRowShown(r.view));
  // Said: the result box shows rutting; the check box goes.
  r.doc.OverlayRutCheck = 1;
  c = r.Load();
  EXPECT_FALSE(c.ruttingInOldHma);
  EXPECT_TRUE(c.ruttingModels);
  EXPECT_TRUE(RuttingRowShown(r.view));
}

// The arguments are the layer type and the material's code within that type. Bedrock is shown
// without a material.
TEST(OutputControls, LayerBoxesNameTheTypeAndTheMaterial) {
  EXPECT_EQ(LayerBoxText(0, 28), "HMA PG58-34");
  EXPECT_EQ(LayerBoxText(2, 2), "AggBase: Cl.5");
  EXPECT_EQ(LayerBoxText(6, 0), "Bedrock");
}

TEST(OutputControls, UnitCaptionsAndThicknesses) {
  Rig r;
  r.doc.H[0] = 4.3;
  r.Load();
  EXPECT_EQ(r.view.m_strThicknessCaption, "H (in.)");
  EXPECT_EQ(r.view.m_dThicknessShown[0], 4.3);
  EXPECT_EQ(r.view.basic.m_strBaseCompressionCaption, "Vertical Strain at 12 in., Base Compression");
  // H stays in inches under either unit setting; the conversion happens on the way into the view,
  // so the project's 4.3 is not touched here.
  r.doc.SIUnits = 1;
  r.Load();
  EXPECT_EQ(r.view.m_strThicknessCaption, "H (mm)");
  EXPECT_EQ(r.view.m_dThicknessShown[0], 109);  // 109.22 mm to whole millimetres
  // 8 in. x 25.4 = 203.2, shown as 203.
  EXPECT_EQ(r.view.m_dThicknessShown[1], 203);
  // The depth in the caption is converted and rounded too: 12 x 25.4 = 304.8, shown as 305.
  EXPECT_EQ(r.view.basic.m_strBaseCompressionCaption, "Vertical Strain at 305 mm, Base Compression");
}

}  // namespace
