#include "engine/Damage.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/CrtFormat.h"
#include "engine/DamageResults.h"
#include "engine/DamageSetUp.h"
#include "engine/FormulasStress.h"
#include "engine/LayeredElastic.h"
#include "engine/RunDataRows.h"
#include "engine/RunProgress.h"
#include "engine/StepItems.h"
#include "engine/TransferFunctions.h"
#include "platform/Clock.h"
#include "platform/Progress.h"

namespace {

using B = ElasticResultBlock;

double At(const OutputWork& w, B block, int point) {
  return point < w.m_nEngPoints ? w.m_engResults[ElasticResultIndex(block, point)] : 0.0;
}

// The critical strain of a layer: horizontal for asphalt, vertical below.
double CriticalStrain(const OutputWork& w, int layer) {
  return w.m_nLayerType[layer] < 2 ? w.m_engCritHorz[layer] : w.m_engCritVert[layer];
}

void MeanThicknesses(const OutputWork& w, double (&h)[4]) { std::copy(w.m_dMeanH, w.m_dMeanH + 4, h); }

}  // namespace

DamageRunner::DamageRunner(OutputWork& work, DamageServices services) : w_(work), s_(Resolved(services)) {}

// ---------------------------------------------------------------- run parts

void DamageRunner::SizeDamageArrays() { SizeResultArrays(w_); }

void DamageRunner::ZeroDamage() {
  for (auto* v : {&w_.m_dFatigueNf, &w_.m_dFatigueSeasonDamage, &w_.m_dFatigueTotal,
                  &w_.m_dFatigueDamage, &w_.m_dRutNr, &w_.m_dRutSeasonDamage, &w_.m_dRutTotal,
                  &w_.m_dRutDamage})
    std::fill(v->begin(), v->end(), 0.0);
  for (auto& row : w_.m_dShownStrain) std::fill(std::begin(row), std::end(row), 0.0);
  for (auto& row : w_.m_dSeasonStrain) std::fill(std::begin(row), std::end(row), 0.0);
  for (auto& row : w_.m_dStepStrain) std::fill(std::begin(row), std::end(row), 0.0);
}

DamageRunner::StepInfo DamageRunner::StepOf(int i) const {
  StepInfo step;
  if (w_.m_nSeasonMode == 0) {
    step.season = i;
    return step;
  }
  int week = i;
  if (w_.m_nCriticalSeason >= 0) {
    const int c = std::clamp(w_.m_nCriticalSeason, 0, 4);
    week = w_.m_nSeasonFirstWeek[c] + w_.m_nSeasonWeekOffset[c];
  }
  week = ((week % 52) + 52) % 52;
  step.week = week;
  step.season = w_.m_nWeekSeason[week];
  const int s = step.season;
  const int rep = (w_.m_nSeasonFirstWeek[s] + w_.m_nSeasonWeekOffset[s]) % 52;
  step.display = week == rep;
  return step;
}

void DamageRunner::SetUpStep(const StepInfo& step, int axleEntry, int item) {
  thawed_ = SetUpDamageStep(w_, step.season, axleEntry, item);
}

// The damage reads the critical strains of layer L at index L, so the engine
// keeps one slot per layer whatever the view's slot mode: compacted slots
// move a layer's strains up when the points skip a layer above it (the points
// of a reliability run: the asphalt bottom and the rutting layer), and the
// rutting layer would then read 0.
constexpr int kDamageSlotMode = 1;

void DamageRunner::RunEngine() {
  if (refused_) return;
  ++engineCalls_;
  MakeEngineCall();
  refused_ = NoteEngineRefusal(w_, step_.season, step_.week);
}

