#include "engine/MonteCarlo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "base/CrtFormat.h"
#include "base/Numbers.h"
#include "engine/DamageSetUp.h"
#include "engine/RunDataRows.h"
#include "engine/ParallelRuns.h"
#include "engine/RunProgress.h"
#include "engine/StepItems.h"
#include "engine/TransferFunctions.h"
#include "platform/Clock.h"
#include "platform/Progress.h"

namespace {

constexpr double kUniformScale = 3.0518509475997192e-5;  // 1 / 32767
constexpr double kTwoPi = 6.283185308;                    // as the old runs used it

// Saves the run flags the set-up reads and puts them back on every exit.
class FlagScope {
 public:
  FlagScope(OutputWork& w, bool axle) : w_(w), rel_(w.m_bReliabilityRun), axle_(w.m_bAxleRun) {
    w.m_bReliabilityRun = 1;
    if (axle) w.m_bAxleRun = 1;
  }
  ~FlagScope() {
    w_.m_bReliabilityRun = rel_;
    w_.m_bAxleRun = axle_;
  }

 private:
  OutputWork& w_;
  int rel_, axle_;
};

}  // namespace

MonteCarloRunner::MonteCarloRunner(OutputWork& work, DamageServices services, MonteCarloFiles files,
                                   platform::CrtRandom* random)
    : w_(work), s_(Resolved(services)), files_(std::move(files)), random_(random) {}

// ---------------------------------------------------------------- sampling

double MonteCarloRunner::Uniform() {
  platform::CrtRandom& r = random_ ? *random_ : ownRandom_;
  double u;
  do u = r.Next() * kUniformScale;
  while (u == 0.0);
  return u;
}

std::pair<double, double> MonteCarloRunner::NormalPair() {
  const double u1 = Uniform();
  const double u2 = Uniform();
  const double r = std::sqrt(-2.0 * std::log(u1));
  const double theta = kTwoPi * u2;
  return {r * std::sin(theta), r * std::cos(theta)};
}

MonteCarloSample MonteCarloRunner::DrawCycle() {
  MonteCarloSample s;
  const int n = std::clamp(w_.m_nStrucLayers, 1, 4);
  double z[4] = {};
  auto p = NormalPair();
  z[0] = p.first;
  z[1] = p.second;
  if (n > 2) {
    p = NormalPair();
    z[2] = p.first;
    z[3] = p.second;
  }
  p = NormalPair();
  s.zE[0] = p.first;
  s.zE[1] = p.second;
  p = NormalPair();
  s.zE[2] = p.first;
  s.zE[3] = p.second;
  s.zE[4] = NormalPair().first;
  p = NormalPair();
  s.zS[0] = p.first;
  s.zS[1] = p.second;
  s.zS[2] = NormalPair().first;
  for (int k = 0; k < 4; ++k) {
    if (k >= n) {
      s.h[k] = 0;
      continue;
    }
    const double h = w_.m_dMeanH[k] * (1.0 + z[k] * w_.m_dHCOV[k] * 0.01);
    s.h[k] = std::clamp(h, k == 0 ? 1.0 : 0.0, 999.0);
  }
  return s;
}

double MonteCarloRunner::SampleModulus(double m, double covPercent, int dist, double z, double eMin,
                                       double eMax) {
  const double c = covPercent * 0.01;
  double e;
  if (dist == 1) {
    const double s = std::sqrt(std::log(1.0 + c * c));
    const double mu = std::log(m) - 0.5 * s * s;
    e = std::exp(mu + z * s);
  } else {
    e = m + z * m * c;
  }
  if (e < eMin) e = eMin;
  if (eMax > 0 && e > eMax) e = eMax;
  return e;
}

// ---------------------------------------------------------------- checks

