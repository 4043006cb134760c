// The output view in the program: opened from the control panel on a design
// project, it runs the design and shows the damage and life of an
// independent recomputation; looking never marks the project modified; a
// changed input clears the results until they are recalculated; the
// allowable-stress question; the sheet's pages; the units; the view while a
// run goes and after it is cancelled.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <map>

#include "app/LayrixDoc.h"
#include "base/Numbers.h"
#include "support/AppFixture.h"
#include "app/ui/WelcomeView.h"
#include "engine/ui/CalcProgressDialog.h"
#include "checks/GoalSeek.h"
#include "output/OutputLoad.h"
#include "output/OutputReset.h"
#include "output/OutputUpdate.h"
#include "models/TransferFunctionEditor.h"
#include "output/ui/OutputView.h"
#include "output/ui/OutputViewFixture.h"
#include "structure/RefreshStructure.h"
#include "platform/RecordingDC.h"
#include "platform/qt/Dialog.h"
#include "support/Projects.h"

namespace {

using Ids = dlg::Output;

// The Mohr-Coulomb allowable stress worked out by hand: (2 c + t s3) t with
// t = tan(45 + phi / 2) for a cohesion c (psi), a friction angle phi
// (degrees) and a minor principal stress s3 (psi).
double HandAllowableStress(double c, double phiDegrees, double sigma3) {
  const double t = std::tan((45.0 + phiDegrees / 2) * std::acos(-1.0) / 180);
  return (2 * c + t * sigma3) * t;
}

// HMA over engineered soil, no aggregate base: the allowable-stress check has
// nothing to test.
LayrixDocData WithoutAggregateBase() {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.HMALayers = 1;
  d.nMat[1] = 4;
  d.H[1] = 0;
  d.m_EvalLayer = 1;
  return d;
}

TEST_F(OutputViewTest, EndToEndFirstDesignShowsTheRecomputedDamageAndLife) {
  OpenOutput(fixture::FinishedFirstDesign());
  EXPECT_TRUE(recorder.Satisfied()) << "the 8 in. base is checked, nothing asked";
  const OutputWork& w = view->Work();
  const fixture::FirstDesignResult expected = fixture::RecomputeFirstDesign(*doc, w);
  EXPECT_NEAR(w.m_dSeasonE[0][0], expected.asphaltE[0], expected.asphaltE[0] * 1e-12);

  // The design life of each, as the result box shows and paints it.
  const std::string fatigueLife = fixture::LifeShown(expected.fatigueLife);
  const std::string rutLife = fixture::LifeShown(expected.rutLife);
  EXPECT_EQ(Results(), (std::vector<std::string>{"Fatigue:" + fatigueLife, "Rutting:" + rutLife}));
  const std::vector<std::string> painted = Painted();
  for (const std::string& text : {std::string("Output"), std::string("Fatigue"), fatigueLife, std::string("Rutting"),
                                  rutLife})
    EXPECT_TRUE(Contains(painted, text)) << text;
  UiDriver ui(*view);
  EXPECT_EQ(ui.Text(Ids::kResultCaption), "Years");
  EXPECT_EQ(ui.Text(Ids::kLoadType), "ESAL");
  EXPECT_EQ(ui.Text(Ids::kRepetitions), "1,000,000");
  EXPECT_EQ(ui.Text(Ids::kThicknessCaption), "H (in.)");
  EXPECT_EQ(ui.Text(Ids::kThickness1), "5");
  EXPECT_EQ(ui.Text(Ids::kThickness2), "8");
  EXPECT_FALSE(ui.Enabled(Ids::kRecalculate)) << "the results are those of the inputs";
  EXPECT_FALSE(doc->IsModified()) << "opening the output only shows";

  // The damage of each, as the view shows it when damage is chosen (two
  // decimals), and the value behind it.
  doc->Change(DocField::OutputDisplay, &LayrixDocData::ShowDamage, 1);
  EXPECT_EQ(ui.Text(Ids::kResultCaption), "Damage");
  EXPECT_EQ(w.m_dFatigueDamageResult[0], expected.fatigueDamage);
  EXPECT_EQ(w.m_dRutDamageResult[0], expected.rutDamage);
  const std::string fatigueDamage = DoubleToText(false, expected.fatigueDamage, 2, false, false);
  const std::string rutDamage = DoubleToText(false, expected.rutDamage, 2, false, false);
  EXPECT_EQ(Results(), (std::vector<std::string>{"Fatigue:" + fatigueDamage, "Rutting:" + rutDamage}));
  EXPECT_TRUE(Contains(Painted(), fatigueDamage));
  EXPECT_FALSE(ui.Enabled(Ids::kRecalculate)) << "the way results are shown is no input";
}

TEST_F(OutputViewTest, LookingNeverMarksTheProjectAndAChangedInputClearsTheResultsUntilRecalculated) {
  OpenOutput(fixture::FinishedFirstDesign());
  const std::vector<std::string> shown = Results();
  ASSERT_FALSE(shown[0].ends_with(":"));
  UiDriver ui(*view);

  // Refreshes, page changes and the way back only show.
  doc->UpdateAllViews(nullptr);
  for (int page : {1, 2, 0}) view->Sheet().SetActivePage(page);
  UiDriver::Flush();
  EXPECT_EQ(Results(), shown);
  EXPECT_FALSE(doc->IsModified());

  // An input changes: nothing is shown until the recalculation.
  doc->Edit(DocField::Structure, [](LayrixDocData& d) { d.H[0] = 6; });
  EXPECT_EQ(Results(), (std::vector<std::string>{"Fatigue:", "Rutting:"}));
  EXPECT_FALSE(Contains(Painted(), shown[0].substr(shown[0].find(':') + 1)));
  EXPECT_TRUE(ui.Enabled(Ids::kRecalculate));
  EXPECT_EQ(ui.Text(Ids::kThickness1), "6");
  doc->UpdateAllViews(nullptr);  // a refresh brings nothing back
  EXPECT_EQ(Results(), (std::vector<std::string>{"Fatigue:", "Rutting:"}));
  for (int i = 0; i < doc->FatMCRel.GetSize(); ++i) EXPECT_EQ(doc->FatMCRel[i], 0);

  // No to "Recalculate now?" leaves them cleared; Yes recalculates.
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  view->PromptRecalculate();
  EXPECT_EQ(Results(), (std::vector<std::string>{"Fatigue:", "Rutting:"}));
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::Yes);
  view->PromptRecalculate();
  const std::vector<std::string> thicker = Results();
  EXPECT_FALSE(thicker[0].ends_with(":"));
  EXPECT_FALSE(ui.Enabled(Ids::kRecalculate));
  const fixture::FirstDesignResult expected = fixture::RecomputeFirstDesign(*doc, view->Work());
  EXPECT_EQ(thicker[0], "Fatigue:" + fixture::LifeShown(expected.fatigueLife));

