// The results an output shows belong to the run inputs its update read. With
// the output open in window A and the project looked at in window B (Window >
// New Window): a refresh in B that moves what the runs read (the climate view
// evening an over-long year out, the ESAL view working the ESALs out again
// from a design life changed elsewhere, the structure view applying its
// level's default properties) clears A's results and offers
// Recalculate, as a change of that input does, and marks the project
// modified; A's page, its Basic-page export and the design summary never give
// the results computed before. A refresh that moves nothing, another model
// picked, a units click or a page change keeps them. Whatever wrote an input
// without reporting it, A clears its results at its next update, whatever
// the hint, and before it prints or exports them.
#include <gtest/gtest.h>

#include <QDialog>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "inputs/SpectrumPage.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/EnvirView.h"
#include "output/ui/OutputViewFixture.h"
#include "platform/qt/Dialog.h"
#include "reports/DesignSummary.h"
#include "res/Ids.h"
#include "structure/ui/StrucView.h"
#include "support/Fakes.h"
#include "support/Files.h"
#include "support/Projects.h"
#include "support/RealOutput.h"

namespace {

using BasicIds = dlg::OutputBasic;
using RelIds = dlg::OutputReliability;
using Details = dlg::ClimateDetails;

constexpr int kNewWindow = 57648;

// An output's results: its result box and every model's damage.
struct RunResults {
  std::vector<std::string> box;
  std::vector<double> fatigueDamage, rutDamage;
  friend bool operator==(const RunResults&, const RunResults&) = default;
  friend void PrintTo(const RunResults& r, std::ostream* os) {
    *os << testing::PrintToString(r.box) << " damages " << testing::PrintToString(r.fatigueDamage) << " / "
        << testing::PrintToString(r.rutDamage);
  }
};

RunResults ResultsOf(const OutputWork& w) {
  return {{"Fatigue:" + ShownResultText(w, true), "Rutting:" + ShownResultText(w, false)},
          w.m_dFatigueDamageResult,
          w.m_dRutDamageResult};
}

// What window A shows of its results: the results, the lives the design
// summary prints, whether Recalculate is offered.
struct Shown {
  RunResults results;
  double fatigueLife = 0, rutLife = 0;
  bool livesCleared = false;
  bool recalculate = false;
  friend bool operator==(const Shown&, const Shown&) = default;
  friend void PrintTo(const Shown& s, std::ostream* os) {
    *os << testing::PrintToString(s.results) << " lives " << s.fatigueLife << " / " << s.rutLife
        << (s.livesCleared ? " cleared" : "") << (s.recalculate ? ", Recalculate offered" : "");
  }
};

const std::vector<std::string> kClearedBox{"Fatigue:", "Rutting:"};

class AnotherWindowTest : public OutputViewTest {
 protected:
  // Window A: the output of `data`, its Basic page shown.
  void OpenWindowA(const LayrixDocData& data) {
    OpenOutput(data);
    view->Sheet().SetActivePage(COutputPSheet::kBasic);
    UiDriver::Flush();
  }
  // Window B on the same project, its control panel's `button` pressed: the
  // module's view.
  template <class V>
  V* OpenInWindowB(int button) {
    EXPECT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    Press(button);
    return dynamic_cast<V*>(Active());
  }
  Shown WindowA() const {
    const DesignSummaryData summary = CollectDesignSummary(*doc, view->Work(), doc->GetTitle());
    return {ResultsOf(view->Work()), summary.fatigueLife, summary.rutLife, summary.livesCleared,
            UiDriver(*view).Enabled(Ids::kRecalculate)};
  }
  // The results of a new output on the project as it now stands.
  RunResults ResultsOfTheProject() const {
    fixture::RealOutput output;
    LayrixDocData copy = *doc;
    EXPECT_TRUE(output.update.InitialUpdate(copy));
    output.view.m_bBasicPageWindow = 1;
    EXPECT_TRUE(output.update.Update(copy));
    return ResultsOf(output.work);
  }
  // Window A's Basic-page export (the design summary as text): what it
  // wrote, empty when it wrote nothing.
  std::string Export(const std::string& name) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    fileDialog.Answer(path);
    UiDriver(view->Sheet().m_Page1).Click(BasicIds::kSaveTxt);
    UiDriver::Flush();
    return std::filesystem::exists(path) ? ReadFile(path) : std::string();
  }
  void Recalculate() {
    view->Recalculate();
    UiDriver::Flush();
  }
};

