/*
 * Builds the starting state of a new project and tests or clears its stored reliabilities. The
 * constructor runs a chain of helpers that write into the same object, on top of the member
 * initializers of the struct, and later helpers read what earlier ones stored. The option arrays
 * come first because the design thicknesses need the confidence level, the type tables come before
 * the layer properties looked up in them, and the batch ranges copy the finished layer COVs. The
 * reliability functions work on the Monte Carlo result lists of fatigue and rutting together.
 */
#include "app/LayrixDocData.h"

#include <algorithm>

#include "app/DocTables.h"
#include "app/WindowsVersion.h"
#include "engine/FormulasMaterials.h"
#include "engine/ValueAtReliability.h"
#include "platform/Clock.h"
#include "platform/Services.h"

namespace {

template <class T, size_t N>
void CopyInto(GrowableArray<T>& target, const T (&source)[N]) {
  target.SetSize(static_cast<int>(N));
  for (size_t i = 0; i < N; ++i) target[static_cast<int>(i)] = source[i];
}

void CopyInto(DoubleArray& target, const doctables::GradeTable& source) {
  target.SetSize(static_cast<int>(source.size()));
  for (size_t i = 0; i < source.size(); ++i) target[static_cast<int>(i)] = source[i];
}

// The option arrays of a new project; later file versions extended them, and a
// loaded file may hold fewer elements (the reader then fills up from these).
void SetDefaultOptions(LayrixDocData& d) {
  // The named accessors index straight into these arrays, so each array is sized before the first
  // accessor touches it.
  d.m_OptionFlags.SetSize(OptionFlag::Count);
  d.m_UseDefaultRStdDev() = 1;
  d.m_OptionInts.SetSize(OptionInt::Count);
  const int evalDepths[4] = {100, 25, 25, 25};
  for (int i = 0; i < 4; ++i) d.nEvalZ(i) = evalDepths[i];
  d.ModulusMaxCycles() = 100;
  d.m_nGeogrid() = -1;
  // Fills integer elements 10 to 17: layer 2, sub-layer 3 is 10 + 4 * 1 + 3 = 17, the last before
  // Int18.
  for (int layer = 1; layer <= 2; ++layer)
    for (int k = 0; k < 4; ++k) d.m_SubLayerClass(layer, k) = -1;
  d.m_OptionValues.SetSize(OptionValue::Count);
  d.Confidence() = 70;
  d.m_RValueStdDev() = 2;
  d.ModulusDampingRatio() = 0.5;
  d.ModulusAvgErrorLimit() = 1;
  d.ModulusMaxErrorLimit() = 5;
}

void SetLiftRecords(LayrixDocData& d) {
  for (int k = 0; k < 4; ++k) {
    d.m_BinderGrade[k] = 28;
    d.BinderSpec[k] = 2;
    d.NomMaxSize[k] = 3;
    d.HMALifts[k] = 0;
    // The order must match MixValue. Air voids rise by lift from 6 to 9 percent, and the load
    // frequency at the default 60 mph is 0.3125 * 60 = 18.75.
    const double mix[kMixValues] = {
        0, 15, 37, 5, 5, 6.0 + k, 1, 1.02, 2.65, 0, 0.3125 * d.mph, 10.61, -3.5888, 407};
    for (int v = 0; v < kMixValues; ++v) d.m_MixRecord[k][v] = mix[v];
  }
  // Must follow the loop, which clears every lift; the first lift then carries the whole default
  // thickness H[0].
  d.HMALifts[0] = 4.5;
  // Saves the gradation through the aggregate gravity for the first three lifts only; column 9 of
  // m_MixSaved stays 0.
  for (int r = 0; r < 3; ++r)
    for (int v = 0; v <= 8; ++v) d.m_MixSaved[r][v] = d.m_MixRecord[r][v];
}

// Percent passing 3/4 in., 3/8 in., No. 4 and No. 200 of the mix types "2350",
// "2360 Coarse" and "2360 Fine" at the nominal sizes 19.0, 12.5 and 9.5 mm;
// presets exist for layer 0 only.
void SetGradationPresets(LayrixDocData& d) {
  const double presets[3][3][4] = {{{95, 61, 47, 5}, {100, 62, 50, 5}, {100, 95, 55, 5}},
                                   {{95, 72, 47, 5}, {100, 85, 57, 5}, {100, 95, 69, 5}},
                                   {{95, 72, 55, 5}, {100, 85, 63, 5}, {100, 95, 76, 5}}};
  // Sizes are shifted by 2, so the 12.5 mm row (size 1) lands in slot 3, and slots 0, 1 and 5 stay
  // 0.
  for (int type = 0; type < 3; ++type)
    for (int size = 0; size < 3; ++size)
      for (int sieve = 0; sieve < 4; ++sieve)
        d.m_MixGradation[0][type][2 + size][sieve] = presets[type][size][sieve];
}

void SetTypeTables(LayrixDocData& d) {
  using namespace doctables;
  for (int t = 0; t < kLayerTypes; ++t) {
    d.m_PoissonByType[t] = kPoissonByType[t];
    d.m_CovByType[t] = kCovByType[t];
    d.m_ModulusByType[t] = kModulusByType[t];
    d.m_LayerColor[t] = ColorToDecimal(kLayerRgb[t]);
    for (int c = 0; c < 5; ++c) {
      d.m_TypeCoefA[c][t] = kTypeCoefA[c][t];
      d.m_TypeCoefB[c][t] = kTypeCoefB[c][t];
    }
  }
  for (int t = 0; t < 6; ++t) {
    d.m_GammaByType[t] = kGammaByType[t];
    d.m_KoByType[t] = kKoByType[t];
  }
}

void SetLayerProperties(LayrixDocData& d) {
  // A neutral 1.0 for properties 0 to 3; the loops below then replace the COVs of all levels and
  // the Poisson's ratios of level 2. Property 4 keeps its zeros.
  for (int level = 0; level < 3; ++level)
    for (int property = 0; property < 4; ++property)
      for (int season = 0; season < 5; ++season)
        for (int layer = 0; layer < 5; ++layer)
          d.m_LevelProps[level][property][season][layer] = 1.0;
  // The gamma and Ko tables cover types 0 to 5 only, so a default layer 0 to 3 must not get a
  // higher type.
  for (int layer = 0; layer < 4; ++layer) {
    d.Gamma[layer] = d.m_GammaByType[d.nMat[layer]];
    d.Ko[layer] = d.m_KoByType[d.nMat[layer]];
  }
  for (int season = 0; season < 5; ++season)
    for (int layer = 0; layer < 5; ++layer) {
      const int type = d.nMat[layer];
      d.userU()[season][layer] = d.m_PoissonByType[type];
      for (int level = 0; level < 3; ++level)
        d.m_LevelProps[level][3][season][layer] = d.m_CovByType[type];
    }
  for (int layer = 0; layer < 5; ++layer) d.UOther[layer] = d.m_PoissonByType[11];
}

// Every slot of types 0-5 starts undefined (59), of types 6-11 at 0; then the
// default structure's layers get their aggregate (2) and soil (7) classes.
void SetMaterialCodes(LayrixDocData& d) {
  for (auto& layer : d.LayerMaterialCodes)
    for (int t = 0; t < 12; ++t) layer[t] = t < 6 ? 59 : 0;
  // The second index is a layer type, so each layer keeps one code per type. Layer 1 has type 2 by
  // default, and its slot [1][2] gets class 2.
  d.LayerMaterialCodes[1][2] = d.LayerMaterialCodes[1][3] = 2;
  d.LayerMaterialCodes[2][2] = d.LayerMaterialCodes[2][3] = 2;
  for (int layer = 2; layer <= 4; ++layer)
    d.LayerMaterialCodes[layer][4] = d.LayerMaterialCodes[layer][5] = 7;
}

void SetGradeTables(LayrixDocData& d) {
  using namespace doctables;
  CopyInto(d.m_GradeA, kGradeA);
  CopyInto(d.m_GradeVTS, kGradeVTS);
  CopyInto(d.m_GradeKV, kGradeKV);
  for (int g = 0; g < kBinderGrades; ++g) {
    d.m_GradeFactor1[g] = kGradeFactor1[static_cast<size_t>(g)];
    d.m_GradeFactor2[g] = kGradeFactor2[static_cast<size_t>(g)];
    d.m_AByGrade[g] = d.m_AByGrade2[g] = d.m_GradeA[g];
    d.m_VTSByGrade[g] = d.m_VTSByGrade2[g] = d.m_GradeVTS[g];
  }
  // Has to come after the loop, which fills slot 59 too; the second pair of tables keeps its
  // copied value there.
  d.m_AByGrade[59] = d.m_VTSByGrade[59] = 0;
  // Three lifts for each built-in model: 3 * 5 fatigue and 3 * 6 rutting factors.
  d.m_LiftGradeFactor1.SetSize(15);
  d.m_LiftGradeFactor2.SetSize(18);
}

void SetCoefficients(LayrixDocData& d) {
  using namespace doctables;
  CopyInto(d.m_WitczakCoef, kWitczakCoef);
  d.m_ExtraValueList1.SetSize(13);
  CopyInto(d.m_ModulusCoef, kModulusCoef);
  CopyInto(d.m_ModulusCoefDefault, kModulusCoef);
  // The E* coefficient set handed to the mix modulus; a loaded project gets
  // the same copy from its reader, so a new one must hold it as well.
  for (int i = 0; i < 14; ++i) d.aValues[i] = d.m_WitczakCoef[i];
  // The last two of the 16 coefficients go to elements 22 and 23, apart from the first 14.
  d.aValues[22] = d.m_WitczakCoef[14];
  d.aValues[23] = d.m_WitczakCoef[15];
}

void SetModelSets(LayrixDocData& d) {
  using namespace doctables;
  // The lists are flat, so set i starts at 3 * i in the C and CF lists and at 6 * i in the K list:
  // set 2 has its K values at 12 to 17. FatSel selects by this order, so reordering the sets would
  // change the model a saved project uses.
  for (const FatigueSet& set : kFatigueSets) {
    d.m_FatModelNames.Add(set.name);
    d.m_DefFatCalcC.Add(set.calcC);
    for (double c : set.c) d.m_DefFatC.Add(c);
    for (double cf : set.cf) d.m_DefFatCF.Add(cf);
    for (double k : set.k) d.m_DefFatK.Add(k);
    d.m_DefFatExtra.Add(set.extra);
  }
  for (const RuttingSet& set : kRuttingSets) {
    d.m_RutModelNames.Add(set.name);
    d.m_DefRutCalcC.Add(set.calcC);
    for (double c : set.c) d.m_DefRutC.Add(c);
    for (double k : set.k) d.m_DefRutK.Add(k);
  }
}

// The aggregate classes' strength pairs in the project's packed form.
void SetStrengthPairs(LayrixDocData& d) {
  for (int kind = 0; kind < 2; ++kind)
    for (int mohrClass = 0; mohrClass < 6; ++mohrClass) {
      doctables::MohrStrength s = doctables::kMohrStrengths[kind][mohrClass];
      // Points into the project, so the call below stores there: four seasonal strengths become
      // two packed numbers, cohesion first.
      double* pair = d.m_StrengthPairs[kind][mohrClass];
      PackPairedValues(s.cohesionSpring, s.cohesionSummerFall, s.frictionSpring, s.frictionSummerFall, pair[0],
                       pair[1], true);
    }
}

void SetDeflectionDefaults(LayrixDocData& d) {
  const double head[12] = {12, 72, 12, 72, 12, -100, 12, -100, 0, -100, 9, 1.4163};
  d.m_LWDValues.SetSize(40);
  for (int i = 0; i < 12; ++i) d.m_LWDValues[i] = head[i];
  const double layerRecord[4] = {-99, 1, 0, -99};
  // Five records of four values; element 27 takes layerRecord[7 % 4], the last one.
  for (int i = 20; i < 40; ++i) d.m_LWDValues[i] = layerRecord[(i - 20) % 4];
}

void SetBatchDefaults(LayrixDocData& d) {
  // Begin and End start equal, so an unedited COV range holds a single value.
  for (int layer = 0; layer < 5; ++layer)
    d.m_OutputValue11[layer] = d.m_OutputValue12[layer] = d.m_LevelProps[0][3][0][layer];
}

}  // namespace