  // Again, with the Recalculate button.
  doc->Edit(DocField::Structure, [](LayrixDocData& d) { d.H[0] = 5; });
  EXPECT_EQ(Results(), (std::vector<std::string>{"Fatigue:", "Rutting:"}));
  ui.Click(Ids::kRecalculate);
  EXPECT_EQ(Results(), shown);
  EXPECT_TRUE(recorder.Satisfied());
}

// The question of a structure the check cannot test comes once per opening;
// Yes turns both display options off, in the project at once (a choice of
// the user: the project is marked modified) and still after the way back.
// No changes nothing.
TEST_F(OutputViewTest, AllowableStressQuestionYesTurnsTheWarningsOffInTheProject) {
  recorder.Expect("insufficient data to check for Allowable Stress", platform::MbAnswer::No);
  OpenOutput(WithoutAggregateBase());
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_EQ(doc->CriticalStress2, 1);
  EXPECT_FALSE(doc->IsModified());
  UiDriver(*view).Click(Ids::kGoBack);
  UiDriver::Flush();
  EXPECT_FALSE(doc->IsModified());

  auto* panel = dynamic_cast<CWelcomeView*>(Frame()->ActiveChild()->GetActiveView());
  ASSERT_NE(panel, nullptr);
  recorder.Expect("Allowable Stress", platform::MbAnswer::Yes);
  UiDriver(*panel).Click(dlg::ControlPanel::kOutputButton);
  UiDriver::Flush();
  view = COutputView::GetOutputView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(recorder.Log().back().caption, kAllowableStressCaption);
  EXPECT_EQ(doc->CriticalStress1, 0);
  EXPECT_EQ(doc->CriticalStress2, 0);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(Results()[0].ends_with(":")) << "the design runs after the question";
  UiDriver(*view).Click(Ids::kGoBack);
  UiDriver::Flush();
  EXPECT_EQ(doc->CriticalStress1 + doc->CriticalStress2, 0);
}

