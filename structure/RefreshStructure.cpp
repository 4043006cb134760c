#include "structure/RefreshStructure.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Units.h"
#include "engine/FormulasAsphalt.h"
#include "engine/FormulasMaterials.h"
#include "engine/FormulasTemperature.h"
#include "engine/SiltClay.h"
#include "engine/ValueAtReliability.h"
#include "app/NameTables.h"
#include "inputs/Climate.h"
#include "inputs/PavementTempDepths.h"
#include "structure/AsphaltModuli.h"
#include "structure/DefaultStructures.h"
#include "structure/FinishStructure.h"
#include "structure/LayerThickness.h"
#include "structure/IntermediateEdits.h"
#include "structure/LayerTypes.h"
#include "structure/SeasonInputs.h"
#include "structure/StructureDefaults.h"
#include "structure/SubLayers.h"

namespace {

using LT = LayerType;

constexpr int kSiltClayMethod = 3;
constexpr int kDcpMethod = 2;
constexpr int kTexturalClasses = 12;  // soil codes below are textural classes
constexpr double kMaxUnboundModulus = 50000;
constexpr double kMaxAsphaltModulus = 5000000;

int& CodeSlot(LayrixDocData& d, int layer) { return d.LayerMaterialCodes[layer][d.nMat[layer]]; }
int CodeOf(const LayrixDocData& d, int layer) { return d.LayerMaterialCodes[layer][d.nMat[layer]]; }

bool UnderEngineeredSoil(const LayrixDocData& d, int i) {
  return i >= 1 && d.nMat[i] == LT::UndisturbedSoil && d.nMat[i - 1] == LT::EngineeredSoil;
}

double& PackedTexture(LayrixDocData& d, int layer) {
  return d.SoilTestValues[d.nMat[layer] == LT::EngineeredSoil ? 0 : 1][kSiltClayMethod][layer];
}

// An aggregate layer of sub-layers takes the class of its top sub-layer. The
// top layer keeps no sub-layers: it is repaired once, with its message.
void RepairSubLayerCodes(LayrixDocData& d, int i, StructureRefresh& out) {
  const int type = d.nMat[i];
  if (i < 3 && IsAggregateType(type) && d.nLifts[i] > 0) {
    if (i == 0) {
      out.messages.push_back(kAggregateTopMultiLayerMessage);
      d.nLifts[0] = 0;
      CodeSlot(d, 0) = 2;
    } else {
      const int code = 3 * (2 - type) + d.m_SubLayerClass(i, 0);
      const int classes = type == LT::AggregateBase ? 3 : 4;
      if (code >= 0 && code < classes) CodeSlot(d, i) = code;
    }
  }
  if ((i == 1 || i == 2) && d.nLifts[i] == 0)
    for (int k = 0; k < 4; ++k) d.m_SubLayerClass(i, k) = -1;
}

// A tested soil of the silt/clay method takes the class of its texture; an
// untested one the texture of its class.
void MatchSoilClassAndTexture(LayrixDocData& d, int i, bool reload) {
  if (!IsSoilType(d.nMat[i])) return;
  double& packed = PackedTexture(d, i);
  if (d.StrucMode == 1 && d.SoilTest == kSiltClayMethod && d.bSoiltest[i] && CodeOf(d, i) < kTexturalClasses) {
    CodeSlot(d, i) = SoilTextureClass(UnpackSecondPercent(packed, false), UnpackFirstPercent(packed, false));
  } else if (reload || !d.bSoiltest[i]) {
    packed = DefaultPackedSoilTexture(CodeOf(d, i));
  }
}

bool RepairMaterialCodes(LayrixDocData& d, const RefreshRequest& request, StructureRefresh& out) {
  bool overlay = false;
  for (int i = 0; i < 5; ++i) {
    RepairSubLayerCodes(d, i, out);
    // The class first, then its texture: a second refresh finds both agreed.
    if (UnderEngineeredSoil(d, i))
      d.LayerMaterialCodes[i][LT::UndisturbedSoil] = d.LayerMaterialCodes[i - 1][LT::EngineeredSoil];
    // The layers below the last are copies of it (FillBelowLastLayer).
    if (i <= d.HMALayers) MatchSoilClassAndTexture(d, i, request.reloadSoilTextures);
    if (d.nMat[i] == LT::OldHma && i <= d.HMALayers) overlay = true;
  }
  return overlay;
}

// The test flags follow the types: a tested kind keeps its flag, an
// untested one loses it; at the Intermediate level a material "Other" or
// not chosen yet needs its test; "Other" layers always have one.
void UpdateTestFlags(LayrixDocData& d) {
  const bool inter = d.StrucMode == 1;
  for (int i = 0; i < 5; ++i) {
    const int type = d.nMat[i];
    const bool needsTest = inter && CodeOf(d, i) > 57;
    d.bAggtest[i] = IsAggregateType(type) ? (needsTest || d.bAggtest[i]) : 0;
    if (type == LT::EngineeredSoil) d.bSoiltest[i] = needsTest || d.bSoiltest[i];
    else d.bSoiltest[i] = type == LT::UndisturbedSoil && needsTest;
    if (type == LT::Other) d.m_bOtherTest[i] = 1;
    else if (type == LT::Bedrock || type == LT::Groundwater) d.m_bOtherTest[i] = needsTest || d.m_bOtherTest[i];
    else d.m_bOtherTest[i] = 0;
  }
}

bool TestFlag(const LayrixDocData& d, int i) {
  const int type = d.nMat[i];
  if (IsAggregateType(type)) return d.bAggtest[i] != 0;
  if (IsSoilType(type)) return d.bSoiltest[i] != 0;
  return type > LT::UndisturbedSoil && d.m_bOtherTest[i] != 0;
}

// The rutting layer, and whether binders and subtypes are all chosen.
void UpdateStructureFlags(LayrixDocData& d) {
  d.m_RutEvaluation = 0;
  d.m_EvalLayer = 4;
  for (int i = 1; i <= 3 && i <= d.HMALayers; ++i)
    if (IsSoilType(d.nMat[i])) {
      d.m_RutEvaluation = 1;
      d.m_EvalLayer = i;
      break;
    }
  d.m_BindersChosen = d.m_SubtypesChosen = 1;
  for (int i = 0; i <= d.HMALayers; ++i) {
    if (CodeOf(d, i) != kUndefinedMaterial) continue;
    if (i <= d.m_LastAsphaltLayer && IsAsphaltType(d.nMat[i])) d.m_BindersChosen = 0;
    if (i > d.m_LastAsphaltLayer && d.nMat[i] < LT::Bedrock) d.m_SubtypesChosen = 0;
  }
}

// ---- The default properties of the Basic and Intermediate levels.

double SeasonalFactor(const LayrixDocData& d, int s, int i) {
  return d.m_TypeCoefA[s][d.nMat[i]] * d.m_ExtraValue12[s][i];
}

void SetResistanceFactor(LayrixDocData& d, int i, double& aboveFactor) {
  const int type = d.nMat[i];
  double f = d.PFInter[i];
  if (d.StrucMode == 0 || (type < LT::Bedrock && !TestFlag(d, i))) {
    f = ResistanceFactor(type, CodeOf(d, i));
    d.PFInter[i] = f;
  }
  if (UnderEngineeredSoil(d, i)) f = aboveFactor;
  aboveFactor = f;
  d.m_ExtraValue12[3][i] = d.m_ExtraValue12[4][i] = f;  // late spring, summer
  if (IsAggregateType(type)) d.m_ExtraValue12[2][i] = f;  // early spring
}

double BasicModulus(const LayrixDocData& d, int s, int i) {
  const int type = d.nMat[i];
  const int code = CodeOf(d, i);
  const double factor = d.m_LevelProps[0][2][s][i];
  switch (type) {
    case LT::AggregateBase:
    case LT::AggregateSubbase:
      return AggregateClassModulus(type, code) * factor;
    case LT::EngineeredSoil:
    case LT::UndisturbedSoil: {
      const double e = SoilModulusRegression(DefaultPackedSoilTexture(code), d.m_LevelProps[0][3][0][i]) * factor;
      return type == LT::UndisturbedSoil ? 0.5 * e : e;
    }
    case LT::Cir:
    case LT::Sfdr:
      return HmaModulusAtTemperature(PavementTempAtDepth(SeasonAirTemp(d, s), d.zT[std::min(i, 3)]), 50.0);
    default:
      return d.m_ModulusByType[type];
  }
}

void IntermediateModulus(LayrixDocData& d, int s, int i) {
  auto& basic = d.m_LevelProps[0];
  auto& inter = d.m_LevelProps[1];
  const int type = d.nMat[i];
  const double factor = inter[2][s][i];
  const double tested = d.m_LayerValue4[i];
  if (i >= 2 && UnderEngineeredSoil(d, i) && d.bSoiltest[i - 1]) {
    inter[0][s][i] = 0.5 * inter[0][s][i - 1];
  } else if (type == LT::UndisturbedSoil && d.bSoiltest[i]) {
    inter[0][s][i] = (d.SoilTest == kDcpMethod ? 1.0 : 0.5) * tested * factor;
  } else if (TestFlag(d, i)) {
    inter[0][s][i] = tested * factor;
  } else {
    for (int p : {0, 1, 2, 3}) inter[p][s][i] = basic[p][s][i];
  }
}

void DefaultLayerProperties(LayrixDocData& d) {
  auto& basic = d.m_LevelProps[0];
  auto& inter = d.m_LevelProps[1];
  double aboveFactor = 1;
  for (int i = 0; i < 5; ++i)
    if (!IsAsphaltType(d.nMat[i])) SetResistanceFactor(d, i, aboveFactor);
  for (int s = 0; s < 5; ++s)
    for (int i = 0; i < 5; ++i) {
      const int type = d.nMat[i];
      const bool untested = !TestFlag(d, i);
      basic[1][s][i] = d.m_PoissonByType[type];
      if (IsAsphaltType(type) || ((IsAggregateType(type) || IsSoilType(type)) && untested))
        inter[1][s][i] = d.m_PoissonByType[type];
      basic[3][s][i] = d.m_CovByType[type];
      if (!d.ResearchMode) inter[3][s][i] = d.m_CovByType[type];
      basic[2][s][i] = inter[2][s][i] = SeasonalFactor(d, s, i);
      if (!IsAsphaltType(type)) basic[0][s][i] = BasicModulus(d, s, i);
      if (!IsAsphaltType(type)) IntermediateModulus(d, s, i);
    }
}

// The layers below the last take its material and values; the last layer
// and those below it have no thickness.
void FillBelowLastLayer(LayrixDocData& d) {
  const int last = std::clamp(d.HMALayers, 0, 4);
  for (int j = last + 1; j < 5; ++j) {
    d.nMat[j] = d.nMat[j - 1];
    CodeSlot(d, j) = CodeOf(d, j - 1);
    d.m_LayerTypeMask[j] |= TypeBit(d.nMat[j]);
    for (auto& level : d.m_LevelProps)
      for (auto& property : level)
        for (auto& season : property) season[j] = season[j - 1];
  }
  for (int k = last; k < 4; ++k) {
    SetThicknessCov(d, k, 0);
    SetLayerThickness(d, k, 0);
  }
}

void UpdatePavementTemperatures(LayrixDocData& d) {
  if (d.PaveOrAirT != 1) return;
  for (int row = 0; row < 4; ++row)
    for (int s = 0; s < 5; ++s)
      d.m_DepthPaveT[PavementTempRow(d, row)][s] = PavementTempAtDepth(SeasonAirTemp(d, s), d.zT[row]);
}

void CapModuli(LayrixDocData& d) {
  for (auto& level : d.m_LevelProps)
    for (int s = 0; s < 5; ++s)
      for (int i = 0; i < 5; ++i) {
        const int type = d.nMat[i];
        double& e = level[0][s][i];
        if (IsAsphaltType(type)) e = std::min(e, kMaxAsphaltModulus);
        else if (type >= LT::AggregateBase && type <= LT::UndisturbedSoil) e = std::min(e, kMaxUnboundModulus);
      }
}

// ---- What the pages show.

std::string ConditionLabel(const LayrixDocData& d, int type) {
  return d.m_TestCondition[type] == 1 || d.m_TestCondition[type + 1] == 1 ? "Wet" : "Optimal";
}

double ShownTableValue(int parameter, double v, bool si) {
  switch (parameter) {
    case 0:
    case 4: return RoundTo(true, PsiToKPa(si, v * 0.001), 4);
    case 3: return RoundTo(false, v, 0);
    default: return RoundTo(false, v, 2);
  }
}

void FillDisplay(const LayrixDocData& d, StructureRefresh& out) {
  const bool si = d.SIUnits != 0;
  out.aggregateCondition = ConditionLabel(d, LT::AggregateBase);
  out.soilCondition = ConditionLabel(d, LT::EngineeredSoil);
  out.thickness = ThicknessColumnOf(d);
  out.modulusUnit = ModulusUnitLabel(si);
  out.temperatureLabel = "Temperature, " + TempUnitLabel(si);
  const int level = std::clamp(d.StrucMode, 0, 2);
  const int parameter = std::clamp(d.m_ExtraInt1, 0, 4);
  const bool weekly = d.m_WeeklyHMA && level < 2 && parameter != 2 && parameter != 3;
  // The week shown and the week read are one: the kept week held inside its
  // season, not the kept week as it stands.
  HeldSeasonWeek held[5];
  for (int s = 0; s < 5; ++s) {
    held[s] = HeldWeekOfSeason(d, out.weeks, s);
    out.weekNumber[s] = held[s].week;
    out.weekCanAdvance[s] = held[s].canAdvance;
  }
  for (int s = 0; s < 5; ++s)
    for (int j = 0; j < 5; ++j) {
      double v = d.m_LevelProps[level][parameter][s][j];
      if (weekly && IsAsphaltType(d.nMat[j])) {
        const int t = held[s].step;
        v = parameter == 0 ? out.weeks.e[t][j] : parameter == 4 ? out.weeks.designE[t][j] : out.weeks.nu[t][j];
      }
      out.seasonTable[s][j] = ShownTableValue(parameter, v, si);
    }
  for (int k = 0; k < 4; ++k) {
    out.spinMin[k] = k == 0 ? RoundTo(false, InchToMm(si, 1), 0) : 0;
    out.spinMax[k] = RoundTo(false, InchToMm(si, 999), 0);
  }
}

void FillIntermediateColumn(const LayrixDocData& d, StructureRefresh& out) {
  for (int i = 0; i < 5; ++i) {
    const double value = IntermediateRowValue(d, i);
    switch (d.m_PropertyTab) {
      case 0:
        out.intermediateValue[i] = RoundTo(true, value, 4);
        if (IsSoilType(d.nMat[i]) && d.SoilTest == kSiltClayMethod) {
          out.siltClay[i] = true;
          out.silt[i] = UnpackSecondPercent(value, false);
          out.clay[i] = UnpackFirstPercent(value, false);
        }
        break;
      case 1:
      case 2: out.intermediateValue[i] = RoundTo(false, value, 2); break;
      default: out.intermediateValue[i] = RoundTo(false, value, 0); break;
    }
  }
}

void ShowPrompt(const LayrixDocData& d, const RefreshRequest& request, StructureRefresh& out) {
  if (request.pendingPrompt == 0 && d.StrucMode < 2) {
    out.messages.push_back(kSelectSubtypePrompt);
    out.promptShown = true;
  } else if (request.pendingPrompt == 1) {
    out.messages.push_back(kSelectBinderPrompt);
    out.turnToPage = StructurePage::Intermediate;
    out.promptShown = true;
  }
}

}  // namespace

