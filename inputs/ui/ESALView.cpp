#include "inputs/ui/ESALView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "app/DrawingHelpers.h"
#include "app/EquationText.h"
#include "app/ui/ControlPanel.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "inputs/EsalTraffic.h"
#include "platform/qt/QtDeviceContext.h"
#include "structure/DefaultStructures.h"
#include "structure/DerivedLayerData.h"

using platform::Rgb;
using platform::Shown;

namespace {

using Ids = dlg::EsalTraffic;
using Self = CESALView;

// The values the view shows. Those with a project field are loaded from it
// as they are; the others are derived (millions, display units) on refresh.
const ProjectBinding<Self> kValues[] = {
    {.id = Ids::kDesignPeriod, .member = &Self::m_DesignPeriod, .field = &LayrixDocData::BitDesignLife},
    {.id = Ids::kGrowthRate, .member = &Self::m_GrowthRate, .field = &LayrixDocData::m_EsalGrowthRate},
    {.id = Ids::kSimpleGrowth, .member = &Self::m_GrowthKind, .field = &LayrixDocData::m_CompoundGrowthFlag,
     .shown = Shown::Radio},
    {.id = Ids::kLifetimeInput, .member = &Self::m_EsalInputKind, .field = &LayrixDocData::FirstYearESAL,
     .shown = Shown::Radio},
    {.id = Ids::kLifetimeEsals, .member = &Self::m_LifetimeMillions},
    {.id = Ids::kFirstYearEsals, .member = &Self::m_FirstYearMillions},
    {.id = Ids::kEsalLoad, .member = &Self::m_LoadMode, .field = &LayrixDocData::m_EsalLoadMode,
     .shown = Shown::Radio},
    {.id = Ids::kFunctionalType, .member = &Self::m_FunctionalType, .field = &LayrixDocData::m_EsalDataSet,
     .shown = Shown::ComboIndex},
    {.id = Ids::kAadt, .member = &Self::m_AadtText},
    {.id = Ids::kInputAadt, .member = &Self::m_AadtInputMode, .field = &LayrixDocData::m_InputDesignLaneAADT,
     .shown = Shown::Radio},
    {.id = Ids::kTrafficType, .member = &Self::m_TrafficType, .field = &LayrixDocData::m_ExtraInt24,
     .shown = Shown::ComboIndex},
    {.id = Ids::kEnglishUnits, .member = &Self::m_Units, .field = &LayrixDocData::SIUnits, .shown = Shown::Radio},
    {.id = Ids::kTirePressure, .member = &Self::m_TirePressure},
    {.id = Ids::kAxleWeight, .member = &Self::m_AxleWeight},
    {.id = Ids::kWheelWeight, .member = &Self::m_WheelWeight},
    {.id = Ids::kWheelSpacing, .member = &Self::m_WheelSpacing},
    {.id = Ids::kAxleSpacing, .member = &Self::m_AxleSpacing},
    {.id = Ids::kSingleTireWeight, .member = &Self::m_CriterionWeight1},
    {.id = Ids::kSingleTirePressure, .member = &Self::m_CriterionPressure1},
    {.id = Ids::kSingleTireSpacing, .member = &Self::m_CriterionSpacing1},
    {.id = Ids::kDualTireWeight, .member = &Self::m_CriterionWeight2},
    {.id = Ids::kDualTirePressure, .member = &Self::m_CriterionPressure2},
    {.id = Ids::kDualTireSpacing, .member = &Self::m_CriterionSpacing2},
    {.id = Ids::kDataSetName, .member = &Self::m_DataSetName},
};

// The controls of the two blocks "Show Details" opens outside research mode.
constexpr int kAxleBlock[] = {Ids::kAxleConfigGroup,  Ids::kEnglishUnits,     Ids::kSiUnits,
                              Ids::kTirePressureLabel, Ids::kTirePressure,     Ids::kTirePressureUnit,
                              Ids::kAxleWeightLabel,  Ids::kAxleWeight,       Ids::kAxleWeightUnit,
                              Ids::kWheelWeightLabel, Ids::kWheelWeight,      Ids::kWheelWeightUnit};
constexpr int kWheelSpacingRow[] = {Ids::kWheelSpacingLabel, Ids::kWheelSpacing, Ids::kWheelSpacingUnit};
constexpr int kAxleSpacingRow[] = {Ids::kAxleSpacingLabel, Ids::kAxleSpacing, Ids::kAxleSpacingUnit};
constexpr int kCriterionBlock[] = {Ids::kCriterionGroup,       Ids::kCriterionWeightTitle, Ids::kCriterionPressureTitle,
                                   Ids::kCriterionSpacingTitle, Ids::kSingleTireLabel,      Ids::kSingleTireWeight,
                                   Ids::kSingleTirePressure,    Ids::kDualTireLabel,        Ids::kDualTireWeight,
                                   Ids::kDualTirePressure,      Ids::kDualTireSpacing,      Ids::kRestoreDefaults};
constexpr int kCriterionInputs[] = {Ids::kSingleTireWeight, Ids::kSingleTirePressure, Ids::kDualTireWeight,
                                    Ids::kDualTirePressure, Ids::kDualTireSpacing, Ids::kRestoreDefaults};
// Shown in research mode only.
constexpr int kResearchControls[] = {Ids::kFunctionalType, Ids::kFunctionalTypeLabel1, Ids::kFunctionalTypeLabel2,
                                     Ids::kGrowthTypeGroup, Ids::kSimpleGrowth,        Ids::kCompoundGrowth,
                                     Ids::kAxleTypeGroup,   Ids::kAxlePicture,         Ids::kEsalLoad,
                                     Ids::kCustomAxleLoad,  Ids::kCustomTruckLoad};
constexpr int kSpringLoadBlock[] = {Ids::kSpringLoadGroup, Ids::kAadtLabel,    Ids::kAadt,       Ids::kInputAadt,
                                    Ids::kEstimateAadt,    Ids::kTrafficTypeLabel, Ids::kTrafficType};

// The picture inside its frame, in pixels.
constexpr int kPictureInset = 15, kPictureWidth = 277, kPictureHeight = 45;

std::string ColumnTitle(const char* first, const char* second, const std::string& unit) {
  return std::string(first) + "\n" + second + "\n(" + unit + ")";
}

// The edits whose value goes to the project through one core operation,
// which says what became of it (empty: stored as typed).
using StoreValue = std::string (*)(CLayrixDoc&, double);
template <auto Operation>
std::string Stored(CLayrixDoc& d, double value) {
  return d.Apply(DocField::EsalTraffic, Operation, value).message;
}
template <AxleQuantity Which>
std::string StoredAxleInput(CLayrixDoc& d, double value) {
  return d.Apply(DocField::EsalTraffic, SetAxleInput, Which, value).message;
}
// The allowable-stress criterion of axle `Which` (0 single tire, 1 dual):
// weights in kips or kN, tire pressures in psi or kPa, spacings in in. or mm.
template <auto Operation, int Which>
std::string StoredCriterion(CLayrixDoc& d, double value) {
  d.Apply(DocField::EsalTraffic, Operation, Which, value);
  return {};
}
struct StoredEdit {
  int id;
  double Self::*member;
  StoreValue store;
};
const StoredEdit kStoredEdits[] = {
    {Ids::kLifetimeEsals, &Self::m_LifetimeMillions, Stored<SetLifetimeEsalMillions>},
    {Ids::kFirstYearEsals, &Self::m_FirstYearMillions, Stored<SetFirstYearEsalMillions>},
    {Ids::kGrowthRate, &Self::m_GrowthRate, Stored<SetGrowthRate>},
    {Ids::kTirePressure, &Self::m_TirePressure, StoredAxleInput<AxleQuantity::TirePressure>},
    {Ids::kAxleWeight, &Self::m_AxleWeight, StoredAxleInput<AxleQuantity::AxleWeight>},
    {Ids::kWheelSpacing, &Self::m_WheelSpacing, StoredAxleInput<AxleQuantity::WheelSpacing>},
    {Ids::kAxleSpacing, &Self::m_AxleSpacing, StoredAxleInput<AxleQuantity::AxleSpacing>},
    {Ids::kSingleTireWeight, &Self::m_CriterionWeight1, StoredCriterion<SetCriterionWeight, 0>},
    {Ids::kDualTireWeight, &Self::m_CriterionWeight2, StoredCriterion<SetCriterionWeight, 1>},
    {Ids::kSingleTirePressure, &Self::m_CriterionPressure1, StoredCriterion<SetCriterionPressure, 0>},
    {Ids::kDualTirePressure, &Self::m_CriterionPressure2, StoredCriterion<SetCriterionPressure, 1>},
    {Ids::kSingleTireSpacing, &Self::m_CriterionSpacing1, StoredCriterion<SetCriterionSpacing, 0>},
    {Ids::kDualTireSpacing, &Self::m_CriterionSpacing2, StoredCriterion<SetCriterionSpacing, 1>},
};

// A number as typed in the AADT edit, blanks and thousands commas dropped:
// the refusal of a text that is none, or no number of 0 or more; empty when
// `value` holds it. A comma that cannot separate thousands is refused by name
// (DecimalCommaRefusal), where every comma was dropped: "2,5" was 25.
std::string ParseAadt(const std::string& text, double& value) {
  if (std::string refusal = DecimalCommaRefusal("AADT", text); !refusal.empty()) return refusal;
  std::string digits;
  for (char c : text)
    if (c != ',' && c != ' ') digits += c;
  if (platform::ParseDoubleText(digits, value) && value >= 0) return {};
  return "Please enter a number of 0 or more.";
}

}  // namespace

