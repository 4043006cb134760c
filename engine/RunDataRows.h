#pragma once
// The rows the analysis runs write to their data files, as plain values in
// the engine's units (inches, psi, strains in in./in.). How a row is spelled
// (separator, SI units, number formats, CR LF) is described once, in
// reports/RunDataFiles; the runs hand their rows to an IRunDataFiles, so that
// a test can record them instead.

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/WriteAside.h"
#include "engine/RunServices.h"

struct OutputWork;

// Separator and units of a run's rows.
struct DataRowStyle {
  char separator = '\t';
  bool si = false;
};

// ---- Response files of a damage batch case (batch modes 2 and 3)

// Batch mode 2, before the steps: the row a case starts in each response
// file; in a single-step run also the step season's mean moduli and ratios.
struct ResponseCaseRow {
  int cycle = 1;  // from 1
  double meanH[4] = {};
  bool withModuli = false;
  double moduli[5] = {};
  double nu[5] = {};
};

// Batch mode 2, after a step: one cell, the layer's critical strain (the
// layer's first file) or its modulus (the second).
struct ResponseStrainCell {
  double strain = 0;
};
struct ResponseModulusCell {
  double modulus = 0;
};

// Batch mode 2 in one step: the rest of the case's row, one value for each
// column of the single file's code line (eh1 .. sigma3).
struct SingleStepCells {
  int layers = 0;                  // layers 0 .. layers - 1 have values; the rest are empty cells
  double criticalStrain[4] = {};   // horizontal for asphalt, vertical below
  double deflection[4] = {};       // vertical, under the first wheel at each layer's top
  double verticalStrain[4] = {};   // vertical, under the first wheel at each layer's middle
  double sigma1 = 0, sigma3 = 0;   // largest and smallest principal stress, middle of the base
};

// Batch mode 3: one wheel's row. Groups: normal stresses x y z, shear
// stresses xy xz yz, normal strains x y z, displacements x y z, principal
// stresses 1 2 3; for the four layers at their two locations.
struct WheelRow {
  int cycle = 1;
  double meanH[4] = {};
  double moduli[5] = {};
  double nu[5] = {};
  double response[5][8][3] = {};
};

// ---- Monte Carlo

// One cycle: its thicknesses, the moduli of each layer and season (seasons not
// in use shown as such) and the damage of each model.
struct MonteCarloCycleRow {
  int cycle = 1;
  double h[4] = {};
  double moduli[5][5] = {};  // [layer][season]
  bool seasonUsed[5] = {};
  std::vector<double> fatigue, rut;
};

// One reliability batch case.
struct ReliabilityCaseRow {
  int cycle = 1;
  double meanH[4] = {};
  bool withModuli = false;
  double moduli[5] = {};
  double hCov[4] = {};
  double eCov[5] = {};
  std::vector<double> fatigueDamage, fatigueReliability, rutDamage, rutReliability;
};

// ---- The batch data file

// The section the file starts with (it is started anew with it).
struct BatchHeaderRow {
  int kind = 0;  // 0 damage, 1 reliability, 2 maximum strains, 3 details, else none
  bool withModuli = false;
  int fatigueModels = 0, rutModels = 0;
  bool researchColumns = false;  // damage: a column per model
  bool layer1Seek = false;       // damage: a second set after the new first thickness
};

// One damage batch case.
struct DamageCaseRow {
  int cycle = 1;
  double meanH[4] = {};
  bool withModuli = false;
  double moduli[5] = {};
  bool researchColumns = false;
  std::vector<double> fatigue, rut;
};

// Rows spelled by their writer (the deflection-simulation batch spells its
// own), each ending "\n".
struct SpelledRows {
  std::string text;
};

using RunDataRow = std::variant<ResponseCaseRow, ResponseStrainCell, ResponseModulusCell, SingleStepCells,
                                WheelRow, MonteCarloCycleRow, ReliabilityCaseRow, BatchHeaderRow,
                                DamageCaseRow, SpelledRows>;

class IRunDataFiles {
 public:
  virtual ~IRunDataFiles() = default;
  // Writes the rows to the file at `path` in one piece: a batch header starts
  // the file anew, every other row is appended. On failure the result says
  // why the file could not be opened or written.
  virtual WriteAsideResult Write(const std::string& path, std::span<const RunDataRow> rows,
                                 const DataRowStyle& style) = 0;
};

// The one error path of a run's data files: while m_bFileError is set nothing
// is written; a file that cannot be written sets it and says so once, with
// the system's reason (FileNotWrittenMessage). True when the rows were
// written.
bool WriteRunData(OutputWork& work, const DamageServices& services, const std::string& path,
                  std::span<const RunDataRow> rows, const DataRowStyle& style);
inline bool WriteRunData(OutputWork& work, const DamageServices& services, const std::string& path,
                         const RunDataRow& row, const DataRowStyle& style) {
  return WriteRunData(work, services, path, std::span<const RunDataRow>(&row, 1), style);
}
