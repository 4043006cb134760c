#include "output/ui/OutputView.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "app/LayrixDoc.h"
#include "app/ui/WelcomeView.h"
#include "engine/ui/CalcProgressDialog.h"
#include "engine/ui/ViewHelpers.h"
#include "models/ui/TransferFunctionsDialog.h"
#include "output/OutputControls.h"
#include "output/OutputReset.h"
#include "output/OutputSeasons.h"
#include "platform/qt/ChildFrame.h"
#include "platform/qt/Controls.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/WaitCursor.h"
#include "tools/ui/FWDDataDialog.h"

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
    Release();
  }
  bool CheckCancel() override { return window_.CheckCancel(); }

  // The view back in the user's hands, also when a run did not close its window.
  void Release() { hold_.reset(); }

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
};

namespace {

using Ids = dlg::Output;

constexpr platform::Color kBlue = Rgb(0, 0, 255);

platform::Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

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
  const int thickness[4] = {Ids::kThickness1, Ids::kThickness2, Ids::kThickness3, Ids::kThickness4};
  for (int k = 0; k < 4; ++k) dx.Text(thickness[k], data_.m_dThicknessShown[k]);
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
  runs_ = std::make_unique<EngineRuns>(services);
  update_ = std::make_unique<OutputUpdate>(work_, data_, *runs_, static_cast<IOutputObserver*>(this));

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
  PrepareUpdate(*doc);
  call(*doc);
  while (staleWhileBusy_) {
    staleWhileBusy_ = false;
    MarkResultsStale(work_, data_, *doc);
    PrepareUpdate(*doc);
    update_->Update(*doc);
  }
  busy_ = false;
  AfterUpdate(*doc);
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
    const int edits[4] = {Ids::kThickness1, Ids::kThickness2, Ids::kThickness3, Ids::kThickness4};
    const int spins[4] = {Ids::kSpin1, Ids::kSpin2, Ids::kSpin3, Ids::kSpin4};
    for (int k = 0; k < 4; ++k) {
      ShowControl(edits[k], c.thicknessRow[k]);
      ShowControl(spins[k], c.thicknessRow[k]);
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
    if (platform::PropertyPage* page = sheet_.GetPage(i); page->IsCreated()) page->UpdateData(false);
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
  if (platform::ChildFrame* frame = GetActiveChildFrame()) SwitchFrameView<CWelcomeView>(frame);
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

// The reports of the pages and the allowable-stress check are not part of
// the view itself; nothing is written or checked until they are.
void COutputView::WriteOutputFile(int) {}
void COutputView::CheckAllowableStress(int) {}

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
  const platform::Rect box = ToRect(ControlRect(Ids::kDamageBox));
  const std::vector<ResultRow> rows = ResultRows();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    platform::Rect cell = box;
    LocateGridCell(true, cell, 0, r, 2, 2);
    dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    dc.SetTextColor(kBlue);
    DrawEquationText(dc, text, cell.left + 6, cell.top + 4, 0, rows[r].label, false);
    dc.SetTextAlign(platform::TA_RIGHT | platform::TA_TOP);
    dc.SetTextColor(platform::kBlack);
    DrawEquationText(dc, text, box.right - 5, cell.top + 4, 0, rows[r].result, false);
  }

  // The layer column: one box per layer in its type's colour.
  const platform::Rect column = ToRect(ControlRect(Ids::kLayerColumn).adjusted(1, 0, -1, -5));
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.SetTextColor(platform::kWhite);
  for (int i = 0; i <= std::min(data_.m_nLastLayer, 4); ++i) {
    platform::Rect cell = column;
    LocateGridCell(true, cell, 0, i, 1, 5);
    const int type = std::clamp(doc->nMat[i], 0, 11);
    dc.FillSolidRect(cell, DecimalToColor(doc->m_LayerColor[type]));
    DrawEquationText(dc, text, cell.left + 6, cell.top + 4, 0, LayerBoxText(type, data_.m_nMaterialCode[i]), false);
  }
  dc.RestoreDC(saved);
}
