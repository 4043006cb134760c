#include "output/OutputUpdate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/LayrixDocData.h"
#include "app/NameTables.h"
#include "base/Numbers.h"
#include "engine/Damage.h"
#include "engine/DamageResults.h"
#include "engine/DesignLife.h"
#include "engine/MonteCarlo.h"
#include "engine/SelectedAxle.h"
#include "checks/AllowableStress.h"
#include "output/BasicPage.h"
#include "results/BatchCount.h"
#include "checks/FwdBatchCase.h"
#include "reports/LifeText.h"
#include "output/OutputReset.h"
#include "checks/QuickReliability.h"
#include "reports/ReportSink.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"

namespace {

double At(const std::vector<double>& v, int i) { return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0.0; }

// The selected-axle simulation's options: the component each row shows, and
// the unit weights (psi per inch) and at-rest coefficients of the overburden.
SelectedAxleOptions SelectedAxleOptionsOf(const LayrixDocData& doc, const OutputViewData& v) {
  SelectedAxleOptions o;
  for (int k = 0; k < 4; ++k) {
    o.directionCode[k] = v.basic.m_nDirection[k];
    o.unitWeight[k] = doc.Gamma[k] * 0.0005787037;  // pcf / 1728
  }
  for (int k = 0; k < 3; ++k) o.k0[k] = doc.Ko[k + 1];
  return o;
}

}  // namespace

const char kAllowableStressQuestion[] =
    "There is insufficient data to check for Allowable Stress.\nThe pavement structure should include an "
    "Aggregate Base\nlayer of at least 3 in. (76 mm).\n\nWould you like to disable Allowable Stress Warnings?";

std::string ShownResultText(const OutputWork& w, bool fatigue) {
  const bool rut = w.m_bRutEvaluation && !w.m_RutModels.empty();
  if (!fatigue && !rut) return {};
  // Cleared results show nothing until they are computed again.
  if ((fatigue ? w.m_strFatigueResult : w.m_strRutResult).empty()) return {};
  const auto& models = fatigue ? w.m_FatigueModels : w.m_RutModels;
  const int shown = fatigue ? w.m_nFatigueModelShown : w.m_nRutModelShown;
  const int j = std::clamp(shown, 0, std::max(0, static_cast<int>(models.size()) - 1));
  const double damage = At(fatigue ? w.m_dFatigueDamageResult : w.m_dRutDamageResult, j);
  // A damage without end (one pass fails the layer) is said as its life is.
  if (w.m_bShowDamage) return std::isinf(damage) ? std::string(kFailedLifeText) : DoubleToText(false, damage, 2, false, false);
  return ShownLifeText(
      YearsToFailure(w.m_dDesignTraffic, w.m_dTrafficBase, w.m_dGrowthRate, damage, w.m_bCompoundGrowth));
}

std::string DesignReliabilityCaption(int designLife) { return std::to_string(designLife) + "-year Design Reliability"; }

// ---------------------------------------------------------------- the machine

namespace {

constexpr int kAsphaltTypes = 2;  // layer types below 2 are asphalt

// A flag set for the length of a scope and put back after it.
class FlagScope {
 public:
  FlagScope(int& flag, int value) : flag_(flag), saved_(flag) { flag = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  int& flag_;
  int saved_;
};

// The results of the design's own run, kept while a run on other inputs
// (the quick estimate on the mean values, the batch's cases) uses the
// working members, and put back after it: the damages, lives, strains and
// reliabilities shown and reported stay those of the design.
class SavedResults {
 public:
  explicit SavedResults(const OutputWork& w) : saved_(w) {}
  void Restore(OutputWork& w) const {
    const OutputWork& s = saved_;
    w.m_dFatigueNf = s.m_dFatigueNf;
    w.m_dFatigueSeasonDamage = s.m_dFatigueSeasonDamage;
    w.m_dFatigueTotal = s.m_dFatigueTotal;
    w.m_dFatigueDamage = s.m_dFatigueDamage;
    w.m_dFatigueDamageResult = s.m_dFatigueDamageResult;
    w.m_dRutNr = s.m_dRutNr;
    w.m_dRutSeasonDamage = s.m_dRutSeasonDamage;
    w.m_dRutTotal = s.m_dRutTotal;
    w.m_dRutDamage = s.m_dRutDamage;
    w.m_dRutDamageResult = s.m_dRutDamageResult;
    w.m_FatigueModelLayer = s.m_FatigueModelLayer;
    w.m_dFatigueRel = s.m_dFatigueRel;
    w.m_dRutRel = s.m_dRutRel;
    CopyTable(s.m_dSeasonStrain, w.m_dSeasonStrain);
    CopyTable(s.m_dStepStrain, w.m_dStepStrain);
    CopyTable(s.m_dShownStrain, w.m_dShownStrain);
  }

