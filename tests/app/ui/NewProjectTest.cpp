// The untitled project that the program opens holds every default of a new
// project: its file bytes equal those of a freshly constructed document.
#include "support/AppFixture.h"
#include "app/LayrixDoc.h"
#include "app/ProjectFile.h"
#include "platform/Clock.h"
#include "support/Fakes.h"

namespace {

// The letting date of a new project comes from the clock: fixed, so that the
// two projects compared are made at the same moment.
TEST_F(LayrixAppTest, UntitledProjectHoldsTheDefaultsOfANewProject) {
  FixedClock clock{TestMoment()};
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
