// The output view's own panel under the pointer and its View menu commands:
// the layer boxes that open a choice carry an arrow and turn green under the
// pointer; a click opens the aggregate classes of the layer, and a class
// chosen changes the project, clears the results and offers to recalculate;
// the damage options (research mode only), the thresholds and the two
// allowable-stress options; typing into layer 1's edit while its asphalt has
// lifts opens the lift editor once, and the keys typed on never reach it,
// a Tab, Return and the keys after them neither;
// after a layer's dialog the edits show the thicknesses the project holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ExportFileDialog.h"
#include "app/ui/LayrixWindow.h"
#include "engine/LayeredElastic.h"
#include "output/OutputReset.h"
#include "checks/SpringDeflection.h"
#include "output/ui/OutputViewFixture.h"
#include "platform/CmdTarget.h"
#include "platform/qt/CommandUi.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/QtServices.h"
#include "structure/LayerThickness.h"
#include "structure/LayerTypes.h"
#include "structure/MaterialCommands.h"
#include "structure/RefreshStructure.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "structure/ui/StrucView.h"
#include "support/DialogTemplates.h"
#include "support/HmaFixtures.h"
#include "support/MaterialMenuCases.h"
#include "tools/ui/HMAMixDialog.h"

namespace {

using Ids = dlg::Output;
constexpr platform::Color kGreen = platform::Rgb(0, 255, 0);
constexpr int kClass6 = 32790;
constexpr int kNewWindow = 57648;

class OutputPanelTest : public OutputViewTest {
 protected:
  void MoveTo(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  }
  void ClickAt(QPoint p) {
    MoveTo(p);
    QMouseEvent press(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    UiDriver::Flush();
  }
  // The colour the layer box's text of `layer` is painted in.
  platform::Color LayerTextColor(int layer) const {
    platform::RecordingDC dc({view->width(), view->height()});
    view->PaintPanel(dc);
    const QRect box = view->LayerBoxRect(layer);
    for (const platform::DcCall& call : dc.CallsOf("TextOut"))
      if (call.args.size() >= 2 && box.contains(call.args[0], call.args[1])) return call.textColor;
    return platform::Rgb(1, 2, 3);
  }
  // Arrow icons are painted as small polygons at the right of the boxes.
  int ArrowsIn(int layer) const {
    platform::RecordingDC dc({view->width(), view->height()});
    view->PaintPanel(dc);
    const QRect box = view->LayerBoxRect(layer);
    int n = 0;
    for (const platform::DcCall& call : dc.Calls())
      if (call.op != "TextOut" && call.op != "FillSolidRect" && call.args.size() >= 2 &&
          box.contains(call.args[0], call.args[1]) && call.args[0] > box.center().x())
        ++n;
    return n;
  }
  bool ExecuteCommand(int id) {
    const bool ran = Frame()->ExecuteCommand(id);
    UiDriver::Flush();
    return ran;
  }
  int Checked(int id) const {
    platform::CmdUI ui(id);
    view->OnUpdateCmdUI(ui);
    return ui.Check();
  }
};

// Picks `command` from the next popup menu after noting its title and the
// commands it offers enabled.
platform::PopupChooser Choose(int command, std::string& title, std::vector<int>& offered) {
  return [command, &title, &offered](QMenu& menu) {
    title = menu.title().toStdString();
    for (QAction* action : platform::CommandActionsOf(&menu))
      if (action->isEnabled()) offered.push_back(platform::CommandId(action));
    return command;
  };
}

// The first design (HMA, aggregate base Class 5, engineered soil at the
// Basic level): the asphalt and base boxes open a choice, the soil's not.
// Under the pointer the base box turns green with the hand cursor; its click
// offers the base classes and "Multi-Layer" ("Other" greyed outside research
// mode); Class 6 is written, the project marked modified, the results
// cleared and a recalculation offered. The class it already has changes
// nothing and asks nothing.
TEST_F(OutputPanelTest, ABaseLayerBoxOffersItsClassesAndAChosenClassClearsTheResults) {
  OpenOutput(fixture::FinishedFirstDesign());
  EXPECT_GT(ArrowsIn(0), 0);
  EXPECT_GT(ArrowsIn(1), 0);
  EXPECT_EQ(ArrowsIn(2), 0) << "a soil box opens nothing";

  MoveTo(view->LayerBoxRect(2).center());
  EXPECT_EQ(view->HotLayer(), -1);
  EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
  MoveTo(view->LayerBoxRect(1).center());
  EXPECT_EQ(view->HotLayer(), 1);
  EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(LayerTextColor(1), kGreen);
  EXPECT_EQ(LayerTextColor(0), platform::kWhite);

  std::string title;
  std::vector<int> offered;
  platform::ScopedPopupChooser chooser(Choose(kClass6, title, offered));
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  ClickAt(view->LayerBoxRect(1).center());
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_EQ(title, "AGG_MENU");
  EXPECT_EQ(offered, (std::vector<int>{32954, kClass6, 32789, kCmdMultiLayer}));
  EXPECT_EQ(doc->LayerMaterialCodes[1][2], 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(UiDriver(*view).Enabled(Ids::kRecalculate));
  EXPECT_EQ(view->Work().m_dFatigueDamageResult[0], 0.0) << "results cleared";

  // The same class again: nothing changes, nothing is asked.
  doc->SetModifiedFlag(false);
  ClickAt(view->LayerBoxRect(1).center());
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_FALSE(doc->IsModified());

  // Leaving the view clears the hot box.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view, &leave);
  EXPECT_EQ(view->HotLayer(), -1);
  EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

// The panel's base and subbase menus grey "Other" in design and in research
// mode alike; what else they offer is enabled.
TEST_F(OutputPanelTest, OtherIsGreyedInThePanelsMenusInBothModes) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  fixture::AddSubbase(d);
  OpenOutput(d);
  for (const fixture::MaterialMenuCase& c : fixture::kAggregateMenuCases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << (c.research ? " research" : " design"));
    doc->ResearchMode = c.research;
    fixture::OfferedMenu offered;
    platform::ScopedPopupChooser chooser(fixture::NoteMenu(offered));
    ClickAt(view->LayerBoxRect(c.layer).center());
    EXPECT_EQ(offered.title, c.menu);
    EXPECT_EQ(offered.greyed, std::vector<int>{kCmdOtherMaterial});
    EXPECT_TRUE(std::find(offered.enabled.begin(), offered.enabled.end(), kCmdMultiLayer) != offered.enabled.end());
  }
  EXPECT_FALSE(doc->IsModified()) << "a closed menu changes nothing";
}

// In research mode the base box offers the geogrid menu; at the Advanced
// level no box opens anything (no arrow, never hot).
TEST_F(OutputPanelTest, ResearchModeOffersTheGeogridMenuAndTheAdvancedLevelNoChoice) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.ResearchMode = 1;
  OpenOutput(d);
  std::string title;
  std::vector<int> offered;
  {
    platform::ScopedPopupChooser chooser(Choose(0, title, offered));
    ClickAt(view->LayerBoxRect(1).center());
  }
  EXPECT_EQ(title, "AGG_GEO_MENU");
  EXPECT_EQ(offered, (std::vector<int>{32954, kClass6, 32789, kCmdMultiLayer}));
  EXPECT_FALSE(doc->IsModified()) << "a closed menu changes nothing";

