#include "output/OutputLoad.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/LayrixDoc.h"
#include "app/LayrixDocData.h"
#include "app/NameTables.h"
#include "base/CrtFormat.h"
#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasMaterials.h"
#include "engine/ValueAtReliability.h"
#include "inputs/EsalTraffic.h"
#include "inputs/SpectrumTypes.h"
#include "models/PredictionInputs.h"
#include "output/LoadPositionGrid.h"
#include "output/OutputControls.h"
#include "output/OutputReset.h"
#include "output/OutputThickness.h"
#include "results/OutputSeasons.h"
#include "results/OutputTexts.h"
#include "output/OutputWorkCopy.h"
#include "platform/FormatTime.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"

const char kMultiLayerPositionMessage[] = "Aggregate layer not compatible with multilayer function.";

namespace {

constexpr int kAggregateBase = 2, kAggregateSubbase = 3;
constexpr char kRecommendation[] =
    "Run Monte Carlo to verify final design.  Recommended Minimum Reliability Levels:\n"
    "85% for < 1 million ESALs, 90% for 1 to 15 million ESALs, 95% for > 15 million ESALs";
// A correction of the project: written only when it changes the value, and
// remembered so that the caller knows the project now differs from its file.
class Corrections {
 public:
  template <class T, class U>
  void Set(T& member, const U& value) {
    if (member == static_cast<T>(value)) return;
    member = static_cast<T>(value);
    changed_ = true;
  }
  bool Changed() const { return changed_; }

