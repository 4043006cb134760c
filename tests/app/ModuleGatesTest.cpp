// The control panel's gates: which module opens for each set of completion
// flags, and the message otherwise.
#include <gtest/gtest.h>

#include "app/ModuleGates.h"

namespace {

// An empty message means the module opens. The Output check below relies on this when it derives
// readiness from the same string.
constexpr const char* kOpen = "";
// Expected wherever at least two of the three flags are missing. With exactly one missing, the
// message names that module instead.
constexpr const char* kAll = "All modules must be completed before viewing Output";

// The first three members are the flags put in; traffic_, structure_ and output are the messages
// expected back. Traffic's gate follows climate alone. Structure's follows traffic alone although
// its message names Climate too, so the row with only traffic set expects it open.
struct GateCase {
  bool climate, traffic, structure;
  const char* traffic_;
  const char* structure_;
  const char* output;
};

// Every combination of the three flags that matter; the project-information
// flag is run both ways over each row and changes nothing.
const GateCase kCases[] = {
    {false, false, false, "Climate must be completed first.", "Climate and Traffic must be completed first.", kAll},
    {true, false, false, kOpen, "Climate and Traffic must be completed first.", kAll},
    {false, true, false, "Climate must be completed first.", kOpen, kAll},
    {false, false, true, "Climate must be completed first.", "Climate and Traffic must be completed first.", kAll},
    {true, true, false, kOpen, kOpen, "Structure must be completed before viewing Output"},
    {true, false, true, kOpen, "Climate and Traffic must be completed first.",
     "Traffic must be completed before viewing Output"},
    {false, true, true, "Climate must be completed first.", kOpen,
     "Climate must be verified after changing location."},
    {true, true, true, kOpen, kOpen, kOpen},
};

TEST(ModuleGates, EachModuleForEveryCombinationOfFlags) {
  for (const GateCase& c : kCases) {
    for (bool info : {false, true}) {
      // The values are positional: project information, climate, traffic, structure. Swapping two
      // would still compile, as all are bool.
      const CompletionFlags done{info, c.climate, c.traffic, c.structure};
      SCOPED_TRACE(::testing::Message() << "info " << info << " climate " << c.climate << " traffic " << c.traffic
                                        << " structure " << c.structure);
      EXPECT_EQ(ModuleGateMessage(PanelModule::ProjectInfo, done), "");
      EXPECT_EQ(ModuleGateMessage(PanelModule::Climate, done), "");
      EXPECT_EQ(ModuleGateMessage(PanelModule::Traffic, done), c.traffic_);
      EXPECT_EQ(ModuleGateMessage(PanelModule::Structure, done), c.structure_);
      EXPECT_EQ(ModuleGateMessage(PanelModule::Output, done), c.output);
      // Readiness must agree with the gate's message: true only in the last row, for both values
      // of info.
      EXPECT_EQ(OutputReady(done), std::string(c.output).empty());
    }
  }
}

}  // namespace
