// The output view's update as a core machine: the order of its steps on a
// design project, the two passes of a standard-axle run, the re-entry guard,
// the requests it consumes, the quick reliability, stale results, the
// corrections that never mark the project modified, the critical lift of a
// load-spectrum run, and the first design computed end to end, on the
// standard axle, custom axles and the custom truck.

#include "output/OutputUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/EsalAxle.h"
#include "app/LayrixDoc.h"
#include "app/ProjectFile.h"
#include "base/Numbers.h"
#include "engine/DamageSetUp.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasMaterials.h"
#include "engine/FormulasTemperature.h"
#include "inputs/EsalTraffic.h"
#include "support/ElasticCase.h"
#include "support/Projects.h"
#include "support/RealOutput.h"
#include "support/RunServices.h"
#include "output/OutputReset.h"
#include "output/OutputThickness.h"
#include "checks/QuickReliability.h"
#include "structure/LayerTypes.h"
#include "structure/RefreshStructure.h"

namespace {

using E = OutputEvent;
using Events = std::vector<std::pair<OutputEvent, int>>;

class Recorder : public IOutputObserver {
 public:
  void OnOutputEvent(OutputEvent e, int detail) override { events.push_back({e, detail}); }
  void UpdateControls() override {
    if (onControls) onControls();
  }
  Events events;
  std::function<void()> onControls;
};

// The drivers stand-in: each run recorded; the first standard-axle pass can
// ask for a second one.
class StubRuns : public IOutputRuns {
 public:
  explicit StubRuns(OutputViewData& v) : v_(v) {}
  void CalculateDamage(OutputWork& w) override {
    calls.push_back(v_.req.m_bFirstPass ? "damage first pass" : "damage");
    if (v_.req.m_bFirstPass && askSecondPass) v_.req.m_bRunAgain = 1;
    w.m_dFatigueDamageResult.assign(w.m_FatigueModels.size(), fatigueDamage);
    w.m_dRutTotal.assign(3 * w.m_RutModels.size(), rutDamage);
  }
  void CalculateAxleDamage(OutputWork&) override { calls.push_back("axle damage"); }
  void RunMonteCarlo(OutputWork&, const MonteCarloFiles&) override { calls.push_back("monte carlo"); }
  void SimulateSelectedAxle(OutputWork&, const SelectedAxleOptions&, SelectedAxleResult&) override {
    calls.push_back("selected axle");
  }
  // Every case leaves its own damages and strains in the working members.
  void RunBatch(OutputWork& w, const BatchSettings&) override {
    calls.push_back("batch");
    w.m_dFatigueDamageResult.assign(w.m_FatigueModels.size(), 13.8);
    w.m_dRutTotal.assign(3 * w.m_RutModels.size(), 5.23);
    w.m_dShownStrain[0][0] = -999;
  }
  std::vector<std::string> calls;
  bool askSecondPass = false;
  double fatigueDamage = 0, rutDamage = 0;

 private:
  OutputViewData& v_;
};

// The fixture with what finishing the structure leaves: the modulus limits.
LayrixDocData Project() {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.MCCycles = 20;
  return d;
}

struct Rig {
  OutputWork work;
  OutputViewData view;
  fixture::Services services;
  EngineRuns runs{services.Get()};
  Recorder observer;
  OutputUpdate update{work, view, runs, &observer, {&services.messages, {}}};
};

}  // namespace

TEST(QuickReliability, TheFittedCurvesAndTheirLimitWithoutVariation) {
  // Values from the curves written out in python3:
  // 10^(1.58 + 0.42 e^((-0.0141 x - 0.974) D^(120 x^-0.88))), and the
  // rutting curve with 83.9, -0.86, -0.0145, -0.78, 1.55, 0.45.
  struct Case { const QuickReliabilityCurve* curve; double cov, damage, k, expected; };
  const Case cases[] = {
      {&kFatigueCurve, 25, 0.5, 1, 99},     {&kFatigueCurve, 25, 1.0, 1, 49},
      {&kFatigueCurve, 25, 2.0, 1, 38},     {&kFatigueCurve, 40, 0.8, 1, 67},
      {&kFatigueCurve, 10, 0.05, 1, 100},   {&kFatigueCurve, 60, 1.5, 1, 38},
      {&kRuttingCurve, 30, 0.5, 1.11, 96},  {&kRuttingCurve, 30, 1.2, 2.5, 35},
      {&kRuttingCurve, 20, 0.9, 0.4, 56},
      // No variation: the limit of the curve, never an infinite exponent.
      {&kFatigueCurve, 0, 0.3, 1, 100},     {&kFatigueCurve, 0, 1.0, 1, 55},
      {&kFatigueCurve, 0, 3.0, 1, 38},      {&kRuttingCurve, 0, 1.0, 1, 57},
      // No damage at all, or a damage without a value.
      {&kFatigueCurve, 25, 0.0, 1, 100},    {&kFatigueCurve, 25, HUGE_VAL, 1, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cov << " " << c.damage);
    EXPECT_EQ(QuickReliability(*c.curve, c.cov, c.damage, c.k), c.expected);
  }
  // The modulus ratio: 1.11 under asphalt, the ratio otherwise, 1 when the
  // rutting layer has no modulus.
  EXPECT_EQ(RuttingModulusRatio(true, 30000, 8000), 1.11);
  EXPECT_EQ(RuttingModulusRatio(false, 30000, 8000), 3.75);
  EXPECT_EQ(RuttingModulusRatio(false, 30000, 0), 1.0);
}

