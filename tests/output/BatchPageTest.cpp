// The Batch Mode page without its window: the range table with its limits,
// messages and units, Begin and End following each other, the imports, the
// frost-free depth, the kinds the traffic allows, the file name proposed
// and the controls shown.
#include <gtest/gtest.h>

#include "engine/OutputWork.h"
#include "results/BatchCount.h"
#include "output/BatchPage.h"
#include "results/BatchRanges.h"
#include "structure/LayerTypes.h"

namespace {

using Q = BatchQuantity;
using C = BatchColumn;

// Each row hands one typed value to CheckBatchRange and expects three results: the number the page
// shows again, the number the document keeps, and a message that stays empty while the value is
// within its limits. The limits are set in the units shown: 30000 mm is held to 25,375 mm and
// stored as 25375 / 25.4 = 999.016 in., slightly above the 999 in. limit that applies in inches.
TEST(BatchPage, RangeTable) {
  // A vary of 0 checks the thickness or modulus itself, and 1 its coefficient of variation in
  // percent. Stored values are inches, psi or percent, so a shown 50 ksi is stored as 50000.
  struct Case {
    Q quantity;
    C column;
    int vary;
    bool si;
    double typed;
    double shown, stored;
    const char* message;
  } cases[] = {
      {Q::Thickness, C::Begin, 0, false, 1000, 999, 999, "Layer Thickness must be no greater than 999 in."},
      {Q::Thickness, C::End, 0, false, -5, 0, 0, "Layer Thickness must be at least 0 in."},
      {Q::Thickness, C::Begin, 0, true, 30000, 25375, 25375 / 25.4,
       "Layer Thickness must be no greater than 25,375 mm"},
      {Q::Thickness, C::Begin, 0, true, 127, 127, 5, ""},
      {Q::Thickness, C::Begin, 1, false, 1200, 1000, 1000, "Coefficient of Variation must be no greater than 1,000 %"},
      {Q::Modulus, C::Begin, 0, true, 5, 7, 7 * 0.1450377 * 1000, "Layer Modulus must be at least 7 MPa"},
      {Q::Modulus, C::End, 0, false, 20000, 10000, 10000e3, "Layer Modulus must be no greater than 10,000 ksi"},
      {Q::Modulus, C::Begin, 0, false, 50, 50, 50000, ""},
      {Q::Modulus, C::End, 0, true, 70000, 68948, 68948 * 0.1450377 * 1000,
       "Layer Modulus must be no greater than 68,948 MPa"},
      {Q::Modulus, C::Begin, 1, true, -1, 0, 0, "Coefficient of Variation must be at least 0 %"},
      {Q::Thickness, C::Incr, 0, false, 0.05, 0.1, 0.1, "Thickness Increment must be at least 0.1 in."},
      {Q::Thickness, C::Incr, 0, true, 1, 3, 3 / 25.4, "Thickness Increment must be at least 3 mm"},
      {Q::Thickness, C::Incr, 1, false, 0, 0, 0, ""},  // a COV increment of 0 for a thickness
      {Q::Modulus, C::Incr, 1, false, 0, 1, 1, "COV Increment must be at least 1 %"},
      {Q::Modulus, C::Incr, 0, false, 0, 0, 0, ""},  // 100 psi rounded to whole ksi
      {Q::Modulus, C::Incr, 0, true, 0.5, 1, 1 * 0.1450377 * 1000, "Modulus Increment must be at least 1 MPa"},
      {Q::Modulus, C::Incr, 0, false, 12000, 10000, 10000e3, "Modulus Increment must be no greater than 10,000 ksi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.message << " " << c.typed);
    const BatchRangeCheck r = CheckBatchRange(c.quantity, c.column, c.vary, c.si, c.typed);
    EXPECT_EQ(r.shown, c.shown);
    // The tolerance is relative, with a floor of 1 so that rows storing 0 still get 1e-9. At
    // 10,000,000 psi it allows 0.01.
    EXPECT_NEAR(r.stored, c.stored, 1e-9 * std::max(1.0, c.stored));
    EXPECT_EQ(r.message, c.message);
  }
}

TEST(BatchPage, BeginAndEndFollowEachOther) {
  LayrixDocData d;
  // The row points into the document, so one lookup sees every later store. ThicknessVariable
  // takes the vary choice first and the row second.
  auto row = BatchRowOf(d, ThicknessVariable(0, 1));
  // A row that is not varied: End always follows Begin.
  StoreBatchRange(d, Q::Thickness, C::Begin, 1, 4);
  EXPECT_EQ(*row.begin, 4);
  EXPECT_EQ(*row.end, 4);
  // A varied row: a Begin above End takes End along; an End below Begin
  // takes Begin along; otherwise each stays.
  *row.vary = 1;
  StoreBatchRange(d, Q::Thickness, C::End, 1, 8);
  StoreBatchRange(d, Q::Thickness, C::Begin, 1, 6);
  EXPECT_EQ(*row.begin, 6);
  EXPECT_EQ(*row.end, 8);
  // Begin 10 passes End 8, so End becomes 10. The End of 3 stored next is below that, so Begin
  // drops to 3.
  StoreBatchRange(d, Q::Thickness, C::Begin, 1, 10);
  EXPECT_EQ(*row.end, 10);
  StoreBatchRange(d, Q::Thickness, C::End, 1, 3);
  EXPECT_EQ(*row.begin, 3);
  // An increment has no partner to follow, so Begin is read again below to see that it did not
  // move.
  EXPECT_EQ(StoreBatchRange(d, Q::Thickness, C::Incr, 1, 0.5), "");
  EXPECT_EQ(*row.incr, 0.5);
  EXPECT_EQ(*row.begin, 3);

  // The COV choice writes the COV rows; moduli in SI are stored in psi.
  d.m_OutputInt5 = 1;
  // StoreBatchRange has no vary argument; it reads the choice from m_OutputInt5, which must
  // therefore be set before the call.
  StoreBatchRange(d, Q::Thickness, C::Begin, 2, 25);
  EXPECT_EQ(*BatchRowOf(d, ThicknessVariable(1, 2)).begin, 25);
  EXPECT_EQ(*BatchRowOf(d, ThicknessVariable(0, 2)).begin, 1) << "the thickness row stays";
  d.m_OutputInt5 = 0;
  d.SIUnits = 1;
  // The value is held and stored even though a message comes back: 5 MPa becomes 7, kept as
  // 1015.2639 psi.
  EXPECT_EQ(StoreBatchRange(d, Q::Modulus, C::Begin, 4, 5), "Layer Modulus must be at least 7 MPa");
  EXPECT_NEAR(*BatchRowOf(d, ModulusVariable(0, 4)).begin, 7 * 145.0377, 1e-9);
  // The comparison is exact on purpose: the psi value must come back as 7 and not as a number with
  // conversion digits.
  EXPECT_EQ(BatchRangeShown(d, Q::Modulus, C::Begin, 4), 7);
  StoreBatchRange(d, Q::Thickness, C::Begin, 0, 127);
  EXPECT_EQ(BatchRangeShown(d, Q::Thickness, C::Begin, 0), 127);
  d.SIUnits = 0;
  // Changing the units rewrites nothing in the document. The 127 mm stored above is 5 in., and
  // only the shown number changes.
  EXPECT_EQ(BatchRangeShown(d, Q::Thickness, C::Begin, 0), 5);
  EXPECT_EQ(BatchRangeShown(d, Q::Modulus, C::Incr, 0), 0.75);
}

TEST(BatchPage, ImportsTakeTheCurrentValuesOfTheVaryChoice) {
  LayrixDocData d;
  d.StrucMode = 1;
  for (int i = 0; i < 5; ++i) {
    // Moduli stand under second index 0 and their COVs under 3. The fifth modulus is thus 5000 and
    // the third COV 12, the values expected after the imports.
    d.m_LevelProps[1][0][0][i] = 1000.0 * (i + 1);
    d.m_LevelProps[1][3][0][i] = 10.0 + i;
  }
  ImportBatchThickness(d);
  ImportBatchFallModulus(d);
  // An import writes the same value to Begin and End, so the row covers a single value until one
  // of them is edited.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(*BatchRowOf(d, ThicknessVariable(0, i)).begin, d.H[i]);
    EXPECT_EQ(*BatchRowOf(d, ThicknessVariable(0, i)).end, d.H[i]);
    EXPECT_EQ(*BatchRowOf(d, ThicknessVariable(0, i)).incr, 1) << "the increments stay";
  }
  EXPECT_EQ(*BatchRowOf(d, ModulusVariable(0, 4)).end, 5000);
  d.m_OutputInt5 = 1;
  ImportBatchThickness(d);
  ImportBatchFallModulus(d);
  EXPECT_EQ(*BatchRowOf(d, ThicknessVariable(1, 3)).begin, d.HCOV[3]);
  EXPECT_EQ(*BatchRowOf(d, ModulusVariable(1, 2)).begin, 12);
  EXPECT_EQ(LayerThicknessOrCov(d, 1, 2), d.HCOV[2]);
  EXPECT_EQ(LayerThicknessOrCov(d, 0, 4), 0) << "no fifth thickness";
}

TEST(BatchPage, FrostFreeDepthSetsTheTiedLayerWithItsDesignThickness) {
  LayrixDocData d;
  d.MeanHE() = 0;
  d.Confidence() = 90;
  d.nMat[0] = LayerType::Hma, d.nMat[1] = LayerType::AggregateBase, d.nMat[2] = LayerType::AggregateSubbase;
  d.H[0] = 4, d.H[1] = 8, d.H[2] = 10;
  SetFrostFreeDepth(d, 2, 30);  // layer 3 = 30 - 4 - 8
  // The depth is kept as well as applied, because SetFrostFreeLayer later works from this stored
  // value.
  EXPECT_EQ(d.m_OutputValue1, 30);
  EXPECT_EQ(d.H[2], 18);
  EXPECT_LT(d.m_HDesign[2], 18) << "the design thickness follows";
  EXPECT_GT(d.m_HDesign[2], 0);

  // Shallower than the layers above: the layer goes to 0 and the unbound
  // layer above takes what is left.
  SetFrostFreeDepth(d, 2, 10);
  EXPECT_EQ(d.H[2], 0);
  EXPECT_EQ(d.H[1], 6);
  // Under asphalt nothing moves up.
  SetFrostFreeDepth(d, 1, 3);
  EXPECT_EQ(d.H[1], 0);
  EXPECT_EQ(d.H[0], 4);

  // Ticking a row ties it at the stored depth and stops varying its thickness.
  d.m_OutputValue1 = 20;
  d.m_OutputInt7[1] = 1;
  // A tied thickness is worked out from the depth, here 20 - 4 = 16, so it cannot also run through
  // a range. m_OutputInt9 holds the ties and m_OutputInt7 the thickness vary flags.
  SetFrostFreeLayer(d, 1, true);
  EXPECT_EQ(d.m_OutputInt9[1], 1);
  EXPECT_EQ(d.m_OutputInt7[1], 0);
  EXPECT_EQ(d.H[1], 16);
  // Untying leaves the thickness worked out, 16, and does not bring back the 0 from before the
  // tie.
  SetFrostFreeLayer(d, 1, false);
  EXPECT_EQ(d.m_OutputInt9[1], 0);
  EXPECT_EQ(d.H[1], 16);

  d.SIUnits = 1;
  // 508 mm is 20 in.; the depth is stored in inches and shown in the project's units.
  SetFrostFreeDepth(d, 1, 508);
  EXPECT_EQ(d.m_OutputValue1, 20);
  EXPECT_EQ(FrostFreeDepthShown(d), 508);
}

TEST(BatchPage, KindsNamesAndAZeroIncrementCountsOneCase) {
  EXPECT_TRUE(BatchKindAllowed(BatchKind::Reliability, true));
  EXPECT_TRUE(BatchKindAllowed(BatchKind::FwdSimulation, true));
  // Each kind is tried with both values of the flag, which shows that the refusal comes from the
  // flag and not from the kind alone.
  for (int k : {BatchKind::MaximumStrain, BatchKind::Responses, BatchKind::BaseCompression}) {
    EXPECT_FALSE(BatchKindAllowed(k, true));
    EXPECT_TRUE(BatchKindAllowed(k, false));
  }
  // The project's extension is cut off before the suffix is added. A name without one, such as
  // "p", is used whole, and an empty name leaves just the suffix.
  EXPECT_EQ(BatchExportName("C:\\roads\\hwy12.lrv", BatchKind::Damage, ".txt"), "C:\\roads\\hwy12BatchDAM.txt");
  EXPECT_EQ(BatchExportName("", BatchKind::Damage, ".txt"), "BatchDAM.txt");
  EXPECT_EQ(BatchExportName("p", BatchKind::Reliability, ".csv"), "pBatchREL.csv");
  EXPECT_EQ(BatchExportName("p", BatchKind::MaximumStrain, ".xls"), "pBatchMAX.xls");
  EXPECT_EQ(BatchExportName("p", BatchKind::Responses, ".txt"), "pBatchSSD.txt");
  EXPECT_EQ(BatchExportName("p", BatchKind::FwdSimulation, ".txt"), "pBatchFWD.txt");
  EXPECT_EQ(BatchExportName("p", BatchKind::BaseCompression, ".txt"), "pBatchBCS.txt");

  // A varied layer with an increment of 0 is one case, as the run does it.
  LayrixDocData d;
  OutputWork w;
  // The flag has to be set before the stores: on a row that is not varied, Begin 4 would pull End
  // from 6 down to 4, and the steps 4, 5, 6 would not be there to count.
  d.m_OutputInt7[0] = 1;
  StoreBatchRange(d, Q::Thickness, C::End, 0, 6);
  StoreBatchRange(d, Q::Thickness, C::Begin, 0, 4);
  StoreBatchRange(d, Q::Thickness, C::Incr, 0, 1);
  EXPECT_EQ(CountViewBatchCases(d, w).cases, 3);
  d.m_OutputInt5 = 1;  // the COV increment of a thickness may be 0
  d.m_OutputInt8[0] = 1;
  StoreBatchRange(d, Q::Thickness, C::End, 0, 20);
  StoreBatchRange(d, Q::Thickness, C::Incr, 0, 0);
  // The thickness is still varied from the step above, so the count is 3 thicknesses times 1 COV.
  EXPECT_EQ(CountViewBatchCases(d, w).cases, 3);
}

// The inputs build up from step to step until they are reset, so a check may rest on a field set
// much earlier. Keep the order when adding one.
TEST(BatchPage, ControlsShown) {
  BatchControlInputs in;
  in.research = true;
  // This is an index from 0, so 3 means four layers: moduli on rows 0 to 3, thicknesses on rows 0
  // to 2.
  in.lastLayer = 3;
  in.layerType[0] = LayerType::Hma, in.layerType[1] = LayerType::AggregateBase;
  in.layerType[2] = LayerType::EngineeredSoil, in.layerType[3] = LayerType::UndisturbedSoil;
  in.varyThickness[0] = true;
  BatchControls c = BatchControlsFor(in);
  EXPECT_TRUE(c.thickness[2].shown);
  EXPECT_FALSE(c.thickness[3].shown) << "the last layer has no thickness";
  EXPECT_TRUE(c.modulus[3].shown);
  EXPECT_FALSE(c.modulus[4].shown);
  EXPECT_TRUE(c.thickness[0].editsEnabled);
  EXPECT_FALSE(c.thickness[1].editsEnabled);
  EXPECT_TRUE(c.frostShown[0]) << "aggregate base over soil";
  EXPECT_TRUE(c.frostLabel);
  EXPECT_FALSE(c.frostDepthEnabled[0]);
  EXPECT_FALSE(c.modulus[3].editsShown) << "undisturbed soil under engineered soil follows it";
  EXPECT_EQ(c.undisturbedSoilRow, 3);
  EXPECT_TRUE(c.damageLimits);
  EXPECT_FALSE(c.damageLimitsEnabled || c.damageNote || c.varyChoice || c.modulusFilter);
  EXPECT_TRUE(c.saveEnabled && c.layer1Seek);

  // The frost arrays start at the second layer: entry 0 ties thickness row 1, whose vary box and
  // edits are then disabled.
  in.frostTied[0] = true;
  in.varyModulus[3] = true;
  in.damageLimits = true;
  c = BatchControlsFor(in);
  EXPECT_TRUE(c.frostDepthEnabled[0]);
  EXPECT_FALSE(c.thickness[1].varyEnabled || c.thickness[1].editsEnabled);
  EXPECT_TRUE(c.modulus[3].editsShown && c.modulus[3].editsEnabled);
  // Varying the undisturbed soil's modulus gives it its own edits again, so no row carries the
  // label and the index is -1.
  EXPECT_EQ(c.undisturbedSoilRow, -1);
  EXPECT_TRUE(c.modulusFilter && c.damageLimitsEnabled && c.damageNote);

  in.kind = BatchKind::Reliability;
  in.vary = 1;
  c = BatchControlsFor(in);
  EXPECT_TRUE(c.varyChoice && c.covFilter);
  EXPECT_FALSE(c.frostLabel) << "no frost-free depth for COVs";
  // The vary choice is still 1 and the first thickness still ticked; the change of kind alone
  // disables the box.
  in.kind = BatchKind::MaximumStrain;
  c = BatchControlsFor(in);
  EXPECT_FALSE(c.damageLimits || c.varyChoice || c.covFilter);
  EXPECT_FALSE(c.thickness[0].varyEnabled) << "COVs vary in reliability batches only";

  in = {};
  in.research = true;
  in.weekly = true;
  c = BatchControlsFor(in);
  EXPECT_TRUE(c.kindShown[0] && c.kindShown[2]);
  EXPECT_FALSE(c.kindShown[3] || c.kindShown[4] || c.kindShown[5]);
  in.loadSpectrum = true;
  // The load spectrum and the extra lifts are set together, on top of the weekly flag, so these
  // checks do not tell which of them hides a given control.
  in.extraLifts = 2;
  c = BatchControlsFor(in);
  for (bool shown : c.kindShown) EXPECT_FALSE(shown);
  EXPECT_FALSE(c.saveEnabled || c.layer1Seek || c.thickness[0].varyEnabled);
  EXPECT_TRUE(c.singleLiftNotice);
  in = {};
  c = BatchControlsFor(in);
  EXPECT_FALSE(c.modulusCaption || c.kindShown[0] || c.varyChoice);
}

// The label "UndSoil=EngSoil/2" stands on the row of the undisturbed soil
// whose edits it replaces: the fifth layer's under an overlay's four.
TEST(BatchPage, UndisturbedSoilLabelStandsOnItsLayersRow) {
  BatchControlInputs in;
  in.research = true;
  in.lastLayer = 4;
  const int types[5] = {LayerType::Hma, LayerType::OldHma, LayerType::AggregateBase, LayerType::EngineeredSoil,
                        LayerType::UndisturbedSoil};
  for (int k = 0; k < 5; ++k) in.layerType[k] = types[k];
  const BatchControls c = BatchControlsFor(in);
  // The row follows the layer's index: 4 here, where the four-layer structure of the test above
  // gives 3.
  EXPECT_EQ(c.undisturbedSoilRow, 4);
  EXPECT_TRUE(c.modulus[3].editsShown);
  EXPECT_FALSE(c.modulus[4].editsShown);
}

// Outside research mode every update clears the batch choices: the nine
// vary boxes are shown with their rows but take no click.
TEST(BatchPage, VaryBoxesAreDisabledOutsideResearchMode) {
  BatchControlInputs in;
  in.lastLayer = 4;
  // Only the research flag differs between the two passes, so a box that changes state does so
  // because of it.
  for (const bool research : {false, true}) {
    in.research = research;
    const BatchControls c = BatchControlsFor(in);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(c.thickness[i].shown) << i;
      EXPECT_EQ(c.thickness[i].varyEnabled, research) << "thickness " << i;
    }
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(c.modulus[i].shown) << i;
      EXPECT_EQ(c.modulus[i].varyEnabled, research) << "modulus " << i;
    }
  }
}

}  // namespace
