#pragma once
// The Output module's view (form 118): the design result of the project. It
// owns the run's working members and its copies of the project; on every
// change of the project its update (output/OutputUpdate.h) copies the
// project again and runs what the pages and handlers asked for, and the view
// shows the result: the fatigue and rutting life or damage in its result box,
// the structure with its thicknesses, the load and its repetitions, and the
// output sheet with the Reliability, Basic and Batch Mode pages.
//
// A change of an analysis input clears the results shown until they are
// recalculated (the Recalculate button, or Yes to "Recalculate now?"). A view
// that only shows never marks the project modified; a value the user chose
// in it does.

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/LayrixWindow.h"
#include "engine/OutputWork.h"
#include "engine/RunServices.h"
#include "output/OutputUpdate.h"
#include "results/OutputViewData.h"
#include "reports/RunDataFiles.h"
#include "output/ui/OutputPSheet.h"
#include "output/ui/OutputViewLink.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"

class CCalcProgressDialog;
struct OutputThicknessChange;
enum class OutputThicknessOpens;

class COutputView : public LayrixView, public IOutputViewLink, private IOutputObserver, private IRunObserver {
  Q_OBJECT
 public:
  using Ids = dlg::Output;

  COutputView();
  ~COutputView() override;

  // The output view of the active project window, or null when the active
  // window shows another module (callers then do nothing).
  static COutputView* GetOutputView();

  void OnInitialUpdate() override;
  void OnUpdate(platform::View* sender, long hint) override;
  void DoDataExchange(platform::DataExchange& dx) override;

  // The working members, the view's copies of the project and its pages'
  // members. The pages leave their requests in Data() and update all views.
  const OutputWork& Work() const override { return work_; }
  OutputViewData& Data() override { return data_; }
  const OutputViewData& Data() const override { return data_; }
  COutputPSheet& Sheet() { return sheet_; }
  // A file the user chose could not (true) or can (false) be written: while
  // set, no report and no data row is written.
  void SetFileInUse(bool inUse) override { work_.m_bFileError = inUse ? 1 : 0; }

  // The rows of the result box as the view paints them: "Fatigue" and, when
  // shown, "Rutting", each with its life or damage.
  struct ResultRow {
    std::string label;
    std::string result;
  };
  std::vector<ResultRow> ResultRows() const;

  // Recalculates without asking.
  void Recalculate();
  // "Recalculate now?": Yes recalculates; No leaves the results cleared.
  void PromptRecalculate() override;
  // The FWD data dialog on the project (tools/ui/FWDDataDialog.h); the
  // recalculation runs it first when a handler asked for it.
  void OpenFWDData();
  // Before the results are printed or exported.
  bool DropStaleResults() override;

  // The view's own drawing: the title, the result box and the layer column.
  void PaintPanel(platform::DeviceContext& dc);
  // The panel's boxes (view coordinates): the 2 x 2 result box, and the box
  // of layer `layer` in the layer column.
  QRect DamageBoxRect() const;
  QRect LayerBoxRect(int layer) const;
  // What is hot under the pointer: the result box's Rutting cell (2, else
  // -1) and the layer box (-1 none); painted green.
  int HotDamageCell() const { return m_nHotDamageCell; }
  int HotLayer() const { return m_nHotLayer; }
  // Overlay designs: the spring deflection check's four lines as the view
  // paints them under the goal seek (empty when there is no allowed load).
  std::vector<std::string> SpringCheckLines() const;