 private:
  bool changed_ = false;
};

bool AnySet(const int* flags, int n) { return std::any_of(flags, flags + n, [](int f) { return f != 0; }); }

bool LaterSeasonsOn(const LayrixDocData& d) { return AnySet(d.bSeason + 1, 4); }

// ---- Steps 1 to 8: scalar settings, the standard mode's resets, batch
// consistency, thresholds, dates and export names.

void CopyScalarSettings(const LayrixDocData& d, OutputWork& w, OutputViewData& v) {
  v.m_nGeogrid = d.m_nGeogrid();
  w.m_bCompoundGrowth = d.CompoundGrowth() != 0;
  v.m_bResearchMode = v.reliability.m_bResearchMode = v.basic.m_bResearchMode = v.batch.m_bResearchMode =
      d.ResearchMode;
  v.m_bTrtable = d.TRTABLE;
  v.m_bSeasonalSpectra = d.SeasonalSpectra();
  v.m_bUserClimate = v.basic.m_bUserClimate = d.UserClimateData;
  v.m_bInterpolateStrains = d.InterpolateStrains;
  v.m_bUseMeanValues = d.MeanHE();
  v.m_nSpecTrafficType = d.SpecTrafficType;
  v.m_dAADT = d.AADT;
  v.reliability.m_strRecommendation = kRecommendation;
  ClearWeeklyTables(v.m_WeeklyAxle);
}

void ResetResearchSettings(LayrixDocData& d, Corrections& c) {
  if (d.ResearchMode) return;
  c.Set(d.m_OutputInt6, 0);  // m_nBatchMode
  c.Set(d.m_OutputInt5, 0);  // m_nBatchVary
  c.Set(d.m_ExtraInt9, 0);   // m_bBatchCOVIncreases
  c.Set(d.m_ResultView, 0);  // m_nBasicPlotKind
  // The per-layer batch choices of both vary choices: the standard mode has
  // no batch of its own, and the case count walks every row.
  for (int i = 0; i < 4; ++i) {
    c.Set(d.m_OutputInt7[i], 0);
    c.Set(d.m_OutputInt8[i], 0);
  }
  for (int i = 0; i < 5; ++i) {
    c.Set(d.m_OutputInt10[i], 0);
    c.Set(d.m_OutputInt11[i], 0);
  }
  c.Set(d.Confidence(), 70.0);
}

void CheckBatchConsistency(LayrixDocData& d, Corrections& c) {
  if (LaterSeasonsOn(d))
    for (int i = 0; i < 5; ++i) c.Set(d.m_OutputInt10[i], 0);  // moduli batches take one season
  if (d.m_OutputInt6 != 1) c.Set(d.m_OutputInt5, 0);
  const int last = std::clamp(d.HMALayers, 0, 4);
  if (LaterSeasonsOn(d) || !AnySet(d.m_OutputInt10, last + 1)) c.Set(d.m_ExtraInt8, 0);
  if (!AnySet(d.m_OutputInt8, 4) && !AnySet(d.m_OutputInt11, 5)) c.Set(d.m_ExtraInt9, 0);
}

// The design thickness of each layer at the confidence level (HAdjusted),
// derived on every update from the thickness, its COV and the confidence.
void RefreshDesignThicknesses(LayrixDocData& d) {
  for (int k = 0; k < 4; ++k) {
    double h = d.H[k];
    if (!d.MeanHE() && IsReliabilityInRange(d.Confidence()))
      h = std::max(0.0, ValueAtReliability(d.H[k], d.HCOV[k], d.Confidence(), 0));
    d.m_HDesign[k] = h;
  }
}

void CopyBatchAndDates(const LayrixDocData& d, OutputViewData& v) {
  v.m_bPerpetual = d.Perpetual;
  v.m_dHMAThreshold = d.m_HMAThreshold;
  v.m_dSoilThreshold = d.m_SoilThreshold;
  v.batch.m_bBatchLimits = d.BatchLimits;
  v.batch.m_dDamageMin = d.m_ExtraValue2;
  v.batch.m_dDamageMax = d.m_ExtraValue3;
  v.batch.m_bModulusDecreases = d.m_ExtraInt8;
  v.batch.m_bCOVIncreases = d.m_ExtraInt9;
  platform::LocalTime date;
  v.m_strLettingDate = d.ProjectDate.ToLocalTime(date) ? platform::FormatTime(date, "%x") : std::string();
  if (v.m_nPrevBatchMode > 0 || d.BatchLimits) v.batch.m_bLimitsPageFlag = v.m_bGoalSeekReset = 0;
  v.m_nPrevBatchMode = d.m_OutputInt6;
  // The old view marked the project modified here on every update once the
  // Basic page existed; a refresh never does.
  if (v.m_bGoalSeekReset) v.m_nGoalSeekLayer = 0;
  v.m_strExportName = d.m_ExportFileName[0];
  v.m_strExportExt = "." + d.m_ExportFileExt[0];
  v.m_strExportFolder = d.m_ExportPathName[0];
}

// ---- Steps 9 to 14: display and structure settings, traffic, axles, points.

void CopyDisplaySettings(const LayrixDocData& d, const OutputWork& w, OutputViewData& v) {
  v.m_nStrucMode = d.StrucMode;
  v.m_bSIUnits = v.basic.m_bSIUnits = v.batch.m_bSIUnits = d.SIUnits;
  v.basic.m_nBasicPlotKind = d.m_ResultView;
  v.m_nLastLayer = v.basic.m_nLastLayer = v.batch.m_nLastLayer = d.HMALayers;
  v.m_nLastLayer3 = v.basic.m_nLastLayer3 = std::min(d.HMALayers, 3);
  v.m_nFatigueLayer = d.m_LastHMALayer;
  v.m_nRutLayer = v.basic.m_nRutLayer = d.m_EvalLayer;
  v.m_bLoadSpectrum = d.LoadSpectrum;
  v.m_dTotalReps = w.m_dDesignTraffic;
  v.m_strAxleRepetitions = IntToText(true, TruncToInt32(v.m_dTotalReps), 0);
  v.m_nDesignLife = d.BitDesignLife;
  v.reliability.m_bAutoSave = d.m_SaveOutput;
  v.reliability.m_bSaveAllCycles = d.m_SaveAllCycles;
  v.m_bEsalCustomAxle = d.m_EsalLoadMode != 0;
  v.m_nLifeOrDamage = v.reliability.m_bShowDamage = d.ShowDamage;
  v.basic.m_nOutputChoice = v.m_nOutputChoice;
  v.m_nFatSel = v.reliability.m_nFatigueModel = d.FatSel;
  v.m_nRutSel = v.reliability.m_nRuttingModel = d.RutSel;
  v.basic.m_bOverburden = d.OverBurden;
}

void CopyTrafficKind(LayrixDocData& d, OutputWork& w, OutputViewData& v, Corrections& c) {
  if (!d.LoadSpectrum) {
    v.m_dTrafficPair[0] = d.m_EsalGrowthRate;
    v.m_dTrafficPair[1] = d.m_FirstYearESALsValue;
    v.m_nSelectedAxle = 0;
    v.m_bLoadSpectrum = 0;
    if (!v.m_bEsalCustomAxle) {
      v.m_strLoadType = "ESAL";
      v.m_nAxleName = 0;
    } else {
      // The custom truck has no name of its own: it is named by the custom
      // axle whose wheel it carries, on one tire per side.
      const int sel = std::clamp(d.AxleSelection, 0, 6);
      v.m_nAxleName = sel < 3 ? sel : sel + 1;  // "Steer" is never shown
      v.m_strLoadType = AxleName(v.m_nAxleName);
    }
  } else {
    // The axle chosen on the Basic page is the project's (the stored
    // selected load, which a spectrum whose list changes length resets), held
    // within the list, so that a view opened on the project, or open in
    // another window while the spectrum changes, shows the axle it runs.
    const int last = std::max(d.m_TrafficIntList1.GetSize() - 1, 0);
    v.m_nSelectedAxle = std::clamp(d.m_ExtraInt19, 0, last);
    if (!v.req.m_bRunDamage && v.m_nSelectedAxle == 0) v.m_nSelectedAxle = 1;
    v.m_bLoadSpectrum = 1;
    v.m_strLoadType = SpectrumName(d.SpecTrafficType);
    v.m_dTrafficPair[0] = d.GrowthRatePct;
    v.m_dTrafficPair[1] = d.m_TrafficValue1;
    if (d.m_OutputInt6 > 1) c.Set(d.m_OutputInt6, 0);
  }
  if (d.m_WeeklyHMA && d.m_OutputInt6 > 2) c.Set(d.m_OutputInt6, 2);
  v.basic.m_bCustomAxle = !d.LoadSpectrum && v.m_bEsalCustomAxle;
  v.basic.m_nAxleName = v.m_nAxleName;
  v.reliability.m_bAxleTraffic = v.basic.m_bLoadSpectrum = v.batch.m_bLoadSpectrum = d.LoadSpectrum;
  v.m_AxleWt = v.basic.m_AxleWt = d.m_AxleWt;
  v.basic.m_nSelectedAxle = v.m_nSelectedAxle;
  v.basic.m_AxleTypes.assign(d.m_TrafficIntList1.begin(), d.m_TrafficIntList1.end());
  if (v.basic.m_AxleTypes.empty()) v.basic.m_AxleTypes.push_back(0);
  v.basic.m_AxleTypes[0] = LoadListAxleType(d, 0);
  v.basic.m_AxleLevels.assign(d.m_TrafficIntList2.begin(), d.m_TrafficIntList2.end());
  w.m_nTrafficItem = v.m_nSelectedAxle;
}

// The selected load point as the output reads it: its code, kind and place
// in the plan view.
struct LoadPoint {
  int code = 6, kind = 0;
  DocPoint at{353, 103};
};

// Step 12: a load point the selected axle cannot have goes back to the
// middle of the first dual (code 6 at 353, 103). A point it can have is
// evaluated as the kind of load position it is on that axle, whatever axle
// it was picked on (code 12 is under the second axle of a tandem, the outer
// axle of a tridem). A load spectrum's axle is chosen on the Basic page, and
// the project takes the point, and the kind, back with it.
// An ESAL traffic's axle is chosen in the traffic view, where it may be one
// of several picks: the output works on the point brought back, but the
// project keeps the one chosen, so that an output open in another window
// while the designer picks loses no point that the axle picked last can
// have ("Finished Traffic" brings the project's point back for a custom
// axle). The axle is that of the design load list's entry the output runs,
// for an ESAL traffic its load: with the custom truck only the first wheel
// is left, whatever custom axle was picked before it, and "Finished Traffic",
// which goes by the picture's cell, leaves the truck's point to this check.
LoadPoint CheckSelectedPoint(LayrixDocData& d, const OutputViewData& v, Corrections& c) {
  const int axle = LoadListAxleType(d, d.LoadSpectrum ? v.m_nSelectedAxle : 0);
  LoadPoint point;  // the first wheel
  if (AxleOffersLoadPoint(axle, d.m_ExtraInt18))
    point = {d.m_ExtraInt18, LoadPositionKind(axle, d.m_ExtraInt18), d.m_ExtraPair1};
  if (d.LoadSpectrum) {
    c.Set(d.m_ExtraInt18, point.code);
    c.Set(d.m_ExtraInt17, point.kind);
    c.Set(d.m_ExtraPair1.x, point.at.x);
    c.Set(d.m_ExtraPair1.y, point.at.y);
  }
  return point;
}

void CopyOutputPoints(LayrixDocData& d, const LoadPoint& point, OutputWork& w, OutputViewData& v,
                      Corrections& c) {
  v.basic.m_nLoadPointCode = point.code;
  v.basic.m_nLoadPointKind = point.kind;
  w.m_nSelPointBlock = point.kind;  // where the selected-axle simulation evaluates
  v.basic.m_nLoadPointX = point.at.x;
  v.basic.m_nLoadPointY = point.at.y;
  for (int i = 0; i < 4; ++i) {
    // A point in the semi-infinite layer has neither a location nor a depth.
    if (i == d.HMALayers) {
      c.Set(d.nLocation[i], 0);
      c.Set(d.nEvalZ(i), 0);
    }
    v.basic.m_nResponse[i] = d.nResponse[i];
    v.basic.m_nDirection[i] = d.nDirection[i];
    v.basic.m_nLocation[i] = d.nLocation[i];
    v.basic.m_nEvalZ[i] = d.nEvalZ(i);
    // The selected-axle simulation's row i: its kind and location code.
    w.m_nSelLocationDigit[i] = std::clamp(d.nResponse[i], 0, 4);
    w.m_nSelLocationCode[i] = d.nLocation[i];
  }
  v.basic.m_bOutputZPct = d.OutputZPct();
  w.m_nMCCycles = v.reliability.m_nCycles = d.MCCycles;
  v.reliability.m_strCycles = IntToText(true, d.MCCycles, 0);
}

// ---- Steps 15 to 18: layers, overlay, transfer functions, batch settings.

void CopyLayers(LayrixDocData& d, OutputViewData& v, platform::IMessageBox& boxes, Corrections& c) {
  for (int j = 0; j < 5; ++j) {
    const int type = d.nMat[j];
    v.batch.m_nLayerType[j] = type;
    const bool aggregate = type == kAggregateBase || type == kAggregateSubbase;
    // Only the aggregate layers 2 and 3 (indexes 1 and 2) may have sub-layers.
    if (aggregate && j == 0 && d.nLifts[0] > 0) {
      platform::MessageRequest box;
      box.text = kMultiLayerPositionMessage;
      boxes.Show(box);
      // Repaired once: the sub-layers go, so the box does not come back on
      // every update.
      c.Set(d.LayerMaterialCodes[j][type], 2);
      c.Set(d.nLifts[j], 0);
    }
    v.m_nMaterialCode[j] = type >= 0 && type < 12 ? d.LayerMaterialCodes[j][type] : 0;
  }
  for (int k = 0; k < 3; ++k) v.m_nLifts[k] = v.batch.m_nLifts[k] = d.nLifts[k];
}

void CopyOverlay(LayrixDocData& d, OutputViewData& v, Corrections& c) {
  v.m_bOverlay = v.basic.m_bOverlay = d.Overlay;
  v.m_bOverlayMill = v.basic.m_bOverlayMill = d.OverlayMill;
  v.m_bHasSoilLayer = v.reliability.m_bHasSoilLayer = d.m_RutEvaluation;
  if (!v.m_bHasSoilLayer)
    c.Set(d.OverlayRutCheck, 0);
  else if (d.OverlayMill)
    c.Set(d.OverlayRutCheck, 1);
  v.m_bOverlayRutCheck = v.basic.m_bOverlayRutCheck = d.OverlayRutCheck;
  for (int j = 0; j < 5; ++j) {
    const int type = d.nMat[j];
    const int code = v.m_nMaterialCode[j];
    v.m_strMaterialShort[j] = MaterialName(true, type, code);
    v.m_strMaterialLong[j] = MaterialName(false, type, code);
    if (v.m_nGeogrid == j) {
      v.m_strMaterialShort[j] += " Geo";
      v.m_strMaterialLong[j] += " Geogrid";
    }
    if (j < 3 && type < 2 && d.nLifts[j] > 0) v.m_strMaterialLong[j] += CrtFormat(" %d Lifts", d.nLifts[j] + 1);
  }
  v.m_dThawDepth = d.ThawDepth;
  v.m_bWeeklyOutput = v.basic.m_bWeeklyOutput = v.batch.m_bWeeklyOutput = d.m_WeeklyHMA;
}

// Step 17: the Monte Carlo reliabilities hold one value per model and, last,
// the quick estimate.
void CopyReliabilities(LayrixDocData& d, const OutputWork& w, OutputViewData& v) {
  v.m_FatigueModelNames = w.m_FatigueModels;
  v.m_RutModelNames = w.m_RutModels;
  const int nf = static_cast<int>(w.m_FatigueModels.size()), nr = static_cast<int>(w.m_RutModels.size());
  if (d.FatMCRel.GetSize() != nf + 1) d.FatMCRel.SetSize(nf + 1);
  if (d.RutMCRel.GetSize() != nr + 1) d.RutMCRel.SetSize(nr + 1);
  // Departure: a look at the structure view since the last update zeroes
  // nothing, where the reliabilities (and with them the page's after-run
  // save) were zeroed then because the structure may have been changed.
  // Whether it was is known: the project zeroes the values at every change
  // that moves a run input, whichever window made it (CLayrixDoc::Changed),
  // so a structure view merely shown or left open in another window would
  // throw away a Monte Carlo run of the inputs shown. The flag is cleared as
  // before; nothing reads it any more.
  d.m_StrucVisited = 0;
  v.m_FatigueReliability.assign(d.FatMCRel.begin(), d.FatMCRel.end());
  v.m_RutReliability.assign(d.RutMCRel.begin(), d.RutMCRel.end());
  auto at = [](const std::vector<double>& a, int i) {
    return i >= 0 && i < static_cast<int>(a.size()) ? a[i] : 0.0;
  };
  v.reliability.m_dFatigueReliability = at(v.m_FatigueReliability, d.FatSel);
  v.reliability.m_dFatigueEstimate = v.m_FatigueReliability.back();
  v.reliability.m_dRuttingReliability = v.m_bHasSoilLayer ? at(v.m_RutReliability, d.RutSel) : 0.0;
  v.reliability.m_dRuttingEstimate = v.m_bHasSoilLayer ? v.m_RutReliability.back() : 0.0;
}

void CopyBatchSettings(LayrixDocData& d, OutputViewData& v) {
  v.batch.m_nBatchMode = d.m_OutputInt6;
  const bool si = d.SIUnits != 0;
  const double* ranges[2][3] = {{d.m_OutputValue2, d.m_OutputValue3, d.m_OutputValue4},
                                {d.m_OutputValue5, d.m_OutputValue6, d.m_OutputValue7}};
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) {
        const double x = ranges[r][k][i];
        v.batch.m_dThicknessShown[r][i][k] = r == 0 && si ? RoundTo(false, x * 25.4, 0) : x;
      }
}

