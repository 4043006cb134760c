#include "engine/Batch.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <limits>

#include "base/CrtFormat.h"
#include "base/Numbers.h"
#include "engine/Damage.h"
#include "engine/ParallelRuns.h"

namespace {

constexpr int kEngineeredSoil = 4;
constexpr int kUndisturbedSoil = 5;

double& Member(OutputWork& w, int i) {
  if (i < 4) return w.m_dMeanH[i];
  if (i < 8) return w.m_dHCOV[i - 4];
  if (i < 13) return w.m_dSeasonE[0][i - 8];
  return w.m_dECOV[0][i - 13];
}

const char* VariableName(int i) {
  static const char* names[4] = {"thickness", "thickness COV", "modulus", "modulus COV"};
  return names[i < 4 ? 0 : i < 8 ? 1 : i < 13 ? 2 : 3];
}

int VariableLayer(int i) { return i < 4 ? i + 1 : i < 8 ? i - 3 : i < 13 ? i - 7 : i - 12; }

// Values of variable i in the current case, given the values set for the
// variables before it: a single value where a rule fixes it, else the range.
struct Span {
  double begin, end, incr;
};

Span SpanOf(const OutputWork& w, const BatchSettings& b, const double (&current)[18], int i) {
  const int n = std::clamp(w.m_nStrucLayers, 1, 4);
  const BatchRange& r = b.range[i];
  if (i >= 1 && i <= 3 && b.frostFree[i - 1]) {
    double above = 0;
    for (int k = 0; k < i; ++k) above += w.m_dMeanH[k];
    const double h = std::max(0.0, b.frostFreeDepth - above);
    return {h, h, 0};
  }
  if (i >= 8) {
    const int k = i < 13 ? i - 8 : i - 13;
    // A layer below the last one takes the values of the layer above it.
    if (k > n) {
      const double v = i < 13 ? w.m_dSeasonE[0][k - 1] : w.m_dECOV[0][k - 1];
      return {v, v, 0};
    }
    if (i < 13 && k >= 2 && !r.vary && w.m_nLayerType[k - 1] == kEngineeredSoil &&
        w.m_nLayerType[k] == kUndisturbedSoil) {
      const double v = RoundTo(true, 0.5 * w.m_dSeasonE[0][k - 1], 4);
      return {v, v, 0};
    }
  }
  if (!r.vary) return {current[i], current[i], 0};
  return {r.begin, r.end, r.incr};
}

// The cases of a walk before the filters: the product of the ranges' value
// counts where no rule fixes a value (a rule's single value counts once).
double CaseBound(const BatchSettings& b) {
  double bound = 1;
  for (const BatchRange& r : b.range)
    if (r.vary) bound *= static_cast<double>(RangeValueCount(r.begin, r.end, r.incr));
  return bound;
}

bool PassesFilters(const OutputWork& w, const BatchSettings& b) {
  const int n = std::clamp(w.m_nStrucLayers, 1, 4);
  if (b.modulusDecreasesWithDepth)
    for (int k = 0; k < n; ++k)
      if (w.m_dSeasonE[0][k] < w.m_dSeasonE[0][k + 1]) return false;
  if (b.covIncreasesWithDepth) {
    for (int k = 1; k < n; ++k)
      if (w.m_dHCOV[k] < w.m_dHCOV[k - 1]) return false;
    for (int k = 1; k <= n; ++k)
      if (w.m_dECOV[0][k] < w.m_dECOV[0][k - 1]) return false;
  }
  return true;
}

// Nested loops over the variables, outermost first; body returns false to
// stop. Each range visits Begin, Begin + Incr., ... and End exactly once.
template <class Body>
bool WalkFrom(OutputWork& w, const BatchSettings& b, const double (&current)[18], int i, Body& body) {
  if (i == BatchSettings::kVariables) return body();
  const Span s = SpanOf(w, b, current, i);
  double& m = Member(w, i);
  const std::int64_t n = RangeValueCount(s.begin, s.end, s.incr);
  for (std::int64_t k = 0; k < n; ++k) {
    m = RangeValue(s.begin, s.end, s.incr, k);
    if (!WalkFrom(w, b, current, i + 1, body)) return false;
  }
  return true;
}

template <class Body>
bool WalkCases(OutputWork& w, const BatchSettings& b, Body body) {
  double current[18];
  for (int i = 0; i < 18; ++i) current[i] = Member(w, i);
  return WalkFrom(w, b, current, 0, body);
}

}  // namespace

const char kTooManyBatchCasesMessage[] =
    "The batch has more than 1,000,000 cases. Narrow the ranges or enlarge the increments.";