// The curve's floor is no reliability: an estimate that rounds to it (38 %
// fatigue, 35 % rutting) reads "< 38" or "< 35"; every other estimate is
// shown with one decimal.
TEST(QuickReliability, AnEstimateAtTheCurvesFloorReadsBelowIt) {
  struct Case {
    const QuickReliabilityCurve* curve;
    double estimate;
    const char* shown;
  };
  const Case cases[] = {
      {&kFatigueCurve, 38, "< 38"}, {&kFatigueCurve, 39, "39.0"}, {&kFatigueCurve, 35, "35.0"},
      {&kRuttingCurve, 35, "< 35"}, {&kRuttingCurve, 36, "36.0"}, {&kRuttingCurve, 38, "38.0"},
      {&kFatigueCurve, 0, "0"},     {&kFatigueCurve, 100, "100.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuickEstimateText(*c.curve, c.estimate), c.shown) << c.estimate;
  // A design that fails within a year lands on the floor.
  EXPECT_EQ(QuickEstimateText(kFatigueCurve, QuickReliability(kFatigueCurve, 25, 50.0)), "< 38");
  EXPECT_EQ(QuickEstimateText(kRuttingCurve, QuickReliability(kRuttingCurve, 30, 50.0, 1.11)), "< 35");
}

TEST(OutputUpdate, FirstUpdateStepsInOrder) {
  Rig r;
  LayrixDocData doc = Project();
  ASSERT_TRUE(r.update.InitialUpdate(doc));
  // The copy, the end of the (empty) requests, the allowable-stress check
  // (the base is 8 in. and showing failures is on), the standard-axle run's
  // first pass, the controls, the batch count.
  const Events expected = {{E::Loaded, 0},          {E::ReliabilityCaption, 0}, {E::AllowableStressCheck, 0},
                           {E::DamageRun, 1},       {E::ControlsUpdated, 0},    {E::BatchCounted, 1}};
  EXPECT_EQ(r.observer.events, expected);
  EXPECT_TRUE(r.services.messages.Satisfied());
  EXPECT_EQ(r.view.reliability.m_strReliabilityCaption, "20-year Design Reliability");
  EXPECT_EQ(r.view.reliability.m_strReliabilityNote, " (probability that pavement will not fail)");
}

TEST(OutputUpdate, MonteCarloRequestRunsTheStaleDamageFirstThenItsReports) {
  Rig r;
  LayrixDocData doc = Project();
  doc.m_SaveOutput = 1;  // automatic saving
  r.update.InitialUpdate(doc);
  r.view.m_bBasicPageWindow = 1;
  r.view.req.m_bRecalcNeeded = 1;
  r.view.req.m_bRunMonteCarlo = 1;
  r.observer.events.clear();
  ASSERT_TRUE(r.update.Update(doc));
  const Events expected = {{E::Loaded, 0},        {E::DamageRun, 1},        {E::ReportWritten, 0},
                           {E::MonteCarloRun, 0}, {E::ReportWritten, 1},    {E::ResultsFormatted, 0},
                           {E::ControlsUpdated, 0}, {E::ReliabilityCaption, 0}};
  EXPECT_EQ(r.observer.events, expected);
  // Consumed: the next update runs nothing.
  EXPECT_EQ(r.view.req.m_bRunMonteCarlo, 0);
  EXPECT_EQ(r.view.req.m_bRecalcNeeded, 0);
  // The reliabilities went into the project, the quick estimate kept last.
  ASSERT_EQ(doc.FatMCRel.GetSize(), static_cast<int>(r.work.m_FatigueModels.size()) + 1);
  EXPECT_EQ(doc.FatMCRel[0], r.work.m_dFatigueRel[0]);
  EXPECT_GT(doc.FatMCRel[0] + doc.RutMCRel[0], 0);
  EXPECT_TRUE(r.services.messages.Satisfied());
  // All cycles saved: the all-cycles report starts the run.
  r.observer.events.clear();
  doc.m_SaveAllCycles = 1;
  r.view.req.m_bRunMonteCarlo = 1;
  r.update.Update(doc);
  EXPECT_EQ(r.observer.events[1], std::make_pair(E::ReportWritten, 2));
}

TEST(OutputUpdate, TheSecondPassRunsWhenTheFirstAsksForIt) {
  LayrixDocData doc = Project();
  OutputWork work;
  OutputViewData view;
  StubRuns runs(view);
  runs.askSecondPass = true;
  Recorder obs;
  OutputUpdate update(work, view, runs, &obs);
  update.InitialUpdate(doc);
  EXPECT_EQ(runs.calls, (std::vector<std::string>{"damage first pass", "damage"}));
  // The second pass leaves both flags of the recalculate pair; the update
  // shows its results rather than clearing them, and ends the pass.
  view.m_bBasicPageWindow = 1;
  obs.events.clear();
  update.Update(doc);
  EXPECT_EQ(view.req.m_bSecondPass, 0);
  // Without the request, one pass.
  runs.calls.clear();
  runs.askSecondPass = false;
  update.Recalculate(doc);
  EXPECT_EQ(runs.calls, (std::vector<std::string>{"damage first pass"}));
}

TEST(OutputUpdate, AnUpdateAskedForDuringAnUpdateRunsAfterIt) {
  LayrixDocData doc = Project();
  OutputWork work;
  OutputViewData view;
  StubRuns runs(view);
  Recorder obs;
  OutputUpdate update(work, view, runs, &obs);
  update.InitialUpdate(doc);
  view.m_bBasicPageWindow = 1;
  int nested = 0;
  bool nestedRan = true;
  // A page refreshing from inside the update asks for another update.
  obs.onControls = [&] {
    if (nested++ == 0) nestedRan = update.Update(doc);
  };
  obs.events.clear();
  view.req.m_bRunDamage = 1;
  EXPECT_TRUE(update.Update(doc));
  EXPECT_FALSE(nestedRan);
  // The damage ran once; the deferred update ran once after it.
  EXPECT_EQ(std::count(runs.calls.begin(), runs.calls.end(), "damage"), 1);
  EXPECT_EQ(std::count(obs.events.begin(), obs.events.end(), std::make_pair(E::Loaded, 0)), 2);
}

TEST(OutputUpdate, QuickReliabilityEstimatesFromTheMeanRunAndKeepsTheShownDamage) {
  LayrixDocData doc = Project();
  OutputWork work;
  OutputViewData view;
  StubRuns runs(view);
  OutputUpdate update(work, view, runs);
  update.InitialUpdate(doc);
  work.m_dFatigueDamageResult.assign(work.m_FatigueModels.size(), 0.25);  // what the view shows
  runs.fatigueDamage = 1.0;
  runs.rutDamage = 1.2;
  view.req.m_bRunQuickReliability = 1;
  update.Update(doc);
  // The estimate from the mean run's damage 1.0 at the fatigue layer's
  // combined COV (its thickness COV plus, over the two seasons, its modulus
  // COV and half the base's).
  const double x = doc.HCOV[0] + 0.6 * (work.m_dECOV[0][0] + 0.5 * work.m_dECOV[0][1]) +
                   0.4 * (work.m_dECOV[4][0] + 0.5 * work.m_dECOV[4][1]);
  EXPECT_DOUBLE_EQ(view.m_dFatigueCOV, x);
  EXPECT_EQ(view.reliability.m_dFatigueEstimate, QuickReliability(kFatigueCurve, x, 1.0));
  // The soil under an aggregate base: k is the base's modulus over the soil's.
  const double k = fixture::kBaseE[0] / fixture::kSoilE[0];
  EXPECT_EQ(view.reliability.m_dRuttingEstimate, QuickReliability(kRuttingCurve, view.m_dRutCOV, 1.2, k));
  EXPECT_EQ(doc.FatMCRel[doc.FatMCRel.GetSize() - 1], view.reliability.m_dFatigueEstimate);
  EXPECT_EQ(work.m_dFatigueDamageResult[0], 0.25);
  EXPECT_EQ(view.req.m_bRunQuickReliability, 0);
  EXPECT_EQ(work.m_bMeanOnlyRun, 0);
}

// The output's work lives from one update to the next: a damage run with
// mean values, then the switch off again, runs on the design values, as
// the first run of the same output did (measured before: 0.23 against 0.43,
// the means kept until the output was opened again).
TEST(OutputUpdate, MeanValuesSwitchedOffAgainRunOnTheDesignValues) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.MeanHE() = 0;
  d.Confidence() = 90;
  for (double& cov : d.HCOV) cov = 10;
  fixture::SetModulusCov(d, 20);
  fixture::RealOutput output;
  ASSERT_TRUE(output.update.InitialUpdate(d));
  const std::vector<double> design = output.work.m_dFatigueDamageResult;
  const auto runDamage = [&](int means) {
    d.MeanHE() = means;
    output.view.m_bBasicPageWindow = 1;
    output.view.req.m_bRunDamage = 1;
    EXPECT_TRUE(output.update.Update(d));
    return output.work.m_dFatigueDamageResult;
  };
  EXPECT_NE(runDamage(1), design) << "the means give other damage";
  EXPECT_EQ(runDamage(0), design);
}

// A batch run leaves the last case's damages in the working members: the
// results beside the current thicknesses (shown, summarised and reported)
// are put back to the design's own.
TEST(OutputUpdate, ABatchRunLeavesTheDesignsResultsShown) {
  LayrixDocData doc = Project();
  OutputWork work;
  OutputViewData view;
  StubRuns runs(view);
  runs.fatigueDamage = 4.51;
  runs.rutDamage = 1.18;
  OutputUpdate update(work, view, runs);
  update.InitialUpdate(doc);
  view.m_bBasicPageWindow = 1;
  update.Update(doc);
  work.m_dShownStrain[0][0] = -120;
  const std::string fatigue = ShownResultText(work, true), rut = ShownResultText(work, false);
  const std::vector<double> rutTotal = work.m_dRutTotal;
  view.req.m_bRunBatch = 1;
  update.Update(doc);
  ASSERT_EQ(runs.calls.back(), "batch");
  EXPECT_EQ(work.m_dFatigueDamageResult, std::vector<double>(work.m_FatigueModels.size(), 4.51));
  EXPECT_EQ(work.m_dRutTotal, rutTotal);
  EXPECT_EQ(work.m_dShownStrain[0][0], -120);
  EXPECT_EQ(ShownResultText(work, true), fatigue);
  EXPECT_EQ(ShownResultText(work, false), rut);
}

// A check layer whose material has no strength for some season (a pair at
// 0/0: the Summer/Fall values typed in design mode leave the Spring pair
// so) is not checked; that is said once while the view is open, and again
// when the view is opened anew.
TEST(OutputUpdate, AMissingStrengthIsSaidOncePerOpeningAndNothingIsChecked) {
  LayrixDocData doc = Project();
  double* pair = doc.m_StrengthPairs[0][2];  // the first design's Class 5 base
  double springC = 0, summerFallC = 6, springPhi = 0, summerFallPhi = 45;
  PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, pair[0], pair[1], true);
  const std::string said =
      "No cohesion or friction angle is entered for Druvo Class 5; the allowable-stress check was not run.";
  for (int opening = 0; opening < 2; ++opening) {
    Rig r;
    r.services.messages.Expect(said);
    ASSERT_TRUE(r.update.InitialUpdate(doc));
    r.update.Recalculate(doc);
    r.update.Update(doc);
    EXPECT_TRUE(r.services.messages.Satisfied()) << ::testing::PrintToString(r.services.messages.Failures());
    for (const auto& e : r.observer.events) EXPECT_NE(e.first, E::AllowableStressCheck);
    ASSERT_EQ(r.services.messages.Log().size(), 1u);
    EXPECT_EQ(r.services.messages.Log()[0].text, said);
  }
  // Neither option on: nothing to check, nothing said.
  doc.CriticalStress1 = doc.CriticalStress2 = 0;
  Rig quiet;
  quiet.update.InitialUpdate(doc);
  EXPECT_TRUE(quiet.services.messages.Log().empty());
}

