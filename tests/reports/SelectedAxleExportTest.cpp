// The Basic page's "Selected Axle" export writes its details report and
// leaves the design's results as the design's own run left them: totals,
// damages, season shares, lives and result texts equal to the bit, however
// often it is exported and whatever runs or reports follow (a Monte Carlo
// run, with or without its automatic report, the damage details and the
// design summary, "Run Quick Reliability"), on a load spectrum as under ESAL
// traffic. The output's update runs the real engine.

#include <gtest/gtest.h>

#include <ios>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/TextEncoding.h"
#include "inputs/SpectrumTraffic.h"
#include "output/BasicPage.h"
#include "reports/DesignSummary.h"
#include "reports/ReportFixtures.h"
#include "reports/ReportingOutput.h"
#include "structure/DerivedLayerData.h"

namespace {

using namespace reportfixture;

// The first design in research mode: under its ESAL traffic, or under the
// Basic level's Rural Highway spectrum, finished as "Finished Traffic"
// leaves it.
LayrixDocData Design(bool spectrum, const TempFolder& folder) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.ResearchMode = 1;
  d.MCCycles = 20;
  if (spectrum) {
    d.LoadSpectrum = 1;
    d.SpecMode = 0;
    d.SpecTrafficType = 3;
    EXPECT_EQ(FinishLoadSpectrumTraffic(d, TrafficStructuralNumber(d)).outcome, FinishTrafficOutcome::Finished);
  }
  d.m_ExportFileName[0] = "design.txt";
  d.m_ExportFileExt[0] = "txt";
  d.m_ExportPathName[0] = folder / "design.txt";
  d.m_ExportFileName[1] = "design_Ax1_Loc1.txt";
  d.m_ExportFileExt[1] = "txt";
  d.m_ExportPathName[1] = folder / "design_Ax1_Loc1.txt";
  return d;
}

// What follows the export: nothing, the same export again, a Monte Carlo
// run, the damage details and the design summary saved, "Run Quick
// Reliability", a Monte Carlo run that saves its report.
enum class Then { Nothing, SecondExport, MonteCarlo, Reports, QuickReliability, MonteCarloSaved };

struct ExportCase {
  const char* name;
  bool spectrum;
  Then then;
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

struct Output : ReportingOutput {
  explicit Output(LayrixDocData& d) : ReportingOutput(d, "/projects/design.lrx") {}

  // The output opened, its Basic page showing the responses under the
  // selected axle.
  void OpenShowingResponses() {
    Open();
    view.m_nActivePage = 1;
    doc.m_ResultView = BasicPlotKind::Responses;
    view.req.m_bAxleRequest = 1;
    ASSERT_TRUE(update.Update(doc));
  }
  // The "Selected Axle" export; its details report.
  std::string ExportSelectedAxle() {
    view.m_nOutputChoice = view.basic.m_nOutputChoice = OutputChoice::SelectedAxle;
    view.req.m_bWriteAxleDetails = 1;
    EXPECT_TRUE(update.Update(doc));
    EXPECT_TRUE(view.basic.m_bAxleReportWritten);
    return ReadFile(doc.m_ExportPathName[1]);
  }
  // A save button of the Basic page: the design summary or the damage
  // details.
  std::string Save(int outputChoice) {
    view.m_nOutputChoice = view.basic.m_nOutputChoice = outputChoice;
    view.req.m_bBasicSave = 1;
    EXPECT_TRUE(update.Update(doc));
    return ReadFile(doc.m_ExportPathName[0]);
  }
  // "Run Monte Carlo Simulation", each run on the same random draws; with
  // "Automatically Save to File", the report it leaves.
  std::string RunMonteCarlo(bool autoSave) {
    doc.m_SaveOutput = autoSave;
    random.Seed(12345);
    view.req.m_bRunMonteCarlo = 1;
    EXPECT_TRUE(update.Update(doc));
    doc.m_SaveOutput = 0;
    return autoSave ? ReadFile(doc.m_ExportPathName[0]) : std::string();
  }
  void RunQuickReliability() {
    view.req.m_bRunQuickReliability = 1;
    EXPECT_TRUE(update.Update(doc));
  }
};

std::string Exactly(std::span<const double> values) {
  std::ostringstream out;
  out << std::hexfloat;
  for (double v : values) out << ' ' << v;
  return out.str();
}

// The design's results as the view, the reports and the PDF read them,
// every number to the bit.
std::vector<std::string> Results(const Output& o) {
  const OutputWork& w = o.work;
  std::vector<std::string> r = {
      "fatigue totals" + Exactly(w.m_dFatigueTotal),
      "rutting totals" + Exactly(w.m_dRutTotal),
      "fatigue season shares" + Exactly(w.m_dFatigueSeasonDamage),
      "rutting season shares" + Exactly(w.m_dRutSeasonDamage),
      "fatigue damages" + Exactly(w.m_dFatigueDamageResult),
      "rutting damages" + Exactly(w.m_dRutDamageResult),
      "results shown" + Exactly(std::vector<double>{w.m_dFatigueResult, w.m_dRutResult}),
      "result texts " + w.m_strFatiguePrefix + w.m_strFatigueResult + " / " + w.m_strRutPrefix + w.m_strRutResult,
  };
  for (int row = 0; row < 4; ++row) {
    std::string line = "results table " + w.m_strTableRowLabel[row] + ":";
    for (int s = 0; s < 5; ++s) line += " " + w.m_strTable[row][s];
    r.push_back(line);
  }
  const DesignSummaryData pdf = CollectDesignSummary(o.doc, w, "design.lrx");
  r.push_back("Preliminary Life Estimate " + SummaryLifeText(pdf, pdf.fatigueLife, "") + " / " +
              SummaryLifeText(pdf, pdf.rutLife, ""));
  return r;
}

// The season cells of each row of the details report's Maximum Strain
// table.
std::vector<std::vector<std::string>> MaximumStrainRows(const std::string& report) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(FromWindowsTextFile(report));
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("Maximum Strain") != std::string::npos) {
      inTable = true;
      continue;
    }
    if (!inTable || line.starts_with("Layer\t")) continue;
    if (line.empty()) break;
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    cells.resize(9);
    rows.emplace_back(cells.begin() + 4, cells.end());  // after layer, type, location, direction
  }
  return rows;
}

