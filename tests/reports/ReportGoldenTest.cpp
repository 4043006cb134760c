// Every report kind in each form its format distinguishes, byte for byte
// against its golden file: the damage report, the reliability reports and the
// life summary in standard and research mode, over seasons and weeks; the
// batch file of each batch kind with the heads of its separate data files;
// the selected-axle details over seasons, weeks and in SI units.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/NameTables.h"
#include "base/TextEncoding.h"
#include "reports/BatchFiles.h"
#include "reports/DesignSummary.h"
#include "reports/OutputReports.h"
#include "reports/ReportFixtures.h"

namespace {

using namespace reportfixture;

std::string VariantName(const Variant& v) {
  return std::string(v.research ? "research" : "standard") + (v.weekly ? "-weekly" : "-seasonal") +
         (v.si ? "-si" : "") + (v.exportFormat == 3 ? ".csv" : ".txt");
}

// Kinds 0 and 2 write their file; kind 1 rewrites the file kind 0 left.
std::string WriteKind(ReportState& r, int kind) {
  OutputReports reports = r.Reports();
  if (kind == kReliabilityReport) EXPECT_TRUE(reports.WriteOutputFile(kDamageReport));
  EXPECT_TRUE(reports.WriteOutputFile(kind));
  EXPECT_TRUE(r.boxes.Satisfied());
  return r.doc.m_ExportPathName[0];
}

TEST(ReportGolden, DesignReportsInEveryForm) {
  const struct {
    int kind;
    const char* name;
  } kinds[] = {{kDamageReport, "damage"}, {kReliabilityReport, "reliability"}, {kAllCyclesReport, "all-cycles"}};
  for (const auto& k : kinds)
    for (bool research : {false, true})
      for (bool weekly : {false, true}) {
        SCOPED_TRACE(k.name);
        const Variant v{research, weekly};
        TempFolder folder;
        ReportState r(v, folder.Path().string());
        ExpectGolden(WriteKind(r, k.kind), std::string(k.name) + "-" + VariantName(v));
      }
}

// A quick estimate or a Monte Carlo run leaves the runs' design moduli
// holding the means in some seasons: the adjusted table is worked out from
// each season's mean, COV and distribution at the confidence level, and the
// report is the one its golden file holds.
TEST(ReportGolden, TheAdjustedTableIsWorkedOutWhateverTheRunsLeft) {
  TempFolder folder;
  ReportState r({}, folder.Path().string());
  for (int s : {0, 4})
    for (int j = 0; j < 5; ++j) r.work.m_dDesignE[s][j] = r.work.m_dSeasonE[s][j];
  ExpectGolden(WriteKind(r, kDamageReport), "damage-standard-seasonal.txt");
}

TEST(ReportGolden, LifeSummary) {
  TempFolder folder;
  ReportState r({}, folder.Path().string());
  // Layer 1 in two lifts, the base in two sub-layers.
  r.doc.nLifts[0] = 1;
  r.doc.HMALifts[0] = 2, r.doc.HMALifts[1] = 3;
  r.doc.nLifts[1] = 1;
  r.doc.m_SubLayerClass(1, 0) = 2, r.doc.m_SubLayerClass(1, 1) = 3;
  r.doc.m_SubLayerThickness(1, 0) = 4, r.doc.m_SubLayerThickness(1, 1) = 4;
  ExpectGolden(WriteKind(r, kLifeSummaryReport), "life-summary.txt");
}

// The line of a written report that begins with `label` and a TAB.
std::string LineOf(const std::string& text, const std::string& label) {
  const size_t at = text.find("\n" + label + "\t");
  if (at == std::string::npos) return {};
  return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// The life summary names the sub-layers of an aggregate layer by their
// aggregate class (below 3 a base class, from 3 a subbase class less 3) as
// the program names the material, without blanks, each with its own type; a
// sub-layer without a class (-1) is of the layer's own type and material.
// The lifts of an asphalt layer keep their binder names.
TEST(LifeSummaryRows, EachSubLayerIsNamedByItsOwnMaterial) {
  struct Part {
    int type, code;  // the row's type and material code
  };
  const struct {
    const char* name;
    int layer, layerType;  // the split layer and its type
    int classes[2];        // its two sub-layers' classes, or the lifts' binders
    Part expected[2];
  } cases[] = {
      {"Class 5 and Select Granular", 1, 2, {2, 5}, {{2, 2}, {3, 2}}},
      {"FDR and Class 6", 1, 2, {0, 1}, {{2, 0}, {2, 1}}},
      {"a subbase of Class 4 and Granular", 1, 3, {3, 6}, {{3, 0}, {3, 3}}},
      {"a sub-layer without a class", 1, 2, {-1, 4}, {{2, 2}, {3, 1}}},
      {"two asphalt lifts", 0, 0, {28, 2}, {{0, 28}, {0, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ReportState r({}, folder.Path().string());
    LayrixDocData& d = r.doc;
    d.nMat[c.layer] = c.layerType;
    d.nLifts[c.layer] = 1;
    for (int j = 0; j < 2; ++j) {
      if (c.layer == 0) {
        d.m_BinderGrade[j] = c.classes[j];
        d.HMALifts[j] = 2;
      } else {
        d.m_SubLayerClass(c.layer, j) = c.classes[j];
        d.m_SubLayerThickness(c.layer, j) = 4;
      }
    }
    const std::string text = ReadFile(WriteKind(r, kLifeSummaryReport));
    for (int j = 0; j < 2; ++j) {
      const Part& e = c.expected[j];
      const std::string label = std::to_string(c.layer + 1) + "_" + std::to_string(j + 1);
      const std::string cells = label + "\t" + LayerTypeName(true, e.type) + "\t" +
                                WithoutBlanks(MaterialName(false, e.type, e.code)) + "\t";
      EXPECT_EQ(LineOf(text, label).substr(0, cells.size()), cells);
    }
  }
}

// The same report with commas: every TAB of the text is a comma, and the text
// fields' own commas stay (none in the fixture's texts but the disclaimer).
TEST(ReportGolden, CommaDelimitedReportsAreTheTabReportsWithCommas) {
  for (int kind : {kDamageReport, kReliabilityReport, kAllCyclesReport, kLifeSummaryReport})
    for (bool weekly : {false, true}) {
      SCOPED_TRACE(kind);
      TempFolder folder;
      ReportState tab({true, weekly, false, 2}, folder.Path().string());
      ReportState comma({true, weekly, false, 3}, folder.Path().string());
      comma.doc.m_ExportFileName[0] = tab.doc.m_ExportFileName[0];
      comma.PlaceFiles(folder.Path().string() + "/comma");
      std::filesystem::create_directories(folder.Path() / "comma");
      std::string expected = ReadFile(WriteKind(tab, kind));
      std::string written = ReadFile(WriteKind(comma, kind));
      // Commas of the texts themselves are where the TAB report has them too.
      for (size_t i = 0; i < expected.size() && i < written.size(); ++i)
        if (expected[i] == '\t') expected[i] = ',';
      EXPECT_EQ(written, expected);
    }
}

TEST(ReportGolden, CommaDelimitedDamageReportAndLifeSummary) {
  for (int kind : {kDamageReport, kLifeSummaryReport}) {
    TempFolder folder;
    const Variant v{false, false, false, 3};
    ReportState r(v, folder.Path().string());
    ExpectGolden(WriteKind(r, kind), std::string(kind == kDamageReport ? "damage-" : "life-summary-") +
                                         (kind == kDamageReport ? VariantName(v) : "standard.csv"));
  }
}

// The batch file of each batch kind and the separate data files it begins.
TEST(ReportGolden, BatchFilesOfEachKind) {
  const struct {
    int mode;
    bool research, weekly, oneSeason, oneFile;
    const char* name;
    std::vector<std::string> dataFiles;  // the files compared with golden files
    size_t fileCount;
  } cases[] = {
      {0, true, false, false, false, "batch-damage", {}, 0},
      {1, false, false, false, false, "batch-reliability", {}, 0},
      {2, false, false, false, false, "batch-strains", {"designBatchDAML1Str.txt", "designBatchDAML2Mod.txt"}, 6},
      {2, false, true, false, false, "batch-strains-weekly", {"designBatchDAML1Str.txt"}, 6},
      {2, false, false, true, false, "batch-strains-one-season", {"designBatchDAMData.txt"}, 1},
      {3, false, false, false, false, "batch-details", {"designBatchDAMS5L2.txt"}, 4},
      {4, false, false, false, false, "batch-deflections", {"designBatchDAMS1.txt"}, 2},
      {4, false, false, false, true, "batch-deflections-one-file", {"designBatchDAMData.txt"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ReportState r({c.research, c.weekly}, folder.Path().string());
    r.doc.m_OutputInt6 = c.mode;
    r.view.m_bLayer1Seek = c.mode == 0;
    r.view.m_bBatchOneFile = c.oneFile;
    if (c.mode == 0) r.doc.m_OutputInt10[1] = 1;  // a modulus row varied: the modulus columns
    if (c.oneSeason) r.work.m_bSeasonUsed[4] = 0;
    EXPECT_TRUE(r.Reports().WriteOutputFile(kBatchHeaderReport));
    EXPECT_TRUE(r.boxes.Satisfied());
    ExpectGolden(r.doc.m_ExportPathName[2], std::string(c.name) + ".txt");
    size_t files = 0;
    for (const auto& row : r.work.m_strResponseFile)
      for (const std::string& path : row) files += !path.empty();
    EXPECT_EQ(files, c.fileCount);
    for (const std::string& file : c.dataFiles)
      ExpectGolden(folder / file, std::string(c.name) + "-" + file.substr(std::string("designBatchDAM").size()));
  }
}

TEST(ReportGolden, SelectedAxleDetails) {
  for (const Variant& v : {Variant{false, false}, Variant{true, true}, Variant{false, false, true}}) {
    SCOPED_TRACE(VariantName(v));
    TempFolder folder;
    ReportState r(v, folder.Path().string());
    EXPECT_TRUE(r.Reports().WriteAxleDetailsFile());
    EXPECT_TRUE(r.boxes.Satisfied());
    ExpectGolden(r.doc.m_ExportPathName[1], "axle-details-" + VariantName(v));
  }
}

}  // namespace
