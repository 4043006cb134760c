#include "inputs/ui/LoadView.h"

#include <QPainter>

#include "app/ui/ControlPanel.h"
#include "base/Numbers.h"
#include "engine/ui/ViewHelpers.h"
#include "inputs/SpectrumPage.h"
#include "inputs/ui/ESALView.h"
#include "inputs/ui/NoAxlesDialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/Fonts.h"
#include "structure/DerivedLayerData.h"

namespace {

using Ids = dlg::LoadView;

// The first-year traffic as the edit shows it: a whole number with commas.
std::string TrafficText(double vehicles) { return DoubleToText(false, vehicles, 0, true, true); }

}  // namespace

CLoadPSheet::CLoadPSheet(CLoadView* view) : m_Page1(view), m_Page2(view), m_Page3(view) {
  AddPage(&m_Page1);
  AddPage(&m_Page2);
  AddPage(&m_Page3);
}

CLoadView::CLoadView() : LayrixView(Ids::kTemplate), sheet_(new CLoadPSheet(this)) {
  formSize_ = size();
  OnClicked(Ids::kFinishedTraffic, [this] { OnFinishedTraffic(); });
  OnClicked(Ids::kEnglish, [this] { OnUnits(); });
  OnClicked(Ids::kSI, [this] { OnUnits(); });
  OnNotify(Ids::kDesignLife, platform::Notification::KillFocus, [this] { OnTrafficEdit(TrafficEdit::DesignLife); });
  OnNotify(Ids::kGrowthRate, platform::Notification::KillFocus, [this] { OnTrafficEdit(TrafficEdit::GrowthRate); });
  OnClicked(Ids::kSimple, [this] { OnTrafficEdit(TrafficEdit::GrowthKind); });
  OnClicked(Ids::kCompound, [this] { OnTrafficEdit(TrafficEdit::GrowthKind); });
  OnNotify(Ids::kFirstYearTraffic, platform::Notification::KillFocus,
           [this] { OnTrafficEdit(TrafficEdit::FirstYearTraffic); });
  OnNotify(Ids::kTrafficMode, platform::Notification::SelChange, [this] { OnTrafficMode(); });
  OnClicked(Ids::kInterpolateStrains, [this] { OnInterpolate(); });
  OnClicked(Ids::kAdt, [this] { OnVolume(); });
  OnClicked(Ids::kHcadt, [this] { OnVolume(); });

  // Edit > Copy, Cut and Paste act on the spectrum grid.
  OnCommand(cmd::kEditCopy, [this] { sheet_->m_Page3.SpectrumGrid().OnEditCopy(); });
  OnCommand(cmd::kEditCut, [this] { sheet_->m_Page3.SpectrumGrid().OnEditCut(); });
  OnCommand(cmd::kEditPaste, [this] { sheet_->m_Page3.SpectrumGrid().OnEditPaste(); });
  OnUpdateUI(cmd::kEditCopy, [this](platform::CmdUI& ui) { ui.Enable(sheet_->m_Page3.SpectrumGrid().CanCopy()); });
  OnUpdateUI(cmd::kEditCut, [this](platform::CmdUI& ui) { ui.Enable(sheet_->m_Page3.SpectrumGrid().CanCopy()); });
  OnUpdateUI(cmd::kEditPaste,
             [this](platform::CmdUI& ui) { ui.Enable(sheet_->m_Page3.SpectrumGrid().CanPaste()); });

  // Modes change on the control panel only.
  for (int id : {cmd::kModeDesign, cmd::kModeResearch})
    OnCommand(id, [] { platform::MessageBox("Return to the Main Control Panel to change modes."); });
  OnUpdateUI(cmd::kModeDesign, [this](platform::CmdUI& ui) { ui.SetCheck(Project() && !Project()->ResearchMode); });
  OnUpdateUI(cmd::kModeResearch, [this](platform::CmdUI& ui) { ui.SetCheck(Project() && Project()->ResearchMode); });
  EnableScreenCapture("_Traffic");
}

CLoadView::~CLoadView() = default;