std::int64_t RangeValueCount(double begin, double end, double incr) {
  if (!(end > begin) || !(incr > 0)) return 1;
  const double steps = (end - begin) / incr;
  if (!(steps < 1e15)) return std::numeric_limits<std::int64_t>::max();
  // A step count within rounding of a whole number reaches End on that step.
  const double whole = std::round(steps);
  if (std::fabs(steps - whole) <= 1e-9 * std::max(1.0, whole)) return static_cast<std::int64_t>(whole) + 1;
  return static_cast<std::int64_t>(std::floor(steps)) + 2;
}

double RangeValue(double begin, double end, double incr, std::int64_t k) {
  const std::int64_t n = RangeValueCount(begin, end, incr);
  if (k >= n - 1) return n == 1 ? begin : end;
  return begin + static_cast<double>(k) * incr;
}

std::optional<std::string> CheckBatchRanges(const BatchSettings& b) {
  for (int i = 0; i < BatchSettings::kVariables; ++i) {
    const BatchRange& r = b.range[i];
    if (!r.vary) continue;
    const std::string what = CrtFormat("The batch range of the %s of layer %d", VariableName(i), VariableLayer(i));
    if (!std::isfinite(r.begin) || !std::isfinite(r.end) || !std::isfinite(r.incr))
      return what + " is not a number.";
    if (r.begin > r.end) return what + " ends below its beginning.";
  }
  if (CaseBound(b) > static_cast<double>(kMaxBatchCases)) return std::string(kTooManyBatchCasesMessage);
  return std::nullopt;
}

std::int64_t CountBatchCases(const OutputWork& work, const BatchSettings& b) {
  if (CheckBatchRanges(b)) return -1;
  OutputWork w = work;
  std::int64_t count = 0;
  WalkCases(w, b, [&] {
    if (PassesFilters(w, b)) ++count;
    return true;
  });
  return count;
}

BatchRunner::BatchRunner(OutputWork& work, BatchSettings settings, DamageServices services,
                         platform::CrtRandom* random)
    : w_(work), b_(std::move(settings)), s_(Resolved(services)), random_(random) {}

namespace {

// The members a batch changes for its runs, put back on every exit.
class BatchState {
 public:
  explicit BatchState(OutputWork& w)
      : w_(w), batch_(w.m_bBatchRun), cycle_(w.m_nBatchCycle), cycles_(w.m_nBatchCycles),
        mode_(w.m_nBatchMode), progress_(w.m_bShowProgress), rel_(w.m_bReliabilityRun),
        meanOnly_(w.m_bMeanOnlyRun), useMeans_(w.useMeans), fatigue_(w.m_FatigueModels),
        rut_(w.m_RutModels), fk_(w.m_FatigueK), fc_(w.m_FatigueC), ft_(w.m_FatigueThreshold),
        rk_(w.m_RutK), rf_(w.m_RutF), fl_(w.m_FatigueModelLayer) {}
  ~BatchState() {
    w_.m_bBatchRun = batch_;
    w_.m_nBatchCycle = cycle_;
    w_.m_nBatchCycles = cycles_;
    w_.m_nBatchMode = mode_;
    w_.m_bShowProgress = progress_;
    w_.m_bReliabilityRun = rel_;
    w_.m_bMeanOnlyRun = meanOnly_;
    w_.useMeans = useMeans_;
    w_.m_FatigueModels = fatigue_;
    w_.m_RutModels = rut_;
    w_.m_FatigueK = fk_;
    w_.m_FatigueC = fc_;
    w_.m_FatigueThreshold = ft_;
    w_.m_RutK = rk_;
    w_.m_RutF = rf_;
    w_.m_FatigueModelLayer = fl_;
    w_.m_bRunCancelled = w_.m_bAxleRunCancelled = 0;
    w_.m_bRecalculateEnabled = 1;
    w_.m_progressSaved = {};
  }

 private:
  OutputWork& w_;
  int batch_, cycle_, cycles_, mode_, progress_, rel_, meanOnly_, useMeans_;
  std::vector<std::string> fatigue_, rut_;
  std::vector<double> fk_, fc_, ft_, rk_, rf_;
  std::vector<int> fl_;
};

}  // namespace

DataRowStyle BatchRowStyle(const OutputWork& w, const BatchSettings& b) {
  return {b.files.exportFormat == 3 ? ',' : '\t', w.m_bSIUnits != 0};
}

namespace {

// The reliability rows of load-spectrum traffic carry no moduli, so neither do
// the columns, nor the damage rows, which follow the same rule.
bool ModulusColumns(const OutputWork& w, const BatchSettings& b) {
  return b.files.batchModulusColumns && !w.m_bLoadSpectrum;
}

}  // namespace

