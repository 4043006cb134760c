// Monte Carlo reliability: the random draws (sequence, order, zero redraw),
// the sampled distributions over many draws, a run end to end against the
// damage run, its rows of all cycles, cancel, a data file that cannot be
// opened, and the inputs that cannot give a reliability.

#include "engine/MonteCarlo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/CrtFormat.h"
#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "engine/Damage.h"
#include "engine/LayeredElastic.h"
#include "output/OutputWorkCopy.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/Projects.h"
#include "support/RunServices.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

namespace {

using namespace fixture;

OutputWork FixtureWork(int cycles, double hCov = 10) {
  LayrixDocData doc = FixtureProject();
  OutputWork w;
  CopyDocumentToOutputWork(doc, w);
  SetReliabilityInputs(w, cycles);
  for (int k = 0; k < 4; ++k) w.m_dHCOV[k] = hCov;
  return w;
}

std::filesystem::path TempFile(const char* name) {
  auto p = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove(p);
  return p;
}

constexpr double kScale = 3.0518509475997192e-5;

}  // namespace

// ---------------------------------------------------------------- draws

TEST(MonteCarloDraws, UniformsFollowTheSeededSequenceAndSkipZero) {
  OutputWork w;
  platform::CrtRandom r(1);
  MonteCarloRunner mc(w, {}, {}, &r);
  EXPECT_EQ(mc.Uniform(), 41 * kScale);
  EXPECT_EQ(mc.Uniform(), 18467 * kScale);

  // A seed whose first draw is 0: that draw is never used.
  std::uint32_t seed = 1;
  for (;; ++seed) {
    platform::CrtRandom probe(seed);
    if (probe.Next() == 0) break;
  }
  platform::CrtRandom z(seed), ref(seed);
  ref.Next();
  MonteCarloRunner mz(w, {}, {}, &z);
  EXPECT_EQ(mz.Uniform(), ref.Next() * kScale);
}

TEST(MonteCarloDraws, ACycleDrawsItsPairsInOrderIncludingTheUnusedDeviates) {
  struct Case { int layers; int draws; };
  for (const Case c : {Case{1, 12}, Case{2, 12}, Case{3, 14}, Case{4, 14}}) {
    SCOPED_TRACE(c.layers);
    OutputWork w;
    w.m_nStrucLayers = c.layers;
    for (int k = 0; k < 4; ++k) {
      w.m_dMeanH[k] = 5;
      w.m_dHCOV[k] = 10;
    }
    platform::CrtRandom r(7), ref(7);
    MonteCarloRunner mc(w, {}, {}, &r);
    const MonteCarloSample s = mc.DrawCycle();
    // Layers 1 and 2 take the sine and cosine deviates of the first pair.
    const double u1 = ref.Next() * kScale, u2 = ref.Next() * kScale;
    const double rr = std::sqrt(-2 * std::log(u1)), th = 6.283185308 * u2;
    EXPECT_EQ(s.h[0], 5 * (1 + rr * std::sin(th) * 0.1));
    EXPECT_EQ(s.h[1], c.layers > 1 ? 5 * (1 + rr * std::cos(th) * 0.1) : 0.0);
    for (int k = c.layers; k < 4; ++k) EXPECT_EQ(s.h[k], 0.0);
    for (int i = 2; i < c.draws; ++i) ref.Next();
    EXPECT_EQ(mc.Uniform(), ref.Next() * kScale);  // the next cycle starts here
  }
}