TEST(OutputUpdate, StaleResultsAreClearedAndRecalculateBringsThemBack) {
  Rig r;
  LayrixDocData doc = Project();
  r.update.InitialUpdate(doc);
  r.view.m_bBasicPageWindow = 1;
  r.update.Update(doc);
  ASSERT_FALSE(r.work.m_strFatigueResult.empty());
  // Every change of an analysis input clears what is shown at once.
  for (DocField f : {DocField::ProgramMode, DocField::TrafficKind, DocField::DamageOptions,
                     DocField::EsalTraffic, DocField::Structure, DocField::FwdOptions, DocField::Location,
                     DocField::Climate, DocField::SpectrumTraffic})
    EXPECT_TRUE(ResultsStaleAfter(f));
  for (DocField f : {DocField::All, DocField::Warnings, DocField::BatchSelections, DocField::OutputDisplay,
                     DocField::ProjectInfo})
    EXPECT_FALSE(ResultsStaleAfter(f));
  doc.H[0] = 6;
  MarkResultsStale(r.work, r.view, doc);
  EXPECT_TRUE(r.work.m_strFatigueResult.empty());
  EXPECT_EQ(r.work.m_dFatigueDamageResult[0], 0);
  EXPECT_EQ(ShownResultText(r.work, true), "");
  // An update shows them cleared until the recalculation.
  r.observer.events.clear();
  r.update.Update(doc);
  EXPECT_EQ(r.observer.events[1], std::make_pair(E::ResultsReset, 0));
  for (int i = 0; i < doc.FatMCRel.GetSize(); ++i) EXPECT_EQ(doc.FatMCRel[i], 0);
  r.services.messages.Expect(kRecalculateQuestion, platform::MbAnswer::Yes);
  ASSERT_TRUE(PromptRecalculate(&r.services.messages));
  r.update.Recalculate(doc);
  EXPECT_EQ(r.view.req.m_bRecalcNeeded, 0);
  EXPECT_FALSE(r.work.m_strFatigueResult.empty());
  EXPECT_TRUE(r.services.messages.Satisfied());
}