CESALView::CESALView() : LayrixView(Ids::kTemplate) {
  setMouseTracking(true);
  const QRect frame = ControlRect(Ids::kAxlePicture);
  // The view follows the pointer over the picture itself.
  if (QWidget* frameControl = GetDlgItem(Ids::kAxlePicture))
    frameControl->setAttribute(Qt::WA_TransparentForMouseEvents);
  picture_ = QRect(frame.left() + kPictureInset, frame.top() + kPictureInset, kPictureWidth, kPictureHeight);

  using platform::Notification;
  for (const StoredEdit& e : kStoredEdits)
    OnNotify(e.id, Notification::KillFocus, [this, e] { OnValueLeft(e.id, this->*e.member, e.store); });
  OnNotify(Ids::kDesignPeriod, Notification::KillFocus, [this] {
    OnValueLeft(Ids::kDesignPeriod, m_DesignPeriod,
                [](CLayrixDoc& d, int v) { return d.Apply(DocField::EsalTraffic, SetDesignPeriod, v).message; });
  });
  OnNotify(Ids::kAadt, Notification::KillFocus, [this] { OnAadtLeft(); });

  for (int id : {Ids::kLifetimeInput, Ids::kFirstYearInput, Ids::kSimpleGrowth, Ids::kCompoundGrowth, Ids::kEsalLoad,
                 Ids::kCustomAxleLoad, Ids::kCustomTruckLoad, Ids::kEnglishUnits, Ids::kSiUnits, Ids::kInputAadt,
                 Ids::kEstimateAadt})
    OnClicked(id, [this, id] { OnRadio(id); });
  OnNotify(Ids::kFunctionalType, Notification::SelChange, [this] {
    if (CLayrixDoc* doc = Project(); doc && UpdateData(true))
      doc->Change(DocField::FunctionalType, &LayrixDocData::m_EsalDataSet, m_FunctionalType);
  });
  OnNotify(Ids::kTrafficType, Notification::SelChange, [this] {
    if (CLayrixDoc* doc = Project(); doc && UpdateData(true))
      doc->Apply(DocField::EsalTraffic, SetEsalTrafficType, m_TrafficType);
  });
  OnClicked(Ids::kRestoreDefaults, [this] {
    if (CLayrixDoc* doc = Project()) doc->Apply(DocField::EsalTraffic, RestoreCriterionDefaults);
  });
  OnClicked(Ids::kViewDetails, [this] {
    detailsShown_ = !detailsShown_;
    UpdateEsalLayout();
  });
  OnClicked(Ids::kFinishedTraffic, [this] { OnFinishedTraffic(); });

  RefuseModeCommands();
  EnableScreenCapture("_ESAL");
}