TEST(MonteCarloDraws, SampledThicknessesAndModuliHaveTheirMeanAndSpread) {
  // 100,000 cycles: the standard error of a mean is 0.3 % of the spread, so
  // the 2 % tolerances hold with a margin of over six standard errors, while
  // a wrong constant, a COV read as a fraction, a normal modulus in place of
  // a lognormal one (its median differs by 7 %) or a swapped deviate fails.
  OutputWork w;
  w.m_nStrucLayers = 4;
  const double meanH[4] = {6, 8, 10, 12}, covH[4] = {10, 20, 5, 15};
  for (int k = 0; k < 4; ++k) {
    w.m_dMeanH[k] = meanH[k];
    w.m_dHCOV[k] = covH[k];
  }
  platform::CrtRandom r(12345);
  MonteCarloRunner mc(w, {}, {}, &r);
  const int n = 100000;
  const double m = 500000, cov = 40;
  std::vector<double> h[4], eN, eL;
  for (int i = 0; i < n; ++i) {
    const MonteCarloSample s = mc.DrawCycle();
    for (int k = 0; k < 4; ++k) h[k].push_back(s.h[k]);
    eN.push_back(MonteCarloRunner::SampleModulus(m, cov, 0, s.zE[1], -1e9, 1e9));
    eL.push_back(MonteCarloRunner::SampleModulus(m, cov, 1, s.zE[3], 0, 1e9));
  }
  auto meanOf = [](const std::vector<double>& v) {
    double a = 0;
    for (double x : v) a += x;
    return a / v.size();
  };
  auto sdOf = [&](const std::vector<double>& v) {
    const double mu = meanOf(v);
    double a = 0;
    for (double x : v) a += (x - mu) * (x - mu);
    return std::sqrt(a / (v.size() - 1));
  };
  auto medianOf = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const double sd = meanH[k] * covH[k] / 100;
    EXPECT_NEAR(meanOf(h[k]), meanH[k], 0.02 * sd);
    EXPECT_NEAR(sdOf(h[k]), sd, 0.02 * sd);
  }
  for (const auto* v : {&eN, &eL}) {
    EXPECT_NEAR(meanOf(*v), m, 0.02 * m * 0.4);
    EXPECT_NEAR(sdOf(*v), m * 0.4, 0.04 * m * 0.4);
  }
  EXPECT_NEAR(medianOf(eN), m, 0.02 * m * 0.4);
  EXPECT_NEAR(medianOf(eL), m / std::sqrt(1 + 0.16), 0.02 * m * 0.4);
  EXPECT_GT(*std::min_element(eL.begin(), eL.end()), 0.0);
}

TEST(MonteCarloDraws, ModulusLimitsAndZeroCov) {
  EXPECT_DOUBLE_EQ(MonteCarloRunner::SampleModulus(300000, 0, 1, 2.5, 1000, 1e7), 300000);
  EXPECT_EQ(MonteCarloRunner::SampleModulus(300000, 80, 0, -3, 1000, 1e7), 1000);
  EXPECT_EQ(MonteCarloRunner::SampleModulus(300000, 80, 0, 3, 1000, 400000), 400000);
  EXPECT_EQ(MonteCarloRunner::SampleModulus(300000, 10, 0, 1, 1000, 1e7), 330000);
}

// ---------------------------------------------------------------- runs

TEST(MonteCarloRun, WithoutVariationEveryCycleRepeatsTheDamageRun) {
  OutputWork ref = FixtureWork(1);
  ref.m_bReliabilityRun = 1;  // the points of a reliability run
  ref.engineSlotMode = 1;
  Services sv0;
  ASSERT_TRUE(DamageRunner(ref, sv0.Get()).CalculateDamage());

  OutputWork w = FixtureWork(3, 0);
  for (auto& row : w.m_dECOV)
    for (double& c : row) c = 0;
  w.m_bSaveAllCycles = 1;
  const auto path = TempFile("layrix_mc_nocov.txt");
  Services sv;
  platform::CrtRandom r(1);
  MonteCarloRunner mc(w, sv.Get(), {path.string(), "", 0, false}, &r);
  ASSERT_TRUE(mc.Run());
  EXPECT_EQ(mc.EngineCalls(), 15);
  const auto lines = Split(ReadFile(path), '\n');
  ASSERT_EQ(lines.size(), 4u);  // three rows and the end
  const size_t nf = w.m_FatigueModels.size(), nr = w.m_RutModels.size();
  for (int i = 0; i < 3; ++i) {
    auto cells = Split(lines[i], '\t');
    ASSERT_EQ(cells.size(), 1 + 4 + 25 + nf + nr);
    // Cycle, thicknesses (in., 2 decimals), then the moduli in ksi layer by
    // layer, season by season (%.4g); the fourth layer is the semi-infinite
    // subgrade and the fifth repeats it.
    std::string head;
    for (size_t c = 0; c < 30; ++c) head += (c ? "\t" : "") + cells[c];
    EXPECT_EQ(head, std::to_string(i + 1) +
                        "\t4.50\t6.00\t12.00\t0.00"
                        "\t600\t1500\t1000\t700\t350"
                        "\t30\t60\t20\t25\t30"
                        "\t12\t40\t8\t10\t12"
                        "\t8\t30\t5\t6\t8"
                        "\t8\t30\t5\t6\t8");
    EXPECT_EQ(cells.back().back(), '\r');
    // The damage run keeps its damage to 3 significant digits (2 below 1),
    // the rows to 3 decimals: they agree to the damage run's last digit.
    auto tol = [](double d) { return 0.0055 + 0.005 * d; };
    for (size_t j = 0; j < nf; ++j)
      EXPECT_NEAR(std::stod(cells[30 + j]), ref.m_dFatigueDamageResult[j], tol(ref.m_dFatigueDamageResult[j])) << j;
    for (size_t m = 0; m < nr; ++m)
      EXPECT_NEAR(std::stod(cells[30 + nf + m]), ref.m_dRutDamageResult[m], tol(ref.m_dRutDamageResult[m])) << m;
  }
  for (size_t j = 0; j < nf; ++j)
    EXPECT_EQ(w.m_dFatigueRel[j], ref.m_dFatigueDamageResult[j] < 1 ? 100.0 : 0.0);
  EXPECT_EQ(w.m_bReliabilityValid, 1);
  std::filesystem::remove(path);
}