// ---------------------------------------------------------------- a refresh in window B

enum class Change {
  OverLongYearEvened,        // Summer typed 155 days beside Fall's 219 in B; A recalculated; B's climate view
  OverLongYearWithEstimates,  // the same, the quick estimates stored in A before B's refresh
  EsalsWorkedOutAgain,        // the design life changed as the load-spectrum view writes it; A
                              // recalculated; B's ESAL view shown
  StructureDefaultsApplied,   // B's structure view on a design saved before its level's defaults were applied
  ClimateShownUnchanged,      // B's climate view on a climate as it leaves it
  FinishedInWeeks,            // Summer typed 177 days in B, then weeks; A recalculated; "Finished Climate" in B
  ShownAfterFinishedInWeeks,  // that climate finished, saved and reopened; A' and B' on it, B' its climate view
  FatigueModelPickedInA,
  UnitsClickedInA,
  PagesTurnedInA,
};

struct RefreshCase {
  const char* name;
  Change change;
  bool moves;
};

void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class RefreshInWindowB : public AnotherWindowTest, public testing::WithParamInterface<RefreshCase> {
 protected:
  // The design the row starts from, in research mode where the Details page
  // takes typed lengths and the output shows its model combos.
  static LayrixDocData Design() {
    LayrixDocData d = fixture::FirstDesignAsLeft(false);
    d.ResearchMode = 1;
    return d;
  }
  // What comes before window A's results are taken: the over-long year typed
  // in B, the design life changed elsewhere; A then recalculated.
  void Prepare(const RefreshCase& c) {
    switch (c.change) {
      case Change::OverLongYearEvened:
      case Change::OverLongYearWithEstimates: {
        // Typed in B, whose window is then closed: the climate view's next
        // look evens the year out.
        auto* climate = OpenInWindowB<CEnvirView>(dlg::ControlPanel::kClimateButton);
        ASSERT_NE(climate, nullptr);
        climate->Sheet().SetActivePage(1);
        UiDriver::Flush();
        UiDriver(climate->Sheet().m_Page2).Enter(Details::kSummerLength, "155");
        UiDriver::Flush();
        app->CloseFrame(Frame()->ActiveChild());
        UiDriver::Flush();
        ASSERT_EQ(dynamic_cast<CEnvirView*>(Active()), nullptr);
        ASSERT_DOUBLE_EQ(doc->userDur[0], 0.6);
        ASSERT_DOUBLE_EQ(doc->userDur[4], 155.0 / 365) << "the typed length is the share the runs read";
        Recalculate();
        if (c.change == Change::OverLongYearWithEstimates) {
          view->Sheet().SetActivePage(COutputPSheet::kReliability);
          UiDriver::Flush();
          UiDriver(view->Sheet().m_Page2).Click(RelIds::kRunQuick);
          UiDriver::Flush();
          ASSERT_TRUE(AnyStoredReliability(*doc));
          view->Sheet().SetActivePage(COutputPSheet::kBasic);
          UiDriver::Flush();
        }
        break;
      }
      case Change::EsalsWorkedOutAgain:
        doc->Apply(DocField::SpectrumTraffic, StoreDesignLife, 30);
        UiDriver::Flush();
        Recalculate();
        break;
      case Change::FinishedInWeeks:
      case Change::ShownAfterFinishedInWeeks:
        FinishInWeeks(c.change == Change::ShownAfterFinishedInWeeks);
        break;
      default:
        break;
    }
  }
  // Summer typed 177 days beside Fall's 219 in B, the lengths shown in
  // weeks (Fall evened out to 27 weeks, Summer 25), A recalculated on those
  // shares; with `andReopen` "Finished Climate" in B, the project saved and
  // reopened, its output opened (window A').
  void FinishInWeeks(bool andReopen) {
    climateB = OpenInWindowB<CEnvirView>(dlg::ControlPanel::kClimateButton);
    ASSERT_NE(climateB, nullptr);
    climateB->Sheet().SetActivePage(1);
    UiDriver::Flush();
    UiDriver(climateB->Sheet().m_Page2).Enter(Details::kSummerLength, "177");
    UiDriver(*climateB).Click(dlg::EnvirView::kWeeks);
    UiDriver::Flush();
    ASSERT_DOUBLE_EQ(doc->userDur[0], 27.0 / 52);
    Recalculate();
    if (!andReopen) return;
    FinishClimateInB();
    doc = dynamic_cast<CLayrixDoc*>(SaveAndReopen(*doc, "weeks.lrv"));
    ASSERT_NE(doc, nullptr);
    Press(dlg::ControlPanel::kOutputButton);
    view = COutputView::GetOutputView();
    ASSERT_NE(view, nullptr);
    view->Sheet().SetActivePage(COutputPSheet::kBasic);
    UiDriver::Flush();
  }
  void FinishClimateInB() {
    UiDriver(*climateB).Click(dlg::EnvirView::kFinishedClimate);
    UiDriver::Flush();
    EXPECT_DOUBLE_EQ(doc->userDur[0] + doc->userDur[4], 1) << "the year accepted";
  }
  void MakeChange(const RefreshCase& c) {
    switch (c.change) {
      case Change::OverLongYearEvened:
      case Change::OverLongYearWithEstimates:
        ASSERT_NE(OpenInWindowB<CEnvirView>(dlg::ControlPanel::kClimateButton), nullptr);
        EXPECT_NEAR(doc->userDur[0], 210.0 / 365, 1e-12) << "Fall takes the difference";
        break;
      case Change::EsalsWorkedOutAgain:
        ASSERT_NE(OpenInWindowB<CESALView>(dlg::ControlPanel::kTrafficButton), nullptr);
        break;
      case Change::StructureDefaultsApplied:
        ASSERT_NE(OpenInWindowB<CStrucView>(dlg::ControlPanel::kStructureButton), nullptr);
        break;
      case Change::ClimateShownUnchanged:
      case Change::ShownAfterFinishedInWeeks:
        ASSERT_NE(OpenInWindowB<CEnvirView>(dlg::ControlPanel::kClimateButton), nullptr);
        break;
      case Change::FinishedInWeeks:
        FinishClimateInB();
        break;
      case Change::FatigueModelPickedInA:
        UiDriver(*view).Pick(Ids::kFatigueModels, 1);
        UiDriver::Flush();
        ASSERT_EQ(doc->FatSel, 1);
        break;
      case Change::UnitsClickedInA:
        UiDriver(*view).Click(Ids::kSI);
        UiDriver::Flush();
        ASSERT_EQ(doc->SIUnits, 1);
        break;
      case Change::PagesTurnedInA:
        for (int page : {COutputPSheet::kReliability, COutputPSheet::kBatchMode, COutputPSheet::kBasic}) {
          view->Sheet().SetActivePage(page);
          UiDriver::Flush();
        }
        break;
    }
  }

  CEnvirView* climateB = nullptr;
};