TEST(OutputUpdate, ARefusedAnalysisIsSaidOnceAndLeavesNoResultNoReportAndNoLaterRun) {
  // The first design with no thickness in its asphalt layer, or with a binder
  // of specific gravity 0 (its mix modulus has no value): the engine refuses
  // Fall's structure. A run on zero strains would show a life above 50 years.
  struct Case {
    const char* name;
    void (*spoil)(LayrixDocData&);
    const char* message;
  };
  const Case cases[] = {
      {"layer 1 without thickness", [](LayrixDocData& d) { d.H[0] = 0; },
       "Fall: the layered elastic analysis refused its input: A layer thickness is invalid"},
      {"binder Gb 0", [](LayrixDocData& d) { d.bitGb(0) = 0; },
       "Fall: the layered elastic analysis refused its input: A layer modulus is invalid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    LayrixDocData doc = Project();
    c.spoil(doc);
    doc.m_SaveOutput = 1;  // automatic saving
    r.services.messages.Expect(c.message);
    ASSERT_TRUE(r.update.InitialUpdate(doc));
    EXPECT_TRUE(r.services.messages.Satisfied()) << testing::PrintToString(r.services.messages.Failures());
    EXPECT_EQ(r.observer.events.back(), std::make_pair(E::RunRefused, 0));
    EXPECT_EQ(ShownResultText(r.work, true), "");
    EXPECT_EQ(ShownResultText(r.work, false), "");
    EXPECT_EQ(r.work.m_dFatigueDamageResult[0], 0);
    EXPECT_EQ(r.view.req.m_bRecalcNeeded, 1) << "the results stay to be computed";

    // A Monte Carlo run with its reports and the page's save: the stale damage
    // run before it is refused again, said once; nothing runs after it and
    // no report is written.
    r.view.m_bBasicPageWindow = 1;
    r.view.m_nActivePage = 0;
    r.view.req.m_bRunMonteCarlo = 1;
    r.view.req.m_bSaveAfterRun = 1;
    r.observer.events.clear();
    r.services.messages.Expect(c.message);
    ASSERT_TRUE(r.update.Update(doc));
    const Events expected = {
        {E::Loaded, 0}, {E::DamageRun, 1}, {E::ReliabilityCaption, 0}, {E::RunRefused, 0}};
    EXPECT_EQ(r.observer.events, expected);
    EXPECT_TRUE(r.services.messages.Satisfied()) << testing::PrintToString(r.services.messages.Failures());
    EXPECT_EQ(r.view.req.m_bRunMonteCarlo, 0);
    EXPECT_EQ(r.view.req.m_bSaveAfterRun, 0) << "a save request is honoured once, written or not";
    for (int i = 0; i < doc.FatMCRel.GetSize(); ++i) EXPECT_EQ(doc.FatMCRel[i], 0);
    EXPECT_EQ(ShownResultText(r.work, true), "");
  }
}

TEST(OutputUpdate, ARefusedSpringCheckShowsNoLimitAndIsTheUpdatesOneRefusal) {
  // An overlay whose spring deflection check was refused: its limit reads
  // neither a load nor "no limit", and the update's runs do not start; the
  // refusal is said once, by an update that would have run.
  Rig r;
  SpringCheckResult refused;
  refused.noResult = true;
  refused.refusal = "Early Spring: the layered elastic analysis refused its input: spring";
  OutputUpdate update{r.work, r.view, r.runs, &r.observer,
                      {&r.services.messages, [&](const LayrixDocData&, const OutputWork&) { return refused; }}};
  LayrixDocData doc = Project();
  doc.Overlay = 1;
  r.services.messages.Expect(refused.refusal);
  ASSERT_TRUE(update.InitialUpdate(doc));
  EXPECT_TRUE(r.services.messages.Satisfied()) << testing::PrintToString(r.services.messages.Failures());
  for (const auto& [event, detail] : r.observer.events) EXPECT_NE(event, E::DamageRun);
  EXPECT_EQ(r.view.basic.m_strOverlayLimit, "");
  EXPECT_EQ(r.view.basic.m_strOverlayNote, "");
  EXPECT_EQ(ShownResultText(r.work, true), "");
  // A refresh that runs nothing says nothing.
  ASSERT_TRUE(update.Update(doc));
  EXPECT_TRUE(r.services.messages.Satisfied());
}

TEST(OutputUpdate, AResultThatOnePassFailsReadsFailedAsDamageAndAsLife) {
  // An asphalt strain so large that no pass is allowed: an infinite damage,
  // never printed as a number.
  OutputWork w;
  w.m_FatigueModels = {"shown"};
  w.m_dFatigueDamageResult = {HUGE_VAL};
  w.m_strFatigueResult = "Failed";
  w.m_dDesignTraffic = 1e6;
  w.m_dTrafficBase = 5e4;
  for (int damage : {1, 0}) {
    w.m_bShowDamage = damage;
    EXPECT_EQ(ShownResultText(w, true), "Failed") << damage;
  }
}

TEST(OutputUpdate, LookingAtTheOutputNeverMarksTheProjectModified) {
  CLayrixDoc doc;
  static_cast<LayrixDocData&>(doc) = Project();
  doc.ResearchMode = 0;
  doc.Confidence() = 85;  // kept from research mode: the standard mode uses 70
  OutputWork work;
  OutputViewData view;
  StubRuns runs(view);
  OutputUpdate update(work, view, runs);
  view.m_bBasicPageWindow = 1;
  update.InitialUpdate(doc);
  update.Update(doc);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.Confidence(), 70);
  EXPECT_EQ(work.m_dConfidence, 70);
  EXPECT_FALSE(update.UserValueTaken());
  // A thickness the allowable-stress check found, taken over by the update,
  // is a change the user chose: the caller marks the project.
  view.m_bStressThicknessAdjusted = 1;
  view.m_dStressNewH = 6.5;
  update.Update(doc);
  EXPECT_TRUE(update.UserValueTaken());
  EXPECT_EQ(doc.H[0], 6.5);
  EXPECT_EQ(doc.m_HDesign[0], 6.5) << "mean values: the design thickness is the thickness";
  // Without mean values the design thickness follows at the confidence
  // level: 7 in. less 0.5244 standard deviations of 10 % at 70 %.
  doc.MeanHE() = 0;
  doc.HCOV[0] = 10;
  view.m_bStressThicknessAdjusted = 1;
  view.m_dStressNewH = 7;
  update.Update(doc);
  EXPECT_NEAR(doc.m_HDesign[0], 7 * (1 - 0.1 * 0.5244), 1e-3);
  EXPECT_EQ(work.m_dMeanH[0], 7);
}