void CESALView::DoDataExchange(platform::DataExchange& dx) { platform::ExchangeBindings(dx, *this, kValues); }

void CESALView::OnInitialUpdate() {
  LayrixView::OnInitialUpdate();
  FocusControl(m_EsalInputKind == 0 ? Ids::kLifetimeEsals : Ids::kFirstYearEsals);
}

void CESALView::OnRefresh() {
  CLayrixDoc* doc = Project();
  // What follows from the other inputs is brought up to date without
  // marking the project changed (the rule for this view marks it modified
  // at every update while its window exists): looking at the view changes
  // nothing, unless the ESALs it works out again from the design life and
  // growth move what the runs read (an input changed elsewhere), which is
  // then reported as a change of the ESAL traffic.
  CLayrixDoc::RefreshWatch watch(*doc);
  RefreshEsalDerivedValues(*doc, TrafficStructuralNumber(*doc));
  watch.Report(DocField::EsalTraffic, this);
  platform::LoadBindings(*doc, *this, kValues);
  research_ = doc->ResearchMode != 0;
  springLoad_ = doc->Overlay != 0 && doc->m_ExtraInt25 != 0;
  const bool si = doc->SIUnits != 0;

  m_LifetimeMillions = EsalMillions(doc->m_LifetimeESALs);
  m_FirstYearMillions = EsalMillions(doc->m_FirstYearESALs);

  const AxleInputs axle = EsalAxleInputs(*doc);
  m_TirePressure = axle.tirePressure;
  m_AxleWeight = axle.axleWeight;
  m_WheelWeight = WheelWeight(axle);
  m_WheelSpacing = axle.wheelSpacing;
  m_AxleSpacing = axle.axleSpacing;

  m_CriterionWeight1 = RoundTo(true, KipToKN(si, doc->m_MohrWt1 / 1000), 3);
  m_CriterionWeight2 = RoundTo(true, KipToKN(si, doc->m_MohrWt2 / 1000), 3);
  m_CriterionPressure1 = RoundTo(false, PsiToKPa(si, doc->m_MohrP1), 0);
  m_CriterionPressure2 = RoundTo(false, PsiToKPa(si, doc->m_MohrP2), 0);
  m_CriterionSpacing1 = RoundTo(false, InchToMm(si, doc->m_MohrX1), 2);
  m_CriterionSpacing2 = RoundTo(false, InchToMm(si, doc->m_MohrX2), 2);
  m_AadtText = shownAadt_ = DoubleToText(false, doc->AADT, 0, true, true);

  selectedCell_ = EsalPictureCell(*doc);
  for (int cell = 0; cell < kCells; ++cell)
    cellStates_[cell] = cell == selectedCell_ ? 2 : cell == hoverCell_ ? 1 : 0;
  ShowUnitLabels(si);
  UpdateEsalLayout();
  update();
}