void DamageRunner::MakeEngineCall() {
  if (record_) {
    if (record_->calls.size() <= record_->count) record_->calls.emplace_back();
    RunAndRecord(*s_.engine, w_, kDamageSlotMode, !w_.m_bAxleRun, record_->calls[record_->count++]);
    return;
  }
  if (stepCalls_) {
    if (nextCall_ < stepCalls_->count &&
        TakeRecordedCall(w_, kDamageSlotMode, stepCalls_->calls[nextCall_], input_)) {
      ++nextCall_;
      return;
    }
    // Not the call a worker made: this one and the rest of the step here.
    ++recomputed_;
    stepCalls_ = nullptr;
  }
  RunElasticStep(*s_.engine, w_, kDamageSlotMode);
}

// ---------------------------------------------------------------- steps ahead

std::vector<DamageRunner::StepPlan> DamageRunner::PlanSteps(int steps, bool axleDriver, bool visible,
                                                            int axleEntry, int item) const {
  // The same decisions the step loop takes, step by step: each step runs on
  // the set-up of the last step that set up, so a worker can build any step's
  // state without the steps before it.
  std::vector<StepPlan> plan(steps);
  const int items = static_cast<int>(w_.m_AxleList.size());
  int previous = -1;
  for (int i = 0; i < steps; ++i) {
    StepPlan& p = plan[i];
    p.step = StepOf(i);
    const int s = p.step.season;
    const bool inUse = w_.m_nSeasonMode == 1 || (w_.m_bSeasonUsed[s] && w_.m_dSeasonYears[s] > 0.0);
    if (axleDriver) {
      p.first = w_.m_nSpectrumFirst[s];
      p.end = std::min(w_.m_nSpectrumEnd[s], items - 1);
      p.entry = p.first <= p.end ? w_.m_AxleList[p.first] : 0;
      p.item = p.first <= p.end ? p.first : 0;
    } else {
      p.entry = axleEntry;
      p.item = item;
    }
    // The first step is always set up, so that no step runs on the moduli of
    // an earlier run.
    const bool setUp = i == 0 || (inUse && ((axleDriver || visible) ? s != previous : true));
    p.setUpFrom = setUp ? i : plan[i - 1].setUpFrom;
    previous = s;
  }
  return plan;
}

namespace {

// A worker's own working members (rebuilt for each step from the state
// before the loop) and its own engine.
struct StepWorker {
  OutputWork base, w;
  LayeredElasticEngine engine;
};

// The hooks of a worker's items: engine calls recorded, nothing else.
struct RecordingItems {
  OutputWork& w;
  LayeredElasticEngine& engine;
  DamageRunner::StepCalls& out;
  bool thawed;
  bool BeforeItem(int) { return true; }
  void SetUpEntry(int entry) {
    SetEvaluationPoints(w, entry);
    if (thawed) ShiftPointsBelowThawDepth(w);
  }
  void SetUpItem(int item) { SetLoadRadius(w, item); }
  void Engine() {
    if (out.calls.size() <= out.count) out.calls.emplace_back();
    RunAndRecord(engine, w, kDamageSlotMode, false, out.calls[out.count++]);
  }
  void AddItemDamage(int) {}
};

void ComputeStep(StepWorker& k, const std::vector<DamageRunner::StepPlan>& plan, int i, bool axleDriver,
                 DamageRunner::StepCalls& out) {
  out.count = 0;
  const DamageRunner::StepPlan& p = plan[i];
  const DamageRunner::StepPlan& from = plan[p.setUpFrom];
  OutputWork& w = k.w;
  w = k.base;
  const bool thawed = SetUpDamageStep(w, from.step.season, from.entry, from.item);
  if (p.step.week >= 0) SetWeekAsphaltModuli(w, p.step.week);
  if (!axleDriver) {
    if (out.calls.empty()) out.calls.emplace_back();
    RunAndRecord(k.engine, w, kDamageSlotMode, true, out.calls[out.count++]);
    return;
  }
  RecordingItems hooks{w, k.engine, out, thawed};
  RunStepItems(w, p.step.season, p.first, p.end, hooks);
}

}  // namespace

