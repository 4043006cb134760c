#include "output/ui/OutputView.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

#include "app/DrawingHelpers.h"
#include "app/ExportFileDialog.h"
#include "app/EquationText.h"
#include "app/LayrixDoc.h"
#include "app/ui/DamageThresholdsDialog.h"
#include "app/ui/ControlPanel.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/LayeredElastic.h"
#include "engine/ui/CalcProgressDialog.h"
#include "engine/ui/ViewHelpers.h"
#include "models/ui/TransferFunctionsDialog.h"
#include "checks/GoalSeek.h"
#include "output/OutputControls.h"
#include "reports/OutputReports.h"
#include "output/OutputReset.h"
#include "results/OutputSeasons.h"
#include "results/OutputTexts.h"
#include "output/OutputThickness.h"
#include "checks/PanelRules.h"
#include "reports/PdfSummary.h"
#include "reports/PrintedSummary.h"
#include "checks/SpringDeflection.h"
#include "output/ui/AllowableStressDialog.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/qt/ChildFrame.h"
#include "platform/qt/Controls.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/PrintPreview.h"
#include "platform/qt/QtDeviceContext.h"
#include "platform/qt/WaitCursor.h"
#include "structure/MaterialCommands.h"
#include "structure/StructureEdits.h"
#include "structure/ValueLimits.h"
#include "structure/ui/MaterialMenus.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "tools/ui/FWDDataDialog.h"
#include "tools/ui/HMAMixDialog.h"

using platform::Rgb;

// The runs' progress window. While it is open the view takes no input (the
// window lets events through so that its Cancel works, and the run owns the
// view's members), the hourglass shows, and the focus moves nowhere the
// user did not move it; afterwards the focus goes back where it was.
class COutputView::RunProgress : public platform::IProgress {
 public:
  RunProgress(COutputView& view, CCalcProgressDialog& window) : view_(view), window_(window) {}
  ~RunProgress() override { Release(); }

  void Open(const std::string& caption, bool visible) override {
    if (!hold_) {
      hold_.emplace(view_);
    }
    window_.Open(caption, visible);
  }
  void SetText(platform::ProgressField field, const std::string& text) override { window_.SetText(field, text); }
  void SetBar(platform::ProgressBar bar, int percent) override { window_.SetBar(bar, percent); }
  void ShowCycle(bool show) override { window_.ShowCycle(show); }
  void Close() override {
    window_.Close();
    if (!kept_) Release();
  }
  bool CheckCancel() override {
    view_.TakeInputsRead();
    return window_.CheckCancel();
  }

  // The view back in the user's hands, also when a run did not close its window.
  void Release() { hold_.reset(); }
  // A series of runs (the goal seek) holds the view once for all of them.
  void KeepHeld(bool keep) {
    kept_ = keep;
    if (keep && !hold_) hold_.emplace(view_);
    if (!keep) Release();
  }

 private:
  struct Hold {
    explicit Hold(COutputView& view) : view(view), focus(QApplication::focusWidget()) { view.setEnabled(false); }
    ~Hold() {
      view.setEnabled(true);
      if (focus && view.isAncestorOf(focus)) focus->setFocus(Qt::OtherFocusReason);
    }
    COutputView& view;
    QPointer<QWidget> focus;
    platform::QuietFocusScope quiet;
    platform::ScopedWaitCursor wait;
  };
  COutputView& view_;
  CCalcProgressDialog& window_;
  std::optional<Hold> hold_;
  bool kept_ = false;
};

namespace {

using platform::qt::ToRect;
using Ids = dlg::Output;

constexpr platform::Color kBlue = Rgb(0, 0, 255);
constexpr platform::Color kHotGreen = Rgb(0, 255, 0);
constexpr int kRuttingCell = 2;
constexpr int kThicknessEdits[4] = {Ids::kThickness1, Ids::kThickness2, Ids::kThickness3, Ids::kThickness4};
constexpr int kThicknessSpins[4] = {Ids::kSpin1, Ids::kSpin2, Ids::kSpin3, Ids::kSpin4};

}  // namespace

