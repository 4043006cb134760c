#include "output/OutputWorkCopy.h"

#include <algorithm>
#include <cmath>

#include "app/EsalAxle.h"
#include "app/LayrixDoc.h"
#include "app/LayrixDocData.h"
#include "base/Numbers.h"
#include "inputs/EsalTraffic.h"
#include "models/CorrectionFactors.h"
#include "output/LoadPositionGrid.h"
#include "structure/LayerTypes.h"
#include "structure/ValueLimits.h"

namespace {

constexpr double kPi = 3.141592654;

// Wheels on one side of each axle entry and the step through the wheel lists.
constexpr int kWheels[OutputWork::kAxleEntries] = {2, 4, 6, 1, 1, 2, 3, 0, 2, 2};
constexpr int kStride[OutputWork::kAxleEntries] = {1, 1, 1, 1, 1, 2, 2, 1, 1, 1};

// Plan positions of the evaluation points (in units of the axle entry's
// scales) and how many of them each axle entry takes. Chosen so that the
// largest tension at the bottom of the asphalt and the largest compression on
// top of the lower layers lie within 0.5 % of a fine scan across and along
// the axle, for single, dual, tandem and tridem axles on structures from thin
// to thick asphalt (the tests re-check three of them): under a wheel,
// between the duals, and a tenth and a fifth of the dual spacing in from the
// wheel (where the tension of duals peaks); then the same under the middle
// axle of a tridem, seen from the other dual. Single-tire tandems and tridems
// read x and y swapped: under the first axle, half-way to the next one, 5.4
// and 10.8 in. along, and under the middle axle.
constexpr int kBlocks = 8;
constexpr double kBlockX[kBlocks] = {0, 0.5, 0.1, 0.2, 1, 0.5, 0.9, 0.8};
constexpr double kBlockY[kBlocks] = {0, 0, 0, 0, 1, 1, 1, 1};
constexpr int kPointBlocks[OutputWork::kAxleEntries] = {4, 4, 8, 1, 1, 2, 5, 0, 4, 4};

template <class A>
double At(const A& a, int i, double fallback) {
  return i >= 0 && i < a.GetSize() ? static_cast<double>(a[i]) : fallback;
}

// The Poisson's ratio of `layer` in season `s` at the structure design
// level. The Advanced level gives every season's ratio. The Basic level takes
// the ratio of the layer's type, and so does an asphalt layer at the
// Intermediate level (the update then puts the ratio of its mix in its
// place). Every other layer at the Intermediate level takes that level's
// ratio, as its modulus is taken: the one typed on the Intermediate page, or
// the type's one its refresh copied into an untested row.
//
// An Intermediate ratio outside the Poisson range of the layer's type (the
// range the Intermediate page checks a typed ratio against) is not used: the
// layer takes the ratio of its type instead. A layer whose type changes keeps
// its Intermediate ratio and its test box, so a bottom layer made "Other"
// (0.35) and then bedrock would otherwise go to the analysis with a ratio
// that bedrock's range (0.1 to 0.25) refuses and the page would never have
// taken for it. A project whose Intermediate rows were never filled (ratio 0)
// takes the type's ratio the same way.
double SeasonPoissonRatio(const LayrixDocData& doc, int level, int s, int layer) {
  const int type = std::clamp(doc.nMat[layer], 0, LayerType::Count - 1);
  if (level == 2) return doc.m_LevelProps[2][1][s][layer];
  const double byType = doc.m_PoissonByType[type];
  if (level == 0 || IsAsphaltType(type)) return byType;
  const double nu = doc.m_LevelProps[1][1][s][layer];
  const bool inRange = nu >= LayerValueMin(LayerProperty::Poisson, type) &&
                       nu <= LayerValueMax(LayerProperty::Poisson, type);
  return inRange ? nu : byType;
}

// Contact radius of one wheel of an axle entry carrying `axleLoadLb`.
double ContactRadius(double axleLoadLb, int wheelsPerSide, double pressure) {
  if (wheelsPerSide <= 0 || pressure <= 0) return 0;
  return std::sqrt(axleLoadLb / (2.0 * wheelsPerSide) / (kPi * pressure));
}

// First-year traffic that grows to `total` over `years` years.
double FirstYearOf(double total, int years, double ratePct, bool compound) {
  const double g = GrowthFactor(years, ratePct, compound);
  return g > 0 ? total / g : 0;
}

}  // namespace