TEST_F(OutputViewTest, SheetShowsReliabilityBasicAndBatchModeWithReliabilityFirst) {
  OpenOutput(fixture::FinishedFirstDesign());
  COutputPSheet& sheet = view->Sheet();
  ASSERT_NE(sheet.GetTabControl(), nullptr);
  QTabBar* tabs = sheet.GetTabControl()->tabBar();
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Reliability");
  EXPECT_EQ(tabs->tabText(1), "Basic");
  EXPECT_EQ(tabs->tabText(2), "Batch Mode");
  EXPECT_EQ(sheet.GetActiveIndex(), COutputPSheet::kReliability);
  EXPECT_EQ(sheet.GetPage(COutputPSheet::kBasic), &sheet.m_Page1);
  EXPECT_FALSE(sheet.m_Page3.IsCreated()) << "Check Output has no tab";
  // The sheet lies over its placeholder; the form shows whole in the window.
  EXPECT_EQ(sheet.geometry(), view->ControlRect(Ids::kSheetPlace));
  EXPECT_EQ(Frame()->ActiveChild()->size(), view->size());
  EXPECT_EQ(view->size(), QSize(693, 488));  // form 118, 462 x 300 dialog units
  EXPECT_TRUE(sheet.m_Page1.IsCreated() && sheet.m_Page4.IsCreated()) << "every shown page has its window";
  EXPECT_EQ(view->Data().reliability.m_strReliabilityCaption, "20-year Design Reliability");
}

TEST_F(OutputViewTest, SiUnitsShowMillimetresAndKeepTheResults) {
  OpenOutput(fixture::FinishedFirstDesign());
  const std::vector<std::string> shown = Results();
  UiDriver ui(*view);
  EXPECT_FALSE(ui.Visible(Ids::kRound)) << "5 in. is a multiple of 0.5 in.";
  ui.Click(Ids::kSI);
  EXPECT_EQ(doc->SIUnits, 1);
  EXPECT_TRUE(doc->IsModified()) << "the units are kept in the project";
  EXPECT_EQ(ui.Text(Ids::kThicknessCaption), "H (mm)");
  EXPECT_EQ(ui.Text(Ids::kThickness1), "127");
  EXPECT_EQ(ui.Text(Ids::kThickness2), "203");
  EXPECT_EQ(Results(), shown);
  EXPECT_FALSE(ui.Enabled(Ids::kRecalculate));

  // "Round" is offered for a first layer off the half inch, in English units only.
  doc->Edit(DocField::Structure, [](LayrixDocData& d) { d.H[0] = 4.3; });
  EXPECT_FALSE(ui.Visible(Ids::kRound));
  ui.Click(Ids::kEnglish);
  EXPECT_TRUE(ui.Visible(Ids::kRound));
}

// A design the layered elastic analysis refuses (the first design with no
// thickness in its asphalt layer, or with a binder of specific gravity 0)
// opens with the refusal said once and no result: never a life above 50
// years. Recalculate and the goal seek say it again, once each, and leave
// the project as it was.
struct RefusedDesign {
  const char* name;
  void (*spoil)(LayrixDocData&);
  const char* message;
};

void PrintTo(const RefusedDesign& design, std::ostream* os) { *os << design.name; }

class RefusedDesignTest : public OutputViewTest, public testing::WithParamInterface<RefusedDesign> {};

