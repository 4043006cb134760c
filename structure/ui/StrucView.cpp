#include "structure/ui/StrucView.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <utility>

#include "app/DrawingHelpers.h"
#include "app/NameTables.h"
#include "app/ui/ControlPanel.h"
#include "engine/ui/ViewHelpers.h"
#include "platform/MessageBox.h"
#include "structure/LayerTypes.h"
#include "structure/StructureControls.h"
#include "structure/StructureEdits.h"
#include "structure/ui/MultiAggLayersDialog.h"
#include "structure/ui/OverburdenDialog.h"
#include "tools/ui/AggregateMoisture.h"

namespace {

using Ids = dlg::StrucView;

constexpr int kTypeBoxes[5] = {Ids::kLayerType1, Ids::kLayerType2, Ids::kLayerType3, Ids::kLayerType4,
                               Ids::kLayerType5};
constexpr int kLayerNumbers[5] = {Ids::kLayerNumber1, Ids::kLayerNumber2, Ids::kLayerNumber3, Ids::kLayerNumber4,
                                  Ids::kLayerNumber5};
constexpr int kThicknessEdits[4] = {Ids::kThickness1, Ids::kThickness2, Ids::kThickness3, Ids::kThickness4};
constexpr int kSpins[4] = {Ids::kSpin1, Ids::kSpin2, Ids::kSpin3, Ids::kSpin4};
constexpr int kLayerCountRadios[4] = {Ids::kTwoLayers, Ids::kThreeLayers, Ids::kFourLayers, Ids::kFiveLayers};

}  // namespace

CStrucPSheet::CStrucPSheet() {
  AddPage(&m_Page1);
  AddPage(&m_Page2);
  AddPage(&m_Page3);
}

CStrucView::CStrucView() : LayrixView(Ids::kTemplate), sheet_(new CStrucPSheet) {
  formSize_ = size();
  using platform::Notification;
  OnClicked(Ids::kEnglish, [this] { OnUnits(); });
  OnClicked(Ids::kSI, [this] { OnUnits(); });
  for (int k = 0; k < 4; ++k) {
    OnNotify(kThicknessEdits[k], Notification::KillFocus, [this, k] { OnThicknessLeft(k); });
    OnDeltaPos(kSpins[k], [this, k](int delta) { OnThicknessSpin(k, delta); });
  }
  OnNotify(Ids::kThickness1, Notification::Change, [this] { OnTopThicknessTyped(); });
  for (int layer = 0; layer < 5; ++layer)
    OnNotify(kTypeBoxes[layer], Notification::SelChange, [this, layer] { OnLayerType(layer); });
  for (int id : kLayerCountRadios) OnClicked(id, [this] { OnLayerCount(); });
  for (int id : {Ids::kThicknessValues, Ids::kCovValues, Ids::kAdjustedValues})
    OnClicked(id, [this] { OnThicknessView(); });
  OnNotify(Ids::kDesignLevel, Notification::SelChange, [this] { OnDesignLevel(); });
  OnNotify(Ids::kConfidence, Notification::KillFocus, [this] { OnConfidenceLeft(); });
  OnClicked(Ids::kDefaultConfidence, [this] {
    if (CLayrixDoc* doc = Project()) doc->Apply(DocField::Structure, SetConfidenceLevel, kDefaultConfidence);
  });
  OnClicked(Ids::kUseMeanValues, [this] { OnUseMeanValues(); });
  OnClicked(Ids::kMillOverlay, [this] {
    if (CLayrixDoc* doc = Project(); doc && UpdateData(true))
      doc->Change(DocField::Structure, &LayrixDocData::OverlayMill, m_bMillOverlay);
  });
  OnClicked(Ids::kOverburden, [this] {
    if (CLayrixDoc* doc = Project()) EditOverburden(*doc, OverburdenOpener::StructureView);
  });
  OnClicked(Ids::kRound, [this] { OnRound(); });
  OnClicked(Ids::kViewDetails, [this] { OnViewDetails(); });
  OnClicked(Ids::kFinished, [this] { OnFinished(); });

  // FWD Options; outside research mode going back to the reduced old-HMA
  // modulus does nothing, as choosing the mean one is refused.
  HandleOptionCommands(FwdOptionCommands(OptionCommand::Gate::ResearchSilent));
  RefuseModeCommands();
  EnableScreenCapture("_Structure");
}