CLoadView* GetLoadView() {
  return ActiveFrameViewOf<CLoadView>();
}

void CLoadView::DoDataExchange(platform::DataExchange& dx) {
  dx.CBIndex(Ids::kTrafficMode, m_TrafficMode);
  dx.Radio(Ids::kEnglish, m_Units);
  dx.Text(Ids::kDesignLife, m_DesignLife);
  dx.Text(Ids::kGrowthRate, m_GrowthRate);
  dx.Radio(Ids::kSimple, m_Growth);
  dx.Text(Ids::kFirstYearTraffic, m_FirstYearTraffic);
  dx.Check(Ids::kInterpolateStrains, m_Interpolate);
  dx.Radio(Ids::kAdt, m_Volume);
  dx.Text(Ids::kTrafficLabel, m_TrafficLabel);
}

void CLoadView::OnInitialUpdate() {
  // The sheet over its placeholder; sizing it creates every page, the
  // Advanced page's grids with them.
  if (CreateSheetInView(this, sheet_)) PlaceSheetOnControl(this, sheet_, Ids::kSheetPlace);
  // The frame takes the form's size (the view arrives with the rectangle of
  // the view it replaces).
  resize(formSize_);
  if (platform::ChildFrame* frame = GetParentFrame()) frame->resize(formSize_);
  LayrixView::OnInitialUpdate();
  sheet_->m_Page3.SetShowLef(false);
  if (const CLayrixDoc* doc = Project()) sheet_->SetActivePage(std::clamp(doc->SpecMode, 0, 2));
  UpdateLabels();
}

void CLoadView::OnRefresh() {
  CLayrixDoc* doc = Project();
  CLoadPPage3& advanced = sheet_->m_Page3;
  if (!advanced.IsCreated() || refreshing_) return;
  // What the refresh writes (the default spectrum, the tallies, the
  // first-year axles, and for a finished traffic what "Finished Traffic"
  // would store now, which the watch brings in step) is reported once it has
  // finished when it moved what the runs read: the project is then marked
  // modified and every view told, as after a change, where the traffic
  // view's rule marks nothing at its refresh. A refresh that moves none
  // leaves the project unmodified; one that moved a run input unreported
  // would leave an output open in another window showing the results of the
  // traffic before it. A completion cleared with no run input moved is still
  // a change of the project (the file keeps it), reported so that the
  // control panels shown elsewhere close Structure and Output again.
  CLayrixDoc::RefreshWatch watch(*doc);
  refreshing_ = true;
  if (firstUpdate_) advanced.BuildGrids();

  if (doc->SpecMode < kAdvancedLevel || doc->TRTABLE) advanced.ClearCalculatedTraffic();
  // The ESALs and the factors take the structure's structural number.
  structuralNumber_ = TrafficStructuralNumber(*doc);
  SpectrumRefreshRequest request;
  request.rebuildDefaultSpectrum = recalcSpectrum_ || firstUpdate_;
  request.advancedPageReady = true;
  request.showConvertedWim = advanced.CalculatedTraffic();
  request.structuralNumber = structuralNumber_;
  refresh_ = RefreshLoadSpectrum(*doc, request);
  recalcSpectrum_ = false;
  firstUpdate_ = false;

  m_TrafficMode = doc->SpecMode;
  m_Units = doc->SIUnits ? 1 : 0;
  m_DesignLife = doc->BitDesignLife;
  m_GrowthRate = doc->GrowthRatePct;
  m_Growth = doc->m_CompoundGrowthFlag ? 1 : 0;
  m_FirstYearTraffic = TrafficText(doc->AADT);
  m_Interpolate = doc->InterpolateStrains ? 1 : 0;
  m_Volume = doc->SpecHCADTorADT ? 1 : 0;

  sheet_->m_Page1.Refresh(*doc);
  sheet_->m_Page2.Refresh(*doc, refresh_.vehiclePct, refresh_.autosPct);
  advanced.Refresh(*doc, refresh_);
  if (selectPageOnUpdate_) {
    selectPageOnUpdate_ = false;
    sheet_->SetActivePage(m_TrafficMode);
  }
  UpdateLabels();
  for (int i = 0; i < sheet_->GetPageCount(); ++i)
    if (sheet_->GetPage(i)->IsCreated()) sheet_->GetPage(i)->UpdateData(false);
  updated_ = true;
  refreshing_ = false;
  watch.Report(DocField::SpectrumTraffic, this);
  ShowOverlapChange(refresh_.overlap);
}

