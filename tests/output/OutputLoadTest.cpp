// The copy of a project into the output view: the corrections the mode calls
// for, the load type shown, the points reset, the seasons' weeks and the step
// moduli the runs read, the batch case count, and the asphalt thickness sums
// and temperature depths.

#include "output/OutputLoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "app/LayrixDocData.h"
#include "app/Lr7Export.h"
#include "base/CrtFormat.h"
#include "engine/DamageSetUp.h"
#include "engine/FormulasMaterials.h"
#include "inputs/EsalTraffic.h"
#include "checks/AllowableStress.h"
#include "results/AsphaltPreparation.h"
#include "results/BatchCount.h"
#include "output/OutputWorkCopy.h"
#include "platform/MessageBox.h"
#include "support/Projects.h"
#include "support/Fakes.h"

namespace {

struct Loaded {
  OutputWork work;
  OutputViewData view;
  OutputLoadResult result;
};

Loaded Load(LayrixDocData& d, platform::IMessageBox* boxes = nullptr) {
  Loaded l;
  l.result = LoadOutputWork(d, l.work, l.view, {boxes, {}});
  return l;
}

}  // namespace

TEST(OutputLoad, TheStandardModeResetsItsResearchSettingsAsCorrections) {
  LayrixDocData d = fixture::FirstDesign();
  d.ResearchMode = 0;
  d.Confidence() = 90;
  d.m_ResultView = 3;
  d.m_OutputInt6 = 1;  // reliability batch
  d.m_OutputInt8[2] = 1;
  Loaded l = Load(d);
  EXPECT_TRUE(l.result.documentCorrected);
  EXPECT_EQ(d.Confidence(), 70);
  EXPECT_EQ(d.m_ResultView, 0);
  EXPECT_EQ(l.view.basic.m_nBasicPlotKind, 0);
  EXPECT_EQ(d.m_OutputInt6, 0);
  EXPECT_EQ(d.m_OutputInt8[2], 0);
  // The next update finds nothing to correct.
  EXPECT_FALSE(Load(d).result.documentCorrected);
  // Research mode keeps them.
  d.ResearchMode = 1;
  d.Confidence() = 90;
  d.m_ResultView = 3;
  Load(d);
  EXPECT_EQ(d.Confidence(), 90);
  EXPECT_EQ(d.m_ResultView, 3);
}

TEST(OutputLoad, LoadTypeAndTheBatchModesEachTrafficAllows) {
  struct Case {
    int spectrum, loadMode, axle, weekly, batchMode;
    const char* loadType;
    int batchModeAfter;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 4, "ESAL", 4},
      {0, 1, 3, 0, 0, "Single Tire", 0},    // "Steer" is never shown
      {0, 1, 5, 0, 0, "Single Tridem", 0},
      {0, 1, 1, 1, 4, "Dual Tandem", 2},    // weekly output: at most 2
      {1, 0, 0, 0, 3, "Rural Highway", 0},  // load spectrum: 0 or 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loadType);
    LayrixDocData d = fixture::FirstDesign();
    d.ResearchMode = 1;
    d.LoadSpectrum = c.spectrum;
    d.m_EsalLoadMode = c.loadMode;
    d.AxleSelection = c.axle;
    d.m_WeeklyHMA = c.weekly;
    d.m_OutputInt6 = c.batchMode;
    Loaded l = Load(d);
    EXPECT_EQ(l.view.m_strLoadType, c.loadType);
    EXPECT_EQ(d.m_OutputInt6, c.batchModeAfter);
  }
}

