#pragma once
// The damage drivers over an OutputWork: the ESAL run (one axle) and the
// load-spectrum run (every axle and load of the spectra) over the five
// seasons or 52 weeks, adding the damage of every fatigue and rutting model,
// then the results (engine/DamageResults.h). The step set-up is
// engine/DamageSetUp.h; the services come in from outside (RunServices.h).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/OutputWork.h"
#include "engine/ParallelRuns.h"
#include "engine/RunDataRows.h"
#include "engine/RunServices.h"

class DamageRunner {
 public:
  explicit DamageRunner(OutputWork& work, DamageServices services = {});

  // Each returns false, doing nothing, when a run is already going (the
  // engine serves one run at a time). A run the engine refuses stops at the
  // refused call with m_strRunRefused set (engine/ElasticStatus.h): it adds,
  // formats and writes nothing, and its caller says why.
  bool CalculateDamage();
  bool CalculateAxleDamage();

  long EngineCalls() const { return engineCalls_; }
  // Engine calls that workers computed ahead but that this thread had to make
  // itself because its input was not the one they ran on (0 in every run
  // whose steps are independent).
  long Recomputed() const { return recomputed_; }

  struct StepInfo {
    int season = 0;
    int week = -1;   // weekly mode: the week of the step
    bool display = true;
  };
  // A step of the run as planned before the loop: its season and week, the
  // step whose set-up it runs on, and its traffic items.
  struct StepPlan {
    StepInfo step;
    int setUpFrom = 0;
    int first = 0, end = -1;  // items (inclusive)
    int entry = 0, item = 0;  // axle entry and item of the step's set-up
  };
  // The engine calls of one step as a worker computed them.
  struct StepCalls {
    std::vector<EngineCallRecord> calls;
    size_t count = 0;
  };

  // A run on a worker's copy that records its engine calls into `out` (it
  // takes no run guard and starts no workers of its own); or a run that
  // takes its engine calls from `calls`, which such a run recorded ahead.
  void RecordCallsInto(StepCalls* out) { record_ = out; }
  void TakeCallsFrom(const StepCalls* calls) { runCalls_ = calls; }

 private:
  void ZeroDamage();
  void SizeDamageArrays();
  StepInfo StepOf(int i) const;
  void SetUpStep(const StepInfo& step, int axleEntry, int item);
  std::vector<StepPlan> PlanSteps(int steps, bool axleDriver, bool visible, int axleEntry, int item) const;
  // Workers that compute the steps' engine calls ahead; none on one thread
  // or for a run of few steps.
  std::unique_ptr<OrderedTasks<StepCalls>> StartStepWorkers(const std::vector<StepPlan>& plan, bool axleDriver);
  void TakeStepCalls(OrderedTasks<StepCalls>* ahead, int step);
  void ReleaseStepCalls(OrderedTasks<StepCalls>* ahead, int step);
  struct StepHooks;
  void StartRun();
  // One engine call of the current step (unless the run was refused), and
  // the refusal it may bring.
  void RunEngine();
  void MakeEngineCall();
  void AddDamage(const StepInfo& step, double reps, bool axleDriver);
  void ReportProgress(int i, int steps, const char* name, int itemNo, int itemCount, bool axle);
  void EndOfRun(bool cancelled, bool axleDriver);
  void WriteBatchHeader();
  void WriteBatchCells(int season);
  void WriteBatchWheelRows(int season);
  void WriteSingleStepCells();
  void WriteResponse(const std::string& path, RunDataRow row);
  void WriteResponses();

  OutputWork& w_;
  DamageServices s_;
  long engineCalls_ = 0, recomputed_ = 0;
  // The current step's calls computed ahead, and the next one to take.
  const StepCalls* stepCalls_ = nullptr;
  size_t nextCall_ = 0;
  StepCalls* record_ = nullptr;
  const StepCalls* runCalls_ = nullptr;
  std::vector<double> input_;
  bool progressOpen_ = false;
  bool thawed_ = false;   // the engine input holds the split early-spring structure
  // The step whose engine calls are being made, and whether the engine has
  // refused one of them (the run then stops).
  StepInfo step_;
  bool refused_ = false;
  // The rows of the batch response files, written when the run ends
  // unrefused: a refused case leaves no part of a row behind.
  std::vector<std::pair<std::string, RunDataRow>> responses_;
  double stepE_[3] = {};  // lift moduli of the step for the transfer functions
};
