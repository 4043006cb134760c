// The damage drivers end to end on a small project: damage per model, season
// and layer and the design life recomputed here from the engine's strains,
// with the transfer functions and sums written out once more; cancel, the
// data file that cannot be opened, a second run while one is going, the
// first weekly step, and the plain reports of extreme strains.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "engine/Damage.h"
#include "engine/LayeredElastic.h"
#include "output/OutputWorkCopy.h"
#include "support/Files.h"
#include "support/Projects.h"
#include "support/RunServices.h"
#include "platform/Clock.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

namespace {

using namespace fixture;

// ---- The recomputation, written out apart from the drivers.
//
// Wheels: one dual set of the 18-kip axle, 4500 lb a tyre at 80 psi
// (document Pressure[8]), radius sqrt(4500 / (80 pi)), 13.5 in. apart
// (xSpace[8]). Strains across the dual (EngineStrains): the asphalt's at its
// bottom, the vertical strains at the tops of the layers
// below it.
struct Stack {
  double E[5], h[4], nu[5];
  double z[4];   // the asphalt bottom, then the tops of layers 1..3
  int layer[4];  // the (1-based) layer each depth is computed in
};

struct Strains {
  double hmaTension;       // largest horizontal tension at the asphalt bottom (positive)
  double vertical[4];      // largest vertical compression at the top of layers 1..3
};

// The fixture's structure in a season: asphalt 4.5, base 6, engineered soil
// 12 over the subgrade (repeated in the fifth position).
Stack FixtureStack(int season) {
  const double* e = kE[season];
  return {{e[0], e[1], e[2], e[3], e[3]}, {4.5, 6, 12, 0}, {kNu[0], kNu[1], kNu[2], kNu[3], kNu[3]},
          {4.5, 4.5, 10.5, 22.5}, {1, 2, 3, 4}};
}

// Early spring with the new project's thaw depth of 18 in., from the split's
// table: the depth lies in the engineered soil (10.5 to 22.5), which becomes
// its thawed top (to 18, Late Spring values, as soils take above the thaw
// depth) over its frozen bottom (Early Spring values); the asphalt and the
// base above take their Early Spring values, the subgrade below its Early
// Spring ones and moves to the fifth position. No point lies deeper than 18
// in. in a layer above the fourth, so none moves.
Stack ThawedFixtureStack() {
  Stack st = FixtureStack(2);
  const double e[5] = {kE[2][0], kE[2][1], kE[3][2], kE[2][2], kE[2][3]};
  const double h[4] = {4.5, 6, 18 - 10.5, 22.5 - 18};
  std::copy(e, e + 5, st.E);
  std::copy(h, h + 4, st.h);
  return st;
}

Strains EngineStrains(const Stack& st) {
  LayeredElasticEngine engine;
  const double option[3] = {1, 1, 1};
  const double radius = std::sqrt(4500.0 / (80.0 * 3.141592654));
  const double p[2] = {80, 80}, a[2] = {radius, radius}, lx[2] = {0, 13.5}, ly[2] = {0, 0};
  // Across the dual: under a tyre, 1.35 and 2.7 in. in from it (where the
  // tension of duals peaks) and half-way between the tyres.
  const double across[4] = {0, 1.35, 2.7, 6.75};
  int layer[16];
  double z[16], x[16];
  const double y[16] = {};
  for (int i = 0; i < 16; ++i) {
    layer[i] = st.layer[i % 4];
    z[i] = st.z[i % 4];
    x[i] = across[i / 4];
  }
  ElasticInput in{st.E, st.h, st.nu, option, 2, p, a, lx, ly, 16, layer, x, y, z, 1};
  std::vector<double> r(950);
  double ch[4], cv[4];
  EXPECT_EQ(engine.Run(in, r.data(), ch, cv), ElasticStatus::Ok);
  auto at = [&](ElasticResultBlock b, int i) { return r[ElasticResultIndex(b, i)]; };
  Strains s{};
  for (int i : {0, 4, 8, 12}) {
    s.hmaTension = std::max({s.hmaTension, -at(ElasticResultBlock::EpsilonX, i),
                             -at(ElasticResultBlock::EpsilonY, i)});
    for (int L = 1; L <= 3; ++L)
      s.vertical[L] = std::max(s.vertical[L], at(ElasticResultBlock::EpsilonZ, i + L));
  }
  return s;
}

// Transfer functions of the new-project sets (fatigue K1, K2, K3 and the
// calculated correction factor 10^(CF1 (VFB + CF2) + shift) to 4 significant
// digits where the set has it; rutting K1, K2 and its factor). The fixture's
// binder (grade 28, PG58-34) carries the polymer shift 0.139 for fatigue and
// 0.143 for rutting, which the first model of each list takes: its rutting
// factor is 10^0.143 = 1.39.
struct Fat { double k1, k2, k3, cf1, cf2, shift; bool calc; };
const Fat kFat[5] = {{1.2, -3.291, -0.854, 4.84, -0.69, 0.139, true},   // Layrix
                     {1.2, -3.291, -0.854, 4.84, -0.69, 0, true},       // Layrix2002
                     {0.00000283, -3.20596, 0, 0, 0, 0, false},         // Morvane
                     {0.07949, -3.291, -0.854, 4.84, -0.69, 0, true},   // Asphalt Institute
                     {259.2, -3.16, -1.4, 0, 0, 0, false}};             // Illinois
const double kRut[6][3] = {{0.0261, -2.35, 1.39}, {0.0199, -2.35, 1},        {0.0000000111, -3.949, 1},
                           {0.000000001388, -4.4843, 1}, {0.000000001365, -4.4477, 1}, {0.0025, -3.138, 1}};

double FatigueC(const Fat& f) {
  return f.calc ? RoundTo(true, std::pow(10.0, f.cf1 * (11.0 / 19.0 + f.cf2) + f.shift), 4) : 1.0;
}

// Allowed repetitions (millions) of a fatigue model at an asphalt modulus and tension.
double FatigueNf(const Fat& f, double modulus, double tension) {
  return std::floor(std::pow(modulus, f.k3) * std::pow(tension, f.k2) * f.k1 * FatigueC(f)) * 1e-6;
}

// Life of a damage: years of 2 % simple growth on 200,000 ESALs in year 0
// until T / damage is carried, counted from year 0.
int LifeYears(double T, double damage) {
  const double x = T / damage / 200000;
  double sum = 0, f = 1;
  for (int y = 0; y <= 51; ++y, f += 0.02)
    if ((sum += f) >= x) return std::min(y, 51);
  return 51;
}

TEST(DamageRun, EsalDamageAndLifeMatchTheRecomputation) {
  LayrixDocData doc = FixtureProject();
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  Services sv;
  DamageRunner run(w, sv.Get());
  ASSERT_TRUE(run.CalculateDamage());
  EXPECT_EQ(run.EngineCalls(), 5);  // one call a season
  EXPECT_FALSE(sv.progress.visible);  // the standard-axle window stays hidden

  const double T = 5e6;  // the fixture's design ESALs
  double fatSum[5] = {}, fatSeason[5][5] = {}, rutSum[6][4] = {}, rutSeason[6][5][4] = {};
  for (int s = 0; s < 5; ++s) {
    const Strains st = EngineStrains(s == 2 ? ThawedFixtureStack() : FixtureStack(s));
    for (int j = 0; j < 5; ++j) {
      const Fat& f = kFat[j];
      const double nf = FatigueNf(f, kE[s][0], st.hmaTension);
      fatSeason[j][s] = kDur[s] / nf;
      fatSum[j] += fatSeason[j][s];
    }
    for (int m = 0; m < 6; ++m)
      for (int L = 1; L <= 3; ++L) {
        const double nr = std::floor(std::pow(st.vertical[L], kRut[m][1]) * kRut[m][2] * kRut[m][0]) * 1e-6;
        rutSeason[m][s][L] = kDur[s] / nr;
        rutSum[m][L] += rutSeason[m][s][L];
      }
  }
  for (int j = 0; j < 5; ++j) {
    SCOPED_TRACE(j);
    EXPECT_DOUBLE_EQ(w.m_dFatigueTotal[3 * j], RoundTo(true, T * 1e-6 * fatSum[j], 3));
    for (int s = 0; s < 5; ++s)
      EXPECT_DOUBLE_EQ(w.m_dFatigueSeasonDamage[15 * j + 3 * s], RoundTo(false, 100.0 / fatSum[j] * fatSeason[j][s], 1));
  }
  for (int m = 0; m < 6; ++m)
    for (int L = 1; L <= 3; ++L) {
      SCOPED_TRACE(m * 10 + L);
      EXPECT_DOUBLE_EQ(w.m_dRutTotal[3 * m + L - 1], RoundTo(true, T * 1e-6 * rutSum[m][L], 3));
      for (int s = 0; s < 5; ++s)
        EXPECT_DOUBLE_EQ(w.m_dRutSeasonDamage[15 * m + 3 * s + L - 1],
                         RoundTo(false, 100.0 / rutSum[m][L] * rutSeason[m][s][L], 1));
    }

  // Life of the shown models (Layrix).
  const double fatLife = LifeYears(T, RoundTo(true, T * 1e-6 * fatSum[0], 3));
  const double rutLife = LifeYears(T, RoundTo(true, T * 1e-6 * rutSum[0][2], 3));
  EXPECT_EQ(w.m_dFatigueResult, std::min(fatLife, 50.0));
  EXPECT_EQ(w.m_strFatiguePrefix, fatLife > 50 ? ">" : " ");
  EXPECT_EQ(w.m_dRutResult, std::min(rutLife, 50.0));
  EXPECT_EQ(w.m_strFatigueResult, DoubleToText(false, std::min(fatLife, 50.0), 0, true, false));
  // The fixture is meant to fail inside the cap for at least one model, so
  // that the life is a real count and not the cap.
  EXPECT_LT(std::min(fatLife, rutLife), 50);
  // The engineered soil's rutting damage (first model, factor 1.39) with the
  // early spring split at the thaw depth (3.59 with a factor of 1).
  EXPECT_EQ(w.m_dRutTotal[1], 2.59);
}

TEST(DamageRun, AThawDepthBelowAThinStructureThawsTheTopOfTheSubgrade) {
  // Asphalt 5 in. over a base of 8 over the engineered soil as subgrade: the
  // thaw depth (18 in.) lies 5 in. into the subgrade. Early spring then
  // gives the subgrade's top down to 18 in. its own thawed layer (Late
  // Spring) over the frozen subgrade (Early Spring); the layers above the
  // subgrade keep their frozen values (asphalt Early Spring, base Winter), as
  // the program always gave them below a thin structure.
  LayrixDocData doc = FixtureProject();
  doc.HMALayers = 2;
  doc.H[0] = 5;
  doc.H[1] = 8;
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  Services sv;
  ASSERT_TRUE(DamageRunner(w, sv.Get()).CalculateDamage());

  auto thin = [](int s) {
    const double* e = kE[s];
    return Stack{{e[0], e[1], e[2], e[2], e[2]}, {5, 8, 0, 0}, {kNu[0], kNu[1], kNu[2], kNu[2], kNu[2]},
                 {5, 5, 13, 13}, {1, 2, 3, 3}};
  };
  Stack thawed = thin(2);
  const double e[5] = {kE[2][0], kE[1][1], kE[3][2], kE[2][2], kE[2][2]};
  std::copy(e, e + 5, thawed.E);
  thawed.h[2] = 18 - 13;
  const double T = 5e6;
  double sum = 0;
  for (int s = 0; s < 5; ++s)
    sum += kDur[s] / FatigueNf(kFat[0], kE[s][0], EngineStrains(s == 2 ? thawed : thin(s)).hmaTension);
  EXPECT_EQ(w.m_dFatigueResult, LifeYears(T, RoundTo(true, T * 1e-6 * sum, 3)));
  EXPECT_EQ(w.m_strFatigueResult, "37");
}

OutputWork EsalRun(const LayrixDocData& doc) {
  OutputWork esal;
  CopyDocumentToOutputWork(doc, esal);
  Services sv;
  DamageRunner(esal, sv.Get()).CalculateDamage();
  return esal;
}

// The spectrum of one standard axle against the standard-axle run: the
// damage at the fatigue lift and the rutting layer, and the results shown.
void ExpectTheEsalRunsDamage(const OutputWork& ls, const OutputWork& esal) {
  for (int j = 0; j < 5; ++j) EXPECT_DOUBLE_EQ(ls.m_dFatigueTotal[3 * j], esal.m_dFatigueTotal[3 * j]) << j;
  for (int m = 0; m < 6; ++m) EXPECT_DOUBLE_EQ(ls.m_dRutTotal[3 * m + 1], esal.m_dRutTotal[3 * m + 1]) << m;
  EXPECT_EQ(ls.m_dFatigueResult, esal.m_dFatigueResult);
  EXPECT_EQ(ls.m_strFatigueResult, esal.m_strFatigueResult);
  EXPECT_EQ(ls.m_strRutResult, esal.m_strRutResult);
}

TEST(DamageRun, LoadSpectrumOfOneStandardAxleMatchesTheEsalRun) {
  // A spectrum of one 18-kip dual-tire axle with the ESAL axle's pressure
  // and radius gives the ESAL run's damage at the fatigue lift and the
  // rutting layer: with the new project's thaw depth (18 in., in the
  // engineered soil) and with one in the base (8 in.), where the engineered
  // soil's point lies below the thaw depth and moves a layer down with the
  // split, also after the spectrum's axle has set its own points.
  for (double thaw : {18.0, 8.0}) {
    SCOPED_TRACE(thaw);
    LayrixDocData doc = FixtureProject();
    doc.ThawDepth = thaw;
    const OutputWork esal = EsalRun(doc);

    OutputWork ls;
    CopyDocumentToOutputWork(OneAxleSpectrum(doc), ls);
    Services sv2;
    DamageRunner run(ls, sv2.Get());
    ASSERT_TRUE(run.CalculateAxleDamage());
    // Outside research mode the run interpolates, which keeps the window
    // hidden; no type is marked present, so the axle runs at its own load.
    EXPECT_FALSE(sv2.progress.visible);
    EXPECT_EQ(sv2.progress.stepTexts.front(), "Season 01:  Calculating axle 01 of 01");
    ExpectTheEsalRunsDamage(ls, esal);

    // A second run starts from zero: the same totals, not twice them.
    const std::vector<double> first = ls.m_dFatigueTotal;
    ls.m_bShowProgress = 1;
    DamageRunner(ls, sv2.Get()).CalculateAxleDamage();
    EXPECT_EQ(ls.m_dFatigueTotal, first);
  }
}

TEST(DamageRun, WeeklyLoadSpectrumRunWithDesignValuesTakesTheWeeksDesignModulus) {
  // Design values (mean values off) at the new project's 70 % with the
  // fixture's 20 % COV, lognormal: Late Spring's 700,000 psi asphalt is
  // exp(ln 700000 - s^2 / 2 + z s), s = sqrt(ln 1.04), z = -0.5244010 from
  // the quantile fit at p = 0.3: 618,697.49 psi (Python).
  LayrixDocData doc = FixtureProject();
  doc.MeanHE() = 0;
  doc.m_WeeklyHMA = 1;
  const OutputWork esal = EsalRun(doc);

  OutputWork ls;
  CopyDocumentToOutputWork(OneAxleSpectrum(doc), ls);
  ASSERT_EQ(ls.m_nWeekSeason[0], 3);  // Late Spring
  Services sv2;
  std::vector<double> asphalt;  // the engine's asphalt modulus at every poll
  sv2.progress.onPoll = [&] { asphalt.push_back(ls.m_engE[0]); };
  ASSERT_TRUE(DamageRunner(ls, sv2.Get()).CalculateAxleDamage());
  // Each week polls before its step and before its one axle, which sees the
  // week's moduli.
  ASSERT_GE(asphalt.size(), 104u);
  EXPECT_NEAR(asphalt[1], 618697.4926623123, 1e-6);
  for (int week = 0; week < 52; ++week) EXPECT_EQ(asphalt[2 * week + 1], ls.m_dStepHmaDesignE[week][0]) << week;
  // The same damage as the standard-axle run, which took the design moduli.
  ExpectTheEsalRunsDamage(ls, esal);
}

TEST(DamageRun, ProgressOfAFiveSeasonRun) {
  LayrixDocData doc = FixtureProject();
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  Services sv;
  DamageRunner(w, sv.Get()).CalculateDamage();
  EXPECT_EQ(sv.progress.stepTexts,
            (std::vector<std::string>{"Calculating season 01 of 05", "Calculating season 02 of 05",
                                      "Calculating season 03 of 05", "Calculating season 04 of 05",
                                      "Calculating season 05 of 05"}));
  EXPECT_EQ(sv.progress.stepBars, (std::vector<int>{0, 20, 40, 60, 80}));
  EXPECT_FALSE(sv.progress.cycleShown);
  // The clock moves 200 ms a reading: from the second step on, the time per
  // step is measured and the remaining time estimated, (1 * 5 - i + 1) steps.
  ASSERT_EQ(sv.progress.remainingTexts.size(), 4u);
  EXPECT_EQ(sv.progress.remainingTexts.front(), "Estimated Time Remaining 00:00:01");
}

TEST(DamageRun, CancelLeavesNothingThatALaterRunReads) {
  LayrixDocData doc = FixtureProject();
  OutputWork full;
  CopyDocumentToOutputWork(doc, full);
  Services sv;
  DamageRunner(full, sv.Get()).CalculateDamage();

  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  Services cancelling;
  cancelling.progress.cancelAtPoll = 2;  // after the first season
  DamageRunner run(w, cancelling.Get());
  run.CalculateDamage();
  EXPECT_EQ(run.EngineCalls(), 1);
  EXPECT_EQ(w.m_bRunCancelled, 1);
  EXPECT_EQ(w.m_bRecalculateEnabled, 1);
  EXPECT_TRUE(w.m_strFatigueResult.empty());  // no result texts
  EXPECT_TRUE(cancelling.progress.closed);
  // Fall's sum, not converted to damage, is all that is there.
  EXPECT_GT(w.m_dFatigueTotal[0], 0);
  EXPECT_EQ(w.m_dFatigueSeasonDamage[0], w.m_dFatigueTotal[0]);
  for (int s = 1; s < 5; ++s) EXPECT_EQ(w.m_dFatigueSeasonDamage[3 * s], 0) << s;

  cancelling.progress.cancelAtPoll = 0;
  run.CalculateDamage();
  EXPECT_EQ(w.m_bRunCancelled, 0);
  EXPECT_EQ(w.m_dFatigueTotal, full.m_dFatigueTotal);
  EXPECT_EQ(w.m_dRutTotal, full.m_dRutTotal);
  EXPECT_EQ(w.m_strFatigueResult, full.m_strFatigueResult);
}

TEST(DamageRun, ASecondRunWhileOneIsGoingIsRefused) {
  LayrixDocData doc = FixtureProject();
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  Services sv;
  DamageRunner run(w, sv.Get());
  int refused = 0;
  platform::Document project;
  EXPECT_TRUE(project.CanCloseDocument());
  sv.progress.onPoll = [&] {
    EXPECT_TRUE(RunGoing());
    // The windows keep the project and the program open meanwhile.
    EXPECT_TRUE(platform::CalculationRunning());
    EXPECT_FALSE(project.CanCloseDocument());
    OutputWork other;
    refused += !DamageRunner(other, sv.Get()).CalculateDamage();
    refused += !DamageRunner(other, sv.Get()).CalculateAxleDamage();
  };
  EXPECT_TRUE(run.CalculateDamage());
  EXPECT_EQ(refused, 2 * sv.progress.polls);
  EXPECT_FALSE(RunGoing());
  EXPECT_FALSE(platform::CalculationRunning());
  EXPECT_TRUE(project.CanCloseDocument());
}

TEST(DamageRun, ResponseFileThatCannotBeOpenedIsReportedOnceAndTheRunGoesOn) {
  LayrixDocData doc = FixtureProject();
  OutputWork full;
  CopyDocumentToOutputWork(doc, full);
  Services sv;
  full.m_bBatchRun = 1;
  full.m_nBatchMode = 2;
  DamageRunner(full, sv.Get()).CalculateDamage();

  const auto dir = std::filesystem::temp_directory_path() / "layrix_damage_files";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  w.m_bBatchRun = 1;
  w.m_nBatchMode = 2;
  for (int L = 0; L < 4; ++L)
    for (int f = 0; f < 2; ++f) w.m_strResponseFile[L][f] = (dir / ("r" + std::to_string(L) + std::to_string(f) + ".txt")).string();
  w.m_strResponseFile[2][0] = (dir / "missing" / "r.txt").string();  // a folder that is not there
  Services s2;
  s2.messages.Expect("The file " + w.m_strResponseFile[2][0] + " cannot be written: No such file or directory.");
  DamageRunner(w, s2.Get()).CalculateDamage();
  EXPECT_TRUE(s2.messages.Satisfied());
  EXPECT_EQ(w.m_bFileError, 1);
  EXPECT_EQ(w.m_dFatigueTotal, full.m_dFatigueTotal);  // the run went on
  // Files opened before the failure keep their header row; none is written after it.
  std::FILE* f = std::fopen(w.m_strResponseFile[0][0].c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buf[256] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "\r\n1\t4.50\t6.00\t12.00\t0.00");
  std::filesystem::remove_all(dir);
}

TEST(DamageRun, WeeklyRunSetsUpItsFirstWeekWhateverCameBefore) {
  // Week 0 lies in the same season as week 51; its layers must still be set
  // up, not taken from whatever the engine arguments held.
  LayrixDocData doc = FixtureProject();
  doc.m_WeeklyHMA = 1;
  OutputWork fresh, stale;
  CopyDocumentToOutputWork(doc, fresh);
  CopyDocumentToOutputWork(doc, stale);
  for (double& e : stale.m_engE) e = 1.0;
  for (double& h : stale.m_engH) h = 100.0;
  Services a, b;
  DamageRunner(fresh, a.Get()).CalculateDamage();
  DamageRunner(stale, b.Get()).CalculateDamage();
  EXPECT_EQ(stale.m_dFatigueTotal, fresh.m_dFatigueTotal);
  EXPECT_EQ(stale.m_dRutTotal, fresh.m_dRutTotal);
  EXPECT_EQ(a.progress.stepTexts.at(51), "Calculating week 52 of 52");

  // A silent weekly run visits every week as well and starts from zero.
  OutputWork silent;
  CopyDocumentToOutputWork(doc, silent);
  silent.m_bShowProgress = 0;
  Services c;
  DamageRunner quiet(silent, c.Get());
  quiet.CalculateDamage();
  quiet.CalculateDamage();
  EXPECT_EQ(quiet.EngineCalls(), 104);
  EXPECT_EQ(silent.m_dFatigueTotal, fresh.m_dFatigueTotal);
}

TEST(DamageRun, TheResultModelsAndTheViewAreAskedAtTheirPlaces) {
  std::vector<std::string> calls;
  struct Models : IResultModels {
    std::vector<std::string>& calls;
    explicit Models(std::vector<std::string>& c) : calls(c) {}
    void ComputeKimRutting(OutputWork& w) override {
      calls.push_back("kim");
      w.m_dKimAllowedTraffic = 1e9;
    }
    void ComputeOverlayPSR(OutputWork&) override { calls.push_back("psr"); }
  } models(calls);
  struct View : IRunObserver {
    std::vector<std::string>& calls;
    explicit View(std::vector<std::string>& c) : calls(c) {}
    void UpdateControls(OutputWork&) override { calls.push_back("controls"); }
  } view(calls);
  LayrixDocData doc = FixtureProject();
  OutputWork plain, viewed;
  CopyDocumentToOutputWork(doc, plain);
  CopyDocumentToOutputWork(doc, viewed);
  Services a, b;
  DamageRunner(plain, a.Get()).CalculateDamage();
  DamageServices services = b.Get();
  services.models = &models;
  services.observer = &view;
  DamageRunner(viewed, services).CalculateDamage();
  EXPECT_EQ(calls, (std::vector<std::string>{"kim", "psr", "controls"}));
  EXPECT_EQ(viewed.m_dFatigueTotal, plain.m_dFatigueTotal);
  // The rut-depth result: damage T / allowed traffic (0.005) as life, beyond
  // the cap: 50 with the mark.
  EXPECT_EQ(viewed.m_strKimPrefix, ">");
  EXPECT_EQ(viewed.m_dKimResult, 50);
  EXPECT_EQ(plain.m_strKimPrefix, "");
}

TEST(DamageRun, ExtremeStrainsAreReportedPlainly) {
  LayrixDocData doc = FixtureProject();
  doc.m_ResultView = 2;  // allowed repetitions
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  w.m_FatigueK[0] = 1e-30;  // shown fatigue model: every pass fails the asphalt
  Services sv;
  DamageRunner(w, sv.Get()).CalculateDamage();
  EXPECT_EQ(w.m_strFatigueResult, "Failed");
  EXPECT_EQ(w.m_dFatigueResult, 0);
  EXPECT_EQ(w.m_strTable[0][0], "0");  // no repetitions allowed
  double pct = 0;
  for (int s = 0; s < 5; ++s) pct += w.m_dFatigueSeasonDamage[3 * s];
  EXPECT_NEAR(pct, 100.0, 0.1);  // shared, not NaN

  // The same with damage shown.
  OutputWork d;
  CopyDocumentToOutputWork(doc, d);
  d.m_FatigueK[0] = 1e-30;
  d.m_bShowDamage = 1;
  DamageRunner(d, sv.Get()).CalculateDamage();
  EXPECT_EQ(d.m_strFatigueResult, "Failed");

  // A season with no share of the year adds no damage, although one pass
  // would fail the asphalt there (0 passes over 0 allowed has no value): the
  // seasons' shares of the damage are numbers.
  OutputWork z;
  CopyDocumentToOutputWork(doc, z);
  z.m_FatigueK[0] = 1e-30;
  z.m_nResultView = 0;  // the seasons' shares
  z.m_dSeasonYears[1] = 0;
  DamageRunner(z, sv.Get()).CalculateDamage();
  EXPECT_EQ(z.m_strFatigueResult, "Failed");
  EXPECT_EQ(z.m_dFatigueSeasonDamage[3 * 1], 0.0);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(z.m_strTable[0][s].find('#'), std::string::npos) << z.m_strTable[0][s];

  // No design traffic does no damage, although one pass would fail the
  // asphalt: the total is 0, not 0 passes times an infinite damage per pass.
  OutputWork none;
  CopyDocumentToOutputWork(doc, none);
  none.m_FatigueK[0] = 1e-30;
  none.m_dDesignTraffic = 0;
  DamageRunner(none, sv.Get()).CalculateDamage();
  ASSERT_FALSE(none.m_dFatigueTotal.empty());
  EXPECT_EQ(none.m_dFatigueTotal[0], 0.0);

  // A top layer that is not asphalt has no fatigue: "Infinite", not "0".
  doc.nMat[0] = 2;
  OutputWork g;
  CopyDocumentToOutputWork(doc, g);
  DamageRunner(g, sv.Get()).CalculateDamage();
  for (int s = 0; s < 5; ++s) EXPECT_EQ(g.m_strTable[0][s], "Infinite");
}

TEST(DamageRun, LowStrainLimitsDifferAtEqualityBetweenTheDrivers) {
  // With the limit set exactly at the season's strain, the ESAL driver counts
  // it and records the repetitions; a strain just inside the limit is
  // excluded and shows "Infinite".
  LayrixDocData doc = FixtureProject();
  doc.Perpetual = 1;
  doc.m_ResultView = 2;
  OutputWork probe;
  CopyDocumentToOutputWork(doc, probe);
  Services sv;
  probe.m_dFatigueStrainLimit = 0;
  probe.m_dRutStrainLimit = 0;
  DamageRunner(probe, sv.Get()).CalculateDamage();
  const double mu = probe.m_dSeasonStrain[4][0];  // summer, negative: tension

  for (const auto& [limit, counts] : std::vector<std::pair<double, bool>>{{mu, true}, {mu - 1e-9, false}}) {
    OutputWork w;
    CopyDocumentToOutputWork(doc, w);
    w.m_dFatigueStrainLimit = limit;
    w.m_dRutStrainLimit = 0;
    DamageRunner(w, sv.Get()).CalculateDamage();
    EXPECT_EQ(w.m_dFatigueNf[12] < 0, !counts) << limit;
    EXPECT_EQ(w.m_strTable[0][4] == "Infinite", !counts) << limit;
  }
}

}  // namespace

