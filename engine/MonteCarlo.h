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

class MonteCarloRunner {
 public:
  MonteCarloRunner(OutputWork& work, DamageServices services = {}, MonteCarloFiles files = {},
                   platform::CrtRandom* random = nullptr);

  // Runs the cycles for the work's traffic kind (load spectrum when
  // m_bLoadSpectrum is set). Returns false, changing nothing, when the input
  // cannot give a reliability (shown as a message) or another run is going.
  // On cancel or a data file that cannot be opened the stored reliabilities
  // stay as they were and no row is written.
  bool Run();

  // ---- Sampling (public for tests)
  double Uniform();
  // Box-Muller on two uniforms: (sine deviate, cosine deviate).
  std::pair<double, double> NormalPair();
  // The draws of one cycle, in their fixed order, and the thicknesses.
  MonteCarloSample DrawCycle();
  // Modulus of mean m with COV `covPercent`, standard deviate z, limits.
  static double SampleModulus(double m, double covPercent, int dist, double z, double eMin, double eMax);

  // Rows written for all cycles (kept for tests and the caller's report).
  long EngineCalls() const { return engineCalls_; }

 private:
  bool Validate();
  void RunStep(const MonteCarloSample& sample, int season, int week, int axleEntry, int item);
  void AddCycleDamage(int season, double reps, std::vector<double>& fat, std::vector<double>& rut);
  DataRowStyle RowStyle() const;
  MonteCarloCycleRow CycleRow(int cycle, const MonteCarloSample& sample, const double (&seasonE)[5][5],
                              const std::vector<double>& fat, const std::vector<double>& rut) const;
  ReliabilityCaseRow BatchRow(const std::vector<double>& fatRel, const std::vector<double>& rutRel) const;

  OutputWork& w_;
  DamageServices s_;
  MonteCarloFiles files_;
  platform::CrtRandom ownRandom_;
  platform::CrtRandom* random_;
  long engineCalls_ = 0;
  double asphaltH_ = 0, hmaH_ = 0;
  std::vector<double> fatigueK_;
  double stepE_[5] = {};
  int sampledE_[5] = {};  // the sampled layer each layer takes its modulus from
};
