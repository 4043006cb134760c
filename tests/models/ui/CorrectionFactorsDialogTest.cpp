// The correction-factor dialog driven as a user would: air voids outside 0 to
// 100 % are refused and the values before stay in force and in the edits.
#include <gtest/gtest.h>

#include "models/ui/CorrectionFactorsDialog.h"
#include "platform/qt/Dialog.h"
#include "support/StrictMessages.h"
#include "support/UiDriver.h"

namespace {

using Ids = dlg::CorrectionFactors;

class CorrectionFactorsDialogTest : public StrictMessagesTest {};

TEST_F(CorrectionFactorsDialogTest, AirVoidsOutsideTheMixAreRefused) {
  CorrectionFactorsData data;
  data.va = 7, data.vb = 11, data.cf1 = 4.84, data.cf2 = -0.69;
  boxes.Expect("Air voids must be at least 0.");
  boxes.Expect("Air voids must be no greater than 100.");
  platform::ScopedModalHook hook([](QDialog& d) {
    auto& dialog = dynamic_cast<CCorrectionFactorsDialog&>(d);
    UiDriver drive(dialog);
    EXPECT_EQ(drive.Text(Ids::kFatigueFactor), "0.415");
    for (const char* typed : {"-5", "150"}) {
      drive.Enter(Ids::kAirVoids, typed);
      EXPECT_EQ(dialog.Data().va, 7);
      EXPECT_EQ(drive.Text(Ids::kAirVoids), "7");
      EXPECT_EQ(drive.Text(Ids::kFatigueFactor), "0.415");
      EXPECT_FALSE(dialog.Data().changed);
    }
    drive.Enter(Ids::kAirVoids, "8");
    drive.Click(cmd::kOk);
  });
  ASSERT_EQ(EditCorrectionFactors(data), cmd::kOk);
  EXPECT_EQ(data.va, 8);
  EXPECT_EQ(data.cFat, 0.29);  // 10^(4.84 (11 / 19 - 0.69))
  EXPECT_TRUE(data.changed);
}

}  // namespace
