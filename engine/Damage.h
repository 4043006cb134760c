#pragma once
// The damage drivers over an OutputWork: the ESAL run (one axle) and the
// load-spectrum run (every axle and load of the spectra) over the five
// seasons or 52 weeks, adding the damage of every fatigue and rutting model,
// then the results (engine/DamageResults.h). The step set-up is
// engine/DamageSetUp.h; the services come in from outside (RunServices.h).

#include "engine/OutputWork.h"
#include "engine/RunServices.h"

class DamageRunner {
 public:
  explicit DamageRunner(OutputWork& work, DamageServices services = {});

  // Each returns false, doing nothing, when a run is already going (the
  // engine serves one run at a time).
  bool CalculateDamage();
  bool CalculateAxleDamage();

  long EngineCalls() const { return engineCalls_; }

 private:
  struct StepInfo {
    int season = 0;
    int week = -1;   // weekly mode: the week of the step
    bool display = true;
  };
  void ZeroDamage();
  void SizeDamageArrays();
  StepInfo StepOf(int i) const;
  void SetUpStep(const StepInfo& step, int axleEntry, int item);
  void RunEngine();
  void AddDamage(const StepInfo& step, double reps, bool axleDriver);
  void ReportProgress(int i, int steps, const char* name, int itemNo, int itemCount, bool axle);
  void EndOfRun(bool cancelled, bool axleDriver);
  void WriteBatchHeader();
  void WriteBatchCells(int season);
  void WriteBatchWheelRows(int season);
  void WriteSingleStepCells();

  OutputWork& w_;
  DamageServices s_;
  long engineCalls_ = 0;
  bool progressOpen_ = false;
  bool thawed_ = false;   // the engine input holds the split early-spring structure
  double stepE_[3] = {};  // lift moduli of the step for the transfer functions
};