COutputView::COutputView() : LayrixView(Ids::kTemplate) {
  OnClicked(Ids::kRecalculate, [this] { OnRecalculate(); });
  OnClicked(Ids::kGoBack, [this] { OnGoBack(); });
  OnClicked(Ids::kEnglish, [this] { OnUnits(); });
  OnClicked(Ids::kSI, [this] { OnUnits(); });
  OnClicked(Ids::kLife, [this] { OnLifeOrDamage(); });
  OnClicked(Ids::kDamage, [this] { OnLifeOrDamage(); });
  OnClicked(Ids::kTransferFunctions, [this] { OnTransferFunctions(); });
  for (int id : {Ids::kFatigueModels, Ids::kRuttingModels})
    OnNotify(id, platform::Notification::SelChange, [this, id] { OnModelChosen(id); });
  for (int id : {Ids::kGoalSeekLayer1, Ids::kGoalSeekLayer2, Ids::kGoalSeekLayer3, Ids::kGoalSeekLayer4})
    OnClicked(id, [this] { UpdateData(true); });
  for (int k = 0; k < 4; ++k) {
    OnNotify(kThicknessEdits[k], platform::Notification::KillFocus, [this, k] { OnThicknessLeft(k); });
    OnDeltaPos(kThicknessSpins[k], [this, k](int delta) { OnThicknessSpin(k, delta); });
  }
  OnClicked(Ids::kGoalSeek, [this] { OnThicknessGoalSeek(); });
  OnClicked(Ids::kRound, [this] { OnRoundThickness(); });
  OnNotify(Ids::kConfidence, platform::Notification::KillFocus, [this] { OnKillFocusConfLevel(); });
  OnClicked(Ids::kInterpolateStrains, [this] { OnInterpolateStrains(); });
  OnClicked(Ids::kRuttingInOldHma, [this] { OnRuttingInOldHMA(); });
  // Typing into layer 1's edit while its asphalt has lifts opens the lift
  // editor instead (only the user's keys: the program's own rewrite of the
  // edit must not open it again).
  if (auto* edit = Control<QLineEdit>(Ids::kThickness1))
    connect(edit, &QLineEdit::textEdited, this, [this] { OnLayer1Typed(); });
  setMouseTracking(true);
  OnCommand(cmd::kUseAllStrains, [this] { OnDamageOption(0, false); });
  OnCommand(cmd::kIgnoreLowStrains, [this] { OnDamageOption(1, true); });
  for (const int perpetual : {0, 1})
    OnUpdateUI(perpetual ? cmd::kIgnoreLowStrains : cmd::kUseAllStrains, [this, perpetual](platform::CmdUI& ui) {
      const CLayrixDoc* doc = Project();
      ui.SetCheck(doc && (doc->Perpetual != 0) == (perpetual != 0));
    });
  OnCommand(cmd::kViewThresholdValues, [this] { OnViewThresholdValues(); });
  // The allowable-stress options act on the view's copies while it shows.
  OnCommand(cmd::kAlwaysShowAllowableStress, [this] { OnCriticalStress(true); });
  OnCommand(cmd::kShowAllowableStressIfFailed, [this] { OnCriticalStress(false); });
  OnUpdateUI(cmd::kAlwaysShowAllowableStress,
             [this](platform::CmdUI& ui) { ui.SetCheck(data_.m_CriticalStress1 != 0); });
  OnUpdateUI(cmd::kShowAllowableStressIfFailed,
             [this](platform::CmdUI& ui) { ui.SetCheck(data_.m_CriticalStress2 != 0); });
  OnCommand(cmd::kFilePrint, [this] { OnPdfDesignSummary(); });
  OnCommand(cmd::kFilePrintPreview, [this] { OnFilePrintPreview(); });
  // The summary is of finished results: not while a run is writing them.
  for (int id : {cmd::kFilePrint, cmd::kFilePrintPreview})
    OnUpdateUI(id, [this](platform::CmdUI& ui) { ui.Enable(!busy_); });
  RefuseModeCommands();
  EnableScreenCapture("_Output");
}

COutputView::~COutputView() {
  if (progress_) progress_->Release();
  delete progressWindow_.data();
}

COutputView* COutputView::GetOutputView() {
  platform::ChildFrame* frame = GetActiveChildFrame();
  return frame ? dynamic_cast<COutputView*>(frame->GetActiveView()) : nullptr;
}

void COutputView::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kEnglish, m_nUnits);
  for (int k = 0; k < 4; ++k) dx.Text(kThicknessEdits[k], data_.m_dThicknessShown[k]);
  dx.Text(Ids::kThicknessCaption, data_.m_strThicknessCaption);
  dx.Text(Ids::kLoadType, data_.m_strLoadType);
  dx.Text(Ids::kRepetitions, data_.m_strAxleRepetitions);
  dx.Radio(Ids::kLife, data_.m_nLifeOrDamage);
  dx.Radio(Ids::kGoalSeekLayer1, data_.m_nGoalSeekLayer);
  dx.Check(Ids::kRuttingInOldHma, data_.m_bOverlayRutCheck);
  dx.Text(Ids::kConfidence, m_dConfidence);
  dx.Text(Ids::kEffR, data_.m_strEffR);
  dx.Text(Ids::kEffRCaption, data_.m_strEffRCaption);
  dx.Check(Ids::kInterpolateStrains, data_.m_bInterpolateStrains);
}

// ---------------------------------------------------------------- updates

void COutputView::OnInitialUpdate() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // The progress window belongs to the main window, which stays enabled
  // while the view waits for a run.
  QWidget* owner = window() != this ? window() : nullptr;
  progressWindow_ = new CCalcProgressDialog(owner);
  progress_ = std::make_unique<RunProgress>(*this, *progressWindow_);
  DamageServices services;
  services.progress = progress_.get();
  services.observer = this;
  services.dataFiles = &dataFiles_;
  runs_ = std::make_unique<EngineRuns>(services);
  OutputLoadHooks hooks;
  // The overlay's allowed load, computed on a copy: looking at the output
  // never changes the project.
  hooks.springDeflectionAllowed = [this](const LayrixDocData& d, const OutputWork&) {
    LayrixDocData copy = d;
    const SpringCheckResult r = RunSpringDeflectionCheck(copy, false, LayeredElasticEngine::Shared());
    m_strSpringCheck = r.noResult ? std::string() : r.text;
    return r;
  };
  update_ = std::make_unique<OutputUpdate>(work_, data_, *runs_, static_cast<IOutputObserver*>(this), hooks);

  UpdateData(false);
  if (CreateSheetInView(this, &sheet_)) PlaceSheetOnControl(this, &sheet_, Ids::kSheetPlace);
  FocusControl(Ids::kLoadType);
  ShowControl(Ids::kPicture, !doc->ResearchMode);
  // The first update, as the view's first copy of the project is made before
  // its pages have windows: it shows no results of its own; the first run
  // does.
  RunUpdate([this](CLayrixDoc& d) {
    data_.m_bBasicPageWindow = data_.m_bBatchPageWindow = 0;
    return update_->InitialUpdate(d);
  });
}

void COutputView::OnUpdate(platform::View*, long hint) {
  CLayrixDoc* doc = Project();
  if (!doc || !update_) return;
  if (ResultsStaleAfter(static_cast<DocField>(hint))) {
    // No result stays on the screen for inputs it was not computed from.
    if (busy_) {
      staleWhileBusy_ = true;
      return;
    }
    MarkResultsStale(work_, data_, *doc);
  }
  RunUpdate([this](CLayrixDoc& d) { return update_->Update(d); });
}

