// The output view's pages and thickness rows in the program, as a user works
// them: a thickness changed in the view and recalculated, a Monte Carlo run
// with its file from the Reliability page, a batch run from the Batch Mode
// page and its refused file, the Basic page's exports, its plan view of each
// axle and its axle choice, saved with the project and followed by an output
// open while the spectrum changes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>

#include "app/DrawingHelpers.h"
#include "app/EsalAxle.h"
#include "base/Numbers.h"
#include "engine/SelectedAxle.h"
#include "grid/ui/GridWidget.h"
#include "inputs/EsalTraffic.h"
#include "inputs/SpectrumTraffic.h"
#include "inputs/SpectrumTypes.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/LoadView.h"
#include "output/LoadPositionGrid.h"
#include "output/OutputReset.h"
#include "output/ui/MonteCarloCyclesDialog.h"
#include "output/ui/OutputViewFixture.h"
#include "models/TransferModels.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/QtDeviceContext.h"
#include "structure/RValueDesignExchange.h"
#include "structure/ui/OverburdenDialog.h"
#include "support/Projects.h"

namespace {

using BasicIds = dlg::OutputBasic;
using RelIds = dlg::OutputReliability;
using BatchIds = dlg::OutputBatch;

// An axle of a load spectrum: its type and load level.
struct SpectrumAxle {
  int type, level;
};

// The first design under an Advanced load spectrum of the given axles, one
// of each a year, finished: the design load list holds them after the
// reference load (entries 1 on), in type order, each at its type's 100 psi.
LayrixDocData SpectrumOf(std::initializer_list<SpectrumAxle> axles) {
  LayrixDocData d = fixture::FirstDesignSpectrum();
  for (int t = 0; t < AxleType::Count; ++t) {
    d.bAxle[t] = 0;
    std::fill(std::begin(d.nLoadRange[t]), std::end(d.nLoadRange[t]), 0);
  }
  for (const SpectrumAxle& a : axles) {
    d.bAxle[a.type] = 1;
    d.nLoadRange[a.type][a.level - 1] = d.BitDesignLife;
  }
  EXPECT_EQ(FinishLoadSpectrumTraffic(d, 0).outcome, FinishTrafficOutcome::Finished);
  EXPECT_EQ(d.m_TrafficIntList1.GetSize(), static_cast<int>(axles.size()) + 1);
  return d;
}

// Dual Tire 18, Dual Tandem 30 and Single Tire 10 kips (entries 1 to 3).
LayrixDocData ThreeAxleSpectrum() { return SpectrumOf({{0, 9}, {1, 15}, {4, 5}}); }

// Dual Tandem 30, Dual Tridem 42, Single Tandem 20 and Single Tridem 30 kips
// (entries 1 to 4), in research mode, the Basic page plotting the responses
// under the selected axle.
LayrixDocData TandemsAndTridems() {
  LayrixDocData d = SpectrumOf({{1, 15}, {2, 21}, {5, 10}, {6, 15}});
  d.ResearchMode = 1;
  d.m_ResultView = 3;
  return d;
}

// The first design in research mode with its ESAL traffic finished on a
// custom axle (`choice`, EsalAxleChoice) of wheels 14 in. and axles 60 in.
// apart, or with the load `loadMode` (0 the standard axle, 2 the truck).
LayrixDocData FinishedEsalLoad(int loadMode, int choice) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.ResearchMode = 1;
  d.UserStruc() = 1;
  d.m_EsalLoadMode = loadMode;
  d.AxleSelection = choice;
  d.xSpace[9] = 14;
  d.ySpace[9] = 60;
  RecalcEsals(d);
  CompleteEsalTraffic(d);
  return d;
}

// The first design under an Advanced load spectrum of one axle a year, of
// type `type` at load level `level`, finished.
LayrixDocData FinishedSpectrumOfOneAxle(int type, int level) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.LoadSpectrum = 1;
  d.SpecMode = 2;  // Advanced
  for (int t = 0; t < AxleType::Count; ++t) d.bAxle[t] = t == type;
  d.nLoadRange[type][level] = 1;
  FinishLoadSpectrumTraffic(d, 0);
  return d;
}

class OutputPagesTest : public OutputViewTest {
 protected:
  // The lines of a text file the program wrote.
  static QStringList Lines(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).remove('\r').split('\n');
  }
  // The rows that follow the two heading lines after `title` (and any blank
  // line), while they start with a digit.
  static QStringList RowsAfter(const QStringList& lines, const QString& title) {
    QStringList rows;
    const int at = lines.indexOf(QRegularExpression("^" + QRegularExpression::escape(title) + ".*"));
    int i = at < 0 ? lines.size() : at + 3;
    while (i < lines.size() && lines[i].isEmpty()) ++i;
    for (; i < lines.size() && !lines[i].isEmpty() && lines[i][0].isDigit(); ++i) rows << lines[i];
    return rows;
  }
  std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }
  void ShowPage(int index) {
    view->Sheet().SetActivePage(index);
    UiDriver::Flush();
  }
  // A point of the plan view's frame that snaps to grid point `code`.
  static QPoint PointOfCode(const COutputPPage1& page, int code) {
    const QRect f = page.FrameRect();
    const LoadGrid grid = LayOutLoadGrid({f.left(), f.top(), f.right() + 1, f.bottom() + 1});
    for (int y = f.top(); y <= f.bottom(); ++y)
      for (int x = f.left(); x <= f.right(); ++x) {
        platform::Point p{x, y};
        int snapped = -1;
        if (ClassifyLoadPoint(grid, PlanAxle::DualTridem, p, snapped) >= 0 && snapped == code) return {x, y};
      }
    ADD_FAILURE() << "no point of the frame snaps to " << code;
    return {};
  }
  // Presses button `id` of the control panel shown in the active window;
  // returns the view it opens there.
  template <class View>
  View* PressOnPanel(int id) {
    auto* panel = dynamic_cast<CWelcomeView*>(Frame()->ActiveChild()->GetActiveView());
    if (!panel) {
      ADD_FAILURE() << "the control panel is not shown";
      return nullptr;
    }
    UiDriver(*panel).Click(id);
    UiDriver::Flush();
    return dynamic_cast<View*>(Frame()->ActiveChild()->GetActiveView());
  }
  // The first design in research mode, on the given page.
  void OpenResearchOutput(int page) {
    LayrixDocData d = fixture::FinishedFirstDesign();
    d.ResearchMode = 1;
    OpenOutput(d);
    ShowPage(page);
  }
  // Two asphalt lifts of 4 and 1 in. with the same air voids over a base, a
  // subbase (the rutting layer, row 3) and the soil, in research mode, with two user fatigue
  // models after the five built-in ones: "Lower" (Illinois's coefficients,
  // damaged most at the lower lift as the built-in models are) and "Upper",
  // whose upper lift's calibration factor makes that lift its critical one.
  static LayrixDocData TwoLiftDesign() {
    LayrixDocData d = fixture::FiveLayerProject();
    d.H[1] = 1;
    d.Va[1] = d.Va[0];
    d.ResearchMode = 1;
    TransferModels models = ModelsOfProject(d);
    FatigueModel lower = models.fatigue[4];
    lower.name = "Lower";
    FatigueModel upper = lower;
    upper.name = "Upper";
    upper.c[0] = 1e-3;
    models.fatigue.push_back(lower);
    models.fatigue.push_back(upper);
    StoreModels(models, d);
    return d;
  }
  // The labels the Basic page paints beside its table, by row.
  std::map<int, std::string> RowLabels() const {
    COutputPPage1& page = view->Sheet().m_Page1;
    platform::RecordingDC dc({page.width(), page.height()});
    page.PaintDrawings(dc);
    std::map<int, std::string> labels;
    for (int r = 0; r < 4; ++r) {
      platform::Rect cell = platform::qt::ToRect(page.SelectorRect());
      LocateGridCell(true, cell, 0, r, 1, 5);
      for (const platform::DcCall& call : dc.CallsOf("TextOut"))
        if (call.args[0] == cell.left + 2 && call.args[1] == cell.top + 2) labels[r] = call.text;
    }
    return labels;
  }
};

