// The output view's design checks: the allowable-stress criterion and its
// thickness search (on a scripted engine and on the real one), the friction
// angles and binder contents a project file held on opening as the checks
// and the mix use them, the thickness goal seek of the damage run, and the
// panel's small rules.

#include "checks/AllowableStress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/LayrixDoc.h"
#include "app/LayrixDocData.h"
#include "app/ProjectFile.h"
#include "engine/FormulasMaterials.h"
#include "engine/LayeredElastic.h"
#include "checks/GoalSeek.h"
#include "output/OutputLoad.h"
#include "output/OutputUpdate.h"
#include "results/OutputViewData.h"
#include "checks/PanelRules.h"
#include "structure/MaterialCommands.h"
#include "platform/Services.h"
#include "structure/MohrCoulomb.h"
#include "structure/RefreshStructure.h"
#include "support/Fakes.h"
#include "support/OpeningProject.h"
#include "support/Projects.h"

namespace {

constexpr double kRad = 0.017453292522222223;

// ---------------------------------------------------------------- criterion

TEST(AllowableStressCriterion, ExcessAndAllowableStress) {
  // Expected values by python3: t = tan(phi/2 + 0.7853981635), excess =
  // s1 - (s3 t^2 + 2 c t), allowable = (2 c + t s3) t.
  struct Case {
    double s1, s3, c, phiDeg, t, excess, allowable;
  };
  const Case cases[] = {
      {60, 10, 5, 40, 2.1445069213389263, -7.4341685700948688, 67.434168570094869},
      {30, 2, 1.5, 35, 1.9209821276392012, 16.856708947663932, 13.143291052336068},
      {20, 0, 3, 0, 1.0000000002051035, 13.999999998769379, 6.0000000012306209},
  };
  for (const Case& k : cases) {
    const double phi = k.phiDeg * kRad;
    EXPECT_DOUBLE_EQ(PassiveFactor(phi), k.t);
    EXPECT_NEAR(ExcessStress(k.s1, k.s3, k.c, phi), k.excess, 1e-12);
    EXPECT_NEAR(AllowableStress(k.c, phi, k.s3), k.allowable, 1e-12);
    // The criterion holds exactly when the excess is negative.
    EXPECT_EQ(k.s1 < AllowableStress(k.c, phi, k.s3), ExcessStress(k.s1, k.s3, k.c, phi) < 0);
  }
}

// The steepest friction angle the strength dialog takes, 89.9 degrees,
// gives a finite, positive allowable stress (by python3 as above, c 5 psi,
// s3 10 psi). At 90 degrees the passive factor stands at its pole (about
// -4.9e9) and the allowable stress near 2.4e19 times s3: every design passed.
TEST(AllowableStressCriterion, TheSteepestFrictionAngleTakenGivesAFiniteAllowableStress) {
  const double steepest = CheckFriction(40, 90).value;
  EXPECT_EQ(steepest, 89.9);
  const double phi = steepest * kRad;
  EXPECT_NEAR(PassiveFactor(phi), 1145.9155685499845, 1e-6);
  const double allowable = AllowableStress(5, phi, 10);
  EXPECT_TRUE(std::isfinite(allowable));
  EXPECT_GT(allowable, 0);
  EXPECT_NEAR(allowable, 13142684.058137843, 0.01);
}

TEST(AllowableStressCriterion, CheckPointDepth) {
  struct Case {
    double h;
    bool percent;
    int position;
  };
  // 6.0 in. is checked at its bottom; 6.5 in. at RoundTo(92.3) = 92 %.
  const Case cases[] = {{3.0, false, 2}, {6.0, false, 2}, {6.5, true, 92}, {8.0, true, 75}, {12.0, true, 50}};
  for (const Case& k : cases) {
    const CheckPosition p = CheckPositionIn(k.h);
    EXPECT_EQ(p.percent, k.percent) << k.h;
    EXPECT_EQ(p.position, k.position) << k.h;
  }
  const double h[4] = {5, 8, 6, 0};
  EXPECT_DOUBLE_EQ(ShownCheckDepth(h, 1), 11.0);  // 5 + min(8, 6)
  EXPECT_DOUBLE_EQ(ShownCheckDepth(h, 2), 19.0);  // 5 + 8 + 6 (exactly 6 adds itself)
}

// ---------------------------------------------------------------- the search

// The first design loaded as the output view loads it, with a base of known
// strength in both pairs.
struct CheckFixture {
  OutputWork w;
  OutputViewData v;
  explicit CheckFixture(LayrixDocData d = fixture::FinishedFirstDesign()) {
    LoadOutputWork(d, w, v);
    SetStrength(5.0, 40.0, 5.0, 40.0);
  }
  void SetStrength(double c1, double phi1, double c2, double phi2) {
    v.m_dStrength[0] = c1;
    v.m_dStrength[1] = c2;
    v.m_dStrength[2] = phi1 * kRad;
    v.m_dStrength[3] = phi2 * kRad;
  }
};

// A scripted engine: a vertical stress that depends on the first layer's
// engine thickness, no horizontal or shear stress; it records every call.
struct ScriptedEngine {
  std::function<double(const OutputWork&)> sigmaZ;
  std::vector<double> depths, h1;
  std::vector<int> layers, points;
  ElasticStepRun Run() {
    return [this](OutputWork& w) {
      std::fill(std::begin(w.m_engResults), std::end(w.m_engResults), 0.0);
      for (int i = 0; i < w.m_nEngPoints; ++i)
        w.m_engResults[ElasticResultIndex(ElasticResultBlock::SigmaZ, i)] = sigmaZ(w);
      depths.push_back(w.m_engPointZ[0]);
      layers.push_back(w.m_engPointLayer[0]);
      points.push_back(w.m_nEngPoints);
      h1.push_back(w.m_engH[0]);
    };
  }
};

TEST(AllowableStressSearch, FindsTheFirstPassingThicknessAndLeavesLayer1AsItWas) {
  CheckFixture f;
  ScriptedEngine engine;
  // Fails (100 psi) below 6.25 in., passes (1 psi) from there on.
  engine.sigmaZ = [](const OutputWork& w) { return w.m_engH[0] < 6.25 ? 100.0 : 1.0; };
  const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, engine.Run());
  ASSERT_TRUE(r.evaluated);
  EXPECT_EQ(r.passes, 14);  // 5.0, 5.1, ... 6.3
  EXPECT_NEAR(r.requiredH, 6.3, 1e-9);
  EXPECT_TRUE(r.met);
  EXPECT_TRUE(r.showWindow);  // the current design fails
  EXPECT_GE(r.first.sigma1, r.first.allowable);
  EXPECT_LT(r.last.sigma1, r.last.allowable);
  EXPECT_DOUBLE_EQ(f.w.m_dMeanH[0], 5.0);
  // The 8 in. base is checked at 75 % of its thickness: 5 + 6 = 11 in., in
  // layer 2; the single tire has one point, the duals two.
  EXPECT_DOUBLE_EQ(r.depth, 11.0);
  EXPECT_DOUBLE_EQ(engine.depths[0], 11.0);
  EXPECT_EQ(engine.layers[0], 2);
  EXPECT_EQ(engine.points[0], 1);
  EXPECT_EQ(engine.points[1], 2);
  // One used season (Fall; Summer is never visited in seasonal mode) and two
  // tires: two calls a pass.
  EXPECT_EQ(engine.depths.size(), 28u);
}