// Counts the overlap rule set to 0 are a change of the project the user is told of.
void CLoadView::ShowOverlapChange(const OverlapResult& overlap) {
  if (!overlap.Changed()) return;
  if (CLayrixDoc* doc = Project()) doc->SetModifiedFlag();
  platform::MessageBox(overlap.message);
}

void CLoadView::UpdateLabels() {
  const CLayrixDoc* doc = Project();
  if (!doc) return;
  const bool trtable = doc->TRTABLE != 0;
  m_TrafficLabel = trtable ? "First Year\nDesign Lane\nHCADT" : "First Year\nDesign Lane\nAADT";
  SetDlgItemText(Ids::kTrafficLabel, m_TrafficLabel);
  ShowControl(Ids::kTrafficMode, !trtable);
  const bool traffic = doc->SpecMode < kAdvancedLevel;
  ShowControl(Ids::kFirstYearTraffic, traffic);
  ShowControl(Ids::kTrafficLabel, traffic);
  const bool research = doc->ResearchMode != 0;
  for (int id : {Ids::kSimple, Ids::kCompound, Ids::kInterpolateStrains}) EnableControl(id, research);
  if (sheet_->m_Page1.IsCreated()) sheet_->m_Page1.UpdateControls();
  if (sheet_->m_Page2.IsCreated()) sheet_->m_Page2.UpdateControls();
  if (sheet_->m_Page3.IsCreated()) sheet_->m_Page3.UpdateControls();
}

void CLoadView::OnUnits() {
  if (!UpdateData(true)) return;
  // How values are shown, not a traffic input: no run reads the units.
  Project()->Change(DocField::OutputDisplay, &LayrixDocData::SIUnits, m_Units);
}

void CLoadView::OnInterpolate() {
  if (!UpdateData(true)) return;
  Project()->Change(DocField::SpectrumTraffic, &LayrixDocData::InterpolateStrains, m_Interpolate);
}

void CLoadView::OnVolume() {
  if (!UpdateData(true)) return;
  // What the first-year traffic is called; no run reads it.
  Project()->Change(DocField::OutputDisplay, &LayrixDocData::SpecHCADTorADT, m_Volume);
}

// Design Life, Annual Growth Rate, Simple/Compound and the first-year traffic:
// a changed value that the default spectrum depends on asks whether the
// spectrum is to be recalculated; a No leaves the project as it was.
void CLoadView::OnTrafficEdit(TrafficEdit edit) {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  TrafficInput input;
  double before = 0;
  switch (edit) {
    case TrafficEdit::DesignLife:
      input = CheckDesignLife(m_DesignLife);
      before = doc->BitDesignLife;
      break;
    case TrafficEdit::GrowthRate:
      input = CheckGrowthRate(m_GrowthRate);
      before = doc->GrowthRatePct;
      break;
    case TrafficEdit::GrowthKind:
      input = {static_cast<double>(m_Growth), ""};
      before = doc->m_CompoundGrowthFlag;
      break;
    case TrafficEdit::FirstYearTraffic:
      input = ReadFirstYearTraffic(m_FirstYearTraffic, doc->AADT);
      before = doc->AADT;
      break;
  }
  if (!input.message.empty()) platform::MessageBox(input.message, platform::MbButtons::Ok, platform::MbIcon::Exclamation);
  if (input.value == before) {
    if (!input.message.empty()) doc->UpdateAllViews(nullptr);  // shows the stored value again
    return;
  }
  const bool rebuilds = edit == TrafficEdit::FirstYearTraffic || doc->SpecMode < kAdvancedLevel;
  if (rebuilds) {
    if (refresh_.autosPct < 100 && !sheet_->m_Page2.AskRecalculate()) {
      doc->UpdateAllViews(nullptr);  // the edit shows the project's value again
      return;
    }
    sheet_->m_Page3.SetShowLef(false);
    recalcSpectrum_ = true;
  }
  doc->Edit(DocField::SpectrumTraffic, [&](LayrixDocData& d) {
    switch (edit) {
      case TrafficEdit::DesignLife: StoreDesignLife(d, static_cast<int>(input.value)); break;
      case TrafficEdit::GrowthRate: StoreGrowthRate(d, input.value); break;
      case TrafficEdit::GrowthKind: StoreGrowthKind(d, static_cast<int>(input.value)); break;
      case TrafficEdit::FirstYearTraffic: StoreFirstYearTraffic(d, input.value); break;
    }
  });
}