// ---------------------------------------------------------------- thickness rows

// A thickness typed in the view clears the results; Yes to "Recalculate
// now?" runs the design again, and the life shown is that of the new
// structure. The spin steps the asphalt by half inches and the Recalculate
// button brings the results back.
TEST_F(OutputPagesTest, ThicknessEditAndSpinChangeTheDesignAfterRecalculation) {
  OpenOutput(fixture::FinishedFirstDesign());
  const std::vector<std::string> shown = Results();
  const double damage = view->Work().m_dFatigueDamageResult[0];
  UiDriver ui(*view);

  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::Yes);
  ui.Enter(Ids::kThickness1, "7");
  EXPECT_EQ(doc->H[0], 7);
  EXPECT_TRUE(doc->IsModified());
  const std::vector<std::string> thicker = Results();
  ASSERT_FALSE(thicker[0].ends_with(":"));
  EXPECT_NE(thicker, shown);
  EXPECT_LT(view->Work().m_dFatigueDamageResult[0], damage) << "7 in. of asphalt take less damage than 5 in.";

  // The spin: 7 -> 6.5 in., results cleared; No leaves them cleared until
  // the Recalculate button.
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  ui.Spin(Ids::kSpin1, -1);
  EXPECT_EQ(doc->H[0], 6.5);
  EXPECT_EQ(ui.Text(Ids::kThickness1), "6.5");
  EXPECT_EQ(Results(), (std::vector<std::string>{"Fatigue:", "Rutting:"}));
  ui.Click(Ids::kRecalculate);
  EXPECT_FALSE(Results()[0].ends_with(":"));

  // Back to 5 in.: the first design's own life and damage, recomputed
  // independently.
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::Yes);
  ui.Enter(Ids::kThickness1, "5");
  const fixture::FirstDesignResult expected = fixture::RecomputeFirstDesign(*doc, view->Work());
  EXPECT_EQ(Results(), shown);
  EXPECT_EQ(shown[0], "Fatigue:" + fixture::LifeShown(expected.fatigueLife));
  EXPECT_EQ(view->Work().m_dFatigueDamageResult[0], expected.fatigueDamage);
  EXPECT_TRUE(recorder.Satisfied());
}

// A value held by the check is said after the recalculation question, and
// leaving an edit unchanged does nothing at all.
TEST_F(OutputPagesTest, ThicknessHeldByTheCheckIsSaidAfterTheQuestion) {
  OpenOutput(fixture::FinishedFirstDesign());
  UiDriver ui(*view);
  ui.Leave(Ids::kThickness1);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(ui.Enabled(Ids::kRecalculate));

  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  recorder.Expect("Layer Thickness must be at least 1 in.");
  ui.Enter(Ids::kThickness1, "0.4");
  EXPECT_EQ(doc->H[0], 1);
  EXPECT_EQ(ui.Text(Ids::kThickness1), "1");
  EXPECT_TRUE(ui.Enabled(Ids::kRecalculate));
  EXPECT_TRUE(recorder.Satisfied());
  ASSERT_EQ(recorder.Log().size(), 2u);
  EXPECT_EQ(recorder.Log()[1].text, "Layer Thickness must be at least 1 in.");
}

// ---------------------------------------------------------------- Reliability

// Research mode: 3 cycles are only warned about; with the details of all
// cycles the run writes the reliability report and one row per cycle into
// the file chosen for it.
TEST_F(OutputPagesTest, ThreeCycleMonteCarloWritesItsFileInResearchMode) {
  OpenResearchOutput(COutputPSheet::kReliability);
  COutputPPage2& page = view->Sheet().m_Page2;
  UiDriver ui(page);
  EXPECT_TRUE(ui.Visible(RelIds::kFileCaption)) << "research mode offers the file";

  platform::ScopedModalHook cycles([&](QDialog& shown) {
    UiDriver drive(dynamic_cast<CMonteCarloCyclesDialog&>(shown));
    drive.Enter(dlg::MonteCarloCycles::kCycles, "3");
    drive.Click(1);
  });
  recorder.Expect("Fewer than 5,000 cycles are not recommended for pavement design.");
  ui.Click(RelIds::kEditCycles);
  EXPECT_EQ(doc->MCCycles, 3);
  EXPECT_EQ(ui.Text(RelIds::kCycles), "3");

  const std::string path = PathOf("cycles.txt");
  fileDialog.Answer(path);
  ui.Click(RelIds::kSaveAllCycles);
  EXPECT_EQ(doc->m_SaveAllCycles, 1);
  EXPECT_EQ(doc->m_SaveOutput, 1);
  EXPECT_EQ(ui.Text(RelIds::kSavedAs), "Output will be saved as \"cycles.txt\"");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path))) << "the test of the file leaves nothing behind";

  ui.Click(RelIds::kRunMonteCarlo);
  const QStringList lines = Lines(path);
  EXPECT_TRUE(lines.contains("Monte\tCarlo\tCycles\t3"));
  const QStringList rows = RowsAfter(lines, "*** MONTE CARLO DATA (ALL CYCLES) ***");
  ASSERT_EQ(rows.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(rows[i].startsWith(QString::number(i + 1) + "\t")) << rows[i].toStdString();
  EXPECT_TRUE(ui.Text(RelIds::kSavedAs).starts_with("Output was saved as\n\"cycles.txt\""));
  EXPECT_GT(doc->FatMCRel[0], 0.0);
  EXPECT_TRUE(recorder.Satisfied());
}

// A chosen file that cannot be written is said once, with the reason, before
// any run.
TEST_F(OutputPagesTest, AChosenCyclesFileThatCannotBeWrittenIsSaidWithItsReason) {
  OpenResearchOutput(COutputPSheet::kReliability);
  UiDriver ui(view->Sheet().m_Page2);
  const std::string path = PathOf("cycles.txt");
  ASSERT_TRUE(QDir(dir.path()).mkdir("cycles.txt"));
  fileDialog.Answer(path);
  recorder.Expect("The file " + path + " cannot be written: it is a folder.");
  ui.Click(RelIds::kSaveAllCycles);
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_EQ(recorder.Log().size(), 1u);
  EXPECT_EQ(ui.Text(RelIds::kSavedAs), "Output could not be saved as \"cycles.txt\"");
}

// Outside research mode fewer than 5,000 cycles become 5,000 and no file is offered.
// A design that fails at once lands on the quick estimate's floor: the
// page shows "< 38" and "< 35" where the curve gives 38 % and 35 %, and the
// project keeps the numbers.
TEST_F(OutputPagesTest, QuickEstimateAtTheCurvesFloorReadsBelowIt) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.H[0] = 2.5;
  d.HMALifts[0] = 2.5;
  d.m_LifetimeESALs = 1e8;  // a hundred times the first design's traffic
  d.CriticalStress1 = d.CriticalStress2 = 0;
  OpenOutput(d);
  ShowPage(COutputPSheet::kReliability);
  UiDriver ui(view->Sheet().m_Page2);
  ui.Click(RelIds::kRunQuick);
  EXPECT_EQ(ui.Text(RelIds::kFatigueEstimate), "< 38");
  EXPECT_EQ(ui.Text(RelIds::kRuttingEstimate), "< 35");
  EXPECT_EQ(doc->FatMCRel[doc->FatMCRel.GetSize() - 1], 38);
  EXPECT_EQ(doc->RutMCRel[doc->RutMCRel.GetSize() - 1], 35);
}