TEST(AllowableStressSearch, ShowsTheWindowByTheOptionsAndTheFirstPass) {
  struct Case {
    const char* name;
    double sigmaZ;
    int always, ifFailed;
    bool shown;
  };
  const Case cases[] = {
      {"passing, show if failed", 1.0, 0, 1, false},
      {"passing, always show", 1.0, 1, 0, true},
      {"failing, show if failed", 100.0, 0, 1, true},
      {"failing, neither option", 100.0, 0, 0, true},
  };
  for (const Case& k : cases) {
    CheckFixture f;
    f.v.m_CriticalStress1 = k.always;
    f.v.m_CriticalStress2 = k.ifFailed;
    ScriptedEngine engine;
    engine.sigmaZ = [&](const OutputWork&) { return k.sigmaZ; };
    const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, engine.Run());
    EXPECT_EQ(r.showWindow, k.shown) << k.name;
    EXPECT_DOUBLE_EQ(f.w.m_dMeanH[0], 5.0) << k.name;
  }
}

TEST(AllowableStressSearch, SeasonsStrengthAndTheCriticalSeason) {
  // Every season in use with the same stresses: seasonal mode visits Fall to
  // Late Spring (four seasons, never Summer); equal excesses leave the
  // critical season with the first one found, a weaker spring pair moves it.
  struct Case {
    double c2;
    int critical;
  };
  for (const Case& k : {Case{5.0, 0}, Case{2.0, 2}}) {
    LayrixDocData d = fixture::FinishedFirstDesign();
    for (int s = 0; s < 5; ++s) {
      d.bSeason[s] = 1;
      d.userDur[s] = 0.2;
    }
    CheckFixture f(d);
    f.SetStrength(5.0, 40.0, k.c2, 40.0);
    ScriptedEngine engine;
    engine.sigmaZ = [](const OutputWork&) { return 30.0; };
    const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, engine.Run());
    EXPECT_EQ(r.criticalSeason, k.critical) << k.c2;
    EXPECT_EQ(engine.depths.size() % 8, 0u) << "four seasons, two tires a pass";
  }
}

