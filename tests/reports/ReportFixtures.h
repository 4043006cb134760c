#pragma once
// The report tests' project and the state of the output view they write
// from: the first design project with its project information filled in,
// loaded into the output view as an update loads it, with results set by
// hand (damage, seasonal shares, reliabilities, the selected-axle table), so
// that the reports' golden files depend on the report writers only.
//
// Golden files live in tests/fixtures/reports/. A test compares the bytes it
// writes with them; scripts/update-report-goldens.sh writes them anew
// (LAYRIX_UPDATE_REPORT_GOLDENS set), and every change to them is reviewed by
// hand before it is committed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/LayrixDocData.h"
#include "engine/DamageSetUp.h"
#include "engine/OutputWork.h"
#include "output/OutputLoad.h"
#include "reports/OutputReports.h"
#include "results/OutputViewData.h"
#include "platform/MessageBox.h"
#include "support/Fakes.h"
#include "support/Files.h"
#include "support/Projects.h"
#include "support/TempFolder.h"

namespace reportfixture {

namespace fs = std::filesystem;

inline fs::path GoldenDir() { return fs::path(LAYRIX_FIXTURES_DIR) / "reports"; }

// Compares a written file with its golden file, or (when the update script
// runs) writes the golden file.
inline void ExpectGolden(const fs::path& written, const std::string& golden) {
  const std::string bytes = ReadFile(written);
  ASSERT_FALSE(bytes.empty()) << written;
  const fs::path path = GoldenDir() / golden;
  if (std::getenv("LAYRIX_UPDATE_REPORT_GOLDENS")) {
    WriteFile(path, bytes);
    return;
  }
  ASSERT_TRUE(fs::exists(path)) << "no golden file " << path << "; run scripts/update-report-goldens.sh";
  const std::string expected = ReadFile(path);
  if (bytes == expected) return;
  size_t at = 0;
  while (at < bytes.size() && at < expected.size() && bytes[at] == expected[at]) ++at;
  const size_t line = static_cast<size_t>(std::count(expected.begin(), expected.begin() + at, '\n')) + 1;
  ADD_FAILURE() << golden << " differs from line " << line << ": written \"" << bytes.substr(at, 60)
                << "\", golden \"" << expected.substr(at, 60) << "\"";
}

struct Variant {
  bool research = false;
  bool weekly = false;
  bool si = false;
  int exportFormat = 2;  // 2 ".txt" (TAB), 3 ".csv" (comma)
};

// The first design with everything a report shows filled in. Research
// variants carry the asphalt in two lifts.
inline LayrixDocData ReportProject(const Variant& v) {
  LayrixDocData d = fixture::FirstDesign();
  d.ResearchMode = v.research;
  d.SIUnits = v.si;
  d.m_WeeklyHMA = v.weekly;
  d.MeanHE() = 0;
  d.Confidence() = v.research ? 95 : 70;
  d.HCOV[0] = 5, d.HCOV[1] = 10, d.HCOV[2] = 15;
  for (int s = 0; s < 5; ++s)
    for (int j = 0; j < 5; ++j) d.m_LevelProps[0][3][s][j] = j == 0 ? 20 : 30;
  d.m_LayerInt2[0][0] = 0;  // asphalt modulus normally distributed, the others lognormal
  if (v.research) {
    d.nLifts[0] = 1;
    d.HMALifts[0] = 2, d.HMALifts[1] = 3;
    d.m_BinderGrade[1] = 31;
  }
  d.District = "Lake District";
  d.County = "Alder";
  d.City = "Fernbrook";
  d.SP = "1204-77";
  d.Hwy = "TH 52";
  d.RP1 = "12.3";
  d.RP2 = "18.9";
  d.ConstType = "Reconstruct";
  d.Designer = "R. Quill";
  d.SoilsEngineer = "T. Marsh";
  d.Notes = "Two seasons only.\r\nTraffic from the 2023 count.";
  d.ProjectDate = OleDateTime::FromLocalTime(TestMoment());
  d.m_CountyIndex = 17;
  d.m_SeasonLengthUnit = "Weeks";
  const int lengths[5] = {31, 0, 0, 0, 21};
  for (int s = 0; s < 5; ++s) d.m_SeasonLength[s] = lengths[s];
  d.MCCycles = 3;
  d.m_ExtraText4[0] = "PG 58-28";
  d.m_ExtraText4[1] = "Class 5";
  d.m_ExtraText4[2] = "Clay Loam";
  d.m_ExportFileName[0] = v.exportFormat == 3 ? "design.csv" : "design.txt";
  d.m_ExportFileExt[0] = v.exportFormat == 3 ? "csv" : "txt";
  d.m_ExportFileName[1] = "design_Ax0_Loc1.txt";
  d.m_ExportFileName[2] = "designBatchDAM.txt";
  return d;
}

// The output view after an update of the project and a damage run, with the
// run's results set by hand: five fatigue models (damage 0.56, none, a
// failure at the first pass, 1.5 and 12.3) and six rutting models.
struct ReportState {
  LayrixDocData doc;
  OutputWork work;
  OutputViewData view;
  MessageRecorder boxes;
  FixedClock clock{TestMoment()};

