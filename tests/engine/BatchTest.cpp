// Batch runs: the walk over the ranges (each range ends at End exactly once,
// the frost-free and soil-pair rules, the filters), the ranges that cannot run
// and the cap, the state put back on every exit, and the rows
// of a reliability batch with cancel and a data file that cannot be opened.

#include "engine/Batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "base/TextEncoding.h"
#include "engine/LayeredElastic.h"
#include "output/OutputWorkCopy.h"
#include "reports/RunDataFiles.h"
#include "support/Files.h"
#include "support/Projects.h"
#include "support/RunServices.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

namespace {

using fixture::FixtureProject;
using fixture::Services;

OutputWork PlainWork() {
  OutputWork w;
  w.m_nStrucLayers = 3;
  const double h[4] = {4, 6, 12, 0};
  const int types[5] = {0, 2, 4, 5, 5};
  for (int k = 0; k < 5; ++k) {
    if (k < 4) w.m_dMeanH[k] = h[k];
    w.m_nLayerType[k] = types[k];
    w.m_dSeasonE[0][k] = 400000.0 / (k + 1);
    w.m_dECOV[0][k] = 10;
  }
  return w;
}

// Kind 4 runs only the hook: the cases are recorded, nothing else runs.
std::vector<std::vector<double>> Cases(OutputWork& w, const BatchSettings& b) {
  std::vector<std::vector<double>> seen;
  BatchSettings settings = b;
  settings.deflection = [&](OutputWork& x) {
    seen.push_back({x.m_dMeanH[0], x.m_dMeanH[1], x.m_dMeanH[2], x.m_dSeasonE[0][2], x.m_dSeasonE[0][3],
                    x.m_dSeasonE[0][4]});
    return std::vector<std::string>{};
  };
  BatchRunner run(w, settings);
  EXPECT_TRUE(run.Run());
  EXPECT_EQ(static_cast<std::int64_t>(seen.size()), CountBatchCases(PlainWork(), b));
  return seen;
}

// The batch data file's header and damage row as the files spell them.
std::string HeaderText(const OutputWork& w, const BatchSettings& b) {
  return RunDataRowText(BatchHeaderOf(w, b), BatchRowStyle(w, b));
}
std::string RowText(const OutputWork& w, const BatchSettings& b) {
  return RunDataRowText(DamageCaseOf(w, b), BatchRowStyle(w, b));
}

}  // namespace

TEST(BatchWalk, RangesVisitBeginStepsAndEndOnce) {
  // Values in whole steps from Begin: 0.1 ten times does not quite make 1, and
  // a sum would add a case a hair below 1 before End itself. An increment that
  // is not above 0 gives the one case Begin.
  struct Case { double begin, end, incr; std::vector<double> visits; };
  const Case cases[] = {{2, 5, 2, {2, 4, 5}},
                        {3, 3, 0, {3}},
                        {1, 2, 0.5, {1, 1.5, 2}},
                        {2, 3, 5, {2, 3}},
                        {0, 1, 0.1, {0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6000000000000001,
                                     0.7000000000000001, 0.8, 0.9, 1}},
                        {2, 5, 0, {2}},
                        {2, 5, -1, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.begin * 100 + c.end + c.incr);
    OutputWork w = PlainWork();
    BatchSettings b;
    b.kind = 4;
    b.range[0] = {1, c.begin, c.end, c.incr};
    std::vector<double> got;
    for (const auto& v : Cases(w, b)) got.push_back(v[0]);
    EXPECT_EQ(got, c.visits);
  }
  // Nothing varied: one case with the current inputs.
  OutputWork w = PlainWork();
  BatchSettings b;
  b.kind = 4;
  const auto one = Cases(w, b);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0][1], 6);
}