// The asphalt depth sums and temperature depths, worked out from this
// update's design thicknesses before the run copies them: worked out after
// the copy, the first update ran at the depths the project came with (a
// structure refresh's, at the mean thicknesses) and only later updates at
// its own, so that opening the output and pressing Recalculate gave two
// answers for the same inputs. After the research resets, which bring the
// confidence the design thicknesses are taken at back to 70 %.
void UpdateAsphaltDepths(LayrixDocData& d) {
  SumAsphaltThicknessInDoc(d);
  UpdateDocumentTempDepths(d, d.MeanHE());
}

// ---- Steps 24 to 27: spin range, allowable-stress inputs, overlay limit.

void CopyAllowableStressInputs(LayrixDocData& d, OutputViewData& v) {
  constexpr double kPi = 3.141592654;
  for (int i = 0; i < 8; ++i) v.m_dMohrWt[i] = i < d.MohrWt.GetSize() ? d.MohrWt[i] : 0.0;
  v.m_dMohrP[0] = d.m_MohrP1;
  v.m_dMohrP[1] = d.m_MohrP2;
  v.m_dMohrX[0] = d.m_MohrX1;
  v.m_dMohrX[1] = d.m_MohrX2;
  // A tire without pressure, or an axle without weight, has no contact area:
  // its radius is 0 and it loads nothing.
  auto radius = [&](double share, double weight, double pressure) {
    return pressure > 0 && weight > 0 ? std::sqrt(share * weight / (kPi * pressure)) : 0.0;
  };
  v.m_dMohrR[0] = radius(0.5, d.m_MohrWt1, d.m_MohrP1);
  v.m_dMohrR[1] = radius(0.25, d.m_MohrWt2, d.m_MohrP2);
  SyncAllowableStressOptions(d, v);

  int tested = v.m_nStressLayer;
  for (int j = 1; j <= 3; ++j) {
    v.m_dUnitWeight[j - 1] = d.Gamma[j] * 0.0005787037;
    v.m_dK0[j - 1] = d.Ko[j];
    const int type = d.nMat[j], above = d.nMat[j - 1];
    const bool aggregate = type == kAggregateBase || type == kAggregateSubbase;
    const bool aboveQualifies = above < 2 || ((above == kAggregateBase || above == kAggregateSubbase) &&
                                              d.m_HDesign[j - 1] < 3.0) || above > 7;
    if (aggregate && aboveQualifies) {
      const int code = std::clamp(d.LayerMaterialCodes[j][type], 0, 5);
      double p = d.m_StrengthPairs[type - kAggregateBase][code][0];
      double q = d.m_StrengthPairs[type - kAggregateBase][code][1];
      // The packed pair holds the Spring values first (the Mohr-Coulomb
      // dialog's left column), then the Summer/Fall ones: a thawed base is
      // checked with its Spring strength, Fall, Winter and Summer with the
      // Summer/Fall one.
      double springC = 0, summerFallC = 0, springPhi = 0, summerFallPhi = 0;
      PackPairedValues(springC, summerFallC, springPhi, summerFallPhi, p, q, false);
      v.m_dStrength[0] = summerFallC;
      v.m_dStrength[1] = springC;
      v.m_dStrength[2] = summerFallPhi * 0.017453292522222223;
      v.m_dStrength[3] = springPhi * 0.017453292522222223;
      tested = j;
    }
  }
  v.m_nStressLayer = std::clamp(tested, 1, 3);
  v.m_bStressDataPrepared = 1;
  const int s = v.m_nStressLayer, type = d.nMat[s];
  const bool thick = d.m_HDesign[s] >= 3.0;
  const bool qualifies = d.ResearchMode ? (type == kAggregateBase || type == kAggregateSubbase)
                                        : type == kAggregateBase;
  // A base thinner than 3.0 in. clears the flag too, where it could be left
  // as the last update found it: thinned in an open view it would otherwise
  // still be checked, while the same project opened afresh (the flag starts
  // clear) asks the insufficient-data question. Both now ask.
  v.m_bAggBasePresent = qualifies && thick ? 1 : 0;
}

