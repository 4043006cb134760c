/*
 * Fills the seasonal table page and applies its edits. AdvancedPageOf copies the project and the
 * finished refresh into plain page data, and AdvancedControlsOf derives from that copy alone what
 * is shown and editable. The remaining functions write only to the project, so a page built
 * earlier does not follow them until it is built again. Weekly asphalt moduli and the Advanced
 * level exclude each other, and both functions that can bring them together keep that rule.
 */
#include "structure/AdvancedStructure.h"

#include <algorithm>

#include "structure/LayerTypes.h"
#include "structure/StructureEdits.h"

namespace {

using LT = LayerType;
using SP = SeasonalParameter;

constexpr int kAdvanced = 2, kIntermediate = 1, kBasic = 0;

bool AllChosen(const LayrixDocData& d) { return d.m_BindersChosen && d.m_SubtypesChosen; }

// Works by numeric range, so it depends on the order of the LayerType values; a type outside the
// range is skipped by the import.
bool ImportsLayer(AdvancedImport what, int type) {
  if (what == AdvancedImport::CalculatedHma) return IsAsphaltType(type);
  return type >= LT::AggregateBase && type <= LT::Sfdr;
}

}  // namespace

AdvancedPageData AdvancedPageOf(const LayrixDocData& d, const StructureRefresh& refresh) {
  AdvancedPageData p;
  p.si = d.SIUnits != 0;
  p.research = d.ResearchMode != 0;
  p.userClimate = d.UserClimateData != 0;
  p.meanValues = d.MeanHE() != 0;
  p.weekly = d.m_WeeklyHMA != 0;
  // The clamped level indexes m_LayerInt2 below, so an out-of-range project value cannot read past
  // the table.
  p.level = std::clamp(d.StrucMode, 0, 2);
  p.parameter = std::clamp(d.m_ExtraInt1, 0, 4);
  p.lastLayer = std::clamp(d.HMALayers, 0, 4);
  for (int layer = 0; layer < 5; ++layer) p.distribution[layer] = d.m_LayerInt2[p.level][layer] != 0 ? 1 : 0;
  for (int s = 0; s < 5; ++s)
    for (int layer = 0; layer < 5; ++layer) p.value[s][layer] = refresh.seasonTable[s][layer];
  for (int s = 0; s < 5; ++s) {
    p.week[s] = refresh.weekNumber[s];
    p.canAdvanceWeek[s] = refresh.weekCanAdvance[s];
  }
  p.unitLabel = refresh.modulusUnit;
  p.aggregateCondition = refresh.aggregateCondition;
  p.soilCondition = refresh.soilCondition;
  p.structuralNumber = refresh.structuralNumber;
  return p;
}

AdvancedPageControls AdvancedControlsOf(const AdvancedPageData& p) {
  AdvancedPageControls c;
  const bool advanced = p.level == kAdvanced;
  c.imports = advanced && p.parameter == SP::Modulus;
  c.testConditions = p.level == kIntermediate;
  c.multipliersNote = advanced && p.parameter == SP::Multiplier;
  c.distributionGroup = p.parameter == SP::ModulusCov;
  c.cellsEnabled = advanced && p.parameter != SP::Multiplier && p.parameter != SP::DesignModulus;
  for (int layer = 0; layer < 5; ++layer) {
    // lastLayer is inclusive: 3 gives rows 0 to 3 and hides row 4.
    c.row[layer] = layer <= p.lastLayer;
    c.combo[layer] = c.row[layer] && c.distributionGroup;
    c.comboEnabled[layer] = p.level != kBasic;
    for (int s = 0; s < 5; ++s) c.cell[s][layer] = c.row[layer] && p.seasonShown[s];
  }
  c.weeks = p.weekly && !advanced &&
            (p.parameter == SP::Modulus || p.parameter == SP::Poisson || p.parameter == SP::DesignModulus);
  for (int s = 0; s < 5; ++s) {
    c.weekDown[s] = p.week[s] > 1;
    c.weekUp[s] = p.canAdvanceWeek[s];
  }
  c.research = p.research;
  c.weeklyCheck = p.research && !p.userClimate;
  c.adjusted = !p.meanValues;
  return c;
}

void ShowSeasonalParameter(LayrixDocData& d, int parameter) {
  if (parameter < SP::Modulus || parameter > SP::DesignModulus) return;
  if (parameter == SP::Poisson && d.StrucMode == kAdvanced) d.m_PoissonViewed = 1;
  // Intermediate and Advanced keep separate marks for the COVs; viewing them at Basic marks
  // nothing.
  if (parameter == SP::ModulusCov) {
    if (d.StrucMode == kIntermediate) d.m_COVViewedInter = 1;
    if (d.StrucMode == kAdvanced) d.m_COVViewed = 1;
  }
  d.m_ExtraInt1 = parameter;
}

LevelChoice ChooseAdvancedPageLevel(LayrixDocData& d, int level) {
  LevelChoice out;
  switch (level) {
    case kBasic:
      out.refusal = SetStructureDesignLevel(d, kBasic);
      // A refusal leaves prompt at -1, so the caller gets one or the other.
      if (out.refusal.empty() && !AllChosen(d)) out.prompt = 0;
      break;
    case kIntermediate:
      // Only the binders count here; without them StrucMode stays as it was.
      if (d.m_BindersChosen) d.StrucMode = kIntermediate;
      else out.prompt = 1;
      break;
    case kAdvanced:
      d.m_WeeklyHMA = 0;
      d.StrucMode = kAdvanced;
      break;
    default: break;
  }
  return out;
}

void SetModulusDistribution(LayrixDocData& d, int level, int layer, int kind) {
  if (level < 0 || level > 2 || layer < 0 || layer > 4) return;
  d.m_LayerInt2[level][layer] = kind != 0 ? 1 : 0;
}

std::string ImportIntoAdvanced(LayrixDocData& d, AdvancedImport what) {
  // Both checks come before the first write, so a refused import leaves the project unchanged.
  if (!d.m_BindersChosen) return kSelectBinderPrompt;
  if (what != AdvancedImport::CalculatedHma && !d.m_SubtypesChosen) return kSelectSubtypePrompt;
  // CalculatedHma and BasicLayers both read level 0; they differ only in the layers ImportsLayer
  // accepts.
  const int source = what == AdvancedImport::IntermediateLayers ? kIntermediate : kBasic;
  for (int layer = 0; layer < 5; ++layer) {
    if (!ImportsLayer(what, d.nMat[layer])) continue;
    d.m_LayerInt1[layer] = 1;  // the layer's Advanced values were imported
    for (int property : {SP::Modulus, SP::Poisson})
      for (int s = 0; s < 5; ++s)
        d.m_LevelProps[kAdvanced][property][s][layer] = d.m_LevelProps[source][property][s][layer];
  }
  return {};
}

void SetWeeklyAsphaltModuli(LayrixDocData& d, bool on) {
  // Turning the weekly moduli off keeps the current level.
  if (on && d.StrucMode == kAdvanced) d.StrucMode = kBasic;
  d.m_WeeklyHMA = on ? 1 : 0;
}