TEST(OutputUpdate, AStructureWithoutATestableBaseAsksOnceWhetherToSilenceTheWarnings) {
  Rig r;
  LayrixDocData doc = Project();
  doc.nMat[1] = 4;  // engineered soil under the asphalt: no aggregate base
  r.services.messages.Expect("insufficient data to check for Allowable Stress", platform::MbAnswer::Yes);
  r.update.InitialUpdate(doc);
  EXPECT_TRUE(r.services.messages.Satisfied());
  ASSERT_FALSE(r.services.messages.Log().empty());
  EXPECT_EQ(r.services.messages.Log()[0].caption, kAllowableStressCaption);
  EXPECT_EQ(r.services.messages.Log()[0].defaultButton, 1);  // No
  // Yes switches both display options off, for the project when leaving.
  EXPECT_EQ(r.view.m_CriticalStress1 + r.view.m_CriticalStress2, 0);
  EXPECT_EQ(r.view.m_bStressOptionsChanged, 1);
  r.update.Update(doc);
  EXPECT_EQ(doc.CriticalStress2, 0);
}

// A new project's base (6 in. of aggregate under the asphalt, "Show if
// failed" on) thinned to 2 in. in the open view: Recalculate asks the
// insufficient-data question, as a fresh opening of that project does, and
// checks nothing; back at 6 in. the check runs again.
TEST(OutputUpdate, ABaseThinnedBelowThreeInchesInTheOpenViewIsNotChecked) {
  Rig r;
  LayrixDocData doc;
  ASSERT_EQ(doc.CriticalStress2, 1);
  ASSERT_EQ(doc.nMat[1], 2);
  ASSERT_EQ(doc.H[1], 6);
  ASSERT_TRUE(r.update.InitialUpdate(doc));
  auto checked = [](const Recorder& observer) {
    for (const auto& e : observer.events)
      if (e.first == E::AllowableStressCheck) return true;
    return false;
  };
  ASSERT_TRUE(checked(r.observer)) << "the 6 in. base is checked at opening";

  struct Step {
    double base;
    bool asked, checked;
  };
  for (const Step& s : {Step{2, true, false}, Step{6, false, true}}) {
    SCOPED_TRACE(s.base);
    EditOutputThickness(doc, 1, s.base);
    ASSERT_EQ(doc.m_HDesign[1] < 3.0, s.asked);
    r.observer.events.clear();
    const size_t before = r.services.messages.Log().size();
    if (s.asked) r.services.messages.Expect("insufficient data to check for Allowable Stress", platform::MbAnswer::No);
    r.update.Recalculate(doc);
    EXPECT_TRUE(r.services.messages.Satisfied()) << ::testing::PrintToString(r.services.messages.Failures());
    EXPECT_EQ(r.services.messages.Log().size() - before, s.asked ? 1u : 0u);
    EXPECT_EQ(checked(r.observer), s.checked);

    // The same project opened afresh does the same.
    Rig fresh;
    if (s.asked) fresh.services.messages.Expect("insufficient data to check", platform::MbAnswer::No);
    fresh.update.InitialUpdate(doc);
    EXPECT_TRUE(fresh.services.messages.Satisfied()) << ::testing::PrintToString(fresh.services.messages.Failures());
    EXPECT_EQ(checked(fresh.observer), s.checked);
  }
}

// Asphalt lifts of `thickness` in. each (two or three) over an 8 in.
// aggregate base and the soil, under `traffic` (the fixture's ESALs, or its
// one-axle load spectrum).
LayrixDocData AsphaltLiftsOver(LayrixDocData d, std::initializer_list<double> thickness) {
  const int lifts = static_cast<int>(thickness.size());
  d.HMALayers = lifts + 1;
  int layer = 0;
  for (double h : thickness) {
    d.nMat[layer] = LayerType::Hma;
    d.H[layer] = h;
    if (layer > 0) d.LayerMaterialCodes[layer][LayerType::Hma] = 28;
    ++layer;
  }
  d.nMat[layer] = LayerType::AggregateBase;
  d.LayerMaterialCodes[layer][LayerType::AggregateBase] = 2;
  d.H[layer] = 8;
  for (int j = layer + 1; j < 5; ++j) d.nMat[j] = LayerType::EngineeredSoil;
  for (int k = layer + 1; k < 4; ++k) d.H[k] = 0;
  d.LayerMaterialCodes[layer + 1][LayerType::EngineeredSoil] = 7;
  d.m_LastHMALayer = d.m_LastAsphaltLayer = lifts - 1;
  d.m_EvalLayer = layer + 1;
  for (int s = 0; s < 5; ++s) {
    d.m_LevelProps[0][0][s][layer] = fixture::kBaseE[s];
    for (int j = layer + 1; j < 5; ++j) d.m_LevelProps[0][0][s][j] = fixture::kSoilE[s];
  }
  return d;
}

// Two asphalt lifts (2 and 3 in.) over the base and soil, a one-axle load
// spectrum. The bottom lift carries the largest tension.
LayrixDocData TwoLiftSpectrum() { return AsphaltLiftsOver(fixture::OneAxleSpectrum(Project()), {2, 3}); }

TEST(OutputUpdate, ThePreRunPicksTheCriticalLiftOfALoadSpectrumRun) {
  Rig r;
  LayrixDocData doc = TwoLiftSpectrum();
  r.update.InitialUpdate(doc);
  // The first update's order: the pre-run, the allowable-stress check, the
  // load-spectrum run.
  const Events first = {{E::Loaded, 0},          {E::ReliabilityCaption, 0}, {E::EsalPreRun, 0},
                        {E::AllowableStressCheck, 0}, {E::AxleDamageRun, 0}, {E::ControlsUpdated, 0},
                        {E::BatchCounted, 1}};
  EXPECT_EQ(r.observer.events, first);
  EXPECT_EQ(r.work.m_FatigueModelLayer[0], 1);
  const double critical = r.work.m_dFatigueDamageResult[0];
  EXPECT_EQ(critical, r.work.m_dFatigueTotal[1]);
  // Later updates show the results at that lift.
  r.view.m_bBasicPageWindow = 1;
  r.work.m_bShowDamage = 1;
  doc.ShowDamage = 1;
  r.update.Update(doc);
  EXPECT_EQ(r.work.m_dFatigueResult, critical);

  // Without the pre-run the run evaluates the top lift and shows far less.
  Rig old;
  LayrixDocData doc2 = TwoLiftSpectrum();
  LoadOutputWork(doc2, old.work, old.view);
  old.work.m_bShowProgress = 1;
  old.runs.CalculateAxleDamage(old.work);
  EXPECT_EQ(old.work.m_FatigueModelLayer[0], 0);
  EXPECT_LT(old.work.m_dFatigueDamageResult[0], 0.5 * critical);
  EXPECT_GT(critical, 0);
}