std::unique_ptr<OrderedTasks<DamageRunner::StepCalls>> DamageRunner::StartStepWorkers(
    const std::vector<StepPlan>& plan, bool axleDriver) {
  const int threads = RunThreadCount();
  // A run of few engine calls is done sooner than threads are started.
  if (threads <= 1 || plan.size() < 8 || record_ || runCalls_) return nullptr;
  const int workers = std::min<int>(threads, static_cast<int>(plan.size()));
  auto ctx = std::make_shared<std::vector<std::unique_ptr<StepWorker>>>();
  for (int t = 0; t < workers; ++t) {
    ctx->push_back(std::make_unique<StepWorker>());
    ctx->back()->base = w_;
  }
  return std::make_unique<OrderedTasks<StepCalls>>(
      static_cast<int>(plan.size()), workers,
      [ctx, &plan, axleDriver](int worker, int i, StepCalls& out) { ComputeStep(*(*ctx)[worker], plan, i, axleDriver, out); });
}

void DamageRunner::AddDamage(const StepInfo& step, double reps, bool axleDriver) {
  const int s = step.season;
  const int row = step.week >= 0 ? step.week : s;
  const double weight = StepWeight(w_, s);
  const bool display = !axleDriver && !w_.m_bBatchRun && step.display;
  const bool addSeason = !w_.m_bBatchRun;
  const int nf = static_cast<int>(w_.m_FatigueModels.size());
  const int nr = static_cast<int>(w_.m_RutModels.size());

  for (int L = 0; L <= w_.m_nLastHmaLayer; ++L) {
    const double mu = w_.m_engCritHorz[L] * 1e6;
    const double eps = -w_.m_engCritHorz[L];
    if (!axleDriver) w_.m_dSeasonStrain[s][L] = w_.m_dStepStrain[row][L] = mu;
    if (display) w_.m_dShownStrain[s][L] = mu;
    if (w_.m_nLayerType[L] < 2 && eps > 0.0) {
      const bool counts = FatigueStrainCounts(mu, w_.m_dFatigueStrainLimit, axleDriver);
      const bool add = axleDriver ? !w_.m_bAxleResultsDone
                                  : (w_.m_bForceFatigue || (!w_.m_bLoadSpectrum && !w_.m_bAxleResultsDone));
      for (int j = 0; j < nf; ++j) {
        const int v = FatigueVariant(w_, j);
        w_.m_FatigueVariant[j] = v;
        const double allowed = FatigueAllowed(w_, j, v, L, stepE_[L], eps);
        if (counts && add) {
          const double inc = DamageIncrement(weight * reps, allowed);
          w_.m_dFatigueTotal[3 * j + L] += inc;
          if (addSeason) w_.m_dFatigueSeasonDamage[OutputWork::DamageIndex(j, s, L)] += inc;
        }
        if (display) w_.m_dFatigueNf[OutputWork::DamageIndex(j, s, L)] = counts ? allowed : -1.0;
      }
    } else if (display) {
      // No tension (or not an asphalt lift): no fatigue, unlimited repetitions.
      for (int j = 0; j < nf; ++j) w_.m_dFatigueNf[OutputWork::DamageIndex(j, s, L)] = -1.0;
    }
  }

  for (int L = w_.m_nLastHmaLayer + 1; L <= w_.m_nLastThickLayer; ++L) {
    const double epsV = w_.m_engCritVert[L];
    const double mu = epsV * 1e6;
    if (!axleDriver) w_.m_dSeasonStrain[s][L] = w_.m_dStepStrain[row][L] = mu;
    if (display) w_.m_dShownStrain[s][L] = mu;
    if (epsV > 0.0 && w_.m_bRutEvaluation) {
      const bool counts = RutStrainCounts(mu, w_.m_dRutStrainLimit, axleDriver);
      const bool add = axleDriver ? !w_.m_bAxleResultsDone
                                  : (!w_.m_bLoadSpectrum && !w_.m_bAxleResultsDone);
      for (int m = 0; m < nr; ++m) {
        const double allowed = RutAllowed(w_, m, epsV);
        if (counts && add) {
          const double inc = DamageIncrement(weight * reps, allowed);
          w_.m_dRutTotal[3 * m + L - 1] += inc;
          if (addSeason) w_.m_dRutSeasonDamage[OutputWork::DamageIndex(m, s, L - 1)] += inc;
        }
        if (display) w_.m_dRutNr[OutputWork::DamageIndex(m, s, L - 1)] = counts ? allowed : -1.0;
      }
    } else if (display) {
      for (int m = 0; m < nr; ++m) w_.m_dRutNr[OutputWork::DamageIndex(m, s, L - 1)] = -1.0;
    }
  }
}

