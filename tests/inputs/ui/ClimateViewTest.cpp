// The climate view with its Map and Details pages, driven through the
// control panel as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTest>

#include "../../app/ui/ProjectFixture.h"
#include "engine/ui/ViewHelpers.h"
#include "inputs/ui/EnvirView.h"

namespace {

class ClimateViewTest : public ProjectAppTest {
 protected:
  void SetUp() override {
    ProjectAppTest::SetUp();
    doc->SetModifiedFlag(false);
  }
  CEnvirView* View() const { return dynamic_cast<CEnvirView*>(Active()); }
  void OpenClimate() {
    Press(dlg::ControlPanel::kClimateButton);
    ASSERT_NE(View(), nullptr);
  }
};

TEST_F(ClimateViewTest, LookingChangesNothing) {
  OpenClimate();
  EXPECT_FALSE(doc->IsModified());
  View()->Sheet().SetActivePage(1);
  EXPECT_FALSE(doc->IsModified());
  doc->UpdateAllViews(nullptr);
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
namespace {
TEST_F(ClimateViewTest, ProbeInfo) {
  Press(dlg::ControlPanel::kInfoButton);
  EXPECT_FALSE(doc->IsModified());
  SwitchFrameView<CWelcomeView>(Frame()->ActiveChild());
  UiDriver::Flush();
  EXPECT_FALSE(doc->IsModified());
  OpenClimate();
  EXPECT_FALSE(doc->IsModified());
  SwitchFrameView<CWelcomeView>(Frame()->ActiveChild());
  UiDriver::Flush();
  EXPECT_FALSE(doc->IsModified());
}
}