BatchHeaderRow BatchHeaderOf(const OutputWork& w, const BatchSettings& b) {
  BatchHeaderRow h;
  h.kind = b.kind;
  h.withModuli = ModulusColumns(w, b);
  h.fatigueModels = static_cast<int>(w.m_FatigueModels.size());
  h.rutModels = static_cast<int>(w.m_RutModels.size());
  h.researchColumns = b.researchColumns != 0;
  h.layer1Seek = b.layer1Seek != 0;
  return h;
}

DamageCaseRow DamageCaseOf(const OutputWork& w, const BatchSettings& b) {
  DamageCaseRow r;
  r.cycle = w.m_nBatchCycle + 1;
  std::copy(w.m_dMeanH, w.m_dMeanH + 4, r.meanH);
  r.withModuli = ModulusColumns(w, b);
  std::copy(w.m_dSeasonE[0], w.m_dSeasonE[0] + 5, r.moduli);
  r.researchColumns = b.researchColumns != 0;
  auto at = [](const std::vector<double>& v, size_t i) { return i < v.size() ? v[i] : 0.0; };
  for (size_t j = 0; j < w.m_FatigueModels.size(); ++j) r.fatigue.push_back(at(w.m_dFatigueDamageResult, j));
  for (size_t m = 0; m < w.m_RutModels.size(); ++m) r.rut.push_back(at(w.m_dRutDamageResult, m));
  return r;
}

namespace {

// A case's layers below the structure have no thickness and no COV; the
// values are put back after the case.
void ClearLayersBelowStructure(OutputWork& w, double (&savedH)[4], double (&savedCov)[4]) {
  const int n = std::clamp(w.m_nStrucLayers, 1, 4);
  for (int k = 0; k < 4; ++k) {
    savedH[k] = w.m_dMeanH[k];
    savedCov[k] = w.m_dHCOV[k];
    if (k >= n) w.m_dMeanH[k] = w.m_dHCOV[k] = 0;
  }
}

// The damage run of a case, by the project's traffic (the standard-axle run
// with its progress display on).
void RunCaseDamage(OutputWork& w, DamageRunner& damage) {
  if (w.m_bLoadSpectrum) {
    damage.CalculateAxleDamage();
  } else {
    w.m_bShowProgress = 1;
    damage.CalculateDamage();
  }
}

// The values of the batch variables in each case that passes the filters,
// in the order the batch runs them; none when there are more than `limit`.
std::vector<std::array<double, BatchSettings::kVariables>> CaseValues(const OutputWork& work, const BatchSettings& b,
                                                                      size_t limit) {
  std::vector<std::array<double, BatchSettings::kVariables>> cases;
  OutputWork w = work;
  const bool complete = WalkCases(w, b, [&] {
    if (!PassesFilters(w, b)) return true;
    if (cases.size() == limit) return false;
    cases.emplace_back();
    for (int i = 0; i < BatchSettings::kVariables; ++i) cases.back()[i] = Member(w, i);
    return true;
  });
  if (!complete) cases.clear();
  return cases;
}

// A worker's own working members (the state before the cases) and engine.
struct CaseWorker {
  OutputWork base, w;
  LayeredElasticEngine engine;
  WorkerProgress progress;
};

}  // namespace

// Damage-only batches: the workers run the cases ahead on their own copies,
// recording every engine call; the case on this thread takes them in turn.
// (A reliability case's Monte Carlo run spreads its own cycles, a weekly
// load-spectrum case its own steps.)
void BatchRunner::StartCaseWorkers() {
  constexpr size_t kMostCasesAhead = 100000;
  const int threads = RunThreadCount();
  if (threads <= 1 || !(b_.kind == 0 || b_.kind == 2 || b_.kind == 3)) return;
  // A weekly load-spectrum case spreads its own steps, and a cancel is seen
  // between them rather than after a whole case computed ahead.
  if (w_.m_bLoadSpectrum && w_.m_nSeasonMode != 0) return;
  auto cases = std::make_shared<std::vector<std::array<double, BatchSettings::kVariables>>>(
      CaseValues(w_, b_, kMostCasesAhead));
  if (cases->size() < 2) return;
  const int workers = std::min<int>(threads, static_cast<int>(cases->size()));
  auto ctx = std::make_shared<std::vector<std::unique_ptr<CaseWorker>>>();
  for (int t = 0; t < workers; ++t) {
    ctx->push_back(std::make_unique<CaseWorker>());
    ctx->back()->base = w_;
  }
  // The workers' runs stop as soon as the batch does.
  auto stop = aheadStop_ = std::make_shared<std::atomic<bool>>(false);
  ahead_ = std::make_unique<OrderedTasks<DamageRunner::StepCalls>>(
      static_cast<int>(cases->size()), workers, [cases, ctx, stop](int worker, int c, DamageRunner::StepCalls& out) {
        CaseWorker& k = *(*ctx)[worker];
        OutputWork& w = k.w;
        w = k.base;
        for (int i = 0; i < BatchSettings::kVariables; ++i) Member(w, i) = (*cases)[c][i];
        w.m_nBatchCycle = c;
        double h[4], cov[4];
        ClearLayersBelowStructure(w, h, cov);
        out.count = 0;
        k.progress = WorkerProgress(stop.get());
        DamageRunner damage(w, WorkerServices(k.engine, k.progress));
        damage.RecordCallsInto(&out);
        RunCaseDamage(w, damage);
      });
}