void COutputView::RunUpdate(const std::function<bool(CLayrixDoc&)>& call) {
  CLayrixDoc* doc = Project();
  if (!doc || !update_) return;
  if (busy_) {
    call(*doc);  // the going update runs it once it has finished
    return;
  }
  busy_ = true;
  // What the update shows, prints and saves: no result and no reliability
  // stored for other run inputs than the project's now, whatever wrote them
  // since and whatever the hint of this update.
  doc->CheckStoredReliabilities(this);
  MarkResultsOfOtherInputsStale(*doc);
  PrepareUpdate(*doc);
  inputsRead_.reset();
  call(*doc);
  HoldRunsToTheInputsRead(*doc);
  while (staleWhileBusy_) {
    staleWhileBusy_ = false;
    MarkResultsStale(work_, data_, *doc);
    PrepareUpdate(*doc);
    update_->Update(*doc);
  }
  busy_ = false;
  AfterUpdate(*doc);
  RememberResultsInputs(*doc);
}

void COutputView::TakeInputsRead() {
  if (!busy_ || inputsRead_) return;
  if (const CLayrixDoc* doc = Project()) inputsRead_ = doc->RunInputs();
}

// The progress window is modeless and lets events through while a run goes,
// so the designer may change an input in another window (Window > New
// Window) meanwhile; the runs go on with the copy the update loaded. What
// they stored and computed belongs to the inputs they read, taken at the
// first poll before any event came through: the reliabilities are
// remembered with those, so that the project's rule zeroes them, and the
// results shown for other inputs are cleared, exactly as when the change
// comes right after the run. Without a run, or when what changed meanwhile
// moved no run input (a units click, a display choice), they belong to the
// inputs as the update leaves them, its own corrections of the project
// included.
void COutputView::HoldRunsToTheInputsRead(CLayrixDoc& doc) {
  std::unique_ptr<RunInputSet> read = std::move(inputsRead_);
  const bool moved = read && !read->Same(*doc.RunInputs());
  if (update_->ReliabilitiesStored()) {
    doc.RememberRunInputs(moved ? std::move(read) : nullptr);
    if (moved) doc.CheckStoredReliabilities(this);
  }
  if (moved) staleWhileBusy_ = true;
}

bool COutputView::MarkResultsOfOtherInputsStale(CLayrixDoc& doc) {
  if (!resultsInputs_ || data_.req.m_bRecalcNeeded) return false;
  const std::unique_ptr<RunInputSet> now = doc.RunInputs();
  if (!now || resultsInputs_->Same(*now)) return false;
  resultsInputs_.reset();
  MarkResultsStale(work_, data_, doc);
  data_.req.m_bBasicSave = data_.req.m_bSaveAfterRun = 0;
  return true;
}

// Taken once the update (and what the view wrote into the project after it)
// is done: the project's corrections the update made are the inputs its
// results were computed for.
void COutputView::RememberResultsInputs(CLayrixDoc& doc) {
  resultsInputs_ = data_.req.m_bRecalcNeeded ? nullptr : doc.RunInputs();
}

void COutputView::PrepareUpdate(CLayrixDoc& doc) {
  data_.m_strPathName = doc.GetPathName();
  work_.m_strRunTitle = doc.GetTitle();
  data_.m_bBasicPageWindow = sheet_.m_Page1.IsCreated();
  data_.m_bBatchPageWindow = sheet_.m_Page4.IsCreated();
  data_.m_nActivePage = sheet_.GetActiveIndex();
}

void COutputView::AfterUpdate(CLayrixDoc& doc) {
  progress_->Release();
  if (update_->UserValueTaken()) doc.SetModifiedFlag(true);
  KeepStressChoices(doc);
  UpdateControls();
}

// "Disable Allowable Stress Warnings?" answered Yes is the user's choice:
// the project takes it at once and is marked modified, so that closing the
// project asks to save it.
void COutputView::KeepStressChoices(CLayrixDoc& doc) {
  if (!data_.m_bStressOptionsChanged) return;
  doc.Edit(DocField::Warnings, [this](LayrixDocData& d) { SyncAllowableStressOptions(d, data_); }, this);
}

// ---------------------------------------------------------------- controls

void COutputView::UpdateControls() {
  const CLayrixDoc* doc = Project();
  if (!doc || !loaded_) return;
  m_nUnits = doc->SIUnits ? 1 : 0;
  m_dConfidence = doc->Confidence();
  ApplyControls();
  UpdateData(false);
  update();
}

void COutputView::UpdateControls(OutputWork&) { UpdateControls(); }

void COutputView::OnOutputEvent(OutputEvent event, int) {
  if (event == OutputEvent::Loaded) loaded_ = true;
  // The allowable-stress question and window come before the first update
  // has shown anything: the controls show the project before a box stands
  // over them.
  if (event == OutputEvent::AllowableStressQuestion || event == OutputEvent::AllowableStressCheck) UpdateControls();
}