// An output left open takes a changed structure as one opened afresh on it:
// the critical lift a run found over two or three asphalt lifts is held to
// the lifts of the structure loaded, also where no pre-run finds it again
// (a load spectrum over one asphalt layer). Damage, lives and the
// reliabilities of a Monte Carlo run (one seed for every run) are the same.
// Guards: under ESAL traffic every run finds the lift itself, and a thicker
// lower lift keeps both asphalt layers (the pre-run still picks lift 1).
struct LeftOpenCase {
  const char* name;
  LayrixDocData (*design)();
  void (*change)(LayrixDocData&);
  int criticalLift;  // of the changed design
};

void PrintTo(const LeftOpenCase& c, std::ostream* os) { *os << c.name; }

// Layers `from` to `to` made a Class 5 aggregate base, as the structure view
// leaves them.
void MadeBases(LayrixDocData& d, int from, int to) {
  for (int layer = from; layer <= to; ++layer) {
    d.nMat[layer] = LayerType::AggregateBase;
    d.LayerMaterialCodes[layer][LayerType::AggregateBase] = 2;
  }
  RefreshStructure(d, {});
}

struct OutputResults {
  std::vector<double> fatigue, rutting;
  std::string fatigueLife, rutLife;
  std::vector<double> fatigueReliability, rutReliability;
  bool operator==(const OutputResults&) const = default;
  friend void PrintTo(const OutputResults& r, std::ostream* os) {
    *os << "fatigue " << testing::PrintToString(r.fatigue) << " " << r.fatigueLife << ", rutting "
        << testing::PrintToString(r.rutting) << " " << r.rutLife << ", reliabilities "
        << testing::PrintToString(r.fatigueReliability) << " " << testing::PrintToString(r.rutReliability);
  }
};

// The results shown, then a Monte Carlo run's reliabilities.
OutputResults ResultsThenMonteCarlo(Rig& r, LayrixDocData& doc) {
  OutputResults out;
  out.fatigue = r.work.m_dFatigueDamageResult;
  out.rutting = r.work.m_dRutDamageResult;
  out.fatigueLife = ShownResultText(r.work, true);
  out.rutLife = ShownResultText(r.work, false);
  r.view.m_bBasicPageWindow = 1;
  r.view.req.m_bRunMonteCarlo = 1;
  EXPECT_TRUE(r.update.Update(doc));
  out.fatigueReliability.assign(doc.FatMCRel.begin(), doc.FatMCRel.end());
  out.rutReliability.assign(doc.RutMCRel.begin(), doc.RutMCRel.end());
  return out;
}

class LeftOpenOutput : public testing::TestWithParam<LeftOpenCase> {};

TEST_P(LeftOpenOutput, TakesTheChangedStructureAsAFreshOutputDoes) {
  const LeftOpenCase& c = GetParam();
  LayrixDocData doc = c.design();
  Rig open;
  ASSERT_TRUE(open.update.InitialUpdate(doc));
  ASSERT_GT(open.work.m_FatigueModelLayer[0], 0) << "the first design's critical lift is a lower one";
  c.change(doc);
  ASSERT_TRUE(open.update.Recalculate(doc));
  EXPECT_EQ(open.work.m_FatigueModelLayer[0], c.criticalLift);
  LayrixDocData changed = doc;
  const OutputResults leftOpen = ResultsThenMonteCarlo(open, doc);

  Rig fresh;
  ASSERT_TRUE(fresh.update.InitialUpdate(changed));
  EXPECT_EQ(fresh.work.m_FatigueModelLayer[0], c.criticalLift);
  const OutputResults afresh = ResultsThenMonteCarlo(fresh, changed);
  EXPECT_EQ(leftOpen, afresh);
  EXPECT_GT(afresh.fatigue[0], 0);
  EXPECT_TRUE(open.services.messages.Satisfied()) << testing::PrintToString(open.services.messages.Failures());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LeftOpenOutput,
    testing::Values(
        LeftOpenCase{"SpectrumSecondLiftMadeABase", TwoLiftSpectrum, [](LayrixDocData& d) { MadeBases(d, 1, 1); }, 0},
        LeftOpenCase{"SpectrumSecondAndThirdOfThreeMadeBases",
                     [] { return AsphaltLiftsOver(fixture::OneAxleSpectrum(Project()), {2, 3, 2}); },
                     [](LayrixDocData& d) { MadeBases(d, 1, 2); }, 0},
        LeftOpenCase{"EsalsSwitchedToTheSpectrumAsTheSecondLiftIsMadeABase",
                     [] { return AsphaltLiftsOver(Project(), {2, 3}); },
                     [](LayrixDocData& d) {
                       d = fixture::OneAxleSpectrum(d);
                       MadeBases(d, 1, 1);
                     },
                     0},
        LeftOpenCase{"EsalsSecondLiftMadeABase", [] { return AsphaltLiftsOver(Project(), {2, 3}); },
                     [](LayrixDocData& d) { MadeBases(d, 1, 1); }, 0},
        LeftOpenCase{"SpectrumLowerLiftThicker", TwoLiftSpectrum,
                     [](LayrixDocData& d) {
                       d.H[1] = 4;
                       RefreshStructure(d, {});
                     },
                     1}),
    [](const testing::TestParamInfo<LeftOpenCase>& info) { return std::string(info.param.name); });

TEST(OutputUpdateEndToEnd, FirstDesignDamageAndLifeEqualTheTransferFunctionsOfTheEnginesStrains) {
  Rig r;
  LayrixDocData doc = Project();
  ASSERT_TRUE(r.update.InitialUpdate(doc));
  r.view.m_bBasicPageWindow = 1;  // the sheet's pages exist after the first update
  ASSERT_TRUE(r.update.Update(doc));
  EXPECT_TRUE(r.services.messages.Satisfied());
  const OutputWork& w = r.work;
  ASSERT_GT(-w.m_dSeasonStrain[0][0], 0);
  ASSERT_GT(w.m_dSeasonStrain[0][2], 0);
  ASSERT_GT(-w.m_dSeasonStrain[4][0], 0);
  ASSERT_GT(w.m_dSeasonStrain[4][2], 0);

  const fixture::FirstDesignResult expected = fixture::RecomputeFirstDesign(doc, w);
  // The run used the asphalt moduli of the mix at each season's temperature.
  EXPECT_NEAR(w.m_dSeasonE[0][0], expected.asphaltE[0], expected.asphaltE[0] * 1e-12);
  EXPECT_NEAR(w.m_dSeasonE[4][0], expected.asphaltE[1], expected.asphaltE[1] * 1e-12);
  EXPECT_EQ(w.m_dFatigueDamageResult[0], expected.fatigueDamage);
  EXPECT_EQ(w.m_dRutDamageResult[0], expected.rutDamage);
  EXPECT_EQ(ShownResultText(w, true), fixture::LifeShown(expected.fatigueLife));
  EXPECT_EQ(ShownResultText(w, false), fixture::LifeShown(expected.rutLife));
  // The result box shows the same years.
  EXPECT_EQ(w.m_dFatigueResult, std::min(expected.fatigueLife, 50));
  EXPECT_EQ(w.m_dRutResult, std::min(expected.rutLife, 50));
}