std::string RestoreUnstoredMembers(LayrixDocData& d, const HeldOnReading& held, ClimateOnOpening climate) {
  const std::string broughtBack = RestoreUnstoredClimate(d, held, climate);
  // Temperature depths: the file keeps each asphalt layer's fraction but not
  // zT, so the depths are worked out by the structure's own rule before
  // anything reads them (the output's first update copies zT into its run).
  // No typed-depth flag is stored: a depth the designer typed comes back as
  // its fraction gives it (the top of its layer).
  ComputeTempDepths(d);
  // Pavement temperature rows of the asphalt layers, worked out from those
  // depths by the structure's rule. The rows are not stored, and rather than
  // keep the new project's rows (taken at 2 in. from the new project's air
  // temperatures) until the structure is next refreshed, a reopened project
  // has the rows its inputs give: the tools the output opens read them. Only
  // rows worked out from air temperatures (PaveOrAirT 1) are written; with
  // typed pavement temperatures the rows stay as read.
  UpdatePavementTemperatures(d);
  DesignModuli(d);
  // The design thicknesses and the layers' structural numbers, which the
  // tools opened from the output (the FWD data dialog's AADT estimate) read
  // before any visit to the structure view.
  UpdateDesignThicknesses(d);
  ComputeStructuralNumbers(d);
  return broughtBack;
}