void COutputView::ApplyControls() {
  const CLayrixDoc& doc = *Project();
  const OutputControlStates c = OutputControlsFor(doc, data_, work_);
  ShowControl(Ids::kRound, c.round);
  EnableControl(Ids::kRecalculate, c.recalculate);
  SetDlgItemText(Ids::kResultCaption, c.resultCaption);
  FillModelCombo(Ids::kFatigueModels, data_.m_FatigueModelNames, data_.m_nFatSel);
  FillModelCombo(Ids::kRuttingModels, data_.m_RutModelNames, data_.m_nRutSel);
  if (!rowsLaidOut_) {
    for (int k = 0; k < 4; ++k) {
      ShowControl(kThicknessEdits[k], c.thicknessRow[k]);
      ShowControl(kThicknessSpins[k], c.thicknessRow[k]);
    }
    rowsLaidOut_ = true;
  }
  for (int id : {Ids::kTransferFunctions, Ids::kFatigueModels, Ids::kLife, Ids::kDamage})
    ShowControl(id, c.researchControls);
  ShowControl(Ids::kInterpolateStrains, c.interpolateStrains);
  ShowControl(Ids::kGoalSeek, c.goalSeek.button);
  ShowControl(Ids::kSpringNote, c.goalSeek.springNote);
  ShowControl(Ids::kGoalSeekLayerCaption, c.goalSeek.layerLabel);
  const int radios[4] = {Ids::kGoalSeekLayer1, Ids::kGoalSeekLayer2, Ids::kGoalSeekLayer3, Ids::kGoalSeekLayer4};
  for (int k = 0; k < 4; ++k) ShowControl(radios[k], c.goalSeek.layer[k]);
  data_.m_nGoalSeekLayer = c.goalSeek.chosen;
  ShowControl(Ids::kRuttingInOldHma, c.ruttingInOldHma);
  ShowControl(Ids::kRuttingModels, c.ruttingModels);
  ShowControl(Ids::kConfidence, c.confidence);
  ShowControl(Ids::kConfidenceCaption, c.confidence);
  SetDlgItemText(Ids::kRepetitionsCaption, "Axle Repetitions");
  SetDlgItemText(Ids::kLoadCaption, c.loadCaption);
  ShowControl(Ids::kPicture, c.picture);
  // The pages show what the update wrote into their members, once their
  // windows exist.
  for (int i = 0; i < sheet_.GetPageCount(); ++i)
    if (auto* page = dynamic_cast<COutputPage*>(sheet_.GetPage(i)); page && page->IsCreated())
      page->UpdatePageControls();
}

void COutputView::FillModelCombo(int id, const std::vector<std::string>& names, int selected) {
  auto* combo = Control<QComboBox>(id);
  if (!combo) return;
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const std::string& name : names) combo->addItem(QString::fromStdString(name));
  combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
}

// ---------------------------------------------------------------- commands

void COutputView::OnRecalculate() {
  if (data_.req.m_bOpenFWDData) {
    data_.req.m_bOpenFWDData = 0;
    OpenFWDData();
  }
  RunUpdate([this](CLayrixDoc& d) { return update_->Recalculate(d); });
}

void COutputView::Recalculate() { OnRecalculate(); }

void COutputView::OpenFWDData() {
  if (CLayrixDoc* doc = Project()) ::OpenFWDData(*doc);
}

void COutputView::PromptRecalculate() {
  if (::PromptRecalculate()) OnRecalculate();
}

// Back to the control panel: what the view holds for the project goes into
// it first (a thickness the allowable-stress check found, the display
// choices the user changed).
void COutputView::OnGoBack() {
  if (CLayrixDoc* doc = Project()) {
    doc->Edit(DocField::Structure, [this](LayrixDocData& d) { TakeAllowableStressThickness(d, data_); }, this);
    doc->Edit(DocField::Warnings, [this](LayrixDocData& d) { SyncAllowableStressOptions(d, data_); }, this);
  }
  ReturnToControlPanel(GetActiveChildFrame());
}

void COutputView::OnUnits() {
  if (!UpdateData(true)) return;
  if (CLayrixDoc* doc = Project()) doc->Change(DocField::OutputDisplay, &LayrixDocData::SIUnits, m_nUnits);
}

// The transfer-function editor on the project's models, with the rut-depth
// values of the shown design. OK stores what changed (the results shown go
// stale with it); a change of a model the results depend on asks whether to
// recalculate now.
void COutputView::OnTransferFunctions() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  const TransferFunctionsResult result = EditTransferFunctions(*doc, KimSiteOf(work_));
  if (result.dialogResult != cmd::kOk || !result.modelsChanged) return;
  data_.req.m_bRecalcNeeded = 1;
  UpdateControls();
  PromptRecalculate();
}

// A model chosen in a combo box is shown at once: a run computes the damage
// of every model, so the choice needs no recalculation.
void COutputView::OnModelChosen(int combo) {
  CLayrixDoc* doc = Project();
  auto* box = Control<QComboBox>(combo);
  if (!doc || !box || box->currentIndex() < 0) return;
  int LayrixDocData::*field = combo == Ids::kFatigueModels ? &LayrixDocData::FatSel : &LayrixDocData::RutSel;
  doc->Change(DocField::OutputDisplay, field, box->currentIndex());
}

void COutputView::OnLifeOrDamage() {
  if (!UpdateData(true)) return;
  if (CLayrixDoc* doc = Project()) doc->Change(DocField::OutputDisplay, &LayrixDocData::ShowDamage, data_.m_nLifeOrDamage);
}

// ---------------------------------------------------------------- thickness

// A typed thickness: checked, stored with its design thickness, the results
// cleared until the user recalculates. Leaving the edit unchanged does nothing.
void COutputView::OnThicknessLeft(int layer) {
  CLayrixDoc* doc = Project();
  if (!doc || busy_) return;
  const double before = data_.m_dThicknessShown[layer];
  if (!UpdateData(true) || data_.m_dThicknessShown[layer] == before) return;
  const double typed = data_.m_dThicknessShown[layer];
  if (OpenLayerDialog(layer, OutputThicknessEditOpens(*doc, layer))) return;
  const OutputThicknessChange change = doc->Apply(DocField::Structure, EditOutputThickness, layer, typed);
  ThicknessTaken(layer, change);
}

