// The control panel's module buttons: the gate of each module for every set
// of completion flags, the view each switch opens, the way back, the traffic
// kind choice and the completion pictures.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <typeinfo>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "platform/qt/QtDeviceContext.h"
#include "app/LayrixDoc.h"
#include "app/ui/ModuleStandInView.h"
#include "app/ui/WelcomeView.h"
#include "engine/ui/ViewHelpers.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/EnvirView.h"
#include "inputs/ui/InfoView.h"
#include "inputs/ui/LoadView.h"
#include "output/ui/OutputView.h"
#include "structure/ui/StrucView.h"
#include "support/ProjectFixture.h"

namespace {

class ControlPanelTest : public ProjectAppTest {
 protected:
  CWelcomeView* Panel() const { return ControlPanel(); }
  void SetFlags(bool info, bool climate, bool traffic, bool structure) {
    doc->m_InfoDone = info;
    doc->m_ClimateDone = climate;
    doc->m_TrafficDone = traffic;
    doc->m_StructureDone = structure;
    doc->UpdateAllViews(nullptr);
  }
  void Click(int id) { Press(id); }
  // Back to the control panel without finishing the module.
  void BackToPanel() {
    SwitchFrameView<CWelcomeView>(Frame()->ActiveChild());
    UiDriver::Flush();
    ASSERT_NE(Panel(), nullptr);
  }
  void Finish() {
    if (auto* load = dynamic_cast<CLoadView*>(Active())) {
      load->Control<QAbstractButton>(dlg::LoadView::kFinishedTraffic)->click();
      UiDriver::Flush();
      ASSERT_NE(Panel(), nullptr) << "Finished Traffic returns to the control panel";
      return;
    }
    if (auto* output = dynamic_cast<COutputView*>(Active())) {
      UiDriver(*output).Click(dlg::Output::kGoBack);
    } else {
      auto* module = dynamic_cast<ModuleStandInView*>(Active());
      ASSERT_NE(module, nullptr);
      module->FinishedButton()->click();
    }
    UiDriver::Flush();
    ASSERT_NE(Panel(), nullptr) << "Finished returns to the control panel";
  }
};

template <class V>
bool Is(platform::View* view) {
  return dynamic_cast<V*>(view) != nullptr;
}
using ViewTest = bool (*)(platform::View*);

struct ButtonCase {
  int button;
  const char* message;  // empty: the view opens
  ViewTest opens;
  const char* name;
};

// A new project marked complete has no layer moduli: the output opens and
// says that the analysis refused them, with no result.
constexpr const char* kNoModuliRefusal =
    "Fall: the layered elastic analysis refused its input: A layer modulus is invalid: every modulus must be "
    "greater than zero.";

TEST_F(ControlPanelTest, EachButtonOpensItsModuleOrNamesWhatIsMissing) {
  constexpr const char* kAll = "All modules must be completed before viewing Output";
  struct FlagCase {
    bool climate, traffic, structure;
    const char* traffic_;
    const char* structure_;
    const char* output;
  };
  const FlagCase cases[] = {
      {false, false, false, "Climate must be completed first.", "Climate and Traffic must be completed first.", kAll},
      {true, false, false, "", "Climate and Traffic must be completed first.", kAll},
      {false, true, false, "Climate must be completed first.", "", kAll},
      {false, false, true, "Climate must be completed first.", "Climate and Traffic must be completed first.", kAll},
      {true, true, false, "", "", "Structure must be completed before viewing Output"},
      {true, false, true, "", "Climate and Traffic must be completed first.",
       "Traffic must be completed before viewing Output"},
      {false, true, true, "Climate must be completed first.", "", "Climate must be verified after changing location."},
      {true, true, true, "", "", ""},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "climate " << c.climate << " traffic " << c.traffic << " structure "
                                      << c.structure);
    const ButtonCase buttons[] = {
        {dlg::ControlPanel::kInfoButton, "", &Is<CInfoView>, "info"},
        {dlg::ControlPanel::kClimateButton, "", &Is<CEnvirView>, "climate"},
        {dlg::ControlPanel::kTrafficButton, c.traffic_, &Is<CESALView>, "traffic"},
        {dlg::ControlPanel::kStructureButton, c.structure_, &Is<CStrucView>, "structure"},
        {dlg::ControlPanel::kOutputButton, c.output, &Is<COutputView>, "output"},
    };
    for (const ButtonCase& b : buttons) {
      SCOPED_TRACE(b.name);
      SetFlags(false, c.climate, c.traffic, c.structure);
      platform::View* panel = Active();
      if (*b.message) recorder.Expect(b.message);
      const bool output = b.button == dlg::ControlPanel::kOutputButton && !*b.message;
      if (output) recorder.Expect(kNoModuliRefusal);
      Click(b.button);
      if (*b.message) {
        EXPECT_EQ(Active(), panel) << "a refused module leaves the control panel in place";
        EXPECT_EQ(recorder.Log().back().text, b.message);
      } else {
        EXPECT_TRUE(b.opens(Active()));
        EXPECT_EQ(Active()->GetDocument(), doc);
        BackToPanel();
      }
      ASSERT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
    }
  }
  // The new project's first looks work out what the climate, traffic and
  // structure derive from its inputs (the map point's climate, the design
  // ESALs, the level's default properties): what the runs read moved.
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(ControlPanelTest, TrafficOpensTheViewOfTheProjectsTrafficKind) {
  doc->m_ClimateDone = 1;
  doc->LoadSpectrum = 1;
  doc->UpdateAllViews(nullptr);
  Click(dlg::ControlPanel::kTrafficButton);
  EXPECT_TRUE(Is<CLoadView>(Active()));
  Finish();
  EXPECT_EQ(Panel()->TrafficKind(), 1) << "the new panel reads the kind again";
}

TEST_F(ControlPanelTest, ChangingTheTrafficKindClearsTrafficAndOpensTheNewKind) {
  doc->ResearchMode = 1;
  SetFlags(true, true, true, true);
  ASSERT_TRUE(Panel()->GetDlgItem(dlg::ControlPanel::kLoadSpectrumRadio)->isVisible());

  Click(dlg::ControlPanel::kEsalRadio);  // already chosen: nothing happens
  EXPECT_NE(Panel(), nullptr);
  EXPECT_EQ(doc->m_TrafficDone, 1);

  Click(dlg::ControlPanel::kLoadSpectrumRadio);
  EXPECT_TRUE(Is<CLoadView>(Active()));
  EXPECT_EQ(doc->LoadSpectrum, 1);
  EXPECT_EQ(doc->m_TrafficDone, 0);
  EXPECT_EQ(doc->m_StructureDone, 1);
  Finish();

  // Without climate the new kind is stored but the traffic view stays shut.
  SetFlags(true, false, true, true);
  recorder.Expect("Climate must be completed first.");
  Click(dlg::ControlPanel::kEsalRadio);
  EXPECT_NE(Panel(), nullptr);
  EXPECT_EQ(doc->LoadSpectrum, 0);
  EXPECT_EQ(doc->m_TrafficDone, 0);
}

TEST_F(ControlPanelTest, ModeControlsFollowTheMode) {
  struct Case {
    int research, trtable;
    bool radios, link;
  } cases[] = {{0, 0, false, true}, {1, 0, true, false}, {0, 1, false, false}, {1, 1, true, false}};
  for (const Case& c : cases) {
    doc->ResearchMode = c.research;
    doc->TRTABLE = c.trtable;
    doc->UpdateAllViews(nullptr);
    SCOPED_TRACE(::testing::Message() << c.research << c.trtable);
    EXPECT_EQ(Panel()->GetDlgItem(dlg::ControlPanel::kEsalRadio)->isVisible(), c.radios);
    EXPECT_EQ(Panel()->GetDlgItem(dlg::ControlPanel::kLoadSpectrumRadio)->isVisible(), c.radios);
    EXPECT_EQ(Panel()->GetDlgItem(dlg::ControlPanel::kDownloadLink)->isVisible(), c.link);
    EXPECT_EQ(Panel()->GetDlgItem(dlg::ControlPanel::kLinkNote)->isVisible(), c.link);
  }
  EXPECT_EQ(CWelcomeView::ModeCaption(CWelcomeView::BannerLines(true, true)), "RESEARCH MODE: NOT FOR DESIGN USE");
  EXPECT_EQ(CWelcomeView::ModeCaption(CWelcomeView::BannerLines(false, true)), "TEST MODE: NOT FOR DESIGN USE");
  EXPECT_EQ(CWelcomeView::ModeCaption(CWelcomeView::BannerLines(false, false)), "");
}

TEST_F(ControlPanelTest, PicturesShowCompletionAndExportButtonFollowsTheOption) {
  SetFlags(true, true, true, false);
  EXPECT_TRUE(Panel()->ShowsCompleted(dlg::ControlPanel::kInfoButton));
  EXPECT_TRUE(Panel()->ShowsCompleted(dlg::ControlPanel::kClimateButton));
  EXPECT_TRUE(Panel()->ShowsCompleted(dlg::ControlPanel::kTrafficButton));
  EXPECT_FALSE(Panel()->ShowsCompleted(dlg::ControlPanel::kStructureButton));
  EXPECT_FALSE(Panel()->ShowsCompleted(dlg::ControlPanel::kOutputButton));
  EXPECT_FALSE(Panel()->GetDlgItem(dlg::ControlPanel::kExportButton)->isVisible());

  doc->m_Export7Enabled() = 1;
  SetFlags(false, true, true, true);
  EXPECT_FALSE(Panel()->ShowsCompleted(dlg::ControlPanel::kInfoButton));
  EXPECT_TRUE(Panel()->ShowsCompleted(dlg::ControlPanel::kOutputButton));
  EXPECT_TRUE(Panel()->ShowsCompleted(dlg::ControlPanel::kExportButton));
  EXPECT_TRUE(Panel()->GetDlgItem(dlg::ControlPanel::kExportButton)->isVisible());
}

// The keyboard focus waits on the module to do next, and its button shows
// the focused picture (dark red border): Climate on a new project, then
// Traffic, Structure and Output as the modules are completed, the last rule
// that applies winning. Tab goes on from there in the form's order.
TEST_F(ControlPanelTest, FocusWaitsOnTheNextModuleToComplete) {
  using Ids = dlg::ControlPanel;
  QApplication::setActiveWindow(Frame());
  const auto focusedPicture = [](QWidget* button) {
    return button->grab().toImage().pixelColor(2, button->height() / 2) == QColor(128, 0, 0);
  };
  UiDriver::Flush();
  EXPECT_EQ(QApplication::focusWidget(), Panel()->GetDlgItem(Ids::kClimateButton)) << "a new project";
  struct Case {
    bool info, climate, traffic, structure;
    int focused;
  };
  const Case cases[] = {
      {true, false, false, false, Ids::kClimateButton},   {true, true, false, false, Ids::kTrafficButton},
      {true, true, true, false, Ids::kStructureButton},   {true, true, true, true, Ids::kOutputButton},
      {false, false, true, false, Ids::kStructureButton}, {false, true, false, true, Ids::kTrafficButton},
      {false, false, false, true, Ids::kClimateButton},   {false, false, false, false, Ids::kClimateButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.info << c.climate << c.traffic << c.structure);
    SetFlags(c.info, c.climate, c.traffic, c.structure);
    UiDriver::Flush();
    QWidget* button = Panel()->GetDlgItem(c.focused);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(focusedPicture(button));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Panel()->GetDlgItem(Ids::kTrafficButton));
  EXPECT_FALSE(focusedPicture(Panel()->GetDlgItem(Ids::kClimateButton)));

  // The panel of a window that is not active keeps its choice to itself.
  ASSERT_TRUE(Frame()->ExecuteCommand(57648));
  platform::ChildFrame* second = Frame()->ActiveChild();
  SetFlags(true, true, false, false);
  UiDriver::Flush();
  EXPECT_EQ(Frame()->ActiveChild(), second);
  EXPECT_EQ(QApplication::focusWidget(), Panel()->GetDlgItem(Ids::kTrafficButton));
}

// Return and the keypad's Enter on the module button that has the focus
// press it once, as Space and a click do: with the focus where the panel
// puts it as the modules before are finished (Project Information one
// Shift+Tab before Climate; Output before Structure one Tab after it), the
// module opens, or its refusal comes as a click brings it. Space as before.
TEST_F(ControlPanelTest, ReturnOnTheFocusedModuleButtonPressesIt) {
  using Ids = dlg::ControlPanel;
  QApplication::setActiveWindow(Frame());
  struct Case {
    const char* name;
    bool info, climate, traffic, structure;
    const char* moves;  // keys from the focus the panel gave
    int button;         // the button they reach
    ViewTest opens;
    const char* message;  // the refusal; empty when the module opens
  };
  const Case cases[] = {
      {"Project Information", false, false, false, false, "⇤", Ids::kInfoButton, &Is<CInfoView>, ""},
      {"Climate", true, false, false, false, "", Ids::kClimateButton, &Is<CEnvirView>, ""},
      {"Traffic", true, true, false, false, "", Ids::kTrafficButton, &Is<CESALView>, ""},
      {"Structure", true, true, true, false, "", Ids::kStructureButton, &Is<CStrucView>, ""},
      {"Output", true, true, true, true, "", Ids::kOutputButton, &Is<COutputView>, ""},
      {"Output before Structure", true, true, true, false, "⇥", Ids::kOutputButton, nullptr,
       "Structure must be completed before viewing Output"},
      {"Output after the location changed", false, false, true, true, "", Ids::kOutputButton, nullptr,
       "Climate must be verified after changing location."},
  };
  for (const Case& c : cases)
    for (const char* key : {"⏎", "⌤", " "}) {
      SCOPED_TRACE(std::string(c.name) + ", " + (*key == ' ' ? "Space" : key));
      SetFlags(c.info, c.climate, c.traffic, c.structure);
      UiDriver::Flush();
      platform::View* panel = Active();
      UiDriver::PressKeys(c.moves);
      ASSERT_EQ(QApplication::focusWidget(), Panel()->GetDlgItem(c.button));
      if (*c.message) recorder.Expect(c.message);
      else if (c.button == Ids::kOutputButton) recorder.Expect(kNoModuliRefusal);
      UiDriver::PressKeys(key);
      if (*c.message) {
        EXPECT_EQ(Active(), panel) << "a refused module leaves the control panel in place";
      } else {
        EXPECT_TRUE(c.opens(Active()));
        BackToPanel();
      }
      ASSERT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures());
    }
}

