// The Pavement Temperature Equation dialog (the depth each asphalt layer's
// temperature is taken at) and the Select Material dialog, driven by id
// through their openers.
#include <gtest/gtest.h>

#include <string>

#include "app/LayrixDoc.h"
#include "base/Units.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "structure/ui/PavementTempDialog.h"
#include "structure/ui/SelectMaterialDialog.h"
#include "support/Fakes.h"
#include "support/UiDriver.h"

namespace {

using Ids = dlg::PavementTemp;

// Each test edits doc, takes its depths with PavementDepthsOf and passes them to Run, whose lambda
// plays the user while the modal dialog is open. What the dialog gave back is checked after Run
// returns.
class TemperatureDepthDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two asphalt layers: 2 in. from the surface, then 4 in.
    doc.m_LastAsphaltLayer = 1;
    // Thicknesses in inches. At a third of the way down, layer 1's depth is 2/3 in. and layer 2's
    // is 2 + 4/3 = 3.33 in., since z is measured from the surface and not from the layer's own
    // top.
    doc.H[0] = 2;
    doc.H[1] = 4;
    // The fraction is a share of the layer's own thickness. Zero is kept for a constant depth,
    // where z alone holds the position.
    for (double& fraction : doc.m_TempDepthFraction) fraction = 1.0 / 3;
    doc.ResearchMode = 1;
  }
  void TearDown() override {
    // Checked after every test, so an expected message still pending fails the test even when all
    // the depths came out right.
    EXPECT_TRUE(recorder.Satisfied()) << ::testing::PrintToString(recorder.Failures())
                                      << " pending: " << ::testing::PrintToString(recorder.Pending());
  }
  // Runs the dialog over the project's depths; `drive` acts in it.
  bool Run(PavementDepths& depths, const std::function<void(UiDriver&, CPavementTempDialog&)>& drive) {
    // The hook has to be in place before the dialog opens, because RunPavementTempDialog does not
    // return until the dialog is closed. Each drive lambda must therefore end with OK or Cancel.
    platform::ScopedModalHook hook([&](QDialog& d) {
      // A cast to a reference throws if some other dialog opens, so a test cannot go on driving
      // the wrong one.
      auto& dialog = dynamic_cast<CPavementTempDialog&>(d);
      UiDriver driver(dialog);
      drive(driver, dialog);
    });
    return RunPavementTempDialog(doc, depths);
  }

  CLayrixDoc doc;
  MessageRecorder recorder;
  // Declared after recorder, which it refers to: members are destroyed in reverse order, so the
  // message box service is put back before the recorder goes.
  platform::ScopedService<platform::IMessageBox> boxes{recorder};
};

TEST_F(TemperatureDepthDialogsTest, BoxesAndTypedDepthsPlaceEachLayersDepth) {
  PavementDepths depths = PavementDepthsOf(doc);
  const bool ok = Run(depths, [this](UiDriver& d, CPavementTempDialog& dialog) {
    EXPECT_EQ(d.Text(Ids::kDepth2), "3.33") << "2 + 4/3 in.";
    EXPECT_TRUE(d.Checked(Ids::kThird2));
    // Half of the 2 in. layer is 1 in., and choosing it must clear the third box.
    d.Click(Ids::kHalf1);
    EXPECT_EQ(d.Text(Ids::kDepth1), "1");
    EXPECT_FALSE(d.Checked(Ids::kThird1));
    // Typed below the layer (2 to 6 in.): held at its bottom, now constant.
    recorder.Expect("Depth must be in the HMA layer.");
    // Layer 2 ends at 2 + 4 = 6 in., so 10 is cut to 6. The message is expected first because it
    // appears during this call.
    d.Enter(Ids::kDepth2, "10");
    EXPECT_EQ(d.Text(Ids::kDepth2), "6");
    EXPECT_TRUE(d.Checked(Ids::kConstant2));
    EXPECT_FALSE(d.Checked(Ids::kThird2));
    // Inside 2 to 6 in., so no second message is expected. The dialog's own copy changes at once,
    // before OK.
    d.Enter(Ids::kDepth2, "4.5");
    EXPECT_DOUBLE_EQ(dialog.m_Depths.z[1], 4.5);
    d.Click(cmd::kOk);
  });
  ASSERT_TRUE(ok);
  EXPECT_DOUBLE_EQ(depths.fraction[0], 0.5);
  EXPECT_DOUBLE_EQ(depths.z[0], 1);
  EXPECT_TRUE(depths.constant[1]);
  EXPECT_DOUBLE_EQ(depths.fraction[1], 0);
  EXPECT_DOUBLE_EQ(depths.z[1], 4.5);
}

