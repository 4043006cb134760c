#pragma once
// The one description of the project file's item sequence: the routine that
// walks every item of the current version in order, with the version gates
// of the older versions and, in load mode, their conversions and the fix-ups
// of every file. ArchiveWriter, ArchiveReader and the item counter walk it
// (app/ProjectFile.cpp); tests walk it with archives of their own.
//
// An archive offers Int, Double, Result, String, Date, Pair, Ints, Doubles,
// Results, Strings and Version, and says with kLoading whether it reads. A
// writer walks a const project; the conversions and fix-ups sit in
// `if constexpr (loading)` so that they exist only for a reader.
//
// What a reader accepts is written here with the items (ProjectArchive.h):
// every double is an input that must be finite, an item with an ItemRange
// must lie in it, and the results the program computed and stored are read
// with Result and Results, which replace NaN or infinity by the constructor
// value. The results: the Monte Carlo reliabilities (FatMCRel, RutMCRel), the
// equivalent asphalt thicknesses by season and week (m_ExtraValueList2, 3),
// the equivalent thicknesses of the sub-layer stacks (m_ModelValueList7, 8),
// the FWD analysis vector (m_ExtraValueList8), the first-year traffic of ESAL
// and load-spectrum projects (m_FirstYearESALsValue, m_TrafficValue3: the
// lifetime traffic over a growth factor that may be 0), and the binder volumes
// the mix volumetrics give (m_MaterialValue10, mix value 9 of each lift).
//
// Both checks depart from the format, which holds any int32 and any binary64
// and is read without a check: a non-finite input is refused (one NaN would
// reach every result the program shows), and the design lives are bounded
// (kDesignLife below). The friction angles of the strength pairs, the lifts'
// binder contents and the seasons' shares of the year and start weeks are
// not refused but held to their ranges once the whole file is read
// (ReadProjectBytes).

#include <climits>
#include <cstring>
#include <string>
#include <utility>

#include "app/LayrixDocData.h"
#include "app/ProjectArchive.h"
#include "app/ProjectFile.h"

