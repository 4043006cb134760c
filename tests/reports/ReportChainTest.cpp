// From the project to the report files, through the output view's update
// with the real engine: the first design's damage run, its results, the life
// summary and the damage report (TAB and comma) byte for byte against their
// golden files with cells checked by hand; a Monte Carlo run with the data of
// all cycles whose rows stay in the file when the reliability report takes
// its place; a batch run whose rows are its cases, in the files it names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/CrtFormat.h"
#include "base/Numbers.h"
#include "base/TextEncoding.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasTemperature.h"
#include "results/BatchCount.h"
#include "reports/OutputReports.h"
#include "reports/ReportFixtures.h"
#include "reports/ReportingOutput.h"
#include "support/Projects.h"

namespace {

using namespace reportfixture;

// The first design as the structure view leaves it (modulus limits), with
// its letting date and report files in `folder`.
LayrixDocData ChainProject(const TempFolder& folder) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.ProjectDate = OleDateTime::FromLocalTime(TestMoment());
  d.m_SeasonLengthUnit = "Weeks";
  d.m_SeasonLength[0] = 31, d.m_SeasonLength[4] = 21;
  d.m_ExportFileName[0] = "first.txt";
  d.m_ExportPathName[0] = folder / "first.txt";
  d.m_ExportFileName[2] = "firstBatch.txt";
  d.m_ExportPathName[2] = folder / "firstBatch.txt";
  return d;
}

// The chain's project, held ahead of the output view that works on it.
struct ChainProjectHolder {
  LayrixDocData project;
};

struct Chain : ChainProjectHolder, ReportingOutput {
  explicit Chain(const TempFolder& folder)
      : ChainProjectHolder{ChainProject(folder)}, ReportingOutput(project, "/projects/first.lrx") {}
  // The Basic page's save button: the summary (choice 0) or the damage details.
  void SaveFromBasicPage(int outputChoice, int exportFormat, const std::string& name, const TempFolder& folder) {
    view.m_nActivePage = 1;
    view.m_nOutputChoice = outputChoice;
    view.m_nExportFormat = exportFormat;
    doc.m_ExportFileName[0] = name;
    doc.m_ExportPathName[0] = folder / name;
    view.req.m_bBasicSave = 1;
    ASSERT_TRUE(update.Update(doc));
  }
};

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(FromWindowsTextFile(bytes));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using fixture::FirstDesignLife;

