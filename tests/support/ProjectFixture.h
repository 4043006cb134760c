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
  // With the modules it needs marked complete (`climate`, `traffic`), an
  // unmodified project opens the module of `button`: its view, or null.
  template <class V>
  V* OpenModule(int button, bool climate, bool traffic) {
    doc->m_ClimateDone = climate;
    doc->m_TrafficDone = traffic;
    doc->UpdateAllViews(nullptr);
    doc->SetModifiedFlag(false);
    Press(button);
    return dynamic_cast<V*>(Active());
  }

  CLayrixDoc* doc = nullptr;
};