// A project file whose designer's seasons were stored below 0 (Fall to Late
// Spring) and beyond the year (Summer), on a new project's structure of 1 psi
// moduli, where a single pass fails every layer, rutting evaluated. Read as
// the program opens it, the shares are held to 0 and 1 year, which makes the
// year, and the output shows Summer with the whole damage, the other seasons
// with none, and "Failed"; no cell is spelled as the run-time spells a
// number without a value ("-1.#INF").
TEST(OutputUpdateEndToEnd, SeasonsStoredBelowZeroAreHeldAndTheFailureIsSharedBySummer) {
  LayrixDocData stored;
  stored.UserClimateData = 1;
  const double typed[5] = {-0.25, -0.5, -1e-140, -2, 1e70};
  std::copy_n(typed, 5, stored.userDur);
  stored.m_RutEvaluation = 1;  // the soil layers' rutting too
  LayrixDocData doc;
  std::string error;
  HeldOnReading kinds;
  ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(stored), doc, error, &kinds)) << error;
  const std::string held = HeldValuesMessage(kinds.lines);
  for (const char* line : {"User-defined climate: Fall length -91.25 days held to 0 days\n",
                           "User-defined climate: Early Spring length -3.65e-138 days held to 0 days\n",
                           "User-defined climate: Summer length 3.65e+072 days held to 365 days\n"
                           "User-defined climate: season lengths brought back to a whole year"})
    EXPECT_NE(held.find(line), std::string::npos) << line << "\nin\n" << held;
  RestoreUnstoredMembers(doc, kinds);
  const double year[5] = {0, 0, 0, 0, 1};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(doc.userDur[s], year[s]) << s;

  Rig r;
  ASSERT_TRUE(r.update.InitialUpdate(doc));
  const OutputWork& w = r.work;
  ASSERT_EQ(w.m_nResultView, 0);
  const std::vector<std::string> shares = {"0", "0", "0", "0", "100.0"};
  for (int row = 0; row <= w.m_nLastThickLayer; ++row)
    EXPECT_EQ(std::vector<std::string>(std::begin(w.m_strTable[row]), std::end(w.m_strTable[row])), shares) << row;
  EXPECT_EQ(ShownResultText(w, true), "Failed");
  EXPECT_EQ(ShownResultText(w, false), "Failed");
}