// One click of a spin steps the shown thickness by the layer type's step.
void COutputView::OnThicknessSpin(int layer, int delta) {
  CLayrixDoc* doc = Project();
  if (!doc || busy_ || !UpdateData(true)) return;
  if (OpenLayerDialog(layer, OutputThicknessSpinOpens(*doc, layer))) return;
  const double shown = data_.m_dThicknessShown[layer];
  const OutputThicknessChange change = doc->Apply(DocField::Structure, SpinOutputThickness, layer, shown, delta);
  ThicknessTaken(layer, change);
}

bool COutputView::OpenLayerDialog(int layer, OutputThicknessOpens opens, bool roundLifts, bool changedBefore) {
  CLayrixDoc& doc = *Project();
  if (opens == OutputThicknessOpens::Value) return false;
  const std::unique_ptr<RunInputSet> before = doc.RunInputs();
  if (opens == OutputThicknessOpens::HmaMix)
    EditHMAMix(doc, layer, this, roundLifts);
  else
    EditSubLayers(doc, layer);
  // What the dialog left, or after Cancel the thickness as it was, shows
  // again: never a value typed into the edit that opened it.
  ShowProjectThicknesses(doc, data_);
  UpdateControls();
  // Departure: "Recalculate now?" ends the dialog only when its OK moved
  // what the runs read, where it ended every lift editor, OK or Cancel.
  // Asked after a Cancel, or after an OK that gave the layer back as it
  // was, it offered a run whose results the view still shows, and a No left
  // nothing to do.
  if (changedBefore || !before || !before->Same(*doc.RunInputs())) PromptRecalculate();
  return true;
}

// The stored thickness shows; the user is asked to recalculate, and a value
// the check held or warned about is said after that, with the focus back on
// the layer's edit. An old asphalt layer whose moduli come from deflection
// tests has its FWD data entered again before the next recalculation (asked
// for before the question, so that a Yes includes it).
void COutputView::ThicknessTaken(int layer, const OutputThicknessChange& change) {
  data_.m_dThicknessShown[layer] = change.shown;
  if (change.fwdRefresh) data_.req.m_bOpenFWDData = 1;
  UpdateData(false);
  EnableControl(Ids::kRecalculate, true);
  PromptRecalculate();
  if (change.message.empty()) return;
  platform::MessageBox(change.message);
  FocusControl(kThicknessEdits[layer]);
}

// ---------------------------------------------------------------- reports

void COutputView::WriteOutputFile(int reportKind) {
  if (const CLayrixDoc* doc = Project()) OutputReports(*doc, work_, data_).WriteOutputFile(reportKind);
}

void COutputView::WriteAxleDetailsFile() {
  if (const CLayrixDoc* doc = Project()) OutputReports(*doc, work_, data_).WriteAxleDetailsFile();
}

// The allowable-stress check, when the update asks for it: the results
// window shows when the user always wants it or the current design fails.
// An adopted thickness goes into the project by one more update, which marks
// it modified and the results stale.
void COutputView::CheckAllowableStress(int) {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  const DoubleArray& periods = work_.m_nSeasonMode == 1 ? doc->m_ExtraValueList3 : doc->m_ExtraValueList2;
  std::vector<double> liftThickness;
  for (int i = 0; i < periods.GetSize(); ++i) liftThickness.push_back(periods[i]);
  AllowableStressResult r;
  {
    platform::ScopedWaitCursor wait;
    r = ::CheckAllowableStress(work_, data_, liftThickness, RealElasticStep());
  }
  if (!r.showWindow) return;
  const bool si = doc->SIUnits != 0;
  const int layer = std::clamp(data_.m_nStressLayer, 1, 3);
  CAllowableStressDialog dialog(doc);
  dialog.m_Texts = AllowableStressWindowTexts(r, LayerBoxText(doc->nMat[layer], data_.m_nMaterialCode[layer]), si,
                                              data_.m_dThicknessShown[0]);
  dialog.m_strCohesionUnit = PressureUnitLabel(si);
  dialog.m_bAlwaysShow = data_.m_CriticalStress1;
  dialog.m_bShowIfFails = data_.m_CriticalStress2;
  dialog.m_bAdjustable = r.adjustable;
  dialog.m_bMet = r.met && r.passes == 1;
  if (dialog.DoModal() == cmd::kOk && r.adjustable && !dialog.m_bMet) {
    AdoptRequiredThickness(r, si, work_, data_);
    staleWhileBusy_ = true;
    stressThicknessAdopted_ = true;
  }
  data_.m_CriticalStress1 = dialog.m_bAlwaysShow;
  data_.m_CriticalStress2 = dialog.m_bShowIfFails;
  if (dialog.m_bOptionsChanged) data_.m_bStressOptionsChanged = 1;
}

// "Thickness Goal Seek": the chosen layer's thickness at which the damage
// reaches its limit (in an overlay design, layer 1's thickness that meets
// the spring deflection criterion). The project takes the thickness found
// and is marked modified; the results are then recalculated for it, the
// allowable-stress check included.
void COutputView::OnThicknessGoalSeek() {
  CLayrixDoc* doc = Project();
  if (!doc || busy_ || !UpdateData(true)) return;
  if (doc->Overlay) {
    SpringGoalSeek(*doc);
    return;
  }
  GoalSeekRequest q;
  q.layer = std::clamp(data_.m_nGoalSeekLayer, 0, 3);
  q.layer1Lifts = data_.m_nLifts[0];
  q.stressCheckOn = data_.m_CriticalStress1 || data_.m_CriticalStress2;
  GoalSeekResult r;
  {
    busy_ = true;
    progress_->KeepHeld(true);
    ClearOutput(work_, data_, *doc);
    const int progress = work_.m_bShowProgress;
    work_.m_bShowProgress = 0;
    r = RunGoalSeek(work_, *runs_, q);
    work_.m_bShowProgress = progress;
    progress_->KeepHeld(false);
    busy_ = false;
  }
  if (!r.refusal.empty()) {
    // Nothing was found: the project keeps its thicknesses and the results
    // stay cleared until they are recalculated.
    platform::MessageBox(r.refusal);
    data_.req.m_bRecalcNeeded = 1;
    UpdateControls();
    return;
  }
  if (r.thinBaseWarning) platform::MessageBox(kGoalSeekThinBaseWarning);
  if (!r.converged && !r.noDamage) platform::MessageBox(GoalSeekNotConvergedText(r, doc->SIUnits != 0));
  const double layer1 = work_.m_dMeanH[0], found = work_.m_dMeanH[q.layer];
  doc->Edit(DocField::Structure, [&](LayrixDocData& d) {
    d.H[0] = layer1;
    d.H[q.layer] = found;
  }, this);
  // The recalculation runs the allowable-stress check; a layer-1 thickness
  // adopted there is recalculated at once, so that the seek ends with
  // results for the thickness the project now holds.
  stressThicknessAdopted_ = false;
  OnRecalculate();
  if (stressThicknessAdopted_) {
    stressThicknessAdopted_ = false;
    OnRecalculate();
  }
}

