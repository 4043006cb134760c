// View > Damage Options > View Threshold Values on the control panel: the
// project's thresholds go into the dialog, OK with a change stores both and
// marks the project modified, anything else leaves the project as it was.
#include <gtest/gtest.h>

#include "support/AppFixture.h"
#include "app/LayrixDoc.h"
#include "app/ui/DamageThresholdsDialog.h"
#include "platform/qt/Dialog.h"
#include "support/ShownMessageBoxes.h"

#include <QTest>

namespace {

class DamageThresholdsTest : public LayrixAppTest {
 protected:
  void SetUp() override {
    Start({}, /*realDocument=*/true);
    doc = dynamic_cast<CLayrixDoc*>(ActiveDocument());
    ASSERT_NE(doc, nullptr);
    doc->m_HMAThreshold = -60;
    doc->m_SoilThreshold = 280;
    doc->SetModifiedFlag(false);
  }
  CLayrixDoc* doc = nullptr;
};

TEST_F(DamageThresholdsTest, OkWritesTheProjectAndCancelLeavesIt) {
  struct Case {
    const char* name;
    int research;
    const char* hma;   // typed into 1326, null: left alone
    const char* soil;  // typed into 1327
    bool defaults;     // press the defaults button
    int button;
    double hmaAfter, soilAfter;
    bool modified;
    double hmaBefore = -60;
  };
  const Case cases[] = {
      {"edited, OK", 1, "-50", "250", false, 1, -50, 250, true},
      {"one edited, OK", 1, nullptr, "310.5", false, 1, -60, 310.5, true},
      // The ranges include their bounds.
      {"outer bounds, OK", 1, "-1000", "1000", false, 1, -1000, 1000, true},
      {"inner bounds, OK", 1, "0", "0", false, 1, 0, 0, true},
      {"edited, Cancel", 1, "-50", "250", false, 2, -60, 280, false},
      {"defaults, OK", 1, nullptr, nullptr, true, 1, -70, 300, true},
      {"defaults, Cancel", 1, nullptr, nullptr, true, 2, -60, 280, false},
      {"unchanged, OK", 1, nullptr, nullptr, false, 1, -60, 280, false},
      // "-60" shows it; untouched, it stays bit for bit and nothing changed.
      {"unchanged, a value its text rounds, OK", 1, nullptr, nullptr, false, 1, -60.000000000000007, 280, false,
       -60.000000000000007},
      {"read-only, OK", 0, nullptr, nullptr, false, 1, -60, 280, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc->m_HMAThreshold = c.hmaBefore;
    doc->m_SoilThreshold = 280;
    doc->SetModifiedFlag(false);
    doc->ResearchMode = c.research;
    std::string shownHma, shownSoil, caption;
    bool editable = false;
    int ran = 0;
    platform::ScopedModalHook hook([&](QDialog& d) {
      ++ran;
      auto& dialog = dynamic_cast<CDamageThresholdsDialog&>(d);
      UiDriver drive(dialog);
      caption = dialog.windowTitle().toStdString();
      shownHma = drive.Text(1326);
      shownSoil = drive.Text(1327);
      editable = drive.Enabled(1326) && drive.Enabled(1327) && drive.Enabled(1066);
      if (c.hma) drive.Enter(1326, c.hma);
      if (c.soil) drive.Enter(1327, c.soil);
      if (c.defaults) drive.Click(1066);
      drive.Click(c.button);
    });
    ASSERT_TRUE(Frame()->ExecuteCommand(33059));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(caption, "Damage Thresholds");
    EXPECT_EQ(shownHma, "-60");
    EXPECT_EQ(shownSoil, "280");
    EXPECT_EQ(editable, c.research != 0) << "outside research mode the values are read-only";
    EXPECT_EQ(doc->m_HMAThreshold, c.hmaAfter);
    EXPECT_EQ(doc->m_SoilThreshold, c.soilAfter);
    EXPECT_EQ(doc->IsModified(), c.modified);
  }
}

// A refused value costs one box and the focus goes back to it, however the
// user leaves the edit (the boxes really take the focus here).
TEST_F(DamageThresholdsTest, ARefusedThresholdGivesOneBoxAndKeepsTheFocus) {
  doc->ResearchMode = 1;
  ShownMessageBoxes shown(recorder);
  platform::ScopedService<platform::IMessageBox> realBoxes(shown);
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDamageThresholdsDialog&>(d);
    UiDriver drive(dialog);
    QWidget* hma = drive.Control(1326);
    drive.Type(1326, "5");
    recorder.Expect("Please enter a number between -1000 and 0.");
    QTest::keyClick(hma, Qt::Key_Tab);
    UiDriver::Flush();
    EXPECT_EQ(QApplication::focusWidget(), hma);
    recorder.Expect("Please enter a number between -1000 and 0.");
    QTest::mouseClick(drive.Control(1), Qt::LeftButton);
    UiDriver::Flush();
    EXPECT_EQ(QApplication::focusWidget(), hma);
    EXPECT_EQ(recorder.Log().size(), 2u);
    QTest::keyClick(hma, Qt::Key_Escape);
  });
  ASSERT_TRUE(Frame()->ExecuteCommand(33059));
  EXPECT_EQ(doc->m_HMAThreshold, -60);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DamageThresholdsTest, AValueOutOfRangeKeepsTheDialogOpen) {
  doc->ResearchMode = 1;
  platform::ScopedModalHook hook([&](QDialog& d) {
    auto& dialog = dynamic_cast<CDamageThresholdsDialog&>(d);
    UiDriver drive(dialog);
    // Just past each bound, one at a time.
    const std::pair<int, const char*> refused[] = {{1326, "5"}, {1326, "-1000.01"}, {1327, "-0.01"}, {1327, "1000.01"}};
    for (const auto& [id, text] : refused) {
      drive.Type(id, text);
      recorder.Expect(id == 1326 ? "between -1000 and 0." : "between 0 and 1000.");
      dialog.OnOK();
      EXPECT_TRUE(dialog.isVisible()) << "OK refuses " << text << " in " << id;
      drive.Type(id, id == 1326 ? "-5" : "5");  // valid again before the next edit is left
    }
    dialog.EndDialog(2);
  });
  ASSERT_TRUE(Frame()->ExecuteCommand(33059));
  EXPECT_EQ(doc->m_HMAThreshold, -60);
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