void CLoadView::OnTrafficMode() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  int level = std::clamp(m_TrafficMode, 0, 2);
  const int before = doc->SpecMode;
  if (level == before) return;
  const bool noTrucks = refresh_.autosPct == 100;
  bool told = false;
  int trafficType = doc->SpecTrafficType;
  if (level == kBasicLevel && noTrucks) {
    platform::MessageBox("Traffic Type must be selected before\nLoad Spectrum can be calculated");
    told = true;
  } else if (level == kIntermediateLevel) {
    trafficType = kCustomTrafficType;
    if (noTrucks) {
      platform::MessageBox("Vehicle type data must be entered before\nLoad Spectrum can be calculated");
      told = true;
    }
  } else if (level == kAdvancedLevel) {
    trafficType = kCustomTrafficType;
    selectPageOnUpdate_ = true;
  }
  if (level < kAdvancedLevel && !told) {
    const bool recalc = sheet_->m_Page2.AskRecalculate();
    selectPageOnUpdate_ = recalcSpectrum_ = recalc;
    if (!recalc) level = before;
  }
  const bool changed = doc->Edit(DocField::SpectrumTraffic, [&](LayrixDocData& d) {
    d.SpecMode = level;
    d.SpecTrafficType = trafficType;
  });
  // A refused change shows the level the project has.
  if (!changed) doc->UpdateAllViews(nullptr);
}

void CLoadView::OnFinishedTraffic() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // As the ESAL traffic's finish: a traffic change, clearing the results an
  // output shows, only when it moves what the runs read. The refresh keeps a
  // finished spectrum's design load list in step, so a finish after it most
  // often writes nothing; when it writes only the completion (given back to
  // a spectrum whose types were all unchecked and checked again), the
  // results computed for that list stay.
  FinishTrafficResult result;
  doc->EditByRunInputs(DocField::SpectrumTraffic,
                       [&](LayrixDocData& d) { result = FinishLoadSpectrumTraffic(d, structuralNumber_); });
  ShowOverlapChange(result.overlap);
  switch (result.outcome) {
    case FinishTrafficOutcome::Finished:
      ReturnToControlPanel(GetParentFrame());
      return;
    case FinishTrafficOutcome::NoWimDuration:
      platform::MessageBox(result.message);
      return;
    case FinishTrafficOutcome::NoAxleTypes:
    case FinishTrafficOutcome::NoAxles: {
      CNoAxlesDialog dialog(result.message);
      // "Return to Load Spectrum" stays here with the traffic unfinished, for
      // either message: the module completes only through a design load list
      // built from checked axle types with axles in it.
      if (dialog.DoModal() != cmd::kOk) return;
      doc->Change(TrafficKindField{}, 0);
      SwitchFrameView<CESALView>(GetParentFrame());
      return;
    }
  }
}

void CLoadView::paintEvent(QPaintEvent* event) {
  LayrixView::paintEvent(event);
  QPainter p(this);
  QFont font = platform::qt::DialogFont("Arial", 18);
  font.setBold(true);
  p.setFont(font);
  const int ascent = p.fontMetrics().ascent();
  p.setPen(Qt::black);
  p.drawText(36, 6 + ascent, "Spectrum");
  p.setPen(QColor(128, 128, 128));
  p.drawText(35, 5 + ascent, "Spectrum");
}