TEST(ReportChain, FirstDesignLifeSummaryAndDamageReportFromItsDamageRun) {
  TempFolder folder;
  Chain c(folder);
  c.Open();
  const OutputWork& w = c.work;

  // The damage the run found, recomputed from its strains: D = T 1e-6 sum
  // of share / Nf over Fall (0.6) and Summer (0.4), Nf = floor(E^-0.854
  // eps^-3.291 1.2 C_F) 1e-6, Nr = floor(eps^-2.35 0.0261 C_R) 1e-6. The
  // first models' calculated factors with the polymer shift of binder 28
  // (fatigue 0.139, rutting 0.143), to 4 significant digits.
  const double cFactor = RoundTo(true, std::pow(10.0, 4.84 * (11.0 / 19.0 - 0.69) + 0.139), 4);
  const double rutFactor = RoundTo(true, std::pow(10.0, 0.143), 4);
  double fatigueSum = 0, rutSum = 0, fatigueFall = 0;
  const int seasons[2] = {0, 4};
  const double share[2] = {0.6, 0.4};
  for (int i = 0; i < 2; ++i) {
    const int s = seasons[i];
    const double tension = -w.m_dSeasonStrain[s][0] * 1e-6, vertical = w.m_dSeasonStrain[s][2] * 1e-6;
    const double nf = std::floor(std::pow(w.m_dSeasonE[s][0], -0.854) * std::pow(tension, -3.291) * 1.2 * cFactor) * 1e-6;
    const double nr = std::floor(std::pow(vertical, -2.35) * 0.0261 * rutFactor) * 1e-6;
    fatigueSum += share[i] / nf;
    rutSum += share[i] / nr;
    if (s == 0) fatigueFall = share[i] / nf;
  }
  const double fatigue = RoundTo(true, fatigueSum, 3), rut = RoundTo(true, rutSum, 3);

  for (int format : {2, 3}) {
    const char sep = format == 3 ? ',' : '\t';
    const std::string ext = format == 3 ? ".csv" : ".txt";
    SCOPED_TRACE(ext);
    c.SaveFromBasicPage(0, format, "first-summary" + ext, folder);
    ExpectGolden(folder / ("first-summary" + ext), "chain-life-summary" + ext);
    c.SaveFromBasicPage(1, format, "first-damage" + ext, folder);
    ExpectGolden(folder / ("first-damage" + ext), "chain-damage" + ext);
    EXPECT_TRUE(c.services.messages.Satisfied());

    // The life summary's row: fatigue and rutting life (mark and years in
    // one cell), then the two damages.
    const std::vector<std::string> summary = Lines(ReadFile(folder / ("first-summary" + ext)));
    const std::vector<std::string> row = Split(summary[7], sep);
    ASSERT_EQ(row.size(), 5u);
    auto lifeCell = [](double damage) {
      const int years = FirstDesignLife(damage);
      return years > 50 ? std::string(">50") : " " + std::to_string(years);
    };
    EXPECT_EQ(row[0], lifeCell(fatigue));
    EXPECT_EQ(row[1], lifeCell(rut));
    EXPECT_EQ(row[3], CrtFormat("%.2f", fatigue));
    EXPECT_EQ(row[4], CrtFormat("%.2f", rut));

    // The damage report's fatigue row: mark, life, damage, no reliability,
    // the seasons' shares of the damage in percent.
    const std::vector<std::string> report = Lines(ReadFile(folder / ("first-damage" + ext)));
    const std::vector<std::string> fatigueRow = Split(report[7], sep);
    EXPECT_EQ(fatigueRow[0], FirstDesignLife(fatigue) > 50 ? ">" : " ");
    EXPECT_EQ(fatigueRow[1], std::to_string(std::min(FirstDesignLife(fatigue), 50)));
    EXPECT_EQ(fatigueRow[2], CrtFormat("%.2f", fatigue));
    EXPECT_EQ(fatigueRow[3], "");
    EXPECT_EQ(fatigueRow[4], CrtFormat("%.1f", RoundTo(false, 100.0 / fatigueSum * fatigueFall, 1)));
    EXPECT_EQ(fatigueRow[5], "0.0");  // Winter is not in use
  }
}

TEST(ReportChain, MonteCarloRowsOfAllCyclesStayWhenTheReliabilityReportTakesThePlaceOfTheReport) {
  TempFolder folder;
  Chain c(folder);
  c.doc.MCCycles = 3;
  c.doc.m_SaveOutput = 1;     // save the report
  c.doc.m_SaveAllCycles = 1;  // with the data of all cycles
  c.Open();
  std::string beforeRewrite;
  c.reports.beforeWrite = [&](int kind) {
    if (kind == kReliabilityReport) beforeRewrite = ReadFile(c.doc.m_ExportPathName[0]);
  };
  c.view.req.m_bRunMonteCarlo = 1;
  ASSERT_TRUE(c.update.Update(c.doc));
  EXPECT_TRUE(c.services.messages.Satisfied());
  EXPECT_EQ(c.reports.kinds, (std::vector<int>{kAllCyclesReport, kReliabilityReport}));

  // Before the rewrite: the kind 2 report, the data header and three rows.
  const std::string header = "\r\n\r\n*** MONTE CARLO DATA (ALL CYCLES) ***";
  const size_t before = beforeRewrite.find(header);
  ASSERT_NE(before, std::string::npos);
  const std::string data = beforeRewrite.substr(before);
  const std::vector<std::string> dataLines = Lines(data);
  ASSERT_EQ(dataLines.size(), 2u + 3u + 3u);  // two empty lines, title, two header lines, three rows
  for (int cycle = 1; cycle <= 3; ++cycle)
    EXPECT_EQ(dataLines[4 + cycle].substr(0, 2), std::to_string(cycle) + "\t");

  // After it: the reliability report with every model and its reliability,
  // then the same data, byte for byte, and nothing else.
  const std::string after = ReadFile(c.doc.m_ExportPathName[0]);
  const size_t at = after.find(header);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(after.substr(at), data);
  const std::vector<std::string> report = Lines(after.substr(0, at));
  EXPECT_EQ(report[6], "Model\t(Years)\tFactor\tRel.\tFall\tWinter\tSpring1\tSpring2\tSummer");
  EXPECT_EQ(report[7], "1. " + c.work.m_FatigueModels[0]);
  // The first model's reliability: the share of the three cycles whose
  // damage stayed below 1, as the run left it in the project.
  EXPECT_EQ(Split(report[8], '\t')[3], CrtFormat("%#5.1f%%", c.doc.FatMCRel[0]));
  EXPECT_NE(std::find(report.begin(), report.end(), "Monte\tCarlo\tCycles\t3"), report.end());
  EXPECT_TRUE(c.view.reliability.m_bReliabilityWritten);
}

