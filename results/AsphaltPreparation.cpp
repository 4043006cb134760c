/*
 * Prepares the asphalt inputs of the analysis inside the project: total thicknesses, temperature
 * depths, then equivalent thicknesses by season and week. The calculations on plain structs know
 * nothing of the project; the document forms copy fields in and results back. The steps feed each
 * other through the document: SumAsphaltThicknessInDoc sets m_CommonDepthBase,
 * UpdateDocumentTempDepths reads it and writes zT, and ComputePeriodEquivalentThickness reads zT,
 * so they must run in that order.
 */
#include "results/AsphaltPreparation.h"

#include <algorithm>

#include "app/LayrixDocData.h"
#include "engine/LiftEquivalentThickness.h"

namespace {

constexpr int kHma = 0, kOldHma = 1, kOther = 11;

}  // namespace

AsphaltSums SumAsphaltThickness(const AsphaltSumInputs& in) {
  AsphaltSums s;
  s.hma = s.all = in.meanH[0];
  for (int j = 1; j <= 2; ++j) {
    const int type = in.layerType[j];
    const double t = in.meanSelector ? in.meanH[j] : in.designH[j];
    if (type == kHma || (type == kOther && in.liftMode != j)) {
      s.hma += t;
      s.all = s.hma;
    } else if (type == kOldHma) {
      s.all += in.meanH[j];
    }
  }
  return s;
}

void UpdateTempDepths(TempDepths& t, bool sameDepthAll, double totalAsphalt) {
  double above = 0;
  for (int i = 0; i < 4; ++i) {
    // Layers go top down because `above` holds the thickness over layer i: with 2 and 3 in at
    // fraction 0.5, the depths are 1 and 0.5 x 3 + 2 = 3.5.
    if (!t.userDepth[i]) t.zT[i] = t.fraction[i] * t.thickness[i] + above;
    above += t.thickness[i];
    if (sameDepthAll) {
      t.userDepth[i] = t.userDepth[0];
      t.fraction[i] = t.fraction[0];
      // The pass for i = 0 settles zT[0] first, so the lower layers copy a finished value; the
      // depth computed above is replaced.
      t.zT[i] = t.userDepth[0] ? t.zT[0] : totalAsphalt * t.fraction[0];
    }
  }
}

void UpdateDocumentTempDepths(LayrixDocData& doc, int meanSelector) {
  TempDepths t;
  for (int i = 0; i < 4; ++i) {
    const double layer = meanSelector ? doc.H[i] : doc.m_HDesign[i];
    // With m_LastAsphaltLayer at 0 the lifts stand in for the layers, whatever the selector says.
    t.thickness[i] = doc.m_LastAsphaltLayer > 0 ? layer : doc.HMALifts[i];
    t.fraction[i] = doc.m_TempDepthFraction[i];
    t.userDepth[i] = doc.m_UserTempDepth[i];
    t.zT[i] = doc.zT[i];
  }
  UpdateTempDepths(t, doc.SameDepthAllHMA != 0, doc.m_CommonDepthBase);
  for (int i = 0; i < 4; ++i) {
    doc.zT[i] = t.zT[i];
    doc.m_UserTempDepth[i] = t.userDepth[i];
    doc.m_TempDepthFraction[i] = t.fraction[i];
  }
}

void ComputePeriodEquivalentThickness(LayrixDocData& doc) {
  // The lifts' routine the HMA mix dialog shares (engine/LiftEquivalentThickness.h).
  AsphaltLiftStack stack;
  stack.bottom = std::clamp(doc.nLifts[0], 0, 3);
  for (int i = 0; i < 16; ++i) stack.coef[i] = i < doc.m_WitczakCoef.GetSize() ? doc.m_WitczakCoef[i] : 0.0;
  LiftPeriodTemperatures t;
  // The rows of m_DepthPaveT come in blocks of five, the user's climate in the second: its lift 2
  // is row 7.
  const int block = doc.UserClimateData ? 1 : 0;
  for (int i = 0; i < 4; ++i) {
    stack.thickness[i] = doc.HMALifts[i];
    std::copy(doc.m_MixRecord[i], doc.m_MixRecord[i] + 13, stack.mix[i]);
    t.depth[i] = doc.zT[i];
    t.fromAirTemp[i] = doc.PaveOrAirT != 0;
    for (int k = 0; k < 5; ++k) t.seasonLiftTemp[i][k] = doc.m_DepthPaveT[5 * block + i][k];
  }
  std::copy(doc.userAirT, doc.userAirT + 5, t.seasonAirTemp);
  t.weeklyMean = doc.m_SetupValue1;
  t.weeklyAmplitude = doc.m_AirTempAmplitude;
  t.firstWeek = doc.UserClimateData ? doc.m_SeasonWeek[0]
                                    : (doc.m_LocSeasonWeek.GetSize() > 0 ? doc.m_LocSeasonWeek[0] : 0);
  // A lift whose mix gives no modulus leaves the series as they were.
  double season[5], week[52];
  // Sized before the calculation, so both lists have their 5 and 52 entries even when it fails.
  doc.m_ExtraValueList2.SetSize(5);
  doc.m_ExtraValueList3.SetSize(52);
  if (!LiftPeriodEquivalentThickness(stack, t, season, week)) return;
  for (int k = 0; k < 5; ++k) doc.m_ExtraValueList2[k] = season[k];
  for (int j = 0; j < 52; ++j) doc.m_ExtraValueList3[j] = week[j];
}

void ClearWeeklyTables(WeeklyAxleTables& t) { t = WeeklyAxleTables{}; }

void SumAsphaltThicknessInDoc(LayrixDocData& d) {
  AsphaltSumInputs in;
  for (int k = 0; k < 4; ++k) {
    in.meanH[k] = d.H[k];
    in.designH[k] = d.m_HDesign[k];
  }
  std::copy(d.nMat, d.nMat + 5, in.layerType);
  in.meanSelector = d.MeanHE();
  in.liftMode = d.m_LastAsphaltLayer;
  const AsphaltSums sums = SumAsphaltThickness(in);
  d.m_SetupValue3 = sums.hma;
  d.m_CommonDepthBase = sums.all;
}
