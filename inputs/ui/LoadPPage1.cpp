/*
 * Lets the user pick a default traffic type and its reliability from two groups of radios, and
 * shows only the radios of the current program mode. Refresh copies the project's values into the
 * members; the click handlers go the other way, reading the controls back and storing the choice
 * with the document's Edit. They store nothing when there is no project or the exchange fails.
 */
#include "inputs/ui/LoadPPage1.h"

#include "inputs/DefaultTraffic.h"
#include "inputs/SpectrumPage.h"
#include "inputs/ui/LoadViewLink.h"

namespace {
using Ids = dlg::LoadBasic;
}  // namespace

CLoadPPage1::CLoadPPage1(ILoadViewLink* view) : LayrixPage(Ids::kTemplate, "Basic"), view_(view) {
  // The radios stand for the traffic types 0..8 in their order.
  OnNotifyRange(Ids::kUrbanInterstate, Ids::kMepdgDefault, platform::Notification::Clicked,
                [this](int id) { OnTrafficType(id - Ids::kUrbanInterstate); });
  OnClicked(Ids::kReliability95, [this] { OnReliability(); });
  OnClicked(Ids::kReliability50, [this] { OnReliability(); });
}

void CLoadPPage1::DoDataExchange(platform::DataExchange& dx) {
  dx.Radio(Ids::kUrbanInterstate, m_TrafficType);
  dx.Radio(Ids::kReliability95, m_Reliability);
}

void CLoadPPage1::Refresh(const LayrixDocData& d) {
  m_Trtable = d.TRTABLE != 0;
  // A stored type outside 0 to 8 becomes -1, so a 9 does not turn into an index past the last
  // radio.
  m_TrafficType = d.SpecTrafficType >= 0 && d.SpecTrafficType <= 8 ? d.SpecTrafficType : -1;
  m_Reliability = SpecReliability(d) != 0 ? 1 : 0;
}

void CLoadPPage1::UpdateControls() {
  for (int id = Ids::kUrbanInterstate; id <= Ids::kCustom; ++id) ShowControl(id, !m_Trtable);
  for (int id : {Ids::kWimAverage, Ids::kWimHeavy, Ids::kMepdgDefault}) ShowControl(id, m_Trtable);
}

void CLoadPPage1::OnTrafficType(int trafficType) {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  // The request comes before the edit, so it already stands when the change reaches the views.
  view_->RequestRecalc();
  doc->Edit(DocField::SpectrumTraffic, [&](LayrixDocData& d) { ChooseBasicTrafficType(d, trafficType); });
  // "Custom" moves to the Intermediate level: its page comes to the front.
  if (doc->SpecMode != kBasicLevel) view_->Sheet().SetActivePage(doc->SpecMode);
}

void CLoadPPage1::OnReliability() {
  CLayrixDoc* doc = Project();
  if (!doc || !UpdateData(true)) return;
  doc->Edit(DocField::SpectrumTraffic, [&](LayrixDocData& d) { SpecReliability(d) = m_Reliability; });
}