void ApplyLayerRules(LayrixDocData& d) {
  UpdateTestFlags(d);
  ApplyTypeRules(d);
}

void WorkOutLayerValues(LayrixDocData& d) {
  FindAsphaltLayers(d);
  UpdateStructureFlags(d);
  DefaultLayerProperties(d);
  FillBelowLastLayer(d);
  ComputeAsphaltDepths(d);
  ComputeTempDepths(d);
  UpdatePavementTemperatures(d);
  for (int k = 0; k <= d.m_LastAsphaltLayer; ++k) UpdateAsphaltSeasonModuli(d, k);
  CapModuli(d);
  DesignModuli(d);
  UpdateDesignThicknesses(d);
}

// The output's class menu and the sub-layer dialog write a class where no
// structure view refreshes after them, and the runs read the layer property
// block, which takes a class's values only here. Left to the structure
// view, a class picked on the output would run on the old class's moduli
// until the structure was next shown, and that look would then move the
// results with nothing typed. Departure: the reload the output's update
// makes after a class pick refills only the aggregate sub-layers' lists,
// not the layer property block; the class's values are worked out here, at
// the pick, so that a recalculation gives what "Finished Structure" would.
void WorkOutClassValues(LayrixDocData& d) {
  ApplyLayerRules(d);
  WorkOutLayerValues(d);
  ComputeStructuralNumbers(d);
}