  // The printed page (print preview): the design summary on a printer's
  // device context, over its drawing rectangle (device pixels).
  void OnPrint(platform::DeviceContext& dc, const platform::Rect& drawRect, int orientation);
  // What the last summary left: its time and the version text it showed.
  const platform::LocalTime& PrintTime() const { return m_PrintTime; }
  const std::string& VersionText() const { return m_strVersion; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  class RunProgress;

  // IOutputObserver
  void OnOutputEvent(OutputEvent event, int detail) override;
  void WriteOutputFile(int reportKind) override;
  void WriteAxleDetailsFile() override;
  void CheckAllowableStress(int firstUpdate) override;
  void UpdateControls() override;
  // IRunObserver: the end of a visible run.
  void UpdateControls(OutputWork& work) override;

  // One update of the core, with the view's state handed in before and the
  // project marked and the controls refreshed after. An update asked for
  // while one is going runs once that one has finished.
  void RunUpdate(const std::function<bool(CLayrixDoc&)>& call);
  void PrepareUpdate(CLayrixDoc& doc);
  void AfterUpdate(CLayrixDoc& doc);
  void KeepStressChoices(CLayrixDoc& doc);
  void ApplyControls();
  void FillModelCombo(int id, const std::vector<std::string>& names, int selected);

  void OnRecalculate();
  // The thickness edits and spins of layers 1 to 4 (0..3).
  void OnThicknessLeft(int layer);
  void OnThicknessSpin(int layer, int delta);
  // A layer whose thickness is not taken here: the mix dialog of that
  // asphalt layer (after "Round" with `roundLifts`, its lifts rounded to half
  // inches) or its sub-layers open instead, and "Recalculate now?" follows
  // when what it stored moved a run input, or `changedBefore` (the edit that
  // opened it changed the project). False when the layer takes the value.
  bool OpenLayerDialog(int layer, OutputThicknessOpens opens, bool roundLifts = false,
                       bool changedBefore = false);
  void ThicknessTaken(int layer, const OutputThicknessChange& change);
  void OnGoBack();
  void OnUnits();
  void OnLifeOrDamage();
  void OnTransferFunctions();
  void OnModelChosen(int combo);
  void OnThicknessGoalSeek();
  void SpringGoalSeek(CLayrixDoc& doc);
  void OnRoundThickness();
  void OnKillFocusConfLevel();
  void OnInterpolateStrains();
  void OnRuttingInOldHMA();
  void OnLayer1Typed();
  // The panel: hot tracking and clicks.
  void SetHot(int damageCell, int layer);
  void PaintSpringCheck(platform::DeviceContext& dc);
  bool ClickableLayer(int layer) const;
  void OnLayerBoxClick(int layer);
  void OnMaterialCommand(int command);
  // View menu: damage options, thresholds and the allowable-stress options.
  void OnDamageOption(int perpetual, bool tellOutsideResearch);
  void OnViewThresholdValues();
  void OnCriticalStress(bool alwaysShow);
  // An input changed here: the results shown are cleared, Recalculate is
  // offered and the user asked whether to recalculate now.
  void ResultsStaleAskRecalculate();
  void OnPdfDesignSummary();
  void OnFilePrintPreview();
  // Results shown for other run inputs than the project's now (an input
  // written since by what reported no change of it) are stale: cleared,
  // Recalculate offered, and no report of them is written. True when they
  // were. After an update, the run inputs of the results it leaves shown.
  bool MarkResultsOfOtherInputsStale(CLayrixDoc& doc);
  void RememberResultsInputs(CLayrixDoc& doc);
  // The run inputs an update's runs read, taken at their first poll of the
  // progress window; after the runs, what they stored and computed is held
  // to those inputs when the project's have moved since.
  void TakeInputsRead();
  void HoldRunsToTheInputsRead(CLayrixDoc& doc);

  OutputWork work_;
  OutputViewData data_;
  // The run inputs the results shown were computed for, the model choice
  // apart (a model picked shows another model's results of the same run);
  // null while no result is shown.
  std::unique_ptr<RunInputSet> resultsInputs_;
  // The run inputs the going update's runs read; null before their first
  // poll.
  std::unique_ptr<RunInputSet> inputsRead_;
  QPointer<CCalcProgressDialog> progressWindow_;  // the main window's, or the view's without one
  std::unique_ptr<RunProgress> progress_;
  RunDataFiles dataFiles_;  // the rows of all Monte Carlo cycles and the batch data
  std::unique_ptr<EngineRuns> runs_;
  std::unique_ptr<OutputUpdate> update_;
  COutputPSheet sheet_;

  // Members shown in the controls.
  int m_nUnits = 0;  // 0 English, 1 SI
  double m_dConfidence = 0;

  // The design summary's traces: the version text and the time shown.
  std::string m_strVersion;
  platform::LocalTime m_PrintTime;

  bool busy_ = false;            // an update of this view is going
  bool staleWhileBusy_ = false;  // an input changed meanwhile
  bool loaded_ = false;          // the first copy of the project is done
  bool rowsLaidOut_ = false;     // the thickness rows follow the layer count once
  bool layer1Typing_ = false;    // the lift editor opened from a key typed into layer 1's edit is up
  bool stressThicknessAdopted_ = false;  // the allowable-stress window's thickness was adopted

  // The panel's hot tracking.
  int m_nHotDamageCell = -1;
  int m_nHotLayer = -1;
  int m_nMenuLayer = -1;  // the layer whose menu or editor was opened last
  bool choosing_ = false;  // the menu or editor of a layer box is up
  std::string m_strSpringCheck;  // the last spring deflection check's summary
};