void CESALView::ShowUnitLabels(bool si) {
  SetDlgItemText(Ids::kCriterionWeightTitle, ColumnTitle("Axle", "Weight", LoadUnitLabel(si)));
  SetDlgItemText(Ids::kCriterionPressureTitle, ColumnTitle("Tire", "Pressure", PressureUnitLabel(si)));
  SetDlgItemText(Ids::kCriterionSpacingTitle, ColumnTitle("Wheel", "Spacing", LengthUnitLabel(si)));
  SetDlgItemText(Ids::kTirePressureUnit, PressureUnitLabel(si));
  SetDlgItemText(Ids::kAxleWeightUnit, LoadUnitLabel(si));
  SetDlgItemText(Ids::kWheelWeightUnit, LoadUnitLabel(si));
  SetDlgItemText(Ids::kWheelSpacingUnit, LengthUnitLabel(si));
  SetDlgItemText(Ids::kAxleSpacingUnit, LengthUnitLabel(si));
}

void CESALView::ShowAxleBlock(bool show, bool editable) {
  for (int id : kAxleBlock) ShowControl(id, show);
  for (int id : {Ids::kEnglishUnits, Ids::kSiUnits, Ids::kTirePressure}) EnableControl(id, editable);
  // The standard axle weighs 18 kips; a custom axle shows the spacings its
  // tires use.
  const bool custom = m_LoadMode == 1;
  const int choice = custom ? std::clamp(Project()->AxleSelection, 0, kEsalAxleChoices - 1) : kDualTire;
  EnableControl(Ids::kAxleWeight, editable && custom);
  EnableControl(Ids::kWheelWeight, editable);
  for (int id : kWheelSpacingRow) ShowControl(id, show && custom && UsesWheelSpacing(choice));
  for (int id : kAxleSpacingRow) ShowControl(id, show && custom && UsesAxleSpacing(choice));
  EnableControl(Ids::kWheelSpacing, editable);
  EnableControl(Ids::kAxleSpacing, editable);
}