TEST_P(RefreshInWindowB, WindowAShowsOnlyResultsOfTheInputsAsTheyStand) {
  const RefreshCase& c = GetParam();
  OpenWindowA(Design());
  Prepare(c);
  ASSERT_FALSE(HasFailure());
  const Shown before = WindowA();
  ASSERT_FALSE(before.recalculate);
  ASSERT_FALSE(before.livesCleared);
  ASSERT_EQ(before.results, ResultsOfTheProject()) << "window A shows the results of the inputs";
  const std::string exportedBefore = Export("before.txt");
  ASSERT_FALSE(exportedBefore.empty());
  doc->SetModifiedFlag(false);

  MakeChange(c);
  ASSERT_FALSE(HasFailure());
  const Shown after = WindowA();
  if (!c.moves) {
    // Another model's results of the same run, or the same results.
    EXPECT_EQ(after.results, ResultsOfTheProject());
    EXPECT_FALSE(after.recalculate);
    EXPECT_FALSE(after.livesCleared);
    if (c.change != Change::FatigueModelPickedInA) EXPECT_EQ(after, before);
    if (c.change == Change::ClimateShownUnchanged || c.change == Change::ShownAfterFinishedInWeeks)
      EXPECT_FALSE(doc->IsModified());
    return;
  }
  EXPECT_TRUE(after.recalculate);
  EXPECT_TRUE(after.livesCleared);
  EXPECT_EQ(after.results.box, kClearedBox);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(Export("after.txt"), "") << "nothing to export";
  EXPECT_FALSE(AnyStoredReliability(*doc));

  Recalculate();
  const Shown recalculated = WindowA();
  EXPECT_FALSE(recalculated.recalculate);
  EXPECT_EQ(recalculated.results, ResultsOfTheProject());
  EXPECT_NE(recalculated.results, before.results) << "the change moved a life or a damage";
}

