// The Reliability page after the output view's update: the levels
// recommended by design traffic in their static, and the painted recommended
// level (with the design traffic of a load spectrum) clear of every control;
// the after-run save, offered only for a Monte Carlo run of the inputs shown;
// a run's results and reliabilities held to the inputs it read when the
// project changes in another window while it goes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QFontMetrics>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/EquationText.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/EnvirView.h"
#include "output/OutputReset.h"
#include "output/ReliabilityPage.h"
#include "output/ui/OutputViewFixture.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/QtDeviceContext.h"
#include "structure/LayerTypes.h"
#include "structure/MaterialCommands.h"
#include "structure/ui/StrucPPage1.h"
#include "structure/ui/StrucView.h"
#include "support/Fakes.h"
#include "support/Files.h"
#include "support/Projects.h"

namespace {

using RelIds = dlg::OutputReliability;

constexpr int kNewWindow = 57648;

constexpr char kRecommendation[] =
    "Run Monte Carlo to verify final design.  Recommended Minimum Reliability Levels:\n"
    "85% for < 1 million ESALs, 90% for 1 to 15 million ESALs, 95% for > 15 million ESALs";

struct TrafficCase {
  const char* name;
  bool spectrum;
  bool research;
};

class ReliabilityPageTest : public OutputViewTest, public testing::WithParamInterface<TrafficCase> {
 protected:
  // The first design (under ESALs or its load spectrum of 12,345,678 design
  // ESALs, the designer's own: in the ESAL load mode they would be the
  // spectrum's) on the Reliability page.
  COutputPPage2& Open() {
    const TrafficCase& c = GetParam();
    LayrixDocData d = c.spectrum ? fixture::FirstDesignSpectrum() : fixture::FinishedFirstDesign();
    d.ResearchMode = c.research;
    if (c.spectrum) {
      d.m_EsalLoadMode = 1;
      d.ESAL = 12345678;
    }
    OpenOutput(d);
    view->Sheet().SetActivePage(COutputPSheet::kReliability);
    UiDriver::Flush();
    return view->Sheet().m_Page2;
  }
};

// The static holds the text whole: its two lines fit its width and height.
TEST_P(ReliabilityPageTest, RecommendationShowsTheLevelsByDesignTraffic) {
  COutputPPage2& page = Open();
  UiDriver ui(page);
  EXPECT_EQ(ui.Text(RelIds::kRecommendation), kRecommendation);
  EXPECT_TRUE(ui.Visible(RelIds::kRecommendation));
  const QWidget* shown = page.GetDlgItem(RelIds::kRecommendation);
  const QRect needed = QFontMetrics(shown->font()).boundingRect(QRect(0, 0, shown->width(), 1000), Qt::TextWordWrap,
                                                                QString::fromLatin1(kRecommendation));
  EXPECT_LE(needed.height(), shown->height()) << "two lines, none cut";
  EXPECT_LE(needed.width(), shown->width());
}

// The recommended level (red until both Monte Carlo reliabilities reach it,
// then green) and, for a load spectrum, "Calculated ESALs:" over the design
// traffic in millions: the level at the right, the traffic lines at the left
// one under the other, all within the page and over no control, measured in
// the fonts the page paints with.
TEST_P(ReliabilityPageTest, RecommendedLevelIsPaintedClearOfTheControls) {
  const bool spectrum = GetParam().spectrum;
  COutputPPage2& page = Open();
  platform::RecordingDC dc({page.width(), page.height()});
  page.PaintRecommendation(dc);
  const std::vector<platform::DcCall> texts = dc.CallsOf("TextOut");
  const std::vector<std::string> expected =
      spectrum ? std::vector<std::string>{"Recommended Reliability: 90%", "Calculated ESALs:", "12.3 million"}
               : std::vector<std::string>{"Recommended Reliability: 85%"};
  ASSERT_EQ(texts.size(), expected.size());
  EXPECT_EQ(texts[0].textColor, platform::Rgb(255, 0, 0)) << "before any run";

  const LogFont font = MakeLogFont(10, 0, "Arial", true, false);
  platform::qt::QtDeviceContext screen({page.width(), page.height()}, false);
  std::vector<QRect> painted;
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, expected[i]);
    const platform::Rect r = MeasureEquationText(screen, font, texts[i].args[0], texts[i].args[1], 0, texts[i].text);
    painted.push_back(platform::qt::ToQRect(r));
    EXPECT_TRUE(page.rect().contains(painted.back())) << texts[i].text;
    for (const platform::DialogControl& control : page.Template()->controls) {
      if (control.id == RelIds::kEsalPlace || control.id == RelIds::kLevelPlace) continue;
      EXPECT_FALSE(painted.back().intersects(page.ControlRect(control.id)))
          << texts[i].text << " over control " << control.id;
    }
  }
  if (spectrum) {
    EXPECT_EQ(texts[1].textColor, platform::kBlack);
    EXPECT_GE(painted[2].top(), painted[1].bottom()) << "the traffic under its caption";
    EXPECT_EQ(painted[2].left(), painted[1].left());
    EXPECT_GT(painted[0].left(), std::max(painted[1].right(), painted[2].right())) << "the level at the right";
  }

  view->Data().reliability.m_dFatigueReliability = 95;
  view->Data().reliability.m_dRuttingReliability = RecommendedReliability(doc->ESAL);
  dc.ClearCalls();
  page.PaintRecommendation(dc);
  EXPECT_EQ(dc.CallsOf("TextOut")[0].textColor, platform::Rgb(0, 128, 0)) << "both reliabilities reach the level";
}

