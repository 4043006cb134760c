#pragma once
// A started program on a new project (the real project document), with the
// control panel that opens its modules.

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "support/AppFixture.h"
#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"

class ProjectAppTest : public LayrixAppTest {
 protected:
  void SetUp() override {
    Start({}, /*realDocument=*/true);
    doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    ASSERT_NE(doc, nullptr);
  }
  platform::View* Active() const { return Frame()->ActiveChild()->GetActiveView(); }
  CWelcomeView* ControlPanel() const { return dynamic_cast<CWelcomeView*>(Active()); }
  // Presses a button of the control panel.
  void Press(int button) {
    ASSERT_NE(ControlPanel(), nullptr);
    auto* control = ControlPanel()->Control<QAbstractButton>(button);
    ASSERT_NE(control, nullptr) << button;
    control->click();
    UiDriver::Flush();
  }
  // With the modules it needs marked complete (`climate`, `traffic`), the
  // project opens the module of `button`: its view, or null. The project is
  // unmodified once the view shows: what the module's first look works out
  // of a project built in code (a new project's design ESALs, the default
  // properties of a structure level), which moves what the runs read and is
  // reported as a change, is not the test's.
  template <class V>
  V* OpenModule(int button, bool climate, bool traffic) {
    doc->m_ClimateDone = climate;
    doc->m_TrafficDone = traffic;
    doc->UpdateAllViews(nullptr);
    Press(button);
    doc->SetModifiedFlag(false);
    return dynamic_cast<V*>(Active());
  }

  CLayrixDoc* doc = nullptr;
};
