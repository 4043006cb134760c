// The R-value design dialog driven as a user would: what opening shows and
// hides, the options that switch the R-value and standard deviation edits,
// the refused entries and their boxes, the lifts dialog a layer with lifts
// opens (the keys typed on as it opens dropped), and what OK and Cancel hand
// back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/LayrixDoc.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"
#include "support/Fakes.h"
#include "support/HmaFixtures.h"
#include "tools/ui/HMAMixDialog.h"
#include "tools/ui/RValueDesignDialog.h"

namespace {

using Ids = dlg::RValueDesign;

// The dialog as painted; saved for a person to look at when LAYRIX_SHOT_DIR
// names a folder. The HMA band (row 0) and the subgrade band (row 3) carry
// their layer colours.
void Look(CRValueDesignDialog& dialog, const char* name) {
  const QImage image = dialog.grab().toImage();
  if (const char* dir = std::getenv("LAYRIX_SHOT_DIR")) image.save(QString(dir) + "/" + name + ".png");
  const QRect area = dialog.PaintArea().translated(dialog.Client()->mapTo(&dialog, QPoint(0, 0)));
  const int rowHeight = area.height() / 4;
  EXPECT_EQ(image.pixelColor(area.right() - 2, area.top() + 2), QColor(128, 0, 0));
  EXPECT_EQ(image.pixelColor(area.right() - 2, area.top() + 3 * rowHeight + 2), QColor(96, 64, 0));
}

class RValueDesignDialogTest : public StrictMessagesTest {
 protected:
  // HMA 4 in. over an aggregate base 8 in. over a Select Granular subbase
  // 6 in. over an engineered-soil subgrade of R-value 20; 1 million ESALs.
  void SetUp() override {
    doc.HMALayers = 3;
    doc.m_EvalLayer = 3;
    const int types[4] = {0, 2, 3, 4};
    for (int i = 0; i < 4; ++i) doc.nMat[i] = types[i];
    doc.LayerMaterialCodes[2][3] = 2;
    doc.LayerMaterialCodes[0][0] = 27;  // PG58-28
    doc.H[0] = 4;
    doc.H[1] = 8;
    doc.H[2] = 6;
    doc.m_LifetimeESALs = 1000000;
    doc.SoilTestValues[0][1][3] = 20;
    doc.m_RValueStdDev() = 5;
    doc.m_UseDefaultRStdDev() = 0;
    doc.BinderWarning = 0;
    doc.m_LayerColor[0] = 128000000;  // dark red
    doc.m_LayerColor[4] = 96064000;
    doc.SetModifiedFlag(false);
  }

  // Runs the dialog with `drive`; `nested` answers any dialog it opens.
  bool Run(RValueDesignExchange& design, std::function<void(CRValueDesignDialog&, UiDriver&)> drive,
           std::function<void(QDialog&)> nested = [](QDialog& d) { d.reject(); }) {
    platform::ScopedModalHook hook([&](QDialog& d) {
      if (auto* dialog = dynamic_cast<CRValueDesignDialog*>(&d)) {
        UiDriver driver(*dialog);
        drive(*dialog, driver);
      } else {
        nested(d);
      }
    });
    return RunRValueDesignDialog(doc, design);
  }

  RValueDesignExchange Design() { return RValueDesignExchangeOf(doc, "road.lyx"); }