// The output works on the middle of the first dual (code 6 at 353, 103) in
// place of a point its axle cannot have. A load spectrum's project takes the
// point back; an ESAL traffic's keeps the one chosen for when the traffic
// view's axle has it again. A point in the semi-infinite layer loses its
// location and depth.
TEST(OutputLoad, APointTheSelectedAxleCannotHaveAndAPointInTheLastLayerAreReset) {
  for (const bool spectrum : {false, true}) {
    SCOPED_TRACE(spectrum ? "load spectrum" : "ESAL");
    LayrixDocData d = spectrum ? fixture::FirstDesignSpectrum() : fixture::FirstDesign();
    d.m_ExtraInt18 = 4;  // the dual tire, or a spectrum's first axle: points below 6 are not on it
    d.m_ExtraInt17 = 1;
    d.m_ExtraPair1 = {10, 20};
    d.nLocation[2] = 171;  // point 2 lies in the semi-infinite layer (HMALayers 2)
    d.nEvalZ(2) = 50;
    Loaded l = Load(d);
    EXPECT_EQ(l.view.basic.m_nLoadPointCode, 6);
    EXPECT_EQ(l.view.basic.m_nLoadPointKind, 0);
    EXPECT_EQ(l.view.basic.m_nLoadPointX, 353);
    EXPECT_EQ(l.view.basic.m_nLoadPointY, 103);
    EXPECT_EQ(l.work.m_nSelPointBlock, 0);
    EXPECT_EQ(d.m_ExtraInt18, spectrum ? 6 : 4);
    EXPECT_EQ(d.m_ExtraInt17, spectrum ? 0 : 1);
    EXPECT_EQ(d.m_ExtraPair1, (spectrum ? DocPoint{353, 103} : DocPoint{10, 20}));
    EXPECT_EQ(d.nLocation[2], 0);
    EXPECT_EQ(d.nEvalZ(2), 0);
  }
}

