#pragma once
// The deflection test simulation dialog's working copies and its rules: the
// FWD sensor layout, the LWD field deflections and degrees of saturation, the
// test temperatures and times, and the table it shows in each mode (FWD or
// LWD; input, batch input or results). The dialog shows what these functions
// give and hands the user's edits to them; the openers take the copies from
// the project and store them back (structure/DeflectionSimulation.h runs the
// tests themselves).
//
// Every stored value is in US customary units (kips, inches, deg F, mils,
// ksi); `si` only chooses the display.

#include <string>
#include <string_view>
#include <vector>

#include "platform/DeviceContext.h"
#include "structure/DeflectionSimulation.h"

struct LayrixDocData;

enum class DeflSimMode { Fwd, Lwd, FwdBatch };

// Where the test inputs live in `testData` (the project's deflection
// simulation data): per layer i the test hour [2i] and asphalt temperature
// [2i+1]; the loads; per layer the LWD record of four values from
// kLwdRecords + 4i: field deflection (mils, -99 none), field factor,
// saturation offset (%, -99 or below none), modulus (ksi).
inline constexpr int kDeflFwdLoad = 10, kDeflLwdLoad = 11, kDeflLwdRecords = 20;
// `plateData`: previous day's low and high air temperature, FWD and LWD
// plate radius (in.).
inline constexpr int kDeflLowAir = 0, kDeflHighAir = 1, kDeflFwdPlate = 2, kDeflLwdPlate = 3;
// A missing test time or temperature, and a missing LWD value.
inline constexpr double kDeflMissing = -100.0, kDeflNone = -99.0;
inline constexpr int kDeflMaxSensors = 10;

struct DeflSimData {
  bool batchInput = false;
  bool showResults = false;
  bool lwd = false;
  int season = 0;          // 0 Fall .. 4 Summer
  int designLevel = 0;     // 0 Basic, 1 Intermediate, 2 Advanced
  int lastLayer = 0;       // index of the semi-infinite layer, at most 4
  int surfaceLayer = 0;    // the layer on whose top the test is made
  int layerType[5] = {};
  double hmaTempBySeason[5][5] = {};  // [layer][season], deg F
  std::vector<double> testData;       // 40 values (layout above)
  std::vector<double> plateData;      // 4 values (layout above)
  std::vector<double> offsets;        // FWD sensor offsets (in.), 1..10
  // FWD: per layer (sensors + 2) values: modulus (ksi), HMA temperature
  // (deg F), a deflection per sensor (mils). LWD: 8 values per layer, the
  // saturation-study deflections at [2..6].
  std::vector<std::vector<double>> results;
  bool si = false;
  bool openedSI = false;  // the units when the dialog opened (FWD deflection decimals)
  bool bells3 = false;
  double lwdFactor = 0;  // the LWD resistance factor

  int Sensors() const { return static_cast<int>(offsets.size()); }
  double& Load() { return testData[lwd ? kDeflLwdLoad : kDeflFwdLoad]; }
  double Load() const { return testData[lwd ? kDeflLwdLoad : kDeflFwdLoad]; }
  double& PlateRadius() { return plateData[lwd ? kDeflLwdPlate : kDeflFwdPlate]; }
  double PlateRadius() const { return plateData[lwd ? kDeflLwdPlate : kDeflFwdPlate]; }
  double& Record(int layer, int value) { return testData[kDeflLwdRecords + 4 * layer + value]; }
  double Record(int layer, int value) const { return testData[kDeflLwdRecords + 4 * layer + value]; }
};

// ---- between the project and the dialog

// The dialog's copies of the project for a mode (input phase, no results).
DeflSimData PrepareDeflSim(const LayrixDocData& d, DeflSimMode mode);
// After OK in the input phase: what the user set goes back into the
// project (FWD: BELLS3, units, season, the three arrays, the highlighted
// layer; LWD: units, the data and set-up arrays, the study layer, the
// resistance factor; batch: units and the three arrays). The LWD offers no
// season: the FWD's stays as the user chose it.
void StoreDeflSimInputs(LayrixDocData& d, const DeflSimData& s, DeflSimMode mode);
// "Calculate": the inputs stored in the project, then the tests on top of
// every layer (LWD: the back-calculations and the saturation study, whose
// layer records also go into the project). The rows for the results phase.
struct DeflSimRun {
  std::vector<std::vector<double>> rows;
  bool modulusOutOfRange = false;  // an LWD back-calculation failed
  std::string refusal;             // the engine refused a test: why (no rows)
};
DeflSimRun StoreAndSimulate(LayrixDocData& d, const DeflSimData& s, DeflSimMode mode, const DeflectionEngine& engine);
// After "Input Data" in the results phase: only the unit choice is kept.
void StoreDeflSimUnits(LayrixDocData& d, const DeflSimData& s, DeflSimMode mode);