TEST_F(OutputPagesTest, StandardModeHoldsTheCyclesAndHidesTheFile) {
  OpenOutput(fixture::FinishedFirstDesign());
  ShowPage(COutputPSheet::kReliability);
  UiDriver ui(view->Sheet().m_Page2);
  EXPECT_FALSE(ui.Visible(RelIds::kFileCaption));
  EXPECT_FALSE(ui.Visible(RelIds::kChooseTxt));
  EXPECT_FALSE(ui.Visible(RelIds::kAutoSave));
  platform::ScopedModalHook cycles([&](QDialog& shown) {
    UiDriver drive(dynamic_cast<CMonteCarloCyclesDialog&>(shown));
    drive.Enter(dlg::MonteCarloCycles::kCycles, "3");
    drive.Click(1);
  });
  recorder.Expect("Fewer than 5,000 cycles are not allowed for pavement design.");
  doc->Change(DocField::OutputDisplay, &LayrixDocData::MCCycles, 6000);
  ui.Click(RelIds::kEditCycles);
  EXPECT_EQ(doc->MCCycles, 5000);
  EXPECT_EQ(ui.Text(RelIds::kCycles), "5,000");
}

// ---------------------------------------------------------------- Batch Mode

// Layer 1 from 5 to 6 in. by 1 in.: two cases, one row each in the batch file.
TEST_F(OutputPagesTest, TwoCaseBatchRunsFromTheBatchModePage) {
  OpenResearchOutput(COutputPSheet::kBatchMode);
  UiDriver ui(view->Sheet().m_Page4);
  ui.Click(BatchIds::kVaryThickness1);
  ui.Enter(BatchIds::kThicknessEnd1, "6");
  ui.Enter(BatchIds::kThicknessBegin1, "5");
  ui.Enter(BatchIds::kThicknessIncr1, "1");
  EXPECT_EQ(doc->m_OutputValue2[0], 5);
  EXPECT_EQ(doc->m_OutputValue3[0], 6);
  EXPECT_EQ(ui.Text(BatchIds::kNote), "2");

  const std::string path = PathOf("batch.txt");
  fileDialog.Answer(path);
  ui.Click(BatchIds::kSaveBatchTxt);
  EXPECT_EQ(fileDialog.requests.back().title, "Save As Text File");
  EXPECT_EQ(doc->m_ExportPathName[2], path) << "the batch file has its own slot";
  const QStringList rows = RowsAfter(Lines(path), "*** BATCH DATA ***");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].startsWith("1\t5.00\t8.00\t")) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].startsWith("2\t6.00\t8.00\t")) << rows[1].toStdString();
  EXPECT_EQ(ui.Text(BatchIds::kStatus), "Output was saved as \"batch.txt\"");
  EXPECT_TRUE(recorder.Satisfied());
}

// Outside research mode the batch choices are cleared on every update: the
// nine vary boxes of the rows shown take no click (in research mode they do:
// the two-case batch above).
TEST_F(OutputPagesTest, VaryBoxesTakeNoClickOutsideResearchMode) {
  const int boxes[] = {BatchIds::kVaryThickness1, BatchIds::kVaryThickness2, BatchIds::kVaryModulus1,
                       BatchIds::kVaryModulus2,   BatchIds::kVaryModulus3};  // the first design's rows
  OpenOutput(fixture::FinishedFirstDesign());
  ShowPage(COutputPSheet::kBatchMode);
  UiDriver design(view->Sheet().m_Page4);
  for (int id : boxes) {
    EXPECT_TRUE(design.Visible(id)) << id;
    EXPECT_FALSE(design.Enabled(id)) << id;
  }
  EXPECT_FALSE(design.Checked(BatchIds::kVaryThickness1));
}

// A batch file that cannot be written is said once, and the status says so.
TEST_F(OutputPagesTest, UnwritableBatchFileIsSaidOnce) {
  OpenOutput(fixture::FinishedFirstDesign());
  ShowPage(COutputPSheet::kBatchMode);
  UiDriver ui(view->Sheet().m_Page4);
  ui.Click(BatchIds::kVaryThickness1);
  ui.Enter(BatchIds::kThicknessEnd1, "6");
  ui.Enter(BatchIds::kThicknessIncr1, "1");
  fileDialog.Answer(PathOf("missing/batch.txt"));
  recorder.Expect("The file " + PathOf("missing/batch.txt") + " cannot be written: No such file or directory.");
  ui.Click(BatchIds::kSaveBatchTxt);
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_EQ(recorder.Log().size(), 1u);
  EXPECT_EQ(ui.Text(BatchIds::kStatus), "Output could not be saved as \"batch.txt\"");
}

// ---------------------------------------------------------------- Basic

// "Design Summary" as text: the life summary goes to the file proposed after
// the project's name.
TEST_F(OutputPagesTest, BasicPageExportsTheDesignSummary) {
  OpenOutput(fixture::FinishedFirstDesign());
  ShowPage(COutputPSheet::kBasic);
  UiDriver ui(view->Sheet().m_Page1);
  EXPECT_FALSE(ui.Text(BasicIds::kFallCell1).empty()) << "the fatigue row shows its seasons";
  const std::string path = PathOf("summary.txt");
  fileDialog.Answer(path);
  ui.Click(BasicIds::kSaveTxt);
  EXPECT_EQ(fileDialog.requests.back().proposedName, PathOf("designSummary.txt"));
  EXPECT_FALSE(Lines(path).isEmpty());
  EXPECT_GT(QFile(QString::fromStdString(path)).size(), 0);
  EXPECT_EQ(ui.Text(BasicIds::kSavedAs), "Output was saved as \"summary.txt\"");
  EXPECT_EQ(doc->m_ExportPathName[0], PathOf("summary")) << "the extension goes, nothing more";
  EXPECT_EQ(doc->m_ExportFileExt[0], "");
}

// The plan view of the selected axle: the ESAL axle's two wheels, and a
// click between the duals moves the load position, and the responses, there.
TEST_F(OutputPagesTest, PlanViewShowsTheAxleAndTakesTheLoadPosition) {
  OpenResearchOutput(COutputPSheet::kBasic);
  COutputPPage1& page = view->Sheet().m_Page1;
  UiDriver(page).Click(BasicIds::kPlotResponses);
  EXPECT_EQ(doc->m_ResultView, 3);
  // The table shows the selected axle's responses, Fall first.
  const std::string fall = view->Data().m_AxleResult.text[0][0];
  EXPECT_FALSE(fall.empty());
  EXPECT_EQ(UiDriver(page).Text(BasicIds::kFallCell1), fall);
  platform::RecordingDC dc({page.width(), page.height()});
  page.PaintDrawings(dc);
  EXPECT_EQ(dc.CallsOf("Ellipse").size(), 2u) << "dual tires";

  const LoadGrid grid = LayOutLoadGrid({page.FrameRect().left(), page.FrameRect().top(),
                                        page.FrameRect().right() + 1, page.FrameRect().bottom() + 1});
  page.ClickAt(QPoint(grid.x[1] + 1, grid.y[2] + 1));
  EXPECT_EQ(doc->m_ExtraInt18, 7) << "between the duals of the axle line";
  EXPECT_EQ(doc->m_ExtraInt17, 1);
  EXPECT_EQ(doc->m_ExtraPair1.x, grid.x[1]);
  // The table is evaluated there now: half the dual spacing across.
  EXPECT_EQ(view->Data().m_AxleResult.x, doc->xSpace[8] / 2);
  EXPECT_NE(UiDriver(page).Text(BasicIds::kFallCell1), fall);
}

