/*
 * Holds the Reliability page's decisions as functions of their arguments, with no state kept
 * between calls. The cycle count passes from typed text through refusal and limits to a number,
 * its display text and a message; the other functions turn numbers into advice texts or flags into
 * the set of controls to show.
 */
#include "output/ReliabilityPage.h"

#include <algorithm>
#include <utility>

#include "base/CrtFormat.h"
#include "base/Numbers.h"

// Departure from the count's reading, which drops every ',' with the
// thousands commas: "1000,0" was 10,000 cycles and "1,2345" 12,345, without a
// word. A comma that cannot separate thousands is refused by name instead;
// "10,000" still reads as 10,000.
CyclesCheck CheckMonteCarloCycles(const std::string& typed, bool allowFewCycles) {
  if (std::string refusal = DecimalCommaRefusal("Monte Carlo cycles", typed); !refusal.empty()) {
    // The count stays 0 and the text empty here, so a caller must look at refused before using
    // either.
    CyclesCheck refused;
    refused.message = std::move(refusal);
    refused.refused = true;
    return refused;
  }
  std::string text = typed;
  int n = TextToInt(true, text);
  std::string message;
  const std::string lowest = IntToText(true, kMinDesignCycles, 0);
  // The upper limit binds in both modes. Typed 3,000 stays 3,000 with a warning when few cycles
  // are allowed and becomes 5,000 otherwise.
  if (n > kMaxCycles) {
    message = "More than " + IntToText(true, kMaxCycles, 0) + " cycles are not allowed.";
    n = kMaxCycles;
  } else if (n < kMinDesignCycles && allowFewCycles) {
    message = "Fewer than " + lowest + " cycles are not recommended for pavement design.";
    n = std::max(n, 1);
  } else if (n < kMinDesignCycles) {
    message = "Fewer than " + lowest + " cycles are not allowed for pavement design.";
    n = kMinDesignCycles;
  }
  return {n, IntToText(true, n, 0), message};
}

// The heading changes at 1,000 cycles but the unit only at 1,000 KB, so 2,000 cycles give the
// large-file warning with 540 KB and 2100 rows.
std::string FormatOutputSizeEstimate(int cycles) {
  const std::string head =
      cycles < 1000 ? "Approximate Output File Size:\n     " : "Warning:  Large Output File:\n     ";
  const double kilobytes = cycles * 0.2613 + 17.0;
  const bool megabytes = kilobytes >= 1000;
  const std::string size = CrtFormat("%.3g", kilobytes * (megabytes ? 0.001 : 1.0));
  return head + size + (megabytes ? " MB,    " : " KB,    ") + std::to_string(static_cast<long long>(cycles) + 100) +
         " rows,    33 columns\n" + "Open in Excel or other spreadsheet program.";
}

int RecommendedReliability(double esals) {
  const double millions = esals * 1e-6;
  if (millions < 1.0) return 85;
  if (millions < 15.0) return 90;
  return 95;
}

std::string RecommendedReliabilityText(int level) {
  return "Recommended Reliability: " + IntToText(false, level, 2) + "%";
}

// Reaching the level exactly is enough, but one reliability below it fails the pair.
bool RecommendedReliabilityMet(int level, double fatigue, double rutting) { return level <= fatigue && level <= rutting; }

std::string CalculatedEsalsText(double esals) { return DoubleToText(false, esals * 1e-6, 1, false, false) + " million"; }

ReliabilityControls ReliabilityControlsFor(const ReliabilityControlInputs& in) {
  // Starts from the defaults, and later blocks override earlier ones, so their order matters.
  ReliabilityControls c;
  const bool r = in.research;
  c.fileCaption = c.chooseFileShown = r;
  c.chooseFileEnabled = in.fileButtonsEnabled;
  c.sizeEstimateShown = in.saveAllCycles;
  // A pending run in research mode ties the file buttons to autoSave, whatever their present
  // state. With no run needed but none complete, neither branch applies and the buttons stay as
  // set above.
  if (r && in.needsRun) {
    c.chooseFileEnabled = in.autoSave;
    c.savedAsShown = in.autoSave;
  } else if (!(r && !in.runComplete)) {
    // A finished run offers the after-run buttons instead.
    c.chooseFileShown = false;
    c.saveFileShown = r;
  }
  if (r) {
    // Must follow the run checks: a written report brings the before-run buttons back, disabled.
    if (in.reportWritten) {
      c.saveFileShown = false;
      c.chooseFileShown = true;
      c.chooseFileEnabled = false;
      c.savedAsShown = true;
    }
    if (in.axleTraffic) c.otherModelsShown = false;
  } else {
    // Standard mode offers no file output and no further models.
    c.saveOptionsShown = c.otherModelsShown = c.otherModelMarkShown = false;
  }
  c.fatigueEstimateShown = in.fatigueModel < 1;
  c.ruttingEstimateShown = in.ruttingModel < 1;
  c.damageModelsNoteShown = in.fatigueModel >= 1 || in.ruttingModel >= 1;
  // Hidden only once both models reach 2. With fatigue at 2 and rutting at 1, both single
  // estimates are hidden and the note shows, yet this one stays.
  c.quickEstimateShown = in.fatigueModel < 2 || in.ruttingModel < 2;
  return c;
}