// The spring deflection goal seek: layer 1 from 1.0 in. upwards until the
// allowed load reaches 10 tons. A seek that never gets there says so.
void COutputView::SpringGoalSeek(CLayrixDoc& doc) {
  SpringCheckResult r;
  {
    platform::ScopedWaitCursor wait;
    doc.Edit(DocField::Structure, [&](LayrixDocData& d) { r = RunSpringDeflectionCheck(d, true, LayeredElasticEngine::Shared()); });
  }
  if (!r.refusal.empty())
    platform::MessageBox(r.refusal);
  else if (r.trials > 0 && !r.reached)
    platform::MessageBox(SpringGoalSeekNotMetText(r, doc.SIUnits != 0));
}

// "Round": layer 1 to its nearest half inch (with its design thickness); a
// layer of lifts then has its lifts rounded in their editor, whose sum is
// the layer's thickness.
void COutputView::OnRoundThickness() {
  CLayrixDoc* doc = Project();
  if (!doc || busy_ || !UpdateData(true)) return;
  const double shown = data_.m_dThicknessShown[0];
  const bool changed = doc->Edit(DocField::Structure, [&](LayrixDocData& d) { RoundTopLayer(d, shown); });
  if (doc->nLifts[0] > 0) {
    OpenLayerDialog(0, OutputThicknessOpens::HmaMix, /*roundLifts=*/true, changed);
    return;
  }
  if (changed) PromptRecalculate();
}

// The confidence level, held to 50..99 % with one decimal.
void COutputView::OnKillFocusConfLevel() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  const double level = RoundTo(false, ClampConfidence(m_dConfidence), 1);
  const bool changed = doc->Edit(DocField::Structure, [&](LayrixDocData& d) {
    d.Confidence() = level;
  });
  if (!changed) return;
  work_.m_bShowProgress = 1;
  PromptRecalculate();
}

void COutputView::OnInterpolateStrains() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  doc->Change(DocField::Structure, &LayrixDocData::InterpolateStrains, data_.m_bInterpolateStrains);
}

void COutputView::OnRuttingInOldHMA() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  doc->Change(DocField::Structure, &LayrixDocData::OverlayRutCheck, data_.m_bOverlayRutCheck);
}

// A key typed into layer 1's edit while its asphalt has lifts: the edit shows
// the stored thickness again and the lift editor opens. The editor's own
// rewrite of the edit, or a key typed while it is up, opens nothing more.
void COutputView::OnLayer1Typed() {
  CLayrixDoc* doc = Project();
  if (!doc || busy_ || layer1Typing_) return;
  if (OutputThicknessSpinOpens(*doc, 0) != OutputThicknessOpens::HmaMix) return;
  layer1Typing_ = true;
  UpdateData(false);
  OpenLayerDialog(0, OutputThicknessOpens::HmaMix);
  layer1Typing_ = false;
}

// File > "PDF Design Summary...": the summary of the results on the screen,
// written where the user says and opened in the PDF reader. It only reads
// the project, so nothing is marked modified.
void COutputView::OnPdfDesignSummary() {
  const CLayrixDoc* doc = Project();
  if (!doc) return;
  DropStaleResults();
  m_strVersion = OutputVersionText();
  const PdfSummaryOutcome outcome =
      CreatePdfDesignSummary(CollectDesignSummary(*doc, work_, doc->GetTitle()));
  if (outcome.written) m_PrintTime = outcome.created;
}

// The printed design summary in the print preview; its Print button sends
// the print command, so printing from the preview writes the PDF.
void COutputView::OnFilePrintPreview() {
  DropStaleResults();
  platform::RunPrintPreview(*this, [this](platform::DeviceContext& dc, const platform::Rect& drawRect,
                                          int orientation) { OnPrint(dc, drawRect, orientation); });
}

void COutputView::OnPrint(platform::DeviceContext& dc, const platform::Rect& drawRect, int orientation) {
  const CLayrixDoc* doc = Project();
  if (!doc) return;
  CPrintPage page(drawRect, &dc, 1, orientation);
  m_strVersion = OutputVersionText();
  m_PrintTime = platform::Service<platform::IClock>::Get().Now();
  DrawDesignSummary(page, CollectDesignSummary(*doc, work_, doc->GetTitle()), m_PrintTime);
}

// The summaries and exports are of the results shown and the stored
// reliabilities: those of other run inputs than the project's now are
// cleared first (an input may have been written since the last update by
// what reported no change of it); the view and its pages show it. The
// summaries then print cleared results, as after a change of an input.
bool COutputView::DropStaleResults() {
  CLayrixDoc* doc = Project();
  if (!doc || busy_) return false;
  const bool reliabilities = doc->CheckStoredReliabilities(this);
  const bool results = MarkResultsOfOtherInputsStale(*doc);
  if (results || reliabilities) RunUpdate([this](CLayrixDoc& d) { return update_->Update(d); });
  return results;
}