  doc->Change(DocField::Structure, &LayrixDocData::StrucMode, 2);
  UiDriver::Flush();
  EXPECT_EQ(ArrowsIn(0) + ArrowsIn(1), 0);
  MoveTo(view->LayerBoxRect(1).center());
  EXPECT_EQ(view->HotLayer(), -1);
  title.clear();
  {
    platform::ScopedPopupChooser chooser(Choose(0, title, offered));
    ClickAt(view->LayerBoxRect(1).center());
  }
  EXPECT_TRUE(title.empty()) << "no menu at the Advanced level";
}

// "Ignore Low Strains" outside research mode says so and changes nothing;
// "Use All Strains" is silent. In research mode either stores the choice
// (checked in the menu), clears the results and asks to recalculate.
TEST_F(OutputPanelTest, DamageOptionsAreResearchModeChoicesThatClearTheResults) {
  OpenOutput(fixture::FinishedFirstDesign());
  recorder.Expect(kResearchModeOnlyMessage);
  EXPECT_TRUE(ExecuteCommand(cmd::kIgnoreLowStrains));
  EXPECT_TRUE(ExecuteCommand(cmd::kUseAllStrains));
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_EQ(doc->Perpetual, 0);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_GT(view->Work().m_dFatigueDamageResult[0], 0.0);

  doc->ResearchMode = 1;
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  EXPECT_TRUE(ExecuteCommand(cmd::kIgnoreLowStrains));
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_EQ(doc->Perpetual, 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(Checked(cmd::kIgnoreLowStrains), 1);
  EXPECT_EQ(Checked(cmd::kUseAllStrains), 0);
  EXPECT_EQ(view->Work().m_dFatigueDamageResult[0], 0.0);
  EXPECT_TRUE(UiDriver(*view).Enabled(Ids::kRecalculate));

  // Yes recalculates with the low strains ignored.
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::Yes);
  EXPECT_TRUE(ExecuteCommand(cmd::kUseAllStrains));
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_EQ(doc->Perpetual, 0);
  EXPECT_GT(view->Work().m_dFatigueDamageResult[0], 0.0);
  EXPECT_FALSE(UiDriver(*view).Enabled(Ids::kRecalculate));
}

// The threshold dialog closed by OK: unchanged values neither mark the
// project nor ask anything; a changed pair is stored and a recalculation
// offered.
TEST_F(OutputPanelTest, ThresholdValuesChangedAskToRecalculateUnchangedDoNothing) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.ResearchMode = 1;
  OpenOutput(d);
  double hma = 0;
  platform::ScopedModalHook hook([&](QDialog& dialog) {
    UiDriver drive(dynamic_cast<platform::Dialog&>(dialog));
    if (hma != 0) drive.Enter(dlg::DamageThresholds::kHMAThreshold, std::to_string(static_cast<int>(hma)));
    drive.Click(cmd::kOk);
  });
  EXPECT_TRUE(ExecuteCommand(cmd::kViewThresholdValues));
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_FALSE(doc->IsModified());