CStrucView::~CStrucView() = default;

CStrucView* GetStrucView() {
  return ActiveFrameViewOf<CStrucView>();
}

void CStrucView::DoDataExchange(platform::DataExchange& dx) {
  dx.CBIndex(Ids::kDesignLevel, m_nDesignLevel);
  dx.Radio(Ids::kEnglish, m_nUnits);
  for (int k = 0; k < 4; ++k) dx.Text(kThicknessEdits[k], m_dThick[k]);
  dx.Radio(Ids::kOneLayer, m_nLastLayer);
  dx.Text(Ids::kThicknessHeading, m_strLayerHeading);
  dx.Radio(Ids::kThicknessValues, m_nThickView);
  dx.Check(Ids::kMillOverlay, m_bMillOverlay);
  dx.Text(Ids::kConfidence, m_dConfidence);
  dx.Check(Ids::kUseMeanValues, m_bUseMeanValues);
}

void CStrucView::OnInitialUpdate() {
  // The sheet over its placeholder; sizing it creates every page.
  if (CreateSheetInView(this, sheet_)) PlaceSheetOnControl(this, sheet_, Ids::kSheetPlace);
  // The form's size (the view arrives with the rectangle of the view it
  // replaces); its frame follows.
  resize(formSize_);
  const bool writing = std::exchange(writing_, true);
  LayrixView::OnInitialUpdate();
  writing_ = writing;
  FocusControl(Ids::kDesignLevel);
}

// The refresh, then what it asks of the window. The binder of a top
// asphalt layer that has none is asked for in its HMA mix dialog, after
// which the structure is refreshed once more. Changes made meanwhile (by
// that dialog) update nothing more: the second refresh shows them.
void CStrucView::OnUpdate(platform::View* sender, long hint) {
  if (!Project() || updating_) return;
  updating_ = true;
  // What the refreshes write into the project (and the binder chosen between
  // them) is reported once the update has finished when it moved what the
  // runs read; the aggregate iteration reports its own changes. Only then is
  // the project marked modified and a structure change told to every window
  // (every output clears its results, the stored reliabilities go); a
  // refresh that moves none leaves the project unmodified, where the rule
  // for this view reports no change from its update and marks the project
  // modified at every one while its Basic page exists: a look at the
  // structure is no change, and one that changes the answer is told to
  // every window.
  CLayrixDoc::RefreshWatch watch(*Project());
  const auto refreshAndShow = [&] {
    const bool writing = std::exchange(writing_, true);
    LayrixView::OnUpdate(sender, hint);
    writing_ = writing;
    AfterRefresh();
  };
  refreshAndShow();
  if (refresh_.openTopLifts) {
    sheet_->m_Page1.EditHmaMix(0);
    repeat_ = true;
    refreshAndShow();
    repeat_ = false;
  }
  watch.Moved();  // what the iteration below writes is a change of its own
  // Cleared first: an update of all views during the run does not start it again.
  if (std::exchange(m_bRunAggModulus, false)) RunAggregateModulusIteration(*Project(), m_nAggModLayer, this);
  updating_ = false;
  watch.Report(DocField::Structure, this);
}

