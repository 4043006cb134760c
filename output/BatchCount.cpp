/*
 * Translates the document's batch fields into BatchSettings and counts the cases they describe.
 * RowOf maps one running variable index onto the document's four groups of arrays, and the other
 * functions go through it. CountViewBatchCases first writes current values into the rows that are
 * not varied, then reads the settings, checks their ranges and counts.
 */
#include "output/BatchCount.h"

#include <algorithm>
#include <type_traits>

#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "engine/OutputWork.h"
#include "output/OutputViewData.h"

namespace {

// The document's row of variable i: vary flag, Begin, End, Incr.
template <class Int, class Real>
struct Row {
  Int* vary;
  Real *begin, *end, *incr;
};

// Indices 0-3 are thicknesses, 4-7 their COVs, 8-12 moduli and 13-17 modulus COVs; index 9 is thus
// the modulus of layer 1. The element types are deduced from the document, so a const one yields
// const pointers and a mutable one can be written through.
template <class Doc>
auto RowOf(Doc& d, int i) {
  using Int = std::remove_reference_t<decltype(d.m_OutputInt7[0])>;
  using Real = std::remove_reference_t<decltype(d.m_OutputValue2[0])>;
  using R = Row<Int, Real>;
  if (i < 4) return R{&d.m_OutputInt7[i], &d.m_OutputValue2[i], &d.m_OutputValue3[i], &d.m_OutputValue4[i]};
  if (i < 8) {
    const int k = i - 4;
    return R{&d.m_OutputInt8[k], &d.m_OutputValue5[k], &d.m_OutputValue6[k], &d.m_OutputValue7[k]};
  }
  if (i < 13) {
    const int k = i - 8;
    return R{&d.m_OutputInt10[k], &d.m_OutputValue8[k], &d.m_OutputValue9[k], &d.m_OutputValue10[k]};
  }
  const int k = i - 13;
  return R{&d.m_OutputInt11[k], &d.m_OutputValue11[k], &d.m_OutputValue12[k], &d.m_OutputValue13[k]};
}

}  // namespace

BatchSettings BatchSettingsOf(const LayrixDocData& doc) {
  BatchSettings b;
  for (int i = 0; i < BatchSettings::kVariables; ++i) {
    const auto r = RowOf(doc, i);
    b.range[i] = {*r.vary, *r.begin, *r.end, *r.incr};
  }
  b.kind = doc.m_OutputInt6;
  // The document's array is indexed by layer and layer 0 cannot be tied, so entry k here belongs
  // to layer k + 1.
  for (int k = 0; k < 3; ++k) b.frostFree[k] = doc.m_OutputInt9[k + 1];
  b.frostFreeDepth = doc.m_OutputValue1;
  b.damageLimits = doc.BatchLimits;
  b.minDamage = doc.m_ExtraValue2;
  b.maxDamage = doc.m_ExtraValue3;
  b.modulusDecreasesWithDepth = doc.m_ExtraInt8;
  b.covIncreasesWithDepth = doc.m_ExtraInt9;
  bool modulusVaried = false;
  // The bound is inclusive, so the row just under the asphalt counts too; the clamp to 4 keeps the
  // index within the five modulus rows.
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
  // Counting changes the document: each row not varied collapses to Begin = End = its current
  // value. A modulus row also gets half its modulus as Incr (400 gives 200), and a modulus COV row
  // gets 5.
  for (int i = 0; i < BatchSettings::kVariables; ++i) {
    const auto r = RowOf(d, i);
    if (*r.vary) continue;
    double current;
    if (i < 8) {
      current = i < 4 ? d.H[i] : d.HCOV[i - 4];
    } else {
      const int k = i < 13 ? i - 8 : i - 13;
      current = i < 13 ? w.m_dSeasonE[0][k] : w.m_dECOV[0][k];
      *r.incr = i < 13 ? RoundTo(true, 0.5 * current, 2) : 5.0;
    }
    *r.begin = *r.end = current;
  }
  BatchCaseCount count;
  // Read only after the loop, so that the check and the count see the refreshed rows.
  const BatchSettings b = BatchSettingsOf(d);
  if (auto refusal = CheckBatchRanges(b)) {
    count.refusal = *refusal;
    return count;
  }
  count.cases = CountBatchCases(w, b);
  return count;
}
