// The main road through the modules, as a user takes it on a new project:
// a climate location (written into the project, as the climate view would
// leave it), the ESAL traffic, a default structure; then the control panel
// shows the three modules complete and the output opens.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>

#include "support/ProjectFixture.h"
#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"
#include "inputs/ui/ESALView.h"
#include "output/ui/OutputView.h"
#include "structure/ui/StrucPPage1.h"
#include "structure/ui/StrucView.h"

namespace {

using Panel = dlg::ControlPanel;

using MainRoadTest = ProjectAppTest;

TEST_F(MainRoadTest, ClimateTrafficAndABasicStructureOpenTheOutput) {
  ASSERT_NE(ControlPanel(), nullptr);
  EXPECT_FALSE(ControlPanel()->ShowsCompleted(Panel::kOutputButton));

  // Climate: the county of the default map point, completed.
  doc->m_CountyIndex = 17;
  doc->m_MapPoint = {120, 193};
  doc->m_ClimateDone = 1;
  doc->UpdateAllViews(nullptr);

  // Traffic: 2.5 million lifetime ESALs.
  Press(Panel::kTrafficButton);
  auto* esal = dynamic_cast<CESALView*>(Active());
  ASSERT_NE(esal, nullptr);
  UiDriver traffic(*esal);
  traffic.Enter(dlg::EsalTraffic::kLifetimeEsals, "2.5");
  traffic.Click(dlg::EsalTraffic::kFinishedTraffic);
  UiDriver::Flush();
  ASSERT_NE(ControlPanel(), nullptr);
  EXPECT_TRUE(ControlPanel()->ShowsCompleted(Panel::kTrafficButton));
  EXPECT_EQ(doc->ESAL, 2500000);

  // Structure: HMA, aggregate base, subbase and engineered soil by default.
  Press(Panel::kStructureButton);
  auto* structure = dynamic_cast<CStrucView*>(Active());
  ASSERT_NE(structure, nullptr);
  UiDriver(*structure->BasicPage()).Click(dlg::BasicStructure::kStructure1);
  UiDriver(*structure).Click(dlg::StrucView::kFinished);
  UiDriver::Flush();

  CWelcomeView* panel = ControlPanel();
  ASSERT_NE(panel, nullptr);
  for (int button : {Panel::kClimateButton, Panel::kTrafficButton, Panel::kStructureButton, Panel::kOutputButton})
    EXPECT_TRUE(panel->ShowsCompleted(button)) << button;
  EXPECT_TRUE(doc->IsModified());

  Press(Panel::kOutputButton);  // no box: the strict recorder would fail
  EXPECT_NE(dynamic_cast<COutputView*>(Active()), nullptr);
}

}  // namespace
