#pragma once
// Monte Carlo reliability over an OutputWork: each cycle draws the layer
// thicknesses and moduli around their means, repeats the damage computation
// of the damage run for every time step (standard axle or load spectrum) and
// counts the cycles whose damage stays below 1 per fatigue and rutting model.
// The reliability of a model is the share of those cycles in percent.
//
// Random numbers: platform::CrtRandom, seeded from the clock's seconds unless
// the caller passes a generator (tests pass a fixed seed). A uniform draw is
// rand() x 3.0518509475997192e-5 and is drawn again while it is 0; normal
// deviates come from the Box-Muller transform with the constant 6.283185308.
// The draws of a cycle keep a fixed order (thickness pairs, modulus pairs A and
// B, single C, seasonal-thickness pair D and single E; a "single" draws a pair
// and discards its cosine deviate) so that a seed repeats a run exactly.

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "engine/OutputWork.h"
#include "engine/RunDataRows.h"
#include "engine/RunServices.h"
#include "platform/CrtRandom.h"

struct MonteCarloFiles {
  std::string allCyclesPath;  // rows of all cycles (when m_bSaveAllCycles is set)
  std::string batchPath;      // one row per batch case
  int exportFormat = 0;       // 3: comma-delimited text, else tab-delimited
  bool batchModulusColumns = false;
};

// One cycle's sampled values.
struct MonteCarloSample {
  double h[4] = {};
  double zE[5] = {};
  double zS[3] = {};
};

// What one cycle gives: its damage sums per model, the moduli of each season
// (at a weekly run's first week of the season) and its engine calls; or, when
// the engine refused one of its calls, why (the cycle stopped there).
struct MonteCarloCycle {
  std::vector<double> fatigue, rut;
  double seasonE[5][5] = {};
  long engineCalls = 0;
  int worker = 0;  // the worker whose working members hold the cycle's last step
  std::string refusal;  // ElasticRefusalMessage of the refused call; empty when none was
};

class MonteCarloRunner {
 public:
  MonteCarloRunner(OutputWork& work, DamageServices services = {}, MonteCarloFiles files = {},
                   platform::CrtRandom* random = nullptr);

  // Runs the cycles for the work's traffic kind (load spectrum when
  // m_bLoadSpectrum is set). Returns false, changing nothing, when the input
  // cannot give a reliability (shown as a message) or another run is going.
  // A data file that cannot be opened stops the run: the stored
  // reliabilities stay as they were and no row is written. A cancel sets
  // every reliability to 0 and writes no row. A cycle the engine refuses
  // stops the run at that cycle, returning false with m_strRunRefused set:
  // every reliability 0, no row written.
  bool Run();

  // ---- Sampling (public for tests)
  double Uniform();
  // Box-Muller on two uniforms: (sine deviate, cosine deviate).
  std::pair<double, double> NormalPair();
  // The draws of one cycle, in their fixed order, and the thicknesses.
  MonteCarloSample DrawCycle();
  // Modulus of mean m with COV `covPercent`, standard deviate z, limits.
  static double SampleModulus(double m, double covPercent, int dist, double z, double eMin, double eMax);

  // Engine calls of the cycles run (for tests and benchmarks).
  long EngineCalls() const { return engineCalls_; }

  // What a cycle's set-up holds fixed: the structure set up before the
  // cycles, and the sampled layer each layer takes its modulus from.
  struct CycleFrame {
    double asphaltH = 0, hmaH = 0;
    std::vector<double> fatigueK;
    int sampledE[5] = {};
  };

  // One cycle on working members `w` (the state before the cycles) with
  // `engine`. `previous` is the sample of the cycle before (null for the
  // first): in a weekly run whose first and last weeks share a season, the
  // first weeks keep the season values the previous cycle left (the set-up's
  // means before the first cycle) until the season changes.
  // A set `abandon` ends the cycle early (its result then goes unread).
  static void RunCycle(OutputWork& w, LayeredElasticEngine& engine, const CycleFrame& frame,
                       const MonteCarloSample& sample, const MonteCarloSample* previous, MonteCarloCycle& out,
                       const std::atomic<bool>* abandon = nullptr);

 private:
  bool Validate();
  DataRowStyle RowStyle() const;
  MonteCarloCycleRow CycleRow(int cycle, const MonteCarloSample& sample, const double (&seasonE)[5][5],
                              const std::vector<double>& fat, const std::vector<double>& rut) const;
  ReliabilityCaseRow BatchRow(const std::vector<double>& fatRel, const std::vector<double>& rutRel) const;
  platform::CrtRandom& Random() { return random_ ? *random_ : ownRandom_; }

  OutputWork& w_;
  DamageServices s_;
  MonteCarloFiles files_;
  platform::CrtRandom ownRandom_;
  platform::CrtRandom* random_;
  long engineCalls_ = 0;
};