// The structure as the project holds it after the refresh: the view's and
// the pages' copies.
void CStrucView::OnRefresh() {
  CLayrixDoc& d = *Project();
  CStrucPPage1& basic = sheet_->m_Page1;
  RefreshRequest request;
  request.previousLastLayer = m_nPrevLastLayer;
  request.layerCountReported = basic.m_bTemplateApplied;
  request.pendingPrompt = m_nPendingPrompt;
  request.repeat = repeat_;
  refresh_ = RefreshStructure(d, request);
  basic.m_bTemplateApplied = false;
  if (refresh_.promptShown) m_nPendingPrompt = -1;

  m_nDesignLevel = d.StrucMode;
  m_nUnits = d.SIUnits ? 1 : 0;
  m_nLastLayer = d.HMALayers;
  m_nThickView = d.m_ThicknessDisplay;
  m_bMillOverlay = d.OverlayMill;
  m_dConfidence = d.Confidence();
  m_bUseMeanValues = d.MeanHE();
  m_strLayerHeading = refresh_.thickness.heading;
  for (int k = 0; k < 4; ++k) m_dThick[k] = refresh_.thickness.value[k];
  FillTypeCombos(d);
  RefreshPages(d);
  d.m_ActiveStrucPage = sheet_->GetActiveIndex();
}

void CStrucView::FillTypeCombos(const LayrixDocData& d) {
  for (int layer = 0; layer < 5; ++layer) {
    auto* box = Control<QComboBox>(kTypeBoxes[layer]);
    if (!box) continue;
    const int mask = d.m_LayerTypeMask[layer];
    QStringList names;
    for (int type : TypeComboTypes(mask)) names << QString::fromStdString(LayerTypeName(true, type));
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    const QSignalBlocker quiet(box);
    if (shown != names) {
      box->clear();
      box->addItems(names);
    }
    box->setCurrentIndex(TypeComboItem(mask, d.nMat[layer]));
  }
}

void CStrucView::RefreshPages(const LayrixDocData& d) {
  CStrucPPage1::LayerRow rows[5];
  for (int layer = 0; layer < 5; ++layer) {
    const int type = d.nMat[layer];
    rows[layer] = {type, type >= 0 && type < 12 ? d.m_LayerColor[type] : 0, refresh_.rows.basicTypeName[layer],
                   refresh_.rows.basicDescription[layer]};
  }
  CStrucPPage1& basic = sheet_->m_Page1;
  basic.SetLayerRows(d.HMALayers, rows, d.ResearchMode != 0, d.Overlay != 0, d.m_StructureTemplate);
  basic.Refresh();
  sheet_->m_Page2.SetLayerRows(d, refresh_);
  sheet_->m_Page2.Refresh();
  sheet_->m_Page3.Refresh(AdvancedPageOf(d, refresh_));
}

// The page of a newly chosen design level, the controls, then the refresh's
// messages in order (the binder prompt turns to the Intermediate page).
void CStrucView::AfterRefresh() {
  if (m_bActivateLevelPage) {
    m_bActivateLevelPage = false;
    sheet_->SetActivePage(m_nDesignLevel);
  }
  ShowControls();
  for (const std::string& message : refresh_.messages) platform::MessageBox(message);
  if (refresh_.turnToPage >= 0) sheet_->SetActivePage(refresh_.turnToPage);
}

void CStrucView::ShowMembers() {
  const bool writing = std::exchange(writing_, true);
  UpdateData(false);
  writing_ = writing;
}