TEST_P(RefusedDesignTest, OpensWithTheRefusalOnceAndNoResult) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  GetParam().spoil(d);
  recorder.Expect(GetParam().message);
  OpenOutput(d);
  EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
  const std::vector<std::string> empty = {"Fatigue:", "Rutting:"};
  EXPECT_EQ(Results(), empty);
  for (const std::string& text : Painted()) EXPECT_EQ(text.find(">50"), std::string::npos) << text;
  UiDriver ui(*view);
  EXPECT_TRUE(ui.Enabled(Ids::kRecalculate));

  recorder.Expect(GetParam().message);
  ui.Click(Ids::kRecalculate);
  EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
  EXPECT_EQ(Results(), empty);

  const double h1 = doc->H[0];
  recorder.Expect(GetParam().message);
  ui.Click(Ids::kGoalSeek);
  EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
  EXPECT_EQ(doc->H[0], h1);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(Results(), empty);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, RefusedDesignTest,
    testing::Values(RefusedDesign{"NoAsphaltThickness", [](LayrixDocData& d) { d.H[0] = 0; },
                                  "Fall: the layered elastic analysis refused its input: A layer thickness is "
                                  "invalid: the first must be greater than zero and none may be negative."},
                    RefusedDesign{"BinderGbZero", [](LayrixDocData& d) { d.bitGb(0) = 0; },
                                  "Fall: the layered elastic analysis refused its input: A layer modulus is "
                                  "invalid: every modulus must be greater than zero."}),
    [](const testing::TestParamInfo<RefusedDesign>& info) { return std::string(info.param.name); });

// While a run goes the view takes no input (its progress window lets events
// through: hidden for a standard-axle run, still asked for Cancel); Cancel
// stops the run, leaves no result and offers the recalculation.
TEST_F(OutputViewTest, DuringARunTheViewWaitsAndCancelLeavesRecalculateOn) {
  OpenOutput(fixture::FinishedFirstDesign());
  doc->Edit(DocField::Structure, [](LayrixDocData& d) { d.H[0] = 6; });
  auto* progress = Frame()->findChild<CCalcProgressDialog*>();
  ASSERT_NE(progress, nullptr);
  bool viewEnabled = true, asked = false;
  QTimer::singleShot(0, view, [&] {
    asked = true;
    viewEnabled = view->isEnabled();
    progress->OnCancel();
  });
  UiDriver(*view).Click(Ids::kRecalculate);
  EXPECT_TRUE(asked);
  EXPECT_FALSE(viewEnabled);
  EXPECT_TRUE(view->isEnabled());
  EXPECT_EQ(Results(), (std::vector<std::string>{"Fatigue:", "Rutting:"}));
  EXPECT_TRUE(UiDriver(*view).Enabled(Ids::kRecalculate));
  // The next recalculation runs to its end.
  UiDriver(*view).Click(Ids::kRecalculate);
  EXPECT_FALSE(Results()[0].ends_with(":"));
  EXPECT_FALSE(UiDriver(*view).Enabled(Ids::kRecalculate));
}

// "Thickness Goal Seek" of layer 1 (asphalt, 0.1 in. steps): the project
// takes the thickness at which the damage first lies below its limit (one
// step thinner it does not), is marked modified, and shows the results
// recalculated for it.
TEST_F(OutputViewTest, GoalSeekOfLayer1BringsTheDamageToItsLimitWithinOneStep) {
  OpenOutput(fixture::FinishedFirstDesign());
  UiDriver ui(*view);
  ui.Click(Ids::kGoalSeekLayer1);
  ui.Click(Ids::kGoalSeek);
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_TRUE(doc->IsModified());
  const double found = doc->H[0];
  EXPECT_GT(found, 5.0) << "the first design's rutting life is short of its 20 years";
  EXPECT_NEAR(found * 10, std::round(found * 10), 1e-9);
  const OutputWork& w = view->Work();
  EXPECT_DOUBLE_EQ(w.m_dMeanH[0], found);
  EXPECT_LT(std::max(w.m_dFatigueDamageResult[0], w.m_dRutDamageResult[0]), 1.0);
  EXPECT_FALSE(ui.Enabled(Ids::kRecalculate)) << "the results are those of the thickness found";
  // One step thinner a damage reaches its limit: the same design recomputed
  // by the core.
  LayrixDocData thinner = *doc;
  thinner.H[0] = found - 0.1;
  OutputWork work;
  OutputViewData data;
  LoadOutputWork(thinner, work, data);
  EngineRuns().CalculateDamage(work);
  EXPECT_GE(std::max(work.m_dFatigueDamageResult[0], work.m_dRutDamageResult[0]), 1.0);
}

// A Monte Carlo run cancelled ("Always show Allowable Stress results" on, so
// every check shows its window, which is closed), then one press of
// "Thickness Goal Seek": the seek runs and the project takes the thickness
// found, not the 5 in. it had.
TEST_F(OutputViewTest, GoalSeekAfterACancelledMonteCarloSeeksAtTheFirstPress) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.CriticalStress1 = 1;
  d.CriticalStress2 = 0;
  int windows = 0;
  platform::ScopedModalHook hook([&](QDialog& dialog) {
    ++windows;
    UiDriver(dynamic_cast<platform::Dialog&>(dialog)).Click(cmd::kCancel);
  });
  OpenOutput(d);
  ASSERT_EQ(windows, 1) << "always shown at opening";
  view->Sheet().SetActivePage(COutputPSheet::kReliability);
  UiDriver::Flush();

  auto* progress = Frame()->findChild<CCalcProgressDialog*>();
  ASSERT_NE(progress, nullptr);
  // Cancel once the reliability run shows its window.
  bool cancelled = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (cancelled || !progress->isVisible() || !progress->windowTitle().startsWith("Calculating Reliability")) return;
    cancelled = true;
    progress->OnCancel();
  });
  poll.start(0);
  UiDriver(view->Sheet().m_Page2).Click(dlg::OutputReliability::kRunMonteCarlo);
  poll.stop();
  ASSERT_TRUE(cancelled);
  ASSERT_EQ(view->Work().m_bRunCancelled, 1);
  UiDriver ui(*view);
  EXPECT_TRUE(ui.Enabled(Ids::kRecalculate)) << "the cancelled run left the results to be recalculated";
  ASSERT_EQ(doc->H[0], 5.0);
  // What the seek finds on the design as it stands, run by the core alone.
  double sought = 0;
  {
    OutputWork work;
    OutputViewData data;
    LoadOutputWork(*doc, work, data);
    work.m_bShowProgress = 0;
    EngineRuns runs;
    sought = RunGoalSeek(work, runs, GoalSeekRequest{}).thickness;
    ASSERT_GT(sought, 5.0);
  }

  ui.Click(Ids::kGoalSeekLayer1);
  ui.Click(Ids::kGoalSeek);
  EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
  EXPECT_EQ(doc->H[0], sought) << "the first press seeks";
  EXPECT_DOUBLE_EQ(view->Work().m_dMeanH[0], doc->H[0]);
  EXPECT_LT(std::max(view->Work().m_dFatigueDamageResult[0], view->Work().m_dRutDamageResult[0]), 1.0);
  EXPECT_FALSE(ui.Enabled(Ids::kRecalculate)) << "the results are those of the thickness found";
}

// A base too weak for the first design's 5 in. of asphalt (cohesion 2 psi,
// friction 35 degrees, packed as the project keeps them): the results window
// shows the failing current thickness and the required one; adopting it
// puts the required thickness into the project, marks it modified and
// leaves the results to be recalculated.
TEST_F(OutputViewTest, AllowableStressWindowAdoptsTheRequiredThickness) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.m_StrengthPairs[0][2][0] = 200200;  // cohesion 2 and 2 psi
  d.m_StrengthPairs[0][2][1] = 350350;  // friction 35 and 35 degrees
  std::string current, required, season, notice;
  bool adjustShown = false;
  platform::ScopedModalHook hook([&](QDialog& dialog) {
    UiDriver drive(dynamic_cast<platform::Dialog&>(dialog));
    current = drive.Text(dlg::AllowableStress::kCurrentH);
    required = drive.Text(dlg::AllowableStress::kRequiredH);
    season = drive.Text(dlg::AllowableStress::kSeason);
    adjustShown = drive.Visible(1);
    drive.Click(1);
  });
  OpenOutput(d);
  EXPECT_EQ(current, "5.00");
  EXPECT_EQ(season, "Critical Season:  Fall");
  EXPECT_TRUE(adjustShown);
  ASSERT_FALSE(required.empty());
  EXPECT_DOUBLE_EQ(doc->H[0], std::stod(required));
  EXPECT_GT(doc->H[0], 5.0);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(UiDriver(*view).Enabled(Ids::kRecalculate));
}

