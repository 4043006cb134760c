/*
 * Turns the project's batch fields into engine settings and counts the cases they give. Counting
 * first writes current values into the rows that are not varied, in the project itself, and only
 * then reads the settings back, so BatchSettingsOf sees the filled rows. The run's settings start
 * from the same base and add the file and view options.
 */
#include "results/BatchCount.h"

#include <algorithm>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "engine/OutputWork.h"
#include "results/BatchRanges.h"
#include "results/OutputViewData.h"

BatchSettings BatchSettingsOf(const LayrixDocData& doc) {
  BatchSettings b;
  for (int i = 0; i < BatchSettings::kVariables; ++i) {
    const auto r = BatchRowOf(doc, i);
    b.range[i] = {*r.vary, *r.begin, *r.end, *r.incr};
  }
  b.kind = doc.m_OutputInt6;
  for (int k = 0; k < 3; ++k) b.frostFree[k] = doc.m_OutputInt9[k + 1];
  b.frostFreeDepth = doc.m_OutputValue1;
  b.damageLimits = doc.BatchLimits;
  b.minDamage = doc.m_ExtraValue2;
  b.maxDamage = doc.m_ExtraValue3;
  b.modulusDecreasesWithDepth = doc.m_ExtraInt8;
  b.covIncreasesWithDepth = doc.m_ExtraInt9;
  bool modulusVaried = false;
  // HMALayers serves as the last layer index, so the loop includes it; a vary flag on a deeper row
  // does not bring the columns.
  for (int k = 0; k <= std::clamp(doc.HMALayers, 0, 4); ++k) modulusVaried = modulusVaried || doc.m_OutputInt10[k];
  b.files.batchModulusColumns = !doc.LoadSpectrum && modulusVaried;
  return b;
}

BatchSettings BatchRunSettingsOf(const LayrixDocData& doc, const OutputViewData& view) {
  BatchSettings b = BatchSettingsOf(doc);
  b.files.batchPath = doc.m_ExportPathName[2];
  b.files.exportFormat = view.m_nExportFormat;
  b.saveToFile = !b.files.batchPath.empty();
  b.layer1Seek = view.m_bLayer1Seek;
  b.researchColumns = doc.ResearchMode != 0;
  return b;
}

BatchCaseCount CountViewBatchCases(LayrixDocData& d, const OutputWork& w) {
  for (int i = 0; i < BatchSettings::kVariables; ++i) {
    const auto r = BatchRowOf(d, i);
    if (*r.vary) continue;
    double current;
    if (i < 8) {
      current = i < 4 ? d.H[i] : d.HCOV[i - 4];
    } else {
      const int k = i < 13 ? i - 8 : i - 13;
      // A modulus of 345000 halves to 172500, which two significant digits make 170000.
      current = i < 13 ? w.m_dSeasonE[0][k] : w.m_dECOV[0][k];
      *r.incr = i < 13 ? RoundTo(true, 0.5 * current, 2) : 5.0;
    }
    *r.begin = *r.end = current;
  }
  BatchCaseCount count;
  const BatchSettings b = BatchSettingsOf(d);
  // The ranges are checked before the walk; on a refusal cases keeps its 0.
  if (auto refusal = CheckBatchRanges(b)) {
    count.refusal = *refusal;
    return count;
  }
  count.cases = CountBatchCases(w, b);
  return count;
}
