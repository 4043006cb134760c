/*
 * Checks the services the program reaches through a global slot, and some small platform helpers.
 * The message tests install a recorder with ScopedService, script its answers and then call
 * platform::MessageBox as the program would. The others cover the recent file list, the random
 * sequence and resource lookup.
 */
#include <gtest/gtest.h>

#include "platform/CrtRandom.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "support/Fakes.h"

namespace {

TEST(MessageRecorder, AnswersAsScriptedAndFlagsTheUnexpected) {
  MessageRecorder recorder;
  platform::ScopedService<platform::IMessageBox> boxes(recorder);
  // Part of the text is enough to match: the box below says more than this.
  recorder.Expect("Save changes", platform::MbAnswer::No);

  EXPECT_EQ(platform::MessageBox("Save changes to Untitled?", platform::MbButtons::YesNoCancel),
            platform::MbAnswer::No);
  EXPECT_TRUE(recorder.Satisfied());

  // Nothing was scripted for this box, so it still gets an answer and is logged, but the recorder
  // is no longer satisfied.
  EXPECT_EQ(platform::MessageBox("Surprise", platform::MbButtons::OkCancel), platform::MbAnswer::Ok);
  EXPECT_FALSE(recorder.Satisfied());
  ASSERT_EQ(recorder.Log().size(), 2u);
}

TEST(MessageRecorder, ScopedServiceRestoresThePreviousOne) {
  MessageRecorder outer, inner;
  platform::ScopedService<platform::IMessageBox> a(outer);
  {
    platform::ScopedService<platform::IMessageBox> b(inner);
    inner.Expect("inner");
    platform::MessageBox("inner");
  }
  // The inner scope has ended, so the next box must reach the outer recorder again.
  outer.Expect("outer");
  platform::MessageBox("outer");
  EXPECT_TRUE(inner.Satisfied());
  EXPECT_TRUE(outer.Satisfied());
}

TEST(RecentFileList, KeepsTheNewestSixWithoutDuplicates) {
  platform::RecentFileList list(6);
  for (int i = 1; i <= 8; ++i) list.Add("/p/" + std::to_string(i) + ".lrv");
  // Eight additions leave 8 down to 3; adding 5 again moves it to the front and pushes nothing
  // out.
  list.Add("/p/5.lrv");
  EXPECT_EQ(list.Files(), (std::vector<std::string>{"/p/5.lrv", "/p/8.lrv", "/p/7.lrv", "/p/6.lrv",
                                                    "/p/4.lrv", "/p/3.lrv"}));

  platform::IProfile& profile = platform::Service<platform::IProfile>::Get();
  list.Save(profile);
  platform::RecentFileList loaded(6);
  loaded.Load(profile);
  EXPECT_EQ(loaded.Files(), list.Files());
}

TEST(CrtRandom, RepeatsTheRunTimeSequence) {
  platform::CrtRandom random;
  random.Seed(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724};
  for (int value : expected) EXPECT_EQ(random.Next(), value);
}

TEST(Resources, UnknownPathIsNotFound) {
  EXPECT_FALSE(platform::FindResource("no/such/resource").has_value());
}

}  // namespace
