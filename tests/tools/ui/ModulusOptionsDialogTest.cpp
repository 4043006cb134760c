// The modulus calculation options dialog: refused entries bring the previous
// value back, taken ones are shown rounded, the hidden ratio still returns.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/Dialog.h"
#include "support/Fakes.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"
#include "tools/ui/ModulusOptionsDialog.h"

namespace {

using Ids = dlg::ModulusOptions;

// Adds nothing to its base, which supplies the recorder the tests reach as boxes. Each test passes
// default options to EditModulusOptions, works the dialog from a modal hook and compares the
// options after the call returns.
class ModulusOptionsDialogTest : public StrictMessagesTest {};

TEST_F(ModulusOptionsDialogTest, EntriesAreCheckedAsTheyLeaveTheirEdits) {
  ModulusOptions options;  // a new project's: no damping, 0.5, 1 %, 5 %, 100 cycles
  // One box for each refused entry, listed in the order they are made below: ratio 1, average
  // error 100, cycles 30001.
  boxes.Expect("Value must be between 0 and 1.");
  boxes.Expect("Value must be between 0 and 100");
  boxes.Expect("Value must be between 0 and 30,000");
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<CModulusOptionsDialog&>(d));
    EXPECT_EQ(d.windowTitle().toStdString(), "Modulus Calculation Options");
    EXPECT_FALSE(drive.Visible(Ids::kDampingRatio));
    drive.Click(Ids::kDamping);
    EXPECT_TRUE(drive.Visible(Ids::kDampingRatio));
    // The upper bound itself is refused, so 1 brings back 0.5. The 0.999 entered next is within
    // range and is rounded to 1, and that rounded value is what OK returns.
    drive.Enter(Ids::kDampingRatio, "1");
    EXPECT_EQ(drive.Text(Ids::kDampingRatio), "0.5");
    drive.Enter(Ids::kDampingRatio, "0.999");
    EXPECT_EQ(drive.Text(Ids::kDampingRatio), "1");
    drive.Enter(Ids::kAvgErrorLimit, "100");
    EXPECT_EQ(drive.Text(Ids::kAvgErrorLimit), "1");
    // Taken without a message although it is below the average limit of 1: the two error limits
    // are not compared with each other.
    drive.Enter(Ids::kMaxErrorLimit, "0.5");
    drive.Enter(Ids::kMaxCycles, "30001");
    EXPECT_EQ(drive.Text(Ids::kMaxCycles), "100");
    // The cycle limit includes its upper bound, unlike the ratio and the average error above:
    // 30001 is refused and 30000 is taken.
    drive.Enter(Ids::kMaxCycles, "30000");
    drive.Click(Ids::kNodeModulus);
    drive.Click(Ids::kDamping);  // hidden again, its value still returned
    EXPECT_FALSE(drive.Visible(Ids::kDampingRatio));
    drive.Click(cmd::kOk);
  });
  ASSERT_EQ(EditModulusOptions(options), cmd::kOk);
  EXPECT_FALSE(options.damping);
  EXPECT_EQ(options.nodeOption, 1);
  EXPECT_DOUBLE_EQ(options.dampingRatio, 1.0);
  EXPECT_DOUBLE_EQ(options.avgErrorLimit, 1.0);
  EXPECT_DOUBLE_EQ(options.maxErrorLimit, 0.5);
  EXPECT_EQ(options.maxCycles, 30000);
}

TEST_F(ModulusOptionsDialogTest, CancelLeavesTheOptions) {
  ModulusOptions options;
  platform::ScopedModalHook hook([&](QDialog& d) {
    UiDriver drive(dynamic_cast<CModulusOptionsDialog&>(d));
    // A valid entry, so it is Cancel and not the range check that keeps it out of the options.
    drive.Enter(Ids::kMaxCycles, "7");
    drive.Click(cmd::kCancel);
  });
  EXPECT_EQ(EditModulusOptions(options), cmd::kCancel);
  EXPECT_EQ(options.maxCycles, 100);
}

}  // namespace