void DamageRunner::ReportProgress(int i, int steps, const char* name, int itemNo, int itemCount,
                                  bool axle) {
  if (!progressOpen_) return;
  auto& p = *s_.progress;
  if (!w_.m_bReliabilityRun) {
    int bar = i * 100 / steps;
    if (axle && itemCount > 1) bar += (100 / steps) * (itemNo - 1) / (itemCount - 1);
    p.SetBar(platform::ProgressBar::Step, bar);
    p.SetText(platform::ProgressField::Step,
              axle ? CrtFormat("%s%02d:  Calculating axle %02d of %02d", name, i + 1, itemNo, itemCount)
                   : CrtFormat("Calculating %s %02d of %02d", name, i + 1, steps));
  }
  if (itemNo > 1) return;  // the times move once per step
  const auto now = s_.clock->FileTimeNow();
  // The clock starts and the time of a step is measured in the first case
  // of a batch only: a later case would measure from the batch's start, and
  // take the whole time spent so far for one step.
  const bool timing = !w_.m_bBatchRun || w_.m_nBatchCycle == 0;
  if (i == 0 && timing) w_.m_dStartTime = now;
  if (timing && MeasureStepTime(i, w_.m_dStartTime, now, w_.m_nUsPerStep))
    p.SetText(platform::ProgressField::Message, kCalculatingText);
  if (i >= 1) {
    p.SetText(platform::ProgressField::Elapsed, ElapsedTimeText((now - w_.m_dStartTime) / 10000));
    if (!w_.m_bReliabilityRun) {
      const long long stepsLeft = static_cast<long long>(w_.m_nBatchCycles - w_.m_nBatchCycle) * steps - i + 1;
      p.SetText(platform::ProgressField::Remaining, RemainingTimeText(RemainingMs(stepsLeft, w_.m_nUsPerStep)));
    }
  }
  if (w_.m_bBatchRun) ShowBatchCycle(p, w_.m_nBatchCycle, w_.m_nBatchCycles, i * 100 / steps);
}

// ---------------------------------------------------------------- data files

// Response files of batch modes 2 and 3: a file without a name is not
// written. The rows wait for the end of the run and are then written in
// their order.
void DamageRunner::WriteResponse(const std::string& path, RunDataRow row) {
  if (!path.empty()) responses_.emplace_back(path, std::move(row));
}

void DamageRunner::WriteResponses() {
  for (const auto& [path, row] : responses_) WriteRunData(w_, s_, path, row, {w_.m_cSeparator, w_.m_bSIUnits != 0});
  responses_.clear();
}

void DamageRunner::WriteBatchHeader() {
  if (!(w_.m_bBatchRun && w_.m_nBatchMode == 2 && !w_.m_bLoadSpectrum)) return;
  ResponseCaseRow row;
  row.cycle = w_.m_nBatchCycle + 1;
  MeanThicknesses(w_, row.meanH);
  if (w_.m_bSingleStep) {
    // One step, one row in the first file: the mean moduli and Poisson's
    // ratios of the step's season follow; the responses follow the run.
    const int s = StepOf(0).season;
    row.withModuli = true;
    for (int k = 0; k < 5; ++k) {
      row.moduli[k] = w_.m_dSeasonE[s][k];
      row.nu[k] = w_.m_dSeasonNu[s][k];
    }
    WriteResponse(w_.m_strResponseFile[0][0], row);
    return;
  }
  for (int L = 0; L <= w_.m_nLastThickLayer; ++L)
    for (int f = 0; f < 2; ++f) WriteResponse(w_.m_strResponseFile[L][f], row);
}

