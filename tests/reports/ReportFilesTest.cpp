// The report files around their text: what a file that cannot be written
// does (one box, the page's flag cleared, nothing more written in the same
// request, the request itself done), the reliability rewrite that keeps the
// Monte Carlo data and nothing else of the old file, the names of the batch
// data files, the axle and wheel lines of the selected-axle details and the
// rutting factor they take.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "base/CrtFormat.h"
#include "base/TextEncoding.h"
#include "engine/TransferFunctions.h"
#include "reports/AxleDetailsReport.h"
#include "reports/BatchFiles.h"
#include "reports/OutputReports.h"
#include "output/OutputUpdate.h"
#include "reports/ReportFixtures.h"

namespace {

using namespace reportfixture;
namespace fs = std::filesystem;

// ---- Files that cannot be written

// A path under a folder that does not exist.
std::string Unwritable(const TempFolder& folder) { return folder / "missing-folder/report.txt"; }

// The box of a file that cannot be written, with the system's reason.
std::string NotWritten(const std::string& path, const char* reason = "No such file or directory") {
  return "The file " + path + " cannot be written: " + reason + ".";
}

TEST(ReportFiles, AFileThatCannotBeWrittenIsSaidOnceAndClearsThePagesFlag) {
  const struct {
    int kind;  // 4: the selected-axle details
    int slot;
  } cases[] = {{kDamageReport, 0}, {kAllCyclesReport, 0}, {kLifeSummaryReport, 0},
               {kReliabilityReport, 0}, {kBatchHeaderReport, 2}, {4, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TempFolder folder;
    ReportState r({}, folder.Path().string());
    r.doc.m_ExportPathName[c.slot] = Unwritable(folder);
    r.view.basic.m_bReportWritten = r.view.basic.m_bAxleReportWritten = 1;
    r.view.reliability.m_bFileReady = r.view.reliability.m_bReliabilityWritten = 1;
    r.view.batch.m_bBatchFileOk = 1;
    r.boxes.Expect(NotWritten(Unwritable(folder)));
    OutputReports reports = r.Reports();
    EXPECT_FALSE(c.kind == 4 ? reports.WriteAxleDetailsFile() : reports.WriteOutputFile(c.kind));
    EXPECT_TRUE(r.boxes.Satisfied());
    EXPECT_TRUE(r.work.m_bFileError);
    EXPECT_FALSE(fs::exists(folder.Path() / "missing-folder"));
    switch (c.kind) {
      case kReliabilityReport:
        EXPECT_FALSE(r.view.reliability.m_bFileReady);
        EXPECT_FALSE(r.view.reliability.m_bReliabilityWritten);
        break;
      case kBatchHeaderReport: EXPECT_FALSE(r.view.batch.m_bBatchFileOk); break;
      case 4: EXPECT_FALSE(r.view.basic.m_bAxleReportWritten); break;
      default: EXPECT_FALSE(r.view.basic.m_bReportWritten); break;
    }
    // Nothing more is written while the error stands, and nothing more said.
    EXPECT_FALSE(reports.WriteOutputFile(kLifeSummaryReport));
    EXPECT_TRUE(r.boxes.Satisfied());
  }
}

// The damage runs and simulations of the update stand in; the reports are
// the real writers.
class StubRuns : public IOutputRuns {
 public:
  void CalculateDamage(OutputWork&) override {}
  void CalculateAxleDamage(OutputWork&) override {}
  void RunMonteCarlo(OutputWork&, const MonteCarloFiles&) override { ++monteCarloRuns; }
  void SimulateSelectedAxle(OutputWork&, const SelectedAxleOptions& o, SelectedAxleResult&) override {
    detailsAsked += o.writeAxleDetails;
  }
  void RunBatch(OutputWork&, const BatchSettings&) override {}
  int monteCarloRuns = 0, detailsAsked = 0;
};

class Writer : public IOutputObserver {
 public:
  explicit Writer(ReportState& r) : r_(r) {}
  void WriteOutputFile(int kind) override {
    ++writes;
    r_.Reports().WriteOutputFile(kind);
  }
  void WriteAxleDetailsFile() override {
    ++writes;
    r_.Reports().WriteAxleDetailsFile();
  }
  int writes = 0;

 private:
  ReportState& r_;
};

struct UpdateRig {
  explicit UpdateRig(const TempFolder& folder) : r({}, folder.Path().string()) {}
  ReportState r;
  StubRuns runs;
  Writer writer{r};
  OutputUpdate update{r.work, r.view, runs, &writer, {&r.boxes, {}}};
};

// A save the page asked for is honoured once: refused, it is not tried (and
// said) again at every later update; a new save tries again.
TEST(ReportFiles, ARefusedSaveOfTheBasicPageIsDoneWithUntilTheNextSave) {
  TempFolder folder;
  UpdateRig rig(folder);
  ReportState& r = rig.r;
  r.view.m_nActivePage = 1;
  r.view.m_bBasicPageWindow = 1;
  const std::string good = r.doc.m_ExportPathName[0];
  r.doc.m_ExportPathName[0] = Unwritable(folder);
  r.view.req.m_bBasicSave = 1;
  r.boxes.Expect(NotWritten(Unwritable(folder)));
  ASSERT_TRUE(rig.update.Update(r.doc));
  EXPECT_FALSE(r.view.req.m_bBasicSave);
  EXPECT_FALSE(r.view.basic.m_bReportWritten);
  ASSERT_TRUE(rig.update.Update(r.doc));
  EXPECT_TRUE(r.boxes.Satisfied());
  EXPECT_EQ(rig.writer.writes, 1);
  // The user chooses a file that can be written and saves again.
  r.doc.m_ExportPathName[0] = good;
  r.view.req.m_bBasicSave = 1;
  ASSERT_TRUE(rig.update.Update(r.doc));
  EXPECT_TRUE(r.view.basic.m_bReportWritten);
  EXPECT_TRUE(fs::exists(good));
  EXPECT_TRUE(r.boxes.Satisfied());
}

TEST(ReportFiles, RefusedSelectedAxleDetailsAreNotRunAndWrittenAgainAtTheNextUpdate) {
  TempFolder folder;
  UpdateRig rig(folder);
  ReportState& r = rig.r;
  r.view.m_bBasicPageWindow = 1;
  r.doc.ResearchMode = 1;
  r.doc.m_ResultView = 3;  // the Basic page shows the selected axle
  r.doc.m_ExportPathName[1] = Unwritable(folder);
  r.view.req.m_bWriteAxleDetails = 1;
  r.boxes.Expect(NotWritten(Unwritable(folder)));
  ASSERT_TRUE(rig.update.Update(r.doc));
  EXPECT_FALSE(r.view.req.m_bWriteAxleDetails);
  EXPECT_FALSE(r.view.basic.m_bAxleReportWritten);
  ASSERT_TRUE(rig.update.Update(r.doc));
  EXPECT_TRUE(r.boxes.Satisfied());
  EXPECT_EQ(rig.runs.detailsAsked, 1);
  EXPECT_EQ(rig.writer.writes, 1);
}

// A Monte Carlo request whose file cannot be written: said once, the run
// goes on without its rows and the reliability rewrite is left out; the next
// request writes again.
TEST(ReportFiles, AMonteCarloRequestWithARefusedFileRunsWithoutItsReports) {
  TempFolder folder;
  UpdateRig rig(folder);
  ReportState& r = rig.r;
  r.doc.m_SaveOutput = 1, r.doc.m_SaveAllCycles = 1;
  const std::string good = r.doc.m_ExportPathName[0];
  r.doc.m_ExportPathName[0] = Unwritable(folder);
  r.view.req.m_bRunMonteCarlo = 1;
  r.boxes.Expect(NotWritten(Unwritable(folder)));
  ASSERT_TRUE(rig.update.Update(r.doc));
  EXPECT_TRUE(r.boxes.Satisfied());
  EXPECT_EQ(rig.runs.monteCarloRuns, 1);
  EXPECT_EQ(rig.writer.writes, 2);  // kind 2 refused, kind 1 silent
  EXPECT_FALSE(r.view.reliability.m_bReliabilityWritten);

  r.doc.m_ExportPathName[0] = good;
  r.view.req.m_bRunMonteCarlo = 1;
  ASSERT_TRUE(rig.update.Update(r.doc));
  EXPECT_TRUE(r.boxes.Satisfied());
  EXPECT_TRUE(r.view.reliability.m_bReliabilityWritten);
  EXPECT_TRUE(fs::exists(good));
}

// ---- The reliability rewrite

// The rewrite is the reliability report alone when the file holds no data of
// all cycles: nothing of a longer old file stays behind it.
TEST(ReportFiles, TheReliabilityRewriteLeavesNothingOfALongerOldFile) {
  TempFolder folder;
  ReportState r({}, folder.Path().string());
  WriteFile(r.doc.m_ExportPathName[0], std::string(200000, 'x'));
  r.view.m_strOutputFileName = "design.txt";  // as the damage report before it left it
  EXPECT_TRUE(r.Reports().WriteOutputFile(kReliabilityReport));
  EXPECT_EQ(ReadFile(r.doc.m_ExportPathName[0]), ReadFile(GoldenDir() / "reliability-standard-seasonal.txt"));
}

// It reads the file back first: a FIFO put in its place is refused at once,
// not waited on.
TEST(ReportFiles, TheReliabilityRewriteNeedsTheFileTheReportStarted) {
  TempFolder folder;
  ReportState r({}, folder.Path().string());
  const std::string path = r.doc.m_ExportPathName[0];
  r.boxes.Expect(NotWritten(path));
  EXPECT_FALSE(r.Reports().WriteOutputFile(kReliabilityReport));
  EXPECT_FALSE(fs::exists(path));
  r.work.m_bFileError = 0;  // as the next request starts
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  r.boxes.Expect(NotWritten(path, "it is not a plain file"));
  EXPECT_FALSE(r.Reports().WriteOutputFile(kReliabilityReport));
  EXPECT_TRUE(r.boxes.Satisfied());
}

// Rows appended after the header of kind 2 stay, behind the header, however
// often the report is rewritten; a damage report written in between ends them.
TEST(ReportFiles, TheDataOfAllCyclesStaysThroughEveryRewrite) {
  TempFolder folder;
  ReportState r({}, folder.Path().string());
  OutputReports reports = r.Reports();
  ASSERT_TRUE(reports.WriteOutputFile(kAllCyclesReport));
  const std::string path = r.doc.m_ExportPathName[0];
  const std::string kind2 = ReadFile(path);
  const std::string rows = "1\t5.00\r\n2\t5.10\r\n";
  WriteFile(path, kind2 + rows);
  const std::string tail = kind2.substr(kind2.find("\r\n\r\n*** MONTE CARLO")) + rows;
  for (int rewrite = 0; rewrite < 2; ++rewrite) {
    ASSERT_TRUE(reports.WriteOutputFile(kReliabilityReport));
    const std::string written = ReadFile(path);
    EXPECT_EQ(written.substr(written.size() - tail.size()), tail);
    EXPECT_NE(written.find("\tRel.\t"), std::string::npos);
  }
  ASSERT_TRUE(reports.WriteOutputFile(kDamageReport));
  ASSERT_TRUE(reports.WriteOutputFile(kReliabilityReport));
  EXPECT_EQ(ReadFile(path).find("MONTE CARLO"), std::string::npos);
}

// ---- Batch data files

TEST(ReportFiles, BatchDataFileNamesTakeTheBatchFilesBaseAndTheReportsExtension) {
  EXPECT_EQ(BatchFileBase("/data/run.csv"), "/data/run");
  EXPECT_EQ(BatchFileBase("/data/roads.v2/run"), "/data/roads.v2/run");
  EXPECT_EQ(BatchFileBase("/data/roads.v2/run.x.txt"), "/data/roads.v2/run.x");
  EXPECT_EQ(BatchFileBase("run"), "run");

  const struct {
    int mode;
    bool oneFile, fallOnly;
    const char* batchName;
    const char* reportExt;
    std::vector<std::string> names;
  } cases[] = {
      // A batch file run.csv with reports in txt: runL1Str.txt, runL1Mod.txt ...
      {2, false, false, "run.csv", "txt",
       {"runL1Str.txt", "runL1Mod.txt", "runL2Str.txt", "runL2Mod.txt", "runL3Str.txt", "runL3Mod.txt"}},
      // One season: base + extension, unless that is the batch file itself.
      {2, false, true, "run.csv", "txt", {"run.txt"}},
      {2, false, true, "run.txt", "txt", {"runData.txt"}},
      {4, true, false, "run.txt", "txt", {"runData.txt"}},
      {4, true, false, "run.csv", "txt", {"run.txt"}},
      // Details for Fall and Summer at the dual's two locations.
      {3, false, false, "run.txt", "txt", {"runS1L1.txt", "runS1L2.txt", "runS5L1.txt", "runS5L2.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.batchName) + " " + std::to_string(c.mode));
    ReportState r({});
    r.doc.m_ExportPathName[2] = std::string("/data/") + c.batchName;
    r.doc.m_ExportFileExt[0] = c.reportExt;
    r.view.m_bBatchOneFile = c.oneFile;
    if (c.fallOnly) r.work.m_bSeasonUsed[4] = 0;
    BatchSettings settings;
    settings.kind = c.mode;
    const ReportSource src{r.doc, r.work, r.view, "", ""};
    std::vector<std::string> names;
    for (const BatchDataFile& f : BatchDataFiles(src, settings)) names.push_back(fs::path(f.path).filename());
    EXPECT_EQ(names, c.names);
  }
}

// An axle with more load positions than the path list holds (bad data)
// gets files for the list's six; the drivers write no more.
TEST(ReportFiles, DetailsFilesStopAtThePathListsSixLocations) {
  ReportState r({});
  r.work.m_nWheels[r.work.m_AxleList[0]] = 9;
  BatchSettings settings;
  settings.kind = 3;
  const ReportSource src{r.doc, r.work, r.view, "", ""};
  const std::vector<BatchDataFile> files = BatchDataFiles(src, settings);
  ASSERT_EQ(files.size(), 2u * 6u);
  EXPECT_EQ(files.back().entry, 5);
}

// The deflection simulation's single file that cannot be written stops the
// batch like every other data file.
TEST(ReportFiles, ARefusedDeflectionFileIsSaidAndStopsTheBatch) {
  TempFolder folder;
  ReportState r({}, folder.Path().string());
  r.doc.m_OutputInt6 = 4;
  r.view.m_bBatchOneFile = 1;
  r.doc.m_ExportFileExt[0] = "dat";
  fs::create_directories(folder.Path() / "designBatchDAM.dat");  // where the data file would go
  r.boxes.Expect(NotWritten(folder / "designBatchDAM.dat", "it is a folder"));
  EXPECT_FALSE(r.Reports().WriteOutputFile(kBatchHeaderReport));
  EXPECT_TRUE(r.boxes.Satisfied());
  EXPECT_TRUE(r.work.m_bFileError);
  EXPECT_FALSE(r.view.batch.m_bBatchFileOk);
}

// ---- Selected-axle details

TEST(ReportFiles, WheelsOfEachAxle) {
  const int wheels[7] = {4, 8, 12, 2, 2, 4, 6};
  for (int type = 0; type < 7; ++type) {
    EXPECT_EQ(AxleWheelCount(type, 0), wheels[type]);
    EXPECT_EQ(AxleWheelCount(9, type), wheels[type]);
  }
  EXPECT_EQ(AxleWheelCount(8, 0), 4);  // the standard ESAL axle
  EXPECT_EQ(AxleWheelCount(7, 0), 0);  // user defined: no count
  EXPECT_EQ(AxleWheelCount(9, 7), 0);
}

std::string DetailsText(ReportState& r) {
  ReportSink out('\t');
  WriteAxleDetails(out, {r.doc, r.work, r.view, "03/15/24", "details.txt"});
  return out.Str();
}

TEST(ReportFiles, AxleLinesOfTheDetails) {
  const struct {
    int esalLoadMode, axleSelection;  // the ESAL view's custom axle
    std::vector<int> listTypes, listLevels;
    int selected;
    const char* lines;
  } cases[] = {
      // A custom single tandem of 30 kips: four wheels, single tires, tandem spacing.
      {1, 4, {}, {}, 0,
       "Axle\tType:\tSingle Tandem 30 kips\nWheel\tkips\t7.5\nTire_Pr\tpsi\t100\nTire_Sp\tin.\t---\nAxle_Sp\tin.\t54.00\n"},
      // A dual tridem of the load list at 60 kips: twelve wheels.
      {0, 0, {8, 2}, {0, 30}, 1,
       "Axle\tType:\tDual Tridem 60 kips\nWheel\tkips\t5\nTire_Pr\tpsi\t100\nTire_Sp\tin.\t13.50\nAxle_Sp\tin.\t54.00\n"},
      // A user-defined axle has no wheel count: no wheel load.
      {0, 0, {8, 7}, {0, 10}, 1,
       "Axle\tType:\tUser Defined 20 kips\nWheel\tkips\t---\nTire_Pr\tpsi\t100\nTire_Sp\tin.\t0.00\nAxle_Sp\tin.\t0.00\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    ReportState r({});
    r.doc.m_EsalLoadMode = c.esalLoadMode;
    r.doc.AxleSelection = c.axleSelection;
    r.doc.m_AxleWt = 30000;
    r.work.m_nEsalAxle = c.axleSelection < 3 ? c.axleSelection : c.axleSelection + 1;
    for (int t : c.listTypes) r.doc.m_TrafficIntList1.Add(t);
    for (int l : c.listLevels) r.doc.m_TrafficIntList2.Add(l);
    if (!c.listTypes.empty()) r.doc.LoadSpectrum = 1;
    r.view.m_nSelectedAxle = c.selected;
    EXPECT_NE(DetailsText(r).find(c.lines), std::string::npos);
  }
}

// The rutting cells take the rutting model's factor the damage run takes
// (its selector), never the next model's.
TEST(ReportFiles, RuttingRepetitionsOfTheDetailsTakeTheDamageRunsFactor) {
  ReportState r({});
  OutputWork& w = r.work;
  for (size_t i = 0; i < w.m_RutF.size(); ++i) w.m_RutF[i] = 1.0 + 0.25 * static_cast<double>(i);
  const double strain = 410e-6;  // the fixture's layer-3 strain at step 0
  for (int m = 0; m < 2; ++m) {
    const double f = w.m_RutF[3 * m + w.m_nRutFactorSel];
    const double expected = std::floor(std::pow(strain, w.m_RutK[2 * m + 1]) * f * w.m_RutK[2 * m]) * 1e-6;
    EXPECT_DOUBLE_EQ(RutAllowed(w, m, strain), expected);
    const std::string block = CrtFormat("\t%d. %s\n\t\t3\t\t%s", m + 1, w.m_RutModels[m], CrtFormat("%.4g", expected));
    EXPECT_NE(DetailsText(r).find(block), std::string::npos) << block;
  }
}

// Without air temperatures (PaveOrAirT other than 1) the Tair row keeps its
// label alone, also under the seasons not in use, and a blank line takes the
// place of the temperature depth.
TEST(ReportFiles, WithoutAirTemperaturesTheTairRowIsItsLabelAlone) {
  ReportState r({});
  r.doc.PaveOrAirT = 0;
  ReportSink out('\t');
  report::ClimateSection(out, {r.doc, r.work, r.view, "", ""});
  EXPECT_NE(out.Str().find("\n\t\tTair\t\u00b0F\t\n\t\tTpave\t\u00b0F\t52\t\t\t\t86\t\n\n\tSpring1\tThaw"), std::string::npos)
      << out.Str();
}

// A chosen file is tested without emptying it: an existing report stays.
TEST(ReportFiles, TestingAChosenFileLeavesItAsItWas) {
  TempFolder folder;
  WriteFile(folder / "kept.txt", "old report");
  EXPECT_TRUE(ReportFileWritable(folder / "kept.txt"));
  EXPECT_EQ(ReadFile(folder / "kept.txt"), "old report");
  EXPECT_TRUE(ReportFileWritable(folder / "new.txt"));
  EXPECT_FALSE(fs::exists(folder / "new.txt"));
  EXPECT_FALSE(ReportFileWritable(Unwritable(folder)));
}

// ---- Every golden file

TEST(ReportFiles, EveryReportIsWindowsTextWithoutRunTimeInfinities) {
  ASSERT_TRUE(fs::is_directory(GoldenDir()));
  for (const auto& entry : fs::directory_iterator(GoldenDir())) {
    const std::string bytes = ReadFile(entry.path());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(bytes.find("1.#"), std::string::npos);
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
      ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "bare line end at byte " << at;
  }
}

}  // namespace
