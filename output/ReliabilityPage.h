#pragma once
// What the Reliability page decides without its window: the number of Monte
// Carlo cycles the user may ask for, the size of the file that saving every
// cycle makes, the reliability level recommended for the design traffic, and
// which of its controls are shown and enabled.

#include <string>

// The cycle count typed into the cycles dialog (thousands commas allowed;
// blanks and minus signs are dropped). More than 30,000 becomes 30,000 and
// fewer than 5,000 becomes 5,000, each with its message; in research mode
// fewer than 5,000 only gets a warning (and at least 1 cycle). A text with a
// comma that cannot separate thousands is refused (DecimalCommaRefusal,
// naming "Monte Carlo cycles"): `refused`, the refusal as the message, and
// the count kept as it was.
struct CyclesCheck {
  int cycles = 0;
  std::string text;     // the count with thousands commas
  std::string message;  // empty when the count is taken as typed
  bool refused = false;
};
CyclesCheck CheckMonteCarloCycles(const std::string& typed, bool allowFewCycles);
inline constexpr int kMinDesignCycles = 5000;
inline constexpr int kMaxCycles = 30000;

// The estimated size of a file with the rows of all cycles, as the page
// shows it: for 5,000 cycles "Warning:  Large Output File:\n     1.32 MB,
// 5100 rows,    33 columns\nOpen in Excel or other spreadsheet program.".
std::string FormatOutputSizeEstimate(int cycles);

// The reliability recommended for the design traffic: 85 % below 1 million
// ESALs, 90 % up to 15 million, 95 % from 15 million on.
int RecommendedReliability(double esals);
// "Recommended Reliability: 90%".
std::string RecommendedReliabilityText(int level);
// Met when both Monte Carlo reliabilities reach the level (the text is then
// green, else red).
bool RecommendedReliabilityMet(int level, double fatigue, double rutting);
// The design traffic of a load spectrum in millions: "12.3 million".
std::string CalculatedEsalsText(double esals);

// What decides the page's controls.
struct ReliabilityControlInputs {
  bool research = false;
  bool needsRun = true;
  bool runComplete = false;
  bool autoSave = false;
  bool saveAllCycles = false;
  bool reportWritten = false;
  bool axleTraffic = false;
  int fatigueModel = 0, ruttingModel = 0;
  bool fileButtonsEnabled = true;  // the before-run file buttons as they are now
};

struct ReliabilityControls {
  bool fileCaption = false;          // 2143 "Save as Text or Excel File"
  bool chooseFileShown = false;      // before-run buttons 1521, 1531, 1532
  bool chooseFileEnabled = true;
  bool saveFileShown = false;        // after-run buttons 1520, 1524, 1525
  bool savedAsShown = false;         // 1522
  bool sizeEstimateShown = false;    // 1523
  bool saveOptionsShown = true;      // 1518, 1519
  bool otherModelsShown = true;      // 1526-1530, 1908
  bool otherModelMarkShown = true;   // 1907
  bool fatigueEstimateShown = true;  // 1236
  bool ruttingEstimateShown = true;  // 1239
  bool damageModelsNoteShown = false;  // 1240 "(Layrix damage models only)"
  bool quickEstimateShown = true;    // group 2141 and button 1474
};
ReliabilityControls ReliabilityControlsFor(const ReliabilityControlInputs& in);

// The unit of the further models' results: "Damage" or "Life".
inline const char* OtherModelUnit(bool showDamage) { return showDamage ? "Damage" : "Life"; }