TEST(ReportChain, ACancelledMonteCarloRunsReliabilityReportShowsNoReliability) {
  // A completed run's reliabilities, then a cancelled run's report: every
  // reliability reads 0.0, never the last completed run's as if current.
  TempFolder folder;
  Chain c(folder);
  c.doc.MCCycles = 20;
  c.doc.m_SaveOutput = 1;  // save the report after the run
  c.Open();
  auto shownReliability = [&] {
    const std::vector<std::string> report = Lines(ReadFile(c.doc.m_ExportPathName[0]));
    return Split(report[8], '\t')[3];
  };
  c.view.req.m_bRunMonteCarlo = 1;
  ASSERT_TRUE(c.update.Update(c.doc));
  ASSERT_GT(c.doc.FatMCRel[0], 0);
  EXPECT_EQ(shownReliability(), CrtFormat("%#5.1f%%", c.doc.FatMCRel[0]));

  c.services.progress.cancelAtPoll = c.services.progress.polls + 4;  // in the first cycles
  c.view.req.m_bRunMonteCarlo = 1;
  ASSERT_TRUE(c.update.Update(c.doc));
  EXPECT_TRUE(c.work.m_bRunCancelled);
  for (int i = 0; i + 1 < c.doc.FatMCRel.GetSize(); ++i) EXPECT_EQ(c.doc.FatMCRel[i], 0) << i;
  for (int i = 0; i + 1 < c.doc.RutMCRel.GetSize(); ++i) EXPECT_EQ(c.doc.RutMCRel[i], 0) << i;
  EXPECT_EQ(shownReliability(), "  0.0%");
  EXPECT_TRUE(c.services.messages.Satisfied());
}

// The batch file's footer names the batch file, whether or not a report of
// the Basic page was saved before (that report keeps its own name).
TEST(ReportChain, TheBatchFilesFooterNamesTheBatchFile) {
  for (bool reportFirst : {false, true}) {
    SCOPED_TRACE(reportFirst ? "after a damage details report" : "the first file written");
    TempFolder folder;
    Chain c(folder);
    c.Open();
    if (reportFirst) {
      c.SaveFromBasicPage(1, 2, "details.txt", folder);
      const std::vector<std::string> report = Lines(ReadFile(folder / "details.txt"));
      EXPECT_NE(std::find(report.begin(), report.end(), "Output file: details.txt"), report.end());
    }
    c.view.req.m_bRunBatch = 1;
    ASSERT_TRUE(c.update.Update(c.doc));
    EXPECT_TRUE(c.services.messages.Satisfied());
    const std::vector<std::string> batch = Lines(ReadFile(c.doc.m_ExportPathName[2]));
    EXPECT_NE(std::find(batch.begin(), batch.end(), "Output file: firstBatch.txt"), batch.end());
  }
}

// No traffic at all can be carried on a new project's structure: each
// fatigue damage cell of its batch reads "Infinite", never the run-time's
// "1.#J", which a number parser would read as a damage of 1.
TEST(ReportChain, AnInfiniteDamageReadsInfiniteInTheBatchRows) {
  TempFolder folder;
  Chain c(folder);
  LayrixDocData fresh;
  for (int slot : {0, 2}) {
    fresh.m_ExportFileName[slot] = c.doc.m_ExportFileName[slot];
    fresh.m_ExportPathName[slot] = c.doc.m_ExportPathName[slot];
  }
  c.doc = fresh;
  c.doc.ResearchMode = 1;     // a batch is a research kind: a damage column per model
  c.doc.m_OutputInt7[0] = 1;  // H1 from 4 to 6 in steps of 1
  c.doc.m_OutputValue2[0] = 4, c.doc.m_OutputValue3[0] = 6, c.doc.m_OutputValue4[0] = 1;
  c.Open();
  c.view.req.m_bRunBatch = 1;
  ASSERT_TRUE(c.update.Update(c.doc));
  const std::string bytes = ReadFile(c.doc.m_ExportPathName[2]);
  EXPECT_EQ(bytes.find('#'), std::string::npos);
  const std::vector<std::string> batch = Lines(bytes);
  const auto title = std::find(batch.begin(), batch.end(), "*** BATCH DATA ***");
  ASSERT_NE(title, batch.end());
  const std::vector<std::string> rows(title + 4, batch.end());  // below the column titles and an empty line
  ASSERT_EQ(rows.size(), 3u);
  const std::size_t fatigue = c.work.m_FatigueModels.size(), rut = c.work.m_RutModels.size();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(rows[k]);
    const std::vector<std::string> cells = Split(rows[k], '\t');
    ASSERT_EQ(cells.size(), 5 + fatigue + rut);
    EXPECT_EQ(cells[1], CrtFormat("%.2f", 4.0 + static_cast<double>(k)));
    for (std::size_t j = 0; j < fatigue; ++j) EXPECT_EQ(cells[5 + j], "Infinite");
    for (std::size_t m = 0; m < rut; ++m) EXPECT_EQ(cells[5 + fatigue + m], "0.00");
  }
}