// The export button hides none of the banner's texts in any mode (the
// CAUTION lines of research and TRTABLE mode run under its old place).
TEST_F(ControlPanelTest, ExportButtonHidesNoBannerText) {
  doc->m_Export7Enabled() = 1;
  doc->UpdateAllViews(nullptr);
  const QRect button = Panel()->ControlRect(dlg::ControlPanel::kExportButton);
  ASSERT_TRUE(Panel()->GetDlgItem(dlg::ControlPanel::kExportButton)->isVisible());
  QImage image(Panel()->size(), QImage::Format_RGB32);
  platform::qt::QtDeviceContext dc(&image);
  for (const auto& [research, trtable] : {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
    for (const CWelcomeView::BannerText& t : CWelcomeView::BannerTexts(research, trtable)) {
      dc.SelectFont(CreatePointFont(dc, MakeLogFont(t.points, 0, "Arial", t.bold, false)));
      const platform::Size extent = dc.GetTextExtent(t.text);
      const QRect text(t.centred ? t.at.x - extent.cx / 2 : t.at.x, t.at.y, extent.cx, extent.cy);
      EXPECT_FALSE(button.intersects(text)) << t.text;
    }
  }
}

TEST_F(ControlPanelTest, ModuleViewsRefuseModeChanges) {
  doc->ResearchMode = 1;
  doc->UpdateAllViews(nullptr);
  Click(dlg::ControlPanel::kClimateButton);
  ASSERT_TRUE(Is<CEnvirView>(Active()));
  for (int id : {33025, 33026}) {
    recorder.Expect("Return to the Main Control Panel to change modes.");
    EXPECT_TRUE(Frame()->ExecuteCommand(id));
  }
  EXPECT_EQ(doc->ResearchMode, 1);
  EXPECT_FALSE(Frame()->ExecuteCommand(33093)) << "TRTABLE is disabled in module views";
  EXPECT_EQ(doc->TRTABLE, 0);
}

}  // namespace