TEST(DamageRun, BatchModeThreeWritesOneRowPerSeasonAndWheel) {
  const auto dir = std::filesystem::temp_directory_path() / "layrix_damage_mode3";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  OutputWork w;
  CopyDocumentToOutputWork(FixtureProject(), w);
  w.m_bBatchRun = 1;
  w.m_nBatchMode = 3;
  w.m_nBatchCycle = 1;
  w.m_nBatchCycles = 3;
  w.m_cSeparator = ',';
  for (int s = 0; s < 5; ++s)
    for (int k = 0; k < 6; ++k)
      w.m_strResponseFile[s][k] = (dir / ("s" + std::to_string(s) + "w" + std::to_string(k) + ".txt")).string();
  Services sv;
  ASSERT_TRUE(DamageRunner(w, sv.Get()).CalculateDamage());
  EXPECT_EQ(w.m_bFileError, 0);

  // Summer, the dual wheel half-way: cycle 2, thicknesses, the step's moduli
  // (ksi) and Poisson's ratios, then 5 groups x 4 layers x 2 locations x 3.
  const std::string row = ReadFile(w.m_strResponseFile[4][1]);
  const std::string prefix = "2,4.50,6.00,12.00,0.00,350,30,12,8,8,0.35,0.40,0.45,0.45,0.45,";
  ASSERT_EQ(row.substr(0, prefix.size()), prefix);
  ASSERT_EQ(row.substr(row.size() - 3), ",\r\n");  // every cell ends in the separator
  const std::vector<std::string> cells = Split(row.substr(0, row.size() - 3), ',');
  EXPECT_EQ(cells.size(), 1u + 4 + 5 + 5 + 120);
  // Half-way between the tyres the shear stresses vanish (written as 0 below
  // 1 in magnitude) and the principal stresses are the normal ones, sorted.
  EXPECT_EQ(row,
            "2,4.50,6.00,12.00,0.00,350,30,12,8,8,0.35,0.40,0.45,0.45,0.45,59.09,123.7,0,-28.31,-98.73,13.98,5.636,0,13.98,-1.041,-4.306,11,1.383,0,8.359,0,0,5.363"
            ",0,0,3.625,0,0,3.625,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,45.17,294.2,-182.8,3.877,-267.8,167,3.874,-267.8,393.5,-123.9,-276.3,438,-206.4,-347.2,636.6,-186.9,-237.7,465."
            "2,-178,-206.4,433.9,-178,-206.4,433.9,0,0,-24.55,0,0,-24.61,0,0,-24.61,0,0,-23.35,0,0,-21.97,0,0,-18.7,0,0,-16.18,0,0,-16.18,123.7,59.09,0,13.98,0,0,13.98,5.636,0,11,0,0,8.359,1.383,0,5.363,0,0,3.625,0,0,3.625,0,0,\r\n");
  // Two wheels, five seasons: ten files of one row each; no third wheel.
  EXPECT_FALSE(std::filesystem::exists(w.m_strResponseFile[0][2]));
  EXPECT_NE(ReadFile(w.m_strResponseFile[0][0]), ReadFile(w.m_strResponseFile[4][0]));
}