  hma = -60;
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  EXPECT_TRUE(ExecuteCommand(cmd::kViewThresholdValues));
  EXPECT_TRUE(recorder.Satisfied());
  EXPECT_DOUBLE_EQ(doc->m_HMAThreshold, -60);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(UiDriver(*view).Enabled(Ids::kRecalculate));
}

// The allowable-stress options act on the view's choice while it shows:
// never both on, both may be off; the project takes each at once (marked
// modified) and a recalculation is offered.
TEST_F(OutputPanelTest, AllowableStressOptionsAreExclusiveAndCheckedInTheMenu) {
  OpenOutput(fixture::FinishedFirstDesign());
  struct Step {
    int command;
    int always, ifFailed;
  };
  const Step steps[] = {
      {cmd::kAlwaysShowAllowableStress, 1, 0},
      {cmd::kShowAllowableStressIfFailed, 0, 1},  // one on switches the other off
      {cmd::kShowAllowableStressIfFailed, 0, 0},  // both may be off
  };
  for (const Step& s : steps) {
    doc->SetModifiedFlag(false);
    recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
    EXPECT_TRUE(ExecuteCommand(s.command));
    EXPECT_TRUE(recorder.Satisfied()) << s.command;
    EXPECT_TRUE(doc->IsModified()) << s.command;
    EXPECT_EQ(doc->CriticalStress1, s.always) << s.command;
    EXPECT_EQ(doc->CriticalStress2, s.ifFailed) << s.command;
    EXPECT_EQ(Checked(cmd::kAlwaysShowAllowableStress), s.always);
    EXPECT_EQ(Checked(cmd::kShowAllowableStressIfFailed), s.ifFailed);
  }
}

// A key typed into layer 1's edit while the asphalt has lifts: the edit
// shows the stored thickness again and the lift editor opens once, also
// when the editor itself rewrites the edit; its Cancel asks nothing.
TEST_F(OutputPanelTest, TypingIntoLayer1WithLiftsOpensTheLiftEditorOnce) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.nLifts[0] = 1;
  d.HMALifts[0] = 2;
  d.HMALifts[1] = 3;
  OpenOutput(d);
  auto* edit = qobject_cast<QLineEdit*>(UiDriver(*view).Control(Ids::kThickness1));
  ASSERT_NE(edit, nullptr);
  const QString shown = edit->text();
  int opened = 0;
  platform::ScopedModalHook hook([&](QDialog& dialog) {
    ++opened;
    // A second key while the editor is up opens nothing more.
    QTest::keyClick(edit, Qt::Key_7);
    dialog.reject();
  });
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_9);
  UiDriver::Flush();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(edit->text(), shown);
  EXPECT_DOUBLE_EQ(doc->H[0], 5.0);
}

// "Round" on a first layer of lifts (2.0 + 2.7 in.): the layer goes to 5 in.
// and its lift editor opens with the lifts rounded to 2.0 + 3.0 in.
TEST_F(OutputPanelTest, RoundOpensTheLiftEditorWithTheLiftsRounded) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.nLifts[0] = 1;
  d.HMALifts[0] = 2, d.HMALifts[1] = 2.7;
  d.H[0] = 4.7;
  OpenOutput(d);
  ASSERT_TRUE(UiDriver(*view).Visible(Ids::kRound));
  int opened = 0;
  platform::ScopedModalHook hook([&](QDialog& dialog) {
    ++opened;
    auto* mix = dynamic_cast<CHMAMixDialog*>(&dialog);
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->m_Layer.lifts[1].thickness, 3);
    dialog.done(cmd::kOk);
  });
  recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  UiDriver(*view).Click(Ids::kRound);
  UiDriver::Flush();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(doc->H[0], 5);
  EXPECT_EQ(doc->HMALifts[1], 3);
}

// The first design as an overlay of 4 in. of asphalt on the old asphalt, no
// lifts on top: a thickness typed for layer 1 opens the HMA mix dialog.
LayrixDocData OverlayOnOldAsphalt() {
  LayrixDocData d = fixture::OverlayFirstDesign();
  d.nMat[1] = 1;
  d.m_LastAsphaltLayer = 1;
  SetLayerThickness(d, 0, 4);
  return d;
}

