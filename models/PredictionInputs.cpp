/*
 * Derives three prediction inputs directly from the project data, without changing it. Layer types
 * are first reduced to aggregate, soil or neither, and the category is built from that.
 */
#include "models/PredictionInputs.h"

#include <algorithm>

#include "inputs/EsalTraffic.h"
#include "models/ConditionIndex.h"

namespace {

constexpr int kOldHma = 1, kAggregateBase = 2, kAggregateSubbase = 3;
constexpr int kEngineeredSoil = 4, kUndisturbedSoil = 5;
constexpr int kStructureLayers = 5;

// The type of the layer under layer `above`; -1 when there is none.
int TypeUnder(const LayrixDocData& d, int above) {
  const int layer = above + 1;
  // An index past either end counts as no layer.
  return layer >= 0 && layer < kStructureLayers ? d.nMat[layer] : -1;
}

// 0 on aggregate, 1 on soil, -1 neither.
int SupportOf(int layerType) {
  if (layerType == kAggregateBase || layerType == kAggregateSubbase) return 0;
  if (layerType == kEngineeredSoil || layerType == kUndisturbedSoil) return 1;
  return -1;
}

}  // namespace

int PavementCategoryOf(const LayrixDocData& d) {
  const int underHma = TypeUnder(d, d.m_LastHMALayer);
  const bool overlay = underHma == kOldHma;
  const int support = SupportOf(overlay ? TypeUnder(d, d.m_LastAsphaltLayer) : underHma);
  if (support < 0) return kNoPavementCategory;
  // Adding the support, 0 or 1, requires each on-soil category to directly follow its on-aggregate
  // one.
  return (overlay ? kOverlayOnAggregate : kHmaOnAggregate) + support;
}

double EnteredSubgradeModulusKsi(const LayrixDocData& d) {
  const int level = d.StrucMode, layer = d.m_EvalLayer;
  if (level < 0 || level >= 3 || layer < 0 || layer >= kStructureLayers) return 0.0;
  return d.m_LevelProps[level][0][0][layer] * 0.001;
}

double DailyEsal(const LayrixDocData& d) {
  // The lower limit also prevents division by zero. Example: 3,650,000 ESALs over 20 years give
  // 500 a day.
  const int years = std::max(d.m_EsalDesignLife, kMinDesignPeriod);
  return d.ESAL * (1.0 / 365.0) / years;
}