INSTANTIATE_TEST_SUITE_P(
    Refreshes, RefreshInWindowB,
    testing::Values(RefreshCase{"OverLongYearEvened", Change::OverLongYearEvened, true},
                    RefreshCase{"OverLongYearWithEstimates", Change::OverLongYearWithEstimates, true},
                    RefreshCase{"EsalsWorkedOutAgain", Change::EsalsWorkedOutAgain, true},
                    RefreshCase{"StructureDefaultsApplied", Change::StructureDefaultsApplied, true},
                    RefreshCase{"ClimateShownUnchanged", Change::ClimateShownUnchanged, false},
                    // The finish stores the year it accepted (27 + 25 weeks):
                    // a share moved. From then on a look moves nothing, in
                    // whichever unit the view opens.
                    RefreshCase{"FinishedInWeeks", Change::FinishedInWeeks, true},
                    RefreshCase{"ShownAfterFinishedInWeeks", Change::ShownAfterFinishedInWeeks, false},
                    RefreshCase{"FatigueModelPickedInA", Change::FatigueModelPickedInA, false},
                    RefreshCase{"UnitsClickedInA", Change::UnitsClickedInA, false},
                    RefreshCase{"PagesTurnedInA", Change::PagesTurnedInA, false}),
    [](const testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- an input written unreported

// Window A alone; a run input written as a refresh that reports nothing
// writes it (Fall's share of the year); then one of the ways A's results
// are shown or made use of.
enum class Use { UpdateOfAnotherHint, BasicPageExport, PdfSummary, PrintPreview };

struct UseCase {
  const char* name;
  Use use;
};

void PrintTo(const UseCase& c, std::ostream* os) { *os << c.name; }

class UnreportedInput : public AnotherWindowTest, public testing::WithParamInterface<UseCase> {};

TEST_P(UnreportedInput, WindowAClearsItsResultsBeforeItShowsPrintsOrExportsThem) {
  const UseCase& c = GetParam();
  OpenWindowA(fixture::FirstDesignAsLeft(false));
  ASSERT_FALSE(WindowA().recalculate);
  doc->userDur[0] = 0.575;
  switch (c.use) {
    case Use::UpdateOfAnotherHint:
      UiDriver(*view).Click(Ids::kSI);
      break;
    case Use::BasicPageExport:
      EXPECT_EQ(Export("stale.txt"), "");
      EXPECT_TRUE(fileDialog.requests.empty()) << "no file is asked for";
      break;
    case Use::PdfSummary:
      fileDialog.Answer(dir.filePath("stale.pdf").toStdString());
      EXPECT_TRUE(Frame()->ExecuteCommand(cmd::kFilePrint));
      break;
    case Use::PrintPreview: {
      const platform::ScopedModalHook hook([](QDialog& preview) { preview.reject(); });
      EXPECT_TRUE(Frame()->ExecuteCommand(cmd::kFilePrintPreview));
      break;
    }
  }
  UiDriver::Flush();
  const Shown shown = WindowA();
  EXPECT_EQ(shown.results.box, kClearedBox);
  EXPECT_TRUE(shown.livesCleared) << "what the summaries print";
  EXPECT_TRUE(shown.recalculate);
}

INSTANTIATE_TEST_SUITE_P(Uses, UnreportedInput,
                         testing::Values(UseCase{"UpdateOfAnotherHint", Use::UpdateOfAnotherHint},
                                         UseCase{"BasicPageExport", Use::BasicPageExport},
                                         UseCase{"PdfSummary", Use::PdfSummary},
                                         UseCase{"PrintPreview", Use::PrintPreview}),
                         [](const testing::TestParamInfo<UseCase>& info) { return std::string(info.param.name); });

}  // namespace