void CStrucView::ShowControls() {
  const CLayrixDoc* doc = Project();
  if (!doc) return;
  const StructureControls c = StructureControlsOf(*doc, m_bShowDetails);
  ShowControl(Ids::kRound, c.round);
  for (int layer = 0; layer < 5; ++layer) {
    ShowControl(kTypeBoxes[layer], c.typeBox[layer]);
    ShowControl(kLayerNumbers[layer], c.typeBox[layer]);
  }
  for (int k = 0; k < 4; ++k) {
    ShowControl(kThicknessEdits[k], c.thicknessEdit[k]);
    EnableControl(kThicknessEdits[k], c.thicknessEnabled[k]);
    ShowControl(kSpins[k], c.spin[k]);
  }
  ShowControl(Ids::kOverburden, c.overburden);
  ShowControl(Ids::kUseMeanValues, c.meanValues);
  ShowControl(Ids::kViewDetails, c.viewDetails);
  SetDlgItemText(Ids::kViewDetails, c.viewDetailsCaption);
  // "Default" goes with the confidence level it sets.
  for (int id : {Ids::kConfidenceLabel, Ids::kConfidence, Ids::kDefaultConfidence}) ShowControl(id, c.confidence);
  for (int id : {Ids::kThicknessShown, Ids::kThicknessValues, Ids::kCovValues}) ShowControl(id, c.thicknessGroup);
  ShowControl(Ids::kAdjustedValues, c.adjustedThickness);
  ShowControl(Ids::kMillOverlay, c.millOverlay);
}

// ---- editing

void CStrucView::OnUnits() {
  if (CLayrixDoc* doc = Project(); doc && UpdateData(true))
    doc->Change(DocField::Structure, &LayrixDocData::SIUnits, m_nUnits);
}

void CStrucView::OnThicknessLeft(int layer) {
  CLayrixDoc* doc = Project();
  const double before = m_dThick[layer];
  if (!doc || !UpdateData(true) || m_dThick[layer] == before) return;
  if (OpensLayerDialog(layer, m_nThickView)) return;
  ShowThicknessEdit(layer, doc->Apply(DocField::Structure, EditLayerThickness, layer, m_dThick[layer], m_nThickView));
}

void CStrucView::OnThicknessSpin(int layer, int delta) {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  if (OpensLayerDialog(layer, ThicknessView::Thickness)) return;
  ShowThicknessEdit(layer, doc->Apply(DocField::Structure, SpinThickness, layer, m_dThick[layer], delta));
}

// Typing into the top layer's thickness while it has lifts opens the lifts:
// its thickness is theirs.
void CStrucView::OnTopThicknessTyped() {
  const CLayrixDoc* doc = Project();
  if (!doc || writing_ || updating_) return;
  if (ShownNumber(Ids::kThickness1, GetDlgItemText(Ids::kThickness1))) return;  // the text the view wrote
  if (ThicknessEditOpens(*doc, 0, m_nThickView) != ThicknessEditTarget::HmaLifts) return;
  ShowMembers();
  OpensLayerDialog(0, m_nThickView);
}

// A layer of lifts (the top one) or of sub-layers (layers 1 and 2) has its
// thickness edited in its dialog. The dialog's OK is one change of the
// project; after either button the view shows the project's thickness again.
bool CStrucView::OpensLayerDialog(int layer, int thicknessView) {
  CLayrixDoc& doc = *Project();
  switch (ThicknessEditOpens(doc, layer, thicknessView)) {
    case ThicknessEditTarget::Value: return false;
    case ThicknessEditTarget::HmaLifts: sheet_->m_Page1.EditHmaMix(layer); break;
    case ThicknessEditTarget::SubLayers: EditSubLayers(doc, layer); break;
  }
  OnUpdate(nullptr, 0);
  return true;
}

// The edit shows what the project holds now, also when the project kept the
// value it had (a thickness held at the limit it already was at); then the
// message, with the focus back in the edit. An old asphalt layer whose
// modulus comes from deflection tests then has its FWD data entered again,
// as the Intermediate page's "FWD Data" does: the old asphalt's thickness
// goes into that analysis.
void CStrucView::ShowThicknessEdit(int layer, const ThicknessEdit& edit) {
  OnUpdate(nullptr, 0);
  TellAtControl(*this, kThicknessEdits[layer], edit.message);
  if (edit.fwdEntry) sheet_->m_Page2.EditFWDData();
}