void DamageRunner::WriteBatchCells(int season) {
  if (w_.m_bBatchRun && w_.m_nBatchMode == 3) {
    WriteBatchWheelRows(season);
    return;
  }
  if (!(w_.m_bBatchRun && w_.m_nBatchMode == 2)) return;
  if (w_.m_bSingleStep) {
    WriteSingleStepCells();
    return;
  }
  for (int L = 0; L <= w_.m_nLastThickLayer; ++L) {
    WriteResponse(w_.m_strResponseFile[L][0], ResponseStrainCell{CriticalStrain(w_, L)});
    WriteResponse(w_.m_strResponseFile[L][1], ResponseModulusCell{w_.m_engE[L]});
  }
}

// Batch mode 2 in one step: the row of the first file continues under the
// single file's column codes, four cells a group (one a layer, empty past the
// structure's thick layers): each layer's critical strain (horizontal for
// asphalt, vertical for the others); under the first wheel the vertical
// deflection at each layer's top (points 0 to 3) and the vertical strain at
// its middle (points 8 to 11: the template's third plan position, a tenth of
// the dual spacing in from the first wheel, at location 1); then the largest
// and smallest principal stresses at the middle of the base (point 9).
void DamageRunner::WriteSingleStepCells() {
  constexpr int kMidLayerPoints = 8;
  SingleStepCells cells;
  cells.layers = std::clamp(w_.m_nLastThickLayer + 1, 0, 4);
  for (int L = 0; L < cells.layers; ++L) {
    cells.criticalStrain[L] = CriticalStrain(w_, L);
    cells.deflection[L] = At(w_, B::DeflZ, L);
    cells.verticalStrain[L] = At(w_, B::EpsilonZ, kMidLayerPoints + L);
  }
  double middle = 0;
  PrincipalStresses(0, At(w_, B::SigmaX, 9), At(w_, B::SigmaY, 9), At(w_, B::SigmaZ, 9), At(w_, B::TauXY, 9),
                    At(w_, B::TauXZ, 9), At(w_, B::TauYZ, 9), cells.sigma1, middle, cells.sigma3);
  WriteResponse(w_.m_strResponseFile[0][0], cells);
}

// Batch mode 3: after the step's engine run, one row per wheel into the file
// of the step's season and that wheel. The eight points of a wheel are its
// layers' location 0 and 1 in turn; a point the run did not have reads 0.
void DamageRunner::WriteBatchWheelRows(int season) {
  const B groups[4][3] = {{B::SigmaX, B::SigmaY, B::SigmaZ},
                          {B::TauXY, B::TauXZ, B::TauYZ},
                          {B::EpsilonX, B::EpsilonY, B::EpsilonZ},
                          {B::DeflX, B::DeflY, B::DeflZ}};
  const int file = std::clamp(season, 0, 4);
  for (int wheel = 0; wheel < std::min(w_.m_nEngLoads, 6); ++wheel) {
    WheelRow row;
    row.cycle = w_.m_nBatchCycle + 1;
    MeanThicknesses(w_, row.meanH);
    std::copy(w_.m_engE, w_.m_engE + 5, row.moduli);
    std::copy(w_.m_engNu, w_.m_engNu + 5, row.nu);
    for (int j = 0; j < 8; ++j) {
      const int point = 8 * wheel + j;
      if (point >= w_.m_nEngPoints) continue;
      for (int g = 0; g < 4; ++g)
        for (int c = 0; c < 3; ++c) row.response[g][j][c] = At(w_, groups[g][c], point);
      double* p = row.response[4][j];
      PrincipalStresses(0, At(w_, B::SigmaX, point), At(w_, B::SigmaY, point), At(w_, B::SigmaZ, point),
                        At(w_, B::TauXY, point), At(w_, B::TauXZ, point), At(w_, B::TauYZ, point), p[0], p[1],
                        p[2]);
    }
    WriteResponse(w_.m_strResponseFile[file][wheel], row);
  }
}

