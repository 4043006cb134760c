// A class picked on the Output page is the class the runs read: a base or
// subbase class from a layer box's menu, and the sub-layer dialog's top
// class, give the structure their values at once. The pick clears the
// output, asks "Recalculate now?" and zeroes the stored values; answered
// Yes, the lives and damage are those of the same design after "Finished
// Structure" with an output opened afresh, and the look at the structure
// view that leads there changes nothing. The class the layer has, and the
// sub-layer dialog's OK with nothing changed, keep everything; at the
// Advanced level the class gives no run value.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "output/OutputReset.h"
#include "output/ui/OutputViewFixture.h"
#include "platform/qt/Dialog.h"
#include "structure/AdvancedStructure.h"
#include "structure/FinishStructure.h"
#include "structure/LayerTypes.h"
#include "structure/StructureEdits.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "structure/ui/StrucView.h"
#include "support/MaterialMenuCases.h"

namespace {

constexpr int kFdr = 32954, kClass6 = 32790, kClass5 = 32789, kSubbaseClass3 = 32787, kSubbaseClass4 = 32788;
constexpr int kNewWindow = 57648;

enum class Pick {
  FdrFromTheMenu,
  Class6FromTheMenu,
  Class3FromTheSubbaseMenu,
  SubLayerTopBaseToBase,
  SubLayerTopBaseToSubbase,
  FdrAtTheIntermediateLevel,
  FdrWhileWindowBShowsTheStructure,
  TheClassTheLayerHas,
  SubLayersOkWithNothingChanged,
  AdvancedSubLayerTopFromTheSpin,
};

struct ClassPickCase {
  const char* name;
  Pick pick;
  bool moves;  // a run input moves: the question, the output cleared, the stored values zeroed
};

void PrintTo(const ClassPickCase& c, std::ostream* os) { *os << c.name; }

// The first design under ESALs, its structure shown once and finished (so
// that a look at it writes nothing), in the form the row needs.
LayrixDocData Design(Pick pick) {
  LayrixDocData d = fixture::FirstDesignAsLeft(false);
  switch (pick) {
    case Pick::Class3FromTheSubbaseMenu: fixture::AddSubbase(d); break;
    case Pick::SubLayerTopBaseToSubbase:
      // The allowable-stress warnings off: with them on, a structure with
      // no aggregate base asks about them at every recalculation.
      d.CriticalStress1 = d.CriticalStress2 = 0;
      fixture::SplitBaseIntoTwoSubLayers(d);
      break;
    case Pick::SubLayerTopBaseToBase:
    case Pick::SubLayersOkWithNothingChanged: fixture::SplitBaseIntoTwoSubLayers(d); break;
    case Pick::FdrAtTheIntermediateLevel: d.StrucMode = 1; break;
    case Pick::AdvancedSubLayerTopFromTheSpin:
      fixture::SplitBaseIntoTwoSubLayers(d);
      RefreshStructure(d, {});
      EXPECT_EQ(SetStructureDesignLevel(d, 2), "");
      RefreshStructure(d, {});
      EXPECT_EQ(ImportIntoAdvanced(d, AdvancedImport::BasicLayers), "");
      EXPECT_EQ(ImportIntoAdvanced(d, AdvancedImport::CalculatedHma), "");
      break;
    default: break;
  }
  return fixture::StructureShownAndFinished(d);
}

class ClassPickTest : public OutputViewTest, public testing::WithParamInterface<ClassPickCase> {
 protected:
  void ClickLayerBox(int layer) {
    const QPoint p = view->LayerBoxRect(layer).center();
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseClick(view, Qt::LeftButton, {}, p);
    UiDriver::Flush();
  }
  // `command` from the menu of layer box `layer`.
  void PickFromTheMenu(int layer, int command) {
    platform::ScopedPopupChooser chooser([command](QMenu&) { return command; });
    ClickLayerBox(layer);
  }
  // The sub-layer dialog: its top row given `command` from the row's menu
  // (none: OK with nothing changed), opened by `open`.
  void InTheSubLayerDialog(int command, const std::function<void()>& open) {
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      ++opened;
      auto& dialog = dynamic_cast<CMultiAggLayersDialog&>(d);
      if (command) {
        platform::ScopedPopupChooser chooser([command](QMenu&) { return command; });
        QTest::mouseClick(dialog.Client(), Qt::LeftButton, {}, dialog.RowRect(0).center());
      }
      UiDriver(dialog).Click(cmd::kOk);
    });
    open();
    ASSERT_EQ(opened, 1);
  }
  void Take(Pick pick) {
    switch (pick) {
      case Pick::FdrFromTheMenu:
      case Pick::FdrAtTheIntermediateLevel:
      case Pick::FdrWhileWindowBShowsTheStructure: PickFromTheMenu(1, kFdr); break;
      case Pick::Class6FromTheMenu: PickFromTheMenu(1, kClass6); break;
      case Pick::Class3FromTheSubbaseMenu: PickFromTheMenu(2, kSubbaseClass3); break;
      case Pick::TheClassTheLayerHas: PickFromTheMenu(1, kClass5); break;
      case Pick::SubLayerTopBaseToBase: InTheSubLayerDialog(kFdr, [&] { ClickLayerBox(1); }); break;
      case Pick::SubLayerTopBaseToSubbase:
        InTheSubLayerDialog(kSubbaseClass4, [&] { ClickLayerBox(1); });
        ASSERT_EQ(doc->nMat[1], LayerType::AggregateSubbase);
        break;
      case Pick::SubLayersOkWithNothingChanged: InTheSubLayerDialog(0, [&] { ClickLayerBox(1); }); break;
      case Pick::AdvancedSubLayerTopFromTheSpin:
        InTheSubLayerDialog(kFdr, [&] {
          UiDriver(*view).Spin(Ids::kSpin2, +1);
          UiDriver::Flush();
        });
        ASSERT_EQ(doc->LayerMaterialCodes[1][LayerType::AggregateBase], 0);
        break;
    }
  }
  CStrucView* ShowStructureInWindowB() {
    EXPECT_TRUE(Frame()->ExecuteCommand(kNewWindow));
    UiDriver::Flush();
    windowB_ = Frame()->ActiveChild();
    Press(dlg::ControlPanel::kStructureButton);
    auto* structure = dynamic_cast<CStrucView*>(Active());
    EXPECT_NE(structure, nullptr);
    return structure;
  }
  // From the output to the structure view, nothing typed there, then
  // "Finished Structure" and an output opened afresh. Whether the look at
  // the structure view changed the project.
  bool ThroughTheStructureToAFreshOutput() {
    UiDriver(*view).Click(Ids::kGoBack);
    UiDriver::Flush();
    doc->SetModifiedFlag(false);
    Press(dlg::ControlPanel::kStructureButton);
    auto* structure = dynamic_cast<CStrucView*>(Active());
    EXPECT_NE(structure, nullptr);
    if (!structure) return true;
    const bool looked = doc->IsModified();
    // At the Advanced level the first finish of an opened project shows the
    // Poisson's ratios first.
    const int finishes = doc->StrucMode == 2 ? 2 : 1;
    if (finishes == 2) recorder.Expect(kPoissonNotViewedMessage);
    for (int i = 0; i < finishes; ++i) {
      UiDriver(*structure).Click(dlg::StrucView::kFinished);
      UiDriver::Flush();
    }
    EXPECT_EQ(doc->m_StructureDone, 1);
    // A structure with no aggregate base asks about the allowable-stress
    // warnings at an output's first update.
    if (doc->nMat[1] != LayerType::AggregateBase) recorder.Expect(kAllowableStressQuestion, platform::MbAnswer::No);
    Press(dlg::ControlPanel::kOutputButton);
    view = COutputView::GetOutputView();
    EXPECT_NE(view, nullptr);
    return looked;
  }

  platform::ChildFrame* windowB_ = nullptr;
};