// "Thickness Goal Seek" ends with the allowable-stress check; adopting its
// layer-1 thickness there recalculates at once: the results shown are those
// of the adopted thickness, which the project holds, and nothing is left to
// recalculate.
TEST_F(OutputViewTest, AdjustAfterAGoalSeekRecalculatesForTheAdoptedThickness) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.m_StrengthPairs[0][2][0] = 200200;  // cohesion 2 and 2 psi
  d.m_StrengthPairs[0][2][1] = 350350;  // friction 35 and 35 degrees
  int windows = 0;
  std::string required;
  platform::ScopedModalHook hook([&](QDialog& dialog) {
    UiDriver drive(dynamic_cast<platform::Dialog&>(dialog));
    // The window at opening is closed; the goal seek's is adjusted.
    if (++windows == 1) {
      drive.Click(cmd::kCancel);
      return;
    }
    required = drive.Text(dlg::AllowableStress::kRequiredH);
    drive.Click(1);
  });
  OpenOutput(d);
  ASSERT_EQ(windows, 1);
  UiDriver ui(*view);
  ui.Click(Ids::kGoalSeekLayer1);
  ui.Click(Ids::kGoalSeek);
  ASSERT_EQ(windows, 2) << "the adopted thickness passes: no window after it";
  ASSERT_FALSE(required.empty());
  EXPECT_DOUBLE_EQ(doc->H[0], std::stod(required));
  EXPECT_DOUBLE_EQ(view->Work().m_dMeanH[0], doc->H[0]);
  EXPECT_FALSE(ui.Enabled(Ids::kRecalculate)) << "the results are those of the adopted thickness";
  const fixture::FirstDesignResult expected = fixture::RecomputeFirstDesign(*doc, view->Work());
  EXPECT_EQ(Results(), (std::vector<std::string>{"Fatigue:" + fixture::LifeShown(expected.fatigueLife),
                                                 "Rutting:" + fixture::LifeShown(expected.rutLife)}));
  EXPECT_TRUE(doc->IsModified());
}

// A new project's structure (asphalt 4.5 in. over the Class 5 base of 6 in.)
// opened straight in the output view, before the structure has given its
// layers their moduli: every layer holds the placeholder modulus of 1 psi,
// so the structure is one elastic half-space. Its base is checked with the
// base's default strengths at once ("Show if failed" is on in a new
// project) and fails under the 22-kip single tire in the spring thaw. The
// window shows the thaw's strength, and its allowable stress is the
// criterion worked out by hand from that strength and the stresses found:
// (2 c + t s3) t with t = tan(45 + phi / 2).
TEST_F(OutputViewTest, AStructureOfPlaceholderModuliFailsTheCheckOfItsBase) {
  using StressIds = dlg::AllowableStress;
  std::map<int, std::string> shown;
  int windows = 0;
  std::string thicknessBehind;
  bool viewInsideMainWindow = false;
  platform::ScopedModalHook hook([&](QDialog& dialog) {
    ++windows;
    // Behind the window stands the view as it is then: its controls filled
    // and all of it inside the main window.
    if (COutputView* behind = COutputView::GetOutputView()) {
      thicknessBehind = UiDriver(*behind).Text(Ids::kThickness1);
      const QRect place(behind->mapTo(Frame(), QPoint(0, 0)), behind->size());
      viewInsideMainWindow = Frame()->rect().contains(place);
    }
    UiDriver drive(dynamic_cast<platform::Dialog&>(dialog));
    for (int id : {StressIds::kSeason, StressIds::kCohesion, StressIds::kFriction, StressIds::kCurrentH,
                   StressIds::kRequiredH, StressIds::kCurrentSigma1, StressIds::kCurrentSigma3,
                   StressIds::kCurrentCritical})
      shown[id] = drive.Text(id);
    drive.Click(cmd::kCancel);
  });
  OpenOutput(LayrixDocData{});
  ASSERT_EQ(windows, 1);
  EXPECT_EQ(thicknessBehind, "4.5");
  EXPECT_TRUE(viewInsideMainWindow);
  EXPECT_EQ(shown[StressIds::kSeason], "Critical Season:  Early Spring");
  EXPECT_EQ(shown[StressIds::kCohesion], "3");
  EXPECT_EQ(shown[StressIds::kFriction], "41");
  EXPECT_EQ(shown[StressIds::kCurrentH], "4.50");
  const double sigma1 = std::stod(shown[StressIds::kCurrentSigma1]);
  const double allowable = HandAllowableStress(3.0, 41.0, std::stod(shown[StressIds::kCurrentSigma3]));
  EXPECT_NEAR(std::stod(shown[StressIds::kCurrentCritical]), allowable, 5e-4 * allowable);
  EXPECT_GT(sigma1, allowable) << "the default design fails";
  EXPECT_NEAR(sigma1, 35.44, 0.01);
  EXPECT_EQ(shown[StressIds::kRequiredH], "13.40");
  EXPECT_EQ(doc->H[0], 4.5) << "Close keeps the thickness";
}