// The plan view draws the wheels of the axle the output runs, and a click
// takes a load position that axle has: an ESAL traffic's load (the standard
// axle, a custom axle, the truck) and each spectrum axle picked in the combo.
// A click between the axles of a tandem is evaluated there, a single tire or
// the truck has nothing but its first wheel to pick.
TEST_F(OutputPagesTest, PlanViewDrawsAndTakesThePointsOfEachAxle) {
  struct Case {
    const char* name;
    int traffic;  // 0 the standard axle, 1 a custom axle, 2 the truck, 3 the spectrum
    int axle;     // the custom axle (EsalAxleChoice), or the spectrum's entry picked
    std::size_t wheels;
    int clicked;  // the grid point clicked
    int stored;   // the project's load position afterwards
    bool fallChanges;
    double y;     // where along the axles the output evaluates, in.
  } cases[] = {
      {"standard axle, between the duals", 0, 0, 2, 7, 7, true, 0},
      {"custom Dual Tire, between the duals", 1, 0, 2, 7, 7, true, 0},
      {"custom Dual Tandem, between the axles", 1, 1, 4, 9, 9, true, 30},
      {"custom Dual Tridem, between the axles", 1, 2, 6, 9, 9, true, 90},  // the middle axle at 60
      {"custom Single Tire", 1, 3, 1, 7, 6, false, 0},
      {"truck", 2, 0, 1, 7, 6, false, 0},
      {"spectrum Dual Tire 18 kips, between the duals", 3, 1, 2, 7, 7, true, 0},
      {"spectrum Dual Tandem 30 kips, between the axles", 3, 2, 4, 9, 9, true, 27},  // its axles 54 in. apart
      {"spectrum Single Tire 10 kips", 3, 3, 1, 7, 6, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = c.traffic == 3 ? ThreeAxleSpectrum() : FinishedEsalLoad(c.traffic == 2 ? 2 : c.traffic, c.axle);
    d.ResearchMode = 1;
    d.m_ResultView = 3;  // "σ, ε, δ for Selected Axle"
    OpenOutput(d);
    ShowPage(COutputPSheet::kBasic);
    COutputPPage1& page = view->Sheet().m_Page1;
    UiDriver ui(page);
    if (c.traffic == 3) ui.PickFromList(BasicIds::kAxle, c.axle);
    ASSERT_EQ(doc->m_ExtraInt18, 6) << "the first wheel";
    platform::RecordingDC dc({page.width(), page.height()});
    page.PaintDrawings(dc);
    EXPECT_EQ(dc.CallsOf("Ellipse").size(), c.wheels);

    const std::string fall = ui.Text(BasicIds::kFallCell1);
    ASSERT_FALSE(fall.empty());
    page.ClickAt(PointOfCode(page, c.clicked));
    EXPECT_EQ(doc->m_ExtraInt18, c.stored);
    EXPECT_EQ(view->Data().basic.m_nLoadPointCode, c.stored) << "the output works where the project says";
    EXPECT_EQ(ui.Text(BasicIds::kFallCell1) != fall, c.fallChanges) << fall;
    EXPECT_EQ(view->Data().m_AxleResult.y, c.y);
    app.reset();  // the next case opens its own project
    UiDriver::Flush();
  }
}

// The Basic page's axle is the project's: a design saved on a spectrum axle
// opens on it and runs it, with the load position saved for it. The ESAL
// row gives the first spectrum axle, an axle beyond the list the last one;
// an ESAL traffic has its own load alone.
TEST_F(OutputPagesTest, TheSavedAxleAndLoadPositionComeBackOnOpening) {
  struct Case {
    const char* name;
    bool spectrum;
    int saved, position;   // the selected axle and load position saved
    const char* shown;     // the axle combo's entry
    int item;              // the entry the output runs
  } cases[] = {
      {"Dual Tandem between the axles", true, 2, 9, "Dual Tandem 30 kips", 2},
      {"Single Tire", true, 3, 6, "Single Tire 10 kips", 3},
      {"the ESAL row", true, 0, 6, "Dual Tire 18 kips", 1},
      {"beyond the list", true, 7, 6, "Single Tire 10 kips", 3},
      {"ESAL traffic", false, 2, 6, "ESAL 18 kips", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = c.spectrum ? ThreeAxleSpectrum() : FinishedEsalLoad(0, 0);
    d.ResearchMode = 1;
    d.m_ResultView = 3;
    d.m_ExtraInt19 = c.saved;
    d.m_ExtraInt18 = c.position;
    d.m_ExtraInt17 = c.position == 9 ? 2 : 0;
    d.m_ExtraPair1 = {353, 140};
    OpenOutput(d);
    ShowPage(COutputPSheet::kBasic);
    EXPECT_EQ(UiDriver(view->Sheet().m_Page1).Text(BasicIds::kAxle), c.shown);
    EXPECT_EQ(view->Work().m_nTrafficItem, c.item);
    EXPECT_EQ(view->Data().basic.m_nLoadPointCode, c.position);
    EXPECT_EQ(doc->m_ExtraInt18, c.position) << "the saved position is kept";
    app.reset();
    UiDriver::Flush();
  }
}

// A load position kept when the selected axle changes is evaluated, and
// stored, as the kind of position it is on the new axle: grid point 12 is
// under the second axle of a tandem (kind 0) but under the outer axle of a
// tridem (kind 4). The axle changes in the Basic page's combo; by a custom
// axle finished in the ESAL view in a second window, the project then saved
// and reopened; by a custom axle only picked in the ESAL view while the
// output stays open in the first window; or by a spectrum finished again
// with a Dual Tridem in place of its Dual Tandem, the list as long as it
// was. Each time the output shows what the designer gets by taking the
// same point on the new axle (a click elsewhere first, as a click on the
// stored point is not taken). A pick in the ESAL view leaves the project's
// kind to "Finished Traffic".
TEST_F(OutputPagesTest, AKeptLoadPositionIsTheKindItIsOnTheNewAxle) {
  enum Change { Combo, EsalFinishedAndReopened, EsalPickedWithOutputOpen, SpectrumRefinished };
  struct Case {
    const char* name;
    Change change;
    int from, to;  // the combo's entries
    int code;      // the load position kept
    int kind;      // its kind on the new axle
  } cases[] = {
      {"Dual Tandem to Dual Tridem at 12", Combo, 1, 2, 12, 4},
      {"Dual Tandem to Dual Tridem at 13", Combo, 1, 2, 13, 5},
      {"Dual Tandem to Dual Tridem at 14", Combo, 1, 2, 14, 4},
      {"Single Tandem to Single Tridem at 12", Combo, 3, 4, 12, 4},
      // The tandem's two axles give the same responses: only the kind tells.
      {"Dual Tridem to Dual Tandem at 13", Combo, 2, 1, 13, 1},
      {"custom Dual Tridem finished after a Dual Tandem, reopened", EsalFinishedAndReopened, 0, 0, 12, 4},
      {"custom Dual Tridem picked after a finished Dual Tandem", EsalPickedWithOutputOpen, 0, 0, 12, 4},
      {"spectrum finished again with a Dual Tridem", SpectrumRefinished, 1, 1, 12, 4},
  };
  constexpr int kDualTridemCell = 3;  // of the ESAL view's axle picture
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d;
    switch (c.change) {
      case Combo: d = TandemsAndTridems(); break;
      case EsalFinishedAndReopened:
      case EsalPickedWithOutputOpen: d = FinishedEsalLoad(1, kDualTandem); break;
      case SpectrumRefinished: d = FinishedSpectrumOfOneAxle(AxleType::DualTandem, 14); break;
    }
    d.ResearchMode = 1;
    d.m_ResultView = 3;
    OpenOutput(d);
    ShowPage(COutputPSheet::kBasic);
    if (c.change == Combo) UiDriver(view->Sheet().m_Page1).PickFromList(BasicIds::kAxle, c.from);
    view->Sheet().m_Page1.ClickAt(PointOfCode(view->Sheet().m_Page1, c.code));
    ASSERT_EQ(doc->m_ExtraInt18, c.code);
    ASSERT_NE(doc->m_ExtraInt17, c.kind) << "the point is of another kind on the first axle";

    switch (c.change) {
      case Combo: UiDriver(view->Sheet().m_Page1).PickFromList(BasicIds::kAxle, c.to); break;
      case EsalFinishedAndReopened:
      case EsalPickedWithOutputOpen: {
        ASSERT_TRUE(Frame()->ExecuteCommand(57648));  // Window > New Window
        UiDriver::Flush();
        auto* traffic = PressOnPanel<CESALView>(dlg::ControlPanel::kTrafficButton);
        ASSERT_NE(traffic, nullptr);
        QTest::mouseClick(traffic, Qt::LeftButton, {}, traffic->CellRect(kDualTridemCell).center());
        UiDriver::Flush();
        ASSERT_EQ(doc->AxleSelection, kDualTridem);
        if (c.change == EsalPickedWithOutputOpen) break;
        UiDriver(*traffic).Click(dlg::EsalTraffic::kFinishedTraffic);
        UiDriver::Flush();
        doc = dynamic_cast<CLayrixDoc*>(SaveAndReopen(*doc, "reopened.lrv"));
        ASSERT_NE(doc, nullptr);
        view = PressOnPanel<COutputView>(dlg::ControlPanel::kOutputButton);
        ASSERT_NE(view, nullptr);
        ShowPage(COutputPSheet::kBasic);
        break;
      }
      case SpectrumRefinished:
        doc->Edit(DocField::SpectrumTraffic, [](LayrixDocData& p) {
          p.bAxle[AxleType::DualTandem] = 0;
          p.bAxle[AxleType::DualTridem] = 1;
          p.nLoadRange[AxleType::DualTridem][20] = 1;
          ASSERT_EQ(FinishLoadSpectrumTraffic(p, 0).outcome, FinishTrafficOutcome::Finished);
        });
        UiDriver::Flush();
        ASSERT_EQ(doc->m_TrafficIntList1.GetSize(), 2) << "the list as long as it was";
        ASSERT_EQ(doc->m_TrafficIntList1[1], AxleType::DualTridem);
        break;
    }
    COutputPPage1& page = view->Sheet().m_Page1;
    UiDriver ui(page);
    const std::string fall = ui.Text(BasicIds::kFallCell1);
    const DocPoint marked = doc->m_ExtraPair1;
    ASSERT_FALSE(fall.empty());
    EXPECT_EQ(view->Data().basic.m_nLoadPointCode, c.code);
    EXPECT_EQ(view->Data().basic.m_nLoadPointKind, c.kind) << "the kind the output runs";
    EXPECT_EQ(view->Work().m_nSelPointBlock, c.kind);
    if (c.change != EsalPickedWithOutputOpen) EXPECT_EQ(doc->m_ExtraInt17, c.kind) << "the kind stored";

    page.ClickAt(PointOfCode(page, kFirstWheelCode));
    page.ClickAt(PointOfCode(page, c.code));
    EXPECT_EQ(doc->m_ExtraInt17, c.kind);
    EXPECT_EQ(doc->m_ExtraPair1, marked) << "the plan marked the point taken";
    EXPECT_EQ(ui.Text(BasicIds::kFallCell1), fall);
    app.reset();
    UiDriver::Flush();
  }
}

// The selected-axle details of a point kept from a Dual Tandem's second axle
// (12) on a Dual Tridem are proposed under its kind on the tridem, the outer
// axle's wheel (4).
TEST_F(OutputPagesTest, TheSelectedAxleDetailsAreNamedAfterTheKindOnTheNewAxle) {
  OpenOutput(TandemsAndTridems());
  ShowPage(COutputPSheet::kBasic);
  COutputPPage1& page = view->Sheet().m_Page1;
  UiDriver ui(page);
  ui.PickFromList(BasicIds::kAxle, 1);
  page.ClickAt(PointOfCode(page, 12));
  ui.PickFromList(BasicIds::kAxle, 2);
  ui.Click(BasicIds::kSelectedAxleExport);
  fileDialog.Answer(PathOf("axle.txt"));
  ui.Click(BasicIds::kSaveTxt);
  EXPECT_EQ(fileDialog.requests.back().proposedName, PathOf("design_Ax2_Loc5.txt"));
}

// A spectrum changed in another window of the project, and finished again,
// takes the output's axle back to the first spectrum axle when its design
// load list changes length: the project's selection and the output open in
// the first window both. The spectrum: Dual Tire 10 and 18, Dual Tandem 30
// and Single Tire 10 kips, with Dual Tandem 30 kips (entry 3) picked.
TEST_F(OutputPagesTest, AnOutputOpenWhileTheSpectrumChangesTakesItsNewFirstAxle) {
  enum Edit { ClearDualTire10, UncheckDualTire, None };
  struct Case {
    const char* name;
    Edit edit;
    int stored;         // the project's selection afterwards
    const char* shown;  // the first window's axle
    int item;
  } cases[] = {
      {"Dual Tire 10 kips cleared", ClearDualTire10, 0, "Dual Tire 18 kips", 1},
      {"Dual Tire unchecked", UncheckDualTire, 0, "Dual Tandem 30 kips", 1},
      {"finished with no edit", None, 3, "Dual Tandem 30 kips", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayrixDocData d = fixture::FinishedFirstDesign();
    d.ResearchMode = 1;
    d.m_ResultView = 3;
    d.LoadSpectrum = 1;
    d.SpecMode = 2;  // Advanced
    for (int t = 0; t < 8; ++t) d.bAxle[t] = t == 0 || t == 1 || t == 4;
    d.nLoadRange[0][4] = d.nLoadRange[0][8] = d.nLoadRange[1][14] = d.nLoadRange[4][4] = 1;
    ASSERT_EQ(FinishLoadSpectrumTraffic(d, 0).outcome, FinishTrafficOutcome::Finished);
    ASSERT_EQ(d.m_TrafficIntList1.GetSize(), 5);
    OpenOutput(d);
    ShowPage(COutputPSheet::kBasic);
    UiDriver page(view->Sheet().m_Page1);
    page.PickFromList(BasicIds::kAxle, 3);
    ASSERT_EQ(page.Text(BasicIds::kAxle), "Dual Tandem 30 kips");
    ASSERT_EQ(doc->m_ExtraInt19, 3);

    // Window > New Window, its traffic view's Advanced page.
    ASSERT_TRUE(Frame()->ExecuteCommand(57648));
    UiDriver::Flush();
    auto* panel = dynamic_cast<CWelcomeView*>(Frame()->ActiveChild()->GetActiveView());
    ASSERT_NE(panel, nullptr);
    UiDriver(*panel).Click(dlg::ControlPanel::kTrafficButton);
    UiDriver::Flush();
    auto* traffic = dynamic_cast<CLoadView*>(Frame()->ActiveChild()->GetActiveView());
    ASSERT_NE(traffic, nullptr);
    traffic->Sheet().SetActivePage(2);
    UiDriver::Flush();
    CLoadPPage3& advanced = traffic->Sheet().m_Page3;
    if (c.edit == ClearDualTire10) {
      advanced.SpectrumGrid().ValidateAndSetItemText(5, 1, "0");  // level 4 (10 kips), Dual Tire
      ASSERT_EQ(doc->nLoadRange[0][4], 0);
    } else if (c.edit == UncheckDualTire) {
      platform::Rect cell;
      ASSERT_TRUE(advanced.SpectrumGrid().GetCellRect(0, 1, &cell));
      QTest::mouseClick(advanced.SpectrumWindow()->viewport(), Qt::LeftButton, {},
                        QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
      UiDriver::Flush();
      ASSERT_EQ(doc->bAxle[0], 0);
    }
    traffic->Control<QAbstractButton>(dlg::LoadView::kFinishedTraffic)->click();
    UiDriver::Flush();
    ASSERT_EQ(doc->m_TrafficDone, 1);

    EXPECT_EQ(doc->m_ExtraInt19, c.stored);
    EXPECT_EQ(page.Text(BasicIds::kAxle), c.shown);
    EXPECT_EQ(view->Work().m_nTrafficItem, c.item);
    app.reset();
    UiDriver::Flush();
  }
}

// A load spectrum's responses are those of a spectrum axle: the ESAL row,
// chosen with the mouse in the axle combo's open list, gives the first one
// (the project already holds row 0: the view took it as that axle), and the
// combo names the axle whose responses the table shows.
TEST_F(OutputPagesTest, TheEsalRowOfTheAxleListGivesTheFirstSpectrumAxle) {
  LayrixDocData d = fixture::FirstDesignSpectrum();
  d.ResearchMode = 1;
  d.m_ResultView = 3;  // responses under the selected axle
  OpenOutput(d);
  ShowPage(COutputPSheet::kBasic);
  UiDriver ui(view->Sheet().m_Page1);
  ASSERT_TRUE(ui.Enabled(BasicIds::kAxle));
  ASSERT_EQ(ui.Text(BasicIds::kAxle), "Dual Tire 2 kips");
  ui.PickFromList(BasicIds::kAxle, 0);
  EXPECT_EQ(ui.Text(BasicIds::kAxle), "Dual Tire 2 kips");
  EXPECT_EQ(view->Work().m_nTrafficItem, 1);
  EXPECT_EQ(view->Data().basic.m_nSelectedAxle, 1);
  EXPECT_EQ(ui.Text(BasicIds::kSummerCell1), view->Data().m_AxleResult.text[4][0]);
}

// Weekly output: each season's cell shows the selected axle's response at
// the season's chosen week (its first week plus the offset), the week of
// offset 0 at first, then of offset 2 after ">" twice in every season. The
// responses of an every-week run of the view's inputs tell what each week
// gives.
TEST_F(OutputPagesTest, WeeklyResponsesAreThoseOfEachSeasonsChosenWeek) {
  LayrixDocData d = fixture::FirstDesignSpectrum();
  d.ResearchMode = 1;
  d.m_ResultView = 3;
  d.m_WeeklyHMA = 1;
  d.m_SeasonWeek[2] = 47;  // Early Spring of four weeks, so that every season has a third week
  OpenOutput(d);
  ShowPage(COutputPSheet::kBasic);
  UiDriver ui(view->Sheet().m_Page1);
  ASSERT_EQ(doc->nResponse[0], 2) << "row 0 shows a strain";
  const int component = SelectedAxleRunner::Base3Digit(doc->nDirection[0], 2);
  const int cells[5] = {BasicIds::kFallCell1, BasicIds::kWinterCell1, BasicIds::kEarlySpringCell1,
                        BasicIds::kLateSpringCell1, BasicIds::kSummerCell1};
  const int up[5] = {BasicIds::kFallWeekUp, BasicIds::kWinterWeekUp, BasicIds::kEarlySpringWeekUp,
                     BasicIds::kLateSpringWeekUp, BasicIds::kSummerWeekUp};
  auto expectChosenWeeks = [&](int offset) {
    SCOPED_TRACE(offset);
    OutputWork every = view->Work();
    every.m_bShowProgress = 1;
    SelectedAxleRunner run(every);
    run.Run();
    for (int s = 0; s < 5; ++s) {
      ASSERT_EQ(view->Work().m_nSeasonWeekOffset[s], offset) << s;
      const int week = (every.m_nSeasonFirstWeek[s] + offset) % 52;
      const double v = run.Result().response[9 + component][week][0];
      EXPECT_EQ(ui.Text(cells[s]), DoubleToText(true, v, 4, std::fabs(v) < 1, false)) << s;
    }
  };
  expectChosenWeeks(0);
  for (int s = 0; s < 5; ++s) {
    ui.Click(up[s]);
    ui.Click(up[s]);
  }
  expectChosenWeeks(2);
}

}  // namespace

// The Basic page's tool buttons open their dialogs; cancelling them leaves
// the project as it was.
TEST_F(OutputPagesTest, ToolButtonsOpenTheirDialogsAndCancelChangesNothing) {
  OpenResearchOutput(COutputPSheet::kBasic);
  UiDriver ui(view->Sheet().m_Page1);
  ui.Click(BasicIds::kPlotResponses);
  const bool modified = doc->IsModified();
  const LayrixDocData before = *doc;
  std::vector<std::string> opened;
  platform::ScopedModalHook cancel([&](QDialog& shown) {
    opened.push_back(shown.metaObject()->className());
    shown.done(2);
  });
  ui.Click(BasicIds::kDistressPredictions);
  ui.Click(BasicIds::kOverburdenDetails);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], "COverburdenDialog");
  EXPECT_EQ(doc->IsModified(), modified);
  EXPECT_EQ(doc->Gamma[0], before.Gamma[0]);
  EXPECT_EQ(doc->m_EsalDataSet, before.m_EsalDataSet) << "the functional type is not chosen";
}