TEST(DamageRun, SingleStepBatchModeTwoWritesOneRowOfInputsAndResponses) {
  const auto dir = std::filesystem::temp_directory_path() / "layrix_damage_single";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  OutputWork w;
  CopyDocumentToOutputWork(FixtureProject(), w);
  w.m_bBatchRun = 1;
  w.m_nBatchMode = 2;
  w.m_bSingleStep = 1;
  w.m_nBatchCycles = 1;
  for (int L = 0; L < 4; ++L)
    for (int f = 0; f < 2; ++f)
      w.m_strResponseFile[L][f] = (dir / ("r" + std::to_string(L) + std::to_string(f) + ".txt")).string();
  Services sv;
  DamageRunner run(w, sv.Get());
  ASSERT_TRUE(run.CalculateDamage());
  EXPECT_EQ(run.EngineCalls(), 1);
  // The file's code line (the writer of the batch's files puts it before
  // the rows), then the row with one cell under each code.
  const std::vector<std::string> codes = {"", "H1", "H2", "H3", "H4", "E1", "E2", "E3", "E4", "E5",
                                          "U1", "U2", "U3", "U4", "U5", "eh1", "ev2", "ev3", "ev4",
                                          "dv1", "dv2", "dv3", "dv4", "ev1", "ev2", "ev3", "ev4",
                                          "sigma1", "sigma3"};
  const std::string row = ReadFile(w.m_strResponseFile[0][0]);
  ASSERT_EQ(row.substr(0, 2), "\r\n");
  EXPECT_EQ(Split(row.substr(2), '\t').size(), codes.size());
  // Fall: cycle, mean thicknesses, the season's moduli (ksi) and Poisson's
  // ratios; then the layers' critical microstrains; under the first wheel the
  // deflections (mils) at the layers' tops and the vertical microstrains at
  // their middles (the subgrade's middle is its top, a tenth of the dual
  // spacing across); the largest and smallest principal stresses in the
  // middle of the base.
  EXPECT_EQ(row,
            "\r\n1\t4.50\t6.00\t12.00\t0.00\t600\t30\t12\t8\t8\t0.35\t0.40\t0.45\t0.45\t0.45"
            "\t-222.1\t491.3\t542.3\t388.5"   // eh1 ev2 ev3 ev4: asphalt tension, then compression
            "\t-22.37\t-22.11\t-19.66\t-15"   // dv1 .. dv4
            "\t62.14\t399.1\t385.7\t369.6"    // ev1 .. ev4 at mid-layer
            "\t10.12\t-0.1761");                // sigma1, sigma3 (psi)
  for (int L = 0; L < 4; ++L)
    for (int f = 0; f < 2; ++f)
      if (L + f > 0) {
        EXPECT_FALSE(std::filesystem::exists(w.m_strResponseFile[L][f]));
      }
}