// After the dialog a thickness edit opened, OK or Cancel, the edits show the
// thicknesses the project holds, never the value typed; "Recalculate now?"
// comes, and Recalculate is offered, only when the dialog changed what the
// runs read.
TEST_F(OutputPanelTest, AfterTheLayerDialogTheEditsShowTheThicknessesHeld) {
  using Sub = dlg::MultiAggLayers;
  struct Case {
    const char* name;
    LayrixDocData design;
    int edit;
    const char* typed;
    std::function<void(platform::Dialog&)> answer;
    const char* shown;
    double held;  // in.
    bool recalculate;
    bool noBaseToCheck;  // the allowable-stress question as the output opens
  };
  LayrixDocData split = fixture::FinishedFirstDesign();
  fixture::SplitBaseIntoTwoSubLayers(split);
  const Case cases[] = {
      {"sub-layers, Cancel", split, Ids::kThickness2, "8",
       [](platform::Dialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, "10", 10, false, false},
      {"sub-layers, OK on other thicknesses", split, Ids::kThickness2, "8",
       [](platform::Dialog& d) {
         UiDriver drive(d);
         drive.Enter(Sub::kThickness1, "7");
         drive.Enter(Sub::kThickness2, "5");
         drive.Click(cmd::kOk);
       },
       "12", 12, true, false},
      {"overlay, the HMA mix cancelled", OverlayOnOldAsphalt(), Ids::kThickness1, "5",
       [](platform::Dialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, "4", 4, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.noBaseToCheck) recorder.Expect("insufficient data to check for Allowable Stress", platform::MbAnswer::No);
    OpenOutput(c.design);
    UiDriver ui(*view);
    ASSERT_FALSE(ui.Enabled(Ids::kRecalculate));
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      ++opened;
      c.answer(dynamic_cast<platform::Dialog&>(d));
    });
    if (c.recalculate) recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
    ui.Enter(c.edit, c.typed);
    UiDriver::Flush();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ui.Text(c.edit), c.shown);
    EXPECT_EQ(doc->H[c.edit == Ids::kThickness1 ? 0 : 1], c.held);
    EXPECT_EQ(ui.Enabled(Ids::kRecalculate), c.recalculate);
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
  }
}

// The finished first design with its asphalt in two lifts.
LayrixDocData TwoLiftFirstDesign() {
  LayrixDocData d = fixture::FinishedFirstDesign();
  SetTwoLiftProject(d);
  return d;
}

// `d` with layer 1 as the HMA mix dialog gives it back after OK.
LayrixDocData GivenBack(LayrixDocData d) {
  GiveBackHmaLayer(d, 0);
  return d;
}

// What the user does in the HMA mix dialog once it shows.
enum class InTheMix { Ok, Cancel, SpeedThenTab, SpeedThenReturn };

void Finish(platform::Dialog& mix, InTheMix then) {
  UiDriver drive(mix);
  switch (then) {
    case InTheMix::Ok: drive.Click(cmd::kOk); break;
    case InTheMix::Cancel: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
    case InTheMix::SpeedThenTab:
      drive.Enter(dlg::HmaMix::kSpeed, "45");
      drive.Click(cmd::kOk);
      break;
    case InTheMix::SpeedThenReturn:
      drive.Type(dlg::HmaMix::kSpeed, "45");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      break;
  }
}

