/*
 * Settles settings that follow from other settings directly in the project record, and reads that
 * record for the completion flags and the old-file notice. The functions share nothing but the
 * record, and applying the rules again without another change to it alters nothing more.
 */
#include "app/ControlPanelRules.h"

#include <algorithm>
#include <iterator>

CompletionFlags CompletionOf(const LayrixDocData& d) {
  return {d.m_InfoDone != 0, d.m_ClimateDone != 0, d.m_TrafficDone != 0, d.m_StructureDone != 0};
}

void ApplyControlPanelRules(LayrixDocData& d) {
  if (d.ResearchMode && d.LoadSpectrum == 0) {
    d.SpecMode = 1;
    if (d.SpecTrafficType > 5) d.SpecTrafficType = 3;
  }
  if (d.Overlay == 0) d.m_InputDesignLaneAADT = 0;
  if (d.ResearchMode == 0) {
    if (d.bFPoly.GetSize() > 0) d.bFPoly[0] = 1;
    if (d.bRPoly.GetSize() > 0) d.bRPoly[0] = 1;
    d.InterpolateStrains = 1;
  }
  const int grades = static_cast<int>(std::size(d.m_GradeFactor1));
  for (int k = 0; k < 3; ++k) {
    const int g = d.m_BinderGrade[k];
    // A binder grade outside the table leaves the lift's factors as they were, whereas
    // SelectLiftGradeFactors sets them to 0. The size checks below allow for lift rows shorter
    // than three.
    if (g < 0 || g >= grades) continue;
    if (k < d.m_LiftGradeFactor1.GetSize()) d.m_LiftGradeFactor1[k] = d.m_GradeFactor1[g];
    if (k < d.m_LiftGradeFactor2.GetSize()) d.m_LiftGradeFactor2[k] = d.m_GradeFactor2[g];
  }
}

void ClearBatchSelections(LayrixDocData& d) {
  d.m_OutputInt5 = 0;
  d.m_OutputInt6 = 0;
  std::fill(std::begin(d.m_OutputInt7), std::end(d.m_OutputInt7), 0);
  std::fill(std::begin(d.m_OutputInt10), std::end(d.m_OutputInt10), 0);
}

std::string OldFileNotice(const LayrixDocData& d) {
  // The size test has to stand before the coefficient is read, as the array may be empty.
  if (d.m_FileVersion < 5210 && d.WitczakVersion == 2 && d.m_WitczakCoef.GetSize() > 0 &&
      d.m_WitczakCoef[0] < 0)
    return "The E* equation has been updated to calculate in units of psi.\n"
           "In Advanced HMA Mix Properties, add 5 to the a0 coefficient to calclate correctly.\n"
           "(Click on Structure, HMA Subtype, then Advanced)";
  return {};
}
