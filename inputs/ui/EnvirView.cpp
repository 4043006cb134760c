#include "inputs/ui/EnvirView.h"

#include "app/ui/ControlPanel.h"
#include "engine/ui/ViewHelpers.h"
#include "platform/MessageBox.h"

namespace {

using Ids = dlg::EnvirView;

// The week controls of each season, Fall to Summer.
constexpr int kWeekEdits[] = {Ids::kFallWeek, Ids::kWinterWeek, Ids::kEarlySpringWeek, Ids::kLateSpringWeek,
                              Ids::kSummerWeek};
constexpr int kPreviousWeek[] = {Ids::kFallPrevious, Ids::kWinterPrevious, Ids::kEarlySpringPrevious,
                                 Ids::kLateSpringPrevious, Ids::kSummerPrevious};
constexpr int kNextWeek[] = {Ids::kFallNext, Ids::kWinterNext, Ids::kEarlySpringNext, Ids::kLateSpringNext,
                             Ids::kSummerNext};
constexpr int kWeekLabels[] = {Ids::kFallWeekLabel, Ids::kWinterWeekLabel, Ids::kEarlySpringWeekLabel,
                               Ids::kLateSpringWeekLabel, Ids::kSummerWeekLabel};

}  // namespace

CEnvirPSheet::CEnvirPSheet(CEnvirView* view) : m_Page1(view), m_Page2(view) {
  // The climate's third page (a "Months" button and nothing else) was never
  // part of the sheet; it is not built.
  AddPage(&m_Page1);
  AddPage(&m_Page2);
}

CEnvirView::CEnvirView() : LayrixView(Ids::kTemplate), sheet_(new CEnvirPSheet(this)) {
  formSize_ = size();
  using platform::Notification;
  OnClicked(Ids::kEnglish, [this] { OnUnits(); });
  OnClicked(Ids::kSI, [this] { OnUnits(); });
  OnClicked(Ids::kDays, [this] { OnSeasonUnit(); });
  OnClicked(Ids::kWeeks, [this] { OnSeasonUnit(); });
  OnClicked(Ids::kWeekly, [this] { OnWeekly(); });
  for (int s = 0; s < 5; ++s) {
    OnNotify(kWeekEdits[s], Notification::KillFocus, [this, s] { OnWeekLeft(s); });
    OnClicked(kPreviousWeek[s], [this, s] { OnWeekStep(s, -1); });
    OnClicked(kNextWeek[s], [this, s] { OnWeekStep(s, +1); });
  }
  OnClicked(Ids::kFinishedClimate, [this] { OnFinishedClimate(); });
  RefuseModeCommands();
  EnableScreenCapture("_Climate");
}

CEnvirView::~CEnvirView() = default;

CEnvirView* GetEnvirView() {
  platform::ChildFrame* frame = GetActiveChildFrame();
  return frame ? dynamic_cast<CEnvirView*>(frame->GetActiveView()) : nullptr;
}

void CEnvirView::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kEnglish, m_Units);
  dx.Text(Ids::kCountyLabel, m_CountyLabel);
  dx.Radio(Ids::kDays, m_SeasonUnit);
  dx.Check(Ids::kWeekly, m_Weekly);
  for (int s = 0; s < 5; ++s) dx.Text(kWeekEdits[s], m_Week[s]);
  dx.Text(Ids::kDataSetName, m_DataSetName);
}

void CEnvirView::OnInitialUpdate() {
  // The sheet over its placeholder; sizing it creates both pages.
  if (CreateSheetInView(this, sheet_)) PlaceSheetOnControl(this, sheet_, Ids::kSheetPlace);
  // The frame takes the form's size (the view arrives with the rectangle of
  // the view it replaces).
  resize(formSize_);
  if (platform::ChildFrame* frame = GetParentFrame()) frame->resize(formSize_);
  LayrixView::OnInitialUpdate();
  sheet_->SetActivePage(0);
}

void CEnvirView::OnRefresh() {
  CLayrixDoc* doc = Project();
  if (refreshing_) return;
  // The refresh writes the map point's climate, the season shares, the
  // temperature depths and the air temperatures it works out straight into
  // the project. Only when that moves an input of the runs is the project
  // marked modified and a climate change reported (every output clears its
  // results, the stored reliabilities go), once the refresh has finished; a
  // refresh that moves none leaves the project unmodified, where the rule
  // for this view marks it modified at every update while its sheet exists:
  // a look at the climate is no change, and one that changes the answer is
  // told to every window.
  CLayrixDoc::RefreshWatch watch(*doc);
  refreshing_ = true;
  shown_ = RefreshClimate(*doc, state_);
  research_ = doc->ResearchMode != 0;
  userClimate_ = doc->UserClimateData != 0;
  m_Units = doc->SIUnits ? 1 : 0;
  m_SeasonUnit = doc->m_SeasonUnit == kSeasonWeeks ? 1 : 0;
  m_Weekly = doc->m_WeeklyHMA ? 1 : 0;
  m_CountyLabel = shown_.labels.countyLabel;
  for (int s = 0; s < 5; ++s) m_Week[s] = shown_.shownWeek[s];

  sheet_->m_Page1.Refresh(*doc, shown_);
  sheet_->m_Page2.Refresh(*doc, shown_);
  UpdateSeasonControls();
  for (int i = 0; i < sheet_->GetPageCount(); ++i)
    if (sheet_->GetPage(i)->IsCreated()) sheet_->GetPage(i)->UpdateData(false);
  refreshing_ = false;
  watch.Report(DocField::Climate, this);
  // Weekly temperatures were switched off: the climate became user-defined.
  // The view shows where it now stands (no weekly box, the user's climate)
  // before the message tells why.
  if (!shown_.message.empty()) {
    UpdateData(false);
    platform::MessageBox(shown_.message);
  }
}

void CEnvirView::UpdateSeasonControls() {
  // Weekly moduli need a map point's climate and research mode.
  ShowControl(Ids::kWeekly, research_);
  EnableControl(Ids::kWeekly, !userClimate_);
  const bool weeks = m_Weekly && !userClimate_;
  ShowControl(Ids::kWeekTitle, weeks);
  for (int s = 0; s < 5; ++s) {
    const bool shown = weeks && shown_.included[s];
    for (int id : {kWeekLabels[s], kWeekEdits[s], kPreviousWeek[s], kNextWeek[s]}) ShowControl(id, shown);
    EnableControl(kPreviousWeek[s], m_Week[s] > 1);
    EnableControl(kNextWeek[s], state_.nextWeekAllowed[s]);
  }
}

void CEnvirView::OnUnits() {
  if (!UpdateData(true)) return;
  // How values are shown, not a climate input.
  Project()->Change(DocField::OutputDisplay, &LayrixDocData::SIUnits, m_Units);
}

void CEnvirView::OnSeasonUnit() {
  if (!UpdateData(true)) return;
  Project()->Change(SeasonUnitChange(*Project(), m_SeasonUnit), &LayrixDocData::m_SeasonUnit, m_SeasonUnit);
}

void CEnvirView::OnWeekly() {
  if (!UpdateData(true)) return;
  Project()->Change(DocField::Climate, &LayrixDocData::m_WeeklyHMA, m_Weekly);
}

void CEnvirView::OnWeekLeft(int season) {
  const int before = m_Week[season];
  if (!UpdateData(true) || m_Week[season] == before) return;
  ChooseWeek(season, m_Week[season]);
}

void CEnvirView::OnWeekStep(int season, int step) {
  if (!UpdateData(true)) return;
  ChooseWeek(season, m_Week[season] + step);
}

// The week is held inside its season; the view shows where it ended up, also
// when the project kept the week it had. Departure: reported as a display
// choice, as the output's Basic page reports the same week, not as a climate
// change (every view is still updated): no run reads it, so an open output
// keeps the results it shows.
void CEnvirView::ChooseWeek(int season, int week) {
  state_.nextWeekAllowed[season] =
      Project()->Apply(DocField::OutputDisplay, SetSelectedWeek, season, week).canAdvance;
  OnUpdate(nullptr, 0);
}

void CEnvirView::OnFinishedClimate() {
  CLayrixDoc* doc = Project();
  if (!doc) return;
  ClimateFinish finish;
  // The seasons, temperatures and location were written as they were typed
  // or picked; finishing adds the completion and what the reports show, so
  // results computed before it, for the same climate, still hold. A finish
  // that stores the year it accepts as the seasons' shares changes what the
  // runs read: a climate change.
  doc->Edit(FinishClimateChange(*doc), [&](LayrixDocData& d) { finish = FinishClimate(d, shown_.lengths); });
  for (const std::string& message : finish.messages) platform::MessageBox(message);
  if (finish.showDetailsPage) sheet_->SetActivePage(1);
  if (finish.finished) ReturnToControlPanel(GetParentFrame());
}

void CEnvirView::paintEvent(QPaintEvent*) { PaintModuleTitle("Climate", platform::Rgb(255, 255, 0)); }
