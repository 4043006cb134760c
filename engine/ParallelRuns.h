#pragma once
// Spreading the independent parts of a run (the steps of a damage run, the
// cycles of a Monte Carlo run) over the cores. Worker threads compute tasks
// ahead, each worker on its own copy of the working members with its own
// elastic engine; the calling thread takes the results in task order, so
// that everything it adds up, writes and shows follows the order of a run on
// one thread, and it alone talks to the progress window. The results are the
// same bit for bit whatever the number of threads.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/LayeredElastic.h"
#include "engine/RunServices.h"
#include "platform/Clock.h"
#include "platform/Progress.h"

struct OutputWork;

// Threads a run uses: LAYRIX_THREADS when it holds a number from 1 on, else
// every core of the machine.
int RunThreadCount();

// Tasks 0 .. count - 1 computed by worker threads, at most `window` ahead of
// the oldest task the caller has not released, and taken by the caller in
// task order. `claim` runs for each task in task order, one at a time, before
// the task is computed (a run draws its random numbers there). With one
// thread or fewer nothing is started: Take computes the task on the calling
// thread as worker 0.
template <class Result>
class OrderedTasks {
 public:
  using Compute = std::function<void(int worker, int task, Result& out)>;
  using Claim = std::function<void(int task)>;

  OrderedTasks(int count, int threads, Compute compute, Claim claim = {}, int window = 0)
      : count_(count), compute_(std::move(compute)), claim_(std::move(claim)) {
    const int workers = std::min(threads, count);
    window_ = workers > 1 ? (window > 0 ? window : 4 * workers) : 1;
    slots_.resize(window_);
    if (workers > 1)
      for (int t = 0; t < workers; ++t) threads_.emplace_back([this, t] { Work(t); });
  }
  ~OrderedTasks() { Stop(); }
  OrderedTasks(const OrderedTasks&) = delete;
  OrderedTasks& operator=(const OrderedTasks&) = delete;

  int Workers() const { return threads_.empty() ? 1 : static_cast<int>(threads_.size()); }

  // Set once the caller stops: a long task may end early, its result unread.
  const std::atomic<bool>& Stopping() const { return stop_; }

  // Waits up to `timeout` for `task`; true when it is done. On one thread it
  // computes the task and returns true.
  bool WaitFor(int task, std::chrono::milliseconds timeout) {
    if (threads_.empty()) {
      ComputeHere(task);
      return true;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    return done_.wait_for(lock, timeout, [&] { return Slot(task).done; });
  }

  // The result of `task` (the oldest not released), waiting for it; a
  // worker's exception is thrown here.
  Result& Take(int task) {
    if (threads_.empty()) {
      ComputeHere(task);
    } else {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [&] { return Slot(task).done; });
    }
    Entry& e = Slot(task);
    if (e.error) std::rethrow_exception(e.error);
    return e.result;
  }

  // The caller is done with `task`: its slot takes a later task.
  void Release(int task) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Slot(task).done = false;
      Slot(task).error = nullptr;
      released_ = task + 1;
    }
    claimable_.notify_all();
  }

  // Stops claiming tasks and waits for the workers (their tasks are dropped).
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    claimable_.notify_all();
    for (auto& t : threads_) t.join();
    threads_.clear();
  }

 private:
  struct Entry {
    Result result{};
    bool done = false;
    std::exception_ptr error;
  };
  Entry& Slot(int task) { return slots_[task % window_]; }

  void ComputeHere(int task) {
    Entry& e = Slot(task);
    if (e.done) return;
    if (claim_) claim_(task);
    try {
      compute_(0, task, e.result);
    } catch (...) {
      e.error = std::current_exception();
    }
    e.done = true;
  }

  void Work(int worker) {
    for (;;) {
      int task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        claimable_.wait(lock, [&] { return stop_ || next_ >= count_ || next_ < released_ + window_; });
        if (stop_ || next_ >= count_) return;
        task = next_++;
        if (claim_) {
          try {
            claim_(task);
          } catch (...) {
            Slot(task).error = std::current_exception();
          }
        }
      }
      Entry& e = Slot(task);
      if (!e.error) {
        try {
          compute_(worker, task, e.result);
        } catch (...) {
          e.error = std::current_exception();
        }
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        e.done = true;
      }
      done_.notify_all();
    }
  }

  const int count_;
  Compute compute_;
  Claim claim_;
  int window_ = 1;
  std::vector<Entry> slots_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable claimable_, done_;
  int next_ = 0, released_ = 0;
  std::atomic<bool> stop_{false};
};

// One engine call as a worker made it: the input it ran on, bit for bit, and
// what the run reads of the output. The calling thread takes it in place of
// its own call only when its input is the same to the bit, so a result never
// depends on which thread computed it.
struct EngineCallRecord {
  std::vector<double> input;
  ElasticOutcome outcome;  // a refused call is taken as refused
  double critH[4] = {}, critV[4] = {};
  std::vector<double> results;  // the points' entries of every result block, when kept
};

// The engine input the working members hold (layers, loads, points, slots).
void EngineInputOf(const OutputWork& w, int slotMode, std::vector<double>& input);

// Runs the engine on the working members and records the call.
void RunAndRecord(LayeredElasticEngine& engine, OutputWork& w, int slotMode, bool keepResults,
                  EngineCallRecord& record);

// Puts a recorded call's output into the working members when its input is
// the one they hold; false (nothing changed) when it is not.
bool TakeRecordedCall(OutputWork& w, int slotMode, const EngineCallRecord& record,
                      std::vector<double>& scratch);

// The progress of a run on a worker's copy: shows nothing, and cancels when
// the calling thread stops the workers, so that a long task ends early.
class WorkerProgress : public platform::IProgress {
 public:
  explicit WorkerProgress(const std::atomic<bool>* stop = nullptr) : stop_(stop) {}
  void Open(const std::string&, bool) override {}
  void SetText(platform::ProgressField, const std::string&) override {}
  void SetBar(platform::ProgressBar, int) override {}
  void ShowCycle(bool) override {}
  void Close() override {}
  bool CheckCancel() override { return stop_ && stop_->load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>* stop_;
};

// A clock that stands still (a run on a worker's copy, benchmarks).
class StillClock : public platform::IClock {
 public:
  platform::LocalTime Now() override { return {}; }
  std::int64_t FileTimeNow() override { return 0; }
  std::int64_t UnixSeconds() override { return 1; }
};

// The services of a run on a worker's copy: `engine`, `progress`, a clock
// that stands still, and data files and message boxes that take everything
// and show nothing. What the run shows and writes is done by the calling
// thread's own run.
DamageServices WorkerServices(LayeredElasticEngine& engine, WorkerProgress& progress);