// The inputs of the rut-depth model and of the overlay serviceability.
void CopyResultModelInputs(const LayrixDocData& d, OutputWork& w, const OutputViewData& v) {
  w.m_dAnalysisTemp = v.m_Annual.analysisTemp;
  w.m_dGoverningE = v.m_Annual.governingE;
  w.m_dEquivThickness = v.m_Annual.equivThickness;
  w.m_dKimKV = v.m_dFatigueLayerKV;
  w.m_dKimESG = v.m_dRutLayerDesignE;
  w.m_dKimRutDepth = d.m_ExtraValue4;
  w.m_KimRutCoefs.assign(d.m_ModulusCoef.begin(), d.m_ModulusCoef.end());
  w.m_nDeepestAsphaltLayer = d.m_LastHMALayer;
  std::copy(d.m_HDesign, d.m_HDesign + 4, w.m_dStructureH);
  w.m_bOverlay = d.Overlay;
  w.m_bOverlayMill = d.OverlayMill;
  w.m_nPredictionYear = d.m_ExtraInt13;
  w.m_dNewHmaThickness = d.m_SetupValue3;
  w.m_dDailyEsal = DailyEsal(d);
}

}  // namespace

void UpdateUnitLabels(const LayrixDocData& d, OutputViewData& v) {
  const bool si = d.SIUnits != 0;
  v.m_strThicknessCaption = "H (" + LengthUnitLabel(si) + ")";
  ShowProjectThicknesses(d, v);
  v.basic.m_strBaseCompressionCaption =
      si ? "Vertical Strain at 305 mm, Base Compression" : "Vertical Strain at 12 in., Base Compression";
  const std::string aadt = DoubleToText(false, d.AADT, 0, true, true);
  if (!v.m_strSpringRefusal.empty()) {
    // A refused check has no limit to show, not even "no limit".
    v.basic.m_strOverlayLimit.clear();
    v.basic.m_strOverlayNote.clear();
  } else if (v.m_dAllowedLoad == 0) {
    v.basic.m_strOverlayLimit = "NL";
    v.basic.m_strOverlayNote = "No limit (Design Lane AADT = " + aadt + ")";
  } else {
    v.basic.m_strOverlayLimit = DoubleToText(false, v.m_dAllowedLoad, 2, true, true);
    v.basic.m_strOverlayNote = v.basic.m_strOverlayLimit + " " + WeightUnitLabel(si) + " (Design Lane AADT = " + aadt + ")";
  }
  v.batch.m_strFrostCaption = "Set Frost-Free Depth, " + LengthUnitLabel(si);
  const bool cov = d.m_OutputInt5 == 1;
  v.batch.m_strRangeCaption1 = cov ? "Thickness COV, %" : "Layer Thickness, " + LengthUnitLabel(si);
  v.batch.m_strRangeCaption2 = cov ? "Modulus COV, %" : "Layer Modulus, " + ModulusUnitLabel(si) + " (single season only)";
}