TEST(ReportChain, BatchOverTheFirstLayerWritesARowPerCaseIntoTheFilesItNames) {
  TempFolder folder;
  Chain c(folder);
  c.doc.ResearchMode = 1;  // the maximum-strain batch is a research kind
  c.doc.m_OutputInt7[0] = 1;  // vary the thickness of layer 1
  c.doc.m_OutputValue2[0] = 4, c.doc.m_OutputValue3[0] = 5, c.doc.m_OutputValue4[0] = 1;
  c.Open();

  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    c.doc.m_OutputInt6 = mode;
    c.view.req.m_bRunBatch = 1;
    const std::int64_t cases = CountBatchCases(c.work, BatchRunSettingsOf(c.doc, c.view));
    EXPECT_EQ(cases, 2);
    ASSERT_TRUE(c.update.Update(c.doc));
    EXPECT_TRUE(c.services.messages.Satisfied());
    EXPECT_TRUE(c.view.batch.m_bBatchFileOk);

    const std::vector<std::string> batch = Lines(ReadFile(c.doc.m_ExportPathName[2]));
    if (mode == 0) {
      // The columns, one empty line, then a row per case: number and H1.
      const auto title = std::find(batch.begin(), batch.end(), "*** BATCH DATA ***");
      ASSERT_NE(title, batch.end());
      const std::vector<std::string> rows(title + 4, batch.end());
      ASSERT_EQ(static_cast<std::int64_t>(rows.size()), cases);
      for (int k = 0; k < 2; ++k) {
        const std::vector<std::string> cells = Split(rows[k], '\t');
        EXPECT_EQ(cells[0], std::to_string(k + 1));
        EXPECT_EQ(cells[1], k == 0 ? "4.00" : "5.00");
      }
      continue;
    }
    // Maximum strains over Fall and Summer: a strain and a modulus file per
    // layer beside the batch file, each with a row per case.
    EXPECT_EQ(batch.back(), "Each file can be opened in Excel and assembled in one workbook using the Move or Copy Sheet command.");
    const char* names[3][2] = {{"firstBatchL1Str.txt", "firstBatchL1Mod.txt"},
                               {"firstBatchL2Str.txt", "firstBatchL2Mod.txt"},
                               {"firstBatchL3Str.txt", "firstBatchL3Mod.txt"}};
    for (int layer = 0; layer < 3; ++layer)
      for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(c.work.m_strResponseFile[layer][f], folder / names[layer][f]);
        const std::vector<std::string> lines = Lines(ReadFile(folder / names[layer][f]));
        // Head, titles, the H line, then the cases: number, H1 .. H4 and a
        // cell under each of the five seasons.
        const std::vector<std::string> rows(lines.end() - 2, lines.end());
        for (int k = 0; k < 2; ++k) {
          const std::vector<std::string> cells = Split(rows[k], '\t');
          EXPECT_EQ(cells[0], std::to_string(k + 1));
          EXPECT_EQ(cells[1], k == 0 ? "4.00" : "5.00");
          EXPECT_EQ(cells.size(), 1u + 4u + 5u);
        }
        EXPECT_EQ(lines[lines.size() - 3], "\tH1\tH2\tH3\tH4");
      }
  }
}