bool MonteCarloRunner::Validate() {
  std::string msg;
  if (w_.m_nMCCycles <= 0) {
    msg = "The number of Monte Carlo cycles must be at least 1.";
  } else if (!(w_.m_dDesignTraffic > 0)) {
    msg = "The design traffic must be greater than zero to compute a reliability.";
  } else {
    const int last = std::clamp(w_.m_nStrucLayers, 1, 4);
    for (int k = 0; k <= last && msg.empty(); ++k)
      if (!(w_.m_dEMin[k] > 0))
        msg = CrtFormat("The lower modulus limit of layer %d must be greater than zero.", k + 1);
  }
  if (msg.empty()) return true;
  ShowRunMessage(s_, msg);
  return false;
}

// ---------------------------------------------------------------- one cycle

namespace {

// The set-up of one engine call of a cycle: the step's structure with the
// sampled thicknesses, the points and load of the item, the sampled moduli.
// The season-dependent part (seasonal thicknesses, the moduli of the layers
// that are not asphalt) takes the deviates of `season`, or the means when it
// is null; the rest those of `sample`.
void SetUpCycleStep(OutputWork& w, const MonteCarloRunner::CycleFrame& f, const MonteCarloSample& sample,
                    const MonteCarloSample* season, int s, int week, int axleEntry, int item, double (&stepE)[5]) {
  SetSeasonStructure(w, s);
  // The fatigue variant follows the structure set up before the cycles, not
  // the sampled thicknesses.
  w.m_dAsphaltH = f.asphaltH;
  w.m_dHmaH = f.hmaH;
  w.m_FatigueK = f.fatigueK;
  const int n = std::clamp(w.m_nStrucLayers, 1, 4);
  for (int k = 0; k < 4; ++k) {
    double h = k < n ? sample.h[k] : 0.0;
    const bool seasonal = (k == 1 || k == 2) && (w.m_nSeasonalH[k] >= 1 || k == w.m_nSeasonalLayer);
    if (seasonal && k < n) {
      const double z = season ? season->zS[k] : 0.0;
      h = std::clamp(w.m_dSeasonH[k][s] * (1.0 + z * w.m_dHCOV[k] * 0.01), 1.0, 999.0);
    }
    w.m_engH[k] = h;
    // Every evaluation depth follows the sampled thicknesses.
    w.m_dDepthH[k] = h;
  }
  SetEvaluationPoints(w, axleEntry);
  SetLoadRadius(w, item);

  for (int k = 0; k < 5; ++k) {
    const int src = f.sampledE[k];
    if (src != k) {
      w.m_engE[k] = w.m_engE[src];
      w.m_engNu[k] = w.m_dSeasonNu[s][src];
      continue;
    }
    const bool asphalt = k < 3 && w.m_nLayerType[k] < 2;
    const double m = asphalt && week >= 0 ? w.m_dStepHmaE[week][k] : w.m_dSeasonE[s][k];
    const MonteCarloSample* z = asphalt ? &sample : season;
    w.m_engE[k] = z ? MonteCarloRunner::SampleModulus(m, w.m_dECOV[s][k], w.m_nModulusDist[k], z->zE[k],
                                                      w.m_dEMin[k], w.m_dEMax[k])
                    : m;
    w.m_engNu[k] = asphalt && week >= 0 ? w.m_dStepHmaNu[week][k] : w.m_dSeasonNu[s][k];
  }
  for (int k = 0; k < 5; ++k) stepE[k] = w.m_engE[k];
  ApplyThawSplit(w, s);
}

// Per-layer slots: the critical strains of layer L are read at index L
// whatever points the set-up chose (compacted slots would move them).
constexpr int kCycleSlotMode = 1;

// The cycle's damage of each model at the point that model reads: fatigue at
// its critical lift, rutting at the rutting layer.
void AddCycleDamage(const OutputWork& w, const double (&stepE)[5], int season, double reps,
                    std::vector<double>& fat, std::vector<double>& rut) {
  const double weight = StepWeight(w, season);
  const bool axle = w.m_bLoadSpectrum != 0;
  for (size_t j = 0; j < fat.size(); ++j) {
    const int L = std::clamp(j < w.m_FatigueModelLayer.size() ? w.m_FatigueModelLayer[j] : 0, 0, 2);
    const double strain = w.m_engCritHorz[L];
    if (w.m_nLayerType[L] >= 2 || !(strain < 0.0)) continue;
    if (!FatigueStrainCounts(strain * 1e6, w.m_dFatigueStrainLimit, axle)) continue;
    const int model = static_cast<int>(j);
    fat[j] += DamageIncrement(weight * reps, FatigueAllowed(w, model, FatigueVariant(w, model), L, stepE[L], -strain));
  }
  if (!w.m_bRutEvaluation) return;
  const double epsV = w.m_engCritVert[std::clamp(w.m_nEvalLayer, 1, 3)];
  if (!(epsV > 0.0) || !RutStrainCounts(epsV * 1e6, w.m_dRutStrainLimit, axle)) return;
  for (size_t m = 0; m < rut.size(); ++m)
    rut[m] += DamageIncrement(weight * reps, RutAllowed(w, static_cast<int>(m), epsV));
}

// One engine call of a cycle's step; a refused call ends the cycle with its
// message.
void RunCycleEngine(OutputWork& w, LayeredElasticEngine& engine, int season, int week, MonteCarloCycle& out) {
  ++out.engineCalls;
  RunElasticStep(engine, w, kCycleSlotMode);
  if (NoteEngineRefusal(w, season, week)) out.refusal = w.m_strRunRefused;
}

// The items of a load-spectrum step of a cycle.
struct CycleItems {
  OutputWork& w;
  LayeredElasticEngine& engine;
  const MonteCarloRunner::CycleFrame& frame;
  const MonteCarloSample& sample;
  const MonteCarloSample* season;
  int s, week;
  double (&stepE)[5];
  MonteCarloCycle& out;
  const std::atomic<bool>* abandon;
  bool BeforeItem(int) { return out.refusal.empty() && !(abandon && abandon->load(std::memory_order_relaxed)); }
  void SetUpEntry(int) {}
  void SetUpItem(int item) { SetUpCycleStep(w, frame, sample, season, s, week, w.m_AxleList[item], item, stepE); }
  void Engine() {
    if (out.refusal.empty()) RunCycleEngine(w, engine, s, week, out);
  }
  void AddItemDamage(int item) {
    if (out.refusal.empty()) AddCycleDamage(w, stepE, s, w.m_dAxleReps[item], out.fatigue, out.rut);
  }
};

}  // namespace