namespace {

TEST_F(ControlPanelTest, SwitchingToTheActiveViewsClassChangesNothing) {
  platform::View* panel = Active();
  EXPECT_EQ(SwitchFrameView<CWelcomeView>(Frame()->ActiveChild()), nullptr);
  EXPECT_EQ(SwitchFrameView<CInfoView>(nullptr), nullptr);
  UiDriver::Flush();
  EXPECT_EQ(Active(), panel);

  doc->SetModifiedFlag(true);
  platform::View* info = SwitchFrameView<CInfoView>(Frame()->ActiveChild());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->geometry(), QRect(0, 0, 630, 406)) << "the new view takes the old one's place";
  UiDriver::Flush();
  EXPECT_EQ(Active(), info);
  EXPECT_EQ(ActiveDocument(), doc) << "the document outlives its only view";
  EXPECT_TRUE(doc->IsModified());
}

}  // namespace

namespace {

TEST_F(ControlPanelTest, ModeChangeClearsModulesAndChecksTheActiveMode) {
  auto check = [this](int id) {
    platform::CmdUI ui(id);
    for (platform::CmdTarget* target : Frame()->CommandRoute())
      if (target->OnUpdateCmdUI(ui)) break;
    return ui.Check();
  };
  struct Case {
    int command;
    int design, research, trtable;
    int loadSpectrum;
  } cases[] = {{33026, 0, 1, 0, 0}, {33093, 0, 0, 1, 1}, {33025, 1, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    SetFlags(true, true, true, true);
    ASSERT_TRUE(Frame()->ExecuteCommand(c.command));
    EXPECT_EQ(doc->m_InfoDone, 1);
    EXPECT_EQ(doc->m_ClimateDone + doc->m_TrafficDone + doc->m_StructureDone, 0);
    EXPECT_FALSE(Panel()->ShowsCompleted(dlg::ControlPanel::kClimateButton));
    EXPECT_EQ(doc->LoadSpectrum, c.loadSpectrum);
    EXPECT_EQ(check(33025), c.design);
    EXPECT_EQ(check(33026), c.research);
    EXPECT_EQ(check(33093), c.trtable);
  }
  // In a module view the check mark follows the active mode as well.
  ASSERT_TRUE(Frame()->ExecuteCommand(33093));
  Click(dlg::ControlPanel::kClimateButton);
  ASSERT_TRUE(Is<CEnvirView>(Active()));
  EXPECT_EQ(check(33025), 0) << "TRTABLE is not Design";
  EXPECT_EQ(check(33026), 0);
}

}  // namespace

namespace {

TEST_F(ControlPanelTest, ResearchOnlyOptionsAreRefusedInOtherModes) {
  auto check = [this](int id) {
    platform::CmdUI ui(id);
    for (platform::CmdTarget* target : Frame()->CommandRoute())
      if (target->OnUpdateCmdUI(ui)) break;
    return ui.Check();
  };
  struct Case {
    int command;
    int CLayrixDoc::*field;
    int value;
    int uncheckedPartner;
  } cases[] = {{33044, &CLayrixDoc::m_FWDRegularIntervals, 0, 33043},
               {33049, &CLayrixDoc::m_FWDMeanModulus, 1, 33050},
               {33058, &CLayrixDoc::Perpetual, 1, 33057}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const int before = doc->*c.field;
    doc->SetModifiedFlag(false);
    recorder.Expect("Layrix must be in Research Mode to make this selection.");
    ASSERT_TRUE(Frame()->ExecuteCommand(c.command));
    EXPECT_EQ(doc->*c.field, before);
    EXPECT_FALSE(doc->IsModified()) << "a refused option changes nothing";

    doc->ResearchMode = 1;
    ASSERT_TRUE(Frame()->ExecuteCommand(c.command));
    EXPECT_EQ(doc->*c.field, c.value);
    EXPECT_EQ(check(c.command), 1);
    EXPECT_EQ(check(c.uncheckedPartner), 0);
    EXPECT_TRUE(doc->IsModified()) << "the project file keeps the option";
    // The partner works in every mode.
    doc->ResearchMode = 0;
    ASSERT_TRUE(Frame()->ExecuteCommand(c.uncheckedPartner));
    EXPECT_EQ(doc->*c.field, before);
    EXPECT_EQ(check(c.uncheckedPartner), 1);
  }
}

// The options, the modes and the traffic kind are kept in the project file:
// a change of any of them marks the project modified, so that closing asks
// to save it; choosing what is already set marks nothing.
TEST_F(ControlPanelTest, EveryChangeOfAnOptionAModeOrTheTrafficKindMarksTheProjectModified) {
  doc->ResearchMode = 1;
  doc->UpdateAllViews(nullptr);
  struct Case {
    int command;
    bool changes;
  } cases[] = {
      {33043, false},  // Regular Intervals: already so
      {33044, true},   // Near Cracks
      {33043, true},   {33049, true}, {33049, false}, {33050, true}, {33058, true}, {33058, false},
      {33057, true},
      {33025, true},   // Design
      {33025, false},  // Design again: every reset already made
      {33093, true},   // TRTABLE
      {33026, true},   // Research
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    doc->SetModifiedFlag(false);
    ASSERT_TRUE(Frame()->ExecuteCommand(c.command));
    EXPECT_EQ(doc->IsModified(), c.changes);
  }

  // Completed modules make a repeated mode choice a change: it opens them again.
  SetFlags(true, true, true, true);
  doc->SetModifiedFlag(false);
  ASSERT_TRUE(Frame()->ExecuteCommand(33026));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->m_ClimateDone, 0);

  // Output clears a load-spectrum project's batch selections: a change when
  // there were some.
  doc->LoadSpectrum = 1;
  doc->m_OutputInt5 = 1;
  SetFlags(true, false, false, false);
  doc->SetModifiedFlag(false);
  for (bool changes : {true, false}) {
    recorder.Expect("All modules must be completed before viewing Output");
    Click(dlg::ControlPanel::kOutputButton);
    EXPECT_EQ(doc->IsModified(), changes);
    EXPECT_EQ(doc->m_OutputInt5, 0);
    doc->SetModifiedFlag(false);
  }

  // The traffic kind: the other radio marks, the same one does not.
  doc->LoadSpectrum = 0;
  SetFlags(true, true, true, true);
  doc->SetModifiedFlag(false);
  Click(dlg::ControlPanel::kEsalRadio);
  EXPECT_FALSE(doc->IsModified());
  Click(dlg::ControlPanel::kLoadSpectrumRadio);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->LoadSpectrum, 1);
  EXPECT_EQ(doc->m_TrafficDone, 0);
}

}  // namespace