  explicit ReportState(const Variant& v, const std::string& folder = {}) : doc(ReportProject(v)) {
    view.m_strPathName = "/projects/fernbrook/design.lrx";
    view.m_nExportFormat = v.exportFormat;
    LoadOutputWork(doc, work, view, {&boxes, {}});
    view.basic.m_strAxleLocation = "Between Duals";
    for (int s = 0; s < 5; ++s) {
      SetSeasonStructure(work, s);
      ComputeSeasonDesignModuli(work, s);
    }
    SetResults();
    if (!folder.empty()) PlaceFiles(folder);
  }

  ReportServices Services() { return {&boxes, &clock}; }
  OutputReports Reports() { return OutputReports(doc, work, view, Services()); }

  void PlaceFiles(const std::string& folder) {
    doc.m_ExportPathName[0] = folder + "/" + doc.m_ExportFileName[0];
    doc.m_ExportPathName[1] = folder + "/" + doc.m_ExportFileName[1];
    doc.m_ExportPathName[2] = folder + "/" + doc.m_ExportFileName[2];
  }

  void SetResults() {
    OutputWork& w = work;
    const int nf = static_cast<int>(w.m_FatigueModels.size()), nr = static_cast<int>(w.m_RutModels.size());
    const double fatigue[5] = {0.56, 0.0, HUGE_VAL, 1.5, 12.3};
    const double rut[6] = {0.31, 0.0, 2.25, 0.05, 0.8, 1.0};
    w.m_dFatigueDamageResult.assign(nf, 0.0);
    w.m_dRutDamageResult.assign(nr, 0.0);
    w.m_dFatigueSeasonDamage.assign(15 * nf, 0.0);
    w.m_dRutSeasonDamage.assign(15 * nr, 0.0);
    w.m_FatigueModelLayer.assign(nf, doc.nLifts[0] > 0 ? 1 : 0);
    for (int j = 0; j < nf; ++j) {
      w.m_dFatigueDamageResult[j] = fatigue[j % 5];
      w.m_dFatigueSeasonDamage[OutputWork::DamageIndex(j, 0, w.m_FatigueModelLayer[j])] = 63.4;
      w.m_dFatigueSeasonDamage[OutputWork::DamageIndex(j, 4, w.m_FatigueModelLayer[j])] = 36.6;
    }
    for (int m = 0; m < nr; ++m) {
      w.m_dRutDamageResult[m] = rut[m % 6];
      w.m_dRutSeasonDamage[OutputWork::DamageIndex(m, 0, w.m_nEvalLayer - 1)] = 45.5;
      w.m_dRutSeasonDamage[OutputWork::DamageIndex(m, 4, w.m_nEvalLayer - 1)] = 54.5;
    }
    // Reliabilities of the last Monte Carlo run: 100, 9.5, 66.7 ... then the estimate.
    const double fatRel[6] = {100, 9.5, 66.7, 0, 33.3, 88};
    const double rutRel[7] = {66.7, 100, 0, 33.3, 9.5, 100, 91};
    for (int j = 0; j < doc.FatMCRel.GetSize(); ++j) doc.FatMCRel[j] = fatRel[j % 6];
    for (int m = 0; m < doc.RutMCRel.GetSize(); ++m) doc.RutMCRel[m] = rutRel[m % 7];
    // Critical strains by step (microstrain) and the selected-axle table.
    for (int row = 0; row < 52; ++row) {
      w.m_dStepStrain[row][0] = -(150.0 + row);
      w.m_dStepStrain[row][1] = 310.0 + row;
      w.m_dStepStrain[row][2] = 410.0 - row;
      w.m_dStepStrain[row][3] = 0;
    }
    SelectedAxleResult& r = view.m_AxleResult;
    r.rows = 3;
    r.x = 6.75;
    r.y = 0;
    r.depth[0] = 5, r.depth[1] = 5, r.depth[2] = 13;
    for (int q = 0; q < SelectedAxleResult::kQuantities; ++q)
      for (int step = 0; step < 52; ++step)
        for (int k = 0; k < 4; ++k) r.response[q][step][k] = (q + 1) * 1.25 - k * 0.5 + step * 0.01;
  }
};

}  // namespace reportfixture