// Layer 1's thickness opens the HMA mix dialog at the first key typed (a
// layer of two lifts), or on Tab (an overlay); the keys typed on, which reach
// the focus as soon as the dialog shows (an arrow key among them), never
// reach it: after OK or Cancel
// the speed and every lift are as they were, layer 2 too, layer 1's edit
// shows the thickness the project holds and no recalculation is asked for. A
// speed typed in the dialog once it shows is stored, and asks.
TEST_F(OutputPanelTest, KeysTypedOnWhileTheLiftEditorOpensNeverReachIt) {
  struct Case {
    const char* name;
    LayrixDocData design;
    bool noBaseToCheck;     // the allowable-stress question as the output opens
    const char* typed;      // into layer 1's edit
    bool tab;               // then Tab
    const char* typedOn;    // while the dialog opens
    InTheMix then;
    const char* shown;      // layer 1's edit after
  };
  const LayrixDocData lifts = GivenBack(TwoLiftFirstDesign());
  const LayrixDocData overlay = GivenBack(OverlayOnOldAsphalt());
  const Case cases[] = {
      {"two lifts, OK", lifts, false, "4", false, ".5", InTheMix::Ok, "5"},
      {"two lifts, Cancel", lifts, false, "4", false, ".5", InTheMix::Cancel, "5"},
      {"overlay, OK", overlay, true, "5", true, "6", InTheMix::Ok, "4"},
      {"overlay, Cancel", overlay, true, "5", true, "6", InTheMix::Cancel, "4"},
      {"two lifts, a speed typed then Tab", lifts, false, "4", false, ".5", InTheMix::SpeedThenTab, "5"},
      {"two lifts, a speed typed then Return", lifts, false, "4", false, ".5", InTheMix::SpeedThenReturn, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.noBaseToCheck) recorder.Expect("insufficient data to check for Allowable Stress", platform::MbAnswer::No);
    OpenOutput(c.design);
    const std::vector<double> mix = HmaLiftValues(*doc);
    const double layer2 = doc->H[1];
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      ++opened;
      ASSERT_NE(dynamic_cast<CHMAMixDialog*>(&d), nullptr);
      QTest::keyClicks(QApplication::focusWidget(), c.typedOn);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // no new lift count
      Finish(dynamic_cast<platform::Dialog&>(d), c.then);
    });
    const bool speedTyped = c.then == InTheMix::SpeedThenTab || c.then == InTheMix::SpeedThenReturn;
    if (speedTyped) recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
    UiDriver ui(*view);
    ui.Type(Ids::kThickness1, c.typed);
    if (c.tab) ui.Leave(Ids::kThickness1);
    UiDriver::Flush();
    EXPECT_EQ(opened, 1);
    if (speedTyped) EXPECT_EQ(doc->mph, 45);
    else EXPECT_EQ(HmaLiftValues(*doc), mix);
    EXPECT_EQ(doc->H[1], layer2);
    EXPECT_EQ(ui.Text(Ids::kThickness1), c.shown);
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
  }
}

// The keys typed on in the burst whose first key (two lifts) or Tab (an
// overlay's layer 1) opens the lift editor reach it as soon as it shows, the
// key clock standing: the editor drops them all, a Tab onto the speed and
// Return on OK too, and stays open; after a click on OK or Cancel the speed
// and every thickness are as they were, and no recalculation is asked for.
TEST_F(OutputPanelTest, KeysTypedOnAsTheLiftEditorOpensAreDropped) {
  struct Case {
    const char* name;
    LayrixDocData design;
    bool noBaseToCheck;   // the allowable-stress question as the output opens
    const char* typed;    // into layer 1's edit, a Tab leaving it included
    const char* typedOn;  // while the dialog opens
  };
  const LayrixDocData lifts = GivenBack(TwoLiftFirstDesign());
  const LayrixDocData overlay = GivenBack(OverlayOnOldAsphalt());
  const Case cases[] = {
      {"two lifts, a Tab onto the speed", lifts, false, "4", ".5\t8\t"},
      {"two lifts, Return", lifts, false, "4", ".5\r"},
      {"overlay, layers 2 and 3 typed on", overlay, true, "5\t", "6\t7\t"},
  };
  for (const Case& c : cases) {
    for (const int button : {cmd::kOk, cmd::kCancel}) {
      SCOPED_TRACE(std::string(c.name) + (button == cmd::kOk ? ", OK" : ", Cancel"));
      if (c.noBaseToCheck) recorder.Expect("insufficient data to check for Allowable Stress", platform::MbAnswer::No);
      OpenOutput(c.design);
      const std::vector<double> before = SpeedAndThicknesses(*doc);
      int opened = 0;
      platform::ScopedModalHook hook([&](QDialog& d) {
        ++opened;
        ASSERT_NE(dynamic_cast<CHMAMixDialog*>(&d), nullptr);
        UiDriver::TypeOn(c.typedOn);
        ASSERT_TRUE(d.isVisible()) << "a key typed on closed the dialog";
        UiDriver(dynamic_cast<platform::Dialog&>(d)).Click(button);
      });
      UiDriver ui(*view);
      const std::string typed = c.typed;
      ui.Type(Ids::kThickness1, typed.substr(0, 1));
      UiDriver::TypeOn(typed.substr(1));
      UiDriver::Flush();
      EXPECT_EQ(opened, 1);
      EXPECT_EQ(SpeedAndThicknesses(*doc), before);
      EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
    }
  }
}

// What a finish or a layer's dialog stored decides, by what the runs read:
// with Output in window A, "Finished Structure" in window B with nothing
// changed, and on the Output page the lift editor of a two-lift design whose
// mix was confirmed before (opened from layer 1, OK with nothing typed, or
// Cancel) and the sub-layer dialog of a base in two sub-layers (opened from
// layer 2's spin, OK with nothing typed) keep A's lives and damage, and the
// stored values, and ask nothing. A lift thickness changed asks "Recalculate
// now?" and clears A on No; a layer type changed in B clears A at once, the
// finish after it leaves A cleared, and Recalculate gives the new type's
// results.
enum class LayerStep {
  FinishedStructureInB,
  LiftEditorOk,
  LiftEditorCancel,
  SubLayersOkFromTheSpin,
  LiftThicknessChanged,
  TypeChangedThenFinishedInB,
};

