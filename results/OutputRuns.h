#pragma once
// The analyses of the output view behind one interface, so that the view's
// update and the goal seek can run them and tests can script them: the
// damage runs, the Monte Carlo run, the selected-axle simulation and the
// batch run. EngineRuns runs the engine's drivers.

#include "engine/Batch.h"
#include "engine/MonteCarlo.h"
#include "engine/OutputWork.h"
#include "engine/RunServices.h"
#include "engine/SelectedAxle.h"

// The analyses of the view.
class IOutputRuns {
 public:
  virtual ~IOutputRuns() = default;
  virtual void CalculateDamage(OutputWork&) = 0;
  virtual void CalculateAxleDamage(OutputWork&) = 0;
  // By the traffic kind; with all cycles saved the rows go to files.allCyclesPath.
  virtual void RunMonteCarlo(OutputWork&, const MonteCarloFiles& files) = 0;
  // `result` holds the table shown and takes the new one (a changed week's
  // run keeps the other seasons' texts).
  virtual void SimulateSelectedAxle(OutputWork&, const SelectedAxleOptions&, SelectedAxleResult& result) = 0;
  virtual void RunBatch(OutputWork&, const BatchSettings&) = 0;
};

// The engine's drivers with the given services (without result models of
// the caller's, the models subsystem's: rut depth and overlay PSR) and random
// numbers (null: the Monte Carlo runs seed their own from the clock).
class EngineRuns : public IOutputRuns {
 public:
  explicit EngineRuns(DamageServices services = {}, platform::CrtRandom* random = nullptr);
  void CalculateDamage(OutputWork& w) override;
  void CalculateAxleDamage(OutputWork& w) override;
  void RunMonteCarlo(OutputWork& w, const MonteCarloFiles& files) override;
  void SimulateSelectedAxle(OutputWork& w, const SelectedAxleOptions& options, SelectedAxleResult& result) override;
  void RunBatch(OutputWork& w, const BatchSettings& b) override;

 private:
  DamageServices s_;
  platform::CrtRandom* random_;
};