// The items of a load-spectrum step on this thread: the cancel test and the
// progress before each item, the engine (or the call a worker made ahead),
// and the damage.
struct DamageRunner::StepHooks {
  DamageRunner& r;
  const StepInfo& step;
  const StepPlan& plan;
  int i, steps;
  const char* name;
  bool& cancelled;
  bool BeforeItem(int item) {
    if (r.refused_) return false;
    if (r.s_.progress->CheckCancel()) {
      cancelled = true;
      return false;
    }
    r.ReportProgress(i, steps, name, item - plan.first + 1, plan.end - plan.first + 1, true);
    return true;
  }
  void SetUpEntry(int entry) {
    SetEvaluationPoints(r.w_, entry);
    // The new axle's points keep their material under a split structure.
    if (r.thawed_) ShiftPointsBelowThawDepth(r.w_);
  }
  void SetUpItem(int item) { SetLoadRadius(r.w_, item); }
  void Engine() { r.RunEngine(); }
  void AddItemDamage(int item) {
    if (!r.refused_) r.AddDamage(step, r.w_.m_dAxleReps[item], true);
  }
};

// ---------------------------------------------------------------- drivers

bool DamageRunner::CalculateDamage() {
  std::optional<RunGuard> guard;
  if (!record_ && !guard.emplace()) return false;
  StartRun();
  if (runCalls_ && !stepCalls_ && engineCalls_ == 0) {
    stepCalls_ = runCalls_;
    nextCall_ = 0;
  }
  SizeDamageArrays();
  if (!w_.m_bBatchRun) w_.m_bRunCancelled = 0;
  const bool visible = w_.m_bShowProgress != 0;
  auto& p = *s_.progress;
  progressOpen_ = visible;
  if (visible) {
    // The standard-axle run keeps its window hidden; cancel is still polled.
    p.Open((w_.m_bReliabilityRun ? "Calculating Reliability:  " : "Calculating Damage:  ") + w_.m_strRunTitle,
           false);
    p.SetText(platform::ProgressField::Message, kCalculatingText);
    if (!w_.m_bReliabilityRun && !w_.m_bBatchRun) {
      p.SetText(platform::ProgressField::Elapsed, kCheckingTimeText);
      p.ShowCycle(false);
    }
    // A reliability case of a batch goes on from where the case before ended.
    if (w_.m_bReliabilityRun && w_.m_bBatchRun) ShowSavedProgress(p, w_.m_progressSaved);
  }
  SetSeasonStructure(w_, 0);
  // Every run that adds damage starts from zero. The silent pass that follows
  // a load-spectrum run adds nothing and only formats that run's totals.
  if (!w_.m_bLoadSpectrum || w_.m_bForceFatigue) ZeroDamage();
  const int item = visible ? (w_.m_bLoadSpectrum ? 1 : 0) : w_.m_nTrafficItem;
  const int itemIdx = std::clamp(item, 0, std::max(0, static_cast<int>(w_.m_AxleList.size()) - 1));
  const int axleEntry = w_.m_AxleList.empty() ? OutputWork::kEsalEntry : w_.m_AxleList[itemIdx];
  const double reps = w_.m_dAxleReps.empty() ? 1.0 : w_.m_dAxleReps[itemIdx];
  SetEvaluationPoints(w_, axleEntry);
  SetLoadRadius(w_, itemIdx);
  WriteBatchHeader();

  const int steps = w_.m_bSingleStep ? 1 : (w_.m_nSeasonMode == 0 ? 5 : 52);
  const char* name = w_.m_nSeasonMode == 0 ? "season" : "week";
  ComputeWeeklyModuli(w_);
  bool cancelled = false;
  // A run that ends after its first step (a critical season, one season)
  // plans that step alone.
  const bool oneStep = w_.m_nCriticalSeason >= 0 || w_.m_bOneSeason;
  const std::vector<StepPlan> plan = PlanSteps(oneStep ? 1 : steps, false, visible, axleEntry, itemIdx);
  auto ahead = StartStepWorkers(plan, false);
  for (int i = 0; i < steps; ++i) {
    if (visible && p.CheckCancel()) {
      cancelled = true;
      break;
    }
    ReportProgress(i, steps, name, 1, 1, false);
    const StepInfo step = plan[i].step;
    const int s = step.season;
    if (plan[i].setUpFrom == i) SetUpStep(step, axleEntry, itemIdx);
    if (step.week >= 0) SetWeekAsphaltModuli(w_, step.week);
    for (int L = 0; L < 3; ++L) stepE_[L] = w_.m_engE[L];
    step_ = step;
    TakeStepCalls(ahead.get(), i);
    RunEngine();
    ReleaseStepCalls(ahead.get(), i);
    if (refused_) break;
    WriteBatchCells(s);
    AddDamage(step, reps, false);
    if (w_.m_nCriticalSeason >= 0 || w_.m_bOneSeason) {
      w_.m_nCriticalSeason = -1;
      break;
    }
  }
  ahead.reset();
  EndOfRun(cancelled, false);
  return true;
}