TEST_F(TemperatureDepthDialogsTest, CancelGivesNothingBack) {
  PavementDepths depths = PavementDepthsOf(doc);
  const PavementDepths before = depths;
  const bool ok = Run(depths, [](UiDriver& d, CPavementTempDialog&) {
    // Changes layer 1 in the dialog's copy only, which is why layer 1's values are the ones
    // compared after Cancel.
    d.Click(Ids::kConstant1);
    d.Click(cmd::kCancel);
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(depths.fraction[0], before.fraction[0]);
  EXPECT_EQ(depths.constant[0], before.constant[0]);
  EXPECT_EQ(depths.z[0], before.z[0]);
}

TEST_F(TemperatureDepthDialogsTest, OneDepthForAllLayersStandsForTheWholeAsphalt) {
  PavementDepths depths = PavementDepthsOf(doc);
  const bool ok = Run(depths, [](UiDriver& d, CPavementTempDialog&) {
    d.Click(Ids::kSameDepth);
    EXPECT_FALSE(d.Visible(Ids::kDepth2));
    EXPECT_FALSE(d.Visible(Ids::kLayerTitle));
    EXPECT_EQ(d.Text(Ids::kThickness1), "6") << "the total asphalt";
    EXPECT_EQ(d.Text(Ids::kDepth1), "2") << "a third of it";
    d.Click(cmd::kOk);
  });
  ASSERT_TRUE(ok);
  EXPECT_TRUE(depths.sameDepth);
  EXPECT_DOUBLE_EQ(depths.z[1], 2) << "OK gives every layer the first layer's depth";
}

TEST_F(TemperatureDepthDialogsTest, AConstantDepthAboveItsLayerIsMovedToItsTopOnOpening) {
  // A zero fraction marks the depth as constant, so z is taken as typed and can lie outside its
  // layer.
  doc.m_TempDepthFraction[1] = 0;
  doc.m_UserTempDepth[1] = 1;  // typed
  doc.zT[1] = 1;               // above the layer's top at 2 in.
  PavementDepths depths = PavementDepthsOf(doc);
  // Expected before Run, since the depth is corrected during opening and already reads 2 when the
  // lambda starts.
  recorder.Expect("DDepth must be in the HMA layer.");
  Run(depths, [](UiDriver& d, CPavementTempDialog&) {
    EXPECT_EQ(d.Text(Ids::kDepth2), "2");
    d.Click(cmd::kOk);
  });
  EXPECT_DOUBLE_EQ(depths.z[1], 2);
}

TEST_F(TemperatureDepthDialogsTest, InMillimetresAndOutsideResearchMode) {
  doc.SIUnits = 1;
  doc.m_LastAsphaltLayer = 0;
  doc.nLifts[0] = 0;
  // With a single asphalt layer the thickness shown comes from here: 6 in. is 152.4 mm, shown as
  // 152. H[0] is still 2, which would show as 51.
  doc.HMALifts[0] = 6;
  PavementDepths depths = PavementDepthsOf(doc);
  Run(depths, [](UiDriver& d, CPavementTempDialog&) {
    EXPECT_EQ(d.Text(Ids::kUnitLabel), "mm");
    EXPECT_EQ(d.Text(Ids::kDepthLabel), "z (mm)");
    EXPECT_EQ(d.Text(Ids::kThickness1), "152");
    EXPECT_FALSE(d.Visible(Ids::kSameDepth)) << "one layer";
    d.Enter(Ids::kDepth1, "50");
    EXPECT_EQ(d.Text(Ids::kDepth1), "50");
    d.Click(cmd::kOk);
  });
  // Only the display is metric; the depth given back stays in inches, about 1.97 here.
  EXPECT_DOUBLE_EQ(depths.z[0], 50 / 25.4);

  doc.ResearchMode = 0;
  depths = PavementDepthsOf(doc);
  Run(depths, [](UiDriver& d, CPavementTempDialog&) {
    EXPECT_FALSE(d.Enabled(Ids::kDepth1));
    // Outside research mode the depths can be read but not changed, so OK is the only button left
    // to close with.
    for (int id : {Ids::kThird1, Ids::kRestoreDefault, cmd::kCancel, Ids::kLimitText}) EXPECT_FALSE(d.Visible(id)) << id;
    EXPECT_TRUE(d.Visible(cmd::kOk));
    d.Click(cmd::kOk);
  });
}

TEST_F(TemperatureDepthDialogsTest, SelectMaterialOffersItsRowsAndWaitsForOne) {
  const std::vector<MaterialRow> rows = {{"Layer 2", "Class 6"}, {"Layer 3", "Class 5"}, {"Layer 4", "Select Granular"}};
  using Rows = dlg::SelectMaterial;
  platform::ScopedModalHook hook([](QDialog& d) {
    UiDriver dialog(dynamic_cast<platform::Dialog&>(d));
    EXPECT_TRUE(dialog.Visible(Rows::kRow3));
    EXPECT_FALSE(dialog.Visible(Rows::kRow4));
    EXPECT_FALSE(dialog.Visible(Rows::kMaterial4));
    EXPECT_EQ(dialog.Text(Rows::kMaterial2), "Class 5");
    EXPECT_FALSE(dialog.Enabled(cmd::kOk)) << "no layer chosen yet";
    dialog.Click(Rows::kRow3);
    EXPECT_TRUE(dialog.Enabled(cmd::kOk));
    dialog.Click(cmd::kOk);
  });
  // Row controls count from 1 but the result is an index into rows, so kRow3 gives 2.
  EXPECT_EQ(SelectMaterialRow(rows), 2);
  // The first hook is still in scope, so this later one must take over for the second call. Cancel
  // gives -1, which is no valid index.
  platform::ScopedModalHook cancel([](QDialog& d) { UiDriver(dynamic_cast<platform::Dialog&>(d)).Click(cmd::kCancel); });
  EXPECT_EQ(SelectMaterialRow(rows), -1);
}

}  // namespace

namespace {

TEST_F(TemperatureDepthDialogsTest, TheStructurePagesOpenerShowsThirdsOutsideResearchAndStoresOnOk) {
  doc.ResearchMode = 0;
  // 5 in. lies within layer 2, so showing 3.33 proves the depth is worked out afresh and not
  // merely held to the layer's limits.
  doc.zT[1] = 5;
  // Cleared so that the modified flag checked at the end can only come from the opener storing its
  // result.
  doc.SetModifiedFlag(false);
  platform::ScopedModalHook hook([](QDialog& d) {
    UiDriver dialog(dynamic_cast<platform::Dialog&>(d));
    EXPECT_EQ(dialog.Text(Ids::kDepth2), "3.33") << "a third of the way down, whatever the project had";
    dialog.Click(cmd::kOk);
  });
  EXPECT_EQ(EditPavementTempDepths(doc), cmd::kOk);
  // The stored depth keeps full precision, not the 3.33 shown in the box.
  EXPECT_DOUBLE_EQ(doc.zT[1], 2 + 4.0 / 3);
  EXPECT_TRUE(doc.IsModified());
}

}  // namespace