TEST(AllowableStressSearch, FaultsAreMended) {
  // No tire pressure: no contact area, nothing to evaluate, no window (the
  // radius would otherwise be infinite).
  {
    CheckFixture f;
    f.v.m_dMohrP[0] = f.v.m_dMohrP[1] = 0;
    f.v.m_dMohrR[0] = f.v.m_dMohrR[1] = 0;
    ScriptedEngine engine;
    engine.sigmaZ = [](const OutputWork&) { return 100.0; };
    const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, engine.Run());
    EXPECT_FALSE(r.evaluated);
    EXPECT_FALSE(r.showWindow);
    EXPECT_TRUE(engine.depths.empty());
  }
  // Layer 1 in lifts: one pass on the period equivalent thickness, not
  // adjustable, and layer 1 back at its start thickness afterwards.
  {
    CheckFixture f;
    f.v.m_nLifts[0] = 1;
    ScriptedEngine engine;
    engine.sigmaZ = [](const OutputWork&) { return 100.0; };
    const std::vector<double> lifts = {4.4, 4.4, 4.4, 4.4, 4.4};
    const AllowableStressResult r = CheckAllowableStress(f.w, f.v, lifts, engine.Run());
    EXPECT_EQ(r.passes, 1);
    EXPECT_FALSE(r.adjustable);
    EXPECT_FALSE(r.met);
    EXPECT_DOUBLE_EQ(engine.h1[0], 4.4);
    EXPECT_DOUBLE_EQ(f.w.m_dMeanH[0], 5.0);
    const AllowableStressTexts t = AllowableStressWindowTexts(r, "Class 5", false, 5.0);
    EXPECT_EQ(t.currentH, "5.00");
  }
  // Still failing after 100 passes: the last thickness is said not to meet
  // the criterion.
  {
    CheckFixture f;
    ScriptedEngine engine;
    engine.sigmaZ = [](const OutputWork&) { return 100.0; };
    const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, engine.Run());
    EXPECT_EQ(r.passes, 100);
    EXPECT_NEAR(r.requiredH, 14.9, 1e-9);
    EXPECT_FALSE(r.met);
    const AllowableStressTexts t = AllowableStressWindowTexts(r, "Class 5", false, 5.0);
    EXPECT_EQ(t.requiredH, "14.90");
    EXPECT_EQ(t.verdict, "Not met: the layer still fails at 14.90 in.");
  }
  // No strength entered for some season (cohesion and friction angle 0 in
  // either pair, as the Summer/Fall values typed in design mode leave the
  // Spring pair): nothing to check that season against, no window and no
  // search. A cohesionless material (friction only) is checked.
  struct Strength {
    double c1, phi1, c2, phi2;
    bool missing;
  };
  for (const Strength& k : {Strength{0, 0, 0, 0, true}, Strength{5, 40, 0, 0, true}, Strength{0, 0, 5, 40, true},
                            Strength{0, 40, 0, 38, false}}) {
    CheckFixture f;
    f.SetStrength(k.c1, k.phi1, k.c2, k.phi2);
    EXPECT_EQ(StrengthMissing(f.v), k.missing) << k.c1 << " " << k.c2;
    ScriptedEngine engine;
    engine.sigmaZ = [](const OutputWork&) { return 30.0; };
    const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, engine.Run());
    EXPECT_EQ(r.evaluated, !k.missing);
    EXPECT_EQ(engine.depths.empty(), k.missing);
    if (k.missing) EXPECT_FALSE(r.showWindow);
  }
  // A material far stronger than its loads (every excess below -1000): the
  // pass records its real stresses and season rather than zeros.
  {
    CheckFixture f;
    f.SetStrength(1000, 40, 1000, 40);
    ScriptedEngine engine;
    engine.sigmaZ = [](const OutputWork&) { return 30.0; };
    const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, engine.Run());
    EXPECT_TRUE(r.met);
    EXPECT_GT(r.first.sigma1, 30.0);  // the load and the overburden
    EXPECT_EQ(r.criticalSeason, 0);
  }
}

