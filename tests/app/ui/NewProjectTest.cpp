// The untitled project that the program opens holds every default of a new
// project: its file bytes equal those of a freshly constructed document.
#include "AppFixture.h"
#include "app/LayrixDoc.h"
#include "app/ProjectFile.h"
#include "platform/Clock.h"

namespace {

// The letting date of a new project comes from the clock; fix it so that the
// two projects compared were made at the same moment.
class FixedClock : public platform::IClock {
 public:
  platform::LocalTime Now() override {
    platform::LocalTime t;
    t.year = 2025, t.month = 5, t.day = 2, t.hour = 9, t.minute = 15;
    return t;
  }
  std::int64_t FileTimeNow() override { return 0; }
  std::int64_t UnixSeconds() override { return 0; }
};

TEST_F(LayrixAppTest, UntitledProjectHoldsTheDefaultsOfANewProject) {
  FixedClock clock;
  platform::ScopedService<platform::IClock> clocks{clock};
  Start({}, /*realDocument=*/true);
  ASSERT_NE(GetDoc(), nullptr);
  const LayrixDocData fresh;
  EXPECT_EQ(WriteProjectBytes(*GetDoc()), WriteProjectBytes(fresh));
  EXPECT_EQ(GetDoc()->ThicknessWarning, 1);
  EXPECT_EQ(GetDoc()->CriticalStress2, 1);
  EXPECT_FALSE(GetDoc()->IsModified());
}

}  // namespace