 private:
  template <std::size_t R, std::size_t C>
  static void CopyTable(const double (&from)[R][C], double (&to)[R][C]) {
    std::copy(&from[0][0], &from[0][0] + R * C, &to[0][0]);
  }
  OutputWork saved_;
};

}  // namespace

OutputUpdate::OutputUpdate(OutputWork& work, OutputViewData& view, IOutputRuns& runs, IOutputObserver* observer,
                           OutputLoadHooks hooks)
    : w_(work), v_(view), runs_(runs), observer_(observer), hooks_(std::move(hooks)) {}

void OutputUpdate::Event(OutputEvent e, int detail) {
  if (observer_) observer_->OnOutputEvent(e, detail);
}

void OutputUpdate::Report(int kind) {
  Event(OutputEvent::ReportWritten, kind);
  if (observer_) observer_->WriteOutputFile(kind);
}

void OutputUpdate::StartRequestedWrite() { w_.m_bFileError = 0; }

template <class Body>
bool OutputUpdate::Guarded(LayrixDocData& doc, Body body) {
  if (updating_) {
    pending_ = true;
    return false;
  }
  updating_ = true;
  userValueTaken_ = reliabilitiesStored_ = false;
  refusal_.clear();
  body();
  // One update that was asked for meanwhile, run now with what it asked.
  if (pending_) {
    pending_ = false;
    Load(doc);
    Requests(doc);
  }
  if (!refusal_.empty()) EndRefusedUpdate(doc);
  updating_ = false;
  return true;
}

bool OutputUpdate::MayRun() {
  if (refusal_.empty()) refusal_ = v_.m_strSpringRefusal;
  // What the coming run refuses is its own.
  w_.m_strRunRefused.clear();
  return refusal_.empty();
}

bool OutputUpdate::NoteRun() {
  if (refusal_.empty()) refusal_ = w_.m_strRunRefused;
  return !refusal_.empty();
}

// Nothing of a refused analysis stands: the results are cleared as after an
// input change and stay to be recalculated; the refusal is said once.
void OutputUpdate::EndRefusedUpdate(LayrixDocData& doc) {
  ClearOutput(w_, v_, doc);
  v_.req.m_bRecalcNeeded = 1;
  Event(OutputEvent::RunRefused);
  if (observer_) observer_->UpdateControls();
  platform::IMessageBox& boxes = hooks_.messages ? *hooks_.messages : platform::Service<platform::IMessageBox>::Get();
  platform::MessageRequest box;
  box.text = refusal_;
  boxes.Show(box);
}

bool OutputUpdate::Update(LayrixDocData& doc) {
  return Guarded(doc, [&] {
    Load(doc);
    Requests(doc);
  });
}

void OutputUpdate::Load(LayrixDocData& doc) {
  const OutputLoadResult r = LoadOutputWork(doc, w_, v_, hooks_);
  userValueTaken_ = userValueTaken_ || r.thicknessTaken;
  SizeModelResultArrays(w_, v_);
  Event(OutputEvent::Loaded);
}

bool OutputUpdate::InitialUpdate(LayrixDocData& doc) {
  return Guarded(doc, [&] {
    Load(doc);
    Requests(doc);
    // In this order: the pre-run of a load spectrum over asphalt lifts, the
    // allowable-stress question or check, the damage run.
    if (PreRunNeeded()) EsalPreRun();
    AllowableStressOnFirstUpdate(doc);
    DamageForTraffic(false);
    if (v_.basic.m_nBasicPlotKind > 2) SelectedAxle(doc);
    Event(OutputEvent::ControlsUpdated);
    if (observer_) observer_->UpdateControls();
    CountBatch(doc);
  });
}

bool OutputUpdate::Recalculate(LayrixDocData& doc) {
  return Guarded(doc, [&] {
    Load(doc);
    DamageForTraffic();
    const bool option = v_.m_CriticalStress1 || v_.m_CriticalStress2;
    if (v_.m_bAggBasePresent && v_.m_bStressDataPrepared && option) {
      AllowableStressCheck(doc, 1);
    } else if (option) {
      AllowableStressOnFirstUpdate(doc);
    }
    Requests(doc);
  });
}

// ---------------------------------------------------------------- the runs

bool OutputUpdate::PreRunNeeded() const {
  return w_.m_bLoadSpectrum && (w_.m_nLayerType[1] < kAsphaltTypes || w_.m_nLayerType[2] < kAsphaltTypes);
}

// A standard-axle run over the spectrum's reference load that finds the
// critical lift of each fatigue model; the load-spectrum run then evaluates
// that lift. Run before every load-spectrum run: a changed thickness can move
// the critical lift.
void OutputUpdate::EsalPreRun() {
  if (!MayRun()) return;
  Event(OutputEvent::EsalPreRun);
  FlagScope spectrum(w_.m_bLoadSpectrum, 0);
  FlagScope force(w_.m_bForceFatigue, 1);
  FlagScope progress(w_.m_bShowProgress, 1);
  FlagScope preRun(v_.req.m_bEsalPreRun, 1);
  // The lifts are compared by their damage under the reference load; a
  // spectrum's reference item carries no repetitions of its own, so the run
  // counts one pass of it (the comparison does not depend on the count).
  const std::vector<double> reps = w_.m_dAxleReps;
  if (!w_.m_dAxleReps.empty() && !(w_.m_dAxleReps[0] > 0)) w_.m_dAxleReps[0] = 1;
  runs_.CalculateDamage(w_);
  w_.m_dAxleReps = reps;
  NoteRun();
}

// The load-spectrum run, unless an earlier run of this update was refused.
void OutputUpdate::AxleDamageRun() {
  if (!MayRun()) return;
  Event(OutputEvent::AxleDamageRun);
  runs_.CalculateAxleDamage(w_);
  NoteRun();
}

void OutputUpdate::TwoPassDamage() {
  v_.req.m_bRunAgain = 0;
  if (!MayRun()) return;
  {
    FlagScope first(v_.req.m_bFirstPass, 1);
    Event(OutputEvent::DamageRun, 1);
    runs_.CalculateDamage(w_);
  }
  if (NoteRun()) return;
  if (v_.req.m_bRunAgain && MayRun()) {
    v_.req.m_bRunAgain = 0;
    v_.req.m_bRecalcNeeded = v_.req.m_bSecondPass = 1;
    Event(OutputEvent::DamageRun, 2);
    runs_.CalculateDamage(w_);
    NoteRun();
  }
}

void OutputUpdate::DamageForTraffic(bool preRun) {
  w_.m_bShowProgress = 1;
  if (w_.m_bLoadSpectrum) {
    if (preRun && PreRunNeeded()) EsalPreRun();
    AxleDamageRun();
  } else {
    TwoPassDamage();
  }
  // Results for the inputs just copied: nothing is stale any more, unless the
  // run was cancelled or refused.
  const bool cancelled = w_.m_bRunCancelled || w_.m_bAxleRunCancelled;
  if (!cancelled && refusal_.empty()) v_.req.m_bRecalcNeeded = 0;
}

void OutputUpdate::SelectedAxle(const LayrixDocData& doc) {
  OutputRequests& r = v_.req;
  // A week chosen on the Basic page: only that season's chosen week.
  if (r.m_bWeekOnly && r.m_nChangedWeekSeason >= 0) {
    w_.m_nCriticalSeason = std::clamp(r.m_nChangedWeekSeason, 0, 4);
    w_.m_bOneSeason = 1;
  }
  const BaseCompressionRows rows = BaseCompressionRowsOf(doc.m_LastAsphaltLayer, doc.HMALayers, doc.H);
  w_.m_nDeflLayer1 = rows.base;
  w_.m_nDeflLayer2 = rows.depth12;
  SelectedAxleOptions options = SelectedAxleOptionsOf(doc, v_);
  options.writeAxleDetails = r.m_bWriteAxleDetails;
  bool ran = false;
  if (MayRun()) {
    if (r.m_bWriteAxleDetails) StartRequestedWrite();
    Event(OutputEvent::SelectedAxleRun);
    runs_.SimulateSelectedAxle(w_, options, v_.m_AxleResult);
    ran = !NoteRun();
  }
  w_.m_bOneSeason = 0;
  w_.m_nCriticalSeason = -1;
  r.m_bWeekOnly = r.m_bAxleRequest = 0;
  // The details are asked for once: written, refused or not run, the request
  // is done.
  if (r.m_bWriteAxleDetails) {
    r.m_bWriteAxleDetails = 0;
    if (ran) {
      Event(OutputEvent::AxleDetailsWritten);
      if (observer_) observer_->WriteAxleDetailsFile();
    }
  }
}

platform::IMessageBox& OutputUpdate::Boxes() const {
  return hooks_.messages ? *hooks_.messages : platform::Service<platform::IMessageBox>::Get();
}

// The check, unless the material lacks a strength for some season: that is
// said once while the view is open (every update would otherwise say it
// again), and nothing is checked.
void OutputUpdate::AllowableStressCheck(const LayrixDocData& doc, int firstUpdate) {
  if (StrengthMissing(v_)) {
    if (strengthMissingSaid_) return;
    strengthMissingSaid_ = true;
    const int layer = std::clamp(v_.m_nStressLayer, 1, 3);
    platform::MessageRequest box;
    box.text = NoStrengthMessage(MaterialName(false, doc.nMat[layer], v_.m_nMaterialCode[layer]));
    Boxes().Show(box);
    return;
  }
  if (!MayRun()) return;
  Event(OutputEvent::AllowableStressCheck);
  if (observer_) observer_->CheckAllowableStress(firstUpdate);
  NoteRun();
}

void OutputUpdate::AllowableStressOnFirstUpdate(LayrixDocData& doc) {
  if (!(v_.m_bAggBasePresent && v_.m_bStressDataPrepared)) {
    Event(OutputEvent::AllowableStressQuestion);
    platform::IMessageBox& boxes = Boxes();
    platform::MessageRequest box;
    box.text = kAllowableStressQuestion;
    box.caption = kAllowableStressCaption;
    box.buttons = platform::MbButtons::YesNo;
    box.icon = platform::MbIcon::Exclamation;
    box.defaultButton = 1;
    box.help = true;
    if (boxes.Show(box) == platform::MbAnswer::Yes) {
      // Written to the project when the user leaves the view.
      v_.m_CriticalStress1 = v_.m_CriticalStress2 = 0;
      v_.m_bStressOptionsChanged = 1;
    }
  } else if (v_.m_CriticalStress1 || v_.m_CriticalStress2) {
    AllowableStressCheck(doc, 0);
  }
}

void OutputUpdate::CountBatch(LayrixDocData& doc) {
  const BatchCaseCount count = CountViewBatchCases(doc, w_);
  v_.m_nBatchCases = count.cases;
  v_.batch.m_strRunCount = IntToText(true, count.cases, 0);
  Event(OutputEvent::BatchCounted, static_cast<int>(count.cases));
}

// ---------------------------------------------------------------- the requests

void OutputUpdate::Requests(LayrixDocData& doc) {
  OutputRequests& r = v_.req;
  // A Monte Carlo run, with the damage first when it is stale.
  if (!r.m_bRunBatch && r.m_bRunMonteCarlo) MonteCarloRequest(doc);
  if (r.m_bRunMonteCarlo) r.m_bRecalculated = 0;
  r.m_bRunMonteCarlo = 0;
  w_.engineSlotMode = 0;
  if (!r.m_bRunQuickReliability) {
    if (v_.m_bBasicPageWindow && v_.basic.m_nBasicPlotKind > 2) {
      SelectedAxle(doc);
    } else if (r.m_bRunDamage) {
      if (MayRun()) {
        FlagScope first(r.m_bFirstPass, 0);
        w_.m_bShowProgress = 1;
        Event(OutputEvent::DamageRun, 0);
        runs_.CalculateDamage(w_);
        NoteRun();
      }
      r.m_bRunDamage = 0;
    }
  }
  const bool batch = r.m_bRunBatch != 0;
  if (batch)
    BatchRequest(doc);
  else if (v_.m_bBatchPageWindow)
    CountBatch(doc);
  const bool quick = r.m_bRunQuickReliability != 0;
  const bool estimated = quick && QuickReliabilityRequest(doc);
  KeepEstimates(doc, estimated);
  v_.m_FatigueReliability.assign(doc.FatMCRel.begin(), doc.FatMCRel.end());
  v_.m_RutReliability.assign(doc.RutMCRel.begin(), doc.RutMCRel.end());
  ShowResults(doc, batch, quick);
  PageReports();
  EndOfUpdate(doc);
}

void OutputUpdate::MonteCarloRequest(LayrixDocData& doc) {
  OutputRequests& r = v_.req;
  w_.engineSlotMode = 1;
  r.m_bRecalculated = 0;
  if (r.m_bRecalcNeeded) {
    FlagScope running(v_.reliability.m_bRunningDamage, 1);
    DamageForTraffic();
  }
  if (!MayRun()) return;
  const ReliabilityPageData& page = v_.reliability;
  if (page.m_bSaveAllCycles || page.m_bAutoSave) StartRequestedWrite();
  // The report of the damage run comes before the cycles, the rows of all
  // cycles after its heading: a run the engine refuses in its cycles (the
  // mean structure ran) leaves that report without rows or reliability.
  if (page.m_bSaveAllCycles)
    Report(2);
  else if (page.m_bAutoSave)
    Report(0);
  Event(OutputEvent::MonteCarloRun);
  // The run of the inputs loaded clears what made the page's earlier run
  // out of date (before it, not after: a change of input made in another
  // window while it goes marks it out of date again, MarkResultsStale).
  v_.reliability.m_bNeedsRun = 0;
  w_.m_bSaveAllCycles = page.m_bSaveAllCycles;
  // The rows of all cycles follow the header of the report just written.
  MonteCarloFiles files;
  files.allCyclesPath = doc.m_ExportPathName[0];
  files.exportFormat = v_.m_nExportFormat;
  runs_.RunMonteCarlo(w_, files);
  if (NoteRun()) return;
  // One reliability per model, then (kept) the quick estimate.
  for (int i = 0; i + 1 < doc.FatMCRel.GetSize(); ++i) doc.FatMCRel[i] = At(w_.m_dFatigueRel, i);
  for (int i = 0; i + 1 < doc.RutMCRel.GetSize(); ++i) doc.RutMCRel[i] = At(w_.m_dRutRel, i);
  v_.reliability.m_dFatigueReliability = At(w_.m_dFatigueRel, doc.FatSel);
  v_.reliability.m_dRuttingReliability = v_.m_bHasSoilLayer ? At(w_.m_dRutRel, doc.RutSel) : 0.0;
  reliabilitiesStored_ = true;
  if (page.m_bAutoSave) Report(1);
}

void OutputUpdate::BatchRequest(LayrixDocData& doc) {
  v_.req.m_bRunMonteCarlo = v_.req.m_bRunQuickReliability = 0;
  CountBatch(doc);
  if (!MayRun()) return;
  BatchSettings settings = BatchRunSettingsOf(doc, v_);
  if (settings.saveToFile) {
    StartRequestedWrite();
    settings.writeHeader = [this](OutputWork&) { Report(-1); };
  }
  if (settings.kind == 4) {
    const int picked = v_.req.m_bWeekOnly ? v_.req.m_nChangedWeekSeason : -1;
    settings.deflection =
        FwdBatchRun(FwdCaseInputsOf(doc, v_.m_nExportFormat, w_.m_nSeasonMode == 1, picked), RealElasticStep());
  }
  // The drivers' data files take the batch file's separator; maximum strains
  // of Fall alone (no later season in use) are one step in one file.
  w_.m_cSeparator = ReportSeparator(v_.m_nExportFormat);
  const bool laterSeasons = std::any_of(w_.m_bSeasonUsed + 1, w_.m_bSeasonUsed + 5, [](int on) { return on != 0; });
  FlagScope singleStep(w_.m_bSingleStep, settings.kind == 2 && !laterSeasons);
  // The cases leave their damages in the working members; the results shown
  // beside the current thicknesses stay the design's (the old update left
  // the last case's results on the screen until the next recalculation).
  const SavedResults saved(w_);
  Event(OutputEvent::BatchRun);
  runs_.RunBatch(w_, settings);
  NoteRun();
  saved.Restore(w_);
  v_.req.m_bBatchSecondFlag = 0;
}

// The estimates are the last element of the project's reliabilities.
// Departure: the page's estimates go into the project only when this update
// computed them, where they went in at every update. The page holds what
// the load copied when the update began, and a long run lets events
// through: a model picked in another window meanwhile sets that list's
// estimate to 0 (it was computed for the model shown before), which the
// write-back at the end of the run put back, so that the estimate of one
// model was shown and saved for another. Otherwise the page shows the
// project's.
void OutputUpdate::KeepEstimates(LayrixDocData& doc, bool computed) {
  const int nf = doc.FatMCRel.GetSize(), nr = doc.RutMCRel.GetSize();
  ReliabilityPageData& page = v_.reliability;
  if (computed) {
    if (nf > 0) doc.FatMCRel[nf - 1] = page.m_dFatigueEstimate;
    if (nr > 0) doc.RutMCRel[nr - 1] = page.m_dRuttingEstimate;
    return;
  }
  page.m_dFatigueEstimate = nf > 0 ? doc.FatMCRel[nf - 1] : 0.0;
  page.m_dRuttingEstimate = nr > 0 && v_.m_bHasSoilLayer ? doc.RutMCRel[nr - 1] : 0.0;
}

// The estimate from one run on the mean values: the fatigue damage of the
// shown fatigue model and the rutting damage at the rutting layer, each with
// its layer's combined COV. The damage results shown stay as they were.
bool OutputUpdate::QuickReliabilityRequest(LayrixDocData& doc) {
  const SavedResults saved(w_);
  FlagScope meanOnly(w_.m_bMeanOnlyRun, 1);
  FlagScope useMeans(w_.useMeans, w_.useMeans);
  w_.engineSlotMode = 1;
  w_.m_bShowProgress = 1;
  if (w_.m_bLoadSpectrum) {
    if (PreRunNeeded()) EsalPreRun();
    AxleDamageRun();
  } else if (MayRun()) {
    FlagScope first(v_.req.m_bFirstPass, 1);
    Event(OutputEvent::DamageRun, 1);
    runs_.CalculateDamage(w_);
    NoteRun();
  }
  if (!refusal_.empty()) {
    saved.Restore(w_);
    return false;
  }
  Event(OutputEvent::QuickReliability);
  const double fatigue = QuickReliability(kFatigueCurve, v_.m_dFatigueCOV, At(w_.m_dFatigueDamageResult, doc.FatSel));
  double rutting = 0;
  if (v_.m_bHasSoilLayer) {
    const int r = std::clamp(doc.m_EvalLayer, 1, 4);
    // The layer above the rutting layer: the next one up with a thickness,
    // at most three up.
    int above = r - 1;
    while (above > std::max(0, r - 3) && doc.H[above] == 0) --above;
    const double k = RuttingModulusRatio(doc.nMat[above] < kAsphaltTypes, w_.m_dSeasonE[0][above], w_.m_dSeasonE[0][r]);
    const int m = std::clamp(doc.RutSel, 0, std::max(0, static_cast<int>(w_.m_RutModels.size()) - 1));
    rutting = QuickReliability(kRuttingCurve, v_.m_dRutCOV, At(w_.m_dRutTotal, 3 * m + std::min(r, 3) - 1), k);
  }
  const bool computed = !v_.req.m_bSecondPass;
  if (computed) {
    v_.reliability.m_dFatigueEstimate = fatigue;
    v_.reliability.m_dRuttingEstimate = v_.m_bHasSoilLayer ? rutting : 0.0;
    reliabilitiesStored_ = true;  // into the project at the end of the requests
  }
  saved.Restore(w_);
  return computed;
}

void OutputUpdate::ShowResults(LayrixDocData& doc, bool batchHandled, bool quickHandled) {
  // A refused update clears the results when it ends.
  if (!v_.m_bBasicPageWindow || !refusal_.empty()) return;
  if (v_.req.m_bRecalcNeeded && !v_.req.m_bSecondPass) {
    ClearOutput(w_, v_, doc);
    Event(OutputEvent::ResultsReset);
  } else if (!batchHandled && !quickHandled) {
    FormatDamageResults(w_, nullptr);
    Event(OutputEvent::ResultsFormatted);
  } else {
    return;
  }
  Event(OutputEvent::ControlsUpdated);
  if (observer_) observer_->UpdateControls();
}

// The pages' save requests: each is honoured once, whether its file could be
// written or not (a refused file is said once and asked again only by a new
// save).
void OutputUpdate::PageReports() {
  OutputRequests& r = v_.req;
  // No report tells of a refused analysis.
  if (!refusal_.empty()) r.m_bBasicSave = r.m_bSaveAfterRun = 0;
  if (v_.m_nActivePage == 1 && r.m_bBasicSave) {
    StartRequestedWrite();
    Report(v_.m_nOutputChoice > 0 ? 0 : 3);
  }
  if (v_.m_nActivePage == 0 && r.m_bSaveAfterRun) {
    StartRequestedWrite();
    Report(0);
    Report(1);
  }
  r.m_bBasicSave = r.m_bSaveAfterRun = 0;
}

void OutputUpdate::EndOfUpdate(const LayrixDocData& doc) {
  OutputRequests& r = v_.req;
  r.m_bRunBatch = 0;
  r.m_bSecondPass = 0;
  r.m_bRunAgain = 0;
  v_.reliability.m_strReliabilityCaption = DesignReliabilityCaption(doc.BitDesignLife);
  v_.reliability.m_strReliabilityNote = " (probability that pavement will not fail)";
  Event(OutputEvent::ReliabilityCaption);
  r.m_bRunQuickReliability = 0;
  w_.engineSlotMode = 0;
  const int rut = std::clamp(doc.m_EvalLayer, 0, 4);
  v_.basic.m_bSoilTest = doc.bSoiltest[rut] != 0;
}