// "Overburden Details" of an overlay design in SI: unit weights with one
// decimal (145 pcf is 22.8 kN/m^3) and the top layer named an overlay.
TEST_F(OutputPagesTest, OverburdenDetailsShowSiDecimalsAndTheOverlay) {
  LayrixDocData d = fixture::OverlayFirstDesign();
  d.SIUnits = 1;
  d.Gamma[0] = 145;
  OpenOutput(d);
  ShowPage(COutputPSheet::kBasic);
  UiDriver ui(view->Sheet().m_Page1);
  ui.Click(BasicIds::kPlotResponses);
  std::optional<OverburdenInputs> shown;
  platform::ScopedModalHook cancel([&](QDialog& dialog) {
    auto& overburden = dynamic_cast<COverburdenDialog&>(dialog);
    shown = overburden.m_Inputs;
    const QLabel* name = overburden.Control<QLabel>(dlg::Overburden::kLayerName1);
    ASSERT_NE(name, nullptr);
    EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(name->text())) << "the name is not cut off";
    dialog.done(cmd::kCancel);
  });
  ui.Click(BasicIds::kOverburdenDetails);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->unitWeight[0], 22.8);
  EXPECT_EQ(shown->layerNames[0], "Hot-Mix Asphalt Overlay");
}

// "Selected Axle": the selected-axle simulation runs and its details go to
// their own file, named after the axle and the load position.
TEST_F(OutputPagesTest, SelectedAxleExportWritesTheAxleDetails) {
  OpenResearchOutput(COutputPSheet::kBasic);
  UiDriver ui(view->Sheet().m_Page1);
  ui.Click(BasicIds::kSelectedAxleExport);
  EXPECT_EQ(doc->m_ResultView, 3) << "the table shows the responses the details hold";
  const std::string path = PathOf("axle.txt");
  fileDialog.Answer(path);
  ui.Click(BasicIds::kSaveTxt);
  EXPECT_EQ(fileDialog.requests.back().proposedName, PathOf("design_Ax0_Loc1.txt"));
  EXPECT_EQ(doc->m_ExportPathName[1], path);
  EXPECT_FALSE(Lines(path).isEmpty());
  EXPECT_EQ(ui.Text(BasicIds::kSavedAs), "Output was saved as \"axle.txt\"");
  EXPECT_TRUE(recorder.Satisfied());
}

// The export of the selected axle's details runs the responses table (plot
// kind 3) and then puts back the table the page showed: "Selected Axle"
// chosen, then "Allowed repetitions" picked, the table shows the allowed
// repetitions again after the export.
TEST_F(OutputPagesTest, SelectedAxleExportPutsTheShownTableBack) {
  OpenResearchOutput(COutputPSheet::kBasic);
  UiDriver ui(view->Sheet().m_Page1);
  ui.Click(BasicIds::kSelectedAxleExport);
  ASSERT_EQ(doc->m_ResultView, 3);
  ui.Click(BasicIds::kPlotAllowed);
  ASSERT_EQ(doc->m_ResultView, 2);
  const std::string path = PathOf("axle.txt");
  fileDialog.Answer(path);
  ui.Click(BasicIds::kSaveTxt);
  EXPECT_FALSE(Lines(path).isEmpty());
  EXPECT_EQ(ui.Text(BasicIds::kSavedAs), "Output was saved as \"axle.txt\"");
  EXPECT_EQ(doc->m_ResultView, 2);
  EXPECT_TRUE(ui.Checked(BasicIds::kPlotAllowed));
  EXPECT_NE(ui.Text(BasicIds::kFallCell1), view->Data().m_AxleResult.text[0][0]) << "the table, not the responses";
  EXPECT_TRUE(recorder.Satisfied());
}