OutputLoadResult LoadOutputWork(LayrixDocData& d, OutputWork& w, OutputViewData& v, const OutputLoadHooks& hooks) {
  platform::IMessageBox& boxes = hooks.messages ? *hooks.messages : platform::Service<platform::IMessageBox>::Get();
  Corrections c;
  // Steps 1 to 8.
  CopyScalarSettings(d, w, v);
  ResetResearchSettings(d, c);
  CheckBatchConsistency(d, c);
  RefreshDesignThicknesses(d);
  UpdateAsphaltDepths(d);
  CopyBatchAndDates(d, v);
  // The run's inputs: structure, seasons, traffic items, transfer functions,
  // thresholds and options.
  CopyDocumentToOutputWork(d, w);
  w.m_nRutFactorSel = std::clamp(w.m_nEvalLayer - 1, 0, 2);
  // Steps 9 to 18.
  CopyDisplaySettings(d, w, v);
  CopyTrafficKind(d, w, v, c);
  const LoadPoint point = CheckSelectedPoint(d, v, c);
  CopyOutputPoints(d, point, w, v, c);
  CopyLayers(d, v, boxes, c);
  CopyOverlay(d, v, c);
  CopyReliabilities(d, w, v);
  CopyBatchSettings(d, v);
  // Steps 19 to 23: the seasonal and weekly layer properties.
  const bool taken = PrepareSeasons(d, w, v);
  CopyResultModelInputs(d, w, v);
  // Steps 24 to 28.
  v.m_nSpinMax = d.SIUnits ? static_cast<int>(RoundTo(false, InchToMm(true, 999), 0)) : 999;
  CopyAllowableStressInputs(d, v);
  const SpringCheckResult spring =
      d.Overlay && hooks.springDeflectionAllowed ? hooks.springDeflectionAllowed(d, w) : SpringCheckResult{};
  v.m_dAllowedLoad = std::isfinite(spring.allowedLoad) ? spring.allowedLoad : 0.0;
  v.m_strSpringRefusal = spring.refusal;
  UpdateUnitLabels(d, v);
  return {c.Changed(), taken};
}

LoadedCopy LoadOutputWorkOnACopy(const LayrixDocData& doc) {
  class Unseen : public platform::IMessageBox {
    platform::MbAnswer Show(const platform::MessageRequest& request) override {
      return platform::DefaultAnswer(request);
    }
  } unseen;
  const auto copy = std::make_unique<LayrixDocData>(doc);
  LoadedCopy loaded{std::make_unique<OutputWork>(), std::make_unique<OutputViewData>()};
  OutputLoadHooks hooks;
  hooks.messages = &unseen;
  LoadOutputWork(*copy, *loaded.work, *loaded.view, hooks);
  return loaded;
}

KimSite KimSiteOfProject(const LayrixDocData& doc) { return KimSiteOf(*LoadOutputWorkOnACopy(doc).work); }

OutputLoadResult LoadOutputWork(CLayrixDoc& doc, OutputWork& work, OutputViewData& view,
                                const OutputLoadHooks& hooks) {
  view.m_strPathName = doc.GetPathName();
  const OutputLoadResult r = LoadOutputWork(static_cast<LayrixDocData&>(doc), work, view, hooks);
  work.m_strRunTitle = doc.GetTitle();
  return r;
}