TEST_P(ClassPickTest, RecalculateGivesWhatFinishedStructureGives) {
  const ClassPickCase& c = GetParam();
  LayrixDocData design = Design(c.pick);
  StoreEveryModelsReliability(design);
  ASSERT_FALSE(HasFailure());
  OpenOutput(design);
  const std::vector<std::string> before = LivesAndDamage();
  ASSERT_FALSE(before[0].ends_with(":"));
  const std::vector<double> stored = StoredReliabilities();
  double advanced[5][5][5];
  std::memcpy(advanced, doc->m_LevelProps[2], sizeof advanced);
  if (c.pick == Pick::FdrWhileWindowBShowsTheStructure) {
    if (!ShowStructureInWindowB()) return;
  }
  if (c.moves) recorder.Expect(kRecalculateQuestion, platform::MbAnswer::Yes);
  Take(c.pick);
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
  if (c.pick == Pick::AdvancedSubLayerTopFromTheSpin)
    EXPECT_EQ(std::memcmp(advanced, doc->m_LevelProps[2], sizeof advanced), 0) << "the Advanced values stay as typed";
  if (!c.moves) {
    EXPECT_EQ(LivesAndDamage(), before);
    EXPECT_EQ(StoredReliabilities(), stored);
  } else {
    EXPECT_FALSE(UiDriver(*view).Enabled(Ids::kRecalculate)) << "recalculated once, cleared no more";
    EXPECT_NE(LivesAndDamage(), before);
    for (double value : StoredReliabilities()) EXPECT_EQ(value, 0);
  }
  const std::vector<std::string> shown = LivesAndDamage();
  if (windowB_) {
    app->CloseFrame(windowB_);
    UiDriver::Flush();
  }
  EXPECT_FALSE(ThroughTheStructureToAFreshOutput()) << "a look at the structure view changes nothing";
  EXPECT_EQ(LivesAndDamage(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, ClassPickTest,
    testing::Values(ClassPickCase{"FdrFromTheMenu", Pick::FdrFromTheMenu, true},
                    ClassPickCase{"Class6FromTheMenu", Pick::Class6FromTheMenu, true},
                    ClassPickCase{"Class3FromTheSubbaseMenu", Pick::Class3FromTheSubbaseMenu, true},
                    ClassPickCase{"SubLayerTopBaseToBase", Pick::SubLayerTopBaseToBase, true},
                    ClassPickCase{"SubLayerTopBaseToSubbase", Pick::SubLayerTopBaseToSubbase, true},
                    ClassPickCase{"FdrAtTheIntermediateLevel", Pick::FdrAtTheIntermediateLevel, true},
                    ClassPickCase{"FdrWhileWindowBShowsTheStructure", Pick::FdrWhileWindowBShowsTheStructure, true},
                    ClassPickCase{"TheClassTheLayerHas", Pick::TheClassTheLayerHas, false},
                    ClassPickCase{"SubLayersOkWithNothingChanged", Pick::SubLayersOkWithNothingChanged, false},
                    ClassPickCase{"AdvancedSubLayerTopFromTheSpin", Pick::AdvancedSubLayerTopFromTheSpin, false}),
    [](const testing::TestParamInfo<ClassPickCase>& info) { return std::string(info.param.name); });

}  // namespace