// After a run without automatic saving, the after-run buttons save the
// damage and reliability reports into the file chosen then.
TEST_F(OutputPagesTest, ResultsOfARunAreSavedAfterwards) {
  OpenResearchOutput(COutputPSheet::kReliability);
  doc->Change(DocField::OutputDisplay, &LayrixDocData::MCCycles, 3);
  UiDriver ui(view->Sheet().m_Page2);
  ui.Click(RelIds::kRunMonteCarlo);
  ASSERT_TRUE(ui.Visible(RelIds::kSaveCsv));
  const std::string path = PathOf("after.csv");
  fileDialog.Answer(path);
  ui.Click(RelIds::kSaveCsv);
  EXPECT_EQ(fileDialog.requests.back().title, "Save As Comma-Delimited Text File");
  const QStringList lines = Lines(path);
  EXPECT_TRUE(lines.contains("Monte,Carlo,Cycles,3")) << "comma-delimited";
  EXPECT_EQ(ui.Text(RelIds::kSavedAs), "Output was saved as\n\"after.csv\"");
  EXPECT_TRUE(recorder.Satisfied());
}

// Base compression: the four rows are named by what they show, the
// deflections at the top and bottom of the base and their difference, and
// the vertical strain 12 in. below the base's top, each with its unit.
TEST_F(OutputPagesTest, BaseCompressionRowsAreLabelled) {
  OpenResearchOutput(COutputPSheet::kBasic);
  COutputPPage1& page = view->Sheet().m_Page1;
  UiDriver(page).Click(BasicIds::kPlotBaseCompression);
  EXPECT_EQ(doc->m_ResultView, 4);
  platform::RecordingDC dc({page.width(), page.height()});
  page.PaintDrawings(dc);
  std::vector<std::string> texts;
  for (const platform::DcCall& call : dc.CallsOf("TextOut")) texts.push_back(call.text);
  for (const char* label : {"top", "base", "bottom", "z 12 in.", "mils"})
    EXPECT_TRUE(Contains(texts, label)) << label;
  EXPECT_FALSE(Contains(texts, "Week of Season")) << "the row labels of the damage tables are not drawn";
  const QRect selector = page.SelectorRect();
  int rowsFilled = 0;
  for (const platform::DcCall& call : dc.CallsOf("FillSolidRect"))
    if (call.args[0] == selector.left()) ++rowsFilled;
  EXPECT_EQ(rowsFilled, 4);
}

// The rows the results come from are named by the models shown: in standard
// mode the one fatigue row and the rutting row.
TEST_F(OutputPagesTest, StandardModeNamesTheFatigueAndRuttingRowsByTheirModels) {
  OpenOutput(fixture::FinishedFirstDesign());
  ShowPage(COutputPSheet::kBasic);
  ASSERT_EQ(doc->m_ResultView, 0);
  EXPECT_EQ(RowLabels(), (std::map<int, std::string>{{0, "Layrix Fatigue"}, {2, "Layrix Rutting"}}));
}

// Over two lifts the allowed repetitions show the lift above the fatigue row
// as a noncritical strain; the strains name the strain of every row; the
// damage shares under a user model chosen in the combo box name that model
// at its own lift.
TEST_F(OutputPagesTest, RowLabelsOfEachTableAndOfAUserModel) {
  OpenOutput(TwoLiftDesign());
  ShowPage(COutputPSheet::kBasic);
  ASSERT_EQ(view->Work().m_FatigueModelLayer[0], 1) << "the lower lift is the fatigue row";
  UiDriver page(view->Sheet().m_Page1);
  page.Click(BasicIds::kPlotAllowed);
  EXPECT_EQ(RowLabels(), (std::map<int, std::string>{
                             {0, "(noncritical strain)"}, {1, "Layrix Fatigue"}, {3, "Layrix Rutting"}}));
  page.Click(BasicIds::kPlotStrain);
  EXPECT_EQ(RowLabels(), (std::map<int, std::string>{{0, "Horizontal Tension"},
                                                     {1, "Horizontal Tension"},
                                                     {2, "Vertical Compression"},
                                                     {3, "Vertical Compression"}}));
  page.Click(BasicIds::kPlotDamage);
  UiDriver(*view).Pick(Ids::kFatigueModels, 6);
  UiDriver::Flush();
  EXPECT_EQ(RowLabels(), (std::map<int, std::string>{{0, "Upper Fatigue"}, {3, "Layrix Rutting"}}));
}