bool BatchRunner::Run() {
  casesRun_ = 0;
  w_.m_bRunCancelled = w_.m_bAxleRunCancelled = 0;
  w_.m_strRunRefused.clear();
  if (auto error = CheckBatchRanges(b_)) {
    ShowRunMessage(s_, *error);
    return false;
  }
  if (w_.m_bFileError) return false;
  if (b_.saveToFile) {
    // The data file starts anew with its header; the drivers append the rows.
    if (b_.writeHeader) {
      b_.writeHeader(w_);
      if (w_.m_bFileError) return false;
    } else if (!WriteRunData(w_, s_, b_.files.batchPath, BatchHeaderOf(w_, b_), BatchRowStyle(w_, b_))) {
      return false;
    }
  } else {
    b_.files.batchPath.clear();
  }
  const std::int64_t cases = CountBatchCases(w_, b_);
  BatchState restore(w_);
  w_.m_progressSaved = {};
  w_.m_bBatchRun = 1;
  w_.m_nBatchMode = b_.kind;
  w_.m_nBatchCycle = 0;
  w_.m_nBatchCycles = static_cast<int>(std::max<std::int64_t>(cases, 1));
  if (b_.kind == 1) w_.m_bMeanOnlyRun = 1;
  StartCaseWorkers();
  WalkCases(w_, b_, [&] {
    if (!PassesFilters(w_, b_)) return true;
    return RunCase();
  });
  if (aheadStop_) *aheadStop_ = true;
  ahead_.reset();
  return true;
}

bool BatchRunner::RunCase() {
  const int n = std::clamp(w_.m_nStrucLayers, 1, 4);
  double savedH[4], savedCov[4];
  ClearLayersBelowStructure(w_, savedH, savedCov);
  bool keepGoing = true;
  if (b_.kind == 4) {
    // The case's rows go to the batch data file, after the header.
    SpelledRows rows;
    if (b_.deflection)
      for (const std::string& row : b_.deflection(w_)) rows.text += row;
    if (Refused()) rows.text.clear();
    if (!rows.text.empty() && !w_.m_bFileError && !b_.files.batchPath.empty() &&
        !WriteRunData(w_, s_, b_.files.batchPath, rows, BatchRowStyle(w_, b_)))
      keepGoing = false;
  } else {
    DamageRunner damage(w_, s_);
    if (b_.kind == 1) w_.m_bReliabilityRun = 1;
    const int c = static_cast<int>(casesRun_);
    if (ahead_) damage.TakeCallsFrom(&ahead_->Take(c));
    RunCaseDamage(w_, damage);
    if (ahead_) ahead_->Release(c);
    recomputed_ += damage.Recomputed();
    // A cancelled or refused case writes no row and ends the batch.
    const bool cancelled = w_.m_bRunCancelled || w_.m_bAxleRunCancelled || Refused();
    if (b_.kind == 0 && !cancelled && !w_.m_bFileError && !b_.files.batchPath.empty() &&
        !WriteRunData(w_, s_, b_.files.batchPath, DamageCaseOf(w_, b_), BatchRowStyle(w_, b_)))
      keepGoing = false;
    if (b_.kind == 1 && !cancelled && !w_.m_bFileError) {
      bool inside = true;
      if (b_.damageLimits) {
        const double f = w_.m_dFatigueDamageResult.empty() ? 0 : w_.m_dFatigueDamageResult[0];
        const double r = w_.m_dRutDamageResult.empty() ? 0 : w_.m_dRutDamageResult[0];
        inside = (f >= b_.minDamage || r >= b_.minDamage) && f <= b_.maxDamage && r <= b_.maxDamage;
      }
      if (inside && !MonteCarloRunner(w_, s_, b_.files, random_).Run()) keepGoing = false;
    }
  }
  for (int k = n; k < 4; ++k) {
    w_.m_dMeanH[k] = savedH[k];
    w_.m_dHCOV[k] = savedCov[k];
  }
  ++w_.m_nBatchCycle;
  ++casesRun_;
  if (s_.observer) s_.observer->UpdateControls(w_);
  return keepGoing && !w_.m_bRunCancelled && !w_.m_bAxleRunCancelled && !w_.m_bFileError && !Refused();
}
