#include "output/OutputReset.h"

#include <algorithm>

#include "app/LayrixDocData.h"
#include "engine/DamageResults.h"
#include "engine/OutputWork.h"
#include "results/OutputViewData.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"

void SizeModelResultArrays(OutputWork& w, OutputViewData& v) {
  SizeResultArrays(w);
  std::fill(w.m_FatigueVariant.begin(), w.m_FatigueVariant.end(), 0);
  w.m_dFatigueRel.resize(w.m_FatigueModels.size());
  w.m_dRutRel.resize(w.m_RutModels.size());
  v.m_FatigueReliability.resize(w.m_FatigueModels.size() + 1);
  v.m_RutReliability.resize(w.m_RutModels.size() + 1);
}

void ClearOutput(OutputWork& w, OutputViewData& v, LayrixDocData& d) {
  w.m_strFatigueResult.clear();
  w.m_strRutResult.clear();
  w.m_strFatiguePrefix = w.m_strRutPrefix = " ";
  w.m_strKimPrefix.clear();
  w.m_dFatigueResult = w.m_dRutResult = w.m_dKimResult = 0;
  w.m_dOverlayPSR = 0;
  const int layers = std::clamp(v.m_nLastLayer, 0, 4);
  for (int L = 0; L < 4; ++L)
    for (int s = 0; s < 5; ++s) w.m_strTable[L][s] = L < layers ? "0" : "";
  std::fill(w.m_dFatigueDamageResult.begin(), w.m_dFatigueDamageResult.end(), 0.0);
  std::fill(w.m_dRutDamageResult.begin(), w.m_dRutDamageResult.end(), 0.0);
  std::fill(w.m_dFatigueRel.begin(), w.m_dFatigueRel.end(), 0.0);
  std::fill(w.m_dRutRel.begin(), w.m_dRutRel.end(), 0.0);
  w.m_dFatigueRelShown = w.m_dRutRelShown = 0;
  v.m_dAllowedLoad = 0;
  SizeModelResultArrays(w, v);
  std::fill(v.m_FatigueReliability.begin(), v.m_FatigueReliability.end(), 0.0);
  std::fill(v.m_RutReliability.begin(), v.m_RutReliability.end(), 0.0);
  v.reliability.m_dFatigueReliability = v.reliability.m_dRuttingReliability = 0;
  v.reliability.m_dFatigueEstimate = v.reliability.m_dRuttingEstimate = 0;
  // Departure: the project's arrays are sized, not zeroed with them. Which
  // stored values go is the project's run-input rule (CLayrixDoc), whatever
  // cleared the results shown (a change's hint, a refused run), so that a
  // change that moves no run input keeps a Monte Carlo run, shown again
  // with the results once they are recalculated.
  d.FatMCRel.SetSize(static_cast<int>(v.m_FatigueReliability.size()));
  d.RutMCRel.SetSize(static_cast<int>(v.m_RutReliability.size()));
}

void MarkMonteCarloRunStale(ReliabilityPageData& page) {
  page.m_bNeedsRun = 1;
  page.m_bRunComplete = 0;
}

void MarkResultsStale(OutputWork& w, OutputViewData& v, LayrixDocData& d) {
  v.req.m_bRecalcNeeded = 1;
  v.req.m_bSecondPass = 0;
  ClearOutput(w, v, d);
  // Departure: the Reliability page's run is out of date not only when the
  // view recomputes the damage before a run but as soon as an input change
  // clears the results: the after-run save waits for a run of the inputs
  // shown.
  MarkMonteCarloRunStale(v.reliability);
}

bool PromptRecalculate(platform::IMessageBox* messages) {
  platform::IMessageBox& boxes = messages ? *messages : platform::Service<platform::IMessageBox>::Get();
  platform::MessageRequest box;
  box.text = kRecalculateQuestion;
  box.caption = kRecalculateCaption;
  box.buttons = platform::MbButtons::YesNo;
  box.icon = platform::MbIcon::Question;
  return boxes.Show(box) == platform::MbAnswer::Yes;
}