// The same new project as the structure leaves it (its binder chosen, its
// moduli refreshed), on its map point's climate: the base passes, so "Show
// if failed" shows no window. Switched to "Always show", the window shows
// the critical season, Late Spring, where the base carries 10.35 psi under
// the single tire with no confining stress, against the allowable stress
// worked out by hand from the Spring strength (3 psi, 41 degrees):
// (2 c + t s3) t = 13.17 psi.
TEST_F(OutputViewTest, ARefreshedNewProjectsBasePassesInLateSpring) {
  using StressIds = dlg::AllowableStress;
  LayrixDocData d;
  d.LayerMaterialCodes[0][0] = 28;  // PG58-28
  RefreshStructure(d, {});
  std::map<int, std::string> shown;
  int windows = 0;
  platform::ScopedModalHook hook([&](QDialog& dialog) {
    ++windows;
    UiDriver drive(dynamic_cast<platform::Dialog&>(dialog));
    for (int id : {StressIds::kSeason, StressIds::kCohesion, StressIds::kFriction, StressIds::kCurrentSigma1,
                   StressIds::kCurrentSigma3, StressIds::kCurrentCritical})
      shown[id] = drive.Text(id);
    drive.Click(cmd::kCancel);
  });
  OpenOutput(d);
  ASSERT_EQ(doc->CriticalStress2, 1);
  EXPECT_EQ(windows, 0) << "the base passes: no window with \"Show if failed\"";

  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::Yes);
  Frame()->ExecuteCommand(cmd::kAlwaysShowAllowableStress);
  UiDriver::Flush();
  ASSERT_EQ(windows, 1);
  EXPECT_EQ(shown[StressIds::kSeason], "Critical Season:  Late Spring");
  EXPECT_EQ(shown[StressIds::kCohesion], "3");
  EXPECT_EQ(shown[StressIds::kFriction], "41");
  const double sigma1 = std::stod(shown[StressIds::kCurrentSigma1]);
  const double allowable = HandAllowableStress(3.0, 41.0, std::stod(shown[StressIds::kCurrentSigma3]));
  EXPECT_NEAR(std::stod(shown[StressIds::kCurrentCritical]), allowable, 5e-4 * allowable);
  EXPECT_NEAR(sigma1, 10.35, 0.01);
  EXPECT_NEAR(allowable, 13.17, 0.01);
  EXPECT_LT(sigma1, allowable);
  EXPECT_EQ(doc->H[0], 4.5);
}

// The window's two display options: one switched on switches the other off,
// both may be off; Close keeps the current thickness.
TEST_F(OutputViewTest, AllowableStressWindowOptionsAreExclusiveAndCloseKeepsTheThickness) {
  using StressIds = dlg::AllowableStress;
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.m_StrengthPairs[0][2][0] = 200200;  // cohesion 2 and 2 psi
  d.m_StrengthPairs[0][2][1] = 350350;  // friction 35 and 35 degrees
  std::vector<std::pair<bool, bool>> checked;  // (always show, show if fails) after each click
  platform::ScopedModalHook hook([&](QDialog& dialog) {
    UiDriver drive(dynamic_cast<platform::Dialog&>(dialog));
    for (int id : {StressIds::kAlwaysShow, StressIds::kShowIfFails, StressIds::kShowIfFails}) {
      drive.Click(id);
      checked.emplace_back(drive.Checked(StressIds::kAlwaysShow), drive.Checked(StressIds::kShowIfFails));
    }
    drive.Click(cmd::kCancel);
  });
  OpenOutput(d);
  EXPECT_EQ(checked, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, false}}));
  EXPECT_EQ(doc->H[0], 5.0);
}

}  // namespace