void MonteCarloRunner::RunCycle(OutputWork& w, LayeredElasticEngine& engine, const CycleFrame& frame,
                                const MonteCarloSample& sample, const MonteCarloSample* previous,
                                MonteCarloCycle& out, const std::atomic<bool>* abandon) {
  out.fatigue.assign(w.m_FatigueModels.size(), 0.0);
  out.rut.assign(w.m_RutModels.size(), 0.0);
  out.engineCalls = 0;
  out.refusal.clear();
  for (auto& row : out.seasonE) std::fill(std::begin(row), std::end(row), 0.0);
  const bool weekly = w.m_nSeasonMode != 0;
  const int steps = weekly ? 52 : 5;
  const int items = static_cast<int>(w.m_AxleList.size());
  // The season values are sampled again only when a step's season differs
  // from the step before; the first week's step before is the last week.
  bool carried = weekly && w.m_nWeekSeason[0] == w.m_nWeekSeason[51];
  double stepE[5] = {};
  for (int step = 0; step < steps; ++step) {
    if (abandon && abandon->load(std::memory_order_relaxed)) return;
    const int week = weekly ? step : -1;
    const int s = week < 0 ? step : std::clamp(w.m_nWeekSeason[week], 0, 4);
    if (week < 0 && !(w.m_bSeasonUsed[s] && w.m_dSeasonYears[s] > 0)) continue;
    if (carried && s != std::clamp(w.m_nWeekSeason[0], 0, 4)) carried = false;
    const MonteCarloSample* season = carried ? previous : &sample;
    if (w.m_bLoadSpectrum) {
      const int first = std::max(w.m_nSpectrumFirst[s], 0), end = std::min(w.m_nSpectrumEnd[s], items - 1);
      CycleItems hooks{w, engine, frame, sample, season, s, week, stepE, out, abandon};
      RunStepItems(w, s, first, end, hooks);
    } else {
      const int entry = w.m_AxleList.empty() ? OutputWork::kEsalEntry : w.m_AxleList[0];
      SetUpCycleStep(w, frame, sample, season, s, week, entry, 0, stepE);
      RunCycleEngine(w, engine, s, week, out);
      if (out.refusal.empty()) AddCycleDamage(w, stepE, s, 1.0, out.fatigue, out.rut);
    }
    if (!out.refusal.empty()) return;
    if (week < 0 || week == w.m_nSeasonFirstWeek[s])
      for (int k = 0; k < 5; ++k) out.seasonE[s][k] = stepE[k];
  }
}