void InitOutputWorkTables(OutputWork& w) {
  w.m_WheelX = {0, 1, 0, 1, 0, 1};
  w.m_WheelY = {0, 0, 1, 1, 2, 2};
  for (int e = 0; e < OutputWork::kAxleEntries; ++e) {
    w.m_nWheels[e] = kWheels[e];
    w.m_nWheelStride[e] = kStride[e];
    w.m_nPointBlocks[e] = kPointBlocks[e];
  }
  for (int n = 1; n <= 4; ++n) {
    auto& xs = w.m_PointXTemplate[n - 1];
    auto& ys = w.m_PointYTemplate[n - 1];
    auto& ls = w.m_PointLayerTemplate[n - 1];
    xs.clear();
    ys.clear();
    ls.clear();
    for (int b = 0; b < kBlocks; ++b)
      for (int layer = 1; layer <= n; ++layer) {
        xs.push_back(kBlockX[b]);
        ys.push_back(kBlockY[b]);
        ls.push_back(layer);
      }
  }
}

int LoadListAxleType(const LayrixDocData& d, int entry) {
  if (entry == 0) return d.LoadSpectrum ? static_cast<int>(PlanAxle::Esal) : EsalLoadAxleEntry(d);
  return entry > 0 && entry < d.m_TrafficIntList1.GetSize() ? d.m_TrafficIntList1[entry]
                                                             : static_cast<int>(PlanAxle::Esal);
}