// The type box of a layer. The messages of the new type come first; a
// subtype or binder it still needs is asked for by the refresh that follows.
void CStrucView::OnLayerType(int layer) {
  CLayrixDoc* doc = Project();
  const auto* box = Control<QComboBox>(kTypeBoxes[layer]);
  if (!doc || !box) return;
  const int type = TypeOfComboItem(doc->m_LayerTypeMask[layer], box->currentIndex());
  const LayerTypeOutcome outcome = doc->Apply(DocField::Structure, ChooseLayerType, layer, type);
  for (const std::string& message : outcome.messages) platform::MessageBox(message);
  if (outcome.prompt < 0) return;
  m_nPendingPrompt = outcome.prompt;
  OnUpdate(nullptr, 0);
}

void CStrucView::OnLayerCount() {
  CLayrixDoc* doc = Project();
  m_nPrevLastLayer = m_nLastLayer;
  if (!doc || !UpdateData(true)) return;
  if (doc->Apply(DocField::Structure, SetLayerCount, m_nLastLayer)) platform::MessageBox(kSelectSubtypePrompt);
}

void CStrucView::OnThicknessView() {
  if (CLayrixDoc* doc = Project(); doc && UpdateData(true))
    doc->Change(DocField::Structure, &LayrixDocData::m_ThicknessDisplay, m_nThickView);
}

// The sheet turns to the page of the level the project has after the
// choice: the chosen one, or the one it kept when Basic was refused.
void CStrucView::OnDesignLevel() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  m_bActivateLevelPage = true;
  const std::string refusal = doc->Apply(DocField::Structure, SetStructureDesignLevel, m_nDesignLevel);
  if (m_bActivateLevelPage) OnUpdate(nullptr, 0);  // nothing changed: the box shows the level again
  if (!refusal.empty()) platform::MessageBox(refusal);
}

void CStrucView::OnConfidenceLeft() {
  CLayrixDoc* doc = Project();
  const double before = m_dConfidence;
  if (!doc || !UpdateData(true) || m_dConfidence == before) return;
  doc->Apply(DocField::Structure, SetConfidenceLevel, m_dConfidence);
  OnUpdate(nullptr, 0);  // the level as held (50 % to 99 %)
}

void CStrucView::OnUseMeanValues() {
  if (CLayrixDoc* doc = Project(); doc && UpdateData(true))
    doc->Apply(DocField::Structure, SetUseMeanValues, m_bUseMeanValues != 0);
}

// The top layer's thickness to its half inch; a layer of lifts then has its
// lifts rounded in their dialog (their sum is the layer's thickness).
void CStrucView::OnRound() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  doc->Apply(DocField::Structure, RoundTopLayer, m_dThick[0]);
  if (doc->nLifts[0] == 0) return;
  sheet_->m_Page1.EditHmaMix(0, /*roundLifts=*/true);
  OnUpdate(nullptr, 0);
}

void CStrucView::OnViewDetails() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  m_bShowDetails = doc->Apply(DocField::Structure, ToggleStructureDetails, m_bShowDetails);
  ShowControls();
}

// "Finished Structure": every failed check says why, in order, and the sheet
// turns to the page that mends the last; a structure that passes is done and
// the project window goes back to the control panel. As the traffic's
// finish: a structure change, which clears the results an output shows,
// only when what it stores moved what the runs read; a finish of a
// structure already finished writes the completion alone and keeps them.
void CStrucView::OnFinished() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  const LayerRowTexts rows = refresh_.rows;
  FinishCheck check;
  doc->EditByRunInputs(DocField::Structure, [&](LayrixDocData& d) {
    check = FinishStructure(d, rows, sheet_->GetActiveIndex());
  });
  for (const std::string& message : check.messages) platform::MessageBox(message);
  if (check.done) {
    ReturnToControlPanel(GetParentFrame());
    return;
  }
  sheet_->SetActivePage(check.page);
}

void CStrucView::paintEvent(QPaintEvent*) {
  PaintThroughDeviceContext([](platform::DeviceContext& dc) {
    DrawModuleTitle(dc, {35, 5}, "Structure", platform::Rgb(128, 128, 128));
  });
}