// ---------------------------------------------------------------- rows

DataRowStyle MonteCarloRunner::RowStyle() const {
  return {files_.exportFormat == 3 ? ',' : '\t', w_.m_bSIUnits != 0};
}

MonteCarloCycleRow MonteCarloRunner::CycleRow(int cycle, const MonteCarloSample& sample,
                                              const double (&seasonE)[5][5], const std::vector<double>& fat,
                                              const std::vector<double>& rut) const {
  MonteCarloCycleRow row;
  row.cycle = cycle + 1;
  std::copy(sample.h, sample.h + 4, row.h);
  for (int s = 0; s < 5; ++s) {
    row.seasonUsed[s] = w_.m_bSeasonUsed[s] && w_.m_dSeasonYears[s] > 0;
    for (int k = 0; k < 5; ++k) row.moduli[k][s] = seasonE[s][k];
  }
  const double t = w_.m_dDesignTraffic * 1e-6;
  for (double d : fat) row.fatigue.push_back(d * t);
  for (double d : rut) row.rut.push_back(d * t);
  return row;
}

ReliabilityCaseRow MonteCarloRunner::BatchRow(const std::vector<double>& fatRel,
                                              const std::vector<double>& rutRel) const {
  ReliabilityCaseRow row;
  row.cycle = w_.m_nBatchCycle + 1;
  std::copy(w_.m_dMeanH, w_.m_dMeanH + 4, row.meanH);
  row.withModuli = !w_.m_bLoadSpectrum && files_.batchModulusColumns;
  for (int k = 0; k < 5; ++k) {
    row.moduli[k] = w_.m_dSeasonE[0][k];
    row.eCov[k] = w_.m_dECOV[0][k];
  }
  std::copy(w_.m_dHCOV, w_.m_dHCOV + 4, row.hCov);
  auto at = [](const std::vector<double>& v, size_t i) { return i < v.size() ? v[i] : 0.0; };
  for (size_t j = 0; j < w_.m_FatigueModels.size(); ++j) {
    row.fatigueDamage.push_back(at(w_.m_dFatigueDamageResult, j));
    row.fatigueReliability.push_back(at(fatRel, j));
  }
  for (size_t m = 0; m < w_.m_RutModels.size(); ++m) {
    row.rutDamage.push_back(at(w_.m_dRutDamageResult, m));
    row.rutReliability.push_back(at(rutRel, m));
  }
  return row;
}

// ---------------------------------------------------------------- run

namespace {

// A worker's own working members (the state before the cycles, taken anew
// for each cycle) and its own engine.
struct CycleWorker {
  OutputWork base, w;
  LayeredElasticEngine engine;
};

// How long the calling thread waits for a cycle between two of its cancel
// tests, so that a cancel is seen at once while the workers compute.
constexpr std::chrono::milliseconds kPollWait(2);

// Cycles each worker may be ahead of the calling thread.
constexpr int kCyclesAhead = 4;

}  // namespace

