// The Poisson's ratio each layer goes to the analysis with, by the
// structure's design level: what the engine is given in every step of a
// damage run of the first design, and what the damage report prints.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Damage.h"
#include "engine/ParallelRuns.h"
#include "output/OutputLoad.h"
#include "reports/DesignReport.h"
#include "structure/FinishStructure.h"
#include "structure/IntermediateEdits.h"
#include "structure/LayerThickness.h"
#include "structure/LayerTypes.h"
#include "structure/RefreshStructure.h"
#include "structure/StructureEdits.h"
#include "support/Projects.h"
#include "support/RunServices.h"

namespace {

using LT = LayerType;

// The engine input of a call (EngineInputOf) holds the five moduli and the
// four thicknesses before the five Poisson's ratios.
constexpr size_t kFirstRatio = 5 + 4;

// The structure view's refresh after an edit, as the view runs it.
void Refresh(LayrixDocData& d) { RefreshStructure(d, {}); }

// "Finished Structure" on the refreshed project: it passes.
void Finish(LayrixDocData& d) {
  const StructureRefresh r = RefreshStructure(d, {});
  const FinishCheck check = FinishStructure(d, r.rows, d.StrucMode);
  ASSERT_TRUE(check.done) << (check.messages.empty() ? "" : check.messages[0]);
}

// The first design at the Intermediate level in research mode with its base
// tested (a modulus of 30 ksi) and the Poisson's ratio `nu` typed for it on
// the page's "Poisson's Ratio" view.
void TestTheBase(LayrixDocData& d, double nu) {
  d.ResearchMode = 1;
  SetStructureDesignLevel(d, 1);
  Refresh(d);
  SetAggregateTestMethod(d, TestMethod::Modulus);
  SetIntermediateTestBox(d, 1, true);
  Refresh(d);
  EXPECT_EQ(CommitIntermediateValue(d, 1, 30).message, "");
  Refresh(d);
  SetIntermediatePropertyTab(d, 1);
  EXPECT_EQ(CommitIntermediateValue(d, 1, nu).message, "");
  Refresh(d);
  SetIntermediatePropertyTab(d, 0);
}

// The first design over five layers (engineered soil 12 in. and undisturbed
// soil 12 in. under the base) whose bottom layer was made "Other" at the
// Intermediate level, given a modulus of 1,000 ksi, and then made bedrock.
void OtherThenBedrock(LayrixDocData& d) {
  SetStructureDesignLevel(d, 1);
  SetLayerCount(d, 4);
  Refresh(d);
  ChooseLayerType(d, 3, LT::UndisturbedSoil);
  SetLayerThickness(d, 2, 12);
  SetLayerThickness(d, 3, 12);
  Refresh(d);
  ChooseLayerType(d, 4, LT::Other);
  Refresh(d);
  EXPECT_EQ(CommitIntermediateValue(d, 4, 1000).message, "");
  Refresh(d);
  ChooseLayerType(d, 4, LT::Bedrock);
  Refresh(d);
  ASSERT_EQ(d.nMat[4], LT::Bedrock);
  ASSERT_EQ(d.m_LevelProps[1][1][0][4], 0.35) << "the ratio of its \"Other\" material stays";
}

struct Analysis {
  std::vector<std::vector<double>> ratios;  // the engine's five ratios of each call
  std::string report;                       // the damage report
};

// The output view's copy of the project, one damage run recording its engine
// calls, and the damage report written from it.
Analysis Analyse(LayrixDocData& d) {
  OutputWork w;
  OutputViewData v;
  MessageRecorder boxes;
  LoadOutputWork(d, w, v, {&boxes, {}});
  fixture::Services sv;
  DamageRunner::StepCalls calls;
  DamageRunner runner(w, sv.Get());
  runner.RecordCallsInto(&calls);
  EXPECT_TRUE(runner.CalculateDamage());
  EXPECT_TRUE(boxes.Satisfied());
  Analysis run;
  for (size_t i = 0; i < calls.count; ++i) {
    const std::vector<double>& in = calls.calls[i].input;
    run.ratios.emplace_back(in.begin() + kFirstRatio, in.begin() + kFirstRatio + 5);
  }
  ReportSink out('\t');
  WriteDesignReport(out, ReportSource{d, w, v, "", ""}, kDamageReport);
  run.report = out.Str();
  return run;
}

// The five season cells of layer `layer`'s row (1-based, as the report
// numbers them) in the report's Poisson's ratio table.
std::vector<std::string> ReportedRatios(const std::string& report, int layerNo) {
  std::istringstream lines(report.substr(report.find("Poisson's Ratio")));
  std::string line;
  const std::string head = std::to_string(layerNo) + "\t";
  while (std::getline(lines, line))
    if (line.rfind(head, 0) == 0) break;
  std::vector<std::string> cells;
  std::istringstream fields(line);
  for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
  // Layer, type, subtype and an empty cell come before the seasons.
  return cells.size() >= 9 ? std::vector<std::string>(cells.begin() + 4, cells.begin() + 9)
                           : std::vector<std::string>{};
}

}  // namespace

TEST(AnalysisPoisson, TheStructureLevelsRatioIsTheOneTheRunAndTheReportTake) {
  struct Case {
    const char* name;
    std::function<void(LayrixDocData&)> edit;
    int layer;
    double engine;
    const char* reported;
  };
  const Case cases[] = {
      {"Intermediate, a tested base with 0.42 typed", [](LayrixDocData& d) { TestTheBase(d, 0.42); }, 1, 0.42,
       "0.42"},
      // The type's ratio at the Basic level, whatever the Intermediate page
      // holds.
      {"the same project at the Basic level",
       [](LayrixDocData& d) {
         TestTheBase(d, 0.42);
         EXPECT_EQ(SetStructureDesignLevel(d, 0), "");
         Refresh(d);
       },
       1, 0.40, "0.40"},
      // The bottom layer keeps its "Other" ratio, which bedrock's range
      // (0.1 to 0.25) refuses: the type's ratio.
      {"Intermediate, a bottom layer made Other and then bedrock", OtherThenBedrock, 4, 0.15, "0.15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = fixture::FinishedFirstDesign();
    c.edit(d);
    Finish(d);
    const Analysis run = Analyse(d);
    ASSERT_EQ(run.ratios.size(), 5u) << "one engine call a season";
    for (const std::vector<double>& nu : run.ratios) EXPECT_EQ(nu[c.layer], c.engine);
    const std::vector<std::string> expected = {c.reported, "NA", "NA", "NA", c.reported};
    EXPECT_EQ(ReportedRatios(run.report, c.layer + 1), expected);
  }
}