class SelectedAxleExportTest : public testing::TestWithParam<ExportCase> {};

TEST_P(SelectedAxleExportTest, LeavesTheDesignsResultsAsItsOwnRunLeftThem) {
  const ExportCase& c = GetParam();
  TempFolder folder;
  LayrixDocData d = Design(c.spectrum, folder);
  Output o(d);
  o.OpenShowingResponses();
  ASSERT_FALSE(HasFailure());
  const std::vector<std::string> before = Results(o);
  ASSERT_FALSE(o.work.m_strFatigueResult.empty());

  // The reports that follow, written before the export too.
  std::string damageReport, summary, monteCarloReport;
  if (c.then == Then::Reports) {
    damageReport = o.Save(OutputChoice::DamageDetails);
    summary = o.Save(OutputChoice::DesignSummary);
  }
  if (c.then == Then::MonteCarloSaved) monteCarloReport = o.RunMonteCarlo(true);

  const std::string details = o.ExportSelectedAxle();
  switch (c.then) {
    case Then::Nothing: break;
    case Then::SecondExport: {
      // Written the same (a fixed date), strains and all.
      const std::string again = o.ExportSelectedAxle();
      EXPECT_EQ(again, details);
      const std::vector<std::vector<std::string>> strains = MaximumStrainRows(again);
      ASSERT_FALSE(strains.empty());
      for (const std::vector<std::string>& cells : strains)
        for (int s = 0; s < 5; ++s) EXPECT_EQ(cells[s].empty(), !o.work.m_bSeasonUsed[s]) << cells[s];
      break;
    }
    case Then::MonteCarlo: o.RunMonteCarlo(false); break;
    case Then::Reports:
      EXPECT_EQ(o.Save(OutputChoice::DamageDetails), damageReport);
      EXPECT_EQ(o.Save(OutputChoice::DesignSummary), summary);
      break;
    case Then::QuickReliability: o.RunQuickReliability(); break;
    case Then::MonteCarloSaved: EXPECT_EQ(o.RunMonteCarlo(true), monteCarloReport); break;
  }
  EXPECT_EQ(Results(o), before);
  EXPECT_TRUE(o.services.messages.Satisfied());
}

INSTANTIATE_TEST_SUITE_P(
    Designs, SelectedAxleExportTest,
    testing::Values(ExportCase{"SpectrumOneExport", true, Then::Nothing},
                    ExportCase{"SpectrumTwoExports", true, Then::SecondExport},
                    ExportCase{"SpectrumThenMonteCarlo", true, Then::MonteCarlo},
                    ExportCase{"SpectrumThenReports", true, Then::Reports},
                    ExportCase{"SpectrumThenQuickReliability", true, Then::QuickReliability},
                    ExportCase{"SpectrumThenMonteCarloSaved", true, Then::MonteCarloSaved},
                    ExportCase{"EsalOneExport", false, Then::Nothing},
                    ExportCase{"EsalTwoExports", false, Then::SecondExport},
                    ExportCase{"EsalThenMonteCarlo", false, Then::MonteCarlo},
                    ExportCase{"EsalThenReports", false, Then::Reports},
                    ExportCase{"EsalThenQuickReliability", false, Then::QuickReliability},
                    ExportCase{"EsalThenMonteCarloSaved", false, Then::MonteCarloSaved}),
    [](const testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

}  // namespace
