/*
 * Lets an engine call made on a worker's copy stand in for the same call on the calling thread.
 * RunAndRecord flattens the working members into a row of doubles, runs the engine and keeps its
 * output; TakeRecordedCall flattens the caller's members the same way and copies that output in
 * only when the two rows match. WorkerServices builds the silent services a worker runs with, and
 * RunThreadCount settles how many threads to use.
 */
#include "engine/ParallelRuns.h"

#include <cstdlib>
#include <cstring>

#include "engine/DamageSetUp.h"
#include "engine/OutputWork.h"
#include "engine/RunDataRows.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

int RunThreadCount() {
  if (const char* env = std::getenv("LAYRIX_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(env, &end, 10);
    // The whole value has to parse as a number: "8" gives 8 and "1000" is cut to 256, while "8x",
    // "0" and an empty value fall through to the core count.
    if (end != env && *end == '\0' && n >= 1) return static_cast<int>(std::min(n, 256L));
  }
  // The library may return 0 when it cannot tell the number of cores; the run then uses one
  // thread.
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

void EngineInputOf(const OutputWork& w, int slotMode, std::vector<double>& in) {
  in.clear();
  in.insert(in.end(), w.m_engE, w.m_engE + 5);
  in.insert(in.end(), w.m_engH, w.m_engH + 4);
  in.insert(in.end(), w.m_engNu, w.m_engNu + 5);
  in.insert(in.end(), w.m_engOption, w.m_engOption + 3);
  in.push_back(slotMode);
  const int loads = w.m_nEngLoads, points = w.m_nEngPoints;
  in.push_back(loads);
  in.push_back(points);
  // A vector shorter than its count is padded with -1, so the length depends on the two counts
  // alone: 2 loads and 3 points give 20 + 4 * 2 + 4 * 3 = 40 values.
  auto add = [&](const auto& v, int n) {
    for (int i = 0; i < n; ++i) in.push_back(i < static_cast<int>(v.size()) ? static_cast<double>(v[i]) : -1.0);
  };
  add(w.m_engPressure, loads);
  add(w.m_engRadius, loads);
  add(w.m_engLoadX, loads);
  add(w.m_engLoadY, loads);
  add(w.m_engPointLayer, points);
  add(w.m_engPointX, points);
  add(w.m_engPointY, points);
  add(w.m_engPointZ, points);
}

namespace {

int KeptPoints(const OutputWork& w) { return std::clamp(w.m_nEngPoints, 0, kElasticResultPoints); }

}  // namespace

void RunAndRecord(LayeredElasticEngine& engine, OutputWork& w, int slotMode, bool keepResults,
                  EngineCallRecord& r) {
  // Taken before the engine runs, so the record holds the members as they stood on entry.
  EngineInputOf(w, slotMode, r.input);
  RunElasticStep(engine, w, slotMode);
  r.outcome = w.m_engOutcome;
  std::copy(w.m_engCritHorz, w.m_engCritHorz + 4, r.critH);
  std::copy(w.m_engCritVert, w.m_engCritVert + 4, r.critV);
  r.results.clear();
  if (!keepResults) return;
  // Blocks are packed here: block b starts at n * b in the record, but at kElasticResultPoints * b
  // in m_engResults.
  const int n = KeptPoints(w);
  for (int b = 0; b < kElasticResultBlocks; ++b)
    r.results.insert(r.results.end(), w.m_engResults + kElasticResultPoints * b,
                     w.m_engResults + kElasticResultPoints * b + n);
}

bool TakeRecordedCall(OutputWork& w, int slotMode, const EngineCallRecord& r, std::vector<double>& scratch) {
  EngineInputOf(w, slotMode, scratch);
  // Bit for bit: the same bits in give the same bits out.
  if (scratch.size() != r.input.size() ||
      std::memcmp(scratch.data(), r.input.data(), scratch.size() * sizeof(double)) != 0)
    return false;
  w.m_engOutcome = r.outcome;
  std::copy(r.critH, r.critH + 4, w.m_engCritHorz);
  std::copy(r.critV, r.critV + 4, w.m_engCritVert);
  const int n = KeptPoints(w);
  // A record made without keepResults has no entries to match this size, so the blocks in
  // m_engResults stay as they are.
  if (r.results.size() == static_cast<size_t>(n) * kElasticResultBlocks)
    for (int b = 0; b < kElasticResultBlocks; ++b)
      std::copy(r.results.begin() + n * b, r.results.begin() + n * (b + 1), w.m_engResults + kElasticResultPoints * b);
  return true;
}

namespace {

class SilentMessages : public platform::IMessageBox {
 public:
  platform::MbAnswer Show(const platform::MessageRequest&) override { return platform::MbAnswer::Ok; }
};

class DiscardedFiles : public IRunDataFiles {
 public:
  WriteAsideResult Write(const std::string&, std::span<const RunDataRow>, const DataRowStyle&) override {
    return {};
  }
};

}  // namespace

DamageServices WorkerServices(LayeredElasticEngine& engine, WorkerProgress& progress) {
  // Stateless: one of each serves every worker.
  static StillClock clock;
  static SilentMessages messages;
  static DiscardedFiles files;
  // The observer and models pointers stay null.
  DamageServices s;
  s.engine = &engine;
  s.progress = &progress;
  s.clock = &clock;
  s.messages = &messages;
  s.dataFiles = &files;
  return s;
}