INSTANTIATE_TEST_SUITE_P(
    Traffic, ReliabilityPageTest,
    testing::Values(TrafficCase{"EsalStandardMode", false, false}, TrafficCase{"LoadSpectrumResearchMode", true, true}),
    [](const testing::TestParamInfo<TrafficCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the after-run save

// After a Monte Carlo run in research mode the page offers its after-run
// "txt / csv / xls" buttons, which save the damage and reliability reports
// of that run. Once the run's inputs are no longer those shown (a thickness
// typed and "Recalculate now?" answered No, a season length typed in another
// window, a thickness typed and recalculated), the buttons hide until a new
// run completes, and a click reaching the page's handler asks for no file,
// writes none and says nothing was saved. A units click (and back) or
// another model picked keeps the run: the file saved after it is the one
// saved before. A project reopened offers no after-run save before its first
// run.
enum class AfterRun {
  ThicknessTypedNotRecalculated,
  SeasonTypedInWindowB,
  ThicknessTypedAndRecalculated,
  UnitsClicked,
  ModelPicked,
  Reopened,
};

struct AfterRunCase {
  const char* name;
  AfterRun step;
  bool runStands;  // the run's save is still offered and writes what it wrote before
};

void PrintTo(const AfterRunCase& c, std::ostream* os) { *os << c.name; }

class AfterRunSaveTest : public OutputViewTest {
 protected:
  // Window A: the first design in research mode, 20 cycles.
  void OpenDesign() {
    LayrixDocData design = fixture::FirstDesignAsLeft(false);
    design.ResearchMode = 1;
    design.MCCycles = 20;
    OpenOutput(design);
  }
  COutputPPage2& Page() { return view->Sheet().m_Page2; }
  void ShowReliabilityPage() {
    view->Sheet().SetActivePage(COutputPSheet::kReliability);
    UiDriver::Flush();
  }
  void RunMonteCarlo() {
    ShowReliabilityPage();
    UiDriver(Page()).Click(RelIds::kRunMonteCarlo);
    UiDriver::Flush();
  }
  bool SaveOffered() {
    UiDriver page(Page());
    return page.Visible(RelIds::kSaveTxt) && page.Visible(RelIds::kSaveCsv) && page.Visible(RelIds::kSaveXls);
  }
  // The after-run "txt" through the page's handler, whether the button shows
  // or not: the file it wrote (empty when none) and whether a file was asked
  // for.
  struct Saved {
    std::string file;
    bool asked = false;
  };
  Saved Save() {
    ShowReliabilityPage();
    const std::string path = dir.filePath("report.txt").toStdString();
    std::filesystem::remove(path);
    ScriptedFileDialog dialog;
    dialog.Answer(path);
    const platform::ScopedService<platform::IFileDialog> answering{dialog};
    Page().Control<QAbstractButton>(RelIds::kSaveTxt)->click();
    UiDriver::Flush();
    Saved saved;
    saved.asked = !dialog.requests.empty();
    if (std::filesystem::exists(path)) saved.file = ReadFile(path);
    return saved;
  }
  void TypeThickness(const char* inches, platform::MbAnswer recalculate) {
    recorder.Expect(kRecalculateQuestion, recalculate);
    UiDriver(*view).Enter(Ids::kThickness1, inches);
    UiDriver::Flush();
  }
  void Take(AfterRun step) {
    switch (step) {
      case AfterRun::ThicknessTypedNotRecalculated:
        TypeThickness("3", platform::MbAnswer::No);
        ASSERT_EQ(doc->H[0], 3);
        break;
      case AfterRun::ThicknessTypedAndRecalculated:
        TypeThickness("3", platform::MbAnswer::No);
        UiDriver(*view).Click(Ids::kRecalculate);
        UiDriver::Flush();
        ASSERT_FALSE(UiDriver(*view).Enabled(Ids::kRecalculate));
        break;
      case AfterRun::SeasonTypedInWindowB: {
        ASSERT_TRUE(Frame()->ExecuteCommand(kNewWindow));
        UiDriver::Flush();
        Press(dlg::ControlPanel::kClimateButton);
        auto* climate = dynamic_cast<CEnvirView*>(Active());
        ASSERT_NE(climate, nullptr);
        climate->Sheet().SetActivePage(1);
        UiDriver::Flush();
        UiDriver(climate->Sheet().m_Page2).Enter(dlg::ClimateDetails::kSummerLength, "155");
        UiDriver::Flush();
        ASSERT_DOUBLE_EQ(doc->userDur[4], 155.0 / 365);
        break;
      }
      case AfterRun::UnitsClicked:
        UiDriver(*view).Click(Ids::kSI);
        UiDriver::Flush();
        ASSERT_EQ(doc->SIUnits, 1);
        EXPECT_TRUE(SaveOffered());
        UiDriver(*view).Click(Ids::kEnglish);
        UiDriver::Flush();
        ASSERT_EQ(doc->SIUnits, 0);
        break;
      case AfterRun::ModelPicked:
        UiDriver(*view).Pick(Ids::kFatigueModels, 2);
        UiDriver::Flush();
        ASSERT_EQ(doc->FatSel, 2);
        break;
      case AfterRun::Reopened:
        doc = dynamic_cast<CLayrixDoc*>(SaveAndReopen(*doc, "reopened.lrv"));
        ASSERT_NE(doc, nullptr);
        Press(dlg::ControlPanel::kOutputButton);
        view = COutputView::GetOutputView();
        ASSERT_NE(view, nullptr);
        break;
    }
  }

  FixedClock clock_{TestMoment(700)};  // the same seed for every run
  platform::ScopedService<platform::IClock> clocks_{clock_};
};

class AfterRunSaveSteps : public AfterRunSaveTest, public testing::WithParamInterface<AfterRunCase> {};

TEST_P(AfterRunSaveSteps, TheSaveAfterARunWaitsForARunOfTheInputsShown) {
  const AfterRunCase& c = GetParam();
  OpenDesign();
  RunMonteCarlo();
  ASSERT_TRUE(SaveOffered());
  const Saved before = Save();
  ASSERT_TRUE(before.asked);
  ASSERT_FALSE(before.file.empty());
  // The report written, the page offers the file of a next run; that run
  // (the same seed) is the same run again.
  RunMonteCarlo();
  ASSERT_TRUE(SaveOffered());

  Take(c.step);
  ASSERT_FALSE(HasFailure());
  ShowReliabilityPage();
  EXPECT_EQ(SaveOffered(), c.runStands);
  if (c.step == AfterRun::Reopened) return;
  const Saved after = Save();
  if (c.runStands) {
    EXPECT_TRUE(after.asked);
    EXPECT_EQ(after.file, before.file) << "the same run's reports";
    return;
  }
  EXPECT_FALSE(after.asked) << "no file is asked for";
  EXPECT_EQ(after.file, "") << "no report of a run of other inputs";
  EXPECT_EQ(UiDriver(Page()).Text(RelIds::kSavedAs).find("report.txt"), std::string::npos);

  // A run of the inputs shown offers the save again.
  if (UiDriver(*view).Enabled(Ids::kRecalculate)) {
    UiDriver(*view).Click(Ids::kRecalculate);
    UiDriver::Flush();
  }
  RunMonteCarlo();
  EXPECT_TRUE(SaveOffered());
  const Saved rerun = Save();
  EXPECT_TRUE(rerun.asked);
  EXPECT_FALSE(rerun.file.empty());
  EXPECT_NE(rerun.file, before.file);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AfterRunSaveSteps,
    testing::Values(AfterRunCase{"ThicknessTypedNotRecalculated", AfterRun::ThicknessTypedNotRecalculated, false},
                    AfterRunCase{"SeasonTypedInWindowB", AfterRun::SeasonTypedInWindowB, false},
                    AfterRunCase{"ThicknessTypedAndRecalculated", AfterRun::ThicknessTypedAndRecalculated, false},
                    AfterRunCase{"UnitsClicked", AfterRun::UnitsClicked, true},
                    AfterRunCase{"ModelPicked", AfterRun::ModelPicked, true},
                    AfterRunCase{"Reopened", AfterRun::Reopened, false}),
    [](const testing::TestParamInfo<AfterRunCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a look at the structure

// A Monte Carlo run in window A, then the structure looked at: left open in
// window B (Window > New Window) while the run goes, or shown again from A's
// control panel and finished with nothing typed (its first look done before
// the run), keeps every stored value bit for bit, and A's page shows them;
// with B open, the after-run save is offered and writes the report of the
// same run without B. What moves a run input zeroes them by the project's
// rule, wherever it is done: a thickness typed in B's structure view, a layer
// type picked there, the sub-layer dialog's OK with a thickness changed, and
// the first look at a structure whose level properties its refresh writes (a
// project built in code), reported as a change.
enum class StructureLook {
  OpenInBDuringTheRun,
  ShownAgainAndFinished,
  ThicknessTypedInB,
  LayerTypePickedInB,
  SubLayerThicknessInB,
  FirstLookWritesLevelProperties,
};

struct StructureLookCase {
  const char* name;
  StructureLook look;
  bool kept;
};

void PrintTo(const StructureLookCase& c, std::ostream* os) { *os << c.name; }

class StructureLookTest : public AfterRunSaveTest, public testing::WithParamInterface<StructureLookCase> {
 protected:
  // Window B on the project, its structure view shown.
  CStrucView* ShowStructureInWindowB() {
    EXPECT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    Press(dlg::ControlPanel::kStructureButton);
    auto* structure = dynamic_cast<CStrucView*>(Active());
    EXPECT_NE(structure, nullptr);
    return structure;
  }
  void CloseWindowB() {
    app->CloseFrame(Frame()->ActiveChild());
    UiDriver::Flush();
  }
  void RecalculateIfStale() {
    if (!UiDriver(*view).Enabled(Ids::kRecalculate)) return;
    UiDriver(*view).Click(Ids::kRecalculate);
    UiDriver::Flush();
  }
  // Layer 2's sub-layers opened from its subtype cell, the first one made
  // 7 in., OK.
  void SubLayerThickness(CStrucView& structure) {
    CStrucPPage1* basic = structure.BasicPage();
    platform::ScopedModalHook hook([](QDialog& d) {
      UiDriver drive(dynamic_cast<platform::Dialog&>(d));
      drive.Enter(dlg::MultiAggLayers::kThickness1, "7");
      drive.Click(cmd::kOk);
    });
    platform::ScopedPopupChooser chooser([](QMenu&) { return kCmdMultiLayer; });
    QTest::mouseClick(basic, Qt::LeftButton, {}, basic->ListCell(1, 1).center());
    UiDriver::Flush();
  }
  void LookInB(StructureLook look) {
    CStrucView* structure = ShowStructureInWindowB();
    if (!structure) return;
    UiDriver drive(*structure);
    switch (look) {
      case StructureLook::ThicknessTypedInB:
        drive.Enter(dlg::StrucView::kThickness1, "6");
        UiDriver::Flush();
        ASSERT_EQ(doc->H[0], 6);
        break;
      case StructureLook::LayerTypePickedInB: {
        auto* box = structure->Control<QComboBox>(dlg::StrucView::kLayerType2);
        ASSERT_NE(box, nullptr);
        recorder.Expect("Aggregate Subbase should not be substitued for Aggregate Base.");
        drive.Pick(dlg::StrucView::kLayerType2, box->findText("Subbase"));
        UiDriver::Flush();
        ASSERT_EQ(doc->nMat[1], LayerType::AggregateSubbase);
        break;
      }
      case StructureLook::SubLayerThicknessInB:
        SubLayerThickness(*structure);
        ASSERT_EQ(doc->m_SubLayerThickness(1, 0), 7);
        break;
      default: break;
    }
    CloseWindowB();
  }
  // From A's control panel to the structure, "Finished Structure", and
  // Output again.
  void ShowAgainAndFinish() {
    UiDriver(*view).Click(Ids::kGoBack);
    UiDriver::Flush();
    Press(dlg::ControlPanel::kStructureButton);
    auto* structure = dynamic_cast<CStrucView*>(Active());
    ASSERT_NE(structure, nullptr);
    UiDriver(*structure).Click(dlg::StrucView::kFinished);
    UiDriver::Flush();
    Press(dlg::ControlPanel::kOutputButton);
    view = COutputView::GetOutputView();
    ASSERT_NE(view, nullptr);
  }
};

TEST_P(StructureLookTest, OnlyAMovedRunInputThrowsTheMonteCarloRunAway) {
  const StructureLookCase& c = GetParam();
  LayrixDocData design = fixture::FirstDesignAsLeft(false);
  design.ResearchMode = 1;
  design.MCCycles = 20;
  if (c.look == StructureLook::SubLayerThicknessInB) fixture::SplitBaseIntoTwoSubLayers(design);
  OpenOutput(design);
  // The structure's first look writes its level's properties (A's results
  // go); it is taken before the run unless the row is that look.
  if (c.look != StructureLook::FirstLookWritesLevelProperties) {
    ShowStructureInWindowB();
    CloseWindowB();
    RecalculateIfStale();
  }
  RunMonteCarlo();
  ASSERT_TRUE(SaveOffered());
  const Saved withoutB = Save();
  ASSERT_TRUE(withoutB.asked);
  const DoubleArray fatigue = doc->FatMCRel, rutting = doc->RutMCRel;
  ASSERT_TRUE(AnyStoredReliability(*doc));
  doc->SetModifiedFlag(false);

  switch (c.look) {
    case StructureLook::OpenInBDuringTheRun:
      if (!ShowStructureInWindowB()) return;
      RunMonteCarlo();
      break;
    case StructureLook::ShownAgainAndFinished: ShowAgainAndFinish(); break;
    case StructureLook::FirstLookWritesLevelProperties:
      LookInB(c.look);
      EXPECT_TRUE(doc->IsModified()) << "the look moved a run input: a change";
      break;
    default: LookInB(c.look); break;
  }
  ASSERT_FALSE(HasFailure());
  ShowReliabilityPage();
  if (!c.kept) {
    EXPECT_FALSE(AnyStoredReliability(*doc));
    EXPECT_FALSE(SaveOffered());
    EXPECT_FALSE(Save().asked);
    return;
  }
  EXPECT_TRUE(doc->FatMCRel == fatigue);
  EXPECT_TRUE(doc->RutMCRel == rutting);
  EXPECT_EQ(view->Data().reliability.m_dFatigueReliability, fatigue[doc->FatSel]) << "A's page shows them";
  EXPECT_EQ(view->Data().reliability.m_dRuttingReliability, rutting[doc->RutSel]);
  if (c.look != StructureLook::OpenInBDuringTheRun) return;
  EXPECT_TRUE(SaveOffered());
  const Saved withB = Save();
  EXPECT_TRUE(withB.asked);
  EXPECT_EQ(withB.file, withoutB.file) << "the report of the same run";
}

INSTANTIATE_TEST_SUITE_P(
    Looks, StructureLookTest,
    testing::Values(StructureLookCase{"OpenInBDuringTheRun", StructureLook::OpenInBDuringTheRun, true},
                    StructureLookCase{"ShownAgainAndFinished", StructureLook::ShownAgainAndFinished, true},
                    StructureLookCase{"ThicknessTypedInB", StructureLook::ThicknessTypedInB, false},
                    StructureLookCase{"LayerTypePickedInB", StructureLook::LayerTypePickedInB, false},
                    StructureLookCase{"SubLayerThicknessInB", StructureLook::SubLayerThicknessInB, false},
                    StructureLookCase{"FirstLookWritesLevelProperties", StructureLook::FirstLookWritesLevelProperties,
                                      false}),
    [](const testing::TestParamInfo<StructureLookCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a change during a run

// The progress window lets events through while a run of window A goes, so
// the designer may change the project in window B (Window > New Window)
// meanwhile. What the run stores and shows belongs to the inputs it read: a
// run input changed in B (the custom axle load picked in its ESAL traffic
// view) during a Monte Carlo run, or during the damage run that comes first
// when the results are stale, leaves the run's reliabilities stale (0 on A's
// page, also once A is recalculated for the new inputs, and in the saved
// file), A's results cleared and the after-run save refused, as the same
// change right after the run does. A change of how the project is shown
// (B's units) keeps the run; a run without a change stands. A damage run
// overtaken by a change in B, or by an input written during it by what
// reports no change, leaves none of its results shown or exported.
enum class RunKind { MonteCarlo, MonteCarloAfterDamage, Damage };
enum class Meanwhile { Nothing, AxleLoadPickedInB, UnitsClickedInB, WrittenUnreported };

struct DuringRunCase {
  const char* name;
  RunKind run;
  Meanwhile meanwhile;
  bool runStands;  // the run's results (and reliabilities) hold for the inputs shown
};

void PrintTo(const DuringRunCase& c, std::ostream* os) { *os << c.name; }

class ChangeDuringRun : public AfterRunSaveTest, public testing::WithParamInterface<DuringRunCase> {
 protected:
  // Window B beside A, showing the ESAL traffic view the change is made in
  // (a value typed there would be taken only once the run has ended: no
  // edit is left while a run holds the view).
  void OpenWindowB(Meanwhile meanwhile) {
    if (meanwhile != Meanwhile::AxleLoadPickedInB && meanwhile != Meanwhile::UnitsClickedInB) return;
    ASSERT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    Press(dlg::ControlPanel::kTrafficButton);
    esalB_ = dynamic_cast<CESALView*>(Active());
    ASSERT_NE(esalB_, nullptr);
    ASSERT_EQ(doc->m_EsalLoadMode, 0);
  }
  void Make(Meanwhile meanwhile) {
    switch (meanwhile) {
      case Meanwhile::Nothing:
        break;
      case Meanwhile::AxleLoadPickedInB:
        UiDriver(*esalB_).Click(dlg::EsalTraffic::kCustomAxleLoad);
        EXPECT_EQ(doc->m_EsalLoadMode, 1);
        break;
      case Meanwhile::UnitsClickedInB:
        UiDriver(*esalB_).Click(dlg::EsalTraffic::kSiUnits);
        EXPECT_EQ(doc->SIUnits, 1);
        break;
      case Meanwhile::WrittenUnreported:
        doc->userDur[0] = 0.575;
        break;
    }
  }
  // The page's reliabilities of the models shown, fatigue first.
  std::pair<std::string, std::string> PageReliabilities() {
    ShowReliabilityPage();
    UiDriver page(Page());
    return {page.Text(RelIds::kFatigueReliability), page.Text(RelIds::kRuttingReliability)};
  }
  // The Monte Carlo reliabilities (the quick estimates left out) the project
  // saved and read back holds.
  std::vector<double> SavedMonteCarloValues() {
    const std::string path = dir.filePath("saved.lrv").toStdString();
    std::string error;
    EXPECT_TRUE(doc->OnSaveDocument(path, error)) << error;
    CLayrixDoc back;
    EXPECT_TRUE(back.OnOpenDocument(path, error)) << error;
    std::vector<double> values(back.FatMCRel.begin(), back.FatMCRel.end() - 1);
    values.insert(values.end(), back.RutMCRel.begin(), back.RutMCRel.end() - 1);
    return values;
  }
  // The Basic page's export of the results shown: what it wrote, empty when
  // it wrote nothing.
  std::string Export() {
    view->Sheet().SetActivePage(COutputPSheet::kBasic);
    UiDriver::Flush();
    const std::string path = dir.filePath("export.txt").toStdString();
    std::filesystem::remove(path);
    ScriptedFileDialog dialog;
    dialog.Answer(path);
    const platform::ScopedService<platform::IFileDialog> answering{dialog};
    UiDriver(view->Sheet().m_Page1).Click(dlg::OutputBasic::kSaveTxt);
    UiDriver::Flush();
    return std::filesystem::exists(path) ? ReadFile(path) : std::string();
  }

  CESALView* esalB_ = nullptr;
};

TEST_P(ChangeDuringRun, WhatTheRunStoresAndShowsBelongsToTheInputsItRead) {
  const DuringRunCase& c = GetParam();
  OpenDesign();
  const bool monteCarlo = c.run != RunKind::Damage;
  if (monteCarlo) {
    // A run of the design stored; for the damage run before the cycles, the
    // results then left stale by a thickness typed.
    RunMonteCarlo();
    ASSERT_TRUE(SaveOffered());
    if (c.run == RunKind::MonteCarloAfterDamage) TypeThickness("6", platform::MbAnswer::No);
  }
  OpenWindowB(c.meanwhile);
  ASSERT_FALSE(HasFailure());
  // The change comes while the cycles run, or while the damage runs: the
  // damage run before the cycles (not the quick estimate's, a run of its own
  // that the page asks for first) or the recalculation's.
  const auto when = [&] {
    if (c.run == RunKind::MonteCarlo) return ProgressShows("Calculating Reliability");
    return ProgressShows("Calculating Damage") &&
           (c.run == RunKind::Damage || view->Data().reliability.m_bRunningDamage != 0);
  };
  ASSERT_TRUE(DuringRun(when, [&] { Make(c.meanwhile); }, [&] {
    if (monteCarlo)
      RunMonteCarlo();
    else
      view->Recalculate();
    UiDriver::Flush();
  }));
  ASSERT_FALSE(HasFailure());

  const bool cleared = Results() == std::vector<std::string>{"Fatigue:", "Rutting:"};
  EXPECT_EQ(cleared, !c.runStands);
  EXPECT_EQ(UiDriver(*view).Enabled(Ids::kRecalculate), !c.runStands);
  if (!monteCarlo) {
    EXPECT_EQ(Export().empty(), !c.runStands) << "the export writes the results shown";
    return;
  }
  const std::pair<std::string, std::string> page = PageReliabilities();
  const std::vector<double> saved = SavedMonteCarloValues();
  const bool anySaved = std::any_of(saved.begin(), saved.end(), [](double v) { return v != 0; });
  EXPECT_EQ(SaveOffered(), c.runStands);
  const Saved afterRun = Save();
  EXPECT_EQ(afterRun.asked, c.runStands);
  EXPECT_EQ(afterRun.file.empty(), !c.runStands);
  if (!c.runStands) {
    EXPECT_EQ(page, (std::pair<std::string, std::string>{"0", "0"}));
    EXPECT_FALSE(anySaved) << testing::PrintToString(saved);
    // Recalculated for the new inputs, A shows no reliability of the run.
    UiDriver(*view).Click(Ids::kRecalculate);
    UiDriver::Flush();
    EXPECT_EQ(PageReliabilities(), (std::pair<std::string, std::string>{"0", "0"}));
    EXPECT_FALSE(SaveOffered());
    EXPECT_FALSE(AnyStoredReliability(*doc));
    return;
  }
  // The values kept are those a run of the inputs shown gives (the same
  // seed): the page, the file and a run made now agree.
  EXPECT_TRUE(anySaved);
  RunMonteCarlo();
  EXPECT_EQ(PageReliabilities(), page);
  EXPECT_EQ(SavedMonteCarloValues(), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ChangeDuringRun,
    testing::Values(
        DuringRunCase{"MonteCarloWithoutChange", RunKind::MonteCarlo, Meanwhile::Nothing, true},
        DuringRunCase{"MonteCarloAxleLoadPickedInB", RunKind::MonteCarlo, Meanwhile::AxleLoadPickedInB, false},
        DuringRunCase{"MonteCarloUnitsClickedInB", RunKind::MonteCarlo, Meanwhile::UnitsClickedInB, true},
        DuringRunCase{"DamageBeforeMonteCarloWithoutChange", RunKind::MonteCarloAfterDamage, Meanwhile::Nothing,
                      true},
        DuringRunCase{"DamageBeforeMonteCarloAxleLoadPickedInB", RunKind::MonteCarloAfterDamage,
                      Meanwhile::AxleLoadPickedInB, false},
        DuringRunCase{"DamageWithoutChange", RunKind::Damage, Meanwhile::Nothing, true},
        DuringRunCase{"DamageAxleLoadPickedInB", RunKind::Damage, Meanwhile::AxleLoadPickedInB, false},
        DuringRunCase{"DamageInputWrittenUnreported", RunKind::Damage, Meanwhile::WrittenUnreported, false}),
    [](const testing::TestParamInfo<DuringRunCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a model picked during a run

// A model picked in window B's output while a run of window A goes: each
// list's quick estimate belongs to the model it shows. With models 1 shown
// in A and a quick estimate of each stored, fatigue model 0 (or rutting
// model 0) picked in B during A's Monte Carlo run leaves that list's stored
// estimate 0, on A's page too (model 0's own estimate is shown there), the
// other estimate and every Monte Carlo value those of the same run with no
// pick, A's results kept, and the saved file the same; a quick estimate run
// in A while B picks fatigue model 0 stores model 0's own estimate. Measured
// before: the update wrote back the estimate of model 1 it began with, over
// the 0 the pick left, and the page and the file showed it for model 0.
enum class Pick { Nothing, FatigueModel0, RuttingModel0 };
enum class PickRun { MonteCarlo, QuickEstimate };

struct PickCase {
  const char* name;
  PickRun run;
  Pick pick;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PickDuringRun : public AfterRunSaveTest, public testing::WithParamInterface<PickCase> {
 protected:
  struct Stored {
    std::vector<double> fatigue, rutting;
    friend bool operator==(const Stored&, const Stored&) = default;
  };
  Stored StoredNow() const {
    return {{doc->FatMCRel.begin(), doc->FatMCRel.end()}, {doc->RutMCRel.begin(), doc->RutMCRel.end()}};
  }
  Stored SavedAndReadBack() {
    const std::string path = dir.filePath("saved.lrv").toStdString();
    std::string error;
    EXPECT_TRUE(doc->OnSaveDocument(path, error)) << error;
    CLayrixDoc back;
    EXPECT_TRUE(back.OnOpenDocument(path, error)) << error;
    return {{back.FatMCRel.begin(), back.FatMCRel.end()}, {back.RutMCRel.begin(), back.RutMCRel.end()}};
  }
  void RunQuickEstimate() {
    ShowReliabilityPage();
    UiDriver(Page()).Click(RelIds::kRunQuick);
    UiDriver::Flush();
  }
  // Window A: the design, models 1 shown and their quick estimates stored;
  // window B: its output beside.
  void OpenWithModels1Estimated() {
    OpenDesign();
    UiDriver(*view).Pick(Ids::kFatigueModels, 1);
    UiDriver(*view).Pick(Ids::kRuttingModels, 1);
    UiDriver::Flush();
    RunQuickEstimate();
    ASSERT_EQ(doc->FatSel, 1);
    ASSERT_NE(doc->FatMCRel[doc->FatMCRel.GetSize() - 1], 0);
    ASSERT_NE(doc->RutMCRel[doc->RutMCRel.GetSize() - 1], 0);
    outputA_ = view;
    ASSERT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    Press(dlg::ControlPanel::kOutputButton);
    outputB_ = COutputView::GetOutputView();
    ASSERT_NE(outputB_, outputA_);
    view = outputA_;
  }
  // `c`'s run in A, `pick` made in B while it goes.
  void RunWithPick(PickRun run, Pick pick) {
    const auto when = [&] {
      return ProgressShows(run == PickRun::MonteCarlo ? "Calculating Reliability" : "Calculating Damage");
    };
    const auto meanwhile = [&] {
      if (pick == Pick::FatigueModel0) UiDriver(*outputB_).Pick(Ids::kFatigueModels, 0);
      if (pick == Pick::RuttingModel0) UiDriver(*outputB_).Pick(Ids::kRuttingModels, 0);
    };
    ASSERT_TRUE(DuringRun(when, meanwhile, [&] {
      if (run == PickRun::MonteCarlo)
        RunMonteCarlo();
      else
        RunQuickEstimate();
    }));
    view = outputA_;
  }
  std::string PageEstimate(int id) {
    ShowReliabilityPage();
    return UiDriver(Page()).Text(id);
  }

  COutputView* outputA_ = nullptr;
  COutputView* outputB_ = nullptr;
};

TEST_P(PickDuringRun, TheEstimateStoredIsThatOfTheModelShown) {
  const PickCase& c = GetParam();
  // The same run with no pick, and model 0's own estimates, first.
  OpenWithModels1Estimated();
  ASSERT_FALSE(HasFailure());
  RunWithPick(c.run, Pick::Nothing);
  const Stored noPick = StoredNow();
  UiDriver(*view).Pick(Ids::kFatigueModels, 0);
  UiDriver(*view).Pick(Ids::kRuttingModels, 0);
  RunQuickEstimate();
  const Stored model0 = StoredNow();
  const std::string model0Shown = PageEstimate(RelIds::kFatigueEstimate);
  app.reset();
  UiDriver::Flush();

  OpenWithModels1Estimated();
  ASSERT_FALSE(HasFailure());
  RunWithPick(c.run, c.pick);
  ASSERT_FALSE(HasFailure());
  const Stored stored = StoredNow();
  // A pick is a display choice: A keeps its results (of the models now shown).
  for (const std::string& row : Results()) EXPECT_FALSE(row.ends_with(":")) << row;
  EXPECT_FALSE(UiDriver(*view).Enabled(Ids::kRecalculate));
  EXPECT_EQ(SavedAndReadBack(), stored);
  if (c.run == PickRun::QuickEstimate) {
    EXPECT_EQ(stored.fatigue.back(), model0.fatigue.back()) << "model 0's own estimate";
    EXPECT_EQ(PageEstimate(RelIds::kFatigueEstimate), model0Shown);
    return;
  }
  Stored expected = noPick;
  if (c.pick == Pick::FatigueModel0) expected.fatigue.back() = 0;
  if (c.pick == Pick::RuttingModel0) {
    ASSERT_NE(model0.rutting.back(), noPick.rutting.back()) << "the two rutting models give other estimates";
    expected.rutting.back() = 0;
  }
  EXPECT_EQ(stored, expected);
  if (c.pick == Pick::FatigueModel0) EXPECT_EQ(PageEstimate(RelIds::kFatigueEstimate), "0");
  if (c.pick == Pick::RuttingModel0) EXPECT_EQ(PageEstimate(RelIds::kRuttingEstimate), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Picks, PickDuringRun,
    testing::Values(PickCase{"MonteCarloWithoutPick", PickRun::MonteCarlo, Pick::Nothing},
                    PickCase{"MonteCarloFatigueModel0PickedInB", PickRun::MonteCarlo, Pick::FatigueModel0},
                    PickCase{"MonteCarloRuttingModel0PickedInB", PickRun::MonteCarlo, Pick::RuttingModel0},
                    PickCase{"QuickEstimateFatigueModel0PickedInB", PickRun::QuickEstimate, Pick::FatigueModel0}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

}  // namespace