TEST(BatchWalk, FrostFreeDepthSoilPairsAndFilters) {
  OutputWork w = PlainWork();
  BatchSettings b;
  b.kind = 4;
  b.range[0] = {1, 3, 5, 1};
  b.frostFree[1] = 1;  // layer 3 fills up to the frost-free depth
  b.frostFreeDepth = 20;
  b.range[10] = {1, 30000, 50000, 10000};  // engineered soil (layer 3)
  const auto cases = Cases(w, b);
  ASSERT_EQ(cases.size(), 9u);
  for (const auto& c : cases) {
    EXPECT_EQ(c[2], 20 - c[0] - 6);                       // layer 3 thickness
    EXPECT_EQ(c[4], RoundTo(true, 0.5 * c[3], 4));       // undisturbed soil = engineered / 2
  }
  // Moduli must fall with depth: the base (400000 / 2) over engineered soil
  // from 100000 to 300000 keeps only the cases up to 200000.
  OutputWork w2 = PlainWork();
  BatchSettings f;
  f.kind = 4;
  f.range[10] = {1, 100000, 300000, 50000};
  f.modulusDecreasesWithDepth = 1;
  EXPECT_EQ(Cases(w2, f).size(), 3u);
}

TEST(BatchWalk, RangesThatCannotRunAreRefusedAndNothingChanges) {
  struct Case { const char* expect; BatchRange r; int index; };
  const double nan = std::nan("");
  const Case cases[] = {
      {"ends below its beginning", {1, 5, 2, 1}, 9},
      {"is not a number", {1, 2, nan, 1}, 5},
      {"more than 1,000,000 cases", {1, 0, 1000, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect);
    OutputWork w = PlainWork();
    w.m_FatigueModels = {"A"};
    BatchSettings b;
    b.kind = 4;
    b.range[c.index] = c.r;
    // 1,001 x 1,000 cases: one more step than the cap allows.
    if (c.index == 0) b.range[8] = {1, 1, 1000, 1};
    Services sv;
    sv.messages.Expect(c.expect);
    int runs = 0;
    b.deflection = [&](OutputWork&) {
      ++runs;
      return std::vector<std::string>{};
    };
    BatchRunner run(w, b, sv.Get());
    EXPECT_FALSE(run.Run());
    EXPECT_TRUE(sv.messages.Satisfied());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(CountBatchCases(w, b), -1);
    EXPECT_EQ(w.m_bBatchRun, 0);
  }
  // Up to the cap the count is exact: 1,000 x 1,000 cases.
  OutputWork w = PlainWork();
  BatchSettings b;
  b.range[0] = {1, 1, 1000, 1};
  b.range[13] = {1, 1, 1000, 1};
  EXPECT_EQ(CountBatchCases(w, b), 1'000'000);
}

namespace {

OutputWork ReliabilityWork() {
  OutputWork w;
  CopyDocumentToOutputWork(FixtureProject(), w);
  w.m_nMCCycles = 3;
  for (int k = 0; k < 5; ++k) {
    w.m_dEMin[k] = 1000;
    w.m_dEMax[k] = 1e8;
  }
  return w;
}

}  // namespace

TEST(BatchRun, ReliabilityRowsCancelAndUnopenableFile) {
  const auto path = std::filesystem::temp_directory_path() / "layrix_batch_rows.txt";
  std::filesystem::remove(path);
  BatchSettings b;
  b.kind = 1;
  b.saveToFile = 1;
  b.files.batchPath = path.string();
  b.range[0] = {1, 4, 5, 1};

  // Two cases, two rows numbered 1 and 2 with the case's thickness.
  OutputWork w = ReliabilityWork();
  const auto models = w.m_FatigueModels;
  Services sv;
  platform::CrtRandom r(5);
  BatchRunner run(w, b, sv.Get(), &r);
  ASSERT_TRUE(run.Run());
  EXPECT_TRUE(sv.messages.Satisfied());
  EXPECT_EQ(run.CasesRun(), 2);
  const std::string rows = ReadFile(path);
  const std::string header = ToWindowsTextFile(HeaderText(w, b));
  ASSERT_EQ(rows.rfind(header, 0), 0u) << rows;  // the header, then the rows
  EXPECT_EQ(rows.find("1\t4.00\t"), header.size()) << rows;
  EXPECT_NE(rows.find("\r\n2\t5.00\t"), std::string::npos);
  EXPECT_EQ(rows.size() - 2, rows.rfind("\r\n"));
  EXPECT_EQ(w.m_bBatchRun, 0);
  EXPECT_EQ(w.m_bMeanOnlyRun, 0);
  EXPECT_EQ(w.m_FatigueModels, models);
  EXPECT_EQ(w.m_bRecalculateEnabled, 1);

  // Cancel in the first case's reliability: the batch ends after that case,
  // which writes no row; the file holds the new batch's header alone.
  OutputWork c = ReliabilityWork();
  Services sc;
  sc.progress.cancelAtPoll = 3;
  BatchRunner cancelled(c, b, sc.Get(), &r);
  ASSERT_TRUE(cancelled.Run());
  EXPECT_EQ(cancelled.CasesRun(), 1);
  EXPECT_EQ(ReadFile(path), header);
  EXPECT_EQ(c.m_bBatchRun, 0);
  EXPECT_EQ(c.m_bRunCancelled, 0);

  // A data file that cannot be opened: the message, and nothing runs.
  OutputWork f = ReliabilityWork();
  BatchSettings bad = b;
  bad.files.batchPath = "/nonexistent-dir/batch.txt";
  Services sf;
  sf.messages.Expect("The file /nonexistent-dir/batch.txt cannot be written: No such file or directory.");
  BatchRunner refused(f, bad, sf.Get(), &r);
  EXPECT_FALSE(refused.Run());
  EXPECT_TRUE(sf.messages.Satisfied());
  EXPECT_EQ(refused.CasesRun(), 0);
  EXPECT_EQ(f.m_bFileError, 1);
  std::filesystem::remove(path);
}

TEST(BatchHeader, TextOfEachKind) {
  OutputWork w;
  w.m_FatigueModels = {"F1", "F2"};
  w.m_RutModels = {"R1"};
  struct Case {
    const char* name;
    int kind, format, si;
    bool moduli, research, seek;
    const char* text;
  };
  const Case cases[] = {
      {"damage", 0, 0, 0, false, false, false,
       "\n\n*** BATCH DATA ***\nCycle\tLayer Thickness (in.)\t\t\t\tDamage\n"
       "No.\tH1\tH2\tH3\tH4\tFatigue\tRutting\n"},
      {"damage, moduli, a column per model, new first layer, SI, commas", 0, 3, 1, true, true, true,
       "\n\n*** BATCH DATA ***\nCycle,Layer Thickness (mm),,,,Modulus (MPa),,,,,Damage\n"
       "No.,H1,H2,H3,H4,E1,E2,E3,E4,E5,,DFat1,DFat2,DRut1,NewH1,DFat1,DFat2,DRut1\n"},
      {"damage, new first layer", 0, 0, 0, false, false, true,
       "\n\n*** BATCH DATA ***\nCycle\tLayer Thickness (in.)\t\t\t\tDamage\n"
       "No.\tH1\tH2\tH3\tH4\tFatigue\tRutting\tNewH1\tFatigue\tRutting\n"},
      {"reliability", 1, 0, 0, false, false, false,
       "\n\n\n*** BATCH DATA ***\nCycle\tLayer Thickness (in.)\t\t\t\t"
       "Thickness COV (%)\t\t\t\tModulus COV(%)\t\t\t\t\tDamage/Reliability\n"
       "No.\tH1\tH2\tH3\tH4\tHCOV1\tHCOV2\tHCOV3\tHCOV4\tECOV1\tECOV2\tECOV3\tECOV4\tECOV5"
       "\tDFat1\tRFat1\tDFat2\tRFat2\tDRut1\tRRut1\n"},
      {"reliability, moduli", 1, 0, 0, true, false, false,
       "\n\n\n*** BATCH DATA ***\nCycle\tLayer Thickness (in.)\t\t\t\tModulus (ksi)\t\t\t\t\t"
       "Thickness COV (%)\t\t\t\tModulus COV(%)\t\t\t\t\tDamage/Reliability\n"
       "No.\tH1\tH2\tH3\tH4\tE1\tE2\tE3\tE4\tE5\tHCOV1\tHCOV2\tHCOV3\tHCOV4\tECOV1\tECOV2\tECOV3\tECOV4\tECOV5"
       "\tDFat1\tRFat1\tDFat2\tRFat2\tDRut1\tRRut1\n"},
      {"maximum strains", 2, 0, 0, false, false, false,
       "\n\n\nMaximum strain values for each layer are in separate files.\n"
       "Each file can be opened in Excel and assembled in one workbook using the Move or Copy Sheet command."},
      {"details", 3, 0, 0, false, false, false,
       "\n\n\nStress, strain, and deflection details for each season are in separate files.\n"
       "Each file can be opened in Excel and assembled in one workbook using the Move or Copy Sheet command."},
      {"deflection simulation", 4, 0, 0, false, false, false, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchSettings b;
    b.kind = c.kind;
    b.files.exportFormat = c.format;
    b.files.batchModulusColumns = c.moduli;
    b.researchColumns = c.research;
    b.layer1Seek = c.seek;
    w.m_bSIUnits = c.si;
    EXPECT_EQ(HeaderText(w, b), c.text);
  }
  // Load-spectrum rows carry no moduli: neither do the columns.
  BatchSettings b;
  b.kind = 1;
  b.files.batchModulusColumns = true;
  w.m_bSIUnits = 0;
  w.m_bLoadSpectrum = 1;
  EXPECT_EQ(HeaderText(w, b), cases[3].text);
}

TEST(BatchRun, DataFileIsWrittenAnewWithItsHeaderBeforeTheCases) {
  const auto path = std::filesystem::temp_directory_path() / "layrix_batch_header.txt";
  { std::ofstream old(path, std::ios::binary); old << "rows of an earlier batch\r\n"; }
  BatchSettings b;
  b.kind = 4;  // deflection simulation: the hook sees the file as the cases find it
  b.saveToFile = 1;
  b.files.batchPath = path.string();
  std::vector<std::string> seen;
  OutputWork w = ReliabilityWork();
  Services sv;
  b.deflection = [&](OutputWork&) {
    seen.push_back(ReadFile(path));
    return std::vector<std::string>{"1\t5.00\t\n"};
  };
  BatchRunner run(w, b, sv.Get());
  ASSERT_TRUE(run.Run());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "\r\n");  // the header alone, in CR LF lines
  // The case's rows follow the header (record 0, the batch data file).
  EXPECT_EQ(ReadFile(path), "\r\n1\t5.00\t\r\n");
  std::filesystem::remove(path);
}

TEST(BatchHeader, DamageRowUnderItsColumns) {
  OutputWork w;
  w.m_FatigueModels = {"F1", "F2"};
  w.m_RutModels = {"R1"};
  w.m_dFatigueDamageResult = {1.234, 0.5};
  w.m_dRutDamageResult = {0.126};
  w.m_nBatchCycle = 6;
  const double h[4] = {4, 6, 12, 0};
  for (int k = 0; k < 4; ++k) w.m_dMeanH[k] = h[k];
  const double e[5] = {500000, 30000, 12000, 8000, 8000};
  for (int k = 0; k < 5; ++k) w.m_dSeasonE[0][k] = e[k];
  BatchSettings b;
  EXPECT_EQ(RowText(w, b), "7\t4.00\t6.00\t12.00\t0.00\t1.23\t0.13\n");
  b.files.batchModulusColumns = true;
  b.researchColumns = 1;
  b.files.exportFormat = 3;
  EXPECT_EQ(RowText(w, b), "7,4.00,6.00,12.00,0.00,500,30,12,8,8,,1.23,0.50,0.13\n");
  w.m_bSIUnits = 1;
  b.researchColumns = 0;
  EXPECT_EQ(RowText(w, b), "7,102,152,305,0,3447,206.8,82.74,55.16,55.16,,1.23,0.13\n");
}

// An infinite damage (no traffic at all can be carried) reads "Infinite" in
// every row that carries damage: the damage and reliability batch rows and
// the Monte Carlo rows of all cycles, never the run-time's "1.#J" or "1.#IO".
TEST(BatchHeader, AnInfiniteDamageReadsInfiniteInEveryRow) {
  const double inf = std::numeric_limits<double>::infinity();
  const double h[4] = {4, 6, 12, 0};
  DamageCaseRow damage;
  std::copy(h, h + 4, damage.meanH);
  damage.fatigue = {inf, 0.5};
  damage.rut = {0.126};
  DamageCaseRow research = damage;
  research.researchColumns = true;
  MonteCarloCycleRow cycle;
  cycle.cycle = 3;
  std::copy(h, h + 4, cycle.h);
  cycle.seasonUsed[0] = true;
  cycle.fatigue = {inf, 0.125};
  cycle.rut = {0.5};
  ReliabilityCaseRow reliability;
  std::copy(h, h + 4, reliability.meanH);
  reliability.fatigueDamage = {inf};
  reliability.fatigueReliability = {0};
  reliability.rutDamage = {0.126};
  reliability.rutReliability = {100};
  const struct {
    const char* name;
    RunDataRow row;
    const char* text;
  } cases[] = {
      {"damage batch", damage, "1\t4.00\t6.00\t12.00\t0.00\tInfinite\t0.13\n"},
      {"damage batch, a column per model", research, "1\t4.00\t6.00\t12.00\t0.00\tInfinite\t0.50\t0.13\n"},
      {"Monte Carlo cycle (%c%.3f)", cycle,
       "3\t4.00\t6.00\t12.00\t0.00\t0\tNA\tNA\tNA\tNA\t0\tNA\tNA\tNA\tNA\t0\tNA\tNA\tNA\tNA\t0\tNA\tNA\tNA\tNA"
       "\t0\tNA\tNA\tNA\tNA\tInfinite\t0.125\t0.500\n"},
      {"reliability batch", reliability,
       "1\t4.00\t6.00\t12.00\t0.00\t0\t0\t0\t0\t0\t0\t0\t0\t0\tInfinite\t0.0\t0.13\t100.0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunDataRowText(c.row, DataRowStyle{}), c.text) << c.name;
}

TEST(BatchRun, DamageCasesAppendTheirRowsAfterTheHeader) {
  const auto path = std::filesystem::temp_directory_path() / "layrix_batch_damage.txt";
  std::filesystem::remove(path);
  BatchSettings b;
  b.kind = 0;
  b.saveToFile = 1;
  b.files.batchPath = path.string();
  b.range[0] = {1, 4, 5, 1};
  OutputWork w = ReliabilityWork();
  Services sv;
  BatchRunner run(w, b, sv.Get());
  ASSERT_TRUE(run.Run());
  EXPECT_TRUE(sv.messages.Satisfied());
  const std::string text = ReadFile(path);
  const std::string header = ToWindowsTextFile(HeaderText(w, b));
  ASSERT_EQ(text.rfind(header, 0), 0u) << text;
  const auto rows = text.substr(header.size());
  const auto second = rows.find("\r\n2\t5.00\t6.00\t12.00\t0.00\t");
  ASSERT_EQ(rows.rfind("1\t4.00\t6.00\t12.00\t0.00\t", 0), 0u) << rows;
  ASSERT_NE(second, std::string::npos) << rows;
  EXPECT_EQ(rows.size() - 2, rows.rfind("\r\n"));
  // Fatigue and rutting damage, the thinner asphalt taking more of both.
  auto cells = [](const std::string& line) {
    std::vector<double> v;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) v.push_back(std::stod(cell));
    return v;
  };
  const auto r1 = cells(rows.substr(0, second)), r2 = cells(rows.substr(second + 2));
  ASSERT_EQ(r1.size(), 7u);
  ASSERT_EQ(r2.size(), 7u);
  EXPECT_GT(r1[5], r2[5]);
  EXPECT_GT(r1[6], r2[6]);
  EXPECT_GT(r2[5], 0.0);
  std::filesystem::remove(path);
}
