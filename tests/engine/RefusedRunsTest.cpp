// Runs the layered elastic analysis refuses: the refusal's message, and each
// driver (damage, Monte Carlo, selected axle, batch) stopping at the refused
// call with that message, adding, showing and writing nothing of the run, the
// same on one thread and on eight.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "engine/Batch.h"
#include "engine/Damage.h"
#include "engine/ElasticStatus.h"
#include "engine/MonteCarlo.h"
#include "engine/SelectedAxle.h"
#include "output/OutputWorkCopy.h"
#include "support/Files.h"
#include "support/Projects.h"
#include "support/RunServices.h"
#include "support/TempFolder.h"
#include "support/ThreadCount.h"

namespace {

using namespace fixture;

TEST(ElasticRefusal, TheMessageNamesTheStepWhyAndTheLoadOrPoint) {
  struct Case {
    int season, week;
    ElasticOutcome outcome;
    const char* expected;
  };
  const Case cases[] = {
      {0, -1, {ElasticStatus::BadThickness, -1},
       "Fall: the layered elastic analysis refused its input: A layer thickness is invalid: the first must be "
       "greater than zero and none may be negative."},
      {2, -1, {ElasticStatus::BadModulus, -1},
       "Early Spring: the layered elastic analysis refused its input: A layer modulus is invalid: every modulus "
       "must be greater than zero."},
      {3, 11, {ElasticStatus::NotConverged, -1},
       "Week 12: the layered elastic analysis refused its input: The layered elastic analysis did not converge."},
      {4, -1, {ElasticStatus::BadLoad, 0},
       "Summer: the layered elastic analysis refused its input: A load is invalid: its radius must be greater "
       "than zero. (load 1)"},
      {1, -1, {ElasticStatus::PointOutsideLayer, 6},
       "Winter: the layered elastic analysis refused its input: An evaluation point lies outside its layer. "
       "(point 7)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ElasticRefusalMessage(PeriodName(c.season, c.week), c.outcome), c.expected);
}

// The base's Poisson's ratio of 1 in Early Spring: the engine refuses every
// step of that season; the seasons before it run.
constexpr int kSpoiledSeason = 2;
void SpoilEarlySpring(OutputWork& w) { w.m_dSeasonNu[kSpoiledSeason][1] = 1.0; }

std::string EarlySpringRefusal(int week = -1) {
  return ElasticRefusalMessage(PeriodName(kSpoiledSeason, week), {ElasticStatus::BadPoissonRatio, -1});
}

// The first week of Early Spring in a weekly run.
int FirstSpoiledWeek(const OutputWork& w) {
  for (int week = 0; week < 52; ++week)
    if (w.m_nWeekSeason[week] == kSpoiledSeason) return week;
  return -1;
}

// What a run leaves that anybody reads.
struct Outcome {
  std::string refusal;
  long calls = 0;
  std::string files;  // every data file the run may write, in turn
  std::string shown;  // the result texts
  bool operator==(const Outcome&) const = default;
};

struct RunOf {
  OutputWork& w;
  Services& sv;
  const TempFolder& dir;
  std::string Path(const char* name) const { return (dir / name).string(); }
};

struct DriverCase {
  const char* name;
  LayrixDocData doc;
  std::function<long(RunOf&)> run;  // the engine calls it made (-1: not counted)
  bool weekly = false;
};

// The rows a batch case writes after the batch file's header.
constexpr char kFirstCaseRow[] = "\r\n1\t";

BatchSettings ThreeThicknessCases(const RunOf& r, int kind) {
  BatchSettings b;
  b.kind = kind;
  b.saveToFile = 1;
  b.files.batchPath = r.Path("batch.txt");
  b.range[0] = {1, 3, 4, 0.5};
  return b;
}

Outcome RunRefused(const DriverCase& c, int threads) {
  Threads t(threads);
  TempFolder dir;
  OutputWork w;
  CopyDocumentToOutputWork(c.doc, w);
  SetReliabilityInputs(w, 6);
  w.m_bSaveAllCycles = 1;
  SpoilEarlySpring(w);
  Services sv;
  RunOf r{w, sv, dir};
  Outcome o;
  o.calls = c.run(r);
  o.refusal = w.m_strRunRefused;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    o.files += entry.path().filename().string() + ":" + ReadFile(entry.path()) + "|";
  o.shown = w.m_strFatigueResult + "|" + w.m_strRutResult;
  EXPECT_TRUE(sv.messages.Satisfied()) << "a run says nothing itself: its caller says the refusal once";
  return o;
}

TEST(RefusedRuns, EachDriverStopsAtTheRefusedCallAndKeepsNothingOfTheRun) {
  LayrixDocData weekly = FixtureProject();
  weekly.m_WeeklyHMA = 1;
  weekly.MeanHE() = 0;
  LayrixDocData spectrum = FiveLayerProject();  // weekly
  AddSpectrum(spectrum);
  const DriverCase cases[] = {
      {"standard-axle damage", FixtureProject(),
       [](RunOf& r) {
         DamageRunner d(r.w, r.sv.Get());
         EXPECT_TRUE(d.CalculateDamage());
         return d.EngineCalls();
       }},
      {"weekly standard-axle damage", weekly,
       [](RunOf& r) {
         DamageRunner d(r.w, r.sv.Get());
         EXPECT_TRUE(d.CalculateDamage());
         return d.EngineCalls();
       },
       true},
      {"load-spectrum damage", spectrum,
       [](RunOf& r) {
         DamageRunner d(r.w, r.sv.Get());
         EXPECT_TRUE(d.CalculateAxleDamage());
         return d.EngineCalls();
       },
       true},
      {"standard-axle Monte Carlo", FixtureProject(),
       [](RunOf& r) {
         platform::CrtRandom random(3);
         MonteCarloRunner mc(r.w, r.sv.Get(), {r.Path("cycles.txt"), "", 0, false}, &random);
         EXPECT_FALSE(mc.Run());
         for (double v : r.w.m_dFatigueRel) EXPECT_EQ(v, 0.0);
         return mc.EngineCalls();
       }},
      {"load-spectrum Monte Carlo", spectrum,
       [](RunOf& r) {
         platform::CrtRandom random(3);
         MonteCarloRunner mc(r.w, r.sv.Get(), {r.Path("cycles.txt"), "", 0, false}, &random);
         EXPECT_FALSE(mc.Run());
         return mc.EngineCalls();
       },
       true},
      {"selected axle", FixtureProject(),
       [](RunOf& r) {
         SelectedAxleRunner axle(r.w, {}, r.sv.Get());
         axle.Run();
         for (bool simulated : axle.Result().simulated) EXPECT_FALSE(simulated);
         for (const auto& row : axle.Result().text)
           for (const std::string& text : row) EXPECT_EQ(text, "");
         return axle.EngineCalls();
       }},
      {"batch of damage cases", FixtureProject(),
       [](RunOf& r) {
         BatchRunner batch(r.w, ThreeThicknessCases(r, 0), r.sv.Get());
         EXPECT_TRUE(batch.Run());
         EXPECT_EQ(batch.CasesRun(), 1);
         return -1L;
       }},
      {"batch of reliability cases", FixtureProject(),
       [](RunOf& r) {
         platform::CrtRandom random(3);
         BatchRunner batch(r.w, ThreeThicknessCases(r, 1), r.sv.Get(), &random);
         EXPECT_TRUE(batch.Run());
         EXPECT_EQ(batch.CasesRun(), 1);
         return -1L;
       }},
      {"batch of response files", FixtureProject(),
       [](RunOf& r) {
         // Each layer's strain and modulus files: a case's row is its
         // thicknesses, then one cell per season.
         for (int L = 0; L < 4; ++L)
           for (int f = 0; f < 2; ++f)
             r.w.m_strResponseFile[L][f] = r.Path(("response" + std::to_string(2 * L + f) + ".txt").c_str());
         BatchRunner batch(r.w, ThreeThicknessCases(r, 2), r.sv.Get());
         EXPECT_TRUE(batch.Run());
         EXPECT_EQ(batch.CasesRun(), 1);
         return -1L;
       }},
  };
  for (const DriverCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome one = RunRefused(c, 1);
    OutputWork w;
    CopyDocumentToOutputWork(c.doc, w);
    EXPECT_EQ(one.refusal, EarlySpringRefusal(c.weekly ? FirstSpoiledWeek(w) : -1));
    EXPECT_EQ(one.shown, "|") << "no result of a refused run is shown";
    // Nothing but a batch file's header: no all-cycles row, no case row, no
    // response row of the seasons before the refused one.
    EXPECT_EQ(one.files.find("cycles.txt"), std::string::npos) << one.files;
    EXPECT_EQ(one.files.find("response"), std::string::npos) << one.files;
    EXPECT_EQ(one.files.find(kFirstCaseRow), std::string::npos) << one.files;
    for (int threads : {8}) EXPECT_TRUE(RunRefused(c, threads) == one) << threads;
  }
  // The standard-axle run stops at its third season, Early Spring.
  EXPECT_EQ(RunRefused(cases[0], 1).calls, 3);
}

TEST(RefusedRuns, ADeflectionBatchStopsAtItsFirstRefusedCaseAndKeepsTheRowsBefore) {
  TempFolder dir;
  OutputWork w;
  CopyDocumentToOutputWork(FixtureProject(), w);
  Services sv;
  RunOf r{w, sv, dir};
  BatchSettings b = ThreeThicknessCases(r, 4);
  b.deflection = [](OutputWork& work) -> std::vector<std::string> {
    if (work.m_nBatchCycle == 1) {
      work.m_strRunRefused = "Winter: refused";
      return {"refused row\n"};
    }
    return {"case row\n"};
  };
  BatchRunner batch(w, b, sv.Get());
  EXPECT_TRUE(batch.Run());
  EXPECT_EQ(batch.CasesRun(), 2);
  EXPECT_EQ(w.m_strRunRefused, "Winter: refused");
  const std::string file = ReadFile(b.files.batchPath);
  EXPECT_NE(file.find("case row"), std::string::npos) << file;
  EXPECT_EQ(file.find("case row"), file.rfind("case row")) << file;
  EXPECT_EQ(file.find("refused row"), std::string::npos) << file;
  EXPECT_TRUE(sv.messages.Satisfied());
}

}  // namespace
