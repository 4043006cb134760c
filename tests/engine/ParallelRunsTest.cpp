// Runs spread over threads give what a run on one thread gives, bit for bit:
// damage runs, Monte Carlo runs and batches with 1, 2 and 8 threads, what
// they show and the data they write; a cancel leaves what the cancel of a run
// on one thread leaves; the weekly Monte Carlo cycle's carried season values.

#include "engine/ParallelRuns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/LayrixDocData.h"
#include "support/Files.h"
#include "support/Projects.h"
#include "engine/Batch.h"
#include "engine/Damage.h"
#include "engine/MonteCarlo.h"
#include "support/RunServices.h"
#include "support/ThreadCount.h"
#include "output/OutputWorkCopy.h"

namespace {

using namespace fixture;

// A data file of this test alone (the tests run side by side).
std::filesystem::path TestFile(const char* name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::temp_directory_path() /
         (std::string("layrix_") + test->name() + "_" + std::to_string(getpid()) + "_" + name);
}

// What a damage run leaves that anybody reads.
struct DamageOutcome {
  std::vector<double> fatigueTotal, rutTotal, fatigueSeason, rutSeason, fatigueNf, rutNr, fatigueResult,
      rutResult;
  std::vector<double> shown;
  std::vector<std::string> texts;
  std::vector<int> bars;
  int cancelled = 0, fatigueCancelled = 0, rutCancelled = 0;
  long calls = 0;
  bool operator==(const DamageOutcome&) const = default;
};

DamageOutcome OutcomeOf(const OutputWork& w, const RecordingProgress& p, long calls) {
  DamageOutcome o{w.m_dFatigueTotal, w.m_dRutTotal, w.m_dFatigueSeasonDamage, w.m_dRutSeasonDamage,
                  w.m_dFatigueNf, w.m_dRutNr, w.m_dFatigueDamageResult, w.m_dRutDamageResult, {}, {}, {}};
  for (const auto& row : w.m_dShownStrain) o.shown.insert(o.shown.end(), std::begin(row), std::end(row));
  o.texts = p.stepTexts;
  o.texts.insert(o.texts.end(), p.remainingTexts.begin(), p.remainingTexts.end());
  o.texts.push_back(w.m_strFatigueResult);
  o.texts.push_back(w.m_strRutResult);
  o.bars = p.stepBars;
  o.cancelled = w.m_bAxleRunCancelled || w.m_bRunCancelled;
  o.fatigueCancelled = w.m_bFatigueRelCancelled;
  o.rutCancelled = w.m_bRutRelCancelled;
  o.calls = calls;
  return o;
}

// The benchmark project's weekly spectrum with the interpolation on and the
// single-tire tandem and tridem not marked present (they run per item), a
// thaw split in the base.
LayrixDocData MixedSpectrum() {
  LayrixDocData d = fixture::FiveLayerProject();
  fixture::AddSpectrum(d);
  fixture::SetInterpolation(d, true);
  for (int s = 0; s < 5; ++s) d.SpecEstHas3Loads[s][5] = d.SpecEstHas3Loads[s][6] = 0;
  d.m_ThawSplit = 1;
  d.ThawDepth = 10;
  return d;
}

DamageOutcome AxleRun(const LayrixDocData& doc, int threads, int cancelAtPoll = 0) {
  Threads t(threads);
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  Services sv;
  sv.progress.cancelAtPoll = cancelAtPoll;
  DamageRunner run(w, sv.Get());
  EXPECT_TRUE(run.CalculateAxleDamage());
  EXPECT_EQ(run.Recomputed(), 0);
  return OutcomeOf(w, sv.progress, run.EngineCalls());
}

TEST(ParallelRuns, ADamageRunIsTheSameWithOneTwoAndEightThreads) {
  const LayrixDocData spectrum = MixedSpectrum();
  const DamageOutcome one = AxleRun(spectrum, 1);
  EXPECT_GT(one.fatigueResult[0], 0);
  EXPECT_GT(one.rutResult[0], 0);
  for (int threads : {2, 8}) EXPECT_TRUE(AxleRun(spectrum, threads) == one) << threads;

  // The standard axle over 52 weeks (design values, so each week's own
  // asphalt modulus), with its display strains and allowed repetitions.
  LayrixDocData esal = FixtureProject();
  esal.m_WeeklyHMA = 1;
  esal.MeanHE() = 0;
  auto run = [&](int threads) {
    Threads t(threads);
    OutputWork w;
    CopyDocumentToOutputWork(esal, w);
    Services sv;
    DamageRunner r(w, sv.Get());
    EXPECT_TRUE(r.CalculateDamage());
    EXPECT_EQ(r.Recomputed(), 0);
    return OutcomeOf(w, sv.progress, r.EngineCalls());
  };
  const DamageOutcome esalOne = run(1);
  EXPECT_EQ(esalOne.calls, 52);
  for (int threads : {2, 8}) EXPECT_TRUE(run(threads) == esalOne) << threads;
}

TEST(ParallelRuns, ACancelMidRunLeavesWhatTheCancelOfARunOnOneThreadLeaves) {
  // Polls: one before each step and one before each of its 140 items; the
  // 1,000th falls in week 8: the totals of the items before it stay, the
  // run is marked cancelled and no results are formatted.
  const LayrixDocData spectrum = MixedSpectrum();
  const DamageOutcome one = AxleRun(spectrum, 1, 1000);
  EXPECT_EQ(one.cancelled, 0);  // the display pass clears it; the records stay
  EXPECT_EQ(one.fatigueCancelled, 1);
  EXPECT_EQ(one.rutCancelled, 1);
  EXPECT_TRUE(one.texts.back().empty());
  EXPECT_GT(one.fatigueTotal[0], 0);
  for (int threads : {2, 8}) EXPECT_TRUE(AxleRun(spectrum, threads, 1000) == one) << threads;
}

// ---- Monte Carlo

OutputWork MonteCarloWork(const LayrixDocData& doc, int cycles) {
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  fixture::SetReliabilityInputs(w, cycles);
  return w;
}

struct McOutcome {
  std::vector<double> fatigue, rut;
  std::string rows;
  int next = 0;  // the generator's next draw after the run
  int cancelled = 0;
  std::vector<std::string> texts;
  std::vector<int> bars;
  long calls = 0;
};

void ExpectSame(const McOutcome& a, const McOutcome& b) {
  EXPECT_EQ(a.fatigue, b.fatigue);
  EXPECT_EQ(a.rut, b.rut);
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(a.next, b.next);
  EXPECT_EQ(a.cancelled, b.cancelled);
  EXPECT_EQ(a.texts, b.texts);
  EXPECT_EQ(a.bars, b.bars);
  EXPECT_EQ(a.calls, b.calls);
}

McOutcome MonteCarlo(const OutputWork& start, int threads, int cancelAtPoll = 0) {
  Threads t(threads);
  OutputWork w = start;
  w.m_bSaveAllCycles = 1;
  const auto path = TestFile("mc.txt");
  std::filesystem::remove(path);
  Services sv;
  sv.progress.cancelAtPoll = cancelAtPoll;
  platform::CrtRandom r(7);
  MonteCarloRunner mc(w, sv.Get(), {path.string(), "", 0, false}, &r);
  EXPECT_TRUE(mc.Run());
  McOutcome o{w.m_dFatigueRel, w.m_dRutRel, ReadFile(path), r.Next(), w.m_bRunCancelled, {}, {}};
  o.texts = sv.progress.stepTexts;
  o.texts.insert(o.texts.end(), sv.progress.remainingTexts.begin(), sv.progress.remainingTexts.end());
  o.bars = sv.progress.stepBars;
  o.calls = mc.EngineCalls();
  std::filesystem::remove(path);
  return o;
}

TEST(ParallelRuns, AMonteCarloRunIsTheSameWithOneTwoAndEightThreads) {
  // Weekly standard-axle cycles (the first weeks carry the season values
  // from cycle to cycle) and seasonal load-spectrum cycles, interpolated.
  LayrixDocData weekly = FixtureProject();
  weekly.m_WeeklyHMA = 1;
  LayrixDocData spectrum = MixedSpectrum();
  spectrum.m_WeeklyHMA = 0;
  for (const auto& [name, doc, cycles] :
       {std::tuple{"weekly standard axle", weekly, 40}, std::tuple{"seasonal spectrum", spectrum, 12}}) {
    SCOPED_TRACE(name);
    const OutputWork w = MonteCarloWork(doc, cycles);
    const McOutcome one = MonteCarlo(w, 1);
    EXPECT_EQ(std::count(one.rows.begin(), one.rows.end(), '\n'), cycles);
    for (int threads : {2, 8}) {
      SCOPED_TRACE(threads);
      ExpectSame(MonteCarlo(w, threads), one);
    }
  }
}

TEST(ParallelRuns, AMonteCarloCancelZeroesTheReliabilitiesAndLeavesTheGeneratorAsOnOneThread) {
  // Polls: one before each cycle and one before each of its 52 weeks. The
  // 60th is week 6 of cycle 2 (its draws taken), the 107th the test before
  // cycle 3 (its draws not yet taken).
  LayrixDocData weekly = FixtureProject();
  weekly.m_WeeklyHMA = 1;
  OutputWork w = MonteCarloWork(weekly, 30);
  w.m_dFatigueRel.assign(w.m_FatigueModels.size(), 42.0);
  for (int poll : {60, 107}) {
    SCOPED_TRACE(poll);
    const McOutcome one = MonteCarlo(w, 1, poll);
    EXPECT_EQ(one.cancelled, 1);
    EXPECT_TRUE(one.rows.empty());
    for (double v : one.fatigue) EXPECT_EQ(v, 0.0);
    for (int threads : {2, 8}) {
      SCOPED_TRACE(threads);
      ExpectSame(MonteCarlo(w, threads, poll), one);
    }
  }
}

TEST(ParallelRuns, AWeeklyCycleBeginsWithTheSeasonValuesThePreviousCycleLeft) {
  // Weeks 0 to 7 and week 51 are Late Spring: the first weeks of a cycle
  // run on the previous cycle's Late Spring values (the set-up's means
  // before the first cycle) until Summer begins at week 8.
  LayrixDocData doc = FixtureProject();
  doc.m_WeeklyHMA = 1;
  OutputWork start = MonteCarloWork(doc, 1);
  for (int& dist : start.m_nModulusDist) dist = 0;  // normal: deviate 0 is the mean
  ASSERT_EQ(start.m_nWeekSeason[0], start.m_nWeekSeason[51]);
  ASSERT_NE(start.m_nWeekSeason[8], start.m_nWeekSeason[0]);
  MonteCarloRunner::CycleFrame frame;
  frame.fatigueK = start.m_FatigueK;
  for (int k = 0; k < 5; ++k) frame.sampledE[k] = k;
  MonteCarloSample sample, other;
  for (int k = 0; k < 4; ++k) sample.h[k] = other.h[k] = start.m_dMeanH[k];
  for (int k = 0; k < 5; ++k) other.zE[k] = 1.5;  // a stiffer base and soils
  LayeredElasticEngine engine;
  auto cycle = [&](const MonteCarloSample* previous) {
    OutputWork w = start;
    w.m_bReliabilityRun = 1;
    MonteCarloCycle out;
    MonteCarloRunner::RunCycle(w, engine, frame, sample, previous, out);
    return out;
  };
  const MonteCarloCycle own = cycle(&sample), carried = cycle(&other), first = cycle(nullptr);
  EXPECT_EQ(own.engineCalls, 52);
  // Stiffer soils under the first weeks: less rutting; the mean values
  // (deviates 0) are the sample's own here.
  EXPECT_LT(carried.rut[0], own.rut[0]);
  EXPECT_EQ(first.rut[0], own.rut[0]);
  // Late Spring's values in the row are those sampled at its first week (51),
  // the cycle's own.
  EXPECT_EQ(carried.seasonE[3][2], own.seasonE[3][2]);

  // With Fall beginning at week 0 nothing is carried.
  OutputWork fall = start;
  for (int wk = 0; wk < 8; ++wk) fall.m_nWeekSeason[wk] = 0;
  fall.m_bReliabilityRun = 1;
  MonteCarloCycle a, b;
  OutputWork w1 = fall, w2 = fall;
  MonteCarloRunner::RunCycle(w1, engine, frame, sample, &sample, a);
  MonteCarloRunner::RunCycle(w2, engine, frame, sample, &other, b);
  EXPECT_EQ(a.rut, b.rut);
}

// ---- Batch

TEST(ParallelRuns, ABatchIsTheSameWithOneTwoAndEightThreads) {
  // Damage cases of the seasonal spectrum and of the weekly standard axle, and
  // reliability cases of the standard axle, each over three first-layer
  // thicknesses; whole and cancelled in the second case.
  const auto path = TestFile("batch.txt");
  struct Kind {
    const char* name;
    LayrixDocData doc;
    int kind;
    int secondCasePoll;  // a poll in the second case
  };
  LayrixDocData esal = FixtureProject();
  LayrixDocData weekly = FixtureProject();
  weekly.m_WeeklyHMA = 1;
  LayrixDocData seasonal = MixedSpectrum();
  seasonal.m_WeeklyHMA = 0;
  // Polls of a case: 5 x (1 + 140) for the seasonal spectrum, 52 for the
  // weekly standard axle, 5 + 6 x 6 for the reliability case.
  for (const Kind& k : {Kind{"spectrum damage", seasonal, 0, 800},
                        Kind{"standard-axle damage", weekly, 0, 60}, Kind{"reliability", esal, 1, 60}}) {
    SCOPED_TRACE(k.name);
    auto run = [&](int threads, int cancelAtPoll = 0) {
      Threads t(threads);
      std::filesystem::remove(path);
      OutputWork w = MonteCarloWork(k.doc, 6);
      BatchSettings b;
      b.kind = k.kind;
      b.saveToFile = 1;
      b.files.batchPath = path.string();
      b.range[0] = {1, 3, 4, 0.5};
      Services sv;
      sv.progress.cancelAtPoll = cancelAtPoll;
      platform::CrtRandom r(5);
      BatchRunner batch(w, b, sv.Get(), &r);
      EXPECT_TRUE(batch.Run());
      EXPECT_EQ(batch.Recomputed(), 0);
      return std::to_string(batch.CasesRun()) + "|" + ReadFile(path) + "|" + std::to_string(r.Next());
    };
    const std::string one = run(1);
    EXPECT_NE(one.find("\r\n3\t"), std::string::npos) << one;
    EXPECT_EQ(one.front(), '3');
    for (int threads : {2, 8}) EXPECT_EQ(run(threads), one) << threads;
    // A cancel in the second case ends the batch after it; the first case's
    // row stays.
    const std::string cancelled = run(1, k.secondCasePoll);
    EXPECT_EQ(cancelled.front(), '2');
    EXPECT_EQ(cancelled.find("\r\n2\t"), std::string::npos) << cancelled;
    for (int threads : {2, 8}) EXPECT_EQ(run(threads, k.secondCasePoll), cancelled) << threads;
  }
  std::filesystem::remove(path);
}

}  // namespace