// Layer 1 in lifts, weekly analysis: every week runs at that week's
// equivalent thickness of the lifts (its design and engine thickness set up
// with it), not at the first week of its season.
TEST(AllowableStressSearch, LiftsRunEachWeekAtItsOwnEquivalentThickness) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.m_WeeklyHMA = 1;
  d.ResearchMode = 1;
  CheckFixture f(d);
  ASSERT_EQ(f.w.m_nSeasonMode, 1);
  f.v.m_nLifts[0] = 1;
  std::vector<double> lifts(52);
  for (int k = 0; k < 52; ++k) lifts[k] = 4.0 + 0.01 * k;  // a thickness of its own in every week
  ScriptedEngine engine;
  engine.sigmaZ = [](const OutputWork&) { return 1.0; };
  const AllowableStressResult r = CheckAllowableStress(f.w, f.v, lifts, engine.Run());
  ASSERT_EQ(r.passes, 1);
  // The steps run from Early Spring's first week to the last week before
  // Fall; two tires a step, mean values (the design thickness is the mean).
  const int first = ((f.w.m_nSeasonFirstWeek[2] - f.w.m_nSeasonFirstWeek[0]) % 52 + 52) % 52;
  ASSERT_EQ(engine.h1.size(), 2u * (52 - first));
  for (int k = first; k < 52; ++k) {
    EXPECT_DOUBLE_EQ(engine.h1[2 * (k - first)], lifts[k]) << k;
    EXPECT_DOUBLE_EQ(engine.h1[2 * (k - first) + 1], lifts[k]) << k;
  }
  EXPECT_DOUBLE_EQ(f.w.m_dMeanH[0], 5.0);
}

TEST(AllowableStressSearch, AdoptedThicknessInSIIsTheRoundedMillimetres) {
  CheckFixture f;
  ScriptedEngine engine;
  engine.sigmaZ = [](const OutputWork& w) { return w.m_engH[0] < 6.25 ? 100.0 : 1.0; };
  const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, engine.Run());
  const double entry = AdoptRequiredThickness(r, true, f.w, f.v);
  EXPECT_DOUBLE_EQ(entry, 160.0);  // 6.3 in. = 160.02 mm
  EXPECT_DOUBLE_EQ(f.v.m_dStressNewH, 160.0 / 25.4);
  EXPECT_DOUBLE_EQ(f.w.m_dMeanH[0], 160.0 / 25.4);
  EXPECT_EQ(f.v.m_bStressThicknessAdjusted, 1);
}

TEST(AllowableStressSearch, RealEngineRequiredThicknessIsTheFirstThatPasses) {
  CheckFixture f;
  f.SetStrength(2.0, 35.0, 2.0, 35.0);
  const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, RealElasticStep());
  ASSERT_TRUE(r.evaluated);
  ASSERT_TRUE(r.met);
  ASSERT_GT(r.passes, 1);
  // Starting 0.1 in. below the required thickness fails in the first pass;
  // starting at it passes at once.
  CheckFixture below;
  below.SetStrength(2.0, 35.0, 2.0, 35.0);
  below.w.m_dMeanH[0] = r.requiredH - 0.1;
  const AllowableStressResult b = CheckAllowableStress(below.w, below.v, {}, RealElasticStep());
  EXPECT_GE(b.first.sigma1, b.first.allowable);
  EXPECT_EQ(b.passes, 2);
  CheckFixture at;
  at.SetStrength(2.0, 35.0, 2.0, 35.0);
  at.w.m_dMeanH[0] = r.requiredH;
  const AllowableStressResult a = CheckAllowableStress(at.w, at.v, {}, RealElasticStep());
  EXPECT_EQ(a.passes, 1);
  EXPECT_TRUE(a.met);
}

// ---------------------------------------------------------------- a project file's values held

// A project saved by an earlier build with values its windows no longer take,
// opened as the program opens it: the strict recorder takes the boxes.
class HeldOnOpening : public fixture::OpeningProject {};

// The first design with both friction angles of its Class 5 base at `phi`
// degrees, its cohesions as they are.
LayrixDocData WithFriction(double phi) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  double* pair = d.m_StrengthPairs[0][2];
  double springC = 0, summerFallC = 0, springPhi = 0, summerFallPhi = 0, cohesions = pair[0];
  PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, cohesions, pair[1], false);
  springPhi = summerFallPhi = phi;
  PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, cohesions, pair[1], true);
  return d;
}

AllowableStressResult CheckProject(LayrixDocData d) {
  OutputWork w;
  OutputViewData v;
  LoadOutputWork(d, w, v);
  return CheckAllowableStress(w, v, {}, RealElasticStep());
}