// ---------------------------------------------------------------- drawing

std::vector<COutputView::ResultRow> COutputView::ResultRows() const {
  std::vector<ResultRow> rows = {{"Fatigue", ShownResultText(work_, true)}};
  if (RuttingRowShown(data_)) rows.push_back({"Rutting", ShownResultText(work_, false)});
  return rows;
}

void COutputView::paintEvent(QPaintEvent*) {
  PaintThroughDeviceContext([this](platform::DeviceContext& dc) { PaintPanel(dc); });
}

void COutputView::PaintPanel(platform::DeviceContext& dc) {
  const CLayrixDoc* doc = Project();
  if (!doc) return;
  const int saved = dc.SaveDC();
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SetBkMode(platform::BkMode::Transparent);
  if (!doc->ResearchMode) {
    // The title with a one-pixel shadow.
    const LogFont title = MakeLogFont(18, 0, "Arial", true, false);
    dc.SetTextColor(platform::kBlack);
    DrawEquationText(dc, title, 36, 6, 0, "Output", false);
    dc.SetTextColor(kBlue);
    DrawEquationText(dc, title, 35, 5, 0, "Output", false);
  }
  const LogFont text = MakeLogFont(10, 0, "MS Sans Serif", false, false);

  // The result box: two columns, a row for fatigue and one for rutting.
  const platform::Rect box = ToRect(DamageBoxRect());
  const std::vector<ResultRow> rows = ResultRows();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    platform::Rect cell = box;
    LocateGridCell(true, cell, 0, r, 2, 2);
    dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    dc.SetTextColor(r == 1 && m_nHotDamageCell >= 0 ? kHotGreen : kBlue);
    DrawEquationText(dc, text, cell.left + 6, cell.top + 4, 0, rows[r].label, false);
    dc.SetTextAlign(platform::TA_RIGHT | platform::TA_TOP);
    dc.SetTextColor(platform::kBlack);
    DrawEquationText(dc, text, box.right - 5, cell.top + 4, 0, rows[r].result, false);
  }

  // The layer column: one box per layer in its type's colour, an arrow on
  // the boxes that open a choice, the hot one's text green.
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  for (int i = 0; i <= std::min(data_.m_nLastLayer, 4); ++i) {
    const platform::Rect cell = ToRect(LayerBoxRect(i));
    const int type = std::clamp(doc->nMat[i], 0, 11);
    dc.FillSolidRect(cell, DecimalToColor(doc->m_LayerColor[type]));
    if (ClickableLayer(i)) DrawArrowCursorIcon(&dc, cell.right - 9, cell.top + 2);
    dc.SetTextColor(i == m_nHotLayer ? kHotGreen : platform::kWhite);
    DrawEquationText(dc, text, cell.left + 6, cell.top + 4, 0, LayerBoxText(type, data_.m_nMaterialCode[i]), false);
  }
  PaintSpringCheck(dc);
  dc.RestoreDC(saved);
}

std::vector<std::string> COutputView::SpringCheckLines() const {
  if (!data_.m_bOverlay || !(data_.m_dAllowedLoad > 0)) return {};
  return SplitTokens(m_strSpringCheck, 4, '\n');
}

// The spring deflection check's lines in three columns: what, "=", value
// with its unit (the summary separates them by tabs).
void COutputView::PaintSpringCheck(platform::DeviceContext& dc) {
  const std::vector<std::string> lines = SpringCheckLines();
  if (lines.empty()) return;
  const QRect area = ControlRect(Ids::kSpringCheck);
  const LogFont text = MakeLogFont(8, 0, "MS Sans Serif", false, false);
  const int columns[3] = {area.left() + 2, area.left() + area.width() * 11 / 20, area.left() + area.width() * 12 / 20};
  const int lineHeight = area.height() / 4;
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SetTextColor(platform::kBlack);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::vector<std::string> cells = SplitTokens(lines[i], 3, '\t');
    for (int k = 0; k < static_cast<int>(cells.size()); ++k)
      DrawEquationText(dc, text, columns[k], area.top() + i * lineHeight, 0, cells[k], false);
  }
}

QRect COutputView::DamageBoxRect() const { return ControlRect(Ids::kDamageBox); }

QRect COutputView::LayerBoxRect(int layer) const {
  platform::Rect cell = ToRect(ControlRect(Ids::kLayerColumn).adjusted(1, 0, -1, -5));
  LocateGridCell(true, cell, 0, layer, 1, 5);
  return platform::qt::ToQRect(cell);
}

// ---------------------------------------------------------------- the panel's pointer

bool COutputView::ClickableLayer(int layer) const {
  const CLayrixDoc* doc = Project();
  // No aggregate material is held fixed on the panel: every aggregate layer
  // of the Basic and Intermediate levels offers its classes.
  return doc && layer >= 0 && layer <= std::min(data_.m_nLastLayer, 4) &&
         ::LayerBoxClickable(doc->nMat[layer], doc->StrucMode, false);
}

void COutputView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  int cell = -1, layer = -1;
  if (DamageBoxRect().contains(p)) {
    platform::Rect box = ToRect(DamageBoxRect());
    const platform::Point at = LocateGridCell(false, box, p.x(), p.y(), 2, 2);
    cell = ::HotDamageCell(data_.m_bOverlay != 0, data_.m_bOverlayRutCheck != 0, at.x, at.y);
  }
  // Only a box whose click opens something turns hot, not every box of type
  // below 4 (so none at the Advanced level): a box that lights and does
  // nothing would promise a choice it does not offer.
  for (int i = 0; i <= std::min(data_.m_nLastLayer, 4); ++i)
    if (LayerBoxRect(i).contains(p) && ClickableLayer(i)) layer = i;
  SetHot(cell, layer);
  LayrixView::mouseMoveEvent(event);
}