namespace {

// The transfer functions from the output view in research mode: a fatigue
// model added as a copy of the first one with its K_F1 doubled, stored by
// OK, clears the results and asks to recalculate; after the run the view
// shows the new model's damage, and choosing a model in the combo box shows
// that model's damage at once. Deleting the model shows the model before it.
TEST_F(OutputViewTest, AUserFatigueModelAddedEditedChosenAndDeleted) {
  using Tf = dlg::TransferFunctions;
  LayrixDocData design = fixture::FinishedFirstDesign();
  design.ResearchMode = 1;
  design.ShowDamage = 1;
  OpenOutput(design);
  const OutputWork& w = view->Work();
  const double firstModel = w.m_dFatigueDamageResult[0];
  const std::vector<std::string> firstShown = Results();

  int ran = 0;
  platform::ScopedModalHook hook([&](QDialog& d) {
    if (!d.inherits("CTransferFunctionsDialog")) return;
    ++ran;
    UiDriver drive(dynamic_cast<platform::ControlHost&>(d));
    if (ran == 1) {
      auto* name = qobject_cast<QComboBox*>(drive.Control(Tf::kFatigueModel));
      ASSERT_NE(name, nullptr);
      // Typed over the shown name, as the user does.
      name->lineEdit()->selectAll();
      QTest::keyClicks(name->lineEdit(), "Mine");
      drive.Click(Tf::kAddFatigue);
      EXPECT_TRUE(drive.Enabled(Tf::kKF1)) << "a user model's coefficients can be edited";
      drive.Enter(Tf::kKF1, "2.4");
    } else {
      drive.Click(Tf::kDeleteFatigue);
    }
    drive.Click(cmd::kOk);
  });

  // The boxes in their order: the add note, then the question after OK.
  recorder.Expect(kAddModelMessage);
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::Yes);
  UiDriver ui(*view);
  ui.Click(Ids::kTransferFunctions);
  UiDriver::Flush();
  ASSERT_EQ(ran, 1);
  ASSERT_EQ(doc->TFat.GetSize(), 1);
  EXPECT_EQ(doc->m_FatK[0], 2.4);
  EXPECT_EQ(doc->FatSel, 5);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(ui.Enabled(Ids::kRecalculate)) << "recalculated on Yes";
  // K_F1 doubled and C without the polymer shift (0.29 for 0.399): the
  // damage of the new model is about 0.399 / 0.58 of the first one's.
  const double mine = w.m_dFatigueDamageResult[5];
  EXPECT_NEAR(mine / firstModel, 0.399 / 0.58, 0.02);
  EXPECT_NE(Results(), firstShown);

  // Choosing in the combo box shows at once, without a run.
  ui.Pick(Ids::kFatigueModels, 0);
  UiDriver::Flush();
  EXPECT_EQ(doc->FatSel, 0);
  EXPECT_EQ(Results(), firstShown);
  EXPECT_FALSE(ui.Enabled(Ids::kRecalculate));
  ui.Pick(Ids::kFatigueModels, 5);
  UiDriver::Flush();
  EXPECT_NE(Results(), firstShown);

  // Deleted: the model before it (Illinois) is shown; the results go stale.
  recorder.Expect(kDeleteModelMessage, platform::MbAnswer::Yes);
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  ui.Click(Ids::kTransferFunctions);
  UiDriver::Flush();
  ASSERT_EQ(ran, 2);
  EXPECT_EQ(doc->TFat.GetSize(), 0);
  EXPECT_EQ(doc->FatSel, 4);
  EXPECT_TRUE(ui.Enabled(Ids::kRecalculate));
  EXPECT_EQ(ui.Text(Ids::kFatigueModels), "Illinois");
}

}  // namespace