// What opening does to the copies: LWD has no season choice and no BELLS3,
// nor has batch input; at the Advanced level there is no BELLS3; the LWD
// test surface is the first unbound layer at or below the chosen one.
void OpenDeflSim(DeflSimData& s);

// ---- the table

inline constexpr int kDeflHeadingRows = 3;
inline constexpr int kDeflFwdColumns = 13, kDeflLwdColumns = 8;
inline constexpr platform::Color kDeflHeadingColor = platform::Rgb(192, 192, 192),
                                 kDeflRowColor = platform::Rgb(224, 224, 224),
                                 kDeflEditColor = platform::Rgb(255, 255, 255),
                                 kDeflSurfaceColor = platform::Rgb(255, 255, 0),
                                 kDeflSaturationColor = platform::Rgb(0, 255, 255);

struct DeflSimCell {
  std::string text;
  platform::Color back = kDeflRowColor;
};
// Rows: three heading rows, then one per layer 0..lastLayer. Merged: rows
// 0-2 of columns 0, 1 and 2; row 0 from column 3 on; row 1 from column 3 on.
struct DeflSimTable {
  int rows = 0, columns = 0;
  std::vector<int> widths;  // pixels
  std::vector<DeflSimCell> cells;
  DeflSimCell& At(int row, int col) { return cells[row * columns + col]; }
  const DeflSimCell& At(int row, int col) const { return cells[row * columns + col]; }
};
DeflSimTable BuildDeflSimTable(const DeflSimData& s);

// Whether the user may type into a cell (never in results mode).
bool CanEditDeflSimCell(const DeflSimData& s, int row, int col);
// A click on a cell: the surface layer, or an LWD layer's degree of
// saturation. True when something changed.
bool ClickDeflSimCell(DeflSimData& s, int row, int col);
// A typed cell: the value is checked and stored, `text` rewritten as the
// cell should show it. Returns the message to show, empty for none.
std::string EnterDeflSimCell(DeflSimData& s, int row, int col, std::string& text);
// The refusal of a whole paste whose first field lands on grid cell
// (`topRow`, `topColumn`): a field with a comma that cannot separate
// thousands landing on a cell that takes a number (a sensor offset, an HMA
// temperature, an LWD field deflection; not a test time) refuses the paste
// before any cell changes, "Nothing was pasted." and the first such cell's
// refusal as typed; empty when the paste goes through the cells' rules cell
// by cell.
// Departure from the table's paste, which ended an edit in each cell in
// turn: a row copied from a spreadsheet that writes decimal commas was
// stored in part, with a box for each cell refused.
std::string RefuseDeflSimPaste(const DeflSimData& s, std::string_view text, int topRow, int topColumn);
// OK is offered while no asphalt layer's test time or temperature is missing.
bool DeflSimOkAllowed(const DeflSimData& s);

// ---- the controls (values typed in display units; a message to show, or
// empty)

std::string SetSensorCount(DeflSimData& s, int count);
std::string SetPlateDiameter(DeflSimData& s, double shown);
std::string SetAppliedLoad(DeflSimData& s, double shown);
void SetAirTemperature(DeflSimData& s, int which, double shown);  // kDeflLowAir or kDeflHighAir
std::string SetLwdFactor(DeflSimData& s, double factor);
void SetBells3(DeflSimData& s, bool on);
void SetSeason(DeflSimData& s, int season);
void RestoreDeflSimDefaults(DeflSimData& s);
// The message when OK is refused (LWD without a resistance factor), or empty.
std::string DeflSimOkMessage(const DeflSimData& s);

std::string PlateDiameterText(const DeflSimData& s);
std::string AppliedLoadText(const DeflSimData& s);
std::string AirTemperatureText(const DeflSimData& s, int which);
std::string LwdFactorText(const DeflSimData& s);
std::string DesignLevelText(const DeflSimData& s);

inline constexpr const char* kSensorOffsetMessage = "Please type a sensor offset that falls between adjacent sensors.";
inline constexpr const char* kSensorCountMessage = "Please enter a value between 1 and 10.";
inline constexpr const char* kDeflectionRangeMessage = "Deflection is out of range.";
inline constexpr const char* kLwdFactorHighMessage = "The Field Stiffness Factor must not exceed 1.0";
inline constexpr const char* kLwdFactorLowMessage = "The Field Stiffness Factor must be greater than 0.1";
inline constexpr const char* kPlateDiameterMessage = "Please enter a plate diameter greater than 0.";
inline constexpr const char* kAppliedLoadMessage = "Please enter a load greater than 0.";
inline constexpr const char* kLwdFactorMissingMessage =
    "A Field Resistance Factor for the\nsurface layer must be entered first\n(typical range is 0.6 - 1.0)\n"
    "Dynatest Recommended Value = 1.0\nZorn Recommended Value = 0.6\nSee ASTM E2583";