LayrixDocData::LayrixDocData() {
  SetDefaultOptions(*this);
  for (int i = 0; i < 4; ++i) m_HDesign[i] = ValueAtReliability(H[i], HCOV[i], Confidence(), 1);
  // All ten rows, userPaveT included, start from the location's air temperatures: Fall at 42 gives
  // 49 + 1/3, about 49.3 degrees F.
  for (auto& row : m_DepthPaveT)
    for (int season = 0; season < 5; ++season)
      row[season] = m_LocAirT[season] * 7.0 / 6.0 + 1.0 / 3.0;
  SetLiftRecords(*this);
  SetGradationPresets(*this);
  SetTypeTables(*this);
  SetLayerProperties(*this);
  SetMaterialCodes(*this);
  SetGradeTables(*this);
  SetCoefficients(*this);
  SetModelSets(*this);
  SetStrengthPairs(*this);
  SetDeflectionDefaults(*this);
  SetBatchDefaults(*this);
  for (int i = 0; i < 4; ++i) {
    tSpec[i] = "User Defined " + std::to_string(i + 1);
    tSpec2[i] = "User " + std::to_string(i + 1);
  }
  // Looks up factors by lift grade, so the lift records and grade tables must be filled by now.
  InitGradeTables();
  GetWindowsVersionName(m_WindowsVersionText, &m_WindowsVersionCode);
  platform::LocalTime now = platform::Service<platform::IClock>::Get().Now();
  // Both dates share one clock reading, cut to whole seconds.
  now.millisecond = 0;
  ProjectDate = m_ExtraDate1 = OleDateTime::FromLocalTime(now);
}

bool AnyStoredReliability(const LayrixDocData& d) {
  // An empty list or a computed reliability of exactly 0 counts as nothing stored.
  const auto any = [](const DoubleArray& a) { return std::any_of(a.begin(), a.end(), [](double v) { return v != 0; }); };
  return any(d.FatMCRel) || any(d.RutMCRel);
}

bool ZeroStoredReliabilities(LayrixDocData& d) {
  // Read before the loop, since afterwards the answer would always be false.
  const bool any = AnyStoredReliability(d);
  for (DoubleArray* a : {&d.FatMCRel, &d.RutMCRel})
    for (int i = 0; i < a->GetSize(); ++i) (*a)[i] = 0;
  return any;
}
