#pragma once
// The output view's update as a core machine: every update copies the
// project again (output/OutputLoad.h) and then honours each request the pages
// and handlers left, once: the damage before a Monte Carlo run, the Monte
// Carlo run with its reports, the selected-axle simulation or the requested
// damage run, the batch run or the batch case count, the quick reliability
// estimate, the results shown, the reports of the pages; then the requests
// are cleared. The view's first update adds the initial runs: the standard-
// axle pre-run of a load spectrum over asphalt lifts, the allowable-stress
// question, the damage run (two passes when the run asks for a second) and
// the batch count.
//
// The machine has no window: the analyses run through IOutputRuns (the
// engine's drivers by default) and what a window would do (write a report,
// run the allowable-stress check, refresh its controls) goes to an observer,
// which also hears every step in order. Questions go to the message-box
// service.
//
// An update asked for while one is going (a page refreshing from inside the
// update, the progress window letting events through, the structure view's
// refresh) is not run inside it: it runs once the going one has finished.
//
// A run the layered elastic analysis refuses (m_strRunRefused, and the
// allowable-stress check's and the spring deflection check's refusals)
// ends the update's analyses: no later run, no report; the results are
// cleared as ClearOutput clears them and stay to be recalculated, and the
// refusal is said once, when the update ends.

#include <string>
#include <vector>

#include "engine/OutputWork.h"
#include "output/OutputLoad.h"
#include "results/OutputRuns.h"
#include "results/OutputViewData.h"

struct LayrixDocData;

enum class OutputEvent {
  Loaded,            // the copy of the project (the update's first part) is done
  EsalPreRun,        // the standard-axle run that picks each fatigue model's critical lift
  DamageRun,         // standard-axle damage run (detail: 1 first pass, 2 second pass, 0 other)
  AxleDamageRun,     // load-spectrum damage run
  MonteCarloRun,
  SelectedAxleRun,
  BatchRun,
  BatchCounted,      // detail: the count
  QuickReliability,
  ResultsReset,      // stale results cleared
  ResultsFormatted,
  ReportWritten,     // detail: the report kind
  AxleDetailsWritten,  // the selected-axle details report
  AllowableStressQuestion,
  AllowableStressCheck,
  ControlsUpdated,
  ReliabilityCaption,
  RunRefused,        // the analysis was refused: results cleared, the refusal said
};

class IOutputObserver {
 public:
  virtual ~IOutputObserver() = default;
  virtual void OnOutputEvent(OutputEvent, int /*detail*/) {}
  // The text report of the given kind (-1 batch header, 0 damage, 1
  // reliability, 2 reliability with all cycles, 3 life summary), and the
  // selected-axle details: the view writes them with reports/OutputReports.h.
  virtual void WriteOutputFile(int /*reportKind*/) {}
  virtual void WriteAxleDetailsFile() {}
  // The allowable-stress check of the aggregate base and its dialog.
  virtual void CheckAllowableStress(int /*firstUpdate*/) {}
  // The view and its pages refresh their controls.
  virtual void UpdateControls() {}
};

class OutputUpdate {
 public:
  OutputUpdate(OutputWork& work, OutputViewData& view, IOutputRuns& runs, IOutputObserver* observer = nullptr,
               OutputLoadHooks hooks = {});

  // The view's first update. Returns false when an update was going (it then
  // runs when that one ends).
  bool InitialUpdate(LayrixDocData& doc);
  // Every later update.
  bool Update(LayrixDocData& doc);
  // The Recalculate button (and Yes to "Recalculate now?"): the damage run
  // for the traffic, the allowable-stress check when it is due, then an update.
  bool Recalculate(LayrixDocData& doc);

  // True when the last update took over a value the user chose (the caller
  // marks the project modified).
  bool UserValueTaken() const { return userValueTaken_; }
  // True when the last update stored reliabilities a run computed (a Monte
  // Carlo run's or a quick estimate): the caller's project remembers the run
  // inputs they belong to (CLayrixDoc::RememberRunInputs).
  bool ReliabilitiesStored() const { return reliabilitiesStored_; }

 private:
  template <class Body>
  bool Guarded(LayrixDocData& doc, Body body);
  void Load(LayrixDocData& doc);
  void Requests(LayrixDocData& doc);
  void MonteCarloRequest(LayrixDocData& doc);
  void BatchRequest(LayrixDocData& doc);
  // True when it computed the page's estimates (not refused, not a second
  // pass).
  bool QuickReliabilityRequest(LayrixDocData& doc);
  // The page's estimates into the project when `computed`, else the
  // project's onto the page.
  void KeepEstimates(LayrixDocData& doc, bool computed);
  void ShowResults(LayrixDocData& doc, bool batchHandled, bool quickHandled);
  void PageReports();
  void EndOfUpdate(const LayrixDocData& doc);
  void AllowableStressOnFirstUpdate(LayrixDocData& doc);
  void AllowableStressCheck(const LayrixDocData& doc, int firstUpdate);
  platform::IMessageBox& Boxes() const;
  void CountBatch(LayrixDocData& doc);

  // The damage run of the traffic: the load-spectrum run (after its pre-run
  // unless that has just run), or the standard-axle run in one or two passes.
  void DamageForTraffic(bool preRun = true);
  bool PreRunNeeded() const;
  void EsalPreRun();
  void AxleDamageRun();
  void TwoPassDamage();
  void SelectedAxle(const LayrixDocData& doc);

  // Whether the update may run another analysis: none after a refusal (a
  // refused spring deflection check counts as the first run's refusal).
  bool MayRun();
  // After a run: its refusal, if any, becomes the update's; true when the
  // update has one.
  bool NoteRun();
  void EndRefusedUpdate(LayrixDocData& doc);

  void Event(OutputEvent e, int detail = 0);
  void Report(int kind);
  // The start of a write the user asked for: an earlier file that could not
  // be written no longer stops it.
  void StartRequestedWrite();

  OutputWork& w_;
  OutputViewData& v_;
  IOutputRuns& runs_;
  IOutputObserver* observer_;
  OutputLoadHooks hooks_;
  bool updating_ = false;
  bool pending_ = false;
  bool userValueTaken_ = false;
  bool reliabilitiesStored_ = false;
  std::string refusal_;  // the refusal this update met
  bool strengthMissingSaid_ = false;  // the check layer's missing strength was said
};

// The question of the first update when the structure has no aggregate base
// the allowable-stress check can test.
extern const char kAllowableStressQuestion[];
inline constexpr char kAllowableStressCaption[] = "Allowable Stress Warning";

// The result box's text of the shown fatigue (or rutting) model: its damage
// with two decimals when the view shows damage ("Failed" when one pass fails
// the layer), else its design life in the program's one wording of a life
// (LifeText: "Failed", " 17 years", ">50 years"). Empty for rutting when
// rutting is not evaluated.
std::string ShownResultText(const OutputWork& work, bool fatigue);

// The caption of the Reliability page's result: "20-year Design Reliability".
std::string DesignReliabilityCaption(int designLife);
