#pragma once
// The damage drivers over an OutputWork: the set-up of each time step (layer
// stack, design values, loads and evaluation points), the ESAL and
// load-spectrum damage runs, the seasonal percentages and the result texts.
// Services come in from outside: the elastic engine, progress and cancel, the
// clock and message boxes.

#include <string>
#include <vector>

#include "engine/OutputWork.h"

class LayeredElasticEngine;
namespace platform {
class IProgress;
class IClock;
class IMessageBox;
}  // namespace platform

// What the drivers ask of the output view that owns the working members.
// Every hook does nothing by default.
class IDamageView {
 public:
  virtual ~IDamageView() = default;
  // Early spring with the thaw-depth split on: rebuilds the layer set split
  // at the thaw depth; true when a layer was split.
  virtual bool SplitLayersAtThawDepth(OutputWork&) { return false; }
  // Rut-depth model: fills m_dKimAllowedTraffic.
  virtual void ComputeKimRutting(OutputWork&) {}
  // Serviceability prediction, when the view's option asks for it.
  virtual void ComputeOverlayPSR(OutputWork&) {}
  // The view and its active page refresh their controls.
  virtual void UpdateControls(OutputWork&) {}
};

struct DamageServices {
  LayeredElasticEngine* engine = nullptr;    // null: the shared engine
  platform::IProgress* progress = nullptr;   // null: the installed progress service
  platform::IClock* clock = nullptr;         // null: the installed clock
  platform::IMessageBox* messages = nullptr; // null: the installed message box
  IDamageView* view = nullptr;               // null: no view
};

// One engine call on the step the working members hold (layers, loads and
// evaluation points); results and critical strains go back into them.
void RunElasticStep(LayeredElasticEngine& engine, OutputWork& w, int slotMode);

inline constexpr char kFileInUseMessage[] = "File is in use by another program.";

class DamageRunner {
 public:
  explicit DamageRunner(OutputWork& work, DamageServices services = {});

  // ---- Set-up of one step
  void SetSeasonStructure(int season);
  void SetSeasonModuli(int season);
  void SetEvaluationPoints(int axleEntry);
  // Depth table of the evaluation points from the depth thicknesses.
  void ComputeLayerDepths();
  // The asphalt moduli and Poisson's ratios of every week: the week's air
  // temperature on the annual sine, the pavement temperature at each asphalt
  // layer's temperature depth and the mix modulus there (old HMA shifted to
  // 77 F); at the Advanced level only recycled layers follow the temperature.
  // Other layers take the values of the week's season.
  void ComputeWeeklyModuli();

  // ---- Drivers. Each returns false, doing nothing, when a run is already
  // going (the engine serves one run at a time).
  bool CalculateDamage();
  bool CalculateAxleDamage();

  // ---- Results
  void ComputeSeasonPercentages();
  void FormatDamageResults();

  // True while any damage run is going: the windows refuse to close the
  // project or the program and to start another run until it ends.
  static bool RunInProgress();

  long EngineCalls() const { return engineCalls_; }

 private:
  struct StepInfo {
    int season = 0;
    int week = -1;   // weekly mode: the week of the step
    bool display = true;
  };
  void ZeroDamage();
  void SizeDamageArrays();
  StepInfo StepOf(int i, int steps, int previousSeason, bool visible) const;
  void SetUpStep(const StepInfo& step, int axleEntry, int item);
  void FillRadius(int item);
  void RunEngine(int slotMode);
  void AddDamage(const StepInfo& step, double reps, bool axleDriver);
  void ReportProgress(int i, int steps, const char* name, int itemNo, int itemCount, bool axle);
  void EndOfRun(bool cancelled, bool axleDriver);
  void TotalsToDamage();
  void FillResultsPerModel();
  bool AppendToDataFile(const std::string& path, const std::string& text);
  void WriteBatchHeader();
  void WriteBatchCells(int season);
  void WriteBatchWheelRows(int season);
  void WriteSingleStepCells();
  double DesignValue(double mean, double cov, int kind) const;
  platform::IProgress& Progress() const;
  platform::IClock& Clock() const;

  OutputWork& w_;
  DamageServices s_;
  long engineCalls_ = 0;
  bool progressOpen_ = false;
  double stepE_[3] = {};  // lift moduli of the step for the transfer functions
};