// Earlier builds took 90 degrees: at the pole of the passive factor the
// allowable stress was -58,510,000,000 psi and the base "still failed" after
// 100 passes. Opened, the angle is held to 89.9, where the design meets at
// once, and checked as a project that stored 89.9.
TEST_F(HeldOnOpening, AFrictionAngleOf90OrMoreIsCheckedAs89Point9) {
  struct Case {
    double stored, held;
    const char* said;  // null: nothing is said
  };
  const Case cases[] = {
      {90, 89.9,
       "Aggregate Base, Druvo Class 5: Spring friction angle 90 held to 89.9\n"
       "Aggregate Base, Druvo Class 5: Summer/Fall friction angle 90 held to 89.9\n"},
      {99.9, 89.9, "Summer/Fall friction angle 99.9 held to 89.9"},
      {89.9, 89.9, nullptr},
      {40, 40, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.said) boxes.Expect(c.said);
    const LayrixDocData opened = SaveAndOpen(WithFriction(c.stored));
    EXPECT_EQ(Boxes(), c.said ? 1u : 0u);
    const AllowableStressResult r = CheckProject(opened), expected = CheckProject(WithFriction(c.held));
    ASSERT_TRUE(r.evaluated);
    EXPECT_DOUBLE_EQ(r.phi, c.held * kRad);
    EXPECT_EQ(r.met, expected.met);
    EXPECT_EQ(r.passes, expected.passes);
    EXPECT_DOUBLE_EQ(r.first.allowable, expected.first.allowable);
    if (c.held == 89.9) {
      EXPECT_TRUE(r.met);
      EXPECT_EQ(r.passes, 1);
    }
  }
}

// The first design with the binder content `pb` in every mix record.
LayrixDocData WithBinderContent(double pb) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  for (auto& mix : d.m_MixRecord) mix[kMixPb] = pb;
  return d;
}

// A binder content outside 0 to 1,000 % (the dynamic modulus dialog took
// 1e300) is used as its bound: the output's mix, its effective binder volume
// and the asphalt's moduli by season, are those of a project that stored it.
TEST_F(HeldOnOpening, ABinderContentOutside0To1000PercentIsUsedAsItsBound) {
  struct Case {
    double stored, held;
    const char* said;
  };
  const Case cases[] = {
      {-1, 0, "HMA lift 1: binder content -1 % held to 0 %\nHMA lift 2: binder content -1 % held to 0 %"},
      {1e300, 1000, "HMA lift 4: binder content 1e+300 % held to 1,000 %"},
      {1000, 1000, nullptr},
      {5.2, 5.2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.said) boxes.Expect(c.said);
    LayrixDocData opened = SaveAndOpen(WithBinderContent(c.stored));
    EXPECT_EQ(Boxes(), c.said ? 1u : 0u);
    for (const auto& mix : opened.m_MixRecord) EXPECT_EQ(mix[kMixPb], c.held);
    LayrixDocData stored = WithBinderContent(c.held);
    OutputWork w, expected;
    OutputViewData v, expectedView;
    LoadOutputWork(opened, w, v);
    LoadOutputWork(stored, expected, expectedView);
    for (int rec = 0; rec < 4; ++rec)
      for (int k = 0; k < kMixValues; ++k) EXPECT_EQ(w.m_dMixInputs[rec][k], expected.m_dMixInputs[rec][k]);
    for (int s = 0; s < 5; ++s) EXPECT_EQ(w.m_dSeasonE[s][0], expected.m_dSeasonE[s][0]) << s;
  }
}

// Both in one project: one box names them all. Saved, the project keeps the
// held values and opens again without a word.
TEST_F(HeldOnOpening, OneBoxSaysEveryValueHeldAndTheSavedProjectOpensQuietly) {
  LayrixDocData d = WithFriction(95);
  d.m_MixRecord[2][kMixPb] = 2000;
  boxes.Expect("Summer/Fall friction angle 95 held to 89.9\nHMA lift 3: binder content 2,000 % held to 1,000 %");
  const std::string path = (folder / "earlier.lrv").string();
  std::string error;
  ASSERT_TRUE(SaveProjectFile(path, d, error)) << error;
  {
    CLayrixDoc doc(&RestoreUnstoredMembers);
    ASSERT_TRUE(doc.OnOpenDocument(path, error)) << error;
    EXPECT_EQ(Boxes(), 1u);
    ASSERT_TRUE(doc.OnSaveDocument(path, error)) << error;
  }
  CLayrixDoc again(&RestoreUnstoredMembers);
  ASSERT_TRUE(again.OnOpenDocument(path, error)) << error;
  EXPECT_EQ(Boxes(), 0u);
  EXPECT_EQ(again.m_MixRecord[2][kMixPb], 1000);
  EXPECT_DOUBLE_EQ(CheckProject(again).phi, 89.9 * kRad);
}