struct LayerStepCase {
  const char* name;
  LayerStep step;
  bool kept;   // A's results and the stored values stay
  bool asked;  // "Recalculate now?"
};

void PrintTo(const LayerStepCase& c, std::ostream* os) { *os << c.name; }

class LayerStepTest : public OutputPanelTest, public testing::WithParamInterface<LayerStepCase> {
 protected:
  static LayrixDocData Design(LayerStep step) {
    switch (step) {
      case LayerStep::LiftEditorOk:
      case LayerStep::LiftEditorCancel:
      case LayerStep::LiftThicknessChanged: return GivenBack(TwoLiftFirstDesign());
      case LayerStep::SubLayersOkFromTheSpin: {
        LayrixDocData d = fixture::FinishedFirstDesign();
        fixture::SplitBaseIntoTwoSubLayers(d);
        return d;
      }
      case LayerStep::TypeChangedThenFinishedInB: {
        // The allowable-stress warnings off: with them on, a layer 2 of no
        // aggregate base asks about them at every recalculation.
        LayrixDocData d = fixture::StructureShownAndFinished(fixture::FirstDesignAsLeft(false));
        d.CriticalStress1 = d.CriticalStress2 = 0;
        return d;
      }
      case LayerStep::FinishedStructureInB: {
        // Shown once, so that B's look writes nothing; the finish then writes
        // what no run reads (the limits kept for the file).
        LayrixDocData d = fixture::FirstDesignAsLeft(false);
        RefreshStructure(d, {});
        return d;
      }
      default: return fixture::StructureShownAndFinished(fixture::FirstDesignAsLeft(false));
    }
  }
  CStrucView* StructureInB() {
    EXPECT_TRUE(ExecuteCommand(kNewWindow));
    Press(dlg::ControlPanel::kStructureButton);
    auto* structure = dynamic_cast<CStrucView*>(Active());
    EXPECT_NE(structure, nullptr);
    return structure;
  }
  void ClickFinished(CStrucView& structure) {
    UiDriver(structure).Click(dlg::StrucView::kFinished);
    UiDriver::Flush();
    ASSERT_EQ(doc->m_StructureDone, 1);
  }
  // The lift editor opened by a key typed into layer 1, `work` done in it.
  void InTheLiftEditor(const std::function<void(UiDriver&)>& work) {
    int opened = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      ++opened;
      UiDriver mix(dynamic_cast<platform::Dialog&>(d));
      work(mix);
    });
    UiDriver(*view).Type(Ids::kThickness1, "4");
    UiDriver::Flush();
    ASSERT_EQ(opened, 1);
  }
  void Take(LayerStep step, COutputView* outputA) {
    switch (step) {
      case LayerStep::FinishedStructureInB: {
        CStrucView* structure = StructureInB();
        if (structure) ClickFinished(*structure);
        break;
      }
      case LayerStep::LiftEditorOk: InTheLiftEditor([](UiDriver& mix) { mix.Click(cmd::kOk); }); break;
      case LayerStep::LiftEditorCancel: InTheLiftEditor([](UiDriver& mix) { mix.Click(cmd::kCancel); }); break;
      case LayerStep::LiftThicknessChanged:
        InTheLiftEditor([](UiDriver& mix) {
          mix.Enter(dlg::HmaMix::kThickness2, "2.5");
          mix.Click(cmd::kOk);
        });
        ASSERT_EQ(doc->HMALifts[1], 2.5);
        break;
      case LayerStep::SubLayersOkFromTheSpin: {
        int opened = 0;
        platform::ScopedModalHook hook([&](QDialog& d) {
          ++opened;
          UiDriver(dynamic_cast<platform::Dialog&>(d)).Click(cmd::kOk);
        });
        UiDriver(*view).Spin(Ids::kSpin2, +1);
        UiDriver::Flush();
        ASSERT_EQ(opened, 1);
        break;
      }
      case LayerStep::TypeChangedThenFinishedInB: {
        CStrucView* structure = StructureInB();
        if (!structure) return;
        auto* box = structure->Control<QComboBox>(dlg::StrucView::kLayerType2);
        ASSERT_NE(box, nullptr);
        recorder.Expect("Aggregate Subbase should not be substitued for Aggregate Base.");
        UiDriver(*structure).Pick(dlg::StrucView::kLayerType2, box->findText("Subbase"));
        UiDriver::Flush();
        ASSERT_EQ(doc->nMat[1], LayerType::AggregateSubbase);
        EXPECT_TRUE(UiDriver(*outputA).Enabled(Ids::kRecalculate)) << "A is cleared at the change";
        ClickFinished(*structure);
        break;
      }
    }
  }
};