void CopyDocumentToOutputWork(const LayrixDocData& doc, OutputWork& w) {
  InitOutputWorkTables(w);

  // ---- Structure at the structure design level
  const int level = std::clamp(doc.StrucMode, 0, 2);
  w.m_nStrucLayers = std::clamp(doc.HMALayers, 1, 4);
  w.m_nLastThickLayer = std::min(w.m_nStrucLayers, 3);
  w.m_nLastHmaLayer = std::clamp(doc.m_LastHMALayer, 0, 2);
  w.m_nEvalLayer = std::clamp(doc.m_EvalLayer, 1, 4);
  w.m_bRutEvaluation = doc.m_RutEvaluation;
  for (int k = 0; k < 4; ++k) {
    w.m_dMeanH[k] = doc.H[k];
    w.m_dHCOV[k] = doc.HCOV[k];
  }
  for (int layer = 0; layer < 5; ++layer) {
    w.m_nLayerType[layer] = doc.nMat[layer];
    w.m_nModulusDist[layer] = doc.m_LayerInt2[level][layer];
    // The sampling limits of the layer's type as the project holds it now.
    // Departure: the limits "Finished Structure" copies into the project
    // (m_EMin, m_EMax, still written for the file) are not read; they are
    // those of the type at the last finish, which a type chosen since (the
    // type box, the number of layers, a default structure) leaves behind, in
    // the project and in a file saved after it, though the output opens
    // without a new finish.
    const ModulusLimits limits = SamplingModulusLimits(doc.nMat[layer]);
    w.m_dEMin[layer] = limits.min;
    w.m_dEMax[layer] = limits.max;
    for (int s = 0; s < 5; ++s) {
      w.m_dSeasonE[s][layer] = doc.m_LevelProps[level][0][s][layer];
      w.m_dECOV[s][layer] = doc.m_LevelProps[level][3][s][layer];
      w.m_dSeasonNu[s][layer] = SeasonPoissonRatio(doc, level, s, layer);
    }
  }
  for (int k = 0; k < 4; ++k)
    for (int s = 0; s < 5; ++s) w.m_dSeasonH[k][s] = doc.H[k];
  for (int k = 0; k < 3; ++k) w.m_nSeasonalH[k] = 0;
  w.m_nSeasonalLayer = -1;
  for (int k = 0; k < 3; ++k) w.m_engOption[k] = doc.m_EngineOption[k];

  // ---- Seasons and weeks
  const bool user = doc.UserClimateData != 0;
  int start[5];
  for (int s = 0; s < 5; ++s) {
    w.m_bSeasonUsed[s] = doc.bSeason[s];
    w.m_dSeasonYears[s] = user ? doc.userDur[s] : At(doc.m_LocDur, s, 0.0);
    start[s] = user ? doc.m_SeasonWeek[s] : static_cast<int>(At(doc.m_LocSeasonWeek, s, 0));
    start[s] = std::clamp(start[s], 0, 51);
    w.m_nSeasonFirstWeek[s] = start[s];
  }
  for (int wk = 0; wk < 52; ++wk) {
    // The season whose start is the latest one not after the week; before
    // the earliest start, the season that started last (it wraps the year).
    int best = -1, last = 0;
    for (int s = 0; s < 5; ++s) {
      if (start[s] <= wk && (best < 0 || start[s] > start[best])) best = s;
      if (start[s] > start[last]) last = s;
    }
    w.m_nWeekSeason[wk] = best >= 0 ? best : last;
  }
  for (int s = 0; s < 5; ++s) {
    int length = 0;
    for (int wk = 0; wk < 52; ++wk) length += w.m_nWeekSeason[wk] == s;
    w.m_nSeasonWeekOffset[s] = std::clamp(doc.m_SetupInt4[s], 0, std::max(length - 1, 0));
  }
  w.m_nSeasonMode = doc.m_WeeklyHMA ? 1 : 0;
  w.m_bThawSplit = doc.m_ThawSplit;
  w.m_dThawDepth = doc.ThawDepth;

  // ---- Weekly asphalt moduli: climate sine, temperature depths, mixes
  w.m_nStrucLevel = level;
  w.m_nLastAsphaltLayer = doc.m_LastAsphaltLayer;
  w.m_nLayer0Lifts = std::clamp(doc.nLifts[0], 0, 3);
  w.m_dAirTempMean = doc.m_SetupValue1;
  w.m_dAirTempAmplitude = doc.m_AirTempAmplitude;
  for (int k = 0; k < 4; ++k) {
    w.m_dTempDepth[k] = doc.zT[k];
    for (int v = 0; v < 13; ++v) w.m_dMixInputs[k][v] = doc.m_MixRecord[k][v];
  }
  for (int i = 0; i < 16; ++i) w.m_dMixCoef[i] = At(doc.m_WitczakCoef, i, 0.0);
  w.m_nModulusSource = doc.m_ModulusSource;
  for (int i = 0; i < 3; ++i) w.m_dOldHmaFwdCoef[i] = At(doc.m_ExtraValueList8, 3 + i, 0.0);
  w.m_bOldHmaNoReduction = doc.m_FWDMeanModulus;

  // ---- Axle geometry: entries 0-8 from the document's ten, 9 the ESAL axle
  for (int e = 0; e < 9; ++e) {
    w.m_dTirePressure[e] = doc.Pressure[e];
    w.m_dAxleScaleX[e] = doc.xSpace[e];
    w.m_dAxleScaleY[e] = doc.ySpace[e];
  }
  const int esalSource = doc.m_EsalLoadMode == 0 ? 8 : 9;
  w.m_dTirePressure[9] = doc.Pressure[esalSource];
  // The custom axle's spacings as "Finished Traffic" leaves them, 0 for one
  // it does not use, rather than as stored: an edit of the finished traffic
  // keeps the spacings of the axles picked on the way.
  const EsalSpacings spacings = EsalSpacingsRead(doc);
  w.m_dAxleScaleX[9] = spacings.wheel;
  w.m_dAxleScaleY[9] = spacings.axle;
  // The custom axle's type, the truck's too (0 for the standard axle): the
  // reports name the custom axle by it, single-tire tandems and tridems read
  // their point lists swapped, and a load without a radius in the list takes
  // that of its wheel.
  const int choice = doc.m_EsalLoadMode == 0 ? 0 : std::clamp(doc.AxleSelection, 0, 5);
  w.m_nEsalAxle = choice < 3 ? choice : choice + 1;
  w.m_nWheels[9] = w.m_nWheels[w.m_nEsalAxle];
  w.m_nWheelStride[9] = w.m_nWheelStride[w.m_nEsalAxle];
  w.m_nPointBlocks[9] = w.m_nPointBlocks[w.m_nEsalAxle];

  // ---- Traffic items and growth
  w.m_bLoadSpectrum = doc.LoadSpectrum;
  w.m_AxleList.clear();
  w.m_nAxleLoad.clear();
  w.m_dAxleReps.clear();
  w.m_dLoadRadius.clear();
  const bool compound = doc.CompoundGrowth() != 0;
  w.m_bCompoundGrowth = compound;
  if (!doc.LoadSpectrum) {
    // One item: the design load list's entry, the standard axle (8) or the
    // wheels of a custom axle's type or of the truck (3, one tire per side).
    // The set-up loads a custom axle's and the truck's wheels with the
    // pressure and spacings of entry 9; the list's radius is that of the
    // custom axle's wheel, which the truck carries.
    const double axleLb = doc.m_EsalLoadMode == 0 ? 18000.0 : doc.m_AxleWt;
    double radius = At(doc.m_TrafficValueList2, 0, 0.0);
    if (!(radius > 0)) radius = ContactRadius(axleLb, w.m_nWheels[9], w.m_dTirePressure[9]);
    w.m_AxleList.push_back(LoadListAxleType(doc, 0));
    w.m_nAxleLoad.push_back(TruncToInt32(axleLb / 1000.0));
    w.m_dAxleReps.push_back(1.0);
    w.m_dLoadRadius.push_back(radius);
    for (int s = 0; s < 5; ++s) w.m_nSpectrumFirst[s] = w.m_nSpectrumEnd[s] = 0;
    w.m_dDesignTraffic = doc.m_TrafficValue1 > 0 ? doc.m_TrafficValue1 : doc.m_LifetimeESALs;
    w.m_dGrowthRate = doc.m_EsalGrowthRate;
    w.m_dTrafficBase = doc.m_FirstYearESALsValue > 0 ? doc.m_FirstYearESALsValue
                                                      : FirstYearOf(w.m_dDesignTraffic,
                                                                    doc.m_EsalDesignLife,
                                                                    w.m_dGrowthRate, compound);
  } else {
    const int n = doc.m_TrafficIntList1.GetSize();
    for (int i = 0; i < n; ++i) {
      // Item 0 is the reference load: entry 8, so that the set-up keeps each
      // spectrum item's own axle entry.
      const int type = i == 0 ? 8 : std::clamp(doc.m_TrafficIntList1[i], 0, 7);
      const int levelNo = static_cast<int>(At(doc.m_TrafficIntList2, i, 0));
      w.m_AxleList.push_back(type);
      w.m_nAxleLoad.push_back(2 * levelNo);
      w.m_dAxleReps.push_back(At(doc.m_TrafficValueList1, i, 0.0));
      double radius = At(doc.m_TrafficValueList2, i, 0.0);
      if (!(radius > 0) && type < 8)
        radius = ContactRadius(2000.0 * levelNo, w.m_nWheels[type], w.m_dTirePressure[type]);
      w.m_dLoadRadius.push_back(radius);
    }
    for (int s = 0; s < 5; ++s) {
      int first = -1, end = -1;
      for (int i = 1; i < n; ++i) {
        const int season = static_cast<int>(At(doc.m_SpectrumIntList1, i, 5));
        if (season != s && season != 5) continue;
        if (first < 0) first = i;
        end = i;
      }
      w.m_nSpectrumFirst[s] = first < 0 ? 1 : first;
      w.m_nSpectrumEnd[s] = end < 0 ? 0 : end;
    }
    // Strain-estimation loads: the levels' wheel loads and contact radii, and
    // the types the spectrum marks present in each season.
    for (int t = 0; t < 7; ++t)
      for (int k = 0; k < 3; ++k) {
        const double wheel = (doc.m_ModelInt1[t][k] + 1.0) * 2000 / (2 * kWheels[t]);  // m_SpecEstLevel
        w.m_SpecEstWheelLoad[t][k] = wheel;
        w.m_SpecEstRadius[t][k] = doc.Pressure[t] > 0 ? std::sqrt(wheel / (doc.Pressure[t] * kPi)) : 0;
      }
    for (int s = 0; s < 5; ++s)
      for (int t = 0; t < 7; ++t) w.SpecEstHas3Loads[s][t] = doc.SpecEstHas3Loads[s][t];
    w.m_dDesignTraffic = doc.m_TrafficValue1;
    w.m_dGrowthRate = doc.GrowthRatePct;
    w.m_dTrafficBase = doc.m_TrafficValue3 > 0
                           ? doc.m_TrafficValue3
                           : FirstYearOf(w.m_dDesignTraffic, doc.BitDesignLife, w.m_dGrowthRate, compound);
  }

  // ---- Transfer functions: the built-in models, then the user's, each with
  // the correction factors it runs with.
  CopyTransferFunctions(doc, w);

  // ---- Thresholds and options
  w.m_dFatigueStrainLimit = doc.Perpetual ? doc.m_HMAThreshold : 0.0;
  w.m_dRutStrainLimit = doc.Perpetual ? doc.m_SoilThreshold : 0.0;
  w.m_dConfidence = doc.Confidence();
  w.m_bUseMeanValues = doc.MeanHE();
  // The set-up takes the means when a mean-value switch asks and never lets
  // go of them; the output view's work lives from one update to the next,
  // so a run with mean values left every later run on means, the switch off
  // again. Each copy starts from the design values: the next run's set-up
  // takes the means again when the switches ask.
  w.useMeans = 0;
  w.m_bOutputZPct = doc.OutputZPct();
  for (int k = 0; k < 4; ++k) w.m_nZPct[k] = doc.nEvalZ(k);
  // Outside research mode every load-spectrum run interpolates.
  w.m_bInterpolateLoads = doc.ResearchMode ? doc.InterpolateStrains != 0 : 1;
  w.m_bShowDamage = doc.ShowDamage;
  w.m_nResultView = doc.m_ResultView;
  w.m_nMCCycles = doc.MCCycles;
  w.m_bSaveOutput = doc.m_SaveOutput;
  w.m_bSaveAllCycles = doc.m_SaveAllCycles;
  w.m_bOverburden = doc.OverBurden;
  w.m_bSIUnits = doc.SIUnits;
}

void CopyDocumentToOutputWork(const CLayrixDoc& doc, OutputWork& w) {
  CopyDocumentToOutputWork(static_cast<const LayrixDocData&>(doc), w);
  w.m_strRunTitle = doc.GetTitle();
}