void COutputView::leaveEvent(QEvent* event) {
  // The pointer leaves for the menu of the box clicked: the box stays hot.
  if (!choosing_) SetHot(-1, -1);
  LayrixView::leaveEvent(event);
}

// A hot cell or box shows green and takes the hand cursor.
void COutputView::SetHot(int damageCell, int layer) {
  if (damageCell == m_nHotDamageCell && layer == m_nHotLayer) return;
  if (damageCell != m_nHotDamageCell) update(DamageBoxRect());
  if (layer != m_nHotLayer) update(ControlRect(Ids::kLayerColumn));
  m_nHotDamageCell = damageCell;
  m_nHotLayer = layer;
  if (damageCell >= 0 || layer >= 0)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
}

void COutputView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  CLayrixDoc* doc = Project();
  if (event->button() == Qt::LeftButton && doc && !busy_) {
    // The green "Rutting" switches the rutting-in-old-HMA check off.
    if (DamageBoxRect().contains(p) && m_nHotDamageCell == kRuttingCell) {
      SetHot(-1, m_nHotLayer);
      doc->Change(DocField::Structure, &LayrixDocData::OverlayRutCheck, 0);
      return;
    }
    if (m_nHotLayer >= 0 && LayerBoxRect(m_nHotLayer).contains(p)) {
      OnLayerBoxClick(m_nHotLayer);
      return;
    }
  }
  LayrixView::mouseReleaseEvent(event);
}

// A layer box: the asphalt's lifts, the aggregate's sub-layers, or the menu
// of its aggregate classes at the box's bottom-left corner.
void COutputView::OnLayerBoxClick(int layer) {
  CLayrixDoc* doc = Project();
  const PanelLayerClick click = ClickPanelLayer(*doc, layer, false);
  if (click.kind == PanelLayerClick::None) return;
  m_nMenuLayer = layer;
  // The box stays green while its menu or editor is up.
  choosing_ = true;
  switch (click.kind) {
    case PanelLayerClick::HmaLifts:
      OpenLayerDialog(layer, OutputThicknessOpens::HmaMix);
      break;
    case PanelLayerClick::SubLayers:
      OpenLayerDialog(layer, OutputThicknessOpens::SubLayers);
      break;
    case PanelLayerClick::Menu: {
      const QPoint corner = LayerBoxRect(layer).bottomLeft();
      const int command =
          ChooseMaterialCommand(click.menu, doc->ResearchMode > 0, mapToGlobal(corner), MaterialMenuPlace::OutputPanel);
      if (command != 0) OnMaterialCommand(command);
      break;
    }
    case PanelLayerClick::None:
      break;
  }
  choosing_ = false;
  SetHot(m_nHotDamageCell, -1);
}

// A class from the menu of the layer clicked last: written when it differs
// (the results go stale and a recalculation is offered); "Multi-Layer"
// opens the layer's sub-layers.
void COutputView::OnMaterialCommand(int command) {
  CLayrixDoc* doc = Project();
  if (!doc || m_nMenuLayer < 0) return;
  MaterialOutcome outcome;
  const bool changed = doc->Edit(DocField::Structure, [&](LayrixDocData& d) {
    outcome = ApplyMaterialCommandOnOutput(d, m_nMenuLayer, command);
  });
  if (outcome.kind == MaterialOutcome::Refused) platform::MessageBox(outcome.message);
  if (outcome.kind == MaterialOutcome::OpenSubLayers)
    OpenLayerDialog(m_nMenuLayer, OutputThicknessOpens::SubLayers, false, changed);
  else if (changed)
    PromptRecalculate();
}

// ---------------------------------------------------------------- View menu

// "Use All Strains" (0) and "Ignore Low Strains" (1), research mode only.
void COutputView::OnDamageOption(int perpetual, bool tellOutsideResearch) {
  CLayrixDoc* doc = Project();
  if (!doc || busy_) return;
  if (!doc->ResearchMode) {
    if (tellOutsideResearch) platform::MessageBox(kResearchModeOnlyMessage);
    return;
  }
  doc->Change(DocField::DamageOptions, &LayrixDocData::Perpetual, perpetual);
  ResultsStaleAskRecalculate();
}

// OK with a changed pair stores both (one change of the project) and
// offers a recalculation; unchanged values change nothing.
void COutputView::OnViewThresholdValues() {
  CLayrixDoc* doc = Project();
  if (!doc || busy_) return;
  const double hma = doc->m_HMAThreshold, soil = doc->m_SoilThreshold;
  if (EditDamageThresholds(*doc) != cmd::kOk) return;
  if (doc->m_HMAThreshold == hma && doc->m_SoilThreshold == soil) return;
  ResultsStaleAskRecalculate();
}

// The project takes the choice at once (marked modified).
void COutputView::OnCriticalStress(bool alwaysShow) {
  CLayrixDoc* doc = Project();
  if (!doc || busy_) return;
  if (alwaysShow)
    ToggleStressOption(data_.m_CriticalStress1, data_.m_CriticalStress2);
  else
    ToggleStressOption(data_.m_CriticalStress2, data_.m_CriticalStress1);
  data_.m_bStressOptionsChanged = 1;
  KeepStressChoices(*doc);
  data_.req.m_bRecalcNeeded = 1;
  UpdateControls();
  PromptRecalculate();
}

void COutputView::ResultsStaleAskRecalculate() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  MarkResultsStale(work_, data_, *doc);
  UpdateControls();
  PromptRecalculate();
}
