#pragma once
// What the analysis runs (damage, Monte Carlo, selected axle, batch) need from
// outside them: the elastic engine, progress and cancel, the clock, message
// boxes, the data files, the result models of the models subsystem and the
// output view that refreshes its controls. A caller passes what it has; a
// runner resolves the rest once, when it is made.

#include <optional>
#include <string>

#include "platform/Document.h"

class LayeredElasticEngine;
class IRunDataFiles;
struct OutputWork;
namespace platform {
class IProgress;
class IClock;
class IMessageBox;
}  // namespace platform

// The output view's side of a run: it refreshes its controls at the points
// the runs name (the end of a visible damage run, of a Monte Carlo run, of a
// batch case and of the selected-axle simulation).
class IRunObserver {
 public:
  virtual ~IRunObserver() = default;
  virtual void UpdateControls(OutputWork&) {}
};

// The result models that the damage results include, computed by the models
// subsystem over the working members: the rut-depth model's allowed traffic
// (into m_dKimAllowedTraffic) and the overlay serviceability. Without them the
// results carry neither.
class IResultModels {
 public:
  virtual ~IResultModels() = default;
  virtual void ComputeKimRutting(OutputWork&) {}
  virtual void ComputeOverlayPSR(OutputWork&) {}
};

struct DamageServices {
  LayeredElasticEngine* engine = nullptr;     // null: the shared engine
  platform::IProgress* progress = nullptr;    // null: the installed progress service
  platform::IClock* clock = nullptr;          // null: the installed clock
  platform::IMessageBox* messages = nullptr;  // null: the installed message box
  IRunDataFiles* dataFiles = nullptr;         // null: no data file can be written
  IRunObserver* observer = nullptr;           // null: nobody to refresh
  IResultModels* models = nullptr;            // null: no rut-depth or serviceability result
};

// The services with the engine, progress, clock and message box filled in.
DamageServices Resolved(DamageServices services);

// A message box of a run, through the run's message service.
void ShowRunMessage(const DamageServices& services, const std::string& text);

// One run at a time: the progress window lets window events run while a run
// works, and the engine's shared storage serves one run. A guard takes the run
// when none is going (the windows then keep the project and the program open)
// and gives it back when it goes.
class RunGuard {
 public:
  RunGuard();
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
  // False when another run was going: the caller must not run.
  explicit operator bool() const { return scope_.has_value(); }

 private:
  std::optional<platform::CalculationScope> scope_;
};

// True while a run is going.
bool RunGoing();