void CESALView::ShowCriterionBlock(bool show, bool editable) {
  for (int id : kCriterionBlock) ShowControl(id, show);
  for (int id : kCriterionInputs) EnableControl(id, editable);
}

void CESALView::UpdateEsalLayout() {
  EnableControl(Ids::kLifetimeEsals, m_EsalInputKind == 0);
  EnableControl(Ids::kFirstYearEsals, m_EsalInputKind != 0);

  for (int id : kResearchControls) ShowControl(id, research_);
  ShowControl(Ids::kSimpleGrowthNote, !research_);
  ShowControl(Ids::kViewDetails, !research_);
  // Outside research mode the details only show: the load is the standard
  // axle and the criterion keeps its defaults, whatever is typed.
  const bool shown = research_ || detailsShown_;
  ShowAxleBlock(shown, research_);
  ShowCriterionBlock(shown, research_);

  for (int id : kSpringLoadBlock) ShowControl(id, springLoad_);
  EnableControl(Ids::kAadt, m_AadtInputMode == 0);
  SetDlgItemText(Ids::kViewDetails, detailsShown_ ? "Hide Details" : "Show Details");
}

template <class T, class Store>
void CESALView::OnValueLeft(int id, T& member, Store store) {
  const T before = member;
  if (!UpdateData(true) || member == before) return;
  CLayrixDoc* doc = Project();
  if (!doc) return;
  const std::string message = store(*doc, member);
  // The view shows what the project holds now, also when the project kept
  // its value (a value held at the limit it already had).
  OnUpdate(nullptr, 0);
  TellAtControl(*this, id, message);
}

void CESALView::OnAadtLeft() {
  CLayrixDoc* doc = Project();
  const std::string text = GetDlgItemText(Ids::kAadt);
  if (!doc || text == shownAadt_) return;
  double value = 0;
  if (const std::string refusal = ParseAadt(text, value); !refusal.empty()) {
    TellAtControl(*this, Ids::kAadt, refusal);
    return;
  }
  doc->Change(DocField::EsalTraffic, &LayrixDocData::AADT, value);
  OnUpdate(nullptr, 0);
}

void CESALView::OnRadio(int id) {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  switch (id) {
    case Ids::kLifetimeInput:
    case Ids::kFirstYearInput:
      doc->Apply(DocField::EsalTraffic, SetEsalInputKind, m_EsalInputKind);
      FocusControl(m_EsalInputKind == 0 ? Ids::kLifetimeEsals : Ids::kFirstYearEsals);
      break;
    case Ids::kSimpleGrowth:
    case Ids::kCompoundGrowth:
      doc->Apply(DocField::EsalTraffic, SetGrowthKind, m_GrowthKind);
      break;
    case Ids::kEsalLoad:
    case Ids::kCustomAxleLoad:
    case Ids::kCustomTruckLoad:
      doc->Apply(DocField::EsalTraffic, SetEsalLoadMode, m_LoadMode);
      break;
    case Ids::kEnglishUnits:
    case Ids::kSiUnits:
      // How values are shown, not a traffic input: no run reads the units.
      doc->Change(DocField::OutputDisplay, &LayrixDocData::SIUnits, m_Units);
      break;
    case Ids::kInputAadt:
    case Ids::kEstimateAadt:
      doc->Apply(DocField::EsalTraffic, SetAadtInputMode, m_AadtInputMode);
      break;
  }
}

void CESALView::OnFinishedTraffic() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  // Finishing writes all that it writes (the completion, 0 for the spacings
  // the axle does not use, the output's point brought to one the axle has),
  // but it is a traffic change, clearing the results and reliabilities
  // computed before it, only when it changes what the runs read or proposes
  // a structure: a finish of the traffic those results were computed for
  // keeps them.
  LayrixDocData finished = *doc;
  FinishEsalTraffic(finished);
  const DocField change = EsalFinishChangesRuns(*doc, finished) ? DocField::EsalTraffic : DocField::Completion;
  doc->Edit(change, [&](LayrixDocData& d) { d = finished; });
  ReturnToControlPanel(GetParentFrame());
}

// ---- the axle picture

QRect CESALView::CellRect(int cell) const {
  platform::Rect r{picture_.left(), picture_.top(), picture_.left() + picture_.width(),
                   picture_.top() + picture_.height()};
  LocateGridCell(true, r, cell, 0, kCells, 1);
  return QRect(r.left, r.top, r.Width(), r.Height());
}

