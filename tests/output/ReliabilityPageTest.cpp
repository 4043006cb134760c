// The Reliability page without its window: the cycle counts the user may
// ask for, the size of a file of all cycles, the recommended reliability and
// the controls shown.
#include <gtest/gtest.h>

#include "output/ReliabilityPage.h"

namespace {

TEST(ReliabilityPage, CycleCountsAndTheirMessages) {
  struct Case {
    const char* typed;
    bool research;
    int cycles;
    const char* text;
    const char* message;
  } cases[] = {
      {"2,500", false, 5000, "5,000", "Fewer than 5,000 cycles are not allowed for pavement design."},
      {"2500", true, 2500, "2,500", "Fewer than 5,000 cycles are not recommended for pavement design."},
      {"3", true, 3, "3", "Fewer than 5,000 cycles are not recommended for pavement design."},
      {"0", true, 1, "1", "Fewer than 5,000 cycles are not recommended for pavement design."},
      {"40000", false, 30000, "30,000", "More than 30,000 cycles are not allowed."},
      {"40000", true, 30000, "30,000", "More than 30,000 cycles are not allowed."},
      {"-6000", false, 6000, "6,000", ""},
      {"5000", false, 5000, "5,000", ""},
      {"30,000", true, 30000, "30,000", ""},
      {"12 345.6", false, 12346, "12,346", ""},
  };
  for (const Case& c : cases) {
    const CyclesCheck r = CheckMonteCarloCycles(c.typed, c.research);
    EXPECT_EQ(r.cycles, c.cycles) << c.typed;
    EXPECT_EQ(r.text, c.text) << c.typed;
    EXPECT_EQ(r.message, c.message) << c.typed;
  }
}

TEST(ReliabilityPage, SizeOfAFileOfAllCycles) {
  EXPECT_EQ(FormatOutputSizeEstimate(5000),
            "Warning:  Large Output File:\n     1.32 MB,    5100 rows,    33 columns\n"
            "Open in Excel or other spreadsheet program.");
  // 999 cycles: 278.04 KB; 1,000: the warning, still in KB; MB from 3,762
  // cycles (1000.0106 KB) on.
  EXPECT_EQ(FormatOutputSizeEstimate(999),
            "Approximate Output File Size:\n     278 KB,    1099 rows,    33 columns\n"
            "Open in Excel or other spreadsheet program.");
  EXPECT_EQ(FormatOutputSizeEstimate(1000).substr(0, 44), "Warning:  Large Output File:\n     278 KB,   ");
  EXPECT_NE(FormatOutputSizeEstimate(3761).find(" KB,"), std::string::npos);
  EXPECT_NE(FormatOutputSizeEstimate(3762).find("     1 MB,    3862 rows"), std::string::npos);
  EXPECT_NE(FormatOutputSizeEstimate(3).find("17.8 KB,    103 rows"), std::string::npos);
}

TEST(ReliabilityPage, RecommendedLevelByDesignTraffic) {
  EXPECT_EQ(RecommendedReliability(999999), 85);
  EXPECT_EQ(RecommendedReliability(1e6), 90);
  EXPECT_EQ(RecommendedReliability(14999999), 90);
  EXPECT_EQ(RecommendedReliability(15e6), 95);
  EXPECT_EQ(RecommendedReliabilityText(90), "Recommended Reliability: 90%");
  EXPECT_TRUE(RecommendedReliabilityMet(90, 90, 90));
  EXPECT_FALSE(RecommendedReliabilityMet(90, 95, 89.9));
  EXPECT_FALSE(RecommendedReliabilityMet(85, 0, 0)) << "before any run";
  EXPECT_EQ(CalculatedEsalsText(12345678), "12.3 million");
}

TEST(ReliabilityPage, ControlsShown) {
  ReliabilityControlInputs in;  // standard mode, before a run
  ReliabilityControls c = ReliabilityControlsFor(in);
  EXPECT_FALSE(c.fileCaption || c.chooseFileShown || c.saveFileShown || c.savedAsShown);
  EXPECT_FALSE(c.saveOptionsShown || c.otherModelsShown || c.otherModelMarkShown);
  EXPECT_TRUE(c.fatigueEstimateShown && c.ruttingEstimateShown && c.quickEstimateShown);

  in.research = true;  // a run is due: the file buttons with automatic saving only
  c = ReliabilityControlsFor(in);
  EXPECT_TRUE(c.chooseFileShown && c.saveOptionsShown && c.otherModelsShown);
  EXPECT_FALSE(c.chooseFileEnabled || c.savedAsShown || c.saveFileShown);
  in.autoSave = true;
  c = ReliabilityControlsFor(in);
  EXPECT_TRUE(c.chooseFileEnabled && c.savedAsShown);

  in = {};  // a finished run without a file: the after-run buttons
  in.research = true, in.needsRun = false, in.runComplete = true;
  c = ReliabilityControlsFor(in);
  EXPECT_FALSE(c.chooseFileShown);
  EXPECT_TRUE(c.saveFileShown);
  in.reportWritten = true;  // ... and once its report is written, the file it went to
  c = ReliabilityControlsFor(in);
  EXPECT_FALSE(c.saveFileShown);
  EXPECT_TRUE(c.chooseFileShown && c.savedAsShown);
  EXPECT_FALSE(c.chooseFileEnabled);

  in = {};  // a run going: the file buttons as they were
  in.research = true, in.needsRun = false, in.fileButtonsEnabled = true;
  EXPECT_TRUE(ReliabilityControlsFor(in).chooseFileShown && ReliabilityControlsFor(in).chooseFileEnabled);

  in.saveAllCycles = true, in.axleTraffic = true, in.fatigueModel = 1, in.ruttingModel = 2;
  c = ReliabilityControlsFor(in);
  EXPECT_TRUE(c.sizeEstimateShown && c.damageModelsNoteShown && c.quickEstimateShown);
  EXPECT_FALSE(c.otherModelsShown || c.fatigueEstimateShown || c.ruttingEstimateShown);
  in.fatigueModel = 2;
  EXPECT_FALSE(ReliabilityControlsFor(in).quickEstimateShown);
}

}  // namespace
