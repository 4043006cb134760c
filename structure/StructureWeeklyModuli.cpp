/*
 * Gathers the project's structure data into the step-moduli inputs, runs the weekly calculation,
 * and folds the asphalt lifts or layers into one equivalent at the year's mean air temperature.
 * The weekly results must be filled before a season's held week is read from them. An annual
 * modulus or thickness that cannot be worked out stays 0.
 */
#include "structure/StructureWeeklyModuli.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "structure/DerivedLayerData.h"
#include "structure/SeasonInputs.h"

StepModuliInputs StructureStepInputs(const LayrixDocData& d) {
  StepModuliInputs in;
  // Held to 0..2 because it indexes m_LevelProps and m_LayerInt2 below.
  const int level = std::clamp(d.StrucMode, 0, 2);
  in.strucLevel = level;
  for (int j = 0; j < 5; ++j) in.layerType[j] = d.nMat[j];
  in.lastAsphaltLayer = d.m_LastAsphaltLayer;
  in.layer0Lifts = d.nLifts[0];
  in.airTempMean = d.m_SetupValue1;
  in.airTempAmplitude = d.m_AirTempAmplitude;
  for (int s = 0; s < 5; ++s) {
    in.seasonStartWeek[s] = SeasonStartWeek(d, s);
    in.seasonAirTemp[s] = SeasonAirTemp(d, s);
    in.seasonFraction[s] = SeasonFraction(d, s);
    for (int j = 0; j < 5; ++j) {
      in.seasonE[s][j] = d.m_LevelProps[level][0][s][j];
      in.seasonNu[s][j] = d.m_LevelProps[level][1][s][j];
      in.seasonECOV[s][j] = d.m_LevelProps[level][3][s][j];
    }
  }
  for (int k = 0; k < 4; ++k) {
    in.tempDepth[k] = d.zT[k];
    std::copy(d.m_MixRecord[k], d.m_MixRecord[k] + 13, in.mix[k]);
  }
  MixEquationCoefficients(d, in.mixCoef);
  in.modulusSource = d.m_ModulusSource;
  // Takes entries 3 to 5 of the list; a shorter list gives 0 for those it lacks.
  for (int i = 0; i < 3; ++i)
    in.oldHmaFwdCoef[i] = 3 + i < d.m_ExtraValueList8.GetSize() ? d.m_ExtraValueList8[3 + i] : 0.0;
  in.oldHmaNoReduction = d.m_FWDMeanModulus;
  for (int j = 0; j < 5; ++j) in.modulusDist[j] = d.m_LayerInt2[level][j];
  in.meanValues = d.MeanHE();
  in.confidence = d.Confidence();
  return in;
}

AnnualAsphalt ComputeStructureWeeklyModuli(const LayrixDocData& d, StepModuli& weeks) {
  const StepModuliInputs in = StructureStepInputs(d);
  ComputeStepModuli(in, StepModuliRules::StructureView(d.m_WeeklyHMA != 0), weeks);
  AnnualAsphalt annual;
  // Rounded for the result only; the equivalent below uses the unrounded temperature.
  annual.meanAirTemp = RoundTo(false, weeks.meanAirTemp, 1);
  const bool lifts = d.m_LastAsphaltLayer < 1;
  // The value is an index, not a count: nLifts[0] = 2 folds lifts 0 to 2.
  const int last = lifts ? std::clamp(d.nLifts[0], 0, 3) : d.m_LastHMALayer;
  // No HMA layer: nothing to fold into one.
  if (last < 0 || (!lifts && last > 3)) return annual;
  double thickness[4] = {};
  for (int i = 0; i <= last; ++i) thickness[i] = lifts ? d.HMALifts[i] : d.H[i];
  const AsphaltEquivalent a = EquivalentAsphaltAt(weeks.meanAirTemp, last, thickness, in.tempDepth, in.mix, in.mixCoef);
  // A mix without a modulus has no equivalent thickness either.
  if (std::isfinite(a.governingE) && std::isfinite(a.equivThickness)) {
    annual.modulus = a.governingE;
    annual.equivThickness = a.equivThickness;
  }
  return annual;
}

HeldSeasonWeek HeldWeekOfSeason(const LayrixDocData& d, const StepModuli& weeks, int season) {
  const int s = std::clamp(season, 0, 4);
  int length = 0;
  for (int t = 0; t < 52; ++t) length += weeks.walk.season[t] == s;
  // The inner max keeps the clamp's bounds in order when the season has no weeks.
  const int offset = std::clamp(d.m_SetupInt4[s], 0, std::max(length - 1, 0));
  HeldSeasonWeek held;
  held.week = offset + 1;
  held.canAdvance = held.week < length;
  // Wraps a season that runs over the year's end: start 48 and offset 6 give step 2.
  held.step = (weeks.walk.startOffset[s] + offset) % 52;
  return held;
}