int CESALView::CellAt(QPoint p) const {
  if (!research_ || !picture_.contains(p)) return -1;
  platform::Rect r{picture_.left(), picture_.top(), picture_.left() + picture_.width(),
                   picture_.top() + picture_.height()};
  return LocateGridCell(false, r, p.x(), p.y(), kCells, 1).x;
}

void CESALView::SetHoverCell(int cell) {
  if (cell == hoverCell_) return;
  for (int old : {hoverCell_, cell}) {
    if (old < 0) continue;
    if (old != selectedCell_) cellStates_[old] = old == cell ? 1 : 0;
    update(CellRect(old));
  }
  hoverCell_ = cell;
}

void CESALView::mouseMoveEvent(QMouseEvent* event) {
  SetHoverCell(CellAt(event->position().toPoint()));
  LayrixView::mouseMoveEvent(event);
}

void CESALView::leaveEvent(QEvent* event) {
  SetHoverCell(-1);
  LayrixView::leaveEvent(event);
}

void CESALView::mouseReleaseEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  CLayrixDoc* doc = Project();
  if (event->button() == Qt::LeftButton && doc && cell >= 0 && cell != selectedCell_)
    doc->Apply(DocField::EsalTraffic, SetEsalPictureCell, cell);
  LayrixView::mouseReleaseEvent(event);
}

void CESALView::paintEvent(QPaintEvent*) {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(palette().color(QPalette::Window));
  {
    platform::qt::QtDeviceContext dc(&image);
    DrawModuleTitle(dc, {35, 5}, "ESAL", Rgb(255, 255, 0));
    if (research_) PaintPicture(dc);
  }
  QPainter(this).drawImage(0, 0, image);
}

void CESALView::PaintPicture(platform::DeviceContext& dc) {
  // Scheme by state: normal grey, under the pointer navy, selected black on white.
  static constexpr platform::Color kInk[] = {Rgb(64, 64, 64), Rgb(0, 0, 128), Rgb(0, 0, 0)};
  static constexpr platform::Color kFill[] = {Rgb(212, 208, 200), Rgb(224, 224, 240), Rgb(255, 255, 255)};
  static constexpr const char* kKinds[] = {"Tire", "Tandem", "Tridem"};
  const bool si = Project() && Project()->SIUnits;
  const auto cellRect = [this](int cell) {
    const QRect q = CellRect(cell).adjusted(1, 0, -1, 0);
    return platform::Rect{q.left(), q.top(), q.right() + 1, q.bottom() + 1};
  };
  const int saved = dc.SaveDC();
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  // Fills and frames first, then what the cells show: a tridem's tires are
  // as wide as a cell (40 pixels), centred on it, and reach its frame.
  for (int cell = 0; cell < kCells; ++cell) dc.FillSolidRect(cellRect(cell), kFill[cellStates_[cell]]);
  dc.SelectBrush(platform::NullBrush());
  for (int cell = 0; cell < kCells; ++cell) {
    dc.SelectPen({platform::PenStyle::Solid, 1, kInk[cellStates_[cell]]});
    dc.Rectangle(cellRect(cell));
  }
  for (int cell = 0; cell < kCells; ++cell) {
    const platform::Rect r = cellRect(cell);
    const int state = cellStates_[cell];
    dc.SetTextColor(kInk[state]);
    const int middle = (r.left + r.right) / 2;
    if (cell == 0) {
      dc.SelectFont(CreatePointFont(dc, MakeLogFont(8, 0, "MS Sans Serif", true, false)));
      dc.TextOut({middle, r.top + 15}, si ? "80 kN" : "18 kip");
      continue;
    }
    const int choice = cell - 1;
    DrawTireSet(&dc, middle - 20, r.top + 2, UsesWheelSpacing(choice) ? 2 : 1, choice % 3 + 1, state);
    dc.SelectFont(CreatePointFont(dc, MakeLogFont(6.5, 0, "MS Sans Serif", false, false)));
    dc.TextOut({middle, r.top + 26}, UsesWheelSpacing(choice) ? "Dual" : "Single");
    dc.TextOut({middle, r.top + 35}, kKinds[choice % 3]);
  }
  dc.RestoreDC(saved);
}