TEST_P(LayerStepTest, WhatTheRunsReadDecidesWhetherTheResultsStay) {
  const LayerStepCase& c = GetParam();
  LayrixDocData design = Design(c.step);
  StoreEveryModelsReliability(design);
  ASSERT_FALSE(HasFailure());
  OpenOutput(design);
  COutputView* outputA = view;
  const std::vector<std::string> before = LivesAndDamage();
  ASSERT_FALSE(before[0].ends_with(":"));
  const std::vector<double> fatigue(doc->FatMCRel.begin(), doc->FatMCRel.end());
  if (c.asked) recorder.Expect(kRecalculateQuestion, platform::MbAnswer::No);
  Take(c.step, outputA);
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(recorder.Satisfied()) << testing::PrintToString(recorder.Failures());
  view = outputA;
  if (c.kept) {
    EXPECT_EQ(LivesAndDamage(), before);
    EXPECT_FALSE(UiDriver(*outputA).Enabled(Ids::kRecalculate));
    EXPECT_EQ(std::vector<double>(doc->FatMCRel.begin(), doc->FatMCRel.end()), fatigue);
    return;
  }
  EXPECT_TRUE(UiDriver(*outputA).Enabled(Ids::kRecalculate));
  for (const std::string& row : Results()) EXPECT_TRUE(row.ends_with(":")) << row;
  if (c.step != LayerStep::TypeChangedThenFinishedInB) return;
  // Recalculate in A gives what an output opened on the project now gives.
  outputA->Recalculate();
  UiDriver::Flush();
  const std::vector<std::string> recalculated = LivesAndDamage();
  EXPECT_NE(recalculated, before);
  ASSERT_TRUE(ExecuteCommand(kNewWindow));
  recorder.Expect(kAllowableStressQuestion, platform::MbAnswer::No);  // no aggregate base now
  Press(dlg::ControlPanel::kOutputButton);
  view = COutputView::GetOutputView();
  ASSERT_NE(view, outputA);
  EXPECT_EQ(LivesAndDamage(), recalculated);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LayerStepTest,
    testing::Values(LayerStepCase{"FinishedStructureInB", LayerStep::FinishedStructureInB, true, false},
                    LayerStepCase{"LiftEditorOk", LayerStep::LiftEditorOk, true, false},
                    LayerStepCase{"LiftEditorCancel", LayerStep::LiftEditorCancel, true, false},
                    LayerStepCase{"SubLayersOkFromTheSpin", LayerStep::SubLayersOkFromTheSpin, true, false},
                    LayerStepCase{"LiftThicknessChanged", LayerStep::LiftThicknessChanged, false, true},
                    LayerStepCase{"TypeChangedThenFinishedInB", LayerStep::TypeChangedThenFinishedInB, false,
                                  false}),
    [](const testing::TestParamInfo<LayerStepCase>& info) { return std::string(info.param.name); });

// A dialog with one edit and OK, as a call opens it.
const char* const kOneEditDialog =
    "dialog 901 \"Layrix - Value\" 120 40 font \"MS Sans Serif\" 8 popup caption sysmenu modalframe\n"
    "  edit     1001 \"\"       7  7 50 12 border tabstop\n"
    "  button   1    \"OK\"    65  7 50 14 default tabstop\n"
    "  button   2    \"Cancel\" 65 24 50 14 tabstop\n";

// The first dialog a key opens waits to be seen; the rest of the key's work
// does not. A thickness left with Tab asks "Recalculate now?" (the program's
// real box, which drops a Return typed on at once): answered Yes, the
// recalculation runs within the Tab's scope, and a dialog a call opens
// during it takes "45" and a Tab typed at once, as it does during a run
// started by the Recalculate button once the question was answered No.
TEST_F(OutputPanelTest, ADialogDuringTheRecalculationATabAskedForTakesKeysAtOnce) {
  const struct {
    const char* name;
    platform::MbAnswer answer;
  } cases[] = {{"Yes to the question", platform::MbAnswer::Yes}, {"the Recalculate button", platform::MbAnswer::No}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenOutput(fixture::FinishedFirstDesign());
    platform::QtMessageBox realBoxes;
    const platform::ScopedService<platform::IMessageBox> showing{realBoxes};
    std::vector<std::string> asked;
    bool returnDropped = false;
    std::string typed;
    bool tabTaken = false;
    platform::ScopedModalHook hook([&](QDialog& d) {
      if (auto* box = dynamic_cast<QMessageBox*>(&d)) {
        asked.push_back(box->text().toStdString());
        UiDriver::TypeOn("\r");
        returnDropped = box->isVisible();
        QTest::mouseClick(box->button(platform::MessageBoxButton(c.answer)), Qt::LeftButton);
        return;
      }
      auto& dialog = dynamic_cast<platform::Dialog&>(d);
      UiDriver::TypeOn("45\t");
      typed = UiDriver(dialog).Text(1001);
      tabTaken = QApplication::focusWidget() == dialog.GetDlgItem(cmd::kOk);
      UiDriver(dialog).Click(cmd::kCancel);
    });
    const auto openADialog = [] {
      platform::Dialog dialog(ParsedTemplate(kOneEditDialog));
      dialog.DoModal();
    };
    UiDriver ui(*view);
    ASSERT_TRUE(DuringRun([] { return true; }, openADialog, [&] {
      ui.Type(Ids::kThickness1, "6");
      UiDriver::TypeOn("\t");
      if (c.answer == platform::MbAnswer::No) ui.Click(Ids::kRecalculate);
      UiDriver::Flush();
    }));
    EXPECT_EQ(asked, std::vector<std::string>{kRecalculateQuestion});
    EXPECT_TRUE(returnDropped);
    EXPECT_EQ(typed, "45");
    EXPECT_TRUE(tabTaken);
  }
}

