#pragma once
// A window test whose message boxes go to the strict recorder: every box
// shown must have been expected and every expected box shown by the time the
// test ends, after the events still queued have run.

#include <gtest/gtest.h>

#include "platform/Services.h"
#include "support/Fakes.h"
#include "support/UiDriver.h"

class StrictMessagesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    UiDriver::Flush();
    EXPECT_TRUE(boxes.Satisfied()) << ::testing::PrintToString(boxes.Failures())
                                   << " pending: " << ::testing::PrintToString(boxes.Pending());
  }
  MessageRecorder boxes;
  platform::ScopedService<platform::IMessageBox> installed{boxes};
};