namespace projectfile {

// A new project's members: the values that older files lack.
const LayrixDocData& Defaults();

// Grows `array` to at least `size` elements, taking the new elements from the
// constructor's array (0 past its end).
template <class T>
void GrowTo(GrowableArray<T>& array, int size, const GrowableArray<T>& constructorValues) {
  for (int i = array.GetSize(); i < size; ++i)
    array.Add(i < constructorValues.GetSize() ? constructorValues[i] : T{});
}

// The lists that grow with the project, with what a project can hold of each.
// A reader refuses a longer list before it builds the elements; a writer
// refuses to write one.
inline constexpr ListLimit kUserFatigueModels{"user fatigue models", kMostUserModels};
inline constexpr ListLimit kUserRuttingModels{"user rutting models", kMostUserModels};
inline constexpr ListLimit kFwdTestRows{"FWD test rows", kMostFwdTestRows};
inline constexpr ListLimit kFwdTestValues{"FWD test rows", kMostFwdTestRows, 8};
inline constexpr ListLimit kDesignLoads{"design loads", kMostDesignLoads};

// Both design lives are bounded at open: the growth factor is summed year by
// year on every output update, so 2,147,483,647 years would take seconds each
// time. 0 is the traffic's own edge case (no design period, growth factor 0);
// the views enter 1 to 100. The bound is ours.
inline constexpr ItemRange kDesignLife{"design life", 0, kLongestDesignLife};
inline constexpr ItemRange kEsalDesignPeriod{"ESAL design period", 0, kLongestDesignLife};

// Conversions of older versions and the fix-ups of every file, run in load
// mode (ProjectFileConversions.cpp).
void ConvertLiftRecordsBefore5020(LayrixDocData& d);
void ConvertRuttingListBefore5037(LayrixDocData& d);
void ConvertModelListsBefore6000(LayrixDocData& d);
// Strength pairs, option words and the LWD arrays of files older than 6102.
void ConvertOptionsAndDeflectionBefore6102(LayrixDocData& d, int version);
// The option arrays of files older than 6203, and the growth kind of newer ones.
void ConvertOptionsBefore6203(LayrixDocData& d, int version);
// The option arrays of files older than 6300 grow to twenty elements.
void ExtendOptionsBefore6300(LayrixDocData& d);
// Material codes, geogrid, old moduli in psi and the E* coefficient set.
void FixUpEveryFile(LayrixDocData& d, int version);

// The item sequence. Item numbers are those of the current (6504) sequence.
// `version` is the version a writer writes; a reader takes it from item 1771.

// 22 items of files older than 5108, never used: whatever they hold is
// dropped, so they are read as results are, without a check.
template <class Ar>
void DiscardedBlock(Ar& ar) {
  int i = 0;
  double x = 0;
  for (int r = 0; r < 5; ++r) {
    ar.Int(i);
    ar.Result(x, 0.0);
    ar.Result(x, 0.0);
    if (r < 4) ar.Result(x, 0.0);
    if (r < 3) ar.Result(x, 0.0);
  }
}

template <class Ar, class Doc>
void ProjectAndClimate(Ar& ar, Doc& d) {  // items 0-99
  ar.Int(d.m_InfoDone);
  ar.Int(d.m_ClimateDone);
  ar.Int(d.m_TrafficDone);
  ar.Int(d.m_StructureDone);
  ar.Int(d.SIUnits);
  for (auto* text : {&d.District, &d.County, &d.City, &d.SP, &d.Hwy, &d.RP1, &d.RP2,
                            &d.ConstType, &d.Designer, &d.SoilsEngineer, &d.Notes})
    ar.String(*text);
  ar.Date(d.ProjectDate);
  ar.Double(d.ThawDepth);
  ar.Int(d.UserClimateData);
  ar.Int(d.m_WeeklyHMA);
  ar.Int(d.m_ThawSplit);
  ar.Double(d.m_SetupValue1);
  ar.Int(d.SpecMode);
  ar.Int(d.PaveOrAirT);
  ar.Int(d.m_SetupInt2);
  ar.Int(d.WitczakVersion);
  for (int a = 0; a < 5; ++a) {
    ar.Int(d.bSeason[a]);
    ar.Int(d.m_SeasonWeek[a]);
    ar.Double(d.userPaveT()[a]);
    ar.Double(d.userDur[a]);
    ar.Double(d.userAirT[a]);
    ar.Int(d.m_SetupInt4[a]);
  }
  for (auto* value : {&d.m_SetupInt5, &d.m_SetupInt6, &d.m_SetupInt7, &d.m_SetupInt8, &d.m_SetupInt9,
                     &d.m_SetupInt10, &d.OverBurden, &d.m_SetupInt11, &d.HMALayers,
                     &d.m_LastHMALayer, &d.m_SetupInt12, &d.m_ThicknessDisplay, &d.m_SetupInt13,
                     &d.m_SetupInt14, &d.m_PropertyTab, &d.StrucMode, &d.AggTest, &d.SoilTest})
    ar.Int(*value);
  ar.Double(d.m_CommonDepthBase);
  ar.Double(d.m_SetupValue3);
  ar.Int(d.ThicknessWarning);
  for (auto& option : d.m_EngineOption) ar.Int(option);
  for (int a = 0; a < 4; ++a) {
    ar.Int(d.nResponse[a]);
    ar.Int(d.nDirection[a]);
    ar.Int(d.nLocation[a]);
    ar.Double(d.H[a]);
    ar.Double(d.HCOV[a]);
  }
}

template <class Ar, class Doc>
void LayersAndMaterials(Ar& ar, Doc& d) {  // items 100-1393
  for (int layer = 0; layer < 5; ++layer)
    for (int season = 0; season < 5; ++season)
      for (int property = 0; property < 4; ++property)  // property 4 is not stored
        for (int level = 0; level < 3; ++level)
          ar.Double(d.m_LevelProps[level][property][season][layer]);
  for (int a = 0; a < 5; ++a) {
    ar.Int(d.nMat[a]);
    ar.String(d.m_LayerText1[a]);
    ar.String(d.m_LayerText2[a]);
    ar.Int(d.m_LayerInt1[a]);
    ar.Double(d.m_EMin[a]);
    ar.Double(d.m_EMax[a]);
    for (int b = 0; b < 3; ++b) ar.Int(d.m_LayerInt2[b][a]);
    for (int b = 0; b < 12; ++b) ar.Int(d.LayerMaterialCodes[a][b]);
    for (int b = 0; b < 4; ++b) {
      ar.Double(d.AggTestValues[b][a]);
      ar.Double(d.SoilTestValues[0][b][a]);
      ar.Double(d.SoilTestValues[1][b][a]);
    }
    ar.Double(d.OtherTest[a]);
    ar.Double(d.m_LayerValue4[a]);
  }
  for (auto& value : d.m_MaterialInt1) ar.Int(value);
  for (auto& value : d.m_TestCondition) ar.Int(value);
  for (int a = 0; a < 3; ++a) {
    ar.Int(d.m_OldLiftSpec[a][0]);
    ar.Int(d.m_OldLiftSpec[a][1]);
    for (auto& value : d.m_MixSaved[a]) ar.Double(value);
    ar.Result(d.m_MaterialValue10[a], Defaults().m_MaterialValue10[a]);
    for (int b = 0; b < 4; ++b) ar.Double(d.aValues[14 + 4 * a + b]);
    for (auto& type : d.m_MixGradation[a])
      for (auto& size : type)
        for (auto& value : size) ar.Double(value);
  }
  for (int a = 0; a < 60; ++a) {
    ar.Double(d.m_AByGrade[a]);
    ar.Double(d.m_VTSByGrade[a]);
  }
  for (auto& text : d.m_MaterialText1) ar.String(text);
  for (auto& text : d.tSpec) ar.String(text);
  for (auto& text : d.m_MaterialText2) ar.String(text);
  for (int a = 0; a < 14; ++a)
    for (int b = 0; b < 3; ++b) ar.Double(d.m_MaterialValue13[b][a]);
}

template <class Ar, class Doc>
void TrafficAndOutput(Ar& ar, Doc& d) {  // items 1394-1770
  ar.Int(d.AxleSelection);
  ar.Int(d.BitDesignLife, kDesignLife);
  for (auto* value : {&d.LoadSpectrum, &d.m_TrafficInt1, &d.m_EsalLoadMode, &d.FirstYearESAL, &d.ESAL,
                     &d.m_LifetimeESALs, &d.m_FirstYearESALs})
    ar.Int(*value);
  ar.Int(d.m_EsalDesignLife, kEsalDesignPeriod);
  for (auto* value : {&d.m_TrafficValue1, &d.GrowthRatePct, &d.m_EsalGrowthRate}) ar.Double(*value);
  ar.Result(d.m_FirstYearESALsValue, Defaults().m_FirstYearESALsValue);
  ar.Result(d.m_TrafficValue3, Defaults().m_TrafficValue3);
  ar.Double(d.m_AxleWt);
  for (int level = 0; level < 36; ++level)
    for (int axle = 0; axle < 8; ++axle) ar.Int(d.nLoadRange[axle][level]);
  for (auto& flag : d.bAxle) ar.Int(flag);
  for (int a = 0; a < 10; ++a) {
    ar.Double(d.Pressure[a]);
    ar.Double(d.xSpace[a]);
    ar.Double(d.ySpace[a]);
  }
  ar.Ints(d.m_TrafficIntList1, &kDesignLoads);
  ar.Ints(d.m_TrafficIntList2, &kDesignLoads);
  ar.Doubles(d.m_TrafficValueList1, &kDesignLoads);
  ar.Doubles(d.m_TrafficValueList2, &kDesignLoads);
  ar.Int(d.FHWAVehicles);
  for (int a = 0; a < 10; ++a) {
    ar.Double(d.vDruvo[a]);
    ar.Double(d.vFHWA[a]);
  }
  for (auto* value : {&d.MCCycles, &d.m_OutputInt1, &d.m_HasAsphaltLayer, &d.m_RutEvaluation,
                     &d.m_LastAsphaltLayer, &d.m_EvalLayer, &d.m_ResultView, &d.ShowDamage,
                     &d.FatSel, &d.RutSel})
    ar.Int(*value);
}

template <class Ar, class Doc>
void ExportsModelsAndBatch(Ar& ar, Doc& d) {  // items 1772-1869
  ar.String(d.m_ExportFileName[0]);                     // the path of slot 0 is not stored
  ar.String(d.m_ExportFileExt[0]);
  ar.Int(d.m_SaveOutput);
  ar.Int(d.m_SaveAllCycles);
  ar.String(d.m_OutputText1);
  for (int slot = 1; slot < 3; ++slot) {
    ar.String(d.m_ExportFileName[slot]);
    ar.String(d.m_ExportPathName[slot]);
    ar.String(d.m_ExportFileExt[slot]);
  }
  ar.Int(d.m_OutputInt5);
  ar.Int(d.m_OutputInt6);
  ar.Double(d.m_OutputValue1);
  ar.Doubles(d.m_OutputValueList1);
  ar.Strings(d.TFat, &kUserFatigueModels);
  ar.Ints(d.m_OutputIntList1);
  ar.Doubles(d.CFat);
  ar.Doubles(d.m_FatCF);
  ar.Doubles(d.m_FatK);
  ar.Strings(d.TRut, &kUserRuttingModels);
  ar.Doubles(d.m_RutKList);
  for (int a = 0; a < 4; ++a) {
    ar.Int(d.m_OutputInt7[a]);
    ar.Int(d.m_OutputInt8[a]);
    for (auto* range : {d.m_OutputValue2, d.m_OutputValue3, d.m_OutputValue4, d.m_OutputValue5,
                          d.m_OutputValue6, d.m_OutputValue7})
      ar.Double(range[a]);
    ar.Int(d.m_OutputInt9[a]);
  }
  for (int a = 0; a < 5; ++a) {
    ar.Int(d.m_OutputInt10[a]);
    ar.Int(d.m_OutputInt11[a]);
    for (auto* range : {d.m_OutputValue8, d.m_OutputValue9, d.m_OutputValue10, d.m_OutputValue11,
                          d.m_OutputValue12, d.m_OutputValue13})
      ar.Double(range[a]);
  }
}

template <class Ar, class Doc>
void MohrCoulombAndUnitWeights(Ar& ar, Doc& d) {  // items 1870-1909
  for (auto* value :
       {&d.m_MohrWt1, &d.m_MohrWt2, &d.m_MohrP1, &d.m_MohrP2, &d.m_MohrX1, &d.m_MohrX2})
    ar.Double(*value);
  ar.Int(d.CriticalStress1);
  ar.Int(d.CriticalStress2);
  for (auto& kind : d.m_StrengthPairs)
    for (auto& pair : kind) {
      ar.Double(pair[0]);
      ar.Double(pair[1]);
    }
  for (int a = 0; a < 4; ++a) {
    ar.Double(d.Gamma[a]);
    ar.Double(d.Ko[a]);
  }
}

template <class Ar, class Doc>
void HmaLifts(Ar& ar, Doc& d) {  // items 1912-1994
  ar.Int(d.m_ExtraInt2);
  ar.Double(d.mph);
  ar.Doubles(d.m_WitczakCoef);
  ar.Doubles(d.m_ExtraValueList1);
  for (int a = 0; a < 3; ++a) {
    ar.Int(d.nLifts[a]);
    ar.Double(d.Va[a]);
    ar.Result(d.m_MaterialValue10[a], Defaults().m_MaterialValue10[a]);
  }
  for (int a = 0; a < 4; ++a) {
    ar.Double(d.HMALifts[a]);
    ar.Int(d.m_BinderGrade[a]);
    ar.Int(d.BinderSpec[a]);
    ar.Int(d.NomMaxSize[a]);
    for (int v = 0; v <= 12; ++v) {  // value 13 follows at 2055
      if (v == kMixVbeff)
        ar.Result(d.m_MixRecord[a][v], Defaults().m_MixRecord[a][v]);
      else
        ar.Double(d.m_MixRecord[a][v]);
    }
  }
  ar.Results(d.m_ExtraValueList2, Defaults().m_ExtraValueList2);
  ar.Results(d.m_ExtraValueList3, Defaults().m_ExtraValueList3);
}

template <class Ar, class Doc>
void AggregatesFwdAndBinders(Ar& ar, Doc& d) {  // items 2092-2456
  for (auto* value : {&d.m_ExtraInt11, &d.m_ExtraInt12, &d.OverlayRutCheck, &d.Overlay,
                     &d.OverlayMill, &d.m_EsalDataSet, &d.m_ExtraInt13})
    ar.Int(*value);
  ar.Doubles(d.m_ExtraValueList5);
  ar.Doubles(d.m_ExtraValueList6);
  for (int a = 0; a < 5; ++a) {
    ar.Double(d.m_ExtraValue6[a]);
    ar.Double(d.m_ExtraValue7[a]);
    ar.Double(d.m_ExtraValue8[a]);
    for (int b = 0; b < 14; ++b) {
      ar.Int(d.m_ExtraInt14[a][b]);
      ar.Double(d.m_ExtraValue9[a][b]);
    }
    if (a < 4) ar.Double(d.m_ExtraValue10[a]);
  }
  for (int a = 0; a < 60; ++a) {
    ar.Double(d.m_AByGrade2[a]);
    ar.Double(d.m_VTSByGrade2[a]);
  }
  for (int a = 0; a < 4; ++a) {
    ar.Double(d.m_TempDepthFraction[a]);
    ar.Double(d.userA[a]);
    ar.Double(d.userVTS[a]);
    ar.Double(d.userKV[a]);
    ar.String(d.tSpec2[a]);
  }
  for (auto* value : {&d.SameDepthAllHMA, &d.m_ExtraInt15, &d.m_FWDRegularIntervals,
                     &d.m_FWDMeanModulus, &d.m_ExtraInt16})
    ar.Int(*value);
  ar.Date(d.m_ExtraDate1);
  ar.Double(d.m_Pt);
  ar.Int(d.m_ExtraInt17);
  ar.Int(d.m_ExtraInt18);
  ar.Pair(d.m_ExtraPair1);
  ar.Int(d.m_ExtraInt19);
  ar.Int(d.m_ModulusSource);
  ar.Int(d.m_ExtraInt20);
  ar.Ints(d.m_ExtraIntList1, &kFwdTestRows);
  ar.Doubles(d.m_ExtraValueList7, &kFwdTestValues);
  ar.Results(d.m_ExtraValueList8, Defaults().m_ExtraValueList8);
  ar.Strings(d.m_ExtraTextList1, &kFwdTestRows);
  for (int a = 0; a < 5; ++a)
    for (int axle = 0; axle < 8; ++axle) ar.Int(d.nLoadRange[axle][40 + a]);
}

template <class Ar, class Doc>
void Spectra(Ar& ar, Doc& d, int version) {  // items 2495-9041
  if (version >= 5200) {
    ar.Ints(d.m_OptionFlags);
    ar.Ints(d.m_OptionInts);
    ar.Doubles(d.m_OptionValues);
    for (int season = 0; season < 6; ++season) {
      ar.Double(d.WIMdays[season]);
      for (auto& axle : d.m_SpectrumValue1[season])
        for (auto& value : axle) ar.Double(value);
    }
  }
  if (version >= 5201) {
    for (auto& season : d.m_SpectrumInt1)
      for (auto& flag : season) ar.Int(flag);
    ar.Ints(d.m_SpectrumIntList1, &kDesignLoads);
  }
  if (version >= 5202)
    for (int season = 0; season < 6; ++season) {
      ar.Int(d.nLoads[season]);
      for (int axle = 0; axle < 8; ++axle)
        for (int level = 0; level < 45; ++level) {
          ar.Int(d.nSeasRange[season][axle][level]);
          ar.Int(d.nWIMRange[season][axle][level]);
        }
    }
  if (version >= 5206) {
    ar.Int(d.Perpetual);
    ar.Double(d.m_HMAThreshold);
    ar.Double(d.m_SoilThreshold);
  }
}

template <class Ar, class Doc>
void StrainEstimates(Ar& ar, Doc& d) {  // items 9061-9162
  ar.Int(d.InterpolateStrains);
  ar.Int(d.TRTABLE);
  ar.Int(d.SpecHCADTorADT);
  ar.String(d.m_ModelText1);
  for (int a = 0; a < 7; ++a) {
    for (int b = 0; b < 5; ++b) ar.Int(d.SpecEstHas3Loads[b][a]);
    for (int b = 0; b < 3; ++b) {
      ar.Int(d.m_ModelInt1[a][b]);
      ar.Double(d.m_ModelValue1[a][b]);
      ar.Double(d.m_ModelValue2[a][b]);
    }
  }
}

inline void ClearModuleFlags(LayrixDocData& d) {
  d.m_ClimateDone = d.m_TrafficDone = d.m_StructureDone = 0;
}

// The whole file. Items 0-1869 are in every version; every later group sits
// behind the version that introduced it, and in load mode the conversions of
// older versions and the fix-ups of every file run between the groups.
template <class Ar, class Doc>
void Serialize(Ar& ar, Doc& d, int version) {
  constexpr bool loading = Ar::kLoading;

  ProjectAndClimate(ar, d);
  LayersAndMaterials(ar, d);
  TrafficAndOutput(ar, d);
  ar.Version(d.m_FileVersion, version);  // 1771: a reader takes the version from here
  ExportsModelsAndBatch(ar, d);
  if (version < 5108) DiscardedBlock(ar);
  MohrCoulombAndUnitWeights(ar, d);
  if (version >= 5018) {
    ar.Double(d.m_ExtraValue1);
    ar.Int(d.m_ExtraInt1);
  }
  if (version >= 5020) {
    if constexpr (loading) d.m_PropertyTab = d.m_ExtraInt1 = 0;
    HmaLifts(ar, d);
  } else if constexpr (loading) {
    ConvertLiftRecordsBefore5020(d);
  }
  if (version >= 5021) {
    ar.Int(d.ResearchMode);
  } else if constexpr (loading) {
    d.ResearchMode = 1;
  }
  if constexpr (loading) d.InitGradeTables();
  if (version >= 5023) {
    ar.Int(d.m_LocationMode);
    ar.Int(d.m_CountyIndex);
    ar.Int(d.m_ExtraInt3);
  }
  if (version >= 5025) {
    ar.Int(d.m_ExtraInt4);
    ar.Int(d.m_ExtraInt5);
    ar.Doubles(d.m_ExtraValueList4);
  }
  if (version >= 5026)
    for (auto* row : {d.bAggtest, d.bSoiltest, d.m_bOtherTest})
      for (int b = 0; b < 5; ++b) ar.Int(row[b]);
  if (version >= 5027) {
    ar.Doubles(d.m_LocDur);
    ar.Doubles(d.m_LocAirT);
    ar.Ints(d.m_LocSeasonWeek);
    ar.Int(d.m_ExtraInt6);
    ar.String(d.m_ExtraText1);
    ar.String(d.m_ExtraText2);
  }
  if (version >= 5030) {
    ar.Pair(d.m_MapPoint);
    ar.Ints(d.nLatLon);
  }
  if constexpr (loading) {
    // Every file: the E* coefficients keep their signs.
    GrowTo(d.m_WitczakCoef, 16, Defaults().m_WitczakCoef);
    if (d.m_WitczakCoef[14] > 0) d.m_WitczakCoef[14] = -1.63;
    if (d.m_WitczakCoef[15] < 0) d.m_WitczakCoef[15] = 3.84e-6;
    if (version < 5034)
      for (int& type : d.nMat)
        if (type == 6) type = 11;
    if (version < 5037) ConvertRuttingListBefore5037(d);
  }
  if (version >= 5100) {
    ar.Int(d.BinderWarning);
    ar.Int(d.m_ExtraInt7);
    for (int a = 0; a < 5; ++a) {
      ar.String(d.m_ExtraText3[a]);
      ar.String(d.m_ExtraText4[a]);
    }
  }
  if (version >= 5103)
    for (int a = 0; a < 5; ++a) {
      ar.Double(d.PFInter[a]);
      ar.Double(d.UOther[a]);
    }
  if (version >= 5104) {
    ar.Int(d.BatchLimits);
    ar.Double(d.m_ExtraValue2);
    ar.Double(d.m_ExtraValue3);
    ar.Int(d.m_ExtraInt8);
    ar.Int(d.m_ExtraInt9);
  }
  if constexpr (loading)
    if (version < 5105 && d.MCCycles == 2000) d.MCCycles = 2500;
  if (version >= 5106) {
    ar.Double(d.m_ExtraValue4);
    // Item 2053 carries the rut-depth coefficients the designer works with,
    // not their default copy: the default copy never changes (it is always
    // the constructor's), while the working set had no item of its own and
    // an edited set was lost on reopening. The one consequence for another
    // reader: a program that reads this item as the default copy takes an
    // edited set as its defaults. After reading, the default copy is the
    // constructor's (MendLists).
    ar.Doubles(d.m_ModulusCoef);
    ar.Doubles(d.m_GradeKV);
    for (auto& mix : d.m_MixRecord) ar.Double(mix[kMixKV]);
  }
  if (version >= 5107) {
    ar.Double(d.AADT);
    for (int a = 0; a < 4; ++a)
      for (int axle = 0; axle < 8; ++axle) ar.Int(d.nLoadRange[axle][36 + a]);
  }
  if (version >= 5108) AggregatesFwdAndBinders(ar, d);
  if (version >= 5109) {
    ar.Int(d.FWD_BELLS3);
    ar.Int(d.FWDSIM_SI);
    ar.Int(d.m_ExtraInt22);
    ar.Int(d.m_ExtraInt23);
    ar.Ints(d.m_LWDInts);
    ar.Doubles(d.m_LWDValues);
    ar.Doubles(d.m_ExtraValueList9);
    ar.Doubles(d.FWDOffset);
  } else if constexpr (loading) {
    d.m_SetupInt14 = -1;
  }
  if (version >= 5110) {
    ar.Int(d.SpecTrafficType);
    ar.Int(d.m_ExtraInt24);
    ar.Int(d.m_InputDesignLaneAADT);
    ar.Int(d.m_ExtraInt25);
    for (int a = 0; a < 5; ++a)
      for (int b = 0; b < 5; ++b) ar.Double(d.m_ExtraValue12[b][a]);
  }
  if (version >= 5111) ar.Doubles(d.MohrWt);
  Spectra(ar, d, version);
  if constexpr (loading) {
    if (version < 5200)
      for (auto& mix : d.m_MixSaved)
        for (double& value : mix) value = 0;
    if (version < 5210) {
      GrowTo(d.m_WitczakCoef, 1, Defaults().m_WitczakCoef);
      d.m_WitczakCoef[0] += 5.0;  // the coefficients were in units of 10^5 psi
    }
    if (version < 5300) {
      d.m_OptionValues.Add(70.0);
      // A model index past the new one moves up (a damaged file's largest
      // index cannot).
      if (d.FatSel > 0 && d.FatSel < INT_MAX) ++d.FatSel;
      if (d.RutSel > 0 && d.RutSel < INT_MAX) ++d.RutSel;
    }
  }
  if (version >= 5301) {
    ar.Results(d.FatMCRel, Defaults().FatMCRel);
    ar.Results(d.RutMCRel, Defaults().RutMCRel);
  }
  if constexpr (loading)
    if (version < 5305) {
      d.m_OptionFlags.Add(0);
      if (d.ResearchMode == 0) {
        GrowTo(d.m_OptionValues, OptionValue::Confidence + 1, Defaults().m_OptionValues);
        d.Confidence() = 70.0;
      }
    }
  if (version >= 6000) {
    ar.Ints(d.bFPoly);
    ar.Ints(d.bRPoly);
    ar.Doubles(d.m_LiftGradeFactor1);
    ar.Doubles(d.m_LiftGradeFactor2);
    ar.Doubles(d.CRut);
    ar.Ints(d.bCalcFatC);
    ar.Ints(d.bCalcRutC);
    ar.Strings(d.m_ModelTextList1, &kUserFatigueModels);
    ar.Strings(d.m_ModelTextList2, &kUserRuttingModels);
  } else if constexpr (loading) {
    ConvertModelListsBefore6000(d);
  }
  if constexpr (loading) ConvertOptionsAndDeflectionBefore6102(d, version);
  if (version >= 6103) {
    ar.Doubles(d.m_ModelValueList3);
    ar.Doubles(d.m_ModelValueList4);
    ar.Doubles(d.m_ModelValueList5);
    ar.Ints(d.m_ModelIntList1);
    ar.Ints(d.m_ModelIntList2);
    ar.Doubles(d.m_ModelValueList6);
  } else if constexpr (loading) {
    d.m_OptionFlags.Add(0);
    ClearModuleFlags(d);
  }
  if constexpr (loading) ConvertOptionsBefore6203(d, version);
  if (version >= 6300) {
    ar.Results(d.m_ModelValueList7, Defaults().m_ModelValueList7);
    ar.Results(d.m_ModelValueList8, Defaults().m_ModelValueList8);
  } else if constexpr (loading) {
    ExtendOptionsBefore6300(d);
  }
  if (version >= 6301) {
    StrainEstimates(ar, d);
  } else if constexpr (loading) {
    ClearModuleFlags(d);
  }
  if constexpr (loading) FixUpEveryFile(d, version);
}

}  // namespace projectfile