// The custom truck leaves only the first wheel to load: whatever point the
// custom axle picked before it had, the output works on code 6 at (353, 103),
// while the project keeps the point for when that axle is picked again. A
// custom axle keeps a point it has.
TEST(OutputLoad, TheCustomTrucksOutputPointIsTheFirstWheel) {
  struct Case {
    const char* name;
    int choice, code, kind;  // the custom axle finished and its point
    int loadMode;            // the load afterwards
    int codeRun, kindRun;    // the point the output works on
    DocPoint atRun;
  } cases[] = {
      {"truck after a Dual Tridem's point 1", 2, 1, 5, 2, 6, 0, {353, 103}},
      {"truck after a Dual Tandem's point 9", 1, 9, 2, 2, 6, 0, {353, 103}},
      {"truck after a Dual Tridem's point 7", 2, 7, 1, 2, 6, 0, {353, 103}},
      {"Dual Tridem's point 1", 2, 1, 5, 1, 1, 5, {379, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = fixture::FirstDesign();
    d.ResearchMode = 1;
    d.m_EsalLoadMode = 1;
    d.AxleSelection = c.choice;
    d.xSpace[9] = 14;
    d.ySpace[9] = 60;
    d.m_ExtraInt18 = c.code;
    d.m_ExtraInt17 = c.kind;
    d.m_ExtraPair1 = {379, 27};
    RecalcEsals(d);
    CompleteEsalTraffic(d);
    ASSERT_EQ(d.m_ExtraInt18, c.code) << "the finished axle has the point";
    SetEsalLoadMode(d, c.loadMode);
    Loaded l = Load(d);
    EXPECT_EQ(l.view.basic.m_nLoadPointCode, c.codeRun);
    EXPECT_EQ(l.view.basic.m_nLoadPointKind, c.kindRun);
    EXPECT_EQ(l.view.basic.m_nLoadPointX, c.atRun.x);
    EXPECT_EQ(l.view.basic.m_nLoadPointY, c.atRun.y);
    EXPECT_EQ(l.work.m_nSelPointBlock, c.kindRun);
    EXPECT_EQ(d.m_ExtraInt18, c.code);
    EXPECT_EQ(d.m_ExtraInt17, c.kind);
    EXPECT_EQ(d.m_ExtraPair1, (DocPoint{379, 27}));
  }
}

// A finished custom axle keeps the spacings typed for the axles picked before
// it, but the runs and the version-7 export read 0 for a spacing the axle
// does not use, as "Finished Traffic" leaves it; an unfinished traffic's
// export writes what is stored.
TEST(OutputLoad, TheRunsAndTheExportReadNoSpacingTheCustomAxleDoesNotUse) {
  struct Case {
    int choice;
    bool finished;
    double wheel, axle;  // read, in inches
  } cases[] = {
      {0, true, 14, 0}, {1, true, 14, 60}, {3, true, 0, 0}, {5, true, 0, 60}, {5, false, 14, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("choice " + std::to_string(c.choice) + (c.finished ? " finished" : " unfinished"));
    LayrixDocData d = fixture::FirstDesign();
    d.m_TrafficDone = c.finished;
    d.m_EsalLoadMode = 1;
    d.AxleSelection = c.choice;
    d.xSpace[9] = 14;
    d.ySpace[9] = 60;
    const std::vector<Lr7List> lists = BuildLr7Lists(d);
    const auto exported = [&](const char* name) {
      for (const Lr7List& list : lists)
        if (const Lr7Entry* e = list.Find(name)) return e->value;
      return std::string("none");
    };
    EXPECT_EQ(exported("xSpace[9]"), CrtFormat("%.2f", c.wheel));
    EXPECT_EQ(exported("ySpace[9]"), CrtFormat("%.2f", c.axle));
    if (!c.finished) continue;
    Loaded l = Load(d);
    EXPECT_EQ(l.work.m_dAxleScaleX[9], c.wheel);
    EXPECT_EQ(l.work.m_dAxleScaleY[9], c.axle);
    EXPECT_EQ(d.xSpace[9], 14);
    EXPECT_EQ(d.ySpace[9], 60);
  }
}

TEST(OutputLoad, AnAggregateTopLayerWithSubLayersIsRepairedOnce) {
  LayrixDocData d = fixture::FirstDesign();
  d.nMat[0] = 2;
  d.nLifts[0] = 1;
  MessageRecorder boxes;
  boxes.Expect(kMultiLayerPositionMessage);
  Load(d, &boxes);
  EXPECT_EQ(d.LayerMaterialCodes[0][2], 2);
  EXPECT_EQ(d.nLifts[0], 0);
  Load(d, &boxes);  // no second box
  EXPECT_TRUE(boxes.Satisfied());
}

TEST(OutputLoad, TheRunsReadEachWeeksSeasonAndEveryLayersStepModuli) {
  LayrixDocData d = fixture::FirstDesign();
  d.m_WeeklyHMA = 1;
  // Winter and Early Spring start on the same week: Early Spring opens there
  // and Late Spring and Summer still come on their own weeks.
  const int starts[5] = {22, 35, 35, 51, 8};
  for (int s = 0; s < 5; ++s) d.m_SeasonWeek[s] = starts[s];
  Loaded l = Load(d);
  const OutputWork& w = l.work;
  EXPECT_EQ(w.m_nWeekSeason[34], 0);
  EXPECT_EQ(w.m_nWeekSeason[35], 2);
  EXPECT_EQ(w.m_nWeekSeason[51], 3);
  EXPECT_EQ(w.m_nWeekSeason[3], 3);
  EXPECT_EQ(w.m_nWeekSeason[8], 4);
  // Weekly rows are calendar weeks; the base and the soil take their
  // season's values in every week (they have no temperature model).
  for (int week : {0, 30, 40, 51}) {
    const int s = w.m_nWeekSeason[week];
    EXPECT_EQ(w.m_dStepHmaE[week][1], w.m_dSeasonE[s][1]) << week;
    EXPECT_EQ(w.m_dStepHmaNu[week][2], w.m_dSeasonNu[s][2]) << week;
    EXPECT_GT(w.m_dStepHmaE[week][0], 0) << week;
  }
  // The view keeps the same tables in step order: step 0 is the Fall start.
  EXPECT_EQ(l.view.m_Steps.walk.week[0], 22);
  EXPECT_EQ(l.view.m_Steps.e[0][0], w.m_dStepHmaE[22][0]);
  // The runs compute their weekly moduli again at their start, by the same
  // rules: the tables do not change.
  OutputWork again = w;
  ComputeWeeklyModuli(again);
  for (int week = 0; week < 52; ++week)
    for (int j = 0; j < 5; ++j) {
      EXPECT_DOUBLE_EQ(again.m_dStepHmaE[week][j], w.m_dStepHmaE[week][j]) << week << " " << j;
      EXPECT_DOUBLE_EQ(again.m_dStepHmaNu[week][j], w.m_dStepHmaNu[week][j]) << week << " " << j;
    }
}

TEST(OutputLoad, AllowableStressLoadsWithoutPressureHaveNoRadius) {
  LayrixDocData d = fixture::FirstDesign();
  d.m_MohrP1 = 0;
  Loaded l = Load(d);
  EXPECT_EQ(l.view.m_dMohrR[0], 0);
  // sqrt(0.25 x 28000 / (3.141592654 x 100)) = 4.7203 in.
  EXPECT_NEAR(l.view.m_dMohrR[1], 4.7203, 1e-4);
  EXPECT_EQ(l.view.m_nStressLayer, 1);
  EXPECT_EQ(l.view.m_bAggBasePresent, 1);
}

TEST(OutputLoad, AnAxleWeightBeyondTheIntegersIsHeldAtTheirEnds) {
  // The standard axle's load in whole kips from a user's axle weight of any
  // size (a conversion of a double beyond the integers has no value).
  for (const auto& [pounds, kips] : {std::pair{-8.7e206, INT_MIN}, std::pair{1e300, INT_MAX}, std::pair{24500.0, 24}}) {
    LayrixDocData d = fixture::FirstDesign();
    d.m_EsalLoadMode = 1;
    d.m_AxleWt = pounds;
    OutputWork w;
    CopyDocumentToOutputWork(d, w);
    ASSERT_EQ(w.m_nAxleLoad.size(), 1u);
    EXPECT_EQ(w.m_nAxleLoad[0], kips) << pounds;
  }
}

// The base under the asphalt is checked with its class's strength pair,
// a Summer/Fall cohesion above 10 psi included.
TEST(OutputLoad, AllowableStressReadsTheStrengthPairOfTheBase) {
  LayrixDocData d = fixture::FirstDesign();  // Class 5 base under the asphalt
  double spring = 12.5, summerFall = 25, f1 = 38.5, f2 = 42;
  PackPairedValues(spring, summerFall, f1, f2, d.m_StrengthPairs[0][2][0], d.m_StrengthPairs[0][2][1], true);
  Loaded l = Load(d);
  double c = 0, phi = 0;
  SeasonStrength(l.view, 0, c, phi);  // Fall: the Summer/Fall pair
  EXPECT_EQ(c, 25);
  EXPECT_DOUBLE_EQ(phi, 42 * 0.017453292522222223);
  SeasonStrength(l.view, 2, c, phi);  // Early Spring: the Spring pair
  EXPECT_EQ(c, 12.5);
  EXPECT_DOUBLE_EQ(phi, 38.5 * 0.017453292522222223);
}

// The base's pair holds its Spring strength first (the Mohr-Coulomb
// dialog's left column) and its Summer/Fall strength second: Fall, Winter and
// Summer are checked with the Summer/Fall pair, the two spring seasons with
// the Spring pair.
TEST(OutputLoad, EachSeasonIsCheckedWithItsOwnStrengthPair) {
  LayrixDocData d = fixture::FirstDesign();
  double* pair = d.m_StrengthPairs[0][2];  // the Class 5 base
  double springC = 2.5, summerFallC = 7.25, springPhi = 33.5, summerFallPhi = 47;
  PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, pair[0], pair[1], true);
  Loaded l = Load(d);
  constexpr double kRad = 0.017453292522222223;
  struct Case {
    int season;
    double c, phi;
  };
  for (const Case& k : {Case{0, 7.25, 47}, Case{1, 7.25, 47}, Case{2, 2.5, 33.5}, Case{3, 2.5, 33.5},
                        Case{4, 7.25, 47}}) {
    double c = 0, phi = 0;
    SeasonStrength(l.view, k.season, c, phi);
    EXPECT_NEAR(c, k.c, 1e-9) << k.season;
    EXPECT_NEAR(phi, k.phi * kRad, 1e-12) << k.season;
  }
}

// The structure view was shown since the last update: whether the structure
// was changed the project knows (a change of a run input zeroes the
// reliabilities at once), so the load keeps every model's reliability and both
// quick estimates, shows them, and uses up the mark.
TEST(OutputLoad, AStructureVisitZeroesNoReliability) {
  LayrixDocData d = fixture::FirstDesign();
  Load(d);
  for (int i = 0; i < d.FatMCRel.GetSize(); ++i) d.FatMCRel[i] = 90 + i;
  for (int i = 0; i < d.RutMCRel.GetSize(); ++i) d.RutMCRel[i] = 80 + i;
  const DoubleArray fatigue = d.FatMCRel, rutting = d.RutMCRel;
  d.m_StrucVisited = 1;
  const Loaded l = Load(d);
  EXPECT_EQ(d.m_StrucVisited, 0);
  EXPECT_TRUE(d.FatMCRel == fatigue);
  EXPECT_TRUE(d.RutMCRel == rutting);
  EXPECT_EQ(l.view.reliability.m_dFatigueReliability, fatigue[d.FatSel]);
  EXPECT_EQ(l.view.reliability.m_dFatigueEstimate, fatigue[fatigue.GetSize() - 1]);
  EXPECT_EQ(l.view.reliability.m_dRuttingEstimate, rutting[rutting.GetSize() - 1]);
}

TEST(BatchCount, RowsNotVariedTakeTheCurrentValuesAndTheCountMatchesTheRun) {
  LayrixDocData d = fixture::FirstDesign();
  d.ResearchMode = 1;
  Loaded l = Load(d);
  // Nothing varied: one case; Begin and End of every row are the current
  // values; a modulus row's increment is half its modulus to two significant
  // digits.
  l.work.m_dSeasonE[0][1] = 1500;
  BatchCaseCount count = CountViewBatchCases(d, l.work);
  EXPECT_EQ(count.cases, 1);
  EXPECT_EQ(d.m_OutputValue2[0], 5);
  EXPECT_EQ(d.m_OutputValue3[1], 8);
  EXPECT_EQ(d.m_OutputValue8[1], 1500);
  EXPECT_EQ(d.m_OutputValue10[1], 750);
  EXPECT_EQ(d.m_OutputValue13[1], 5);
  // 2 to 5 in. by 2: the cases 2, 4 and 5.
  d.m_OutputInt7[0] = 1;
  d.m_OutputValue2[0] = 2;
  d.m_OutputValue3[0] = 5;
  d.m_OutputValue4[0] = 2;
  EXPECT_EQ(CountViewBatchCases(d, l.work).cases, 3);
  // An increment of 0 is one case; a million and one cases are refused.
  d.m_OutputValue4[0] = 0;
  EXPECT_EQ(CountViewBatchCases(d, l.work).cases, 1);
  d.m_OutputValue2[0] = 1;
  d.m_OutputValue3[0] = 1001;
  d.m_OutputValue4[0] = 1;
  d.m_OutputInt10[2] = 1;
  d.m_OutputValue8[2] = 1000;
  d.m_OutputValue9[2] = 1999;
  d.m_OutputValue10[2] = 1;
  count = CountViewBatchCases(d, l.work);
  EXPECT_EQ(count.cases, 0);
  EXPECT_EQ(count.refusal, kTooManyBatchCasesMessage);
  // The count is the run's own walk: the frost-free rule ties layer 2.
  d.m_OutputInt10[2] = 0;
  d.m_OutputValue3[0] = 3;
  d.m_OutputInt9[1] = 1;
  const BatchSettings b = BatchSettingsOf(d);
  EXPECT_EQ(b.frostFree[0], 1);
  EXPECT_EQ(CountViewBatchCases(d, l.work).cases, CountBatchCases(l.work, b));
}

TEST(AsphaltPreparation, SumsOfTheAsphaltLayers) {
  struct Case { int types[3]; int selector, liftMode; double hma, all; };
  // Thicknesses: mean 4, 3, 2; design 3.5, 2.5, 1.5.
  const Case cases[] = {
      {{0, 0, 2}, 1, 0, 7, 7},       // two HMA layers, mean thicknesses
      {{0, 0, 2}, 0, 0, 6.5, 6.5},   // the same at the design thicknesses (the top layer: mean)
      {{1, 5, 5}, 0, 0, 4, 4},       // old HMA on top, nothing below
      {{0, 1, 2}, 0, 0, 4, 7},       // old HMA under HMA: the total only, at its mean
      {{0, 11, 0}, 1, 1, 6, 6},      // "Other" marked by the lift mode counts in neither
      {{0, 11, 2}, 1, 0, 7, 7},      // "Other" otherwise counts as HMA
  };
  for (const Case& c : cases) {
    AsphaltSumInputs in;
    const double mean[4] = {4, 3, 2, 0}, design[4] = {3.5, 2.5, 1.5, 0};
    for (int k = 0; k < 4; ++k) {
      in.meanH[k] = mean[k];
      in.designH[k] = design[k];
    }
    for (int k = 0; k < 3; ++k) in.layerType[k] = c.types[k];
    in.meanSelector = c.selector;
    in.liftMode = c.liftMode;
    const AsphaltSums s = SumAsphaltThickness(in);
    EXPECT_EQ(s.hma, c.hma) << c.types[1];
    EXPECT_EQ(s.all, c.all) << c.types[1];
  }
}

TEST(AsphaltPreparation, TemperatureDepths) {
  auto depths = [] {
    TempDepths t;
    const double h[4] = {3, 2, 4, 0};
    for (int i = 0; i < 4; ++i) {
      t.thickness[i] = h[i];
      t.fraction[i] = 1.0 / 3;
      t.zT[i] = 9;
    }
    return t;
  };
  // A third down each layer from the top of the asphalt: 1, 3 + 2/3, 5 + 4/3.
  TempDepths t = depths();
  t.userDepth[1] = 1;  // the designer's constant depth stays
  UpdateTempDepths(t, false, 9);
  EXPECT_DOUBLE_EQ(t.zT[0], 1);
  EXPECT_EQ(t.zT[1], 9);
  EXPECT_DOUBLE_EQ(t.zT[2], 5 + 4.0 / 3);
  // One depth for all the asphalt: the total thickness x the top fraction,
  // or the top layer's constant depth.
  t = depths();
  t.fraction[0] = 0.5;
  UpdateTempDepths(t, true, 9);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(t.zT[i], 4.5) << i;
  t = depths();
  t.userDepth[0] = 1;
  t.zT[0] = 2.5;
  UpdateTempDepths(t, true, 9);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.zT[i], 2.5) << i;
  // The project: a typed depth stays.
  LayrixDocData d;
  d.m_LastAsphaltLayer = 0;
  const double lifts[4] = {2, 2, 0, 0};
  for (int i = 0; i < 4; ++i) d.HMALifts[i] = lifts[i];
  d.m_TempDepthFraction[0] = 0.5;
  d.m_UserTempDepth[1] = 1;
  d.zT[1] = 3.25;
  UpdateDocumentTempDepths(d, 1);
  EXPECT_EQ(d.zT[0], 1);
  EXPECT_EQ(d.zT[1], 3.25);
}

TEST(AsphaltPreparation, EquivalentThicknessOfEachSeasonAndWeek) {
  LayrixDocData d;
  d.nLifts[0] = 0;
  d.HMALifts[0] = 4;
  d.m_SeasonWeek[0] = 30;
  d.UserClimateData = 1;
  ComputePeriodEquivalentThickness(d);
  ASSERT_EQ(d.m_ExtraValueList2.GetSize(), 5);
  ASSERT_EQ(d.m_ExtraValueList3.GetSize(), 52);
  // One lift: its own thickness in every season and week.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(d.m_ExtraValueList2[k], 4);
  // Two lifts: a warm week folds the upper lift thinner than a cold one.
  // Element 0 is week 30 (the Fall start), element 22 week 0.
  d.nLifts[0] = 1;
  d.HMALifts[1] = 3;
  d.m_MixRecord[1][kMixVa] = 4;
  ComputePeriodEquivalentThickness(d);
  EXPECT_NE(d.m_ExtraValueList3[0], d.m_ExtraValueList3[22]);
  for (int j = 0; j < 52; ++j) EXPECT_GT(d.m_ExtraValueList3[j], 3) << j;
}

// The update works out the equivalent thickness of layer 1's lifts in every
// season and week (the allowable-stress check and the deflection batch read
// it): a new project with lifts of 2 and 3 in. has both lists from its first
// update, and lists left from another climate are brought up to date.
TEST(OutputLoad, TheUpdateComputesTheLiftsEquivalentThicknessOfEachPeriod) {
  LayrixDocData d;
  d.nLifts[0] = 1;
  d.HMALifts[0] = 2;
  d.HMALifts[1] = 3;
  for (int& typed : d.m_UserTempDepth) typed = 1;  // both lifts' temperatures at 2 in.
  Load(d);
  ASSERT_EQ(d.m_ExtraValueList2.GetSize(), 5);
  ASSERT_EQ(d.m_ExtraValueList3.GetSize(), 52);
  const double seasons[5] = {5.090, 5.091, 5.091, 5.085, 5.081};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(d.m_ExtraValueList2[k], seasons[k], 5e-4) << k;
  // The weeks follow the annual air-temperature sine from Fall's first week
  // (calendar week 22): the thinnest is calendar week 39.
  const auto* weeks = &d.m_ExtraValueList3[0];
  EXPECT_EQ(std::min_element(weeks, weeks + 52) - weeks, 17);
  for (int j = 0; j < 52; ++j) EXPECT_NEAR(weeks[j], 5.06, 0.04) << j;

  // Another climate whose Fall starts four weeks later: calendar week 39 is
  // four elements earlier in the list, and no element is left from before.
  LayrixDocData later = d;
  later.UserClimateData = 1;
  for (int s = 0; s < 5; ++s) later.m_SeasonWeek[s] = d.m_LocSeasonWeek[s] + 4;
  later.m_ExtraValueList3[13] = 99;
  Load(later);
  const auto* moved = &later.m_ExtraValueList3[0];
  EXPECT_EQ(std::min_element(moved, moved + 52) - moved, 13);
  for (int j = 0; j < 52; ++j) EXPECT_LT(moved[j], 6) << j;
}