// The selected-axle simulation evaluates where the plan view's load
// position says: under the first wheel of the 18-kip Dual Tire axle, or
// between its duals (x = 6.75 in.). At the bottom of the asphalt in summer
// the strain along the axle (y) is smaller between the duals and the strain
// across (x) turns compressive there. The values are those of an engine run
// of its own at the two points under the same summer structure and loads.
TEST(OutputUpdateEndToEnd, TheSelectedAxleIsEvaluatedAtThePickedLoadPosition) {
  struct Case {
    const char* name;
    int code, kind, direction;  // direction: packed digits, strain's digit 1 (y) or 0 (x)
    double x;
    const char* summer;
  };
  const Case cases[] = {
      {"under the wheel, y", 6, 0, 67, 0, "-433.7"},
      {"under the wheel, x", 6, 0, 58, 0, "-320.0"},
      {"between the duals, y", 7, 1, 67, 6.75, "-351.5"},
      {"between the duals, x", 7, 1, 58, 6.75, "105.8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    LayrixDocData doc = fixture::FirstDesignSpectrum();
    doc.ResearchMode = 1;
    doc.m_ResultView = 3;  // responses under the selected axle
    doc.m_ExtraInt18 = c.code;
    doc.m_ExtraInt17 = c.kind;
    doc.nDirection[0] = c.direction;
    ASSERT_EQ(doc.nResponse[0], 2) << "row 0 shows a strain at the bottom of the asphalt";
    r.view.m_bBasicPageWindow = 1;
    doc.m_ExtraInt19 = 3;  // Dual Tire 18 kips, chosen on the Basic page
    ASSERT_TRUE(r.update.InitialUpdate(doc));
    ASSERT_EQ(r.work.m_nTrafficItem, 3);
    EXPECT_EQ(r.view.m_AxleResult.x, c.x);
    EXPECT_EQ(r.view.m_AxleResult.y, 0);
    EXPECT_EQ(r.view.m_AxleResult.text[4][0], c.summer);
  }
}

// ---------------------------------------------------------------- the ESAL load run

namespace {

// A design finished on a custom axle (fixture::FinishedCustomAxle), then
// "Custom Truck" and "Finished Traffic".
void FinishTruck(LayrixDocData& d) {
  SetEsalLoadMode(d, 2);
  CompleteEsalTraffic(d);
}

// What a run leaves: the damages behind the result box and the critical
// strains (microstrain) of the first design's two seasons, Fall and Summer,
// at the bottom of the asphalt and on top of the engineered soil.
constexpr int kRunSeasons[2] = {0, 4};
struct Figures {
  double fatigue = 0, rut = 0;
  double strain[2][2] = {};
  bool operator==(const Figures&) const = default;
};

void PrintTo(const Figures& f, std::ostream* os) {
  *os << "damage " << f.fatigue << " / " << f.rut << ", strains";
  for (const auto& season : f.strain) *os << " " << season[0] << " / " << season[1];
}

Figures FiguresOf(const OutputWork& w) {
  Figures f;
  f.fatigue = w.m_dFatigueDamageResult.at(0);
  f.rut = w.m_dRutDamageResult.at(0);
  for (int i = 0; i < 2; ++i) {
    f.strain[i][0] = w.m_dSeasonStrain[kRunSeasons[i]][0];
    f.strain[i][1] = w.m_dSeasonStrain[kRunSeasons[i]][2];
  }
  return f;
}

// The output opened on the project.
Figures Output(LayrixDocData& d) {
  Rig r;
  EXPECT_TRUE(r.update.InitialUpdate(d));
  return FiguresOf(r.work);
}

// The figures of one tire per side from engine calls of their own: in each
// season one tire at (0, 0) of `pressure` psi and `radius` in. on the
// structure the run `run` set up for that season, read under the tire at the
// bottom of the asphalt, in the base there and on top of the engineered soil;
// the damages from those strains by the transfer functions written out once
// more.
Figures OneTirePerSide(const LayrixDocData& d, const OutputWork& run, double pressure, double radius) {
  OutputWork strains = run;
  for (const int s : kRunSeasons) {
    OutputWork set = run;
    SetSeasonStructure(set, s);
    SetSeasonModuli(set, s);
    ElasticCase c;
    std::copy_n(set.m_engE, 5, c.E.begin());
    std::copy_n(set.m_engH, 4, c.h.begin());
    std::copy_n(set.m_engNu, 5, c.nu.begin());
    std::copy_n(set.m_engOption, 3, c.option.begin());
    const double bottom = c.h[0], soil = c.h[0] + c.h[1];
    c.Load(pressure, radius).Point(1, 0, 0, bottom).Point(2, 0, 0, bottom).Point(3, 0, 0, soil);
    EXPECT_EQ(c.Run(), ElasticStatus::Ok);
    strains.m_dSeasonStrain[s][0] = c.critH[0] * 1e6;
    strains.m_dSeasonStrain[s][2] = c.critV[2] * 1e6;
  }
  const fixture::FirstDesignResult life = fixture::RecomputeFirstDesign(d, strains);
  Figures f = FiguresOf(strains);
  f.fatigue = life.fatigueDamage;
  f.rut = life.rutDamage;
  return f;
}

}  // namespace

// "Finished Traffic" with the custom truck writes the design load list's
// entry 3, and the output runs it: one tire per side carrying the wheel of
// the custom axle picked before, at that axle's pressure and the list's
// contact radius. Only a custom Single Tire has the same load; the custom
// axle alone keeps its damages, and the truck saved and reopened runs the
// same.
TEST(OutputUpdateEndToEnd, TheCustomTruckRunsOneTirePerSideWithTheCustomAxlesWheel) {
  struct Case {
    int choice;
    double kips;
    int tires;             // of the custom axle
    double fatigue, rut;   // the custom axle's damages
  } cases[] = {
      {kDualTire, 18, 4, 0.29, 1.05},       {kDualTire, 34, 4, 1.14, 4.45},
      {kDualTandem, 18, 8, 0.053, 0.21},    {kDualTandem, 34, 8, 0.24, 0.89},
      {kDualTridem, 18, 12, 0.018, 0.08},   {kDualTridem, 34, 12, 0.092, 0.35},
      {kSingleTire, 18, 2, 0.54, 2.06},     {kSingleTire, 34, 2, 1.21, 7.24},
      {kSingleTandem, 18, 4, 0.17, 0.45},   {kSingleTandem, 34, 4, 0.51, 1.77},
      {kSingleTridem, 18, 6, 0.073, 0.18},  {kSingleTridem, 34, 6, 0.26, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "custom axle " << c.choice << ", " << c.kips << " kips");
    LayrixDocData d = fixture::FinishedCustomAxle(c.choice, c.kips);
    const Figures custom = Output(d);
    EXPECT_EQ(custom.fatigue, c.fatigue);
    EXPECT_EQ(custom.rut, c.rut);
    const double customRadius = d.m_TrafficValueList2[0];

    FinishTruck(d);
    ASSERT_EQ(d.m_TrafficIntList1[0], 3);
    // The list's radius is that of the custom axle's wheel (its weight as
    // the traffic view shows it).
    const double radius = d.m_TrafficValueList2[0];
    EXPECT_EQ(radius, customRadius);
    EXPECT_NEAR(radius, std::sqrt(c.kips * 1000 / c.tires / (100 * 3.141592654)), 0.002 * radius);
    Rig r;
    ASSERT_TRUE(r.update.InitialUpdate(d));
    const Figures truck = FiguresOf(r.work);
    EXPECT_EQ(truck, OneTirePerSide(d, r.work, 100, radius));
    EXPECT_EQ(truck == custom, c.choice == kSingleTire) << testing::PrintToString(custom);

    LayrixDocData reopened;
    std::string error;
    ASSERT_TRUE(ReadProjectBytes(WriteProjectBytes(d), reopened, error)) << error;
    RestoreUnstoredMembers(reopened);
    EXPECT_EQ(Output(reopened), truck);
  }
}

// The standard axle runs as it always did: its damages and strains, and the
// responses under the selected axle between its duals, to the bit.
TEST(OutputUpdateEndToEnd, TheStandardAxleKeepsItsFiguresAndSelectedAxleResponses) {
  LayrixDocData d = Project();
  d.ResearchMode = 1;
  d.UserStruc() = 1;
  d.m_ResultView = 3;  // responses under the selected axle
  d.m_ExtraInt18 = 7;  // between the duals
  d.m_ExtraInt17 = 1;
  RecalcEsals(d);
  CompleteEsalTraffic(d);
  Rig r;
  ASSERT_TRUE(r.update.InitialUpdate(d));
  EXPECT_EQ(FiguresOf(r.work), (Figures{0.23, 1.04,
                                        {{-243.93994389420419, 607.72080469342905},
                                         {-398.90233169076134, 798.83482975644074}}}));
  const SelectedAxleResult& axle = r.view.m_AxleResult;
  EXPECT_EQ(axle.x, 6.75);
  EXPECT_EQ(axle.y, 0);
  // The strains x, y and z of row 0, Fall and Summer.
  const double strains[2][3] = {{-27.331142163672691, -227.47505726404714, 140.09464864932357},
                                {82.474173845674272, -343.61206060821968, 237.18696375415067}};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(axle.response[9 + k][kRunSeasons[i]][0], strains[i][k]) << i << k;
}

// The truck's selected axle is its one wheel: after a custom Dual Tridem,
// whose load positions lie along its middle axle, the truck is evaluated
// under its wheel at (0, 0).
TEST(OutputUpdateEndToEnd, TheTruckAfterADualTridemIsEvaluatedUnderItsWheel) {
  LayrixDocData d = fixture::FinishedCustomAxle(kDualTridem, 34);
  d.m_ResultView = 3;
  FinishTruck(d);
  Rig r;
  ASSERT_TRUE(r.update.InitialUpdate(d));
  ASSERT_EQ(r.view.basic.m_nLoadPointKind, 0);
  EXPECT_EQ(r.view.m_AxleResult.x, 0);
  EXPECT_EQ(r.view.m_AxleResult.y, 0);
}