// ---------------------------------------------------------------- goal seek

// Damage runs whose damages are given functions of the thicknesses.
class ScriptedDamage : public IOutputRuns {
 public:
  std::function<double(const OutputWork&)> fatigue, rutting;
  int esalRuns = 0, axleRuns = 0;
  void CalculateDamage(OutputWork& w) override {
    ++esalRuns;
    Fill(w);
  }
  void CalculateAxleDamage(OutputWork& w) override {
    ++axleRuns;
    Fill(w);
  }
  void RunMonteCarlo(OutputWork&, const MonteCarloFiles&) override {}
  void SimulateSelectedAxle(OutputWork&, const SelectedAxleOptions&, SelectedAxleResult&) override {}
  void RunBatch(OutputWork&, const BatchSettings&) override {}

 private:
  void Fill(OutputWork& w) {
    w.m_dFatigueDamageResult = {fatigue(w)};
    w.m_dRutDamageResult = {rutting(w)};
    for (int k = 0; k < 4; ++k) w.m_dDesignH[k] = w.m_dMeanH[k];
  }
};

TEST(GoalSeek, StepsFloorsAndTheRunLimit) {
  struct Case {
    const char* name;
    int layer;
    double start;
    std::function<double(const OutputWork&)> fatigue, rutting;
    bool converged;
    int runs;
    double found;
  };
  auto half = [](const OutputWork&) { return 0.5; };
  const Case cases[] = {
      // Rutting of the base: 10 / h; 8 -> 9 -> 10 (damage 1.0 still grows) -> 11.
      {"base grows by 1 in.", 1, 8, half, [](const OutputWork& w) { return 10 / w.m_dMeanH[1]; }, true, 4, 11},
      // From 15 it shrinks until 10, grows back to 11 and ends there.
      {"base shrinks, then grows once", 1, 15, half, [](const OutputWork& w) { return 10 / w.m_dMeanH[1]; }, true, 7,
       11},
      // Fatigue grows layer 1 by 0.1 in.: 5.25 / h reaches 0.99 at 5.3.
      {"fatigue grows layer 1", 0, 5.0, [](const OutputWork& w) { return 5.25 / w.m_dMeanH[0]; }, half, true, 4, 5.3},
      // A thickness is first rounded: 7.6 in. of base is taken as 8.
      {"base rounded to whole inches", 1, 7.6, half, [](const OutputWork& w) { return 10 / w.m_dMeanH[1]; }, true, 4,
       11},
      // Never enough damage to stop: 3 -> 2 -> 1 -> 0 (landing on the floor
      // counts as an increase; the next run ends the seek).
      {"base floor 0", 1, 3, half, half, true, 4, 0},
      {"layer 1 floor 1.0 in.", 0, 1.2, half, half, true, 3, 1.0},
      // Never below the limit: 100 runs and the last thickness.
      {"never converges", 1, 8, half, [](const OutputWork&) { return 2.0; }, false, 100, 108},
  };
  for (const Case& k : cases) {
    CheckFixture f;
    f.w.m_dMeanH[k.layer] = k.start;
    ScriptedDamage runs;
    runs.fatigue = k.fatigue;
    runs.rutting = k.rutting;
    GoalSeekRequest q;
    q.layer = k.layer;
    const GoalSeekResult r = RunGoalSeek(f.w, runs, q);
    EXPECT_EQ(r.converged, k.converged) << k.name;
    EXPECT_EQ(r.runs, k.runs) << k.name;
    EXPECT_NEAR(r.thickness, k.found, 1e-9) << k.name;
    EXPECT_EQ(runs.axleRuns, 0) << k.name;
  }
}

