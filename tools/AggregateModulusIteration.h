#pragma once
// The stress-dependent modulus of one unbound aggregate layer by fixed-point
// iteration with the layered elastic engine: stresses under a 9000-lb wheel
// plus the overburden, at a column of points through the layer, give node
// moduli by the k1-k2-k3 model; a new layer modulus goes back to the engine
// until the moduli stop changing. Each run's history becomes four sheets of
// an Excel workbook. No windows: the caller asks for the options and the file.
//
// Moduli are psi throughout, as the project holds them and the engine takes
// them; only the workbook's modulus sheets show ksi.

#include <array>
#include <functional>
#include <string>
#include <vector>

class ExcelWorkbook;
class LayeredElasticEngine;

// ---- Options and their limits

struct ModulusOptions {
  bool damping = false;
  int nodeOption = 0;  // 0 average of all nodes, 1 node modulus (cycle through nodes), 2 option 3
  int maxCycles = 100;
  double dampingRatio = 0.5;
  double avgErrorLimit = 1.0;  // percent
  double maxErrorLimit = 5.0;  // percent
};

enum class ModulusOptionField { DampingRatio, AvgErrorLimit, MaxErrorLimit, MaxCycles };

// Checks an entry of the options dialog. Returns the message of a refused
// value (empty when accepted); an accepted ratio or limit is rounded to 2
// decimals as the dialog shows it.
std::string CheckModulusOption(ModulusOptionField field, double& value);

// ---- Inputs of one iteration

struct AggregateIterationInputs {
  ModulusOptions options;
  int layer = 1;                      // 0-based index of the aggregate layer, 0..3
  std::array<double, 4> h{};          // thicknesses of layers 1-4 (in.)
  std::array<double, 5> modulusPsi{}; // layer moduli (psi)
  std::array<double, 5> poisson{};
  std::array<double, 4> unitWeightPcf{};
  std::array<double, 4> ko{};
  bool overburden = true;
  std::array<double, 21> coefficients{};
  std::array<double, 14> properties{};
  // At the Advanced level, the first layer other than the iterated one whose
  // modulus was never entered (0-based); -1 when there is none.
  int unenteredLayer = -1;
};

// Evaluation points: 8 for a layer up to 8.0 in., 16 up to 16.0 in., else 24.
int AggregatePointCount(double thickness);

// The universal k1-k2-k3 model, Mr = k1 pa (theta / pa)^k2 (tau_oct / pa +
// 1)^k3 with pa = 14.7 psi, in psi. 0 when the bulk stress theta is not above
// 0, where the power has no real value.
double AggregateModulusPsi(const std::array<double, 3>& k, double theta, double tauOct);

// The workbook's proposed name: the project path with its file name's
// extension (from the file name's last '.') replaced by "AggMr.xls".
std::string AggregateWorkbookName(const std::string& projectPath);

// ---- One run's history

enum AggregateQuantity { kModulus, kPercentError, kBulkStress, kOctahedral, kQuantities };

struct AggregateRunHistory {
  int run = 0;                     // 0-based
  std::vector<double> depthInLayer;  // per point (in.)
  // [quantity][cycle][point], and per cycle the average and maximum, in the
  // sheets' units: modulus ksi, error percent, stresses psi.
  std::array<std::vector<std::vector<double>>, kQuantities> values;
  std::array<std::vector<double>, kQuantities> average, maximum;
  double finalAvgError = 0.0;  // percent
  double finalModulusPsi = 0.0;  // the layer modulus of the run's last engine run
  int Cycles() const { return static_cast<int>(values[kModulus].size()); }
};

struct AggregateIterationResult {
  bool ok = false;
  std::string message;  // why the iteration stopped; empty when ok
  int runs = 0;
  double finalModulusPsi = 0.0;
};

// Runs the iteration; each finished run is handed to onRun (in run order),
// so the caller can write it out and let it go. A refused input (among them
// a layer whose Advanced modulus was never entered) or a point whose modulus
// has no finite positive value stops with a message.
AggregateIterationResult IterateAggregateModulus(const AggregateIterationInputs& in,
                                                 LayeredElasticEngine& engine,
                                                 const std::function<void(const AggregateRunHistory&)>& onRun);

// Number of runs: one per point in node mode, else one.
int AggregateRunCount(const AggregateIterationInputs& in);

// Writes the four sheets of a run (sheet 4 r + quantity, named "E", "err",
// "theta", "toct" + (r + 1)) into a workbook made with 4 x runs sheets.
void WriteAggregateRunSheets(ExcelWorkbook& book, const AggregateRunHistory& run);

// The whole iteration saved as a workbook at path. On failure the result
// says why (a refused input, a stopped iteration or a failed save).
AggregateIterationResult IterateAggregateModulusToWorkbook(const AggregateIterationInputs& in,
                                                           LayeredElasticEngine& engine,
                                                           const std::string& path);