// Every model of the combo box, the user's after the five built-in ones,
// shows the row of its own critical lift with that lift's damage shares, and
// hides the other lift.
TEST_F(OutputPagesTest, EachFatigueModelChosenShowsTheRowItsDamageComesFrom) {
  OpenOutput(TwoLiftDesign());
  ShowPage(COutputPSheet::kBasic);
  const OutputWork& w = view->Work();
  ASSERT_EQ(w.m_FatigueModelLayer, (std::vector<int>{1, 1, 1, 1, 1, 1, 0}));
  UiDriver ui(*view), page(view->Sheet().m_Page1);
  for (int model = 0; model < 7; ++model) {
    SCOPED_TRACE(model);
    ui.Pick(Ids::kFatigueModels, model);
    UiDriver::Flush();
    ASSERT_EQ(doc->FatSel, model);
    const int row = w.m_FatigueModelLayer[model], other = 1 - row;
    EXPECT_TRUE(page.Visible(BasicIds::kFallCell1 + row));
    EXPECT_FALSE(page.Visible(BasicIds::kFallCell1 + other));
    EXPECT_EQ(page.Text(BasicIds::kFallCell1 + row),
              DoubleToText(false, w.m_dFatigueSeasonDamage[OutputWork::DamageIndex(model, 0, row)], 1, false, false));
    EXPECT_EQ(RowLabels()[row], w.m_FatigueModels[model] + " Fatigue");
  }
}

// The Reliability page shows the rut-depth model's value of the design
// after a run, as life in years.
TEST_F(OutputPagesTest, RutDepthModelValueShowsAfterARun) {
  OpenResearchOutput(COutputPSheet::kReliability);
  UiDriver ui(view->Sheet().m_Page2);
  EXPECT_EQ(ui.Text(RelIds::kOtherModelName1), "H.B. Kim Rutting Model");
  ASSERT_GT(view->Work().m_dKimAllowedTraffic, 0) << "the design has a rut-depth model value";
  EXPECT_EQ(ui.Text(RelIds::kOtherModelUnit), "Life");
  EXPECT_EQ(ui.Text(RelIds::kOtherModelValue1),
            view->Work().m_strKimPrefix + DoubleToText(false, view->Work().m_dKimResult, 0, true, false));
  EXPECT_FALSE(ui.Text(RelIds::kOtherModelValue1).empty());
}

// "View R-Value Design" on the Basic page: changed design ESALs come back
// with the first-year ESALs over the design period (1,500,000 / 23.8 for 20
// years of 2 % simple growth = 63,025.2), a changed R-value comes back, and
// they ask to recalculate; the subgrade's modulus and the design level stay. OK without a change asks
// nothing and leaves the project unmodified.
TEST_F(OutputPagesTest, RValueDesignTakesBackTheDesignEsals) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.ResearchMode = 1;
  d.bSoiltest[d.m_EvalLayer] = 1;
  d.BitDesignLife = 20;
  d.GrowthRatePct = 2;
  d.m_CompoundGrowthFlag = 0;
  OpenOutput(d);
  ShowPage(COutputPSheet::kBasic);
  UiDriver ui(view->Sheet().m_Page1);
  ASSERT_TRUE(ui.Visible(BasicIds::kRValueDesign));
  const LayrixDocData before = *doc;
  const auto answer = [](const char* esals) {
    return [esals](QDialog& shown) {
      UiDriver dialog(dynamic_cast<platform::Dialog&>(shown));
      if (esals) {
        dialog.Enter(dlg::RValueDesign::kDesignEsals, esals);
        dialog.Enter(dlg::RValueDesign::kRValue, "30");
      }
      dialog.Click(cmd::kOk);
    };
  };
  {
    platform::ScopedModalHook ok(answer(nullptr));
    ui.Click(BasicIds::kRValueDesign);
  }
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(recorder.Log().empty()) << "nothing to recalculate";

  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  {
    platform::ScopedModalHook ok(answer("1.5"));
    ui.Click(BasicIds::kRValueDesign);
  }
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->ESAL, 1500000);
  EXPECT_EQ(doc->m_LifetimeESALs, 1500000);
  EXPECT_EQ(doc->m_FirstYearESALsValue, 63030);
  EXPECT_EQ(RValueDesignExchangeOf(*doc, "").rValueText, "30.0");
  EXPECT_EQ(doc->m_LayerValue4[doc->m_EvalLayer], before.m_LayerValue4[before.m_EvalLayer]);
  EXPECT_EQ(doc->StrucMode, before.StrucMode);
  EXPECT_EQ(Results(), (std::vector<std::string>{"Fatigue:", "Rutting:"})) << "cleared until recalculated";
}

// An old asphalt layer whose moduli come from FWD tests: a changed thickness
// enters the FWD data again before the recalculation it asks for.
TEST_F(OutputPagesTest, OldAsphaltThicknessEntersTheFwdDataBeforeRecalculating) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  OpenOutput(d);
  doc->Edit(DocField::Structure, [](LayrixDocData& p) {
    p.nMat[1] = 1;  // old HMA under the new asphalt
    p.StrucMode = 1;
    p.m_ModulusSource = 1;
    p.CriticalStress1 = p.CriticalStress2 = 0;  // no aggregate base to check
  });
  std::vector<std::string> opened;
  platform::ScopedModalHook cancel([&](QDialog& shown) {
    opened.push_back(shown.metaObject()->className());
    shown.done(2);
  });
  UiDriver ui(*view);
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  ui.Enter(Ids::kThickness2, "4");
  EXPECT_TRUE(opened.empty()) << "nothing opens before the recalculation";
  ui.Click(Ids::kRecalculate);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "CFWDDataDialog");
  EXPECT_EQ(doc->m_ModulusSource, 0) << "cancelled without tests: the default moduli";
  ui.Click(Ids::kRecalculate);
  EXPECT_EQ(opened.size(), 1u) << "entered once per change";
}

// Each page covers the face of the sheet's pane, so that no band of the
// pane's own colour shows along its edges.
TEST_F(OutputPagesTest, PagesCoverTheSheetsPane) {
  OpenOutput(fixture::FinishedFirstDesign());
  for (int index : {COutputPSheet::kReliability, COutputPSheet::kBasic, COutputPSheet::kBatchMode}) {
    ShowPage(index);
    QWidget* page = view->Sheet().GetTabControl()->currentWidget();
    ASSERT_NE(page, nullptr);
    const QSize pane = page->parentWidget()->size();
    EXPECT_GE(page->width(), pane.width()) << index;
    EXPECT_GE(page->height(), pane.height()) << index;
  }
}

// Five layers: the selector's fifth row has no output points and says so
// under the pointer, and the fourth row, not the last layer's, steps its
// depth location like the rows above it.
TEST_F(OutputPagesTest, SelectorOfAFiveLayerStructure) {
  LayrixDocData d = fixture::FiveLayerProject();
  d.ResearchMode = 1;
  d.m_ResultView = 3;
  d.nLocation[3] = 0;  // every response at the top
  OpenOutput(d);
  ShowPage(COutputPSheet::kBasic);
  COutputPPage1& page = view->Sheet().m_Page1;
  const QRect selector = page.SelectorRect();
  const auto centre = [&](int column, int row) {
    return QPoint(selector.left() + (2 * column + 1) * selector.width() / 10,
                  selector.top() + (2 * row + 1) * selector.height() / 10);
  };
  const auto painted = [&] {
    platform::RecordingDC dc({page.width(), page.height()});
    page.PaintDrawings(dc);
    std::vector<std::string> texts;
    for (const platform::DcCall& call : dc.CallsOf("TextOut")) texts.push_back(call.text);
    return texts;
  };
  EXPECT_FALSE(Contains(painted(), "Layer 5 not analyzed"));
  QMouseEvent move(QEvent::MouseMove, QPointF(centre(1, 4)), QPointF(page.mapToGlobal(centre(1, 4))), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&page, &move);
  EXPECT_TRUE(Contains(painted(), "Layer 5 not analyzed"));

  page.ClickAt(centre(0, 3));
  EXPECT_EQ(OutputPointDigit(doc->nLocation[3], doc->nResponse[3]), 1) << "top to middle";
}