TEST(MonteCarloRun, AFixedSeedRepeatsBitForBitAndRowsAgreeWithTheCounts) {
  std::string text[2];
  std::vector<double> rel[2];
  for (int pass = 0; pass < 2; ++pass) {
    OutputWork w = FixtureWork(40, 25);
    w.m_nModulusDist[1] = 1;
    w.m_bSaveAllCycles = 1;
    w.m_bSeasonUsed[2] = 0;
    const auto path = TempFile("layrix_mc_seed.txt");
    Services sv;
    platform::CrtRandom r(99);
    MonteCarloRunner mc(w, sv.Get(), {path.string(), "", 3, false}, &r);
    ASSERT_TRUE(mc.Run());
    text[pass] = ReadFile(path);
    rel[pass] = w.m_dFatigueRel;
    rel[pass].insert(rel[pass].end(), w.m_dRutRel.begin(), w.m_dRutRel.end());
    // Each reliability is the share of rows whose damage is below 1.
    const auto lines = Split(text[pass], '\n');
    ASSERT_EQ(lines.size(), 41u);
    const size_t nf = w.m_FatigueModels.size();
    for (size_t j = 0; j < rel[pass].size(); ++j) {
      int ok = 0;
      for (int i = 0; i < 40; ++i) {
        const auto cells = Split(lines[i], ',');
        ASSERT_EQ(cells[5 + 2], "NA");  // layer 1, early spring not in use
        if (std::stod(cells[30 + j]) < 1) ++ok;
      }
      EXPECT_EQ(rel[pass][j], ok * 2.5) << (j < nf ? "fatigue " : "rut ") << j;
    }
    // Every evaluation depth follows the cycle's thicknesses.
    EXPECT_DOUBLE_EQ(w.m_dEvalDepth[3][0], w.m_engH[0] + w.m_engH[1] + w.m_engH[2]);
    std::filesystem::remove(path);
  }
  EXPECT_EQ(text[0], text[1]);
  EXPECT_EQ(rel[0], rel[1]);
  EXPECT_NE(text[0].find("\n2,"), std::string::npos);
}

TEST(MonteCarloRun, LoadSpectrumRunsEveryAxleOfEveryStep) {
  OutputWork w;
  CopyDocumentToOutputWork(OneAxleSpectrum(FixtureProject()), w);
  w.m_nMCCycles = 4;
  for (int k = 0; k < 5; ++k) w.m_dEMin[k] = 1000;
  Services sv;
  // The run holds the engine while its progress window lets events run, so
  // the windows keep the project open and start no other run meanwhile.
  bool held = true;
  sv.progress.onPoll = [&] { held = held && RunGoing(); };
  platform::CrtRandom r(3);
  MonteCarloRunner mc(w, sv.Get(), {}, &r);
  ASSERT_TRUE(mc.Run());
  EXPECT_TRUE(held);
  EXPECT_FALSE(RunGoing());
  EXPECT_EQ(mc.EngineCalls(), 4 * 5);
  EXPECT_EQ(sv.progress.stepTexts.front(), "Monte Carlo Cycle 1 of 4");
  EXPECT_FALSE(sv.progress.cycleShown);
  EXPECT_EQ(w.m_bReliabilityValid, 1);
}

