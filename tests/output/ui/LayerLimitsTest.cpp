// A Monte Carlo run samples each layer's modulus within the limits of the
// layer's type as the project holds it now. With the output of a finished
// first design open in window A and the structure changed in window B
// (Window > New Window): the limits the run reads and the reliabilities a
// run with the same seed stores are those "Finished Structure" in B gives,
// in A before that finish and in the project saved right after the change
// and reopened, so also in a file an earlier build wrote after such a
// change. A choice that leaves the layer's type (the type picked again, or
// a sub-layer class moved between base and subbase, whose limits are the
// same) leaves the limits.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QTest>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "output/OutputUpdate.h"
#include "output/ui/OutputViewFixture.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Dialog.h"
#include "res/Ids.h"
#include "structure/MaterialCommands.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "structure/ui/StrucPPage1.h"
#include "structure/ui/StrucView.h"
#include "support/Fakes.h"
#include "support/Projects.h"

namespace {

namespace fs = std::filesystem;
using RelIds = dlg::OutputReliability;
using StrucIds = dlg::StrucView;

constexpr int kNewWindow = 57648;
constexpr int kSubbaseClass4 = 32788;
constexpr int kMonteCarloCycles = 40;

// What a Monte Carlo run read and stored: each layer's modulus limits (psi)
// and every model's reliability, the quick estimates last.
struct MonteCarloRead {
  std::vector<double> eMin, eMax, fatigue, rutting;
  friend bool operator==(const MonteCarloRead&, const MonteCarloRead&) = default;
  friend void PrintTo(const MonteCarloRead& r, std::ostream* os) {
    *os << "limits " << testing::PrintToString(r.eMin) << " - " << testing::PrintToString(r.eMax) << ", fatigue "
        << testing::PrintToString(r.fatigue) << ", rutting " << testing::PrintToString(r.rutting);
  }
};

std::vector<double> Values(const DoubleArray& a) { return {a.begin(), a.end()}; }

enum class LayerChange {
  SfdrInTheTypeBox,          // layer 2 (the base) made SFDR in its type box, at the Basic level
  RubblizedAtIntermediate,   // the Intermediate level chosen, layer 2 made rubblized concrete
  LayersLowered,             // three layers become two: the base becomes the subgrade soil
  FileOfAnEarlierBuild,      // a file saved right after an SFDR change by the build before the output read the types
  SameTypePickedAgain,       // layer 2's type box: aggregate base again
  SubLayerClassToSubbase,    // layer 2's sub-layer dialog: its class becomes a subbase class
};

struct LimitCase {
  const char* name;
  LayerChange change;
  bool limitsMove;         // the layer's type takes other limits
  bool stressQuestion;     // no aggregate layer left: an output opened asks about the allowable-stress warnings
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class LayerLimitsTest : public OutputViewTest, public testing::WithParamInterface<LimitCase> {
 protected:
  // The first design in research mode, the allowable-stress warnings off
  // (with them on, a layer 2 of no aggregate base asks about them at every
  // recalculation); layer 2's soil class chosen once before, so that it
  // needs none when it becomes the subgrade.
  static LayrixDocData Design() {
    LayrixDocData d = fixture::FirstDesignAsLeft(false);
    d.ResearchMode = 1;
    d.MCCycles = kMonteCarloCycles;
    d.CriticalStress1 = d.CriticalStress2 = 0;
    d.LayerMaterialCodes[1][LayerType::EngineeredSoil] = 7;
    return d;
  }
  // Window B opened on the project from window A (Window > New Window),
  // `step` done in its structure view, then closed: while a structure view
  // is open, every output update zeroes the stored reliabilities, as a
  // structure visit does.
  template <class Step>
  void InWindowB(Step step) {
    platform::ChildFrame* windowA = view->GetParentFrame();
    windowA->mdiArea()->setActiveSubWindow(windowA);
    UiDriver::Flush();
    ASSERT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    platform::ChildFrame* windowB = Frame()->ActiveChild();
    ASSERT_EQ(windowB->GetActiveDocument(), doc);
    Press(dlg::ControlPanel::kStructureButton);
    auto* structure = dynamic_cast<CStrucView*>(Active());
    ASSERT_NE(structure, nullptr);
    step(*structure);
    app->CloseFrame(windowB);
    UiDriver::Flush();
  }
  void Finish(CStrucView& structure) {
    UiDriver(structure).Click(StrucIds::kFinished);
    UiDriver::Flush();
    ASSERT_EQ(doc->m_StructureDone, 1);
  }
  void PickType(CStrucView& structure, int id, const char* name) {
    auto* box = structure.Control<QComboBox>(id);
    ASSERT_NE(box, nullptr);
    const int item = box->findText(name);
    ASSERT_GE(item, 0) << name;
    UiDriver(structure).Pick(id, item);
    UiDriver::Flush();
  }
  // Layer 2's sub-layers opened from its subtype cell on the Basic page, the
  // class of its one sub-layer made Class 4 (a subbase class).
  void SubLayerClassToSubbase(CStrucView& structure) {
    CStrucPPage1* basic = structure.BasicPage();
    platform::ScopedModalHook hook([](QDialog& d) {
      auto& dialog = dynamic_cast<CMultiAggLayersDialog&>(d);
      platform::ScopedPopupChooser chooser([](QMenu&) { return kSubbaseClass4; });
      QTest::mouseClick(dialog.Client(), Qt::LeftButton, {}, dialog.RowRect(0).center());
      UiDriver(dialog).Click(cmd::kOk);
    });
    platform::ScopedPopupChooser chooser([](QMenu&) { return kCmdMultiLayer; });
    QTest::mouseClick(basic, Qt::LeftButton, {}, basic->ListCell(1, 1).center());
    UiDriver::Flush();
    ASSERT_EQ(doc->nMat[1], LayerType::AggregateSubbase);
  }
  void MakeChange(CStrucView& structure, LayerChange change) {
    switch (change) {
      case LayerChange::SfdrInTheTypeBox: PickType(structure, StrucIds::kLayerType2, "SFDR"); break;
      case LayerChange::RubblizedAtIntermediate:
        UiDriver(structure).Pick(StrucIds::kDesignLevel, 1);
        UiDriver::Flush();
        ASSERT_EQ(doc->StrucMode, 1);
        PickType(structure, StrucIds::kLayerType2, "RPCC");
        break;
      case LayerChange::LayersLowered:
        UiDriver(structure).Click(StrucIds::kTwoLayers);
        UiDriver::Flush();
        ASSERT_EQ(doc->HMALayers, 1);
        ASSERT_EQ(doc->nMat[1], LayerType::EngineeredSoil);
        break;
      case LayerChange::SameTypePickedAgain: PickType(structure, StrucIds::kLayerType2, "AggBase"); break;
      case LayerChange::SubLayerClassToSubbase: SubLayerClassToSubbase(structure); break;
      case LayerChange::FileOfAnEarlierBuild: break;
    }
  }
  // A Monte Carlo run of `output` from its Reliability page, the results
  // recalculated first; the generator is seeded with 1 (StepClock).
  MonteCarloRead RunMonteCarlo(COutputView& output, const CLayrixDoc& project) {
    output.Recalculate();
    UiDriver::Flush();
    output.Sheet().SetActivePage(COutputPSheet::kReliability);
    UiDriver::Flush();
    UiDriver(output.Sheet().m_Page2).Click(RelIds::kRunMonteCarlo);
    UiDriver::Flush();
    const OutputWork& w = output.Work();
    return {{std::begin(w.m_dEMin), std::end(w.m_dEMin)},
            {std::begin(w.m_dEMax), std::end(w.m_dEMax)},
            Values(project.FatMCRel),
            Values(project.RutMCRel)};
  }
  // The file at `path` opened in a new window, its output shown and run;
  // with `finishFirst` its structure finished before.
  MonteCarloRead RunOpened(const std::string& path, const LimitCase& c, bool finishFirst) {
    app->OpenDocumentFile(path);
    UiDriver::Flush();
    auto* opened = dynamic_cast<CLayrixDoc*>(Frame()->ActiveChild()->GetActiveDocument());
    EXPECT_NE(opened, nullptr);
    if (!opened) return {};
    if (finishFirst) {
      Press(dlg::ControlPanel::kStructureButton);
      auto* structure = dynamic_cast<CStrucView*>(Active());
      EXPECT_NE(structure, nullptr);
      if (!structure) return {};
      UiDriver(*structure).Click(StrucIds::kFinished);
      UiDriver::Flush();
    }
    if (c.stressQuestion) recorder.Expect(kAllowableStressQuestion, platform::MbAnswer::No);
    Press(dlg::ControlPanel::kOutputButton);
    COutputView* output = COutputView::GetOutputView();
    EXPECT_NE(output, nullptr);
    return output ? RunMonteCarlo(*output, *opened) : MonteCarloRead{};
  }
  // A copy of the file an earlier build saved right after layer 2 of the
  // finished design (Design) was made SFDR in its type box.
  std::string CopyOfFixture(const char* as) {
    const std::string path = dir.filePath(as).toStdString();
    fs::copy_file(fs::path(LAYRIX_FIXTURES_DIR) / "projects" / "sfdr-changed-after-finish.lrv", path);
    return path;
  }

  StepClock clock;
  platform::ScopedService<platform::IClock> clocks{clock};
};

TEST_P(LayerLimitsTest, TheRunSamplesWithinTheLimitsOfTheLayersTypeAsItIsNow) {
  const LimitCase& c = GetParam();
  if (c.change == LayerChange::FileOfAnEarlierBuild) {
    // Opened as it was saved, and opened and finished.
    Start({}, /*realDocument=*/true);
    const MonteCarloRead reopened = RunOpened(CopyOfFixture("as-saved.lrv"), c, false);
    const MonteCarloRead finished = RunOpened(CopyOfFixture("finished.lrv"), c, true);
    EXPECT_EQ(reopened, finished);
    EXPECT_EQ(finished.eMin[1], 1000) << "SFDR's lower limit, 1 ksi";
    EXPECT_EQ(finished.eMax[1], 10'000'000) << "SFDR's upper limit, 10,000 ksi";
    return;
  }
  OpenOutput(Design());
  COutputView& outputA = *view;
  InWindowB([&](CStrucView& structure) { Finish(structure); });
  const MonteCarloRead before = RunMonteCarlo(outputA, *doc);

  const std::string saved = dir.filePath("changed.lrv").toStdString();
  InWindowB([&](CStrucView& structure) {
    MakeChange(structure, c.change);
    std::string error;
    ASSERT_TRUE(doc->OnSaveDocument(saved, error)) << error;
  });
  const MonteCarloRead inA = RunMonteCarlo(outputA, *doc);
  InWindowB([&](CStrucView& structure) { Finish(structure); });
  const MonteCarloRead finished = RunMonteCarlo(outputA, *doc);
  const MonteCarloRead reopened = RunOpened(saved, c, false);

  EXPECT_EQ(inA, finished);
  EXPECT_EQ(reopened, finished);
  if (c.limitsMove) {
    EXPECT_NE(finished.eMin, before.eMin);
  } else {
    EXPECT_EQ(finished.eMin, before.eMin);
    EXPECT_EQ(finished.eMax, before.eMax);
  }
  if (c.change == LayerChange::SameTypePickedAgain) EXPECT_EQ(finished, before) << "nothing changed";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayerLimitsTest,
    testing::Values(LimitCase{"SfdrInTheTypeBox", LayerChange::SfdrInTheTypeBox, true, true},
                    LimitCase{"RubblizedAtIntermediate", LayerChange::RubblizedAtIntermediate, true, true},
                    LimitCase{"LayersLowered", LayerChange::LayersLowered, true, true},
                    LimitCase{"FileOfAnEarlierBuild", LayerChange::FileOfAnEarlierBuild, true, true},
                    LimitCase{"SameTypePickedAgain", LayerChange::SameTypePickedAgain, false, false},
                    LimitCase{"SubLayerClassToSubbase", LayerChange::SubLayerClassToSubbase, false, false}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace

