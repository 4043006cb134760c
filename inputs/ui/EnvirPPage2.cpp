/*
 * Carries the season lengths, temperatures and thaw settings between the Details page's controls
 * and the project. A handler calls UpdateData(true) to read the controls into the members and then
 * edits the project; it does not write the result back to the controls itself. That comes from the
 * view's refresh, which calls Refresh with the new values, lets UpdateDetailsControls work out
 * what is shown and enabled, and then fills the created page from the members. lengths_ keeps the
 * lengths and the seasons taking part as Refresh last saw them, and goes along with each edit of
 * either.
 */
#include "inputs/ui/EnvirPPage2.h"

#include <QLabel>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasSteps.h"
#include "inputs/PavementTempDepths.h"
#include "inputs/ui/EnvirViewLink.h"
#include "structure/ui/PavementTempDialog.h"

namespace {

using Ids = dlg::ClimateDetails;

// The controls of each season's row, Fall to Summer.
constexpr int kLengthEdits[] = {Ids::kFallLength, Ids::kWinterLength, Ids::kEarlySpringLength,
                                Ids::kLateSpringLength, Ids::kSummerLength};
// The arrays run parallel: index s is the same season in each of them, in the members and in the
// handlers, so 0 is Fall and 4 is Summer.
constexpr int kLengthSpins[] = {Ids::kFallSpin, Ids::kWinterSpin, Ids::kEarlySpringSpin, Ids::kLateSpringSpin,
                                Ids::kSummerSpin};
constexpr int kIncludedBoxes[] = {Ids::kFallIncluded, Ids::kWinterIncluded, Ids::kEarlySpringIncluded,
                                  Ids::kLateSpringIncluded, Ids::kSummerIncluded};
constexpr int kPaveEdits[] = {Ids::kFallPave, Ids::kWinterPave, Ids::kEarlySpringPave, Ids::kLateSpringPave,
                              Ids::kSummerPave};
constexpr int kAirEdits[] = {Ids::kFallAir, Ids::kWinterAir, Ids::kEarlySpringAir, Ids::kLateSpringAir,
                             Ids::kSummerAir};

}  // namespace

CEnvirPPage2::CEnvirPPage2(IEnvirViewLink* view) : LayrixPage(Ids::kTemplate, "Details"), view_(view) {
  using platform::Notification;
  OnClicked(Ids::kDays, [this] { OnSeasonUnit(); });
  OnClicked(Ids::kWeeks, [this] { OnSeasonUnit(); });
  // Each handler captures s by value and so keeps its own season after the loop has ended.
  for (int s = 0; s < 5; ++s) {
    OnNotify(kLengthEdits[s], Notification::KillFocus, [this, s] { OnLengthLeft(s); });
    OnDeltaPos(kLengthSpins[s], [this, s](int delta) { OnLengthSpin(s, delta); });
    // Fall always takes part: its box has no handler.
    if (s > 0) OnClicked(kIncludedBoxes[s], [this, s] { OnIncluded(s); });
    OnNotify(kPaveEdits[s], Notification::KillFocus, [this, s] { OnTemperatureLeft(s, true); });
    OnNotify(kAirEdits[s], Notification::KillFocus, [this, s] { OnTemperatureLeft(s, false); });
  }
  // Both radio buttons share one handler, because the exchange reads which of them is chosen into
  // m_PaveOrAir.
  OnClicked(Ids::kInputPavement, [this] { OnTemperatureInput(); });
  OnClicked(Ids::kCalculateFromAir, [this] { OnTemperatureInput(); });
  OnNotify(Ids::kThawDepth, Notification::KillFocus, [this] { OnThawDepthLeft(); });
  OnClicked(Ids::kSpecify, [this] { OnSpecify(); });
  OnClicked(Ids::kTemperatureEquation, [this] { OnTemperatureEquation(); });
}

bool CEnvirPPage2::OnInitDialog() {
  // The total's warning in red.
  for (int id : {Ids::kTotalWarning, Ids::kTotalTarget})
    if (auto* label = Control<QLabel>(id)) {
      // Only the text colour changes: the label's palette is copied, altered and set back, so its
      // other colours stay.
      QPalette red = label->palette();
      red.setColor(QPalette::WindowText, QColor(255, 0, 0));
      label->setPalette(red);
    }
  LayrixPage::OnInitDialog();
  // Refresh skips this step while the page has no window, so a page created after a refresh has to
  // catch up here.
  UpdateDetailsControls();
  return true;
}

void CEnvirPPage2::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kDays, m_SeasonUnit);
  for (int s = 0; s < 5; ++s) {
    dx.Text(kLengthEdits[s], m_Length[s]);
    dx.Check(kIncludedBoxes[s], m_Included[s]);
    dx.Text(kPaveEdits[s], m_Pave[s]);
    dx.Text(kAirEdits[s], m_Air[s]);
  }
  dx.Text(Ids::kTotal, m_Total);
  dx.Text(Ids::kTotalTarget, m_TotalTarget);
  dx.Text(Ids::kPaveUnit, m_TempUnit);
  dx.Text(Ids::kAirUnit, m_TempUnit);
  dx.Radio(Ids::kInputPavement, m_PaveOrAir);
  dx.Text(Ids::kThawDepth, m_ThawDepth);
  dx.Text(Ids::kThawUnit, m_ThawUnit);
  dx.Check(Ids::kSpecify, m_Specify);
}

void CEnvirPPage2::Refresh(const LayrixDocData& d, const ClimateShown& shown) {
  research_ = d.ResearchMode != 0;
  si_ = d.SIUnits != 0;
  m_SeasonUnit = d.m_SeasonUnit == kSeasonWeeks ? 1 : 0;
  for (int s = 0; s < 5; ++s) {
    // lengths_ is loaded here and not by UpdateData, so in a handler it still holds the values
    // shown before the user's change, while m_Length and m_Included already hold the new ones.
    lengths_.lengths[s] = m_Length[s] = shown.lengths[s];
    lengths_.included[s] = m_Included[s] = shown.included[s] ? 1 : 0;
    m_Pave[s] = DisplayTemperature(si_, shown.temperatures.pave[0][s]);
    m_Air[s] = DisplayTemperature(si_, shown.temperatures.air[s]);
  }
  m_Total = shown.total;
  // This is only the text beside the warning. Whether the warning appears is decided in
  // UpdateDetailsControls with SeasonLengthTarget, so the two must agree for each unit.
  m_TotalTarget = m_SeasonUnit == 1 ? "52" : "365";
  m_TempUnit = "(" + TempUnitLabel(si_) + ")";
  m_PaveOrAir = d.PaveOrAirT ? 1 : 0;
  m_ThawDepth = RoundTo(false, InchToMm(si_, d.ThawDepth), LengthDecimals(si_));
  m_ThawUnit = LengthUnitLabel(si_);
  m_Specify = d.m_ThawSplit ? 1 : 0;
  // Runs last because it reads the members set above: the total, the unit, the seasons and the
  // temperature input kind. The members are kept even when the page is not created yet.
  if (IsCreated()) UpdateDetailsControls();
}

void CEnvirPPage2::UpdateDetailsControls() {
  ShowControl(Ids::kIncludeTitle, research_);
  for (int id : {Ids::kInputPavement, Ids::kCalculateFromAir}) ShowControl(id, research_);
  for (int s = 0; s < 5; ++s) {
    ShowControl(kIncludedBoxes[s], research_);
    // Fall's box is shown in research mode but stays disabled, in line with its missing handler.
    EnableControl(kIncludedBoxes[s], research_ && s > 0);
    EnableControl(kLengthEdits[s], research_);
    EnableControl(kLengthSpins[s], research_);
    // A season left out has no temperatures.
    const bool included = m_Included[s] != 0;
    ShowControl(kPaveEdits[s], included);
    ShowControl(kAirEdits[s], included);
    // At most one of the two temperature columns can be edited: with m_PaveOrAir at 0 the pavement
    // column, at 1 the air column, and outside research mode neither.
    EnableControl(kPaveEdits[s], research_ && m_PaveOrAir == 0);
    EnableControl(kAirEdits[s], research_ && m_PaveOrAir == 1);
  }
  EnableControl(Ids::kThawDepth, research_ && m_Specify);
  EnableControl(Ids::kSpecify, research_);
  // The warning beside the total when it is not the whole year.
  const bool whole = m_Total == SeasonLengthTarget(m_SeasonUnit);
  // The comparison is exact, so a total that is off by a fraction of a day or week also brings up
  // the warning and its target.
  ShowControl(Ids::kTotalWarning, !whole);
  ShowControl(Ids::kTotalTarget, !whole);
}

void CEnvirPPage2::OnSeasonUnit() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // The kind of change to report is worked out from the project while it still has the old unit,
  // since the arguments are evaluated before Change runs.
  doc->Change(SeasonUnitChange(*doc, m_SeasonUnit), &LayrixDocData::m_SeasonUnit, m_SeasonUnit);
}

void CEnvirPPage2::OnLengthLeft(int season) {
  // Taken before UpdateData overwrites the member. Without it, merely passing through the edit
  // would count as typing and store a length.
  const double before = m_Length[season];
  if (!UpdateData(true) || m_Length[season] == before) return;
  const CheckedValue checked = CheckClimateValue(ClimateQuantity::SeasonLength, m_Length[season], si_, m_SeasonUnit);
  // The view shows the typed lengths with their total as they are.
  view_->State().lengthsTyped = true;
  // The stored length is the checked one, not the typed one. lengthsTyped has to be set before
  // this, because the refresh that follows an edit works from the view's state.
  StoreLength(season, checked.value);
  // The message comes after the store, so the limited value is already in the project when the
  // user reads why it changed.
  TellAtControl(*this, kLengthEdits[season], checked.message);
}

void CEnvirPPage2::OnLengthSpin(int season, int delta) {
  if (!UpdateData(true)) return;
  // A spin step moves by 1 day or week between 0 and the whole year in the current unit, so it
  // needs no limit check and no message.
  StoreLength(season, SnapToStep(delta, m_Length[season], 0, SeasonLengthTarget(m_SeasonUnit), 1.0));
}

// The new length travels as an argument beside lengths_, which still describes the seasons before
// the edit. The unit goes along because the length is in days or weeks as shown. Without a project
// nothing happens.
void CEnvirPPage2::StoreLength(int season, double length) {
  if (CLayrixDoc* doc = Project())
    doc->Edit(DocField::Climate, [&](LayrixDocData& d) { EditSeasonLength(d, lengths_, season, length, m_SeasonUnit); });
}

void CEnvirPPage2::OnIncluded(int season) {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // Read from the member after the exchange; lengths_ still has the season's earlier state when
  // ToggleSeason gets both.
  const bool included = m_Included[season] != 0;
  doc->Edit(DocField::Climate, [&](LayrixDocData& d) { ToggleSeason(d, lengths_, season, included, m_SeasonUnit); });
}

void CEnvirPPage2::OnTemperatureLeft(int season, bool pavement) {
  CLayrixDoc* doc = Project();
  // A reference to the page's member, so UpdateData changes it in place; the copy in the next line
  // keeps the old value for the comparison.
  double& value = pavement ? m_Pave[season] : m_Air[season];
  const double before = value;
  if (!doc || !UpdateData(true) || value == before) return;
  std::string message;
  doc->Edit(DocField::Climate,
            [&](LayrixDocData& d) { message = EditSeasonTemperature(d, season, pavement, value); });
  // The edit fills the message while it runs, so it can be shown only once Edit has returned, at
  // the control the value was typed in.
  TellAtControl(*this, pavement ? kPaveEdits[season] : kAirEdits[season], message);
}

void CEnvirPPage2::OnTemperatureInput() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  doc->Apply(DocField::Climate, ChooseTemperatureInput, m_PaveOrAir);
}

void CEnvirPPage2::OnThawDepthLeft() {
  CLayrixDoc* doc = Project();
  const double before = m_ThawDepth;
  if (!doc || !UpdateData(true) || m_ThawDepth == before) return;
  // The depth is passed on in the display unit, without conversion here. An untouched edit never
  // gets this far, so the rounded depth on show does not replace the project's own.
  doc->Apply(DocField::Climate, SetThawDepth, m_ThawDepth);
}

void CEnvirPPage2::OnSpecify() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  doc->Change(DocField::Climate, &LayrixDocData::m_ThawSplit, m_Specify);
}

// The depths the temperatures are taken at; OK stores them, with an air
// temperature typed on the page and not stored yet, and keeps the location.
void CEnvirPPage2::OnTemperatureEquation() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  PavementDepths depths = PavementDepthsOf(*doc);
  // The dialog works on the local depths; if it is not accepted, this handler stores nothing.
  if (!RunPavementTempDialog(*doc, depths)) return;
  doc->Edit(DocField::Climate, [&](LayrixDocData& d) { TakeBackPavementTempDialog(d, depths, m_Air); });
}