// A maximum-strain batch (research mode, H1 4 then 5 in.) over Fall alone
// writes one data file: every row has a cell under each code of the code
// line, four a layer group with the cells of layers the structure lacks
// empty, and the mid-layer strains are not the strains at the layers' tops.
// Over two seasons the files per layer take the rows, as before.
TEST(ReportChain, TheSingleMaximumStrainFileHasACellUnderEveryCode) {
  struct Case {
    const char* name;
    bool fiveLayers;  // two asphalt layers, an 8 in. base, a subbase over soil
    bool fallOnly;
    int layers;       // the layers with values in each group
  };
  const Case cases[] = {
      {"three thick layers", false, true, 3},
      {"four thick layers", true, true, 4},
      {"two seasons in use: a strain and a modulus file per layer", false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    Chain chain(folder);
    if (c.fiveLayers) {
      LayrixDocData five = fixture::FiveLayerProject();
      for (int slot : {0, 2}) {
        five.m_ExportFileName[slot] = chain.doc.m_ExportFileName[slot];
        five.m_ExportPathName[slot] = chain.doc.m_ExportPathName[slot];
      }
      chain.doc = five;
    }
    LayrixDocData& d = chain.doc;
    if (c.fallOnly)
      for (int s = 1; s < 5; ++s) d.bSeason[s] = 0;
    d.ResearchMode = 1;
    d.m_OutputInt6 = 2;     // maximum strains
    d.m_OutputInt7[0] = 1;  // H1 from 4 to 5 in steps of 1
    d.m_OutputValue2[0] = 4, d.m_OutputValue3[0] = 5, d.m_OutputValue4[0] = 1;
    chain.Open();
    chain.view.req.m_bRunBatch = 1;
    ASSERT_TRUE(chain.update.Update(d));
    EXPECT_TRUE(chain.services.messages.Satisfied());

    const std::string single = folder / "firstBatchData.txt";
    if (!c.fallOnly) {
      EXPECT_FALSE(std::filesystem::exists(single));
      const std::vector<std::string> lines = Lines(ReadFile(folder / "firstBatchL1Str.txt"));
      for (int k = 0; k < 2; ++k) EXPECT_EQ(Split(lines[lines.size() - 2 + k], '\t').size(), 1u + 4u + 5u);
      continue;
    }
    EXPECT_EQ(chain.work.m_strResponseFile[0][0], single);
    const std::vector<std::string> lines = Lines(ReadFile(single));
    const auto codeLine = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.rfind("\tH1\tH2", 0) == 0; });
    ASSERT_NE(codeLine, lines.end());
    const std::vector<std::string> codes = Split(*codeLine, '\t');
    ASSERT_EQ(codes.size(), 29u);
    const std::vector<std::string> rows(codeLine + 1, lines.end());
    ASSERT_EQ(rows.size(), 2u);
    // Where each group of four starts: the maximum strains (eh1), the
    // deflections (dv1), the mid-layer strains (the second ev1).
    const auto at = [&](const char* code, int occurrence) {
      int seen = 0;
      for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code && seen++ == occurrence) return i;
      ADD_FAILURE() << code;
      return codes.size();
    };
    const std::size_t groups[3] = {at("eh1", 0), at("dv1", 0), at("ev1", 0)};
    for (std::size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(rows[k]);
      const std::vector<std::string> cells = Split(rows[k], '\t');
      ASSERT_EQ(cells.size(), codes.size());
      EXPECT_EQ(cells[0], std::to_string(k + 1));
      EXPECT_EQ(cells[1], k == 0 ? "4.00" : "5.00");
      for (std::size_t g : groups)
        for (int L = 0; L < 4; ++L) EXPECT_EQ(cells[g + L].empty(), L >= c.layers) << codes[g + L];
      const double sigma1 = std::stod(cells[at("sigma1", 0)]), sigma3 = std::stod(cells[at("sigma3", 0)]);
      EXPECT_GE(sigma1, sigma3);
      if (c.fiveLayers) {
        // The 8 in. base: the strain at its middle is far below the one at
        // its top (with H1 4 in., 303.8 against 402.7 microstrain).
        EXPECT_LT(std::stod(cells[at("ev3", 1)]), 0.9 * std::stod(cells[at("ev3", 0)]));
        if (k == 0) EXPECT_EQ(cells[at("ev3", 0)] + " " + cells[at("ev3", 1)], "402.7 303.8");
      }
    }
  }
}

}  // namespace