TEST(MonteCarloRun, ACancelZeroesTheReliabilitiesAFileThatCannotBeWrittenLeavesThemAndNeitherWrites) {
  // A cancelled run has no reliability: every one reads 0 (the report
  // rewritten after it shows 0.0) and Recalculate comes on. A file that
  // cannot be written stops the run before any result. A full disk opens
  // but fails on its bytes: said with its reason as a file that cannot be
  // opened is, not passed over in silence.
  struct Case {
    const char* name;
    int cancelAt;
    const char* badPath;
    rlim_t sizeLimit;  // 0: none
    const char* message;
    double fatigue, rut;
  };
  const std::string full = TempFile("layrix_mc_full.txt").string();
  for (const Case c :
       {Case{"cancel", 7, nullptr, 0, nullptr, 0.0, 0.0},
        Case{"no folder", 0, "/nonexistent-dir/mc.txt", 0,
             "The file /nonexistent-dir/mc.txt cannot be written: No such file or directory.", 42, 43},
        Case{"full disk", 0, full.c_str(), 1, "cannot be written: File too large.", 42, 43}}) {
    SCOPED_TRACE(c.name);
    OutputWork w = FixtureWork(5);
    w.m_bSaveAllCycles = 1;
    w.m_dFatigueRel.assign(w.m_FatigueModels.size(), 42.0);
    w.m_dRutRel.assign(w.m_RutModels.size(), 43.0);
    w.m_dFatigueRelShown = 42.0;
    w.m_bReliabilityValid = 1;
    const auto path = c.badPath ? std::filesystem::path(c.badPath) : TempFile("layrix_mc_cancel.txt");
    Services sv;
    sv.progress.cancelAtPoll = c.cancelAt;
    if (c.message) sv.messages.Expect(c.message);
    platform::CrtRandom r(1);
    MonteCarloRunner mc(w, sv.Get(), {path.string(), "", 0, false}, &r);
    {
      std::optional<FileSizeLimit> limit;
      if (c.sizeLimit) limit.emplace(c.sizeLimit);
      ASSERT_TRUE(mc.Run());
    }
    EXPECT_TRUE(sv.messages.Satisfied());
    if (!c.badPath) EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(w.m_dFatigueRel.size(), w.m_FatigueModels.size());
    for (double v : w.m_dFatigueRel) EXPECT_EQ(v, c.fatigue);
    for (double v : w.m_dRutRel) EXPECT_EQ(v, c.rut);
    EXPECT_EQ(w.m_dFatigueRelShown, c.fatigue);
    EXPECT_EQ(w.m_bReliabilityValid, c.cancelAt ? 0 : 1);
    EXPECT_EQ(w.m_bRecalculateEnabled, c.cancelAt ? 1 : 0);
    EXPECT_EQ(w.m_bRunCancelled, c.cancelAt ? 1 : 0);
    EXPECT_EQ(w.m_bFileError, c.badPath ? 1 : 0);
    EXPECT_TRUE(sv.progress.closed);
    EXPECT_EQ(w.m_bReliabilityRun, 0);  // flags put back
  }
}

TEST(MonteCarloRun, InputsThatCannotGiveAReliabilityAreRefused) {
  struct Case { const char* expect; void (*spoil)(OutputWork&); };
  const Case cases[] = {
      {"number of Monte Carlo cycles", [](OutputWork& w) { w.m_nMCCycles = 0; }},
      {"design traffic", [](OutputWork& w) { w.m_dDesignTraffic = 0; }},
      {"design traffic", [](OutputWork& w) { w.m_dDesignTraffic = -5; }},
      {"lower modulus limit of layer 2", [](OutputWork& w) { w.m_dEMin[1] = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect);
    OutputWork w = FixtureWork(5);
    c.spoil(w);
    w.m_dFatigueRel.assign(w.m_FatigueModels.size(), 42.0);
    Services sv;
    sv.messages.Expect(c.expect);
    platform::CrtRandom r(1);
    MonteCarloRunner mc(w, sv.Get(), {}, &r);
    EXPECT_FALSE(mc.Run());
    EXPECT_TRUE(sv.messages.Satisfied());
    EXPECT_EQ(mc.EngineCalls(), 0);
    for (double v : w.m_dFatigueRel) EXPECT_EQ(v, 42.0);
  }
}