  CLayrixDoc doc;
};

TEST_F(RValueDesignDialogTest, OpeningShowsTheLayersAndTheRequiredGE) {
  RValueDesignExchange design = Design();
  EXPECT_FALSE(Run(design, [](CRValueDesignDialog& dialog, UiDriver& d) {
    EXPECT_EQ(d.Text(Ids::kDesignEsals), "1.000");
    EXPECT_EQ(d.Text(Ids::kRValue), "20.0");
    EXPECT_EQ(d.Text(Ids::kStdDev), "5.0");
    // Design R 15 at 1 M ESALs: 28.6098 (python3 transcription of the chart).
    EXPECT_EQ(d.Text(Ids::kRequiredGE), "28.6 in.");
    EXPECT_EQ(d.Text(Ids::kThickness1), "4.00");
    EXPECT_EQ(d.Text(Ids::kThickness2), "8.0");
    EXPECT_EQ(d.Text(Ids::kFactor1), "2.25");
    EXPECT_EQ(d.Text(Ids::kFactor3), "0.50");
    EXPECT_EQ(d.Text(Ids::kFactor4), "") << "the subgrade";
    EXPECT_EQ(d.Text(Ids::kLayerGE3), "3.00");
    EXPECT_EQ(d.Text(Ids::kPavementGE), "20.0");
    EXPECT_EQ(dialog.m_Design.rows[0].label, "HMA: PG58-28");
    EXPECT_FALSE(d.Visible(Ids::kUseAdjustedRValue)) << "research mode only";
    EXPECT_TRUE(d.Visible(Ids::kThickness3));
    EXPECT_FALSE(d.Visible(Ids::kThickness4)) << "the subgrade has no thickness here";
    EXPECT_FALSE(d.Visible(Ids::kSpin4));
    Look(dialog, "rvalue-design");
    d.Click(cmd::kCancel);
  }));
}

TEST_F(RValueDesignDialogTest, OptionsSwitchTheRValueAndStandardDeviation) {
  doc.ResearchMode = 1;
  RValueDesignExchange design = Design();
  ASSERT_TRUE(Run(design, [](CRValueDesignDialog& dialog, UiDriver& d) {
    ASSERT_TRUE(d.Visible(Ids::kUseAdjustedRValue));
    d.Click(Ids::kUseDefaultStdDev);
    EXPECT_FALSE(d.Enabled(Ids::kStdDev));
    EXPECT_EQ(d.Text(Ids::kStdDev), "8.0");
    d.Click(Ids::kUseAdjustedRValue);
    EXPECT_EQ(d.Text(Ids::kRValueLabel), "Adjusted R-Value");
    EXPECT_EQ(d.Text(Ids::kRValue), "26.7");
    EXPECT_FALSE(d.Enabled(Ids::kRValue));
    EXPECT_EQ(d.Text(Ids::kStdDev), "");
    EXPECT_EQ(d.Text(Ids::kLayerGE3), "") << "the subbase counts as subgrade";
    EXPECT_EQ(d.Text(Ids::kRequiredGE), "22.9 in.");  // (1 M, 26.738) 22.874
    Look(dialog, "rvalue-design-adjusted");
    d.Click(cmd::kOk);
  }));
  EXPECT_EQ(design.useAdjustedRValue, 1);
  EXPECT_EQ(design.useDefaultStdDev, 1);
  EXPECT_EQ(design.rValueText, "20.0") << "the adjusted value shown is not the subgrade's";
  EXPECT_EQ(design.stdDev, 5.0) << "the user's value stays";
}

TEST_F(RValueDesignDialogTest, RefusedEntriesTellAndCorrect) {
  RValueDesignExchange design = Design();
  boxes.Expect(kStdDevMessage);
  boxes.Expect("Layer Thickness must be no greater than 1,000 in.");
  boxes.Expect("is assumed to be a leveling course");
  boxes.Expect("Average R-Value must be at least 0.");
  boxes.Expect("Design ESALs must be no greater than 2,147.483 million.");
  ASSERT_TRUE(Run(design, [](CRValueDesignDialog& dialog, UiDriver& d) {
    d.Enter(Ids::kStdDev, "0");
    EXPECT_EQ(d.Text(Ids::kStdDev), "8.0");
    d.Enter(Ids::kThickness3, "1200");
    EXPECT_EQ(d.Text(Ids::kThickness3), "1000.0");
    d.Enter(Ids::kThickness2, "2");
    EXPECT_EQ(d.Text(Ids::kThickness2), "2.0") << "a leveling course is kept";
    d.Enter(Ids::kRValue, "-5");
    EXPECT_EQ(d.Text(Ids::kRValue), "20.0") << "the value before stays";
    d.Type(Ids::kRValue, "5");
    EXPECT_EQ(d.Text(Ids::kRequiredGE), "") << "blank while typing";
    d.Leave(Ids::kRValue);
    EXPECT_EQ(d.Text(Ids::kRequiredGE), "out of range") << "design R 5 - 2 = 3";
    d.Enter(Ids::kDesignEsals, "3000");
    EXPECT_EQ(dialog.m_Design.esals, 2147483000);
    d.Click(cmd::kOk);
  }));
  EXPECT_EQ(design.rows[2].thickness, 1000.0);
  EXPECT_EQ(design.rows[1].thickness, 2.0);
  EXPECT_EQ(design.rValueText, "5.0");
  EXPECT_FALSE(doc.IsModified()) << "the dialog leaves the project to its opener";
}

TEST_F(RValueDesignDialogTest, SpinsStepAndALayerWithLiftsOpensItsDialog) {
  RValueDesignExchange design = Design();
  ASSERT_TRUE(Run(design, [](CRValueDesignDialog&, UiDriver& d) {
    d.Spin(Ids::kSpin1, +1);
    EXPECT_EQ(d.Text(Ids::kThickness1), "4.50");
    d.Spin(Ids::kSpin2, -1);
    EXPECT_EQ(d.Text(Ids::kThickness2), "7.0");
    d.Click(cmd::kOk);
  }));
  EXPECT_EQ(design.rows[0].thickness, 4.5);

  SetTwoLiftProject(doc);
  design = Design();
  int lifts = 0;
  Run(
      design,
      [](CRValueDesignDialog&, UiDriver& d) {
        d.Spin(Ids::kSpin1, +1);
        EXPECT_EQ(d.Text(Ids::kThickness1), "5.00") << "Cancel in the lifts dialog leaves it";
        d.Click(cmd::kCancel);
      },
      [&lifts](QDialog& d) {
        lifts += dynamic_cast<CHMAMixDialog*>(&d) != nullptr;
        d.reject();
      });
  EXPECT_EQ(lifts, 1);
  EXPECT_FALSE(doc.IsModified());
}

// A thickness typed into the first row (asphalt in two lifts, 2 + 2 in.) and
// left with Tab, Return or the keypad's Enter opens the lift editor once: the
// text typed gives way to the thickness held, so that the editor taking the
// focus from the edit (Return leaves it there) opens no second one. The keys
// typed on reach it as soon as it shows, the key clock standing, and are
// dropped, a Tab onto the speed too: after a click on OK or Cancel the speed
// and every lift are as they were.
TEST_F(RValueDesignDialogTest, KeysTypedOnAsTheLiftEditorOpensAreDropped) {
  struct LeavingKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const LeavingKey keys[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier},
                             {"Return", Qt::Key_Return, Qt::NoModifier},
                             {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
  SetTwoLiftProject(doc);
  doc.HMALifts[1] = 2;
  doc.H[0] = 4;
  GiveBackHmaLayer(doc, 0);
  const std::vector<double> before = SpeedAndThicknesses(doc);
  for (const LeavingKey& leaving : keys) {
    for (const int button : {cmd::kOk, cmd::kCancel}) {
      SCOPED_TRACE(std::string(leaving.name) + (button == cmd::kOk ? ", OK" : ", Cancel"));
      RValueDesignExchange design = Design();
      int lifts = 0;
      Run(
          design,
          [&](CRValueDesignDialog& dialog, UiDriver& d) {
            d.Type(Ids::kThickness1, "5");
            QTest::keyClick(QApplication::focusWidget(), leaving.key, leaving.modifiers);
            // Return and Enter go on to OK once the editor has closed.
            if (dialog.isVisible()) d.Click(cmd::kCancel);
          },
          [&](QDialog& d) {
            ++lifts;
            ASSERT_NE(dynamic_cast<CHMAMixDialog*>(&d), nullptr);
            UiDriver::TypeOn("\t8\t");
            ASSERT_TRUE(d.isVisible()) << "a key typed on closed the dialog";
            UiDriver(dynamic_cast<platform::Dialog&>(d)).Click(button);
          });
      EXPECT_EQ(lifts, 1);
      EXPECT_EQ(SpeedAndThicknesses(doc), before);
    }
  }
}

}  // namespace