// The points of a reliability run skip layers (the asphalt bottom, then the
// rutting layer), so compacted critical-strain slots would move the rutting
// layer's strain into a slot of a layer above it. The damage reads one slot
// per layer, so the view's slot mode must not change the damage.
TEST(DamageRun, ReliabilityPointsGiveTheSameDamageInEitherSlotMode) {
  struct Case {
    const char* name;
    int lastHma;       // last asphalt lift
    int evalLayer;     // rutting layer
    bool liftsDiffer;  // fatigue models at different lifts: three depths a wheel
  };
  const Case cases[] = {
      {"one asphalt layer, rutting in the engineered soil", 0, 2, false},
      {"one asphalt layer, rutting on the subgrade", 0, 3, false},
      {"two asphalt lifts, rutting on the subgrade", 1, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = [&](int slotMode) {
      LayrixDocData doc = FixtureProject();
      doc.m_EvalLayer = c.evalLayer;
      OutputWork w;
      CopyDocumentToOutputWork(doc, w);
      w.m_bReliabilityRun = 1;
      w.m_nLastHmaLayer = c.lastHma;
      if (c.lastHma > 0) w.m_nLayerType[1] = 0;
      if (c.liftsDiffer)
        for (size_t j = 0; j < w.m_FatigueModelLayer.size(); ++j) w.m_FatigueModelLayer[j] = static_cast<int>(j % 2);
      w.engineSlotMode = slotMode;
      Services sv;
      EXPECT_TRUE(DamageRunner(w, sv.Get()).CalculateDamage());
      return w;
    };
    const OutputWork compacted = run(0), perLayer = run(1);
    for (size_t i = 0; i < compacted.m_dFatigueTotal.size(); ++i)
      EXPECT_DOUBLE_EQ(compacted.m_dFatigueTotal[i], perLayer.m_dFatigueTotal[i]) << "fatigue " << i;
    for (size_t i = 0; i < compacted.m_dRutTotal.size(); ++i)
      EXPECT_DOUBLE_EQ(compacted.m_dRutTotal[i], perLayer.m_dRutTotal[i]) << "rutting " << i;
    // Damage where the points are: the asphalt bottom and the rutting layer.
    EXPECT_GT(compacted.m_dFatigueTotal[0], 0.0);
    EXPECT_GT(compacted.m_dRutTotal[c.evalLayer - 1], 0.0);
  }
}