// The box of the second asphalt layer opens that layer's mix, not the first's;
// Cancel asks nothing.
TEST_F(OutputPanelTest, AnAsphaltLayerBoxOpensItsOwnMix) {
  LayrixDocData d = fixture::FinishedFirstDesign();
  d.nMat[1] = 0;  // HMA over HMA over engineered soil
  d.LayerMaterialCodes[1][0] = 28;
  d.m_LastHMALayer = d.m_LastAsphaltLayer = 1;
  d.m_EMin[1] = 100000, d.m_EMax[1] = 5000000;
  recorder.Expect("insufficient data to check for Allowable Stress", platform::MbAnswer::No);  // no base
  OpenOutput(d);
  std::vector<int> layers;
  platform::ScopedModalHook hook([&](QDialog& dialog) {
    auto* mix = dynamic_cast<CHMAMixDialog*>(&dialog);
    ASSERT_NE(mix, nullptr);
    layers.push_back(mix->m_Layer.layerNumber);
    dialog.done(cmd::kCancel);
  });
  ClickAt(view->LayerBoxRect(1).center());
  ClickAt(view->LayerBoxRect(0).center());
  EXPECT_EQ(layers, (std::vector<int>{2, 1}));
}

// An overlay whose old asphalt ruts: the "Rutting" cell turns green under
// the pointer and its click switches the rutting check off (the project
// marked modified). Under the goal seek the view shows the spring
// deflection check: the four lines the core computes for the project.
TEST_F(OutputPanelTest, OverlayShowsTheSpringCheckAndItsRuttingCellSwitchesTheCheckOff) {
  LayrixDocData d = fixture::OverlayFirstDesign();
  d.OverlayRutCheck = 1;
  OpenOutput(d);
  EXPECT_TRUE(recorder.Satisfied());

  LayrixDocData copy = *doc;
  const SpringCheckResult r = RunSpringDeflectionCheck(copy, false, LayeredElasticEngine::Shared());
  ASSERT_GT(r.allowedLoad, 0.0);
  // The file keeps no design moduli: the reopened project has them back, so
  // the simulations give what they give on the project as it was saved.
  LayrixDocData saved = d;
  const SpringCheckResult asSaved = RunSpringDeflectionCheck(saved, false, LayeredElasticEngine::Shared());
  EXPECT_EQ(r.early, asSaved.early);
  EXPECT_EQ(r.late, asSaved.late);
  const std::vector<std::string> lines = view->SpringCheckLines();
  EXPECT_EQ(lines, SplitTokens(r.text, 4, '\n'));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("Early Spring BB80\t=\t", 0), 0u) << lines[0];
  EXPECT_NE(lines[3].find(" tons"), std::string::npos) << lines[3];
  EXPECT_TRUE(Contains(Painted(), "Allowed Deflection"));

  const QRect box = view->DamageBoxRect();
  const QPoint rutting(box.left() + box.width() / 4, box.top() + box.height() * 3 / 4);
  MoveTo(QPoint(box.right() - 2, rutting.y()));
  EXPECT_EQ(view->HotDamageCell(), -1) << "only the label's cell";
  MoveTo(rutting);
  EXPECT_EQ(view->HotDamageCell(), 2);
  EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
  platform::RecordingDC dc({view->width(), view->height()});
  view->PaintPanel(dc);
  bool green = false;
  for (const platform::DcCall& call : dc.CallsOf("TextOut")) green = green || (call.text == "Rutting" && call.textColor == kGreen);
  EXPECT_TRUE(green);

  ClickAt(rutting);
  EXPECT_EQ(doc->OverlayRutCheck, 0);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(view->HotDamageCell(), -1);
}

}  // namespace