TEST(GoalSeek, LiftsSpectraAndNoDamage) {
  // Fatigue over a layer of lifts: layer 1 cannot grow, the seek stops unmet.
  {
    CheckFixture f;
    ScriptedDamage runs;
    runs.fatigue = [](const OutputWork&) { return 2.0; };
    runs.rutting = [](const OutputWork&) { return 0.5; };
    GoalSeekRequest q;
    q.layer1Lifts = 1;
    const GoalSeekResult r = RunGoalSeek(f.w, runs, q);
    EXPECT_FALSE(r.converged);
    EXPECT_EQ(r.runs, 1);
    EXPECT_DOUBLE_EQ(r.thickness, 5.0);
    EXPECT_EQ(GoalSeekNotConvergedText(r, false),
              "The thickness goal seek did not bring the damage below its limit in 1 damage runs. The thickness "
              "shown (5.00 in.) is the last one tried.");
  }
  // Load-spectrum traffic runs the load-spectrum driver.
  {
    CheckFixture f;
    f.w.m_bLoadSpectrum = 1;
    ScriptedDamage runs;
    runs.fatigue = [](const OutputWork&) { return 0.5; };
    runs.rutting = [](const OutputWork& w) { return 10 / w.m_dMeanH[1]; };
    GoalSeekRequest q;
    q.layer = 1;
    const GoalSeekResult r = RunGoalSeek(f.w, runs, q);
    EXPECT_TRUE(r.converged);
    EXPECT_EQ(runs.esalRuns, 0);
    EXPECT_EQ(runs.axleRuns, 4);
  }
  // No damage at all: nothing changes.
  {
    CheckFixture f;
    ScriptedDamage runs;
    runs.fatigue = runs.rutting = [](const OutputWork&) { return 0.0; };
    const GoalSeekResult r = RunGoalSeek(f.w, runs, {});
    EXPECT_TRUE(r.noDamage);
    EXPECT_EQ(r.runs, 1);
    EXPECT_DOUBLE_EQ(f.w.m_dMeanH[0], 5.0);
  }
  // A base seeked below 3 in. with an allowable-stress option on warns once.
  {
    CheckFixture f;
    f.w.m_dMeanH[1] = 4;
    ScriptedDamage runs;
    runs.fatigue = runs.rutting = [](const OutputWork&) { return 0.5; };
    GoalSeekRequest q;
    q.layer = 1;
    q.stressCheckOn = true;
    EXPECT_TRUE(RunGoalSeek(f.w, runs, q).thinBaseWarning);
  }
}

// A refused engine call stops each check at once with the refusal's message
// and no result: the allowable-stress check (scripted and real engine) and
// the goal seek (a refused damage run).
TEST(DesignChecks, ARefusedAnalysisStopsTheCheckWithItsMessageAndNoResult) {
  {
    CheckFixture f;
    ScriptedEngine engine;
    engine.sigmaZ = [](const OutputWork&) { return 100.0; };  // fails: the search would go on
    const ElasticStepRun scripted = engine.Run();
    int calls = 0;
    const ElasticStepRun refusing = [&](OutputWork& w) {
      scripted(w);
      if (++calls == 2) w.m_engOutcome = {ElasticStatus::BadPoint, 1};
    };
    const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, refusing);
    EXPECT_EQ(r.refusal, "Fall: the layered elastic analysis refused its input: An evaluation point is invalid: "
                         "its depth may not be negative. (point 2)");
    EXPECT_EQ(f.w.m_strRunRefused, r.refusal);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(r.evaluated);
    EXPECT_FALSE(r.showWindow);
    EXPECT_DOUBLE_EQ(f.w.m_dMeanH[0], 5.0);
  }
  {
    LayrixDocData d = fixture::FinishedFirstDesign();
    d.H[0] = 0;
    CheckFixture f(d);
    const AllowableStressResult r = CheckAllowableStress(f.w, f.v, {}, RealElasticStep());
    EXPECT_EQ(r.refusal.rfind("Fall: the layered elastic analysis refused its input: A layer thickness", 0), 0u)
        << r.refusal;
    EXPECT_FALSE(r.showWindow);
  }
  {
    // The third damage run of a seek is refused: the seek stops there.
    struct RefusingDamage : ScriptedDamage {
      void CalculateDamage(OutputWork& w) override {
        ScriptedDamage::CalculateDamage(w);
        w.m_strRunRefused = esalRuns == 3 ? "Winter: refused" : "";
      }
    };
    CheckFixture f;
    RefusingDamage runs;
    runs.fatigue = [](const OutputWork&) { return 0.5; };
    runs.rutting = [](const OutputWork& w) { return 10 / w.m_dMeanH[1]; };
    GoalSeekRequest q;
    q.layer = 1;
    const GoalSeekResult r = RunGoalSeek(f.w, runs, q);
    EXPECT_EQ(r.refusal, "Winter: refused");
    EXPECT_EQ(r.runs, 3);
    EXPECT_FALSE(r.converged);
  }
}

