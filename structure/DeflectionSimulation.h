#pragma once
// Simulated deflection tests on the structure: what a falling-weight (FWD) or
// light-weight (LWD) deflectometer would measure on top of each layer with
// the layers above it removed, and the LWD back-calculation of a layer's
// field modulus from a measured deflection.
//
// Interface (the deflection simulation dialog builds on it):
//   EnsureDeflectionInputs(d)              pads short stored arrays
//   SimulateDeflectionTest(d, run, test, results, engine)
//                                          one test on one layer
//   SimulateFwdRows(d, engine)             the FWD table, one row per layer
//   SimulateLwdRows(d, options, engine)    the LWD table, back-calculation and
//                                          saturation study
// Every value is in US customary units: kips, inches, deg F, mils, ksi. The
// elastic engine is injected (LayeredElasticDeflections() is the program's).

#include <functional>
#include <vector>

#include "app/LayrixDocData.h"
#include "engine/ElasticStatus.h"

// One layered elastic run as the simulation asks for it: five positions from
// the tested surface down, one circular load at the origin and points on the
// surface at the given offsets along y.
struct DeflectionStack {
  double E[5] = {};   // psi
  double h[4] = {};   // in.
  double nu[5] = {};
  double pressure = 0;  // psi
  double radius = 0;    // in.
  int points = 0;
  const double* offsets = nullptr;  // in., `points` of them
};
// Fills deflections[points] with the surface deflections in mils (downwards
// positive) and says how the call went; a refused call leaves 0.
using DeflectionEngine = std::function<ElasticOutcome(const DeflectionStack&, double* deflections)>;
// The program's layered elastic engine.
DeflectionEngine LayeredElasticDeflections();

// The working state of one simulation run (the page's copy of the five layer
// records and the run's flags).
struct DeflectionRun {
  // Per layer: field deflection (mils; above 0 asks for a back-calculation),
  // field factor, saturation offset (%), layer modulus (ksi).
  double record[5][4] = {{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}};
  double resistanceFactor = 1.0;  // multiplies every layer modulus
  bool modulusOutOfRange = false;
  // The engine refused a test's simulation: why (ElasticRefusalMessage, named
  // by the season of the moduli). The run stops there.
  std::string refusal;
};

// One simulated test on top of `layer`.
struct DeflectionTest {
  bool backCalculate = false;
  // A season 0..4, or the LWD saturation code -5..-1 (offset (s + 3) x 10 %).
  int seasonOrSaturation = 0;
  int layer = 0;
  int points = 1;
  double load = 9;            // kips
  double plateRadius = 6;     // in.
  double asphaltTemp = 72;    // deg F; the infrared surface temperature with BELLS3
  double airTemp = -100;      // previous day's mean air temperature; -100 without BELLS3
  double hour = 12;
  std::vector<double> offsets{0.0};  // sensor offsets, in.
};

// The field factor, saturation offset and modulus of a layer record.
inline constexpr int kRecordDeflection = 0, kRecordFactor = 1, kRecordSaturation = 2, kRecordModulus = 3;
// The modulus a layer record holds after a failed back-calculation.
inline constexpr double kModulusOutOfRange = -99.0;
inline constexpr int kMaxBackCalculationPasses = 900;

// The saturation code of a stored saturation offset in percent (-20 -> -5,
// 0 -> -3, +20 -> -1).
int SaturationCode(double offsetPercent);

// Pads the stored simulation inputs that a file left short with the values
// of a new project: m_LWDValues to 40, m_ExtraValueList9 to 4, m_LWDInts to 4,
// and clamps the saturation-study layer to the structure.
void EnsureDeflectionInputs(LayrixDocData& d);

// One test. results receives points + 2 values, zeroed first: [0] the
// tested layer's modulus (ksi); [1] for the LWD its field modulus (ksi),
// for the FWD the last asphalt temperature computed (0 when none); [2+j] the
// deflection at sensor j (mils). A back-calculation adjusts the trial
// modulus by 100 psi per mil of difference until the prediction is within
// 0.1 mil of the measured deflection (or 900 passes) and stores the field
// factor and modulus in the run's record; a ratio outside 0.1..5 (or a
// trial modulus that would fall to 0 or below) is out of range: the record
// and the project's stored record read factor 1 and modulus -99, and
// results[1] is -99. The points are limited to the offsets given. Returns
// false, with results 0, when the plate radius is not positive or the engine
// refuses the simulation (run.refusal then says why).
bool SimulateDeflectionTest(LayrixDocData& d, DeflectionRun& run, const DeflectionTest& test, double* results,
                            const DeflectionEngine& engine);

// The FWD table: one row of (sensors + 2) values per layer 0..HMALayers, top
// first, at the stored season, load, plate, temperatures and offsets; every
// field factor is 1. A refused simulation leaves no rows and says why.
struct FwdOutcome {
  std::vector<std::vector<double>> rows;
  std::string refusal;
};
FwdOutcome SimulateFwdRows(LayrixDocData& d, const DeflectionEngine& engine);

struct LwdOptions {
  double resistanceFactor = 1.0;
  bool bells3 = false;
};
struct LwdOutcome {
  // One row of 8 values per layer, top first: [0] modulus, [1] field modulus
  // (ksi); [2..6] for the saturation-study layer the deflection under the
  // plate at offsets -20, -10, 0, +10, +20 %.
  std::vector<std::vector<double>> rows;
  bool modulusOutOfRange = false;
  std::string refusal;  // a refused simulation: no rows, nothing stored
};
// The LWD run: the stored layer records are back-calculated bottom-up (a
// record with a field deflection above 0), then the saturation study of the
// stored layer; the records go back into m_LWDValues[20..39] and the
// resistance factor into m_LWDInts[3] (x 1000). A simulation the engine
// refuses stops the run, stores no record and says why.
LwdOutcome SimulateLwdRows(LayrixDocData& d, const LwdOptions& options, const DeflectionEngine& engine);

// The message of an out-of-range back-calculation.
inline constexpr const char* kModulusOutOfRangeMessage =
    "Predicted modulus is out of range. Check units or field deflection value.";
