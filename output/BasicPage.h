#pragma once
// What the Basic output page shows and proposes, without its window: the
// entries of its axle list, the week chosen within a season, the caption of
// its result table, which of its controls are shown and enabled, and the
// names of the files it offers to save.

#include <string>
#include <vector>

// The table the page shows (document m_nBasicPlotKind, radios 1317-1321).
struct BasicPlotKind {
  enum : int { SeasonalDamage = 0, MaximumStrain = 1, AllowedRepetitions = 2, Responses = 3, BaseCompression = 4 };
};

// The report the export buttons write (document OutputChoice, radios 1192-1194).
struct OutputChoice {
  enum : int { DesignSummary = 0, DamageDetails = 1, SelectedAxle = 2 };
};

// The entries of the selected-axle combo box. Entry 0 is the axle of ESAL
// traffic: the custom axle by its type's name and weight ("Dual Tandem 36
// kips"), or "ESAL 18 kips" ("ESAL 80 kN"); entries 1 on are the load list's
// axles by type and load ("Single Tire 12 kips"; the list's loads are in
// units of 2 kips).
struct AxleComboInputs {
  bool si = false;
  bool customAxle = false;
  int customAxleType = 0;   // AxleType of the custom axle
  double customAxleWeight = 0;  // lb
  std::vector<int> axleTypes, axleLevels;  // the load list
};
std::vector<std::string> AxleComboEntries(const AxleComboInputs& in);

// A week typed or stepped for a season of `seasonLength` weeks, 1-based: held
// within 1..seasonLength (a season without weeks keeps week 1); ">" stays
// enabled below the last week.
struct SeasonWeekChoice {
  int week = 1;
  bool canStepUp = true;
};
SeasonWeekChoice ChooseSeasonWeek(int seasonLength, int week);

// The caption above the result table: "Percent of Total Damage", "Maximum
// Strain (microstrains)", "Allowed Repetitions (millions)", "Note:  Negative
// values indicate tension." and the base-compression caption with the
// deflection unit ("Vertical Strain at 12 in., Base Compression, mils").
std::string BasicTableCaption(int plotKind, const std::string& baseCompressionCaption, bool si);

// What decides the page's controls.
struct BasicControlInputs {
  bool research = false;
  bool userClimate = false;
  bool overlay = false, overlayRutCheck = false;
  bool weeklyOutput = false;
  bool axleAvailable = false;  // load-spectrum traffic: an axle can be chosen
  bool outputZPct = false;
  bool rValueAvailable = false;
  int plotKind = 0;
  int hmaRows = 0;       // HMALayers, 4 read as 3
  int fatigueRow = 0;    // the row of the selected fatigue model's layer
  int rutRow = 1;        // the rutting layer
  bool seasonShown[5] = {true, true, true, true, true};
  int week[5] = {1, 1, 1, 1, 1};
  bool canStepUp[5] = {true, true, true, true, true};
};

struct BasicControls {
  bool distress = false;          // 1971 "Distress Predictions"
  bool axleComboEnabled = false;  // 1426
  bool rowShown[4] = {};          // the rows of the result table
  bool cellShown[4][5] = {};      // [row][season]
  bool depthShown[4] = {};        // edits 1461-1464
  bool responseControls = false;  // 1504 "Evaluation Location", 1628, 1515 "Overburden Details"
  bool weekControls = false;      // the week edits and their "<" and ">" buttons
  bool weekDown[5] = {}, weekUp[5] = {};
  bool depthPercent = false;      // 2148 and its heading 1507
  bool researchControls = false;  // 1162, the plot radios, 1807, 1808, 1426, the "Selected Axle" export
  bool weeklyOutput = false;      // 1627: research mode without user climate data
  bool psr = false;               // 1987, 1989-1992
  bool springLoadLimit = false;   // 1066
  bool rValueDesign = false;      // 2135
};
BasicControls BasicControlsFor(const BasicControlInputs& in);

// The row of the chosen fatigue model (FatSel) in the result table: the lift
// whose damage is the model's (`modelLayers`, one per model of the list, the
// five built-in models then the user's). The choice is held within the list,
// as the model shown is, so that the row and its cells are the same model's;
// row 0 without models.
int FatigueRowOf(const std::vector<int>& modelLayers, int fatSel);

// Whether row r of the table shows for the plot kind (the fatigue row, the
// rows above it for allowed repetitions, the rutting row unless an overlay
// design leaves rutting out; every row for strains and responses).
bool BasicRowShown(const BasicControlInputs& in, int row);

// The names the export buttons propose: the project's path up to its first
// '.' then "Summary" (Design Summary), nothing (Damage Details), or
// "_Ax" + the selected axle + "_Loc" + the load position kind + 1 (Selected
// Axle); then the extension (".txt").
std::string BasicExportName(const std::string& projectPath, int outputChoice, int selectedAxle, int locationKind,
                            const std::string& extension);

// The rows whose colours the base-compression labels take (rows 0..3): the
// first layer under the asphalt, and the layer that holds the depth 12 in.
// below that layer's top (the same layer when it is 12 in. or thicker; the
// last layer holds every depth). `thickness` in inches, layers 0..3.
struct BaseCompressionRows {
  int base = 0;
  int depth12 = 0;
};
BaseCompressionRows BaseCompressionRowsOf(int lastAsphaltLayer, int lastLayer, const double thickness[4]);