TEST(GoalSeek, RealDamageRunsBringTheDamageToItsLimitWithinOneStep) {
  CheckFixture f;
  EngineRuns runs;
  GoalSeekRequest q;
  q.layer = 0;
  const GoalSeekResult r = RunGoalSeek(f.w, runs, q);
  ASSERT_TRUE(r.converged);
  EXPECT_LT(f.w.m_dFatigueDamageResult[0], 1.0);
  EXPECT_LT(f.w.m_dRutDamageResult[0], 1.0);
  // One step thinner, a damage reaches its limit again.
  f.w.m_dMeanH[0] = r.thickness - 0.1;
  runs.CalculateDamage(f.w);
  EXPECT_TRUE(f.w.m_dFatigueDamageResult[0] >= 1.0 || f.w.m_dRutDamageResult[0] >= 1.0);
}

// ---------------------------------------------------------------- panel rules

TEST(PanelRules, ClickableLayersHotCellAndSoilGroup) {
  struct Click {
    int type, level;
    bool fixed, clickable;
  };
  const Click clicks[] = {{0, 0, false, true},  {2, 0, true, true},  {4, 0, false, false}, {1, 1, true, true},
                          {3, 1, true, false}, {3, 1, false, true}, {0, 2, false, false}};
  for (const Click& k : clicks)
    EXPECT_EQ(LayerBoxClickable(k.type, k.level, k.fixed), k.clickable) << k.type << " " << k.level;
  EXPECT_EQ(HotDamageCell(true, true, 0, 1), 2);
  EXPECT_EQ(HotDamageCell(true, true, 1, 1), -1);
  EXPECT_EQ(HotDamageCell(true, false, 0, 1), -1);
  EXPECT_EQ(HotDamageCell(false, true, 0, 1), -1);
  const int soil[][3] = {{-1, 57, 2}, {0, 0, 0}, {2, 2, 0}, {3, 3, 1}, {5, 5, 1}, {40, 40, 1}, {6, 6, 2}};
  for (const auto& k : soil) {
    EXPECT_EQ(FwdSoilGroup(k[0]).soilClass, k[1]);
    EXPECT_EQ(FwdSoilGroup(k[0]).group, k[2]) << k[0];
  }
}

// What a click on a layer box opens, on the first design's structure (HMA,
// aggregate base, soil) changed one field at a time.
TEST(PanelRules, LayerBoxClickOpensLiftsSubLayersOrTheClassMenu) {
  using K = PanelLayerClick;
  struct Case {
    const char* name;
    void (*change)(LayrixDocData&);
    int layer;
    bool fixed;
    K::Kind kind;
    int menu;
  };
  const Case cases[] = {
      {"asphalt", [](LayrixDocData&) {}, 0, false, K::HmaLifts, -1},
      {"base", [](LayrixDocData&) {}, 1, false, K::Menu, kAggMenu},
      {"base, research", [](LayrixDocData& d) { d.ResearchMode = 1; }, 1, false, K::Menu, kAggGeoMenu},
      {"subbase", [](LayrixDocData& d) { d.nMat[1] = 3; }, 1, false, K::Menu, kAggSbMenu},
      {"base with sub-layers", [](LayrixDocData& d) { d.nLifts[1] = 1; }, 1, false, K::SubLayers, -1},
      {"base with the geogrid", [](LayrixDocData& d) { d.m_nGeogrid() = 1; }, 1, false, K::SubLayers, -1},
      {"soil", [](LayrixDocData&) {}, 2, false, K::None, -1},
      {"below the structure", [](LayrixDocData&) {}, 3, false, K::None, -1},
      {"Advanced", [](LayrixDocData& d) { d.StrucMode = 2; }, 1, false, K::None, -1},
      {"Intermediate, fixed base", [](LayrixDocData& d) { d.StrucMode = 1; }, 1, true, K::None, -1},
      {"Intermediate, fixed asphalt", [](LayrixDocData& d) { d.StrucMode = 1; }, 0, true, K::HmaLifts, -1},
      {"layer 4 base, lifts of another", [](LayrixDocData& d) { d.HMALayers = 4, d.nMat[3] = 2; }, 3, false,
       K::Menu, kAggMenu},
  };
  for (const Case& c : cases) {
    LayrixDocData d = fixture::FirstDesign();
    c.change(d);
    const PanelLayerClick click = ClickPanelLayer(d, c.layer, c.fixed);
    EXPECT_EQ(click.kind, c.kind) << c.name;
    EXPECT_EQ(click.menu, c.menu) << c.name;
  }
}

}  // namespace