bool DamageRunner::CalculateAxleDamage() {
  bool cancelled = false;
  {
    std::optional<RunGuard> guard;
    if (!record_ && !guard.emplace()) return false;
    StartRun();
    if (runCalls_) {
      stepCalls_ = runCalls_;
      nextCall_ = 0;
    }
    SizeDamageArrays();
    w_.m_bAxleRun = 1;
    if (!w_.m_bBatchRun) w_.m_bAxleRunCancelled = 0;
    auto& p = *s_.progress;
    progressOpen_ = true;
    p.Open("Calculating Damage:  " + w_.m_strRunTitle, !w_.m_bInterpolateLoads);
    p.SetText(platform::ProgressField::Message, kCalculatingText);
    if (!w_.m_bBatchRun) {
      p.SetText(platform::ProgressField::Elapsed, kCheckingTimeText);
      p.ShowCycle(false);
    } else if (w_.m_bReliabilityRun) {
      ShowSavedProgress(p, w_.m_progressSaved);
    }
    SetSeasonStructure(w_, 0);
    ZeroDamage();  // every run starts from zero
    const int firstItem = 1;
    const int items = static_cast<int>(w_.m_AxleList.size());
    if (firstItem < items) {
      SetEvaluationPoints(w_, w_.m_AxleList[firstItem]);
      SetLoadRadius(w_, firstItem);
    }
    const int steps = w_.m_bSingleStep ? 1 : (w_.m_nSeasonMode == 0 ? 5 : 52);
    const char* name = w_.m_nSeasonMode == 0 ? "Season " : "Week ";
    ComputeWeeklyModuli(w_);
    const std::vector<StepPlan> plan = PlanSteps(steps, true, true, 0, 0);
    auto ahead = StartStepWorkers(plan, true);
    for (int i = 0; i < steps && !cancelled && !refused_; ++i) {
      if (p.CheckCancel()) {
        cancelled = true;
        break;
      }
      const StepPlan& sp = plan[i];
      const StepInfo step = sp.step;
      if (sp.setUpFrom == i) SetUpStep(step, sp.entry, sp.item);
      if (step.week >= 0) SetWeekAsphaltModuli(w_, step.week);
      for (int L = 0; L < 3; ++L) stepE_[L] = w_.m_engE[L];
      step_ = step;
      TakeStepCalls(ahead.get(), i);
      StepHooks hooks{*this, step, sp, i, steps, name, cancelled};
      RunStepItems(w_, step.season, sp.first, sp.end, hooks);
      ReleaseStepCalls(ahead.get(), i);
    }
    ahead.reset();
    EndOfRun(cancelled, true);
  }
  w_.m_bAxleRun = 0;
  if (!w_.m_bBatchRun) {
    // The display pass: strains and allowed repetitions of the shown item,
    // then the percentages and texts from this run's totals.
    w_.m_bShowProgress = 0;
    if (!cancelled && !refused_) CalculateDamage();
    w_.m_bAxleRunCancelled = 0;
  } else if (!cancelled && !refused_) {
    TotalsToDamage(w_);
    FillResultsPerModel(w_);
  }
  return true;
}