bool MonteCarloRunner::Run() {
  RunGuard guard;
  if (!guard) return false;
  w_.m_strRunRefused.clear();
  if (!Validate()) return false;
  const bool axle = w_.m_bLoadSpectrum != 0;
  FlagScope flags(w_, axle);
  if (!random_) ownRandom_.Seed(static_cast<std::uint32_t>(s_.clock->UnixSeconds()));

  const size_t nf = w_.m_FatigueModels.size(), nr = w_.m_RutModels.size();
  w_.m_FatigueModelLayer.resize(nf);
  w_.m_FatigueVariant.resize(nf);
  const int N = w_.m_nMCCycles;
  const bool batch = w_.m_bBatchRun != 0;
  const bool saveRows = w_.m_bSaveAllCycles && !batch && !w_.m_bFileError;

  // The deterministic structure: asphalt thickness and fatigue variant.
  SetSeasonStructure(w_, 0);
  CycleFrame frame;
  frame.asphaltH = w_.m_dAsphaltH;
  frame.hmaH = w_.m_dHmaH;
  frame.fatigueK = w_.m_FatigueK;
  ComputeWeeklyModuli(w_);
  const int n = std::clamp(w_.m_nStrucLayers, 1, 4);
  for (int k = 0; k < 5; ++k) frame.sampledE[k] = (k < 2 || n >= k) ? k : frame.sampledE[k - 1];

  // The cycles, computed ahead by the workers. Each cycle's draws are taken
  // from the one generator in cycle order before the cycle is computed; the
  // generator's state after each cycle's draws is kept so that a cancel can
  // leave it where a run on one thread would.
  // Rings over the cycles in flight: a cycle is drawn at most the workers'
  // window ahead of the oldest one not taken, and reads its own sample and
  // the one before.
  const int workers = std::max(1, std::min(RunThreadCount(), N));
  const int ring = kCyclesAhead * workers + 2;
  std::vector<MonteCarloSample> samples(ring);
  const platform::CrtRandom before = Random();
  std::vector<platform::CrtRandom> drawnTo(ring);
  int claimed = 0;
  std::vector<std::unique_ptr<CycleWorker>> ctx;
  std::atomic<bool> abandon{false};  // set when the cycles ahead are no longer wanted
  for (int t = 0; t < workers; ++t) {
    ctx.push_back(std::make_unique<CycleWorker>());
    ctx.back()->base = w_;
  }
  OrderedTasks<MonteCarloCycle> cycles(
      N, workers,
      [&](int worker, int i, MonteCarloCycle& out) {
        CycleWorker& k = *ctx[worker];
        k.w = k.base;
        RunCycle(k.w, k.engine, frame, samples[i % ring], i > 0 ? &samples[(i - 1) % ring] : nullptr, out,
                 &abandon);
        out.worker = worker;
      },
      [&](int i) {
        samples[i % ring] = DrawCycle();
        drawnTo[i % ring] = Random();
        claimed = i + 1;
      },
      kCyclesAhead * workers);

  auto& p = *s_.progress;
  auto& clock = *s_.clock;
  const bool firstOfBatch = !batch || w_.m_nBatchCycle == 0;
  p.Open("Calculating Reliability:  " + w_.m_strRunTitle, true);
  p.SetText(platform::ProgressField::Message, kCalculatingText);
  // What the window shows, kept for the next case of a batch; a later case
  // starts from what the case before kept.
  SavedProgress shown;
  if (batch) {
    shown = w_.m_progressSaved;
    ShowSavedProgress(p, shown);
  }
  auto showText = [&](platform::ProgressField field, std::string& kept, std::string text) {
    kept = std::move(text);
    p.SetText(field, kept);
  };
  if (axle || !batch) showText(platform::ProgressField::Elapsed, shown.elapsed, kCheckingTimeText);
  // The remaining-time text keeps the spelling the program has always shown.
  if (!axle && firstOfBatch) showText(platform::ProgressField::Remaining, shown.remaining, "Calclulating time . . .");
  p.ShowCycle(batch);
  p.SetBar(platform::ProgressBar::Step, 0);
  if (firstOfBatch) w_.m_dStartTime = clock.FileTimeNow();

  const int steps = w_.m_nSeasonMode == 0 ? 5 : 52;
  const int items = static_cast<int>(w_.m_AxleList.size());
  const int batches = std::max(1, w_.m_nBatchCycles), b = batch ? w_.m_nBatchCycle : 0;
  std::vector<double> fatCount(nf, 0.0), rutCount(nr, 0.0);
  std::vector<RunDataRow> rows;
  bool cancelled = false;
  int cancelCycle = -1, lastWorker = 0, refusedCycle = -1;
  bool cancelBeforeDraws = false;
  long long firstTime = 0;
  auto showTimes = [&](long long stepsLeft) {
    const long long now = clock.FileTimeNow();
    showText(platform::ProgressField::Elapsed, shown.elapsed, ElapsedTimeText((now - w_.m_dStartTime) / 10000));
    showText(platform::ProgressField::Remaining, shown.remaining,
             RemainingTimeText(RemainingMs(stepsLeft, w_.m_nUsPerStep)));
  };
  auto measure = [&](int done) {
    const long long now = clock.FileTimeNow();
    if (done == 0)
      firstTime = now;
    else if (MeasureStepTime(done, firstTime, now, w_.m_nUsPerStep) && axle)
      p.SetText(platform::ProgressField::Message, kCalculatingText);
  };

  // This thread makes the cancel tests and shows the progress of a cycle in
  // the order a run on one thread makes them (before the cycle, each step
  // and each axle), spaced out while the cycle is being computed.
  for (int i = 0; i < N && !cancelled; ++i) {
    if (p.CheckCancel()) {
      cancelled = true;
      cancelCycle = i;
      cancelBeforeDraws = true;
      break;
    }
    const int bar = static_cast<int>(100LL * i / N);
    p.SetText(platform::ProgressField::Step, axle ? CrtFormat("Monte Carlo Cycle %d of %d", i + 1, N)
                                                  : CrtFormat("Monte Carlo Cycle %4d of %4d", i + 1, N));
    if (axle || i > 0) p.SetBar(platform::ProgressBar::Step, bar);
    if (!axle && firstOfBatch && i <= 10) measure(i);
    if (!axle && i > 0) showTimes(static_cast<long long>(batches - b) * N - i + 1);
    if (batch) ShowBatchCycle(p, b, batches, bar, &shown);

    bool ready = false;
    auto cancelTest = [&] {
      if (!ready) ready = cycles.WaitFor(i, kPollWait);
      if (!p.CheckCancel()) return false;
      cancelled = true;
      cancelCycle = i;
      return true;
    };
    for (int step = 0; step < steps && !cancelled; ++step) {
      if (cancelTest()) break;
      const int week = w_.m_nSeasonMode == 0 ? -1 : step;
      const int s = week < 0 ? step : std::clamp(w_.m_nWeekSeason[week], 0, 4);
      if (week < 0 && !(w_.m_bSeasonUsed[s] && w_.m_dSeasonYears[s] > 0)) continue;
      if (axle) {
        if (i == 0 && step <= 10) measure(step);
        if (step > 0) showTimes(((static_cast<long long>(batches - b) * N - i) * steps - step + 1));
        const int first = w_.m_nSpectrumFirst[s], end = std::min(w_.m_nSpectrumEnd[s], items - 1);
        for (int item = std::max(first, 0); item <= end; ++item)
          if (cancelTest()) break;
      } else if (i == 0 && firstOfBatch) {
        showText(platform::ProgressField::Elapsed, shown.elapsed,
                 ElapsedTimeText((clock.FileTimeNow() - w_.m_dStartTime) / 10000));
      }
    }
    if (cancelled) break;
    const MonteCarloCycle& cycle = cycles.Take(i);
    engineCalls_ += cycle.engineCalls;
    if (!cycle.refusal.empty()) {
      // The engine refused a call of this cycle: the run stops here.
      w_.m_strRunRefused = cycle.refusal;
      refusedCycle = i;
      cycles.Release(i);
      break;
    }
    const double limit = 1e6 / w_.m_dDesignTraffic;
    for (size_t j = 0; j < nf; ++j)
      if (cycle.fatigue[j] < limit) fatCount[j] += 1;
    for (size_t m = 0; m < nr; ++m)
      if (cycle.rut[m] < limit) rutCount[m] += 1;
    if (saveRows) rows.push_back(CycleRow(i, samples[i % ring], cycle.seasonE, cycle.fatigue, cycle.rut));
    lastWorker = cycle.worker;
    cycles.Release(i);
  }
  abandon = true;
  cycles.Stop();
  // The last cycle's step as a run on one thread leaves it (a worker may
  // have gone past a refused cycle: nothing of that run is kept).
  const bool refused = refusedCycle >= 0;
  if (!cancelled && !refused && N > 0) CopyStepState(ctx[lastWorker]->w, w_);
  // The generator as a run on one thread leaves it: past the draws of every
  // cycle it began, and of none after.
  const int drawn = refused ? refusedCycle + 1 : !cancelled ? N : cancelBeforeDraws ? cancelCycle : cancelCycle + 1;
  if (drawn <= claimed) {
    Random() = drawn > 0 ? drawnTo[(drawn - 1) % ring] : before;
  } else {
    Random() = claimed > 0 ? drawnTo[(claimed - 1) % ring] : before;
    for (int c = claimed; c < drawn; ++c) DrawCycle();
  }

  auto close = [&] {
    p.Close();
    if (s_.observer) s_.observer->UpdateControls(w_);
  };
  if (cancelled || refused) {
    // No reliability of an unfinished run stands: every one is 0 (what the
    // reliability report then shows), and Recalculate comes on.
    w_.m_dFatigueRel.assign(nf, 0.0);
    w_.m_dRutRel.assign(nr, 0.0);
    w_.m_dFatigueRelShown = w_.m_dRutRelShown = 0;
    w_.m_bReliabilityCleared = 1;
    w_.m_bReliabilityValid = 0;
    w_.m_bRecalculateEnabled = 1;
    if (cancelled) {
      w_.m_bRunCancelled = 1;
      w_.m_bFatigueRelCancelled = w_.m_bRutRelCancelled = 1;
    }
    close();
    return !refused;
  }

  std::vector<double> fatRel(nf), rutRel(nr);
  for (size_t j = 0; j < nf; ++j) fatRel[j] = RoundTo(false, fatCount[j] * (100.0 / N), 1);
  for (size_t m = 0; m < nr; ++m) rutRel[m] = RoundTo(false, rutCount[m] * (100.0 / N), 1);

  // Rows of all cycles go out in one append once the run has completed, so
  // that a cancelled run leaves the file as it was.
  if (saveRows && !WriteRunData(w_, s_, files_.allCyclesPath, rows, RowStyle())) {
    close();
    return true;
  }
  if (batch && !w_.m_bFileError && !files_.batchPath.empty() &&
      !WriteRunData(w_, s_, files_.batchPath, BatchRow(fatRel, rutRel), RowStyle())) {
    close();
    return true;
  }
  w_.m_dFatigueRel = fatRel;
  w_.m_dRutRel = rutRel;
  w_.m_bRunCancelled = 0;
  w_.m_bFatigueRelCancelled = w_.m_bRutRelCancelled = 0;
  if (!batch) {
    w_.m_bReliabilityCleared = 0;
    w_.m_dFatigueRelShown = w_.m_nFatigueModelShown >= 0 && static_cast<size_t>(w_.m_nFatigueModelShown) < nf
                                ? fatRel[w_.m_nFatigueModelShown] : 0.0;
    w_.m_dRutRelShown = w_.m_nRutModelShown >= 0 && static_cast<size_t>(w_.m_nRutModelShown) < nr
                            ? rutRel[w_.m_nRutModelShown] : 0.0;
    w_.m_bReliabilityValid = 1;
    w_.m_bRecalculateEnabled = 0;
  } else {
    w_.m_bReliabilityCleared = 1;
    w_.m_dFatigueRelShown = w_.m_dRutRelShown = 0;
    w_.m_bReliabilityValid = 0;
    w_.m_bRecalculateEnabled = 1;
  }
  p.SetBar(platform::ProgressBar::Step, 100);
  if (batch) {
    // The next case's runs open the window on a full step bar and the first
    // cycle of their reliability run.
    shown.stepBar = 100;
    shown.step = CrtFormat("Monte Carlo Cycle    1 of %4d", N);
    w_.m_progressSaved = std::move(shown);
  }
  close();
  return true;
}
