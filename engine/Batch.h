#pragma once
// Batch runs: the design computation repeated over every combination of
// layer thicknesses, thickness COVs, first-season moduli and modulus COVs
// between a Begin and an End value, running the damage run, the damage run
// followed by the Monte Carlo reliability, or the deflection simulation for
// each combination (a batch case). The drivers append one row per case to the
// batch data file.
//
// Every range is checked first: a varied range must have Begin <= End. A range
// runs Begin, Begin + Incr., Begin + 2 Incr., ... below End, then End itself,
// the values counted in whole steps (so that sums of a decimal increment never
// add a case a hair below End); an increment that is not above 0 gives the one
// case Begin. A batch of more than kMaxBatchCases cases is refused.
// The working members the batch changes (the batch flag, the progress flag,
// the run flags and the selected models) are put back on every exit.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Damage.h"
#include "engine/MonteCarlo.h"
#include "engine/ParallelRuns.h"
#include "engine/OutputWork.h"
#include "engine/RunDataRows.h"
#include "engine/RunServices.h"

// The output view's writer of the batch data file's header: the design report
// of the base case, the batch section and the separate data files of kinds 2
// to 4 (their paths into m_strResponseFile). A file it cannot write leaves
// m_bFileError set, and the batch then runs no case.
using BatchHeaderWriter = std::function<void(OutputWork&)>;

// Variables 0-3: thickness of layers 1-4; 4-7: their COVs; 8-12: first-season
// modulus of layers 1-5; 13-17: their COVs.
struct BatchRange {
  int vary = 0;
  double begin = 0, end = 0, incr = 0;
};

// The deflection simulation belongs to the output view; a batch of kind 4
// calls this hook for each case, which returns the case's data-file rows (a
// case the engine refuses sets m_strRunRefused; its rows are not written).
using BatchDeflectionRun = std::function<std::vector<std::string>(OutputWork&)>;

struct BatchSettings {
  static constexpr int kVariables = 18;
  BatchRange range[kVariables];
  int kind = 0;  // 0 damage, 1 reliability, 4 deflection simulation; 2 and 3 damage only
  int frostFree[3] = {};      // layers 2, 3, 4
  double frostFreeDepth = 0;  // inches
  int damageLimits = 0;
  double minDamage = 0, maxDamage = 0;
  int modulusDecreasesWithDepth = 0;
  int covIncreasesWithDepth = 0;
  int saveToFile = 0;
  MonteCarloFiles files;  // batchPath: the batch data file
  int researchColumns = 0;  // damage columns: one per model instead of one fatigue and one rutting
  int layer1Seek = 0;       // rows carry a new first-layer thickness and a second set of damage columns
  // When saving to a file: the header's writer; without one the data file
  // starts with the batch section alone (BatchHeaderOf).
  BatchHeaderWriter writeHeader;
  // Kind 4: one case of the deflection simulation.
  BatchDeflectionRun deflection;
};

// The largest batch: a million cases is days of damage runs.
inline constexpr std::int64_t kMaxBatchCases = 1000000;
extern const char kTooManyBatchCasesMessage[];

// The number of values of one range, and its k-th value (0-based).
std::int64_t RangeValueCount(double begin, double end, double incr);
double RangeValue(double begin, double end, double incr, std::int64_t k);

// A message for the first range that cannot run (not a number, or ending
// below its beginning) or for a batch of too many cases, or none.
std::optional<std::string> CheckBatchRanges(const BatchSettings& settings);

// Number of cases that pass the filters, walking the ranges as the run does;
// -1 when CheckBatchRanges refuses the batch.
std::int64_t CountBatchCases(const OutputWork& work, const BatchSettings& settings);

// Separator and units of the batch data file's rows.
DataRowStyle BatchRowStyle(const OutputWork& work, const BatchSettings& settings);

// The batch section the data file starts with: the heading and the column
// titles of the case rows (kinds 0 and 1), or the note that the results of
// kinds 2 and 3 are in separate files.
BatchHeaderRow BatchHeaderOf(const OutputWork& work, const BatchSettings& settings);

// The row of a damage batch case (kind 0) under that header: case number,
// mean thicknesses, first-season moduli (with the modulus columns), then the
// damage of the first fatigue and rutting models, or of every model with
// researchColumns.
DamageCaseRow DamageCaseOf(const OutputWork& work, const BatchSettings& settings);

class BatchRunner {
 public:
  BatchRunner(OutputWork& work, BatchSettings settings, DamageServices services = {},
              platform::CrtRandom* random = nullptr);

  // Runs every case. When saving to a file, the data file is first written
  // anew with its header (settings.writeHeader, or BatchHeaderOf). Returns false, running nothing,
  // when a range would not end, the batch has too many cases or the data
  // file cannot be written (each shown as a message). A case the engine
  // refuses (its damage, Monte Carlo or deflection run) writes no row and
  // ends the batch with m_strRunRefused set; the rows of the cases before it
  // stay.
  bool Run();

  std::int64_t CasesRun() const { return casesRun_; }
  // Engine calls the cases had to make themselves although workers had
  // computed them ahead (their input differed; 0 when the cases are
  // independent).
  long Recomputed() const { return recomputed_; }

 private:
  bool RunCase();
  void StartCaseWorkers();
  bool Refused() const { return !w_.m_strRunRefused.empty(); }

  OutputWork& w_;
  BatchSettings b_;
  DamageServices s_;
  platform::CrtRandom* random_;
  std::int64_t casesRun_ = 0;
  long recomputed_ = 0;
  // The damage cases' engine calls, computed ahead by workers.
  std::unique_ptr<OrderedTasks<DamageRunner::StepCalls>> ahead_;
  std::shared_ptr<std::atomic<bool>> aheadStop_;
};