void DamageRunner::TakeStepCalls(OrderedTasks<StepCalls>* ahead, int step) {
  if (runCalls_) return;  // the whole run's calls, taken in turn
  stepCalls_ = ahead ? &ahead->Take(step) : nullptr;
  nextCall_ = 0;
}

void DamageRunner::ReleaseStepCalls(OrderedTasks<StepCalls>* ahead, int step) {
  if (runCalls_) return;
  stepCalls_ = nullptr;
  if (ahead) ahead->Release(step);
}

void DamageRunner::StartRun() {
  refused_ = false;
  w_.m_strRunRefused.clear();
  responses_.clear();
}

void DamageRunner::EndOfRun(bool cancelled, bool axleDriver) {
  if (refused_) {
    // Nothing of a refused run counts: no results, no rows; the results
    // stay to be computed.
    responses_.clear();
    w_.m_bRecalculateEnabled = 1;
    if (progressOpen_) s_.progress->Close();
    progressOpen_ = false;
    return;
  }
  WriteResponses();
  const bool visible = axleDriver || w_.m_bShowProgress;
  if (!axleDriver && visible) {
    // Critical lift of each fatigue model: the lift with the largest damage.
    for (auto& l : w_.m_FatigueModelLayer) l = 0;
    for (int L = 1; L <= w_.m_nLastHmaLayer; ++L)
      for (size_t j = 0; j < w_.m_FatigueModels.size(); ++j)
        if (w_.m_bForceFatigue || !w_.m_bLoadSpectrum)
          if (w_.m_dFatigueTotal[3 * j + L] > w_.m_dFatigueTotal[3 * j + w_.m_FatigueModelLayer[j]])
            w_.m_FatigueModelLayer[j] = L;
  }
  if (axleDriver) {
    w_.m_bAxleRunCancelled = cancelled;
  } else {
    w_.m_bRunCancelled = cancelled;
  }
  if (cancelled) {
    w_.m_bFatigueRelCancelled = 1;
    w_.m_bRutRelCancelled = axleDriver ? 1 : 0;
    w_.m_bRecalculateEnabled = 1;
  } else if ((!axleDriver && visible && !w_.m_bLoadSpectrum) || axleDriver) {
    w_.m_bFatigueRelCancelled = w_.m_bRutRelCancelled = 0;
    w_.m_bRecalculateEnabled = 0;
  }
  if (!axleDriver && !w_.m_bBatchRun && !w_.m_bForceFatigue) {
    if (!w_.m_bAxleResultsDone && !w_.m_bRutRelCancelled && !cancelled) {
      ComputeSeasonPercentages(w_);
      FillResultsPerModel(w_);
    }
    if (!cancelled && !w_.m_bMeanOnlyRun) FormatDamageResults(w_, s_.models);
    if (s_.observer) s_.observer->UpdateControls(w_);
    w_.m_bAxleResultsDone = 0;
  } else if (!axleDriver && !cancelled) {
    TotalsToDamage(w_);
    FillResultsPerModel(w_);
  }
  if (progressOpen_) s_.progress->Close();
  progressOpen_ = false;
}