void DesignModuli(LayrixDocData& d) {
  const bool means = d.MeanHE() != 0 || !IsReliabilityInRange(d.Confidence());
  for (int level = 0; level < 3; ++level)
    for (int s = 0; s < 5; ++s)
      for (int i = 0; i < 5; ++i) {
        auto& p = d.m_LevelProps[level];
        p[4][s][i] = means ? p[0][s][i]
                           : ValueAtReliability(p[0][s][i], p[3][s][i], d.Confidence(), d.m_LayerInt2[level][i]);
      }
}

StructureRefresh RefreshStructure(LayrixDocData& d, const RefreshRequest& request) {
  StructureRefresh out;
  if (!request.repeat) {
    if (d.StrucMode > 0) d.UserStruc() = 1;
    d.m_StrucVisited = 1;
    if (request.layerCountReported && request.previousLastLayer >= 0)
      MoveSubLayerThicknesses(d, request.previousLastLayer, d.HMALayers);
  }
  FindAsphaltLayers(d);
  if (d.m_WeeklyHMA && d.StrucMode == 2) {
    out.messages.push_back(kWeeklyAtAdvancedMessage);
    d.StrucMode = 0;
  }

  const bool overlay = RepairMaterialCodes(d, request, out);
  d.Overlay = overlay;
  if (!overlay) d.OverlayMill = 0;
  d.SelectLiftGradeFactors();
  ApplyLayerRules(d);
  out.rows = BuildLayerRowTexts(d);
  WorkOutLayerValues(d);
  out.annual = ComputeStructureWeeklyModuli(d, out.weeks);
  SyncSingleLiftThicknesses(d);
  FillDisplay(d, out);
  FillIntermediateColumn(d, out);
  ShowPrompt(d, request, out);
  ComputeStructuralNumbers(d);
  out.structuralNumber = StructuralNumberText(d);

  if (!request.repeat && d.m_BinderPromptRequest && IsAsphaltType(d.nMat[0]) &&
      CodeOf(d, 0) == kUndefinedMaterial) {
    d.m_BinderPromptRequest = 0;
    out.openTopLifts = true;
  }
  return out;
}
