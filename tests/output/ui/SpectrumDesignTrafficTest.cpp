// A finished load spectrum, Output open in one window (A) while the
// spectrum's inputs are written elsewhere: in the traffic view of another
// window (B), or by the FWD data dialog's OK. Recalculate in A then runs on
// what "Finished Traffic" would store (the design traffic, the design load
// list), whether nothing else follows, a units click, or a save and reopen
// that never shows the traffic view; a spectrum from which no load list can
// be built leaves the traffic unfinished instead; a refresh that moves
// nothing leaves the project and A's results as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "grid/GridTypes.h"
#include "inputs/ui/EnvirView.h"
#include "output/ui/SpectrumWindowsFixture.h"
#include "output/OutputReset.h"
#include "platform/qt/Dialog.h"
#include "structure/LayerThickness.h"
#include "structure/TrafficInStep.h"
#include "support/Files.h"
#include "tools/FwdProject.h"
#include "tools/ui/FWDDataDialog.h"

namespace {

using namespace spectrum_windows;

// What the output in window A shows after Recalculate, and the design
// traffic its run read.
struct Shown {
  std::vector<std::string> lives, damage;
  std::string repetitions;
  double designTraffic = 0;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << testing::PrintToString(s.lives) << " " << testing::PrintToString(s.damage) << " reps " << s.repetitions
      << " T " << s.designTraffic;
}

// The design load list and the design traffic the runs read.
struct DesignList {
  std::vector<int> types, levels, seasons;
  std::vector<double> fractions;
  double designTraffic = 0;
  friend bool operator==(const DesignList&, const DesignList&) = default;
};

DesignList ListOf(const LayrixDocData& d) {
  return {{d.m_TrafficIntList1.begin(), d.m_TrafficIntList1.end()},
          {d.m_TrafficIntList2.begin(), d.m_TrafficIntList2.end()},
          {d.m_SpectrumIntList1.begin(), d.m_SpectrumIntList1.end()},
          {d.m_TrafficValueList1.begin(), d.m_TrafficValueList1.end()},
          d.m_TrafficValue1};
}

// An overlay on a Basic load spectrum, finished.
LayrixDocData FinishedOverlaySpectrum() {
  LayrixDocData d = fixture::OverlayFirstDesign();
  // The FWD data dialog sets the Intermediate structure level: its layers
  // are those of the Basic level.
  for (int property : {0, 1, 4}) std::copy_n(&d.m_LevelProps[0][property][0][0], 25, &d.m_LevelProps[1][property][0][0]);
  return FinishedSpectrum(kBasic, d);
}

// The edit in window B's traffic view.
enum class SpectrumEdit {
  FirstYearTraffic,  // doubled, the spectrum recalculated from it
  Count,             // the Dual Tandem count at 32 kips typed twice as large, plus a thousand
};

// What is done in the FWD data dialog before its OK.
enum class FwdEdit {
  Nothing,
  AadtDoubled,
  // "Est. AADT" with a design period of 25 years, the AADT typed back as it was.
  DesignLifeEstimated,
};

class SpectrumDesignTrafficTest : public SpectrumWindowsTest {
 protected:
  void EditInB(SpectrumEdit edit) {
    switch (edit) {
      case SpectrumEdit::FirstYearTraffic: DoubleFirstYearTraffic(); break;
      case SpectrumEdit::Count: {
        constexpr int kType = 1, kLevel = 15;
        const int typed = 2 * doc->nLoadRange[kType][kLevel] + 1000;
        Advanced().SpectrumGrid().ValidateAndSetItemText(kLevel + 1, kType + 1, std::to_string(typed));
        UiDriver::Flush();
        EXPECT_EQ(doc->nLoadRange[kType][kLevel], typed);
        break;
      }
    }
  }
  // The finished overlay with the FWD data dialog opened and OK'd once, its
  // defaults written, and "Finished Traffic" after it.
  LayrixDocData FwdSpectrum() {
    OpenOutputInA(FinishedOverlaySpectrum());
    OkFwdData(FwdEdit::Nothing);
    Then(After::FinishedTraffic);
    const LayrixDocData d = *doc;
    Close();
    return d;
  }
  // The FWD data dialog opened on the project and OK'd.
  void OkFwdData(FwdEdit edit) {
    const std::string aadt = std::to_string(static_cast<int>(doc->AADT));
    platform::ScopedModalHook hook([&](QDialog& d) {
      auto& dialog = dynamic_cast<platform::Dialog&>(d);
      UiDriver drive(dialog);
      if (dialog.TemplateId() == dlg::AadtEstimate::kTemplate) {
        drive.Enter(dlg::AadtEstimate::kDesignPeriod, "25");
        drive.Click(1);
        return;
      }
      switch (edit) {
        case FwdEdit::Nothing: break;
        case FwdEdit::AadtDoubled: drive.Enter(dlg::FwdData::kAadt, std::to_string(2 * std::stoi(aadt))); break;
        case FwdEdit::DesignLifeEstimated:
          drive.Click(dlg::FwdData::kEstimateAadt);
          drive.Enter(dlg::FwdData::kAadt, aadt);
          break;
      }
      drive.Click(1);
    });
    EXPECT_TRUE(OpenFWDData(*doc));
    UiDriver::Flush();
  }
  // For each of `afters`, then for "Finished Traffic": Output in window A,
  // `edit`, what follows it, Recalculate in A. Every row equals the row
  // after "Finished Traffic", whose design traffic the edit moved; that
  // row is returned.
  Shown ExpectEveryRowAsAfterTheFinish(const LayrixDocData& finished, std::vector<After> afters,
                                       const std::function<void()>& edit) {
    afters.push_back(After::FinishedTraffic);
    std::vector<Shown> shown;
    for (After after : afters) {
      SCOPED_TRACE(NameOf(after));
      OpenOutputInA(finished);
      edit();
      Then(after);
      shown.push_back(RecalculateAndShow());
      EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
      Close();
    }
    const Shown& byFinish = shown.back();
    EXPECT_NE(byFinish.designTraffic, finished.m_TrafficValue1) << "the edit moved the design traffic";
    for (size_t i = 0; i + 1 < afters.size(); ++i) EXPECT_EQ(shown[i], byFinish) << NameOf(afters[i]);
    return byFinish;
  }
  // Recalculate in A; its results as life and as damage.
  Shown RecalculateAndShow() { return RecalculateInA() ? ShownInA() : Shown{}; }
  Shown ShownInA() {
    Shown s;
    s.lives = Results();
    doc->Change(DocField::OutputDisplay, &LayrixDocData::ShowDamage, 1);
    s.damage = Results();
    doc->Change(DocField::OutputDisplay, &LayrixDocData::ShowDamage, 0);
    s.repetitions = UiDriver(*outputA).Text(dlg::Output::kRepetitions);
    s.designTraffic = outputA->Work().m_dDesignTraffic;
    return s;
  }
  // The axle types checked, in order.
  std::vector<int> CheckedTypes() const {
    std::vector<int> checked;
    for (int t = 0; t < AxleType::Count; ++t)
      if (doc->bAxle[t]) checked.push_back(t);
    return checked;
  }
  // A type's check box in the spectrum grid's header clicked in B.
  void ClickTypeBox(int type) {
    Advanced().SpectrumGrid().SendMessageToParent(0, type + 1, grid::NM_CLICK);
    UiDriver::Flush();
  }
  // The control panel of a new window: Structure and Output pressed, the
  // messages they give.
  void ExpectStructureAndOutputRefused() {
    EXPECT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    recorder.Expect("Climate and Traffic must be completed first.");
    Press(dlg::ControlPanel::kStructureButton);
    recorder.Expect("Traffic must be completed before viewing Output");
    Press(dlg::ControlPanel::kOutputButton);
    EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
  }
};

// ---- An edit in window B

struct EditCase {
  const char* name;
  int level;
  SpectrumEdit edit;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class SpectrumEditTest : public SpectrumDesignTrafficTest, public testing::WithParamInterface<EditCase> {};

TEST_P(SpectrumEditTest, RecalculateInTheOtherWindowRunsOnWhatFinishedTrafficWouldStore) {
  const EditCase& c = GetParam();
  const LayrixDocData finished = FinishedSpectrum(c.level);
  ASSERT_FALSE(HasFailure());
  const Shown byFinish =
      ExpectEveryRowAsAfterTheFinish(finished, {After::Nothing, After::UnitsClick, After::SavedAndReopened}, [&] {
        if (OpenTrafficInB()) EditInB(c.edit);
      });
  if (c.level == kBasic) {
    EXPECT_EQ(byFinish.repetitions, "1,843,318");
    EXPECT_EQ(byFinish.damage, (std::vector<std::string>{"Fatigue:0.31", "Rutting:1.00"}));
    EXPECT_EQ(byFinish.lives, (std::vector<std::string>{"Fatigue:>50 years", "Rutting: 19 years"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, SpectrumEditTest,
                         testing::Values(EditCase{"BasicFirstYearTraffic", kBasic, SpectrumEdit::FirstYearTraffic},
                                         EditCase{"IntermediateFirstYearTraffic", kIntermediate,
                                                  SpectrumEdit::FirstYearTraffic},
                                         EditCase{"AdvancedCountTyped", kAdvanced, SpectrumEdit::Count}),
                         [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// ---- Kept in step by the project, whatever window writes an input

// A season taken out in window B's climate view (the spectrum's tally counts
// the seasons that take part), with Output in A: Recalculate in A runs on
// what "Finished Traffic" would store, also in the project saved right after
// the edit and reopened (with no box: the program's own file holds nothing
// out of step), the traffic view never shown. Measured before: the design
// traffic and 116-entry list of the finish before the edit, 8 / 2 years
// where the finish gives 10 / 3, also after "Finished Climate".
TEST_F(SpectrumDesignTrafficTest, ASeasonTakenOutInTheClimateViewMovesTheDesignTrafficAtOnce) {
  LayrixDocData d = fixture::SeasonalDualTireDesign();
  d.ResearchMode = 1;  // the seasons' Include boxes
  Finish(d);
  ASSERT_FALSE(HasFailure());
  ExpectEveryRowAsAfterTheFinish(d, {After::Nothing, After::SavedAndReopened}, [&] {
    EXPECT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    Press(dlg::ControlPanel::kClimateButton);
    auto* climate = dynamic_cast<CEnvirView*>(Active());
    ASSERT_NE(climate, nullptr);
    ASSERT_TRUE(climate->Sheet().SetActivePage(1));
    UiDriver(climate->Sheet().m_Page2).Click(dlg::ClimateDetails::kWinterIncluded);
    UiDriver::Flush();
    ASSERT_EQ(doc->bSeason[1], 0);
    // A season taken out asks for the climate to be verified again.
    UiDriver(*climate).Click(dlg::EnvirView::kFinishedClimate);
    UiDriver::Flush();
    ASSERT_EQ(doc->m_ClimateDone, 1);
  });
}

// A file the build before this one saved right after the Basic level's
// first-year traffic was doubled in the traffic view (the design traffic of
// the spectrum before it stored), opened and taken to Output without the
// traffic view: the box says the design traffic was worked out again, and
// Recalculate gives what "Finished Traffic" gives. Measured before: 921,662
// axles and "Rutting: 20 years".
TEST_F(SpectrumDesignTrafficTest, AFileSavedOutOfStepRunsOnWhatFinishedTrafficWouldStore) {
  const std::filesystem::path fixtureFile =
      std::filesystem::path(LAYRIX_FIXTURES_DIR) / "projects" / "spectrum-edited-after-finish.lrv";
  std::vector<Shown> shown;
  for (const bool finishFirst : {false, true}) {
    SCOPED_TRACE(finishFirst ? "Finished Traffic first" : "opened and run");
    const std::string path = dir.filePath(finishFirst ? "finished.lrv" : "opened.lrv").toStdString();
    std::filesystem::copy_file(fixtureFile, path);
    recorder.Expect(std::string("This project holds values that Layrix no longer takes. They were held to the "
                                "nearest value it takes:\n\n") +
                    kSpectrumInStepLine);
    Start({path}, /*realDocument=*/true);
    doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    if (finishFirst) {
      Press(dlg::ControlPanel::kTrafficButton);
      traffic = dynamic_cast<CLoadView*>(Active());
      ASSERT_NE(traffic, nullptr);
      Then(After::FinishedTraffic);
    }
    Press(dlg::ControlPanel::kOutputButton);
    outputA = COutputView::GetOutputView();
    shown.push_back(RecalculateAndShow());
    EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
    Close();
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_EQ(shown[1].repetitions, "1,843,318");
  EXPECT_EQ(shown[1].lives, (std::vector<std::string>{"Fatigue:>50 years", "Rutting: 19 years"}));
}

// The usual order of work: the traffic finished before the structure, whose
// structural number the spectrum's ESALs take. With Monte Carlo values and
// quick estimates stored, the first look at the traffic view, nothing typed,
// moves nothing: every stored value stays to the bit, the project is
// unmodified and Output in A keeps its results. Measured before: the look
// stored ESALs at the structure's number, reported a change and set every
// value to 0, though no run of a design that is no overlay reads them.
TEST_F(SpectrumDesignTrafficTest, ALookAtTheTrafficFinishedBeforeTheStructureMovesNothing) {
  for (int level : {kBasic, kIntermediate, kAdvanced}) {
    SCOPED_TRACE(level);
    LayrixDocData d = fixture::FinishedFirstDesign();
    SetLayerThickness(d, 1, 6);  // the base when the traffic was finished
    d = FinishedSpectrum(level, d);
    SetLayerThickness(d, 1, 8);  // the base as the structure was finished after
    StoreEveryModelsReliability(d);
    ASSERT_FALSE(HasFailure());
    OpenOutputInA(d);
    EXPECT_NE(doc->ESAL, d.ESAL) << "the spectrum's ESALs at the structure's number";
    const std::vector<double> fatigue(doc->FatMCRel.begin(), doc->FatMCRel.end());
    const std::vector<double> rutting(doc->RutMCRel.begin(), doc->RutMCRel.end());
    EXPECT_EQ(fatigue, std::vector<double>(d.FatMCRel.begin(), d.FatMCRel.end()));
    const std::vector<std::string> results = Results();
    if (!OpenTrafficInB()) return;
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(std::vector<double>(doc->FatMCRel.begin(), doc->FatMCRel.end()), fatigue);
    EXPECT_EQ(std::vector<double>(doc->RutMCRel.begin(), doc->RutMCRel.end()), rutting);
    view = outputA;
    EXPECT_EQ(Results(), results);
    EXPECT_FALSE(UiDriver(*outputA).Enabled(dlg::Output::kRecalculate));
    Close();
  }
}

// Guard: a count typed in B moves a run input; A's results clear and the
// stored values go.
TEST_F(SpectrumDesignTrafficTest, ACountTypedInTheTrafficViewClearsTheResultsAndTheStoredValues) {
  LayrixDocData d = FinishedSpectrum(kAdvanced);
  StoreEveryModelsReliability(d);
  ASSERT_FALSE(HasFailure());
  OpenOutputInA(d);
  if (!OpenTrafficInB()) return;
  EditInB(SpectrumEdit::Count);
  EXPECT_FALSE(AnyStoredReliability(*doc));
  EXPECT_TRUE(UiDriver(*outputA).Enabled(dlg::Output::kRecalculate));
  view = outputA;
  for (const std::string& row : Results()) EXPECT_TRUE(row.ends_with(":")) << row;
}

// Design ESALs the R-value design hands back to a finished spectrum (Output's
// "View R-Value Design", research mode) are the spectrum's again at once: a
// spectrum's design traffic is its axle count and its ESALs those of its
// loads. Recalculate gives what it gave after "Finished Traffic", and the
// dialog opened again shows the spectrum's ESALs.
TEST_F(SpectrumDesignTrafficTest, DesignEsalsFromTheRValueDesignGiveWayToTheSpectrums) {
  LayrixDocData d = FinishedSpectrum(kBasic);
  d.ResearchMode = 1;
  d.bSoiltest[d.m_EvalLayer] = 1;  // no question about the R-value
  OpenOutputInA(d);
  ASSERT_TRUE(RecalculateInA());
  const Shown byFinish = ShownInA();
  const double esals = doc->ESAL;
  ASSERT_GT(esals, 0);
  outputA->Sheet().SetActivePage(COutputPSheet::kBasic);
  UiDriver::Flush();
  UiDriver basic(outputA->Sheet().m_Page1);
  std::string shownFirst, shownAgain;
  {
    platform::ScopedModalHook ok([&](QDialog& shown) {
      UiDriver dialog(dynamic_cast<platform::Dialog&>(shown));
      shownFirst = dialog.Text(dlg::RValueDesign::kDesignEsals);
      dialog.Enter(dlg::RValueDesign::kDesignEsals, "1.5");
      dialog.Click(cmd::kOk);
    });
    recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
    basic.Click(dlg::OutputBasic::kRValueDesign);
    UiDriver::Flush();
  }
  EXPECT_EQ(doc->ESAL, esals);
  EXPECT_EQ(doc->m_LifetimeESALs, esals);
  EXPECT_EQ(doc->m_TrafficValue1, d.m_TrafficValue1) << "the axle count";
  ASSERT_TRUE(RecalculateInA());
  EXPECT_EQ(ShownInA(), byFinish);
  {
    platform::ScopedModalHook look([&](QDialog& shown) {
      UiDriver dialog(dynamic_cast<platform::Dialog&>(shown));
      shownAgain = dialog.Text(dlg::RValueDesign::kDesignEsals);
      dialog.Click(cmd::kCancel);
    });
    basic.Click(dlg::OutputBasic::kRValueDesign);
    UiDriver::Flush();
  }
  EXPECT_NE(shownFirst, "1.5");
  EXPECT_EQ(shownAgain, shownFirst);
}

// Guard: seasonal WIM counts, finished; a season length typed in the
// climate view converts them into another spectrum, which only "Finished
// Traffic" stores: the traffic is unfinished at once, and the control panel
// refuses Structure and Output.
TEST_F(SpectrumDesignTrafficTest, ASeasonLengthTypedOverSeasonalWimCountsLeavesTheTrafficUnfinished) {
  LayrixDocData d = fixture::SeasonalDualTireDesign();
  d.ResearchMode = 1;
  d.WIM2Spec() = 1;
  for (int s = 0; s < 5; ++s) {
    d.WIMdays[s] = 7;
    for (int level = 4; level <= 26; ++level) d.nWIMRange[s][AxleType::DualTire][level] = 20 + level;
  }
  Finish(d);
  ASSERT_FALSE(HasFailure());
  OpenOutputInA(d);
  ASSERT_TRUE(Frame()->ExecuteCommand(kNewWindow));
  UiDriver::Flush();
  Press(dlg::ControlPanel::kClimateButton);
  auto* climate = dynamic_cast<CEnvirView*>(Active());
  ASSERT_NE(climate, nullptr);
  ASSERT_TRUE(climate->Sheet().SetActivePage(1));
  // A week from Fall to Summer, and the climate finished again.
  UiDriver details(climate->Sheet().m_Page2);
  details.Enter(dlg::ClimateDetails::kSummerLength, "100");
  details.Enter(dlg::ClimateDetails::kFallLength, "84");
  UiDriver::Flush();
  ASSERT_NE(doc->userDur[4], d.userDur[4]);
  EXPECT_EQ(doc->m_TrafficDone, 0);
  UiDriver(*climate).Click(dlg::EnvirView::kFinishedClimate);
  UiDriver::Flush();
  ASSERT_EQ(doc->m_ClimateDone, 1);
  EXPECT_EQ(doc->m_TrafficDone, 0);
  ExpectStructureAndOutputRefused();
}

// A project the program saves after an edit in the traffic view opens with
// no box and saves again to the same bytes.
TEST_F(SpectrumDesignTrafficTest, AProjectSavedAfterAnEditOpensQuietlyAndSavesTheSameBytes) {
  OpenOutputInA(FinishedSpectrum(kBasic));
  if (!OpenTrafficInB()) return;
  DoubleFirstYearTraffic();
  const std::string first = SaveAndClose();
  const std::string bytes = ReadFile(first);
  Start({first}, /*realDocument=*/true);
  doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->IsModified());
  const std::string again = dir.filePath("again.lrv").toStdString();
  std::string error;
  ASSERT_TRUE(doc->OnSaveDocument(again, error)) << error;
  EXPECT_EQ(ReadFile(again), bytes);
}

// ---- Guards: what moves nothing, and spectra no list can be built from

// Showing the traffic view and refreshing it again moves nothing the runs
// read: the project stays unmodified and A keeps its results.
TEST_F(SpectrumDesignTrafficTest, ARefreshThatMovesNothingKeepsTheProjectAndTheResults) {
  for (int level : {kBasic, kIntermediate, kAdvanced}) {
    SCOPED_TRACE(level);
    OpenOutputInA(FinishedSpectrum(level));
    const std::vector<std::string> results = Results();
    const DesignList list = ListOf(*doc);
    if (!OpenTrafficInB()) return;
    doc->UpdateAllViews(nullptr);
    UiDriver::Flush();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->m_TrafficDone, 1);
    EXPECT_TRUE(ListOf(*doc) == list);
    view = outputA;
    EXPECT_EQ(Results(), results);
    EXPECT_FALSE(UiDriver(*outputA).Enabled(dlg::Output::kRecalculate));
    Close();
  }
}

// Seasonal spectra whose season 2 has no type checked, finished with season
// 0 shown: browsing to season 2 in B leaves the traffic finished, its list
// and A's results as they were (the runs read the All Seasons flags).
TEST_F(SpectrumDesignTrafficTest, BrowsingToASeasonWithNoTypeCheckedKeepsTheTrafficFinished) {
  LayrixDocData d = fixture::SeasonalDualTireDesign();
  d.m_SpectrumInt1[2][AxleType::DualTire] = 0;
  Finish(d);
  OpenOutputInA(d);
  const std::vector<std::string> results = Results();
  const DesignList list = ListOf(*doc);
  if (!OpenTrafficInB()) return;
  for (int press = 0; press < 6 && doc->m_SelectedSeason() != 2; ++press) {
    UiDriver(Advanced()).Click(dlg::LoadAdvanced::kSeasonButton);
    UiDriver::Flush();
  }
  ASSERT_EQ(doc->m_SelectedSeason(), 2);
  EXPECT_EQ(doc->m_TrafficDone, 1);
  EXPECT_TRUE(ListOf(*doc) == list);
  view = outputA;
  EXPECT_EQ(Results(), results);
  EXPECT_FALSE(UiDriver(*outputA).Enabled(dlg::Output::kRecalculate));
}

// Every axle type unchecked in B: no list is written, and the traffic waits
// for "Finished Traffic" again, also in the file.
TEST_F(SpectrumDesignTrafficTest, EveryAxleTypeUncheckedLeavesTheTrafficUnfinished) {
  OpenOutputInA(FinishedSpectrum(kAdvanced));
  if (!OpenTrafficInB()) return;
  // Each type's check box in the grid's header clicked, the last type last:
  // until then the list is that of the types left.
  const std::vector<int> checked = CheckedTypes();
  ASSERT_GT(checked.size(), 1u);
  for (size_t i = 0; i + 1 < checked.size(); ++i) ClickTypeBox(checked[i]);
  EXPECT_EQ(doc->m_TrafficDone, 1);
  const DesignList lastType = ListOf(*doc);
  EXPECT_EQ(std::vector<int>(lastType.types.begin() + 1, lastType.types.end()),
            std::vector<int>(lastType.types.size() - 1, checked.back()));
  ClickTypeBox(checked.back());
  for (int t = 0; t < AxleType::Count; ++t) EXPECT_EQ(doc->bAxle[t], 0) << t;
  EXPECT_EQ(doc->m_TrafficDone, 0);
  EXPECT_TRUE(ListOf(*doc) == lastType) << "no list is written";
  ExpectStructureAndOutputRefused();

  Start({SaveAndClose()}, /*realDocument=*/true);
  doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->m_TrafficDone, 0);
  ExpectStructureAndOutputRefused();
}

// Every type unchecked in B, then the last one checked again: the spectrum
// gives back the list the runs kept, and A is recalculated on it. "Finished
// Traffic" then writes the completion alone: A keeps its results.
TEST_F(SpectrumDesignTrafficTest, AFinishThatMovesNoRunInputKeepsTheResults) {
  OpenOutputInA(FinishedSpectrum(kAdvanced));
  if (!OpenTrafficInB()) return;
  const std::vector<int> checked = CheckedTypes();
  for (int t : checked) ClickTypeBox(t);
  ASSERT_EQ(doc->m_TrafficDone, 0);
  ClickTypeBox(checked.back());
  ASSERT_EQ(CheckedTypes(), std::vector<int>{checked.back()});
  const DesignList list = ListOf(*doc);
  ASSERT_TRUE(RecalculateInA());
  const std::vector<std::string> results = Results();
  ASSERT_FALSE(UiDriver(*outputA).Enabled(dlg::Output::kRecalculate));
  Then(After::FinishedTraffic);
  EXPECT_TRUE(ListOf(*doc) == list);
  view = outputA;
  EXPECT_EQ(Results(), results);
  EXPECT_FALSE(UiDriver(*outputA).Enabled(dlg::Output::kRecalculate));
}

// WIM data used and finished: a WIM count typed in B would convert into
// another spectrum, which only "Finished Traffic" stores; the counts stay
// and the traffic is unfinished.
TEST_F(SpectrumDesignTrafficTest, AWimCountChangedKeepsTheSpectrumAndLeavesTheTrafficUnfinished) {
  LayrixDocData d = FinishedSpectrum(kAdvanced);
  d.WIM2Spec() = 1;
  d.WIMdays[kAllSeasons] = 7;
  for (int t = 0; t < AxleType::Count; ++t)
    for (int l = 0; l < kLoadLevels; ++l) d.nWIMRange[kAllSeasons][t][l] = d.bAxle[t] ? d.nLoadRange[t][l] / 500 : 0;
  Finish(d);
  OpenOutputInA(d);
  const std::vector<int> counts(&doc->nLoadRange[0][0], &doc->nLoadRange[0][0] + AxleType::Count * kLoadLevels);
  const DesignList list = ListOf(*doc);
  if (!OpenTrafficInB()) return;
  const int typed = doc->nWIMRange[kAllSeasons][AxleType::DualTire][5] + 77;
  Advanced().SpectrumGrid().ValidateAndSetItemText(6, 1, std::to_string(typed));
  UiDriver::Flush();
  EXPECT_EQ(doc->nWIMRange[kAllSeasons][AxleType::DualTire][5], typed);
  EXPECT_EQ(std::vector<int>(&doc->nLoadRange[0][0], &doc->nLoadRange[0][0] + AxleType::Count * kLoadLevels),
            counts);
  EXPECT_EQ(doc->m_TrafficDone, 0);
  EXPECT_TRUE(ListOf(*doc) == list);
}

// ---- The FWD data dialog's OK

class FwdDataOkTest : public SpectrumDesignTrafficTest, public testing::WithParamInterface<FwdEdit> {};

TEST_P(FwdDataOkTest, RecalculateRunsOnWhatFinishedTrafficWouldStore) {
  const LayrixDocData finished = FwdSpectrum();
  ASSERT_FALSE(HasFailure());
  ExpectEveryRowAsAfterTheFinish(finished, {After::Nothing, After::SavedAndReopened}, [&] {
    OkFwdData(GetParam());
    if (GetParam() == FwdEdit::AadtDoubled) {
      EXPECT_EQ(doc->AADT, 2 * finished.AADT);
    } else {
      EXPECT_EQ(doc->AADT, finished.AADT);
      EXPECT_EQ(doc->BitDesignLife, 25);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Edits, FwdDataOkTest, testing::Values(FwdEdit::AadtDoubled, FwdEdit::DesignLifeEstimated),
                         [](const testing::TestParamInfo<FwdEdit>& info) {
                           return std::string(info.param == FwdEdit::AadtDoubled ? "AadtDoubled"
                                                                                  : "DesignLifeEstimated");
                         });

// OK with nothing typed: the design traffic, the run inputs and A's results
// stay as they were.
TEST_F(SpectrumDesignTrafficTest, FwdDataOkWithNothingTypedMovesNothing) {
  OpenOutputInA(FwdSpectrum());
  const std::vector<std::string> results = Results();
  const DesignList list = ListOf(*doc);
  const auto runInputs = doc->RunInputs();
  OkFwdData(FwdEdit::Nothing);
  EXPECT_TRUE(ListOf(*doc) == list);
  EXPECT_TRUE(runInputs->Same(*doc->RunInputs()));
  EXPECT_EQ(Results(), results);
  EXPECT_FALSE(UiDriver(*outputA).Enabled(dlg::Output::kRecalculate));
}

}  // namespace
